#pragma once

#include "Oru-Core/Components/Frames/FormRows.h"

#include <QByteArray>

class QObject;
class QWidget;
class cAudioSendRecievePointManager;
class cChannelNameColourSource;
class cExternalControllerManagerBase;
class cFXImages;
class cFXRack;
class cLibraryManager;

// What the effect panels, rack buttons and back panels use of the screens, handed to each when it is made by what
// makes it (the FX screen fills it from its managers' holder; the panels live below the holder and never include
// it). Pointers the panels do not own, each null for none: the effect pictures, the rack, the library manager, the
// routing points, the channel strips' names and colours, the object that announces a new mixer or input
// configuration (its signals MixerConfigurationChanged(bool) and InputConfigurationChanged(), the holder itself),
// and the touch-and-turn encoder their controls go on. GUI thread.
struct sFXPanelContext
{
    cFXImages* mImages = nullptr;
    cFXRack* mRack = nullptr;
    cLibraryManager* mLibraries = nullptr;
    cAudioSendRecievePointManager* mPoints = nullptr;
    cChannelNameColourSource* mNames = nullptr;
    QObject* mConfigurationNotifier = nullptr;
    cExternalControllerManagerBase* mEncoder = nullptr;

    // A panel's rows: drivers named with the prefix and "%d" the number, the touch-and-turn attachments on the
    // encoder.
    sFormRowContext Rows(const QByteArray& prefix = QByteArray(), int number = 0) const;

    // The context of the panel a widget is on: that of the nearest of the widget and its parents that was handed
    // one (a panel, a back panel, a rack button), else an empty one. The makers of a panel's rows find their
    // pictures through it.
    static const sFXPanelContext& Of(const QWidget* widget);
};

// One set of the effect pictures of the panel a widget is on (sFXPanelContext::Of); null without pictures.
template <class tSet>
const tSet* FXImagesOn(const QWidget* widget, const tSet* (cFXImages::*set)())
{
    cFXImages* images = sFXPanelContext::Of(widget).mImages;
    return images ? (images->*set)() : nullptr;
}

// What a widget that was handed a panel context shows of it to the widgets made on it.
class cFXPanelContextCarrier
{
public:
    explicit cFXPanelContextCarrier(const sFXPanelContext& context) : mPanelContext(context) {}
    virtual ~cFXPanelContextCarrier() = default;

    const sFXPanelContext& GetPanelContext() const { return mPanelContext; }

private:
    const sFXPanelContext mPanelContext;
};

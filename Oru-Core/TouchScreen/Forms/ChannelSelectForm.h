#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"
#include "Platform/PostedCalls.h"

#include <QList>
#include <QString>
#include <QWidget>

class QObject;
class cExternalControllerInterface;
class cFormBase;
class cFormRows;
class cImageWidget;
class cListSelectionWidget;
class cListboxControlDriverWrapper;
class cOruUIManagerHolder;
class cStyledPanel;
class cTextDisplay;
class cValueWidget;

// What a channel picker uses, handed to it by what makes it (pointers it does not own, each null for none): the
// channel strips' names and colours, the object that announces a new mixer configuration with its signal
// MixerConfigurationChanged(bool), and the touch-and-turn encoder its controls go on.
struct sChannelPickerContext
{
    cChannelNameColourSource* mNames = nullptr;
    QObject* mConfigurationNotifier = nullptr;
    cExternalControllerInterface* mEncoder = nullptr;

    // What a screen's holder gives: its name and colour manager, itself as the notifier and its encoder (all null
    // without a holder).
    static sChannelPickerContext OfHolder(cOruUIManagerHolder* holder);
};

// The picker of one channel strip that setup pages embed: a drop-down of the channel types the page offers, a
// channel number control over that type's numbers, the picked channel's name on a panel edged in its backlight
// colour, and a red cross while the pick does not exist in the mixer configuration. It follows renames and colour
// changes of the picked channel and the mixer configuration. GUI thread (a name or colour change reported on
// another thread is shown on this one).
class cChannelSelectForm : public QWidget, public cNameChangeListener, public cColourChangeListener
{
    Q_OBJECT

public:
    cChannelSelectForm(const sChannelPickerContext& context, cFormBase* owner, const QString& driverPrefix,
                       QWidget* parent);
    ~cChannelSelectForm() override;

    // A list equal to the current one changes nothing, not even the title.
    void SetAvailableTypes(const eChannelStripType* types, UWORD count, const QString& title);
    void SetSelectedChannelStripKey(sChannelStripKey key);
    void Reset();
    bool IsTypeAvailable(eChannelStripType type) const;
    bool IsSelectionValid() const;
    sChannelStripKey GetSelectedChannelStripKey() const { return sChannelStripKey{mSelectedType, mSelectedNumber}; }
    bool IsListening() const { return mListening; }

    cListSelectionWidget* GetTypeSelect() const;
    cValueWidget* GetNumberEdit() const;
    cUserControlDataRepresenter* GetNumberRepresenter() const { return mNumberRepresenter; }
    cTextDisplay* GetNameLabel() const;
    cStyledPanel* GetColourPanel() const;
    cImageWidget* GetValidImage() const;

    void NameChanged(sChannelStripKey key, QString name) override;
    void ColourChanged(sChannelStripKey key, eLCDBacklightColours colour) override;

signals:
    void SelectedChannelStripKeyChanged(sChannelStripKey Key);
    void SelectedTypeChanged(eChannelStripType Type);
    void SelectionValidityChanged(bool Valid);
    void FormControlsChanged();

public slots:
    void ChannelTypeChanged(int Index);
    void ChannelNumberChanged();
    void MixerConfigurationChanged();

private:
    void StartListening();
    void StopListening();
    void UseNumberLabels(eChannelStripType type);

    cChannelNameColourSource* const mNames;
    QList<eChannelStripType> mAvailableTypes;
    eChannelStripType mSelectedType = STRIP_NONE;
    UBYTE mSelectedNumber = 0;
    cFormRows* mRows = nullptr;
    cListboxControlDriverWrapper* mTypeListDriver = nullptr;
    cUserControlDataRepresenter* mNumberRepresenter = nullptr;
    sLabelTable mNumberLabels{nullptr, nullptr, 0};
    bool mListening = false;

private:
    // Calls from the network's threads, run on this object's thread.
    cPostedCalls* mPostedCalls = new cPostedCalls(this);
};

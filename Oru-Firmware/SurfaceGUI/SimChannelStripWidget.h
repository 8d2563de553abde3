#pragma once

#include "Oru-Core/Components/Binding/OwnedDrivers.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QWidget>

class QLabel;
class cChannel;
class cFaderWidget;
class cMeterWidget;
class cRotaryWidget;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cUINameColourManager;
class cUserControlCCDriver;

// One simulated channel strip of a fader bank: the display (the channel's name and type), four rotaries (gain,
// pan, custom 1 and 2), a meter, the Mute, Sel, Mix and PAFL keys and the motor fader. Its controls are drivers
// named "ChannelStrip<n>..." (n counts every strip made in the process), linked by LinkToSurface to the
// surface's objects of its strip number. It shows the channel the bank's layer puts on it and follows that
// channel's name and colour (the name and colour manager may call it from the dispatch thread: the listener
// operations only signal).
class cSimChannelStripWidget : public QWidget, public cNameChangeListener, public cColourChangeListener
{
    Q_OBJECT

public:
    static constexpr int kWidth = 50;

    // names: the manager whose names and colours the strip shows (none: the strip shows no name).
    cSimChannelStripWidget(cUINameColourManager* names, QWidget* parent);
    ~cSimChannelStripWidget() override;

    void SetStripNumber(int number) { mStripNumber = number; }
    int GetStripNumber() const { return mStripNumber; }
    // The channel shown (null: none): its name and colour listeners move with it.
    void SetChannel(cChannel* channel);
    cChannel* GetChannel() const { return mChannel; }
    void LinkToSurface(bool unlink);

    void NameChanged(sChannelStripKey key, QString name) override;
    void ColourChanged(sChannelStripKey key, eLCDBacklightColours colour) override;

    const char* GetNamePrefix() const { return mNamePrefix; }
    QLabel* GetLabel() const { return mLabel; }
    cSwitchWidget* GetMuteButton() const { return mMute; }
    cSwitchWidget* GetSelectButton() const { return mSelect; }
    cFaderWidget* GetFader() const { return mFader; }
    // The header's colour as painted.
    QColor HeaderColour() const;

signals:
    void NameAndColourChangedSignal();

public slots:
    void NameAndColourChangedSlot();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    cUINameColourManager* const mNames;
    void UpdateLabel();
    void RemoveListeners();
    std::string Name(const char* part) const;

    static int sCreated;

    cChannel* mChannel = nullptr;
    int mStripNumber = 0;
    char mNamePrefix[64] = {};
    QLabel* mLabel = nullptr;
    cSwitchWidget* mMute = nullptr;
    cSwitchWidget* mSelect = nullptr;
    cSwitchWidget* mMix = nullptr;
    cSwitchWidget* mPAFL = nullptr;
    cFaderWidget* mFader = nullptr;
    cMeterWidget* mMeter = nullptr;
    cOwnedDrivers mDrivers;
};

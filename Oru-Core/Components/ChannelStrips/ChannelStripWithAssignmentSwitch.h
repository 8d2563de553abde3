#pragma once

#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"

class cSwitchControlDriverWrapper;
class cSwitchWidget;

// A wide strip tile with a switch above the name, which the page binds by name to a network object (the
// assignment of the signal generator or the talkback to the channel). GUI thread.
class cChannelStripWithAssignmentSwitch : public cChannelStripWidget
{
    Q_OBJECT

public:
    cChannelStripWithAssignmentSwitch(sChannelStripKey key, bool showFullLabel, QWidget* parent = nullptr);
    cChannelStripWithAssignmentSwitch(cChannel* channel, bool showFullLabel, QWidget* parent = nullptr);

    // The switch's driver, under that name; a second call is logged and changes nothing.
    void CreateSwitchWidgetDriver(const char* name);

    cSwitchWidget* GetSwitch() const { return mSwitch; }
    cSwitchControlDriverWrapper* GetSwitchDriver() const { return mSwitchDriver; }

private:
    void AddSwitch();

    cSwitchWidget* mSwitch = nullptr;
    cSwitchControlDriverWrapper* mSwitchDriver = nullptr;
};

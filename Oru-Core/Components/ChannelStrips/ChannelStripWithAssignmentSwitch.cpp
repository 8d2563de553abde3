/*
 * Puts a switch at the top of a wide, non-interactive strip tile and later, on request, gives that
 * switch a driver under a name the caller supplies. Both constructors end in AddSwitch, which
 * extends the main panel's layout that the base constructor has already built.
 */
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include <QSpacerItem>
#include <QVBoxLayout>

cChannelStripWithAssignmentSwitch::cChannelStripWithAssignmentSwitch(sChannelStripKey key, bool showFullLabel,
                                                                     QWidget* parent)
    : cChannelStripWidget(key, false, showFullLabel, false, kWideStyle, parent)
{
    AddSwitch();
}

cChannelStripWithAssignmentSwitch::cChannelStripWithAssignmentSwitch(cChannel* channel, bool showFullLabel,
                                                                     QWidget* parent)
    : cChannelStripWidget(channel, false, showFullLabel, false, kWideStyle, parent)
{
    AddSwitch();
}

void cChannelStripWithAssignmentSwitch::AddSwitch()
{
    QVBoxLayout* layout = GetMainLayout();
    // A blank tile has no main layout, so it gets no switch and mSwitch stays null.
    if (!layout)
    {
        return;
    }
    mSwitch = new cSwitchWidget(GetMainPanel());
    layout->insertWidget(0, mSwitch, 1, Qt::AlignHCenter);
    layout->setContentsMargins(4, 8, 4, 4);
    // Index 1 lies directly under the switch, so the spacer parts it from the base tile's own
    // items.
    layout->insertSpacerItem(1, new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
}

void cChannelStripWithAssignmentSwitch::CreateSwitchWidgetDriver(const char* name)
{
    if (mSwitchDriver)
    {
        LOG_ERROR("SwitchWidgetDriver already exists!");
        return;
    }
    // The request is dropped without a log entry here, and GetSwitchDriver() goes on returning
    // null.
    if (!mSwitch)
    {
        return;
    }
    mSwitchDriver = new cSwitchControlDriverWrapper(mSwitch, name);
}

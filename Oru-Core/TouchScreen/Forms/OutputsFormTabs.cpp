// The I/O patching page's tabs: the six tab pages, the boxes of socket groups on them with the tiles of each tab,
// and the reaction to a change of tab.

#include "Oru-Core/TouchScreen/Forms/OutputsForm.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/ChannelStrips/SocketGroupWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/TouchScreen/Forms/OutputsDevicePanels.h"
#include "Oru-Core/TouchScreen/Forms/OutputsFormItems.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

namespace
{
using OutputsFormItems::Sockets;

// One group of a box: its direction, location, count, columns, row height and title.
struct sGroupRow
{
    bool mInput;
    eSocketLocation mLocation;
    int mCount;
    int mPerRow;
    // Handed to the group widget unchanged. The I/O port and monitor groups use 60 in place of 82
    // because they hold up to 64 tiles on one page.
    int mTileHeight;
    const char* mName;
};

// One box of a tab: its tab, title, whether it starts connected, the device position it shows (-1 none), where it
// sits on its page and its groups.
struct sBoxRow
{
    // Index into kTabRows and into the pages that BuildTabs makes, so it must stay below kTabs.
    int mTab;
    const char* mTitle;
    bool mConnected;
    // The slot under which AddBox registers the box with mDevicePanels; a box with -1 is not
    // registered.
    int mPosition;
    int mY;
    sGroupRow mGroups[4];
    // AddBox trusts this number, so it must equal the groups filled in above and cannot exceed 4.
    int mGroupCount;
};

// Boxes are built in this order, and boxes of one tab add their tiles to the same lists. On tab 2
// the surface's tiles therefore come before the expander's, whose box sits 285 pixels down the
// page.
const sBoxRow kBoxes[] = {
    {0, QT_TRANSLATE_NOOP("cOutputsForm", "Rivlo"), false, 0, 0,
     {{true, SOCKET_LOCATION_STAGE_BOX, 24, 8, 82, "INPUTS"}, {false, SOCKET_LOCATION_STAGE_BOX, 12, 4, 82, "OUTPUTS"}},
     2},
    {1, QT_TRANSLATE_NOOP("cOutputsForm", "Rivlo EXPANDER"), false, 1, 0,
     {{true, SOCKET_LOCATION_STAGE_BOX_EXPANDER, 16, 8, 82, "INPUTS"},
      {false, SOCKET_LOCATION_STAGE_BOX_EXPANDER, 8, 4, 82, "OUTPUTS"}},
     2},
    {2, QT_TRANSLATE_NOOP("cOutputsForm", "Tarvo SURFACE"), true, -1, 0,
     {{true, SOCKET_LOCATION_LOCAL, 8, 10, 82, "INPUTS"},
      {true, SOCKET_LOCATION_USB, 2, 2, 82, "USB"},
      {false, SOCKET_LOCATION_LOCAL, 10, 10, 82, "OUTPUTS"},
      {false, SOCKET_LOCATION_USB, 2, 2, 82, "USB"}},
     4},
    {2, QT_TRANSLATE_NOOP("cOutputsForm", "EXPANDER"), false, 2, 285,
     {{true, SOCKET_LOCATION_LOCAL_EXPANDER, 8, 8, 82, "INPUTS"},
      {false, SOCKET_LOCATION_LOCAL_EXPANDER, 4, 4, 82, "OUTPUTS"}},
     2},
    {3, QT_TRANSLATE_NOOP("cOutputsForm", "I/O PORT INPUTS"), true, -1, 0, {{true, SOCKET_LOCATION_IO_PORT, 64, 12, 60, ""}}, 1},
    {4, QT_TRANSLATE_NOOP("cOutputsForm", "I/O PORT OUTPUTS"), true, -1, 0, {{false, SOCKET_LOCATION_IO_PORT, 64, 12, 60, ""}}, 1},
    {5, QT_TRANSLATE_NOOP("cOutputsForm", "MONITOR OUTPUTS"), true, -1, 0,
     {{false, SOCKET_LOCATION_PERSONAL_MONITOR, 40, 12, 60, "OUTPUTS"}}, 1},
};

// The tabs: label (a line break in "\n") and help topic.
struct sTabRow
{
    const char* mLabel;
    const char* mTopic;
};
// The order is fixed by code elsewhere: SetScreenState asks for entry 2, TabChanged takes the last
// entry as the monitor tab, and kBoxes names tabs by index. Moving a row means changing those too.
const sTabRow kTabRows[cOutputsForm::kTabs] = {
    {QT_TRANSLATE_NOOP("cOutputsForm", "Rivlo"), "Rivlo"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "Rivlo EXP"), "RivloExpander"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "Surface\n/EXP"), "Surface"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "I/O Port In"), "IOPortIn"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "I/O Port Out"), "IOPortOut"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "Monitor"), "Monitor"},
};

} // namespace

// Looked up by name on each call and null when the rows hold no such widget, so callers test the
// result.
cTabWidget* cOutputsForm::GetTabWidget() const
{
    return mRows->Get<cTabWidget>("mTabWidget");
}

// The tab is not range-checked and must lie from 0 to kTabs - 1. The lists are filled by AddBox
// and stay empty for a tab without boxes of that direction.
const QList<cSocketWidget*>& cOutputsForm::GetTabTiles(int tab, bool inputs) const
{
    const sTabTiles& tiles = mTabSocketWidgets[static_cast<size_t>(tab)];
    return inputs ? tiles.mInputs : tiles.mOutputs;
}

// Makes the tabs and their pages first, then fills the pages with boxes, and only then hands the
// group to the tab widget. Without the tab widget or the bar nothing is built, and mTabGroup is
// not set here.
void cOutputsForm::BuildTabs()
{
    cTabWidget* tabs = GetTabWidget();
    cTabBar* bar = mRows->Get<cTabBar>("mTabBar");
    if (!tabs || !bar)
    {
        return;
    }
    mTabGroup = new cTabGroup;
    std::array<QWidget*, kTabs> pages{};
    for (int i = 0; i < kTabs; ++i)
    {
        const QString label = tr(kTabRows[i].mLabel, "Tab label");
        auto* tab = new cTab(label);
        tab->setParent(this);
        tab->setObjectName(label + QStringLiteral(" Tab"));
        // The page is a child of the tab widget, while the tab itself is a child of the form.
        auto* page = new QWidget(tabs);
        page->resize(790, 400);
        tab->SetPage(page);
        pages[static_cast<size_t>(i)] = page;
        // Kept in table order, because TabChanged finds the table row of the shown tab by
        // comparing these pointers.
        mTabs[static_cast<size_t>(i)] = tab;
        mTabGroup->AddTab(tab);
    }
    for (int box = 0; box < static_cast<int>(std::size(kBoxes)); ++box)
    {
        AddBox(box, pages[static_cast<size_t>(kBoxes[box].mTab)]);
    }
    bar->SetStyle(ProcessingTabStyle());
    tabs->Setup(bar, ProcessingTabStyle());
    tabs->SetPaneContentsMargins(0, 0, 0, 0);
    tabs->AddTabGroup(mTabGroup);
    // Connected before ShowTabGroup so that a tab change raised by showing the group already
    // reaches TabChanged.
    connect(tabs, &cTabControllerAbstractQWidget::TabChanged, this, &cOutputsForm::TabChanged);
    tabs->ShowTabGroup(mTabGroup);
}

// Builds one box from its kBoxes row and enters it in the page's records: the tile lists of its
// tab, the device panels and mGroupWidgets. Both touch signals of the box end in the form's own
// slots.
cSocketGroupWidget* cOutputsForm::AddBox(int box, QWidget* page)
{
    const sBoxRow& row = kBoxes[box];
    cSocketManager* sockets = Sockets(mHolder);
    auto* widget = new cSocketGroupWidget(row.mConnected, page, this);
    widget->move(0, row.mY);
    cSocketGroupWidget::tGroups groups;
    for (int i = 0; i < row.mGroupCount; ++i)
    {
        const sGroupRow& groupRow = row.mGroups[i];
        auto group = std::make_shared<sSocketGroup>();
        group->mIsInput = groupRow.mInput;
        group->mCount = groupRow.mCount;
        if (sockets)
        {
            group->mSockets = sockets->GetSockets(groupRow.mLocation, groupRow.mInput);
        }
        // The table's count is an upper limit: 64 asked for with 40 sockets found gives 40.
        // Without a socket manager the list is empty and the count becomes 0, so the group has no
        // tiles.
        group->mCount = std::min(group->mCount, static_cast<int>(group->mSockets.size()));
        group->mPerRow = groupRow.mPerRow;
        group->mTileHeight = groupRow.mTileHeight;
        group->mName = tr(groupRow.mName);
        groups.append(group);
    }
    widget->SetSocketGroups(groups, tr(row.mTitle, "Box label"));
    connect(widget, &cSocketGroupWidget::SocketTouched, this, &cOutputsForm::SocketWidgetTouched);
    connect(widget, &cSocketGroupWidget::SocketAudioChanged, this, &cOutputsForm::SocketWidgetAudioChanged);
    sTabTiles& tiles = mTabSocketWidgets[static_cast<size_t>(row.mTab)];
    // Read after SetSocketGroups, which gives the widget the groups its tiles stand for. Appending
    // rather than assigning keeps the tiles of an earlier box on the same tab.
    tiles.mInputs += widget->GetInputTiles();
    tiles.mOutputs += widget->GetOutputTiles();
    if (row.mPosition >= 0)
    {
        // mDevicePanels is used without a test, so it has to exist before BuildTabs runs.
        mDevicePanels->SetGroup(row.mPosition, widget);
    }
    mGroupWidgets.append(widget);
    return widget;
}

// SCREEN_STATE_SURFACE_EXP is the one state accepted; others are logged and leave the tab as it
// is.
void cOutputsForm::SetScreenState(eScreenState state)
{
    if (state != SCREEN_STATE_SURFACE_EXP)
    {
        LOG_ERROR("Unknown Screen State %d", static_cast<int>(state));
        return;
    }
    if (cTabWidget* tabs = GetTabWidget())
    {
        // Entry 2 is the surface and expander tab of kTabRows. The change is requested from the
        // tab widget, so the page's own reaction stays in TabChanged.
        tabs->RequestTabChange(mTabs[2]);
    }
}

void cOutputsForm::TabChanged(UBYTE CurrentIndex)
{
    // Provisional: the loop below replaces it with the table index when the shown tab is one of
    // mTabs, otherwise the reported index stays.
    mCurrentTab = CurrentIndex;
    // With six tabs this is index 5, the one tab on which the monitor-mode buttons show.
    const bool monitor = CurrentIndex == kTabs - 1;
    for (const char* name : {"mAviomModeButton", "mKeloOneModeButton"})
    {
        if (QWidget* button = mRows->Widget(name))
        {
            button->setVisible(monitor);
        }
    }
    const cTab* tab = mTabGroup ? mTabGroup->GetTab(mTabGroup->GetCurrentIndex()) : nullptr;
    bool found = false;
    for (int i = 0; i < kTabs; ++i)
    {
        if (tab == mTabs[static_cast<size_t>(i)])
        {
            SetHelpSubTag(QString::fromLatin1(kTabRows[i].mTopic));
            mCurrentTab = i;
            found = true;
        }
    }
    // Follows the loop because the help shown depends on the sub-tag set there.
    RefreshShownHelp();
    if (!found)
    {
        LOG_ERROR("Unhandled IO tab change ('%s' at index %d)", tab ? qPrintable(tab->GetLabel()) : "",
                  static_cast<int>(CurrentIndex));
    }
    // Selected tiles belong to the tab being left, so the selection is dropped on each change,
    // including one to an unhandled tab.
    Deselect();
}

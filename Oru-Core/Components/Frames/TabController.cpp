/*
 * Carries out tab and group changes for a controller. RequestTabChange and ShowTabGroup first drop
 * any held-back change, check their arguments and ask CanChangeTab; a refusal stores group and
 * index through PauseChange, while consent leads to SelectTab, which updates bar, group and page.
 * ResumeTabChange sends the stored pair through the same two entries, so the checks are made
 * afresh. The shown and paused groups are plain pointers to groups that mGroups owns.
 */
#include "Oru-Core/Components/Frames/TabController.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"

cTabControllerAbstract::~cTabControllerAbstract()
{
    while (!mGroups.isEmpty())
    {
        delete mGroups.takeFirst();
    }
}

bool cTabControllerAbstract::CanChangeTab()
{
    if (mShownGroup && mShownGroup->GetCurrentTab())
    {
        return mShownGroup->GetCurrentTab()->CanChangeTab();
    }
    return true;
}

void cTabControllerAbstract::ClearPausedChange()
{
    mPausedGroup = nullptr;
    mPausedIndex = kNoTabIndex;
}

void cTabControllerAbstract::PauseChange(cTabGroup* group, UBYTE index)
{
    // Stored before the notification, so a listener that resumes straight from it already finds
    // the held-back change.
    mPausedGroup = group;
    mPausedIndex = index;
    TabChangeRequestBlocked();
}

// Needs a shown group, which it uses without a test; both callers see to that. The notification
// comes last, so listeners find bar, group and page already switched.
void cTabControllerAbstract::SelectTab(UBYTE index)
{
    if (mTabBar)
    {
        mTabBar->SetSelectedTab(index);
    }
    cTab* tab = mShownGroup->GetTab(index);
    mShownGroup->SetCurrentTab(tab);
    ShowTabPage(tab);
    TabChanged(index);
}

void cTabControllerAbstract::RequestTabChange(UBYTE index)
{
    // Cleared ahead of the checks, so even a request that is then dropped as out of range cancels
    // the held-back change.
    ClearPausedChange();
    if (!mShownGroup)
    {
        LOG_ERROR("Can't RequestTabChange() with no TabGroup shown");
        return;
    }
    if (index >= mShownGroup->GetTabCount())
    {
        LOG_ERROR("Tab index %d is out of range (%d tabs)", static_cast<int>(index), mShownGroup->GetTabCount());
        return;
    }
    if (!CanChangeTab())
    {
        PauseChange(mShownGroup, index);
        return;
    }
    // Must precede SelectTab, while the group still gives the old index: going from tab 0 to 2
    // reports (0, 2) here and 2 in TabChanged. A request for the tab that is already current is
    // not filtered out and sends both notifications too.
    AboutToChangeTab(mShownGroup->GetCurrentIndex(), index);
    SelectTab(index);
}

void cTabControllerAbstract::RequestTabChange(cTab* tab)
{
    if (!mShownGroup)
    {
        return;
    }
    // A tab outside the shown group ends here, before the index version runs, so a held-back
    // change survives it.
    const UBYTE index = mShownGroup->IndexOf(tab);
    if (index != kNoTabIndex)
    {
        RequestTabChange(index);
    }
}

void cTabControllerAbstract::ShowTabGroup(cTabGroup* group)
{
    ClearPausedChange();
    if (!mSetup)
    {
        LOG_ERROR("Can't ShowTabGroup() before the TabWidget is Setup()");
        return;
    }
    if (!group || !mGroups.contains(group))
    {
        LOG_ERROR("TabGroup does not exist on this TabWidget: AddTabGroup first!");
        return;
    }
    // The held-back change is already cleared at this point, so asking for the group on show
    // cancels a pending switch.
    if (group == mShownGroup)
    {
        return;
    }
    if (!CanChangeTab())
    {
        // mShownGroup stays as it is, so the old group remains on show; what is held is the new
        // group with its own current index.
        PauseChange(group, group->GetCurrentIndex());
        return;
    }
    mShownGroup = group;
    if (group->GetTabCount() == 0)
    {
        LOG_ERROR("No tabs to display!");
        return;
    }
    if (mTabBar)
    {
        // The bar needs the new group's buttons before SelectTab can mark one of them.
        mTabBar->ShowTabGroup(group);
    }
    // A group switch sends TabChanged but not AboutToChangeTab, whose two indexes refer to a
    // single group.
    SelectTab(group->GetCurrentIndex());
}

void cTabControllerAbstract::ShowTabGroup(UBYTE index)
{
    if (!mSetup)
    {
        LOG_ERROR("Can't ShowTabSet() before the TabWidget is Setup()");
        return;
    }
    if (index >= mGroups.size())
    {
        LOG_ERROR("TabGroup index %d is out of range (%d groups)", static_cast<int>(index), mGroups.size());
        return;
    }
    ShowTabGroup(mGroups.at(index));
}

void cTabControllerAbstract::ResumeTabChange()
{
    if (!HasPausedChange())
    {
        LOG_ERROR("Can't ResumeTabChange() with no paused state.");
        return;
    }
    // Copied first, because both paths below clear the paused members on entry.
    cTabGroup* group = mPausedGroup;
    const UBYTE index = mPausedIndex;
    if (group == mShownGroup)
    {
        RequestTabChange(index);
        return;
    }
    // ShowTabGroup selects whatever tab the group holds as current, so the wanted index is put
    // there first.
    group->SetCurrentTab(group->GetTab(index));
    ShowTabGroup(group);
}

void cTabControllerAbstract::AddTabGroup(cTabGroup* group)
{
    if (!group)
    {
        LOG_ERROR("Can't add a null cTabGroup");
        return;
    }
    if (!group->SetOwner(this))
    {
        // A refused owner means the group is already owned; the list tells whether by this
        // controller or another, which decides the message.
        if (mGroups.contains(group))
        {
            LOG_ERROR("cTabGroup already exists at index %d on cTabWidgetBase", mGroups.indexOf(group));
            return;
        }
        LOG_ERROR("Can't add a cTabGroup which already has an owner! (did you add this TabGroup to more than one "
                  "TabWidget?)");
        return;
    }
    mGroups.append(group);
    for (cTab* tab : group->GetTabs())
    {
        AddTabPage(tab);
    }
}

cTab* cTabControllerAbstract::GetCurrentTab() const
{
    return mShownGroup ? mShownGroup->GetCurrentTab() : nullptr;
}

void cTabControllerAbstract::AddAndShowTabPage(cTab* tab)
{
    if (!tab)
    {
        LOG_ERROR("Can't show a null cTab");
        return;
    }
    // The page is added before it is shown. The bar, the group's current tab and the change
    // notifications are left alone here.
    AddTabPage(tab);
    ShowTabPage(tab);
}

void cTabControllerAbstract::ReportTabGroupIsInvalid(cTabGroup* group)
{
    if (!group || group != mShownGroup)
    {
        return;
    }
    LOG_ERROR("No replacement tabs to show within active group! Handle this with an explicit ShowTabGroup.");
    if (mTabBar)
    {
        mTabBar->ClearTabs();
    }
    // The current tab has to be read before mShownGroup is cleared. Afterwards the base
    // CanChangeTab returns true, so nothing shown can refuse the next ShowTabGroup.
    if (cTab* tab = mShownGroup->GetCurrentTab())
    {
        HideTabPage(tab);
    }
    mShownGroup = nullptr;
}

void cTabControllerAbstract::RequestTabChangeInGroup(cTabGroup* group, cTab* tab)
{
    // A group in the background cannot switch the tab of the one on show.
    if (group && group == mShownGroup)
    {
        RequestTabChange(tab);
    }
}

cTabControllerAbstractQWidget::cTabControllerAbstractQWidget(QWidget* parent)
    : QWidget(parent)
{
}

cTabControllerAbstractQWidget::~cTabControllerAbstractQWidget() = default;

void cTabControllerAbstractQWidget::RequestTabChangeSlot(UBYTE NewIndex)
{
    RequestTabChange(NewIndex);
}

void cTabControllerAbstractQWidget::RequestTabChangeSlot(cTab* Tab)
{
    RequestTabChange(Tab);
}

void cTabControllerAbstractQWidget::ResumeTabChangeSlot()
{
    // The call is virtual, so a derived widget's own way of resuming is reached through this slot
    // as well.
    ResumeTabChange();
}

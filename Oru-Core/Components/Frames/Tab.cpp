/*
 * Links tabs and groups in both directions and keeps each group's current tab on a visible one
 * where it can. AddTab records the link on both sides, and the group's destructor undoes it. When
 * a tab is shown or hidden it notifies its groups, and a group that loses its current tab picks a
 * replacement and involves its owner if it has one.
 */
#include "Oru-Core/Components/Frames/Tab.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/TabController.h"

cTab::cTab(const QString& label, QWidget* page, tCanChangeCheck canChange)
    : mLabel(label)
    , mPage(page)
    , mCanChange(std::move(canChange))
{
    setObjectName(label + " Tab");
}

// Delegates without a page or a leave check, so CanChangeTab answers true for such a tab.
cTab::cTab(const QString& label, cTabGroup* targetGroup)
    : cTab(label)
{
    mTargetGroup = targetGroup;
}

cTab::~cTab() = default;

// The signal is sent even for an equal label, and the object name keeps the label given at
// construction.
void cTab::SetLabel(const QString& label)
{
    mLabel = label;
    emit LabelChanged(label);
}

void cTab::SetIcon(const QImage& icon)
{
    mIcon = icon;
    emit IconChanged(icon);
}

void cTab::SetVisible(bool visible)
{
    if (visible == mVisible)
    {
        return;
    }
    // Set before anyone is told, so a group looking for a replacement already sees this tab as
    // hidden.
    mVisible = visible;
    emit IsVisibleChanged(visible);
    // A group may let go of the tab while it hears of the change.
    const QList<cTabGroup*> groups = mGroups;
    for (cTabGroup* group : groups)
    {
        group->TabVisibilityChanged(this, visible);
    }
}

bool cTab::CanChangeTab() const
{
    return mCanChange ? mCanChange() : true;
}

void cTab::AddGroup(cTabGroup* group)
{
    if (group && !mGroups.contains(group))
    {
        mGroups.append(group);
    }
}

void cTab::RemoveGroup(cTabGroup* group)
{
    mGroups.removeAll(group);
}

cTabGroup::~cTabGroup()
{
    // The group is emptied first, so code that reaches it while tabs are being deleted finds no
    // tabs in it.
    const QList<cTab*> tabs = mTabs;
    mTabs.clear();
    mCurrentTab = nullptr;
    for (cTab* tab : tabs)
    {
        // Has to precede the test below: a tab held by two groups still lists the other one and
        // survives, while a tab held by this group alone is deleted.
        tab->RemoveGroup(this);
        if (tab->GetGroups().isEmpty())
        {
            delete tab;
        }
    }
}

void cTabGroup::AddTab(cTab* tab)
{
    if (!tab)
    {
        LOG_ERROR("Can't add a null cTab to a cTabGroup");
        return;
    }
    if (mTabs.contains(tab))
    {
        LOG_ERROR("cTab %s is already in this cTabGroup", qPrintable(tab->objectName()));
        return;
    }
    // With 255 tabs the highest index is 254, which keeps 255 free to mean "no tab".
    if (mTabs.size() >= kNoTabIndex)
    {
        LOG_ERROR("A cTabGroup holds at most %d tabs", static_cast<int>(kNoTabIndex));
        return;
    }
    mTabs.append(tab);
    tab->AddGroup(this);
    if (!mCurrentTab)
    {
        mCurrentTab = tab;
    }
}

cTab* cTabGroup::AddNewTab(const QString& label, QWidget* page)
{
    // Checked before the tab is created, since AddTab would refuse it and nobody would own it.
    if (mTabs.size() >= kNoTabIndex)
    {
        LOG_ERROR("A cTabGroup holds at most %d tabs", static_cast<int>(kNoTabIndex));
        return nullptr;
    }
    cTab* tab = new cTab(label, page);
    AddTab(tab);
    return tab;
}

// Once a non-null owner is set it can be neither replaced nor cleared through this method.
bool cTabGroup::SetOwner(cTabControllerAbstract* owner)
{
    if (mOwner)
    {
        return false;
    }
    mOwner = owner;
    return true;
}

cTab* cTabGroup::GetTab(UBYTE index) const
{
    return index < mTabs.size() ? mTabs.at(index) : nullptr;
}

UBYTE cTabGroup::IndexOf(const cTab* tab) const
{
    const int index = mTabs.indexOf(const_cast<cTab*>(tab));
    return index < 0 ? kNoTabIndex : static_cast<UBYTE>(index);
}

UBYTE cTabGroup::GetCurrentIndex() const
{
    const UBYTE index = IndexOf(mCurrentTab);
    return index == kNoTabIndex ? 0 : index;
}

// With five tabs and the third current, the order is 2, 1, 0 and then 2, 3, 4. Lower indexes win
// even when farther away: if tab 1 is hidden, tab 0 is taken before tab 3. The start is tested
// like the others, as it may be visible when it is not the one to avoid.
cTab* cTabGroup::FindReplacementTab(const cTab* avoid) const
{
    if (mTabs.isEmpty())
    {
        return nullptr;
    }
    const int start = qMin(static_cast<int>(GetCurrentIndex()), mTabs.size() - 1);
    for (int i = start; i >= 0; --i)
    {
        if (mTabs.at(i) != avoid && mTabs.at(i)->IsVisible())
        {
            return mTabs.at(i);
        }
    }
    for (int i = start; i < mTabs.size(); ++i)
    {
        if (mTabs.at(i) != avoid && mTabs.at(i)->IsVisible())
        {
            return mTabs.at(i);
        }
    }
    return nullptr;
}

void cTabGroup::TabVisibilityChanged(cTab* tab, bool visible)
{
    // A group left without a current tab takes the first tab that shows again.
    if (visible && !mCurrentTab && mTabs.contains(tab))
    {
        mCurrentTab = tab;
        return;
    }
    if (visible || tab != mCurrentTab)
    {
        return;
    }
    cTab* replacement = FindReplacementTab(tab);
    // A group that no controller shows yet simply moves its current tab.
    if (replacement)
    {
        if (mOwner)
        {
            // Called while mCurrentTab still names the hidden tab, so an owner reading the group
            // during the call sees the old state.
            mOwner->RequestTabChangeInGroup(this, replacement);
        }
        mCurrentTab = replacement;
        return;
    }
    if (mOwner)
    {
        mOwner->ReportTabGroupIsInvalid(this);
    }
    // Null also lets the next tab that becomes visible take over in the first branch above.
    mCurrentTab = nullptr;
}

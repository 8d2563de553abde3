/*
 * Keeps one button per tab and speaks in indexes: a button enters the layout and mStyledTabs at
 * the same index, a press sends that index out through TabSelected, and SetSelectedTab takes one
 * back to mark the button. SetStyle has to run first, because it creates the layout without which
 * ShowTabGroup, ShowTabList and InsertTab log and return. When a tab's visibility changes, two
 * slots work out the bar's end buttons and its fixed length again.
 */
#include "Oru-Core/Components/Frames/TabBar.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabController.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/Components/Frames/TabWidgetStyle.h"

#include <QBoxLayout>

cTabBar::cTabBar(QWidget* parent)
    : QWidget(parent)
{
}

cTabBar::~cTabBar()
{
    // Only the buttons are deleted here; tabs that InsertTab made children of the bar go later,
    // with the QWidget base.
    ClearTabs();
}

void cTabBar::setStyleSheet(const QString& styleSheet)
{
    Q_UNUSED(styleSheet);
}

void cTabBar::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
}

void cTabBar::SetStyle(const sTabWidgetStyle* style)
{
    if (!style)
    {
        LOG_ERROR("Cannot SetStyle() with a null style");
        return;
    }
    // The pointer is kept and handed to each new button, so the style must outlive the bar and its
    // buttons.
    mStyle = style;
    // A widget can hold only one layout, so the old one has to go before its successor is
    // installed. On the first call this deletes null, which does nothing.
    delete mLayout;
    if (style->mOrientation == Qt::Horizontal)
    {
        mLayout = new QHBoxLayout(this);
    }
    else
    {
        mLayout = new QVBoxLayout(this);
    }
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(style->mSpacing);
}

void cTabBar::SetController(cTabControllerAbstractQWidget* controller)
{
    mController = controller;
    if (controller)
    {
        // The slot is overloaded for an index and for a cTab*, so the UBYTE version has to be
        // named.
        connect(this, &cTabBar::TabSelected, controller,
                QOverload<UBYTE>::of(&cTabControllerAbstractQWidget::RequestTabChangeSlot));
    }
}

void cTabBar::ShowTabGroup(cTabGroup* group)
{
    if (!mLayout)
    {
        LOG_ERROR("Cannot ShowTabGroup() before SetStyle()");
        return;
    }
    // Runs before the null test, so a null group empties the bar.
    ClearTabs();
    if (group)
    {
        ShowTabs(group->GetTabs());
    }
}

void cTabBar::ShowTabList(const QList<cTab*>& tabs)
{
    if (!mLayout)
    {
        LOG_ERROR("Cannot ShowTabList() before SetStyle()");
        return;
    }
    // A controller looks indexes up in its own shown group; buttons from an unrelated list would
    // make a press select the wrong tab.
    if (mController)
    {
        LOG_ERROR("Cannot ShowTabList() where a TabController has been defined - use ShowTabGroup() instead.");
        return;
    }
    ClearTabs();
    ShowTabs(tabs);
}

void cTabBar::AddTab(cTab* tab)
{
    // The clamp keeps the cast from wrapping: 3 buttons give index 3, an append, while 300 give
    // 255 instead of 44.
    InsertTab(static_cast<UBYTE>(qMin(mStyledTabs.size(), static_cast<int>(kNoTabIndex))), tab);
}

void cTabBar::InsertTab(UBYTE index, cTab* tab)
{
    if (!mLayout)
    {
        LOG_ERROR("Cannot InsertTab() before SetStyle()");
        return;
    }
    if (!tab)
    {
        LOG_ERROR("Cannot InsertTab() with a null cTab");
        return;
    }
    // An index equal to the button count is allowed and appends.
    if (index > mStyledTabs.size())
    {
        LOG_ERROR("Tab index %d is out of range (%d tabs)", static_cast<int>(index), mStyledTabs.size());
        return;
    }
    InsertStyledTab(index, tab, tab->IsVisible());
    // Tabs that arrive through ShowTabs are not reparented; only this path takes them as children.
    tab->setParent(this);
    // A hidden tab affects neither the end buttons nor the length, so both updates wait until it
    // becomes visible.
    if (tab->IsVisible())
    {
        UpdateTabPositions();
        UpdateFixedDimension();
    }
}

void cTabBar::SetSelectedTab(UBYTE index)
{
    if (mSelected)
    {
        mSelected->SetSelected(false);
        mSelected = nullptr;
    }
    if (index < mStyledTabs.size())
    {
        mSelected = mStyledTabs.at(index);
        mSelected->SetSelected(true);
    }
}

void cTabBar::SetTabHighlighted(UBYTE index, bool highlighted)
{
    if (index >= mStyledTabs.size())
    {
        LOG_ERROR("Tab index %d is out of range (%d tabs)", static_cast<int>(index), mStyledTabs.size());
        return;
    }
    mStyledTabs.at(index)->SetHighlighted(highlighted);
}

void cTabBar::ClearTabs()
{
    while (!mStyledTabs.isEmpty())
    {
        cStyledTab* button = mStyledTabs.takeFirst();
        if (mLayout)
        {
            mLayout->removeWidget(button);
        }
        delete button;
    }
    // These three point at buttons just deleted. Left as they were, the next SetSelectedTab or
    // UpdateTabPositions would call into freed memory.
    mSelected = nullptr;
    mFirstVisible = nullptr;
    mLastVisible = nullptr;
}

UBYTE cTabBar::CountVisibleTabs() const
{
    int count = 0;
    for (const cStyledTab* button : mStyledTabs)
    {
        // Asks the tab rather than the button, since a QWidget also counts as not visible while
        // its parent is hidden.
        if (button->GetTab() && button->GetTab()->IsVisible())
        {
            ++count;
        }
    }
    return static_cast<UBYTE>(count);
}

void cTabBar::ShowTabs(const QList<cTab*>& tabs)
{
    // Stops after 255 tabs, indexes 0 to 254, because 255 is kNoTabIndex. Positions and length are
    // worked out once, after the last insertion.
    for (int i = 0; i < tabs.size() && i < kNoTabIndex; ++i)
    {
        InsertStyledTab(static_cast<UBYTE>(i), tabs.at(i), tabs.at(i)->IsVisible());
    }
    UpdateTabPositions();
    UpdateFixedDimension();
}

void cTabBar::InsertStyledTab(UBYTE index, cTab* tab, bool visible)
{
    cStyledTab* button = new cStyledTab(tab, mStyle, this);
    mLayout->insertWidget(index, button, 0);
    button->setVisible(visible);
    // The same tab may be shown here again after ClearTabs, and its connections to the bar survive
    // the deletion of its button. UniqueConnection keeps the slots from running twice per change.
    // The button's own connection below needs no such guard, as the button is new.
    connect(tab, &cTab::IsVisibleChanged, this, &cTabBar::UpdateFixedDimension, Qt::UniqueConnection);
    connect(tab, &cTab::IsVisibleChanged, this, &cTabBar::UpdateTabPositions, Qt::UniqueConnection);
    connect(button, &cStyledTab::TabSelected, this, &cTabBar::PrivateTabSelected);
    mStyledTabs.insert(index, button);
}

void cTabBar::PrivateTabSelected(cStyledTab* tab)
{
    // Looked up at the time of the press because insertions shift indexes: a button added at 1
    // reports 2 once another is inserted at 0.
    const int index = mStyledTabs.indexOf(tab);
    if (index >= 0)
    {
        emit TabSelected(static_cast<UBYTE>(index));
    }
}

// One pass finds both ends: the first visible button is kept, the last one overwritten as the loop
// goes on. With hidden, visible, visible, hidden they are 1 and 2; a lone visible button is both.
// Flags are touched only where an end has moved, since setting one makes the button rebuild its
// backgrounds.
void cTabBar::UpdateTabPositions()
{
    cStyledTab* first = nullptr;
    cStyledTab* last = nullptr;
    for (cStyledTab* button : mStyledTabs)
    {
        if (button->GetTab() && button->GetTab()->IsVisible())
        {
            if (!first)
            {
                first = button;
            }
            last = button;
        }
    }
    if (!first)
    {
        LOG_ERROR("No visible tabs to show!");
        return;
    }
    if (first != mFirstVisible)
    {
        if (mFirstVisible)
        {
            mFirstVisible->SetFirst(false);
        }
        first->SetFirst(true);
        mFirstVisible = first;
    }
    if (last != mLastVisible)
    {
        if (mLastVisible)
        {
            mLastVisible->SetLast(false);
        }
        last->SetLast(true);
        mLastVisible = last;
    }
}

void cTabBar::UpdateFixedDimension()
{
    if (!mStyle || mStyle->mNoFixedDimension != 0 || mStyle->mTabSize == 0)
    {
        return;
    }
    // Spacing lies only between tabs: 3 visible tabs of 80 with spacing 2 give 3 * 80 + 2 * 2 =
    // 244. Zero needs its own case, as the formula would yield minus one spacing.
    const int count = CountVisibleTabs();
    // Without a visible tab the bar shrinks to nothing.
    const UWORD length =
        count == 0 ? 0 : static_cast<UWORD>(count * mStyle->mTabSize + (count - 1) * mStyle->mSpacing);
    if (mStyle->mOrientation == Qt::Horizontal)
    {
        setFixedWidth(length);
    }
    else
    {
        setFixedHeight(length);
    }
}

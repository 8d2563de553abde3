/*
 * Drives cTabWidget and cTabGroup through changes of tab, group and visibility, and checks the
 * shown page, the button marks, the order of notifications and the log. The fixture adds a group
 * but does not show it, so a test starts with ShowTabGroup. Before a page is left, its callback
 * reads a flag in mMayLeave. If that refuses, the change is reported as blocked and its target is
 * held until it is resumed, replaced or dropped.
 */
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabPane.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "ComponentsTestSupport.h"
#include "TabTestSupport.h"
#include "kit/LogCapture.h"

#include <QPointer>
#include <QStackedWidget>

#include <memory>

namespace
{
// A tab widget with one group of three pages; every tab may be left only while its flag allows it.
class TabWidgetTest : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mWidget = std::make_unique<cTabWidget>();
        mWidget->resize(300, 200);
        // The bar takes the top 30 pixels and the pane the 170 below, which together fill the 300
        // x 200 widget.
        mWidget->Setup(QRect(0, 0, 300, 30), QRect(0, 30, 300, 170), TestTabStyle());
        RecordTabNotifications(mWidget.get(), &mLines);
        mGroup = MakeGroup({"A", "B", "C"}, mPages);
        mWidget->AddTabGroup(mGroup);
    }
    void TearDown() override
    {
        mWidget.reset();
        // The hooks are static and so shared by the tab widgets. Left in place, they would carry
        // references to this test's local variables into the next one.
        cTabWidget::SetExternalControl(nullptr, nullptr);
        cComponentsTest::TearDown();
    }

    cTabGroup* MakeGroup(std::initializer_list<const char*> labels, std::vector<QWidget*>& pages)
    {
        cTabGroup* group = new cTabGroup;
        for (const char* label : labels)
        {
            QWidget* page = new QWidget;
            page->setObjectName(label);
            pages.push_back(page);
            // Counted within the given vector, so a second group with a vector of its own starts
            // at 0 again and shares the flags: mMayLeave[0] governs both page A and page D. The
            // modulo keeps the index inside the eight flags.
            const int index = static_cast<int>(pages.size()) - 1;
            group->AddTab(new cTab(label, page, [this, index] { return mMayLeave[index % 8]; }));
        }
        return group;
    }
    QWidget* ShownPage() const { return mWidget->GetPane()->GetCurrentPage(); }
    cStyledTab* Button(int index) const { return mWidget->GetTabBar()->GetStyledTabs().at(index); }
    // Hands over the lines and leaves the record empty, so a check sees just what came since the
    // last call.
    std::vector<std::string> TakeLines() { return std::exchange(mLines, {}); }

    std::unique_ptr<cTabWidget> mWidget;
    cTabGroup* mGroup = nullptr;
    std::vector<QWidget*> mPages;
    // Read at the moment a page is to be left and not when the tab is made, so a test can switch a
    // refusal on and off.
    bool mMayLeave[8] = {true, true, true, true, true, true, true, true};
    std::vector<std::string> mLines;
};
} // namespace

TEST_F(TabWidgetTest, SelectingATabShowsItsPageAfterTheNotificationsAndMarksItsButton)
{
    mWidget->ShowTabGroup(mGroup);
    // A group change has no about-to-change notice.
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"changed 0"}));
    EXPECT_EQ(ShownPage(), mPages[0]);
    ASSERT_EQ(mWidget->GetTabBar()->GetStyledTabs().size(), 3);
    EXPECT_TRUE(Button(0)->IsSelected());

    // Notes which page is shown while each signal is handled: still A at AboutToChangeTab, already
    // C at TabChanged. A listener can rely on this order to save the old page or fill the new one.
    std::vector<std::string> order;
    QObject::connect(mWidget.get(), &cTabControllerAbstractQWidget::AboutToChangeTab,
            [&] { order.push_back(ShownPage()->objectName().toStdString()); });
    QObject::connect(mWidget.get(), &cTabControllerAbstractQWidget::TabChanged,
            [&] { order.push_back(ShownPage()->objectName().toStdString()); });
    mWidget->RequestTabChange(UBYTE(2));
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"about 0>2", "changed 2"}));
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(mWidget->GetCurrentTab(), mGroup->GetTab(2));
    EXPECT_FALSE(Button(0)->IsSelected());
    EXPECT_TRUE(Button(2)->IsSelected());
    // The stack shows one page; the others are hidden.
    mWidget->show();
    EXPECT_TRUE(mPages[2]->isVisible());
    EXPECT_FALSE(mPages[0]->isVisible());
    EXPECT_FALSE(mPages[1]->isVisible());

    // The same tab again repeats the whole change.
    mWidget->RequestTabChange(mGroup->GetTab(2));
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"about 2>2", "changed 2"}));
    // A tab of no shown group is ignored.
    cTab stranger("Stranger");
    mWidget->RequestTabChange(&stranger);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(TabWidgetTest, PressingATabRequestsTheChangeAndTheBarWaitsForTheController)
{
    mWidget->ShowTabGroup(mGroup);
    TakeLines();
    std::vector<int> pressed;
    QObject::connect(mWidget->GetTabBar(), &cTabBar::TabSelected, [&](UBYTE index) { pressed.push_back(index); });
    // The selected tab does nothing.
    SendMouse(Button(0), QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_TRUE(pressed.empty());
    SendMouse(Button(1), QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton);
    EXPECT_TRUE(pressed.empty());
    // Another one is requested; while its page refuses, nothing changes on the bar.
    mMayLeave[0] = false;
    // TabSelected reports the press, not its success. It goes out although the change is blocked,
    // and the selection mark stays with the controller's current tab.
    SendMouse(Button(1), QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_EQ(pressed, std::vector<int>{1});
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"blocked"});
    EXPECT_TRUE(Button(0)->IsSelected());
    EXPECT_FALSE(Button(1)->IsSelected());
    mMayLeave[0] = true;
    SendMouse(Button(1), QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_TRUE(Button(1)->IsSelected());
    EXPECT_EQ(ShownPage(), mPages[1]);
}

TEST_F(TabWidgetTest, ARefusedChangeWaitsUntilResumedAndANewRequestReplacesIt)
{
    mWidget->ShowTabGroup(mGroup);
    TakeLines();
    mMayLeave[0] = false;
    mWidget->RequestTabChange(UBYTE(1));
    // The page is asked again for this request, hence the second "blocked", and the held-back
    // index changes from 1 to 2.
    mWidget->RequestTabChange(UBYTE(2));
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"blocked", "blocked"}));
    EXPECT_EQ(ShownPage(), mPages[0]);
    EXPECT_EQ(mWidget->GetPausedTabGroup(), mGroup);
    EXPECT_EQ(mWidget->GetPausedIndex(), 2);
    // Still refused: held back again with the same target.
    mWidget->ResumeTabChangeSlot();
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"blocked"});
    EXPECT_EQ(mWidget->GetPausedIndex(), 2);
    mMayLeave[0] = true;
    // Resuming asks the page once more. Now it agrees, the change runs with its usual
    // notifications and the held-back index goes back to kNoTabIndex.
    mWidget->ResumeTabChangeSlot();
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"about 0>2", "changed 2"}));
    EXPECT_EQ(ShownPage(), mPages[2]);
    EXPECT_EQ(mWidget->GetPausedIndex(), kNoTabIndex);
    // Nothing held back: only the log.
    cLogCapture log;
    mWidget->ResumeTabChange();
    EXPECT_EQ(log.Count("Can't ResumeTabChange() with no paused state."), 1);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(TabWidgetTest, GroupsChangeAsAWholeAndABlockedGroupChangeKeepsItsTarget)
{
    std::vector<QWidget*> otherPages;
    cTabGroup* other = MakeGroup({"D", "E"}, otherPages);
    mWidget->AddTabGroup(other);
    mWidget->ShowTabGroup(UBYTE(0));
    TakeLines();
    // The other group's own current tab is the one shown when it comes.
    other->SetCurrentTab(other->GetTab(1));
    mMayLeave[0] = false;
    mWidget->ShowTabGroup(other);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"blocked"});
    EXPECT_EQ(mWidget->GetPausedTabGroup(), other);
    // The target includes the tab, 1, and not the group alone.
    EXPECT_EQ(mWidget->GetPausedIndex(), 1);
    // Showing the shown group does nothing but drop the held-back change.
    mWidget->ShowTabGroup(mGroup);
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(mWidget->GetPausedTabGroup(), nullptr);
    mWidget->ShowTabGroup(other);
    // Made after the request was held back, so it must not alter the target: the resumed change
    // still goes to tab 1, and page E is shown.
    other->SetCurrentTab(other->GetTab(0));
    mMayLeave[0] = true;
    mWidget->ResumeTabChange();
    // "blocked" comes from the request before the flag was set back and "changed 1" from resuming.
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"blocked", "changed 1"}));
    EXPECT_EQ(mWidget->GetShownTabGroup(), other);
    EXPECT_EQ(ShownPage(), otherPages[1]);
    ASSERT_EQ(mWidget->GetTabBar()->GetStyledTabs().size(), 2);
    EXPECT_TRUE(Button(1)->IsSelected());
}

TEST_F(TabWidgetTest, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    // This widget has no Setup. It still accepts a group, but both forms of ShowTabGroup are
    // dropped, each with a message of its own.
    cTabWidget unset;
    cTabGroup* early = new cTabGroup;
    early->AddNewTab("Early", nullptr);
    unset.AddTabGroup(early);
    unset.ShowTabGroup(early);
    unset.ShowTabGroup(UBYTE(0));
    EXPECT_EQ(log.Count("Can't ShowTabGroup() before the TabWidget is Setup()"), 1);
    EXPECT_EQ(log.Count("Can't ShowTabSet() before the TabWidget is Setup()"), 1);

    // A group the controller does not hold, a group index outside the list, a second owner.
    cTabGroup foreign;
    foreign.AddNewTab("Foreign", nullptr);
    mWidget->ShowTabGroup(&foreign);
    EXPECT_EQ(log.Count("TabGroup does not exist on this TabWidget: AddTabGroup first!"), 1);
    mWidget->ShowTabGroup(UBYTE(7));
    EXPECT_EQ(log.Count("TabGroup index 7 is out of range (1 groups)"), 1);
    unset.AddTabGroup(mGroup);
    EXPECT_EQ(log.Count("Can't add a cTabGroup which already has an owner! (did you add this TabGroup to more than "
                        "one TabWidget?)"),
              1);
    // The refused second owner must leave the group with the first one, or two widgets would both
    // hold it.
    EXPECT_EQ(mGroup->GetOwner(), mWidget.get());
    mWidget->AddTabGroup(mGroup);
    EXPECT_EQ(log.Count("cTabGroup already exists at index 0 on cTabWidgetBase"), 1);
    EXPECT_EQ(mWidget->GetTabGroups().size(), 1);
    // Neither SetUp nor the refused calls above have shown a group, which the next request depends
    // on.
    EXPECT_EQ(mWidget->GetShownTabGroup(), nullptr);

    // Tab indexes outside the shown group, and requests while none is shown.
    mWidget->RequestTabChange(UBYTE(0));
    EXPECT_EQ(log.Count("Can't RequestTabChange() with no TabGroup shown"), 1);
    mWidget->ShowTabGroup(mGroup);
    TakeLines();
    mWidget->RequestTabChange(UBYTE(3));
    // kNoTabIndex is 255 and gets no special treatment in a request: it is out of range like the
    // 3, since three tabs have the indexes 0 to 2.
    mWidget->RequestTabChange(kNoTabIndex);
    EXPECT_EQ(log.Count("Tab index 3 is out of range (3 tabs)"), 1);
    EXPECT_EQ(log.Count("Tab index 255 is out of range (3 tabs)"), 1);
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(ShownPage(), mPages[0]);

    // Set-up twice (the form with bar size and spacing is not checked).
    cTabBar bar;
    // The two forms called here are each refused with the same message, which gives the count of
    // 2.
    mWidget->Setup(QRect(0, 0, 1, 1), QRect(0, 0, 1, 1), TestTabStyle());
    mWidget->Setup(&bar, TestTabStyle());
    EXPECT_EQ(log.Count("Setup() called on TabWidget more than once."), 2);

    // An empty group becomes the shown one with the bar left as it was.
    cTabGroup* empty = new cTabGroup;
    mWidget->AddTabGroup(empty);
    mWidget->ShowTabGroup(empty);
    EXPECT_EQ(log.Count("No tabs to display!"), 1);
    EXPECT_EQ(mWidget->GetShownTabGroup(), empty);
    EXPECT_EQ(mWidget->GetTabBar()->GetStyledTabs().size(), 3);
}

TEST_F(TabWidgetTest, HidingTheCurrentTabMovesToTheNearestVisibleTabOrEmptiesTheBar)
{
    cTab* a = mGroup->GetTab(0);
    cTab* b = mGroup->GetTab(1);
    cTab* c = mGroup->GetTab(2);
    mWidget->ShowTabGroup(mGroup);
    mWidget->RequestTabChange(UBYTE(1));
    TakeLines();
    // Before it first ...
    b->SetVisible(false);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"about 1>0", "changed 0"}));
    EXPECT_EQ(ShownPage(), mPages[0]);
    // ... else after it; a refused change still moves the group's current tab.
    mMayLeave[0] = false;
    // No tab comes before index 0 and tab 1 is hidden already, so the replacement is 2. Page A
    // refuses, so the group's current tab and the shown page differ until the change is resumed.
    a->SetVisible(false);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"blocked"});
    EXPECT_EQ(mGroup->GetCurrentTab(), c);
    EXPECT_EQ(mWidget->GetPausedIndex(), 2);
    mMayLeave[0] = true;
    mWidget->ResumeTabChange();
    EXPECT_EQ(ShownPage(), mPages[2]);
    mWidget->show();
    ASSERT_TRUE(mPages[2]->isVisible());
    // The last visible tab: logged, bar emptied, page hidden, no group shown.
    cLogCapture log;
    // With no visible tab left the widget clears itself, and it is for the caller to show another
    // group.
    c->SetVisible(false);
    EXPECT_EQ(log.Count("No replacement tabs to show within active group! Handle this with an explicit "
                        "ShowTabGroup."),
              1);
    EXPECT_TRUE(mWidget->GetTabBar()->GetStyledTabs().isEmpty());
    EXPECT_FALSE(mPages[2]->isVisible());
    EXPECT_EQ(mWidget->GetShownTabGroup(), nullptr);
    EXPECT_EQ(mGroup->GetCurrentTab(), nullptr);
    // A page is shown although its tab is marked invisible.
    mWidget->ShowTabPage(b);
    EXPECT_EQ(ShownPage(), mPages[1]);
    EXPECT_TRUE(mPages[1]->isVisible());
}

TEST(TabGroupTest, FindsTheReplacementDownwardsFirstAndMovesWithoutAnOwner)
{
    struct sCase
    {
        // An index into mVisible, made the group's current tab before the search.
        int mCurrent;
        std::vector<bool> mVisible;
        // The tab to be replaced, which the search must not return.
        int mAvoid;
        int mExpected; // -1: none
    };
    // The nearest visible tab below wins, else the nearest above. From 2 with all four visible it
    // is 1. From 0 there is nothing below, so 1. From 2 with 0 and 1 hidden it is 3. From 3 with 1
    // hidden it is 2. If the avoided tab is the one visible tab, there is none.
    const sCase cases[] = {
        {2, {true, true, true, true}, 2, 1}, {0, {true, true, true, true}, 0, 1}, {2, {false, false, true, true}, 2, 3},
        {3, {true, false, true, true}, 3, 2}, {1, {false, true, false}, 1, -1},    {0, {true}, 0, -1},
    };
    for (const sCase& test : cases)
    {
        cTabGroup group;
        for (size_t i = 0; i < test.mVisible.size(); ++i)
        {
            group.AddNewTab(QString::number(i), nullptr)->SetVisible(test.mVisible[i]);
        }
        // Set after the loop because hiding tabs while the group is being filled already moves its
        // current tab.
        group.SetCurrentTab(group.GetTab(UBYTE(test.mCurrent)));
        cTab* found = group.FindReplacementTab(group.GetTab(UBYTE(test.mAvoid)));
        // The -1 is sorted out before the cast, which would turn it into index 255.
        EXPECT_EQ(found, test.mExpected < 0 ? nullptr : group.GetTab(UBYTE(test.mExpected))) << test.mCurrent;
    }
    // Without a controller the group just moves on, or has no current tab left.
    cTabGroup alone;
    // The first tab added to an empty group becomes current without a call to SetCurrentTab.
    cTab* first = alone.AddNewTab("First", nullptr);
    cTab* second = alone.AddNewTab("Second", nullptr);
    EXPECT_EQ(alone.GetCurrentTab(), first);
    first->SetVisible(false);
    EXPECT_EQ(alone.GetCurrentTab(), second);
    second->SetVisible(false);
    EXPECT_EQ(alone.GetCurrentTab(), nullptr);
    // The index reads 0 although there is no current tab, so test GetCurrentTab for null to tell
    // this from the first tab being current.
    EXPECT_EQ(alone.GetCurrentIndex(), 0);
    // The first tab to show again becomes the current one.
    second->SetVisible(true);
    EXPECT_EQ(alone.GetCurrentTab(), second);
    // A tab that shows again takes over just when there is no current tab. Here the second one
    // keeps its place although the first comes before it.
    first->SetVisible(true);
    EXPECT_EQ(alone.GetCurrentTab(), second);
}

TEST(TabGroupTest, ATabHeldByTwoGroupsGoesWithTheSecondAndAGroupHoldsAtMost255Tabs)
{
    cTabGroup* one = new cTabGroup;
    cTabGroup* two = new cTabGroup;
    // A QPointer turns null when its object is deleted, so it tells whether the tab survived the
    // end of a group.
    QPointer<cTab> shared = one->AddNewTab("Shared", nullptr);
    two->AddTab(shared);
    EXPECT_EQ(shared->GetGroups().size(), 2);
    // The tab is still held by the second group, so deleting the first one just removes it from
    // the tab's list. The last group to hold it takes it along.
    delete one;
    ASSERT_FALSE(shared.isNull());
    EXPECT_EQ(shared->GetGroups().size(), 1);
    delete two;
    EXPECT_TRUE(shared.isNull());

    cLogCapture log;
    cTabGroup full;
    // 255 tabs use the indexes 0 to 254, which keeps 255 free as kNoTabIndex.
    for (int i = 0; i < 255; ++i)
    {
        ASSERT_NE(full.AddNewTab(QString::number(i), nullptr), nullptr);
    }
    // A refused tab comes back as null, so callers that chain a call on the result have to stay
    // below the limit.
    EXPECT_EQ(full.AddNewTab("Too many", nullptr), nullptr);
    EXPECT_EQ(log.Count("A cTabGroup holds at most 255 tabs"), 1);
    EXPECT_EQ(full.GetTabCount(), 255);
    EXPECT_EQ(full.IndexOf(full.GetTab(254)), 254);
}

TEST_F(TabWidgetTest, ShowingOrHidingAPageReleasesTheEncoderFromAWidgetInsideOnly)
{
    QWidget* attached = nullptr;
    int releases = 0;
    // The first callback tells which widget the encoder is attached to, the second lets go of it.
    // Both refer to local variables, and TearDown removes them.
    cTabWidget::SetExternalControl([&] { return attached; }, [&] { ++releases; attached = nullptr; });
    QWidget outside;
    // A child of page A, so it counts as inside that page, while the separate widget above is in
    // no page.
    QWidget* knob = new QWidget(mPages[0]);
    mWidget->ShowTabGroup(mGroup);
    EXPECT_EQ(releases, 0);
    attached = &outside;
    // The encoder's widget is not inside a page concerned by the change, so its attachment must
    // survive.
    mWidget->RequestTabChange(UBYTE(1));
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(attached, &outside);
    mWidget->RequestTabChange(UBYTE(0));
    attached = knob;
    // Page A is hidden by this change while the encoder is on its child, so it is released once.
    mWidget->RequestTabChange(UBYTE(2));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(attached, nullptr);
    // Hiding releases as well; the page already shown does not.
    attached = knob;
    // Page A is hidden already, as tab 2 is current, and the call still releases the encoder from
    // the widget inside it.
    mWidget->HideTabPage(mGroup->GetTab(0));
    EXPECT_EQ(releases, 2);
    attached = knob;
    mWidget->RequestTabChange(UBYTE(2));
    EXPECT_EQ(releases, 2);
}

TEST_F(TabWidgetTest, GroupsAddedBeforeTheSetUpBringTheirPagesAndTheLayoutFormPlacesBarAndPane)
{
    cTabWidget widget;
    std::vector<QWidget*> pages;
    cTabGroup* group = MakeGroup({"A", "B"}, pages);
    // There is no pane yet, so the pages have to wait with the group until Setup brings them into
    // the stack. The count of 2 below checks this.
    widget.AddTabGroup(group);
    // 40 is the width of the vertical bar and 3 the gap to the pane, which puts the pane at x = 40
    // + 3 = 43.
    widget.Setup(UWORD(40), UWORD(3), TestTabStyle(Qt::Vertical));
    widget.resize(300, 200);
    widget.show();
    widget.ShowTabGroup(group);
    widget.RequestTabChange(UBYTE(1));
    EXPECT_EQ(widget.GetPane()->GetStack()->count(), 2);
    EXPECT_EQ(widget.GetPane()->GetCurrentPage(), pages[1]);
    // A vertical bar to the left of the pane, 40 wide, and 2 x 30 + 2 high.
    EXPECT_EQ(widget.GetTabBar()->width(), 40);
    EXPECT_EQ(widget.GetTabBar()->height(), 62);
    EXPECT_EQ(widget.GetPane()->x(), 43);
    // Margins of the style, then as set.
    EXPECT_EQ(widget.GetPane()->GetStack()->contentsMargins(), QMargins(4, 4, 4, 4));
    widget.SetPaneContentsMargins(1, 2, 3, 5);
    EXPECT_EQ(widget.GetPane()->GetStack()->contentsMargins(), QMargins(1, 2, 3, 5));
}

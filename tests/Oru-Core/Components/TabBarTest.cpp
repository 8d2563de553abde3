/*
 * Checks the tab bar, its styled buttons and the tab pane: their sizes, the backgrounds they take
 * from cGraphicsFactory, their repainting and the log lines for misuse. The tests change cTab
 * objects or call the bar, then read the effect off the buttons from GetStyledTabs. Backgrounds
 * are compared by QPixmap cache key, so a match means the same kept image and not one that just
 * looks alike. The factory is one shared instance, so its image count is compared with a value
 * read earlier in the same test.
 */
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabPane.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "ComponentsTestSupport.h"
#include "TabTestSupport.h"
#include "kit/LogCapture.h"

#include <QFontMetrics>
#include <QStackedWidget>

namespace
{
// A bar without a controller holding four tabs of 30 pixels, 2 apart.
class TabBarTest : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        // The style has to come before ShowTabList, which without one is logged and dropped.
        mBar.SetStyle(TestTabStyle());
        mBar.resize(200, 30);
        for (const char* label : {"One", "Two", "Three", "Four"})
        {
            mTabs.push_back(new cTab(label));
            // A list shown on a bar stays its giver's.
            mTabs.back()->setParent(&mTabOwner);
        }
        mBar.ShowTabList(mTabs);
        mBar.show();
    }

    // The sub-type each button's backgrounds are fetched with, read back from the factory's kept images.
    eTabSubType PaintedSubType(cStyledTab* button)
    {
        // Painting brings stale backgrounds up to date. The loop then asks the factory for each
        // sub-type at the button's size, and the one whose cache key equals the button's is the
        // one it was painted with.
        button->grab();
        for (eTabSubType subType : {TAB_BETWEEN, TAB_FIRST, TAB_LAST, TAB_ONLY})
        {
            const QPixmap expected =
                cGraphicsFactory::Instance()->GetTabBackground(button->size(), TAB_WIDGET, subType, TAB_NOT_SELECTED);
            if (expected.cacheKey() == button->GetUnselectedBackground().cacheKey())
            {
                return subType;
            }
        }
        // Not a sub-type, so a button whose image matches none of the four fails the caller's
        // comparison.
        return static_cast<eTabSubType>(-1);
    }

    // Owns the tabs. It is declared before the bar and so destroyed after it, which keeps the tabs
    // alive as long as the bar's buttons refer to them.
    QObject mTabOwner;
    cTabBar mBar;
    QList<cTab*> mTabs;
};
} // namespace

TEST_F(TabBarTest, TheBarIsAsLongAsItsVisibleTabsAndTheEndTabsFollowVisibility)
{
    // 4 x 30 + 3 x 2, then 3 x 30 + 2 x 2.
    EXPECT_EQ(mBar.width(), 126);
    EXPECT_EQ(mBar.CountVisibleTabs(), 4);
    QList<cStyledTab*> buttons = mBar.GetStyledTabs();
    EXPECT_EQ(buttons[0]->objectName(), "One Tab Styled");
    const std::vector<eTabSubType> all{TAB_FIRST, TAB_BETWEEN, TAB_BETWEEN, TAB_LAST};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(PaintedSubType(buttons[i]), all[i]) << i;
    }
    // The third tab becomes the end tab, so its background changes from TAB_BETWEEN to TAB_LAST.
    // It is marked stale here and fetched at the next paint.
    mTabs[3]->SetVisible(false);
    EXPECT_EQ(mBar.width(), 94);
    EXPECT_FALSE(buttons[3]->isVisible());
    EXPECT_TRUE(buttons[2]->IsLast());
    EXPECT_TRUE(buttons[2]->ArePixmapsStale());
    EXPECT_TRUE(buttons[3]->ArePixmapsStale());
    EXPECT_EQ(PaintedSubType(buttons[2]), TAB_LAST);
    mTabs[0]->SetVisible(false);
    mTabs[2]->SetVisible(false);
    // One visible tab is the only one.
    EXPECT_EQ(PaintedSubType(buttons[1]), TAB_ONLY);
    EXPECT_EQ(mBar.width(), 30);
    // No visible tab: logged, the bar shrinks to nothing.
    cLogCapture log;
    mTabs[1]->SetVisible(false);
    EXPECT_EQ(log.Count("No visible tabs to show!"), 1);
    EXPECT_EQ(mBar.width(), 0);
}

TEST_F(TabBarTest, SelectionAndHighlightOnlyRepaintFromTheKeptImages)
{
    cPaintCounted<cTabBar> bar;
    bar.SetStyle(TestTabStyle());
    bar.resize(200, 30);
    bar.AddTab(new cTab("Left"));
    bar.AddTab(new cTab("Right"));
    bar.show();
    RunPostedEvents();
    cStyledTab* left = bar.GetStyledTabs().at(0);
    EXPECT_EQ(left->parent(), &bar);
    // AddTab makes the bar the tab's parent, unlike ShowTabList, which leaves the tabs with their
    // giver.
    EXPECT_EQ(bar.GetStyledTabs().at(0)->GetTab()->parent(), &bar);
    // The first paint fetches both backgrounds. Their keys and the factory's count are the
    // reference for the rest of the test.
    left->grab();
    const qint64 unselected = left->GetUnselectedBackground().cacheKey();
    const qint64 selected = left->GetSelectedBackground().cacheKey();
    EXPECT_NE(unselected, selected);
    const int kept = cGraphicsFactory::Instance()->CachedImageCount();
    // Selection and highlight repaint later, merged, with the same images.
    bar.SetSelectedTab(0);
    bar.SetTabHighlighted(0, true);
    EXPECT_TRUE(left->IsSelected());
    EXPECT_TRUE(left->IsHighlighted());
    EXPECT_FALSE(left->ArePixmapsStale());
    RunPostedEvents();
    left->grab();
    EXPECT_EQ(left->GetUnselectedBackground().cacheKey(), unselected);
    EXPECT_EQ(left->GetSelectedBackground().cacheKey(), selected);
    EXPECT_EQ(cGraphicsFactory::Instance()->CachedImageCount(), kept);
    // A selected tab shows the selected background; an index past the buttons selects none.
    const QImage shown = left->grab().toImage();
    EXPECT_EQ(shown.pixel(left->width() / 2, left->height() - 2),
              left->GetSelectedBackground().toImage().pixel(left->width() / 2, left->height() - 2));
    bar.SetSelectedTab(9);
    EXPECT_EQ(bar.GetSelectedStyledTab(), nullptr);
    EXPECT_FALSE(left->IsSelected());
    // A resize fetches them again.
    left->resize(left->width() + 5, left->height());
    EXPECT_TRUE(left->ArePixmapsStale());
    // Style sheets change nothing.
    bar.setStyleSheet("background: red;");
    left->setStyleSheet("background: red;");
    // Read through the QWidget base, so that it is Qt's own stored sheet that must be empty.
    EXPECT_TRUE(static_cast<QWidget&>(bar).styleSheet().isEmpty());
    EXPECT_TRUE(static_cast<QWidget*>(left)->styleSheet().isEmpty());
}

TEST_F(TabBarTest, AnIconReplacesTheLabelAndSetsTheMinimumSize)
{
    cStyledTab* button = mBar.GetStyledTabs().at(1);
    const sFontEntry* entry = TestTabStyle()->mTextStyle->mFontEntry;
    const QSize labelled = button->minimumSizeHint();
    // Without an icon the minimum is the text's width by the font's height plus 10. The size hint
    // takes its length of 30 from the style instead.
    EXPECT_EQ(labelled.width(), QFontMetrics(*entry->mFont).horizontalAdvance("Two"));
    EXPECT_EQ(labelled.height(), entry->mHeight + 10);
    EXPECT_EQ(button->sizeHint(), QSize(30, labelled.height()));
    QImage icon(8, 6, QImage::Format_ARGB32);
    icon.fill(QColor(255, 0, 255));
    mTabs[1]->SetIcon(icon);
    // The icon's own size, 8 x 6, takes over completely, without the extra 10.
    EXPECT_EQ(button->minimumSizeHint(), QSize(8, 6));
    const QImage painted = button->grab().toImage();
    // Centred in the button as laid out: (width / 2 - 8 / 2, height / 2 - 6 / 2).
    const int left = button->width() / 2 - 8 / 2;
    const int top = button->height() / 2 - 6 / 2;
    EXPECT_EQ(QColor(painted.pixel(left, top)), QColor(255, 0, 255));
    // The icon covers left to left + 7 and top to top + 5, so this is its last pixel and the next
    // check looks just outside it.
    EXPECT_EQ(QColor(painted.pixel(left + 7, top + 5)), QColor(255, 0, 255));
    EXPECT_NE(QColor(painted.pixel(left - 1, top)), QColor(255, 0, 255));
    // Vertical tabs swap the lengths and turn the background.
    cTabBar column;
    column.SetStyle(TestTabStyle(Qt::Vertical));
    column.resize(60, 200);
    column.AddTab(new cTab("Side"));
    column.show();
    cStyledTab* side = column.GetStyledTabs().at(0);
    EXPECT_EQ(column.height(), 30);
    EXPECT_EQ(side->sizeHint().height(), 30);
    side->grab();
    // The image is fetched lying down, with the button's height as its width, and turned when it
    // is painted.
    EXPECT_EQ(side->GetUnselectedBackground().size(), QSize(side->height(), side->width()));
}

TEST_F(TabBarTest, MisuseOfTheBarIsLoggedAndDropped)
{
    cLogCapture log;
    cTabBar bare;
    cTabGroup group;
    bare.ShowTabGroup(&group);
    bare.ShowTabList({});
    EXPECT_EQ(log.Count("Cannot ShowTabGroup() before SetStyle()"), 1);
    EXPECT_EQ(log.Count("Cannot ShowTabList() before SetStyle()"), 1);
    cTabWidget controller;
    // With a controller set, the list has to come through ShowTabGroup. The call is dropped and
    // the four buttons from SetUp stay.
    mBar.SetController(&controller);
    mBar.ShowTabList({});
    EXPECT_EQ(log.Count("Cannot ShowTabList() where a TabController has been defined - use ShowTabGroup() instead."),
              1);
    EXPECT_EQ(mBar.GetStyledTabs().size(), 4);
    // Four tabs have the indexes 0 to 3, so 4 is the first one out of range.
    mBar.SetTabHighlighted(4, true);
    EXPECT_EQ(log.Count("Tab index 4 is out of range (4 tabs)"), 1);
}

TEST_F(TabBarTest, ThePanePaintsTheFactoryBackgroundKeptAfterItsResize)
{
    cPaintCounted<cTabPane> pane(TestTabStyle(), nullptr);
    pane.resize(120, 80);
    pane.show();
    RunPostedEvents();
    const QPixmap expected = cGraphicsFactory::Instance()->GetTabPane(QSize(120, 80), TAB_PANE_JOINED, Qt::Horizontal);
    EXPECT_EQ(pane.GetBackground().cacheKey(), expected.cacheKey());
    EXPECT_EQ(pane.GetStack()->geometry(), QRect(0, 0, 120, 80));
    const int kept = cGraphicsFactory::Instance()->CachedImageCount();
    const int paints = pane.mPaints;
    // repaint() paints before it returns, so the counter rises by exactly one, and the factory
    // must not gain an image.
    pane.repaint();
    EXPECT_EQ(pane.mPaints, paints + 1);
    EXPECT_EQ(cGraphicsFactory::Instance()->CachedImageCount(), kept);
    EXPECT_EQ(pane.GetBackground().cacheKey(), expected.cacheKey());
    // A null page or one held already is not added again.
    QWidget* page = new QWidget;
    pane.AddPage(nullptr);
    pane.AddPage(page);
    pane.AddPage(page);
    EXPECT_EQ(pane.GetStack()->count(), 1);
    cLogCapture log;
    QWidget stranger;
    pane.SetCurrentPage(&stranger);
    EXPECT_EQ(log.Count("Page is not in the TabPane: AddPage first"), 1);
    // The refused page leaves the current one alone: the first page put into the stack became
    // current by itself.
    EXPECT_EQ(pane.GetCurrentPage(), page);
}

#include "GraphicsFactoryTestSupport.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
const QColor kBlack(0, 0, 0);
const QColor kTransparent(0, 0, 0, 0);

// The tab gradients, top to bottom: green while selected, the shaded dark grey (70 darkened by 3.5 to 20) while
// not.
const std::vector<std::pair<double, QColor>> kSelectedStops = {
    {0.0, QColor(120, 200, 90)}, {0.7, QColor(20, 80, 20)}, {1.0, QColor(20, 80, 20)}};
const std::vector<std::pair<double, QColor>> kUnselectedStops = {
    {0.0, QColor(70, 70, 70)}, {0.7, QColor(20, 20, 20)}, {1.0, QColor(20, 20, 20)}};

struct sTabCase
{
    eWidgetType mKind;
    eTabSubType mSubType;
    bool mLeftLine;
    bool mRightLine;
    bool mTopLine;
    bool mBottomLine;
    bool mRoundTopLeft;
    bool mRoundTopRight;
    bool mRoundBottoms;
};
} // namespace

// Which edges of a 60 x 30 tab carry the black line and which corners are rounded, by kind and subtype.
TEST(GraphicsFactoryTabTest, TabOutlinesByKindAndSubtype)
{
    const sTabCase cases[] = {
        {TAB_WIDGET, TAB_BETWEEN, false, true, true, false, false, false, false},
        {TAB_WIDGET, TAB_FIRST, true, true, true, false, true, false, false},
        {TAB_WIDGET, TAB_LAST, false, true, true, false, false, true, false},
        {TAB_WIDGET, TAB_ONLY, true, true, true, false, true, true, false},
        {HANGING_TAB_WIDGET, TAB_BETWEEN, true, true, false, true, false, false, true},
    };
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (const sTabCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.mKind << " subtype " << c.mSubType);
        const QPixmap tab = factory->GetTabBackground(QSize(60, 30), c.mKind, c.mSubType, TAB_SELECTED);
        ASSERT_EQ(tab.size(), QSize(60, 30));
        EXPECT_EQ(PixelAt(tab, 0, 15) == kBlack, c.mLeftLine);
        EXPECT_EQ(PixelAt(tab, 59, 15) == kBlack, c.mRightLine);
        EXPECT_EQ(PixelAt(tab, 30, 0) == kBlack, c.mTopLine);
        EXPECT_EQ(PixelAt(tab, 30, 29) == kBlack, c.mBottomLine);
        EXPECT_EQ(PixelAt(tab, 0, 0) == kTransparent, c.mRoundTopLeft);
        EXPECT_EQ(PixelAt(tab, 59, 0) == kTransparent, c.mRoundTopRight);
        EXPECT_EQ(PixelAt(tab, 0, 29) == kTransparent, c.mRoundBottoms);
        EXPECT_EQ(PixelAt(tab, 59, 29) == kTransparent, c.mRoundBottoms);
    }
}

// The fill runs top to bottom through the stops of the state; a pixel's colour is that of its centre row.
TEST(GraphicsFactoryTabTest, TabGradientsOfBothStates)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap selected = factory->GetTabBackground(QSize(60, 30), TAB_WIDGET, TAB_FIRST, TAB_SELECTED);
    const QPixmap unselected = factory->GetTabBackground(QSize(60, 30), TAB_WIDGET, TAB_FIRST, TAB_NOT_SELECTED);
    for (int row : {5, 15, 25, 29})
    {
        const double position = (row + 0.5) / 30.0;
        EXPECT_TRUE(ColourNear(PixelAt(selected, 30, row), GradientAt(kSelectedStops, position), 3)) << row;
        EXPECT_TRUE(ColourNear(PixelAt(unselected, 30, row), GradientAt(kUnselectedStops, position), 3)) << row;
    }
}

// A hanging tab paints the same whatever its subtype, but each subtype has its own entry.
TEST(GraphicsFactoryTabTest, HangingTabIgnoresItsSubtypeButKeysIt)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap between = factory->GetTabBackground(QSize(50, 20), HANGING_TAB_WIDGET, TAB_BETWEEN, TAB_SELECTED);
    const QPixmap only = factory->GetTabBackground(QSize(50, 20), HANGING_TAB_WIDGET, TAB_ONLY, TAB_SELECTED);
    EXPECT_NE(between.cacheKey(), only.cacheKey());
    EXPECT_EQ(between.toImage(), only.toImage());
}

// An unknown kind, subtype or state is logged on every request and gives a null image that is not kept.
TEST(GraphicsFactoryTabTest, UnknownTabArgumentsAreLoggedEveryTime)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const int before = factory->CachedImageCount();
    cLogCapture log;
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(factory->GetTabBackground(QSize(40, 20), TAB_WIDGET, static_cast<eTabSubType>(4), TAB_SELECTED)
                        .isNull());
        EXPECT_TRUE(factory->GetTabBackground(QSize(40, 20), RED_METER, TAB_BETWEEN, TAB_SELECTED).isNull());
        EXPECT_TRUE(
            factory->GetTabBackground(QSize(40, 20), TAB_WIDGET, TAB_BETWEEN, static_cast<eGraphicsType>(2)).isNull());
    }
    EXPECT_EQ(log.Count("Tab type not recognised!"), 4);
    EXPECT_EQ(log.Count("Unrecognised eGraphicsType"), 2);
    EXPECT_EQ(factory->CachedImageCount(), before);
}

// The corners of a 100 x 50 pane: square ones carry the black line, rounded ones stay transparent; a joined pane
// keeps the side that touches its tab bar square.
TEST(GraphicsFactoryTabTest, PaneCornersByStyleAndOrientation)
{
    struct sCase
    {
        eTabPaneDrawStyle mStyle;
        Qt::Orientation mOrientation;
        bool mRounded[4]; // top-left, top-right, bottom-left, bottom-right
    };
    const sCase cases[] = {
        {TAB_PANE_JOINED, Qt::Horizontal, {false, false, true, true}},
        {TAB_PANE_JOINED, Qt::Vertical, {false, true, false, true}},
        {TAB_PANE_ROUNDED, Qt::Horizontal, {true, true, true, true}},
        {TAB_PANE_SQUARE, Qt::Vertical, {false, false, false, false}},
    };
    const QPoint corners[4] = {QPoint(0, 0), QPoint(99, 0), QPoint(0, 49), QPoint(99, 49)};
    const std::vector<std::pair<double, QColor>> stops = {{0.0, QColor(90, 90, 90)}, {1.0, QColor(37, 37, 37)}};
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.mStyle << " orientation " << c.mOrientation);
        const QPixmap pane = factory->GetTabPane(QSize(100, 50), c.mStyle, c.mOrientation);
        ASSERT_EQ(pane.size(), QSize(100, 50));
        for (int i = 0; i < 4; ++i)
        {
            // A square corner carries the line (its outer tip cut by the bevel join), a rounded one stays clear.
            const QColor corner = PixelAt(pane, corners[i].x(), corners[i].y());
            if (c.mRounded[i])
            {
                EXPECT_EQ(corner, kTransparent) << i;
            }
            else
            {
                EXPECT_TRUE(ColourNear(corner, QColor(0, 0, 0, 223), 20)) << i;
            }
        }
        EXPECT_TRUE(ColourNear(PixelAt(pane, 50, 25), GradientAt(stops, 25.5 / 50), 2));
    }
    EXPECT_NE(factory->GetTabPane(QSize(100, 50), TAB_PANE_JOINED, Qt::Horizontal).cacheKey(),
              factory->GetTabPane(QSize(100, 50), TAB_PANE_JOINED, Qt::Vertical).cacheKey());
}

// A pane of an unknown style is logged once per size and orientation: its null image is kept.
TEST(GraphicsFactoryTabTest, UnknownPaneStyleIsLoggedOncePerKey)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    cLogCapture log;
    EXPECT_TRUE(factory->GetTabPane(QSize(70, 40), TAB_PANE_NONE, Qt::Horizontal).isNull());
    EXPECT_TRUE(factory->GetTabPane(QSize(70, 40), TAB_PANE_NONE, Qt::Horizontal).isNull());
    EXPECT_EQ(log.Count("Unhandled eTabPaneDrawStyle"), 1);
    EXPECT_TRUE(factory->GetTabPane(QSize(70, 40), TAB_PANE_NONE, Qt::Vertical).isNull());
    EXPECT_TRUE(factory->GetTabPane(QSize(70, 40), static_cast<eTabPaneDrawStyle>(4), Qt::Vertical).isNull());
    EXPECT_EQ(log.Count("Unhandled eTabPaneDrawStyle"), 3);
}

#include "Oru-Core/Components/Frames/PolygonPanel.h"

#include "ComponentsTestSupport.h"


#include <cmath>

namespace
{
// A right triangle with its right angle at the top left, closed by repeating its first point: bounding box
// 0,0 to 199,99.
const QPolygon kTriangle({QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(0, 0)});

QImage Picture(cPolygonPanel& panel)
{
    panel.grab();
    return panel.GetPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The panel's gradient at a pixel row: (90, 90, 90) at the top to (37, 37, 37) at the bottom of the panel.
int GradientGrey(int row, int height)
{
    return static_cast<int>(std::lround(90 + (37 - 90) * (row + 0.5) / height));
}
} // namespace

using PolygonPanel = cComponentsTest;

TEST_F(PolygonPanel, TakesThePolygonsBoundingBoxAsItsFixedSizeAndMask)
{
    QWidget parent;
    parent.resize(300, 200);
    auto* panel = new cPolygonPanel(&parent);
    panel->SetPolygon(kTriangle);
    EXPECT_EQ(panel->GetPolygon(), kTriangle);
    EXPECT_EQ(panel->size(), QSize(200, 100));
    EXPECT_EQ(panel->minimumSize(), QSize(200, 100));
    EXPECT_EQ(panel->maximumSize(), QSize(200, 100));
    EXPECT_TRUE(panel->mask().contains(QPoint(20, 20)));
    EXPECT_FALSE(panel->mask().contains(QPoint(180, 90)));
    // A touch outside the polygon reaches what lies beneath.
    EXPECT_EQ(parent.childAt(20, 20), panel);
    EXPECT_EQ(parent.childAt(180, 90), nullptr);
}

TEST_F(PolygonPanel, PaintsTheGreyGradientInsideABlackOutline)
{
    cPolygonPanel panel;
    panel.SetPolygon(kTriangle);
    const QImage picture = Picture(panel);
    ASSERT_EQ(picture.size(), QSize(200, 100));
    for (int y : {10, 40, 60})
    {
        const int grey = GradientGrey(y, 100);
        const QColor pixel = picture.pixelColor(10, y);
        EXPECT_NEAR(pixel.red(), grey, 2) << y;
        EXPECT_EQ(pixel.alpha(), 255) << y;
    }
    // The 2-pixel outline along the top edge and the left edge.
    EXPECT_EQ(picture.pixelColor(100, 0), QColor(0, 0, 0));
    EXPECT_EQ(picture.pixelColor(0, 50), QColor(0, 0, 0));
    // Outside the polygon nothing.
    EXPECT_EQ(picture.pixelColor(180, 90).alpha(), 0);

    // The outline is not closed by the panel: without the repeated first point the left edge is filled but
    // not stroked.
    panel.SetPolygon(QPolygon({QPoint(0, 0), QPoint(199, 0), QPoint(0, 99)}));
    const QImage open = Picture(panel);
    EXPECT_EQ(open.pixelColor(100, 0), QColor(0, 0, 0));
    EXPECT_NEAR(open.pixelColor(0, 50).red(), GradientGrey(50, 100), 2);
}

TEST_F(PolygonPanel, ANewPolygonIsPaintedAtTheNextPassOfTheEventLoop)
{
    QWidget window;
    window.resize(300, 200);
    auto* panel = new cPaintCounted<cPolygonPanel>;
    panel->setParent(&window);
    panel->SetPolygon(kTriangle);
    window.show();
    RunPostedEvents();
    const int paints = panel->mPaints;
    ASSERT_GE(paints, 1);
    EXPECT_FALSE(panel->IsPixmapStale());

    // A square of 50 x 50 beside the origin.
    const QPolygon square({QPoint(0, 0), QPoint(49, 0), QPoint(49, 49), QPoint(0, 49)});
    panel->SetPolygon(square);
    EXPECT_TRUE(panel->IsPixmapStale());
    EXPECT_EQ(panel->mPaints, paints);
    RunPostedEvents();
    EXPECT_GT(panel->mPaints, paints);
    EXPECT_FALSE(panel->IsPixmapStale());
    EXPECT_EQ(panel->GetPixmap().size(), QSize(50, 50));
    EXPECT_EQ(panel->GetPixmap().toImage().pixelColor(48, 48).alpha(), 255);
}

TEST_F(PolygonPanel, AnEmptyPanelPaintsNothing)
{
    cPolygonPanel panel;
    EXPECT_TRUE(panel.IsPixmapStale());
    EXPECT_TRUE(panel.GetPolygon().isEmpty());
    panel.resize(40, 40);
    const QImage picture = Picture(panel);
    EXPECT_TRUE(PaintedArea(picture).isEmpty());
}

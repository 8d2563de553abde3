#include "GraphicsFactoryTestSupport.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include <gtest/gtest.h>

namespace
{
const QColor kWhite(255, 255, 255);

// The shading over a control's fill, top to bottom.
const std::vector<std::pair<double, QColor>> kShading = {
    {0.0, QColor(74, 74, 74, 180)}, {0.6, QColor(0, 0, 0, 180)}, {1.0, QColor(0, 0, 0, 180)}};

bool HasColourIn(const QPixmap& pixmap, const QRect& area, const QColor& colour)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            if (image.pixelColor(x, y) == colour)
            {
                return true;
            }
        }
    }
    return false;
}

// Whether some pixel of the area is light (a white letter or line over the dark fill, antialiased).
bool HasLightPixelIn(const QPixmap& pixmap, const QRect& area)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() > 150 && c.blue() > 150)
            {
                return true;
            }
        }
    }
    return false;
}

bool HasOtherColourIn(const QPixmap& pixmap, const QRect& area, const QColor& colour)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = area.left(); x <= area.right(); ++x)
    {
        if (image.pixelColor(x, area.top()) != colour)
        {
            return true;
        }
    }
    return false;
}
} // namespace

// A value box: frame and fill by state, the translucent shading over the fill; one kept image per size and state,
// whoever asks.
TEST(GraphicsFactoryListTest, ValueBoxBackgroundsByState)
{
    struct sCase
    {
        eControlBackgroundState mState;
        QColor mFrame;
        QColor mMiddle;
    };
    const QColor shade = GradientAt(kShading, 15.5 / 30);
    const sCase cases[] = {
        {CONTROL_ATTACHED, QColor(255, 165, 0), Over(QColor(255, 165, 0), shade)},
        {CONTROL_NORMAL, QColor(189, 189, 189), Over(QColor(40, 40, 40), shade)},
        // Translucent black under translucent grey: alpha 128 + 120 x (1 - 128 / 255), grey 64 x 128 / that.
        {CONTROL_DISABLED, QColor(160, 160, 160), QColor(44, 44, 44, 188)},
    };
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mState);
        const QPixmap box = factory->GetListSelectionBackground(QSize(80, 30), c.mState);
        ASSERT_EQ(box.size(), QSize(80, 30));
        EXPECT_EQ(PixelAt(box, 40, 0), c.mFrame);
        EXPECT_EQ(PixelAt(box, 40, 1), c.mFrame);
        EXPECT_TRUE(ColourNear(PixelAt(box, 40, 15), c.mMiddle, 3));
        EXPECT_EQ(factory->GetListSelectionBackground(QSize(80, 30), c.mState).cacheKey(), box.cacheKey());
    }
}

// A pan background: the value-box look with the dotted centre line across, the solid centre mark down and the
// side letters in white, also when disabled; it never shares an image with a value box.
TEST(GraphicsFactoryListTest, PanBackgroundsByState)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const int w = 60;
    const int h = 24;
    for (eControlBackgroundState state : {CONTROL_ATTACHED, CONTROL_NORMAL, CONTROL_DISABLED})
    {
        SCOPED_TRACE(state);
        const QPixmap pan = factory->GetPanBackground(QSize(w, h), state);
        ASSERT_EQ(pan.size(), QSize(w, h));
        EXPECT_EQ(PixelAt(pan, w / 2, 5), kWhite);
        EXPECT_TRUE(HasColourIn(pan, QRect(12, h / 2, 14, 1), kWhite));
        EXPECT_TRUE(HasOtherColourIn(pan, QRect(12, h / 2, 14, 1), kWhite));
        EXPECT_TRUE(HasLightPixelIn(pan, QRect(QPoint(4, 4), QPoint(9, 11))));
        EXPECT_TRUE(HasLightPixelIn(pan, QRect(QPoint(w - 10, 4), QPoint(w - 5, 11))));
        EXPECT_FALSE(HasLightPixelIn(pan, QRect(QPoint(12, 4), QPoint(20, 8))));
        EXPECT_EQ(PixelAt(pan, 20, 0), PixelAt(factory->GetListSelectionBackground(QSize(w, h), state), 20, 0));
        EXPECT_NE(factory->GetListSelectionBackground(QSize(w, h), state).cacheKey(), pan.cacheKey());
    }
    EXPECT_EQ(PixelAt(factory->GetPanBackground(QSize(w, h), CONTROL_DISABLED), 20, 0), QColor(160, 160, 160));
}

// The scroll handle's shading runs from top to bottom also on a handle wider than high.
TEST(GraphicsFactoryListTest, WideScrollHandleShadesTopToBottom)
{
    const std::vector<std::pair<double, QColor>> stops = {{0.0, QColor(90, 90, 90)}, {0.5, QColor(0, 0, 0)},
                                                          {0.73, QColor(3, 3, 3)},   {1.0, QColor(90, 90, 90)}};
    const QPixmap handle = cGraphicsFactory::Instance()->GetScrollBarHandle(QSize(40, 12));
    ASSERT_EQ(handle.size(), QSize(40, 12));
    EXPECT_TRUE(ColourNear(PixelAt(handle, 20, 1), GradientAt(stops, 1.5 / 12), 3));
    EXPECT_EQ(PixelAt(handle, 10, 1), PixelAt(handle, 30, 1));
    EXPECT_EQ(PixelAt(handle, 10, 6), PixelAt(handle, 30, 6));
    const QPixmap row = cGraphicsFactory::Instance()->GetListboxBoxBackground(QSize(100, 30));
    EXPECT_TRUE(ColourNear(PixelAt(row, 50, 15), GradientAt({{0, Qt::black}, {0.5, QColor(60, 60, 60)},
                                                             {1, Qt::black}},
                                                            50.5 / 100),
                           3));
}

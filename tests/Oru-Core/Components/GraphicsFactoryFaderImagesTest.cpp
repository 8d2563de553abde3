#include "GraphicsFactoryTestSupport.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
const QColor kTransparent(0, 0, 0, 0);
const QColor kBlack(0, 0, 0);

// A colour laid over another that may itself be translucent (straight alpha, source over), rounded.
QColor OverTranslucent(const QColor& top, const QColor& bottom)
{
    const double at = top.alphaF();
    const double ab = bottom.alphaF();
    const double a = at + ab * (1 - at);
    auto channel = [&](int t, int b) { return static_cast<int>((t * at + b * ab * (1 - at)) / a + 0.5); };
    return QColor(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
                  channel(top.blue(), bottom.blue()), static_cast<int>(a * 255 + 0.5));
}

const QColor kHighlight(255, 165, 0, 170);

bool SameImage(const QPixmap& a, const QPixmap& b)
{
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TEST(GraphicsFactoryFaderImagesTest, TheCapIsAShadedRoundedBlockWithAWhiteMiddleLine)
{
    // Width 30, height 40: the white line of width 3 around y = 20 fills rows 19 and 20; the outline's pen of width
    // 2 around x = 1 fills columns 0 and 1 (column 1 is inside the fill); inside, the gradient from y 2 to 38 is
    // black between 0.2 and 0.8, and (55,56,57) towards its ends.
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap cap = factory->GetFaderCap(30, 40, 0);
    ASSERT_EQ(cap.size(), QSize(30, 40));
    EXPECT_TRUE(ColourNear(PixelAt(cap, 15, 19), QColor(255, 255, 255), 0));
    EXPECT_TRUE(ColourNear(PixelAt(cap, 15, 20), QColor(255, 255, 255), 0));
    EXPECT_TRUE(ColourNear(PixelAt(cap, 15, 12), kBlack, 0));
    EXPECT_TRUE(ColourNear(PixelAt(cap, 1, 12), QColor(102, 102, 102), 1));
    const std::vector<std::pair<double, QColor>> stops = {
        {0.0, QColor(55, 56, 57)}, {0.2, kBlack}, {0.8, kBlack}, {1.0, QColor(55, 56, 57)}};
    EXPECT_TRUE(ColourNear(PixelAt(cap, 15, 4), GradientAt(stops, (4.5 - 2) / 36), 3));
    EXPECT_TRUE(ColourNear(PixelAt(cap, 0, 0), kTransparent, 0));

    // The state only tells the kept images apart.
    const int kept = factory->CachedImageCount();
    const QPixmap pressed = factory->GetFaderCap(30, 40, 7);
    EXPECT_EQ(factory->CachedImageCount(), kept + 1);
    EXPECT_TRUE(SameImage(cap, pressed));
    EXPECT_EQ(factory->GetFaderCap(30, 40, 7).cacheKey(), pressed.cacheKey());
    EXPECT_EQ(factory->CachedImageCount(), kept + 1);
}

TEST(GraphicsFactoryFaderImagesTest, EachStyleHasItsTrackAndTheHighlightCoversOnlyTheMainShape)
{
    // Width 40 (cx 20) or 41 (cx 20.5), height 100; the pixels in the middle row, y = 50. Each pixel lies wholly
    // inside the main shape (the highlight covers it), wholly outside it, or on its edge (highlight not checked).
    enum eWhere
    {
        OUTSIDE,
        INSIDE,
        EDGE,
    };
    struct sCase
    {
        int mStyle;
        int mWidth;
        int mX;
        QColor mPlain; // plain flag 1
        eWhere mWhere;
    } cases[] = {
        {0, 41, 20, QColor(0, 0, 0, 150), INSIDE},       // the 1-pixel line 20..21
        {0, 41, 21, kTransparent, OUTSIDE},
        {1, 40, 20, QColor(0, 0, 0, 200), INSIDE},       // inner rectangle 16..24
        {1, 40, 11, QColor(0, 0, 0, 128), OUTSIDE},      // outer frame, pen 2 around x = 11
        {2, 40, 20, QColor(0, 0, 0, 200), INSIDE},       // inner rectangle 19..21
        {2, 41, 17, QColor(0, 0, 0, 128), OUTSIDE},      // outer rectangle's edge at x = 17.5
        {5, 40, 19, kBlack, INSIDE},                     // 18.5..21.5 filled black
        {6, 40, 20, kBlack, INSIDE},                     // 17..23
        {7, 41, 20, kBlack, INSIDE},                     // 18.5..22.5
        {8, 41, 20, kBlack, INSIDE},                     // 19.5..21.5
        {9, 41, 18, QColor(15, 15, 15), EDGE},           // edge at 18.5
        {9, 41, 20, kTransparent, INSIDE},               // inside the stroked rectangle
        {10, 41, 19, QColor(15, 15, 15), EDGE},          // edge at 19.5
        {10, 41, 20, kTransparent, INSIDE},
        {12, 40, 20, QColor(0, 0, 0, 190), INSIDE},      // 18..22
        {12, 40, 11, QColor(0, 0, 0, 100), OUTSIDE},     // groove, pen 2 around x = 11
        {13, 40, 15, QColor(0, 0, 0, 100), OUTSIDE},     // groove, pen 2 around x = 15
        {15, 40, 20, kBlack, INSIDE},                    // default slot 17..23
        {99, 40, 3, kTransparent, OUTSIDE},
    };
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.mStyle << " width " << c.mWidth << " x " << c.mX);
        const QPixmap plain = factory->GetFaderBackground(c.mWidth, 100, 1, static_cast<eFaderStyle>(c.mStyle));
        const QPixmap lit = factory->GetFaderBackground(c.mWidth, 100, 0, static_cast<eFaderStyle>(c.mStyle));
        ASSERT_EQ(plain.size(), QSize(c.mWidth, 100));
        EXPECT_TRUE(ColourNear(PixelAt(plain, c.mX, 50), c.mPlain, 1));
        if (c.mWhere != EDGE)
        {
            const QColor expectedLit = c.mWhere == INSIDE ? OverTranslucent(kHighlight, c.mPlain) : c.mPlain;
            EXPECT_TRUE(ColourNear(PixelAt(lit, c.mX, 50), expectedLit, 2));
        }
    }
}

TEST(GraphicsFactoryFaderImagesTest, TexturedStylesShowTheFoamAndAnOffCentreLineForOddWidths)
{
    // Width 41, cx 20.5: style 3 shows the texture from its column 5 in 17.5..23.5 and a black line from
    // (20.5, 3) down to (20, 97): at the top it fills column 20, and at y = 50 (x about 20.25) it misses column 22.
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap track = factory->GetFaderBackground(41, 100, 1, FADER_STYLE_DBX2231_LARGE);
    const QImage texture = QImage(QStringLiteral(":/Textures/Black_Foam_30x260.png"));
    ASSERT_FALSE(texture.isNull());
    EXPECT_TRUE(ColourNear(PixelAt(track, 22, 50), texture.pixelColor(22 + 5, 50), 1));
    EXPECT_TRUE(ColourNear(PixelAt(track, 20, 5), kBlack, 8));
    const QPixmap editor = factory->GetFaderBackground(41, 100, 1, FADER_STYLE_DBX2231_EDITOR);
    EXPECT_TRUE(ColourNear(PixelAt(editor, 21, 50), texture.pixelColor(21 + 2, 50), 1));
    EXPECT_TRUE(ColourNear(PixelAt(editor, 24, 50), kTransparent, 0));
}

TEST(GraphicsFactoryFaderImagesTest, SharedLooksKeepTheirOwnEntries)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    EXPECT_TRUE(SameImage(factory->GetFaderBackground(37, 80, 1, FADER_STYLE_FCS960_SMALL),
                          factory->GetFaderBackground(37, 80, 1, FADER_STYLE_BAD_SCIENCE_OVERVIEW)));
    const int kept = factory->CachedImageCount();
    const QPixmap defaultTrack = factory->GetDefaultFaderBackground(37, 80, 0);
    const QPixmap style15 = factory->GetFaderBackground(37, 80, 0, static_cast<eFaderStyle>(15));
    const QPixmap style16 = factory->GetFaderBackground(37, 80, 0, static_cast<eFaderStyle>(16));
    EXPECT_EQ(factory->CachedImageCount(), kept + 3);
    EXPECT_TRUE(SameImage(defaultTrack, style15));
    EXPECT_TRUE(SameImage(defaultTrack, style16));
    // Orange over the black slot 15.5..21.5, nothing beside it.
    EXPECT_TRUE(ColourNear(PixelAt(defaultTrack, 18, 40), OverTranslucent(kHighlight, kBlack), 2));
    EXPECT_TRUE(ColourNear(PixelAt(defaultTrack, 10, 40), kTransparent, 0));
}

TEST(GraphicsFactoryFaderImagesTest, AnEmptySizeIsLoggedAndNotKept)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    cLogCapture log;
    const int kept = factory->CachedImageCount();
    EXPECT_TRUE(factory->GetFaderCap(0, 40, 0).isNull());
    EXPECT_TRUE(factory->GetFaderBackground(20, 0, 1, FADER_STYLE_OVERVIEW).isNull());
    EXPECT_TRUE(factory->GetDefaultFaderBackground(-3, 10, 1).isNull());
    EXPECT_EQ(factory->CachedImageCount(), kept);
    EXPECT_EQ(log.Count("No fader image of size"), 3);
}

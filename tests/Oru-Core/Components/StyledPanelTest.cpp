#include "Oru-Core/Components/Frames/StyledPanel.h"

#include "ComponentsTestSupport.h"
#include "kit/LogCapture.h"

#include <cmath>
#include <set>

namespace
{
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// The panel's cached picture, as the next paint builds it, unpremultiplied.
QImage Picture(cStyledPanel& panel)
{
    panel.grab();
    return panel.GetPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

::testing::AssertionResult ColourNear(const QImage& image, int x, int y, const QColor& expected, int tolerance = 2)
{
    const QColor actual = image.pixelColor(x, y);
    // A fully transparent pixel has no colour of its own.
    const bool sameColour = expected.alpha() == 0 ||
                            (std::abs(actual.red() - expected.red()) <= tolerance &&
                             std::abs(actual.green() - expected.green()) <= tolerance &&
                             std::abs(actual.blue() - expected.blue()) <= tolerance);
    if (sameColour && std::abs(actual.alpha() - expected.alpha()) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << actual.red() << ", "
                                         << actual.green() << ", " << actual.blue() << ", " << actual.alpha()
                                         << "), expected (" << expected.red() << ", " << expected.green() << ", "
                                         << expected.blue() << ", " << expected.alpha() << ")";
}

// Source-over blending of a colour over another, both unpremultiplied.
QColor Over(const QColor& source, const QColor& destination)
{
    const double sa = source.alphaF();
    const double da = destination.alphaF() * (1 - sa);
    const double a = sa + da;
    if (a == 0)
    {
        return QColor(0, 0, 0, 0);
    }
    auto channel = [&](double s, double d) { return static_cast<int>(std::lround((s * sa + d * da) / a)); };
    return QColor(channel(source.red(), destination.red()), channel(source.green(), destination.green()),
                  channel(source.blue(), destination.blue()), static_cast<int>(std::lround(a * 255)));
}

QColor Mix(const QColor& from, const QColor& to, double t)
{
    auto channel = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                  channel(from.alpha(), to.alpha()));
}

// Gradient A at a pixel row of the panel: (90, 90, 90) at the top edge to (37, 37, 37) at the bottom edge.
QColor GradientA(int row)
{
    return Mix(QColor(90, 90, 90), QColor(37, 37, 37), (row + 0.5) / kHeight);
}

// QColor::darker of a grey: its value times 100 / factor, worked in QColor's 16-bit channels (257 a step).
QColor DarkerGrey(int grey, int alpha, int factor)
{
    const int value = static_cast<int>(std::lround((grey * 257 * 100 / factor) / 257.0));
    return QColor(value, value, value, alpha);
}

struct sPresetCase
{
    int mPreset;
    bool mTitleShown;
    bool mSeparator; // from a fresh panel
    bool mBorderStroked;
    int mBackgroundKind;
    QColor mBorderColour;
    int mBorderWidth;
    int mRadius;
    QColor mInterior; // at the bottom middle of the panel, below any title
};

const QColor kBlack(0, 0, 0);
const QColor kNothing(0, 0, 0, 0);
const QColor kBorderTint(255, 0, 0, 130);
const QColor kGradientB = Mix(QColor(90, 90, 90, 210), DarkerGrey(90, 210, 350), (kHeight - 10 + 0.5) / kHeight);

const sPresetCase kPresetCases[] = {
    {0, true, true, true, 1, QColor(255, 255, 255, 180), 2, 7, QColor(0, 0, 0, 150)},
    {1, true, true, true, 1, QColor(200, 200, 200), 2, 7, QColor(47, 27, 54)},
    {2, true, true, true, 2, kBlack, 1, 5, GradientA(kHeight - 10)},
    {3, false, false, true, 2, kBlack, 1, 5, GradientA(kHeight - 10)},
    {4, false, false, false, 2, kBlack, 1, 5, GradientA(kHeight - 10)},
    {5, true, false, true, 1, kBlack, 1, 5, QColor(40, 40, 40, 130)},
    {6, false, false, true, 1, kBlack, 1, 5, QColor(40, 40, 40, 130)},
    {7, false, false, true, 0, kBorderTint, 1, 5, kNothing},
    {8, true, false, true, 2, kBlack, 1, 5, GradientA(kHeight - 10)},
    {9, false, false, true, 2, QColor(255, 255, 255, 150), 2, 5, kGradientB},
    {10, false, false, true, 1, kBlack, 1, 0, kNothing},
    {11, false, false, true, 0, kBorderTint, 1, 10, kNothing},
};

// The corner arc of the outline: centre (c, c) with c = border / 2 + radius, the border's outer edge at
// distance radius + border / 2. Returns the last diagonal pixel (k, k) that lies wholly outside that edge.
int LastPixelOutsideCorner(int radius, int border)
{
    const double centre = border / 2.0 + radius;
    const double outer = radius + border / 2.0;
    int k = -1;
    while ((centre - (k + 2)) * std::sqrt(2.0) >= outer)
    {
        ++k;
    }
    return k;
}

// The diagonal pixel whose centre lies on the middle of the border's corner arc.
int PixelOnCornerArc(int radius, int border)
{
    const double centre = border / 2.0 + radius;
    return static_cast<int>(std::lround(centre - 0.5 - radius / std::sqrt(2.0)));
}
} // namespace

using StyledPanel = cComponentsTest;

TEST_F(StyledPanel, StartsAsPresetThreeWithATitleReadyButHidden)
{
    cStyledPanel panel;
    EXPECT_EQ(panel.GetStyle(), 3);
    EXPECT_EQ(panel.GetTitle(), "Title");
    EXPECT_EQ(panel.GetTitleHeight(), 40);
    EXPECT_EQ(panel.GetTitleInset(), 10);
    EXPECT_EQ(panel.GetTitleOffset(), 0);
    EXPECT_EQ(panel.GetTitleOrientation(), 1);
    EXPECT_EQ(static_cast<int>(panel.GetTitleAlignment()), 0x84);
    EXPECT_FALSE(panel.IsTitleShown());
    EXPECT_FALSE(panel.HasSeparator());
    EXPECT_TRUE(panel.IsBorderStroked());
    EXPECT_FALSE(panel.IsTitleBandShown());
    EXPECT_EQ(panel.GetRoundedCorners(), 15);
    EXPECT_EQ(panel.GetTitleTextStyle(), nullptr);
    EXPECT_EQ(panel.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(panel.sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(panel.palette().window().color(), QColor(0, 0, 0, 0));
    EXPECT_TRUE(panel.IsPixmapStale());
}

TEST_F(StyledPanel, EachPresetPaintsItsFrameColoursAndCorners)
{
    for (const sPresetCase& row : kPresetCases)
    {
        SCOPED_TRACE(row.mPreset);
        cStyledPanel panel;
        panel.resize(kWidth, kHeight);
        panel.SetStyle(row.mPreset);
        EXPECT_EQ(panel.GetStyle(), row.mPreset);
        EXPECT_EQ(panel.IsTitleShown(), row.mTitleShown);
        EXPECT_EQ(panel.HasSeparator(), row.mSeparator);
        EXPECT_EQ(panel.IsBorderStroked(), row.mBorderStroked);
        EXPECT_EQ(panel.IsTitleBandShown(), row.mPreset == 8);
        EXPECT_EQ(panel.GetBackgroundKind(), row.mBackgroundKind);
        EXPECT_EQ(panel.GetBorderColour(), row.mBorderColour);
        EXPECT_EQ(panel.GetBorderWidth(), row.mBorderWidth);
        EXPECT_EQ(panel.GetCornerRadius(), row.mRadius);

        const QImage picture = Picture(panel);
        ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
        EXPECT_TRUE(ColourNear(picture, kWidth / 2, kHeight - 10, row.mInterior));
        if (row.mBorderStroked)
        {
            // The left edge and the bottom edge, away from the corners and the title.
            EXPECT_TRUE(ColourNear(picture, 0, kHeight / 2 + 10, row.mBorderColour));
            EXPECT_TRUE(ColourNear(picture, kWidth / 2, kHeight - 1, row.mBorderColour));
        }
        if (row.mRadius == 0)
        {
            // A square corner: the bevel join leaves only the outer tip of the corner pixel uncovered.
            EXPECT_TRUE(ColourNear(picture, 1, 0, row.mBorderColour));
            EXPECT_TRUE(ColourNear(picture, 0, 1, row.mBorderColour));
            EXPECT_GT(picture.pixelColor(0, 0).alpha(), 128);
            continue;
        }
        // Outside the rounded corner nothing is painted; on its arc the border is.
        const int outside = LastPixelOutsideCorner(row.mRadius, row.mBorderWidth);
        ASSERT_GE(outside, 0);
        EXPECT_EQ(picture.pixelColor(outside, outside).alpha(), 0);
        EXPECT_EQ(picture.pixelColor(kWidth - 1 - outside, kHeight - 1 - outside).alpha(), 0);
        const int onArc = PixelOnCornerArc(row.mRadius, row.mBorderWidth);
        if (row.mBorderStroked)
        {
            EXPECT_GT(picture.pixelColor(onArc, onArc).alpha(), 0);
        }
    }
}

TEST_F(StyledPanel, ANumberOutsideThePresetsIsLoggedAndFallsBackToPresetZero)
{
    for (int preset : {-1, 12, 200})
    {
        cLogCapture log;
        cStyledPanel panel;
        panel.SetStyle(preset);
        EXPECT_TRUE(log.Contains("Styled panel preset " + std::to_string(preset) + " is out of range"));
        EXPECT_EQ(panel.GetStyle(), preset);
        EXPECT_TRUE(panel.IsTitleShown());
        EXPECT_TRUE(panel.HasSeparator());
        EXPECT_EQ(panel.GetBackgroundColour(), QColor(0, 0, 0, 150));
        EXPECT_EQ(panel.GetBorderColour(), QColor(255, 255, 255, 180));
        EXPECT_EQ(panel.GetBorderWidth(), 2);
        EXPECT_EQ(panel.GetCornerRadius(), 7);
        EXPECT_EQ(panel.GetTitleTextStyle(), SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE));
    }
    cLogCapture log;
    cStyledPanel panel;
    panel.SetStyle(11);
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(StyledPanel, PresetsSetTheTitleStylesAndTheBandColour)
{
    const struct
    {
        int mPreset;
        eSharedTextStyle mStyle;
    } rows[] = {{0, TEXT_STYLE_ARIAL_12_WHITE},
                {1, TEXT_STYLE_SWISS_CONDENSED_10_BOLD_PALE_GREY},
                {2, TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE},
                {5, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE},
                {8, TEXT_STYLE_SWISS_BLACK_CONDENSED_13_PALE_GREY}};
    for (const auto& row : rows)
    {
        cStyledPanel panel;
        panel.SetStyle(row.mPreset);
        EXPECT_EQ(panel.GetTitleTextStyle(), SharedTextStyle(row.mStyle)) << row.mPreset;
    }
    // A preset without a title keeps the style it had, and its empty separator cell keeps the separator.
    cStyledPanel panel;
    panel.SetStyle(1);
    panel.SetStyle(9);
    EXPECT_EQ(panel.GetTitleTextStyle(), SharedTextStyle(TEXT_STYLE_SWISS_CONDENSED_10_BOLD_PALE_GREY));
    EXPECT_TRUE(panel.HasSeparator());
    EXPECT_EQ(panel.GetGradientTopColour(), QColor(90, 90, 90, 210));
    EXPECT_EQ(panel.GetGradientBottomColour().rgba(), DarkerGrey(90, 210, 350).rgba());
    panel.SetStyle(8);
    EXPECT_EQ(panel.GetTitleBandColour(), QColor(70, 70, 70, 210));
}

TEST_F(StyledPanel, TheTitleAndItsSeparatorLieInTheTopBand)
{
    cStyledPanel panel;
    panel.resize(kWidth, kHeight);
    panel.SetStyle(0);
    const QImage picture = Picture(panel);
    // Separator: border colour, width 2, centred on y = 0 + 40 + 2, from x = 6 - 1 to x = width - 6.
    const QColor line = Over(QColor(255, 255, 255, 180), QColor(0, 0, 0, 150));
    EXPECT_TRUE(ColourNear(picture, kWidth / 2, 41, line));
    EXPECT_TRUE(ColourNear(picture, kWidth / 2, 42, line));
    EXPECT_TRUE(ColourNear(picture, kWidth - 5, 42, QColor(0, 0, 0, 150)));
    EXPECT_TRUE(ColourNear(picture, kWidth / 2, 44, QColor(0, 0, 0, 150)));
    // White title text, centred in the band between the insets; nothing bright below the separator. The scan
    // keeps clear of the border and its rounded corners.
    auto brightArea = [&](int top, int bottom) {
        QRect area;
        for (int y = top; y < bottom; ++y)
        {
            for (int x = 10; x < kWidth - 10; ++x)
            {
                if (picture.pixelColor(x, y).red() > 200)
                {
                    area |= QRect(x, y, 1, 1);
                }
            }
        }
        return area;
    };
    const QRect text = brightArea(3, 41);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(brightArea(44, kHeight - 3).isEmpty());
    EXPECT_NEAR(text.center().x(), kWidth / 2, 3);
    EXPECT_NEAR(text.center().y(), 20, 4);

    // Preset 5 shows the title without the separator.
    panel.SetStyle(5);
    const QImage plain = Picture(panel);
    EXPECT_TRUE(ColourNear(plain, kWidth / 2, 41, QColor(40, 40, 40, 130)));
    EXPECT_TRUE(ColourNear(plain, kWidth / 2, 42, QColor(40, 40, 40, 130)));
}

TEST_F(StyledPanel, PresetEightShadesATitleBandRoundedAtTheTop)
{
    cStyledPanel panel;
    panel.resize(kWidth, kHeight);
    panel.SetStyle(8);
    const QImage picture = Picture(panel);
    // The band's gradient runs from the band colour at the top to the colour darkened by 350 from 0.7 of the
    // band's 40 rows on, over gradient A.
    const QColor band(70, 70, 70, 210);
    const QColor dark = DarkerGrey(70, 210, 350);
    EXPECT_TRUE(ColourNear(picture, 15, 5, Over(Mix(band, dark, (5 + 0.5) / 40 / 0.7), GradientA(5)), 3));
    EXPECT_TRUE(ColourNear(picture, 15, 35, Over(dark, GradientA(35)), 3));
    // Below the band only the panel's gradient.
    EXPECT_TRUE(ColourNear(picture, 15, 45, GradientA(45)));
    // Its top corners are rounded with the panel's radius: the corner pixel stays empty.
    EXPECT_EQ(picture.pixelColor(kWidth - 1, 0).alpha(), 0);
}

TEST_F(StyledPanel, TheBorderStaysUnstrokedAfterPresetFour)
{
    cStyledPanel panel;
    panel.resize(kWidth, kHeight);
    panel.SetStyle(4);
    panel.SetStyle(1);
    EXPECT_FALSE(panel.IsBorderStroked());
    const QImage picture = Picture(panel);
    // Only the half-covered fill lies on the outline's pixels.
    EXPECT_LT(picture.pixelColor(kWidth / 2, 0).alpha(), 10);
    EXPECT_TRUE(ColourNear(picture, kWidth / 2, 2, QColor(47, 27, 54)));
}

TEST_F(StyledPanel, ACornerMaskOfTwelveSquaresTheTopCorners)
{
    cStyledPanel panel;
    panel.resize(kWidth, kHeight);
    panel.SetRoundedCorners(cStyledPanel::CORNER_BOTTOM_LEFT | cStyledPanel::CORNER_BOTTOM_RIGHT);
    EXPECT_EQ(panel.GetRoundedCorners(), 12);
    const QImage picture = Picture(panel);
    EXPECT_TRUE(ColourNear(picture, 1, 0, kBlack));
    EXPECT_TRUE(ColourNear(picture, 0, 1, kBlack));
    EXPECT_TRUE(ColourNear(picture, kWidth - 2, 0, kBlack));
    EXPECT_GT(picture.pixelColor(0, 0).alpha(), 128);
    EXPECT_GT(picture.pixelColor(kWidth - 1, 0).alpha(), 128);
    EXPECT_TRUE(ColourNear(picture, 2, 2, GradientA(2)));
    EXPECT_EQ(picture.pixelColor(0, kHeight - 1).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(kWidth - 1, kHeight - 1).alpha(), 0);
}

TEST_F(StyledPanel, ALeftTitleReadsBottomToTop)
{
    cStyledPanel panel;
    panel.resize(kHeight, kWidth); // tall
    panel.SetStyle(1);
    panel.SetTitle("Level", 40, cStyledPanel::TITLE_LEFT, Qt::AlignLeft);
    panel.SetBackgroundColour(Qt::black);
    const QImage picture = Picture(panel);
    QRect text;
    for (int y = 3; y < kWidth - 3; ++y)
    {
        for (int x = 10; x < 40; ++x)
        {
            if (picture.pixelColor(x, y).red() > 150 && picture.pixelColor(x, y).blue() > 150)
            {
                text |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(text.isEmpty());
    // Turned text: taller than wide, in the 40 columns of the band; left-aligned, so it starts at the bottom,
    // 10 pixels above it (the inset).
    EXPECT_GT(text.height(), text.width());
    EXPECT_LT(text.right(), 40);
    EXPECT_NEAR(text.bottom(), kWidth - 1 - 10, 3);
    EXPECT_GT(text.top(), kWidth / 2);
    // The separator follows the turned frame: columns 41 and 42 (x = 40 + 2, width 2), from 5 above the bottom
    // up to the panel's width less 6 above it.
    EXPECT_TRUE(ColourNear(picture, 41, 150, QColor(200, 200, 200)));
    EXPECT_TRUE(ColourNear(picture, 42, 150, QColor(200, 200, 200)));
    EXPECT_TRUE(ColourNear(picture, 44, 150, kBlack));
    EXPECT_TRUE(ColourNear(picture, 42, kWidth - (kHeight - 6) - 3, kBlack));
}

TEST_F(StyledPanel, AGradientKeepsItsColoursOutsideItsPositions)
{
    cStyledPanel panel;
    panel.resize(kWidth, kHeight);
    const QColor top(200, 0, 0);
    const QColor bottom(0, 0, 200);
    panel.SetBackground(0.3, top, 0.7, bottom);
    EXPECT_EQ(panel.GetBackgroundKind(), cStyledPanel::BACKGROUND_GRADIENT);
    const QImage picture = Picture(panel);
    for (int y : {5, 20, 29})
    {
        EXPECT_TRUE(ColourNear(picture, kWidth / 2, y, top)) << y;
    }
    for (int y : {70, 80, 94})
    {
        EXPECT_TRUE(ColourNear(picture, kWidth / 2, y, bottom)) << y;
    }
    EXPECT_TRUE(ColourNear(picture, kWidth / 2, 49, Mix(top, bottom, (49.5 - 30) / 40), 3));
}

TEST_F(StyledPanel, GradientPositionsOutsideZeroToOneAreLoggedAndReplaced)
{
    cLogCapture log;
    cStyledPanel panel;
    panel.SetBackground(-0.5, Qt::red, 1.5, Qt::blue);
    EXPECT_TRUE(log.Contains("Gradient Top Y is out of range (use 0. - 1.)"));
    EXPECT_TRUE(log.Contains("Gradient Bottom Y is out of range (use 0. - 1.)"));
    EXPECT_TRUE(log.Contains("StyledPanel.cpp"));
    EXPECT_EQ(panel.GetGradientTopPosition(), 0.0);
    EXPECT_EQ(panel.GetGradientBottomPosition(), 1.0);
    EXPECT_EQ(panel.GetGradientTopColour(), QColor(Qt::red));
    EXPECT_EQ(panel.GetGradientBottomColour(), QColor(Qt::blue));
    log.Clear();
    panel.SetBackground(0.0, Qt::red, 1.0, Qt::blue);
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(StyledPanel, ABackgroundImageIsCentredOnItsColourInsideTheOutline)
{
    cStyledPanel panel;
    panel.resize(101, 61);
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    panel.SetBackgroundImage(image, Qt::blue);
    EXPECT_EQ(panel.GetBackgroundKind(), cStyledPanel::BACKGROUND_IMAGE);
    const QImage picture = Picture(panel);
    // Top-left corner at (101 / 2 - 20 / 2, 61 / 2 - 10 / 2) = (40, 25).
    EXPECT_TRUE(ColourNear(picture, 40, 25, Qt::red));
    EXPECT_TRUE(ColourNear(picture, 59, 34, Qt::red));
    EXPECT_TRUE(ColourNear(picture, 39, 25, Qt::blue));
    EXPECT_TRUE(ColourNear(picture, 60, 35, Qt::blue));
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    EXPECT_TRUE(ColourNear(picture, 0, 30, kBlack));

    // A solid colour drops the picture.
    panel.SetBackgroundColour(Qt::green);
    EXPECT_TRUE(panel.GetBackgroundImage().isNull());
    EXPECT_TRUE(ColourNear(Picture(panel), 50, 30, Qt::green));
}

TEST_F(StyledPanel, ATitleChangedUnderAHiddenTitleChangesNothingVisible)
{
    cStyledPanel panel;
    panel.resize(kWidth, kHeight);
    const QImage before = Picture(panel);
    panel.SetTitle("Another title", 30, cStyledPanel::TITLE_TOP, Qt::AlignLeft);
    EXPECT_TRUE(panel.IsPixmapStale());
    EXPECT_EQ(Picture(panel), before);
    EXPECT_FALSE(panel.IsTitleShown());
}

// A hidden panel (a page in the background) holds no picture; shown again it paints the same one anew.
TEST_F(StyledPanel, AHiddenPanelLetsItsPictureGo)
{
    QWidget window;
    window.resize(400, 300);
    auto* panel = new cStyledPanel(&window);
    panel->setGeometry(10, 10, kWidth, kHeight);
    panel->SetTitle("Title", 30, cStyledPanel::TITLE_TOP, Qt::AlignLeft);
    window.show();
    RunPostedEvents();
    panel->repaint();
    ASSERT_FALSE(panel->GetPixmap().isNull());
    const QImage shown = panel->GetPixmap().toImage();

    window.hide();
    EXPECT_TRUE(panel->GetPixmap().isNull()) << "its parent hidden";
    EXPECT_TRUE(panel->IsPixmapStale());
    window.show();
    RunPostedEvents();
    panel->repaint();
    EXPECT_EQ(panel->GetPixmap().toImage(), shown);
    panel->hide();
    EXPECT_TRUE(panel->GetPixmap().isNull()) << "hidden itself";
}

TEST_F(StyledPanel, ThePictureIsRebuiltOnlyAfterAResizeOrAChangeOfLook)
{
    QWidget window;
    window.resize(400, 300);
    auto* panel = new cPaintCounted<cStyledPanel>(&window);
    // The pictures the paints copied.
    std::set<qint64> pictures;
    panel->mAfterPaint = [&] { pictures.insert(panel->GetPixmap().cacheKey()); };
    panel->setGeometry(10, 10, kWidth, kHeight);
    window.show();
    RunPostedEvents();
    ASSERT_GE(panel->mPaints, 1);
    ASSERT_EQ(pictures.size(), 1u);

    // Ordinary repaints copy the same picture.
    panel->repaint();
    panel->update();
    RunPostedEvents();
    EXPECT_GE(panel->mPaints, 3);
    EXPECT_EQ(pictures.size(), 1u);

    // Setters wait for the event loop and are merged into one repaint with one new picture.
    const int paints = panel->mPaints;
    panel->SetBorderColour(Qt::red);
    panel->SetBorderWidth(3);
    panel->SetCornerRadius(9);
    panel->SetStyle(6, true);
    EXPECT_EQ(panel->mPaints, paints);
    RunPostedEvents();
    EXPECT_EQ(panel->mPaints, paints + 1);
    EXPECT_EQ(pictures.size(), 2u);

    // An unchanged corner mask and a style sheet change nothing.
    panel->SetRoundedCorners(15);
    panel->setStyleSheet("background: red; border: 5px solid green;");
    EXPECT_FALSE(panel->IsPixmapStale());
    EXPECT_TRUE(panel->styleSheet().isEmpty());
    panel->repaint();
    EXPECT_EQ(pictures.size(), 2u);

    // A resize paints a new picture of the new size.
    panel->resize(kWidth + 20, kHeight);
    RunPostedEvents();
    EXPECT_EQ(pictures.size(), 3u);
    EXPECT_EQ(panel->GetPixmap().size(), QSize(kWidth + 20, kHeight));

    // Preset changes without a redraw wait for the next repaint.
    const int quiet = panel->mPaints;
    panel->SetStyle(2, false);
    RunPostedEvents();
    EXPECT_EQ(panel->mPaints, quiet);
    EXPECT_TRUE(panel->IsPixmapStale());
}

TEST_F(StyledPanel, APanelWithoutAreaHasNoPicture)
{
    cStyledPanel panel;
    panel.resize(0, 50);
    EXPECT_TRUE(Picture(panel).isNull());
}

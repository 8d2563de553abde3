#include "GraphicsFactoryTestSupport.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
using tStops = std::vector<std::pair<double, QColor>>;

constexpr GAIN kMinus60dB = -15360;
constexpr GAIN kMinus40dB = -10240;
constexpr GAIN kMinus15dB = -3840;
constexpr GAIN kPlus10dB = 2560;
constexpr GAIN kPlus18dB = 4608;

// The height of a level above the bottom edge and its row from the top, from the meter's own formula.
int Up(int level, int minimum, int maximum, int height)
{
    return static_cast<int>(std::floor((level - minimum) * (static_cast<double>(height) / (maximum - minimum))));
}

int Row(int level, int minimum, int maximum, int height)
{
    return height - Up(level, minimum, maximum, height);
}

// The position of a pixel's centre on the bar gradient, which runs from (0, 0) to (width, height).
double DiagonalPosition(int x, int y, int width, int height)
{
    return ((x + 0.5) * width + (y + 0.5) * height) / (static_cast<double>(width) * width + height * height);
}

// The rows of a column that carry any paint.
std::set<int> PaintedRows(const QPixmap& pixmap, int column)
{
    std::set<int> rows;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
    {
        if (qAlpha(image.pixel(column, y)) != 0)
        {
            rows.insert(y);
        }
    }
    return rows;
}

// The pixels of an area that are mostly see-through: the digits cut out of a label.
int CountCutOut(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            count += qAlpha(image.pixel(x, y)) < 75 ? 1 : 0;
        }
    }
    return count;
}

const QColor kScaleBlack(0, 0, 0, 150);
} // namespace

// A standard meter from -40 dB to +18 dB: red above +14 dB, a blend centred at that level (about 4/58 down),
// yellow down to +3 dB (about 15/58), then green; the dimmed image lays the gradient at alpha 60 over black.
TEST(GraphicsFactoryMeterTest, StandardBarZonesFollowTheLevels)
{
    const int w = 10;
    const int h = 580;
    const double p14 = 1.0 - Up(3584, kMinus40dB, kPlus18dB, h) / static_cast<double>(h);
    const double p3 = 1.0 - Up(768, kMinus40dB, kPlus18dB, h) / static_cast<double>(h);
    EXPECT_NEAR(p14, 4.0 / 58, 0.002);
    EXPECT_NEAR(p3, 15.0 / 58, 0.002);
    const tStops stops = {{0, QColor(255, 0, 0)},         {p14 - 0.05, QColor(255, 0, 0)},
                          {p14 + 0.05, QColor(255, 255, 0)}, {p3, QColor(255, 255, 0)},
                          {p3 + 0.1, QColor(0, 255, 0)},     {1, QColor(0, 255, 0)}};
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap lit = factory->GetMeterGradient(QSize(w, h), kMinus40dB, kPlus18dB, STANDARD_METER, METER_LIT);
    const QPixmap dimmed =
        factory->GetMeterGradient(QSize(w, h), kMinus40dB, kPlus18dB, STANDARD_METER, METER_DIMMED);
    ASSERT_EQ(lit.size(), QSize(w, h));
    for (int row : {10, 40, 69, 100, 200, 400, 570})
    {
        const QColor expected = GradientAt(stops, DiagonalPosition(5, row, w, h));
        EXPECT_TRUE(ColourNear(PixelAt(lit, 5, row), expected, 3)) << row;
        EXPECT_TRUE(ColourNear(PixelAt(dimmed, 5, row), Over(Qt::black, QColor(expected.red(), expected.green(),
                                                                              expected.blue(), 60)),
                               3))
            << row;
    }
}

// The bars of the other kinds: their gradient ends, lit and dimmed, at the bar's middle; the solid kinds fill every
// pixel.
TEST(GraphicsFactoryMeterTest, BarsOfEveryKind)
{
    struct sCase
    {
        eWidgetType mKind;
        QColor mTop;
        QColor mBottom;
        int mDimmedAlpha;
    };
    const sCase cases[] = {
        {RED_GRADIENT_METER, QColor(180, 0, 0), QColor(255, 0, 0), 90},
        {PEACH_GRADIENT_METER, QColor(255, 190, 150), QColor(255, 255, 20), 60},
        {SALMON_GRADIENT_METER, QColor(255, 80, 80), QColor(255, 100, 80), 60},
        {GREY_GRADIENT_METER, QColor(90, 90, 90), QColor(120, 120, 120), 90},
        {GREY_GRADIENT_ABOVE_METER, QColor(90, 90, 90), QColor(120, 120, 120), 90},
        {GREY_TWO_SIDED_METER, QColor(90, 90, 90), QColor(120, 120, 120), 90},
        {RED_TWO_SIDED_METER, QColor(180, 0, 0), QColor(255, 0, 0), 90},
    };
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QSize size(12, 200);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mKind);
        const QColor middle = GradientAt({{0, c.mTop}, {1, c.mBottom}}, DiagonalPosition(6, 100, 12, 200));
        const QPixmap lit = factory->GetMeterGradient(size, kMinus40dB, kPlus18dB, c.mKind, METER_LIT);
        const QPixmap dimmed = factory->GetMeterGradient(size, kMinus40dB, kPlus18dB, c.mKind, METER_DIMMED);
        EXPECT_TRUE(ColourNear(PixelAt(lit, 6, 100), middle, 3));
        QColor translucent = middle;
        translucent.setAlpha(c.mDimmedAlpha);
        EXPECT_TRUE(ColourNear(PixelAt(dimmed, 6, 100), Over(Qt::black, translucent), 3));
    }
    for (int state : {METER_LIT, METER_DIMMED})
    {
        const int full = state == METER_LIT ? 255 : 112;
        const QPixmap green =
            factory->GetMeterGradient(size, kMinus40dB, kPlus18dB, GREEN_METER, static_cast<eGraphicsType>(state));
        const QPixmap red =
            factory->GetMeterGradient(size, kMinus40dB, kPlus18dB, RED_METER, static_cast<eGraphicsType>(state));
        for (const QPoint& p : {QPoint(0, 0), QPoint(6, 100), QPoint(11, 199)})
        {
            EXPECT_EQ(PixelAt(green, p.x(), p.y()), QColor(0, full, 0));
            EXPECT_EQ(PixelAt(red, p.x(), p.y()), QColor(full, 0, 0));
        }
    }
}

// Three solid bands whose boundaries are the truncated rows of +14 dB and of +3 dB (kind 2) or 0 dB (kind 3);
// through GetMeterGradient the same kept image.
TEST(GraphicsFactoryMeterTest, ThreeBandBarsSplitAtTheTruncatedRows)
{
    const int h = 200;
    const double s = static_cast<double>(h) / (kPlus18dB - kMinus60dB);
    const int red = static_cast<int>((kPlus18dB - 3584) * s);
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (eWidgetType kind : {THREE_BAND_METER, THREE_BAND_0DB_METER})
    {
        const int yellow = static_cast<int>((kPlus18dB - (kind == THREE_BAND_0DB_METER ? 0 : 768)) * s);
        for (int state : {METER_LIT, METER_DIMMED})
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " state " << state);
            const bool dim = state == METER_DIMMED;
            const QPixmap bar =
                factory->CreateMeterGradient(8, h, kMinus60dB, kPlus18dB, kind, static_cast<eGraphicsType>(state));
            EXPECT_EQ(PixelAt(bar, 4, 0), dim ? QColor(112, 0, 0) : QColor(255, 0, 0));
            EXPECT_EQ(PixelAt(bar, 4, red - 1), dim ? QColor(112, 0, 0) : QColor(255, 0, 0));
            EXPECT_EQ(PixelAt(bar, 4, red), dim ? QColor(111, 112, 0) : QColor(255, 255, 0));
            EXPECT_EQ(PixelAt(bar, 4, yellow - 1), dim ? QColor(111, 112, 0) : QColor(255, 255, 0));
            EXPECT_EQ(PixelAt(bar, 4, yellow), dim ? QColor(0, 112, 0) : QColor(0, 255, 0));
            EXPECT_EQ(PixelAt(bar, 0, h - 1), dim ? QColor(0, 112, 0) : QColor(0, 255, 0));
            EXPECT_EQ(factory->GetMeterGradient(QSize(8, h), kMinus60dB, kPlus18dB, kind,
                                                static_cast<eGraphicsType>(state))
                          .cacheKey(),
                      bar.cacheKey());
        }
    }
}

// The key holds the span of the range, not its minimum: the same span is the same image.
TEST(GraphicsFactoryMeterTest, SameSpanSameImage)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap a = factory->GetMeterGradient(QSize(8, 100), kMinus40dB, kPlus18dB, STANDARD_METER, METER_LIT);
    const QPixmap b =
        factory->GetMeterGradient(QSize(8, 100), kMinus40dB + 4608, kPlus18dB + 4608, STANDARD_METER, METER_LIT);
    const QPixmap c = factory->GetMeterGradient(QSize(8, 100), kMinus60dB, kPlus18dB, STANDARD_METER, METER_LIT);
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    EXPECT_NE(a.cacheKey(), c.cacheKey());
}

// A kind outside the meter kinds is logged on every request and kept nowhere; the bordered box takes any kind.
TEST(GraphicsFactoryMeterTest, UnknownBarKindIsLoggedEveryTime)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const int before = factory->CachedImageCount();
    cLogCapture log;
    for (int kind : {13, -1, 13})
    {
        EXPECT_TRUE(factory->GetMeterGradient(QSize(8, 100), kMinus40dB, kPlus18dB, static_cast<eWidgetType>(kind),
                                              METER_LIT)
                        .isNull());
    }
    EXPECT_EQ(log.Count("cGraphicsFactory: trying to get a meter gradient for a non meter-type widget!"), 3);
    EXPECT_EQ(factory->CachedImageCount(), before);
    const QPixmap box = factory->GetMeterBorderedBackground(QSize(8, 100), TAB_WIDGET);
    ASSERT_EQ(box.size(), QSize(8, 100));
    EXPECT_EQ(PixelAt(box, 4, 50), QColor(0, 0, 0));
    EXPECT_LT(PixelAt(box, 0, 0).alpha(), 255);
}

// Lines at the marked levels strictly inside the range, and the 0 dB mark as an outline around a slot.
TEST(GraphicsFactoryMeterScaleTest, LinesOnlyStrictlyInsideTheRange)
{
    struct sCase
    {
        GAIN mMinimum;
        GAIN mMaximum;
        int mHeight;
        std::vector<int> mLevels;
    };
    const sCase cases[] = {
        {kMinus40dB, kPlus18dB, 580, {2560, -2560, -5120}},
        {kMinus60dB, kPlus10dB, 700, {-2560, -5120, -10240}},
        {0, kPlus18dB, 180, {2560}},
    };
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mHeight);
        const QPixmap scale =
            factory->GetMeterScale(QSize(10, c.mHeight), c.mMinimum, c.mMaximum, STANDARD_METER, SCALE_WITH_LINES);
        std::set<int> expected;
        for (int level : c.mLevels)
        {
            expected.insert(Row(level, c.mMinimum, c.mMaximum, c.mHeight));
        }
        std::set<int> slotted = expected;
        if (c.mMinimum < 0)
        {
            const int y0 = Row(0, c.mMinimum, c.mMaximum, c.mHeight);
            expected.insert({y0 - 1, y0, y0 + 1});
            slotted.insert({y0 - 1, y0 + 1});
        }
        EXPECT_EQ(PaintedRows(scale, 0), expected);
        EXPECT_EQ(PaintedRows(scale, 5), slotted);
        EXPECT_EQ(PixelAt(scale, 5, Row(c.mLevels.front(), c.mMinimum, c.mMaximum, c.mHeight)), kScaleBlack);
    }
}

// Numbered scales: labels below their lines for kinds 0, 1, 9 and above them for kinds 6, 10, each a translucent
// box with the digits cut out; kinds 0 and 6 need width 7 for numbers, kind 1 width 5; at width 7 the digit
// pictures are drawn instead.
TEST(GraphicsFactoryMeterScaleTest, NumberedScalesByKindAndWidth)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const int h = 580;
    const int y10 = Row(-2560, kMinus40dB, kPlus18dB, h);
    const int y0 = Row(0, kMinus40dB, kPlus18dB, h);
    for (eWidgetType kind : {STANDARD_METER, STEREO_CHANNEL_METER, GREY_GRADIENT_METER})
    {
        const QImage image =
            factory->GetMeterScale(QSize(20, h), kMinus40dB, kPlus18dB, kind, SCALE_WITH_NUMBERS).toImage();
        EXPECT_EQ(image.pixelColor(10, y10 - 1), kScaleBlack) << kind;
        EXPECT_EQ(qAlpha(image.pixel(10, y10)), 0) << kind;
        EXPECT_EQ(image.pixelColor(0, y10 + 2), kScaleBlack) << kind;
        EXPECT_GT(CountCutOut(image, QRect(0, y10 + 2, 20, 12)), 5) << kind;
    }
    for (eWidgetType kind : {RED_GRADIENT_METER, GREY_GRADIENT_ABOVE_METER})
    {
        const int above = h - 1 - Up(-2560, kMinus40dB, kPlus18dB, h);
        const QImage image =
            factory->GetMeterScale(QSize(20, h), kMinus40dB, kPlus18dB, kind, SCALE_WITH_NUMBERS).toImage();
        EXPECT_EQ(image.pixelColor(10, above + 1), kScaleBlack) << kind;
        EXPECT_EQ(qAlpha(image.pixel(10, above)), 0) << kind;
        EXPECT_EQ(image.pixelColor(0, above - 2), kScaleBlack) << kind;
        EXPECT_GT(CountCutOut(image, QRect(0, above - 13, 20, 12)), 5) << kind;
    }
    const std::set<int> markOnly = {y0 - 1, y0, y0 + 1};
    EXPECT_EQ(PaintedRows(factory->GetMeterScale(QSize(6, h), kMinus40dB, kPlus18dB, STANDARD_METER,
                                                 SCALE_WITH_NUMBERS),
                          0),
              markOnly);
    EXPECT_GT(PaintedRows(factory->GetMeterScale(QSize(6, h), kMinus40dB, kPlus18dB, STEREO_CHANNEL_METER,
                                                 SCALE_WITH_NUMBERS),
                          0)
                  .size(),
              markOnly.size() + 10);
    for (eWidgetType kind : {STANDARD_METER, STEREO_CHANNEL_METER, RED_GRADIENT_METER})
    {
        const QPixmap narrow = factory->GetMeterScale(QSize(7, h), kMinus40dB, kPlus18dB, kind, SCALE_WITH_NUMBERS);
        // The 7 x 9 picture of "10" centred on the level's row: the one's stem in column 1 over the middle seven
        // rows, no digit in the column between the digits nor on the picture's top and bottom rows.
        for (int y = y10 - 3; y <= y10 + 3; ++y)
        {
            EXPECT_EQ(PixelAt(narrow, 1, y).alpha(), 255) << kind << " row " << y - y10;
            EXPECT_LT(PixelAt(narrow, 3, y).lightness(), 60) << kind << " row " << y - y10;
        }
        EXPECT_LT(PixelAt(narrow, 1, y10 - 4).lightness(), 60) << kind;
        EXPECT_LT(PixelAt(narrow, 1, y10 + 4).lightness(), 60) << kind;
        EXPECT_EQ(PixelAt(narrow, 1, y10 + 5).alpha(), 0) << kind;
        EXPECT_GT(PixelAt(narrow, 1, y10).lightness(), 180) << kind;
    }
}

// The narrow scales' digit pictures: two light grey digits, one column apart, on a transparent ground (a dark
// edge only right beside a digit pixel), with the same "0" on the right of every number and a different digit on
// the left of each.
TEST(GraphicsFactoryMeterScaleTest, DigitPicturesAreTwoLightDigitsOnATransparentGround)
{
    cGraphicsFactory::Instance(); // registers the pictures
    std::vector<QImage> tens;
    QImage firstUnits;
    for (const char* number : {"10", "20", "40", "60"})
    {
        const QImage image =
            QImage(QStringLiteral(":/Meters/Meter_Scale_%1_7x9.png").arg(QLatin1String(number)))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(7, 9)) << number;
        const auto digit = [&image](int x, int y) {
            return image.rect().contains(x, y) && image.pixelColor(x, y).alpha() == 255 &&
                   image.pixelColor(x, y).lightness() > 180;
        };
        int lit[2] = {0, 0};
        int clear = 0;
        for (int y = 0; y < 9; ++y)
        {
            for (int x = 0; x < 7; ++x)
            {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 0)
                {
                    ++clear;
                }
                else if (digit(x, y))
                {
                    EXPECT_TRUE(x != 3 && y != 0 && y != 8) << number << " at " << x << ", " << y;
                    EXPECT_LT(std::abs(pixel.red() - pixel.blue()), 16) << number << ": grey";
                    ++lit[x < 3 ? 0 : 1];
                }
                else
                {
                    EXPECT_LT(pixel.lightness(), 30) << number << " at " << x << ", " << y << ": the edge is dark";
                    EXPECT_TRUE(digit(x - 1, y) || digit(x + 1, y) || digit(x, y - 1) || digit(x, y + 1))
                        << number << " at " << x << ", " << y << ": an edge beside a digit";
                }
            }
        }
        EXPECT_GE(clear, 4) << number << ": the ground shows through";
        // A digit, not a filled box or a dot.
        for (int count : lit)
        {
            EXPECT_GE(count, 7) << number;
            EXPECT_LE(count, 15) << number;
        }
        tens.push_back(image.copy(0, 0, 3, 9));
        const QImage units = image.copy(4, 0, 3, 9);
        if (firstUnits.isNull())
        {
            firstUnits = units;
        }
        EXPECT_EQ(units, firstUnits) << number;
    }
    for (size_t a = 0; a < tens.size(); ++a)
    {
        for (size_t b = a + 1; b < tens.size(); ++b)
        {
            EXPECT_NE(tens[a], tens[b]) << a << " and " << b;
        }
    }
}

// Kinds 11 and 12 write "10" and "20" on both sides at -10 and -20 dB with a line between, also where -20 dB
// lies outside the range; lines only at levels inside it.
TEST(GraphicsFactoryMeterScaleTest, TwoSidedScales)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const int w = 40;
    const int h = 330;
    const int y10 = Row(-2560, kMinus15dB, kPlus18dB, h);
    for (eWidgetType kind : {GREY_TWO_SIDED_METER, RED_TWO_SIDED_METER})
    {
        const QImage image =
            factory->GetMeterScale(QSize(w, h), kMinus15dB, kPlus18dB, kind, SCALE_WITH_NUMBERS).toImage();
        EXPECT_EQ(image.pixelColor(16, y10), kScaleBlack) << kind;
        EXPECT_EQ(image.pixelColor(w - 17, y10), kScaleBlack) << kind;
        EXPECT_EQ(qAlpha(image.pixel(16, y10 - 1)), 0) << kind;
        EXPECT_GT(CountCutOut(image, QRect(2, y10 - 8, 12, 16)), 0) << kind;
        EXPECT_LT(CountCutOut(image, QRect(2, y10 - 8, 12, 16)), 12 * 16) << kind;
        EXPECT_LT(CountCutOut(image, QRect(w - 14, y10 - 8, 12, 16)), 12 * 16) << kind;
        // -20 dB lies below the image: its row is out of sight, nothing else is drawn for it.
        EXPECT_GT(Row(-5120, kMinus15dB, kPlus18dB, h), h);
    }
}

// Numbers on a kind without them (or on no meter kind) are logged on every request and kept nowhere; lines are
// drawn for any kind.
TEST(GraphicsFactoryMeterScaleTest, NumbersOnAKindWithoutThemAreLogged)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const int before = factory->CachedImageCount();
    cLogCapture log;
    for (int kind : {2, 3, 4, 5, 7, 8, 13, -1, 2})
    {
        EXPECT_TRUE(factory
                        ->GetMeterScale(QSize(20, 100), kMinus40dB, kPlus18dB, static_cast<eWidgetType>(kind),
                                        SCALE_WITH_NUMBERS)
                        .isNull())
            << kind;
    }
    EXPECT_EQ(log.Count("cGraphicsFactory: trying to get a meter scale for an unrecognised/non meter-type widget!"),
              9);
    EXPECT_TRUE(log.Contains("widget! 13"));
    EXPECT_EQ(factory->CachedImageCount(), before);
    EXPECT_FALSE(
        factory->GetMeterScale(QSize(20, 100), kMinus40dB, kPlus18dB, THREE_BAND_METER, SCALE_WITH_LINES).isNull());
}

// A scaled meter is its bar with its scale over it; it keeps three images. An unknown state is logged once per
// painting and drawn as the dimmed bar with lines, kept under the state asked for.
TEST(GraphicsFactoryMeterScaleTest, ScaledMeterComposesBarAndScale)
{
    struct sCase
    {
        eGraphicsType mState;
        eGraphicsType mBar;
        eGraphicsType mScale;
    };
    const sCase cases[] = {
        {SCALED_LIT_NUMBERS, METER_LIT, SCALE_WITH_NUMBERS},
        {SCALED_LIT_LINES, METER_LIT, SCALE_WITH_LINES},
        {SCALED_DIMMED_NUMBERS, METER_DIMMED, SCALE_WITH_NUMBERS},
        {SCALED_DIMMED_LINES, METER_DIMMED, SCALE_WITH_LINES},
    };
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QSize size(14, 290);
    for (const sCase& c : cases)
    {
        const int before = factory->CachedImageCount();
        const QPixmap scaled = factory->GetScaledMeter(size, kMinus40dB, kPlus18dB, GREY_GRADIENT_METER, c.mState);
        if (c.mState == SCALED_LIT_NUMBERS)
        {
            EXPECT_EQ(factory->CachedImageCount(), before + 3); // bar, scale and their composition
        }
        QPixmap expected(size);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            painter.drawPixmap(0, 0, factory->GetMeterGradient(size, kMinus40dB, kPlus18dB, GREY_GRADIENT_METER,
                                                               c.mBar));
            painter.drawPixmap(0, 0, factory->GetMeterScale(size, kMinus40dB, kPlus18dB, GREY_GRADIENT_METER,
                                                            c.mScale));
        }
        EXPECT_EQ(scaled.toImage(), expected.toImage()) << c.mState;
    }
    cLogCapture log;
    const QPixmap odd =
        factory->GetScaledMeter(size, kMinus40dB, kPlus18dB, GREY_GRADIENT_METER, static_cast<eGraphicsType>(12));
    factory->GetScaledMeter(size, kMinus40dB, kPlus18dB, GREY_GRADIENT_METER, static_cast<eGraphicsType>(12));
    EXPECT_EQ(log.Count("Unhandled GraphicsType = 12"), 1);
    const QPixmap nine = factory->GetScaledMeter(size, kMinus40dB, kPlus18dB, GREY_GRADIENT_METER, SCALED_DIMMED_LINES);
    EXPECT_NE(odd.cacheKey(), nine.cacheKey());
    EXPECT_EQ(odd.toImage(), nine.toImage());
    // A kind whose scale has no numbers still gets its bar.
    log.Clear();
    const QPixmap banded = factory->GetScaledMeter(size, kMinus40dB, kPlus18dB, GREEN_METER, SCALED_LIT_NUMBERS);
    EXPECT_EQ(PixelAt(banded, 7, 100), QColor(0, 255, 0));
    EXPECT_EQ(log.Count("meter scale"), 1);
}

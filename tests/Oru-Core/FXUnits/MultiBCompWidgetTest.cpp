// The multiband compressor graph and its two views: the split and pixel scales, the band areas of the crossover
// view and the curves of the overall gain view against the crossover responses computed here, the live gain
// reduction from the meter object, the setters' repaints and refusals, and the grey drawing.

#include "KivNet/Core/KivNetMessage.h"
#include "Oru-Core/FXUnits/MultiBCompCrossOverWidget.h"
#include "Oru-Core/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Oru-Core/FXUnits/MultiBCompWidget.h"
#include "kit/LogCapture.h"
#include "kit/MultiBCompFormula.h"
#include "kit/PaintCounter.h"
#include "kit/RouterFixture.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
namespace F = MultiBCompFormula;

constexpr int kWidth = 573;
constexpr int kHeight = 227;
constexpr int kPoints = kWidth + 1;
constexpr double kOverallScale = 170.0 / 44.0;
constexpr double kCrossOverScale = 57.0 / 6.0;
const std::vector<int> kFourCodes = {26007, 36707, 47406}; // 200 Hz, 1 kHz, 5 kHz
const std::vector<int> kThreeCodes = {28702, 44009};       // 300 Hz, 3 kHz
const int kColumns[] = {0, 60, 150, 230, 300, 348, 420, 500, 573};

class MultiBCompWidgetTest : public cRouterFixture
{
protected:
    void TearDown() override
    {
        mGraph.reset();
        cRouterFixture::TearDown();
    }
    void Make(int bandMode, int width = kWidth, int height = kHeight)
    {
        mGraph.reset();
        mGraph = std::make_unique<cMultiBCompWidget>("Test MultiBandComp4 1 Meter Netobject", bandMode,
                                                     cMultiBCompWidget::PanelStyle(), cMultiBCompWidget::PanelLines(),
                                                     nullptr);
        mGraph->resize(width, height);
        mGraph->show();
        QApplication::processEvents();
    }
    void SetCrossovers(const std::vector<int>& codes)
    {
        std::vector<UWORD> words(codes.begin(), codes.end());
        for (size_t moved = 0; moved < words.size(); ++moved)
        {
            mGraph->SetCrossOverFrequencies(static_cast<UBYTE>(moved), words.data());
        }
    }
    void AllIn()
    {
        for (UBYTE b = 0; b < mGraph->GetBandCount(); ++b)
        {
            mGraph->SetBandIn(b, true);
        }
    }
    QImage Paint() { return mGraph->grab().toImage(); }
    void Meter(int band, SWORD value)
    {
        cKivNetMessage message;
        message.mMethod = static_cast<UWORD>(256 + band);
        message.SetLength(3);
        message.SetSWORD(value, 0);
        mGraph->GetOverallView()->GetMeterObject()->EntrypointMessage(&message);
    }
    // count cycles of every band at the value.
    void Cycles(int count, SWORD value)
    {
        for (int c = 0; c < count; ++c)
        {
            for (int b = 0; b < mGraph->GetBandCount(); ++b)
            {
                Meter(b, value);
            }
        }
    }
    cMultiBCompOverallGainCurveWidget* Overall() const { return mGraph->GetOverallView(); }

    std::unique_ptr<cMultiBCompWidget> mGraph;
};

TEST_F(MultiBCompWidgetTest, SplitsIntoTwoViewsAndMapsValuesOntoTheirPixels)
{
    struct sCase
    {
        int mHeight;
        int mSplit;
    } const cases[] = {{227, 170}, {128, 96}};
    for (const sCase& c : cases)
    {
        Make(0, kWidth, c.mHeight);
        EXPECT_EQ(Overall()->geometry(), QRect(0, 0, kWidth, c.mSplit));
        EXPECT_EQ(mGraph->GetCrossOverView()->geometry(), QRect(0, c.mSplit, kWidth, c.mHeight - c.mSplit));
        EXPECT_DOUBLE_EQ(mGraph->GetOverallScale(), c.mSplit / 44.0);
        EXPECT_DOUBLE_EQ(mGraph->GetCrossOverScale(), (c.mHeight - c.mSplit) / 6.0);
        EXPECT_EQ(mGraph->GetPointCount(), kPoints);
        EXPECT_EQ(Overall()->GetPointCount(), kPoints);
        EXPECT_EQ(mGraph->GetBand(3)->GetPointCount(), kPoints);
        EXPECT_DOUBLE_EQ(mGraph->GainToOverallY(18.0), 0.0);
        EXPECT_DOUBLE_EQ(mGraph->GainToOverallY(-26.0), c.mSplit);
        EXPECT_DOUBLE_EQ(mGraph->GainToCrossOverY(0.0), 0.0);
        EXPECT_DOUBLE_EQ(mGraph->GainToCrossOverY(-6.0), c.mHeight - c.mSplit);
    }
    EXPECT_NEAR(mGraph->FrequencyCodeToX(36707), 574.0 * 30616.0 / 50530.0, 1e-12);
    EXPECT_NEAR(mGraph->FrequencyCodeToX(36707), 347.8, 0.05);
    Make(0);
    EXPECT_NEAR(mGraph->GainToOverallY(0.0), 69.5, 0.05);

    // The outline runs along the points and back, and closes on point 0.
    const std::vector<UWORD>& outline = Overall()->GetOutlineIndices();
    ASSERT_EQ(outline.size(), 2u * kPoints + 1);
    EXPECT_EQ(outline[kPoints - 1], kPoints - 1);
    EXPECT_EQ(outline[kPoints], kPoints - 1);
    EXPECT_EQ(outline[2 * kPoints - 1], 0);
    EXPECT_EQ(outline[2 * kPoints], 0);
}

// Each band's area follows its crossover response, for both layouts and every slope.
TEST_F(MultiBCompWidgetTest, BandAreasFollowTheCrossoverResponses)
{
    struct sCase
    {
        int mBandMode;
        eMBCompSlopeMode mSlope;
        const std::vector<int>* mCodes;
    } const cases[] = {{0, MBCOMP_SLOPE_6, &kFourCodes},
                       {0, MBCOMP_SLOPE_18, &kFourCodes},
                       {0, MBCOMP_SLOPE_24, &kFourCodes},
                       {1, MBCOMP_SLOPE_24, &kThreeCodes},
                       {1, MBCOMP_SLOPE_18, &kThreeCodes}};
    for (const sCase& c : cases)
    {
        Make(c.mBandMode);
        SetCrossovers(*c.mCodes);
        mGraph->SetSlopeMode(c.mSlope);
        Paint();
        for (UBYTE b = 0; b < mGraph->GetBandCount(); ++b)
        {
            for (int i : kColumns)
            {
                const double expected = -F::Level(F::Band(c.mSlope, *c.mCodes, b, F::GridW(i, kPoints))) *
                                        kCrossOverScale;
                EXPECT_NEAR(mGraph->GetBand(b)->GetCrossOverCurve()[static_cast<size_t>(i)], expected,
                            1e-9 * (1.0 + std::abs(expected)))
                    << "mode " << c.mBandMode << " slope " << c.mSlope << " band " << int(b) << " point " << i;
            }
        }
    }
}

// The summed curves: make-up gains on the bands that are in, static compression from threshold and ratio.
TEST_F(MultiBCompWidgetTest, OverallCurvesAreTheSumsOfTheBands)
{
    Make(0);
    SetCrossovers(kFourCodes);
    mGraph->SetSlopeMode(MBCOMP_SLOPE_18);
    AllIn();
    const double gains[4] = {3.0, -2.0, 6.0, 0.0};
    const double thresholds[4] = {-20.0, -10.0, -64.0, 0.0};
    const UWORD ratios[4] = {22, 35, 52, 0}; // 2:1, 4:1, 20:1, 1:1
    const double ratioValues[4] = {2.0, 4.0, 20.0, 1.0};
    for (UBYTE b = 0; b < 4; ++b)
    {
        mGraph->SetGain(b, gains[b]);
        mGraph->SetThreshold(b, thresholds[b] * 256.0 + 4608.0);
        mGraph->SetRatio(b, ratios[b]);
    }
    mGraph->SetBandIn(1, false); // no make-up, but its filter response still counts
    Paint();
    for (int i : kColumns)
    {
        const double W = F::GridW(i, kPoints);
        F::tComplex uncompressed(0.0, 0.0);
        F::tComplex compressed(0.0, 0.0);
        for (int b = 0; b < 4; ++b)
        {
            const double makeUp = b == 1 ? 1.0 : std::pow(10.0, gains[b] / 20.0);
            const F::tComplex h = makeUp * F::Band(1, kFourCodes, b, W);
            uncompressed += h;
            compressed += F::CompressionGain(thresholds[b], ratioValues[b]) * h;
        }
        const size_t p = static_cast<size_t>(i);
        EXPECT_NEAR(Overall()->GetUncompressedCurve()[p], (18.0 - F::Level(uncompressed)) * kOverallScale, 1e-9)
            << i;
        EXPECT_NEAR(Overall()->GetCompressedCurve()[p], (18.0 - F::Level(compressed)) * kOverallScale, 1e-9) << i;
        EXPECT_EQ(Overall()->GetMeteredCurve()[p], Overall()->GetUncompressedCurve()[p]) << "no meter values yet";
    }

    // Unity gains and 1:1 everywhere: the compressed curve is the uncompressed one.
    for (UBYTE b = 0; b < 4; ++b)
    {
        mGraph->SetGain(b, 0.0);
        mGraph->SetRatio(b, 0);
        mGraph->SetBandIn(b, true);
    }
    Paint();
    for (int i : kColumns)
    {
        EXPECT_NEAR(Overall()->GetCompressedCurve()[static_cast<size_t>(i)],
                    Overall()->GetUncompressedCurve()[static_cast<size_t>(i)], 1e-9);
    }
}

// The metered curve lies on the uncompressed one through the start-up cycles; then every band at -10 dB puts it
// 10 dB under, and one band alone moves it by that band's share.
TEST_F(MultiBCompWidgetTest, MeterValuesMoveTheMeteredCurve)
{
    Make(0);
    SetCrossovers(kFourCodes);
    mGraph->SetSlopeMode(MBCOMP_SLOPE_24);
    AllIn();
    Paint();
    Cycles(49, -2560);
    Paint();
    const std::vector<double>& uncompressed = Overall()->GetUncompressedCurve();
    const std::vector<double>& metered = Overall()->GetMeteredCurve();
    for (int i : kColumns)
    {
        EXPECT_EQ(metered[static_cast<size_t>(i)], uncompressed[static_cast<size_t>(i)]);
    }
    Cycles(2, -2560);
    Paint();
    for (int i : kColumns)
    {
        EXPECT_NEAR(metered[static_cast<size_t>(i)] - uncompressed[static_cast<size_t>(i)], 10.0 * kOverallScale,
                    1e-9);
    }

    Cycles(1, 0);
    Meter(0, -2560);
    Meter(0, -2560);
    Meter(0, -2560);
    Meter(0, -2560); // band 0 at -10 dB, the others at 0
    Paint();
    for (int i : kColumns)
    {
        const double W = F::GridW(i, kPoints);
        F::tComplex s(0.0, 0.0);
        for (int b = 0; b < 4; ++b)
        {
            s += (b == 0 ? std::pow(10.0, -0.5) : 1.0) * F::Band(2, kFourCodes, b, W);
        }
        EXPECT_NEAR(metered[static_cast<size_t>(i)], (18.0 - F::Level(s)) * kOverallScale, 1e-9) << i;
    }
}

TEST_F(MultiBCompWidgetTest, SettersStoreRepaintOnlyOnChangeAndRefuseBandsOutOfRange)
{
    Make(0);
    cPaintCounter crossOverPaints;
    cPaintCounter overallPaints;
    mGraph->GetCrossOverView()->installEventFilter(&crossOverPaints);
    Overall()->installEventFilter(&overallPaints);
    auto paints = [&]() {
        crossOverPaints.mPaints = 0;
        overallPaints.mPaints = 0;
        // The deferred repaint is posted, then turned into an update, then painted.
        for (int pass = 0; pass < 3; ++pass)
        {
            QApplication::processEvents();
        }
        return std::make_pair(static_cast<int>(crossOverPaints.mPaints), static_cast<int>(overallPaints.mPaints));
    };
    paints();

    mGraph->SetThreshold(2, 4608);
    EXPECT_EQ(mGraph->GetBand(2)->GetThreshold(), 0.0);
    mGraph->SetThreshold(2, -11776);
    EXPECT_EQ(mGraph->GetBand(2)->GetThreshold(), -64.0);
    EXPECT_EQ(paints(), std::make_pair(0, 1));
    mGraph->SetThreshold(2, -11776);
    EXPECT_EQ(paints(), std::make_pair(0, 0));
    mGraph->SetGain(1, 6.0);
    EXPECT_DOUBLE_EQ(mGraph->GetBand(1)->GetGain(), std::pow(10.0, 0.3));
    mGraph->SetRatio(1, 22);
    EXPECT_DOUBLE_EQ(mGraph->GetBand(1)->GetRatioSlope(), 0.5);
    EXPECT_EQ(paints(), std::make_pair(0, 1));
    mGraph->SetBandIn(0, true);
    EXPECT_EQ(paints(), std::make_pair(1, 1));
    mGraph->SetBandIn(0, true);
    EXPECT_EQ(paints(), std::make_pair(0, 0));

    // The current slope marks nothing dirty but repaints both views; a new one marks every section.
    mGraph->SetSlopeMode(MBCOMP_SLOPE_6);
    EXPECT_FALSE(mGraph->GetSection(0)->AreCoefficientsDirty());
    EXPECT_EQ(paints(), std::make_pair(1, 1));
    mGraph->SetSlopeMode(MBCOMP_SLOPE_18);
    for (UBYTE s = 0; s < mGraph->GetSectionCount(); ++s)
    {
        EXPECT_TRUE(mGraph->GetSection(s)->AreCoefficientsDirty()) << int(s);
    }
    EXPECT_EQ(paints(), std::make_pair(1, 1));

    // A crossover sets its four sections only; one outside the layout sets none but still repaints.
    const UWORD codes[3] = {26007, 36707, 47406};
    mGraph->SetCrossOverFrequencies(1, codes);
    EXPECT_EQ(mGraph->GetSection(4)->GetFrequency(), 36707);
    EXPECT_EQ(mGraph->GetSection(7)->GetFrequency(), 36707);
    EXPECT_NE(mGraph->GetSection(3)->GetFrequency(), 36707);
    EXPECT_NE(mGraph->GetSection(8)->GetFrequency(), 36707);
    EXPECT_EQ(paints(), std::make_pair(1, 1));
    mGraph->SetCrossOverFrequencies(3, codes);
    EXPECT_EQ(paints(), std::make_pair(1, 1));

    // Bypass repaints each view once per change.
    mGraph->SetBypass(true);
    mGraph->SetBypass(true);
    EXPECT_EQ(paints(), std::make_pair(1, 1));

    cLogCapture log;
    mGraph->SetRatio(4, 10);
    mGraph->SetThreshold(4, 0);
    mGraph->SetGain(7, 3.0);
    EXPECT_TRUE(log.Contains("Band out of range! MBCBand: 4"));
    EXPECT_TRUE(log.Contains("Band out of range! MBCBand: 7"));
    EXPECT_EQ(paints(), std::make_pair(0, 0));

    Make(1);
    log.Clear();
    mGraph->SetRatio(3, 10);
    EXPECT_TRUE(log.Contains("Band out of range! MBCBand: 3"));
    mGraph->SetRatio(2, 10);
    EXPECT_FALSE(log.Contains("MBCBand: 2"));
}

// A band out or the effect bypassed is grey in the crossover view; bypass greys the overall view's area too, and
// meter updates still move it.
TEST_F(MultiBCompWidgetTest, BandsOutAndBypassAreGrey)
{
    Make(0);
    SetCrossovers(kFourCodes);
    AllIn();
    Cycles(51, -2560); // every band 10 dB down
    // Deep in band 0's area (left, bottom of the crossover view) and inside the gain-reduction area at 1 kHz.
    const QPoint lowArea(5, kHeight - 4);
    const int x = 340;
    auto areaPoint = [&]() {
        const double top = Overall()->GetUncompressedCurve()[x];
        const double bottom = Overall()->GetMeteredCurve()[x];
        return QPoint(x, static_cast<int>((top + bottom) / 2.0));
    };
    auto isGrey = [](QRgb rgb) { return qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb) && qRed(rgb) > 40; };

    struct sCase
    {
        bool mBypass;
        bool mBandIn;
        bool mGreyBand;
    } const cases[] = {{false, true, false}, {false, false, true}, {true, true, true}, {true, false, true}};
    for (const sCase& c : cases)
    {
        mGraph->SetBypass(c.mBypass);
        mGraph->SetBandIn(0, c.mBandIn);
        const QImage image = Paint();
        const QRgb band = image.pixel(lowArea);
        EXPECT_EQ(isGrey(band), c.mGreyBand) << c.mBypass << c.mBandIn << " " << std::hex << band;
        if (!c.mGreyBand)
        {
            EXPECT_GT(qRed(band), 2 * qGreen(band)) << "the LF band's magenta";
        }
        const QRgb area = image.pixel(areaPoint());
        EXPECT_EQ(isGrey(area), c.mBypass) << std::hex << area;
        if (!c.mBypass)
        {
            EXPECT_GT(qRed(area), 150);
            EXPECT_LT(qGreen(area), 60);
        }
    }
    // Bypassed, the meters still move the metered curve.
    const double before = Overall()->GetMeteredCurve()[x];
    Cycles(1, -5120);
    Paint();
    EXPECT_NEAR(Overall()->GetMeteredCurve()[x] - before, 10.0 * kOverallScale, 1e-9);
}
} // namespace

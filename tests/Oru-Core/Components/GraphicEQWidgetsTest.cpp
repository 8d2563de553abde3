// The graphic-EQ fader bank and frequency-response graph on a router of their own: the bank's layout and looks,
// its bypass and its guard of the touch-and-turn encoder; the graph's curves against the biquad response computed
// here, the band axis against the frequency codes, and the analyser bars' ballistics; the shared driver's methods.

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Frames/GraphicEQFreqResponseGraph.h"
#include "Oru-Core/Components/Graphs/GraphicEQTypeDriver.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <QApplication>

#include <cmath>
#include <complex>
#include <memory>

namespace
{
constexpr int kBands = 28;
constexpr double kPi = 3.14159265358979323846;

// A band record as the selector sends it: the band, then a0, a1, a2, b1, b2 big-endian, 2^20 for 1.
std::vector<UBYTE> Record(UBYTE band, const std::array<double, 5>& coefficients)
{
    std::vector<UBYTE> data{band};
    for (const double c : coefficients)
    {
        const auto word = static_cast<ULONG>(static_cast<SLONG>(std::lround(c * 1048576.0)));
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            data.push_back(static_cast<UBYTE>(word >> shift));
        }
    }
    return data;
}
// The coefficients as the graph takes them back (fixed point, 2^20 for 1).
std::array<double, 5> Quantised(const std::array<double, 5>& c)
{
    std::array<double, 5> q{};
    for (size_t i = 0; i < 5; ++i)
    {
        q[i] = static_cast<double>(static_cast<SLONG>(std::lround(c[i] * 1048576.0))) / 1048576.0;
    }
    return q;
}
// A peaking bell of g dB at f Hz (Q 4.3) at 48 kHz, written for y[n] = a0 x + a1 x1 + a2 x2 + b1 y1 + b2 y2.
std::array<double, 5> Bell(double f, double g)
{
    const double A = std::pow(10.0, g / 40.0);
    const double w = 2 * kPi * f / 48000.0;
    const double alpha = std::sin(w) / (2 * 4.3);
    const double a0 = 1 + alpha / A;
    return {(1 + alpha * A) / a0, -2 * std::cos(w) / a0, (1 - alpha * A) / a0, 2 * std::cos(w) / a0,
            -(1 - alpha / A) / a0};
}
// |H| in dB at f Hz, with H = (a0 + a1 z + a2 z^2) / (1 - b1 z - b2 z^2) and z = e^(-j 2 pi f / 48 kHz).
double ResponseDB(const std::array<double, 5>& c, double f)
{
    const std::complex<double> z = std::exp(std::complex<double>(0.0, -2 * kPi * f / 48000.0));
    const std::complex<double> h = (c[0] + c[1] * z + c[2] * z * z) / (1.0 - c[3] * z - c[4] * z * z);
    return 20 * std::log10(std::abs(h));
}

class GraphicEQWidgets : public cRouterFixture
{
protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mScreen.reset();
        }
        mBank.reset();
        mGraph.reset();
        cRouterFixture::TearDown();
    }
    cGraphicEQWidget* MakeBank(eFaderStyle style, bool labels, int width = 800)
    {
        mBank = std::make_unique<cGraphicEQWidget>();
        mBank->resize(width, 250);
        mBank->show();
        mBank->Setup("Test GEQ Widget", kBands, style, labels);
        return mBank.get();
    }
    cGraphicEQFreqResponseGraph* MakeGraph(int width = 600, int height = 108)
    {
        mGraph = std::make_unique<cGraphicEQFreqResponseGraph>();
        mGraph->resize(width, height);
        mGraph->show();
        mGraph->Setup(QStringLiteral("Test"), kBands);
        return mGraph.get();
    }
    void Send(const char* object, UWORD method, const std::vector<UBYTE>& data)
    {
        if (!mScreen)
        {
            mScreen = std::make_unique<cRecordingListener>("GEQ Test Screen", 2);
        }
        mScreen->Send(Object(object).GetHandle(), method, data);
        Drain();
        QApplication::processEvents();
    }

    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cGraphicEQWidget> mBank;
    std::unique_ptr<cGraphicEQFreqResponseGraph> mGraph;
};
} // namespace

// 28 bands with labels on 800 pixels in the constant-Q look: 48 pixels kept for the scale, 26 for each fader.
// The faders' drivers are named per band and range over +-12 dB; the look is taken once.
TEST_F(GraphicEQWidgets, TheBankLaysItsFadersOutAndNamesTheirDrivers)
{
    cGraphicEQWidget* bank = MakeBank(FADER_STYLE_DBX2231_LARGE, true);
    EXPECT_EQ(bank->ReservedWidth(), 48);
    EXPECT_EQ(bank->GetFaderRowWidth(), 728);
    EXPECT_EQ(bank->GetFader(0)->minimumWidth(), 26);
    EXPECT_EQ(bank->GetLabel(15)->GetText(), "1k");
    EXPECT_EQ(bank->GetLabel(27)->GetText(), "16k");
    EXPECT_STREQ(bank->GetBandFaderNetObjectName(0), "Test GEQ Widget Fader 01");
    EXPECT_STREQ(bank->GetBandFaderNetObjectName(27), "Test GEQ Widget Fader 28");
    EXPECT_EQ(bank->GetBandFaderNetObjectName(28), nullptr);
    EXPECT_NE(Router()->FindObject("Test GEQ Widget Fader 28"), nullptr);
    EXPECT_NE(Router()->FindObject("Test GEQ Widget"), nullptr) << "the bank's own driver";
    EXPECT_EQ(bank->GetFaderDriver(3)->GetMaximum(), 0x8C00);
    EXPECT_TRUE(bank->GetFader(3)->IsAlwaysDrag());

    // The editor look keeps 34 pixels; the same look again changes nothing, even after a resize.
    bank->SetStyle(FADER_STYLE_DBX2231_EDITOR);
    EXPECT_EQ(bank->ReservedWidth(), 34);
    EXPECT_EQ(bank->GetFaderRowWidth(), (800 - 34) / 28 * 28);
    bank->resize(700, 250);
    QApplication::processEvents();
    bank->SetStyle(FADER_STYLE_DBX2231_EDITOR);
    EXPECT_EQ(bank->GetStyle(), FADER_STYLE_DBX2231_EDITOR);
    EXPECT_EQ(bank->GetFaderRowWidth(), (700 - 34) / 28 * 28) << "the resize laid it out";

    cLogCapture log;
    bank->Setup("Again", kBands, FADER_STYLE_DBX2231_LARGE, true);
    EXPECT_TRUE(log.Contains("Recalling Setup() of GEQ NYI"));
    EXPECT_EQ(Router()->FindObject("Again Fader 01"), nullptr);

    // Without labels nothing is kept for the scale.
    cGraphicEQWidget plain;
    plain.resize(560, 200);
    plain.Setup("Plain GEQ", kBands, FADER_STYLE_DBX2231_LARGE, false);
    EXPECT_EQ(plain.GetFaderRowWidth(), 560);
    EXPECT_EQ(plain.GetLabel(0), nullptr);
}

// Calls before Setup are logged and change nothing.
TEST_F(GraphicEQWidgets, TheBankRefusesWorkBeforeSetup)
{
    cLogCapture log;
    cGraphicEQWidget bank;
    bank.SetStyle(FADER_STYLE_DBX2231_LARGE);
    bank.SetBypassed(false);
    EXPECT_EQ(bank.GetBandFaderNetObjectName(0), nullptr);
    EXPECT_TRUE(log.Contains("Don't SetStyle() before Setup()"));
    EXPECT_TRUE(log.Contains("SetBypassed() called before Setup() (don't link before to Setup())"));
    EXPECT_TRUE(log.Contains("GetFaderDriver() called before Setup()"));
    EXPECT_EQ(bank.GetStyle(), cGraphicEQWidget::kNoStyle);
}

// The bank starts bypassed; its driver's in-switch byte sets every cap's display state; the unsupported methods
// log; disabling the bank frees the encoder.
TEST_F(GraphicEQWidgets, TheBanksDriverCarriesTheBypassState)
{
    cGraphicEQWidget* bank = MakeBank(FADER_STYLE_DBX2231_LARGE, true);
    EXPECT_TRUE(bank->IsBypassed());
    EXPECT_EQ(bank->GetFader(0)->GetDisplayState(), 0) << "the first bypass after Setup changes nothing";
    // The driver's byte is the EQ's in switch: out (0) bypasses.
    Send("Test GEQ Widget", cGraphicEQWidgetDriver::M_BYPASS, {0});
    EXPECT_EQ(bank->GetFader(0)->GetDisplayState(), 0);
    Send("Test GEQ Widget", cGraphicEQWidgetDriver::M_BYPASS, {1});
    EXPECT_FALSE(bank->IsBypassed());
    Send("Test GEQ Widget", cGraphicEQWidgetDriver::M_BYPASS, {0});
    for (int band : {0, 27})
    {
        EXPECT_EQ(bank->GetFader(band)->GetDisplayState(), 1) << band;
    }

    cLogCapture log;
    Send("Test GEQ Widget", cGraphicEQWidgetDriver::M_FLAT_SWITCH, {1});
    Send("Test GEQ Widget", cGraphicEQWidgetDriver::M_GRAPHIC_SET, {1});
    Send("Test GEQ Widget", cGraphicEQWidgetDriver::M_BAND_DATA, Record(3, {1, 0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("Graphic EQ Widget M_GEQ_FLAT_SWITCH NOT IMPLEMENTED"));
    EXPECT_TRUE(log.Contains("Graphic EQ Widget M_GEQ_GRAPHIC_SET NOT IMPLEMENTED"));
    EXPECT_TRUE(log.Contains("cGraphicEQWidgetBase::SetGraphData() not implemented! Override in subclass"));

    bank->setEnabled(false);
    EXPECT_TRUE(bank->GetFader(5)->IsExternalControlBlocked());
    bank->setEnabled(true);
    EXPECT_FALSE(bank->GetFader(5)->IsExternalControlBlocked());
}

// Type t gives looks 3 + 3t, 4 + 3t and 5 + 3t; another type is logged and gives the constant-Q looks.
TEST(GraphicEQTypeDriver, TypesGiveTheirLooks)
{
    const struct
    {
        int mType;
        int mLarge, mEditor, mOverview;
    } cases[] = {{0, 3, 4, 5}, {1, 6, 7, 8}, {2, 9, 10, 11}, {3, 12, 13, 14}, {4, 3, 4, 5}};
    for (const auto& c : cases)
    {
        cLogCapture log;
        const auto type = static_cast<eGEQType>(c.mType);
        EXPECT_EQ(cGraphicEQTypeDriver::GetFaderStyleFromGEQType(type), c.mLarge) << c.mType;
        EXPECT_EQ(cGraphicEQTypeDriver::GetEditorFaderStyleFromGEQType(type), c.mEditor) << c.mType;
        EXPECT_EQ(cGraphicEQTypeDriver::GetOverviewFaderStyleFromGEQType(type), c.mOverview) << c.mType;
        EXPECT_EQ(log.Count("UnhandledGEQType"), c.mType == 4 ? 3 : 0) << c.mType;
    }
}

// Band records through the graph's driver: every band's response and their sum at chosen columns match the
// biquad response computed here; a band of a0 = 1 is flat; a band of zeros reads -80 dB; a record of a band the
// graph does not have is dropped.
TEST_F(GraphicEQWidgets, TheGraphsCurvesFollowTheBiquadResponse)
{
    cGraphicEQFreqResponseGraph* graph = MakeGraph();
    ASSERT_NE(Router()->FindObject("Test GEQ Freq Response Graph"), nullptr);
    const char* driver = "Test GEQ Freq Response Graph";
    constexpr int W = 600;
    const auto columnHertz = [](int i) { return 22.5 * std::pow(1000.0, static_cast<double>(i) / (W - 1)); };
    for (const int i : {0, 299, 599})
    {
        EXPECT_NEAR(graph->ColumnFrequency(i), columnHertz(i), 1e-9 * columnHertz(i));
    }

    const std::array<double, 5> boost = Bell(1000.0, 9.0);
    const std::array<double, 5> cut = Bell(125.0, -6.0);
    Send(driver, cGraphicEQWidgetDriver::M_BAND_DATA, Record(15, boost));
    Send(driver, cGraphicEQWidgetDriver::M_BAND_DATA, Record(6, cut));
    Send(driver, cGraphicEQWidgetDriver::M_BAND_DATA, Record(0, {1, 0, 0, 0, 0}));
    for (const int i : {40, 250, 400, 520})
    {
        const double f = columnHertz(i);
        const double expected = ResponseDB(Quantised(boost), f) + ResponseDB(Quantised(cut), f);
        EXPECT_NEAR(graph->GetSumResponse(i), expected, 1e-9) << "column " << i;
        EXPECT_NEAR(graph->GetBandResponse(15, i), ResponseDB(Quantised(boost), f), 1e-9) << i;
        EXPECT_NEAR(graph->GetSumCurve(i), (24.0 - expected) * (108 / 54.0f) + 0.5, 1e-3) << i;
        EXPECT_EQ(graph->GetBandResponse(0, i), 0.0) << "a0 = 1 is flat";
    }
    // The peak of the boost at 1 kHz is close to +9 dB.
    int column1k = static_cast<int>(std::round(std::log10(1000.0 / 22.5) / 3.0 * (W - 1)));
    EXPECT_NEAR(graph->GetBandResponse(15, column1k), 9.0, 0.05);

    // A new record of a band replaces its response in the sum.
    Send(driver, cGraphicEQWidgetDriver::M_BAND_DATA, Record(15, {1, 0, 0, 0, 0}));
    EXPECT_NEAR(graph->GetSumResponse(400), ResponseDB(Quantised(cut), columnHertz(400)), 1e-9);
    Send(driver, cGraphicEQWidgetDriver::M_BAND_DATA, Record(20, {0, 0, 0, 0, 0}));
    EXPECT_EQ(graph->GetBandResponse(20, 100), -80.0);
    Send(driver, cGraphicEQWidgetDriver::M_BAND_DATA, Record(28, boost));
    Send(driver, cGraphicEQWidgetDriver::M_BAND_DATA, Record(255, boost));
    EXPECT_NEAR(graph->GetSumResponse(400), ResponseDB(Quantised(cut), columnHertz(400)) - 80.0, 1e-9);

    // A resize puts every band back to flat.
    graph->resize(500, 108);
    QApplication::processEvents();
    EXPECT_EQ(graph->GetSumResponse(100), 0.0);

    // The in switch reaches the graph: out is bypassed.
    Send(driver, cGraphicEQWidgetDriver::M_BYPASS, {1});
    EXPECT_FALSE(graph->IsBypassed());
    Send(driver, cGraphicEQWidgetDriver::M_BYPASS, {0});
    EXPECT_TRUE(graph->IsBypassed());
}

// Grid lines and bars stand at x = (code(f) - code(22.5)) x W / (code(22500) - code(22.5)), with the frequency
// codes trunc(log2(f / 4) x 4608) computed here.
TEST_F(GraphicEQWidgets, TheBandAxisFollowsTheFrequencyCodes)
{
    cGraphicEQFreqResponseGraph* graph = MakeGraph(720, 120);
    const auto code = [](double f) { return static_cast<float>(std::trunc(std::log2(f / 4.0) * 4608.0)); };
    for (const double f : {31.25, 1000.0, 16000.0})
    {
        const float expected = (code(f) - code(22.5)) * 720.0f / (code(22500.0) - code(22.5));
        EXPECT_FLOAT_EQ(graph->BandX(f), expected) << f;
    }
    const double x1k = std::floor((code(1000.0) - code(22.5)) * 720.0f / (code(22500.0) - code(22.5)) + 0.5);
    EXPECT_EQ(graph->GetBarRect(15), QRectF(x1k - 1, 0, 3, 120 - 16));
}

// The analyser's meter m shows band m - 2: meters outside are ignored; after a reset the first level shows at
// once, later falls go at most 3 dB a value, rises at once; levels stay within -48..0 dB.
TEST_F(GraphicEQWidgets, TheAnalyserBarsRiseAtOnceAndFallThreeDBAValue)
{
    cGraphicEQFreqResponseGraph* graph = MakeGraph();
    graph->NewMeterValue(1, -256);
    graph->NewMeterValue(30, -256);
    for (int band = 0; band < kBands; ++band)
    {
        EXPECT_FALSE(graph->HasLevel(band)) << band;
    }
    graph->NewMeterValue(2, -40 * 256);
    EXPECT_EQ(graph->GetShownLevel(0), -40 * 256) << "the first level is taken as is";
    graph->NewMeterValue(2, -10 * 256);
    EXPECT_EQ(graph->GetShownLevel(0), -10 * 256);
    graph->NewMeterValue(2, -30 * 256);
    EXPECT_EQ(graph->GetShownLevel(0), -13 * 256) << "falls 3 dB";
    graph->NewMeterValue(29, 6 * 256);
    EXPECT_EQ(graph->GetShownLevel(27), 0) << "above 0 dB a full bar";
    graph->NewMeterValue(28, -60 * 256);
    EXPECT_EQ(graph->GetShownLevel(26), -12288) << "below -48 dB an empty bar";
    graph->ResetLevels();
    EXPECT_FALSE(graph->HasLevel(0));
    EXPECT_EQ(graph->GetShownLevel(0), cGraphicEQFreqResponseGraph::kLevelOff);
    graph->NewMeterValue(2, -40 * 256);
    EXPECT_EQ(graph->GetShownLevel(0), -40 * 256);
    // The picture is made without a fault for every layer.
    graph->SetFillSeparateCurves(true);
    QApplication::processEvents();
    EXPECT_FALSE(graph->grab().isNull());
}

// The parametric EQ graph and its driver: the curves follow the analogue transfer functions of the band types,
// values travel through the driver without echo, and the handles are picked and dragged inside their limits.

#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "kit/LogCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include "ComponentsTestSupport.h"

#include <cmath>
#include <complex>
#include <atomic>
#include <memory>
#include <thread>

namespace
{
constexpr int kWidth = 400;
constexpr int kHeight = 200; // 5 pixels per dB on the +-20 dB axis
constexpr double kPi = 3.141592654;
using tComplex = std::complex<double>;

double Hz(UWORD code)
{
    return 4.0 * std::pow(2.0, code / 4608.0);
}
// A band's magnitude in dB at f Hz, from the band's analogue transfer function H(s), s = j 2 pi f.
double BandDB(int type, double gainDB, double f0, double qTable, double f)
{
    const tComplex s(0.0, 2 * kPi * f);
    const double w0 = 2 * kPi * f0;
    const double A = std::pow(10.0, gainDB / 20.0);
    const double k = kPi / qTable;
    const double c = (A - 1) / (A + 1);
    tComplex h;
    switch (type)
    {
    case 1: h = (s + 2 * kPi * w0 * A / (A + 1)) / (s + 2 * kPi * w0 / (A + 1)); break;
    case 2: h = (s * 2.0 * kPi * A / (A + 1) + w0) / (s * 2.0 * kPi / (A + 1) + w0); break;
    case 3: h = w0 * w0 / (s * s + s * w0 * std::sqrt(2.0) + w0 * w0); break;
    case 4: h = s * s / (s * s + s * w0 * std::sqrt(2.0) + w0 * w0); break;
    default: h = (s * s + s * w0 * (k + k * c) + w0 * w0) / (s * s + s * w0 * (k - k * c) + w0 * w0); break;
    }
    return 20 * std::log10(std::abs(h));
}

class ParametricGraph : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mEQ = std::make_unique<cRecordingListener>("EQ", 64);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mGraph.reset();
            mEQ.reset();
        }
        cRouterFixture::TearDown();
    }
    void Make(cParametricWidget::ePEQModes mode)
    {
        mGraph = std::make_unique<cParametricWidget>();
        mGraph->resize(kWidth, kHeight);
        mGraph->Setup("Test PEQ Graph Widget", mode, "Test HPF Graph Widget");
        Drain();
    }
    // The EQ's side hears every parameter of the driver.
    void Listen()
    {
        for (UWORD method = 0x1006; method < 0x1006 + 7 * mGraph->GetNumberOfBands(); ++method)
        {
            mEQ->ListenTo(*mGraph->GetDriver(), method);
        }
        Drain();
        mEQ->Clear();
    }
    void Receive(UWORD method, const std::vector<UBYTE>& data)
    {
        mEQ->Send(mGraph->GetDriver()->GetHandle(), method, data);
        Drain();
    }
    static std::vector<UBYTE> Word(UWORD value) { return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)}; }
    QPoint HandleOf(int band) const
    {
        const sBandHandle h = band < 0 ? mGraph->GetPreampHPFBand()->GetHandle() : mGraph->GetBand(band)->GetHandle();
        return QPoint(h.mX, h.mY);
    }
    void Drag(const QPoint& from, const QPoint& to)
    {
        SendMouse(mGraph.get(), QEvent::MouseButtonPress, from);
        SendMouse(mGraph.get(), QEvent::MouseMove, (from + to) / 2);
        SendMouse(mGraph.get(), QEvent::MouseMove, to);
        SendMouse(mGraph.get(), QEvent::MouseButtonRelease, to);
    }

    std::unique_ptr<cRecordingListener> mEQ;
    std::unique_ptr<cParametricWidget> mGraph;
};
} // namespace

// Each mode makes its bands with their types, ranges and dB axis; a second Setup, a band past the count and a
// missing high-pass band are logged.
TEST_F(ParametricGraph, SetupMakesTheBandsOfTheModeOnce)
{
    const struct
    {
        cParametricWidget::ePEQModes mMode;
        int mBands;
        bool mHPF;
        int mBottom, mTop;
        UBYTE mFirstType;
        UWORD mFirstMaximum;
    } cases[] = {{cParametricWidget::PEQ_MODE_CHANNEL, 4, true, -20, 20, 1, 26007},
                 {cParametricWidget::PEQ_MODE_FOUR_BANDS, 4, false, -20, 20, 1, 26007},
                 {cParametricWidget::PEQ_MODE_SIDE_CHAIN, 2, false, -25, 6, 4, 47406},
                 {cParametricWidget::PEQ_MODE_HPF_ONLY, 0, true, -25, 6, 0, 0},
                 {cParametricWidget::PEQ_MODE_TALKBACK, 1, false, -25, 6, 4, 41314}};
    for (const auto& c : cases)
    {
        cLogCapture log;
        Make(c.mMode);
        EXPECT_EQ(mGraph->GetNumberOfBands(), c.mBands) << c.mMode;
        EXPECT_EQ(mGraph->GetDriver() != nullptr, c.mBands > 0) << c.mMode;
        EXPECT_EQ(mGraph->GetHPFDriver() != nullptr, c.mHPF) << c.mMode;
        EXPECT_EQ(mGraph->GetBottomDB(), c.mBottom);
        EXPECT_EQ(mGraph->GetTopDB(), c.mTop);
        EXPECT_EQ(mGraph->GetEQType(0), c.mFirstType);
        EXPECT_EQ(mGraph->GetFreqRangeMax(0), c.mFirstMaximum);
        EXPECT_EQ(mGraph->objectName(), c.mHPF ? "Test HPF Graph Widget" : "Test PEQ Graph Widget");
        EXPECT_EQ(log.Count("Band out of range!"), c.mBands == 0 ? 2 : 0);
        log.Clear();
        EXPECT_EQ(mGraph->GetPreampHPFBand() != nullptr, c.mHPF);
        EXPECT_EQ(log.Contains("HPF not available - will return null!"), !c.mHPF);
        mGraph->Setup("Again", c.mMode, nullptr);
        EXPECT_TRUE(log.Contains("Trying to setup Again on a previously set up cParametricWidget!"));
        {
            cRegistryLocker lock;
            mGraph.reset();
        }
    }
    Make(cParametricWidget::PEQ_MODE_CHANNEL);
    cLogCapture log;
    mGraph->SetGain(4, 256);
    EXPECT_EQ(mGraph->GetGraphGain(4), 0);
    EXPECT_EQ(log.Count("Band out of range!"), 2);
    mGraph->ExternalSelectPEQBand(4);
    EXPECT_TRUE(log.Contains("Unhandled band:4"));
    EXPECT_EQ(mGraph->GetSelectedBand(), -2);
}

// Every band type's curve is its transfer function's magnitude in each column; a bell peaks at its gain, the
// sum is the bands' sum without the high-pass band, and every Butterworth high-pass is 3 dB down at its corner.
TEST_F(ParametricGraph, CurvesFollowTheTransferFunctionsOfTheBandTypes)
{
    Make(cParametricWidget::PEQ_MODE_CHANNEL);
    const struct
    {
        UBYTE mType;
        double mGain;
        UWORD mFrequency;
        UWORD mQ;
    } bands[] = {{1, -6.0, 20000, 0}, {0, 9.0, 30000, 5 << 8}, {3, 0.0, 45000, 0}, {2, 4.5, 50000, 0}};
    for (UBYTE b = 0; b < 4; ++b)
    {
        mGraph->SetEQType(b, bands[b].mType);
        mGraph->SetGain(b, static_cast<GAIN>(bands[b].mGain * 256));
        mGraph->SetFreq(b, bands[b].mFrequency);
        mGraph->SetQ(b, bands[b].mQ);
    }
    mGraph->SetHPFFrequency(30000);
    mGraph->UpdateCurves();
    const double qTable[] = {0.92, 1.415, 0.92, 0.92};
    for (int column : {0, 57, 133, 260, 399})
    {
        const int code = 10699 + column * (56621 - 10699) / kWidth;
        double sum = 0.0;
        for (UBYTE b = 0; b < 4; ++b)
        {
            const double expected =
                BandDB(bands[b].mType, bands[b].mGain, Hz(bands[b].mFrequency), qTable[b], Hz(static_cast<UWORD>(code)));
            EXPECT_NEAR(mGraph->GetBand(b)->GetResponse()[static_cast<size_t>(column)], expected, 1e-6) << column;
            sum += expected;
        }
        EXPECT_NEAR(mGraph->GetSummedResponse()[static_cast<size_t>(column)], sum, 1e-6) << column;
    }
    EXPECT_NEAR(mGraph->GetBand(1)->MagnitudeDB(2 * kPi * Hz(30000)), 9.0, 1e-9);
    for (int type = 0; type < 3; ++type)
    {
        mGraph->SetHPFType(type);
        EXPECT_NEAR(mGraph->GetPreampHPFBand()->MagnitudeDB(2 * kPi * Hz(30000)), -3.0103, 1e-3) << type;
    }
    for (UBYTE b = 0; b < 4; ++b)
    {
        mGraph->SetGain(b, 0);
        mGraph->SetEQType(b, 0);
    }
    mGraph->UpdateCurves();
    for (double dB : mGraph->GetSummedResponse())
    {
        ASSERT_NEAR(dB, 0.0, 1e-9) << "flat bands sum to the 0 dB line";
    }
}

// Received values reach the graph and are not sent back (a gain of 0 shows as off); a drag sends one gain and
// one frequency per tick however many moves it had; a received range moves the limits and is not sent back;
// the bypass byte 2 bypasses; constant Q and Q ranges are logged.
TEST_F(ParametricGraph, TheDriverCarriesValuesBothWaysWithoutEcho)
{
    Make(cParametricWidget::PEQ_MODE_CHANNEL);
    Listen();
    mGraph->GetDriver()->SendAll();
    Drain();
    ASSERT_EQ(mEQ->Messages().size(), 16u) << "gain, frequency, Q and range of four bands";
    EXPECT_EQ(mEQ->Messages()[3].mMethod, 0x1006 + 20);
    EXPECT_EQ(mEQ->Messages()[3].GetUWORD(0), 10699);
    EXPECT_EQ(mEQ->Messages()[3].GetUWORD(2), 26007);
    mEQ->Clear();

    Receive(0x1006 + 1, Word(0));
    Receive(0x1006 + 4 + 1, Word(25000));
    Receive(0x1006 + 8 + 1, Word(0x0300));
    Receive(0x1006 + 12 + 3, {3});
    Receive(0x1006 + 20 + 1, {0x40, 0x00, 0x80, 0x00});
    EXPECT_EQ(mGraph->GetGraphGain(1), static_cast<GAIN>(0x8001));
    EXPECT_EQ(mGraph->GetGraphFreq(1), 25000);
    EXPECT_EQ(mGraph->GetGraphQ(1), 0x0300);
    EXPECT_EQ(mGraph->GetEQType(3), 3);
    EXPECT_FALSE(mGraph->GetBand(3)->HasGain());
    EXPECT_EQ(mGraph->GetBand(1)->GetHandle().mXMinimum, mGraph->GetPlot().XOfCode(0x4000));
    Tick();
    Drain();
    EXPECT_TRUE(mEQ->Messages().empty()) << "nothing received goes back";

    Receive(0x1006 + 1, Word(0x8000));
    const QPoint from = HandleOf(1);
    SendMouse(mGraph.get(), QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 6; ++step)
    {
        SendMouse(mGraph.get(), QEvent::MouseMove, from + QPoint(3 * step, -5 * step));
    }
    Tick();
    Drain();
    ASSERT_EQ(mEQ->Messages().size(), 2u);
    EXPECT_EQ(mEQ->Messages()[0].mMethod, 0x1006 + 1);
    EXPECT_EQ(mEQ->Messages()[0].GetUWORD(0), SWORDToUWORD(mGraph->GetGraphGain(1)));
    EXPECT_EQ(mEQ->Messages()[1].mMethod, 0x1006 + 5);
    EXPECT_EQ(mEQ->Messages()[1].GetUWORD(0), mGraph->GetGraphFreq(1));

    Receive(cParametricWidgetDriver::kBypass, {2});
    EXPECT_TRUE(mGraph->IsBypassed());
    cLogCapture log;
    Receive(0x1006 + 16, Word(1));
    Receive(0x1006 + 24, Word(1));
    EXPECT_TRUE(log.Contains("PEQ Graph Driver ConstQ. Handling NYI"));
    EXPECT_TRUE(log.Contains("PEQ Graph Driver QRanges. Handling NYI"));
}

// Values arrive through the driver on the dispatch thread while the GUI thread resizes and paints the graph: each
// handle ends where the last values place it on the last plot, and the thread checker finds no race.
TEST_F(ParametricGraph, ValuesFromTheDispatchThreadPlaceTheHandlesWhileTheGraphIsResized)
{
    Make(cParametricWidget::PEQ_MODE_FOUR_BANDS);
    mGraph->show();
    constexpr int kSteps = 200;
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        for (int i = 0; i < kSteps; ++i)
        {
            {
                cRegistryLocker lock;
                const UWORD handle = mGraph->GetDriver()->GetHandle();
                mEQ->Send(handle, 0x1006 + 1, Word(SWORDToUWORD(static_cast<SWORD>((i % 31 - 15) * 256))));
                mEQ->Send(handle, 0x1006 + 4 + 1, Word(static_cast<UWORD>(20000 + (i % 50) * 100)));
            }
            DrainMessages(1000);
        }
        done = true;
    });
    int width = kWidth;
    do
    {
        width = width == kWidth ? kWidth / 2 : kWidth;
        mGraph->resize(width, kHeight);
        mGraph->grab();
    } while (!done);
    dispatch.join();
    // The last values: gain (199 % 31 - 15) dB = -2 dB, frequency code 20000 + 49 x 100.
    EXPECT_EQ(mGraph->GetGraphGain(1), -2 * 256);
    EXPECT_EQ(mGraph->GetGraphFreq(1), 24900);
    ASSERT_EQ(mGraph->GetPlot().mWidth, width);
    EXPECT_EQ(HandleOf(1), QPoint(mGraph->GetPlot().XOfCode(24900), mGraph->GetPlot().YOfGain(-2 * 256)));
}

// A drag sets the gain from the row, (top - y / pixels per dB) x 256 cut, and the frequency from the column,
// lowest + x (highest - lowest) / width; past the limits the handle stops and the values take the range ends.
// A band without gain keeps its height.
TEST_F(ParametricGraph, DraggedHandlesGiveTheValuesOfTheirPlaceInsideTheLimits)
{
    Make(cParametricWidget::PEQ_MODE_CHANNEL);
    mGraph->SetFreq(1, 25000);
    mGraph->SetGain(1, 0);
    const QPoint from = HandleOf(1);
    EXPECT_EQ(from, QPoint(kWidth * (25000 - 10699) / (56621 - 10699), 100));
    Drag(from, QPoint(144, 70));
    EXPECT_EQ(mGraph->GetSelectedBand(), 1);
    EXPECT_EQ(mGraph->GetGraphGain(1), static_cast<GAIN>(std::trunc((20.0 - 70 / 5.0) * 256)));
    EXPECT_EQ(mGraph->GetGraphFreq(1), 10699 + 144 * (56621 - 10699) / kWidth);

    Drag(QPoint(144, 70), QPoint(399, 0));
    EXPECT_EQ(HandleOf(1), QPoint(mGraph->GetPlot().XOfCode(36707), mGraph->GetPlot().YOfDB(15.0)));
    EXPECT_EQ(mGraph->GetGraphFreq(1), 36707);
    EXPECT_EQ(mGraph->GetGraphGain(1), 15 * 256);

    mGraph->SetEQType(2, 3);
    mGraph->SetFreq(2, 45000);
    const QPoint low = HandleOf(2);
    Drag(low, low + QPoint(10, -40));
    EXPECT_EQ(HandleOf(2).y(), low.y()) << "a low-pass keeps its height";
    EXPECT_EQ(mGraph->GetGraphGain(2), 0);
}

// The nearest handle within 32 pixels is picked, the earlier one on a tie and the high-pass band against band
// 0; with no parametric bands any touch takes the high-pass band; a disabled graph ignores touches.
TEST_F(ParametricGraph, ATouchPicksTheNearestHandle)
{
    Make(cParametricWidget::PEQ_MODE_CHANNEL);
    mGraph->SetFreq(0, 15000);
    mGraph->SetHPFFrequency(15000);
    mGraph->SetFreq(1, 20000);
    mGraph->SetFreq(2, 40000);
    mGraph->SetFreq(3, 50000);
    for (UBYTE b = 0; b < 4; ++b)
    {
        mGraph->SetGain(b, 0);
    }
    int selected = -3;
    QObject::connect(mGraph.get(), &cParametricWidget::PEQBandSelected, [&](SBYTE band) { selected = band; });
    QObject::connect(mGraph.get(), &cParametricWidget::HPFBandSelected, [&] { selected = -1; });
    const auto press = [&](const QPoint& point) {
        selected = -3;
        SendMouse(mGraph.get(), QEvent::MouseButtonPress, point);
        SendMouse(mGraph.get(), QEvent::MouseButtonRelease, point);
    };
    press(HandleOf(0));
    EXPECT_EQ(selected, -1) << "the high-pass band wins the tie against band 0";
    mGraph->SetFreq(1, 33000);
    mGraph->SetFreq(2, 33000);
    press(HandleOf(2) + QPoint(0, 20));
    EXPECT_EQ(selected, 1) << "two handles at one distance: the lower-numbered band";
    press(HandleOf(3) + QPoint(0, 60));
    EXPECT_EQ(selected, -3) << "too far from every handle";
    EXPECT_EQ(mGraph->GetSelectedBand(), -2);
    mGraph->setEnabled(false);
    press(HandleOf(3));
    EXPECT_EQ(selected, -3);

    {
        cRegistryLocker lock;
        mGraph.reset();
    }
    Make(cParametricWidget::PEQ_MODE_HPF_ONLY);
    QObject::connect(mGraph.get(), &cParametricWidget::HPFBandSelected, [&] { selected = -1; });
    press(QPoint(390, 190));
    EXPECT_EQ(selected, -1);
    mGraph->SetHPFFrequency(20000);
    Drag(QPoint(390, 190), QPoint(0, 0));
    EXPECT_EQ(mGraph->GetHPFFrequency(), cHPFBand::kLowestCode) << "dragged past its left limit";
}

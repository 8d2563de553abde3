// The meters against the whole engine on the simulated DSP board: meter words set on the board reach the widgets
// through the engine's metering sources and the "Metering Repeater", as on the console.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Shared/MeteringUtility.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"
#include "Oru-Core/Components/Frames/RTAWidget.h"

#include "../../Metering/MeteringRepeaterFixture.h"
#include "MeterTestSupport.h"
#include "kit/EngineMeterWords.h"

namespace
{
class MetersEngineTest : public cMeteringRepeaterFixture
{
protected:
    void TearDown() override
    {
        mRTA.reset();
        mBankSwitcher.reset();
        cMeteringRepeaterFixture::TearDown();
    }

    GAIN EngineLevel(int entry) const
    {
        auto* sources = static_cast<cMardoMeteringSources*>(
            Router()->FindObject(ObjectName(OBJECT_METERING_SOURCES)));
        return sources ? sources->GetLevel(entry) : GAIN_OFF;
    }

    // The analyser with the surface's show-peak-band setting on.
    void MakeRTA()
    {
        mBankSwitcher = std::make_unique<cRecordingListener>("Bank Switcher Manager", 16);
        mRTA = std::make_unique<cRTAWidget>();
        mRTA->Setup(QStringLiteral("HomeScreen"), cRTAWidget::kBands);
        LinkAll(1000);
        mBankSwitcher->InformByte(0x1009, 1);
        Drain();
    }
    std::vector<int> Highlighted() const { return HighlightedBands(*mRTA); }

    std::unique_ptr<cRecordingListener> mBankSwitcher;
    std::unique_ptr<cRTAWidget> mRTA;
};
} // namespace

// A meter word of input 5 on the board becomes the engine's level, the repeater's parameter of that meter point
// and the bar's height on the meter's linear scale.
TEST_F(MetersEngineTest, AMeterWordOnTheBoardSetsTheBarHeight)
{
    constexpr int kEntry = 5;
    const sMeterPoint point = MakeMeterPoint(METER_INPUT_POST_DIGITAL_ATTEN, kEntry);
    ASSERT_EQ(point.GetParamPoint(), 0x100D + kEntry);
    cMeterWidget meter;
    meter.resize(7, 152);
    meter.Setup("Input 5 Meter", -7680, 4608, 0, nullptr, 0x7FFF, -768);
    meter.LinkToMeterPoint(point, 0);
    LinkAll(200);
    ASSERT_EQ(meter.GetMaxPixels(), 150);

    int dsp = 0;
    int word = 0;
    ASSERT_TRUE(FindMeterWord(kEntry, &dsp, &word));
    // The first reading is shown as it is, a louder one at once (attack jumps), a quieter one 3 dB lower.
    mBoard->SetMeterWord(dsp, word, 0x100000);
    EngineCycle();
    const GAIN first = EngineLevel(kEntry);
    EXPECT_EQ(meter.GetMeterLevel(), first);
    mBoard->SetMeterWord(dsp, word, 0x7FFFFF);
    EngineCycle();
    const GAIN loudest = EngineLevel(kEntry);
    ASSERT_GT(loudest, first);
    EXPECT_EQ(meter.GetMeterLevel(), loudest);
    EXPECT_EQ(meter.GetBar()->GetLevelInPixels(), ExpectedLinearPixels(loudest, -7680, 4608, 150));
    mBoard->SetMeterWord(dsp, word, 0x000400);
    EngineCycle();
    ASSERT_LT(EngineLevel(kEntry), loudest - 768);
    EXPECT_EQ(meter.GetMeterLevel(), loudest - 768);
    // The last word is far quieter: the meter falls 3 dB per cycle until it reaches it.
    const GAIN target = EngineLevel(kEntry);
    int cycles = 0;
    while (meter.GetMeterLevel() != target && cycles < 100)
    {
        const int before = meter.GetMeterLevel();
        EngineCycle();
        EXPECT_EQ(meter.GetMeterLevel(), std::max<int>(target, before - 768));
        ++cycles;
    }
    EXPECT_EQ(meter.GetMeterLevel(), target);
    EXPECT_EQ(meter.GetBar()->GetLevelInPixels(), ExpectedLinearPixels(target, -7680, 4608, 150));

    mBoard->SetMeterWord(dsp, word, 0x100000);
    meter.ResetLevel();
    EngineCycle();
    const GAIN loud = EngineLevel(kEntry);
    EXPECT_EQ(meter.GetMeterLevel(), loud);
    EXPECT_EQ(meter.GetBar()->GetLevelInPixels(), ExpectedLinearPixels(loud, -7680, 4608, 150));
    EXPECT_GT(meter.GetBar()->GetLevelInPixels(), 0);
}

// A band of the analyser holds its peak line for 25 metering cycles of a falling signal, then drops it to the
// level of the 26th; a louder cycle replaces it at once.
TEST_F(MetersEngineTest, TheAnalyserHoldsItsPeaksForTwentyFiveCycles)
{
    MakeRTA();
    cPeakHoldMeterWidget& band = *mRTA->GetLeftMeters()[4];
    const auto cycle = [this](GAIN level) { SendBlockWith(0x100A, {{4, level}}); };
    cycle(-1000);
    EXPECT_EQ(band.GetHeldPeak(), -1000);
    for (int k = 1; k < 25; ++k)
    {
        cycle(static_cast<GAIN>(-1000 - 100 * k));
        ASSERT_EQ(band.GetHeldPeak(), -1000) << k;
    }
    EXPECT_EQ(band.GetMeterLevel(), -3400);
    cycle(-3500);
    EXPECT_EQ(band.GetHeldPeak(), -3500);
    EXPECT_EQ(band.GetBar()->GetPeakInPixels(), ExpectedLinearPixels(-3500, -12288, 0, 78));
    cycle(-200);
    EXPECT_EQ(band.GetHeldPeak(), -200);
    EXPECT_EQ(mRTA->GetRightMeters()[4]->GetHeldPeak(), GAIN_OFF);
}

// The repeater names the loudest band of each block; the analyser highlights it and moves the highlight with it.
// A silent spectrum names band 0 and highlights nothing.
TEST_F(MetersEngineTest, TheAnalyserHighlightsTheLoudestBand)
{
    MakeRTA();
    SendBlockWith(0x100A, {});
    RunPostedEvents();
    EXPECT_EQ(Highlighted(), std::vector<int>{});

    SendBlockWith(0x100A, {{5, -3000}, {31 + 9, -500}, {12, -2000}});
    RunPostedEvents();
    EXPECT_EQ(Highlighted(), std::vector<int>{9});
    SendBlockWith(0x100A, {{5, -3000}, {31 + 12, -400}});
    RunPostedEvents();
    EXPECT_EQ(Highlighted(), std::vector<int>{12});

    mBankSwitcher->InformByte(0x1009, 0);
    Drain();
    RunPostedEvents();
    EXPECT_EQ(Highlighted(), std::vector<int>{});
}

// Linked to a compressor's meter point, the histogram first shows the repeater's kept history of it, oldest first,
// then adds every new reading at the right.
TEST_F(MetersEngineTest, TheHistogramDrawsTheRepeatersHistory)
{
    const sMeterPoint point = MakeMeterPoint(METER_INPUT_GATE_GR, 3);
    ASSERT_EQ(point.GetParamPoint(), 0x118D + 3);
    for (int k = 0; k < 40; ++k)
    {
        SendBlockWith(0x1004, {{3, static_cast<GAIN>(-150 * k)}});
    }
    cHistogramWidget histogram;
    histogram.Setup("Gate GR Histogram", -6400, 0);
    histogram.LinkToMeter(point, 0);
    std::vector<SWORD> expected;
    for (GAIN level : mRepeater->CopyMeteringCache(point.GetParamPoint()))
    {
        expected.push_back(static_cast<SWORD>(histogram.LevelToPixels(level)));
    }
    ASSERT_EQ(expected.size(), 40u);
    EXPECT_EQ(histogram.GetInner()->History(), expected);
    EXPECT_EQ(expected.front(), 0);
    EXPECT_EQ(expected.back(), histogram.LevelToPixels(-150 * 39));

    LinkAll(200);
    SendBlockWith(0x1004, {{3, -6400}});
    const std::vector<SWORD> history = histogram.GetInner()->History();
    ASSERT_EQ(history.size(), 41u);
    EXPECT_EQ(history.back(), histogram.GetMaxPixels());
}

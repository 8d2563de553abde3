/*
 * Tests the strip behind a surface position: the texts and bar values it displays, and how its
 * state travels between the network, the strip and the positions showing it. Most tests connect
 * one bare strip to two positions and let a peer both send it parameters and record what it
 * publishes. Received values must reach every connected position, while values set by direct calls
 * must also be published. Messages are queued, so results are read only after a Drain. Tests of
 * what the manager tells its strips use an input strip of the bank instead.
 */
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/StripValueTexts.h"
#include "StripModelFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// A strip of the base alone, with the two properties its strip types set.
class cPlainStrip : public cChannelStripControl
{
public:
    cPlainStrip(eChannelStripType type, UBYTE number, cBankSwitcherManager* manager)
        : cChannelStripControl("Surface Strip, Test", type, number, manager)
    {
    }
    // Only assigns the inherited flag and sends nothing. Positions already connected learn of such
    // a change when the strip next sends them its state, as by another Connect.
    void SetStereo(bool stereo) { mStereo = stereo; }
    void SetHasPreamp(bool preamp) { mHasPreamp = preamp; }
};

class ChannelStripControlTest : public cStripModelFixture
{
protected:
    // A strip shown at the left bank's first two positions, and a peer that hears what it publishes.
    void MakeStrip(eChannelStripType type = STRIP_INPUT, UBYTE number = 4)
    {
        // The manager and its banks must exist first: the strip is constructed with the manager,
        // and the positions are taken from the left bank.
        Make();
        mStrip = std::make_unique<cPlainStrip>(type, number, mManager.get());
        mFirst = mManager->GetBankSwitcher(BANK_LEFT)->GetListener(0);
        mSecond = mManager->GetBankSwitcher(BANK_LEFT)->GetListener(1);
        // Both positions already show input strips after Make; connecting takes them over. The
        // third position keeps its input, and later tests rely on that.
        mStrip->Connect(mFirst);
        mStrip->Connect(mSecond);
        // The loop includes kPreampSafe, so the peer listens to every method number from kLevel up
        // to it, the DCA assigns among them.
        for (UWORD method = cChannelStripControl::kLevel; method <= cChannelStripControl::kPreampSafe; ++method)
        {
            mPeer->ListenTo(*mStrip, method);
        }
        Drain();
        // Whatever the connecting and listening produced is dropped, so Published counts only what
        // the test itself causes.
        mPeer->Clear();
    }
    void Send(UWORD method, std::vector<UBYTE> data)
    {
        mPeer->Send(mStrip->GetHandle(), method, data);
        Drain();
    }
    // Drains first because a direct call on the strip only queues its messages. The count is a
    // running total since the peer was last cleared, not since the previous call.
    size_t Published(UWORD method)
    {
        Drain();
        return mPeer->WithMethod(method).size();
    }
    void TearDown() override
    {
        // The strip was given a raw pointer to the manager, so it is destroyed before the fixture
        // is taken down.
        mStrip.reset();
        cStripModelFixture::TearDown();
    }

    std::unique_ptr<cPlainStrip> mStrip;
    // Borrowed from the bank; the test must not delete them.
    cChannelListener* mFirst = nullptr;
    cChannelListener* mSecond = nullptr;
};

// Wraps the buffer-filling functions so that tables can compare strings. The local buffer is
// copied into the returned string.
std::string Text(void (*make)(UWORD, char*, size_t), UWORD value)
{
    char text[StripValueTexts::kTextSize];
    make(value, text, sizeof text);
    return text;
}
} // namespace

TEST(StripValueTexts, LevelPanAndFrequencyTexts)
{
    struct sCase
    {
        void (*mMake)(UWORD, char*, size_t);
        UWORD mValue;
        const char* mText;
    };
    // The pan centre is 37 and the number is the distance from it, so 40 gives R 3. The frequency
    // rows fit 4 x 2^(code / 4608) Hz: 23040 / 4608 is 5, giving 128, and 36864 / 4608 is 8,
    // giving 1024, shown as 1.02k.
    const sCase cases[] = {
        {StripValueTexts::LevelText, 0, "-Inf "},
        {StripValueTexts::LevelText, 0x8000 + 13, "  0.0"},  // +0.05 dB
        {StripValueTexts::LevelText, 0x8000 - 38, "  0.0"},  // -0.15 dB, never "-0.0"
        {StripValueTexts::LevelText, 0x8000 + 26, "  0.0"},  // +0.10 dB: still inside the zero band
        {StripValueTexts::LevelText, 0x8000 - 52, " -0.2"},  // -0.203 dB truncates to -0.2
        {StripValueTexts::LevelText, 0x8000 - 2560, "-10.0"},
        {StripValueTexts::LevelText, 0x8000 + 2559, "  9.9"}, // 9.996 dB truncates, not rounds
        {StripValueTexts::PanText, 37, "    0"},
        {StripValueTexts::PanText, 0, "L  37"},
        {StripValueTexts::PanText, 74, "R  37"},
        {StripValueTexts::PanText, 40, "R   3"},
        {StripValueTexts::FrequencyText, 0, "4.0"},
        {StripValueTexts::FrequencyText, 23040, "128"},   // 4 x 2^5
        {StripValueTexts::FrequencyText, 36864, "1.02k"}, // 4 x 2^8 = 1024 Hz
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Text(c.mMake, c.mValue), c.mText) << c.mValue;
    }
    // Every level text agrees with the rule computed here: dB truncated to tenths, (-0.2, 0.1] shown as zero.
    for (int code = 1; code <= 0xFFFF; code += 97)
    {
        // One dB is 256 steps, so a tenth is 25.6. Code 0x8000 - 52 gives -2.03, truncated to -2
        // and shown as -0.2. Code 0 is left out of the loop because it has the text -Inf.
        double tenths = std::trunc((code - 0x8000) / 25.6);
        // After truncation only -1, 0 and 1 tenths fall in the band. Assigning 0 also removes the
        // negative zero that truncating a small negative number leaves, which would print as
        // "-0.0".
        if (tenths > -2 && tenths <= 1)
        {
            tenths = 0;
        }
        char expected[16];
        std::snprintf(expected, sizeof expected, "%5.1f", tenths / 10.0);
        // An ASSERT stops at the first wrong code instead of reporting hundreds of samples.
        ASSERT_EQ(Text(StripValueTexts::LevelText, static_cast<UWORD>(code)), expected) << code;
    }
}

TEST(StripValueTexts, BarValuesFollowTheRangeFormula)
{
    struct sCase
    {
        UWORD mValue, mLow, mHigh;
        bool mLevel;
    };
    // The first two rows must agree: as levels, 0x700F and 0x7000 both count as 0x7000, and 6144 /
    // 12801 x 15 = 7.2 gives 7. The rows at the top of their range give 14.
    const sCase cases[] = {{0x7000, 0x5800, 0x8A00, true}, {0x700F, 0x5800, 0x8A00, true}, {37, 0, 74, false},
                           {0x8A00, 0x5800, 0x8A00, true}, {0xBC00, 0x8500, 0xBC00, false}, {0x9000, 0x5200, 0x9200, false}};
    for (const sCase& c : cases)
    {
        const double v = c.mLevel ? (c.mValue & 0xFFF0) : c.mValue;
        // The + 1 in the divisor keeps the top of the range below 15: 12800 / 12801 x 15 truncates
        // to 14.
        const int expected = static_cast<int>((v - c.mLow) / (c.mHigh - c.mLow + 1) * 15);
        EXPECT_EQ(StripValueTexts::BarValue(c.mValue, c.mLow, c.mHigh, c.mLevel), expected) << c.mValue;
    }
    // The bare formula would give -2 here, so the function has to clamp at the lower end.
    EXPECT_EQ(StripValueTexts::BarValue(0x5000, 0x5800, 0x8A00, true), 0) << "below the range";
}

TEST_F(ChannelStripControlTest, ConnectSendsTheWholeStateAndMovesThePositionFromItsFormerStrip)
{
    MakeStrip();
    Send(cChannelStripControl::kColour, {3});
    Send(cChannelStripControl::kChannelSafe, {1});
    Send(cChannelStripControl::kDCAAssign + 5, {1});
    // Set by a direct call before the third position connects, so that position can only get
    // 0x9000 from the state Connect sends.
    mStrip->SetGainValue(0x9000);
    EXPECT_EQ(mFirst->GetColour(), 3);
    EXPECT_TRUE(mSecond->GetSafeIndicator()) << "channel safe with the default pre-amp safe";
    EXPECT_TRUE(mSecond->GetAnyDCAIndicator());

    // A third position connected later gets the same state, and the trim range of a strip without a pre-amp.
    cChannelListener* third = mManager->GetBankSwitcher(BANK_LEFT)->GetListener(2);
    // Noted before Connect, because afterwards the position answers with its new strip.
    cChannelStripControl* former = third->GetStrip();
    ASSERT_NE(former, nullptr);
    mStrip->Connect(third);
    EXPECT_EQ(third->GetColour(), 3);
    EXPECT_TRUE(third->GetSafeIndicator());
    EXPECT_TRUE(third->GetAnyDCAIndicator());
    EXPECT_EQ(third->GetGainRotaryValue(), 0x9000);
    EXPECT_EQ(third->GetGainRotaryLower(), cChannelStripControl::kTrimLow);
    // 74 is the far right of the pan scale, the code that PanText shows as R 37.
    EXPECT_EQ(third->GetPanRotaryUpper(), 74);
    // The former strip must drop the position from its list; otherwise its later changes would
    // overwrite what the new strip shows.
    EXPECT_EQ(std::count(former->GetListeners().begin(), former->GetListeners().end(), third), 0);
    Send(cChannelStripControl::kColour, {5});
    EXPECT_EQ(third->GetColour(), 5);

    mStrip->SetHasPreamp(true);
    // Connecting again does two jobs: it resends the state, now with the pre-amp range, and shows
    // that a position is not listed twice.
    mStrip->Connect(third);
    EXPECT_EQ(third->GetGainRotaryLower(), cChannelStripControl::kPreampGainLow);
    EXPECT_EQ(mStrip->GetListeners().size(), 3u) << "connected twice, listed once";
}

TEST_F(ChannelStripControlTest, StereoMetersHoldTheLeftAndShowTheLarger)
{
    MakeStrip();
    Send(cChannelStripControl::kMeterLeft, {0xB0, 0x00});
    EXPECT_EQ(mStrip->GetMeter(), static_cast<SWORD>(0xB000)) << "mono: the meter itself";
    // From here a left value waits for the next right one, and the right one's arrival updates the
    // shown meter.
    mStrip->SetStereo(true);
    Send(cChannelStripControl::kMeterLeft, {0xA0, 0x00});
    EXPECT_EQ(mStrip->GetMeter(), static_cast<SWORD>(0xB000)) << "stereo: the left is only held";
    // The held left is 0xA000, so the right wins. As signed words both are negative, and the one
    // nearer zero is the larger.
    Send(cChannelStripControl::kMeterRight, {0xB8, 0x00});
    EXPECT_EQ(mStrip->GetMeter(), static_cast<SWORD>(0xB800));
    Send(cChannelStripControl::kMeterLeft, {0xF0, 0x00});
    Send(cChannelStripControl::kMeterRight, {0xA0, 0x00});
    EXPECT_EQ(mStrip->GetMeter(), static_cast<SWORD>(0xF000)) << "the held left is larger";
    // The left peak has not been set yet, so the right one alone must light the positions.
    Send(cChannelStripControl::kPeakRight, {1});
    EXPECT_TRUE(mFirst->GetPeak());
    Send(cChannelStripControl::kPeakLeft, {1});
    Send(cChannelStripControl::kPeakRight, {0});
    EXPECT_TRUE(mSecond->GetPeak()) << "peak left or right";
    Send(cChannelStripControl::kPeakLeft, {0});
    EXPECT_FALSE(mSecond->GetPeak());
    // A truncated word is refused whole.
    Send(cChannelStripControl::kMeterRight, {0x7F});
    // Had the single byte been taken, as 0x7F00 or as 0x007F, it would be positive and so larger
    // than the held 0xF000, and the meter would have changed.
    EXPECT_EQ(mStrip->GetMeter(), static_cast<SWORD>(0xF000));
}

TEST_F(ChannelStripControlTest, PanReachesEveryRotaryAndTheLowerLineWithTheEncoderOnPan)
{
    MakeStrip();
    Send(cChannelStripControl::kPan, {0, 50});
    EXPECT_EQ(mStrip->GetPan(), 50);
    EXPECT_EQ(mFirst->GetPanRotaryValue(), 50);
    EXPECT_EQ(mSecond->GetPanRotaryValue(), 50);
    EXPECT_EQ(mFirst->GetLowerDisplayType(), cChannelListener::LOWER_BLANK) << "encoder on gain";
    // Function 1 puts the encoder on pan. The lower line is checked after a further pan message,
    // which is sent with the new function in force.
    mPeer->Send(mManager->GetHandle(), cBankSwitcherManager::kEncoderFunction, {1});
    Drain();
    Send(cChannelStripControl::kPan, {0, 74});
    EXPECT_EQ(mFirst->GetLowerDisplayType(), cChannelListener::LOWER_PAN);
    mStrip->SetMainPan(20);
    // The count runs from MakeStrip, so a total of one also shows that the two pans received above
    // were not passed on to listeners.
    EXPECT_EQ(Published(cChannelStripControl::kPan), 1u);
    EXPECT_EQ(mStrip->GetPan(), 20);
}

TEST_F(ChannelStripControlTest, AssignmentsPublishOnlyChangesAndTheTogglesFollowTheSelectedMix)
{
    MakeStrip();
    mStrip->SetMainAssign(1);
    // Repeats the value already held, so the count below stays at one. The IEM assign starts at 0,
    // and setting it to 0 is likewise no change.
    mStrip->SetMainAssign(1);
    mStrip->SetWedgeAssign(1);
    mStrip->SetIEMAssign(0);
    EXPECT_EQ(Published(cChannelStripControl::kMainAssign), 1u);
    EXPECT_EQ(Published(cChannelStripControl::kWedgeAssign), 1u);
    EXPECT_EQ(Published(cChannelStripControl::kIEMAssign), 0u);

    // The mono main selected, main mode other than L R + M: the main assign toggles.
    mStrip->SelectMixChannel(STRIP_MONO_MAIN, 2, 0);
    // The main assign was set to 1 above, so the toggle clears it. The mono main assign stays
    // untouched although the mono main is the selected mix.
    mStrip->ToggleMainAssign();
    EXPECT_EQ(mStrip->GetMainAssign(), 0);
    EXPECT_EQ(mStrip->GetMonoMainAssign(), 0);
    EXPECT_FALSE(mFirst->GetAssignIndicator());

    // DCA 3 selected: its toggle, the assign indicator and the any-DCA indicator follow; 0x100C + 3 published.
    mStrip->SelectMixChannel(STRIP_DCA, 3, 3);
    mStrip->ToggleDCAAssign();
    EXPECT_EQ(mStrip->GetDCAAssign(3), 1);
    EXPECT_TRUE(mFirst->GetAssignIndicator());
    EXPECT_TRUE(mSecond->GetAnyDCAIndicator());
    EXPECT_EQ(Published(cChannelStripControl::kDCAAssign + 3), 1u);
    // DCA 3 was the only one assigned, so clearing it turns off both the assign and the any-DCA
    // indicator.
    Send(cChannelStripControl::kDCAAssign + 3, {0});
    EXPECT_FALSE(mFirst->GetAssignIndicator());
    EXPECT_FALSE(mFirst->GetAnyDCAIndicator());
    // The wedge assign arriving shows only while the wedge is the selected mix.
    Send(cChannelStripControl::kWedgeAssign, {7});
    // The 7 just received does not come back as 7: the assign reads as 1. DCA 3 is still the
    // selected mix, so the assign indicator stays off.
    EXPECT_EQ(mStrip->GetWedgeAssign(), 1);
    EXPECT_FALSE(mFirst->GetAssignIndicator());
    mStrip->SelectMixChannel(STRIP_MONO_WEDGE, 0, 0);
    // Toggles from 1 to 0, so the 1 received next is a real change and lights the indicator now
    // that the wedge is selected.
    mStrip->ToggleWedgeAssign();
    EXPECT_EQ(mStrip->GetWedgeAssign(), 0);
    Send(cChannelStripControl::kWedgeAssign, {1});
    EXPECT_TRUE(mFirst->GetAssignIndicator());
}

TEST_F(ChannelStripControlTest, SafesShowOnTheMixLEDInSafesModeAndTheSafeSwitchPublishes)
{
    MakeStrip();
    // Channel safe shown only with the pre-amp safe; a pre-amp safe of 0 hides it.
    Send(cChannelStripControl::kChannelSafe, {1});
    Send(cChannelStripControl::kPreampSafe, {0});
    EXPECT_FALSE(mFirst->GetSafeIndicator());
    Send(cChannelStripControl::kPreampSafe, {1});
    EXPECT_TRUE(mFirst->GetSafeIndicator());

    mStrip->SetHasPreamp(true);
    mStrip->SafeSwitchChanged(0, mFirst);
    EXPECT_EQ(mStrip->GetChannelSafe(), 0);
    EXPECT_EQ(mStrip->GetPreampSafe(), 0) << "with a pre-amp both safes follow the switch";
    EXPECT_EQ(Published(cChannelStripControl::kChannelSafe), 1u);
    EXPECT_EQ(Published(cChannelStripControl::kPreampSafe), 1u);
    // The switch was reported for the first position, yet the second shows the same strip and must
    // follow.
    EXPECT_FALSE(mSecond->GetSafeIndicator());

    // In safes mode the mix LED shows the shown safe; out of it, whether the strip is the selected mix. The
    // manager tells every strip of the factory: the input shown at the third position.
    cBankSwitcher* left = mManager->GetBankSwitcher(BANK_LEFT);
    cChannelStripControl* input = left->GetListener(2)->GetStrip();
    ASSERT_NE(input, nullptr);
    mPeer->Send(input->GetHandle(), cChannelStripControl::kChannelSafe, {1});
    // Positions count from 0, so + 2 is the third position, where the input strip is shown.
    mPeer->ListenTo(*left, cBankSwitcher::kMixSwitch + 2);
    Drain();
    mPeer->Clear();
    mManager->SetSafesMode(true);
    Drain();
    auto leds = mPeer->WithMethod(cBankSwitcher::kMixSwitch + 2);
    // Must be an ASSERT: calling back() on an empty list is undefined.
    ASSERT_FALSE(leds.empty());
    EXPECT_EQ(leds.back().GetUBYTE(0), 1);
    mManager->SetSafesMode(false);
    Drain();
    leds = mPeer->WithMethod(cBankSwitcher::kMixSwitch + 2);
    EXPECT_EQ(leds.back().GetUBYTE(0), 0) << "not the selected mix";
    // A safe state received for a position reaches the strip through the bank.
    mPeer->Send(left->GetHandle(), cBankSwitcher::kSafeIndicator + 1, {0});
    Drain();
    EXPECT_EQ(mStrip->GetChannelSafe(), 0);
}

TEST_F(ChannelStripControlTest, AlternativeViewNamesFollowTheManager)
{
    MakeStrip();
    cChannelListener* third = mManager->GetBankSwitcher(BANK_LEFT)->GetListener(2);
    cChannelStripControl* input = third->GetStrip();
    ASSERT_NE(input, nullptr);
    // The name is sent without an ending zero, so its end comes from the message length.
    mPeer->Send(input->GetHandle(), cChannelStripControl::kName, {'K', 'i', 'c', 'k'});
    Drain();
    EXPECT_EQ(third->GetNameText(), "Kick");
    mManager->SetAlternativeView(true);
    EXPECT_EQ(third->GetNameText(), "3") << "mode 0: the number text";
    mPeer->Send(mManager->GetHandle(), cBankSwitcherManager::kAlternativeViewMode, {1});
    // One dB is 256 steps, exactly one step of the high byte. 0x80 - 10 is therefore 10 dB below
    // the 0 dB code 0x8000.
    mPeer->Send(input->GetHandle(), cChannelStripControl::kLevel, {0x80 - 10, 0x00});
    Drain();
    EXPECT_EQ(third->GetNameText(), "-10.0") << "mode 1: the new level's text";
    mPeer->Send(mManager->GetHandle(), cBankSwitcherManager::kAlternativeViewMode, {7});
    Drain();
    EXPECT_EQ(third->GetNameText(), "Kick") << "an unknown mode: the name";
    mManager->SetAlternativeView(false);
    EXPECT_EQ(third->GetNameText(), "Kick");
}

TEST_F(ChannelStripControlTest, MixTypesOfBusNumbersAndTheMainSelectionByMainMode)
{
    sMixerConfigurationSettings mixer = TestMixerConfiguration(2, 1, 2, 1, 2, 2, MAIN_MIX_LR_M);
    Make(sInputConfigurationSettings(), mixer);
    // These strips are local, so they are gone before the fixture's TearDown. No position is
    // connected; only their own state is checked.
    cPlainStrip strip(STRIP_MONO_MAIN, 2, mManager.get());
    cPlainStrip stereo(STRIP_STEREO_MAIN, 0, mManager.get());
    // Buses: 4 of groups, then 2 mono FX sends, 2 mono auxes, 2 x 1 stereo FX sends, stereo auxes.
    const eChannelStripType expected[] = {STRIP_MONO_FX_SEND,   STRIP_MONO_FX_SEND,   STRIP_MONO_AUX,
                                          STRIP_MONO_AUX,       STRIP_STEREO_FX_SEND, STRIP_STEREO_FX_SEND,
                                          STRIP_STEREO_AUX,     STRIP_STEREO_AUX};
    // Buses 0 to 3 belong to the groups, so bus 4 matches the first table entry. A stereo mix
    // takes two bus numbers, and both must give its type.
    for (UBYTE bus = 4; bus < 12; ++bus)
    {
        EXPECT_EQ(strip.GetMixTypeForMixNumber(bus), expected[bus - 4]) << int(bus);
    }
    strip.SelectMixChannel(STRIP_MONO_MAIN, 2, 0);
    // Both strips are told of the same selection directly, so their different answers come from
    // their own type and the main mode.
    stereo.SelectMixChannel(STRIP_MONO_MAIN, 2, 0);
    EXPECT_EQ(strip.IsSelectedMix(), 1);
    EXPECT_EQ(stereo.IsSelectedMix(), 0) << "L R + M tells the mains apart";
    // With L R + M and the mono main selected the mono main assign toggles; with the stereo main the main one.
    strip.ToggleMainAssign();
    EXPECT_EQ(strip.GetMonoMainAssign(), 1);
    EXPECT_EQ(strip.GetMainAssign(), 0);
    strip.SelectMixChannel(STRIP_STEREO_MAIN, 0, 0);
    strip.ToggleMainAssign();
    EXPECT_EQ(strip.GetMainAssign(), 1);
    char name[32];
    // The same number 5 leads to different mixers: the second for FX returns, the third for FX
    // sends. Mixer numbers are written with two digits.
    cChannelStripControl::FXReturnMixerName(5, name, sizeof name);
    EXPECT_STREQ(name, "FX Return Mixer 02");
    cChannelStripControl::FXSendMixerName(5, name, sizeof name);
    EXPECT_STREQ(name, "FX Send Mixer 03");
}

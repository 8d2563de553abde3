/*
 * Drives the graphic EQ fader flip by messages and checks the strips, fader positions and messages
 * that come back. One switch steps both banks through page 1, page 2 and off, while the selected
 * strip decides whether there is an EQ to show. Each test starts with the stereo main selected and
 * the flip off, and the peer listens to both banks. Most steps go through Send, which clears the
 * peer first, so later checks see only what that step caused.
 */
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfaceChannels.h"
#include "StripModelFixture.h"

#include <gtest/gtest.h>

namespace
{
// The compact console with the stereo main selected (its strip sits at the right bank's seventh position).
class FaderFlipTest : public cStripModelFixture
{
protected:
    void SetUp() override
    {
        cStripModelFixture::SetUp();
        sMixerConfigurationSettings mixer;
        mixer.mMainMixMode = MAIN_MIX_LR;
        Make(sInputConfigurationSettings(), mixer);
        mLeft = mManager->GetBankSwitcher(BANK_LEFT);
        mRight = mManager->GetBankSwitcher(BANK_RIGHT);
        for (cBankSwitcher* bank : {mLeft, mRight})
        {
            mPeer->ListenTo(*bank, cBankSwitcher::kFaderFlip);
            for (UWORD p = 0; p < bank->GetPositions(); ++p)
            {
                mPeer->ListenTo(*bank, static_cast<UWORD>(cBankSwitcher::kSelectSwitch + p));
                mPeer->ListenTo(*bank, static_cast<UWORD>(cBankSwitcher::kMeter + p));
                mPeer->ListenTo(*bank, static_cast<UWORD>(cBankSwitcher::kPeak + p));
            }
        }
        // Band gains are numbered by band, not by position, so both banks are listened to over the
        // whole range whichever page they show.
        for (UWORD b = 0; b < cBankSwitcher::kBands; ++b)
        {
            mPeer->ListenTo(*mLeft, static_cast<UWORD>(cBankSwitcher::kGEQBandGain + b));
            mPeer->ListenTo(*mRight, static_cast<UWORD>(cBankSwitcher::kGEQBandGain + b));
        }
        Drain();
        // The flip needs a selected strip that has a graphic EQ; with an input selected the switch
        // has no effect.
        Send(mRight, cBankSwitcher::kSelectSwitch + 6, {1});
    }
    void Send(const cNetObject* to, UWORD method, std::vector<UBYTE> data)
    {
        mPeer->Clear();
        mPeer->Send(to->GetHandle(), method, data);
        Drain();
    }
    void PressFlip() { Send(mManager.get(), cBankSwitcherManager::kFaderFlipSwitch, {1}); }
    // Gives -1 when nothing arrived, which keeps silence apart from a sent 0. Messages are matched
    // by method alone, so position 1 of the left bank and position 1 of the right look the same
    // here.
    int LastByte(UWORD method, size_t at = 0) const
    {
        const auto messages = mPeer->WithMethod(method);
        return messages.empty() ? -1 : messages.back().GetUBYTE(static_cast<SLONG>(at));
    }
    int LastWord(UWORD method) const
    {
        const auto messages = mPeer->WithMethod(method);
        return messages.empty() ? -1 : messages.back().GetUWORD(0);
    }

    cBankSwitcher* mLeft = nullptr;
    cBankSwitcher* mRight = nullptr;
};

// Maps the gain range 0x7400 to 0x8C00 onto 0 to 255, rounding down: 0x8000 gives 3072 * 255 /
// 6144 = 127.
int FaderOfGain(int gain)
{
    return ((gain - 0x7400) * 255 / 6144) & 0xFF;
}
} // namespace

TEST_F(FaderFlipTest, TheFirstPageSpreadsSixteenBandsAndKeepsTheSelectedStripOnTheLastFader)
{
    cChannelStripControl* main = mManager->GetSelectedStrip();
    ASSERT_EQ(main->GetStripType(), STRIP_STEREO_MAIN);
    PressFlip();
    EXPECT_EQ(mLeft->GetFaderFlipPage(), 1);
    EXPECT_EQ(LastByte(cBankSwitcher::kFaderFlip), 1);
    // Both banks are listened to, so one press yields two messages.
    EXPECT_EQ(mPeer->WithMethod(cBankSwitcher::kFaderFlip).size(), 2u);
    EXPECT_EQ(mLeft->GetListener(0)->GetNameText(), " 31  ");
    EXPECT_EQ(mLeft->GetListener(11)->GetNameText(), " 400 ");
    EXPECT_EQ(mRight->GetListener(0)->GetNameText(), " 500 ");
    EXPECT_EQ(mRight->GetListener(3)->GetNameText(), " 1k  ");
    EXPECT_EQ(mLeft->GetFaderPosition(4), FaderOfGain(0x8000)) << "a flat band at 127";
    EXPECT_EQ(mLeft->GetListener(4)->GetColour(), 1);
    // The left bank takes bands 0 to 11 and the right 12 to 15, which leaves these three positions
    // blank.
    for (UBYTE p = 4; p < 7; ++p)
    {
        EXPECT_EQ(mRight->GetFaderPosition(p), 0) << int(p);
        EXPECT_EQ(mRight->GetListener(p)->GetNameText(), "") << int(p);
        EXPECT_EQ(mRight->GetListener(p)->GetColour(), 0) << int(p);
    }
    EXPECT_EQ(mRight->GetListener(7)->GetStrip(), main);

    // Page 2: bands 12..23 on the left and 24..27 on the right; then off, back to the assignments.
    PressFlip();
    // The pages overlap: bands 12 to 15 end page 1 on the right bank and begin page 2 on the left.
    EXPECT_EQ(mLeft->GetListener(0)->GetNameText(), " 500 ");
    EXPECT_EQ(mRight->GetListener(3)->GetNameText(), " 16k ");
    Send(mLeft, cBankSwitcher::kLayer, {2});
    EXPECT_EQ(mLeft->GetListener(0)->GetNameText(), " 500 ") << "the layer is only stored";
    PressFlip();
    EXPECT_EQ(mLeft->GetFaderFlipPage(), 0);
    EXPECT_EQ(LastByte(cBankSwitcher::kFaderFlip), 0);
    EXPECT_EQ(mLeft->GetListener(0)->GetStrip()->GetNumber(), 24) << "layer 2 shown on leaving";
    EXPECT_EQ(mRight->GetListener(6)->GetStrip(), main);
}

TEST_F(FaderFlipTest, FadersSetBandGainsAndSelectKeysResetThem)
{
    PressFlip();
    Send(mLeft, cBankSwitcher::kMotorFader + 3, {0, 200});
    // 200 * 6144 / 255 is 4818 after rounding down, so the gain is 0x86D2, well above the flat
    // 0x8000.
    const int gain = 0x7400 + 200 * 6144 / 255;
    EXPECT_EQ(LastWord(cBankSwitcher::kGEQBandGain + 3), gain);
    EXPECT_EQ(mLeft->GetBandGain(3), gain);
    EXPECT_EQ(LastByte(cBankSwitcher::kSelectSwitch + 3), 0) << "not flat";
    Send(mLeft, cBankSwitcher::kSelectSwitch + 3, {1});
    EXPECT_EQ(LastWord(cBankSwitcher::kGEQBandGain + 3), 0x8000);
    EXPECT_EQ(mLeft->GetFaderPosition(3), cBankSwitcher::kFlatFaderPosition);
    EXPECT_EQ(LastByte(cBankSwitcher::kSelectSwitch + 3), 1);
    EXPECT_EQ(mManager->GetSelectedStrip()->GetStripType(), STRIP_STEREO_MAIN) << "no selection in the flip";
    // A band gain from the channel selector moves its fader; a gain within 31 steps of 0 dB counts as flat.
    Send(mRight, cBankSwitcher::kGEQBandGain + 13, {0x80, 0x20});
    EXPECT_EQ(mRight->GetFaderPosition(1), FaderOfGain(0x8020));
    EXPECT_EQ(LastByte(cBankSwitcher::kSelectSwitch + 1), 0);
    Send(mRight, cBankSwitcher::kGEQBandGain + 13, {0x7F, 0xE1});
    EXPECT_EQ(LastByte(cBankSwitcher::kSelectSwitch + 1), 1);
    // The exempt fader still moves the selected strip's level.
    Send(mRight, cBankSwitcher::kMotorFader + 7, {0, 196});
    EXPECT_EQ(mManager->GetSelectedStrip()->GetLevel(), 0x8000);
}

TEST_F(FaderFlipTest, TheAnalyserFeedsTheMetersWithTheFirstBlockFlaggedAndTheLoudestBandLit)
{
    PressFlip();
    // Two bytes per entry, with band 0 at entry 2: band 5 fills bytes 14 and 15 with 0xE5 and
    // 0x05, read back as 0xE505. Byte 62 names the loudest entry on the same count, hence the 2 +
    // 5.
    std::vector<UBYTE> block(64, 0);
    for (int b = 0; b < 28; ++b)
    {
        block[static_cast<size_t>(2 * (2 + b))] = static_cast<UBYTE>(0xE0 + b % 16);
        block[static_cast<size_t>(2 * (2 + b) + 1)] = static_cast<UBYTE>(b);
    }
    block[62] = 2 + 5;
    Send(mLeft, cBankSwitcher::kAnalyser, block);
    auto meter = mPeer->WithMethod(cBankSwitcher::kMeter + 5);
    ASSERT_EQ(meter.size(), 1u);
    EXPECT_EQ(meter[0].GetUWORD(0), 0xE505);
    EXPECT_EQ(meter[0].GetUBYTE(2), 1) << "first block after the page change";
    EXPECT_TRUE(mLeft->GetListener(5)->GetPeak());
    EXPECT_FALSE(mLeft->GetListener(4)->GetPeak());
    block[62] = 2 + 4;
    Send(mLeft, cBankSwitcher::kAnalyser, block);
    meter = mPeer->WithMethod(cBankSwitcher::kMeter + 5);
    ASSERT_EQ(meter.size(), 1u);
    EXPECT_EQ(meter[0].GetUBYTE(2), 0);
    EXPECT_TRUE(mLeft->GetListener(4)->GetPeak());
    // A block too short for its bands and its loudest index is refused whole.
    block.resize(62);
    Send(mLeft, cBankSwitcher::kAnalyser, block);
    EXPECT_TRUE(mPeer->WithMethod(cBankSwitcher::kMeter + 5).empty());
}

TEST_F(FaderFlipTest, AnInputSelectedLeavesTheFlipAndItsSwitchDoesNothing)
{
    PressFlip();
    Send(mLeft, cBankSwitcher::kSelectSwitch + 0, {1}); // resets band 0 only
    EXPECT_EQ(mLeft->GetFaderFlipPage(), 1);
    mManager->SelectChannel(mManager->GetStripFactory()->GetChannel(STRIP_INPUT, 0));
    // SelectChannel is called directly instead of through Send, so the queue has to be drained
    // here before the checks.
    Drain();
    EXPECT_EQ(mLeft->GetFaderFlipPage(), 0);
    EXPECT_EQ(mLeft->GetListener(0)->GetStrip()->GetStripType(), STRIP_INPUT);
    PressFlip();
    EXPECT_EQ(mLeft->GetFaderFlipPage(), 0) << "an input has no graphic EQ";
    EXPECT_TRUE(mPeer->WithMethod(cBankSwitcher::kFaderFlip).empty());
}

TEST(FaderFlipValues, BandGainsAndPositionsFollowTheTwelveDecibelTravel)
{
    for (int v : {0, 1, 127, 128, 200, 255})
    {
        const int gain = 0x7400 + v * 6144 / 255;
        EXPECT_EQ(cBankSwitcher::BandGainOfPosition(static_cast<UWORD>(v)), gain) << v;
        // Rounding down twice can lose a step, so the result is not compared with v: position 200
        // gives 0x86D2, which comes back as 199.
        EXPECT_EQ(cBankSwitcher::PositionOfBandGain(static_cast<UWORD>(gain)), ((gain - 0x7400) * 255 / 6144) & 0xFF);
    }
    EXPECT_EQ(cBankSwitcher::BandGainOfPosition(255), 0x8C00) << "+12 dB at the top";
    EXPECT_STREQ(cBankSwitcher::BandLabel(16), "1.25k");
    // Bands run from 0 to 27, so 28 is the first index past the end and yields an empty label.
    EXPECT_STREQ(cBankSwitcher::BandLabel(28), "");
}

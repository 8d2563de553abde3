/*
 * Checks how gains are turned into fixed-width text, the short names of strip types, and what a
 * surface position displays over time. The static conversions run without a fixture. The display
 * test builds the full model, takes one position of the left bank and moves time on with Tick,
 * since temporary texts expire by tick count.
 */
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "kit/LogCapture.h"
#include "StripModelFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using ChannelListenerTest = cStripModelFixture;
}

TEST(ChannelListenerTexts, GainTextsTypeNamesAndMixTypes)
{
    char text[8];
    cChannelListener::GainToString(0x8000, text, sizeof text);
    EXPECT_STREQ(text, "  0.0");
    cChannelListener::GainToString(0, text, sizeof text);
    EXPECT_STREQ(text, "-Inf ");
    // (gain - 0x8000) / 256 dB: -10 dB and +2.5 dB.
    cChannelListener::GainToString(0x8000 - 2560, text, sizeof text);
    EXPECT_STREQ(text, "-10.0");
    cChannelListener::GainToString(0x8000 + 640, text, sizeof text);
    EXPECT_STREQ(text, "  2.5");
    cLogCapture log;
    std::strcpy(text, "keep");
    // Gain texts are five characters wide, so with the ending zero they need six bytes. A size of
    // 5 is refused before anything is written, which is why "keep" survives.
    cChannelListener::GainToString(0x8000, text, 5);
    EXPECT_EQ(log.Count("OutputSize too small"), 1);
    EXPECT_STREQ(text, "keep");
    EXPECT_STREQ(cChannelListener::TypeName(STRIP_FX_RETURN), "FXRet");
    EXPECT_STREQ(cChannelListener::TypeName(STRIP_STEREO_IEM), "PAFL");
    EXPECT_STREQ(cChannelListener::MixTypeAbbreviation(STRIP_MONO_WEDGE), "Wdg");
    EXPECT_STREQ(cChannelListener::MixTypeAbbreviation(STRIP_STEREO_MAIN), "");
}

TEST_F(ChannelListenerTest, ATemporaryTextGivesWayToTheNameAfterTwentyFiveTicks)
{
    Make();
    cBankSwitcher* left = mManager->GetBankSwitcher(BANK_LEFT);
    cChannelListener* position = left->GetListener(2);
    ASSERT_NE(position->GetStrip(), nullptr);
    EXPECT_EQ(position->GetNameText(), "3");
    // With nullptr as the second argument the strip's own name returns afterwards; a text given
    // there, as "Kick" below, becomes the name instead.
    position->ShowTemporaryText("-12.5", nullptr);
    for (int tick = 0; tick < 24; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(position->GetNameText(), "-12.5");
    Tick();
    EXPECT_EQ(position->GetNameText(), "3");
    position->ShowTemporaryGain(0x8000, "Band");
    position->ShowTemporaryText("Longer text", "Kick");
    EXPECT_EQ(position->GetNameText(), "Longe") << "five characters";
    for (int tick = 0; tick < 25; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(position->GetNameText(), "Kick");
    cLogCapture log;
    // The unknown type is logged but still stored.
    position->SetLowerDisplay(7, 3);
    EXPECT_EQ(log.Count("Unknown LowerDisplayType"), 1);
    EXPECT_EQ(position->GetLowerDisplayType(), 7);
}

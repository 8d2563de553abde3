// How the unit's MIDI control numbers the strips and scales their values.

#include "Common/Audio/MIDI/StageBoxMIDIManager.h"
#include "Common/Audio/MIDI/StageBoxMIDIStrips.h"
#include "kit/LogCapture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MIDIStrips;

namespace
{
// Two mono groups, one stereo group, three mono and two stereo FX sends, two mono auxes, mains L R with
// mono, one stereo matrix: mix channels 0-1 mono groups, 2-3 the stereo group, 4-5 mono auxes, 6-9 the
// mains (8 the mono main), 10-11 the stereo matrix.
sMixerConfigurationSettings Configuration()
{
    return TestMixerConfiguration(2, 1, 3, 2, 2, 0, MAIN_MIX_LR_M, 1);
}
} // namespace

TEST(StageBoxMIDIStrips, NumbersAndStripsBothWays)
{
    const sMixerConfigurationSettings configuration = Configuration();
    struct sCase
    {
        sChannelStripKey mStrip;
        UBYTE mNumber;
        UBYTE mIndex; // as the selection reports it
    };
    const sCase cases[] = {
        {{STRIP_INPUT, 0}, 32, 0},          {{STRIP_INPUT, 47}, 79, 47},
        {{STRIP_MONO_GROUP, 1}, 97, 1},     {{STRIP_STEREO_GROUP, 0}, 98, 2},
        {{STRIP_MONO_AUX, 1}, 101, 8},      {{STRIP_STEREO_MAIN, 0}, 102, 0},
        {{STRIP_MONO_MAIN, 2}, 104, 15},    {{STRIP_STEREO_MATRIX, 0}, 106, 10},
        {{STRIP_MONO_FX_SEND, 2}, 2, 6},    {{STRIP_STEREO_FX_SEND, 1}, 4, 11},
        {{STRIP_FX_RETURN, 3}, 11, 6},      {{STRIP_DCA, 15}, 31, 15},
    };
    for (const sCase& c : cases)
    {
        UBYTE number = 0;
        ASSERT_TRUE(ChannelStripKeyToUBYTE(c.mStrip, configuration, number)) << int(c.mNumber);
        EXPECT_EQ(number, c.mNumber);
        EXPECT_EQ(ChannelStripKeyOfNumber(c.mNumber, configuration), c.mStrip) << int(c.mNumber);
        EXPECT_EQ(SelectionIndexOf(c.mStrip, configuration), c.mIndex) << int(c.mNumber);
    }
    for (const UBYTE none : {UBYTE(80), UBYTE(95), UBYTE(116), UBYTE(127)})
    {
        EXPECT_EQ(StripOfNumber(none).mKind, KIND_NONE) << int(none);
        EXPECT_EQ(ChannelStripKeyOfNumber(none, configuration).mType, STRIP_NONE) << int(none);
    }
}

TEST(StageBoxMIDIStrips, StripsWithoutANumberAreLogged)
{
    const sMixerConfigurationSettings configuration = Configuration();
    struct sCase
    {
        sChannelStripKey mStrip;
        const char* mLogged;
    };
    const sCase cases[] = {
        {{STRIP_STEREO_AUX, 0}, "Mix Channel Type 5 Number 0 does not exist"},
        {{STRIP_MONO_MATRIX, 0}, "Mix Channel Type 10 Number 0 does not exist"},
        {{STRIP_MONO_FX_SEND, 3}, "Mono FX Send Channel 3 does not exist"},
        {{STRIP_STEREO_FX_SEND, 2}, "Stereo FX Send Channel 2 does not exist"},
        {{STRIP_NONE, 0}, nullptr},
        {{STRIP_MONO_WEDGE, 0}, nullptr},
    };
    for (const sCase& c : cases)
    {
        cLogCapture log;
        UBYTE number = 0;
        EXPECT_FALSE(ChannelStripKeyToUBYTE(c.mStrip, configuration, number)) << int(c.mStrip.mType);
        if (c.mLogged)
        {
            EXPECT_TRUE(log.Contains(c.mLogged)) << c.mLogged;
        }
        else
        {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

// Levels: a value v gives 0.50390625 v - 54 dB as a gain word in which 0x8000 is 0 dB and a step 1/256 dB;
// back, a gain gives the value below it. Pre-amp gain: 5 dB + v / 127 x 55 dB, truncated.
TEST(StageBoxMIDIStrips, ValueScalesFollowTheirFormulas)
{
    for (int v = 1; v <= 127; ++v)
    {
        const double dB = 0.50390625 * v - 54.0;
        const UWORD gain = LevelToGain(static_cast<UBYTE>(v));
        EXPECT_EQ(gain, static_cast<UWORD>(std::lround(0x8000 + dB * 256.0))) << v;
        EXPECT_EQ(GainToLevel(gain), v) << "a received level goes back out unchanged";
        EXPECT_EQ(PreampGainOf(static_cast<UBYTE>(v)), static_cast<GAIN>(std::trunc((5.0 + v / 127.0 * 55.0) * 256)))
            << v;
    }
    EXPECT_EQ(LevelToGain(0), 0);
    EXPECT_EQ(GainToLevel(0), 0);
    EXPECT_EQ(GainToLevel(0x8000), 0x6B) << "0 dB";
    EXPECT_EQ(GainToLevel(0x8000 - 60 * 256), 1) << "below -54 dB but not off";
    EXPECT_EQ(GainToLevel(0xFFFF), 127) << "never past 7 bits";
    EXPECT_EQ(PreampGainOf(0), 0x0500);
    EXPECT_EQ(PreampGainOf(127), 0x3C00);
    EXPECT_FALSE(SwitchOf(63));
    EXPECT_TRUE(SwitchOf(64));
}

TEST(StageBoxMIDIStrips, NamesHoldTheNinetyFourCharactersAlone)
{
    int valid = 0;
    for (int c = 1; c < 128; ++c)
    {
        const char text[1] = {static_cast<char>(c)};
        cLogCapture log;
        valid += cStageBoxMIDIManager::IsValidString(text, 1) ? 1 : 0;
    }
    EXPECT_EQ(valid, 94);
    EXPECT_TRUE(cStageBoxMIDIManager::IsValidString("Vox (L)!", 8));
    cLogCapture log;
    EXPECT_FALSE(cStageBoxMIDIManager::IsValidString("Vox $", 5));
    EXPECT_TRUE(log.Contains("Error in MIDI string: String contains invalid character '$'"));
}

/*
 * Checks how gains become DSP words: gCoeffLookup and a small custom table turn a gain and two
 * polarity flags into a signed word, and ValueToDSPWord scales a plain value by 2^23. Fixed cases
 * pin the rounding and the table ends, and a sweep over the negative gains checks the order of the
 * words.
 */
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/Audio/BoardLink/DSPWord.h"

#include <gtest/gtest.h>

TEST(CoeffLookup, ProgramWideTableWords)
{
    struct Case
    {
        // In steps of 1/256 dB, so -256 is -1 dB.
        GAIN gain;
        // The word is negated when exactly one of the two flags is set; both together cancel.
        bool polarityA;
        bool polarityB;
        SLONG word;
    };
    const Case cases[] = {
        {0, false, false, 0x7FFFFF},
        {2560, false, false, 0x7FFFFF}, // +10 dB: the table never amplifies
        {2560, true, false, -0x7FFFFF},
        {-25, false, false, 0x7FFFFF},  // -0.098 dB still rounds toward 0 dB
        {-26, false, false, 8294821},   // -0.102 dB: entry 1
        {-256, false, false, 7476353},  // -1 dB
        {-2560, false, false, 2652709}, // -10 dB
        {-5120, false, false, 838859},  // -20 dB
        {-5120, true, true, 838859},
        {-5120, false, true, -838859},
        {-15360, false, false, 8387},   // -60 dB
        {-25600, false, false, 82},     // -100 dB
        {-32766, false, false, 2},      // index 1279, the last entry
        {-32768, false, false, 2},      // past the table: the last entry, never 0
        {GAIN_OFF, false, false, 0},
        {GAIN_OFF, true, false, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gCoeffLookup.GetCoefficient(c.gain, c.polarityA, c.polarityB), c.word)
            << "gain " << c.gain << " polarity " << c.polarityA << c.polarityB;
    }
}

TEST(CoeffLookup, WordsFallWithTheGainAndOnlyOffSilences)
{
    SLONG previous = gCoeffLookup.GetCoefficient(0, false, false);
    for (int gain = -1; gain >= -32768; --gain)
    {
        // Off has the word 0, which would fail the check for a positive word below.
        if (gain == GAIN_OFF)
        {
            continue;
        }
        const SLONG word = gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain), false, false);
        ASSERT_LE(word, previous) << gain;
        ASSERT_GT(word, 0) << gain;
        previous = word;
    }
}

TEST(CoeffLookup, OtherTableSizesStepByFullScaleOverEntries)
{
    // Ten entries down to -60 dB: 6 dB steps.
    const cCoeffLookup lookup(10, -15360);
    // 15360 / 10 = 1536 per entry, so -1535 still reads entry 0 and -1536 is the first gain of
    // entry 1. -15360 would be entry 10 and is held at entry 9, the same as -13824.
    EXPECT_EQ(lookup.GetNumberOfEntries(), 10);
    EXPECT_EQ(lookup.GetCoefficient(-1535, false, false), 0x7FFFFF);
    EXPECT_EQ(lookup.GetCoefficient(-1536, false, false), 4204262); // -6 dB: trunc(10^-0.3 x 2^23 - 1)
    EXPECT_EQ(lookup.GetCoefficient(-15360, false, false), lookup.GetCoefficient(-13824, false, false));
}

TEST(DSPWord, ValueTimesTwoToThe23TruncatedTowardZero)
{
    EXPECT_EQ(ValueToDSPWord(0.5), 4194304);
    EXPECT_EQ(ValueToDSPWord(-0.1), -838860); // -838860.8 truncates toward zero
    EXPECT_EQ(ValueToDSPWord(0.1), 838860);
    EXPECT_EQ(ValueToDSPWord(0.99999999), 8388607);
    EXPECT_EQ(ValueToDSPWord(-1.0), -8388608);
    // Values beyond 32 bits stop at the limits of the signed type instead of wrapping.
    EXPECT_EQ(ValueToDSPWord(1e12), 2147483647);
    EXPECT_EQ(ValueToDSPWord(-1e12), -2147483647 - 1);
}

/*
 * Pins the fader law in both directions: position to gain at fixed breakpoints and along the line
 * between two of them, then gain back to position. The round trip relies on the strictly rising
 * gains that the first test asserts.
 */
#include "Common/Shared/FaderLaw.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FaderLaw, BreakpointsAndTheLineBetweenThem)
{
    // Gains in dB x 256 above 0x8000.
    const auto gain = [](double db) { return static_cast<UWORD>(0x8000 + std::lround(db * 256)); };
    EXPECT_EQ(FaderLaw::GainOfPosition(0), 0);
    EXPECT_EQ(FaderLaw::GainOfPosition(1), gain(-99));
    EXPECT_EQ(FaderLaw::GainOfPosition(31), gain(-40));
    EXPECT_EQ(FaderLaw::GainOfPosition(124), gain(-10));
    EXPECT_EQ(FaderLaw::GainOfPosition(196), 0x8000);
    EXPECT_EQ(FaderLaw::GainOfPosition(255), gain(10));
    // Between -40 dB at 31 and -10 dB at 124: 30 dB over 93 positions.
    for (int p = 31; p <= 124; ++p)
    {
        // Fractions are dropped, not rounded: position 32 gives 22528 + 7680 / 93 = 22610.58, so
        // 22610 is expected.
        const double line = 0x5800 + (0x7600 - 0x5800) * (p - 31) / 93.0;
        EXPECT_EQ(FaderLaw::GainOfPosition(static_cast<UBYTE>(p)), static_cast<UWORD>(std::floor(line))) << p;
    }
    for (int p = 1; p < 256; ++p)
    {
        ASSERT_GT(FaderLaw::GainOfPosition(static_cast<UBYTE>(p)), FaderLaw::GainOfPosition(static_cast<UBYTE>(p - 1)));
    }
}

TEST(FaderLaw, AGainFindsTheFirstPositionNotBelowIt)
{
    for (int p = 0; p < 256; ++p)
    {
        EXPECT_EQ(FaderLaw::PositionOfGain(FaderLaw::GainOfPosition(static_cast<UBYTE>(p))), p);
    }
    // One step above the gain of 196 already needs 197, while gains beyond the top entry stay at
    // 255.
    EXPECT_EQ(FaderLaw::PositionOfGain(0x8001), 197);
    EXPECT_EQ(FaderLaw::PositionOfGain(0xFFFF), 255);
    EXPECT_EQ(FaderLaw::PositionOfGain(1), 1);
    const UWORD single[] = {5};
    EXPECT_EQ(FindIndexInUWORDTable(0, single, 0), 0);
}

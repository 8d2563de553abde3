/*
 * Feeds steady MIDI clocks, 24 to the quarter note, to the tempo meter and compares each estimate
 * with one worked out from the same whole-millisecond times. Each tempo gets a fresh meter.
 */
#include "Common/Audio/MIDI/MIDIClockTempo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Clock k of a steady tempo arrives at floor(k x 60000 / (bpm x 24)) ms.
ULONG ClockTime(int k, double bpm)
{
    // At 120 bpm clock 1 falls at 20.83 ms and arrives at 20, while clock 24 falls exactly at 500.
    return static_cast<ULONG>(std::floor(k * 60000.0 / (bpm * 24.0)));
}

TEST(MIDIClockTempo, MeasuresOverOneQuarterNoteFromTheFirstEstimateOn)
{
    for (const double bpm : {120.0, 90.0, 200.0, 33.0})
    {
        cMIDIClockTempo tempo;
        std::vector<UWORD> measured;
        for (int k = 0; k < 60; ++k)
        {
            UWORD value = 0;
            if (tempo.Clock(1000 + ClockTime(k, bpm), value))
            {
                // The tempo is floor(60000 / (now - time 24 clocks before) + 0.5).
                const double span = static_cast<double>(ClockTime(k, bpm) - ClockTime(k - 24, bpm));
                EXPECT_EQ(value, static_cast<UWORD>(std::floor(60000.0 / span + 0.5))) << bpm << " clock " << k;
                measured.push_back(value);
            }
            else
            {
                // Clocks 0 to 23 have no clock 24 places before them, so 60 clocks give 36
                // estimates.
                EXPECT_LT(k, 24) << bpm;
            }
        }
        ASSERT_EQ(measured.size(), 60u - 24u);
        EXPECT_EQ(measured.front(), static_cast<UWORD>(std::lround(bpm))) << "first estimate at " << bpm;
    }
}
} // namespace

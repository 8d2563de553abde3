#pragma once

// The engine's meter words on the simulated DSP board: which DSP word the metering driver sorts, unscaled (or, when
// asked, divided by 4 as the gain-reduction words are), into a given entry of its meter list. Header only: tests that include it link CommonAudio.

#include "Common/Audio/IO/MardoMeteringDriver.h"

inline bool FindMeterWord(int entry, int* dsp, int* word, bool scaledToo = false)
{
    for (int d = 0; d < cMardoMeteringDriver::kDSPs; ++d)
    {
        for (int w = 0; w < cMardoMeteringDriver::kWordsPerDSP; ++w)
        {
            bool scaled = false;
            if (cMardoMeteringDriver::MeterEntry(d, w, &scaled) == entry && (scaledToo || !scaled))
            {
                *dsp = d;
                *word = w;
                return true;
            }
        }
    }
    return false;
}

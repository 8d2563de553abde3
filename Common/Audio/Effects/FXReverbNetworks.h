#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cFXManagerDriver;

// The delay network of the reverb programs: four loop lengths, 28 taps (position and gain) and four
// second-stage lengths, computed from the program's algorithm, its size and its pre-delay.
struct sFXReverbNetwork
{
    static constexpr int kTaps = 28;
    // Tap positions above this are written as 0 with gain 0.
    static constexpr SLONG kLastPosition = 8189;

    SLONG mLoops[4] = {};
    SLONG mPositions[kTaps] = {};
    SLONG mGains[kTaps] = {};
    SLONG mSecondStage[4] = {};
    SLONG mSecondStageTotal = 0; // Y:P+35
    SLONG mLoopTotal = 0;        // Y:P+0
};

namespace FXReverbNetworks
{
// Pre-delay in milliseconds (0-170); size step 1-10; "EMT" takes its "Decay Delay" step (0-40) instead.
sFXReverbNetwork Classic(int predelayMs, int size);
sFXReverbNetwork Hall(int predelayMs, int size);
sFXReverbNetwork EMT(int predelayMs, int decayDelay);
sFXReverbNetwork Room(int predelayMs, int size);

// Writes the loop lengths (Y:P+1..P+4, then their total to Y:P+0), the taps (position, then gain, tap by tap;
// then position 8189 for the first tap of each group that lay beyond it) and the second stage (Y:P+36..P+39,
// then Y:P+35).
void Write(cFXManagerDriver& driver, const sFXReverbNetwork& network);
} // namespace FXReverbNetworks

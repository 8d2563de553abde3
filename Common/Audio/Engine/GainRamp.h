#pragma once

#include "KivNet/Core/KivNetTypes.h"

// One ramped value of a mixer: the value in force, the value to reach and the increment of each advance.
// Gains hold GAIN values (0x8001 = off); pans hold an unsigned position x 256, below 0x8000.
//
// A caller writes mTarget, calls a Start operation once, then the matching Step operation every fourth
// action tick while mCurrent differs from mTarget. Ramps are started only while RampLengthTicks() is not 0;
// otherwise the caller sets mCurrent and mTarget directly.
struct sGainRamp
{
    SWORD mCurrent = 0;
    SWORD mTarget = 0;
    SWORD mStep = 0;
};

// Length of a scene-recall crossfade in 40 ms action ticks, set by the scene manager at each recall
// (trunc(crossfade x 25 / 256), the crossfade in 1/256 s): the value of the installed engine context
// (cEngineContext), 0 when none is installed. Read on the dispatch thread only.
UWORD RampLengthTicks();

// The level a ramp uses in place of off: -72 dB.
constexpr SWORD kGainRampFloor = static_cast<SWORD>(0xB800);

// Step toward mTarget, treating off as the -72 dB floor (an off current value becomes the floor).
void StartGainRamp(sGainRamp& ramp);
// One advance, never past mTarget; a ramp toward off ends at off once it passes below the floor.
void StepGainRamp(sGainRamp& ramp);
// Step toward mTarget for plain signed values and pans.
void StartRamp(sGainRamp& ramp);
// One advance of a pan, never past mTarget.
void StepUnsignedRamp(sGainRamp& ramp);

// One advance (StepGainRamp or StepUnsignedRamp) of a ramp that has not reached its target; the partner ramp
// of a linked pair, if any, takes the new value. True when the ramp moved.
bool AdvanceRamp(sGainRamp& ramp, sGainRamp* partner, void (*step)(sGainRamp&));

// A new target for a gain from a status set or recall: with ramped a gain ramp toward it starts, otherwise the
// target is in force at once.
void SetGainTarget(sGainRamp& ramp, SWORD target, bool ramped);

// A new target for a pan: with immediate it is in force at once; otherwise the caller starts the ramp
// (StartRamp) of the record that leads a linked pair.
void SetPanTarget(sGainRamp& ramp, SWORD target, bool immediate);

// The pace of the ramps of a status set or recall: while ramps run, every fourth action tick advances them.
class cRampPace
{
public:
    // Ramps were started (with ramped false nothing changes).
    void Started(bool ramped = true) { mActive = mActive || ramped; }
    // Whether this action tick advances the ramps.
    bool Due()
    {
        if (!mActive || --mCountdown != 0)
        {
            return false;
        }
        mCountdown = 4;
        return true;
    }
    // After an advance: the ramps run on while any of them moved.
    void Advanced(bool moved) { mActive = moved; }

private:
    bool mActive = false;
    UBYTE mCountdown = 4;
};

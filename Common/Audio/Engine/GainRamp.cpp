#include "Common/Audio/Engine/GainRamp.h"

#include "Common/Audio/Engine/EngineContext.h"

UWORD RampLengthTicks()
{
    const cEngineContext* context = cEngineContext::Installed();
    return context ? context->GetRampLengthTicks() : 0;
}

namespace
{
SWORD Saturate(SLONG value)
{
    return static_cast<SWORD>(value > 32767 ? 32767 : (value < -32768 ? -32768 : value));
}

// mStep = (d / RampLengthTicks()) x 4, the factor 4 matching the advance on every fourth tick. The step is
// worked out wide and held to the 16-bit range: kept to 16 bits as it stood, a short crossfade over a
// large distance wrapped round (one tick from -16000 to 0 gave -1536, so the fader fell before it rose).
// Never 0: a difference too small for the length moves by 1 per advance.
void SetStep(sGainRamp& ramp, SLONG target)
{
    const SLONG difference = target - ramp.mCurrent;
    const UWORD length = RampLengthTicks();
    if (length == 0)
    {
        // Nothing to spread the change over: the next advance lands on the target.
        ramp.mStep = static_cast<SWORD>(difference < 0 ? -32768 : 32767);
        return;
    }
    SLONG step = difference / static_cast<SLONG>(length) * 4;
    if (step == 0)
    {
        step = difference < 0 ? -1 : 1;
    }
    ramp.mStep = Saturate(step);
}
} // namespace

void StartGainRamp(sGainRamp& ramp)
{
    if (ramp.mCurrent == ramp.mTarget)
    {
        ramp.mStep = 0;
        return;
    }
    if (ramp.mCurrent == GAIN_OFF)
    {
        ramp.mCurrent = kGainRampFloor;
    }
    SetStep(ramp, ramp.mTarget == GAIN_OFF ? kGainRampFloor : ramp.mTarget);
}

void StepGainRamp(sGainRamp& ramp)
{
    // Worked out wide so that a large step can never wrap round past the target.
    const SLONG next = static_cast<SLONG>(ramp.mCurrent) + ramp.mStep;
    if (ramp.mCurrent < ramp.mTarget)
    {
        ramp.mCurrent = next <= ramp.mTarget ? Saturate(next) : ramp.mTarget;
    }
    else if (next < kGainRampFloor && ramp.mTarget == GAIN_OFF)
    {
        ramp.mCurrent = GAIN_OFF;
    }
    else
    {
        ramp.mCurrent = next >= ramp.mTarget ? Saturate(next) : ramp.mTarget;
    }
}

void StartRamp(sGainRamp& ramp)
{
    if (ramp.mCurrent == ramp.mTarget)
    {
        ramp.mStep = 0;
        return;
    }
    SetStep(ramp, ramp.mTarget);
}

void StepUnsignedRamp(sGainRamp& ramp)
{
    const SLONG next = static_cast<SLONG>(ramp.mCurrent) + ramp.mStep;
    const SLONG target = static_cast<UWORD>(ramp.mTarget);
    if (static_cast<UWORD>(ramp.mCurrent) < static_cast<UWORD>(ramp.mTarget))
    {
        ramp.mCurrent = next > target ? ramp.mTarget : Saturate(next);
    }
    else
    {
        ramp.mCurrent = next < target ? ramp.mTarget : Saturate(next);
    }
}

void SetGainTarget(sGainRamp& ramp, SWORD target, bool ramped)
{
    ramp.mTarget = target;
    if (ramped)
    {
        StartGainRamp(ramp);
    }
    else
    {
        ramp.mCurrent = target;
    }
}

bool AdvanceRamp(sGainRamp& ramp, sGainRamp* partner, void (*step)(sGainRamp&))
{
    if (ramp.mCurrent == ramp.mTarget)
    {
        return false;
    }
    step(ramp);
    if (partner)
    {
        partner->mCurrent = ramp.mCurrent;
    }
    return true;
}

void SetPanTarget(sGainRamp& ramp, SWORD target, bool immediate)
{
    ramp.mTarget = target;
    if (immediate)
    {
        ramp.mCurrent = target;
    }
}

#pragma once

#include "KivNet/Core/ContinuousController.h"

class cInfiniteRotaryWidget;

// Publishes an endless rotary as a continuous control: one full turn spans the whole range (clamped at both
// ends), with the touched flag (the knob is being dragged) and the last drag delta. Deltas from the network do
// not move the knob. Its controller (of the driver's name, 5 parameters, on the tick list) calls it on the
// thread that ticks network objects and on the dispatch thread, both under the registry lock; the knob's angle
// and pending delta are atomic. Create and delete it under the registry lock.
class cInfiniteRotaryCCWithDeltaDriver : public cContinuousControllerWithDeltaDriver
{
public:
    // Range 0..255, minimum not off.
    cInfiniteRotaryCCWithDeltaDriver(cInfiniteRotaryWidget* knob, const char* name);
    ~cInfiniteRotaryCCWithDeltaDriver() override;

    UBYTE IsTouched() override;
    // Takes the knob's pending delta and turns its angle into a value (see the source).
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff) override;
    SWORD GetDelta() override;
    void ApplyDelta(SWORD delta) override;

    // Reference angle = knob angle - trunc((current - minimum) / step count x 360).
    void AlignReferenceAngle();

    UWORD GetCurrentValue() const { return mCurrentValue; }
    int GetReferenceAngle() const { return mReferenceAngle; }

private:
    cInfiniteRotaryWidget* mKnob;
    UWORD mCurrentValue = 0;
    SWORD mLastDelta = 0;
    int mReferenceAngle = 0;
};

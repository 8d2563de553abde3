#pragma once

#include "Common/Surface/ContinuousControllerWithDeltaAndInformWatch.h"
#include "KivNet/Core/ContinuousController.h"

class IcRotaryRings;

// A single-function processing encoder: its value moves by the encoder's turns (step for its range) within
// the range, and its LED ring shows it. While disabled it ignores turns, keeps its value and its ring is dark.
class cRotaryDriver : public cContinuousControllerDriver
{
public:
    cRotaryDriver(const char* name, UBYTE slot, IcRotaryRings* owner, UWORD minimum, UWORD maximum,
                  UBYTE ringPositions, bool enabled);
    ~cRotaryDriver() override;

    UBYTE IsTouched() override;
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff) override;

    void SetEnabled(bool enabled);
    void UpdateRing();
    UWORD GetStep() const { return mStep; }
    UWORD GetStoredValue() const { return mValue; }

private:
    UBYTE mSlot;
    IcRotaryRings* mOwner;
    UWORD mValue;
    UWORD mStep;
    UBYTE mRingPositions;
    bool mEnabled;
};

// The touch-and-turn encoder beside the screen: its turns go out as deltas (0x1004) and move its value; it
// reports on 0x1005 whether any control listens to it.
class cRotaryWithDeltaAndInformWatchDriver : public cContinuousControllerWithDeltaAndInformWatchDriver
{
public:
    cRotaryWithDeltaAndInformWatchDriver(const char* name, UBYTE slot, IcRotaryRings* owner, UWORD minimum,
                                         UWORD maximum);
    ~cRotaryWithDeltaAndInformWatchDriver() override;

    UBYTE IsTouched() override;
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff) override;
    SWORD GetDelta() override;
    void ApplyDelta(SWORD delta) override;

private:
    UBYTE mSlot;
    IcRotaryRings* mOwner;
    SBYTE mLastDelta = 0;
    UWORD mValue;
    UWORD mStep;
};

#pragma once

#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/NetObject.h"

#include <memory>
#include <vector>

class cMultiContinuousControllerDriver;
class IcRotaryRings;

// One function of a multi-function encoder: a continuous control of its own ("<encoder> - Child %02d") with
// its range, step and LED ring, which takes the encoder's turns only while its function is selected.
class cMultiCCDriverChild : public cContinuousControllerDriver
{
public:
    cMultiCCDriverChild(const char* name, cMultiContinuousControllerDriver* parent, UBYTE index);
    ~cMultiCCDriverChild() override;

    UBYTE IsTouched() override;
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    void SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff) override;

    UWORD GetStep() const { return mStep; }
    UWORD GetStoredValue() const { return mValue; }
    void SetRingPositions(UBYTE positions) { mRingPositions = positions; }
    UBYTE GetRingPositions() const { return mRingPositions; }
    void UpdateRing();

private:
    cMultiContinuousControllerDriver* mParent;
    UBYTE mIndex;
    UWORD mValue = 0;
    UWORD mStep = 1;
    UBYTE mRingPositions = 0;
};

// An encoder that serves several parameters: one child control per function; parameter 0x1000 (linked from
// the selector object's 0x1000) chooses the child that the encoder's turns go to.
class cMultiContinuousControllerDriver : public cNetObject
{
public:
    static constexpr UWORD kSelectedChild = PARAMETER_BASE + 0;

    cMultiContinuousControllerDriver(const char* name, UBYTE numberOfChildren, const char* selectorName,
                                     IcRotaryRings* rotaries, UBYTE slot);
    ~cMultiContinuousControllerDriver() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    void SetChildRange(UBYTE child, UWORD minimum, UWORD maximum, bool minimumIsOff);
    void SetChildRingPositions(UBYTE child, UBYTE positions);
    void SetChildEnabled(UBYTE child, bool enabled);
    void UpdateChildRing(UBYTE child);

    bool IsChildEnabled(UBYTE child) const;
    UBYTE GetSelectedChild() const { return mSelected; }
    UBYTE GetSlot() const { return mSlot; }
    IcRotaryRings* GetRotaries() const { return mRotaries; }
    cMultiCCDriverChild* GetChild(UBYTE child) const;

private:
    std::vector<std::unique_ptr<cMultiCCDriverChild>> mChildren;
    std::vector<bool> mEnabled;
    IcRotaryRings* mRotaries;
    UBYTE mSelected = 0;
    UBYTE mSlot;
};

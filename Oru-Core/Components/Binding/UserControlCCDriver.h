#pragma once

#include "KivNet/Core/ContinuousController.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

class cUserControl;

// The part every continuous driver of a touch control shares, over its controller driver base: the value and the
// touched state read from the control on every action tick, and the control moved when a value arrives from the
// network. IsTouched, GetValue and SetValue run on the dispatch thread under the registry lock and touch only the
// control's atomic position and touched flag. Create and delete the drivers under the registry lock.
template <class tBase>
class tUserControlDriverPart : public tBase
{
public:
    // The base's controller is registered under the name; the control takes the name as its own.
    tUserControlDriverPart(cUserControl* control, const char* name, UWORD minimum, UWORD maximum, UBYTE minimumIsOff);
    ~tUserControlDriverPart() override { this->DeleteNetObject(); }

    UBYTE IsTouched() override;
    // The control's value (minimum + whole part of (position x step count + 0.5), limited; the minimum as 0
    // when it means off), through UpdateFromControl.
    UWORD GetValue() override { return UpdateFromControl(); }
    // Moves the control to the value's position, through UpdateControl.
    void SetValue(UWORD value) override { UpdateControl(value); }

    cUserControl* GetControl() const { return mControl; }

protected:
    // The hooks the driver objects extend with their texts.
    virtual UWORD UpdateFromControl() { return ControlValue(); }
    virtual void UpdateControl(UWORD value) { MoveControl(value); }

    UWORD ControlValue() const;
    void MoveControl(UWORD value);

    cUserControl* mControl;
};

// The plain kind: a continuous controller (cContinuousController, 4 parameters).
class cUserControlCCDriver : public tUserControlDriverPart<cContinuousControllerDriver>
{
public:
    cUserControlCCDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum, UBYTE minimumIsOff);
    ~cUserControlCCDriver() override;
};

// The same with a fifth parameter, 0x1004, that carries deltas of the touch-and-turn encoder: small ranges
// gather units until a step is due, large ranges accelerate with the speed of the turn. The control itself never
// produces deltas.
class cUserControlCCDeltaDriver : public tUserControlDriverPart<cContinuousControllerWithDeltaDriver>
{
public:
    static constexpr UWORD kSmallRangeThreshold = 256;
    static constexpr UBYTE kMostUnitsPerStep = 10;

    cUserControlCCDeltaDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
                              UBYTE minimumIsOff);
    ~cUserControlCCDeltaDriver() override;

    SWORD GetDelta() override { return 0; }
    void ApplyDelta(SWORD delta) override;
    // On a large range, each step of a slow turn moves this many raw units (one unless set): a field whose raw
    // units are too fine to show (a frequency code) sets more, so that every detent shows.
    void SetSlowStep(UWORD units) { mSlowStep = units > 0 ? units : UWORD{1}; }

    SWORD GetAccumulator() const { return mAccumulator; }

private:
    // Moves the value n steps up (positive) or down, at least one step unless at an end.
    void MoveSteps(long steps);

    UWORD mSmallRangeThreshold = kSmallRangeThreshold;
    UBYTE mMostUnitsPerStep = kMostUnitsPerStep;
    UWORD mSlowStep = 1;
    SWORD mAccumulator = 0;
};

extern template class tUserControlDriverPart<cContinuousControllerDriver>;
extern template class tUserControlDriverPart<cContinuousControllerWithDeltaDriver>;

// The driver objects: the driver and the value interpreter of its texts in one. Each value read from the control
// and each value set from the network is also handed to the interpreter, which makes the texts on the GUI thread.
// With a manager, the control's touch-and-turn requests reach it under the driver's name.
class cUserControlCCDriverQObject : public cKivCCValueInterpreterQObject, public cUserControlCCDriver
{
    Q_OBJECT

public:
    cUserControlCCDriverQObject(sKivCCFormat format, cUserControl* control, const char* name, UWORD minimum,
                                UWORD maximum, UBYTE minimumIsOff, cExternalControllerInterface* manager);
    ~cUserControlCCDriverQObject() override;

protected:
    UWORD UpdateFromControl() override;
    void UpdateControl(UWORD value) override;
};

class cUserControlCCDeltaDriverQObject : public cKivCCValueInterpreterQObject, public cUserControlCCDeltaDriver
{
    Q_OBJECT

public:
    cUserControlCCDeltaDriverQObject(sKivCCFormat format, cUserControl* control, const char* name, UWORD minimum,
                                     UWORD maximum, UBYTE minimumIsOff, cExternalControllerInterface* manager);
    ~cUserControlCCDeltaDriverQObject() override;

protected:
    UWORD UpdateFromControl() override;
    void UpdateControl(UWORD value) override;
};

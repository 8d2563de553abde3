#pragma once

#include "KivNet/Core/ContinuousController.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

class cUserControl;

// The part every continuous driver of a touch control shares, over its controller driver base: the value and the
// touched state read from the control on every action tick, and the control moved when a value arrives from the
// network. Each value read and each value set is also handed to the interpreter of the control's texts when the
// driver has one (SetTexts: the attachment of a bound control, or the driver object itself), which makes the texts
// on the GUI thread. IsTouched, GetValue and SetValue run on the dispatch thread under the registry lock and touch
// only the control's atomic position and touched flag. Create and delete the drivers under the registry lock.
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
    // The interpreter the values are handed to (null: none). Set before the driver's first tick.
    void SetTexts(cKivCCValueInterpreterQObject* texts) { mTexts = texts; }

protected:
    // The control's value, handed to the interpreter; the control moved to a value, and the value limited to the
    // range handed to the interpreter.
    virtual UWORD UpdateFromControl();
    virtual void UpdateControl(UWORD value);

    UWORD ControlValue() const;
    void MoveControl(UWORD value);

    cUserControl* mControl;
    cKivCCValueInterpreterQObject* mTexts = nullptr;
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

// The driver objects a screen makes and owns itself, without an attachment: the driver and the value interpreter
// of its texts in one (the driver hands its values to itself). With a manager, the control's touch-and-turn
// requests reach it under the driver's name. A bound control's attachment (cUserControlDriverWrapper) is the
// interpreter itself and owns a plain driver of the kinds above instead.
class cUserControlCCDriverQObject : public cKivCCValueInterpreterQObject, public cUserControlCCDriver
{
    Q_OBJECT

public:
    cUserControlCCDriverQObject(sKivCCFormat format, cUserControl* control, const char* name, UWORD minimum,
                                UWORD maximum, UBYTE minimumIsOff, cExternalControllerInterface* manager);
    ~cUserControlCCDriverQObject() override;
};

class cUserControlCCDeltaDriverQObject : public cKivCCValueInterpreterQObject, public cUserControlCCDeltaDriver
{
    Q_OBJECT

public:
    cUserControlCCDeltaDriverQObject(sKivCCFormat format, cUserControl* control, const char* name, UWORD minimum,
                                     UWORD maximum, UBYTE minimumIsOff, cExternalControllerInterface* manager);
    ~cUserControlCCDeltaDriverQObject() override;
};

// The touch-and-turn attachment of a continuous driver's control under the driver's object name, with the
// parameters of its kind: the delta (0x1004, relative) for DELTA, the value and its range (0x1000 and 0x1002,
// absolute) otherwise. Nothing without a manager or an object.
void AttachContinuousControl(cKivCCValueInterpreterQObject& interpreter, cUserControl* control,
                             const cNetObject* object, cExternalControllerInterface* manager, bool delta);

#pragma once

#include "KivNet/Core/KivCCFormat.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

class cContinuousControllerDriver;
class cExternalControllerInterface;
class cNonLinearContCntrDriver;
class cUserControl;
class cUserControlNonLinearDriver;
struct sNonLinearTable;

enum eUserControlDriverKind
{
    DELTA = 0,
    LINEAR = 1,
    NON_LINEAR = 2,
};

// What a form creates for each continuous control (slider, pan, rotary, fader, value widget): the control's one
// attachment. It owns the control's driver, of one of three kinds: LINEAR (position to value over a range), DELTA
// (the same, and the touch-and-turn encoder's deltas step it) and NON_LINEAR (the position picks an entry of a
// table); the driver's network object, named by the form, sends the control's value on every action tick when it
// changed and moves the control when the parameter changes elsewhere. The attachment is at the same time the
// value interpreter whose texts the control shows (the driver hands it every value) and the one that wires the
// control's touch-and-turn requests to the manager. On the shared rules of cControlAttachment: a Qt child of the
// control, the driver made and deleted under the registry lock and gone when the control announces its deletion,
// the texts and the touch-and-turn with it. GUI thread.
class cUserControlDriverWrapper : public cKivCCValueInterpreterQObject, public cControlAttachment
{
    Q_OBJECT

public:
    // Kinds DELTA and LINEAR. The manager (null: no touch-and-turn) attaches the encoder on the control's
    // requests.
    cUserControlDriverWrapper(sKivCCFormat format, cUserControl* control, const char* driverName, UWORD minimum,
                              UWORD maximum, UBYTE minimumIsOff, cExternalControllerInterface* manager,
                              eUserControlDriverKind kind);
    // Kind NON_LINEAR: range and values come from the table.
    cUserControlDriverWrapper(sKivCCFormat format, cUserControl* control, const char* driverName,
                              const sNonLinearTable* table, cExternalControllerInterface* manager);
    // Records the kind and makes no driver; a subclass makes it through CreateUserControlDriver.
    cUserControlDriverWrapper(QObject* parent, eUserControlDriverKind kind);
    ~cUserControlDriverWrapper() override;

    // Hands a value (or a range and value) to the controller, which checks it against its range and posts it to
    // itself: the control moves and every listener hears it on the dispatch thread. DELTA and LINEAR only.
    void PostContinuousControllerValue(UWORD value);
    void PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value);

    // The driver's maximum (the entry at the highest index for NON_LINEAR); 0 without a driver.
    UWORD GetMaximum() const;
    // The interpreter of the driver's value and units texts: the attachment itself while it has its driver (null
    // before and after).
    cValueInterpreterQObject* GetDriverQObject() const;
    cContinuousControllerDriver* GetContinuousDriver() const { return mContinuousDriver; }
    cNonLinearContCntrDriver* GetNonLinearDriver() const;
    eUserControlDriverKind GetKind() const { return mKind; }

public slots:
    // Called after the interpreter announced a new value (its ValueChanged() signal, which this slot of the same
    // name hides in this class and is connected to); nothing here.
    virtual void ValueChanged();

protected:
    void CreateUserControlDriver(sKivCCFormat format, cUserControl* control, const char* driverName, UWORD minimum,
                                 UWORD maximum, UBYTE minimumIsOff, const sNonLinearTable* table,
                                 cExternalControllerInterface* manager);

    UWORD RangeParameter() const override;
    QByteArray KindLabel() const override;
    void DriverAboutToBeDeleted() override;

private slots:
    void UserControlAboutToBeDeleted();
    void UserControlPositionChanged(float Position);
    void RunHanded() { RunHandedCalls(); }

private:
    cContinuousControllerDriver* mContinuousDriver = nullptr;
    cUserControlNonLinearDriver* mNonLinearDriver = nullptr;
    eUserControlDriverKind mKind;
};

#pragma once

#include "KivNet/Core/KivCCFormat.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"

class cContinuousControllerDriver;
class cExternalControllerInterface;
class cNonLinearContCntrDriver;
class cUserControl;
class cValueInterpreterQObject;
struct sNonLinearTable;

enum eUserControlDriverKind
{
    DELTA = 0,
    LINEAR = 1,
    NON_LINEAR = 2,
};

// What a form creates for each continuous control (slider, pan, rotary, fader, value widget): the control's
// driver, a network object named by the form that sends the control's value on every action tick when it
// changed and moves the control when the parameter changes elsewhere, of one of three kinds: LINEAR (position to
// value over a range), DELTA (the same, and the touch-and-turn encoder's deltas step it) and NON_LINEAR (the
// position picks an entry of a table). The driver is also the value interpreter whose texts the control shows.
// On the shared rules of cControlBinding: a Qt child of the control, the driver made and deleted under the
// registry lock and gone when the control announces its deletion. GUI thread.
class cUserControlDriverWrapper : public cControlBinding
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
    // The driver as the interpreter of its value and units texts (null without a driver).
    cValueInterpreterQObject* GetDriverQObject() const { return mDriverObject; }
    cContinuousControllerDriver* GetContinuousDriver() const { return mContinuousDriver; }
    cNonLinearContCntrDriver* GetNonLinearDriver() const { return mNonLinearDriver; }
    eUserControlDriverKind GetKind() const { return mKind; }

public slots:
    // Called after the interpreter announced a new value; nothing here.
    virtual void ValueChanged();

protected:
    void CreateUserControlDriver(sKivCCFormat format, cUserControl* control, const char* driverName, UWORD minimum,
                                 UWORD maximum, UBYTE minimumIsOff, const sNonLinearTable* table,
                                 cExternalControllerInterface* manager);

    UWORD RangeParameter() const override;
    QByteArray KindLabel() const override;
    void DriverAboutToBeDeleted() override;

private:
    cContinuousControllerDriver* mContinuousDriver = nullptr;
    cNonLinearContCntrDriver* mNonLinearDriver = nullptr;
    cValueInterpreterQObject* mDriverObject = nullptr;
    eUserControlDriverKind mKind;
};

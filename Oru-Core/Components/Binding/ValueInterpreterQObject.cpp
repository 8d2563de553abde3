/*
 * Carries changes of value, format and exponent to the object's own thread and sends the resulting
 * texts from there. The setters only emit a request signal; connections from the object to itself,
 * made in the constructor, queue it for the matching slot, which drops an equal setting, stores a
 * new one and calls Update. mFormat and mExponent are plain members because the queued slots are
 * what changes them after the start, while the two values are atomic. Requests of the attached
 * control go to the external controller manager for as long as both pointers are set.
 */
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

#include "Oru-Core/Components/Binding/UserControl.h"

#include <QMetaType>

namespace
{
// InterpretValue would turn this type into the plain number, so Update has to leave it out before
// asking for texts.
constexpr int kFormatTypeNoTexts = 15;

// The types the request signals carry across threads.
void RegisterQueuedTypes()
{
    // The initialiser of a static local runs once, even if several threads make interpreters at
    // the same time.
    static const bool registered = [] {
        qRegisterMetaType<UWORD>("UWORD");
        qRegisterMetaType<sKivCCFormat>("sKivCCFormat");
        return true;
    }();
    (void)registered;
}
} // namespace

cValueInterpreterQObject::cValueInterpreterQObject(QObject* parent)
    : QObject(parent)
{
}

cValueInterpreterQObject::~cValueInterpreterQObject() = default;

cKivCCValueInterpreterQObject::cKivCCValueInterpreterQObject(UWORD initialValue, sKivCCFormat format,
                                                             QObject* parent)
    : cValueInterpreterQObject(parent)
    , mCurrentValue(initialValue)
    , mRequestedValue(initialValue)
    , mFormat(format)
{
    RegisterQueuedTypes();
    // Queued although sender and receiver are the same object: an emit on the object's own thread
    // also returns before the slot runs, so a setter never sends texts to its caller midway. Qt
    // copies the arguments for this, which is why the types are registered first.
    connect(this, &cKivCCValueInterpreterQObject::RequestInterpretedValue, this,
            &cKivCCValueInterpreterQObject::InterpretedValueRequested, Qt::QueuedConnection);
    connect(this, &cKivCCValueInterpreterQObject::RequestExponentChange, this,
            &cKivCCValueInterpreterQObject::ExponentChangeRequested, Qt::QueuedConnection);
    connect(this, &cKivCCValueInterpreterQObject::RequestFormatChange, this,
            &cKivCCValueInterpreterQObject::FormatChangeRequested, Qt::QueuedConnection);
}

cKivCCValueInterpreterQObject::~cKivCCValueInterpreterQObject()
{
    // The control may be attached and is about to go with its driver.
    if (mExternalControllerManager)
    {
        mExternalControllerManager->ForgetWidget(mControl);
    }
}

void cKivCCValueInterpreterQObject::StartWith(UWORD value, sKivCCFormat format)
{
    // Both values must start equal. If mRequestedValue kept its old value, SetValue would take a
    // request for that old value as a repeat and drop it.
    mCurrentValue.store(value);
    mRequestedValue.store(value);
    mFormat = format;
}

void cKivCCValueInterpreterQObject::ForgetUserControl()
{
    if (mExternalControllerManager)
    {
        mExternalControllerManager->ForgetWidget(mControl);
    }
    // The control's requests still reach the slots, which do nothing without a manager.
    mExternalControllerManager = nullptr;
    mControl = nullptr;
    mDriverName = nullptr;
}

void cKivCCValueInterpreterQObject::Update()
{
    if (mFormat.mType != kFormatTypeNoTexts)
    {
        // The stored value, format and exponent are read here, so each slot stores its change
        // before it calls Update.
        const QPair<QString, QString> texts = InterpretValue(mCurrentValue.load(), mFormat, mExponent);
        emit ValueTextChanged(texts.first);
        emit UnitsTextChanged(texts.second);
    }
    emit ValueChanged();
}

UWORD cKivCCValueInterpreterQObject::GetValue()
{
    return mCurrentValue.load();
}

void cKivCCValueInterpreterQObject::SetValue(UWORD value)
{
    // Compares with the last request, not with the current value. With 5 current, a 7 and then a 5
    // may arrive before the first slot runs; the current value is still 5, so comparing with it
    // would drop the second request and leave 7 standing.
    if (mRequestedValue.exchange(value) == value)
    {
        return;
    }
    emit RequestInterpretedValue(value);
}

void cKivCCValueInterpreterQObject::SetFormat(sKivCCFormat format)
{
    // Not compared here, as mFormat belongs to the object's thread; FormatChangeRequested makes
    // the comparison there.
    emit RequestFormatChange(format);
}

void cKivCCValueInterpreterQObject::SetExponent(double exponent)
{
    emit RequestExponentChange(exponent);
}

void cKivCCValueInterpreterQObject::SetUserControl(cUserControl* control, const char* driverName,
                                                   cExternalControllerInterface* manager, UWORD connectParameter,
                                                   UWORD secondParameter, eControlType controlType)
{
    mControl = control;
    // Only the pointer is kept, so the name must stay valid for as long as the control can ask for
    // a connection.
    mDriverName = driverName;
    mExternalControllerManager = manager;
    mConnectParameter = connectParameter;
    mSecondParameter = secondParameter;
    mControlType = controlType;
    if (!control)
    {
        return;
    }
    control->SetPressTogglesConnection(manager && manager->HasExternalController());
    connect(control, &cUserControl::ToggleConnection, this, &cKivCCValueInterpreterQObject::ToggleConnection);
    connect(control, &cUserControl::ConnectionRequested, this, &cKivCCValueInterpreterQObject::ConnectionRequested);
    connect(control, &cUserControl::DisconnectionRequested, this,
            &cKivCCValueInterpreterQObject::DisconnectionRequested);
}

void cKivCCValueInterpreterQObject::ToggleConnection()
{
    if (!mExternalControllerManager || !mControl)
    {
        return;
    }
    // The control itself knows whether it is attached; no copy of that state is kept here that
    // could go stale.
    if (mControl->IsConnected())
    {
        DisconnectionRequested();
    }
    else
    {
        ConnectionRequested();
    }
}

void cKivCCValueInterpreterQObject::ConnectionRequested()
{
    if (mExternalControllerManager && mControl && !mControl->IsConnected())
    {
        mExternalControllerManager->ConnectWidget(mControl, mDriverName, mConnectParameter, mSecondParameter,
                                                  mControlType);
    }
}

void cKivCCValueInterpreterQObject::DisconnectionRequested()
{
    if (mExternalControllerManager && mControl && mControl->IsConnected())
    {
        mExternalControllerManager->DisconnectWidget(mControl);
    }
}

void cKivCCValueInterpreterQObject::InterpretedValueRequested(UWORD NewValue)
{
    if (NewValue == mCurrentValue.load())
    {
        return;
    }
    mCurrentValue.store(NewValue);
    Update();
}

void cKivCCValueInterpreterQObject::ExponentChangeRequested(double NewExponent)
{
    if (NewExponent == mExponent)
    {
        return;
    }
    mExponent = NewExponent;
    Update();
}

void cKivCCValueInterpreterQObject::FormatChangeRequested(sKivCCFormat Format)
{
    if (Format == mFormat)
    {
        return;
    }
    mFormat = Format;
    Update();
}

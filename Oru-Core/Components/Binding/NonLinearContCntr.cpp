/*
 * Keeps a value and its table index together for a network object and, in the derived classes, for
 * an on-screen control. A drag only marks the control as moved; the next tick polls the driver,
 * which turns the position into an index, and then sends what differs from the last value and
 * index sent or received. Messages come in the other way: SetValue or SetIndex changes the driver,
 * IndexChanged updates the control and its texts, and the message goes on to the listeners.
 */
#include "Oru-Core/Components/Binding/NonLinearContCntr.h"

#include "Common/Shared/FaderLaw.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControl.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr UWORD kNumberOfParameters = 6;
// What a driver made without a table works on: one entry, 0.
constexpr UWORD kNoValues[] = {0};
constexpr sNonLinearTable kNoTable{kNoValues, 0};

// Gives a missing table one entry of 0, so that the constructors and Entry can read values without
// a null check.
const sNonLinearTable* UsableTable(const sNonLinearTable* table, const char* name)
{
    if (!table || !table->Values)
    {
        LOG_ERROR("Non-linear controller %s without a table", name ? name : "");
        return &kNoTable;
    }
    return table;
}
} // namespace

cNonLinearContCntrNetObject::cNonLinearContCntrNetObject(const char* name, cNonLinearContCntrDriver* driver)
    : cNetObject(name, kNumberOfParameters, true, false)
    , mDriver(driver)
{
}

cNonLinearContCntrNetObject::~cNonLinearContCntrNetObject()
{
    Unregister();
}

void cNonLinearContCntrNetObject::ActionTick()
{
    // Polled first, so that a drag is applied before the comparisons below and can go out in the
    // same tick.
    mDriver->Poll();
    if (mFirstTick)
    {
        mFirstTick = false;
        // The index is not compared on this tick; a difference from mLastIndex waits for the next
        // one.
        mLastValue = mDriver->GetValue();
        return;
    }
    const UWORD value = mDriver->GetValue();
    if (value != mLastValue)
    {
        mLastValue = value;
        InformOwnUWORD(M_NON_LINEAR_VALUE, value);
    }
    const UWORD index = mDriver->GetIndex();
    if (index != mLastIndex)
    {
        mLastIndex = index;
        InformOwnUWORD(M_NON_LINEAR_INDEX, index);
    }
}

void cNonLinearContCntrNetObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_NON_LINEAR_VALUE:
        if (!RequireLength(message, 2))
        {
            return;
        }
        // Recording the stored value keeps the next tick from sending it again. mLastIndex stays
        // as it was, so an index changed by this value still goes out with that tick.
        mLastValue = mDriver->SetValue(message->GetUWORD(0));
        InformListeners(message);
        break;
    case M_NON_LINEAR_TOUCHED:
        LOG_ERROR("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only");
        break;
    case M_NON_LINEAR_INDEX:
        if (!RequireLength(message, 2))
        {
            return;
        }
        // Only the index is recorded here; the table value that came with it differs from
        // mLastValue and is left for the tick to send.
        mLastIndex = mDriver->SetIndex(message->GetUWORD(0));
        InformListeners(message);
        break;
    case M_NON_LINEAR_VALUE_RANGE:
    case M_NON_LINEAR_FLAG:
    case M_NON_LINEAR_INDEX_RANGE:
        InformListeners(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cNonLinearContCntrNetObject::SendRange(UWORD connectionId, UWORD handle, UWORD method, UWORD low, UWORD high)
{
    // Both range parameters share this layout: the low end in bytes 0 and 1, the high end in bytes
    // 2 and 3, and a zero in byte 4.
    mControlMessage.SetLength(5);
    mControlMessage.SetUWORD(low, 0);
    mControlMessage.SetUWORD(high, 2);
    mControlMessage.SetUBYTE(0, 4);
    SendControlMessage(connectionId, handle, method, 5);
}

void cNonLinearContCntrNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case M_NON_LINEAR_VALUE:
    case M_NON_LINEAR_INDEX:
        mControlMessage.SetLength(2);
        // Answers with what was last sent or received, not with the driver's present state; a
        // newer change follows on the tick.
        mControlMessage.SetUWORD(parameter == M_NON_LINEAR_VALUE ? mLastValue : mLastIndex, 0);
        SendControlMessage(connectionId, handle, method, 2);
        break;
    case M_NON_LINEAR_TOUCHED:
        mControlMessage.SetLength(1);
        mControlMessage.SetUBYTE(0, 0);
        SendControlMessage(connectionId, handle, method, 1);
        break;
    case M_NON_LINEAR_VALUE_RANGE:
        SendRange(connectionId, handle, method, mDriver->GetMinimumValue(), mDriver->GetMaximumValue());
        break;
    case M_NON_LINEAR_INDEX_RANGE:
        SendRange(connectionId, handle, method, mDriver->GetLowestIndex(), mDriver->GetHighestIndex());
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        break;
    }
}

// mTable has to stay declared before mValue and mHighestIndex, because both are initialised from
// it.
cNonLinearContCntrDriver::cNonLinearContCntrDriver(const char* name, const sNonLinearTable* table)
    : mTable(UsableTable(table, name))
    , mValue(mTable->Values[0])
    , mHighestIndex(mTable->LastIndex)
{
    // Without a name there is no network object: nothing ticks the driver, and Link and LinkOneWay
    // do nothing.
    if (name && *name)
    {
        mNetObject = new cNonLinearContCntrNetObject(name, this);
    }
}

cNonLinearContCntrDriver::~cNonLinearContCntrDriver()
{
    DeleteNetObject();
}

UWORD cNonLinearContCntrDriver::GetMinimumValue() const
{
    return Entry(0);
}

UWORD cNonLinearContCntrDriver::GetMaximumValue() const
{
    return Entry(mHighestIndex);
}

UWORD cNonLinearContCntrDriver::SetIndex(UWORD index)
{
    index = std::clamp(index, mLowestIndex, mHighestIndex);
    // The same index leaves a value between two entries alone. With entries 0, 100 and 200, a
    // value of 150 has index 2, and setting index 2 again keeps 150 instead of 200.
    if (index != mIndex.load())
    {
        // Value and index are both stored before IndexChanged, because UpdateControl reads both of
        // them.
        mValue.store(std::clamp(Entry(index), GetMinimumValue(), GetMaximumValue()));
        mIndex.store(index);
        IndexChanged();
    }
    return index;
}

UWORD cNonLinearContCntrDriver::SetValue(UWORD value)
{
    value = std::clamp(value, GetMinimumValue(), GetMaximumValue());
    mValue.store(value);
    const UWORD found = FindIndexInUWORDTable(value, mTable->Values, mTable->LastIndex);
    const UWORD index = std::clamp(found, mLowestIndex, mHighestIndex);
    if (index != mIndex.load())
    {
        mIndex.store(index);
        IndexChanged();
    }
    return value;
}

void cNonLinearContCntrDriver::Link(const char* objectName, UWORD parameter, UBYTE unlink)
{
    if (mNetObject && objectName)
    {
        // The named object comes first and this driver second; LinkOneWay passes the two ends the
        // other way round.
        AddParameterLink(objectName, parameter, mNetObject->GetName(), M_NON_LINEAR_VALUE, true, unlink != 0, true);
    }
}

void cNonLinearContCntrDriver::LinkOneWay(const char* objectName, UWORD parameter, UBYTE unlink)
{
    if (mNetObject && objectName)
    {
        AddParameterLink(mNetObject->GetName(), M_NON_LINEAR_VALUE, objectName, parameter, false, unlink != 0, true);
    }
}

UWORD FirstNonLinearValue(const sNonLinearTable* table)
{
    return table && table->Values ? table->Values[0] : 0;
}

void AttachNonLinearControl(cKivCCValueInterpreterQObject& interpreter, cUserControl* control,
                            const cNetObject* object, cExternalControllerInterface* manager)
{
    if (manager && object)
    {
        // The index is attached rather than the value, so the entries lie evenly along the control
        // however unevenly their values are spaced.
        interpreter.SetUserControl(control, object->GetName(), manager, M_NON_LINEAR_INDEX, M_NON_LINEAR_INDEX_RANGE,
                                   cExternalControllerInterface::CONTROL_ABSOLUTE);
    }
}

cUserControlNonLinearDriver::cUserControlNonLinearDriver(cUserControl* control, const char* name,
                                                         const sNonLinearTable* table,
                                                         cKivCCValueInterpreterQObject* texts)
    : cNonLinearContCntrDriver(name, table)
    , mControl(control)
    , mTexts(texts)
{
    // During construction the call below runs this class's PositionOfIndex, even if a derived
    // class overrides it.
    if (mControl)
    {
        mControl->SetControlName(QString::fromLatin1(name));
        // The control starts where the driver's entry is, so that a first value of the same entry leaves it
        // right and a drag starts from there.
        mControl->StorePosition(PositionOfIndex(GetIndex()));
    }
}

cUserControlNonLinearDriver::~cUserControlNonLinearDriver()
{
    // The tick calls the virtual Poll, so the network object has to go while this class's part of
    // the driver still exists, not only in the base destructor.
    DeleteNetObject();
}

float cUserControlNonLinearDriver::PositionOfIndex(UWORD index) const
{
    const UWORD lowest = GetLowestIndex();
    const UWORD highest = GetHighestIndex();
    if (highest <= lowest)
    {
        return 0.0f;
    }
    // With indexes 0 to 196, index 49 lies at 0.25.
    return static_cast<float>(index - lowest) / static_cast<float>(highest - lowest);
}

void cUserControlNonLinearDriver::ControlMoved(float position)
{
    // The exact comparison works because the driver's own positions come from the same function,
    // so one reported back unchanged is not taken for a drag.
    if (position != PositionOfIndex(GetIndex()))
    {
        mMoved.store(true);
    }
}

void cUserControlNonLinearDriver::UpdateFromControl()
{
    // The flag is cleared before the position is read, so a move that arrives meanwhile sets it
    // again and is handled on the next tick.
    if (!mMoved.exchange(false) || !mControl)
    {
        return;
    }
    const float stored = mControl->GetPosition();
    // NaN needs its own test because clamp would let it through, and converting it to an index
    // would be undefined.
    const float position = std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, 1.0f);
    const UWORD span = static_cast<UWORD>(GetHighestIndex() - GetLowestIndex());
    // Rounds to the nearest entry: with a span of 196, position 0.30 gives 58.8, plus 0.5 is 59.3,
    // so the offset is 59.
    const long double offset = std::trunc(static_cast<long double>(position) * span + 0.5L);
    SetIndex(static_cast<UWORD>(GetLowestIndex() + static_cast<UWORD>(offset)));
}

void cUserControlNonLinearDriver::UpdateControl()
{
    if (mControl)
    {
        mControl->StorePosition(PositionOfIndex(GetIndex()));
    }
    if (mTexts)
    {
        mTexts->SetValue(cNonLinearContCntrDriver::GetValue());
    }
}

// The interpreter base is built before the driver base, so the table has to be checked here for
// its first value as well. The same order means that the interpreter already exists when the
// driver receives it as its texts.
cUserControlNonLinearCCDriverQObject::cUserControlNonLinearCCDriverQObject(sKivCCFormat format, cUserControl* control,
                                                                           const char* name,
                                                                           const sNonLinearTable* table,
                                                                           cExternalControllerInterface* manager)
    : cKivCCValueInterpreterQObject(UsableTable(table, name)->Values[0], format, control)
    , cUserControlNonLinearDriver(control, name, table, this)
{
    // With an empty name mNetObject is null and no attachment is made, but the control's moves are
    // still connected below.
    AttachNonLinearControl(*this, control, mNetObject, manager);
    if (control)
    {
        connect(control, &cUserControl::PositionChanged, this, &cUserControlNonLinearCCDriverQObject::PositionChanged);
    }
}

cUserControlNonLinearCCDriverQObject::~cUserControlNonLinearCCDriverQObject()
{
    DeleteNetObject();
}

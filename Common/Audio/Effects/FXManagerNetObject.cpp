/*
 * Holds one FX unit's program, name, slot values and wet/dry in battery-backed memory and
 * exchanges them with listeners through a parameter table. The constructor takes the memory,
 * replaces damaged contents with defaults and marks all slots changed. From then on a received
 * slot value is stored, held in range and told to the listeners, while the DSP work is left to the
 * unit's ticks through mChanged. The publishing methods fill one shared message from the table and
 * send it, so a message must be sent before the next one is written.
 */
#include "Common/Audio/Effects/FXManagerNetObject.h"

#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstring>
#include <string>
#include "KivNet/Core/StatusMethods.h"

// One flag per unit, shared by all unit objects, so that a load can see whether the partner pair
// is busy.
bool cFXManagerNetObject::sLoadingFlags[kUnits] = {};

namespace
{
constexpr const char kDefaultName[] = "Empty Rack";
constexpr UBYTE kRangeLength = 5;
} // namespace

using tUnit = cFXManagerNetObject;
// The value and range rows cover one parameter per slot, and their functions receive the slot as
// index. TakeValue tells the listeners itself, so its row does not carry PARAMETER_PASSED_ON as
// the name and wet/dry rows do.
const tUnit::tRow tUnit::kParameterRows[] = {
    tRow::Of(kProgramType, 0, nullptr,
             [](const tUnit& unit, UWORD) { return static_cast<SLONG>(static_cast<UWORD>(unit.mProgramType.Get())); }),
    tRow::Bytes(kName, PARAMETER_PASSED_ON, &TakeName, &WriteName),
    tRow::Of(kValue, 0, nullptr, [](const tUnit& unit, UWORD slot) { return SLONG{unit.mValues.Get(slot)}; })
        .Taking(&TakeValue),
    tRow::Bytes(kRange, 0, nullptr, &WriteRange),
    tRow::Kept<&tUnit::mWetDry, &tUnit::ApplyWetDry>(kWetDry, PARAMETER_PASSED_ON).Accepting(&AcceptWetDry),
    tRow::Bytes(kListen, 0, nullptr),
    tRow::Bytes(kStatusMessage, 0, &TakeStatus, &WriteStatusRecord),
};
// Must stay below the rows it is built from, because statics in one source file are initialised in
// the order of their definitions.
const cParameterTable<tUnit> tUnit::kParameters(tUnit::kParameterRows);

// Runs inside the driver's constructor, where the driver's pointer to this unit is still null.
// Nothing called from here may use a driver operation that goes back through that pointer, such as
// NewOffsetRampState or SetDisabled(false).
cFXManagerNetObject::cFXManagerNetObject(cFXManagerDriver* driver, cFXGlobalTapTempo* tapTempo, UBYTE unit,
                                         cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_FX_MANAGER, unit).c_str(), kParameters.NumberOfParameters(), true, false)
    , mDriver(driver)
    , mTapTempo(tapTempo)
    , mUnitNumber(unit)
    , mRegions(sram, ObjectName(OBJECT_FX_MANAGER, unit).c_str())
    , mValidity(kFirstValidityValue, kSecondValidityValue)
    , mPEQ(*driver)
    , mPublish(this)
{
    UseParameterTable(kParameters);
    TakeRegions();
    if (!mValidity.IsValid() || mProgramType.Get() >= IFX_PROG_COUNT || mWetDry.Get() > kMaximumWetDry)
    {
        // A program or wet/dry the tables do not know counts as damaged memory.
        LoadDefaults();
        // Written after the defaults, so that memory is not marked valid before its contents are
        // in place.
        mValidity.Write();
    }
    // Values the stored program does not allow are pulled into its ranges.
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        // Needs a program the tables know, which the check above has ensured. It also brings the
        // zeros from LoadDefaults into range where a slot's minimum is higher.
        mValues.Set(slot, ClampToType(slot, mValues.Get(slot)));
    }
    mLastSeenTempo = mTapTempo ? mTapTempo->GetTempo() : 0;
    // Makes the first handover take in all stored values, since mWorking does not come from the
    // battery-backed memory.
    for (bool& changed : mChanged)
    {
        changed = true;
    }
    mPEQ.WriteAll();
    AddParameterLink(GetName(), P_LISTEN, ObjectName(OBJECT_MONITOR_MANAGER), sMonitorManagerParameters::P_SOURCE,
                     false, false, false);
    // The driver is still disabled at this point, so its WriteWetDry drops gains until the unit is
    // enabled.
    ApplyWetDry();
}

cFXManagerNetObject::~cFXManagerNetObject()
{
    Unregister();
    // The flags outlive the object: a unit deleted in the middle of a load would otherwise keep
    // its partner pair waiting.
    SetLoadingFlag(false);
}

// The order of the takes is the layout of the stored memory, with the validity words at both ends.
// Moving, adding or resizing an entry shifts those after it, so memory saved with the former
// layout would be read wrongly.
void cFXManagerNetObject::TakeRegions()
{
    mValidity.TakeFirst(mRegions);
    mProgramType.Take(mRegions);
    mValues.Take(mRegions, kSlots);
    // The name is used in place: writing through mName changes the stored memory directly.
    mName = reinterpret_cast<char*>(mRegions.Take(kNameLength));
    mWetDry.Take(mRegions);
    mStatusVersion.Take(mRegions);
    mValidity.TakeSecond(mRegions);
}

void cFXManagerNetObject::LoadDefaults()
{
    mProgramType = IFX_PROG_EMPTY_RACK;
    mStatusVersion = 2;
    // The whole field is cleared first because WriteName sends all of it; the default text fills
    // 11 bytes, its terminator included.
    memset(mName, 0, kNameLength);
    memcpy(mName, kDefaultName, sizeof kDefaultName);
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        mValues.Set(slot, 0);
    }
    mWetDry = kDefaultWetDry;
}

void cFXManagerNetObject::EntrypointMessage(cKivNetMessage* message)
{
    // Status methods are dealt with first. Either of the two flags answers true to the check that
    // keeps a scene recall away.
    if (HandleStatusMethods(
            message, [this] { return mSceneSafe || mRecallFilter; }, [this, message] { SetStatus(message, false); },
            [this, message] { SendStatus(message->mConnectionId, message->mSource, M_REPLY_OK); }))
    {
        return;
    }
    const UWORD method = message->mMethod;
    if (method == P_PROGRAM_TYPE || kRange.Holds(method) || method == P_LISTEN)
    {
        // Only told: a message changes nothing and goes on as it came.
        LOG_ERROR("FXManager control parameters setting - NYI");
        LOG_ERROR("Method 0x%X, Length 0x%X", method, message->GetLength());
        InformListeners(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

bool cFXManagerNetObject::TakeName(cFXManagerNetObject& unit, UWORD, const cKivNetMessage& message)
{
    memcpy(unit.mName, message.GetDataPointer(0), kNameLength);
    return true;
}

void cFXManagerNetObject::WriteName(const cFXManagerNetObject& unit, UWORD, cKivNetMessage& message)
{
    message.SetLength(kNameLength);
    memcpy(message.GetDataPointer(0), unit.mName, kNameLength);
}

// Uses the same limit as the constructor's check of the stored memory, so an accepted value does
// not count as damage at the next start.
bool cFXManagerNetObject::AcceptWetDry(const cFXManagerNetObject&, UWORD, SLONG value)
{
    if (value > kMaximumWetDry)
    {
        LOG_ERROR("Value Out of Range = %d", static_cast<int>(value));
        return false;
    }
    return true;
}

bool cFXManagerNetObject::TakeValue(cFXManagerNetObject& unit, UWORD index, const cKivNetMessage& message)
{
    const UBYTE slot = static_cast<UBYTE>(index);
    const UWORD value = message.GetUWORD(0);
    // An equal value causes no new conversion but is still told to the listeners below.
    if (value != unit.mValues.Get(slot))
    {
        unit.mValues.Set(slot, value);
        unit.mChanged[slot] = true;
    }
    // Holding the value in range may tell other slots first (through the same message), so the message is copied
    // after.
    const bool corrected = unit.ForceParameterIntoRange(slot);
    cKivNetMessage& told = unit.mPublish.Message();
    told.CopyFrom(message);
    // For a slot with a maximum of 100, a received 120 is stored, pulled back to 100 and told as
    // 100, so the sender's display also leaves 120.
    if (corrected)
    {
        // The corrected value goes to every listener, the sender included.
        told.SetUWORD(unit.mValues.Get(slot), 0);
        told.mConnectionId = INVALID_CONNECTION;
    }
    unit.InformListeners(&told);
    return true;
}

void cFXManagerNetObject::WriteRange(const cFXManagerNetObject& unit, UWORD slot, cKivNetMessage& message)
{
    // Uses the stored program, not the active one, so listeners get the new program's limits while
    // it is still loading. A range of 5 to 2700 is sent as 5 at offset 0, 2700 at offset 2 and a
    // zero byte at offset 4.
    const sIFXDSPParameterType type =
        cFXProgramDefine::GetProgramParameterTypeDefinition(unit.mProgramType.Get(), static_cast<UBYTE>(slot));
    message.SetLength(kRangeLength);
    message.SetUWORD(type.mMinimum, 0);
    message.SetUWORD(type.mMaximum, 2);
    message.SetUBYTE(0, 4);
}

bool cFXManagerNetObject::TakeStatus(cFXManagerNetObject& unit, UWORD, const cKivNetMessage& message)
{
    unit.SetStatus(&message, true);
    return true;
}

void cFXManagerNetObject::PublishAll(const cKivNetMessage* statusMessage, bool excludeSender)
{
    cKivNetMessage& copy = mPublish.Message();
    copy.CopyFrom(*statusMessage);
    copy.mMethod = P_STATUS;
    if (!excludeSender)
    {
        copy.mConnectionId = INVALID_CONNECTION;
    }
    // The record has to go out before the single parameters, which overwrite the same shared
    // message.
    InformListeners(&copy);
    PublishProgramType();
    PublishName();
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        // The range goes before the value, so a listener knows the limits when the value arrives.
        PublishRange(slot);
        PublishValue(slot);
    }
    PublishWetDry();
}

// Fills the shared message and does not send it; the callers follow with InformMessage for the
// same method.
bool cFXManagerNetObject::WriteParameter(UWORD method)
{
    return kParameters.Write(*this, method, mPublish.Message());
}

void cFXManagerNetObject::PublishProgramType()
{
    WriteParameter(P_PROGRAM_TYPE);
    mPublish.InformMessage(P_PROGRAM_TYPE);
}

void cFXManagerNetObject::PublishName()
{
    WriteParameter(P_NAME);
    mPublish.InformMessage(P_NAME);
}

void cFXManagerNetObject::PublishValue(UBYTE slot)
{
    WriteParameter(static_cast<UWORD>(P_FIRST_VALUE + slot));
    mPublish.InformMessage(static_cast<UWORD>(P_FIRST_VALUE + slot));
}

void cFXManagerNetObject::PublishRange(UBYTE slot)
{
    WriteParameter(static_cast<UWORD>(P_FIRST_RANGE + slot));
    mPublish.InformMessage(static_cast<UWORD>(P_FIRST_RANGE + slot));
}

void cFXManagerNetObject::PublishWetDry()
{
    WriteParameter(P_WET_DRY);
    mPublish.InformMessage(P_WET_DRY);
}

void cFXManagerNetObject::PublishListen(UBYTE code)
{
    cKivNetMessage& message = mPublish.Message();
    // A code within the listen range is sent with the unit number, so unit 3 sends the code and 3;
    // anything else becomes a single zero byte.
    if (code >= kFirstListenCode && code <= kLastListenCode)
    {
        message.SetLength(2);
        message.SetUBYTE(code, 0);
        message.SetUBYTE(mUnitNumber, 1);
    }
    else
    {
        message.SetLength(1);
        message.SetUBYTE(0, 0);
    }
    mPublish.InformMessage(P_LISTEN);
}

void cFXManagerNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // The table answers a new listener with the current value; a false result means it has no
    // answer for that parameter, which is just logged.
    if (!kParameters.Reply(*this, connectionId, handle, method, parameter))
    {
        LOG_ERROR("IFX Method %X undefined at this level", parameter);
    }
}

/*
 * Switches a channel's insert in and out of the signal path without clicks. Changes to assignment,
 * bypass or level only record the new value and restart a small state machine; ActionTick then
 * mutes the through gain, waits, and has the driver write the routing. The intermediate mirrors
 * the values for the screens and an optional secondary.
 */
#include "Common/Audio/Processing/Insert.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kStatusVersion = 1;
constexpr UWORD kStatusLength = 3;
constexpr UBYTE kWaitTicks = 3;
constexpr GAIN kSwitchingGain = static_cast<GAIN>(0xC000); // -64 dB

constexpr SLONG kUnity = 0x7FFFFF;
// Send times return stays at 0.25 for both levels: 1 x 0.25 at "+4 dBU" and 0.2575 x 0.9711 at
// "-10 dBV".
constexpr SLONG kMinus10dBVSend = 0x20F4C2;    // -11.79 dB, the difference of the two levels
constexpr SLONG kPlus4dBUReturn = 0x200000;
constexpr SLONG kMinus10dBVReturn = 0x7C4B3F;  // 0x200000 raised by 11.79 dB
} // namespace

cInsertNetObject::cInsertNetObject(const char* name, cInsertDriver* driver, cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, kParameters.NumberOfParameters(), true, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mBypass.Take(mRegions);
    mLevel.Take(mRegions);
    TakeSceneSafeRegion();
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mBypass = 0;
        mLevel = kPlus4dBU;
        SetSceneSafe(0);
    });
    // The stored routing reaches the DSP through an ordinary switch.
    StartSwitch();
}

cInsertNetObject::~cInsertNetObject()
{
    Unregister();
}

// A change during a running switch starts the full wait again, and resetting the count also makes
// the next tick mute again.
void cInsertNetObject::StartSwitch()
{
    mState = SWITCH_WAITING;
    mCount = kWaitTicks;
}

void cInsertNetObject::ActionTick()
{
    switch (mState)
    {
    case SWITCH_WAITING:
        if (mCount == kWaitTicks)
        {
            mDriver->MuteThrough();
        }
        // The count goes 3, 2, 1, 0 over three ticks, with the mute on the first; the fourth tick
        // applies the routing.
        if (--mCount == 0)
        {
            mState = SWITCH_APPLY;
        }
        break;
    case SWITCH_APPLY:
        mState = SWITCH_IDLE;
        // The values are read only now, so several changes made during the wait end in a single
        // write of the latest ones.
        mDriver->WriteRouting(mAssigned && mBypass == 0, mLevel);
        break;
    case SWITCH_IDLE:
        break;
    }
}

void cInsertNetObject::DriverLoadDefaults()
{
    mBypass = 0;
    mLevel = kPlus4dBU;
    SetSceneSafe(0);
    SetRecallFilter(0);
}

// The assignment is not kept in battery-backed memory: it starts false, and the insert stays out
// of the path until the mapper assigns it.
void cInsertNetObject::SetAssigned(bool assigned)
{
    mAssigned = assigned;
    NotifyParameter(P_ASSIGNED);
    StartSwitch();
}

// The status fields, bypass and level, in their order; a new bypass or level switches over click-free.
const cInsertNetObject::tRow cInsertNetObject::kParameterRows[] = {
    // Only the channel mapper assigns it: a message is refused.
    tRow::Told<&cInsertNetObject::mAssigned>(kAssigned).Taking([](cInsertNetObject&, UWORD, const cKivNetMessage&) {
        LOG_ERROR("Insert needs to be assigned via the channel mapper");
        return false;
    }),
    tRow::Kept<&cInsertNetObject::mBypass, &cInsertNetObject::StartSwitch>(kBypass, PARAMETER_PASSED_ON),
    tRow::Kept<&cInsertNetObject::mLevel, &cInsertNetObject::StartSwitch>(kLevel, PARAMETER_PASSED_ON),
};
const cParameterTable<cInsertNetObject> cInsertNetObject::kParameters(cInsertNetObject::kParameterRows);

void cInsertNetObject::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "insert version mismatch") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    // Filled in the order of the status rows in kParameterRows, so moving a row there changes
    // which index is bypass and which is level.
    SLONG fields[2] = {};
    kParameters.ReadStatusFields(reader, fields);
    // Returning early for equal values spares the channel a needless mute.
    if (fields[0] == mBypass && fields[1] == mLevel)
    {
        return;
    }
    mBypass = static_cast<UBYTE>(fields[0]);
    mLevel = static_cast<UBYTE>(fields[1]);
    StartSwitch();
    NotifyParameter(P_BYPASS);
    NotifyParameter(P_LEVEL);
}

UWORD cInsertNetObject::WriteStatus(cKivNetMessage* message)
{
    cStatusWriter writer(*message, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return kStatusLength;
}

const cInsertIntermediate::tRow cInsertIntermediate::kParameterRows[] = {
    Mirrored<cInsertNetObject::kAssigned>(),
    Mirrored<cInsertNetObject::kBypass>(),
    Mirrored<cInsertNetObject::kLevel>(),
};
const cParameterTable<cMirrorIntermediate> cInsertIntermediate::kParameters(cInsertIntermediate::kParameterRows);

cInsertIntermediate::cInsertIntermediate(const char* name, const char* primaryName, const char* secondaryName)
    : cMirrorIntermediate(name, kParameters)
{
    for (const tRow& row : kParameters)
    {
        LinkFrom(primaryName, row.mParameter->mMethod, true, true);
    }
    if (IsGivenName(secondaryName))
    {
        // The assigned flag is not linked, because the secondary refuses it as a message.
        LinkTo(secondaryName, cInsertNetObject::P_BYPASS, true);
        LinkTo(secondaryName, cInsertNetObject::P_LEVEL, true);
    }
}

cInsertIntermediate::~cInsertIntermediate()
{
    Unregister();
}

cInsertDriver::cInsertDriver(const char* name, cDSPM5637x* dsp, ULONG sourceSelect, ULONG insertReturn,
                             ULONG beforeInsert, ULONG sendGain, ULONG throughGain, cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(dsp)
    , mSourceSelect(sourceSelect)
    , mInsertReturn(insertReturn)
    , mBeforeInsert(beforeInsert)
    , mSendGain(sendGain)
    , mThroughGain(throughGain)
{
    // The new object only starts its state machine; DSP writes wait for ActionTick.
    mInsert = new cInsertNetObject(name, this, sram);
    Adopt(mInsert);
}

void cInsertDriver::MuteThrough() const
{
    WriteY(mThroughGain, EngineCoeffLookup().GetCoefficient(kSwitchingGain, false, false));
}

void cInsertDriver::WriteRouting(bool active, UBYTE operatingLevel) const
{
    // Any value other than 0 counts as "+4 dBU".
    const bool plus4 = operatingLevel != cInsertNetObject::kMinus10dBV;
    // The source changes while the through gain is still at -64 dB; raising the gain first would
    // make the jump between signals audible.
    WriteX(mSourceSelect, static_cast<SLONG>(active ? mInsertReturn : mBeforeInsert));
    WriteY(mThroughGain, active ? (plus4 ? kPlus4dBUReturn : kMinus10dBVReturn) : kUnity);
    WriteY(mSendGain, plus4 ? kUnity : kMinus10dBVSend);
}

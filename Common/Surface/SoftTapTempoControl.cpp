/*
 * Runs a tap tempo key or its LED: the time between two presses becomes a delay time, and a meter
 * level switches the light. The constructor links the global parameters or the unit's program.
 * When a program arrives, ProgramChanged() drops the links of the old one and makes those of the
 * new, since the delay, switch and meter parameters depend on it. The flags received over those
 * links belong to the current program and are cleared with it. SwitchChanged() then uses the
 * program and the last tap time to check, convert and send the interval.
 */
#include "Common/Surface/SoftTapTempoControl.h"

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <sys/time.h>

namespace
{
// Incoming programs are at most 16 bits wide, so this value cannot match one and the first program
// received counts as a change.
constexpr ULONG kNoProgram = 0xFFFFFFFF;
constexpr ULONG kFormatMilliseconds16th = 6;
constexpr ULONG kFormatLogarithmic = 11;

// A value that comes in: a byte, or a word when two bytes come.
UWORD ReadValue(const cKivNetMessage& message)
{
    return message.GetLength() >= 2 ? message.GetUWORD(0) : message.GetUBYTE(0);
}

// A limit of the delay parameter in milliseconds, by its value format.
uint64_t LimitInMs(UWORD limit, ULONG format)
{
    if (format == kFormatMilliseconds16th)
    {
        // Sixteenths of a millisecond, offset by 0x8000: 0x8640 is 1600 sixteenths, or 100 ms.
        // Lower values give 0, because a negative difference would become a huge unsigned number.
        return limit >= 0x8000 ? static_cast<uint64_t>((limit - 0x8000) / 16) : 0;
    }
    if (format == kFormatLogarithmic)
    {
        // The converted value is in seconds; the cast drops any fraction of a millisecond.
        return static_cast<uint64_t>(UWORDToLogValue(limit) * 1000);
    }
    return limit;
}
} // namespace

// One clock shared by all controls of this class; SetClock() replaces it, and null brings the
// system clock back.
cTapTempoSoftControl::tClock cTapTempoSoftControl::sClock = &cTapTempoSoftControl::SystemClockMs;

using tTapControl = cTapTempoSoftControl;

const tTapControl::tRow tTapControl::kParameterRows[] = {
    tRow::Bytes(kProgram, 0,
                [](tTapControl& control, UWORD, const cKivNetMessage& message) {
                    control.ProgramChanged(ReadValue(message));
                    return true;
                }),
    tRow::Bytes(kDelaysLinked, 0,
                [](tTapControl& control, UWORD, const cKivNetMessage& message) {
                    // The raw value is interpreted for the current program, as in the locked and
                    // BPM rows, so mProgram has to be set before these values arrive.
                    control.mLinked = cFXTapUtility::IsTapDelayLinked(control.mProgram, ReadValue(message));
                    return true;
                }),
    tRow::Bytes(kFirstTime, 0, &DropReceived<tTapControl>),
    tRow::Bytes(kSecondTime, 0, &DropReceived<tTapControl>),
    tRow::Bytes(kFirstMeter, 0,
                [](tTapControl& control, UWORD, const cKivNetMessage& message) {
                    control.UnitMeterReceived(true, ReadValue(message));
                    return true;
                }),
    tRow::Bytes(kSecondMeter, 0,
                [](tTapControl& control, UWORD, const cKivNetMessage& message) {
                    control.UnitMeterReceived(false, ReadValue(message));
                    return true;
                }),
    tRow::Bytes(kLockedToGlobal, 0,
                [](tTapControl& control, UWORD, const cKivNetMessage& message) {
                    control.mLocked = cFXTapUtility::IsTapDelayLockedToGlobal(control.mProgram, ReadValue(message));
                    return true;
                }),
    tRow::Bytes(kBPMMode, 0,
                [](tTapControl& control, UWORD, const cKivNetMessage& message) {
                    control.mBPMMode = cFXTapUtility::IsTapDelayBPMMode(control.mProgram, ReadValue(message));
                    return true;
                }),
    tRow::Bytes(kGlobalTime, 0, &DropReceived<tTapControl>),
    tRow::Bytes(kGlobalMeter, 0,
                [](tTapControl& control, UWORD, const cKivNetMessage& message) {
                    control.ShowMeter(ReadValue(message));
                    return true;
                }),
};
// Has to stay below the rows: statics in one source file are initialised from top to bottom, and
// this table is built from them.
const cParameterTable<tTapControl> tTapControl::kParameters(tTapControl::kParameterRows);

uint64_t cTapTempoSoftControl::SystemClockMs()
{
    // This is wall clock time, which can be set back; SwitchChanged() allows for that. 5 s and
    // 250999 µs give 5250 ms.
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_usec) / 1000;
}

void cTapTempoSoftControl::SetClock(tClock clock)
{
    sClock = clock ? clock : &SystemClockMs;
}

cTapTempoSoftControl::cTapTempoSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters())
    , mProgram(kNoProgram)
{
    UseParameterTable(kParameters);
    // A setting of another class leaves these three members as they were initialised.
    if (const auto* tap = dynamic_cast<const cTapTempoSoftSetting*>(&setting))
    {
        mGlobal = tap->IsGlobal();
        mUnit = tap->GetFXUnit();
        mFirstDelay = tap->IsFirstDelay();
    }
    cSoftControlAssignmentHelpers* helpers = cSoftControlAssignmentHelpers::Instance();
    mGlobalName = helpers->GetGlobalTapTempoName();
    if (!mGlobal || !led)
    {
        mUnitName = helpers->GetFXUnitNetObjectName(mUnit);
    }
    // 0 stands for no parameter, and the links below are then left out.
    const UWORD programParameter = mUnitName.empty() ? 0 : cFXTapUtility::GetFXProgramTypeParameter(mUnit);
    if (!led)
    {
        // The global time is linked for a unit's key too, because SwitchChanged() sends to it
        // whenever FollowsGlobal() holds.
        LinkTo(kGlobalTime, mGlobalName, sFXGlobalTapTempoParameters::kTempo, false);
        if (!mGlobal && programParameter != 0)
        {
            LinkFrom(mUnitName, programParameter, kProgram, false, true);
        }
    }
    else if (mGlobal)
    {
        LinkFrom(helpers->GetMeteringRepeaterName(), helpers->GetGlobalTapMeterParameter(), kGlobalMeter, false, false);
    }
    else if (programParameter != 0)
    {
        // Only the program is linked at first; the meters to follow are not known until it arrives
        // and LinkProgram() runs.
        LinkFrom(mUnitName, programParameter, kProgram, false, true);
    }
}

// Makes or removes the links that depend on mProgram. Removal works out the parameters again from
// mProgram, so it must run while the old program is still stored.
void cTapTempoSoftControl::LinkProgram(bool unlink)
{
    if (mProgram == kNoProgram || mUnitName.empty())
    {
        return;
    }
    if (IsLEDControl())
    {
        cSoftControlAssignmentHelpers* helpers = cSoftControlAssignmentHelpers::Instance();
        const UWORD meters[2] = {helpers->GetTapDelayMeterParameter(mProgram, mUnit, true),
                                 helpers->GetTapDelayMeterParameter(mProgram, mUnit, false)};
        // Both meters are linked, and UnitMeterReceived() later picks the one for the assigned
        // delay. A parameter of 0 means the program has none.
        for (int i = 0; i < 2; ++i)
        {
            if (meters[i] != 0)
            {
                LinkFrom(helpers->GetMeteringRepeaterName(), meters[i], i == 0 ? kFirstMeter : kSecondMeter, false,
                         false, unlink);
            }
        }
        return;
    }
    const UWORD delays[2] = {cFXTapUtility::GetTapDelayParameter(mProgram, mUnit, true),
                             cFXTapUtility::GetTapDelayParameter(mProgram, mUnit, false)};
    for (int i = 0; i < 2; ++i)
    {
        if (delays[i] != 0)
        {
            const UWORD own = i == 0 ? kFirstTime : kSecondTime;
            // The delays run from this control to the unit, while the switches below run from the
            // unit to this control.
            AddParameterLink(GetName(), own, mUnitName.c_str(), delays[i], false, unlink, false);
        }
    }
    const struct
    {
        UWORD mParameter;
        UWORD mOwn;
    } switches[3] = {{cFXTapUtility::GetTapDelayLinkedParameter(mProgram, mUnit), kDelaysLinked},
                     {cFXTapUtility::GetTapDelayLockedToGlobalParameter(mProgram, mUnit), kLockedToGlobal},
                     {cFXTapUtility::GetTapDelayBPMModeParameter(mProgram, mUnit), kBPMMode}};
    for (const auto& entry : switches)
    {
        if (entry.mParameter != 0)
        {
            LinkFrom(mUnitName, entry.mParameter, entry.mOwn, false, !unlink, unlink);
        }
    }
}

void cTapTempoSoftControl::ProgramChanged(ULONG program)
{
    // A repeated program must not link again or throw away a first tap that is waiting for its
    // second.
    if (program == mProgram)
    {
        return;
    }
    // The order matters: unlink by the old program, clear what belonged to it, store the new one,
    // then link. For the first program the unlink does nothing.
    LinkProgram(true);
    if (IsLEDControl())
    {
        SetLED(false);
    }
    // Clearing mTappedOnce keeps an interval from being measured across two programs.
    mLinked = mLocked = mBPMMode = mTappedOnce = false;
    mProgram = program;
    LinkProgram(false);
}

void cTapTempoSoftControl::ShowMeter(UWORD level)
{
    // The light is on at or below the threshold; the level is compared as a signed value.
    SetLED(UWORDToSWORD(level) <= cFXTapUtility::GetTapIndicatorThreshold());
}

void cTapTempoSoftControl::UnitMeterReceived(bool firstDelay, UWORD level)
{
    if (cFXTapUtility::IsTapDelayProgram(mProgram) && firstDelay == mFirstDelay)
    {
        ShowMeter(level);
    }
}

void cTapTempoSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed || IsLEDControl())
    {
        return;
    }
    // A unit's key does nothing until a program with a tap delay is known; a global key needs no
    // program.
    if (!mGlobal && !cFXTapUtility::IsTapDelayProgram(mProgram))
    {
        return;
    }
    const uint64_t now = sClock();
    // The first tap only starts the measurement; nothing is sent until the second.
    if (!mTappedOnce)
    {
        mTappedOnce = true;
        mLastTap = now;
        return;
    }
    // If the clock went back, the interval is 0 instead of wrapping to a huge number.
    const uint64_t interval = now >= mLastTap ? now - mLastTap : 0;
    // Stored before the range checks, so a tap that is dropped still starts the next interval.
    mLastTap = now;
    const bool first = TapsFirstDelay();
    ULONG format = 0;
    uint64_t minimum = cFXTapUtility::GetMinimumDelay();
    uint64_t maximum = cFXTapUtility::GetMaximumDelay();
    // Limits and format come from the program only when the unit's own delay is set. Otherwise
    // format stays 0 and the value goes out in plain milliseconds.
    if (!FollowsGlobal())
    {
        format = cFXTapUtility::GetTapDelayFormat(mProgram, first);
        minimum = LimitInMs(cFXTapUtility::GetTapDelayMinimum(mProgram, first), format);
        maximum = LimitInMs(cFXTapUtility::GetTapDelayMaximum(mProgram, first), format);
    }
    uint64_t taken = interval;
    if (taken > maximum)
    {
        // Within a fifth above the longest delay the tap counts as the longest; beyond it the tap is dropped.
        if (taken * 5 > maximum * 6)
        {
            // With a maximum of 1000 ms, 1200 gives 6000 against 6000 and is taken as 1000, while
            // 1201 gives 6005 and is dropped.
            return;
        }
        taken = maximum;
    }
    // There is no tolerance at the short end: an interval below the minimum is dropped, not raised
    // to it.
    if (taken < minimum)
    {
        return;
    }
    UWORD value = static_cast<UWORD>(taken);
    if (format == kFormatMilliseconds16th)
    {
        // The reverse of LimitInMs(): 100 ms becomes 1600 + 0x8000 = 0x8640.
        value = static_cast<UWORD>(taken * 16 + 0x8000);
    }
    else if (format == kFormatLogarithmic)
    {
        value = static_cast<UWORD>(LogValueToUWORD(static_cast<double>(taken) / 1000.0));
    }
    // The target must follow the same FollowsGlobal() choice as the limits above, or the value
    // would be in the wrong format for it.
    InformOwnUWORD(FollowsGlobal() ? kGlobalTime : (first ? kFirstTime : kSecondTime), value);
}

/*
 * A monitor source selection arrives as a parameter message, is checked, and ends up as tap
 * pointers or switch words written into DSP memory. The manager quiets the old source and stores
 * the new one at once, then waits a number of ticks before the driver writes the new routing and
 * the channel taps open. Its tick routine must therefore keep being called for a selection to take
 * effect. The driver creates and owns the manager, while the manager calls back into the driver
 * for DSP writes and into the mixers for tap gains and PAFL.
 */
#include "Common/Audio/Mixers/MonitorManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UBYTE kInputChannels = 48;
constexpr UBYTE kInputChannelsPerDSP = 8;
constexpr UBYTE kMixChannelsPerDSP = 4;
// The input channels fill DSPs 0 to 5 (48 / 8 = 6), so the mix channels start at 6.
constexpr UBYTE kFirstMixDSP = 6;
// Two effect units share one DSP, so the eight units occupy DSPs 12 to 15.
constexpr UBYTE kFirstFXDSP = 12;
constexpr UBYTE kFXUnits = 8;
constexpr UWORD kLeftTapPointerEquate = SYMBOL_MONITOR_LEFT_POINTER;
constexpr UWORD kRightTapPointerEquate = SYMBOL_MONITOR_RIGHT_POINTER;
constexpr UWORD kEvenUnitSwitchEquate = SYMBOL_FX_MONITOR_SWITCH_EVEN;
constexpr UWORD kOddUnitSwitchEquate = SYMBOL_FX_MONITOR_SWITCH_ODD;
constexpr ULONG kSwitchOn = 0x7FFFFF;

// The symbols of the channel tap points 1 to 9, for input channels and for mix channels (point 2 of a mix
// channel depends on its slot, see below).
constexpr UWORD kInputTapEquates[9] = {
    SYMBOL_TAP_POST_HPF,          // 1
    SYMBOL_MONITOR_INPUT_POINT_2, // 2
    SYMBOL_TAP_POST_PREAMP,       // 3
    SYMBOL_MONITOR_POINT_4,       // 4
    SYMBOL_TAP_POST_GATE,         // 5
    SYMBOL_TAP_POST_PEQ,          // 6
    SYMBOL_MIX_KEY_TAP,           // 7
    SYMBOL_MONITOR_INPUT_POINT_8, // 8
    SYMBOL_TAP_POST_COMPRESSOR,   // 9
};
// Both tables are indexed by point - 1, so their order must follow the point numbers.
constexpr UWORD kMixTapEquates[9] = {
    SYMBOL_TAP_POST_HPF,              // 1
    SYMBOL_MONITOR_MIX_POINT_2_LOWER, // 2
    SYMBOL_TAP_POST_PREAMP,           // 3
    SYMBOL_MONITOR_POINT_4,           // 4
    SYMBOL_TAP_POST_GATE,             // 5
    SYMBOL_MONITOR_MIX_POINT_6,       // 6
    SYMBOL_MIX_KEY_TAP,               // 7
    SYMBOL_MONITOR_MIX_POINT_8,       // 8
    SYMBOL_MIX_SECOND_POINTER,        // 9
};
// Point 2 of the mix channels in the upper four slots of each pair of mix DSPs.
constexpr UWORD kMixUpperPoint2Equate = SYMBOL_MONITOR_MIX_POINT_2_UPPER;

bool IsChannelPoint(UBYTE point)
{
    return point >= MONITOR_FIRST_CHANNEL_POINT && point <= MONITOR_LAST_CHANNEL_POINT;
}

bool IsFXPoint(UBYTE point)
{
    return point >= MONITOR_FIRST_FX_POINT && point <= MONITOR_LAST_FX_POINT;
}
} // namespace

const cMonitorManager::tRow cMonitorManager::kParameterRows[] = {
    // A selection taken is passed on.
    tRow::Bytes(kSource, PARAMETER_PASSED_ON, &cMonitorManager::TakeSource),
};
const cParameterTable<cMonitorManager> cMonitorManager::kParameters(cMonitorManager::kParameterRows);

cMonitorManager::cMonitorManager(cMonitorManagerDriver* driver, cMixer* inputMixer,
                                 cFXMixerDriver* const* fxReturnDrivers, cMixMixer* mixMixer,
                                 cFXSendMixerDriver* const* fxSendDrivers)
    : cNetObject(ObjectName(OBJECT_MONITOR_MANAGER), kParameters.NumberOfParameters(), true, false)
    , mDriver(driver)
    , mInputMixer(inputMixer)
    , mMixMixer(mixMixer)
{
    UseParameterTable(kParameters);
    for (UBYTE u = 0; u < kFXMixers; ++u)
    {
        // A missing array becomes a row of null entries, which SetPAFLDisabled skips one by one.
        mFXReturnDrivers[u] = fxReturnDrivers ? fxReturnDrivers[u] : nullptr;
        mFXSendDrivers[u] = fxSendDrivers ? fxSendDrivers[u] : nullptr;
    }
}

cMonitorManager::~cMonitorManager()
{
    Unregister();
}

// The caller must have checked that byte 0 is there. An effect point needs its unit in byte 1; a
// channel point needs type, channel and right-hand channel in bytes 1 to 3; other points up to the
// last effect point need nothing more.
bool cMonitorManager::IsValidSelection(const cKivNetMessage* message) const
{
    const UBYTE point = message->GetUBYTE(0);
    if (point > MONITOR_LAST_FX_POINT)
    {
        LOG_ERROR("Unknown Monitor Select Type");
        return false;
    }
    if (IsFXPoint(point))
    {
        if (!RequireLength(message, 2))
        {
            return false;
        }
        const UBYTE unit = message->GetUBYTE(1);
        if (unit >= kFXUnits)
        {
            LOG_ERROR("Monitor source out of range: effect unit %d", unit);
            return false;
        }
        return true;
    }
    if (!IsChannelPoint(point))
    {
        return true;
    }
    if (!RequireLength(message, 4))
    {
        return false;
    }
    const UBYTE type = message->GetUBYTE(1);
    const UBYTE channel = message->GetUBYTE(2);
    const UBYTE right = message->GetUBYTE(3);
    // Both taps are pointers on one DSP: the right-hand channel must share the channel's DSP.
    bool valid = true;
    if (type == MARDO_INPUT_CHANNEL)
    {
        // Input channels 8 and 15 pass, both on DSP 1, but 7 and 8 are refused (DSPs 0 and 1). The
        // driver takes the DSP from the left channel alone and reduces the right one to a slot, so
        // the pair 7 and 8 would tap channel 0 instead of 8.
        valid = channel < kInputChannels && right < kInputChannels &&
                channel / kInputChannelsPerDSP == right / kInputChannelsPerDSP;
    }
    else if (type == MARDO_MIX_CHANNEL)
    {
        valid = channel < cMixMixer::kMixChannels && right < cMixMixer::kMixChannels &&
                channel / kMixChannelsPerDSP == right / kMixChannelsPerDSP;
    }
    if (!valid)
    {
        LOG_ERROR("Monitor source out of range: type %d, channel %d, right-hand channel %d", type, channel, right);
    }
    return valid;
}

// Acts on the stored channel, so the old selection has to be silenced before mChannelType and
// mChannel are overwritten.
void cMonitorManager::SetChannelTaps(GAIN gain)
{
    if (mChannelType == MARDO_INPUT_CHANNEL && mInputMixer)
    {
        mInputMixer->SetMonitorTapGains(mChannel, gain, gain);
    }
    else if (mChannelType == MARDO_MIX_CHANNEL && mMixMixer)
    {
        mMixMixer->SetMonitorTapGains(mChannel, gain, gain);
    }
}

void cMonitorManager::SetPAFLDisabled(bool disabled)
{
    if (mInputMixer)
    {
        mInputMixer->SetPAFLDisabled(disabled);
    }
    for (cFXMixerDriver* driver : mFXReturnDrivers)
    {
        if (driver && driver->GetMixer())
        {
            driver->GetMixer()->SetPAFLDisabled(disabled);
        }
    }
    for (cFXSendMixerDriver* driver : mFXSendDrivers)
    {
        if (driver && driver->GetFXSendMixer())
        {
            driver->GetFXSendMixer()->SetPAFLDisabled(disabled);
        }
    }
    if (mMixMixer)
    {
        mMixMixer->SetPAFLDisabled(disabled);
    }
}

bool cMonitorManager::TakeSource(cMonitorManager& manager, UWORD, const cKivNetMessage& message)
{
    // The length test must come first, because IsValidSelection reads byte 0 straight away. A
    // refused message leaves the current selection running.
    if (!manager.RequireLength(&message, 1) || !manager.IsValidSelection(&message))
    {
        return false;
    }
    manager.SelectSource(message);
    return true;
}

void cMonitorManager::SelectSource(const cKivNetMessage& message)
{
    // The old selection goes quiet first.
    if (IsChannelPoint(mSourcePoint))
    {
        SetChannelTaps(GAIN_OFF);
    }
    else if (IsFXPoint(mSourcePoint) && mDriver)
    {
        // Each effect point has its own switch word, and a new selection writes only its own, so
        // the old one would stay on if it were not cleared here, while mUnit still holds the old
        // unit.
        mDriver->ClearFXMonitorSettings(mUnit, mSourcePoint);
    }
    mSourcePoint = message.GetUBYTE(0);
    SetPAFLDisabled(mSourcePoint != MONITOR_NONE);
    if (IsChannelPoint(mSourcePoint))
    {
        mChannelType = message.GetUBYTE(1);
        mChannel = message.GetUBYTE(2);
        mRightChannel = message.GetUBYTE(3);
        mUnit = 0;
        // The new channel's taps stay off until STATE_APPLY, after the pointers have been moved.
        SetChannelTaps(GAIN_OFF);
    }
    else if (IsFXPoint(mSourcePoint))
    {
        // For an effect point the driver looks only at the unit and the point; the channel values
        // are just fillers.
        mChannelType = MARDO_FX_UNIT;
        mChannel = 1;
        mRightChannel = 1;
        mUnit = message.GetUBYTE(1);
    }
    // A selection made during a countdown restarts it, so only the latest one reaches the driver.
    mCountdown = kSwitchTicks;
    mState = STATE_COUNTING_DOWN;
}

void cMonitorManager::ActionTick()
{
    switch (mState)
    {
    case STATE_COUNTING_DOWN:
        // kSwitchTicks must be at least 1, or the decrement would step past zero. With a count of
        // 3, the third tick changes the state and the fourth applies the selection.
        if (--mCountdown == 0)
        {
            mState = STATE_APPLY;
        }
        break;
    case STATE_APPLY:
        if (mDriver)
        {
            mDriver->NewMonitorSettings(mChannelType, mChannel, mRightChannel, mUnit, mSourcePoint);
        }
        if (IsChannelPoint(mSourcePoint))
        {
            // The taps open only after the driver has set the pointers, in the same tick.
            SetChannelTaps(mSourcePoint == 2 ? kPoint2TapGain : 0);
        }
        mState = STATE_IDLE;
        break;
    case STATE_IDLE:
        break;
    }
}

// Driver ----------------------------------------------------------------------------------------------------

cMonitorManagerDriver::cMonitorManagerDriver(cMixer* inputMixer, cFXMixerDriver* const* fxReturnDrivers,
                                             cMixMixer* mixMixer, cFXSendMixerDriver* const* fxSendDrivers)
{
    // The manager keeps this driver as a plain pointer, and the destructor deletes the manager, so
    // the driver outlives it.
    mManager = new cMonitorManager(this, inputMixer, fxReturnDrivers, mixMixer, fxSendDrivers);
}

cMonitorManagerDriver::~cMonitorManagerDriver()
{
    delete mManager;
    mManager = nullptr;
}

void cMonitorManagerDriver::NewMonitorSettings(UBYTE channelType, UBYTE channel, UBYTE rightChannel, UBYTE unit,
                                               UBYTE point)
{
    if (point > MONITOR_LAST_FX_POINT)
    {
        LOG_ERROR("Unknown Monitor Select Type");
        return;
    }
    if (IsFXPoint(point))
    {
        // Unit 5, for example, is on DSP 12 + 5 / 2 = 14 and uses the odd switch block. Without a
        // DSP object the write is skipped.
        if (cDSPM5637x* dsp = cDSPM5637x::GetDSP(static_cast<UBYTE>(kFirstFXDSP + unit / 2)))
        {
            const ULONG word = cMardoDSPs::GetEquateValue(unit % 2 == 0 ? kEvenUnitSwitchEquate : kOddUnitSwitchEquate);
            // The switch block has one word per effect point, the first point at the symbol's own
            // address.
            dsp->WriteULONGYMem(word + (point - MONITOR_FIRST_FX_POINT), kSwitchOn);
        }
        return;
    }
    if (!IsChannelPoint(point))
    {
        return;
    }
    UBYTE dspNumber = 0;
    UBYTE left = 0;
    UBYTE right = 0;
    UWORD tapEquate = 0;
    if (channelType == MARDO_INPUT_CHANNEL)
    {
        // Input channel 21 gives DSP 2, slot 5.
        dspNumber = static_cast<UBYTE>(channel / kInputChannelsPerDSP);
        left = static_cast<UBYTE>(channel % kInputChannelsPerDSP);
        right = static_cast<UBYTE>(rightChannel % kInputChannelsPerDSP);
        tapEquate = kInputTapEquates[point - 1];
    }
    else if (channelType == MARDO_MIX_CHANNEL)
    {
        dspNumber = static_cast<UBYTE>(kFirstMixDSP + channel / kMixChannelsPerDSP);
        left = static_cast<UBYTE>(channel % kMixChannelsPerDSP);
        right = static_cast<UBYTE>(rightChannel % kMixChannelsPerDSP);
        tapEquate = kMixTapEquates[point - 1];
        // Mix channel 13 is on DSP 6 + 13 / 4 = 9 in slot 1; as 13 % 8 = 5, it takes the upper
        // symbol for point 2. Channel 9 has the same slot on DSP 8 but keeps the lower one.
        if (point == 2 && channel % 8 >= 4)
        {
            tapEquate = kMixUpperPoint2Equate;
        }
    }
    else
    {
        return;
    }
    if (cDSPM5637x* dsp = cDSPM5637x::GetDSP(dspNumber))
    {
        const ULONG tap = cMardoDSPs::GetEquateValue(tapEquate);
        // A tap symbol marks a row with one word per slot, so slots 5 and 6 give tap + 5 and tap +
        // 6. Naming the same channel for both sides points both at one word.
        dsp->WriteULONGXMem(cMardoDSPs::GetEquateValue(kLeftTapPointerEquate), tap + left);
        dsp->WriteULONGXMem(cMardoDSPs::GetEquateValue(kRightTapPointerEquate), tap + right);
    }
}

// Undoes the effect branch of NewMonitorSettings, so the DSP, the switch block and the word offset
// must be worked out in the same way in both. SelectSource calls it at once, without waiting for
// the countdown.
void cMonitorManagerDriver::ClearFXMonitorSettings(UBYTE unit, UBYTE point)
{
    if (!IsFXPoint(point))
    {
        LOG_ERROR("ClearFXMonitorSettings: Bad switch value: %d", point);
        return;
    }
    if (cDSPM5637x* dsp = cDSPM5637x::GetDSP(static_cast<UBYTE>(kFirstFXDSP + unit / 2)))
    {
        const ULONG word = cMardoDSPs::GetEquateValue(unit % 2 == 0 ? kEvenUnitSwitchEquate : kOddUnitSwitchEquate);
        dsp->WriteULONGYMem(word + (point - MONITOR_FIRST_FX_POINT), 0);
    }
}

/*
 * Holds a delay line's length and bypass and brings changes to the DSP in steps, with the output
 * turned down meanwhile if the settings ask for it. The setters only store a value and mark it
 * pending; ActionTick later counts down, writes the delay and restores the output gain. The
 * drivers differ in how many gain words they write and in whether the delay is one stage or two. A
 * status record takes the same path through the setters, and the intermediate mirrors delay and
 * bypass to an optional second object.
 */
#include "Common/Audio/Processing/Delay.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Engine/SymbolAddress.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kStatusVersion = 3;
constexpr UWORD kStatusLength = 4;
constexpr UBYTE kCountdown = 3;
constexpr GAIN kChangingGain = -0x4000; // -64 dB
constexpr SLONG kUnity = 0x7FFFFF;
constexpr UWORD kLongestFirstStage = 4095;
} // namespace

cDelay::cDelay(const char* name, cDelayDriver* driver, UWORD settingsParameter, cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, kParameters.NumberOfParameters(), true, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mDelay.Take(mRegions);
    mBypass.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] { LoadDefaults(); });
    // Whatever is stored reaches the DSP on the first ticks.
    mState = CHANGE_PENDING;
    // A full countdown also marks the first pending tick, on which ActionTick turns the output
    // down.
    mCountdown = kCountdown;
    mDelayChanged = true;
    // The mute option belongs to a shared settings object, and the parameter passed in picks the
    // one for this kind of channel.
    LinkFrom(ObjectName(OBJECT_DELAY_SETTINGS), settingsParameter, P_MUTE_WHILE_CHANGING, true, true);
}

cDelay::~cDelay()
{
    Unregister();
}

// A change that arrives during a countdown starts it again, so the delay is written only after the
// values have been still for the full count.
void cDelay::MarkPending()
{
    mState = CHANGE_PENDING;
    mCountdown = kCountdown;
}

bool cDelay::StoreDelay(UWORD delay)
{
    // An unchanged value returns false and starts no change, so repeating the current delay does
    // not turn the output down.
    if (delay == mDelay)
    {
        return false;
    }
    mDelay = delay;
    mDelayChanged = true;
    MarkPending();
    return true;
}

bool cDelay::StoreBypass(bool bypass)
{
    if (BoolToUBYTE(bypass) == mBypass)
    {
        return false;
    }
    mBypass = BoolToUBYTE(bypass);
    mBypassChanged = true;
    MarkPending();
    return true;
}

// Notifies even when nothing changed, unlike StoreDelay alone, so a recall or a load of defaults
// confirms the value to listeners.
void cDelay::SetDelay(UWORD delay)
{
    StoreDelay(delay);
    NotifyParameter(P_DELAY);
}

void cDelay::SetBypass(bool bypass)
{
    StoreBypass(bypass);
    NotifyParameter(P_BYPASS);
}

void cDelay::LoadDefaults()
{
    SetBypass(false);
    SetDelay(0);
}

// With muting on, the first tick lowers the output and takes the countdown from 3 to 2, the third
// reaches 0, and the fourth writes the delay. With muting off, the second tick already writes it.
void cDelay::ActionTick()
{
    if (!mDelayChanged && !mBypassChanged)
    {
        return;
    }
    switch (mState)
    {
    case CHANGE_PENDING:
        if (!mMuteWhileChanging)
        {
            mState = CHANGE_APPLY;
            break;
        }
        if (mCountdown == kCountdown)
        {
            mDriver->SetOutputGain(kChangingGain);
        }
        if (--mCountdown == 0)
        {
            mState = CHANGE_APPLY;
        }
        break;
    case CHANGE_APPLY:
        // Both flags are cleared together because one write covers both values.
        mDelayChanged = false;
        mBypassChanged = false;
        mState = CHANGE_IDLE;
        // Bypass writes a delay of 0 but leaves mDelay alone, so the set length returns when
        // bypass ends.
        mDriver->WriteDelay(mBypass != 0 ? 0 : mDelay.Get());
        // Done even if the output was not turned down, which also covers the option being switched
        // off during a countdown.
        mDriver->SetOutputUnity();
        break;
    case CHANGE_IDLE:
        break;
    }
}

// The status fields first, each recalled and told; a scene's recalled values are taken unless the delay is
// scene-safe or recall-filtered.
const cDelay::tRow cDelay::kParameterRows[] = {
    tRow::Calls<&cDelay::StoreDelay, &cDelay::GetDelay>(kDelay, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cDelay::SetDelay>),
    tRow::Calls<&cDelay::StoreBypass, &cDelay::IsBypassed>(kBypass, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cDelay::SetBypass>),
    tRow::Kept<&cDelay::mMuteWhileChanging>(kMuteWhileChanging, PARAMETER_PASSED_ON),
    tRow::Of(kRecalledDelay, 0,
             [](cDelay& delay, UWORD, SLONG value) {
                 if (!delay.IsRecallBlocked())
                 {
                     delay.SetDelay(static_cast<UWORD>(value));
                 }
             }),
    tRow::Of(kRecalledBypass, 0,
             [](cDelay& delay, UWORD, SLONG value) {
                 if (!delay.IsRecallBlocked())
                 {
                     delay.SetBypass(value != 0);
                 }
             }),
};
const cParameterTable<cDelay> cDelay::kParameters(cDelay::kParameterRows);

void cDelay::SetStatus(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE version = message->GetUBYTE(0);
    if (version > kStatusVersion)
    {
        LOG_ERROR("Invalid version number");
        return;
    }
    // The older forms carried nothing a delay line can use.
    if (version < kStatusVersion || !RequireLength(message, kStatusLength))
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    // Each field goes through its recall setter, so the values become pending and reach the DSP on
    // later ticks, not here.
    kParameters.ReadStatus(*this, reader);
}

UWORD cDelay::WriteStatus(cKivNetMessage* message)
{
    cStatusWriter writer(*message, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return kStatusLength;
}

cDelayDriver::cDelayDriver(const char* name, UWORD settingsParameter, ULONG gainBase, UBYTE dsp,
                           ULONG channelOffset, cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(cDSPM5637x::GetDSP(dsp))
    , mDelayBase(SymbolAddress(SYMBOL_DELAY_LINE, 0))
    , mGainBase(gainBase)
    , mDSPNumber(dsp)
    , mChannelOffset(channelOffset)
{
    // The delay's constructor only marks its values pending. That matters because the derived
    // driver is not yet built at this point, so a call to its WriteDelay override could not reach
    // it.
    mDelay = new cDelay(name, this, settingsParameter, sram);
    Adopt(mDelay);
}

void cDelayDriver::WriteTwoStages(UWORD samples, ULONG secondStageOffset) const
{
    const ULONG first = mDelayBase + mChannelOffset;
    // Each word holds its stage's delay plus one, so the first stage covers up to 4094 samples. A
    // delay of 100 gives 101 and 1, 4094 gives 4095 and 1, 4095 gives 4095 and 2, and 5000 gives
    // 4095 and 907.
    if (samples < kLongestFirstStage)
    {
        WriteX(first, samples + 1);
        WriteX(first + secondStageOffset, 1);
    }
    else
    {
        WriteX(first, kLongestFirstStage);
        WriteX(first + secondStageOffset, samples - (kLongestFirstStage - 1) + 1);
    }
}

SLONG cDelayDriver::GainWord(GAIN gain)
{
    return EngineCoeffLookup().GetCoefficient(gain, false, false);
}

void cDelayDriver::SetOutputGain(GAIN gain)
{
    WriteY(mGainBase + mChannelOffset, GainWord(gain));
}

void cDelayDriver::SetOutputUnity()
{
    WriteY(mGainBase + mChannelOffset, kUnity);
}

cInputDelayDriver::cInputDelayDriver(const char* name, ULONG gainBase, UBYTE dsp, ULONG channelOffset,
                                     cBatteryBackedSRAMManager* sram)
    : cDelayDriver(name, sDelaySettingsParameters::P_INPUT_MUTE_WHILE_CHANGING, gainBase, dsp, channelOffset, sram)
{
}

void cInputDelayDriver::WriteDelay(UWORD samples)
{
    // A single stage, with the same plus one as in WriteTwoStages, so a delay of 0 is written as
    // 1.
    WriteX(mDelayBase + mChannelOffset, samples + 1);
}

cMixDelayDriver::cMixDelayDriver(const char* name, ULONG gainBase, UBYTE dsp, ULONG channelOffset,
                                 cBatteryBackedSRAMManager* sram)
    : cDelayDriver(name, sDelaySettingsParameters::P_MIX_MUTE_WHILE_CHANGING, gainBase, dsp, channelOffset, sram)
{
}

// A mix has two gain words, 4 apart. SetOutputUnity must write the same pair, or one of them would
// stay turned down after a change.
void cMixDelayDriver::SetOutputGain(GAIN gain)
{
    WriteY(mGainBase + mChannelOffset, GainWord(gain));
    WriteY(mGainBase + mChannelOffset + 4, GainWord(gain));
}

void cMixDelayDriver::SetOutputUnity()
{
    WriteY(mGainBase + mChannelOffset, kUnity);
    WriteY(mGainBase + mChannelOffset + 4, kUnity);
}

void cMixDelayDriver::WriteDelay(UWORD samples)
{
    WriteTwoStages(samples, 4);
}

cPFLDelayDriver::cPFLDelayDriver(const char* name, ULONG gainBase, UBYTE dsp, ULONG channelOffset,
                                 cBatteryBackedSRAMManager* sram)
    : cDelayDriver(name, sDelaySettingsParameters::P_PAFL_MUTE_WHILE_CHANGING, gainBase, dsp, channelOffset, sram)
{
}

void cPFLDelayDriver::WriteDelay(UWORD samples)
{
    // The second stage lies 2 words after the first here, against 4 for a mix, and the base
    // class's single gain word is enough.
    WriteTwoStages(samples, 2);
}

const cDelayIntermediate::tRow cDelayIntermediate::kParameterRows[] = {
    Mirrored<cDelay::kDelay>(),
    Mirrored<cDelay::kBypass>(),
};
const cParameterTable<cMirrorIntermediate> cDelayIntermediate::kParameters(cDelayIntermediate::kParameterRows);

// It counts the delay's five parameters, though it mirrors two.
cDelayIntermediate::cDelayIntermediate(const char* name, const char* firstName, const char* secondName)
    : cMirrorIntermediate(name, kParameters, 5)
{
    // Only these two methods are linked; the mute option and the recalled values are not relayed
    // to the second object.
    for (UWORD method : {cDelay::P_DELAY, cDelay::P_BYPASS})
    {
        LinkFrom(firstName, method, true, true);
        if (IsGivenName(secondName))
        {
            LinkTo(secondName, method, false);
        }
    }
}

cDelayIntermediate::~cDelayIntermediate()
{
    Unregister();
}

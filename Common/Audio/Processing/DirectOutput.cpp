/*
 * Works out the gain and source of an input channel's direct output and writes both to the DSP,
 * while a global block passes four shared settings on to the 48 outputs. Level, fader, mute and
 * preamp messages update fields and, where they affect the output, lead to ApplyGain, which
 * recomputes the gain from those fields and hands it to the driver. Of its own settings an output
 * stores just the level in SRAM; the global block stores the other four. The driver creates the
 * output block, whose constructor already writes through that driver.
 */
#include "Common/Audio/Processing/DirectOutput.h"

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/SymbolAddress.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <string>

namespace
{
constexpr UBYTE kStatusVersion = 2;
// The version byte and the two-byte level.
constexpr UWORD kStatusLength = 3;
constexpr UBYTE kGlobalStatusVersion = 3;
constexpr UWORD kGlobalStatusLength = 5;

constexpr GAIN kHeadroom = 3072;      // 12 dB
// The lowest gain that can still give up the headroom within 16 bits: -29695 - 3072 = -32767.
constexpr GAIN kLowestGain = -29695;  // about -116 dB
constexpr GAIN kLowestLevel = -25600; // -100 dB
constexpr GAIN kHighestLevel = 2560;  // +10 dB
} // namespace

cDirectOutput::cDirectOutput(const char* name, cDirectOutputDriver* driver, UBYTE channel,
                             cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, kParameters.NumberOfParameters(), false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
    , mChannel(channel)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mLevel.Take(mRegions);
    // A true result means the stored level was kept, so it still has to be written to the DSP.
    if (mValidity.TakeSecondOrReset(mRegions, [&] { DriverLoadDefaults(); }))
    {
        ApplyGain();
    }
    // The tap point is not among the stored regions, so it starts from its initial value and is
    // written whatever the SRAM held.
    mDriver->SetSource(mTapPoint);
    // Must be set before SetLinks, which picks the mixer channel from it.
    mStereoLinked = cInputConfigurationSource::IsPairLinked(mChannel);
    SetLinks(false);
}

cDirectOutput::~cDirectOutput()
{
    Unregister();
}

GAIN cDirectOutput::EffectiveGain() const
{
    // Mute is tested first, so it wins over any level or fader. mMute starts true and mFader
    // starts off: an output that follows them stays silent until the links bring real values.
    if (mFollowMute && mMute)
    {
        return GAIN_OFF;
    }
    const GAIN level = mLevel;
    // An off level is returned before the fader is added; otherwise a fader above 0 dB would lift
    // it to a finite gain.
    if (!mFollowFader || level == GAIN_OFF)
    {
        return level;
    }
    if (mFader == GAIN_OFF)
    {
        return GAIN_OFF;
    }
    // Added in 32 bits because two gains can leave the 16-bit range: -25600 + -12800 = -38400
    // would wrap to 27136, a very loud gain. The sum is limited to off at the bottom and 32767 at
    // the top.
    const SLONG sum = static_cast<SLONG>(level) + mFader;
    if (sum < GAIN_OFF)
    {
        return GAIN_OFF;
    }
    return static_cast<GAIN>(std::min<SLONG>(sum, 32767));
}

// A row ties a parameter to its field and, where one is named, to the method that brings a new
// value to the DSP. Preamp compensation names none, because it matters only when the next preamp
// gain arrives.
const cDirectOutput::tRow cDirectOutput::kParameterRows[] = {
    // In the status: the level.
    tRow::Kept<&cDirectOutput::mLevel, &cDirectOutput::ApplyGain>(kLevel, PARAMETER_PASSED_ON),
    tRow::Kept<&cDirectOutput::mTapPoint, &cDirectOutput::ApplySource>(kTapPoint, PARAMETER_PASSED_ON),
    tRow::Kept<&cDirectOutput::mFollowFader, &cDirectOutput::ApplyGain>(kFollowFader),
    tRow::Kept<&cDirectOutput::mFollowMute, &cDirectOutput::ApplyGain>(kFollowMute),
    tRow::Kept<&cDirectOutput::mPreampCompensation>(kPreampCompensation),
};
const cParameterTable<cDirectOutput> cDirectOutput::kParameters(cDirectOutput::kParameterRows);

void cDirectOutput::ApplyGain() const
{
    mDriver->WriteGain(EffectiveGain());
}

void cDirectOutput::ApplySource() const
{
    mDriver->SetSource(mTapPoint);
}

// Makes or removes the links for the channel that mStereoLinked selects at the time of the call.
// Channel 5 of a linked pair listens to channel 4, since clearing the lowest bit gives the even
// channel; unlinked, it listens to 5.
void cDirectOutput::SetLinks(bool unlink)
{
    // Both halves of a linked pair follow the left channel's fader and mute.
    const UWORD channel = mStereoLinked ? static_cast<UWORD>(mChannel & ~1u) : mChannel;
    const char* inputMixer = ObjectName(OBJECT_INPUT_MIXER);
    AddParameterLink(inputMixer, static_cast<UWORD>(sInputMixerParameters::FADER_BASE + channel), GetName(),
                     M_CHANNEL_FADER, false, unlink, true);
    AddParameterLink(inputMixer, static_cast<UWORD>(sInputMixerParameters::MUTE_BASE + channel), GetName(),
                     M_CHANNEL_MUTE, false, unlink, true);
}

void cDirectOutput::Relink()
{
    const bool linked = cInputConfigurationSource::IsPairLinked(mChannel);
    if (linked == mStereoLinked)
    {
        return;
    }
    // The old links must go while mStereoLinked still has its old value. With the flag changed
    // first, SetLinks would name the wrong mixer channel and the old links would keep feeding this
    // output.
    SetLinks(true);
    mStereoLinked = linked;
    SetLinks(false);
}

// Resets the level alone; the tap point, the follow options and the last fader, mute and preamp
// values stay as they are.
void cDirectOutput::LoadDefaults()
{
    mLevel = 0;
    ApplyGain();
    NotifyParameter(P_LEVEL);
}

void cDirectOutput::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_CHANNEL_FADER:
    case M_CHANNEL_MUTE:
    case M_PREAMP_GAIN:
        ChannelMessage(message);
        return;
    default:
        cProcessingBlock::EntrypointMessage(message);
        return;
    }
}

void cDirectOutput::ChannelMessage(const cKivNetMessage* message)
{
    // The mute is one byte and the two gains are two bytes; a message that fails this check
    // changes nothing.
    if (!RequireLength(message, message->mMethod == M_CHANNEL_MUTE ? 1 : 2))
    {
        return;
    }
    switch (message->mMethod)
    {
    case M_CHANNEL_FADER:
        // Kept even while the fader is not followed, so that switching the option on, which also
        // runs ApplyGain, works with the current fader.
        mFader = UWORDToSWORD(message->GetUWORD(0));
        if (mFollowFader)
        {
            ApplyGain();
        }
        return;
    case M_CHANNEL_MUTE:
        mMute = UBYTEToBool(message->GetUBYTE(0));
        if (mFollowMute)
        {
            ApplyGain();
        }
        return;
    default:
        break;
    }
    const GAIN preamp = UWORDToSWORD(message->GetUWORD(0));
    // The first preamp message only sets the reference. mPreampGain starts at 0, so treating that
    // message as a change would shift the level by the whole preamp gain.
    if (!mFirstPreampMessage && mPreampCompensation)
    {
        // The output keeps its level when the preamp moves: what the preamp gains, the level gives back.
        const SLONG level = static_cast<SLONG>(mLevel) + mPreampGain - preamp;
        // With the level at 0 and the preamp going from 2560 to 4096, the new level is 0 + 2560 -
        // 4096 = -1536, or -6 dB. The result is held between -100 dB and +10 dB.
        mLevel = static_cast<GAIN>(std::clamp<SLONG>(level, kLowestLevel, kHighestLevel));
        NotifyParameter(P_LEVEL);
        ApplyGain();
    }
    mFirstPreampMessage = false;
    // Updated with compensation off as well, so turning it on later compensates only for changes
    // from then on.
    mPreampGain = preamp;
}

void cDirectOutput::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Direct output version mismatch") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    // The version byte has been checked by AcceptStatus; the table's fields start after it.
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}

UWORD cDirectOutput::WriteStatus(cKivNetMessage* message)
{
    cStatusWriter writer(*message, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return kStatusLength;
}

cDirectOutputDriver::cDirectOutputDriver(const char* name, cDSPM5637x* dsp, UBYTE slot, UBYTE channel,
                                         cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(dsp)
    , mSlot(slot)
    , mSource(SymbolAddress(SYMBOL_DIRECT_OUTPUT_SOURCE, slot))
    , mGain(SymbolAddress(SYMBOL_DIRECT_OUTPUT_GAIN, slot))
{
    // The addresses and the slot must be set by now, because the block's constructor calls
    // SetSource and may write the gain before it returns.
    mDirectOutput = new cDirectOutput(name, this, channel, sram);
    Adopt(mDirectOutput);
}

void cDirectOutputDriver::SetSource(UBYTE tapPoint) const
{
    UWORD equate = 0;
    if (!InputChannelSourcePoints::GetEquate(tapPoint, equate))
    {
        LOG_ERROR("Unknown Direct Output Source");
        InputChannelSourcePoints::GetEquate(SOURCE_POST_DELAY, equate);
    }
    // The slot is an offset from the tap point's base, so slot 3 reads three words after slot 0.
    WriteX(mSource, static_cast<SLONG>(cMardoDSPs::GetEquateValue(equate) + mSlot));
}

void cDirectOutputDriver::WriteGain(GAIN gain) const
{
    // Takes off 12 dB of headroom: a gain of 0 is written as -3072. Gains under the limit become
    // off before the subtraction could wrap.
    const GAIN written = gain < kLowestGain ? GAIN_OFF : static_cast<GAIN>(gain - kHeadroom);
    WriteY(mGain, EngineCoeffLookup().GetCoefficient(written, false, false));
}

cDirectOutputGlobal::cDirectOutputGlobal(cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(ObjectName(OBJECT_GLOBAL_DIRECT_OUTPUTS), kParameters.NumberOfParameters(), false, sram,
                       kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
    // The order of these calls is the order of the stored regions, with mute before fader, while
    // the status has fader before mute. The two orders are independent and must not be aligned
    // without care for stored data.
    mValidity.TakeFirst(mRegions);
    mTapPoint.Take(mRegions);
    mFollowMute.Take(mRegions);
    mFollowFader.Take(mRegions);
    mPreampCompensation.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mTapPoint = SOURCE_POST_GATE;
        mFollowMute = 0;
        mFollowFader = 0;
        mPreampCompensation = 0;
    });
    // Links the four settings to the like-named parameters of each output, found by object name.
    // This block has no DSP driver of its own; its settings act through these links.
    for (UBYTE channel = 0; channel < kInputChannels; ++channel)
    {
        const std::string name = ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, channel);
        LinkTo(P_TAP_POINT, name.c_str(), cDirectOutput::P_TAP_POINT, false, true);
        LinkTo(P_FOLLOW_FADER, name.c_str(), cDirectOutput::P_FOLLOW_FADER, false, true);
        LinkTo(P_FOLLOW_MUTE, name.c_str(), cDirectOutput::P_FOLLOW_MUTE, false, true);
        LinkTo(P_PREAMP_COMPENSATION, name.c_str(), cDirectOutput::P_PREAMP_COMPENSATION, false, true);
    }
}

cDirectOutputGlobal::~cDirectOutputGlobal()
{
    Unregister();
}

// The status fields in their order; a value that changes nothing is not passed on.
const cDirectOutputGlobal::tRow cDirectOutputGlobal::kParameterRows[] = {
    tRow::Kept<&cDirectOutputGlobal::mTapPoint>(kTapPoint, PARAMETER_PASSED_ON | PARAMETER_CHANGES_ONLY),
    tRow::Kept<&cDirectOutputGlobal::mFollowFader>(kFollowFader, PARAMETER_PASSED_ON | PARAMETER_CHANGES_ONLY),
    tRow::Kept<&cDirectOutputGlobal::mFollowMute>(kFollowMute, PARAMETER_PASSED_ON | PARAMETER_CHANGES_ONLY),
    tRow::Kept<&cDirectOutputGlobal::mPreampCompensation>(kPreampCompensation,
                                                           PARAMETER_PASSED_ON | PARAMETER_CHANGES_ONLY),
};
const cParameterTable<cDirectOutputGlobal> cDirectOutputGlobal::kParameters(cDirectOutputGlobal::kParameterRows);

void cDirectOutputGlobal::SetStatus(const cKivNetMessage* message)
{
    // Version 2 is the version byte and three settings, version 3 adds a fourth. The accepted
    // version is returned and a negative result means rejection.
    const int version = AcceptStatus(message, {{2, 4}, {kGlobalStatusVersion, kGlobalStatusLength}},
                                     "Version number mismatch");
    if (version < 0)
    {
        return;
    }
    // Version 2 carries no preamp compensation: a reader ends before it, and gives 0 there, which turns it off.
    cStatusReader reader(message->GetDataPointer(1), version == 2 ? 3 : kGlobalStatusLength - 1);
    kParameters.ReadStatus(*this, reader);
}

UWORD cDirectOutputGlobal::WriteStatus(cKivNetMessage* message)
{
    cStatusWriter writer(*message, kGlobalStatusLength);
    // Written as version 3 even when the settings came from a version 2 status.
    writer.Byte(kGlobalStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return kGlobalStatusLength;
}

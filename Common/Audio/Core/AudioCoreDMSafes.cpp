// The device manager's distribution of the scene-safe and recall-filter flags to the objects they protect,
// the name and colour access by channel-strip type, and the forwarding of the patch bay's and the effects'
// switches.

#include "Common/Audio/Channels/InputChannel.h"
#include "Common/Audio/Channels/MixChannel.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/IO/OptionCardDriverBase.h"
#include "Common/Audio/IO/OptionCardManager.h"
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Processing/DirectOutput.h"
#include "Common/Audio/Processing/OutputPolarity.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Common/Audio/Routing/ChannelGanging.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/SendSourceSelect.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// The flag bytes of the records that the device manager hands on itself (the other bytes are the
// channels' own or the mixers').
constexpr int kInputNameFlag = 5;
// SetMixFlags reads this byte for the send source selects of the mix's buses; the mix channel
// still gets the whole record, this byte included.
constexpr int kMixBusFlag = 8;
constexpr int kFXSendBusFlag = 2;
constexpr int kFXSendNameFlag = 4;
constexpr int kFXReturnNameFlag = 5;
constexpr int kFXReturnEQFlag = 6;
constexpr int kDCANameFlag = 3;
// The limit is inclusive: SetChannelColour passes on 0 to 7 and drops 8 and above.
constexpr UBYTE kHighestColour = 7;
// The pre-amps of the remote link come first, then the surface's own.
constexpr UBYTE kRemotePreamps = 48;

// Hands the byte on as it came, without reducing it to 0 or 1 as SetNameFlag and SetSelectFlag do.
// The driver is dereferenced unchecked, so callers must pass one that exists.
void SetBlockFlag(cProcessingDriver* driver, UBYTE flag, bool sceneSafe)
{
    sceneSafe ? driver->SetSceneSafe(flag) : driver->SetRecallFilter(flag);
}
} // namespace

// The scene-safe and recall-filter entry points of a strip type share one worker, so both kinds
// reach the same objects. The last argument picks the setter: true for SetSceneSafe, false for
// SetRecallFilter.
void cAudioCoreDM::InputSceneSafeChanged(UBYTE channel, const sInputSafeRecord& record)
{
    SetInputFlags(channel, record, true);
}

void cAudioCoreDM::InputRecallFilterChanged(UBYTE channel, const sInputSafeRecord& record)
{
    SetInputFlags(channel, record, false);
}

void cAudioCoreDM::MixSceneSafeChanged(UBYTE mixChannel, const sMixSafeRecord& record)
{
    SetMixFlags(mixChannel, record, true);
}

void cAudioCoreDM::MixRecallFilterChanged(UBYTE mixChannel, const sMixSafeRecord& record)
{
    SetMixFlags(mixChannel, record, false);
}

void cAudioCoreDM::FXSendSceneSafeChanged(UBYTE fxSend, const sFXSendSafeRecord& record)
{
    SetFXSendFlags(fxSend, record, true);
}

void cAudioCoreDM::FXSendRecallFilterChanged(UBYTE fxSend, const sFXSendSafeRecord& record)
{
    SetFXSendFlags(fxSend, record, false);
}

void cAudioCoreDM::FXReturnSceneSafeChanged(UBYTE half, const sFXReturnSafeRecord& record)
{
    SetFXReturnFlags(half, record, true);
}

void cAudioCoreDM::FXReturnRecallFilterChanged(UBYTE half, const sFXReturnSafeRecord& record)
{
    SetFXReturnFlags(half, record, false);
}

void cAudioCoreDM::DCASceneSafeChanged(UBYTE dca, const sDCASafeRecord& record)
{
    SetDCAFlags(dca, record, true);
}

void cAudioCoreDM::DCARecallFilterChanged(UBYTE dca, const sDCASafeRecord& record)
{
    SetDCAFlags(dca, record, false);
}

// Effects units need no worker, because the flag has a single destination. The range test must
// stay in front of the lookup, since unit indexes the array directly; an empty slot is ignored.
void cAudioCoreDM::FXSceneSafeChanged(UBYTE unit, UBYTE flag)
{
    if (unit < kFXUnits && mFXDrivers[unit])
    {
        mFXDrivers[unit]->SetSceneSafe(flag);
    }
}

void cAudioCoreDM::FXRecallFilterChanged(UBYTE unit, UBYTE flag)
{
    if (unit < kFXUnits && mFXDrivers[unit])
    {
        mFXDrivers[unit]->SetRecallFilter(flag);
    }
}

void cAudioCoreDM::OtherSceneSafeChanged(const sOtherSafeRecord& record)
{
    SetOtherFlags(record, true);
}

void cAudioCoreDM::OtherRecallFilterChanged(const sOtherSafeRecord& record)
{
    SetOtherFlags(record, false);
}

void cAudioCoreDM::PreampSceneSafeChanged(UBYTE preamp, bool flag)
{
    SetPreampFlag(preamp, flag, true);
}

void cAudioCoreDM::PreampRecallFilterChanged(UBYTE preamp, bool flag)
{
    SetPreampFlag(preamp, flag, false);
}

// Gives the record to the input channel and its name flag to the input name manager, repeating
// both for the second input of a linked pair. A channel out of range changes nothing.
void cAudioCoreDM::SetInputFlags(UBYTE channel, const sInputSafeRecord& record, bool sceneSafe)
{
    if (channel >= kInputChannels)
    {
        return;
    }
    // Only the even channel of a linked pair takes its partner along. With pair 2 linked, channel
    // 4 covers 4 and 5, while channel 5 covers just itself; with the pair unlinked, channel 4
    // stands alone too.
    const int last = channel % 2 == 0 && mInputConfiguration.mStereoLinked[channel / 2] ? channel + 1 : channel;
    for (int c = channel; c <= last; ++c)
    {
        // The channel object gets the record as a whole, but names are kept outside it, so their
        // byte is picked out and sent separately.
        SetNameFlag(NAMES_INPUT, static_cast<UBYTE>(c), record.mFlags[kInputNameFlag], sceneSafe);
        cInputChannel& input = *mInputChannels[c];
        sceneSafe ? input.SetSceneSafes(record.mFlags) : input.SetRecallFilters(record.mFlags);
    }
}

// Sets the flags in the mix channel itself and in the send source selects of the buses that feed
// it, with the same doubling for stereo mixes as SetInputFlags has for linked inputs.
void cAudioCoreDM::SetMixFlags(UBYTE mixChannel, const sMixSafeRecord& record, bool sceneSafe)
{
    if (mixChannel >= kMixChannels)
    {
        return;
    }
    const bool stereo = mMixerConfiguration.IsStereoMixChannel(mixChannel);
    // The partner is added when the given channel is even, stereo and not the last one; without
    // the bound, an even last channel would make the loop index past the array. A stereo channel 6
    // covers 6 and 7, channel 7 just 7.
    const int last = mixChannel % 2 == 0 && stereo && mixChannel + 1 < kMixChannels ? mixChannel + 1 : mixChannel;
    for (int m = mixChannel; m <= last; ++m)
    {
        cMixChannel* channel = mMixChannels[m].get();
        sceneSafe ? channel->SetSceneSafes(record.mFlags) : channel->SetRecallFilters(record.mFlags);
        // The result is kept as an int because a negative value means that the mix channel has no
        // bus; cast to UBYTE first, it would look like a high bus number.
        const int bus = BusOfMixChannel(static_cast<UBYTE>(m));
        if (bus >= 0)
        {
            SetSelectFlag(static_cast<UBYTE>(bus), record.mFlags[kMixBusFlag], sceneSafe);
            // A stereo mix takes two neighbouring buses: where the lookup gives bus 10, selects 10
            // and 11 both get the flag.
            if (mMixerConfiguration.IsStereoMixChannel(static_cast<UBYTE>(m)))
            {
                SetSelectFlag(static_cast<UBYTE>(bus + 1), record.mFlags[kMixBusFlag], sceneSafe);
            }
        }
    }
}

// Sends are numbered over the mono ones first and the stereo ones after them, so the split depends
// on the current mixer configuration. With 4 mono and 2 stereo sends, number 3 is mono send 3,
// number 5 is stereo send 1, and number 6 does not exist.
void cAudioCoreDM::SetFXSendFlags(UBYTE fxSend, const sFXSendSafeRecord& record, bool sceneSafe)
{
    const UBYTE mono = mMixerConfiguration.mMonoFXSends;
    const UBYTE stereo = mMixerConfiguration.mStereoFXSends;
    const UBYTE busFlag = record.mFlags[kFXSendBusFlag];
    const UBYTE nameFlag = record.mFlags[kFXSendNameFlag];
    if (fxSend < mono)
    {
        SetSelectFlag(mMixerConfiguration.GetBusNumberForMix(STRIP_MONO_FX_SEND, fxSend), busFlag, sceneSafe);
        SetNameFlag(NAMES_MONO_FX_SEND, fxSend, nameFlag, sceneSafe);
    }
    else if (fxSend - mono < stereo)
    {
        const UBYTE send = static_cast<UBYTE>(fxSend - mono);
        // The lookup gives the first bus of the stereo pair; the second is the next number up, and
        // both must carry the same flag or the two sides would be recalled differently.
        const UBYTE bus = mMixerConfiguration.GetBusNumberForMix(STRIP_STEREO_FX_SEND, send);
        SetSelectFlag(bus, busFlag, sceneSafe);
        SetSelectFlag(static_cast<UBYTE>(bus + 1), busFlag, sceneSafe);
        SetNameFlag(NAMES_STEREO_FX_SEND, send, nameFlag, sceneSafe);
    }
    else
    {
        // A send the configuration does not have keeps its name's flag in the mono manager.
        SetNameFlag(NAMES_MONO_FX_SEND, fxSend, nameFlag, sceneSafe);
    }
}

// Takes the number of a return's half, two to each return: half 6 is the left of return 3 and sets
// its flags, half 7 is the right and is ignored. Halves beyond the last return are ignored too.
void cAudioCoreDM::SetFXReturnFlags(UBYTE half, const sFXReturnSafeRecord& record, bool sceneSafe)
{
    // The right half of a return follows its left one.
    if (half % 2 != 0 || half / 2 >= kFXReturns)
    {
        return;
    }
    const UBYTE fxReturn = static_cast<UBYTE>(half / 2);
    // All equalisers of the return share the one flag byte, so they are protected together.
    for (std::unique_ptr<cParametricEQDriver>& eq : mFXReturnEQs[fxReturn])
    {
        SetBlockFlag(eq.get(), record.mFlags[kFXReturnEQFlag], sceneSafe);
    }
    SetNameFlag(NAMES_FX_RETURN, fxReturn, record.mFlags[kFXReturnNameFlag], sceneSafe);
}

// The DCA number is not checked here; SetNameFlag drops one that its manager does not have.
void cAudioCoreDM::SetDCAFlags(UBYTE dca, const sDCASafeRecord& record, bool sceneSafe)
{
    SetNameFlag(NAMES_DCA, dca, record.mFlags[kDCANameFlag], sceneSafe);
}

// Distributes one record over objects that have no channel. Some setters take a bool, so their
// byte is compared with 0 first; the polarity, the talkback filter and the direct output source
// get the byte itself. Apart from the option card, the objects are used without a null check and
// must exist before the first call.
void cAudioCoreDM::SetOtherFlags(const sOtherSafeRecord& record, bool sceneSafe)
{
    const UBYTE* flags = record.mFlags;
    cChannelMapper* patchBay = GetChannelMapper();
    const bool patchBayFlag = flags[sOtherSafes::OTHER_PATCHBAY] != 0;
    sceneSafe ? patchBay->SetSceneSafe(patchBayFlag) : patchBay->SetRecallFilter(patchBayFlag);
    // The option card is the one destination that may be missing: without a manager or a fitted
    // card its byte goes nowhere and the rest of the record is still handed out.
    cOptionCardDriverBase* card = mOptionCardManager ? mOptionCardManager->GetCardDriver() : nullptr;
    if (card)
    {
        const bool cardFlag = flags[sOtherSafes::OTHER_IO_PORT] != 0;
        sceneSafe ? card->SetSceneSafe(cardFlag) : card->SetRecallFilter(cardFlag);
    }
    cOutputPolarity* polarity = patchBay->GetOutputPolarity();
    sceneSafe ? polarity->SetSceneSafe(flags[sOtherSafes::OTHER_OUTPUT_POLARITY])
              : polarity->SetRecallFilter(flags[sOtherSafes::OTHER_OUTPUT_POLARITY]);
    SetBlockFlag(mTalkbackFilter.get(), flags[sOtherSafes::OTHER_TALKBACK_HPF], sceneSafe);
    const bool gangingFlag = flags[sOtherSafes::OTHER_CHANNEL_GANGING] != 0;
    sceneSafe ? mChannelGanging->SetSceneSafe(gangingFlag) : mChannelGanging->SetRecallFilter(gangingFlag);
    // The remote-link master node takes its flag here once its driver exists.
    sceneSafe ? mDirectOutputGlobal->SetSceneSafe(flags[sOtherSafes::OTHER_GLOBAL_DIRECT_OUTPUT_SOURCE])
              : mDirectOutputGlobal->SetRecallFilter(flags[sOtherSafes::OTHER_GLOBAL_DIRECT_OUTPUT_SOURCE]);
    const bool tapFlag = flags[sOtherSafes::OTHER_FX_GLOBAL_TAP] != 0;
    sceneSafe ? mFXTapTempo->SetSceneSafe(tapFlag) : mFXTapTempo->SetRecallFilter(tapFlag);
    const bool autoMicFlag = flags[sOtherSafes::OTHER_AMM] != 0;
    sceneSafe ? mAutoMicMixer->SetSceneSafe(autoMicFlag) : mAutoMicMixer->SetRecallFilter(autoMicFlag);
}

// Numbers from kPreamps upwards are logged and dropped. The surface driver counts its inputs from
// 0, so the offset is taken off: pre-amp 50 becomes its input 2.
void cAudioCoreDM::SetPreampFlag(UBYTE preamp, bool flag, bool sceneSafe)
{
    if (preamp >= kPreamps)
    {
        LOG_ERROR("Invalid preamp safe: %d", preamp);
        return;
    }
    // Pre-amps 0-47 are the remote-link master node's (its driver takes the flag here once it exists), 48-51
    // the surface input driver's, as 0-3.
    if (preamp >= kRemotePreamps && mSurfaceInputs)
    {
        const UBYTE input = static_cast<UBYTE>(preamp - kRemotePreamps);
        sceneSafe ? mSurfaceInputs->SetInputSceneSafe(input, flag) : mSurfaceInputs->SetInputRecallFilter(input, flag);
    }
}

// Callers pass bus numbers straight from the configuration, including bus + 1 for stereo, so the
// range and the empty slot are tested here, once for all of them. Any non-zero byte counts as set.
void cAudioCoreDM::SetSelectFlag(UBYTE bus, UBYTE flag, bool sceneSafe)
{
    if (bus >= kBuses || !mSendSourceSelects[bus])
    {
        return;
    }
    cSendSourceSelect* select = mSendSourceSelects[bus]->GetSelect();
    sceneSafe ? select->SetSceneSafe(flag != 0) : select->SetRecallFilter(flag != 0);
}

// Checks the number against the size of the chosen manager, since each manager can hold a
// different number of channels. Callers can therefore pass strip numbers on unchecked; a number
// too high, or a missing manager, is ignored.
void cAudioCoreDM::SetNameFlag(eNameColours manager, UBYTE channel, UBYTE flag, bool sceneSafe)
{
    cNameColourManager* names = GetNameColourManager(manager);
    if (names && channel < names->GetNumberOfChannels())
    {
        sceneSafe ? names->SetSceneSafe(channel, flag != 0) : names->SetRecallFilter(channel, flag != 0);
    }
}

// Chooses the manager for the four name and colour methods below. The number matters for FX sends
// alone; it is not range-checked here. Mono and stereo mains share one manager.
cNameColourManager* cAudioCoreDM::NameColourManagerOf(UBYTE stripType, UBYTE number) const
{
    switch (stripType)
    {
    case STRIP_INPUT:
        return mNameColours[NAMES_INPUT].get();
    case STRIP_MONO_GROUP:
        return mNameColours[NAMES_MONO_GROUP].get();
    case STRIP_STEREO_GROUP:
        return mNameColours[NAMES_STEREO_GROUP].get();
    case STRIP_MONO_AUX:
        return mNameColours[NAMES_MONO_AUX].get();
    case STRIP_STEREO_AUX:
        return mNameColours[NAMES_STEREO_AUX].get();
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        // FX sends are numbered over the mono sends, then the stereo ones, and kept at that same number.
        return mNameColours[number < mMixerConfiguration.mMonoFXSends ? NAMES_MONO_FX_SEND : NAMES_STEREO_FX_SEND]
            .get();
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return mNameColours[NAMES_MAIN].get();
    case STRIP_MONO_MATRIX:
        return mNameColours[NAMES_MONO_MATRIX].get();
    case STRIP_STEREO_MATRIX:
        return mNameColours[NAMES_STEREO_MATRIX].get();
    case STRIP_FX_RETURN:
        return mNameColours[NAMES_FX_RETURN].get();
    case STRIP_DCA:
        return mNameColours[NAMES_DCA].get();
    // An unknown type gives null, which the getters turn into a default and the setters into no
    // action.
    default:
        return nullptr;
    }
}

// Null means that the strip type has no name manager, so callers must test the result before using
// it as text.
const char* cAudioCoreDM::GetChannelName(UBYTE stripType, UBYTE number) const
{
    const cNameColourManager* names = NameColourManagerOf(stripType, number);
    return names ? names->GetName(number) : nullptr;
}

void cAudioCoreDM::SetChannelName(UBYTE stripType, UBYTE number, const char* name)
{
    if (cNameColourManager* names = NameColourManagerOf(stripType, number))
    {
        names->SetName(number, name);
    }
}

// An unknown strip type gives 0, which cannot be told apart from a stored colour 0.
UBYTE cAudioCoreDM::GetChannelColour(UBYTE stripType, UBYTE number) const
{
    const cNameColourManager* names = NameColourManagerOf(stripType, number);
    return names ? names->GetColour(number) : 0;
}

// A colour above the limit is dropped, not clamped, so the strip keeps the one it had.
void cAudioCoreDM::SetChannelColour(UBYTE stripType, UBYTE number, UBYTE colour)
{
    cNameColourManager* names = NameColourManagerOf(stripType, number);
    if (names && colour <= kHighestColour)
    {
        names->SetColour(number, colour);
    }
}

void cAudioCoreDM::SetInputInsertReturn(UBYTE channel, bool patched)
{
    if (cInputChannel* input = GetInputChannel(channel))
    {
        input->SetInsertReturn(patched);
    }
}

// Halves count two to a return: half 5 is side 1 of return mixer 2. The getter's null result
// covers a return without a mixer.
void cAudioCoreDM::SetFXReturnEnabled(UBYTE half, bool enabled)
{
    if (cFXMixerDriver* driver = GetFXReturnMixerDriver(static_cast<UBYTE>(half / 2)))
    {
        driver->SetReturnEnabled(static_cast<UBYTE>(half % 2), enabled);
    }
}

// Same split as for the returns: half 4 is side 0 of send mixer 2, half 5 its side 1.
void cAudioCoreDM::SetFXSendEnabled(UBYTE half, bool enabled)
{
    if (cFXSendMixerDriver* driver = GetFXSendMixerDriver(static_cast<UBYTE>(half / 2)))
    {
        driver->SetSendEnabled(static_cast<UBYTE>(half % 2), enabled);
    }
}

// The driver's switch has the opposite sense, so the flag is inverted on its way; a unit out of
// range or without a driver is ignored.
void cAudioCoreDM::SetFXUnitEnabled(UBYTE unit, bool enabled)
{
    // The unit is disabled (muted) while the flag is 0.
    if (unit < kFXUnits && mFXDrivers[unit])
    {
        mFXDrivers[unit]->SetDisabled(!enabled);
    }
}

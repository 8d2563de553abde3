/*
 * Translates a channel strip, or a source and destination pair, into the object name and parameter
 * number a soft key must address. Results depend on the mixer and input configuration last handed
 * in, so a caller must ask again after a change. ChannelExists gates the mixer name, gain, PAFL,
 * mute, send and talkback lookups: an absent strip gives an empty name or parameter 0. Name and
 * parameter belong together, as the name picks the mixer object and the parameter picks the
 * channel within it.
 */
#include "Common/Surface/SoftControlAssignmentHelpers.h"

#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/MeteringUtility.h"
#include "KivNet/Core/LogRoutines.h"

std::mutex cSoftControlAssignmentHelpers::sMutex;
cSoftControlAssignmentHelpers* cSoftControlAssignmentHelpers::sInstance = nullptr;

namespace
{
constexpr UBYTE kInputs = 48;
constexpr UBYTE kFXReturns = 16;
constexpr UBYTE kDCAs = 16;
constexpr UBYTE kFXUnits = 8;

// The lookups of names, offsets and blocks give FX sends cases of their own before they ask this,
// since those live on separate mixer objects.
bool IsMixType(eChannelStripType type)
{
    return (type >= STRIP_MONO_GROUP && type <= STRIP_STEREO_AUX) ||
           (type >= STRIP_MONO_MAIN && type <= STRIP_STEREO_MATRIX);
}
} // namespace

cSoftControlAssignmentHelpers* cSoftControlAssignmentHelpers::Instance()
{
    // The lock covers making and deleting the object, so two first calls cannot each make one.
    std::lock_guard<std::mutex> lock(sMutex);
    if (!sInstance)
    {
        sInstance = new cSoftControlAssignmentHelpers();
    }
    return sInstance;
}

// Pointers from Instance are dead after this. The next Instance call makes a fresh object with an
// empty unit prefix and default configurations, so these must be set again.
void cSoftControlAssignmentHelpers::Delete()
{
    std::lock_guard<std::mutex> lock(sMutex);
    delete sInstance;
    sInstance = nullptr;
}

void cSoftControlAssignmentHelpers::RefreshMixerConfiguration(const sMixerConfigurationSettings& mixer)
{
    mMixer = mixer;
    // Cleared first, so a configuration without mains leaves the empty strip and not the main of
    // the one before.
    mMainStrip = sChannelStripKey();
    if (mMixer.GetNumberOfMainMixChannels() != 0)
    {
        mMainStrip = {STRIP_STEREO_MAIN, 0};
    }
}

sChannelStripKey cSoftControlAssignmentHelpers::NormaliseKey(const sChannelStripKey& strip) const
{
    // Just the odd half of a pair moves: with pair 2 linked, input 5 becomes input 4, while input
    // 4 stays. The test against kInputs / 2 keeps the pair index within 0 to 23 before
    // mStereoLinked is read.
    if (strip.mType == STRIP_INPUT && (strip.mNumber & 1) != 0 && strip.mNumber / 2 < kInputs / 2 &&
        mInputs.mStereoLinked[strip.mNumber / 2])
    {
        return {STRIP_INPUT, static_cast<UBYTE>(strip.mNumber - 1)};
    }
    return strip;
}

bool cSoftControlAssignmentHelpers::ChannelExists(const sChannelStripKey& strip) const
{
    switch (strip.mType)
    {
    case STRIP_INPUT:
        return strip.mNumber < kInputs;
    case STRIP_FX_RETURN:
        return strip.mNumber < kFXReturns;
    case STRIP_DCA:
        return strip.mNumber < kDCAs;
    // One mono wedge and one stereo IEM on every configuration (the configuration does not count them).
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return strip.mNumber == 0;
    default:
        break;
    }
    if (strip.mType >= STRIP_MONO_GROUP && strip.mType <= STRIP_STEREO_MATRIX)
    {
        return mMixer.DoesMixChannelExist(strip);
    }
    return false;
}

bool cSoftControlAssignmentHelpers::SameMix(const sChannelStripKey& a, const sChannelStripKey& b) const
{
    const auto isMain = [](const sChannelStripKey& key) {
        return key.mType == STRIP_MONO_MAIN || key.mType == STRIP_STEREO_MAIN;
    };
    // Testing a alone is enough here: when a is no main and b is, the comparison at the end fails
    // on the type.
    if (isMain(a))
    {
        if (!isMain(b))
        {
            return false;
        }
        if (mMixer.mMainMixMode == MAIN_MIX_LR_MSUM || mMixer.mMainMixMode == MAIN_MIX_LCR)
        {
            return true;
        }
    }
    return a == b;
}

// The ranges of different types overlap, so the index means something only together with the
// strip's type: input 6 and FX return 3 both give 6.
UBYTE cSoftControlAssignmentHelpers::GetSelectIndex(const sChannelStripKey& strip) const
{
    if (IsMixType(strip.mType))
    {
        return mMixer.GetNumberOfMixChannel(strip);
    }
    if (strip.mType == STRIP_FX_RETURN)
    {
        return static_cast<UBYTE>(strip.mNumber * 2);
    }
    return strip.mNumber;
}

UBYTE cSoftControlAssignmentHelpers::GetMixBusIndex(const sChannelStripKey& strip) const
{
    if (strip.mType >= STRIP_MONO_GROUP && strip.mType <= STRIP_MONO_MAIN)
    {
        return mMixer.GetBusNumberForMix(strip);
    }
    // Stereo mains give 0 whatever their number, without asking the configuration for a bus.
    if (strip.mType == STRIP_STEREO_MAIN)
    {
        return 0;
    }
    if (strip.mType == STRIP_MONO_MATRIX || strip.mType == STRIP_STEREO_MATRIX)
    {
        return mMixer.GetNumberOfMixChannel(strip);
    }
    if (strip.mType == STRIP_FX_RETURN)
    {
        return static_cast<UBYTE>(strip.mNumber * 2);
    }
    return strip.mNumber;
}

std::string cSoftControlAssignmentHelpers::GetNetObjectName(const sChannelStripKey& strip) const
{
    if (!ChannelExists(strip))
    {
        return std::string();
    }
    switch (strip.mType)
    {
    case STRIP_INPUT:
        return mUnitPrefix + ObjectName(OBJECT_INPUT_MIXER);
    case STRIP_MONO_FX_SEND:
        // An FX send mixer serves two sends, and GetChannelParameterOffset takes the remainder of
        // the same division. If one changes, the other must follow.
        return ObjectName(OBJECT_FX_SEND_MIXER, strip.mNumber / 2);
    case STRIP_STEREO_FX_SEND:
        // Stereo sends are numbered on after the mono ones: with 2 mono sends, stereo send 1 is
        // number 3 overall, counted from 0, and so sits on mixer 1 at offset 1.
        return ObjectName(OBJECT_FX_SEND_MIXER, (strip.mNumber + mMixer.mMonoFXSends) / 2);
    case STRIP_FX_RETURN:
        return ObjectName(OBJECT_FX_RETURN_MIXER, strip.mNumber / 2);
    case STRIP_DCA:
        return mUnitPrefix + ObjectName(OBJECT_DCA_LEVELS_AND_MUTES);
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return mUnitPrefix + ObjectName(OBJECT_MONITOR_MIXER);
    default:
        break;
    }
    if (IsMixType(strip.mType))
    {
        return mUnitPrefix + ObjectName(OBJECT_MIX_MIXER);
    }
    LOG_ERROR("Unsupported channel type");
    return std::string();
}

UWORD cSoftControlAssignmentHelpers::GetChannelParameterOffset(const sChannelStripKey& strip) const
{
    switch (strip.mType)
    {
    case STRIP_INPUT:
        // Linked inputs are addressed through the even input's parameters, so an odd one is folded
        // before its number becomes an offset.
        return NormaliseKey(strip).mNumber;
    case STRIP_MONO_FX_SEND:
        return strip.mNumber & 1;
    case STRIP_STEREO_FX_SEND:
        return static_cast<UWORD>((strip.mNumber + mMixer.mMonoFXSends) & 1);
    case STRIP_FX_RETURN:
        // Returns step by two channels and two of them share a mixer, so the offset is 0 or 2:
        // return 5 is on mixer 2 at (5 * 2) & 3 = 2.
        return static_cast<UWORD>((strip.mNumber * 2) & 3);
    case STRIP_DCA:
        return strip.mNumber;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return 0;
    default:
        break;
    }
    if (IsMixType(strip.mType))
    {
        if (!mMixer.DoesMixChannelExist(strip))
        {
            LOG_ERROR("Channel is not in current mixer config");
            // 0 is also the offset of a first channel, so the result does not show this failure;
            // check ChannelExists beforehand, as GetBlockParameter does.
            return 0;
        }
        return mMixer.GetNumberOfMixChannel(strip);
    }
    LOG_ERROR("Unsupported channel type");
    return 0;
}

// The result is the base of the type's block plus the strip's offset. The values of eBlock index
// the base array, so their order must match the three assignments in each case below. The mute of
// FX return 5, for example, is sFXMixerParameters::kMute + 2.
UWORD cSoftControlAssignmentHelpers::GetBlockParameter(const sChannelStripKey& strip, eBlock block) const
{
    if (!ChannelExists(strip))
    {
        return 0;
    }
    // Gain, PAFL and mute blocks by type; 0 where the type has none.
    UWORD base[3] = {0, 0, 0};
    switch (strip.mType)
    {
    case STRIP_INPUT:
        base[0] = sInputMixerParameters::kFader, base[1] = sInputMixerParameters::kPAFL,
        base[2] = sInputMixerParameters::kMute;
        break;
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        base[0] = sFXSendMixerParameters::kFader, base[1] = sFXSendMixerParameters::kPAFL,
        base[2] = sFXSendMixerParameters::kMute;
        break;
    case STRIP_FX_RETURN:
        base[0] = sFXMixerParameters::kFader, base[1] = sFXMixerParameters::kPAFL, base[2] = sFXMixerParameters::kMute;
        break;
    case STRIP_DCA:
        base[0] = sDCALevelsAndMutesParameters::kLevel, base[1] = sDCALevelsAndMutesParameters::kPAFL,
        base[2] = sDCALevelsAndMutesParameters::kMute;
        break;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        // The monitor channels have just a mute here, returned at once: there is one wedge and one
        // IEM, so no offset is added.
        if (block == BLOCK_GAIN)
        {
            LOG_ERROR("A monitor channel has no gain on its mixer");
            return 0;
        }
        if (block == BLOCK_PAFL)
        {
            LOG_ERROR("Cannot PAFL a monitor channel");
            return 0;
        }
        return strip.mType == STRIP_MONO_WEDGE ? sMonitorMixerParameters::kWedgeMute
                                                : sMonitorMixerParameters::kIEMMute;
    default:
        if (!IsMixType(strip.mType))
        {
            LOG_ERROR("Unsupported channel type");
            return 0;
        }
        base[0] = sMixMixerParameters::kFader, base[1] = sMixMixerParameters::kPAFL,
        base[2] = sMixMixerParameters::kMute;
        break;
    }
    return static_cast<UWORD>(base[block] + GetChannelParameterOffset(strip));
}

UWORD cSoftControlAssignmentHelpers::GetGainParameter(const sChannelStripKey& strip) const
{
    return GetBlockParameter(strip, BLOCK_GAIN);
}

UWORD cSoftControlAssignmentHelpers::GetPAFLParameter(const sChannelStripKey& strip) const
{
    return GetBlockParameter(strip, BLOCK_PAFL);
}

UWORD cSoftControlAssignmentHelpers::GetMuteParameter(const sChannelStripKey& strip) const
{
    return GetBlockParameter(strip, BLOCK_MUTE);
}

bool cSoftControlAssignmentHelpers::IsSendGainConfigurationValid(const sChannelStripKey& source,
                                                                 const sChannelStripKey& destination) const
{
    // Absent strips are refused without a log line from here, while a pair of existing strips that
    // cannot be routed is logged.
    if (!ChannelExists(source) || !ChannelExists(destination))
    {
        return false;
    }
    const eChannelStripType from = source.mType;
    if (destination.mType >= STRIP_MONO_AUX && destination.mType <= STRIP_STEREO_FX_SEND)
    {
        if (from == STRIP_INPUT || from == STRIP_MONO_GROUP || from == STRIP_STEREO_GROUP || from == STRIP_FX_RETURN)
        {
            return true;
        }
        LOG_ERROR("Cannot send channel type %d to Aux/FX Send channel", from);
        return false;
    }
    if (destination.mType == STRIP_MONO_MATRIX || destination.mType == STRIP_STEREO_MATRIX)
    {
        // Matrices are fed from groups, auxes and mains, so an input or an FX return as source is
        // refused.
        if ((from >= STRIP_MONO_GROUP && from <= STRIP_STEREO_AUX) || from == STRIP_MONO_MAIN ||
            from == STRIP_STEREO_MAIN)
        {
            return true;
        }
        LOG_ERROR("Cannot send channel type %d to Matrix channel", from);
        return false;
    }
    LOG_ERROR("Cannot send to channel type %d", destination.mType);
    return false;
}

UWORD cSoftControlAssignmentHelpers::GetSendGainParameter(const sChannelStripKey& source,
                                                          const sChannelStripKey& destination) const
{
    if (!IsSendGainConfigurationValid(source, destination))
    {
        LOG_ERROR("Invalid send gain parameter request");
        return 0;
    }
    if (destination.mType == STRIP_MONO_MATRIX || destination.mType == STRIP_STEREO_MATRIX)
    {
        // Matrix sends lie in rows of 20 for each source mix: source mix channel 3 to destination
        // mix channel 5 gives the base plus 65.
        return static_cast<UWORD>(sMixMixerParameters::kMatrixSendLevel + 20 * mMixer.GetNumberOfMixChannel(source) +
                                  mMixer.GetNumberOfMixChannel(destination));
    }
    const UBYTE bus = mMixer.GetBusNumberForMix(destination);
    switch (source.mType)
    {
    case STRIP_INPUT:
        // Inputs have rows of 30 buses, and a linked pair uses the even input's row: input 5,
        // folded to 4, on bus 7 gives the base plus 4 * 30 + 7 = 127.
        return static_cast<UWORD>(sInputMixerParameters::kSendLevel + 30 * NormaliseKey(source).mNumber + bus);
    // Return 3 on bus 4 gives index 64. The mixer itself, number 1 here, comes from
    // GetNetObjectName, so just the odd or even half matters.
    case STRIP_FX_RETURN:
        // The second return of a mixer is its channel 2.
        return sFXMixerParameters::kSendLevel.Method(
            static_cast<UWORD>(((source.mNumber & 1) == 0 ? 0 : 2 * 30) + bus));
    default:
        // Groups reach an aux or FX send by the destination's mix channel number, not by the bus
        // number that inputs and FX returns use.
        return static_cast<UWORD>(sMixMixerParameters::kAuxSendLevel + 20 * mMixer.GetNumberOfMixChannel(source) +
                                  mMixer.GetNumberOfMixChannel(destination));
    }
}

std::string cSoftControlAssignmentHelpers::GetSendNetObjectName(const sChannelStripKey& source,
                                                                const sChannelStripKey& destination) const
{
    // The same test as in GetSendGainParameter, so an invalid pair gives an empty name here and
    // parameter 0 there.
    return IsSendGainConfigurationValid(source, destination) ? GetNetObjectName(source) : std::string();
}

std::string cSoftControlAssignmentHelpers::GetFXUnitNetObjectName(UBYTE unit) const
{
    if (unit >= kFXUnits)
    {
        LOG_ERROR("FXUnit %d is not valid", unit);
        return std::string();
    }
    return mUnitPrefix + ObjectName(OBJECT_FX_MANAGER, unit);
}

UWORD cSoftControlAssignmentHelpers::GetGlobalTapMeterParameter()
{
    return cMeteringUtility::GetParamPoint(METER_SINGLE_51, 0);
}

UWORD cSoftControlAssignmentHelpers::GetTapDelayMeterParameter(ULONG program, UBYTE unit, bool firstDelay) const
{
    // A program without a tap delay is an ordinary case and gives 0 without a log line, unlike a
    // bad unit number.
    if (!cFXTapUtility::IsTapDelayProgram(program))
    {
        return 0;
    }
    if (unit >= kFXUnits)
    {
        LOG_ERROR("FXUnit %d is not valid", unit);
        return 0;
    }
    return cMeteringUtility::GetParamPoint(firstDelay ? METER_FX_TAP_DELAY_LEFT : METER_FX_TAP_DELAY_RIGHT, unit);
}

bool cSoftControlAssignmentHelpers::CanTakeTalkback(const sChannelStripKey& strip) const
{
    const eChannelStripType type = strip.mType;
    // The FX sends are cut out of the type range by name, while the wedge and the IEM are added to
    // it.
    const bool kind = (type >= STRIP_MONO_GROUP && type <= STRIP_STEREO_MATRIX && type != STRIP_MONO_FX_SEND &&
                       type != STRIP_STEREO_FX_SEND) ||
                      type == STRIP_MONO_WEDGE || type == STRIP_STEREO_IEM;
    return kind && ChannelExists(strip);
}

std::string cSoftControlAssignmentHelpers::GetTalkbackObjectName(const sChannelStripKey& strip) const
{
    return CanTakeTalkback(strip) ? ObjectName(OBJECT_CHANNEL_MAPPER) : std::string();
}

UWORD cSoftControlAssignmentHelpers::GetTalkbackAssignParameter(const sChannelStripKey& strip) const
{
    // The 0 goes with the empty name of GetTalkbackObjectName, as both rest on CanTakeTalkback.
    return CanTakeTalkback(strip)
               ? sChannelMapperParameters::kTalkbackAssign.Method(mMixer.GetNumberOfMixChannel(strip))
               : static_cast<UWORD>(0);
}

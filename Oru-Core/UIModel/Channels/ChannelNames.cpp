// A channel's type texts and the names of its processing objects in the engine.
#include "Oru-Core/UIModel/Channels/Channel.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <cstdio>

namespace
{
// Includes the terminating zero, so a name can hold 63 characters.
constexpr size_t kIntermediateNameSize = 64;

// The prefix is read on each call, so names follow a newly installed configuration without being
// rebuilt elsewhere.
QString Prefixed(const std::string& name)
{
    return QString::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix() + name);
}

// The caller owns the array and must release it with delete[]. A name longer than 63 characters is
// cut, and still terminated, by snprintf.
char* NewName(const std::string& name)
{
    char* buffer = new char[kIntermediateNameSize];
    snprintf(buffer, kIntermediateNameSize, "%s", name.c_str());
    return buffer;
}
} // namespace

bool cChannel::IsMixStrip(eChannelStripType type)
{
    return IsMixStripType(type);
}

// These texts are more than labels: ORU_MIX_NAME puts them into the engine names of mix objects,
// so rewording one also changes the names under which those objects are asked for. An unhandled
// type is logged and gives null, which callers must allow for.
const char* cChannel::GetChannelTypeName() const
{
    switch (mStripType)
    {
    case STRIP_INPUT:
        // An input keeps one strip type whether linked or not, so the stereo flag chooses the
        // text; the other kinds carry mono or stereo in the type itself.
        return mStereo ? "St Input" : "Input";
    case STRIP_MONO_GROUP:
        return "Mono Group";
    case STRIP_STEREO_GROUP:
        return "Stereo Group";
    case STRIP_MONO_AUX:
        return "Mono Aux";
    case STRIP_STEREO_AUX:
        return "Stereo Aux";
    case STRIP_MONO_FX_SEND:
        return "Mono FX";
    case STRIP_STEREO_FX_SEND:
        return "Stereo FX";
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return "Main";
    case STRIP_MONO_MATRIX:
        return "Mono Matrix";
    case STRIP_STEREO_MATRIX:
        return "Stereo Matrix";
    case STRIP_FX_RETURN:
        return "FX Return";
    case STRIP_DCA:
        return "DCA";
    case STRIP_MONO_WEDGE:
        return "Mono Wedge";
    case STRIP_STEREO_IEM:
        return "Stereo IEM";
    case STRIP_MIDI_STRIP:
        return "MIDI";
    default:
        LOG_ERROR("Unhandled Channel Type in GetChannelTypeName %d", static_cast<int>(mStripType));
        return nullptr;
    }
}

// Display texts only as far as the engine names go: the name getters here use GetChannelTypeName
// instead. Both monitor types share one text, as do both main types.
const char* cChannel::GetChannelTypeShortName() const
{
    switch (mStripType)
    {
    // No strip is a normal case here and gives an empty text, where GetChannelTypeName logs it and
    // returns null.
    case STRIP_NONE:
        return "";
    case STRIP_INPUT:
        return mStereo ? "St Ip" : "Ip";
    case STRIP_MONO_GROUP:
        return "Grp";
    case STRIP_STEREO_GROUP:
        return "St Grp";
    case STRIP_MONO_AUX:
        return "Aux";
    case STRIP_STEREO_AUX:
        return "St Aux";
    case STRIP_MONO_FX_SEND:
        return "FX";
    case STRIP_STEREO_FX_SEND:
        return "St FX";
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return "Main";
    case STRIP_MONO_MATRIX:
        return "Mtx";
    case STRIP_STEREO_MATRIX:
        return "St Mtx";
    case STRIP_FX_RETURN:
        return "FXRet";
    case STRIP_DCA:
        return "DCA";
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return "PAFL";
    case STRIP_MIDI_STRIP:
        return "MIDI";
    default:
        LOG_ERROR("Unhandled Channel Type in GetChannelTypeName %d", static_cast<int>(mStripType));
        return nullptr;
    }
}

// Empty for a mono channel, so a mono mix passes no side to MixObjectName. The result is never
// null.
const char* cChannel::SideText() const
{
    if (!mStereo)
    {
        return "";
    }
    return mPrimary ? "Left" : "Right";
}

// A mix object's name: the type text, the number from 1 and the side text.
#define ORU_MIX_NAME(object) Prefixed(MixObjectName(object, GetChannelTypeName(), mNumber, SideText()))

// A processing object of inputs (the object, -1 when they have none) and of mixes (likewise); for the other strip
// types nothing, logged under the getter's name.
QString cChannel::InputOrMixObjectName(const char* getter, int inputObject, int mixObject) const
{
    // Here -1 marks a missing object, so an object with the value 0 remains usable. Inputs are
    // named by mIndex, while the mix branch goes by type text, mNumber and side.
    if (inputObject >= 0 && mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(static_cast<eEngineObject>(inputObject), mIndex));
    }
    if (mixObject >= 0 && IsMixStrip(mStripType))
    {
        return ORU_MIX_NAME(static_cast<eEngineObject>(mixObject));
    }
    LOG_ERROR("No %s for ChannelStripType: %d", getter, static_cast<int>(mStripType));
    return QString();
}

QStringTrUnsafe cChannel::GetDigitalAttenuatorName() const
{
    return InputOrMixObjectName("GetDigitalAttenuatorName", OBJECT_INPUT_DIGITAL_ATTENUATOR,
                                OBJECT_MIX_DIGITAL_ATTENUATOR);
}

QStringTrUnsafe cChannel::GetHPFAudioObjectName() const
{
    // The -1 for mixes makes this an object of inputs only; asking it of a mix logs the getter's
    // name and gives a null QString.
    return InputOrMixObjectName("GetHPFAudioObjectName", OBJECT_INPUT_HIGH_PASS_FILTER, -1);
}

QStringTrUnsafe cChannel::GetGateAudioObjectName() const
{
    return InputOrMixObjectName("GetGateAudioObjectName", OBJECT_INPUT_GATE, -1);
}

QStringTrUnsafe cChannel::GetGateSCFAudioObjectName() const
{
    return InputOrMixObjectName("GetGateSCFAudioObjectName", OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, -1);
}

// Does not use InputOrMixObjectName, because FX sends have a delay too and the helper would reject
// them. Their names are built like those of mixes, with "Mono FX" or "Stereo FX" as the type text.
QStringTrUnsafe cChannel::GetDelayAudioObjectName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_DELAY, mIndex));
    }
    if (IsMixStrip(mStripType) || mStripType == STRIP_MONO_FX_SEND || mStripType == STRIP_STEREO_FX_SEND)
    {
        return ORU_MIX_NAME(OBJECT_MIX_DELAY);
    }
    LOG_ERROR("No Delay for channel type %d", static_cast<int>(mStripType));
    return QString();
}

QStringTrUnsafe cChannel::GetGEQAudioObjectName() const
{
    // The reverse case of the gate and high pass filter: only mixes have this object, so an input
    // is logged.
    return InputOrMixObjectName("GetGEQAudioObjectName", -1, OBJECT_MIX_GRAPHIC_EQ);
}

QStringTrUnsafe cChannel::GetPEQAudioObjectName() const
{
    if (mStripType == STRIP_FX_RETURN)
    {
        // The side comes straight from mPrimary rather than SideText, so an FX return gets "Left"
        // or "Right" even if its stereo flag is not set.
        return Prefixed(ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, mNumber, mPrimary ? "Left" : "Right"));
    }
    return InputOrMixObjectName("GetPEQAudioObjectName", OBJECT_INPUT_PARAMETRIC_EQ, OBJECT_MIX_PARAMETRIC_EQ);
}

QStringTrUnsafe cChannel::GetCompSCFAudioObjectName() const
{
    return InputOrMixObjectName("GetCompSCFAudioObjectName", OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER,
                                OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER);
}

QStringTrUnsafe cChannel::GetCompAudioObjectName() const
{
    return InputOrMixObjectName("GetCompAudioObjectName", OBJECT_INPUT_COMPRESSOR, OBJECT_MIX_COMPRESSOR);
}

#undef ORU_MIX_NAME

// Built on the first call and kept, so the returned pointer stays valid until
// DropIntermediateNames and must not be freed by the caller. Unlike the QString names, it carries
// no unit path prefix.
const char* cChannel::GetCompIntermediateName()
{
    if (!mCompIntermediateName)
    {
        // Decided by the kind of channel, not the strip type, so a mix that changes from group to
        // aux keeps its name.
        if (mKind == CHANNEL_KIND_INPUT)
        {
            mCompIntermediateName = NewName(ObjectName(OBJECT_INPUT_COMPRESSOR_INTERMEDIATE, mIndex));
        }
        else if (mKind == CHANNEL_KIND_MIX)
        {
            mCompIntermediateName = NewName(ObjectName(OBJECT_MIX_COMPRESSOR_INTERMEDIATE, mIndex));
        }
        else
        {
            // The pointer stays null for other kinds, so each further call logs again and returns
            // null.
            LOG_ERROR("Asking to GetCompIntermediateName() on an invalid channel!");
        }
    }
    return mCompIntermediateName;
}

const char* cChannel::GetGateIntermediateName()
{
    // Cached in the same way as the compressor's name, but only inputs have a gate; any other kind
    // gets null.
    if (!mGateIntermediateName)
    {
        if (mKind == CHANNEL_KIND_INPUT)
        {
            mGateIntermediateName = NewName(ObjectName(OBJECT_INPUT_GATE_INTERMEDIATE, mNumber));
        }
        else
        {
            LOG_ERROR("Asking to GetGateIntermediateName() on an invalid channel!");
        }
    }
    return mGateIntermediateName;
}

// Frees both cached names and makes the next getter build them again. Pointers handed out earlier
// dangle after this, so whoever holds one must ask again.
void cChannel::DropIntermediateNames()
{
    delete[] mGateIntermediateName;
    delete[] mCompIntermediateName;
    // Without the reset the getters would return freed memory and a second call would free it
    // twice; delete[] on null does nothing, so repeated calls are harmless.
    mGateIntermediateName = nullptr;
    mCompIntermediateName = nullptr;
}

// A channel's type texts and the names of its processing objects in the engine.
#include "Oru-Core/Common/Channels/Channel.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Oru-Core/Common/Channels/ChannelModelConfiguration.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstdio>

namespace
{
// Size of each buffer NewName makes, with the terminator counted, so an intermediate name keeps at
// most 63 characters.
constexpr size_t kIntermediateNameSize = 64;

// Needs a current channel model configuration. The prefix is read on each call and nothing is
// cached, so a name follows the configuration that is current when it is asked for.
QString Prefixed(const std::string& name)
{
    return QString::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix() + name);
}

// Returns a heap copy that the caller owns and must free with delete[]. snprintf cuts a longer
// name to fit and still terminates it.
char* NewName(const std::string& name)
{
    char* buffer = new char[kIntermediateNameSize];
    snprintf(buffer, kIntermediateNameSize, "%s", name.c_str());
    return buffer;
}
} // namespace

// Decides which strips take mix object names in the getters below. A type accepted here also needs
// a case in GetChannelTypeName, because that text becomes part of the name.
bool cChannel::IsMixStrip(eChannelStripType type)
{
    return IsMixStripType(type);
}

// More than display text: ORU_MIX_NAME passes it into the engine object names, so changing a text
// changes which object a mix strip asks for. A type without a case, STRIP_NONE among them, is
// logged and gives null.
const char* cChannel::GetChannelTypeName() const
{
    switch (mStripType)
    {
    case STRIP_INPUT:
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
    // Mono and stereo mains share one text; the side text is what sets a stereo main's name apart.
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

// Unlike the long text, this one accepts STRIP_NONE and gives it an empty string. Null still comes
// back for a type without a case.
const char* cChannel::GetChannelTypeShortName() const
{
    switch (mStripType)
    {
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
    // Both monitor types give the same text, so the strip type cannot be told from it.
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

// A mono strip has no side and adds nothing to a name. In a stereo pair the primary channel is the
// left one.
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

// Shows the pattern of the name getters: inputs are named by mIndex alone, mix strips by type
// text, number and side. Other types are logged and get an empty string, which callers must be
// ready for.
QStringTrUnsafe cChannel::GetDigitalAttenuatorName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, mIndex));
    }
    if (IsMixStrip(mStripType))
    {
        // The primary channel of a stereo aux passes "Stereo Aux", its mNumber and "Left"; the
        // other channel passes "Right".
        return ORU_MIX_NAME(OBJECT_MIX_DIGITAL_ATTENUATOR);
    }
    LOG_ERROR("No GetDigitalAttenuatorName for ChannelStripType: %d", static_cast<int>(mStripType));
    return QString();
}

// Mix strips have no name here either: they end in the log entry and the empty string.
QStringTrUnsafe cChannel::GetHPFAudioObjectName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, mIndex));
    }
    LOG_ERROR("No GetHPFAudioObjectName for ChannelStripType: %d", static_cast<int>(mStripType));
    return QString();
}

QStringTrUnsafe cChannel::GetGateAudioObjectName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_GATE, mIndex));
    }
    LOG_ERROR("No GetGateAudioObjectName for ChannelStripType: %d", static_cast<int>(mStripType));
    return QString();
}

// The filter has an object id of its own but takes the same mIndex as the gate it belongs to.
QStringTrUnsafe cChannel::GetGateSCFAudioObjectName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, mIndex));
    }
    LOG_ERROR("No GetGateSCFAudioObjectName for ChannelStripType: %d", static_cast<int>(mStripType));
    return QString();
}

QStringTrUnsafe cChannel::GetDelayAudioObjectName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_DELAY, mIndex));
    }
    // FX sends are listed besides the mix test, so they get a mix delay name whatever IsMixStrip
    // says of them. The other mix getters rely on IsMixStrip alone.
    if (IsMixStrip(mStripType) || mStripType == STRIP_MONO_FX_SEND || mStripType == STRIP_STEREO_FX_SEND)
    {
        return ORU_MIX_NAME(OBJECT_MIX_DELAY);
    }
    LOG_ERROR("No Delay for channel type %d", static_cast<int>(mStripType));
    return QString();
}

// The reverse of the filter and gate getters: mix strips have a name and inputs do not.
QStringTrUnsafe cChannel::GetGEQAudioObjectName() const
{
    if (IsMixStrip(mStripType))
    {
        return ORU_MIX_NAME(OBJECT_MIX_GRAPHIC_EQ);
    }
    LOG_ERROR("No GetGEQAudioObjectName for ChannelStripType: %d", static_cast<int>(mStripType));
    return QString();
}

QStringTrUnsafe cChannel::GetPEQAudioObjectName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, mIndex));
    }
    if (IsMixStrip(mStripType))
    {
        return ORU_MIX_NAME(OBJECT_MIX_PARAMETRIC_EQ);
    }
    if (mStripType == STRIP_FX_RETURN)
    {
        // The side is chosen from mPrimary directly. SideText would give an empty string when
        // mStereo is false, while an FX return's name carries a side in either case.
        return Prefixed(ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, mNumber, mPrimary ? "Left" : "Right"));
    }
    LOG_ERROR("No GetPEQAudioObjectName for ChannelStripType: %d", static_cast<int>(mStripType));
    return QString();
}

QStringTrUnsafe cChannel::GetCompSCFAudioObjectName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER, mIndex));
    }
    if (IsMixStrip(mStripType))
    {
        return ORU_MIX_NAME(OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER);
    }
    LOG_ERROR("No GetCompSCFAudioObjectName for ChannelStripType: %d", static_cast<int>(mStripType));
    return QString();
}

// Accepts the same strips as GetCompSCFAudioObjectName, so a strip with a compressor name also has
// one for its side-chain filter.
QStringTrUnsafe cChannel::GetCompAudioObjectName() const
{
    if (mStripType == STRIP_INPUT)
    {
        return Prefixed(ObjectName(OBJECT_INPUT_COMPRESSOR, mIndex));
    }
    if (IsMixStrip(mStripType))
    {
        return ORU_MIX_NAME(OBJECT_MIX_COMPRESSOR);
    }
    LOG_ERROR("No GetCompAudioObjectName for ChannelStripType: %d", static_cast<int>(mStripType));
    return QString();
}

#undef ORU_MIX_NAME

// Builds the name on the first call and returns the same pointer afterwards. The channel owns the
// buffer: callers must not free it, nor use it after DropIntermediateNames. The unit path prefix
// is left out, unlike in the getters above.
const char* cChannel::GetCompIntermediateName()
{
    if (!mCompIntermediateName)
    {
        // The choice rests on mKind, not on the strip type as in the getters above.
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
            // Nothing is cached here, so null is returned and each further call tries again and
            // logs again.
            LOG_ERROR("Asking to GetCompIntermediateName() on an invalid channel!");
        }
    }
    return mCompIntermediateName;
}

// Caches like GetCompIntermediateName, but only for the input kind; a mix channel gets the log
// entry and null.
const char* cChannel::GetGateIntermediateName()
{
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

// Frees both cached names; delete[] matches the new[] in NewName and accepts null. Clearing the
// pointers makes the next getter call build a fresh name and keeps a second drop harmless.
// Pointers handed out earlier are dead after this.
void cChannel::DropIntermediateNames()
{
    delete[] mGateIntermediateName;
    delete[] mCompIntermediateName;
    mGateIntermediateName = nullptr;
    mCompIntermediateName = nullptr;
}

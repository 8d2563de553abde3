/*
 * Keeps eight gangs of channels and turns each into parameter links between processing objects and
 * one-time copies of mixing values. The gangs live in mGangs, with a second copy in mStorage once
 * a subclass has set it; WriteGang updates both. LinkGang works from the stored gang, so a change
 * of members or attributes must unlink first, then write, then link again; single records, status
 * recalls and input stereo changes keep that order. The first usable member acts as master for the
 * rest. The mixers look up membership through FindGang and read a gang through GetGangView.
 */
#include "Common/Audio/Routing/ChannelGanging.h"

#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Mixers/GangMixerCopies.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>
#include <string>
#include "KivNet/Core/StatusMethods.h"

namespace
{
// Linking reduces input members modulo this count, so member 50 is handled as channel 2.
constexpr UBYTE kInputChannels = 48;

// The processing objects a gang links: the input channel's and the mix channel's object of each kind
// (OBJECT_COUNT where that kind of channel has no such object).
enum eGangObject : UBYTE
{
    GANG_OBJECT_ATTENUATOR,
    GANG_OBJECT_HIGH_PASS_FILTER,
    GANG_OBJECT_GATE_FILTER,
    GANG_OBJECT_GATE,
    GANG_OBJECT_PARAMETRIC_EQ,
    GANG_OBJECT_COMPRESSOR_FILTER,
    GANG_OBJECT_COMPRESSOR,
    GANG_OBJECT_GRAPHIC_EQ,
    GANG_OBJECT_DELAY,
};
struct sGangObjects
{
    eEngineObject mInput;
    eEngineObject mMix;
};
// LinkProcessing indexes this table with eGangObject, so the rows must stay in the order of that
// enum. Index 7, for example, is the graphic EQ, which has no input object, so GANG_GEQ links
// nothing in an input gang.
const sGangObjects kGangObjects[] = {
    {OBJECT_INPUT_DIGITAL_ATTENUATOR, OBJECT_MIX_DIGITAL_ATTENUATOR},
    {OBJECT_INPUT_HIGH_PASS_FILTER, OBJECT_COUNT},
    {OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, OBJECT_COUNT},
    {OBJECT_INPUT_GATE, OBJECT_COUNT},
    {OBJECT_INPUT_PARAMETRIC_EQ, OBJECT_MIX_PARAMETRIC_EQ},
    {OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER, OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER},
    {OBJECT_INPUT_COMPRESSOR, OBJECT_MIX_COMPRESSOR},
    {OBJECT_COUNT, OBJECT_MIX_GRAPHIC_EQ},
    {OBJECT_INPUT_DELAY, OBJECT_MIX_DELAY},
};

// The links of each attribute, in linking order: parameters first to last of one object (the address
// book's parameter numbers), with the inform-now flag of the link (set: the member takes the master's value
// when the link is made).
struct sGangLinkRow
{
    eGangAttribute mAttribute;
    eGangObject mObject;
    UWORD mFirst;
    UWORD mLast;
    bool mInformNow;
};
using tAttenuator = sDigitalAttenuatorParameters;
using tHighPass = sHighPassFilterParameters;
using tFilter = sParametricEQParameters;
using tGate = sGateParameters;
using tCompressor = sCompressorParameters;
using tGraphicEq = sGraphicEqParameters;
using tDelay = sDelayParameters;
// The mix channels' graphic EQs have 28 bands.
constexpr UWORD kLastGraphicEqBand = tGraphicEq::M_FIRST_BAND + 27;
// LinkProcessing walks all rows in order for each master and member pair and uses those whose
// attribute is set. Both ends of a parameter range are included, so the band row covers 28
// parameters. Fader, mute, pan and routing have no row because CopyMixing handles them.
const sGangLinkRow kGangLinks[] = {
    {GANG_TRIM, GANG_OBJECT_ATTENUATOR, tAttenuator::P_GAIN, tAttenuator::P_GAIN, true},
    {GANG_ATTENUATOR_POLARITY, GANG_OBJECT_ATTENUATOR, tAttenuator::P_POLARITY, tAttenuator::P_POLARITY, true},
    {GANG_HPF, GANG_OBJECT_HIGH_PASS_FILTER, tHighPass::M_FILTER_SET, tHighPass::M_FILTER_SET, true},
    {GANG_GATE, GANG_OBJECT_GATE_FILTER, tFilter::M_EQ_BAND_SET, tFilter::M_EQ_BAND_SET, false},
    {GANG_GATE, GANG_OBJECT_GATE_FILTER, tFilter::M_EQ_ALL_BANDS, tFilter::M_EQ_BYPASS, true},
    {GANG_GATE, GANG_OBJECT_GATE, tGate::P_THRESHOLD, tGate::P_THRESHOLD, true},
    {GANG_GATE, GANG_OBJECT_GATE, tGate::P_GAIN, tGate::P_GAIN, true},
    {GANG_GATE, GANG_OBJECT_GATE, tGate::P_ATTACK, tGate::P_ATTACK, true},
    {GANG_GATE, GANG_OBJECT_GATE, tGate::P_RELEASE, tGate::P_RELEASE, true},
    {GANG_GATE, GANG_OBJECT_GATE, tGate::P_HOLD, tGate::P_HOLD, true},
    {GANG_GATE, GANG_OBJECT_GATE, tGate::P_IN, tGate::P_IN, true},
    {GANG_PEQ, GANG_OBJECT_PARAMETRIC_EQ, tFilter::M_EQ_BAND_SET, tFilter::M_EQ_BAND_SET, false},
    {GANG_PEQ, GANG_OBJECT_PARAMETRIC_EQ, tFilter::M_EQ_ALL_BANDS, tFilter::M_EQ_BYPASS, true},
    {GANG_COMP, GANG_OBJECT_COMPRESSOR_FILTER, tFilter::M_EQ_BAND_SET, tFilter::M_EQ_BAND_SET, false},
    {GANG_COMP, GANG_OBJECT_COMPRESSOR_FILTER, tFilter::M_EQ_ALL_BANDS, tFilter::M_EQ_BYPASS, true},
    {GANG_COMP, GANG_OBJECT_COMPRESSOR, tCompressor::P_TYPE, tCompressor::P_TYPE, true},
    {GANG_COMP, GANG_OBJECT_COMPRESSOR, tCompressor::P_THRESHOLD, tCompressor::P_RELEASE, true},
    {GANG_COMP, GANG_OBJECT_COMPRESSOR, tCompressor::P_GAIN, tCompressor::P_IN, true},
    {GANG_COMP, GANG_OBJECT_COMPRESSOR, tCompressor::P_WET, tCompressor::P_PARALLEL, true},
    {GANG_GEQ, GANG_OBJECT_GRAPHIC_EQ, tGraphicEq::M_FIRST_BAND, kLastGraphicEqBand, false},
    {GANG_GEQ, GANG_OBJECT_GRAPHIC_EQ, tGraphicEq::M_IN, tGraphicEq::M_IN, false},
    {GANG_GEQ, GANG_OBJECT_GRAPHIC_EQ, tGraphicEq::M_TYPE, tGraphicEq::M_TYPE, false},
    {GANG_GEQ, GANG_OBJECT_GRAPHIC_EQ, tGraphicEq::M_ALL_BANDS, tGraphicEq::M_ALL_BANDS, true},
    {GANG_DELAY, GANG_OBJECT_DELAY, tDelay::P_DELAY, tDelay::P_BYPASS, true},
};

// The type word of a mix gang's object names; null for a type that cannot be ganged.
const char* MixTypeWord(ULONG type)
{
    // LinkGang and CopyMixing also use a non-null result as the test for a mix type that can be
    // ganged, so a type added here takes part in linking and copying as well.
    switch (type)
    {
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        return sMixerConfigurationSettings::GetChannelStripTypeName(static_cast<eChannelStripType>(type));
    default:
        return nullptr;
    }
}

bool IsStereoType(ULONG type)
{
    return type == STRIP_STEREO_GROUP || type == STRIP_STEREO_AUX || type == STRIP_STEREO_MATRIX;
}
} // namespace

bool sChannelGang::SameAs(const sChannelGang& other) const
{
    // The padding is left out of the comparison. Comparing the flags as raw bytes works because
    // ParseRecord and DefaultGang store only 0 or 1.
    return mStripType == other.mStripType && memcmp(mMembers, other.mMembers, sizeof mMembers) == 0 &&
           memcmp(mAttributes, other.mAttributes, sizeof mAttributes) == 0;
}

bool sChannelGang::HasMember(UBYTE member) const
{
    // The comparison is exact, with no modulo, and an empty place matches 255, so callers should
    // ask only for real channel numbers.
    for (UBYTE m : mMembers)
    {
        if (m == member)
        {
            return true;
        }
    }
    return false;
}

// One row serves all eight gangs, and its functions receive the gang number. A single record is
// applied through ReplaceGang, which unlinks and relinks that gang alone.
const cChannelGangingBase::tRow cChannelGangingBase::kParameterRows[] = {
    // The status record holds each gang as its message carries it; a recall reads them all first (SetStatus).
    tRow::Bytes(
        kGang, PARAMETER_PASSED_ON,
        [](cChannelGangingBase& ganging, UWORD gang, const cKivNetMessage& message) {
            ganging.ReplaceGang(gang, &message);
            return true;
        },
        [](const cChannelGangingBase& ganging, UWORD gang, cKivNetMessage& message) {
            // The length is set before the fields are written, so the message has room for the
            // full 22 bytes.
            message.SetLength(sChannelGang::kWireSize);
            WriteRecord(&message, 0, ganging.ReadGang(gang));
        })
        .InRecord(),
};
// Objects in one source file are initialised in the order of their definitions, so the rows must
// stay above the table built from them.
const cParameterTable<cChannelGangingBase> cChannelGangingBase::kParameters(cChannelGangingBase::kParameterRows);

cChannelGangingBase::cChannelGangingBase(const sMixerConfigurationSettings& mixerConfiguration)
    : cNetObject(ObjectName(OBJECT_CHANNEL_GANGING), kParameters.NumberOfParameters(), false, false)
    , mMixerConfiguration(mixerConfiguration)
{
    UseParameterTable(kParameters);
}

cChannelGangingBase::~cChannelGangingBase()
{
    Unregister();
}

sChannelGang cChannelGangingBase::ReadGang(int gang) const
{
    return mGangs[gang];
}

// Changes only the data, not the links. Callers that alter a linked gang must unlink it before
// this call, because afterwards the old members are no longer known.
void cChannelGangingBase::WriteGang(int gang, const sChannelGang& value)
{
    mGangs[gang] = value;
    if (mStorage)
    {
        // Gangs lie back to back, 28 bytes each, so gang 3 starts at byte 84.
        memcpy(mStorage + sizeof(sChannelGang) * gang, &value, sizeof value);
    }
}

void cChannelGangingBase::LoadStoredGangs()
{
    for (int g = 0; g < kGangs; ++g)
    {
        // Without storage the gangs in memory stay as they are.
        if (mStorage)
        {
            memcpy(&mGangs[g], mStorage + sizeof(sChannelGang) * g, sizeof mGangs[g]);
        }
    }
}

sChannelGang cChannelGangingBase::DefaultGang()
{
    sChannelGang gang;
    // Zero is a real channel number, so the members cannot keep their zero initialisers: the gang
    // would then hold channel 0 eight times.
    memset(gang.mMembers, sChannelGang::kEmpty, sizeof gang.mMembers);
    gang.mAttributes[GANG_FADER] = 1;
    gang.mAttributes[GANG_MUTE] = 1;
    return gang;
}

const sChannelGang* cChannelGangingBase::GetGang(UBYTE gang) const
{
    if (gang >= kGangs)
    {
        LOG_ERROR("GangNumber - out-of-bounds");
        return nullptr;
    }
    return &mGangs[gang];
}

// GetGangView copies members and attributes index by index, so the two shapes must agree in size
// and numbering. A new attribute has to be added on both sides.
static_assert(sMixerGangView::kAttributes == GANG_ATTRIBUTE_COUNT && sMixerGangView::kMembers == sChannelGang::kMembers,
              "the mixers' view of a gang has the gang's shape");
static_assert(int{sMixerGangView::FADER} == int{GANG_FADER} && int{sMixerGangView::MUTE} == int{GANG_MUTE} &&
                  int{sMixerGangView::PAN} == int{GANG_PAN} && int{sMixerGangView::ROUTING} == int{GANG_ROUTING},
              "the mixers number the mixing aspects as the gangs do");

bool cChannelGangingBase::GetGangView(UBYTE gang, sMixerGangView& view) const
{
    if (gang >= kGangs)
    {
        return false;
    }
    const sChannelGang& source = mGangs[gang];
    view.mStripType = static_cast<eChannelStripType>(source.mStripType);
    for (int m = 0; m < sChannelGang::kMembers; ++m)
    {
        view.mMembers[m] = source.mMembers[m];
    }
    for (int a = 0; a < GANG_ATTRIBUTE_COUNT; ++a)
    {
        // The view takes plain booleans, so any non-zero flag counts as shared.
        view.mShared[a] = source.mAttributes[a] != 0;
    }
    return true;
}

// If a channel is in several gangs, the lowest gang number wins. The member is an input channel or
// a number within the mix type, not an overall mix channel number.
int cChannelGangingBase::FindGang(ULONG stripType, UBYTE member) const
{
    for (int g = 0; g < kGangs; ++g)
    {
        // Unused gangs have the type STRIP_NONE, so a lookup with that type must fail rather than
        // match one of them.
        if (stripType != STRIP_NONE && mGangs[g].mStripType == stripType && mGangs[g].HasMember(member))
        {
            return g;
        }
    }
    return -1;
}

bool cChannelGangingBase::IsInInputGang(UBYTE channel) const
{
    return FindGang(STRIP_INPUT, channel) >= 0;
}

// The 0 returned on failure is also a valid gang number, so call IsInInputGang first to tell the
// two apart.
UBYTE cChannelGangingBase::GetInputGangNumber(UBYTE channel) const
{
    const int gang = FindGang(STRIP_INPUT, channel);
    if (gang < 0)
    {
        LOG_ERROR("Channel is not in an input gang");
        return 0;
    }
    return static_cast<UBYTE>(gang);
}

bool cChannelGangingBase::IsInMixGang(UBYTE mixChannel) const
{
    // Gangs store the type and the number within it, so the overall mix channel number is
    // translated into that pair by the current configuration before the search.
    return FindGang(mMixerConfiguration.GetChannelStripTypeOfMixChannel(mixChannel),
                    mMixerConfiguration.GetMixIndexOfMixChannel(mixChannel)) >= 0;
}

UBYTE cChannelGangingBase::GetMixGangNumber(UBYTE mixChannel) const
{
    const int gang = FindGang(mMixerConfiguration.GetChannelStripTypeOfMixChannel(mixChannel),
                              mMixerConfiguration.GetMixIndexOfMixChannel(mixChannel));
    // As with input gangs, 0 is ambiguous here; IsInMixGang gives the real answer.
    if (gang < 0)
    {
        LOG_ERROR("Channel is not in an Mix gang");
        return 0;
    }
    return static_cast<UBYTE>(gang);
}

// Besides making the links, this copies the masters' mixing values to the other members, so the
// mixers must have registered by then for the mixing aspects to take effect.
void cChannelGangingBase::LinkAllGangs()
{
    for (int g = 0; g < kGangs; ++g)
    {
        LinkGang(g, false);
    }
}

// Removes the parameter links only. The stored gangs stay, so LinkAllGangs can make the links
// again, and mixing values already copied are not restored.
void cChannelGangingBase::UnlinkAllGangs()
{
    for (int g = 0; g < kGangs; ++g)
    {
        LinkGang(g, true);
    }
}

void cChannelGangingBase::MixerConfigurationChanged(const sMixerConfigurationSettings& configuration)
{
    // The new configuration must be in place first, because LinkGang uses it to decide which mix
    // members exist.
    mMixerConfiguration = configuration;
    for (int g = 0; g < kGangs; ++g)
    {
        // Input gangs do not depend on the mixer configuration, so their links are left alone.
        if (ReadGang(g).mStripType != STRIP_INPUT)
        {
            LinkGang(g, false);
        }
    }
}

void cChannelGangingBase::InputConfigurationChanged()
{
    for (int g = 0; g < kGangs; ++g)
    {
        sChannelGang gang = ReadGang(g);
        if (gang.mStripType != STRIP_INPUT)
        {
            continue;
        }
        // The stored gang still lists the second channels at this point, so their links are
        // removed as well. After WriteGang they could no longer be found.
        LinkGang(g, true);
        // Removing a member can change the master: if channels 0 and 1 become linked, members 1,
        // 4, 6 turn into 255, 4, 6, and channel 4 leads from then on. Listeners hear of the gang
        // only when something was removed.
        if (RemoveLinkedSeconds(gang, false))
        {
            WriteGang(g, gang);
            InformGang(g);
        }
        LinkGang(g, false);
    }
}

// Changes the gang passed in, not the stored one, and leaves a gap rather than closing up the
// places. With onlyInputChannels set, members of 48 and above are left untested.
bool cChannelGangingBase::RemoveLinkedSeconds(sChannelGang& gang, bool onlyInputChannels) const
{
    if (gang.mStripType != STRIP_INPUT)
    {
        return false;
    }
    bool removed = false;
    for (UBYTE& member : gang.mMembers)
    {
        // The test for an empty place must come before the modulo: 255 % 48 is 15, an odd number
        // that would pass for a real second channel.
        if (member == sChannelGang::kEmpty || (onlyInputChannels && member >= kInputChannels))
        {
            continue;
        }
        const UBYTE channel = static_cast<UBYTE>(member % kInputChannels);
        // Channels count from 0, so the second of a pair is odd: of channels 4 and 5, only 5 can
        // be taken out.
        if ((channel & 1) != 0 && cInputConfigurationSource::IsPairLinked(channel))
        {
            member = sChannelGang::kEmpty;
            removed = true;
        }
    }
    return removed;
}

// ---- Messages ----

sChannelGang cChannelGangingBase::ParseRecord(const cKivNetMessage* message, SLONG offset)
{
    // The record has the type in byte 0, the members in bytes 1 to 8 and the attributes in bytes 9
    // to 21, so GANG_FADER (9) is in byte 18. WriteRecord uses the same layout, and the two must
    // change together.
    sChannelGang gang;
    gang.mStripType = message->GetUBYTE(offset);
    for (int m = 0; m < sChannelGang::kMembers; ++m)
    {
        gang.mMembers[m] = message->GetUBYTE(offset + 1 + m);
    }
    for (int a = 0; a < GANG_ATTRIBUTE_COUNT; ++a)
    {
        // Flags are reduced to 0 or 1 here so that SameAs can compare them as raw bytes.
        gang.mAttributes[a] = UBYTEToBool(message->GetUBYTE(offset + 9 + a)) ? 1 : 0;
    }
    return gang;
}

void cChannelGangingBase::WriteRecord(cKivNetMessage* message, SLONG offset, const sChannelGang& gang)
{
    // The type is 32 bits wide in memory but travels as a single byte.
    message->SetUBYTE(static_cast<UBYTE>(gang.mStripType), offset);
    for (int m = 0; m < sChannelGang::kMembers; ++m)
    {
        message->SetUBYTE(gang.mMembers[m], offset + 1 + m);
    }
    for (int a = 0; a < GANG_ATTRIBUTE_COUNT; ++a)
    {
        message->SetUBYTE(gang.mAttributes[a] != 0 ? 1 : 0, offset + 9 + a);
    }
}

// Sends the stored gang, so it must come after WriteGang. The method number selects the gang: gang
// 3 goes out as 0x1003.
void cChannelGangingBase::InformGang(int gang)
{
    mNotifyMessage.mConnectionId = INVALID_CONNECTION;
    mNotifyMessage.mSource = INVALID_HANDLE;
    mNotifyMessage.mMethod = static_cast<UWORD>(P_FIRST_GANG + gang);
    mNotifyMessage.SetLength(sChannelGang::kWireSize);
    WriteRecord(&mNotifyMessage, 0, ReadGang(gang));
    InformListeners(&mNotifyMessage);
}

void cChannelGangingBase::EntrypointMessage(cKivNetMessage* message)
{
    // The callbacks report whether the scene-safe or recall-filter flag is set, apply a status,
    // and write one. A message that is not a status method falls through to the base class.
    if (!HandleStatusMethods(
            message, [this] { return mSceneSafe || mRecallFilter; }, [this, message] { SetStatus(message); },
            [this, message] {
                // The length is 1 + 8 * 22 = 177 bytes, and the writer must fill exactly the
                // version and the eight records.
                cStatusWriter writer(mControlMessage, kStatusLength);
                writer.Byte(kStatusVersion);
                kParameters.WriteRecords(*this, writer);
                writer.Complete(GetName());
                SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
            }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cChannelGangingBase::ReplaceGang(int gang, const cKivNetMessage* message)
{
    sChannelGang value = ParseRecord(message, 0);
    // Unlinks with the old members and attributes, which are still the stored ones; the new value
    // is only in the local variable so far.
    LinkGang(gang, true);
    const bool removed = RemoveLinkedSeconds(value, false);
    WriteGang(gang, value);
    LinkGang(gang, false);
    // The received record is itself passed on to listeners, so an extra notification is needed
    // only when the stored gang differs from it.
    if (removed)
    {
        InformGang(gang);
    }
}

void cChannelGangingBase::SetStatus(const cKivNetMessage* message)
{
    // A negative result means the status was not accepted, and no gang has been touched yet.
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    // Every gang is read before any is applied: each changed gang is unlinked before any is linked again.
    sChannelGang parsed[kGangs];
    cStatusReader reader(*message);
    // Steps over the version byte that stands before the gang records.
    reader.Skip(1);
    kParameters.ReadRecords(*this, reader, [&parsed](const tRow&, UWORD gang, const cKivNetMessage& record) {
        parsed[gang] = ParseRecord(&record, 0);
    });
    bool changed[kGangs] = {};
    for (int g = 0; g < kGangs; ++g)
    {
        // The second channels go before the comparison, so a recalled gang that differs only by
        // such a member counts as unchanged.
        RemoveLinkedSeconds(parsed[g], true);
        // Unchanged gangs keep their links and are not linked again, which would copy the master's
        // mixing values over the members once more.
        changed[g] = !parsed[g].SameAs(ReadGang(g));
        if (changed[g])
        {
            LinkGang(g, true);
        }
    }
    // Needs all the unlinking done. If channels 3 and 4 move from gang 5 to gang 2, linking gang 2
    // before gang 5 is unlinked would let the later unlink remove the links just made.
    for (int g = 0; g < kGangs; ++g)
    {
        if (changed[g])
        {
            WriteGang(g, parsed[g]);
            LinkGang(g, false);
            InformGang(g);
        }
    }
}

// ---- Linking ----

void cChannelGangingBase::LinkGang(int index, bool unlink)
{
    // Works on a copy of the stored gang, so the result depends on what WriteGang stored last, for
    // linking and unlinking alike.
    const sChannelGang gang = ReadGang(index);
    const bool input = gang.mStripType == STRIP_INPUT;
    const bool mix = MixTypeWord(gang.mStripType) != nullptr;
    bool haveMaster = false;
    UBYTE master = 0;
    for (UBYTE member : gang.mMembers)
    {
        if (member == sChannelGang::kEmpty)
        {
            continue;
        }
        // Mix members the configuration does not have stay stored and take part again when it has them.
        if (mix && !mMixerConfiguration.DoesMixChannelExist(static_cast<eChannelStripType>(gang.mStripType), member))
        {
            continue;
        }
        // Mix members stay numbers within their type; LinkProcessing and CopyMixing translate them
        // as they need.
        const UBYTE channel = input ? static_cast<UBYTE>(member % kInputChannels) : member;
        // The first usable member becomes master and is linked to each later one, not neighbour to
        // neighbour: 255, 3, 7, 9 gives the pairs 3-7 and 3-9. A gang with a single usable member
        // does nothing.
        if (!haveMaster)
        {
            master = channel;
            haveMaster = true;
            continue;
        }
        LinkProcessing(unlink, gang, master, channel);
        // Mixing values are copied once with no lasting link, so unlinking has nothing to undo for
        // them.
        if (!unlink)
        {
            CopyMixing(gang, master, channel);
        }
    }
}

void cChannelGangingBase::LinkProcessing(bool unlink, const sChannelGang& gang, UBYTE master, UBYTE member)
{
    const bool input = gang.mStripType == STRIP_INPUT;
    const char* typeWord = MixTypeWord(gang.mStripType);
    // Reached only when a gang of such a type has at least two members, since LinkGang calls this
    // for each member after the master. The switch merely chooses the log text.
    if (!input && !typeWord)
    {
        switch (gang.mStripType)
        {
        case STRIP_NONE:
        case STRIP_MONO_MAIN:
        case STRIP_STEREO_MAIN:
        case STRIP_FX_RETURN:
        case STRIP_DCA:
        case STRIP_MONO_WEDGE:
        case STRIP_STEREO_IEM:
            LOG_ERROR("Channel type cannot be ganged mChannelStripType = %d", static_cast<int>(gang.mStripType));
            break;
        default:
            LOG_ERROR("Unknown mChannelStripType = %d", static_cast<int>(gang.mStripType));
            break;
        }
        return;
    }
    // Only the left halves of stereo mixes are linked; the right halves follow their left halves.
    const char* side = IsStereoType(gang.mStripType) ? "Left" : "";
    for (const sGangLinkRow& link : kGangLinks)
    {
        const eEngineObject object = input ? kGangObjects[link.mObject].mInput : kGangObjects[link.mObject].mMix;
        // Skips a processing object that this kind of channel does not have, and aspects the gang
        // does not share. The check on OBJECT_COUNT must come before the names are built, as it is
        // not a real object.
        if (object == OBJECT_COUNT || !gang.IsSet(link.mAttribute))
        {
            continue;
        }
        const std::string masterName =
            input ? ObjectName(object, master) : MixObjectName(object, typeWord, master, side);
        const std::string memberName =
            input ? ObjectName(object, member) : MixObjectName(object, typeWord, member, side);
        // The same parameter number is used on both sides, which works because master and member
        // objects are of the same kind.
        for (UWORD parameter = link.mFirst; parameter <= link.mLast; ++parameter)
        {
            // The unlink flag takes the same path as linking, so both visit identical names and
            // parameters as long as the stored gang has not changed in between.
            AddParameterLink(masterName.c_str(), parameter, memberName.c_str(), parameter, true, unlink,
                             link.mInformNow);
        }
    }
}

// Copies in one direction, from master to member, and only for the aspects the gang shares.
// Processing aspects are not touched here.
void cChannelGangingBase::CopyMixing(const sChannelGang& gang, UBYTE master, UBYTE member)
{
    if (gang.mStripType == STRIP_INPUT)
    {
        // No mixer has registered yet, so there is nothing to copy to; the gang and its parameter
        // links are unaffected.
        if (!mInputMixer)
        {
            return;
        }
        if (gang.IsSet(GANG_FADER))
        {
            mInputMixer->CopyFaderLevel(master, member);
        }
        if (gang.IsSet(GANG_MUTE))
        {
            mInputMixer->CopyMute(master, member);
        }
        if (gang.IsSet(GANG_PAN))
        {
            mInputMixer->CopyMainPan(master, member);
            mInputMixer->CopySendPans(master, member);
        }
        if (gang.IsSet(GANG_ROUTING))
        {
            mInputMixer->CopyRouting(master, member);
        }
        return;
    }
    if (!mMixMixer || !MixTypeWord(gang.mStripType))
    {
        return;
    }
    const eChannelStripType type = static_cast<eChannelStripType>(gang.mStripType);
    // The mix mixer works with overall mix channel numbers, while a gang stores numbers within a
    // type, so both ends are translated first.
    const UBYTE from = mMixerConfiguration.GetNumberOfMixChannel(type, master);
    const UBYTE to = mMixerConfiguration.GetNumberOfMixChannel(type, member);
    const bool group = type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP;
    const bool matrix = type == STRIP_MONO_MATRIX || type == STRIP_STEREO_MATRIX;
    if (gang.IsSet(GANG_FADER))
    {
        mMixMixer->CopyFaderLevel(from, to);
    }
    if (gang.IsSet(GANG_MUTE))
    {
        mMixMixer->CopyMute(from, to);
    }
    // What pan covers depends on the type: groups copy the main pan and the pans of their aux and
    // matrix sends, auxes only the matrix send pans, and matrices nothing.
    if (gang.IsSet(GANG_PAN))
    {
        if (group)
        {
            mMixMixer->CopyMainPan(from, to);
            mMixMixer->CopyAuxSendPans(from, to);
        }
        if (!matrix)
        {
            mMixMixer->CopyMatrixSendPans(from, to);
        }
    }
    if (gang.IsSet(GANG_ROUTING))
    {
        mMixMixer->CopyRouting(from, to);
        // Matrices have no matrix sends to copy, so for them routing ends with CopyRouting.
        if (!matrix)
        {
            mMixMixer->CopyMatrixSends(from, to);
        }
    }
}

// ---- The master ----

cChannelGangingMaster::cChannelGangingMaster(const sMixerConfigurationSettings& mixerConfiguration,
                                             cBatteryBackedSRAMManager* sram)
    : cChannelGangingBase(mixerConfiguration)
    , mRegions(sram, ObjectName(OBJECT_CHANNEL_GANGING))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    // Regions are taken in a fixed sequence: first word, gangs, second word. Changing the order or
    // a size moves whatever follows it in the kept memory.
    mValidity.TakeFirst(mRegions);
    // Takes 8 * 28 = 224 bytes. The pointer must be set before the reset below, because WriteGang
    // stores into the kept memory only when mStorage is not null.
    mStorage = mRegions.Take(kGangs * sizeof(sChannelGang));
    mValidity.TakeSecondOrReset(mRegions, [&] {
        for (int g = 0; g < kGangs; ++g)
        {
            WriteGang(g, DefaultGang());
        }
    });
    // Loading is done here and not in the base constructor, where mStorage is still null. After a
    // reset it reads back the defaults just written.
    LoadStoredGangs();
}

cChannelGangingMaster::~cChannelGangingMaster()
{
    // Unregisters while mRegions and mValidity still exist, before the base destructor runs.
    Unregister();
}

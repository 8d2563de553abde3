// The channel selector's links: the processing links of every channel, and the pre-amp and digital
// attenuator assignments that follow the patch and the configurations.

#include "Oru-Core/UIModel/Channels/ChannelSelector.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <atomic>
#include <cstring>

using namespace ChannelSelectorMap;

namespace
{
// The direct output learns its input's pre-amp gain on this method.
constexpr UWORD kDirectOutputPreAmpGain = 258;

// One count for every selector in the process. It orders no other data, so relaxed access is
// enough for the callbacks and for GetLinksDropped.
std::atomic<ULONG> sLinksDropped{0};

// A link to an object that does not exist is dropped, so that the system builder's queue moves on (the
// builder would otherwise seek the missing object on every tick and hold up every link behind it). The first
// one is logged; the rest are counted.
void DropLink(sParameterLinkingCommand* command)
{
    // fetch_add returns the count before the increment, so even with concurrent drops a single
    // caller can see 0 and log.
    if (sLinksDropped.fetch_add(1, std::memory_order_relaxed) == 0)
    {
        LOG_ERROR("Channel Selector link dropped, object not found: \"%s\" -> \"%s\"", command->mSourcePath,
                  command->mDestinationPath);
    }
}

// A pre-amp the engine does not have (an engine without its stage-box link or its own inputs) is not an error
// worth a line per input: such a link is dropped without one.
void DropPreAmpLink(sParameterLinkingCommand* command)
{
    (void)command;
    sLinksDropped.fetch_add(1, std::memory_order_relaxed);
}

// The intermediate of each processing object, by the selector's object kind.
struct sIntermediateName
{
    eSelectorObject mObject;
    eEngineObject mName;
};
// Searched by object kind, so row order doesn't matter. Pre-amps and attenuators have no row
// because their names depend on the patch or the mix configuration; the assignment methods build
// them.
const sIntermediateName kIntermediates[] = {
    {SELECTOR_OBJECT_HPF, OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE},
    {SELECTOR_OBJECT_GATE, OBJECT_INPUT_GATE_INTERMEDIATE},
    {SELECTOR_OBJECT_GATE_SC, OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER_INTERMEDIATE},
    {SELECTOR_OBJECT_INPUT_INSERT, OBJECT_INPUT_INSERT_INTERMEDIATE},
    {SELECTOR_OBJECT_MIX_INSERT, OBJECT_MIX_INSERT_INTERMEDIATE},
    {SELECTOR_OBJECT_INPUT_PEQ, OBJECT_INPUT_PARAMETRIC_EQ_INTERMEDIATE},
    {SELECTOR_OBJECT_FX_RETURN_PEQ, OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE},
    {SELECTOR_OBJECT_MIX_PEQ, OBJECT_MIX_PARAMETRIC_EQ_INTERMEDIATE},
    {SELECTOR_OBJECT_INPUT_COMPRESSOR, OBJECT_INPUT_COMPRESSOR_INTERMEDIATE},
    {SELECTOR_OBJECT_INPUT_COMPRESSOR_SC, OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE},
    {SELECTOR_OBJECT_MIX_COMPRESSOR, OBJECT_MIX_COMPRESSOR_INTERMEDIATE},
    {SELECTOR_OBJECT_MIX_COMPRESSOR_SC, OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE},
    {SELECTOR_OBJECT_GEQ, OBJECT_MIX_GRAPHIC_EQ_INTERMEDIATE},
};
} // namespace

ULONG cChannelSelector::GetLinksDropped()
{
    return sLinksDropped.load(std::memory_order_relaxed);
}

// One end is always this selector. fromObject decides which end is the source, and both paths and
// both methods swap together, so callers name the object's parameter and the selector's parameter
// the same way for either direction.
void cChannelSelector::Link(const std::string& object, UWORD objectParameter, UWORD parameter, bool fromObject,
                            bool bothWays, bool informNow, UBYTE unlink)
{
    const std::string self = mPrefix + GetName();
    const std::string& source = fromObject ? object : self;
    const std::string& destination = fromObject ? self : object;
    const UWORD sourceMethod = Method(fromObject ? objectParameter : parameter);
    const UWORD destinationMethod = Method(fromObject ? parameter : objectParameter);
    cSystemBuilder* builder = GetSystemBuilder();
    // A path as long as kPathSize is refused too, since the terminating zero needs a byte. A
    // refused link is only logged: it enters neither the queued nor the dropped count.
    if (!builder || source.size() >= sParameterLinkingCommand::kPathSize ||
        destination.size() >= sParameterLinkingCommand::kPathSize)
    {
        LOG_ERROR("Channel Selector link refused: \"%.60s\" -> \"%.60s\"", source.c_str(), destination.c_str());
        return;
    }
    sParameterLinkingCommand command = MakeParameterLinkingCommand(
        source.c_str(), sourceMethod, destination.c_str(), destinationMethod, bothWays, unlink != 0, informNow);
    // The helper takes unlinking as a bool; the raw value is stored afterwards so that 1 and 255
    // stay distinct in the command.
    command.mUnlink = unlink;
    // The object's name alone selects the drop callback, so renaming the analogue input objects
    // would make their missing links count as errors to log.
    const bool preAmp = std::strstr(object.c_str(), "Analogue Input") != nullptr;
    command.mNotFoundCallback = preAmp ? DropPreAmpLink : DropLink;
    builder->AddLinkCommandToList(command, bothWays);
    ++mLinksQueued;
}

std::string cChannelSelector::ObjectNameFor(eSelectorObject object, eMardoChannelType category, UBYTE channel) const
{
    (void)category;
    for (const sIntermediateName& entry : kIntermediates)
    {
        if (entry.mObject == object)
        {
            return mPrefix + ObjectName(entry.mName, channel);
        }
    }
    // Reached for kinds without a row in the table. LinkProcessing skips blocks linked by
    // assignment before it asks for a name.
    return std::string();
}

// Walks the whole block table and queues one link per matching block, in table order.
void cChannelSelector::LinkProcessing(eMardoChannelType category, UBYTE channel)
{
    size_t count = 0;
    const sSelectorBlock* blocks = Blocks(count);
    for (size_t b = 0; b < count; ++b)
    {
        const sSelectorBlock& block = blocks[b];
        if (block.mCategory != category || block.mLink == LINK_BY_ASSIGNMENT)
        {
            continue;
        }
        // The link kind unfolds into two flags: LINK_BOTH_WAYS gives both ways with inform-now,
        // LINK_FROM_OBJECT one way with inform-now, and LINK_NOTICE both ways without inform-now.
        Link(ObjectNameFor(block.mObject, category, channel), block.mObjectParameter,
             static_cast<UWORD>(block.mFirst + block.mStride * channel), true, block.mLink != LINK_FROM_OBJECT,
             block.mLink != LINK_NOTICE, 0);
    }
}

// ---- Processing links ----

void cChannelSelector::CreateAllAssignments()
{
    CreateInputAssignments(0);
    CreateFXReturnAssignments();
    CreateAllMixAssignments();
    // CreateMixAssignments links attenuators and processing but no pre-amps, so the mix pre-amps
    // need this pass of their own.
    CreateAllMixPreAmpAssignments(0);
}

// Follows the stereo flags in mInputConfiguration, so an unlinking call must run while the flags
// used for linking are still stored.
void cChannelSelector::CreateInputAssignments(UBYTE unlink)
{
    UBYTE input = 0;
    while (input < kInputs)
    {
        // One flag covers two inputs: inputs 6 and 7 both read flag 3. An odd input is reached
        // only when its flag is clear, so a pair always starts at an even input.
        const bool pair = mInputConfiguration.mStereoLinked[input / 2];
        CreateStageBoxPreAmpAssignments(MARDO_INPUT_CHANNEL, input, pair, false, unlink);
        CreateStageBoxDAttenAssignments(input, MARDO_INPUT_CHANNEL, unlink);
        // Unlinking covers the pre-amps and attenuators only; processing links are queued just
        // when linking.
        if (unlink == 0)
        {
            LinkProcessing(MARDO_INPUT_CHANNEL, input);
        }
        if (pair)
        {
            // The right input of a pair shares the left input's values: only its pre-amp follows them.
            CreateStageBoxPreAmpAssignments(MARDO_INPUT_CHANNEL, static_cast<UBYTE>(input + 1), true, true, unlink);
            input = static_cast<UBYTE>(input + 2);
        }
        else
        {
            ++input;
        }
    }
}

void cChannelSelector::CreateFXReturnAssignments()
{
    for (UBYTE fxReturn = 0; fxReturn < kFXReturns; ++fxReturn)
    {
        LinkProcessing(MARDO_FX_RETURN, fxReturn);
    }
}

// Walks the mixes in the order groups, auxes, main, matrices, counting mix channels as it goes. A
// stereo mix takes two channels but is linked once, at its left one: two mono groups and one
// stereo group link channels 0, 1 and 2, and the auxes start at 4. The index must agree with the
// configuration's own channel numbering, which later supplies the attenuator names.
void cChannelSelector::CreateAllMixAssignments()
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    int index = 0;
    auto mixes = [&](int count, int width) {
        for (int i = 0; i < count; ++i)
        {
            CreateMixAssignments(static_cast<UBYTE>(index));
            index += width;
        }
    };
    mixes(c.mMonoGroups, 1);
    mixes(c.mStereoGroups, 2);
    mixes(c.mMonoAuxes, 1);
    mixes(c.mStereoAuxes, 2);
    if (c.mMainMixMode != MAIN_MIX_NONE)
    {
        CreateMixAssignments(static_cast<UBYTE>(index));
        if (c.mMainMixMode == MAIN_MIX_LR)
        {
            index += 2;
        }
        else
        {
            // Any main mode other than none and LR takes four channels with links at the first and
            // third: starting at 12, it links 12 and 14, and the matrices start at 16.
            CreateMixAssignments(static_cast<UBYTE>(index + 2));
            index += 4;
        }
    }
    mixes(c.mMonoMatrices, 1);
    mixes(c.mStereoMatrices, 2);
}

void cChannelSelector::CreateMixAssignments(UBYTE mix)
{
    // Without this check an index past the last mix would land in the next block: trim 4229 + 20
    // is 4249, the polarity of mix 0.
    if (mix >= kMixes)
    {
        LOG_ERROR("Mix channel %d out of range", mix);
        return;
    }
    CreateStageBoxDAttenAssignments(mix, MARDO_MIX_CHANNEL, 0);
    LinkProcessing(MARDO_MIX_CHANNEL, mix);
}

// ---- Pre-amp and attenuator assignments ----

void cChannelSelector::CreateStageBoxPreAmpAssignments(eMardoChannelType category, UBYTE channel, bool stereo,
                                                       bool right, UBYTE unlink)
{
    UWORD gain = 0;
    UWORD phantom = 0;
    UWORD pad = 0;
    UBYTE base = channel;
    UBYTE offset = 0;
    if (category == MARDO_INPUT_CHANNEL && channel < kInputs)
    {
        gain = kInputPreAmpGain;
        phantom = kInput48V;
        pad = kInputPad;
        // Clearing the lowest bit gives the left input of the pair: input 7 maps to 6, so its gain
        // uses parameter 144 + 6 = 150.
        base = stereo ? static_cast<UBYTE>(channel & ~1) : channel;
    }
    else if (category == MARDO_MIX_CHANNEL && channel < kMixes)
    {
        gain = kMixPreAmpGain;
        phantom = kMix48V;
        pad = kMixPad;
        // The right side of a stereo mix keeps its values in its left side's parameters (a stereo mix may
        // start at an odd mix channel); its pre-amp is the next one of the source's kind.
        if (stereo && right && channel > 0)
        {
            base = static_cast<UBYTE>(channel - 1);
            offset = 1;
        }
    }
    else
    {
        LOG_ERROR("Bad channel type in CreateStageBoxPreAmpAssignments");
        return;
    }
    // The source is looked up at the time of the call, so an old link can be removed only while
    // the patch still gives the old source.
    const sAudioSource source = GetChannelSource(category, channel);
    if (IsPreAmpSource(source))
    {
        const int number = source.mSourceNumber + offset;
        const std::string preAmp =
            ObjectName(source.mSourceType == SOURCE_LOCAL_INPUT ? OBJECT_SURFACE_ANALOGUE_INPUT : OBJECT_REMOTE_ANALOGUE_INPUT,
                       number);
        // The right role needs both flags. An odd input that isn't paired arrives with right set
        // but stereo clear, and so still reports its own values.
        LinkPreAmp(preAmp, static_cast<UWORD>(gain + base), static_cast<UWORD>(phantom + base),
                   static_cast<UWORD>(pad + base), stereo && right, unlink);
        if (category == MARDO_INPUT_CHANNEL)
        {
            // The direct output always learns its input's pre-amp gain.
            const std::string directOutput = ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, channel);
            cSystemBuilder* builder = GetSystemBuilder();
            if (builder)
            {
                // Built here because Link always makes the selector one end, while this link runs
                // straight from pre-amp to direct output. It uses the channel itself, not the
                // pair's base, so each input of a pair informs its own direct output. Method(1) is
                // the pre-amp's gain.
                sParameterLinkingCommand command = MakeParameterLinkingCommand(
                    preAmp.c_str(), Method(1), directOutput.c_str(), kDirectOutputPreAmpGain, false, unlink != 0, true);
                command.mUnlink = unlink;
                command.mNotFoundCallback = DropPreAmpLink;
                builder->AddLinkCommandToList(command, false);
                ++mLinksQueued;
            }
        }
    }
    // Compares the base, so relinking the right side of a selected pair also marks a refresh. The
    // mark is set even when the new source isn't a pre-amp; unlinking never sets it.
    if (unlink == 0 && category == mCategory && base == mIndex)
    {
        mPreAmpRefresh = true;
    }
}

void cChannelSelector::LinkPreAmp(const std::string& preAmp, UWORD gain, UWORD phantom, UWORD pad, bool right,
                                  UBYTE unlink)
{
    const UWORD parameters[3] = {gain, phantom, pad};
    for (UWORD p = 0; p < 3; ++p)
    {
        // The right pre-amp of a pair follows the left channel's values; the left one reports its own.
        Link(preAmp, static_cast<UWORD>(p + 1), parameters[p], !right, !right, !right, unlink);
    }
}

void cChannelSelector::CreateStageBoxDAttenAssignments(UBYTE channel, eMardoChannelType category, UBYTE unlink)
{
    std::string attenuator;
    UWORD trim = 0;
    UWORD polarity = 0;
    if (category == MARDO_INPUT_CHANNEL && channel < kInputs)
    {
        attenuator = mPrefix + ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, channel);
        trim = kInputTrim;
        polarity = kInputPolarity;
    }
    else if (category == MARDO_MIX_CHANNEL && channel < kMixes)
    {
        // The name comes from the stored mixer configuration, so that must be the one the mix
        // objects are named by when the link is queued.
        attenuator = MixObjectName(OBJECT_MIX_DIGITAL_ATTENUATOR, mMixerConfiguration.GetMixChannelTypeName(channel),
                                   mMixerConfiguration.GetMixIndexOfMixChannel(channel),
                                   mMixerConfiguration.GetMixChannelSideName(channel));
        trim = kMixTrim;
        polarity = kMixPolarity;
    }
    else
    {
        LOG_ERROR("Invalid channelType");
        return;
    }
    // Attenuator parameter 0 is trim and 1 is polarity. Mix 3 uses 4229 + 3 = 4232 and 4249 + 3 =
    // 4252.
    Link(attenuator, 0, static_cast<UWORD>(trim + channel), true, true, true, unlink);
    Link(attenuator, 1, static_cast<UWORD>(polarity + channel), true, true, true, unlink);
}

void cChannelSelector::CreateInputStageBoxPreAmpAssignments(UBYTE input, bool remove)
{
    // Checked before the stereo flag is read, because input / 2 would otherwise index past the
    // flags of the 48 inputs.
    if (input >= kInputs)
    {
        LOG_ERROR("Bad channel type in CreateStageBoxPreAmpAssignments");
        return;
    }
    CreateStageBoxPreAmpAssignments(MARDO_INPUT_CHANNEL, input, mInputConfiguration.mStereoLinked[input / 2],
                                    (input & 1) != 0, remove ? 1 : 0);
}

void cChannelSelector::CreateMixStageBoxPreAmpAssignments(UBYTE mix, UBYTE unlink)
{
    // The side name may be null; such a channel is treated as not right.
    const char* side = mMixerConfiguration.GetMixChannelSideName(mix);
    CreateStageBoxPreAmpAssignments(MARDO_MIX_CHANNEL, mix, mMixerConfiguration.IsStereoMixChannel(mix),
                                    side && std::strcmp(side, "Right") == 0, unlink);
}

void cChannelSelector::CreateAllMixPreAmpAssignments(UBYTE unlink)
{
    const UWORD total = mMixerConfiguration.GetTotalNumberOfMixChannels();
    // Visits every mix channel, right sides included, since each side has its own pre-amp. The cap
    // at kMixes also keeps the index within a UBYTE.
    for (UWORD mix = 0; mix < total && mix < kMixes; ++mix)
    {
        CreateMixStageBoxPreAmpAssignments(static_cast<UBYTE>(mix), unlink);
    }
}

// ---- Reconfigurations ----

void cChannelSelector::MixerConfigurationChanged(const sMixerConfigurationSettings& next)
{
    // The links go with the configuration they were made for.
    CreateAllMixPreAmpAssignments(255);
    // Stored only after the unlinking, which needs the old configuration to tell stereo mixes and
    // sides.
    mMixerConfiguration = next;
}

// Second half of a mixer reconfiguration: it links by the configuration that
// MixerConfigurationChanged stored, so it must come after that call.
void cChannelSelector::MixerConfigurationApplied()
{
    CreateAllMixPreAmpAssignments(0);
    CreateAllMixAssignments();
}

void cChannelSelector::InputConfigurationChanged(const sInputConfigurationSettings& next)
{
    // Unlink, store, link must stay in this order. If inputs 0 and 1 stop being a pair, the old
    // link of input 1's pre-amp hangs on parameter 144; with the new flags already stored, the
    // unlink would name 145 instead and miss it.
    CreateInputAssignments(255);
    mInputConfiguration = next;
    CreateInputAssignments(0);
}

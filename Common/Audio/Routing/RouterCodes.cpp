#include "Common/Audio/Routing/RouterCodes.h"

#include "Common/Audio/Routing/ChannelMapperBase.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// Router blocks of the input channels, eight channels a block, and of their direct outputs and insert
// sends.
const UBYTE kInputChannelBlocks[8] = {20, 24, 19, 23, 18, 22, 17, 21};
const UBYTE kDirectOutputBlocks[8] = {16, 20, 15, 19, 14, 18, 13, 17};

// One row per destination: how many entries it has, its first block, how many outputs of a block it
// takes before moving to the next one, and the first output used in a block.
struct sDestinationRow
{
    UBYTE mEntries;
    UBYTE mFirstBlock;
    UBYTE mPerBlock;
    UBYTE mFirstOutput;
};
const sDestinationRow kDestinations[DESTINATION_COUNT] = {
    {64, 0, 8, 0},   // input channel sources (blocks from kInputChannelBlocks)
    {64, 0, 8, 8},   // input channel insert returns (blocks from kInputChannelBlocks)
    {24, 3, 16, 0},  // local outputs
    {32, 28, 8, 0},  // mix external inputs
    {32, 28, 8, 8},  // mix insert returns
    {64, 5, 16, 0},  // Rivlo outputs
    {64, 9, 16, 0},  // I/O port outputs
    {32, 26, 16, 0}, // effect unit inputs
    {1, 30, 16, 4},  // talkback input
    {2, 30, 16, 5},  // external PAFL input left and right
    {2, 13, 16, 0},  // headphones
};

// Source codes laid out as runs of whole blocks: block first + k / perBlock, channel firstChannel +
// k mod perBlock, for k below the count.
struct sCodeRun
{
    UBYTE mFirstBlock;
    UBYTE mPerBlock;
    UBYTE mFirstChannel;
    UBYTE mCount;
};

bool RunCode(const sCodeRun& run, int k, sRouterCode& code)
{
    if (k < 0 || k >= run.mCount)
    {
        return false;
    }
    code.mBlock = static_cast<UBYTE>(run.mFirstBlock + k / run.mPerBlock);
    code.mChannel = static_cast<UBYTE>(run.mFirstChannel + k % run.mPerBlock);
    return true;
}

const sCodeRun kLocalInputs = {0, 16, 0, 48};
const sCodeRun kRivloInputs = {5, 16, 0, 64};
const sCodeRun kIOPortInputs = {9, 16, 0, 64};
const sCodeRun kBusOutputs = {21, 16, 0, 32};
const sCodeRun kMixOutputs = {23, 4, 2, 32};
const sCodeRun kMixInsertSends = {23, 4, 6, 32};
const sCodeRun kFXOutputs = {31, 16, 0, 64};
const sCodeRun kUtility = {RouterCodes::kUtilityBlock, 16, 0, 16};

bool InputChannelCode(int k, UBYTE firstChannel, sRouterCode& code)
{
    if (k < 0 || k >= 64)
    {
        return false;
    }
    code.mBlock = kDirectOutputBlocks[k / 8];
    code.mChannel = static_cast<UBYTE>(firstChannel + k % 8);
    return true;
}

// The code of a mix output or mix insert send named by type (8-14, 17-23): the fixed-number code of the
// mix channel it stands for in the current configuration.
bool MixTypeCode(const cChannelMapperBase& mapper, const sAudioSource& source, int k, const sCodeRun& run,
                 sRouterCode& code)
{
    if (k > 255)
    {
        return false;
    }
    const sAudioSource sided = MakeAudioSource(source.mSourceType, static_cast<UBYTE>(k));
    if (!mapper.ValidateMixTypeAndNumber(sided))
    {
        code = RouterCodes::kUnassigned;
        return true;
    }
    return RunCode(run, mapper.GetNumberOfMixChannel(sided), code);
}

bool FXSendCode(const cChannelMapperBase& mapper, const sAudioSource& source, UBYTE destinationIndex, sRouterCode& code)
{
    const sMixerConfigurationSettings& c = mapper.GetMixerConfiguration();
    const int f = source.mSourceNumber;
    if (f >= c.mMonoFXSends + c.mStereoFXSends)
    {
        code = RouterCodes::kUnassigned;
        return true;
    }
    const int groups = c.mMonoGroups + 2 * c.mStereoGroups;
    const int bus = f < c.mMonoFXSends
                        ? groups + f
                        : groups + c.mMonoFXSends + c.mMonoAuxes + 2 * (f - c.mMonoFXSends) + (destinationIndex & 1);
    return RunCode(kBusOutputs, bus, code);
}

bool Lookup(const cChannelMapperBase& mapper, const sAudioSource& source, UBYTE side, UBYTE destinationIndex,
            sRouterCode& code)
{
    const int n = source.mSourceNumber;
    const int k = n + side;
    if (IsMixOutputSource(source.mSourceType))
    {
        return MixTypeCode(mapper, source, k, kMixOutputs, code);
    }
    if (IsMixInsertSendSource(source.mSourceType))
    {
        return MixTypeCode(mapper, source, k, kMixInsertSends, code);
    }
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT:
        return RunCode(kLocalInputs, k, code);
    case SOURCE_RIVLO_INPUT:
        return RunCode(kRivloInputs, k, code);
    case SOURCE_IO_PORT_INPUT:
        return RunCode(kIOPortInputs, k, code);
    case SOURCE_DIRECT_OUTPUT:
        return InputChannelCode(k, 0, code);
    case SOURCE_INPUT_INSERT_SEND:
        return InputChannelCode(k, 8, code);
    case SOURCE_BUS_OUTPUT:
        return RunCode(kBusOutputs, k, code);
    case SOURCE_MIX_OUTPUT:
        return RunCode(kMixOutputs, k, code);
    case SOURCE_MIX_INSERT_SENDS:
        LOG_ERROR("This has been made mix bus aware, see above, so this is redundant, SOURCE_MIX_INSERT_SENDS - %d", n);
        return RunCode(kMixInsertSends, n, code);
    case SOURCE_UTILITY:
        return RunCode(kUtility, n == UTILITY_SIGNAL_GENERATOR ? n : k, code);
    case SOURCE_FX_OUTPUT:
        return RunCode(kFXOutputs, k, code);
    case SOURCE_FX_SEND:
        return FXSendCode(mapper, source, destinationIndex, code);
    case SOURCE_MONO_WEDGE:
        return RunCode(kUtility, UTILITY_MONO_WEDGE, code);
    case SOURCE_ALT_STEREO_MONITOR:
        return RunCode(kUtility, 2 + k, code);
    case SOURCE_ALT_MONO_MONITOR:
        return RunCode(kUtility, 7, code);
    case SOURCE_STEREO_IEM:
        return RunCode(kUtility, UTILITY_IEM_LEFT + k, code);
    case SOURCE_MUTED_CHANNEL:
    default:
        code = RouterCodes::kUnassigned;
        return true;
    }
}
} // namespace

namespace RouterCodes
{
UBYTE GetDestinationEntries(eRouterDestination destination)
{
    return destination < DESTINATION_COUNT ? kDestinations[destination].mEntries : 0;
}

bool GetRouterOutput(eRouterDestination destination, UBYTE index, sDFFOutput& output)
{
    if (destination >= DESTINATION_COUNT || index >= kDestinations[destination].mEntries)
    {
        return false;
    }
    const sDestinationRow& row = kDestinations[destination];
    const bool inputChannel =
        destination == DESTINATION_INPUT_SOURCES || destination == DESTINATION_INPUT_INSERT_RETURNS;
    output.mBlock = inputChannel ? kInputChannelBlocks[index / row.mPerBlock]
                                 : static_cast<UBYTE>(row.mFirstBlock + index / row.mPerBlock);
    output.mOutput = static_cast<UBYTE>(row.mFirstOutput + index % row.mPerBlock);
    return true;
}

sRouterCode GetRouterCode(const cChannelMapperBase& mapper, const sAudioSource& source, UBYTE side,
                          UBYTE destinationIndex)
{
    sRouterCode code = kUnassigned;
    if (!Lookup(mapper, source, side, destinationIndex, code))
    {
        // Nothing upstream limits the numbers a message carries: a source past its type's codes feeds
        // nothing rather than some other signal.
        LOG_ERROR("Audio source out of range: Type = %u, Number = %d, Side = %d",
                  static_cast<unsigned>(source.mSourceType), source.mSourceNumber, side);
        return kUnassigned;
    }
    return code;
}

UWORD DestinationWord(UBYTE block, UBYTE output)
{
    return static_cast<UWORD>(block + 32 * output);
}

UWORD SourceWord(UBYTE block, UBYTE channel, bool inverted)
{
    return static_cast<UWORD>((block % 32) + 32 * channel + (block >= 32 ? 512 : 0) + (inverted ? 1024 : 0));
}
} // namespace RouterCodes

#pragma once

#include "Common/Audio/Routing/AudioSource.h"

class cChannelMapperBase;

// The DSP board's audio router has 32 output blocks of 16 outputs each. Every destination of the patch
// bay is one router output, and every source one router code (a source block 0-36 and a channel 0-15).
// These tables are the contract with the board's firmware.

// The router output of one destination: block, then output.
struct sDFFOutput
{
    UBYTE mBlock;
    UBYTE mOutput;
};

// A source as the router knows it.
struct sRouterCode
{
    UBYTE mBlock;
    UBYTE mChannel;

    bool operator==(const sRouterCode& other) const { return mBlock == other.mBlock && mChannel == other.mChannel; }
    bool operator!=(const sRouterCode& other) const { return !(*this == other); }
};

// The destinations of the patch bay, each a run of router outputs.
enum eRouterDestination : UBYTE
{
    DESTINATION_INPUT_SOURCES = 0,    // by input channel
    DESTINATION_INPUT_INSERT_RETURNS, // by input channel
    DESTINATION_LOCAL_OUTPUTS,
    DESTINATION_MIX_EXTERNAL_INPUTS, // by mix-channel number
    DESTINATION_MIX_INSERT_RETURNS,  // by mix-channel number
    DESTINATION_RIVLO_OUTPUTS,
    DESTINATION_IO_PORT_OUTPUTS,
    DESTINATION_FX_INPUTS,
    DESTINATION_TALKBACK_INPUT,
    DESTINATION_EXTERNAL_PAFL_INPUT, // left, right
    DESTINATION_HEADPHONES,          // left, right
    DESTINATION_COUNT,
};

namespace RouterCodes
{
constexpr UBYTE kBlocks = 32;
constexpr UBYTE kOutputsPerBlock = 16;
constexpr UBYTE kChannelsPerBlock = 16;
constexpr UBYTE kHighestSourceBlock = 36;
constexpr sRouterCode kUnassigned{36, 0};
constexpr UBYTE kUtilityBlock = 35;
constexpr UBYTE kHeadphonesBlock = 13;

// The router output of entry `index` of a destination; false (and nothing set) past the destination's
// entries.
bool GetRouterOutput(eRouterDestination destination, UBYTE index, sDFFOutput& output);
UBYTE GetDestinationEntries(eRouterDestination destination);

// The router code of a source for one side (0, or 1 for the right side of a stereo destination).
// destinationIndex is the destination's index in its table (its low bit picks the side of a stereo FX
// send). A source outside its type's code list is logged and gets the unassigned code.
sRouterCode GetRouterCode(const cChannelMapperBase& mapper, const sAudioSource& source, UBYTE side,
                          UBYTE destinationIndex);

// The 16-bit words of a router frame.
UWORD DestinationWord(UBYTE block, UBYTE output);
UWORD SourceWord(UBYTE block, UBYTE channel, bool inverted);
} // namespace RouterCodes

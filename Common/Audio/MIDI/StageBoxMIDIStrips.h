#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/KivNetTypes.h"

// How the unit's MIDI control names the channel strips and scales their values. Every MIDI message of the
// strip control names a strip by one 7-bit number:
//   0-7     FX send n (mono below the configuration's number of mono FX sends, then stereo)
//   8-15    FX return n - 8
//   16-31   DCA n - 16
//   32-79   input n - 32
//   96-115  mix channel n - 96 (the mixer configuration's mix-channel numbering)
//   80-95 and 116-127 name no strip.
// Pre-amps are numbered apart: 0-47 the stage-box inputs, 48-51 the console's local inputs.
namespace MIDIStrips
{
enum eKind : UBYTE
{
    KIND_NONE,
    KIND_FX_SEND,
    KIND_FX_RETURN,
    KIND_DCA,
    KIND_INPUT,
    KIND_MIX,
};

// A strip number as the kind of strip and its index within the kind.
struct sStrip
{
    eKind mKind = KIND_NONE;
    UBYTE mIndex = 0;
};

constexpr UBYTE kFXSends = 8;
constexpr UBYTE kFXReturns = 8;
constexpr UBYTE kDCAs = 16;
constexpr UBYTE kInputs = 48;
constexpr UBYTE kMixChannels = 20;
constexpr UBYTE kSendLevels = 30;
constexpr UBYTE kStageBoxPreamps = 48;
constexpr UBYTE kPreamps = 52;

constexpr UBYTE kFirstFXReturn = 8;
constexpr UBYTE kFirstDCA = 16;
constexpr UBYTE kFirstInput = 32;
constexpr UBYTE kFirstMixChannel = 96;

sStrip StripOfNumber(UBYTE number);
UBYTE NumberOf(eKind kind, UBYTE index);

// The number of a channel strip; false (logged for mixes and FX sends that do not exist) when it has none.
bool ChannelStripKeyToUBYTE(const sChannelStripKey& key, const sMixerConfigurationSettings& configuration,
                            UBYTE& number);
// The channel strip of a number; type 0 when the number names none.
sChannelStripKey ChannelStripKeyOfNumber(UBYTE number, const sMixerConfigurationSettings& configuration);
// The strip's index as the console's selection reports it: the bus of groups, auxes, FX sends and the mono
// main, 0 for the stereo main, the mix-channel number of matrices, 2n for FX return n, otherwise n.
UBYTE SelectionIndexOf(const sChannelStripKey& key, const sMixerConfigurationSettings& configuration);

// Levels against the mixers' 16-bit gain word (0x8000 is 0 dB, steps of 1/256 dB, 0 is off): a 7-bit value
// v gives 0 for 0, else v x 129 + 0x4A00 (0.50390625 v - 54 dB); a gain gives 0 for off, 1 below 0x4A00,
// else (g - 0x4A00) / 129 rounded down (at most 127).
constexpr UWORD kLowestLevelGain = 0x4A00;
constexpr UWORD kLevelStep = 129;
UWORD LevelToGain(UBYTE value);
UBYTE GainToLevel(UWORD gain);
// Switches: 64 and above is on; sent as 127 or 0.
bool SwitchOf(UBYTE value);
UBYTE SwitchValue(bool on);
// Pre-amp gain in 1/256 dB from a 7-bit value: 1280 + v / 127 x 14080, truncated (+5 dB to +60 dB).
GAIN PreampGainOf(UBYTE value);
} // namespace MIDIStrips

#pragma once

#include "Common/Audio/Mixers/MardoChannelType.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>

// The channel selector's parameter map: which of its per-channel parameters mirrors which value of which
// processing object of which channel, and which selected-channel parameter shows it for the selected channel.
// One row per block of per-channel parameters; a channel's parameter is first + stride x channel index.

// The processing objects the selector links to, each through its intermediate (the pre-amps and the digital
// attenuators directly).
enum eSelectorObject : UBYTE
{
    SELECTOR_OBJECT_HPF,
    SELECTOR_OBJECT_GATE,
    SELECTOR_OBJECT_GATE_SC,
    SELECTOR_OBJECT_INPUT_INSERT,
    SELECTOR_OBJECT_MIX_INSERT,
    SELECTOR_OBJECT_INPUT_PEQ,
    SELECTOR_OBJECT_FX_RETURN_PEQ,
    SELECTOR_OBJECT_MIX_PEQ,
    SELECTOR_OBJECT_INPUT_COMPRESSOR,
    SELECTOR_OBJECT_INPUT_COMPRESSOR_SC,
    SELECTOR_OBJECT_MIX_COMPRESSOR,
    SELECTOR_OBJECT_MIX_COMPRESSOR_SC,
    SELECTOR_OBJECT_GEQ,
    SELECTOR_OBJECT_PREAMP,
    SELECTOR_OBJECT_ATTENUATOR,
};

// How a value travels.
enum eSelectorWidth : UBYTE
{
    WIDTH_UBYTE,
    WIDTH_UWORD,
    WIDTH_PAIR,         // two UWORD values (from the object); a selected-channel message adds a 0 byte
    WIDTH_GEQ_RECORD,   // band number and five SLONG values: 21 bytes
    WIDTH_NOTICE,       // any length, no value
};

// How a block is linked to its object.
enum eSelectorLink : UBYTE
{
    LINK_BOTH_WAYS,       // from the object, inform-now, both ways
    LINK_FROM_OBJECT,     // from the object only, inform-now
    LINK_NOTICE,          // from the object, both ways, without inform-now
    LINK_BY_ASSIGNMENT,   // pre-amps and attenuators: linked by the assignments that follow the patch
};

struct sSelectorBlock
{
    UWORD mFirst;
    UBYTE mStride;
    eMardoChannelType mCategory;
    eSelectorObject mObject;
    UBYTE mObjectParameter;
    eSelectorWidth mWidth;
    eSelectorLink mLink;
    UWORD mSelected; // the selected-channel parameter
};

namespace ChannelSelectorMap
{
constexpr UWORD kParameters = 4349;
constexpr UBYTE kInputs = 48;
constexpr UBYTE kFXReturns = 8;
constexpr UBYTE kMixes = 20;
constexpr UBYTE kGEQBands = 28;
constexpr UBYTE kGEQRecordValues = 5;
constexpr UWORD kGEQRecordLength = 21;

// Selected-channel parameters (4084 to 4188).
enum eSelected : UWORD
{
    SEL_FIRST = 4084,
    SEL_HPF_FREQUENCY = 4084,
    SEL_HPF_IN = 4085,
    SEL_HPF_SELECT = 4086,
    SEL_HPF_3 = 4087,
    SEL_PREAMP_GAIN = 4088,
    SEL_TRIM = 4089,
    SEL_48V = 4090,
    SEL_PAD = 4091,
    SEL_POLARITY = 4092,
    SEL_GAIN_SELECT = 4093,
    SEL_PREAMP_SELECT = 4094,
    SEL_TRIM_SELECT = 4095,
    SEL_INDICATION_PREAMP_AND_TRIM = 4096,
    SEL_INDICATION_PREAMP = 4097,
    SEL_INDICATION_TRIM = 4098,
    SEL_GATE_FIRST = 4099,
    // The gate's, in their order.
    SEL_GATE_SC_HIGH_PASS = 4099,
    SEL_GATE_SC_LOW_PASS = 4100,
    SEL_GATE_ATTACK = 4101,
    SEL_GATE_RELEASE = 4102,
    SEL_GATE_THRESHOLD = 4103,
    SEL_GATE_DEPTH = 4104,
    SEL_GATE_HOLD = 4105,
    SEL_GATE_SC_3 = 4106,
    SEL_GATE_SC_IN = 4106, // 1 while the side-chain filter is out
    SEL_GATE_SC_SELECT = 4107,
    SEL_GATE_IN = 4108,
    SEL_GATE_SELECT = 4109,
    SEL_INSERT_0 = 4110,
    SEL_INSERT_ASSIGNED = 4110,
    SEL_INSERT_1 = 4111,
    SEL_INSERT_BYPASSED = 4111,
    SEL_INSERT_2 = 4112,
    SEL_PEQ_FIRST = 4113, // 4113 + 4 band + k
    SEL_PEQ_IN = 4129,
    SEL_PEQ_SELECT = 4130,
    SEL_PEQ_LOW_MODE = 4131,
    SEL_PEQ_HIGH_MODE = 4132,
    SEL_COMP_FIRST = 4133,
    // The compressor's, in their order.
    SEL_COMP_SC_HIGH_PASS = 4133,
    SEL_COMP_SC_LOW_PASS = 4134,
    SEL_COMP_ATTACK = 4135,
    SEL_COMP_RELEASE = 4136,
    SEL_COMP_SC_IN = 4137, // 1 while the side-chain filter is out
    SEL_COMP_SC_SELECT = 4138,
    SEL_COMP_THRESHOLD = 4139,
    SEL_COMP_KNEE = 4140,
    SEL_COMP_RATIO = 4141, // ratio index x 256
    SEL_COMP_GAIN = 4142,
    SEL_COMP_GAIN_RANGE = 4143,
    SEL_COMP_IN = 4144,
    SEL_COMP_TYPE = 4145,
    SEL_COMP_SELECT = 4146,
    SEL_COMP_PARALLEL = 4147,
    SEL_COMP_DRY = 4148,
    SEL_COMP_WET = 4149,
    SEL_COMP_LAST = 4149,
    SEL_ROUTING_SELECT = 4150,
    SEL_GEQ_BAND_FIRST = 4151,
    SEL_GEQ_0 = 4179,
    SEL_GEQ_IN = 4179,
    SEL_GEQ_3 = 4180,
    SEL_GEQ_TYPE = 4180,
    SEL_GEQ_4 = 4181,
    SEL_GEQ_RECORD = 4182,
    SEL_GEQ_NOTICE = 4183,
    SEL_SELECTION = 4184,
    SEL_SELECTION_CHANGED = 4185,
    SEL_DISABLE_PFL = 4186,
    SEL_MONITOR_FEED = 4187,
    SEL_GEQ_SELECT = 4188,
    SEL_LAST = 4188,
};

// The method of one of the selector's parameters.
constexpr UWORD Method(UWORD parameter) { return static_cast<UWORD>(PARAMETER_BASE + parameter); }

// The kind of block a processing select switch asks the monitor to tap (1 HPF, 2 pre-amp, 3 trim, 4 gate
// side-chain filter, 5 gate, 6 PEQ, 7 GEQ, 8 compressor side-chain filter, 9 compressor); 0 for any other
// parameter.
UBYTE SwitchKind(UWORD selected);

// The PEQ's selected parameter of band b, value k (0 width, 1 frequency, 2 gain, 3 frequency range).
constexpr UWORD PEQSelected(int band, int k) { return static_cast<UWORD>(SEL_PEQ_FIRST + 4 * band + k); }

// The mix blocks of the pre-amp, the attenuator and the insert lie above the selected-channel parameters.
constexpr UWORD kInputPreAmpGain = 144;
constexpr UWORD kInput48V = 192;
constexpr UWORD kInputTrim = 240;
constexpr UWORD kInputPolarity = 288;
constexpr UWORD kInputPad = 336;
constexpr UWORD kMixPreAmpGain = 4189;
constexpr UWORD kMix48V = 4209;
constexpr UWORD kMixTrim = 4229;
constexpr UWORD kMixPolarity = 4249;
constexpr UWORD kMixPad = 4269;
constexpr UWORD kInputPEQLowMode = 2252;
constexpr UWORD kInputPEQHighMode = 2300;
constexpr UWORD kFXReturnPEQLowMode = 2348;
constexpr UWORD kFXReturnPEQHighMode = 2356;
constexpr UWORD kMixPEQLowMode = 2364;
constexpr UWORD kMixPEQHighMode = 2384;
constexpr UWORD kGEQBandGains = 3424;
constexpr UWORD kGEQRecordParameters = 4044;

// Every block, in the order the links of one channel are made.
const sSelectorBlock* Blocks(size_t& count);
// The block that holds a per-channel parameter, or null (selected-channel parameters, out of range).
const sSelectorBlock* BlockOfParameter(UWORD parameter);
// The block of a category that a selected-channel parameter shows, or null when that category has none.
const sSelectorBlock* BlockForSelected(UWORD selected, eMardoChannelType category);
// The number of channels of a category (0 for any other).
UBYTE ChannelsOfCategory(eMardoChannelType category);
} // namespace ChannelSelectorMap

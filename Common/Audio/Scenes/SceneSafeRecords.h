#pragma once

#include "Common/Audio/Mixers/MixerSafes.h"

// The records of scene-safe and recall-filter flags, one per channel or global object: one byte per flag, 0
// (clear: recalled) or 1 (set: kept). The field order is the order in memory, which the receivers of the
// flags and the mixers rely on; parameters and the status message use orders of their own (SceneSafeLayout.h).
//
// Every record clears (Clear), sets every flag (SetAll), copies (=) and ORs another in (|=). The five channel
// records the mixers read are the mixers' own records with the names of all their fields.

// Input channel: the first six flags are read by the input mixer, the rest by the channel's blocks.
struct sInputSafes : sInputSafeRecord
{
    enum eField
    {
        INPUT_LEVEL = 0,
        INPUT_MUTE = 1,
        INPUT_PAN = 2,
        INPUT_ROUTING = 3,
        INPUT_DCA = 4,
        INPUT_NAME_COLOUR = 5,
        INPUT_TRIM = 6,
        INPUT_HPF = 7,
        INPUT_INS_ATTR = 8,
        INPUT_PEQ = 9,
        INPUT_DYNAMICS = 10,
        INPUT_DELAY = 11,
        INPUT_DIRECT_OUT = 12,
    };
};

struct sFXReturnSafes : sFXReturnSafeRecord
{
    enum eField
    {
        FX_RETURN_LEVEL = 0,
        FX_RETURN_MUTE = 1,
        FX_RETURN_PAN = 2,
        FX_RETURN_ROUTING = 3,
        FX_RETURN_DCA = 4,
        FX_RETURN_NAME_COLOUR = 5,
        FX_RETURN_PEQ = 6,
    };
};

// FX send: mono and stereo sends numbered together, mono first.
struct sFXSendSafes : sFXSendSafeRecord
{
    enum eField
    {
        FX_SEND_LEVEL = 0,
        FX_SEND_MUTE = 1,
        FX_SEND_ROUTING = 2,
        FX_SEND_DCA = 3,
        FX_SEND_NAME_COLOUR = 4,
    };
};

struct sMixSafes : sMixSafeRecord
{
    enum eField
    {
        MIX_TRIM = 0,
        MIX_INS_ATTR = 1,
        MIX_PEQ = 2,
        MIX_DYNAMICS = 3,
        MIX_GEQ = 4,
        MIX_LEVEL = 5,
        MIX_MUTE = 6,
        MIX_PAN = 7,
        MIX_ROUTING = 8,
        MIX_DCA = 9,
        MIX_DELAY = 10,
        MIX_NAME_COLOUR = 11,
    };
};

struct sDCASafes : sDCASafeRecord
{
    enum eField
    {
        DCA_ASSIGNS = 0,
        DCA_LEVEL = 1,
        DCA_MUTE = 2,
        DCA_NAME_COLOUR = 3,
    };
};

// FX unit: one flag.
struct sFXUnitSafe : sMixerSafeRecord<1>
{
};

// The console's global objects. Flags 0 to 3 and 7 to 11 guard engine objects; 4 to 6 the surface's three
// strip-assignment bank switchers.
struct sOtherSafes : sMixerSafeRecord<12>
{
    enum eField
    {
        OTHER_PATCHBAY = 0,
        OTHER_IO_PORT = 1,
        OTHER_OUTPUT_POLARITY = 2,
        OTHER_TALKBACK_HPF = 3,
        OTHER_STRIP_ASSIGNS_BANK_1 = 4,
        OTHER_STRIP_ASSIGNS_BANK_2 = 5,
        OTHER_STRIP_ASSIGNS_BANK_3 = 6,
        OTHER_CHANNEL_GANGING = 7,
        OTHER_RIVLO_MONITOR_MODE = 8,
        OTHER_GLOBAL_DIRECT_OUTPUT_SOURCE = 9,
        OTHER_AMM = 10,
        OTHER_FX_GLOBAL_TAP = 11,
    };
    static bool IsSurfaceFlag(int field)
    {
        return field >= OTHER_STRIP_ASSIGNS_BANK_1 && field <= OTHER_STRIP_ASSIGNS_BANK_3;
    }
};

// One flag per user soft key of the surface.
struct sSoftkeySafes : sMixerSafeRecord<14>
{
};

struct sMIDIStripSafes : sMixerSafeRecord<2>
{
    enum eField
    {
        MIDI_STRIP_MIDI = 0,
        MIDI_STRIP_NAME_COLOUR = 1,
    };
};

// Preamp: one flag; preamps 0 to 47 are the stage-box inputs, 48 to 51 the console's local inputs.
struct sPreampSafe : sMixerSafeRecord<1>
{
};

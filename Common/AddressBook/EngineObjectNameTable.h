/*
 * Maps every engine object to the pattern its name is printed from, in one constant table that is
 * indexed directly by the object's enum value. The form in a row says which arguments its format
 * takes, and the naming functions check that form before they print. Because lookups go by
 * position, a compile-time check compares each row's object with its index and stops the build on
 * a mismatch. An object added to eEngineObject therefore needs its row at the same place in this
 * table.
 */
#pragma once

#include "Common/AddressBook/EngineObjectNames.h"

// The address book's name table: how each engine object's name is made, and its format (number conversions and
// trailing blanks included). ObjectName (EngineObjectNames.h) prints the names; a table of a screen that names an
// object by a pattern takes the object's format from here, so that the pattern is not written twice.

// How an object's name is made.
enum eObjectNameForm : UBYTE
{
    // ObjectName returns this text directly, without passing it through snprintf, so a percent
    // sign in it would appear in the name as written.
    NAME_FIXED,    // the name as it stands
    // The caller's index counts from 0 and is printed one higher: index 0 of "FX Manager %02d"
    // gives "FX Manager 01", and index 47 of "Gate, Input Channel %02d" gives "Gate, Input Channel
    // 48".
    NAME_NUMBERED, // one number
    // Goes through the same ObjectName overload as NAME_NUMBERED; this form alone tells that
    // overload not to add 1, so index 0 of "TCP MIDI Manager %02d" gives "TCP MIDI Manager 00" and
    // index 3 gives "TCP MIDI Manager 03".
    NAME_SLOT,     // one number, printed as the index itself (from 0)
    // The format must take the number first and the word second, the order in which they are
    // passed: index 0 with "Left" gives "Parametric EQ, FX Return 01 Left".
    NAME_SIDE,     // one number and a side word ("Left" or "Right")
    // The format must take word, number and word in that order. "Mono Group", index 2 and an empty
    // side word give "Compressor, Mono Group Channel 03 " for the compressor; the blank at the end
    // belongs to the name, and trimming it would produce a different name.
    NAME_MIX,      // type word, number, side word ("Left", "Right" or "", which leaves a trailing blank)
};

// The form and the format of a row have to agree. The form selects the argument list and the
// format is handed to snprintf at run time, so a "%s" in a row marked NAME_NUMBERED would make
// snprintf read an argument that was never passed. The compile-time check covers only the order of
// the rows, not this agreement.
struct sObjectNameRow
{
    // Repeats what the row's position already says. Lookups do not search for it; it is there so
    // that RowsInObjectOrder can compare it with the index.
    eEngineObject mObject;
    // Compared with the form that the called naming function expects; a difference is logged and
    // yields an empty name instead of a wrongly printed one.
    eObjectNameForm mForm;
    // Points to a string literal, so it stays valid for the whole run and callers may keep it. A
    // format with conversions is printed into a 96-byte buffer, so the finished name, words
    // included, may have at most 95 characters before it is cut.
    const char* mFormat;
};

// One row per object, in the order of eEngineObject.
inline constexpr sObjectNameRow kObjectNames[OBJECT_COUNT] = {
    {OBJECT_INPUT_MIXER, NAME_FIXED, "Input Mixer"},
    {OBJECT_MIX_MIXER, NAME_FIXED, "Mix Mixer"},
    {OBJECT_MONITOR_MIXER, NAME_FIXED, "Monitor Mixer"},
    {OBJECT_MONITOR_MANAGER, NAME_FIXED, "Monitor Manager"},
    {OBJECT_DCA_LEVELS_AND_MUTES, NAME_FIXED, "DCA Levels and Mutes"},
    {OBJECT_MAIN_PAFL_GAINS, NAME_FIXED, "Main PAFL Gains"},
    {OBJECT_CHANNEL_GANGING, NAME_FIXED, "Channel Ganging"},
    {OBJECT_CHANNEL_MAPPER, NAME_FIXED, "Channel Mapper"},
    {OBJECT_OUTPUT_SOCKET_POLARITY, NAME_FIXED, "Output Socket Polarity"},
    {OBJECT_ZERO_DB_MIC_PRE, NAME_FIXED, "Zero dB Mic-Pre"},
    {OBJECT_DELAY_SETTINGS, NAME_FIXED, "Delay Settings"},
    {OBJECT_INPUT_LEGACY_DELAY, NAME_FIXED, "Input Delay"},
    {OBJECT_MIX_LEGACY_DELAY, NAME_FIXED, "Mix Delay"},
    {OBJECT_PFL_LEGACY_DELAY, NAME_FIXED, "PFL Delay"},
    {OBJECT_GLOBAL_DIRECT_OUTPUTS, NAME_FIXED, "Global Direct Outputs"},
    {OBJECT_GLOBAL_METERING_SOURCES, NAME_FIXED, "Global Metering Sources"},
    {OBJECT_INPUT_PEQ_ATTRIBUTES, NAME_FIXED, "Input Type PEQ Attributes"},
    {OBJECT_MIX_PEQ_ATTRIBUTES, NAME_FIXED, "Mix Type PEQ Attributes"},
    {OBJECT_CHANNEL_SELECTOR, NAME_FIXED, "Channel Selector"},
    {OBJECT_INPUT_NAME_COLOURS, NAME_FIXED, "Input Channel Name Colour Manager"},
    {OBJECT_MONO_GROUP_NAME_COLOURS, NAME_FIXED, "Mono Group Channel Name Colour Manager"},
    {OBJECT_STEREO_GROUP_NAME_COLOURS, NAME_FIXED, "Stereo Group Channel Name Colour Manager"},
    {OBJECT_MONO_AUX_NAME_COLOURS, NAME_FIXED, "Mono Aux Channel Name Colour Manager"},
    {OBJECT_STEREO_AUX_NAME_COLOURS, NAME_FIXED, "Stereo Aux Channel Name Colour Manager"},
    {OBJECT_MONO_FX_SEND_NAME_COLOURS, NAME_FIXED, "Mono FX Send Channel Name Colour Manager"},
    {OBJECT_STEREO_FX_SEND_NAME_COLOURS, NAME_FIXED, "Stereo FX Send Channel Name Colour Manager"},
    {OBJECT_MAIN_NAME_COLOURS, NAME_FIXED, "Main Channel Name Colour Manager"},
    {OBJECT_MONO_MATRIX_NAME_COLOURS, NAME_FIXED, "Mono Matrix Channel Name Colour Manager"},
    {OBJECT_STEREO_MATRIX_NAME_COLOURS, NAME_FIXED, "Stereo Matrix Channel Name Colour Manager"},
    {OBJECT_FX_RETURN_NAME_COLOURS, NAME_FIXED, "FX Return Channel Name Colour Manager"},
    {OBJECT_DCA_NAME_COLOURS, NAME_FIXED, "DCA Channel Name Colour Manager"},
    {OBJECT_MONITOR_NAME_COLOURS, NAME_FIXED, "Monitor Channel Name Colour Manager"},
    {OBJECT_EXTERNAL_TALK_ATTENUATOR, NAME_FIXED, "External Talk To PAFL Digital Attenuator"},
    {OBJECT_TALKBACK_HIGH_PASS_FILTER, NAME_FIXED, "Talkback Highpass Filter"},
    {OBJECT_TALKBACK_HIGH_PASS_FILTER_INTERMEDIATE, NAME_FIXED, "Talkback Highpass Filter - Intermediate"},
    {OBJECT_TALKBACK_ATTENUATOR, NAME_FIXED, "Talkback Digital Attenuator"},
    {OBJECT_METERING_SOURCES, NAME_FIXED, "Metering Sources"},
    {OBJECT_PREAMP_OPTION_MANAGER, NAME_FIXED, "PreAmp Option Manager"},
    {OBJECT_AUDIO_CLOCK_SOURCE, NAME_FIXED, "Audio Clock Source"},
    {OBJECT_PLL_LOCKED_SOURCE, NAME_FIXED, "PLL Locked Source"},
    {OBJECT_ETHERNET_LINK_STATUS, NAME_FIXED, "Ethernet Link Status"},
    {OBJECT_SIGNAL_GENERATOR_MANAGER, NAME_FIXED, "Signal Generator Manager"},
    {OBJECT_DSP_DIAGNOSTIC_MANAGER, NAME_FIXED, "DSP Diagnostic Manager"},
    {OBJECT_OPTION_CARD_NET_OBJECT, NAME_FIXED, "Option Card Net Object"},
    {OBJECT_PALLO_OPTION_CARD_STATUS, NAME_FIXED, "Pallo Option Card Status. Option Card"},
    {OBJECT_MADI_OPTION_CARD_STATUS, NAME_FIXED, "MADI Set-up Option Card"},
    {OBJECT_MINI_MULTI_OUT_OPTION_CARD, NAME_FIXED, "Mini Multi-Out Set-up Option Card"},
    {OBJECT_SCENE_SAFE_MANAGER, NAME_FIXED, "Scene safe manager"},
    {OBJECT_RECALL_FILTER_MANAGER, NAME_FIXED, "Recall Filter manager"},
    {OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER, NAME_FIXED, "Scenes Page Recall Filter manager"},
    {OBJECT_TEMPORARY_DEFAULT_RECALL_FILTER_MANAGER, NAME_FIXED, "TemporaryDefaultRecallFilterManager"},
    {OBJECT_PATCH_MANAGER, NAME_FIXED, "Patch Manager"},
    {OBJECT_EMBEDDED_SCENE_RECALL, NAME_FIXED, "Embedded Scene Recall"},
    {OBJECT_CHANNEL_LEFT_BANK_SWITCHER, NAME_FIXED, "Channel Left Bank Switcher"},
    {OBJECT_CHANNEL_MIDDLE_BANK_SWITCHER, NAME_FIXED, "Channel Middle Bank Switcher"},
    {OBJECT_CHANNEL_RIGHT_BANK_SWITCHER, NAME_FIXED, "Channel Right Bank Switcher"},
    {OBJECT_SURFACE_SOFT_CONTROLS, NAME_FIXED, "Surface Soft Controls"},
    {OBJECT_RIVLO_MASTER_NODE, NAME_FIXED, "Rivlo Master Node"},
    {OBJECT_MIDI_STRIP_NAME_COLOURS, NAME_FIXED, "MIDI Strip Name Colour Manager"},
    {OBJECT_AUTO_MIC_MIXER, NAME_FIXED, "AutoMicMixer"},
    {OBJECT_FX_GLOBAL_TAP_TEMPO, NAME_FIXED, "FX Global Tap Tempo"},
    {OBJECT_FX_CHANNELS_TYPES, NAME_FIXED, "FX Channels Types Name"},
    {OBJECT_MIDI_MANAGER, NAME_FIXED, "MIDI Manager"},
    {OBJECT_MIDI_MMC_MEDIATOR, NAME_FIXED, "MIDI MMC Mediator"},
    {OBJECT_MIDI_STRIP_MATCHER, NAME_FIXED, "MIDI Strip Matcher"},

    {OBJECT_FX_RETURN_MIXER, NAME_NUMBERED, "FX Return Mixer %02d"},
    {OBJECT_FX_SEND_MIXER, NAME_NUMBERED, "FX Send Mixer %02d"},
    {OBJECT_PFL_DELAY, NAME_NUMBERED, "PFL %02d Delay"},
    {OBJECT_SURFACE_ANALOGUE_INPUT, NAME_NUMBERED, "Surface Analogue Input, Number %02d"},
    {OBJECT_REMOTE_ANALOGUE_INPUT, NAME_NUMBERED, "Remote Rivlo Analogue Input, Number %02d"},
    {OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE, NAME_NUMBERED, "Parametric EQ, FX Return %02d - Intermediate"},
    {OBJECT_FX_MANAGER, NAME_NUMBERED, "FX Manager %02d"},
    {OBJECT_SURFACE_MIDI_STRIP, NAME_NUMBERED, "Surface Strip, MIDI %02d"},
    {OBJECT_TCP_MIDI_MANAGER, NAME_SLOT, "TCP MIDI Manager %02d"},

    {OBJECT_FX_RETURN_PARAMETRIC_EQ, NAME_SIDE, "Parametric EQ, FX Return %02d %s"},

    {OBJECT_INPUT_DIGITAL_ATTENUATOR, NAME_NUMBERED, "Digital Attenuator Input Channel %02d"},
    {OBJECT_INPUT_HIGH_PASS_FILTER, NAME_NUMBERED, "Highpass Filter Input Channel %02d"},
    {OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, NAME_NUMBERED, "SCF Gate, Input Channel %02d"},
    {OBJECT_INPUT_GATE, NAME_NUMBERED, "Gate, Input Channel %02d"},
    {OBJECT_INPUT_PARAMETRIC_EQ, NAME_NUMBERED, "Parametric EQ, Input Channel %02d"},
    {OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER, NAME_NUMBERED, "SCF Comp, Input Channel %02d"},
    {OBJECT_INPUT_COMPRESSOR, NAME_NUMBERED, "Compressor, Input Channel %02d"},
    {OBJECT_INPUT_DIRECT_OUTPUT, NAME_NUMBERED, "Direct Output, Input Channel %02d"},
    {OBJECT_INPUT_INSERT, NAME_NUMBERED, "Insert, Input Channel %02d"},
    {OBJECT_INPUT_GATE_SIDE_CHAIN_SOURCE, NAME_NUMBERED, "Gate side chain source, Input Channel %02d"},
    {OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_SOURCE, NAME_NUMBERED, "Compressor side chain source, Input Channel %02d"},
    {OBJECT_INPUT_DELAY, NAME_NUMBERED, "Delay, Input Channel %02d"},
    {OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, NAME_NUMBERED, "Highpass Filter Input Channel %02d - Intermediate"},
    {OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER_INTERMEDIATE, NAME_NUMBERED, "SCF Gate, Input Channel %02d - Intermediate"},
    {OBJECT_INPUT_GATE_INTERMEDIATE, NAME_NUMBERED, "Gate, Input Channel %02d - Intermediate"},
    {OBJECT_INPUT_PARAMETRIC_EQ_INTERMEDIATE, NAME_NUMBERED, "Parametric EQ, Input Channel %02d - Intermediate"},
    {OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE, NAME_NUMBERED,
     "SCF Comp, Input Channel %02d - Intermediate"},
    {OBJECT_INPUT_COMPRESSOR_INTERMEDIATE, NAME_NUMBERED, "Compressor, Input Channel %02d - Intermediate"},
    {OBJECT_INPUT_INSERT_INTERMEDIATE, NAME_NUMBERED, "Insert, Input Channel %02d - Intermediate"},
    {OBJECT_INPUT_DELAY_INTERMEDIATE, NAME_NUMBERED, "Delay, Input Channel %02d - Intermediate"},

    {OBJECT_MIX_DIGITAL_ATTENUATOR, NAME_MIX, "Digital Attenuator, %s Channel %02d %s"},
    {OBJECT_MIX_PARAMETRIC_EQ, NAME_MIX, "Parametric EQ, %s Channel %02d %s"},
    {OBJECT_MIX_GRAPHIC_EQ, NAME_MIX, "Graphic EQ, %s Channel %02d %s"},
    {OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER, NAME_MIX, "SCF Comp, %s Channel %02d %s"},
    {OBJECT_MIX_COMPRESSOR, NAME_MIX, "Compressor, %s Channel %02d %s"},
    {OBJECT_MIX_INSERT, NAME_MIX, "Insert, %s Channel %02d %s"},
    {OBJECT_MIX_DELAY, NAME_MIX, "Mix Delay, %s Channel %02d %s"},
    {OBJECT_SEND_SOURCE_SELECT, NAME_MIX, "Send Source Select, %s %02d %s"},
    {OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_SOURCE, NAME_NUMBERED, "Compressor side chain source, Mix Channel %02d"},
    {OBJECT_MIX_PARAMETRIC_EQ_INTERMEDIATE, NAME_NUMBERED, "Parametric EQ, Mix Channel %02d - Intermediate"},
    {OBJECT_MIX_GRAPHIC_EQ_INTERMEDIATE, NAME_NUMBERED, "Graphic EQ, Mix Channel %02d - Intermediate"},
    {OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE, NAME_NUMBERED, "SCF Comp, Mix Channel %02d - Intermediate"},
    {OBJECT_MIX_COMPRESSOR_INTERMEDIATE, NAME_NUMBERED, "Compressor, Mix Channel %02d - Intermediate"},
    {OBJECT_MIX_INSERT_INTERMEDIATE, NAME_NUMBERED, "Insert, Mix Channel %02d - Intermediate"},
    {OBJECT_MIX_DELAY_INTERMEDIATE, NAME_NUMBERED, "Delay, Mix Channel %02d - Intermediate"},
};

// Walks the table once and reports whether each row stands at the index of its own object. Being
// constexpr, it can run in the static_assert below and then costs nothing at run time.
inline constexpr bool RowsInObjectOrder()
{
    // The array is sized by OBJECT_COUNT, so a table with too few rows still compiles and its last
    // elements are zero-filled. Such an element carries object 0, OBJECT_INPUT_MIXER, which
    // differs from its index and fails the comparison. Too many rows are already refused by the
    // compiler.
    for (int i = 0; i < OBJECT_COUNT; ++i)
    {
        // If the first two rows changed places, row 0 would hold OBJECT_MIX_MIXER, which is 1, and
        // the check would fail at once.
        if (kObjectNames[i].mObject != i)
        {
            return false;
        }
    }
    return true;
}
// Without this, an enumerator inserted in the middle would shift the later objects onto their
// neighbours' names. The form check at run time would miss most such shifts, since neighbouring
// rows often share a form.
static_assert(RowsInObjectOrder(), "one name row per engine object, in the order of eEngineObject");

// The format of an object's name (a fixed name as it stands); "" for an object beyond the table.
constexpr const char* ObjectNameFormat(eEngineObject object)
{
    // Gives the raw pattern whatever the row's form, and logs nothing for an object out of range.
    // A caller that prints a numbered pattern itself has to add 1 to an index from 0, as
    // ObjectName does, while a NAME_SLOT pattern takes the index unchanged.
    return object < OBJECT_COUNT ? kObjectNames[object].mFormat : "";
}

#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <string>

// The address book's names: every network object of the audio engine with the exact name the engine gives
// it (number formats and trailing blanks included). The device manager and the channels create their objects
// under these names, and whoever links to an object (ganging, legacy delays, global settings, the surface,
// forms, scenes and tests) builds the name here, so no name format is written twice.
//
// Numbers are indexes from 0 (a channel, a unit, a socket) and print from 01 ("%02d" of index + 1).
enum eEngineObject : UBYTE
{
    // Single objects.
    OBJECT_INPUT_MIXER,
    OBJECT_MIX_MIXER,
    OBJECT_MONITOR_MIXER,
    OBJECT_MONITOR_MANAGER,
    OBJECT_DCA_LEVELS_AND_MUTES,
    OBJECT_MAIN_PAFL_GAINS,
    OBJECT_CHANNEL_GANGING,
    OBJECT_CHANNEL_MAPPER,
    OBJECT_OUTPUT_SOCKET_POLARITY,
    OBJECT_ZERO_DB_MIC_PRE,
    OBJECT_DELAY_SETTINGS,
    OBJECT_INPUT_LEGACY_DELAY,
    OBJECT_MIX_LEGACY_DELAY,
    OBJECT_PFL_LEGACY_DELAY,
    OBJECT_GLOBAL_DIRECT_OUTPUTS,
    OBJECT_GLOBAL_METERING_SOURCES,
    OBJECT_INPUT_PEQ_ATTRIBUTES,
    OBJECT_MIX_PEQ_ATTRIBUTES,
    OBJECT_CHANNEL_SELECTOR,
    // The channel name and colour managers, one per channel-strip type.
    OBJECT_INPUT_NAME_COLOURS,
    OBJECT_MONO_GROUP_NAME_COLOURS,
    OBJECT_STEREO_GROUP_NAME_COLOURS,
    OBJECT_MONO_AUX_NAME_COLOURS,
    OBJECT_STEREO_AUX_NAME_COLOURS,
    OBJECT_MONO_FX_SEND_NAME_COLOURS,
    OBJECT_STEREO_FX_SEND_NAME_COLOURS,
    OBJECT_MAIN_NAME_COLOURS,
    OBJECT_MONO_MATRIX_NAME_COLOURS,
    OBJECT_STEREO_MATRIX_NAME_COLOURS,
    OBJECT_FX_RETURN_NAME_COLOURS,
    OBJECT_DCA_NAME_COLOURS,
    OBJECT_MONITOR_NAME_COLOURS,
    // The talkback paths.
    OBJECT_EXTERNAL_TALK_ATTENUATOR,
    OBJECT_TALKBACK_HIGH_PASS_FILTER,
    OBJECT_TALKBACK_HIGH_PASS_FILTER_INTERMEDIATE,
    OBJECT_TALKBACK_ATTENUATOR,
    // The engine's I/O on the DSP board.
    OBJECT_METERING_SOURCES,
    OBJECT_PREAMP_OPTION_MANAGER,
    OBJECT_AUDIO_CLOCK_SOURCE,
    OBJECT_PLL_LOCKED_SOURCE,
    OBJECT_ETHERNET_LINK_STATUS,
    OBJECT_SIGNAL_GENERATOR_MANAGER,
    OBJECT_DSP_DIAGNOSTIC_MANAGER,
    OBJECT_OPTION_CARD_NET_OBJECT,
    // The status objects of the option cards that have one.
    OBJECT_PALLO_OPTION_CARD_STATUS,
    OBJECT_MADI_OPTION_CARD_STATUS,
    OBJECT_MINI_MULTI_OUT_OPTION_CARD,
    // The scene-safe and recall-filter managers.
    OBJECT_SCENE_SAFE_MANAGER,
    OBJECT_RECALL_FILTER_MANAGER,
    OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER,
    OBJECT_TEMPORARY_DEFAULT_RECALL_FILTER_MANAGER,
    // The scene manager, and the entry name under which a scene keeps a recall of other units' scenes.
    OBJECT_PATCH_MANAGER,
    OBJECT_EMBEDDED_SCENE_RECALL,
    // Objects of the surface and of other parts that a scene stores.
    OBJECT_CHANNEL_LEFT_BANK_SWITCHER,
    OBJECT_CHANNEL_MIDDLE_BANK_SWITCHER,
    OBJECT_CHANNEL_RIGHT_BANK_SWITCHER,
    OBJECT_SURFACE_SOFT_CONTROLS,
    OBJECT_RIVLO_MASTER_NODE,
    OBJECT_MIDI_STRIP_NAME_COLOURS,
    OBJECT_AUTO_MIC_MIXER,
    // The effects engine.
    OBJECT_FX_GLOBAL_TAP_TEMPO,
    OBJECT_FX_CHANNELS_TYPES,
    // The MIDI side.
    OBJECT_MIDI_MANAGER,
    OBJECT_MIDI_MMC_MEDIATOR,
    OBJECT_MIDI_STRIP_MATCHER,

    // Numbered by unit, socket or PFL bus.
    OBJECT_FX_RETURN_MIXER,
    OBJECT_FX_SEND_MIXER,
    OBJECT_PFL_DELAY,
    OBJECT_SURFACE_ANALOGUE_INPUT,
    OBJECT_REMOTE_ANALOGUE_INPUT,
    OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE,
    OBJECT_FX_MANAGER,
    OBJECT_SURFACE_MIDI_STRIP,
    // Numbered by TCP MIDI connection slot (0-3), printed as the slot number itself.
    OBJECT_TCP_MIDI_MANAGER,

    // Numbered by FX return and named with its side word ("Left", "Right").
    OBJECT_FX_RETURN_PARAMETRIC_EQ,

    // Numbered by input channel (0-47), in the channel's creation order.
    OBJECT_INPUT_DIGITAL_ATTENUATOR,
    OBJECT_INPUT_HIGH_PASS_FILTER,
    OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER,
    OBJECT_INPUT_GATE,
    OBJECT_INPUT_PARAMETRIC_EQ,
    OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER,
    OBJECT_INPUT_COMPRESSOR,
    OBJECT_INPUT_DIRECT_OUTPUT,
    OBJECT_INPUT_INSERT,
    OBJECT_INPUT_GATE_SIDE_CHAIN_SOURCE,
    OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_SOURCE,
    OBJECT_INPUT_DELAY,
    // The intermediates of an input channel or of a linked pair (numbered by its first channel).
    OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE,
    OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER_INTERMEDIATE,
    OBJECT_INPUT_GATE_INTERMEDIATE,
    OBJECT_INPUT_PARAMETRIC_EQ_INTERMEDIATE,
    OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE,
    OBJECT_INPUT_COMPRESSOR_INTERMEDIATE,
    OBJECT_INPUT_INSERT_INTERMEDIATE,
    OBJECT_INPUT_DELAY_INTERMEDIATE,

    // Named by a mix channel's type word, number within the type and side word, in the creation order.
    OBJECT_MIX_DIGITAL_ATTENUATOR,
    OBJECT_MIX_PARAMETRIC_EQ,
    OBJECT_MIX_GRAPHIC_EQ,
    OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER,
    OBJECT_MIX_COMPRESSOR,
    OBJECT_MIX_INSERT,
    OBJECT_MIX_DELAY,
    // Named the same way: the send source select of a bus.
    OBJECT_SEND_SOURCE_SELECT,
    // Numbered by mix channel (0-19).
    OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_SOURCE,
    OBJECT_MIX_PARAMETRIC_EQ_INTERMEDIATE,
    OBJECT_MIX_GRAPHIC_EQ_INTERMEDIATE,
    OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE,
    OBJECT_MIX_COMPRESSOR_INTERMEDIATE,
    OBJECT_MIX_INSERT_INTERMEDIATE,
    OBJECT_MIX_DELAY_INTERMEDIATE,

    OBJECT_COUNT,
};

// The name of a single object; "" (with an error logged) for any other.
const char* ObjectName(eEngineObject object);
// The name of a numbered object, index from 0; "" (with an error logged) for any other.
std::string ObjectName(eEngineObject object, int index);
// The name of a numbered object with a side word ("Left", "Right"; a null word counts as ""), index from 0;
// "" (with an error logged) for any other.
std::string ObjectName(eEngineObject object, int index, const char* sideWord);
// The name of a mix channel's object: the type word ("Mono Group" ...), the index within the type from 0 and
// the side word; a null word counts as "". "" (with an error logged) for any other object.
std::string MixObjectName(eEngineObject object, const char* typeWord, int index, const char* sideWord);

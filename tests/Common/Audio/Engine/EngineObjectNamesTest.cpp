/*
 * Pins the exact text that the address book gives for the engine's objects. The tables drive the
 * lookups: ObjectName takes an object alone, with a number, or with a number and a side, and
 * MixObjectName adds the channel type. The objects met on the way are collected in a set whose
 * size must equal OBJECT_COUNT, so an object without a row is noticed. A second test asks in the
 * wrong form and expects an empty text and a log line per call. Both capture the log before the
 * first lookup.
 */
#include "Common/AddressBook/EngineObjectNames.h"

#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The engine's object names as the other units, the scenes and the surface know them: every object of the
// book once, with the number (from 0) it is asked for. Byte for byte, trailing blanks included.
struct sNameCase
{
    eEngineObject mObject;
    // Counts from 0, while most names show it from 1 in at least two digits: index 3 gives "04"
    // and 47 gives "48". The TCP MIDI Manager shows the index itself, so 0 gives "00". A value of
    // -1 marks an object that is asked for without a number.
    int mIndex;
    // Compared character by character, so uneven spelling such as "Scene safe manager" beside
    // "Patch Manager" is part of the expected text and must not be tidied.
    const char* mExpected;
};
// An object added to the book needs a row here or in kMix, or the count at the end of the name
// test falls short. Further rows for the same object, as with the FX and TCP MIDI managers, are
// harmless.
const sNameCase kFixedAndNumbered[] = {
    {OBJECT_INPUT_MIXER, -1, "Input Mixer"},
    {OBJECT_MIX_MIXER, -1, "Mix Mixer"},
    {OBJECT_MONITOR_MIXER, -1, "Monitor Mixer"},
    {OBJECT_MONITOR_MANAGER, -1, "Monitor Manager"},
    {OBJECT_DCA_LEVELS_AND_MUTES, -1, "DCA Levels and Mutes"},
    {OBJECT_MAIN_PAFL_GAINS, -1, "Main PAFL Gains"},
    {OBJECT_CHANNEL_GANGING, -1, "Channel Ganging"},
    {OBJECT_CHANNEL_MAPPER, -1, "Channel Mapper"},
    {OBJECT_OUTPUT_SOCKET_POLARITY, -1, "Output Socket Polarity"},
    {OBJECT_ZERO_DB_MIC_PRE, -1, "Zero dB Mic-Pre"},
    {OBJECT_DELAY_SETTINGS, -1, "Delay Settings"},
    {OBJECT_INPUT_LEGACY_DELAY, -1, "Input Delay"},
    {OBJECT_MIX_LEGACY_DELAY, -1, "Mix Delay"},
    {OBJECT_PFL_LEGACY_DELAY, -1, "PFL Delay"},
    {OBJECT_GLOBAL_DIRECT_OUTPUTS, -1, "Global Direct Outputs"},
    {OBJECT_GLOBAL_METERING_SOURCES, -1, "Global Metering Sources"},
    {OBJECT_INPUT_PEQ_ATTRIBUTES, -1, "Input Type PEQ Attributes"},
    {OBJECT_MIX_PEQ_ATTRIBUTES, -1, "Mix Type PEQ Attributes"},
    {OBJECT_CHANNEL_SELECTOR, -1, "Channel Selector"},
    {OBJECT_INPUT_NAME_COLOURS, -1, "Input Channel Name Colour Manager"},
    {OBJECT_MONO_GROUP_NAME_COLOURS, -1, "Mono Group Channel Name Colour Manager"},
    {OBJECT_STEREO_GROUP_NAME_COLOURS, -1, "Stereo Group Channel Name Colour Manager"},
    {OBJECT_MONO_AUX_NAME_COLOURS, -1, "Mono Aux Channel Name Colour Manager"},
    {OBJECT_STEREO_AUX_NAME_COLOURS, -1, "Stereo Aux Channel Name Colour Manager"},
    {OBJECT_MONO_FX_SEND_NAME_COLOURS, -1, "Mono FX Send Channel Name Colour Manager"},
    {OBJECT_STEREO_FX_SEND_NAME_COLOURS, -1, "Stereo FX Send Channel Name Colour Manager"},
    {OBJECT_MAIN_NAME_COLOURS, -1, "Main Channel Name Colour Manager"},
    {OBJECT_MONO_MATRIX_NAME_COLOURS, -1, "Mono Matrix Channel Name Colour Manager"},
    {OBJECT_STEREO_MATRIX_NAME_COLOURS, -1, "Stereo Matrix Channel Name Colour Manager"},
    {OBJECT_FX_RETURN_NAME_COLOURS, -1, "FX Return Channel Name Colour Manager"},
    {OBJECT_DCA_NAME_COLOURS, -1, "DCA Channel Name Colour Manager"},
    {OBJECT_MONITOR_NAME_COLOURS, -1, "Monitor Channel Name Colour Manager"},
    {OBJECT_EXTERNAL_TALK_ATTENUATOR, -1, "External Talk To PAFL Digital Attenuator"},
    {OBJECT_TALKBACK_HIGH_PASS_FILTER, -1, "Talkback Highpass Filter"},
    {OBJECT_TALKBACK_HIGH_PASS_FILTER_INTERMEDIATE, -1, "Talkback Highpass Filter - Intermediate"},
    {OBJECT_TALKBACK_ATTENUATOR, -1, "Talkback Digital Attenuator"},
    {OBJECT_METERING_SOURCES, -1, "Metering Sources"},
    {OBJECT_PREAMP_OPTION_MANAGER, -1, "PreAmp Option Manager"},
    {OBJECT_AUDIO_CLOCK_SOURCE, -1, "Audio Clock Source"},
    {OBJECT_PLL_LOCKED_SOURCE, -1, "PLL Locked Source"},
    {OBJECT_ETHERNET_LINK_STATUS, -1, "Ethernet Link Status"},
    {OBJECT_SIGNAL_GENERATOR_MANAGER, -1, "Signal Generator Manager"},
    {OBJECT_DSP_DIAGNOSTIC_MANAGER, -1, "DSP Diagnostic Manager"},
    {OBJECT_OPTION_CARD_NET_OBJECT, -1, "Option Card Net Object"},
    {OBJECT_PALLO_OPTION_CARD_STATUS, -1, "Pallo Option Card Status. Option Card"},
    {OBJECT_MADI_OPTION_CARD_STATUS, -1, "MADI Set-up Option Card"},
    {OBJECT_MINI_MULTI_OUT_OPTION_CARD, -1, "Mini Multi-Out Set-up Option Card"},
    {OBJECT_SCENE_SAFE_MANAGER, -1, "Scene safe manager"},
    {OBJECT_RECALL_FILTER_MANAGER, -1, "Recall Filter manager"},
    {OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER, -1, "Scenes Page Recall Filter manager"},
    {OBJECT_TEMPORARY_DEFAULT_RECALL_FILTER_MANAGER, -1, "TemporaryDefaultRecallFilterManager"},
    {OBJECT_PATCH_MANAGER, -1, "Patch Manager"},
    {OBJECT_EMBEDDED_SCENE_RECALL, -1, "Embedded Scene Recall"},
    {OBJECT_MIDI_STRIP_NAME_COLOURS, -1, "MIDI Strip Name Colour Manager"},
    {OBJECT_CHANNEL_LEFT_BANK_SWITCHER, -1, "Channel Left Bank Switcher"},
    {OBJECT_CHANNEL_MIDDLE_BANK_SWITCHER, -1, "Channel Middle Bank Switcher"},
    {OBJECT_CHANNEL_RIGHT_BANK_SWITCHER, -1, "Channel Right Bank Switcher"},
    {OBJECT_SURFACE_SOFT_CONTROLS, -1, "Surface Soft Controls"},
    {OBJECT_RIVLO_MASTER_NODE, -1, "Rivlo Master Node"},
    {OBJECT_AUTO_MIC_MIXER, -1, "AutoMicMixer"},
    {OBJECT_FX_GLOBAL_TAP_TEMPO, -1, "FX Global Tap Tempo"},
    {OBJECT_FX_CHANNELS_TYPES, -1, "FX Channels Types Name"},
    {OBJECT_MIDI_MANAGER, -1, "MIDI Manager"},
    {OBJECT_MIDI_MMC_MEDIATOR, -1, "MIDI MMC Mediator"},
    {OBJECT_MIDI_STRIP_MATCHER, -1, "MIDI Strip Matcher"},
    {OBJECT_FX_RETURN_MIXER, 0, "FX Return Mixer 01"},
    {OBJECT_FX_SEND_MIXER, 3, "FX Send Mixer 04"},
    {OBJECT_PFL_DELAY, 1, "PFL 02 Delay"},
    {OBJECT_SURFACE_ANALOGUE_INPUT, 3, "Surface Analogue Input, Number 04"},
    {OBJECT_REMOTE_ANALOGUE_INPUT, 47, "Remote Rivlo Analogue Input, Number 48"},
    {OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE, 7, "Parametric EQ, FX Return 08 - Intermediate"},
    {OBJECT_FX_MANAGER, 0, "FX Manager 01"},
    {OBJECT_FX_MANAGER, 7, "FX Manager 08"},
    {OBJECT_SURFACE_MIDI_STRIP, 31, "Surface Strip, MIDI 32"},
    {OBJECT_TCP_MIDI_MANAGER, 0, "TCP MIDI Manager 00"},
    {OBJECT_TCP_MIDI_MANAGER, 3, "TCP MIDI Manager 03"},
    {OBJECT_INPUT_DIGITAL_ATTENUATOR, 0, "Digital Attenuator Input Channel 01"},
    {OBJECT_INPUT_HIGH_PASS_FILTER, 1, "Highpass Filter Input Channel 02"},
    {OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, 2, "SCF Gate, Input Channel 03"},
    {OBJECT_INPUT_GATE, 3, "Gate, Input Channel 04"},
    {OBJECT_INPUT_PARAMETRIC_EQ, 4, "Parametric EQ, Input Channel 05"},
    {OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER, 5, "SCF Comp, Input Channel 06"},
    {OBJECT_INPUT_COMPRESSOR, 0, "Compressor, Input Channel 01"},
    {OBJECT_INPUT_DIRECT_OUTPUT, 9, "Direct Output, Input Channel 10"},
    {OBJECT_INPUT_INSERT, 10, "Insert, Input Channel 11"},
    {OBJECT_INPUT_GATE_SIDE_CHAIN_SOURCE, 11, "Gate side chain source, Input Channel 12"},
    {OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_SOURCE, 12, "Compressor side chain source, Input Channel 13"},
    {OBJECT_INPUT_DELAY, 47, "Delay, Input Channel 48"},
    {OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, 2, "Highpass Filter Input Channel 03 - Intermediate"},
    {OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER_INTERMEDIATE, 2, "SCF Gate, Input Channel 03 - Intermediate"},
    {OBJECT_INPUT_GATE_INTERMEDIATE, 2, "Gate, Input Channel 03 - Intermediate"},
    {OBJECT_INPUT_PARAMETRIC_EQ_INTERMEDIATE, 2, "Parametric EQ, Input Channel 03 - Intermediate"},
    {OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE, 2, "SCF Comp, Input Channel 03 - Intermediate"},
    {OBJECT_INPUT_COMPRESSOR_INTERMEDIATE, 2, "Compressor, Input Channel 03 - Intermediate"},
    {OBJECT_INPUT_INSERT_INTERMEDIATE, 2, "Insert, Input Channel 03 - Intermediate"},
    {OBJECT_INPUT_DELAY_INTERMEDIATE, 2, "Delay, Input Channel 03 - Intermediate"},
    {OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_SOURCE, 5, "Compressor side chain source, Mix Channel 06"},
    {OBJECT_MIX_PARAMETRIC_EQ_INTERMEDIATE, 19, "Parametric EQ, Mix Channel 20 - Intermediate"},
    {OBJECT_MIX_GRAPHIC_EQ_INTERMEDIATE, 19, "Graphic EQ, Mix Channel 20 - Intermediate"},
    {OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE, 19, "SCF Comp, Mix Channel 20 - Intermediate"},
    {OBJECT_MIX_COMPRESSOR_INTERMEDIATE, 19, "Compressor, Mix Channel 20 - Intermediate"},
    {OBJECT_MIX_INSERT_INTERMEDIATE, 19, "Insert, Mix Channel 20 - Intermediate"},
    {OBJECT_MIX_DELAY_INTERMEDIATE, 19, "Delay, Mix Channel 20 - Intermediate"},
};

// A case for the names built from a channel type, a number and a side. They have their own table
// because the words are arguments of the call, not part of the object's fixed text.
struct sMixNameCase
{
    eEngineObject mObject;
    // Placed before the word "Channel", or directly before the number for the send source select.
    const char* mType;
    int mIndex;
    // Follows the number and a blank. The blank stays when the side is empty, so "Compressor, Mono
    // Group Channel 01 " ends in one.
    const char* mSide;
    const char* mExpected;
};
// The last row passes null for both words. Its name keeps the blanks around them: two before
// "Channel" and one at the end.
const sMixNameCase kMix[] = {
    {OBJECT_MIX_DIGITAL_ATTENUATOR, "Mono Aux", 0, "", "Digital Attenuator, Mono Aux Channel 01 "},
    {OBJECT_MIX_PARAMETRIC_EQ, "Stereo Aux", 0, "Left", "Parametric EQ, Stereo Aux Channel 01 Left"},
    {OBJECT_MIX_GRAPHIC_EQ, "Stereo Group", 0, "Right", "Graphic EQ, Stereo Group Channel 01 Right"},
    {OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER, "Main", 0, "Left", "SCF Comp, Main Channel 01 Left"},
    {OBJECT_MIX_COMPRESSOR, "Mono Group", 0, "", "Compressor, Mono Group Channel 01 "},
    {OBJECT_MIX_INSERT, "Mono Matrix", 9, "", "Insert, Mono Matrix Channel 10 "},
    {OBJECT_MIX_DELAY, "Main", 2, "", "Mix Delay, Main Channel 03 "},
    {OBJECT_SEND_SOURCE_SELECT, "Stereo Group", 1, "Right", "Send Source Select, Stereo Group 02 Right"},
    // A missing word is the empty text.
    {OBJECT_MIX_DIGITAL_ATTENUATOR, nullptr, 19, nullptr, "Digital Attenuator,  Channel 20 "},
};
} // namespace

TEST(EngineObjectNames, EveryObjectHasItsName)
{
    // Set up before the first lookup, so that the check for an empty log at the end covers all the
    // names.
    cLogCapture log;
    // A set, so an object with several rows counts once.
    std::set<eEngineObject> named;
    for (const sNameCase& c : kFixedAndNumbered)
    {
        // A negative index picks the call without a number. Passing -1 on to the numbered call
        // would ask for the object in the wrong form.
        const std::string name = c.mIndex < 0 ? ObjectName(c.mObject) : ObjectName(c.mObject, c.mIndex);
        EXPECT_EQ(name, c.mExpected);
        named.insert(c.mObject);
    }
    // This object takes a number and a side but no channel type, a form neither table has a field
    // for. It is therefore checked and entered in the set by hand; without the insert the count
    // would be one short.
    EXPECT_EQ(ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, 0, "Left"), "Parametric EQ, FX Return 01 Left");
    named.insert(OBJECT_FX_RETURN_PARAMETRIC_EQ);
    for (const sMixNameCase& c : kMix)
    {
        EXPECT_EQ(MixObjectName(c.mObject, c.mType, c.mIndex, c.mSide), c.mExpected);
        named.insert(c.mObject);
    }
    // OBJECT_COUNT stands after the objects as their number. Equal sizes mean that the rows cover
    // as many different objects as the book holds.
    EXPECT_EQ(named.size(), static_cast<size_t>(OBJECT_COUNT));
    // A correct request must not log anything, even when the words passed are null.
    EXPECT_EQ(log.Size(), 0u);
}

TEST(EngineObjectNames, AskingInTheWrongFormGivesNoName)
{
    cLogCapture log;
    // A numbered object asked for without its number, a single object with one, a mix object without its
    // words, and a numbered one with them: each gives the empty text and says so.
    EXPECT_STREQ(ObjectName(OBJECT_INPUT_COMPRESSOR), "");
    // The number 0 is still a number: an object that exists once must refuse it and not treat it
    // as absent.
    EXPECT_EQ(ObjectName(OBJECT_INPUT_MIXER, 0), "");
    EXPECT_EQ(ObjectName(OBJECT_MIX_COMPRESSOR, 0), "");
    // The type and side do not turn a numbered input object into a mix object; the lookup goes by
    // the form the object itself has.
    EXPECT_EQ(MixObjectName(OBJECT_INPUT_COMPRESSOR, "Mono Group", 0, ""), "");
    EXPECT_EQ(ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, 0), "");
    EXPECT_EQ(ObjectName(OBJECT_INPUT_COMPRESSOR, 0, "Left"), "");
    // The end mark is no object, yet asking for it must give the empty text like the other wrong
    // requests.
    EXPECT_STREQ(ObjectName(OBJECT_COUNT), "");
    // One line for each of the seven calls above, so a wrong request that went by silently would
    // show up here.
    EXPECT_EQ(log.Count("No engine object name of form"), 7);
    // Form 0 is the request with the object alone. The compressor is also asked for with words and
    // with a side, but those calls log other forms and do not match.
    EXPECT_EQ(log.Count("No engine object name of form 0 for object " + std::to_string(OBJECT_INPUT_COMPRESSOR)),
              1);
}

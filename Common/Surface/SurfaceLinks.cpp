/*
 * Queues the parameter links that tie the surface's controls, LEDs and meters to the channel
 * selector, the bank switcher manager and the metering repeater. Most links are rows of constant
 * tables, which LinkStageTwo walks in a fixed order and hands to Queue; Queue fills in the unit's
 * channel selector path and leaves out metering rows when no repeater is registered. Links whose
 * names or parameters must be computed, such as those of the mono main and the PEQ bands, go
 * straight to AddParameterLink. The repeater has to be registered before LinkStageTwo runs,
 * because a skipped row is not tried again here.
 */
#include "Common/Surface/SurfaceLinks.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/ConsoleParameters.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/MeterNet.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

namespace
{
// One link: source and destination (empty source or destination: "CS"), parameter and method, both ways,
// inform now.
struct sLink
{
    // Tested by its first character and compared as text in Queue, so neither end may be null.
    const char* mSource;
    UWORD mParameter;
    const char* mDestination;
    UWORD mMethod;
    bool mBothWays;
    bool mInformNow;
};

// Marks the end that Queue replaces with the channel selector path, which is known only at run
// time because it starts with the unit prefix.
const char* const kCS = "";
const char* const kRepeater = sConsoleObjectNames::kMeteringRepeater;
const char* const kBankManager = sConsoleObjectNames::kBankSwitcherManager;
using sSelector = sChannelSelectorParameters;
using sMeters = sMeteringRepeaterParameters;
using sBanks = sBankSwitcherManagerParameters;

// The processing section's select switches (sConsoleObjectNames::kSelectSwitchNames).
const char* SelectSwitch(int which)
{
    // The index is not checked; the tables below use 0 to 5.
    return sConsoleObjectNames::kSelectSwitchNames[which];
}

// LinkStageTwo addresses this table by position: rows 0 and 1 are the bank links, rows 2 and 3 the
// left and right main meters, and the mono main links are queued before row 4. Inserting or moving
// a row near the top means changing those indices too.
const sLink kBankAndMeteringLinks[] = {
    {kCS, sSelector::P_SELECTION, kBankManager, sBanks::kSelectedStrip, true, true},
    {kCS, sSelector::P_SELECTION_CHANGED, kBankManager, sBanks::kSelectionChanged, false, false},
    {kRepeater, sMeters::P_MAIN_LEFT_METER, "Control Surface Main Meter Left", M_METER_READING, false, false},
    {kRepeater, sMeters::P_MAIN_RIGHT_METER, "Control Surface Main Meter Right", M_METER_READING, false, false},
    {kRepeater, sMeters::P_SELECTED_GATE_SIDE_CHAIN, "Control Surface Gate Threshold Meter", M_METER_READING, false,
     false},
    {kRepeater, sMeters::P_SELECTED_GATE_REDUCTION, "Control Surface Gate GR Meter", M_METER_READING, false, false},
    {kRepeater, sMeters::P_SELECTED_COMP_SIDE_CHAIN, "Control Surface Comp Threshold Meter", M_METER_READING, false,
     false},
    {kRepeater, sMeters::P_SELECTED_COMP_REDUCTION, "Control Surface Compressor GR Meter", M_METER_READING, false,
     false},
    {kRepeater, sMeters::P_DEATTENUATOR_PEAK, "Control Surface DeAtten Peak LED", M_LED_STATE, false, true},
    {kRepeater, sMeters::P_PEQ_PEAK, "Control Surface PEQ Peak LED", M_LED_STATE, false, true},
    {kRepeater, sMeters::P_COMPRESSOR_PEAK, "Control Surface Compressor Peak LED", M_LED_STATE, false, true},
    {kRepeater, sMeters::P_PAFL_LEFT_PEAK, "Control Surface PAFL Left Peak LED", M_LED_STATE, false, true},
    {kRepeater, sMeters::P_PAFL_RIGHT_PEAK, "Control Surface PAFL Right Peak LED", M_LED_STATE, false, true},
    {kBankManager, sBanks::kSelectedStrip, kRepeater, sMeters::P_PAFL_SELECTION, false, true},
};

// The select switches are sources here: their switch state is sent to the channel selector. The
// other rows start from the channel selector, and those marked both ways also carry the control's
// changes back to it.
const sLink kProcessingLinks[] = {
    {kCS, sSelector::P_48V, "Control Surface 48V LED", M_LED_STATE, false, true},
    {kCS, sSelector::P_PAD, "Control Surface Pad Switch", M_SWITCH_STATE, true, true},
    {kCS, sSelector::P_HPF_FREQUENCY, "Control Surface HPF Rotary", M_CONTINUOUS_CONTROLLER_VALUE, true, true},
    {kCS, sSelector::P_HPF_IN, "Control Surface HPF In Switch", M_SWITCH_STATE, true, true},
    {kCS, sSelector::P_POLARITY, "Control Surface Polarity LED", M_LED_STATE, false, true},
    {SelectSwitch(1), M_SWITCH_STATE, kCS, sSelector::P_HPF_SELECT, false, true},
    {SelectSwitch(0), M_SWITCH_STATE, kCS, sSelector::P_GAIN_SELECT, false, true},
    {kCS, sSelector::P_GATE_THRESHOLD, "Control Surface Gate Threshold Rotary", M_CONTINUOUS_CONTROLLER_VALUE, true,
     false},
    {kCS, sSelector::P_GATE_IN, "Control Surface Gate In Switch", M_SWITCH_STATE, true, false},
    {SelectSwitch(2), M_SWITCH_STATE, kCS, sSelector::P_GATE_SELECT, false, false},
};

// Kept apart from kProcessingLinks so that the PEQ band links, whose names are built in a loop,
// can be queued between the two. The gain rotary's range row stands before its value row, the same
// order the band loop uses.
const sLink kProcessingLinksAfterBands[] = {
    {kCS, sSelector::P_PEQ_IN, "Control Surface PEQ In Switch", M_SWITCH_STATE, true, false},
    {SelectSwitch(3), M_SWITCH_STATE, kCS, sSelector::P_PEQ_SELECT, false, false},
    {kCS, sSelector::P_COMP_THRESHOLD, "Control Surface Comp Threshold Rotary", M_CONTINUOUS_CONTROLLER_VALUE, true,
     false},
    {kCS, sSelector::P_COMP_RATIO, "Control Surface Comp Ratio Gain Rotary - Child 01",
     M_CONTINUOUS_CONTROLLER_VALUE, true, false},
    {kCS, sSelector::P_COMP_GAIN_RANGE, "Control Surface Comp Ratio Gain Rotary - Child 02",
     M_CONTINUOUS_CONTROLLER_RANGE, false, false},
    {kCS, sSelector::P_COMP_GAIN, "Control Surface Comp Ratio Gain Rotary - Child 02", M_CONTINUOUS_CONTROLLER_VALUE,
     true, false},
    {kCS, sSelector::P_COMP_IN, "Control Surface Compressor In Switch", M_SWITCH_STATE, true, false},
    {SelectSwitch(4), M_SWITCH_STATE, kCS, sSelector::P_COMP_SELECT, false, false},
    {SelectSwitch(5), M_SWITCH_STATE, kCS, sSelector::P_ROUTING_SELECT, false, false},
};

// The position in this array is the band number given to PEQBand, so the order must match that
// numbering.
const char* const kBands[] = {"LF", "LM", "HM", "HF"};

// The system builder waits for a missing end and holds every later link behind it, so the metering links are
// queued only when this program has a metering repeater.
bool HasMeteringRepeater()
{
    // Looked up afresh on every call, so a repeater registered later is seen by later calls.
    return SurfaceLinks::EndExists(kRepeater);
}

// Makes links only: the unlink argument is fixed to false, so a table row cannot be taken away
// through here.
void Queue(const sLink& link, const std::string& cs)
{
    // Either end may be the repeater, as the last row of the bank and metering table sends the
    // selected strip to it. Wrapping the names in std::string compares their text; comparing the
    // bare pointers would not.
    if ((std::string(link.mSource) == kRepeater || std::string(link.mDestination) == kRepeater) &&
        !HasMeteringRepeater())
    {
        return;
    }
    const std::string source = *link.mSource ? link.mSource : cs;
    const std::string destination = *link.mDestination ? link.mDestination : cs;
    AddParameterLink(source.c_str(), link.mParameter, destination.c_str(), link.mMethod, link.mBothWays, false,
                     link.mInformNow);
}
} // namespace

bool SurfaceLinks::EndExists(const std::string& path)
{
    // A path with a slash is accepted without any lookup, since this unit's registry is asked only
    // about plain names. True therefore does not prove that the remote object exists.
    if (path.find('/') != std::string::npos)
    {
        return true;
    }
    // Without a registry router a local name counts as missing.
    return GetRegistryRouter() && GetRegistryRouter()->FindObject(path.c_str()) != nullptr;
}

// In the three main modes listed, the reading comes from the mono main's own mix channel: if its
// mix channel number were 18, the result would be P_MIX_METERS + 18. Any other mode falls back to
// P_CYCLE_END_METER.
UWORD SurfaceLinks::MonoMainMeter(const sMixerConfigurationSettings& mixer)
{
    const UBYTE mode = mixer.mMainMixMode;
    if (mode == MAIN_MIX_LR_MSUM || mode == MAIN_MIX_LR_M || mode == MAIN_MIX_LCR)
    {
        return static_cast<UWORD>(sMeters::P_MIX_METERS + mixer.GetNumberOfMixChannel(STRIP_MONO_MAIN, 2));
    }
    return sMeters::P_CYCLE_END_METER;
}

// Tests the same modes and adds the same channel number as MonoMainMeter, so that the bar and its
// peak LED follow one source. Change both together.
UWORD SurfaceLinks::MonoMainPeak(const sMixerConfigurationSettings& mixer)
{
    const UBYTE mode = mixer.mMainMixMode;
    if (mode == MAIN_MIX_LR_MSUM || mode == MAIN_MIX_LR_M || mode == MAIN_MIX_LCR)
    {
        return static_cast<UWORD>(sMeters::P_MIX_PEAKS + mixer.GetNumberOfMixChannel(STRIP_MONO_MAIN, 2));
    }
    return sMeters::P_CYCLE_END;
}

// The source parameters are derived from the configuration, so unlinking must be given the
// configuration the links were made with; after a change of main mode, unlink with the old one
// before linking with the new.
void SurfaceLinks::LinkMonoMain(const sMixerConfigurationSettings& mixer, bool unlink)
{
    if (!HasMeteringRepeater())
    {
        return;
    }
    AddParameterLink(kRepeater, MonoMainMeter(mixer), "Control Surface Main Meter Mono", M_METER_READING, false, unlink,
                     false);
    AddParameterLink(kRepeater, MonoMainPeak(mixer), "Control Surface PAFL Mono Peak LED", M_LED_STATE, false, unlink,
                     false);
}

void SurfaceLinks::LinkStageTwo(const std::string& unitPrefix, const sMixerConfigurationSettings& mixer)
{
    // Replaces the empty ends of all table rows, and is also the source of the band links below.
    const std::string cs = unitPrefix + ObjectName(OBJECT_CHANNEL_SELECTOR);
    for (size_t i = 0; i < 2; ++i)
    {
        Queue(kBankAndMeteringLinks[i], cs);
    }
    Queue(kBankAndMeteringLinks[2], cs);
    Queue(kBankAndMeteringLinks[3], cs);
    // Applies its own repeater check, so it is skipped under the same condition as the metering
    // rows around it.
    LinkMonoMain(mixer, false);
    for (size_t i = 4; i < sizeof kBankAndMeteringLinks / sizeof kBankAndMeteringLinks[0]; ++i)
    {
        Queue(kBankAndMeteringLinks[i], cs);
    }
    // These two sources carry the unit prefix but are not channel selector parameters, so they
    // cannot use the empty end of a table row.
    AddParameterLink((unitPrefix + ObjectName(OBJECT_DCA_LEVELS_AND_MUTES)).c_str(),
                     sDCALevelsAndMutesParameters::kAnyPAFL, "Control Surface PAFL LED", M_LED_STATE, false, false,
                     true);
    AddParameterLink((unitPrefix + ObjectName(OBJECT_CHANNEL_MAPPER)).c_str(),
                     sChannelMapperParameters::kTalkbackSurface, "Control Surface Talk Switch", M_SWITCH_STATE, true,
                     false, true);
    for (const sLink& link : kProcessingLinks)
    {
        Queue(link, cs);
    }
    char frequencyWidth[64];
    char child[80];
    char gain[64];
    for (int b = 0; b < 4; ++b)
    {
        // The longest name built here, with its child suffix, is 51 characters, so the buffers
        // have room; snprintf would cut a longer one, and the link would then name another object.
        std::snprintf(frequencyWidth, sizeof frequencyWidth, "Control Surface PEQ %s Freq Width Rotary", kBands[b]);
        std::snprintf(gain, sizeof gain, "Control Surface PEQ %s Gain Rotary", kBands[b]);
        // Each band has one double rotary with two children and a separate gain rotary. For band 0
        // this gives "Control Surface PEQ LF Freq Width Rotary - Child 02".
        std::snprintf(child, sizeof child, "%s - Child %02d", frequencyWidth, 2);
        AddParameterLink(cs.c_str(), sSelector::PEQBand(b, 0), child, M_CONTINUOUS_CONTROLLER_VALUE, true, false, false);
        // The buffer is reused for child 01, which serves the next two links: first its range,
        // then its value.
        std::snprintf(child, sizeof child, "%s - Child %02d", frequencyWidth, 1);
        AddParameterLink(cs.c_str(), sSelector::PEQBand(b, 3), child, M_CONTINUOUS_CONTROLLER_RANGE, false, false,
                         false);
        AddParameterLink(cs.c_str(), sSelector::PEQBand(b, 1), child, M_CONTINUOUS_CONTROLLER_VALUE, true, false, false);
        AddParameterLink(cs.c_str(), sSelector::PEQBand(b, 2), gain, M_CONTINUOUS_CONTROLLER_VALUE, true, false, false);
    }
    for (const sLink& link : kProcessingLinksAfterBands)
    {
        Queue(link, cs);
    }
}

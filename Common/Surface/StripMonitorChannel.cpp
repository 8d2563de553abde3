/*
 * Runs the surface strips that take no part in mix selection: the monitor strip, linked to the
 * engine in its constructor, and the placeholder strip, linked to nothing. Both let the base class
 * handle a connection or a selection first and then put the neutral controls of ShowNoMixControls
 * over whatever it showed, so that order has to stay. The monitor strip also keeps a patch label
 * worked out from the mapper, which is made again on construction, on a new mapper and when the
 * sources change.
 */
#include "Common/Surface/StripMonitorChannel.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/ConsoleParameters.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/PatchSourceMirror.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

namespace
{
// "Monitor Channel Name Colour Manager": the wedge's name and colour, then the IEM's.
constexpr UWORD kMonitorName = sNameColourParameters::kName;
// The wedge and the IEM share one name and colour object, so both ranges are indexed alike: offset
// 0 is the wedge, offset 1 the IEM.
constexpr UWORD kMonitorColour = sNameColourParameters::Colours(2);
using sMeters = sMeteringRepeaterParameters;
// The patch sources of the monitor mixes.
constexpr UBYTE kSourceWedge = 26;
constexpr UBYTE kSourceIEM = 29;
constexpr UBYTE kNoMixNumber = 255;

// What a position shows of a strip that takes part in no mix selection: no type text, no assign or pre
// indicator, a blank lower line, the rotaries at 0 and the fader at the strip's level.
void ShowNoMixControls(cChannelListener* listener, UWORD level)
{
    listener->SetMixTypeText(STRIP_NONE);
    listener->SetAssignIndicator(false);
    listener->SetFaderLevel(level);
    listener->SetLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    listener->SetGainRotaryValue(0);
    listener->SetPanRotaryValue(0);
    listener->SetCustomRotaryValue(0, 0);
    listener->SetCustomRotaryValue(1, 0);
    listener->SetPreIndicator(false);
}
} // namespace

// The strip number is 0 for both kinds, since there is one strip of each. The base constructor
// sets the type and the initializer list the mapper, and UpdateSourceText in the body depends on
// both.
cStripMonitorChannel::cStripMonitorChannel(eChannelStripType type, cStripHost* manager,
                                           const std::string& unitPrefix, IcPatchSourceMirror* mapper)
    : cChannelStripControl(type == STRIP_MONO_WEDGE ? "Surface Strip, Mix Channel Mono Wedge 01"
                                                    : "Surface Strip, Mix Channel Stereo IEM 01",
                           type, 0, manager)
    , mMapper(mapper)
{
    mUnitPrefix = unitPrefix;
    mMixNumber = kNoMixNumber;
    mStereo = type == STRIP_STEREO_IEM;
    UpdateSourceText();
    const bool wedge = IsWedge();
    const char* strip = GetName();
    const std::string mixer = unitPrefix + ObjectName(OBJECT_MONITOR_MIXER);
    const std::string names = unitPrefix + ObjectName(OBJECT_MONITOR_NAME_COLOURS);
    // The recorded links of level and mute, for those who read them.
    mMixerLinks.mMixer = mixer;
    // The choices are kept in mMixerLinks first and the links below are made from them, so the
    // record and the real links can't drift apart.
    mMixerLinks.mLevel = wedge ? sMonitorMixerParameters::kWedgeLevel : sMonitorMixerParameters::kIEMLevel;
    mMixerLinks.mMute = wedge ? sMonitorMixerParameters::kWedgeMute : sMonitorMixerParameters::kIEMMute;
    AddParameterLink(mixer.c_str(), mMixerLinks.mLevel, strip, kLevel, true, false, true);
    AddParameterLink(mixer.c_str(), mMixerLinks.mMute, strip, kMute, true, false, true);
    AddParameterLink(names.c_str(), static_cast<UWORD>(kMonitorColour + (wedge ? 0 : 1)), strip, kColour, false, false,
                     true);
    AddParameterLink(names.c_str(), static_cast<UWORD>(kMonitorName + (wedge ? 0 : 1)), strip, kName, false, false,
                     true);
    const char* repeater = sConsoleObjectNames::kMeteringRepeater;
    AddParameterLink(repeater, wedge ? sMeters::P_WEDGE_METER : sMeters::P_MAIN_LEFT_METER, strip, kMeterLeft, false,
                     false, false);
    AddParameterLink(repeater, wedge ? sMeters::P_WEDGE_PEAK : sMeters::P_PAFL_LEFT_PEAK, strip, kPeakLeft, false,
                     false, true);
    // The mono wedge has one meter side and is finished here; the stereo IEM needs the right meter
    // and peak as well.
    if (!wedge)
    {
        AddParameterLink(repeater, sMeters::P_MAIN_RIGHT_METER, strip, kMeterRight, false, false, false);
        AddParameterLink(repeater, sMeters::P_PAFL_RIGHT_PEAK, strip, kPeakRight, false, false, true);
    }
}

cStripMonitorChannel::~cStripMonitorChannel() = default;

// A null mapper is accepted and turns the label back to "NotAs". The label alone is remade here;
// the display name is refreshed in SourcesChanged.
void cStripMonitorChannel::SetChannelMapper(IcPatchSourceMirror* mapper)
{
    mMapper = mapper;
    UpdateSourceText();
}

void cStripMonitorChannel::UpdateSourceText()
{
    // The default is written first, so each path below that finds no usable output can simply
    // leave it standing.
    std::snprintf(mPatchLabel, sizeof mPatchLabel, "NotAs");
    if (!mMapper)
    {
        return;
    }
    const UBYTE source = IsWedge() ? kSourceWedge : kSourceIEM;
    const char* slash = IsWedge() ? "" : "/";
    // Outputs are numbered below 64, so every label fits its 5 characters.
    char label[16];
    // A negative result means the mix is not patched there. The Rivlo outputs are asked first and
    // win when the mix is patched to a local output too.
    const int output = mMapper->FindOutput(PATCH_EVENT_RIVLO_OUTPUTS, source, 0);
    if (output >= 0)
    {
        // Outputs 0 to 19 read "S-1" to "S-20" and the numbering starts again at "M-1" from 20, so
        // output 25 of an IEM gives "M-6/".
        if (output < 20)
        {
            std::snprintf(label, sizeof label, "S-%d%s", output + 1, slash);
        }
        else
        {
            std::snprintf(label, sizeof label, "M-%d%s", output - 19, slash);
        }
        std::snprintf(mPatchLabel, sizeof mPatchLabel, "%.5s", label);
        return;
    }
    const int local = mMapper->FindOutput(PATCH_EVENT_LOCAL_OUTPUTS, source, 0);
    // Local outputs 0 to 9 carry on after the twenty "S-" numbers above, so local 0 reads "S-21"
    // and local 9 "S-30". Outputs 10 to 21 match neither branch and keep "NotAs".
    if (local >= 0 && local <= 9)
    {
        std::snprintf(label, sizeof label, "S-%d%s", local + 21, slash);
        std::snprintf(mPatchLabel, sizeof mPatchLabel, "%.5s", label);
    }
    else if (local >= 22)
    {
        std::snprintf(mPatchLabel, sizeof mPatchLabel, "USB");
    }
}

void cStripMonitorChannel::SourcesChanged()
{
    UpdateSourceText();
    RefreshDisplayName();
}

// A null argument means all connected positions. The flag is set before anything is shown, and the
// level is copied so that the lambda captures a plain value.
void cStripMonitorChannel::ShowOwnLevelOnly(cChannelListener* only)
{
    mFaderShowsOwnLevel = true;
    const UWORD level = mLevel;
    if (only)
    {
        ShowNoMixControls(only, level);
    }
    else
    {
        ForEachPosition(nullptr, [level](cChannelListener* listener) { ShowNoMixControls(listener, level); });
    }
}

void cStripMonitorChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    cChannelStripControl::SelectMixChannel(type, number, busIndex);
    // The base class has already taken the selection when an out-of-range type is caught here; the
    // positions then keep what they showed.
    if (type > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
        return;
    }
    ShowOwnLevelOnly(nullptr);
}

// The check is made on the stored selection, as no new one arrives with a connection. The name is
// sent in either case, so a position is never left without it.
void cStripMonitorChannel::Connect(cChannelListener* listener)
{
    cChannelStripControl::Connect(listener);
    if (mSelectedMixType > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
    }
    else
    {
        ShowOwnLevelOnly(listener);
    }
    listener->SetName(GetDisplayName());
}

// The selected mix isn't looked at: the gain goes straight to the strip's own level, matching what
// ShowOwnLevelOnly puts on the fader.
void cStripMonitorChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    SetFaderLevel(gain);
    ShowLevelText(listener, gain);
    InformFaderLevel(listener, gain);
}

// Nothing is stored or sent. The LED is put out again in case the press lit it, and a null
// listener is allowed.
void cStripMonitorChannel::PAFLSwitchChanged(UBYTE value, cChannelListener* listener)
{
    (void)value;
    if (listener)
    {
        listener->SetPAFLLED(0);
    }
}

void cStripMonitorChannel::SafeSwitchChanged(UBYTE value, cChannelListener* listener)
{
    (void)value;
    if (listener)
    {
        listener->SetMixLED(0);
    }
}

cStripUnusedChannel::cStripUnusedChannel(cStripHost* manager)
    : cChannelStripControl("Surface Strip, Unused Channel", STRIP_NONE, 0, manager)
{
}

cStripUnusedChannel::~cStripUnusedChannel() = default;

// Works like ShowOwnLevelOnly but clears mFaderShowsOwnLevel, although the fader is still placed
// at the stored level.
void cStripUnusedChannel::Blank(cChannelListener* only)
{
    mFaderShowsOwnLevel = false;
    const UWORD level = mLevel;
    if (only)
    {
        ShowNoMixControls(only, level);
    }
    else
    {
        ForEachPosition(nullptr, [level](cChannelListener* listener) { ShowNoMixControls(listener, level); });
    }
}

void cStripUnusedChannel::Connect(cChannelListener* listener)
{
    cChannelStripControl::Connect(listener);
    Blank(listener);
    listener->SetName("");
}

// The base class still records the selection, then all positions are blanked again because its
// handling may have changed them.
void cStripUnusedChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    cChannelStripControl::SelectMixChannel(type, number, busIndex);
    Blank(nullptr);
}

// The press is dropped without touching any mute state; just the LED of the pressing position is
// reset.
void cStripUnusedChannel::MuteSwitchChanged(UBYTE value, cChannelListener* listener)
{
    (void)value;
    if (listener)
    {
        listener->SetMuteLED(0);
    }
}

void cStripUnusedChannel::PAFLSwitchChanged(UBYTE value, cChannelListener* listener)
{
    (void)value;
    if (listener)
    {
        listener->SetPAFLLED(0);
    }
}

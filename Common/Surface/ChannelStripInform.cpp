// What a strip passes on to the positions that show it, and the value texts it shows at one of them.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/StripValueTexts.h"

// Spreads a strip's changed values over the positions that show it, with ForEachPosition making
// one listener call for each position. Where a method takes an except listener, it hands it to
// ForEachPosition, so that the position a change came from can be left out; the indicators, meter
// and lower line go out with nullptr instead. The methods mostly send what they are given and
// leave the keeping of values to their callers. The Show...Text methods differ in that they write
// to one listener, and only while the manager displays parameter values.
void cChannelStripControl::InformFaderLevel(cChannelListener* except, UWORD level)
{
    if (mManager && mManager->IsAlternativeViewOn() && mManager->GetAlternativeViewMode() == 1)
    {
        // The new level's text, not the one of the faders that have yet to move.
        char text[StripValueTexts::kTextSize];
        StripValueTexts::LevelText(level, text, sizeof text);
        // The name line goes to every position, also to the excepted one: its fader already stands
        // at the level, but its text does not. The buffer is local, so the pointer is valid only
        // during these calls.
        ForEachPosition(nullptr, [&text](cChannelListener* listener) { listener->SetName(text); });
    }
    ForEachPosition(except, [level](cChannelListener* listener) { listener->SetFaderLevel(level); });
}

void cChannelStripControl::InformMute(cChannelListener* except, UBYTE mute)
{
    ForEachPosition(except, [mute](cChannelListener* listener) { listener->SetMuteLED(mute); });
}

void cChannelStripControl::InformPAFL(cChannelListener* except, UBYTE pafl)
{
    ForEachPosition(except, [pafl](cChannelListener* listener) { listener->SetPAFLLED(pafl); });
}

void cChannelStripControl::InformMixSwitchLED(cChannelListener* except, UBYTE on)
{
    ForEachPosition(except, [on](cChannelListener* listener) { listener->SetMixLED(on); });
}

void cChannelStripControl::InformGainRotaryValue(cChannelListener* except, UWORD value)
{
    ForEachPosition(except, [value](cChannelListener* listener) { listener->SetGainRotaryValue(value); });
}

void cChannelStripControl::InformPanRotaryValue(cChannelListener* except, UWORD value)
{
    ForEachPosition(except, [value](cChannelListener* listener) { listener->SetPanRotaryValue(value); });
}

void cChannelStripControl::InformMixAssign(UBYTE on)
{
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetAssignIndicator(on != 0); });
}

void cChannelStripControl::InformSafe(UBYTE on)
{
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetSafeIndicator(on != 0); });
}

// Unlike its neighbours this also keeps the value, in mAnyDCA, so callers need not store it first.
void cChannelStripControl::InformAnyDCA(UBYTE on)
{
    mAnyDCA = on;
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetAnyDCAIndicator(on != 0); });
}

// The flag is narrowed to a bool for the listener, so any value other than 0 lights the LED.
// InformMute passes its byte on unchanged instead.
void cChannelStripControl::InformDCAMute(UBYTE on)
{
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetDCAMuteLED(on != 0); });
}

// Takes no argument and reads mColour, so the new colour has to be stored before the call.
void cChannelStripControl::InformColour()
{
    const UBYTE colour = mColour;
    ForEachPosition(nullptr, [colour](cChannelListener* listener) { listener->SetColour(colour); });
}

void cChannelStripControl::InformStereo(UBYTE on)
{
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetStereoIndicator(on != 0); });
}

void cChannelStripControl::InformMeter(SWORD level)
{
    ForEachPosition(nullptr, [level](cChannelListener* listener) { listener->SetMeter(level, false); });
}

void cChannelStripControl::InformPeak(UBYTE on)
{
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetPeak(on != 0); });
}

void cChannelStripControl::ShowLowerDisplay(UBYTE type, UBYTE value)
{
    ForEachPosition(nullptr, [type, value](cChannelListener* listener) { listener->SetLowerDisplay(type, value); });
}

// Asks GetDisplayName for the text instead of sending mName directly, so call this again whenever
// something that text depends on has changed.
void cChannelStripControl::RefreshDisplayName()
{
    const char* name = GetDisplayName();
    ForEachPosition(nullptr, [name](cChannelListener* listener) { listener->SetName(name); });
}

// Does nothing without a listener or a manager, so callers can pass a null listener when no single
// position caused the change.
void cChannelStripControl::ShowLevelText(cChannelListener* listener, UWORD gain)
{
    if (listener && mManager && mManager->DisplaysParameterValues())
    {
        char text[StripValueTexts::kTextSize];
        StripValueTexts::LevelText(gain, text, sizeof text);
        listener->ShowTemporaryText(text, nullptr);
    }
}

void cChannelStripControl::ShowPanText(cChannelListener* listener, UWORD pan)
{
    if (listener && mManager && mManager->DisplaysParameterValues())
    {
        char text[StripValueTexts::kTextSize];
        StripValueTexts::PanText(pan, text, sizeof text);
        listener->ShowTemporaryText(text, nullptr);
    }
}

void cChannelStripControl::ShowFrequencyText(cChannelListener* listener, UWORD code)
{
    if (listener && mManager && mManager->DisplaysParameterValues())
    {
        char text[StripValueTexts::kTextSize];
        StripValueTexts::FrequencyText(code, text, sizeof text);
        listener->ShowTemporaryText(text, nullptr);
    }
}

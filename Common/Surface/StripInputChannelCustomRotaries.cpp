// The input strip's custom rotaries: mode 1 the direct-output level, 2 the send to the rotary's own aux or FX
// send, 3 the high-pass frequency, 4 the compressor threshold, 5 the send to the selected aux or FX send. Levels
// draw the send-level bar, the frequency and the threshold the custom-value bar.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripInputChannel.h"
#include "Common/Surface/StripValueTexts.h"

// Answers kBuses for "no bus" where SelectedBus answers -1, because the result is unsigned.
// Callers must test it against kBuses before indexing.
UBYTE cStripInputChannel::CustomRotaryBus(UBYTE id) const
{
    if (CustomRotaryMode(id) == kCustomModeOwnMixSend)
    {
        const eChannelStripType type = CustomRotaryTargetType(id);
        const UBYTE number = CustomRotaryTargetNumber(id);
        // The target is the rotary's own setting, so its type and existence are checked here; the
        // selected mix plays no part in this mode.
        if (type < STRIP_MONO_AUX || type > STRIP_STEREO_FX_SEND || !mLinkedMixer.DoesMixChannelExist(type, number))
        {
            return kBuses;
        }
        const UBYTE bus = mLinkedMixer.GetBusNumberForMix(type, number);
        return bus < kBuses ? bus : kBuses;
    }
    if (CustomRotaryMode(id) == kCustomModeSelectedMixSend && SelectedIsSend())
    {
        return static_cast<UBYTE>(SelectedBus());
    }
    return kBuses;
}

// Starts from the send-level range and bar, and the level modes return with those. High-pass and
// compressor set their own range and leave by break, to reach the lines that switch to the
// custom-value bar.
bool cStripInputChannel::CustomRotaryReading(UBYTE id, sCustomReading* reading) const
{
    reading->lower = kSendLevelLow;
    reading->upper = kSendLevelHigh;
    reading->levelType = true;
    reading->barType = cChannelListener::LOWER_SEND_LEVEL;
    switch (CustomRotaryMode(id))
    {
    case kCustomModeDirectOutput:
        reading->value = mDirectOutputLevel;
        return true;
    case kCustomModeOwnMixSend:
    case kCustomModeSelectedMixSend:
    {
        const UBYTE bus = CustomRotaryBus(id);
        reading->value = bus < kBuses ? mSendLevel[bus] : 0;
        // Without a bus the result is false and the value 0, but range and bar type are filled in;
        // CustomRotaryModeChanged relies on that.
        return bus < kBuses;
    }
    case kCustomModeHighPass:
        reading->value = mHighPassFrequency;
        reading->lower = kHighPassCodeLow;
        reading->upper = kHighPassCodeHigh;
        break;
    case kCustomModeCompressor:
        reading->value = mCompressorThreshold;
        reading->lower = kCompressorValueLow;
        reading->upper = kCompressorValueHigh;
        break;
    default:
        return false;
    }
    reading->levelType = false;
    reading->barType = cChannelListener::LOWER_CUSTOM_VALUE;
    return true;
}

UBYTE cStripInputChannel::CustomReadingBar(const sCustomReading& reading, UWORD value)
{
    return StripValueTexts::BarValue(value, reading.lower, reading.upper, reading.levelType);
}

// False means that the line was left alone; a blanked line still counts as shown.
bool cStripInputChannel::ShowCustomLowerDisplay(UBYTE id)
{
    sCustomReading reading;
    if (CustomRotaryReading(id, &reading))
    {
        ShowLowerDisplay(reading.barType, CustomReadingBar(reading, reading.value));
        return true;
    }
    // Mode 5 without a selected aux or FX send leaves the lower line as it is.
    if (CustomRotaryMode(id) == kCustomModeSelectedMixSend)
    {
        return false;
    }
    ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    return true;
}

void cStripInputChannel::CustomRotaryModeChanged(UBYTE id)
{
    if (id > 1)
    {
        return;
    }
    sCustomReading reading;
    const bool known = CustomRotaryReading(id, &reading);
    // The range goes out even when there is no value: mode 5 without a selected send gets it now,
    // because ShowSelectedSendOnCustomRotaries later sends just the value.
    if (CustomRotaryMode(id) >= 1 && CustomRotaryMode(id) <= 5)
    {
        InformCustomRotaryRange(id, reading.lower, reading.upper, reading.levelType);
    }
    if (known)
    {
        InformCustomRotaryValue(id, nullptr, reading.value);
    }
    if (CustomRotaryOnDisplay(id))
    {
        ShowCustomLowerDisplay(id);
    }
}

void cStripInputChannel::ConnectCustomRotaries(cChannelListener* listener)
{
    for (UBYTE id = 0; id < 2; ++id)
    {
        sCustomReading reading;
        const bool known = CustomRotaryReading(id, &reading);
        if (CustomRotaryMode(id) >= 1 && CustomRotaryMode(id) <= 5)
        {
            listener->SetCustomRotaryRange(id, reading.lower, reading.upper, reading.levelType);
        }
        if (known)
        {
            listener->SetCustomRotaryValue(id, reading.value);
        }
    }
}

void cStripInputChannel::CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener)
{
    if (id > 1)
    {
        return;
    }
    InformCustomRotaryValue(id, listener, value);
    const UBYTE mode = CustomRotaryMode(id);
    sCustomReading reading;
    // Taken for its range and bar type; its value is the one from before the turn, so the bar
    // below is drawn from the argument.
    CustomRotaryReading(id, &reading);
    switch (mode)
    {
    case kCustomModeDirectOutput:
        SetDirectOutputLevel(value);
        break;
    case kCustomModeOwnMixSend:
    case kCustomModeSelectedMixSend:
    {
        const UBYTE bus = CustomRotaryBus(id);
        if (bus >= kBuses)
        {
            return;
        }
        SetMixSendLevel(value, bus);
        ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL, SendLevelBar(value));
        ShowLevelText(listener, value);
        // Passing id leaves out the turned rotary, but the other one and the fader follow when
        // they control the same bus. If rotary 0 has its own send on bus 4 and that mix is also
        // selected, a rotary 1 in mode 5 moves along.
        FollowSendLevel(bus, value, id);
        return;
    }
    case kCustomModeHighPass:
        SetHighPassFrequency(value);
        break;
    case kCustomModeCompressor:
        SetCompressorThreshold(value);
        break;
    default:
        return;
    }
    ShowLowerDisplay(reading.barType, CustomReadingBar(reading, value));
    if (mode == kCustomModeHighPass)
    {
        ShowFrequencyText(listener, value);
    }
    else
    {
        ShowLevelText(listener, value);
    }
    InformOtherCustomRotary(id, mode, value);
}

// except is a rotary id, and a value of 2 or more leaves out neither.
void cStripInputChannel::FollowSendLevel(UBYTE bus, UWORD value, UBYTE except)
{
    for (UBYTE id = 0; id < 2; ++id)
    {
        if (id == except || CustomRotaryBus(id) != bus)
        {
            continue;
        }
        InformCustomRotaryValue(id, nullptr, value);
        if (CustomRotaryOnDisplay(id))
        {
            ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL, SendLevelBar(value));
        }
    }
    // SelectedBus also answers for groups, hence the SelectedIsSend test; with sends on rotaries
    // the fader shows the strip's own level and must not follow.
    if (static_cast<int>(bus) == SelectedBus() && SelectedIsSend() && !SendsOnRotariesForSelected())
    {
        InformFaderLevel(nullptr, value);
    }
}

// Both rotaries may be in the same mode, so the loop doesn't stop at the first match. The argument
// carries the value; the reading supplies range and bar type.
void cStripInputChannel::FollowCustomParameter(UBYTE mode, UWORD value)
{
    for (UBYTE id = 0; id < 2; ++id)
    {
        sCustomReading reading;
        if (CustomRotaryMode(id) != mode || !CustomRotaryReading(id, &reading))
        {
            continue;
        }
        InformCustomRotaryValue(id, nullptr, value);
        if (CustomRotaryOnDisplay(id))
        {
            ShowLowerDisplay(reading.barType, CustomReadingBar(reading, value));
        }
    }
}

// Serves a change of selection, which affects just the rotaries in mode 5.
void cStripInputChannel::ShowSelectedSendOnCustomRotaries()
{
    for (UBYTE id = 0; id < 2; ++id)
    {
        if (CustomRotaryMode(id) != kCustomModeSelectedMixSend)
        {
            continue;
        }
        const UBYTE bus = CustomRotaryBus(id);
        // With no send selected the rotary keeps its last value, while the lower line goes blank;
        // ShowCustomLowerDisplay leaves the line as it is in that case.
        if (bus < kBuses)
        {
            InformCustomRotaryValue(id, nullptr, mSendLevel[bus]);
        }
        if (CustomRotaryOnDisplay(id))
        {
            ShowLowerDisplay(bus < kBuses ? cChannelListener::LOWER_SEND_LEVEL : cChannelListener::LOWER_BLANK,
                             bus < kBuses ? SendLevelBar(mSendLevel[bus]) : 0);
        }
    }
}

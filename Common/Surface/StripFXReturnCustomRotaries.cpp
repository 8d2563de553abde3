// The FX return strip's custom rotaries: mode 2 the send to the rotary's own aux or FX send, mode 5 the send to
// the selected one, with their bars (mode 2's over the whole level, mode 5's with the level flag).
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripFXReturnChannel.h"
#include "Common/Surface/StripValueTexts.h"

// Resolves which send level each of the two custom rotaries stands for and keeps that level, its
// bar and the faders in step. CustomRotaryBus finds the bus for a rotary in mode 2, and kBuses
// stands for "no bus" throughout. In mode 5 the selected bus index is used instead, provided a
// send is selected. Both modes work on the same stored send levels, so a move on one rotary has to
// be shown on the other when they share a bus.
UBYTE cStripFXReturnChannel::CustomRotaryBus(UBYTE id) const
{
    if (!mManager || CustomRotaryMode(id) != kCustomModeOwnMixSend)
    {
        return kBuses;
    }
    const eChannelStripType type = CustomRotaryTargetType(id);
    if (type < STRIP_MONO_AUX || type > STRIP_STEREO_FX_SEND)
    {
        return kBuses;
    }
    const UBYTE bus = mManager->GetMixerConfiguration().GetBusNumberForMix(type, CustomRotaryTargetNumber(id));
    return bus < kBuses ? bus : kBuses;
}

bool cStripFXReturnChannel::CustomRotaryBar(UBYTE* type, UBYTE* bar) const
{
    const UBYTE function = EncoderFunction();
    if (function != 2 && function != 3)
    {
        return false;
    }
    // Encoder function 2 is rotary 0 and function 3 is rotary 1.
    const UBYTE id = static_cast<UBYTE>(function - 2);
    const UBYTE mode = CustomRotaryMode(id);
    *type = cChannelListener::LOWER_BLANK;
    *bar = 0;
    if (mode == kCustomModeOwnMixSend)
    {
        const UBYTE bus = CustomRotaryBus(id);
        if (bus < kBuses)
        {
            *type = cChannelListener::LOWER_SEND_LEVEL;
            *bar = StripValueTexts::BarValue(mSendLevels[bus], kSendLevelLow, kSendLevelHigh, false);
        }
        // A rotary whose target has no bus still answers true, with the blank type and bar 0, so
        // that the caller draws a blank instead of leaving an older bar standing.
        return true;
    }
    if (mode == kCustomModeSelectedMixSend)
    {
        if (!IsSendSelected() || mSelectedBusIndex >= kBuses)
        {
            // With no selected send the answer is false, and CustomRotaryModeChanged then leaves
            // the lower display as it is.
            return false;
        }
        *type = cChannelListener::LOWER_SEND_LEVEL;
        *bar = SendLevelBar(mSendLevels[mSelectedBusIndex]);
    }
    return true;
}

void cStripFXReturnChannel::ShowSendOnCustomRotaries(UBYTE b, UWORD level)
{
    const bool selected = IsSendSelected() && mSelectedBusIndex == b;
    for (UBYTE id = 0; id < 2; ++id)
    {
        const UBYTE mode = CustomRotaryMode(id);
        const bool own = mode == kCustomModeOwnMixSend && CustomRotaryBus(id) == b;
        // One rotary can match by its own bus and the other by the selection, so both are checked
        // and each gets the bar style of its own mode.
        if (!own && !(mode == kCustomModeSelectedMixSend && selected))
        {
            continue;
        }
        InformCustomRotaryValue(id, nullptr, level);
        if (CustomRotaryOnDisplay(id))
        {
            ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL,
                             StripValueTexts::BarValue(level, kSendLevelLow, kSendLevelHigh, !own));
        }
    }
}

void cStripFXReturnChannel::CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener)
{
    if (id > 1)
    {
        return;
    }
    InformCustomRotaryValue(id, listener, value);
    const UBYTE mode = CustomRotaryMode(id);
    const UBYTE other = static_cast<UBYTE>(1 - id);
    UBYTE bus = kBuses;
    bool own = false;
    if (mode == kCustomModeOwnMixSend)
    {
        bus = CustomRotaryBus(id);
        own = true;
    }
    else if (mode == kCustomModeSelectedMixSend && IsSendSelected())
    {
        bus = mSelectedBusIndex;
    }
    // Mode 2 without a bus, mode 5 without a selected send and the other modes end here: the
    // rotary's value has been passed on above, but no send level changes.
    if (bus >= kBuses)
    {
        return;
    }
    SetMixSendLevel(value, bus);
    ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL,
                     StripValueTexts::BarValue(value, kSendLevelLow, kSendLevelHigh, !own));
    ShowLevelText(listener, value);
    // For a rotary in mode 2 the bus index alone is not enough to count as the selected send; its
    // target type must match the selected type as well.
    const bool selected = IsSendSelected() && bus == mSelectedBusIndex &&
                          (!own || CustomRotaryTargetType(id) == mSelectedMixType);
    const UBYTE otherMode = CustomRotaryMode(other);
    if ((otherMode == kCustomModeOwnMixSend && CustomRotaryBus(other) == bus) ||
        (otherMode == kCustomModeSelectedMixSend && selected))
    {
        InformCustomRotaryValue(other, nullptr, value);
    }
    // The faders follow the selected send only while that mix's sends are not on the rotaries.
    if (selected && !IsSendOnRotaries(mSelectedMixType, mSelectedMixNumber))
    {
        InformFaderLevel(nullptr, value);
    }
}

void cStripFXReturnChannel::CustomRotaryModeChanged(UBYTE id)
{
    if (id > 1)
    {
        return;
    }
    const UBYTE mode = CustomRotaryMode(id);
    const bool shown = CustomRotaryOnDisplay(id);
    if (mode == kCustomModeOwnMixSend || mode == kCustomModeSelectedMixSend)
    {
        // A rotary in mode 2 gets its range here as well, so that it is right before the next connection.
        InformCustomRotaryRange(id, kSendLevelLow, kSendLevelHigh, mode == kCustomModeSelectedMixSend);
        const UBYTE bus = mode == kCustomModeOwnMixSend ? CustomRotaryBus(id)
                                                  : (IsSendSelected() ? mSelectedBusIndex : kBuses);
        if (bus < kBuses)
        {
            InformCustomRotaryValue(id, nullptr, mSendLevels[bus]);
        }
    }
    UBYTE type = 0;
    UBYTE bar = 0;
    if (shown && CustomRotaryBar(&type, &bar))
    {
        ShowLowerDisplay(type, bar);
    }
}

void cStripFXReturnChannel::ConnectCustomRotaries(cChannelListener* listener)
{
    for (UBYTE id = 0; id < 2; ++id)
    {
        const UBYTE mode = CustomRotaryMode(id);
        if (mode != kCustomModeOwnMixSend && mode != kCustomModeSelectedMixSend)
        {
            continue;
        }
        listener->SetCustomRotaryRange(id, kSendLevelLow, kSendLevelHigh, mode == kCustomModeSelectedMixSend);
        // The bus is chosen as in CustomRotaryModeChanged, but range and value go only to the
        // connecting listener.
        const UBYTE bus = mode == kCustomModeOwnMixSend ? CustomRotaryBus(id)
                                                  : (IsSendSelected() ? mSelectedBusIndex : kBuses);
        if (bus < kBuses)
        {
            listener->SetCustomRotaryValue(id, mSendLevels[bus]);
        }
    }
}

// The group strip's custom rotaries: mode 2 the send to the rotary's own aux, mode 5 the send to the selected aux,
// both with the send level's bar; the compressor and the selected matrix's send as on every mix strip.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripGroupChannel.h"

UBYTE cStripGroupChannel::CustomRotaryAux(UBYTE id) const
{
    if (CustomRotaryMode(id) != kCustomModeOwnMixSend)
    {
        return kAuxEntries;
    }
    const eChannelStripType type = CustomRotaryTargetType(id);
    if (type != STRIP_MONO_AUX && type != STRIP_STEREO_AUX)
    {
        // An FX send (or any other mix) has no send from a group.
        return kAuxEntries;
    }
    const UBYTE m = mMixer.GetNumberOfMixChannel(type, CustomRotaryTargetNumber(id));
    return m < kAuxEntries ? m : kAuxEntries;
}

bool cStripGroupChannel::IsAuxSelected(UBYTE m) const
{
    UBYTE selected = 0;
    return SelectedAux(&selected) && selected == m;
}

bool cStripGroupChannel::SelectedSourceSendLevel(UWORD* level) const
{
    UBYTE m = 0;
    if (!SelectedAux(&m))
    {
        return false;
    }
    *level = mAuxSends[m].mLevel;
    return true;
}

void cStripGroupChannel::SetSelectedSourceSendLevel(UWORD level)
{
    UBYTE m = 0;
    if (SelectedAux(&m))
    {
        SetAuxSendLevel(m, level);
    }
}

void cStripGroupChannel::SetAuxSendLevel(UBYTE m, UWORD level)
{
    if (m < kAuxEntries)
    {
        mAuxSends[m].mLevel = level;
        InformOwnUWORD(static_cast<UWORD>(kAuxSendLevel + m), level);
    }
}

void cStripGroupChannel::ShowAuxSendOnCustomRotaries(UBYTE m, UWORD level, UBYTE skip)
{
    const bool selected = IsAuxSelected(m);
    for (UBYTE id = 0; id < 2; ++id)
    {
        if (id == skip)
        {
            continue;
        }
        const UBYTE mode = CustomRotaryMode(id);
        if (!(CustomRotaryAux(id) == m || (mode == kCustomModeSelectedMixSend && selected)))
        {
            continue;
        }
        InformCustomRotaryValue(id, nullptr, level);
        if (CustomRotaryOnDisplay(id))
        {
            ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL, SendLevelBar(level));
        }
    }
}

bool cStripGroupChannel::ShowOwnMixRotaryBar(cChannelListener* listener)
{
    const UBYTE function = EncoderFunction();
    if (function != 2 && function != 3)
    {
        return false;
    }
    const auto id = static_cast<UBYTE>(function - 2);
    if (CustomRotaryMode(id) != kCustomModeOwnMixSend)
    {
        return false;
    }
    const UBYTE m = CustomRotaryAux(id);
    const UBYTE type = m < kAuxEntries ? cChannelListener::LOWER_SEND_LEVEL : cChannelListener::LOWER_BLANK;
    const UBYTE bar = m < kAuxEntries ? SendLevelBar(mAuxSends[m].mLevel) : 0;
    ForOneOrEveryPosition(listener, [type, bar](cChannelListener* position) { position->SetLowerDisplay(type, bar); });
    return true;
}

void cStripGroupChannel::ConnectOwnMixRotaries(cChannelListener* listener)
{
    for (UBYTE id = 0; id < 2; ++id)
    {
        const UBYTE m = CustomRotaryAux(id);
        if (m < kAuxEntries)
        {
            listener->SetCustomRotaryRange(id, kSendLevelLow, kSendLevelHigh, true);
            listener->SetCustomRotaryValue(id, mAuxSends[m].mLevel);
        }
    }
    ShowOwnMixRotaryBar(listener);
}

void cStripGroupChannel::CustomRotaryModeChanged(UBYTE id)
{
    if (id > 1)
    {
        return;
    }
    if (CustomRotaryMode(id) != kCustomModeOwnMixSend)
    {
        // Mode 5 takes the send to the selected aux through the mix strip's selected-source send.
        cMixStrip::CustomRotaryModeChanged(id);
        return;
    }
    const UBYTE m = CustomRotaryAux(id);
    if (m < kAuxEntries)
    {
        InformCustomRotaryRange(id, kSendLevelLow, kSendLevelHigh, true);
        InformCustomRotaryValue(id, nullptr, mAuxSends[m].mLevel);
    }
    if (CustomRotaryOnDisplay(id))
    {
        ShowOwnMixRotaryBar(nullptr);
    }
}

void cStripGroupChannel::CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener)
{
    if (id > 1)
    {
        return;
    }
    const UBYTE mode = CustomRotaryMode(id);
    UBYTE m = kAuxEntries;
    if (mode == kCustomModeOwnMixSend)
    {
        m = CustomRotaryAux(id);
        InformCustomRotaryValue(id, listener, value);
        if (m >= kAuxEntries)
        {
            // A rotary whose mix is an FX send or no mix at all turns nothing.
            return;
        }
    }
    else if (mode != kCustomModeSelectedMixSend || !SelectedAux(&m))
    {
        cMixStrip::CustomRotaryMoved(id, value, listener);
        return;
    }
    else
    {
        InformCustomRotaryValue(id, listener, value);
    }
    SetAuxSendLevel(m, value);
    ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL, SendLevelBar(value));
    ShowLevelText(listener, value);
    // The other rotary on the same send follows; while that aux is selected so do the faders, unless its sends
    // are on the rotaries.
    ShowAuxSendOnCustomRotaries(m, value, id);
    if (IsAuxSelected(m) && !SendsOnRotariesForSelectedMix())
    {
        InformFaderLevel(nullptr, value);
    }
}

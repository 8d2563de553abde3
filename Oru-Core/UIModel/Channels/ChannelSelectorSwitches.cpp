// The channel selector's select switches with the monitor feed they drive, and its answers to new listeners.

#include "Oru-Core/UIModel/Channels/ChannelSelector.h"

#include "KivNet/Core/LogRoutines.h"

using namespace ChannelSelectorMap;

// ---- Select switches and the monitor feed ----

void cChannelSelector::SelectSwitch(UWORD selected, const cKivNetMessage* message)
{
    // Byte 0 is read right below, so a message shorter than one byte is dropped here: nothing
    // reaches the monitor feed or the listeners.
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE value = message->GetUBYTE(0);
    switch (selected)
    {
    case SEL_GAIN_SELECT:
        GainSwitch(message, value);
        return;
    case SEL_PREAMP_SELECT:
        SendSelectSwitchToMonitor(value, 2);
        InformListeners(message);
        mMessages.InformUBYTE(Method(SEL_INDICATION_PREAMP), value);
        return;
    case SEL_TRIM_SELECT:
        SendSelectSwitchToMonitor(value, 3);
        InformListeners(message);
        mMessages.InformUBYTE(Method(SEL_INDICATION_TRIM), value);
        return;
    default:
        // The remaining switches differ only in the kind byte, which SwitchKind derives from the
        // selector. The monitor feed goes out first, then the incoming message is passed on
        // unchanged.
        SendSelectSwitchToMonitor(value, SwitchKind(selected));
        InformListeners(message);
        return;
    }
}

// Stands in for the preamp or trim switch, depending on the selected channel's source. The feed
// goes out with kind 3 first; when the preamp is in use a second one with kind 2 follows, so
// mLastSwitchKind ends at 2. In both of those cases the value is published under the preamp or
// trim methods, and the gain message itself is not forwarded.
void cChannelSelector::GainSwitch(const cKivNetMessage* message, UBYTE value)
{
    const sAudioSource source = GetSelectedChannelSource();
    SendSelectSwitchToMonitor(value, 3);
    if (IsPreAmpSource(source) && SelectedChannelUsesPreAmp())
    {
        SendSelectSwitchToMonitor(value, 2);
        for (UWORD selected : {SEL_PREAMP_SELECT, SEL_TRIM_SELECT, SEL_INDICATION_PREAMP_AND_TRIM})
        {
            mMessages.InformUBYTE(Method(selected), value);
        }
    }
    else if (IsPreAmpSource(source) || source.mSourceType != SOURCE_MUTED_CHANNEL)
    {
        // Reached by a preamp source whose channel does not use the preamp, and by other sources
        // that are not muted: just the trim pair is told.
        mMessages.InformUBYTE(Method(SEL_TRIM_SELECT), value);
        mMessages.InformUBYTE(Method(SEL_INDICATION_TRIM), value);
    }
    else
    {
        // What remains is a muted channel source, where the original message goes to the listeners
        // as it came.
        InformListeners(message);
    }
}

void cChannelSelector::SendSelectSwitchToMonitor(UBYTE value, UBYTE kind)
{
    // Recorded before the blocking tests, so the held state follows the switch even while the feed
    // is blocked or PFL is disabled.
    mSwitchHeld = value != 0;
    cKivNetMessage& out = mMessages.Message();
    if (mDisablePFL.Get() != 0 || mMonitorFeedBlocked || value == 0)
    {
        // A single zero byte takes the place of the channel details on release, with PFL disabled
        // or with the feed blocked.
        out.SetLength(1);
        out.SetUBYTE(0, 0);
    }
    else
    {
        out.SetLength(4);
        out.SetUBYTE(kind, 0);
        out.SetUBYTE(mCategory, 1);
        out.SetUBYTE(mIndex, 2);
        // Bytes 2 and 3 give the first and last index covered. With mIndex 4 a stereo channel
        // sends 4 and 5, a mono one 4 and 4.
        out.SetUBYTE(static_cast<UBYTE>(mStereo ? mIndex + 1 : mIndex), 3);
    }
    mMessages.InformMessage(Method(SEL_MONITOR_FEED));
    mLastSwitchKind = kind;
}

// ---- New listeners ----

void cChannelSelector::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // Parameters outside the selector's own span belong to the base class. The test has to come
    // before the subtraction of PARAMETER_BASE, whose result is narrowed to an unsigned UWORD.
    if (parameter < Method(SEL_FIRST) || parameter > Method(SEL_LAST))
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    AnswerNewListener(connectionId, handle, method, static_cast<UWORD>(parameter - PARAMETER_BASE));
}

void cChannelSelector::AnswerNewListener(UWORD connectionId, UWORD handle, UWORD method, UWORD selected)
{
    switch (selected)
    {
    case SEL_HPF_SELECT:
        LOG_ERROR("M_TR4400_HPF_SELECT_SWITCH NYI");
        return;
    case SEL_GAIN_SELECT:
    case SEL_GATE_SC_SELECT:
        LOG_ERROR("M_TR4400_GATE_SC_SELECT_SWITCH NYI");
        return;
    case SEL_GATE_SELECT:
        LOG_ERROR("M_TR4400_GATE_SELECT_SWITCH NYI");
        return;
    case SEL_COMP_SC_SELECT:
        LOG_ERROR("M_TR4400_COMP_SC_SELECT_SWITCH NYI");
        return;
    case SEL_COMP_SELECT:
        LOG_ERROR("M_TR4400_COMP_SELECT_SWITCH NYI");
        return;
    case SEL_ROUTING_SELECT:
        LOG_ERROR("M_TR4400_ROUTING_SELECT_SWITCH NYI");
        return;
    case SEL_GEQ_SELECT:
        LOG_ERROR("M_VIRTUAL_GEQ_SELECT_SWITCH NYI");
        return;
    case SEL_PREAMP_SELECT:
    case SEL_TRIM_SELECT:
    case SEL_PEQ_SELECT:
    case SEL_MONITOR_FEED:
        // Nothing is sent for these, so a new listener first hears of them when they next change.
        return;
    case SEL_SELECTION:
    {
        cKivNetMessage& out = mMessages.Message();
        out.SetLength(3);
        for (int i = 0; i < 3; ++i)
        {
            out.SetUBYTE(mLastSelection[i], i);
        }
        mMessages.SendMessage(connectionId, handle, method);
        return;
    }
    case SEL_DISABLE_PFL:
        mMessages.SendUBYTE(connectionId, handle, method, mDisablePFL.Get());
        return;
    case SEL_GEQ_RECORD:
        if (mCategory == MARDO_MIX_CHANNEL)
        {
            for (UBYTE band = 0; band < kGEQBands; ++band)
            {
                // Each band is filled and sent before the next one is filled, so a new listener
                // gets kGEQBands separate messages. Other categories get no answer.
                FillGEQRecord(band);
                mMessages.SendMessage(connectionId, handle, method);
            }
        }
        return;
    case SEL_GEQ_NOTICE:
        if (mCategory == MARDO_MIX_CHANNEL)
        {
            mMessages.Message().SetLength(0);
            mMessages.SendMessage(connectionId, handle, method);
        }
        return;
    default:
        break;
    }
    const sSelectorBlock* block = BlockForSelected(selected, mCategory);
    if (!block)
    {
        // A selector with no block in this category may still belong to another one. In that case
        // the request ends silently; a selector unknown to all three categories goes to the base
        // class, with its parameter rebuilt by Method.
        if (!BlockForSelected(selected, MARDO_INPUT_CHANNEL) && !BlockForSelected(selected, MARDO_FX_RETURN) &&
            !BlockForSelected(selected, MARDO_MIX_CHANNEL))
        {
            cNetObject::UpdateNewObject(connectionId, handle, method, Method(selected));
        }
        return;
    }
    // A false result means there is no value to report, and the listener gets no message.
    if (FillSelectedValue(block))
    {
        mMessages.SendMessage(connectionId, handle, method);
    }
}

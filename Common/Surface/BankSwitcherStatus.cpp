// The bank's status (the strip assignments as a show or a scene keeps them), the all-assignments and visible
// settings messages, and the replies to new listeners of the positions' parameters.
#include "Common/Surface/BankSwitcher.h"

#include "Common/Surface/BankHost.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>

namespace
{
constexpr UWORD kStatusReply = 2;
} // namespace

void cBankSwitcher::ApplyStatus(const cKivNetMessage* message)
{
    if (!RequireLength(message, 2))
    {
        return;
    }
    if (message->GetUBYTE(0) != kStatusVersion)
    {
        LOG_ERROR("Bank switcher versions mismatch");
        return;
    }
    const UBYTE carried = message->GetUBYTE(1);
    const int records = (carried < mPositions ? carried : mPositions) * kLayers;
    // Every record read must lie inside the message; a shorter message is refused whole.
    if (message->GetLength() < 2 + 2 * records)
    {
        LOG_ERROR("Bank switcher status too short: %d bytes for %d records", message->GetLength(), records);
        return;
    }
    bool changed = carried < mPositions;
    for (int r = 0; r < kLayers * mPositions; ++r)
    {
        const UBYTE layer = static_cast<UBYTE>(r / mPositions);
        const UBYTE position = static_cast<UBYTE>(r % mPositions);
        UBYTE type = STRIP_NONE;
        UBYTE number = 0;
        if (r < records)
        {
            type = message->GetUBYTE(static_cast<SLONG>(2 + 2 * r));
            number = message->GetUBYTE(static_cast<SLONG>(3 + 2 * r));
        }
        if (type > STRIP_MIDI_STRIP)
        {
            type = STRIP_NONE;
        }
        if (GetRecordType(layer, position) != type || GetRecordNumber(layer, position) != number)
        {
            changed = true;
            SetRecord(layer, position, static_cast<eChannelStripType>(type), number);
        }
    }
    if (changed)
    {
        Resolve(mInputs);
        SendAllAssignments(0, 0, 0, true);
        SendVisibleSettings(0, 0, 0, true);
    }
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        InformOwnUBYTE(static_cast<UWORD>(kFrozen + p), 0);
    }
}

void cBankSwitcher::SendStatus(const cKivNetMessage* request)
{
    const UWORD length = static_cast<UWORD>(2 + 2 * kLayers * mPositions);
    mControlMessage.SetLength(length);
    mControlMessage.SetUBYTE(kStatusVersion, 0);
    mControlMessage.SetUBYTE(mPositions, 1);
    for (int r = 0; r < kLayers * mPositions; ++r)
    {
        const UBYTE layer = static_cast<UBYTE>(r / mPositions);
        const UBYTE position = static_cast<UBYTE>(r % mPositions);
        mControlMessage.SetUBYTE(GetRecordType(layer, position), static_cast<SLONG>(2 + 2 * r));
        mControlMessage.SetUBYTE(GetRecordNumber(layer, position), static_cast<SLONG>(3 + 2 * r));
    }
    SendControlMessage(request->mConnectionId, request->mSource, kStatusReply, length);
}

void cBankSwitcher::SendAllAssignments(UWORD connectionId, UWORD handle, UWORD method, bool toListeners)
{
    const UWORD length = static_cast<UWORD>(2 * kLayers * mPositions);
    cKivNetMessage& message = toListeners ? StartOwnChange(kAllAssignments, length) : mControlMessage;
    message.SetLength(length);
    for (int r = 0; r < kLayers * mPositions; ++r)
    {
        const UBYTE layer = static_cast<UBYTE>(r / mPositions);
        const UBYTE position = static_cast<UBYTE>(r % mPositions);
        message.SetUBYTE(GetRecordType(layer, position), static_cast<SLONG>(2 * r));
        message.SetUBYTE(GetRecordNumber(layer, position), static_cast<SLONG>(2 * r + 1));
    }
    if (toListeners)
    {
        InformListeners(&message);
    }
    else
    {
        SendControlMessage(connectionId, handle, method, length);
    }
}

void cBankSwitcher::SendVisibleSettings(UWORD connectionId, UWORD handle, UWORD method, bool toListeners)
{
    const UWORD length = static_cast<UWORD>(2 * kLayers * mPositions);
    cKivNetMessage& message = toListeners ? StartOwnChange(kVisibleSettings, length) : mControlMessage;
    message.SetLength(length);
    int i = 0;
    for (UBYTE layer = 0; layer < kLayers; ++layer)
    {
        for (UBYTE p = 0; p < mPositions; ++p, ++i)
        {
            const UBYTE shown = mFreeze[p] < kLayers ? mFreeze[p] : layer;
            const bool hidden = IsHidden(mResolved[static_cast<size_t>(shown) * mPositions + p]);
            message.SetUBYTE(hidden ? STRIP_NONE : GetRecordType(shown, p), static_cast<SLONG>(2 * i));
            message.SetUBYTE(hidden ? 0 : GetRecordNumber(shown, p), static_cast<SLONG>(2 * i + 1));
        }
    }
    if (toListeners)
    {
        InformListeners(&message);
    }
    else
    {
        SendControlMessage(connectionId, handle, method, length);
    }
}

void cBankSwitcher::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    UBYTE p = 0;
    if ((parameter == kAllAssignments || parameter == kVisibleSettings) && !mRecordsValid)
    {
        LOG_ERROR("Cannot get channel strip settings yet!");
        return;
    }
    if (parameter == kAllAssignments)
    {
        SendAllAssignments(connectionId, handle, method, false);
        return;
    }
    if (parameter == kVisibleSettings)
    {
        SendVisibleSettings(connectionId, handle, method, false);
        return;
    }
    UBYTE value = 0;
    if (InGroup(parameter, kMotorFader, &p))
    {
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(mFaderPositions[p], 0);
        SendControlMessage(connectionId, handle, method, 2);
        return;
    }
    if (InGroup(parameter, kGainRotaryValue, &p) || InGroup(parameter, kPanRotaryValue, &p))
    {
        const cChannelListener* listener = mListeners[p].get();
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(parameter < kPanRotaryValue ? listener->GetGainRotaryValue()
                                                             : listener->GetPanRotaryValue(),
                                 0);
        SendControlMessage(connectionId, handle, method, 2);
        return;
    }
    if (InGroup(parameter, kGainRotaryRange, &p) || InGroup(parameter, kPanRotaryRange, &p))
    {
        const cChannelListener* listener = mListeners[p].get();
        const bool gain = parameter < kPanRotaryRange;
        mControlMessage.SetLength(5);
        mControlMessage.SetUWORD(gain ? listener->GetGainRotaryLower() : listener->GetPanRotaryLower(), 0);
        mControlMessage.SetUWORD(gain ? listener->GetGainRotaryUpper() : listener->GetPanRotaryUpper(), 2);
        mControlMessage.SetUBYTE(0, 4);
        SendControlMessage(connectionId, handle, method, 5);
        return;
    }
    for (UBYTE id = 0; id < 2; ++id)
    {
        if (InGroup(parameter, kCustomRotaryValue[id], &p))
        {
            mControlMessage.SetLength(2);
            mControlMessage.SetUWORD(mListeners[p]->GetCustomRotaryValue(id), 0);
            SendControlMessage(connectionId, handle, method, 2);
            return;
        }
        if (InGroup(parameter, kCustomRotaryRange[id], &p))
        {
            const cChannelListener* listener = mListeners[p].get();
            mControlMessage.SetLength(5);
            mControlMessage.SetUWORD(listener->GetCustomRotaryRangeLower(id), 0);
            mControlMessage.SetUWORD(listener->GetCustomRotaryRangeUpper(id), 2);
            mControlMessage.SetUBYTE(BoolToUBYTE(listener->GetCustomRotaryRangeLevelType(id)), 4);
            SendControlMessage(connectionId, handle, method, 5);
            return;
        }
    }
    const cChannelStripControl* strip = nullptr;
    if (parameter == kLayer)
    {
        value = mLayer;
    }
    else if (InGroup(parameter, kSelectSwitch, &p))
    {
        value = mSelectStates[p];
    }
    else if (InGroup(parameter, kMixSwitch, &p))
    {
        strip = mListeners[p]->GetStrip();
        value = strip ? (mManager && mManager->IsSafesMode() ? BoolToUBYTE(strip->GetChannelSafe() != 0 &&
                                                                            strip->GetPreampSafe() != 0)
                                                             : strip->IsSelectedMix())
                      : 0;
    }
    else if (InGroup(parameter, kDCAMuteLED, &p))
    {
        strip = mListeners[p]->GetStrip();
        value = strip ? strip->GetDCAMute() : 0;
    }
    else if (InGroup(parameter, kMuteSwitch, &p))
    {
        value = mListeners[p]->GetStrip() ? mListeners[p]->GetStrip()->GetMute() : 0;
    }
    else if (InGroup(parameter, kPAFLSwitch, &p))
    {
        value = mListeners[p]->GetStrip() ? mListeners[p]->GetStrip()->GetPAFL() : 0;
    }
    else if (InGroup(parameter, kFrozen, &p))
    {
        value = BoolToUBYTE(mFreeze[p] != kNotFrozen);
    }
    else if (InGroup(parameter, kStripType, &p))
    {
        value = mListeners[p]->GetStrip() ? mListeners[p]->GetStrip()->GetStripType() : 0;
    }
    else if (InGroup(parameter, kDisplayName, &p))
    {
        const std::string& name = mListeners[p]->GetNameText();
        const UWORD length = static_cast<UWORD>(name.size() + 1);
        mControlMessage.SetLength(length);
        mControlMessage.SetString(name.c_str(), 0);
        SendControlMessage(connectionId, handle, method, length);
        return;
    }
    else if (InGroup(parameter, kColour, &p))
    {
        value = mListeners[p]->GetColour();
    }
    else if (InGroup(parameter, kPeak, &p))
    {
        value = BoolToUBYTE(mListeners[p]->GetPeak());
    }
    else if (InGroup(parameter, kAssignIndicator, &p))
    {
        value = BoolToUBYTE(mListeners[p]->GetAssignIndicator());
    }
    else if (InGroup(parameter, kPreIndicator, &p))
    {
        value = BoolToUBYTE(mListeners[p]->GetPreIndicator());
    }
    else if (InGroup(parameter, kAnyDCAIndicator, &p))
    {
        value = BoolToUBYTE(mListeners[p]->GetAnyDCAIndicator());
    }
    else if (InGroup(parameter, kSafeIndicator, &p))
    {
        value = BoolToUBYTE(mListeners[p]->GetSafeIndicator());
    }
    else if (InGroup(parameter, kLowerDisplayType, &p))
    {
        value = mListeners[p]->GetLowerDisplayType();
    }
    else
    {
        LOG_ERROR("Method undefined at this level");
        return;
    }
    mControlMessage.SetLength(1);
    mControlMessage.SetUBYTE(value, 0);
    SendControlMessage(connectionId, handle, method, 1);
}

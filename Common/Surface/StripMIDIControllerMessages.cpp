// The MIDI strip's messages: its parameters from the matcher and from other objects, the status, the load of
// defaults and the answers to new listeners.
#include "Common/Surface/StripMIDIController.h"

#include "Common/Surface/ChannelListener.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>
#include "KivNet/Core/StatusMethods.h"

namespace
{
constexpr UWORD kLastParameter = 0x1040;
constexpr UWORD kSwitchFirst = 0x103B;
} // namespace

bool cStripMIDIController::AcceptKeptChange(const cKivNetMessage* message) const
{
    // What is kept across a restart changes only at the word of an object on this unit linked to it.
    if (message->mConnectionId != 0 || !IsFromInformListMember(message))
    {
        LOG_ERROR("MIDI strip setting 0x%X from an unlinked sender 0x%X on connection 0x%X ignored", message->mMethod,
                  message->mSource, message->mConnectionId);
        return false;
    }
    return true;
}

void cStripMIDIController::Matched(UBYTE k, UBYTE value)
{
    if (k == CONTROL_FADER)
    {
        Record(k)[16] = value;
        InformFaderPosition(nullptr, static_cast<UWORD>((2 * value) & 0x1FE));
        InformOwnUWORD(kFaderPosition, static_cast<UWORD>((2 * value) & 0x1FE));
        return;
    }
    if (k < CONTROL_MUTE)
    {
        Record(k)[16] = value;
        InformRotary(k, nullptr, value);
        InformOwnUWORD(static_cast<UWORD>(kRotaryValue + k - CONTROL_GAIN), value);
        return;
    }
    const UBYTE s = static_cast<UBYTE>(k - CONTROL_MUTE);
    Record(k)[16] = value;
    // 1..63 turns the switch off, 64..127 on; 0 and anything above 127 leave it.
    if (value >= 1 && value <= 127)
    {
        SetSwitchState(s, value >= 64);
    }
    const bool on = GetSwitchState(s);
    InformSwitchLED(s, nullptr, on);
    InformOwnUBYTE(static_cast<UWORD>(kMuteState + 2 * s), BoolToUBYTE(on));
}

void cStripMIDIController::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message,
            [this, message](bool direct) {
                if (message->mConnectionId != 0)
                {
                    LOG_ERROR("MIDI strip status from connection 0x%X ignored", message->mConnectionId);
                    return;
                }
                if (direct || !(mSceneSafe || mRecallFilter))
                {
                    SetStatus(message);
                }
            },
            [this, message] { SendStatus(message); }))
    {
        return;
    }
    const UWORD method = message->mMethod;
    switch (method)
    {
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        return;
    default:
        break;
    }
    if (method < kMIDIOut || method > kLastParameter)
    {
        cChannelStripControl::EntrypointMessage(message);
        return;
    }
    if (method == kMIDIOut)
    {
        // Outgoing only; passed on to whoever listens.
        InformListeners(message);
        return;
    }
    if (method >= kMessage && method < kLatch)
    {
        KeptMessageReceived(static_cast<UBYTE>(method - kMessage), message);
    }
    else
    {
        ControlReceived(method, message);
    }
}

// One of the strip's kept MIDI messages: a length byte and that many bytes.
void cStripMIDIController::KeptMessageReceived(UBYTE index, cKivNetMessage* message)
{
    if (!AcceptKeptChange(message) || !RequireLength(message, 1))
    {
        return;
    }
    const UBYTE length = message->GetUBYTE(0);
    if (length > kMaximumLength || message->GetLength() < length + 1)
    {
        LOG_ERROR("MIDI strip message of %d bytes refused (%d received)", length, message->GetLength() - 1);
        return;
    }
    UBYTE* record = Record(index);
    record[0] = length;
    for (UBYTE i = 0; i < length; ++i)
    {
        record[1 + i] = message->GetUBYTE(1 + i);
    }
    InformListeners(message);
}

// A latch, a match, the fader, a rotary or a switch of the strip, set from outside.
void cStripMIDIController::ControlReceived(UWORD method, cKivNetMessage* message)
{
    const bool word = method >= kFaderPosition && method < kSwitchFirst;
    if (!RequireLength(message, word ? 2 : 1))
    {
        return;
    }
    if (method >= kLatch && method < kMatched)
    {
        if (!AcceptKeptChange(message))
        {
            return;
        }
        const UBYTE s = static_cast<UBYTE>(method - kLatch);
        *mLatch[s] = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
        InformSwitchLED(s, nullptr, false);
    }
    else if (method >= kMatched && method < kFaderPosition)
    {
        const UBYTE k = static_cast<UBYTE>(method - kMatched);
        if (k == CONTROL_FADER && mHoldCounter >= 0)
        {
            // Dropped while the fader is being moved on the surface.
            return;
        }
        Matched(k, message->GetUBYTE(0));
    }
    else if (method == kFaderPosition)
    {
        FaderAction(message->GetUWORD(0), nullptr, false);
    }
    else if (method < kSwitchFirst)
    {
        const UWORD value = message->GetUWORD(0);
        RotaryAction(static_cast<UBYTE>(CONTROL_GAIN + method - kRotaryValue), static_cast<UBYTE>(value > 127 ? 127 : value),
                     nullptr, false);
    }
    else
    {
        const UBYTE s = static_cast<UBYTE>((method - kSwitchFirst) / 2);
        const bool on = UBYTEToBool(message->GetUBYTE(0));
        if ((method - kSwitchFirst) % 2 == 0)
        {
            SetSwitchState(s, on);
            InformSwitchLED(s, nullptr, on);
        }
        else
        {
            SwitchAction(s, on, nullptr);
        }
    }
    InformListeners(message);
}

void cStripMIDIController::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter >= kMessage && parameter < kLatch)
    {
        const std::vector<UBYTE> bytes = GetMessageBytes(static_cast<UBYTE>(parameter - kMessage));
        mControlMessage.SetLength(static_cast<UWORD>(bytes.size() + 1));
        mControlMessage.SetUBYTE(static_cast<UBYTE>(bytes.size()), 0);
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            mControlMessage.SetUBYTE(bytes[i], static_cast<SLONG>(i + 1));
        }
        SendControlMessage(connectionId, handle, method, static_cast<UWORD>(bytes.size() + 1));
        return;
    }
    if ((parameter >= kLatch && parameter < kMatched) || (parameter >= kSwitchFirst && (parameter - kSwitchFirst) % 2 == 0 &&
                                                          parameter <= kLastParameter))
    {
        const UBYTE value = parameter < kMatched ? *mLatch[parameter - kLatch]
                                                 : BoolToUBYTE(GetSwitchState(static_cast<UBYTE>((parameter - kSwitchFirst) / 2)));
        SendOwnUBYTE(connectionId, handle, method, value);
        return;
    }
    if (parameter >= kFaderPosition && parameter < kSwitchFirst)
    {
        const UBYTE k = static_cast<UBYTE>(CONTROL_FADER + parameter - kFaderPosition);
        const UWORD value = k == CONTROL_FADER ? static_cast<UWORD>(2 * GetValue(k)) : GetValue(k);
        SendOwnUWORD(connectionId, handle, method, value);
        return;
    }
    cChannelStripControl::UpdateNewObject(connectionId, handle, method, parameter);
}

void cStripMIDIController::LoadDefaults()
{
    for (UBYTE s = 0; s < 3; ++s)
    {
        const UBYTE k = static_cast<UBYTE>(CONTROL_MUTE + s);
        SetSwitchState(s, false);
        Record(k)[16] = 0;
        SendControlValue(k, kOffValue);
        InformSwitchLED(s, nullptr, false);
        InformOwnUBYTE(static_cast<UWORD>(kMuteState + 2 * s), 0);
    }
    for (UBYTE k = CONTROL_FADER; k < CONTROL_MUTE; ++k)
    {
        SendControlValue(k, 0);
        if (k == CONTROL_FADER)
        {
            InformFaderPosition(nullptr, 0);
        }
        InformRotary(k, nullptr, 0);
        InformOwnUWORD(static_cast<UWORD>(kFaderPosition + k), 0);
    }
    ShowLowerDisplay(cChannelListener::LOWER_CUSTOM_VALUE, 0);
}

std::vector<UBYTE> cStripMIDIController::GetStatus() const
{
    std::vector<UBYTE> status = {kStatusVersion};
    for (UBYTE k = 0; k < kControls; ++k)
    {
        const std::vector<UBYTE> bytes = GetMessageBytes(k);
        status.push_back(static_cast<UBYTE>(bytes.size()));
        status.insert(status.end(), bytes.begin(), bytes.end());
    }
    for (const UBYTE* latch : mLatch)
    {
        status.push_back(BoolToUBYTE(*latch != 0));
    }
    return status;
}

void cStripMIDIController::SendStatus(const cKivNetMessage* request)
{
    const std::vector<UBYTE> status = GetStatus();
    mControlMessage.SetLength(static_cast<UWORD>(status.size()));
    for (size_t i = 0; i < status.size(); ++i)
    {
        mControlMessage.SetUBYTE(status[i], static_cast<SLONG>(i));
    }
    SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, static_cast<UWORD>(status.size()));
}

bool cStripMIDIController::SetStatus(const cKivNetMessage* message)
{
    const UWORD length = message->GetLength();
    if (length < 1 || message->GetUBYTE(0) != kStatusVersion)
    {
        LOG_ERROR("Mismatch version numbers");
        return false;
    }
    // The whole status is read and checked before anything changes.
    UBYTE records[kControls][1 + kMaximumLength] = {};
    UWORD at = 1;
    for (UBYTE k = 0; k < kControls; ++k)
    {
        if (at >= length)
        {
            LOG_ERROR("MIDI strip status cut short at message %d", k);
            return false;
        }
        const UBYTE count = message->GetUBYTE(at);
        if (count > kMaximumLength || at + 1 + count > length)
        {
            LOG_ERROR("MIDI strip status message %d of %d bytes refused", k, count);
            return false;
        }
        records[k][0] = count;
        for (UBYTE i = 0; i < count; ++i)
        {
            records[k][1 + i] = message->GetUBYTE(at + 1 + i);
        }
        at = static_cast<UWORD>(at + 1 + count);
    }
    if (at + 3 > length)
    {
        LOG_ERROR("MIDI strip status without its latch flags");
        return false;
    }
    for (UBYTE k = 0; k < kControls; ++k)
    {
        UBYTE* record = Record(k);
        if (std::memcmp(record, records[k], 1u + records[k][0]) != 0)
        {
            std::memcpy(record, records[k], 1u + records[k][0]);
            SendMessageParameter(k);
        }
    }
    for (UBYTE s = 0; s < 3; ++s)
    {
        *mLatch[s] = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(at + s)));
        InformOwnUBYTE(static_cast<UWORD>(kLatch + s), *mLatch[s]);
    }
    return true;
}

// The MIDI strip's messages: its parameters from the matcher and from other objects, the status (the records of
// the kept messages' and latches' rows), the load of defaults and the answers to new listeners.
#include "Common/Surface/StripMIDIController.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Surface/ChannelListener.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>
#include "KivNet/Core/StatusMethods.h"

// The kept message and latch rows ask here before they write. A recalled status does not pass
// through this check; its connection is tested in EntrypointMessage and no link is needed.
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

// Takes a value from received MIDI: it is stored, shown on the surface and told as a parameter. It
// does not call SendControlValue, which would send the control's own message out again.
void cStripMIDIController::Matched(UBYTE k, UBYTE value)
{
    if (k == CONTROL_FADER)
    {
        Record(k)[16] = value;
        // A position is twice the value, so 100 is told as 200 and 127 as 254.
        InformFaderPosition(nullptr, static_cast<UWORD>((2 * value) & 0x1FE));
        InformOwnUWORD(kFaderPosition, static_cast<UWORD>((2 * value) & 0x1FE));
        return;
    }
    // Controls 1 to 4 are the rotaries, whose parameters follow each other from kRotaryValue:
    // control 3 is told at kRotaryValue + 2.
    if (k < CONTROL_MUTE)
    {
        Record(k)[16] = value;
        InformRotary(k, nullptr, value);
        InformOwnUWORD(static_cast<UWORD>(kRotaryValue + k - CONTROL_GAIN), value);
        return;
    }
    // Controls 5, 6 and 7 become switches 0, 1 and 2, the index used for the latches and the
    // switch methods.
    const UBYTE s = static_cast<UBYTE>(k - CONTROL_MUTE);
    Record(k)[16] = value;
    // 1..63 turns the switch off, 64..127 on; 0 and anything above 127 leave it.
    if (value >= 1 && value <= 127)
    {
        SetSwitchState(s, value >= 64);
    }
    // The state is read back rather than worked out from the value, because a value of 0 leaves
    // the switch as it was and the LED and the parameter must then tell that older state.
    const bool on = GetSwitchState(s);
    InformSwitchLED(s, nullptr, on);
    // State and press parameters alternate, hence the step of two: the mix switch, s = 2, has its
    // state at kMuteState + 4.
    InformOwnUBYTE(static_cast<UWORD>(kMuteState + 2 * s), BoolToUBYTE(on));
}

const cParameterTable<cStripMIDIController>& cStripMIDIController::Parameters()
{
    using tRow = sParameterRow<cStripMIDIController>;
    using cSelf = cStripMIDIController;
    using sParameters = sMIDIStripParameters;
    // The rows are built once, at the first call, and serve every strip: each function gets the
    // strip as an argument and captures nothing.
    static const tRow kRows[] = {
        // Outgoing only.
        tRow::Bytes(sParameters::kMIDIOut, PARAMETER_PASSED_ON,
                    [](cSelf&, UWORD, const cKivNetMessage&) { return true; }),
        tRow::Bytes(sParameters::kMessage, PARAMETER_PASSED_ON,
                    [](cSelf& strip, UWORD k, const cKivNetMessage& message) {
                        return strip.TakeKeptMessage(static_cast<UBYTE>(k), message);
                    },
                    [](const cSelf& strip, UWORD k, cKivNetMessage& message) {
                        // The reply has the form TakeKeptMessage reads: three message bytes go out
                        // as four, a 3 and then the bytes, and an empty message as a single 0.
                        const std::vector<UBYTE> bytes = strip.GetMessageBytes(static_cast<UBYTE>(k));
                        message.SetLength(static_cast<UWORD>(bytes.size() + 1));
                        message.SetUBYTE(static_cast<UBYTE>(bytes.size()), 0);
                        for (size_t i = 0; i < bytes.size(); ++i)
                        {
                            message.SetUBYTE(bytes[i], static_cast<SLONG>(i + 1));
                        }
                    })
            .InRecord(
                [](cSelf& strip, UWORD k, const cKivNetMessage& record) {
                    strip.RecallMessage(static_cast<UBYTE>(k), record);
                },
                [](const cSelf& strip, UWORD k) {
                    // This is the width for writing, from the kept message. For reading,
                    // MessageRecordWidth takes the width from the incoming bytes, since a recalled
                    // message may be longer or shorter than the kept one.
                    return static_cast<UWORD>(1 + strip.GetMessageBytes(static_cast<UBYTE>(k)).size());
                })
            .Measured(&MessageRecordWidth),
        tRow::Of(sParameters::kLatch, PARAMETER_PASSED_ON, nullptr,
                 [](const cSelf& strip, UWORD s) {
                     return static_cast<SLONG>(BoolToUBYTE(strip.IsLatching(static_cast<UBYTE>(s))));
                 })
            .Taking([](cSelf& strip, UWORD s, const cKivNetMessage& message) {
                if (!strip.AcceptKeptChange(&message))
                {
                    return false;
                }
                *strip.mLatch[s] = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
                strip.InformSwitchLED(static_cast<UBYTE>(s), nullptr, false);
                return true;
            })
            .InRecord([](cSelf& strip, UWORD s, const cKivNetMessage& record) {
                // Every latch of a status is told, changed or not.
                *strip.mLatch[s] = BoolToUBYTE(UBYTEToBool(record.GetUBYTE(0)));
                strip.InformOwnUBYTE(static_cast<UWORD>(kLatch + s), *strip.mLatch[s]);
            }),
        tRow::Bytes(sParameters::kMatched, PARAMETER_PASSED_ON,
                    [](cSelf& strip, UWORD k, const cKivNetMessage& message) {
                        // The counter rests at -1, so 0 still counts as holding. The other
                        // controls have no such hold.
                        if (k == CONTROL_FADER && strip.mHoldCounter >= 0)
                        {
                            // Dropped while the fader is being moved on the surface.
                            return false;
                        }
                        strip.Matched(static_cast<UBYTE>(k), message.GetUBYTE(0));
                        return true;
                    }),
        tRow::Of(
            sParameters::kFaderPosition, PARAMETER_PASSED_ON,
            [](cSelf& strip, UWORD, SLONG value) { strip.FaderAction(static_cast<UWORD>(value), nullptr, false); },
            [](const cSelf& strip, UWORD) { return static_cast<SLONG>(2 * strip.GetValue(CONTROL_FADER)); }),
        tRow::Of(
            sParameters::kRotaryValue, PARAMETER_PASSED_ON,
            [](cSelf& strip, UWORD r, SLONG value) {
                // The cap must come before the cast to a byte: 300 becomes 127 here, while the
                // cast alone would make it 44.
                strip.RotaryAction(static_cast<UBYTE>(CONTROL_GAIN + r), static_cast<UBYTE>(value > 127 ? 127 : value),
                                   nullptr, false);
            },
            [](const cSelf& strip, UWORD r) {
                return static_cast<SLONG>(strip.GetValue(static_cast<UBYTE>(CONTROL_GAIN + r)));
            }),
        tRow::Of(sParameters::kMuteState, PARAMETER_PASSED_ON, &SwitchStateSet<0>, &SwitchStateGet<0>),
        tRow::Of(sParameters::kMutePress, PARAMETER_PASSED_ON, &SwitchPressed<0>),
        tRow::Of(sParameters::kPAFLState, PARAMETER_PASSED_ON, &SwitchStateSet<1>, &SwitchStateGet<1>),
        tRow::Of(sParameters::kPAFLPress, PARAMETER_PASSED_ON, &SwitchPressed<1>),
        tRow::Of(sParameters::kMixState, PARAMETER_PASSED_ON, &SwitchStateSet<2>, &SwitchStateGet<2>),
        tRow::Of(sParameters::kMixPress, PARAMETER_PASSED_ON, &SwitchPressed<2>),
    };
    static const cParameterTable<cStripMIDIController> kTable(kRows);
    return kTable;
}

// Tries the handlers from the most special to the most general: status methods, loading of
// defaults, the strip's own parameters, and last the base strip, which gets just what the table
// did not recognise.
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
                // A direct status is applied even when the strip is scene safe or filtered. One
                // that is not direct is dropped without a log line if either flag is set.
                if (direct || !(mSceneSafe || mRecallFilter))
                {
                    SetStatus(message);
                }
            },
            [this, message] { SendStatus(message); }))
    {
        return;
    }
    if (message->mMethod == M_ALL_COPY_DEFAULT_TO_CURRENT_STORE)
    {
        LoadDefaults();
        return;
    }
    if (!Parameters().Receive(*this, message))
    {
        cChannelStripControl::EntrypointMessage(message);
    }
}

// One of the strip's kept MIDI messages: a length byte and that many bytes.
bool cStripMIDIController::TakeKeptMessage(UBYTE index, const cKivNetMessage& message)
{
    // The sender is checked first, then that there is a byte to read as the length.
    if (!AcceptKeptChange(&message) || !RequireLength(&message, 1))
    {
        return false;
    }
    const UBYTE length = message.GetUBYTE(0);
    // A length of 3 needs four bytes in all, so three received bytes are refused. Both tests come
    // before the record is touched, which leaves the old message whole after a refusal.
    if (length > kMaximumLength || message.GetLength() < length + 1)
    {
        LOG_ERROR("MIDI strip message of %d bytes refused (%d received)", length, message.GetLength() - 1);
        return false;
    }
    UBYTE* record = Record(index);
    record[0] = length;
    // With the greatest length, 15, the last byte lands in record[15], just below the control's
    // stored value in record[16]. Bytes beyond a shorter new length stay behind, but record[0]
    // keeps them out of use.
    for (UBYTE i = 0; i < length; ++i)
    {
        record[1 + i] = message.GetUBYTE(1 + i);
    }
    return true;
}

// Answers from the same table that receives, so a parameter added there with a getter is answered
// without a change here; the rest goes to the base.
void cStripMIDIController::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (!Parameters().Reply(*this, connectionId, handle, method, parameter))
    {
        cChannelStripControl::UpdateNewObject(connectionId, handle, method, parameter);
    }
}

// Turns the switches off and brings the fader and rotaries to 0, telling the engine, the surface
// and the linked objects. The kept messages and latch flags are not rewritten here.
void cStripMIDIController::LoadDefaults()
{
    for (UBYTE s = 0; s < 3; ++s)
    {
        const UBYTE k = static_cast<UBYTE>(CONTROL_MUTE + s);
        SetSwitchState(s, false);
        // SendControlValue skips a value that is already stored. Clearing the record to 0 first
        // makes sure that the off value 63 goes out even if 63 was the last value sent.
        Record(k)[16] = 0;
        SendControlValue(k, kOffValue);
        InformSwitchLED(s, nullptr, false);
        InformOwnUBYTE(static_cast<UWORD>(kMuteState + 2 * s), 0);
    }
    for (UBYTE k = CONTROL_FADER; k < CONTROL_MUTE; ++k)
    {
        // Nothing is cleared beforehand here, so a control already at 0 sends no MIDI, though its
        // position is still told below.
        SendControlValue(k, 0);
        if (k == CONTROL_FADER)
        {
            InformFaderPosition(nullptr, 0);
        }
        InformRotary(k, nullptr, 0);
        // The fader position and the four rotary values lie next to each other, so k from 0 to 4
        // runs from 0x1036 to 0x103A.
        InformOwnUWORD(static_cast<UWORD>(kFaderPosition + k), 0);
    }
    ShowLowerDisplay(cChannelListener::LOWER_CUSTOM_VALUE, 0);
}

// A width of 0 means refusal. It cannot be mistaken for an empty message, which still has its
// length byte and so a width of 1; a length of 3 with at least four bytes ahead gives 4.
UWORD cStripMIDIController::MessageRecordWidth(const cKivNetMessage& ahead)
{
    const UBYTE length = ahead.GetUBYTE(0);
    return length > kMaximumLength || ahead.GetLength() < length + 1 ? 0 : static_cast<UWORD>(length + 1);
}

// Relies on MessageRecordWidth having passed the record: with a length of at most 15, no more than
// 16 bytes are copied and the stored value in byte 16 survives.
void cStripMIDIController::RecallMessage(UBYTE k, const cKivNetMessage& record)
{
    UBYTE* kept = Record(k);
    const UWORD bytes = static_cast<UWORD>(1 + record.GetUBYTE(0));
    // The length byte is compared too, so messages of different lengths differ at once and
    // leftovers beyond the kept length do not matter. An unchanged message is not told again.
    if (std::memcmp(kept, record.GetDataPointer(0), bytes) != 0)
    {
        std::memcpy(kept, record.GetDataPointer(0), bytes);
        SendMessageParameter(k);
    }
}

std::vector<UBYTE> cStripMIDIController::GetStatus() const
{
    // The buffer is sized before writing, one byte for the version and the rest as the rows
    // measure themselves. An empty message still takes one byte.
    std::vector<UBYTE> status(1 + Parameters().RecordBytes(*this));
    cStatusWriter writer(status.data(), status.size());
    writer.Byte(kStatusVersion);
    Parameters().WriteRecords(*this, writer);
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
    // The answer goes back to the sender of the request, on the connection it came from.
    SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, static_cast<UWORD>(status.size()));
}

bool cStripMIDIController::SetStatus(const cKivNetMessage* message)
{
    // The length is tested first so that there is a version byte to read.
    if (message->GetLength() < 1 || message->GetUBYTE(0) != kStatusVersion)
    {
        LOG_ERROR("Mismatch version numbers");
        return false;
    }
    // The records are walked once to check the whole status, then again to apply it: nothing changes unless
    // every message and latch is there.
    cStatusReader check(*message);
    check.Skip(1);
    int read = 0;
    // The function given here only counts, in place of the rows' own recall functions, so this
    // pass changes nothing.
    if (!Parameters().ReadRecords(*this, check, [&read](const auto&, UWORD, const cKivNetMessage&) { ++read; }))
    {
        // The count of records that passed is also the index of the one that failed: 3 means
        // messages 0 to 2 were good, while 8 or more means all messages were and a latch is at
        // fault.
        if (read >= kControls)
        {
            LOG_ERROR("MIDI strip status without its latch flags");
        }
        else if (check.Remaining() == 0)
        {
            LOG_ERROR("MIDI strip status cut short at message %d", read);
        }
        else
        {
            LOG_ERROR("MIDI strip status message %d of %d bytes refused", read, check.Byte());
        }
        return false;
    }
    // A fresh reader is needed because the first one has moved through the status. It too must
    // step over the version byte before the records.
    cStatusReader reader(*message);
    reader.Skip(1);
    Parameters().ReadRecords(*this, reader);
    return true;
}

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

// A custom rotary's range reply.
void WriteCustomRange(const cChannelListener& listener, UBYTE id, cKivNetMessage& message)
{
    ParameterValues::WriteRange(message, listener.GetCustomRotaryRangeLower(id), listener.GetCustomRotaryRangeUpper(id),
                                listener.GetCustomRotaryRangeLevelType(id));
}
} // namespace

// Takes the layout SendStatus writes: the version at byte 0, the number of positions at byte 1,
// then a type byte and a number byte for each record. All the refusals come before the first
// SetRecord, so a refused message leaves the assignments as they were.
void cBankSwitcher::ApplyStatus(const cKivNetMessage* message)
{
    // The version and the count must both be present before either is read.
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
    // A message for fewer positions counts as a change from the start, so the listeners are told
    // even if no record turns out to differ.
    bool changed = carried < mPositions;
    for (int r = 0; r < kLayers * mPositions; ++r)
    {
        // Records run layer by layer. With 8 positions, r = 10 is layer 1, position 2, and its two
        // bytes are at 22 and 23.
        const UBYTE layer = static_cast<UBYTE>(r / mPositions);
        const UBYTE position = static_cast<UBYTE>(r % mPositions);
        // These values stay for the records past those the message holds, so such a record is
        // cleared and does not keep its old strip.
        UBYTE type = STRIP_NONE;
        UBYTE number = 0;
        if (r < records)
        {
            type = message->GetUBYTE(static_cast<SLONG>(2 + 2 * r));
            number = message->GetUBYTE(static_cast<SLONG>(3 + 2 * r));
        }
        // Keeps a type byte beyond the last known type out of the enum cast below and out of the
        // stored records.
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
        // Resolve has to run before SendVisibleSettings, which reads mResolved to find the hidden
        // strips. SendAllAssignments reads only the records themselves.
        Resolve(mInputs);
        SendAllAssignments(0, 0, 0, true);
        SendVisibleSettings(0, 0, 0, true);
    }
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        InformOwnUBYTE(static_cast<UWORD>(kFrozen + p), 0);
    }
}

// The same records as in a status, but without the two leading bytes, so record r starts at byte 2
// * r. The length needed follows from this bank's own number of positions, as the message carries
// no count.
void cBankSwitcher::AssignmentsReceived(cKivNetMessage* message)
{
    // Every record of every layer, in record order; a shorter message is refused whole.
    if (!RequireLength(message, static_cast<UWORD>(2 * kLayers * mPositions)))
    {
        return;
    }
    bool changed = false;
    for (int r = 0; r < kLayers * mPositions; ++r)
    {
        const UBYTE layer = static_cast<UBYTE>(r / mPositions);
        const UBYTE position = static_cast<UBYTE>(r % mPositions);
        UBYTE type = message->GetUBYTE(static_cast<SLONG>(2 * r));
        const UBYTE number = message->GetUBYTE(static_cast<SLONG>(2 * r + 1));
        if (type > STRIP_MIDI_STRIP)
        {
            type = STRIP_NONE;
        }
        // Each record is compared before it is stored, so that the function can tell a repeat from
        // a real change.
        if (GetRecordType(layer, position) != type || GetRecordNumber(layer, position) != number)
        {
            changed = true;
            SetRecord(layer, position, static_cast<eChannelStripType>(type), number);
        }
    }
    // A message that changes nothing ends here. Without this, two banks that listen to each other
    // would pass the same assignments back and forth without end.
    if (!changed)
    {
        return;
    }
    // The visible settings depend on mResolved, so it is renewed first. The received message
    // itself then goes on to the listeners, and no new one is built from the records.
    Resolve(mInputs);
    SendVisibleSettings(0, 0, 0, true);
    InformListeners(message);
}

// Writes the layout ApplyStatus reads and answers the connection and source of the request. The
// length is 2 bytes plus 2 for each record: 8 positions on 3 layers would make 50 bytes.
void cBankSwitcher::SendStatus(const cKivNetMessage* request)
{
    const UWORD length = static_cast<UWORD>(2 + 2 * kLayers * mPositions);
    mControlMessage.SetLength(length);
    mControlMessage.SetUBYTE(kStatusVersion, 0);
    // The number of positions travels with the records so that a bank of another size can tell how
    // many it was given.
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

// Writes the records from byte 0, as AssignmentsReceived expects them. With toListeners set, the
// callers pass 0 for the connection, handle and method; otherwise these name the one listener
// being answered.
void cBankSwitcher::SendAllAssignments(UWORD connectionId, UWORD handle, UWORD method, bool toListeners)
{
    const UWORD length = static_cast<UWORD>(2 * kLayers * mPositions);
    // StartOwnValue and SendOwnValue must be given the same toListeners, since the first hands out
    // the message that the second sends.
    cKivNetMessage& message = StartOwnValue(toListeners, kAllAssignments, length);
    for (int r = 0; r < kLayers * mPositions; ++r)
    {
        const UBYTE layer = static_cast<UBYTE>(r / mPositions);
        const UBYTE position = static_cast<UBYTE>(r % mPositions);
        message.SetUBYTE(GetRecordType(layer, position), static_cast<SLONG>(2 * r));
        message.SetUBYTE(GetRecordNumber(layer, position), static_cast<SLONG>(2 * r + 1));
    }
    SendOwnValue(toListeners, connectionId, handle, method);
}

// Sends what can be seen at each position on each layer, which differs from the stored assignments
// where a position is frozen or its strip is hidden. It relies on mResolved matching the records,
// so whoever changes a record calls Resolve first.
void cBankSwitcher::SendVisibleSettings(UWORD connectionId, UWORD handle, UWORD method, bool toListeners)
{
    const UWORD length = static_cast<UWORD>(2 * kLayers * mPositions);
    cKivNetMessage& message = StartOwnValue(toListeners, kVisibleSettings, length);
    int i = 0;
    for (UBYTE layer = 0; layer < kLayers; ++layer)
    {
        // i counts the places in the message and moves on with every position, whichever layer the
        // record is taken from.
        for (UBYTE p = 0; p < mPositions; ++p, ++i)
        {
            // A value below kLayers is the layer the position is held on, and any other value
            // leaves the position to follow the layer. A position with mFreeze 1 thus gets layer
            // 1's record in the place of every layer.
            const UBYTE shown = mFreeze[p] < kLayers ? mFreeze[p] : layer;
            // mResolved has the order of the records, layer by layer, so layer 1, position 2 of an
            // 8-position bank is entry 10.
            const bool hidden = IsHidden(mResolved[static_cast<size_t>(shown) * mPositions + p]);
            // A hidden strip is sent as STRIP_NONE with number 0, the same as a cleared record, so
            // a listener cannot tell the two apart.
            message.SetUBYTE(hidden ? STRIP_NONE : GetRecordType(shown, p), static_cast<SLONG>(2 * i));
            message.SetUBYTE(hidden ? 0 : GetRecordNumber(shown, p), static_cast<SLONG>(2 * i + 1));
        }
    }
    SendOwnValue(toListeners, connectionId, handle, method);
}

// The rows and the table are built once, at the first call, and shared by all banks. That is why
// each reader is handed the bank as an argument and captures nothing.
const cParameterTable<cBankSwitcher>& cBankSwitcher::Parameters()
{
    using tRow = sParameterRow<cBankSwitcher>;
    using cSelf = cBankSwitcher;
    // What a position's strip shows, 0 without a strip.
    static constexpr auto kOfStrip = [](const cSelf& bank, UWORD p, UBYTE (*read)(const cChannelStripControl&)) {
        // The read argument is a plain function pointer, so a lambda passed for it must not
        // capture anything.
        const cChannelStripControl* strip = bank.mListeners[p]->GetStrip();
        return static_cast<SLONG>(strip ? read(*strip) : 0);
    };
    // Every row only tells a new listener; the positions' messages are taken by their groups.
    static const tRow kRows[] = {
        tRow::Of(kLayer, 0, nullptr, [](const cSelf& bank, UWORD) -> SLONG { return bank.mLayer; }),
        tRow::Of(kMotorFader, 0, nullptr, [](const cSelf& bank, UWORD p) -> SLONG { return bank.mFaderPositions[p]; }),
        tRow::Of(kGainRotaryValue, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetGainRotaryValue(); }),
        tRow::Of(kPanRotaryValue, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetPanRotaryValue(); }),
        tRow::Of(kGainRotaryRange, 0, nullptr, nullptr)
            .Written([](const cSelf& bank, UWORD p, cKivNetMessage& message) {
                // The range comes from the listener's kept copy. The false is the level type,
                // matching the 0 that SendRotaryRange puts in its last byte.
                const cChannelListener& listener = *bank.mListeners[p];
                ParameterValues::WriteRange(message, listener.GetGainRotaryLower(), listener.GetGainRotaryUpper(), false);
            }),
        tRow::Of(kPanRotaryRange, 0, nullptr, nullptr)
            .Written([](const cSelf& bank, UWORD p, cKivNetMessage& message) {
                const cChannelListener& listener = *bank.mListeners[p];
                ParameterValues::WriteRange(message, listener.GetPanRotaryLower(), listener.GetPanRotaryUpper(), false);
            }),
        tRow::Of(kCustomRotaryValue[0], 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetCustomRotaryValue(0); }),
        tRow::Of(kCustomRotaryValue[1], 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetCustomRotaryValue(1); }),
        tRow::Of(kCustomRotaryRange[0], 0, nullptr, nullptr)
            .Written([](const cSelf& bank, UWORD p, cKivNetMessage& message) {
                // The ids in these two rows are fixed at 0 and 1, so the listener's getters do not
                // reach their unknown-id branch.
                WriteCustomRange(*bank.mListeners[p], 0, message);
            }),
        tRow::Of(kCustomRotaryRange[1], 0, nullptr, nullptr)
            .Written([](const cSelf& bank, UWORD p, cKivNetMessage& message) {
                WriteCustomRange(*bank.mListeners[p], 1, message);
            }),
        tRow::Of(kSelectSwitch, 0, nullptr, [](const cSelf& bank, UWORD p) -> SLONG { return bank.mSelectStates[p]; }),
        // The mix key shows the strip's scene safe in safes mode, else whether it is the selected mix.
        tRow::Of(kMixSwitch, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG {
                     const cChannelStripControl* strip = bank.mListeners[p]->GetStrip();
                     if (!strip)
                     {
                         // A position without a strip shows the key as off, and the return keeps
                         // the calls below from using a null strip.
                         return 0;
                     }
                     // In safes mode both safes must be set: channel safe 1 with preamp safe 0
                     // gives 0. Without a manager the key shows the selected mix.
                     return bank.mManager && bank.mManager->IsSafesMode()
                                ? BoolToUBYTE(strip->GetChannelSafe() != 0 && strip->GetPreampSafe() != 0)
                                : strip->IsSelectedMix();
                 }),
        tRow::Of(kDCAMuteLED, 0, nullptr,
                 [](const cSelf& bank, UWORD p) {
                     // The listener keeps no copy of the DCA mute, mute or PAFL state, so these
                     // rows ask the strip for it at the moment of the reply.
                     return kOfStrip(bank, p, [](const cChannelStripControl& strip) { return strip.GetDCAMute(); });
                 }),
        tRow::Of(kMuteSwitch, 0, nullptr,
                 [](const cSelf& bank, UWORD p) {
                     return kOfStrip(bank, p, [](const cChannelStripControl& strip) { return strip.GetMute(); });
                 }),
        tRow::Of(kPAFLSwitch, 0, nullptr,
                 [](const cSelf& bank, UWORD p) {
                     return kOfStrip(bank, p, [](const cChannelStripControl& strip) { return strip.GetPAFL(); });
                 }),
        tRow::Of(kFrozen, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return BoolToUBYTE(bank.mFreeze[p] != kNotFrozen); }),
        tRow::Of(kStripType, 0, nullptr,
                 [](const cSelf& bank, UWORD p) {
                     // GetStripType gives the enum, while kOfStrip takes a reader that returns
                     // UBYTE, hence the cast.
                     return kOfStrip(bank, p, [](const cChannelStripControl& strip) {
                         return static_cast<UBYTE>(strip.GetStripType());
                     });
                 }),
        tRow::Of(kDisplayName, 0, nullptr, nullptr)
            .Written([](const cSelf& bank, UWORD p, cKivNetMessage& message) {
                // This is the text now on show, cut to 5 characters, so a new listener that
                // arrives while a temporary text is up receives that text.
                ParameterValues::WriteText(message, bank.mListeners[p]->GetNameText().c_str());
            }),
        tRow::Of(kColour, 0, nullptr, [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetColour(); }),
        tRow::Of(kPeak, 0, nullptr, [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetPeak(); }),
        tRow::Of(kAssignIndicator, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetAssignIndicator(); }),
        tRow::Of(kPreIndicator, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetPreIndicator(); }),
        tRow::Of(kAnyDCAIndicator, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetAnyDCAIndicator(); }),
        tRow::Of(kSafeIndicator, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetSafeIndicator(); }),
        tRow::Of(kLowerDisplayType, 0, nullptr,
                 [](const cSelf& bank, UWORD p) -> SLONG { return bank.mListeners[p]->GetLowerDisplayType(); }),
    };
    static const cParameterTable<cBankSwitcher> kTable(kRows);
    return kTable;
}

// Answers a listener that has just linked to a parameter. The two messages that cover the whole
// bank are built from the records and handled first; any other parameter is looked up in the
// table, with mPositions as the number of positions it may address.
void cBankSwitcher::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter == kAllAssignments || parameter == kVisibleSettings)
    {
        // Until the records are valid the request is logged and gets no answer, so that a new
        // listener is not given assignments that do not count yet.
        if (!mRecordsValid)
        {
            LOG_ERROR("Cannot get channel strip settings yet!");
        }
        else if (parameter == kAllAssignments)
        {
            SendAllAssignments(connectionId, handle, method, false);
        }
        else
        {
            SendVisibleSettings(connectionId, handle, method, false);
        }
        return;
    }
    // A false result means that the table gave no reply for this parameter.
    if (!Parameters().Reply(*this, connectionId, handle, method, parameter, mPositions))
    {
        LOG_ERROR("Method undefined at this level");
    }
}

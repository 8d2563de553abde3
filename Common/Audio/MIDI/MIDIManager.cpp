/*
 * Parses MIDI in two directions with two separate parsers. ActionTick reads the transport and
 * feeds ParseMIDIByte, which keeps its state in members because a message may be split over ticks;
 * what no handler takes is collected in mUnhandled and posted by the end of the tick. ParseRawMIDI
 * works through one message from another object, keeps its running status in a local and writes
 * what no handler takes to the transport. Both share the Handle methods and mBank, which ties bank
 * select, program change and scene numbers together.
 */
#include "Common/Audio/MIDI/MIDIManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <algorithm>
#include <cstring>

namespace
{
bool IsChannelStatus(UBYTE byte)
{
    return byte >= 0x80 && byte < 0xF0;
}

// Program change and channel pressure carry one data byte, the other channel messages two.
UWORD ChannelDataBytes(UBYTE status)
{
    return (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
}
} // namespace

const cMIDIManager::tRow cMIDIManager::kParameterRows[] = {
    SceneRow<cMIDIManager>(),
    tRow::Told<&cMIDIManager::mChannel>(kChannel),
    RawMIDIRow<cMIDIManager, &cMIDIManager::OffNodeMessage>(kRawMIDI),
    RawMIDIRow<cMIDIManager, &cMIDIManager::ParseRawMIDI>(kRawMIDIFromStrips),
};
const cParameterTable<cMIDIManager> cMIDIManager::kParameters(cMIDIManager::kParameterRows);

cMIDIManager::cMIDIManager(const char* name, cAbstractMIDISendReceiver* transport, UWORD extraParameters)
    : cMIDIManager(name, transport, kParameters, static_cast<UWORD>(kParameters.NumberOfParameters() + extraParameters),
                   false)
{
}

cMIDIManager::cMIDIManager(const char* name, cAbstractMIDISendReceiver* transport,
                           const cParameterTableBase& parameters, UWORD numberOfParameters, bool tock)
    : cNetObject(name, numberOfParameters, true, tock), mTransport(transport)
{
    UseParameterTable(parameters);
    // QueueMessage never lets the vector grow past this, so its inserts do not have to allocate
    // during a tick.
    mUnhandled.reserve(kMaximumUnhandled);
}

cMIDIManager::~cMIDIManager()
{
    Unregister();
}

void cMIDIManager::ActionTick()
{
    if (mDisabled || !mTransport)
    {
        return;
    }
    const UWORD count = std::min<UWORD>(mTransport->ReadMIDIBytes(mReceiveBuffer), sizeof mReceiveBuffer);
    for (UWORD i = 0; i < count; ++i)
    {
        ParseMIDIByte(mReceiveBuffer[i]);
    }
    FlushUnhandled();
}

void cMIDIManager::ResetParser()
{
    // Zero stands for no status: a stored status is at least 0x80, so the two cannot be confused,
    // and data bytes are ignored until the next status.
    mMessage[0] = 0;
    mLength = 0;
    mInSysEx = false;
    mInSystemCommon = false;
}

void cMIDIManager::ParseMIDIByte(UBYTE byte)
{
    if (IsChannelStatus(byte))
    {
        // A new status replaces whatever was being collected, so an unfinished message or SysEx is
        // dropped here without being queued.
        mMessage[0] = byte;
        mLength = 1;
        mInSysEx = false;
        mInSystemCommon = false;
        return;
    }
    if (byte == 0xF0)
    {
        mMessage[0] = byte;
        mLength = 1;
        mInSysEx = true;
        mInSystemCommon = false;
        return;
    }
    if (byte >= 0xF1 && byte <= 0xF6)
    {
        mMessage[0] = byte;
        mLength = 1;
        mInSysEx = false;
        mInSystemCommon = true;
        mExpectedSystemCommonLength = GetExpectedSysCommonLength(byte);
        // 0xF6 (length 1) and the unknown 0xF4 and 0xF5 (length 0) have no data bytes to wait for,
        // so the single byte is queued at once.
        if (mExpectedSystemCommonLength < 2)
        {
            QueueMessage();
            ResetParser();
        }
        return;
    }
    if (byte == 0xF7)
    {
        if (!mInSysEx)
        {
            return;
        }
        // There is room for this byte: a data byte that brings mLength to kMessageSize resets the
        // parser, so mLength is at most 1023 here.
        mMessage[mLength++] = byte;
        std::memcpy(mSysExCopy, mMessage, mLength);
        if (!HandleSysEx(mSysExCopy, mLength))
        {
            QueueMessage();
        }
        ResetParser();
        return;
    }
    if (byte >= 0xF8)
    {
        // Real-time bytes may fall inside another message, so the parser state is left alone: 90
        // 3C F8 40 still gives the message 90 3C 40. The byte is posted at once, ahead of messages
        // still waiting in mUnhandled.
        PostRawMIDI(&byte, 1);
        return;
    }
    // A data byte. Without a status (none yet, or after a finished system message) it is ignored.
    if (mMessage[0] == 0)
    {
        return;
    }
    mMessage[mLength++] = byte;
    if (mInSysEx)
    {
        // The closing 0xF7 would make the message longer than the buffer: the SysEx is dropped.
        if (mLength >= kMessageSize)
        {
            ResetParser();
        }
        return;
    }
    if (mInSystemCommon)
    {
        if (mLength >= mExpectedSystemCommonLength)
        {
            if (!HandleSystemCommon(mMessage, mLength))
            {
                QueueMessage();
            }
            ResetParser();
        }
        return;
    }
    const UBYTE status = mMessage[0];
    if (mLength < ChannelDataBytes(status) + 1)
    {
        return;
    }
    // A message on another channel is not offered to a handler and is queued like a refused one. A
    // message with one data byte passes 0 as its second.
    const bool taken = (status & 0x0F) == mChannel &&
                       DispatchChannelMessage(status, mMessage[1], mLength > 2 ? mMessage[2] : 0, false);
    if (!taken)
    {
        QueueMessage();
    }
    // Keeping the status in mMessage[0] makes running status work: 90 3C 40 3E 40 gives two
    // note-ons, and the second is queued complete with its 0x90.
    mLength = 1;
}

bool cMIDIManager::DispatchChannelMessage(UBYTE status, UBYTE first, UBYTE second, bool fromOtherObject)
{
    switch (status & 0xF0)
    {
    case 0x80:
        return HandleNoteOff(first, second);
    case 0x90:
        return HandleNoteOn(first, second);
    case 0xA0:
        return HandlePolyPressure(first, second);
    case 0xB0:
        return HandleControlChange(first, second, fromOtherObject);
    case 0xC0:
        return HandleProgramChange(first);
    case 0xD0:
        return HandleChannelPressure(first);
    default:
        return HandlePitchBend(first, second);
    }
}

void cMIDIManager::QueueMessage()
{
    // A message is never split over two posts: with 14998 bytes waiting, a 3-byte message would
    // make 15001, so the waiting bytes go out first.
    if (mUnhandled.size() + mLength > kMaximumUnhandled)
    {
        FlushUnhandled();
    }
    mUnhandled.insert(mUnhandled.end(), mMessage, mMessage + mLength);
}

void cMIDIManager::FlushUnhandled()
{
    if (mUnhandled.empty())
    {
        return;
    }
    PostRawMIDI(mUnhandled.data(), static_cast<UWORD>(mUnhandled.size()));
    mUnhandled.clear();
}

void cMIDIManager::PostRawMIDI(const UBYTE* bytes, UWORD count)
{
    cKivNetMessage& message = StartOwnChange(P_RAW_MIDI, count);
    std::memcpy(message.GetDataPointer(), bytes, count);
    InformListeners(&message);
}

void cMIDIManager::SendMIDIBytes(const UBYTE* bytes, UWORD count)
{
    if (mTransport && count > 0)
    {
        mTransport->WriteMIDIBytes(bytes, count);
    }
}

void cMIDIManager::SendMIDIValue(ULONG key, const UBYTE* bytes, UWORD count)
{
    if (mTransport && count > 0)
    {
        mTransport->WriteMIDIValue(key, bytes, count);
    }
}

void cMIDIManager::OffNodeMessage(const cKivNetMessage* message)
{
    ParseRawMIDI(message);
}

void cMIDIManager::ParseRawMIDI(const cKivNetMessage* message)
{
    const UBYTE* data = message->GetDataPointer();
    const UWORD length = message->GetLength();
    UBYTE running = 0;
    UWORD position = 0;
    // Each pass has to move position forward or return, or the loop would not end. mDisabled is
    // read again on each pass because another thread may set it in the middle of a parse.
    while (!mDisabled && position < length)
    {
        const UBYTE byte = data[position];
        UBYTE status = byte;
        UWORD start = position;
        if (byte >= 0xF8)
        {
            ++position;
        }
        else if (byte >= 0x80)
        {
            // A system message cancels running status, so data bytes after it stop the parse (they
            // would otherwise repeat a tune request for ever without moving on).
            running = IsChannelStatus(byte) ? byte : 0;
            ++position;
        }
        else if (running == 0)
        {
            return;
        }
        else
        {
            status = running;
        }
        if (IsChannelStatus(status))
        {
            const UWORD needed = ChannelDataBytes(status);
            // A channel message cut off by the end of the data is dropped.
            if (position + needed > length)
            {
                return;
            }
            const UBYTE first = data[position];
            const UBYTE second = needed == 2 ? data[position + 1] : 0;
            position = static_cast<UWORD>(position + needed);
            const bool taken =
                (status & 0x0F) == mChannel && DispatchChannelMessage(status, first, second, true);
            if (!taken)
            {
                SendMIDIBytes(data + start, static_cast<UWORD>(position - start));
            }
            continue;
        }
        if (!ParseRawSystemMessage(status, data, length, position))
        {
            return;
        }
    }
}

bool cMIDIManager::ParseRawSystemMessage(UBYTE status, const UBYTE* data, UWORD length, UWORD& position)
{
    switch (status)
    {
    case 0xF0:
        return ParseRawSysEx(data, length, position);
    case 0xF1:
    case 0xF2:
    case 0xF3:
        return ParseRawSystemCommon(status, data, length, position);
    case 0xF6:
        if (!HandleTuneRequest())
        {
            SendMIDIBytes(&status, 1);
        }
        return true;
    case 0xF8:
    case 0xFA:
    case 0xFB:
    case 0xFC:
    case 0xFE:
    case 0xFF:
        if (!HandleRealTime(status))
        {
            SendMIDIBytes(&status, 1);
        }
        return true;
    case 0xF7:
        LOG_ERROR("END_OF_SYSEX, with no start");
        return false;
    default:
        LOG_ERROR("Invalid MIDI status byte: 0x%X", static_cast<unsigned>(status));
        return false;
    }
}

bool cMIDIManager::ParseRawSysEx(const UBYTE* data, UWORD length, UWORD& position)
{
    // The copy holds at most kMessageSize bytes; a longer SysEx is dropped whole.
    UWORD copied = 0;
    bool tooLong = false;
    mSysExCopy[copied++] = 0xF0;
    while (position < length && data[position] < 0x80)
    {
        if (copied < kMessageSize)
        {
            mSysExCopy[copied++] = data[position];
        }
        else
        {
            // position still runs on to the end of an oversized SysEx, so the messages behind it
            // are parsed as usual.
            tooLong = true;
        }
        ++position;
    }
    // position is left on that status byte, so that the caller's next pass reads it as a new
    // message.
    if (position < length && data[position] != 0xF7)
    {
        return true; // another status byte: the collected bytes are dropped
    }
    const bool ended = position < length;
    if (ended)
    {
        ++position;
        // The end byte needs room too: 0xF0, 1022 data bytes and 0xF7 fill the 1024 bytes exactly,
        // and one data byte more drops the message.
        if (copied < kMessageSize)
        {
            mSysExCopy[copied++] = 0xF7;
        }
        else
        {
            tooLong = true;
        }
    }
    if (tooLong)
    {
        return true;
    }
    // A SysEx still open when the data ends is not offered to the handler; it is written out as it
    // stands, without a 0xF7.
    if (!ended || !HandleSysEx(mSysExCopy, copied))
    {
        SendMIDIBytes(mSysExCopy, copied);
    }
    return true;
}

bool cMIDIManager::ParseRawSystemCommon(UBYTE status, const UBYTE* data, UWORD length, UWORD& position)
{
    const UWORD needed = status == 0xF2 ? 2 : 1;
    if (position + needed > length)
    {
        return false;
    }
    const UBYTE bytes[3] = {status, data[position], needed == 2 ? data[position + 1] : UBYTE(0)};
    position = static_cast<UWORD>(position + needed);
    if (!HandleSystemCommon(bytes, static_cast<UWORD>(needed + 1)))
    {
        SendMIDIBytes(bytes, static_cast<UWORD>(needed + 1));
    }
    return true;
}

UWORD cMIDIManager::GetExpectedSysCommonLength(UBYTE status)
{
    switch (status)
    {
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    case 0xF6:
        return 1;
    default:
        LOG_ERROR("Unrecognised Sys Common Byte");
        return 0;
    }
}

bool cMIDIManager::HandleSystemCommon(const UBYTE* bytes, UWORD length)
{
    switch (bytes[0])
    {
    case 0xF1:
        return length >= 2 && HandleMTCQuarterFrame(bytes[1]);
    case 0xF2:
        return length >= 3 && HandleSongPosition(bytes[1], bytes[2]);
    case 0xF3:
        return length >= 2 && HandleSongSelect(bytes[1]);
    case 0xF6:
        return HandleTuneRequest();
    default:
        return false;
    }
}

bool cMIDIManager::HandleControlChange(UBYTE controller, UBYTE value, bool)
{
    // Controller 0 picks the bank. kBanks is (500 + 127) / 128 = 4, so banks 0 to 3 are taken; a
    // higher one leaves mBank alone and is passed on.
    if (controller != 0 || value >= kBanks)
    {
        return false;
    }
    mBank = value;
    return true;
}

bool cMIDIManager::HandleProgramChange(UBYTE program)
{
    // Scenes count from 1: bank 2 with program 43 is 2 * 128 + 43 + 1 = 300. Bank 3 with program
    // 116 would be 501, past kScenes; it is taken, but no scene is told.
    const int scene = mBank * 128 + program + 1;
    if (scene <= kScenes)
    {
        InformOwnUWORD(P_SCENE, static_cast<UWORD>(scene));
    }
    return true;
}

void cMIDIManager::SendScene(UWORD scene)
{
    if (scene < 1 || scene > kScenes)
    {
        return;
    }
    // The reverse of HandleProgramChange: scene 300 gives 299 / 128 = bank 2 and 299 % 128 =
    // program 43. mBank is updated as well, so a program change received later without a bank
    // select counts from this bank.
    mBank = static_cast<UBYTE>((scene - 1) / 128);
    const UBYTE program = static_cast<UBYTE>((scene - 1) % 128);
    const UBYTE bytes[5] = {static_cast<UBYTE>(0xB0 | mChannel), 0x00, mBank, static_cast<UBYTE>(0xC0 | mChannel),
                            program};
    // The bank goes first because a program change is read within the bank chosen before it.
    SendMIDIBytes(bytes, 3);
    SendMIDIBytes(bytes + 3, 2);
}

void cMIDIManager::LinkSceneParameter(const char* objectName)
{
    AddParameterLink(objectName, P_SCENE, GetName(), P_SCENE, true, false, true);
}

// By default a message is refused, which sends it on its way: to the listeners if the transport
// received it, to the transport if it came from another object. A derived class overrides the
// handlers of the messages it wants to take.
bool cMIDIManager::HandleNoteOff(UBYTE, UBYTE) { return false; }
bool cMIDIManager::HandleNoteOn(UBYTE, UBYTE) { return false; }
bool cMIDIManager::HandlePolyPressure(UBYTE, UBYTE) { return false; }
bool cMIDIManager::HandleChannelPressure(UBYTE) { return false; }
bool cMIDIManager::HandlePitchBend(UBYTE, UBYTE) { return false; }
bool cMIDIManager::HandleMTCQuarterFrame(UBYTE) { return false; }
bool cMIDIManager::HandleSongPosition(UBYTE, UBYTE) { return false; }
bool cMIDIManager::HandleSongSelect(UBYTE) { return false; }
bool cMIDIManager::HandleTuneRequest() { return false; }
bool cMIDIManager::HandleRealTime(UBYTE) { return false; }
bool cMIDIManager::HandleSysEx(const UBYTE*, UWORD) { return false; }

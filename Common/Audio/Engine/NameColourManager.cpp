/*
 * Keeps a name and a colour byte per channel in battery-backed memory, or in ordinary memory when
 * no manager is given, and tells listeners of changes. Changes arrive by direct calls, by
 * parameter messages handled in the row functions, or by a status message that carries the whole
 * record. Names from all three routes pass through StoreName, and news of a change leaves through
 * InformName or InformColour, which share one message object. The constructor must take the
 * regions in a fixed order, since that order is the layout of the memory.
 */
#include "Common/Audio/Engine/NameColourManager.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/MessageString.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <cstdio>
#include <cstring>
#include "KivNet/Core/StatusMethods.h"

namespace
{
constexpr UWORD kFirstValidityValue = 0xC1D6;
constexpr UWORD kSecondValidityValue = 0xD2C8;

// Regions are not aligned, so the validity words are copied rather than addressed as UWORDs.
UWORD ReadWord(const UBYTE* address)
{
    UWORD value;
    memcpy(&value, address, sizeof value);
    return value;
}

void WriteWord(UBYTE* address, UWORD value)
{
    memcpy(address, &value, sizeof value);
}
} // namespace

// The initialisers depend on the order in which the members are declared: the rows use the colour
// run, and the parameter table uses the rows. The flag arrays start zeroed, so no channel is held
// back from a recall until a flag is set.
cNameColourManager::cNameColourManager(const char* name, UBYTE numberOfChannels, UBYTE defaultColour,
                                       const char* defaultNamePrefix, cBatteryBackedSRAMManager* sram,
                                       UBYTE firstNumber)
    : cNetObject(name, static_cast<UWORD>(2 * numberOfChannels), false, false)
    , mNumberOfChannels(numberOfChannels)
    , mColourRun(Colours(numberOfChannels))
    , mRows{tRow::Bytes(kName, 0, &TakeName, &WriteName).InRecord(&RecallName, &NameWidth),
            tRow::Of(mColourRun, 0, nullptr, &ColourOf).Taking(&TakeColour).InRecord(&RecallColour)}
    , mParameters(mRows)
    , mNames(new char*[numberOfChannels > 0 ? numberOfChannels : 1]())
    , mSceneSafes(new bool[numberOfChannels > 0 ? numberOfChannels : 1]())
    , mRecallFilters(new bool[numberOfChannels > 0 ? numberOfChannels : 1]())
{
    UseParameterTable(mParameters, numberOfChannels);
    if (!sram)
    {
        LOG_ERROR("%s - no battery-backed memory, names and colours will not be kept", GetName());
        // Two 2-byte validity words, a 9-byte slot and a colour byte per channel. For three
        // channels that is 4 + 27 + 3 = 34 bytes, which the calls of TakeRegion below use up
        // exactly.
        mUnkeptMemory.reset(new UBYTE[4 + kNameSize * numberOfChannels + numberOfChannels]());
    }
    mFirstValidityWord = TakeRegion(sram, 2);
    for (UBYTE channel = 0; channel < numberOfChannels; ++channel)
    {
        mNames[channel] = reinterpret_cast<char*>(TakeRegion(sram, kNameSize));
    }
    // The colours are one region with a byte per channel, whereas each name has a region of its
    // own.
    mColours = TakeRegion(sram, numberOfChannels);
    mSecondValidityWord = TakeRegion(sram, 2);

    // One wrong word is enough to replace every name and colour, as the words frame the regions at
    // both ends.
    if (ReadWord(mFirstValidityWord) != kFirstValidityValue || ReadWord(mSecondValidityWord) != kSecondValidityValue)
    {
        for (UBYTE channel = 0; channel < numberOfChannels; ++channel)
        {
            memset(mNames[channel], 0, kNameSize);
            // The sum is an int, so it does not wrap at 255. A default name longer than 8
            // characters is cut to fit its slot.
            snprintf(mNames[channel], kNameSize, "%s%d", defaultNamePrefix ? defaultNamePrefix : "",
                     firstNumber + channel);
            mColours[channel] = defaultColour;
        }
        // The words go in after the defaults. If this is interrupted earlier, at least one word is
        // still wrong and the next start fills in the defaults again.
        WriteWord(mFirstValidityWord, kFirstValidityValue);
        WriteWord(mSecondValidityWord, kSecondValidityValue);
    }
    for (UBYTE channel = 0; channel < numberOfChannels; ++channel)
    {
        // Whatever the memory holds, a name never runs past its slot.
        mNames[channel][kMaximumNameLength] = '\0';
    }
}

cNameColourManager::~cNameColourManager()
{
    // The names, colours and parameter table still exist here; members are destroyed only after
    // this body has run.
    Unregister();
}

UBYTE* cNameColourManager::TakeRegion(cBatteryBackedSRAMManager* sram, size_t size)
{
    if (sram)
    {
        return static_cast<UBYTE*>(sram->AllocateBBSRAM(size, GetName()));
    }
    // Regions follow one another without padding. With three channels the first word is at offset
    // 0, the names at 2, 11 and 20, the colours at 29 and the second word at 32.
    UBYTE* region = mUnkeptMemory.get() + mUnkeptUsed;
    mUnkeptUsed += size;
    return region;
}

bool cNameColourManager::IsChannel(UBYTE channel, const char* operation) const
{
    if (channel < mNumberOfChannels)
    {
        return true;
    }
    LOG_ERROR("%s - %s: channel %d out of range", GetName(), operation, channel);
    return false;
}

const char* cNameColourManager::GetName(UBYTE channel) const
{
    // The pointer leads into the stored slot, not to a copy, so a later change of the name shows
    // through it.
    return IsChannel(channel, "GetName") ? mNames[channel] : "";
}

void cNameColourManager::SetName(UBYTE channel, const char* name)
{
    // A null name is stored as an empty one. The invalid source means that no listener is left
    // out.
    if (IsChannel(channel, "SetName") && StoreName(channel, name ? name : ""))
    {
        InformName(channel, INVALID_CONNECTION, INVALID_HANDLE);
    }
}

UBYTE cNameColourManager::GetColour(UBYTE channel) const
{
    return IsChannel(channel, "GetColour") ? mColours[channel] : 0;
}

void cNameColourManager::SetColour(UBYTE channel, UBYTE colour)
{
    if (IsChannel(channel, "SetColour") && mColours[channel] != colour)
    {
        mColours[channel] = colour;
        InformColour(channel, INVALID_CONNECTION, INVALID_HANDLE);
    }
}

void cNameColourManager::SetSceneSafe(UBYTE channel, bool safe)
{
    // Compared here rather than through IsChannel, so an unknown channel is passed over without a
    // log entry.
    if (channel < mNumberOfChannels)
    {
        mSceneSafes[channel] = safe;
    }
}

void cNameColourManager::SetRecallFilter(UBYTE channel, bool filtered)
{
    if (channel < mNumberOfChannels)
    {
        mRecallFilters[channel] = filtered;
    }
}

bool cNameColourManager::StoreName(UBYTE channel, const char* name)
{
    // Only the first 8 characters count: with "Lead Voc" stored, "Lead Vocal" is no change.
    if (strncmp(mNames[channel], name, kMaximumNameLength) == 0)
    {
        return false;
    }
    // Clearing the whole slot removes the tail of a longer old name, which matters because
    // messages carry all 9 bytes. The copy takes at most 8, so the last byte stays NUL.
    memset(mNames[channel], 0, kNameSize);
    memcpy(mNames[channel], name, strnlen(name, kMaximumNameLength));
    return true;
}

void cNameColourManager::InformName(UBYTE channel, UWORD sourceConnection, UWORD sourceHandle)
{
    mNotifyMessage.mConnectionId = sourceConnection;
    mNotifyMessage.mSource = sourceHandle;
    mNotifyMessage.mMethod = static_cast<UWORD>(P_FIRST_NAME + channel);
    // The length is the full slot however short the name is, so the bytes after the NUL go out as
    // zeros.
    mNotifyMessage.SetLength(kNameSize);
    for (UBYTE i = 0; i < kNameSize; ++i)
    {
        mNotifyMessage.SetUBYTE(static_cast<UBYTE>(mNames[channel][i]), i);
    }
    InformListeners(&mNotifyMessage);
}

void cNameColourManager::InformColour(UBYTE channel, UWORD sourceConnection, UWORD sourceHandle)
{
    mNotifyMessage.mConnectionId = sourceConnection;
    mNotifyMessage.mSource = sourceHandle;
    // Colour methods follow the names: with 48 channels, the colour of channel 5 is 0x1000 + 48 +
    // 5 = 0x1035.
    mNotifyMessage.mMethod = mColourRun.Method(channel);
    mNotifyMessage.SetLength(1);
    mNotifyMessage.SetUBYTE(mColours[channel], 0);
    InformListeners(&mNotifyMessage);
}

bool cNameColourManager::TakeName(cNameColourManager& manager, UWORD channel, const cKivNetMessage& message)
{
    if (!manager.RequireLength(&message, 1))
    {
        return false;
    }
    char name[kNameSize];
    ReadMessageString(&message, 0, name, sizeof name);
    // The result is not used: the other listeners are told even when the name is the same, unlike
    // in SetName.
    manager.StoreName(static_cast<UBYTE>(channel), name);
    // Listeners get the name as stored: at most 8 characters and a NUL.
    manager.InformName(static_cast<UBYTE>(channel), message.mConnectionId, message.mSource);
    return true;
}

void cNameColourManager::WriteName(const cNameColourManager& manager, UWORD channel, cKivNetMessage& message)
{
    const char* name = manager.mNames[channel];
    message.SetLength(kNameSize);
    for (UBYTE i = 0; i < kNameSize; ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(name[i]), i);
    }
}

bool cNameColourManager::TakeColour(cNameColourManager& manager, UWORD channel, const cKivNetMessage& message)
{
    // Stored and passed on without comparing, so a repeated colour is announced again, unlike in
    // SetColour.
    manager.mColours[channel] = message.GetUBYTE(0);
    // Listeners get the colour byte alone, whatever else the message carried.
    manager.InformColour(static_cast<UBYTE>(channel), message.mConnectionId, message.mSource);
    return true;
}

SLONG cNameColourManager::ColourOf(const cNameColourManager& manager, UWORD channel)
{
    return manager.mColours[channel];
}

void cNameColourManager::RecallName(cNameColourManager& manager, UWORD channel, const cKivNetMessage& record)
{
    char name[kNameSize];
    ReadMessageString(&record, 0, name, sizeof name);
    // Recalling the same name twice sends nothing the second time. A real change goes to everyone,
    // as a recall has no listener as its source.
    if (manager.StoreName(static_cast<UBYTE>(channel), name))
    {
        manager.InformName(static_cast<UBYTE>(channel), INVALID_CONNECTION, INVALID_HANDLE);
    }
}

UWORD cNameColourManager::NameWidth(const cNameColourManager&, UWORD)
{
    // Each name takes its full slot in the record, whatever its length, which keeps the offsets of
    // later fields fixed.
    return kNameSize;
}

void cNameColourManager::RecallColour(cNameColourManager& manager, UWORD channel, const cKivNetMessage& record)
{
    const UBYTE colour = record.GetUBYTE(0);
    if (manager.mColours[channel] != colour)
    {
        manager.mColours[channel] = colour;
        manager.InformColour(static_cast<UBYTE>(channel), INVALID_CONNECTION, INVALID_HANDLE);
    }
}

void cNameColourManager::EntrypointMessage(cKivNetMessage* message)
{
    // A direct set overrides the scene-safe and recall-filter flags, hence the negation; otherwise
    // they are honoured. A status request is answered from the control message, and whatever is
    // not a status method goes to the base class.
    if (!HandleStatusMethods(
            message, [this, message](bool direct) { SetStatus(message, !direct); },
            [this, message] {
                WriteStatus(&mControlMessage);
                SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, StatusLength());
            }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

UWORD cNameColourManager::StatusLength() const
{
    // For 48 channels this is 1 + 10 * 48 = 481 bytes.
    return static_cast<UWORD>(1 + (kNameSize + 1) * mNumberOfChannels);
}

void cNameColourManager::WriteStatus(cKivNetMessage* message) const
{
    cStatusWriter writer(*message, StatusLength());
    writer.Byte(kStatusVersion);
    // One count for each row, names first and colours second; SetStatus must pass the same counts
    // to read back what is written here.
    mParameters.WriteRecords(*this, writer, {mNumberOfChannels, mNumberOfChannels});
}

void cNameColourManager::SetStatus(const cKivNetMessage* message, bool honourSafes)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    // The version is checked before the full length, because the length expected below holds for
    // this version only.
    const UBYTE version = message->GetUBYTE(0);
    if (version != kStatusVersion)
    {
        LOG_ERROR("Bad version number in NameColourManager message, Version = %d", version);
        return;
    }
    // Checked before any record is applied, so a short message changes nothing rather than only
    // the first channels.
    if (!RequireLength(message, StatusLength()))
    {
        return;
    }
    // A recall leaves alone every channel that is scene-safe or filtered out; a status set applies to all.
    cStatusReader reader(*message);
    // The version was read straight from the message, so the reader still stands on it and must
    // step past it to the first name.
    reader.Skip(1);
    mParameters.ReadRecords(
        *this, reader,
        [&](const tRow& row, UWORD channel, const cKivNetMessage& record) {
            // Either flag alone protects both the name and the colour of its channel, as the test
            // is the same for both rows.
            if (!honourSafes || (!mSceneSafes[channel] && !mRecallFilters[channel]))
            {
                mParameters.ApplyRecord(*this, row, channel, record);
            }
        },
        {mNumberOfChannels, mNumberOfChannels});
}

void cNameColourManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (!mParameters.Reply(*this, connectionId, handle, method, parameter, mNumberOfChannels))
    {
        LOG_ERROR("Method undefined at this level");
    }
}

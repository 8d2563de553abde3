/*
 * Holds one scene, made of header fields and a data area filled with entries, and converts it to
 * and from file images and network messages. AppendEntry() builds the data and ReadEntry() walks
 * it. Over the network the header must come first: ExtractHeader() sets the length, and
 * AppendData() then accepts chunks only within it. mLength counts the used bytes of the data area
 * and bounds the copies, so a length from outside is checked against kDataSize before it is
 * stored.
 */
#include "Common/Audio/Scenes/Patch.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace
{
QByteArray FieldText(const char* field, size_t size)
{
    return QByteArray(field, static_cast<int>(strnlen(field, size)));
}

void SetField(char* field, size_t size, const QByteArray& text)
{
    // Zeroing first leaves nothing of a longer earlier text behind. A text that fills or exceeds
    // the field is stored without a closing zero, which is why FieldText() bounds its scan.
    memset(field, 0, size);
    memcpy(field, text.constData(), std::min(size, static_cast<size_t>(text.size())));
}
} // namespace

void cPatch::Clear()
{
    memset(mName, 0, sizeof mName);
    memset(mDescription, 0, sizeof mDescription);
    mCrossfade = 0;
    mLength = 0;
    memset(mData, 0, sizeof mData);
}

bool cPatch::Serialize(QIODevice* device) const
{
    if (!device)
    {
        LOG_ERROR("cPatch::Serialize - no device");
        return false;
    }
    QByteArray image(static_cast<int>(kHeaderSizeVersion2 + mLength), '\0');
    cStatusWriter writer(reinterpret_cast<UBYTE*>(image.data()), static_cast<size_t>(image.size()));
    writer.Byte(kFileVersion);
    WriteHeaderFields(writer);
    writer.Bytes(mData, mLength);
    if (!writer.Complete("cPatch"))
    {
        return false;
    }
    return device->write(image) == image.size();
}

bool cPatch::Deserialize(QIODevice* device)
{
    if (!device)
    {
        LOG_ERROR("cPatch::Deserialize - no device");
        return false;
    }
    // Never more than the longest image: a file of any size cannot make the reader take more memory.
    return Deserialize(device->read(kMaximumFileSize));
}

bool cPatch::Deserialize(const QByteArray& image)
{
    // Runs first because it sets mLength, already checked against the data area, which bounds the
    // copy and the zero fill below.
    if (!DeserializeHeader(image))
    {
        return false;
    }
    const ULONG headerSize = HeaderSize(static_cast<UBYTE>(image[0]));
    const ULONG imageSize = static_cast<ULONG>(image.size());
    const ULONG length = mLength;
    // If the header says 1000 bytes and 600 follow it, 600 are copied and the other 400 become
    // zero, so a cut image still loads.
    const ULONG present = imageSize > headerSize ? std::min(imageSize - headerSize, length) : 0;
    memcpy(mData, image.constData() + headerSize, present);
    memset(mData + present, 0, length - present);
    return true;
}

bool cPatch::DeserializeHeader(const QByteArray& image)
{
    if (image.isEmpty() || image[0] == 0)
    {
        return false;
    }
    const UBYTE version = static_cast<UBYTE>(image[0]);
    if (version > kFileVersion)
    {
        LOG_ERROR("Unrecognised Version: %d", version);
        return false;
    }
    // The header is read from a copy padded with zeros, so that every byte a short image lacks reads as 0.
    const ULONG headerSize = HeaderSize(version);
    UBYTE header[kHeaderSizeVersion2] = {};
    const ULONG imageSize = static_cast<ULONG>(image.size());
    memcpy(header, image.constData(), std::min(headerSize, imageSize));
    cStatusReader reader(header, headerSize);
    reader.Skip(1);
    // Version 1 has no crossfade: it is taken as 0 and the length is read straight after the
    // description.
    return ReadHeaderFields(reader, version != 1);
}

void cPatch::BuildHeader(cKivNetMessage* message) const
{
    // The message carries no version byte, unlike the file image, so ExtractHeader() expects just
    // one layout, the one with the crossfade.
    cStatusWriter writer(*message, kHeaderMessageSize);
    WriteHeaderFields(writer);
    writer.Complete("cPatch");
}

bool cPatch::ExtractHeader(const cKivNetMessage* message)
{
    cStatusReader reader(*message);
    if (!reader.Has(kHeaderMessageSize))
    {
        LOG_ERROR("Scene header of %u bytes is short", static_cast<unsigned>(reader.Remaining()));
        return false;
    }
    return ReadHeaderFields(reader, true);
}

bool cPatch::ReadHeaderFields(cStatusReader& reader, bool withCrossfade)
{
    char name[kNameSize];
    char description[kDescriptionSize];
    reader.Bytes(reinterpret_cast<UBYTE*>(name), sizeof name);
    reader.Bytes(reinterpret_cast<UBYTE*>(description), sizeof description);
    const UWORD crossfade = withCrossfade ? reader.Word() : 0;
    const ULONG length = reader.Long();
    // Nothing is stored before this test, so a refused header leaves the scene's own fields as
    // they were.
    if (length > kDataSize)
    {
        LOG_ERROR("Scene length %u exceeds the scene data area", static_cast<unsigned>(length));
        return false;
    }
    memcpy(mName, name, sizeof mName);
    memcpy(mDescription, description, sizeof mDescription);
    mCrossfade = crossfade;
    mLength = length;
    return true;
}

void cPatch::WriteHeaderFields(cStatusWriter& writer) const
{
    writer.Bytes(reinterpret_cast<const UBYTE*>(mName), sizeof mName);
    writer.Bytes(reinterpret_cast<const UBYTE*>(mDescription), sizeof mDescription);
    writer.Word(mCrossfade);
    writer.Long(mLength);
}

// The caller keeps position, which moves only when a chunk is made. If chunks were 1000 bytes, a
// length of 2500 would give 1000, 1000 and 500, then an empty message and false.
bool cPatch::GetDataChunk(cKivNetMessage* message, ULONG& position) const
{
    if (position >= mLength)
    {
        message->SetLength(0);
        return false;
    }
    const UWORD size = static_cast<UWORD>(std::min<ULONG>(mLength - position, kChunkSize));
    message->SetLength(size);
    UBYTE* destination = message->GetDataPointer(0);
    if (!destination)
    {
        message->SetLength(0);
        return false;
    }
    memcpy(destination, mData + position, size);
    position += size;
    return true;
}

bool cPatch::AppendData(const cKivNetMessage* message, ULONG& position)
{
    const ULONG size = message->GetLength();
    // Checking position first keeps the subtraction from wrapping. With length 100 and position
    // 90, a chunk of 20 is refused because only 10 remain.
    if (position > mLength || size > mLength - position)
    {
        LOG_ERROR("Scene chunk of %u bytes at %u passes the scene length %u", static_cast<unsigned>(size),
                  static_cast<unsigned>(position), static_cast<unsigned>(mLength));
        return false;
    }
    if (size > 0)
    {
        memcpy(mData + position, message->GetDataPointer(0), size);
    }
    position += size;
    return true;
}

// An entry is a big-endian word counting the bytes after it, then name, zero, selector count,
// selectors and status. A 3-character name with 2 selectors and 10 status bytes counts 3 + 2 + 2 +
// 10 = 17: the selectors begin 5 bytes after the word, the status 7. The name is copied, but
// mSelectors and mStatus point into mData and hold only while that data is unchanged.
bool cPatch::ReadEntry(ULONG position, sPatchEntry& entry) const
{
    if (position >= mLength || mLength - position < 2)
    {
        return false;
    }
    const ULONG following = static_cast<ULONG>(mData[position] << 8 | mData[position + 1]);
    const ULONG start = position + 2;
    if (following > mLength - start)
    {
        return false;
    }
    const char* name = reinterpret_cast<const char*>(mData + start);
    // If no zero is found the length equals following, so the test below refuses that entry too.
    const size_t nameLength = strnlen(name, following);
    // The name's NUL and the selector count lie within the entry, and so do the selectors.
    if (nameLength == 0 || nameLength + 2 > following)
    {
        return false;
    }
    const UBYTE selectorCount = mData[start + nameLength + 1];
    if (nameLength + 2 + selectorCount > following)
    {
        return false;
    }
    entry.mPosition = position;
    entry.mNext = start + following;
    entry.mName = QByteArray(name, static_cast<int>(nameLength));
    entry.mSelectorCount = selectorCount;
    entry.mSelectors = mData + start + nameLength + 2;
    entry.mStatus = entry.mSelectors + selectorCount;
    entry.mStatusLength = static_cast<ULONG>(following - nameLength - 2 - selectorCount);
    return true;
}

bool cPatch::FindEntry(const char* name, sPatchEntry& entry) const
{
    // A broken entry ends the walk just as the end of the data does. The first of several entries
    // with one name wins, and entry may be overwritten even when nothing matches.
    for (ULONG position = 0; ReadEntry(position, entry); position = entry.mNext)
    {
        if (entry.mName == name)
        {
            return true;
        }
    }
    return false;
}

bool cPatch::AppendEntry(const char* name, const UBYTE* selectors, UBYTE selectorCount, const UBYTE* status,
                         ULONG statusLength)
{
    // Scanning one past the limit is enough to tell a name that is too long; a null name counts as
    // empty and is refused.
    const size_t nameLength = name ? strnlen(name, kMaximumObjectNameLength + 1) : 0;
    if (nameLength == 0 || nameLength > static_cast<size_t>(kMaximumObjectNameLength) ||
        selectorCount > kMaximumSelectors)
    {
        LOG_ERROR("Scene entry refused: name of %u characters, %u selector bytes", static_cast<unsigned>(nameLength),
                  static_cast<unsigned>(selectorCount));
        return false;
    }
    const ULONG following = static_cast<ULONG>(nameLength) + 2 + selectorCount + statusLength;
    // 0xFFFF is the most the entry's leading word can count; the extra 2 is that word itself.
    if (statusLength > kDataSize || following > 0xFFFF || following + 2 > kMaximumEntriesLength - mLength)
    {
        LOG_ERROR("Patch exceeds maximum size");
        return false;
    }
    cStatusWriter writer(mData + mLength, following + 2);
    writer.Word(static_cast<UWORD>(following));
    writer.Bytes(reinterpret_cast<const UBYTE*>(name), nameLength);
    writer.Byte(0);
    writer.Byte(selectorCount);
    writer.Bytes(selectors, selectorCount);
    writer.Bytes(status, statusLength);
    if (!writer.Complete("cPatch"))
    {
        return false;
    }
    // Moved on only after the whole entry is written, so a failed append stays outside the used
    // length.
    mLength += following + 2;
    return true;
}

QByteArray cPatch::GetName() const
{
    return FieldText(mName, sizeof mName);
}

QByteArray cPatch::GetDescription() const
{
    return FieldText(mDescription, sizeof mDescription);
}

void cPatch::SetName(const QByteArray& name)
{
    SetField(mName, sizeof mName, name);
}

void cPatch::SetDescription(const QByteArray& description)
{
    SetField(mDescription, sizeof mDescription, description);
}

bool cPatch::SetLength(ULONG length)
{
    if (length > kDataSize)
    {
        LOG_ERROR("Scene length %u exceeds the scene data area", static_cast<unsigned>(length));
        return false;
    }
    // Only the length changes: bytes newly inside it keep whatever the data area held.
    mLength = length;
    return true;
}

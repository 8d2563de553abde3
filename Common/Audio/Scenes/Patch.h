#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>

class QIODevice;
class cKivNetMessage;
class cStatusReader;
class cStatusWriter;

// One entry of a scene's data, as found by cPatch::ReadEntry: where it lies and its parts.
struct sPatchEntry
{
    // Offset of the entry's length field in the data, and the offset of the entry after it.
    ULONG mPosition = 0;
    ULONG mNext = 0;
    // The object's name (without its NUL).
    QByteArray mName;
    const UBYTE* mSelectors = nullptr;
    UBYTE mSelectorCount = 0;
    // The object's status message as it returned it; the first byte is its version.
    const UBYTE* mStatus = nullptr;
    ULONG mStatusLength = 0;
};

// One scene in memory: the status messages of the objects that make up the console's settings, each kept
// under the object's name, with a scene name, a description and a crossfade time.
//
// The data is a sequence of entries without padding: a big-endian UWORD L (the bytes that follow it), the
// object's name (1 to 63 characters) and its NUL, the number of selector bytes n (0 to 24), the selector
// bytes, and the status (L - k - 2 - n bytes for a name of k characters).
//
// Scene file, version 2 (written; versions 1 and 2 are read): the version byte, the name (14 bytes), the
// description (300), the crossfade (big-endian UWORD, 1/256 s), the data length (big-endian ULONG) and the
// data: 321 + length bytes. Version 1 has no crossfade; its length lies at 315 and its data from 319.
//
// Between objects and units a scene travels as a 320-byte header message (name at 0, description at 14,
// crossfade at 314, length at 316) and data chunks of at most 15000 bytes each.
//
// None of the operations is thread-safe by itself.
class cPatch
{
public:
    static constexpr int kNameSize = 14;
    static constexpr int kDescriptionSize = 300;
    static constexpr ULONG kDataSize = 129024;
    // Entries never make the data longer than this.
    static constexpr ULONG kMaximumEntriesLength = kDataSize - 1;
    static constexpr UBYTE kFileVersion = 2;
    static constexpr ULONG kHeaderSizeVersion1 = 319;
    static constexpr ULONG kHeaderSizeVersion2 = 321;
    // The header's size in a file of a version (1 or 2).
    static constexpr ULONG HeaderSize(UBYTE version)
    {
        return version == 1 ? kHeaderSizeVersion1 : kHeaderSizeVersion2;
    }
    // The longest file image a reader looks at.
    static constexpr ULONG kMaximumFileSize = kHeaderSizeVersion2 + kDataSize;
    static constexpr UWORD kHeaderMessageSize = 320;
    static constexpr UWORD kChunkSize = 15000;
    static constexpr int kMaximumObjectNameLength = 63;
    static constexpr UBYTE kMaximumSelectors = 24;

    cPatch() { Clear(); }

    // Empty name and description, crossfade 0, length 0, data zeroed.
    void Clear();

    // Writes the version-2 file image to a device opened for writing, in one write; the caller flushes and
    // closes it. False when the device took fewer bytes.
    bool Serialize(QIODevice* device) const;
    // Reads the device (at most the longest image) and fills the record from a version 1 or 2 image. An empty
    // image or version 0 leave the record as it was without a word; version 3 and above log "Unrecognised
    // Version: %d" and leave it too, and so does a length beyond the data area (logged). Bytes that a short
    // image lacks read as 0. True when the record was filled.
    bool Deserialize(QIODevice* device);
    // The same from bytes in memory.
    bool Deserialize(const QByteArray& image);
    // The header fields alone (name, description, crossfade, length) from the start of an image, read as
    // Deserialize reads them; the data is left as it is.
    bool DeserializeHeader(const QByteArray& image);

    // Sizes the message to 320 bytes and fills the header form.
    void BuildHeader(cKivNetMessage* message) const;
    // Name, description, crossfade and length from a header message; the data is left as it is. A message
    // shorter than the header, or a length beyond the data area, is logged and changes nothing.
    bool ExtractHeader(const cKivNetMessage* message);
    // The next min(length - position, 15000) data bytes into the message; advances the position. False (the
    // message empty) when the position is at or past the length.
    bool GetDataChunk(cKivNetMessage* message, ULONG& position) const;
    // Copies the message's bytes into the data at the position and advances it. A chunk that would pass the
    // data area, or go beyond the length, is logged and refused.
    bool AppendData(const cKivNetMessage* message, ULONG& position);

    // The entry whose length field lies at the position; false at the end of the data or for an entry that
    // does not fit the data or its own length (every part is checked against both).
    bool ReadEntry(ULONG position, sPatchEntry& entry) const;
    // The first entry of exactly that name.
    bool FindEntry(const char* name, sPatchEntry& entry) const;
    // Appends an entry; refused (false, nothing changed) when the name is empty or longer than 63 characters,
    // there are more than 24 selector bytes, or the data would grow past 129023 bytes.
    bool AppendEntry(const char* name, const UBYTE* selectors, UBYTE selectorCount, const UBYTE* status,
                     ULONG statusLength);

    // The name and the description as text: up to their first NUL, within their fields.
    QByteArray GetName() const;
    QByteArray GetDescription() const;
    // Copies at most the field's size (padded with NUL).
    void SetName(const QByteArray& name);
    void SetDescription(const QByteArray& description);
    const char* GetNameField() const { return mName; }
    const char* GetDescriptionField() const { return mDescription; }

    UWORD GetCrossfade() const { return mCrossfade; }
    void SetCrossfade(UWORD crossfade) { mCrossfade = crossfade; }
    ULONG GetLength() const { return mLength; }
    // A length beyond the data area is refused.
    bool SetLength(ULONG length);
    const UBYTE* GetData() const { return mData; }
    UBYTE* GetData() { return mData; }

private:
    // The name, description, crossfade and length, as the file and the header message carry them; a length
    // beyond the data area is logged and changes nothing.
    bool ReadHeaderFields(cStatusReader& reader, bool withCrossfade);
    void WriteHeaderFields(cStatusWriter& writer) const;

    char mName[kNameSize];
    char mDescription[kDescriptionSize];
    UWORD mCrossfade;
    ULONG mLength;
    UBYTE mData[kDataSize];
};

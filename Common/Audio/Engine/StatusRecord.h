#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>

class cKivNetMessage;

// The fields of a status record (the versioned byte layouts that scenes, shows and peers exchange through the
// methods 10, 11, 12 and 14), read and written one after the other instead of at hand-counted offsets.
// Multi-byte fields are big-endian, the byte order of every message.
//
// The reader knows how many bytes remain. A read past the end gives 0 and leaves the reader failed, so a record
// can be read whole and checked once (Ok). A handler that must not act on half a record checks Has with the
// length the record's header announces before it changes anything.
class cStatusReader
{
public:
    // The valid bytes of the message, from its first.
    explicit cStatusReader(const cKivNetMessage& message);
    cStatusReader(const UBYTE* data, size_t length);

    UBYTE Byte();
    bool Flag() { return Byte() != 0; }
    UWORD Word();
    SWORD SignedWord() { return static_cast<SWORD>(Word()); }
    ULONG Long();
    SLONG SignedLong() { return static_cast<SLONG>(Long()); }
    // The next count bytes copied out (a text field, a block of data); all zero when they are not all there.
    void Bytes(UBYTE* out, size_t count);
    // Passes over bytes the caller has no use for.
    void Skip(size_t count);
    // The next count bytes as a reader of their own (a block whose size the header gives, read in part or not at
    // all); this reader moves past them. When fewer remain, both readers get what there is and this one fails.
    cStatusReader Take(size_t count);

    bool Has(size_t count) const { return count <= Remaining(); }
    size_t Remaining() const { return mLength - mPosition; }
    size_t Position() const { return mPosition; }
    // No read went past the end.
    bool Ok() const { return mOk; }

private:
    // The position of the next count bytes, claimed; null (and failed) when they are not all there.
    const UBYTE* Claim(size_t count);

    const UBYTE* mData;
    size_t mLength;
    size_t mPosition = 0;
    bool mOk = true;
};

// Writes a status record into a message whose length is set first (the layout knows its length from its
// counts). A write past that length is refused and leaves the writer failed.
class cStatusWriter
{
public:
    cStatusWriter(cKivNetMessage& message, UWORD length);
    // A record in a buffer of the caller's, for layouts longer than a message (files).
    cStatusWriter(UBYTE* data, size_t length);

    void Byte(UBYTE value);
    void Word(UWORD value);
    void SignedWord(SWORD value) { Word(static_cast<UWORD>(value)); }
    void Long(ULONG value);
    void SignedLong(SLONG value) { Long(static_cast<ULONG>(value)); }
    void Bytes(const UBYTE* data, size_t count);

    size_t Position() const { return mPosition; }
    bool Ok() const { return mOk; }
    // Every byte of the length written and none past it. Otherwise logs the owner's name with both counts: the
    // record must not go out.
    bool Complete(const char* owner) const;

private:
    UBYTE* Claim(size_t count);

    UBYTE* mData;
    size_t mLength;
    size_t mPosition = 0;
    bool mOk = true;
};

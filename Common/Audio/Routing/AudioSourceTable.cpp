/*
 * Packs signal sources into 8-byte entries of memory that the caller supplies and keeps alive, and
 * converts them to and from a two-byte wire form. Fill and WriteAllWire go through Set and Get, so
 * the null and range checks there cover whole-table work too.
 */
#include "Common/Audio/Routing/AudioSourceTable.h"

#include "KivNet/Core/KivNetMessage.h"

sAudioSource cAudioSourceTable::Get(UBYTE index) const
{
    if (!mRegion || index >= mCount)
    {
        return kNoAudioSource;
    }
    const UBYTE* entry = mRegion + kEntrySize * index;
    // Each byte is widened to ULONG before its shift, so a top byte of 128 or more cannot run into
    // the sign bit of an int.
    const ULONG type = static_cast<ULONG>(entry[0]) | (static_cast<ULONG>(entry[1]) << 8) |
                       (static_cast<ULONG>(entry[2]) << 16) | (static_cast<ULONG>(entry[3]) << 24);
    return MakeAudioSource(static_cast<eAudioSourceType>(type), entry[4]);
}

void cAudioSourceTable::Set(UBYTE index, const sAudioSource& source)
{
    if (!mRegion || index >= mCount)
    {
        return;
    }
    UBYTE* entry = mRegion + kEntrySize * index;
    const ULONG type = source.mSourceType;
    entry[0] = static_cast<UBYTE>(type);
    entry[1] = static_cast<UBYTE>(type >> 8);
    entry[2] = static_cast<UBYTE>(type >> 16);
    entry[3] = static_cast<UBYTE>(type >> 24);
    entry[4] = source.mSourceNumber;
    // The padding is cleared too, so type 9, number 3 is stored as 9 0 0 0 3 0 0 0.
    entry[5] = 0;
    entry[6] = 0;
    entry[7] = 0;
}

void cAudioSourceTable::Fill(const sAudioSource& source)
{
    for (UBYTE i = 0; i < mCount; ++i)
    {
        Set(i, source);
    }
}

sAudioSource cAudioSourceTable::ReadWire(const cKivNetMessage* message, SLONG offset)
{
    return MakeAudioSource(static_cast<eAudioSourceType>(message->GetUBYTE(offset)), message->GetUBYTE(offset + 1));
}

void cAudioSourceTable::WriteWire(cKivNetMessage* message, SLONG offset, const sAudioSource& source)
{
    message->SetUBYTE(static_cast<UBYTE>(source.mSourceType), offset);
    message->SetUBYTE(source.mSourceNumber, offset + 1);
}

void cAudioSourceTable::WriteAllWire(cKivNetMessage* message, SLONG offset) const
{
    for (UBYTE i = 0; i < mCount; ++i)
    {
        // Without a region Get yields no source, so each entry goes out as the bytes 16, 0.
        WriteWire(message, offset + sAudioSource::kWireSize * i, Get(i));
    }
}

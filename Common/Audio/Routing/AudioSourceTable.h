#pragma once

#include "Common/Audio/Routing/AudioSource.h"

#include <cstddef>

class cKivNetMessage;

// A table of sources kept in battery-backed memory. Each entry takes 8 bytes: the type as a 32-bit
// little-endian integer, the number, three padding bytes. Regions are not aligned, so entries are read
// and written byte by byte.
class cAudioSourceTable
{
public:
    static constexpr size_t kEntrySize = 8;

    cAudioSourceTable() = default;
    cAudioSourceTable(UBYTE* region, UBYTE count)
        : mRegion(region)
        , mCount(count)
    {
    }

    UBYTE GetCount() const { return mCount; }
    static size_t RegionSize(UBYTE count) { return kEntrySize * count; }

    // An index past the end reads as no source and is not written.
    sAudioSource Get(UBYTE index) const;
    void Set(UBYTE index, const sAudioSource& source);
    // Every entry to one value.
    void Fill(const sAudioSource& source);

    // Wire form: two bytes per entry (type, number) from the offset, in table order.
    static sAudioSource ReadWire(const cKivNetMessage* message, SLONG offset);
    static void WriteWire(cKivNetMessage* message, SLONG offset, const sAudioSource& source);
    void WriteAllWire(cKivNetMessage* message, SLONG offset) const;
    UWORD WireSize() const { return static_cast<UWORD>(sAudioSource::kWireSize * mCount); }

private:
    UBYTE* mRegion = nullptr;
    UBYTE mCount = 0;
};

#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>
#include <vector>

// A status record in a vector, for the walks of the parameter tables and the status layouts: written and read
// with Byte, Word and Long (big-endian) and with Bytes, as the engine's status writer and reader do.
struct sVectorWriter
{
    std::vector<UBYTE> mBytes;

    void Byte(UBYTE value) { mBytes.push_back(value); }
    void Word(UWORD value)
    {
        Byte(static_cast<UBYTE>(value >> 8));
        Byte(static_cast<UBYTE>(value & 0xFF));
    }
    void Long(ULONG value)
    {
        Word(static_cast<UWORD>(value >> 16));
        Word(static_cast<UWORD>(value & 0xFFFF));
    }
    void Bytes(const UBYTE* data, size_t count) { mBytes.insert(mBytes.end(), data, data + count); }
};

// A read past the end gives zeros and is counted in mOverrun, so that a test sees a walk that read more than the
// record holds.
struct sVectorReader
{
    std::vector<UBYTE> mBytes;
    size_t mPosition = 0;
    size_t mOverrun = 0;

    UBYTE Byte()
    {
        if (mPosition < mBytes.size())
        {
            return mBytes[mPosition++];
        }
        ++mOverrun;
        return 0;
    }
    UWORD Word()
    {
        const UWORD high = Byte();
        return static_cast<UWORD>(high << 8 | Byte());
    }
    ULONG Long()
    {
        const ULONG high = Word();
        return high << 16 | Word();
    }
    bool Has(size_t count) const { return mPosition + count <= mBytes.size(); }
    size_t Remaining() const { return mBytes.size() - mPosition; }
    void Bytes(UBYTE* out, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            out[i] = Byte();
        }
    }
};

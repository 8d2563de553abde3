#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <memory>

// Turns an attenuation (GAIN, 1/256 dB, 0x8001 = off) into the linear gain word the DSP multiplies by:
// a 24-bit fraction, value x 2^23, in a signed 32-bit integer. The table holds one word per step of
// full-scale gain / number of entries; the program-wide table steps by 0.1 dB from 0 to -127.9 dB.
// The table is built once and never changes, so lookups take no lock.
class cCoeffLookup
{
public:
    cCoeffLookup(UWORD numberOfEntries, SWORD fullScaleGain);
    virtual ~cCoeffLookup();

    cCoeffLookup(const cCoeffLookup&) = delete;
    cCoeffLookup& operator=(const cCoeffLookup&) = delete;

    // The gain word: 0 for off; unity (0x7FFFFF) for every gain above the first step and every boost (the
    // table never amplifies); the last entry, never 0, for attenuations past the table. Different
    // polarity flags negate the word.
    SLONG GetCoefficient(GAIN gain, bool polarityA, bool polarityB) const;

    UWORD GetNumberOfEntries() const { return mNumberOfEntries; }

private:
    UWORD mNumberOfEntries;
    SWORD mFullScaleGain;
    std::unique_ptr<SLONG[]> mTable;
};

// The program-wide table: 1280 entries down to a full scale of -128 dB (0x8000), built before main().
extern const cCoeffLookup gCoeffLookup;

#pragma once

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"

#include <cstddef>

class cFXManagerDriver;
class cFXManagerNetObject;

// The parameter values one conversion reads from a unit, each checked against the active program's definition
// before it is used: the type and sub-type must name a slot of the program, a value the unit holds must lie
// within its type's range (a value the program fixes is taken as it is), and a step must lie within the rows of
// the table the conversion looks it up in. Anything else is logged and makes the whole reading invalid, so the
// conversion writes nothing (the unit clamps every value it stores, so only a damaged definition or an outside
// caller gets here). The reader remembers the slots it read so that the conversion can consume them together.
class cFXValues
{
public:
    explicit cFXValues(cFXManagerNetObject& unit);

    // The value of the slot of a type and sub-type (the program's fixed value for a fixed slot).
    UWORD Raw(ULONG type, ULONG subType);
    // The value of the first slot of a type, whatever its sub-type.
    UWORD Raw(ULONG type);
    // The step of a slot's value (FXConversion::FXStep).
    int Step(ULONG type, ULONG subType);
    int Step(ULONG type);
    // A step that must lie within minimum..maximum (the rows of a table); outside, logged and invalid (and the
    // minimum returned, so that a lookup stays within its table).
    int StepIn(ULONG type, ULONG subType, int minimum, int maximum);
    int StepIn(ULONG type, int minimum, int maximum);

    // Whether the active program has a slot of a type (nothing is read or logged).
    bool Has(ULONG type) const { return FindSlot(type, 0, true) < kIFXSlots; }

    bool Valid() const { return mValid; }
    // Clears the pending flag of every slot read.
    void ConsumeAll();

private:
    UWORD Read(UBYTE slot, ULONG type, ULONG subType);
    UBYTE FindSlot(ULONG type, ULONG subType, bool anySubType) const;

    cFXManagerNetObject& mUnit;
    bool mValid = true;
    bool mRead[kIFXSlots] = {};
};

// One word of an initialisation's write list: memory 'X' or 'Y', the area letter and offset of the word, and
// its value; with a base letter the value is that letter's address plus mValue (an address handed to the
// program), otherwise the number itself.
struct sFXInitWord
{
    char mMemory;
    eFXArea mArea;
    UWORD mOffset;
    SLONG mValue;
    eFXArea mBase;
};

constexpr eFXArea kFXNoBase = FX_AREA_COUNT;
// The base that stands for the slot parity (0 for an even unit, 1 for an odd one) in place of an address.
constexpr eFXArea kFXParityBase = static_cast<eFXArea>(FX_AREA_COUNT + 1);

constexpr sFXInitWord FXWordX(eFXArea area, UWORD offset, SLONG value)
{
    return {'X', area, offset, value, kFXNoBase};
}
constexpr sFXInitWord FXWordY(eFXArea area, UWORD offset, SLONG value)
{
    return {'Y', area, offset, value, kFXNoBase};
}
// An address (a letter's address plus an offset) written to X memory.
constexpr sFXInitWord FXAddressX(eFXArea area, UWORD offset, eFXArea base, SLONG plus = 0)
{
    return {'X', area, offset, plus, base};
}
constexpr sFXInitWord FXAddressY(eFXArea area, UWORD offset, eFXArea base, SLONG plus = 0)
{
    return {'Y', area, offset, plus, base};
}

// The first two words of every pointer table: X:Z = 0, X:PT+0 = the slot parity.
#define FX_POINTER_TABLE_START FXWordX(FX_AREA_Z, 0, 0), FXAddressX(FX_AREA_PT, 0, kFXParityBase)
// Pointer table words 7 to 12 left at 0, for the programs whose pointers end at word 6.
#define FX_POINTER_TABLE_ZEROS_7_TO_12                                                                         \
    FXWordX(FX_AREA_PT, 7, 0), FXWordX(FX_AREA_PT, 8, 0), FXWordX(FX_AREA_PT, 9, 0), FXWordX(FX_AREA_PT, 10, 0), \
        FXWordX(FX_AREA_PT, 11, 0), FXWordX(FX_AREA_PT, 12, 0)
// Pointer table words 1 to 12 of the tape-style delays (Bucket Brigade and Echo): the tap table at 1, the
// delay memories M3 at 3 and M4 to M7 at 5 to 8, every other word 0.
#define FX_POINTER_TABLE_TAPE_DELAY                                                                            \
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T), FXWordX(FX_AREA_PT, 2, 0), FXAddressX(FX_AREA_PT, 3, FX_AREA_M3),      \
        FXWordX(FX_AREA_PT, 4, 0), FXAddressX(FX_AREA_PT, 5, FX_AREA_M4), FXAddressX(FX_AREA_PT, 6, FX_AREA_M5), \
        FXAddressX(FX_AREA_PT, 7, FX_AREA_M6), FXAddressX(FX_AREA_PT, 8, FX_AREA_M7), FXWordX(FX_AREA_PT, 9, 0),  \
        FXWordX(FX_AREA_PT, 10, 0), FXWordX(FX_AREA_PT, 11, 0), FXWordX(FX_AREA_PT, 12, 0)

// Writes a write list in order.
void WriteFXInitWords(cFXManagerDriver& driver, const sFXInitWord* words, std::size_t count);
template <std::size_t N>
void WriteFXInitWords(cFXManagerDriver& driver, const sFXInitWord (&words)[N])
{
    WriteFXInitWords(driver, words, N);
}
// Writes values[0..count) to consecutive Y words of an area from an offset on.
void WriteFXRunY(cFXManagerDriver& driver, eFXArea area, UWORD offset, const SLONG* values, std::size_t count);
template <std::size_t N>
void WriteFXRunY(cFXManagerDriver& driver, eFXArea area, UWORD offset, const SLONG (&values)[N])
{
    WriteFXRunY(driver, area, offset, values, N);
}

// The 21-word band records of the dynamics programs in area K: word w of band b at Y:K + 21 b + w.
constexpr UWORD kFXBandRecordWords = 21;
void WriteFXBandWord(cFXManagerDriver& driver, UBYTE band, UWORD word, SLONG value);
// Bands 0-3 from a record, except word 18, which is the band's buffer M2 + 64 b.
void WriteFXBandRecords(cFXManagerDriver& driver, const SLONG (&record)[kFXBandRecordWords]);
// The band 0-3 of a band sub-type (the first sub-type is band 0); another is logged ("<getter> called for
// unhandled ParameterSubType: 0x..") and means band 0.
UBYTE FXBandOfSubType(ULONG subType, ULONG firstSubType, const char* getter);

#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The DSP areas and words of one effect unit's program slot, by the letters the effect conversions use. Units
// 2k and 2k + 1 share effect DSP 12 + k: the even unit runs in slot A, the odd one in slot B. Each address is
// the value of a DSP program equate (cMardoDSPs::GetEquateValue), chosen by the slot; the two delay memories by
// the unit itself.
//
//   letter   memory   role
//   Z        X        reset word, written 0 first in every initialisation
//   PT       X        the program's pointer table: word 0 the slot parity, then buffer addresses
//   P        Y        first parameter area
//   Q        X, Y     second parameter area; cleared at a load
//   T        X, Y     third area; cleared at a load; holds the 12 PEQ bands, 5 words each
//   K        Y        band area
//   M1-M7    -        buffer addresses handed to the program through the pointer table
//   E1, E2   external the unit's two large delay memories
//   F        X        run flags of the DSP, shared by both slots: bit 0 runs slot A, bit 1 slot B
//   O        Y        output gain word: 0 mutes, 0x7FFFFF passes
//   WET, DRY Y        the two gains of the wet/dry law
//   S        X        program start word, set to E1 when the program is stopped for a load
//   CODE     P        first word of the slot's 1024-word code image
//   MAILBOX  X        coefficient mailbox, shared by both slots
//   CLEAR    -        a count, not an address: the words cleared in Q and T at a load
enum eFXArea : UBYTE
{
    FX_AREA_Z,
    FX_AREA_PT,
    FX_AREA_P,
    FX_AREA_Q,
    FX_AREA_T,
    FX_AREA_K,
    FX_AREA_M1,
    FX_AREA_M2,
    FX_AREA_M3,
    FX_AREA_M4,
    FX_AREA_M5,
    FX_AREA_M6,
    FX_AREA_M7,
    FX_AREA_E1,
    FX_AREA_E2,
    FX_AREA_F,
    FX_AREA_O,
    FX_AREA_WET,
    FX_AREA_DRY,
    FX_AREA_S,
    FX_AREA_CODE,
    FX_AREA_MAILBOX,
    FX_AREA_CLEAR_LENGTH,
    FX_AREA_COUNT,
};

// The addresses of one unit's slot, looked up once.
class cFXSlotAddresses
{
public:
    static constexpr UBYTE kUnits = 8;
    static constexpr UBYTE kFirstDSP = 12;

    // A unit above 7 is logged and takes unit 0's addresses.
    explicit cFXSlotAddresses(UBYTE unit);

    ULONG operator[](eFXArea area) const { return area < FX_AREA_COUNT ? mAddresses[area] : 0; }
    // 0 for slot A (even units), 1 for slot B.
    UBYTE GetSlotParity() const { return mParity; }
    // The bit of the slot in the run flags.
    ULONG GetRunBit() const { return 1u << mParity; }

    // The engine DSP of a unit: 12 + unit / 2.
    static UBYTE DSPOfUnit(UBYTE unit) { return static_cast<UBYTE>(kFirstDSP + unit / 2); }

private:
    ULONG mAddresses[FX_AREA_COUNT];
    UBYTE mParity;
};

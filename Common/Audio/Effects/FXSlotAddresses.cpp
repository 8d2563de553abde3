/*
 * Turns an effect unit number into the DSP addresses of its program slot. A table pairs each area
 * with an equate for slot A and one for slot B, and a compile-time check keeps it complete and in
 * enum order. The constructor picks the column by the unit's parity, looks up the whole table, and
 * then replaces the two delay memory entries, which depend on the unit modulo 4.
 */
#include "Common/Audio/Effects/FXSlotAddresses.h"

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// Words shared by both slots carry the same equate in both columns.
struct sAreaRow
{
    eFXArea mArea;
    eDSPSymbol mSlotA;
    eDSPSymbol mSlotB;
};

// The equates of each letter in slot A and slot B, in letter order; the delay memories follow the unit instead
// (below).
constexpr sAreaRow kAreas[] = {
    {FX_AREA_Z, SYMBOL_FX_RESET_A, SYMBOL_FX_RESET_B},
    {FX_AREA_PT, SYMBOL_FX_POINTER_TABLE_A, SYMBOL_FX_POINTER_TABLE_B},
    {FX_AREA_P, SYMBOL_FX_FIRST_AREA_A, SYMBOL_FX_FIRST_AREA_B},
    {FX_AREA_Q, SYMBOL_FX_SECOND_AREA_A, SYMBOL_FX_SECOND_AREA_B},
    {FX_AREA_T, SYMBOL_FX_THIRD_AREA_A, SYMBOL_FX_THIRD_AREA_B},
    {FX_AREA_K, SYMBOL_FX_BAND_AREA_A, SYMBOL_FX_BAND_AREA_B},
    {FX_AREA_M1, SYMBOL_FX_BUFFER_1_A, SYMBOL_FX_BUFFER_1_B},
    {FX_AREA_M2, SYMBOL_FX_BUFFER_2_A, SYMBOL_FX_BUFFER_2_B},
    {FX_AREA_M3, SYMBOL_FX_BUFFER_3_A, SYMBOL_FX_BUFFER_3_B},
    {FX_AREA_M4, SYMBOL_FX_BUFFER_4_A, SYMBOL_FX_BUFFER_4_B},
    {FX_AREA_M5, SYMBOL_FX_BUFFER_5_A, SYMBOL_FX_BUFFER_5_B},
    {FX_AREA_M6, SYMBOL_FX_BUFFER_6_A, SYMBOL_FX_BUFFER_6_B},
    {FX_AREA_M7, SYMBOL_FX_BUFFER_7_A, SYMBOL_FX_BUFFER_7_B},
    {FX_AREA_E1, SYMBOL_FX_DELAY_MEMORIES, SYMBOL_FX_DELAY_MEMORIES},
    {FX_AREA_E2, SYMBOL_FX_DELAY_MEMORIES, SYMBOL_FX_DELAY_MEMORIES},
    {FX_AREA_F, SYMBOL_FX_RUN_FLAGS, SYMBOL_FX_RUN_FLAGS},
    {FX_AREA_O, SYMBOL_FX_OUTPUT_A, SYMBOL_FX_OUTPUT_B},
    {FX_AREA_WET, SYMBOL_FX_WET_A, SYMBOL_FX_WET_B},
    {FX_AREA_DRY, SYMBOL_FX_DRY_A, SYMBOL_FX_DRY_B},
    {FX_AREA_S, SYMBOL_FX_PROGRAM_START_A, SYMBOL_FX_PROGRAM_START_B},
    {FX_AREA_CODE, SYMBOL_FX_CODE_A, SYMBOL_FX_CODE_B},
    {FX_AREA_MAILBOX, SYMBOL_COEFFICIENT_MAILBOX, SYMBOL_COEFFICIENT_MAILBOX},
    {FX_AREA_CLEAR_LENGTH, SYMBOL_FX_CLEAR_LENGTH, SYMBOL_FX_CLEAR_LENGTH},
};

// Runs at compile time. A table with too few rows also stops the build, since reading past its end
// is not a constant expression.
constexpr bool AreasInOrder()
{
    for (int i = 0; i < FX_AREA_COUNT; ++i)
    {
        if (kAreas[i].mArea != i)
        {
            return false;
        }
    }
    return sizeof kAreas / sizeof kAreas[0] == FX_AREA_COUNT;
}
static_assert(AreasInOrder(), "one row per area letter, in letter order");
} // namespace

cFXSlotAddresses::cFXSlotAddresses(UBYTE unit)
{
    // The replacement has to come before the parity and the delay memory are derived, so that both
    // belong to unit 0.
    if (unit >= kUnits)
    {
        LOG_ERROR("FXUnit %d is not valid", unit);
        unit = 0;
    }
    mParity = static_cast<UBYTE>(unit % 2);
    for (const sAreaRow& row : kAreas)
    {
        mAddresses[row.mArea] = cMardoDSPs::GetEquateValue(mParity == 0 ? row.mSlotA : row.mSlotB);
    }
    // Units 0 and 4 take the first pair of delay memories, 1 and 5 the second, 2 and 6 the third, 3 and 7 the
    // fourth.
    const UWORD firstMemory = static_cast<UWORD>(SYMBOL_FX_DELAY_MEMORIES + 2 * (unit % 4));
    // Overwrites what the loop stored for E1 and E2, so it must follow it. Unit 6 gives 6 % 4 = 2
    // and takes the equates at offsets 4 and 5; the eight delay memory equates must therefore be
    // consecutive.
    mAddresses[FX_AREA_E1] = cMardoDSPs::GetEquateValue(firstMemory);
    mAddresses[FX_AREA_E2] = cMardoDSPs::GetEquateValue(static_cast<UWORD>(firstMemory + 1));
}

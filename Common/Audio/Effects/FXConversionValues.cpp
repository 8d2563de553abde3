/*
 * Reads parameter values for a conversion and writes the resulting words to the driver. A read
 * finds the slot in the active program's definition, fetches the value from the unit and marks the
 * slot; a failure clears a validity flag that is not set again. A conversion therefore makes all
 * its reads, calls ConsumeAll, and tests Valid before it writes. The free functions turn write
 * lists, runs and band records into single driver writes, in order.
 */
#include "Common/Audio/Effects/FXConversionValues.h"

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"

cFXValues::cFXValues(cFXManagerNetObject& unit)
    : mUnit(unit)
{
}

// Slots are searched from 0 up and the first match wins, so with anySubType a type present for two
// channels gives the lower slot. kIFXSlots, one past the last slot, means not found.
UBYTE cFXValues::FindSlot(ULONG type, ULONG subType, bool anySubType) const
{
    const ULONG program = mUnit.GetActiveProgramType();
    for (UBYTE slot = 0; slot < kIFXSlots; ++slot)
    {
        const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(program, slot);
        if (parameter.mParameterType == type && (anySubType || parameter.mParameterSubType == subType))
        {
            return slot;
        }
    }
    return kIFXSlots;
}

UWORD cFXValues::Read(UBYTE slot, ULONG type, ULONG subType)
{
    if (slot >= kIFXSlots)
    {
        LOG_ERROR("FX %d: parameter type %u sub-type %u is not in program %u", mUnit.GetUnitNumber(),
                  static_cast<unsigned>(type), static_cast<unsigned>(subType),
                  static_cast<unsigned>(mUnit.GetActiveProgramType()));
        mValid = false;
        return 0;
    }
    const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(mUnit.GetActiveProgramType(), slot);
    const UWORD value = mUnit.GetCurrentValue(parameter.mParameterType, parameter.mParameterSubType);
    // Marked before the range check, so a value rejected below is consumed too and does not stay
    // pending.
    mRead[slot] = true;
    const sIFXDSPParameterType definition = cFXProgramDefine::GetParameterTypeDefinition(type);
    // A value the program fixes is part of its definition and may lie outside its type's range ("GatedRes" fixes
    // its reflection pattern one step above it); only the values the unit holds are checked.
    if (parameter.mMode != sIFXCCParameter::kModeFixed && (value < definition.mMinimum || value > definition.mMaximum))
    {
        LOG_ERROR("FX %d: value 0x%X of parameter type %u sub-type %u outside 0x%X-0x%X, ignored",
                  mUnit.GetUnitNumber(), value, static_cast<unsigned>(type),
                  static_cast<unsigned>(parameter.mParameterSubType), definition.mMinimum, definition.mMaximum);
        mValid = false;
    }
    // A rejected value is returned as it is, so callers must test Valid() before using the result.
    return value;
}

UWORD cFXValues::Raw(ULONG type, ULONG subType)
{
    return Read(FindSlot(type, subType, false), type, subType);
}

UWORD cFXValues::Raw(ULONG type)
{
    return Read(FindSlot(type, 0, true), type, 0);
}

int cFXValues::Step(ULONG type, ULONG subType)
{
    return FXConversion::FXStep(Raw(type, subType));
}

int cFXValues::Step(ULONG type)
{
    return FXConversion::FXStep(Raw(type));
}

namespace
{
int Bounded(int step, ULONG type, int minimum, int maximum, bool& valid)
{
    if (step >= minimum && step <= maximum)
    {
        return step;
    }
    LOG_ERROR("step %d of parameter type %u outside %d-%d, ignored", step, static_cast<unsigned>(type), minimum,
              maximum);
    valid = false;
    return minimum;
}
} // namespace

int cFXValues::StepIn(ULONG type, ULONG subType, int minimum, int maximum)
{
    return Bounded(Step(type, subType), type, minimum, maximum, mValid);
}

int cFXValues::StepIn(ULONG type, int minimum, int maximum)
{
    return Bounded(Step(type), type, minimum, maximum, mValid);
}

// mRead is indexed by slot, not by type, so the active program must be the same here as during the
// reads. A slot read twice is consumed once.
void cFXValues::ConsumeAll()
{
    const ULONG program = mUnit.GetActiveProgramType();
    for (UBYTE slot = 0; slot < kIFXSlots; ++slot)
    {
        if (mRead[slot])
        {
            const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(program, slot);
            mUnit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
        }
    }
}

// Areas and bases are resolved through the driver, so one constant list can serve different units.
// For example, an X entry for PT word 2 with base P and value 32 writes the address of P plus 32.
void WriteFXInitWords(cFXManagerDriver& driver, const sFXInitWord* words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const sFXInitWord& word = words[i];
        SLONG value = word.mValue;
        // Tested before the address case, because the parity base lies outside the real areas and
        // must not reach Address().
        if (word.mBase == kFXParityBase)
        {
            value += driver.GetSlotParity();
        }
        else if (word.mBase != kFXNoBase)
        {
            value += static_cast<SLONG>(driver.Address(word.mBase));
        }
        if (word.mMemory == 'X')
        {
            driver.WriteX(word.mArea, word.mOffset, value);
        }
        else
        {
            driver.WriteY(word.mArea, word.mOffset, value);
        }
    }
}

void WriteFXRunY(cFXManagerDriver& driver, eFXArea area, UWORD offset, const SLONG* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        driver.WriteY(area, static_cast<ULONG>(offset + i), values[i]);
    }
}

void WriteFXBandWord(cFXManagerDriver& driver, UBYTE band, UWORD word, SLONG value)
{
    // Band 2, word 5 lands at offset 21 * 2 + 5 = 47.
    driver.WriteY(FX_AREA_K, static_cast<ULONG>(kFXBandRecordWords * band + word), value);
}

void WriteFXBandRecords(cFXManagerDriver& driver, const SLONG (&record)[kFXBandRecordWords])
{
    for (UBYTE band = 0; band < 4; ++band)
    {
        for (UWORD word = 0; word < kFXBandRecordWords; ++word)
        {
            // record[18] is ignored, since each band needs its own buffer: band 3 gets M2 + 192.
            // The other 20 words are the same for the four bands.
            const SLONG value =
                word == 18 ? static_cast<SLONG>(driver.Address(FX_AREA_M2)) + 64 * band : record[word];
            WriteFXBandWord(driver, band, word, value);
        }
    }
}

UBYTE FXBandOfSubType(ULONG subType, ULONG firstSubType, const char* getter)
{
    // With a first sub-type of 5, sub-type 7 gives band 2 and 9 is rejected. The caller cannot
    // tell the fallback from a real band 0.
    if (subType >= firstSubType && subType < firstSubType + 4)
    {
        return static_cast<UBYTE>(subType - firstSubType);
    }
    LOG_ERROR("%s called for unhandled ParameterSubType: 0x%X", getter, static_cast<unsigned>(subType));
    return 0;
}

// The memory test programs "SDRAM Test", "SDRAM Test V2", "SDRAM Test V3" and "SDRAM Test V4" (routines 14 to
// 17): no parameters, only their initialisation. The fourth tests the unit's first delay memory.

#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr ULONG kFirstRoutine = 14;
constexpr ULONG kFourthRoutine = 17;
constexpr SLONG kDefaultMemory = 0x40000;

// The zeros after X:PT+3 and the Y:P words (1 then zeros) of routines 14-16.
constexpr ULONG kZeros[3] = {5, 4, 10};
constexpr ULONG kFirstAreaWords[3] = {2, 2, 3};

class cMemoryTestConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG routine) const override
    {
        driver.WriteX(FX_AREA_Z, 0, 0);
        driver.WriteX(FX_AREA_PT, 0, driver.GetSlotParity());
        if (routine == kFourthRoutine)
        {
            SLONG memory = static_cast<SLONG>(driver.Address(FX_AREA_E1));
            if (driver.GetUnitNumber() >= cFXSlotAddresses::kUnits)
            {
                LOG_ERROR("invalid fx num, %d", driver.GetUnitNumber());
                memory = kDefaultMemory;
            }
            const SLONG words[] = {0, memory, 0x7FFFFF, 0, 0, 0, 0, 0, 0, 0, 0, memory, memory + 0x3FFFF, 0};
            WriteX(driver, words, sizeof words / sizeof words[0]);
            WriteFirstArea(driver, 4);
            return;
        }
        if (routine < kFirstRoutine || routine > kFourthRoutine)
        {
            LOG_ERROR("memory test routine %u unknown", static_cast<unsigned>(routine));
            return;
        }
        const ULONG index = routine - kFirstRoutine;
        const SLONG start[] = {0, kDefaultMemory, 0x7FFFFF};
        WriteX(driver, start, 3);
        for (ULONG i = 0; i < kZeros[index]; ++i)
        {
            driver.WriteX(FX_AREA_PT, 4 + i, 0);
        }
        WriteFirstArea(driver, kFirstAreaWords[index]);
    }

private:
    // Words from X:PT+1 on.
    static void WriteX(cFXManagerDriver& driver, const SLONG* words, ULONG count)
    {
        for (ULONG i = 0; i < count; ++i)
        {
            driver.WriteX(FX_AREA_PT, 1 + i, words[i]);
        }
    }
    // Y:P+0 = 1, then zeros.
    static void WriteFirstArea(cFXManagerDriver& driver, ULONG count)
    {
        for (ULONG i = 0; i < count; ++i)
        {
            driver.WriteY(FX_AREA_P, i, i == 0 ? 1 : 0);
        }
    }
};
} // namespace

const cFXEffectConversions& FXMemoryTestConversions()
{
    static const cMemoryTestConversions conversions;
    return conversions;
}

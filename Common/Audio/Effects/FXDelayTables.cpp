/*
 * Turns checked parameter steps and time codes into the words and sample counts that delay
 * programs work with. The two Convert functions share ConvertStep, which reads a step through
 * cFXValues, consumes it and passes it to the matching Write function only when it is valid. The
 * Write functions do no range check of their own, so a direct caller must supply a step from 1 to
 * 20. ReadLogCodedTimes writes no words; its left and right counts are in the form
 * WriteFeedbackTap compares.
 */
#include "Common/Audio/Effects/FXDelayTables.h"

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXParameterTypes.h"

namespace FXDelayTables
{
void WriteWidth(cFXManagerDriver& driver, ULONG firstWord, int step)
{
    driver.WriteY(FX_AREA_Q, firstWord, FXConversion::GainWord(kWidth[step - 1][0]));
    driver.WriteY(FX_AREA_Q, firstWord + 1, FXConversion::GainWord(kWidth[step - 1][1]));
}

void WriteRegeneration(cFXManagerDriver& driver, ULONG word, int step)
{
    driver.WriteY(FX_AREA_Q, word, FXConversion::GainWord(kRegeneration[step - 1]));
}

void WriteFeedbackTap(cFXManagerDriver& driver, ULONG firstWord, bool mode, ULONG left, ULONG right)
{
    driver.WriteY(FX_AREA_Q, firstWord, 0);
    driver.WriteY(FX_AREA_Q, firstWord + 1, 0);
    // Both comparisons are strict, so equal times put the unity word into the second word in
    // either mode.
    const bool first = mode ? left < right : right < left;
    driver.WriteY(FX_AREA_Q, first ? firstWord : firstWord + 1, cFXManagerDriver::kUnityWord);
}

namespace
{
// A parameter of a type as its step 1-20 (checked), read and consumed; written when valid.
void ConvertStep(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG type, ULONG word,
                 void (*write)(cFXManagerDriver&, ULONG, int))
{
    cFXValues values(unit);
    const int step = values.StepIn(type, 1, kRows);
    values.ConsumeAll();
    if (values.Valid())
    {
        write(driver, word, step);
    }
}
} // namespace

void ConvertWidth(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG type, ULONG firstWord)
{
    ConvertStep(unit, driver, type, firstWord, &WriteWidth);
}

void ConvertRegeneration(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG type, ULONG word)
{
    ConvertStep(unit, driver, type, word, &WriteRegeneration);
}

bool ReadLogCodedTimes(cFXValues& values, ULONG leftType, ULONG rightType, sDelayTimes& times)
{
    times.mLeft = FXConversion::SamplesOfTimeCode(values.Raw(leftType));
    // The right time is read even when linked, so it counts towards validity and consumption.
    const ULONG right = FXConversion::SamplesOfTimeCode(values.Raw(rightType));
    times.mMode = values.Step(IFX_PARAM_DELAY_MODE) != 0;
    const bool link = values.Step(IFX_PARAM_DELAY_LINK) != 0;
    times.mRight = link ? times.mLeft : right;
    if (!values.Valid())
    {
        values.ConsumeAll();
        return false;
    }
    // Nothing has been consumed on this path, so the caller must still call ConsumeAll.
    return true;
}
} // namespace FXDelayTables

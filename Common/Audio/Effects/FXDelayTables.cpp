#include "Common/Audio/Effects/FXDelayTables.h"

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"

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
    const bool first = mode ? left < right : right < left;
    driver.WriteY(FX_AREA_Q, first ? firstWord : firstWord + 1, cFXManagerDriver::kUnityWord);
}
} // namespace FXDelayTables

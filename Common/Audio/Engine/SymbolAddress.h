#pragma once

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/DSPSymbols.h"

// A DSP address given as symbol k + x: the address the DSP program keeps under symbol k, plus x words.
inline ULONG SymbolAddress(eDSPSymbol symbol, ULONG offset)
{
    return cMardoDSPs::GetEquateValue(symbol) + offset;
}

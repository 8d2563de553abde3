#pragma once

#include "Common/Audio/BoardLink/MardoDSPs.h"

// A DSP address given as symbol k + x: the address the DSP program keeps under symbol k, plus x words.
inline ULONG SymbolAddress(UWORD symbol, ULONG offset)
{
    return cMardoDSPs::GetEquateValue(symbol) + offset;
}

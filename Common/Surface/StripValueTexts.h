#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>

// The short value texts a strip position shows for a moment while a control moves, and the bar value of the
// position's lower display line. Every text fits in 8 bytes with its terminator.
namespace StripValueTexts
{
constexpr size_t kTextSize = 8;

// Offset-binary gain: 0 gives "-Inf "; otherwise the dB value truncated to tenths, "%5.1f", with values above
// -0.2 dB and up to 0.1 dB shown as 0.0 (never a negative zero).
void LevelText(UWORD gain, char* output, size_t size);
// Pan 0..74, centre 37: "L  %2u" left of the centre, "    0" at it, "R  %2u" right of it.
void PanText(UWORD pan, char* output, size_t size);
// Frequency code (4 Hz x 2^(code / 4608)): from 1 kHz "%.2fk", from 100 Hz whole hertz, below one decimal.
void FrequencyText(UWORD code, char* output, size_t size);
// A value inside low..high as a bar of 0..15; with the level flag the value's low four bits are cleared first.
UBYTE BarValue(UWORD value, UWORD low, UWORD high, bool level);
} // namespace StripValueTexts

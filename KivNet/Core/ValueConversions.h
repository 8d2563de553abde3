#pragma once

#include "KivNet/Core/KivNetTypes.h"

// Conversions between the engine's value types and the forms that travel in message data.

// 0 is false, 1 is true; any other byte is logged and read as true.
bool UBYTEToBool(UBYTE value);
UBYTE BoolToUBYTE(bool value);

// x truncated toward zero to a signed 32-bit integer; a value outside that range, or no number at all, gives
// 0x80000000, as the processor's own conversion does.
SLONG TruncateToSLONG(double x);

// Wire gain (offset binary, 0x8000 = 0 dB, 0 = off) to GAIN and back.
GAIN UWORDToSWORD(UWORD wire);
UWORD SWORDToUWORD(GAIN gain);

// Frequency code c: 4 Hz x 2^(c / 4608).
long double UWORDToFrequency(UWORD code);
// trunc(log10(x / 4) / log10(2) x 4608), truncated toward zero, not clamped.
SLONG FrequencyToUWORD(double hertz);

// Time code c: 10^-6 x 10^((c - 1) x 11/65536) seconds; 0 is 0 s.
long double UWORDToLogValue(UWORD code);
// trunc(log10(x / 10^-6) / (11/65536) + 1); 0 for 0 s; truncated toward zero, not clamped.
SLONG LogValueToUWORD(double seconds);

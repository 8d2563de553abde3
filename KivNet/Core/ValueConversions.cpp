/*
 * Maps gains, frequencies and times to and from 16-bit message codes, linearly for gain and
 * logarithmically for the other two, with small helpers for booleans and 32-bit truncation.
 */
#include "KivNet/Core/ValueConversions.h"

#include "KivNet/Core/LogRoutines.h"

#include <cmath>
#include <limits>

namespace
{
// log10(2) as a double: with it, exact octaves of 4 Hz give exact codes (2 Hz is -4608).
constexpr double kLog10Of2 = 0.3010299956639812;
constexpr double kTimeStep = 0.0001678466796875; // 11 / 65536, exact
} // namespace

bool UBYTEToBool(UBYTE value)
{
    if (value > 1)
    {
        LOG_ERROR("Bad conversion to boolean for UBYTE with value 0x%x", value);
    }
    return value != 0;
}

UBYTE BoolToUBYTE(bool value)
{
    return value ? 1 : 0;
}

SLONG TruncateToSLONG(double x)
{
    // Negated so that NaN, which fails both comparisons, takes this branch too; -2147483648.5
    // still passes and truncates to the lowest SLONG.
    if (!(x > -2147483649.0 && x < 2147483648.0))
    {
        return std::numeric_limits<SLONG>::min();
    }
    return static_cast<SLONG>(x);
}

GAIN UWORDToSWORD(UWORD wire)
{
    if (wire == 0)
    {
        return GAIN_OFF;
    }
    // Wire 1 is the lowest level, -32767, and 0xFFFF the highest, 32767.
    return static_cast<GAIN>(static_cast<int32_t>(wire) - 0x8000);
}

UWORD SWORDToUWORD(GAIN gain)
{
    if (gain == GAIN_OFF)
    {
        return 0;
    }
    return static_cast<UWORD>((static_cast<int32_t>(gain) + 0x8000) & 0xFFFF);
}

long double UWORDToFrequency(UWORD code)
{
    return 4.0L * std::pow(2.0L, static_cast<long double>(code) / 4608.0L);
}

SLONG FrequencyToUWORD(double hertz)
{
    // 8 Hz is one octave above 4 Hz, so it gives 4608.
    const double octaves = std::log10(hertz * 0.25) / kLog10Of2;
    return static_cast<SLONG>(std::trunc(octaves * 4608.0));
}

long double UWORDToLogValue(UWORD code)
{
    if (code == 0)
    {
        return 0.0L;
    }
    // Code 1 is 1 microsecond, since 0 is taken by zero seconds.
    return std::pow(10.0L, static_cast<long double>(code - 1) * static_cast<long double>(kTimeStep)) * 1e-6L;
}

SLONG LogValueToUWORD(double seconds)
{
    if (seconds == 0.0)
    {
        return 0;
    }
    const double steps = std::log10(seconds / 1e-6) / kTimeStep + 1.0;
    return static_cast<SLONG>(std::trunc(steps));
}

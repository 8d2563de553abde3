/*
 * Turns raw control values into short display texts and a bar value, without keeping any state.
 * The text functions return at once on a size of 0, leaving the buffer untouched.
 */
#include "Common/Surface/StripValueTexts.h"

#include "KivNet/Core/ValueConversions.h"

#include <cmath>
#include <cstdio>

namespace StripValueTexts
{
void LevelText(UWORD gain, char* output, size_t size)
{
    if (size == 0)
    {
        return;
    }
    if (gain == 0)
    {
        std::snprintf(output, size, "-Inf ");
        return;
    }
    // Tenths of a dB, truncated toward zero, in whole numbers so no rounding of the format can move them.
    int tenths = (static_cast<int>(gain) - 0x8000) * 10 / 256;
    // 0x8000 is 0 dB and 256 steps make one dB. Gain 0x7FE6 gives -260 / 256 = -1 tenth and reads
    // 0.0, while 0x7FCC gives -2 and reads -0.2.
    if (tenths > -2 && tenths <= 1)
    {
        tenths = 0;
    }
    std::snprintf(output, size, "%5.1f", tenths / 10.0);
}

void PanText(UWORD pan, char* output, size_t size)
{
    if (size == 0)
    {
        return;
    }
    if (pan > 37)
    {
        std::snprintf(output, size, "R  %2u", static_cast<unsigned>(pan - 37));
    }
    else if (pan == 37)
    {
        std::snprintf(output, size, "    0");
    }
    else
    {
        std::snprintf(output, size, "L  %2u", static_cast<unsigned>(37 - pan));
    }
}

void FrequencyText(UWORD code, char* output, size_t size)
{
    if (size == 0)
    {
        return;
    }
    const double hertz = static_cast<double>(UWORDToFrequency(code));
    if (hertz >= 1000.0)
    {
        std::snprintf(output, size, "%.2fk", hertz / 1000.0);
    }
    else if (hertz >= 100.0)
    {
        std::snprintf(output, size, "%d", static_cast<int>(std::lround(hertz)));
    }
    else
    {
        std::snprintf(output, size, "%.1f", hertz);
    }
}

UBYTE BarValue(UWORD value, UWORD low, UWORD high, bool level)
{
    if (level)
    {
        // Masking comes before the range test, so a value just above low can fall below it and
        // give 0.
        value = static_cast<UWORD>(value & 0xFFF0);
    }
    if (value < low || high < low)
    {
        return 0;
    }
    // The added 1 keeps the divisor above zero when low equals high. Pan 37 in 0..74 gives 37 * 15
    // / 75 = 7; values far above high are held at 15.
    const unsigned long bar = (static_cast<unsigned long>(value - low) * 15UL) / (static_cast<unsigned long>(high - low) + 1UL);
    return static_cast<UBYTE>(bar > 15 ? 15 : bar);
}
} // namespace StripValueTexts

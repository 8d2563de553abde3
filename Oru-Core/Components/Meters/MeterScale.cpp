/*
 * Converts levels to bar lengths, in proportion or by counting thresholds, with a pixel factor the
 * caller works out beforehand.
 */
#include "Oru-Core/Components/Meters/MeterScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
int TruncatedWithin(float pixels, int maximumPixels)
{
    // Tested before the clamp, because NaN would pass through it and its cast to int is undefined.
    // Plus infinity gives the maximum; minus infinity and NaN give 0.
    if (!std::isfinite(pixels))
    {
        return pixels > 0 ? maximumPixels : 0;
    }
    const float limited = std::clamp(pixels, 0.0f, static_cast<float>(std::max(maximumPixels, 0)));
    return static_cast<int>(limited);
}
} // namespace

namespace MeterScale
{
float PixelsPerGain(int maximumPixels, GAIN bottom, GAIN top)
{
    const int span = std::abs(static_cast<int>(top) - static_cast<int>(bottom));
    return span == 0 ? 0.0f : static_cast<float>(maximumPixels) / static_cast<float>(span);
}

int LinearPixels(GAIN level, GAIN bottom, GAIN top, float pixelsPerGain, int maximumPixels)
{
    if (level <= bottom)
    {
        return 0;
    }
    if (level >= top)
    {
        return maximumPixels;
    }
    return TruncatedWithin(static_cast<float>(static_cast<int>(level) - static_cast<int>(bottom)) * pixelsPerGain,
                           maximumPixels);
}

int SteppedPixels(GAIN level, UBYTE steps, const GAIN* thresholds, float pixelsPerStep, int maximumPixels)
{
    if (steps == 0 || !thresholds)
    {
        return maximumPixels;
    }
    int reached = 0;
    // With thresholds -40, -20 and -10, level -15 reaches 2 steps, which at 10 pixels per step
    // gives 20. The table must be in rising order for the count to be meaningful.
    while (reached < steps && thresholds[reached] <= level)
    {
        ++reached;
    }
    if (reached == steps)
    {
        return maximumPixels;
    }
    return TruncatedWithin(static_cast<float>(reached) * pixelsPerStep, maximumPixels);
}
} // namespace MeterScale

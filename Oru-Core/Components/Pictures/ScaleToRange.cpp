/*
 * Scales without clamping: -1 on a scale 0 to 10 over 25 pixels gives -3.
 */
#include "Oru-Core/Components/Pictures/ScaleToRange.h"

#include <cmath>

int ScaleToRange(int value, int minimum, int maximum, int span)
{
    if (maximum == minimum)
    {
        return 0;
    }
    const double scale = static_cast<double>(span) / static_cast<double>(maximum - minimum);
    return static_cast<int>(std::floor(static_cast<double>(value - minimum) * scale));
}

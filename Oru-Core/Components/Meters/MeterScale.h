#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The level-to-pixel rules of the meters, shared by the bar meters, the peak-hold meters and the histogram. Pure
// arithmetic: safe on any thread.
namespace MeterScale
{
// maximum / |top - bottom| as float; 0 for an empty range (whose levels are only ever at an end of the bar).
float PixelsPerGain(int maximumPixels, GAIN bottom, GAIN top);

// A linear scale: at or below the bottom 0, at or above the top the maximum, in between
// (level - bottom) x pixels per GAIN truncated toward zero, within 0..maximum.
int LinearPixels(GAIN level, GAIN bottom, GAIN top, float pixelsPerGain, int maximumPixels);

// A stepped scale: k counts the thresholds, from the first, that are at or below the level (stopping at the first
// above it); all steps reached fill the bar, else k x pixels per step truncated, within 0..maximum. No steps or no
// table fill the bar.
int SteppedPixels(GAIN level, UBYTE steps, const GAIN* thresholds, float pixelsPerStep, int maximumPixels);
} // namespace MeterScale

/*
 * Turns raw parameter codes into physical values, and physical values into DSP words. The word
 * makers end in one clamping conversion or in the engine's coefficient table, and differ in their
 * scale and in whether 1 is taken off.
 */
#include "Common/Audio/Effects/FXConversionConventions.h"

#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

namespace
{
// trunc(value), held within the 32-bit range (the DSP-word conversion does both; dividing by 2^23 first is
// exact, so no rounding enters).
SLONG Truncated(double value)
{
    return ValueToDSPWord(value / 8388608.0);
}
} // namespace

namespace FXConversion
{
int FXStep(UWORD raw)
{
    return cFXProgramDefine::RawToStep(raw);
}

double FXFrequencyOfCode(UWORD code)
{
    return static_cast<double>(UWORDToFrequency(code));
}

GAIN FXGainOfRaw(UWORD raw)
{
    return UWORDToSWORD(raw);
}

double FXSecondsOfTimeCode(UWORD code)
{
    return static_cast<double>(UWORDToLogValue(code));
}

SLONG FractionWord(float x)
{
    return PlainFractionWord(x) - 1;
}

SLONG PlainFractionWord(float x)
{
    return ValueToDSPWord(static_cast<double>(x));
}

SLONG FullScaleFractionWord(float x)
{
    // 0.5 gives trunc(4194303.5) = 4194303, where the plain fraction word gives 4194304.
    return Truncated(static_cast<double>(x) * 8388607.0);
}

SLONG GainWord(GAIN gain)
{
    return EngineCoeffLookup().GetCoefficient(gain, false, false);
}

SLONG DecibelGainWord(double decibels, int offset)
{
    // The level is truncated before the offset comes off: -1.5 dB with an offset of 256 is -384 -
    // 256 = -640, the word for -2.5 dB.
    return GainWord(static_cast<GAIN>(static_cast<int>(std::trunc(decibels * 256)) - offset));
}

ULONG SamplesOfTimeCode(UWORD code)
{
    return static_cast<ULONG>(std::trunc(48000 * UWORDToLogValue(code)));
}

SLONG MsToSamples(double milliseconds)
{
    return Truncated(milliseconds * kSamplesPerMs);
}

SLONG RotationWord(double hertz)
{
    return FractionWord(static_cast<float>(std::sin(hertz * 0.00013089969391666666)));
}

SLONG RampIncrement(double hertz)
{
    // 1 Hz gives 2 / 48000 of full scale, about 349.5, truncated to 349.
    return PlainFractionWord(static_cast<float>(2.0 * hertz * 0.000020833333333333333));
}
} // namespace FXConversion

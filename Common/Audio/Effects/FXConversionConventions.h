#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The standard conversions the effect families use to turn raw parameter values into DSP words. Every
// float-to-integer conversion truncates toward zero; the DSP words are 24-bit two's-complement fractions in a
// signed 32-bit integer (written through cFXManagerDriver by area letter, FXSlotAddresses.h).
//
// Raw values come in these forms:
//   the step n        FXStep: (raw - 0x8000) as a signed 16-bit number / 16; switches 0/1, selectors 0, 1, 2 ...
//   a frequency code  FXFrequencyOfCode: 4 Hz x 2^(code / 4608)
//   a gain            FXGainOfRaw: the offset-binary GAIN wire form (0x8000 = 0 dB, 0 off) as a signed GAIN
//   a time code       FXSecondsOfTimeCode: 0 gives 0, else 1e-6 x 10^((v - 1) x 11/65536) seconds
//   a plain number    the raw value itself (delays in milliseconds 5 to 2700 ...)
namespace FXConversion
{
constexpr double kSampleRate = 48000.0;
constexpr int kSamplesPerMs = 48;

int FXStep(UWORD raw);
double FXFrequencyOfCode(UWORD code);
GAIN FXGainOfRaw(UWORD raw);
double FXSecondsOfTimeCode(UWORD code);

// W(x) = trunc(x x 2^23) - 1 of x in single precision: 1.0 gives 0x7FFFFF, 0 gives -1.
SLONG FractionWord(float x);
// W0(x) = trunc(x x 2^23) of x in single precision.
SLONG PlainFractionWord(float x);
// trunc(x x 8388607) of x in single precision.
SLONG FullScaleFractionWord(float x);
// G(g): the program-wide coefficient table's word for a signed GAIN: 0x7FFFFF at or above 0 dB, 0 for off,
// otherwise the entry at trunc(1280 x g / -32768) (0.1 dB steps down to -128 dB).
SLONG GainWord(GAIN gain);
// G of a level in dB less an offset in 1/256 dB: G(trunc(dB x 256) - offset), the offset taking the program's
// headroom off a make-up gain or an output trim.
SLONG DecibelGainWord(double decibels, int offset);
// The samples of a time code: trunc(48000 x its seconds), in the time code's extended precision.
ULONG SamplesOfTimeCode(UWORD code);
// Milliseconds to samples at 48 kHz, truncated.
SLONG MsToSamples(double milliseconds);
// R(f) = W(sin(f x 0.00013089969391666666)): the LFO rotation word of a rate in Hz (the constant is
// 2 x 3.141592654 / 48000).
SLONG RotationWord(double hertz);
// I(f): the LFO ramp increment of a rate in Hz, the plain fraction word of 2 x f / 48000.
SLONG RampIncrement(double hertz);
} // namespace FXConversion

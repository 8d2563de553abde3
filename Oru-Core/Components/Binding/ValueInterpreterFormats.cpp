// The static operations of the value interpreter: raw values to value and units texts.

#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

#include "Common/Audio/Effects/FXTapUtility.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Binding/ValueInterpreterUnits.h"

#include <cmath>
#include <iterator>

namespace
{
using tTexts = QPair<QString, QString>;

// What one format type reads.
struct sRawValue
{
    UWORD mRaw;
    sKivCCFormat mFormat;
    double mExponent;
};

const double kPowersOfTen[] = {1.0, 10.0, 100.0, 1000.0};

// Effect parameter tables store these indexes as a parameter's display format.
const sKivCCFormat kPredefinedFormats[] = {
    {16, 0, false}, // 0
    {0, 0, false},  // 1: the default format
    {18, 0, true},  // 2
    {19, 0, false}, // 3
    {17, 0, false}, // 4
    {17, 1, false}, // 5
    {20, 0, false}, // 6
    {21, 0, false}, // 7
    {22, 0, false}, // 8
    {23, 1, false}, // 9
    {25, 2, false}, // 10
    {26, 0, false}, // 11
    {6, 0, false},  // 12
    {7, 0, false},  // 13
    {27, 0, false}, // 14
    {28, 0, false}, // 15
    {29, 0, false}, // 16
    {30, 2, false}, // 17
    {1, 1, false},  // 18
    {31, 1, false}, // 19
    {32, 1, false}, // 20
    {5, 1, false},  // 21
    {33, 1, false}, // 22
    {34, 2, false}, // 23
    {35, 2, false}, // 24
    {36, 3, false}, // 25
    {37, 0, false}, // 26
    {38, 0, false}, // 27
};

double Round(int decimals, double x)
{
    return cKivCCValueInterpreterQObject::RoundToDecimals(decimals, x);
}

double Truncate(int decimals, double x)
{
    return cKivCCValueInterpreterQObject::TruncateToDecimals(decimals, x);
}

QString Fixed(double x, int decimals)
{
    return QString::number(x, 'f', decimals);
}

QString Integer(long long x)
{
    return QString::number(x);
}

QString WithPlus(const QString& text, bool positive)
{
    return positive ? QLatin1Char('+') + text : text;
}

// The unit after the separator: one blank, or none for compact units.
QString Unit(bool compact, eValueUnit unit)
{
    return (compact ? QString() : QStringLiteral(" ")) + TranslateValueUnit(unit);
}

QString Unit(const sRawValue& v, eValueUnit unit)
{
    return Unit(v.mFormat.mCompactUnits != 0, unit);
}

int Precision(const sRawValue& v)
{
    return v.mFormat.mPrecision;
}

// The gain in decibels: the signed gain in 1/256 dB (raw 0 is -0x7FFF) over 256.
double Decibels(UWORD raw)
{
    return UWORDToSWORD(raw) / 256.0;
}

double Hertz(UWORD raw)
{
    return static_cast<double>(UWORDToFrequency(raw));
}

double Seconds(UWORD raw)
{
    return static_cast<double>(UWORDToLogValue(raw));
}

// A delay in samples at 48 kHz as seconds, in single precision.
float SamplesAt48k(UWORD raw)
{
    return static_cast<float>(raw) / 48000.0f;
}

// (raw - 32768) / 16 with integer division toward zero.
int Sixteenths(UWORD raw)
{
    return (static_cast<int>(raw) - 32768) / 16;
}

UWORD Tempo(UWORD milliseconds)
{
    return cFXTapUtility::MsToBPM(milliseconds);
}

tTexts AsUnsigned(const sRawValue& v)
{
    return {Integer(v.mRaw), QString()};
}

QString GainOrInfinity(const sRawValue& v)
{
    if (v.mRaw == 0)
    {
        return TranslateValueUnit(UNIT_MINUS_INFINITY);
    }
    return Fixed(Truncate(Precision(v), Decibels(v.mRaw)), Precision(v));
}

tTexts Type1(const sRawValue& v)
{
    return {GainOrInfinity(v), Unit(v, UNIT_DECIBELS)};
}

tTexts Type2(const sRawValue& v)
{
    // The exponent is a gain offset in 1/256 dB.
    const double gain = Truncate(Precision(v), Decibels(v.mRaw)) + v.mExponent / 256.0;
    return {Fixed(gain, Precision(v)), Unit(v, UNIT_DECIBELS)};
}

tTexts Type3(const sRawValue& v)
{
    return {Integer(static_cast<int>(v.mRaw) - 37), Unit(v, UNIT_DECIBELS)};
}

tTexts Type4(const sRawValue& v)
{
    if (v.mRaw == 0)
    {
        return {TranslateValueUnit(UNIT_MINUS_INFINITY), Unit(v, UNIT_DECIBELS)};
    }
    double gain = Truncate(Precision(v), Decibels(v.mRaw));
    if (gain > -0.2 && gain <= 0.1)
    {
        gain = 0.0;
    }
    return {Fixed(gain, Precision(v)), Unit(v, UNIT_DECIBELS)};
}

tTexts Type5(const sRawValue& v)
{
    return {GainOrInfinity(v), QString()};
}

// Log time in s, ms or µs by the raw value; within each unit the decimals fall from 2 to 0 across its three decades.
tTexts Type6(const sRawValue& v)
{
    const double seconds = Seconds(v.mRaw);
    double scale = 1.0;
    eValueUnit unit = UNIT_SECONDS;
    UWORD twoDecimalsBelow = 41705;
    UWORD oneDecimalBelow = 47663;
    if (v.mRaw <= 17873)
    {
        scale = 1e6;
        unit = UNIT_MICROSECONDS;
        twoDecimalsBelow = 5958; // time codes, not a method
        oneDecimalBelow = 11916;
    }
    else if (v.mRaw < 35747)
    {
        scale = 1000.0;
        unit = UNIT_MILLISECONDS;
        twoDecimalsBelow = 23832;
        oneDecimalBelow = 29790;
    }
    const int decimals = v.mRaw < twoDecimalsBelow ? 2 : (v.mRaw < oneDecimalBelow ? 1 : 0);
    return {Fixed(Round(decimals, seconds * scale), decimals), Unit(v, unit)};
}

tTexts Type7(const sRawValue& v)
{
    return cKivCCValueInterpreterQObject::FrequencyText(Hertz(v.mRaw), v.mFormat.mCompactUnits != 0);
}

tTexts Type8(const sRawValue& v)
{
    return {Integer(v.mRaw), Unit(v, UNIT_SAMPLES)};
}

tTexts Type9(const sRawValue& v)
{
    return {Fixed(Truncate(Precision(v), SamplesAt48k(v.mRaw) * 1000.0f), Precision(v)), Unit(v, UNIT_MILLISECONDS)};
}

// The exponent is the speed of sound in metres per second.
tTexts Type10(const sRawValue& v)
{
    const double feet = SamplesAt48k(v.mRaw) * v.mExponent * 3.28f;
    return {Fixed(Truncate(Precision(v), feet), Precision(v)), Unit(v, UNIT_FEET)};
}

tTexts Type11(const sRawValue& v)
{
    const double metres = SamplesAt48k(v.mRaw) * v.mExponent;
    return {Fixed(Truncate(Precision(v), metres), Precision(v)), Unit(v, UNIT_METRES)};
}

double Celsius(UWORD raw)
{
    return (static_cast<int>(raw) - 32768) / 256.0;
}

tTexts Type12(const sRawValue& v)
{
    return {Fixed(Truncate(Precision(v), Celsius(v.mRaw)), Precision(v)), Unit(v, UNIT_DEGREES_CELSIUS)};
}

tTexts Type13(const sRawValue& v)
{
    const float fahrenheit = static_cast<float>(Celsius(v.mRaw) * 1.8) + 32.0f;
    return {Fixed(Truncate(Precision(v), fahrenheit), Precision(v)), Unit(v, UNIT_DEGREES_FAHRENHEIT)};
}

tTexts Type14(const sRawValue& v)
{
    return {Integer(2 * v.mRaw), QString()};
}

tTexts Type16(const sRawValue&)
{
    return {QStringLiteral("Null"), QString()};
}

// Sixteenths of a unit, whole or with decimals.
QString SixteenthsText(const sRawValue& v, bool plus)
{
    if (Precision(v) == 0)
    {
        const int whole = Sixteenths(v.mRaw);
        return WithPlus(Integer(whole), plus && whole > 0);
    }
    const double value = (static_cast<int>(v.mRaw) - 32768) * 0.0625;
    return WithPlus(Fixed(value, Precision(v)), plus && value > 0);
}

tTexts Type17(const sRawValue& v)
{
    return {SixteenthsText(v, false), QString()};
}

tTexts Type18(const sRawValue& v)
{
    return {Integer(v.mRaw), Unit(v, UNIT_MILLISECONDS)};
}

tTexts Type19(const sRawValue& v)
{
    return {QStringLiteral("%1").arg(v.mRaw, 4, 10, QLatin1Char('0')), QString()};
}

tTexts Type20(const sRawValue& v)
{
    return {Integer(Sixteenths(v.mRaw)), Unit(v, UNIT_MILLISECONDS)};
}

tTexts Type21(const sRawValue& v)
{
    return {SixteenthsText(v, true), QString()};
}

tTexts Type22(const sRawValue& v)
{
    const int offset = static_cast<int>(v.mRaw) - 32768;
    return {WithPlus(Integer(offset), offset > 0), QString()};
}

// Half-decibel steps: the whole decibels as value, ".0 dB" or ".5 dB" as units ("-0" and ".5 dB" for -0.5 dB).
tTexts Type23(const sRawValue& v)
{
    const SWORD steps = static_cast<SWORD>(Sixteenths(v.mRaw));
    const QString value = steps == -1 ? QStringLiteral("-0") : Integer(steps / 2);
    const QString half = steps % 2 != 0 ? QStringLiteral(".5 ") : QStringLiteral(".0 ");
    return {value, half + TranslateValueUnit(UNIT_DECIBELS)};
}

tTexts Type24(const sRawValue& v)
{
    const int decimals = Precision(v);
    if (decimals < 0 || decimals > 3)
    {
        return {};
    }
    const QString value = decimals == 0 ? Integer(v.mRaw) : Fixed(v.mRaw / kPowersOfTen[decimals], decimals);
    return {value, Unit(v, UNIT_SECONDS)};
}

tTexts Type25(const sRawValue& v)
{
    return {Fixed(Round(Precision(v), Seconds(v.mRaw)), Precision(v)), Unit(v, UNIT_SECONDS)};
}

tTexts Type26(const sRawValue& v)
{
    const double seconds = Seconds(v.mRaw);
    if (seconds < 1.0)
    {
        return {Fixed(Round(Precision(v), seconds * 1000.0), Precision(v)), Unit(v, UNIT_MILLISECONDS)};
    }
    return {Fixed(Round(2, seconds), 2), Unit(v, UNIT_SECONDS)};
}

tTexts FrequencyOrOff(const sRawValue& v, bool off)
{
    if (off)
    {
        return {TranslateValueUnit(UNIT_OFF), QString()};
    }
    return Type7(v);
}

tTexts Type27(const sRawValue& v)
{
    return FrequencyOrOff(v, v.mRaw <= 8787); // below 15 Hz
}

tTexts Type28(const sRawValue& v)
{
    return FrequencyOrOff(v, v.mRaw <= 10698); // below 20 Hz
}

tTexts Type29(const sRawValue& v)
{
    return FrequencyOrOff(v, v.mRaw >= 56622); // 20 kHz and above
}

tTexts Type30(const sRawValue& v)
{
    return {Fixed(Round(Precision(v), Hertz(v.mRaw) / 1000.0), Precision(v)), Unit(v, UNIT_KILO)};
}

// A level whose bottom, -40 dB, is off.
tTexts LevelOrOff(const sRawValue& v, double decibels)
{
    if (decibels == -40.0)
    {
        return {TranslateValueUnit(UNIT_OFF), QString()};
    }
    return {Fixed(Round(Precision(v), decibels), Precision(v)), Unit(v, UNIT_DECIBELS_LOWER_CASE)};
}

tTexts Type31(const sRawValue& v)
{
    return LevelOrOff(v, Decibels(v.mRaw));
}

tTexts Type32(const sRawValue& v)
{
    return LevelOrOff(v, 0.0 - Decibels(v.mRaw) - 20.0);
}

tTexts Type33(const sRawValue& v)
{
    const double base = 1.0 - v.mRaw / 256.0;
    return {Fixed(Round(Precision(v), base * base), Precision(v)), QString()};
}

// A delay in samples at 48 kHz as milliseconds, less a constant 0.005 ms.
QString DelayMilliseconds(const sRawValue& v)
{
    const double milliseconds = v.mRaw == 0 ? 0.0 : v.mRaw / 48.0 - 0.005f;
    return Fixed(Round(Precision(v), milliseconds), Precision(v));
}

tTexts Type34(const sRawValue& v)
{
    return {DelayMilliseconds(v), Unit(v, UNIT_MILLISECONDS)};
}

tTexts Type35(const sRawValue& v)
{
    return {DelayMilliseconds(v), QString()};
}

// The tap time and its tempo, each framed by two blanks.
tTexts Type36(const sRawValue& v)
{
    const QString pattern = QStringLiteral("  %1 %2  ");
    const QString time = v.mRaw <= 1000
                             ? pattern.arg(Integer(v.mRaw), TranslateValueUnit(UNIT_MILLISECONDS))
                             : pattern.arg(Fixed(Round(Precision(v), v.mRaw * 0.001), Precision(v)),
                                           TranslateValueUnit(UNIT_SECONDS));
    return {time, pattern.arg(Integer(Tempo(v.mRaw)), TranslateValueUnit(UNIT_BEATS_PER_MINUTE))};
}

tTexts Type37(const sRawValue& v)
{
    return {Integer(Tempo(v.mRaw)), QString()};
}

tTexts Type38(const sRawValue& v)
{
    return {Integer(Tempo(v.mRaw)), Unit(v, UNIT_BEATS_PER_MINUTE)};
}

tTexts Type39(const sRawValue& v)
{
    return {Fixed(Truncate(Precision(v), v.mRaw / 256.0), Precision(v)), Unit(v, UNIT_SECONDS)};
}

using tFormatType = tTexts (*)(const sRawValue&);

// One row per format type.
const tFormatType kFormatTypes[] = {
    AsUnsigned, // 0
    Type1,      // 1: gain, truncated, or "-Inf"
    Type2,      // 2: gain plus an offset
    Type3,      // 3: raw - 37 dB
    Type4,      // 4: gain with a dead band around 0
    Type5,      // 5: gain without unit
    Type6,      // 6: log time
    Type7,      // 7: frequency
    Type8,      // 8: samples
    Type9,      // 9: samples at 48 kHz as ms
    Type10,     // 10: samples at 48 kHz as feet
    Type11,     // 11: samples at 48 kHz as metres
    Type12,     // 12: degrees Celsius
    Type13,     // 13: degrees Fahrenheit
    Type14,     // 14: twice the raw value
    AsUnsigned, // 15
    Type16,     // 16: "Null"
    Type17,     // 17: sixteenths
    Type18,     // 18: ms
    Type19,     // 19: four digits
    Type20,     // 20: sixteenths as ms
    Type21,     // 21: signed sixteenths
    Type22,     // 22: signed offset
    Type23,     // 23: half-decibel steps
    Type24,     // 24: seconds in tenths, hundredths or thousandths
    Type25,     // 25: log time in s
    Type26,     // 26: log time in ms or s
    Type27,     // 27: frequency, off below 15 Hz
    Type28,     // 28: frequency, off below 20 Hz
    Type29,     // 29: frequency, off from 20 kHz
    Type30,     // 30: frequency in k
    Type31,     // 31: level, off at -40 dB
    Type32,     // 32: inverted level, off at -40 dB
    Type33,     // 33: squared fraction
    Type34,     // 34: delay in ms
    Type35,     // 35: delay in ms without unit
    Type36,     // 36: tap time and tempo
    Type37,     // 37: tempo
    Type38,     // 38: tempo in BPM
    Type39,     // 39: 1/256 s
};
} // namespace

QPair<QString, QString> cKivCCValueInterpreterQObject::InterpretValue(UWORD value, sKivCCFormat format,
                                                                      double exponent)
{
    if (format.mType < 0 || format.mType >= static_cast<SLONG>(std::size(kFormatTypes)))
    {
        return AsUnsigned({value, format, exponent});
    }
    return kFormatTypes[format.mType]({value, format, exponent});
}

sKivCCFormat cKivCCValueInterpreterQObject::GetFormat(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kPredefinedFormats)))
    {
        return kPredefinedFormats[1];
    }
    return kPredefinedFormats[index];
}

double cKivCCValueInterpreterQObject::RoundToDecimals(int decimals, double x)
{
    if (decimals < 0 || decimals > 3)
    {
        return x;
    }
    const double scaled = x * kPowersOfTen[decimals];
    const double rounded = scaled >= 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
    return TruncateToSLONG(rounded) / kPowersOfTen[decimals];
}

double cKivCCValueInterpreterQObject::TruncateToDecimals(int decimals, double x)
{
    if (decimals < 0 || decimals > 3)
    {
        return x;
    }
    return TruncateToSLONG(x * kPowersOfTen[decimals]) / kPowersOfTen[decimals];
}

QPair<QString, QString> cKivCCValueInterpreterQObject::FrequencyText(double hertz, bool compact)
{
    // The range is chosen before rounding: 999.7 Hz shows "1000" Hz.
    if (hertz >= 1000.0)
    {
        return {Fixed(RoundToDecimals(2, hertz / 1000.0), 2), Unit(compact, UNIT_KILOHERTZ)};
    }
    if (hertz >= 100.0)
    {
        return {Fixed(RoundToDecimals(0, hertz), 0), Unit(compact, UNIT_HERTZ)};
    }
    return {Fixed(RoundToDecimals(1, hertz), 1), Unit(compact, UNIT_HERTZ)};
}

QString cKivCCValueInterpreterQObject::FrequencyLabel(double hertz, bool abbreviated)
{
    if (hertz >= 1000.0)
    {
        const int decimals = abbreviated ? 0 : 2;
        return QStringLiteral("%1k").arg(Fixed(RoundToDecimals(decimals, hertz / 1000.0), decimals));
    }
    if (hertz >= 100.0)
    {
        return Fixed(RoundToDecimals(0, hertz), 0);
    }
    const int decimals = abbreviated ? 0 : 1;
    return Fixed(RoundToDecimals(decimals, hertz), decimals);
}

QString cKivCCValueInterpreterQObject::GainLabel(UWORD rawGain, float scale)
{
    const float gain = static_cast<float>(Decibels(rawGain)) * scale;
    return WithPlus(Fixed(gain, 0), gain > 0);
}

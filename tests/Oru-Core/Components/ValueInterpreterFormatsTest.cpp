/*
 * Pins down how a raw 16-bit value becomes a value text and a units text, and how the helpers
 * round, label and pick predefined formats. Each row of the table runs as a test of its own: type,
 * precision and compact flag form the format, while the raw value and the exponent are passed
 * beside it. The other tests call the static helpers directly. The tests share constants but no
 * changing state, so they can run in any order.
 */
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Raw gains are offsets from this middle value: adding 2560 means +10 dB, as 2560 / 256 = 10.
constexpr UWORD kZeroDecibels = 0x8000;

// The rows are filled by position, so a new field or another order means changing each row.
struct sFormatCase
{
    // Numbers such as -1, 40 and 1000 are accepted as well and print the raw value without units.
    int mType;
    // Decimals asked for. Some types choose their own: type 6 goes from two decimals to none as
    // the number grows, so 9.99 is followed by 10.0 and later by 999. Type 24 gives two empty
    // texts for -1 and 4.
    int mPrecision;
    // Drops the space ahead of the units, so " dB" becomes "dB". Type 36 keeps its padding even
    // when this is set.
    bool mCompact;
    // How it is read depends on the type. In type 32 a higher raw value is a lower level: 384
    // below the middle is -1.5 dB and shows -20 + 1.5 = -18.5, while 20 dB above it would be -40
    // and shows "Off".
    UWORD mRaw;
    // Its meaning changes with the type. In type 2 it is an offset in raw steps, so -5120 / 256
    // takes off 20 dB; in types 10 and 11 it is a speed in metres per second. The rows of other
    // types pass 1.0.
    double mExponent;
    const char* mValue; // UTF-8
    // The degree sign is split from the letter after it in the rows, because a C or F directly
    // after \xB0 would be read as a further hex digit.
    const char* mUnits; // UTF-8
};

// Every format type, with its edges. Where a comment gives the arithmetic, the texts were worked out by hand from
// the conversions (gain (raw - 0x8000) / 256 dB, frequency 4 Hz x 2^(raw / 4608), time
// 10^-6 s x 10^((raw - 1) x 11 / 65536)).
const sFormatCase kFormatCases[] = {
    {0, 0, false, 65535, 1.0, "65535", ""},
    {1, 1, false, 0, 1.0, "-Inf", " dB"},
    {1, 1, false, kZeroDecibels, 1.0, "0.0", " dB"},
    {1, 1, true, kZeroDecibels, 1.0, "0.0", "dB"},
    {1, 1, false, kZeroDecibels - 200, 1.0, "-0.7", " dB"},  // -0.78125 dB truncated toward zero
    {1, 1, false, 0xFFFF, 1.0, "127.9", " dB"},              // 32767 / 256 = 127.996
    {1, 5, false, kZeroDecibels + 1, 1.0, "0.00391", " dB"}, // no truncation for 5 decimals: 0.00390625
    {2, 1, false, kZeroDecibels + 2560, -5120.0, "-10.0", " dB"}, // +10 dB less a 20 dB pad
    {2, 1, false, kZeroDecibels + 2560, 0.0, "10.0", " dB"},
    {3, 0, false, 40, 1.0, "3", " dB"},
    {3, 0, false, 0, 1.0, "-37", " dB"},
    {4, 1, false, 0, 1.0, "-Inf", " dB"},
    {4, 1, false, kZeroDecibels - 26, 1.0, "0.0", " dB"}, // -0.1 is shown as 0
    {4, 1, false, kZeroDecibels + 26, 1.0, "0.0", " dB"}, // +0.1 is shown as 0
    {4, 1, false, kZeroDecibels - 52, 1.0, "-0.2", " dB"},
    {4, 1, false, kZeroDecibels + 52, 1.0, "0.2", " dB"},
    {5, 1, false, kZeroDecibels + 384, 1.0, "1.5", ""},
    {5, 1, false, 0, 1.0, "-Inf", ""},
    {6, 0, false, 0, 1.0, "0.00", " \xC2\xB5s"},
    {6, 0, false, 1, 1.0, "1.00", " \xC2\xB5s"},     // 1 microsecond
    {6, 0, false, 5957, 1.0, "9.99", " \xC2\xB5s"},  // 9.993 us, 2 decimals
    {6, 0, false, 5958, 1.0, "10.0", " \xC2\xB5s"},  // 9.997 us, 1 decimal
    {6, 0, false, 17873, 1.0, "999", " \xC2\xB5s"},  // 999.44 us, no decimals
    {6, 0, false, 17874, 1.0, "1.00", " ms"},        // 0.99982 ms
    {6, 0, false, 23832, 1.0, "10.0", " ms"},        // 9.9989 ms
    {6, 0, false, 35746, 1.0, "999", " ms"},         // 999.26 ms
    {6, 0, false, 35747, 1.0, "1.00", " s"},         // 0.99965 s
    {6, 0, false, 41705, 1.0, "10.0", " s"},         // 9.9972 s
    {6, 0, true, 65535, 1.0, "99923", "s"},          // 99922.7 s
    {7, 0, false, 0, 1.0, "4.0", " Hz"},
    {7, 0, false, 4608 * 5, 1.0, "128", " Hz"},      // 4 x 2^5
    {7, 0, false, 4608 * 8, 1.0, "1.02", " kHz"},    // 1024 Hz
    {7, 0, true, 4608 * 8, 1.0, "1.02", "kHz"},
    {8, 0, false, 480, 1.0, "480", " S"},
    {9, 2, false, 480, 1.0, "10.00", " ms"},         // 480 / 48000 x 1000 in single precision is 10 exactly
    {10, 2, false, 48000, 343.0, "1125.03", " ft"},  // 1 s x 343 m/s x 3.28 (single: 3.2799999713) = 1125.03999
    {11, 2, false, 48000, 343.0, "343.00", " m"},
    {11, 1, false, 24000, 331.3, "165.6", " m"},     // 0.5 s x 331.3 m/s = 165.65
    {12, 1, false, 32768 + 256 * 25 + 128, 1.0, "25.5", " \xC2\xB0" "C"},
    {12, 1, false, 32768 - 256 * 10 - 64, 1.0, "-10.2", " \xC2\xB0" "C"}, // -10.25 truncated
    {13, 1, false, 32768 + 256 * 25 + 128, 1.0, "77.9", " \xC2\xB0" "F"}, // 25.5 x 1.8 + 32
    {13, 1, false, 32768, 1.0, "32.0", " \xC2\xB0" "F"},
    {14, 0, false, 65535, 1.0, "131070", ""},
    {15, 0, false, 7, 1.0, "7", ""},
    {16, 2, false, 1234, 1.0, "Null", ""},
    {17, 0, false, 32768 + 40, 1.0, "2", ""},        // 2.5 toward zero
    {17, 0, false, 32768 - 40, 1.0, "-2", ""},
    {17, 1, false, 32768 - 40, 1.0, "-2.5", ""},
    {18, 0, true, 250, 1.0, "250", "ms"},
    {19, 0, false, 7, 1.0, "0007", ""},
    {19, 0, false, 12345, 1.0, "12345", ""},
    {20, 0, false, 32768 + 160, 1.0, "10", " ms"},
    {20, 0, false, 32768 - 24, 1.0, "-1", " ms"},
    {21, 0, false, 32768 + 40, 1.0, "+2", ""},
    {21, 0, false, 32768, 1.0, "0", ""},
    {21, 0, false, 32768 - 40, 1.0, "-2", ""},
    {21, 1, false, 32768 + 40, 1.0, "+2.5", ""},
    {22, 0, false, 32768 + 5, 1.0, "+5", ""},
    {22, 0, false, 32768, 1.0, "0", ""},
    {22, 0, false, 0, 1.0, "-32768", ""},
    {23, 1, false, 0x7FF0, 1.0, "-0", ".5 dB"},
    {23, 1, false, 0x7FE0, 1.0, "-1", ".0 dB"},
    {23, 1, false, 0x7FD0, 1.0, "-1", ".5 dB"},      // s = -3
    {23, 1, true, 0x8010, 1.0, "0", ".5 dB"},
    {23, 1, false, 0x8000 + 16 * 24, 1.0, "12", ".0 dB"},
    {24, 0, false, 15, 1.0, "15", " s"},
    {24, 1, false, 15, 1.0, "1.5", " s"},
    {24, 2, false, 15, 1.0, "0.15", " s"},
    {24, 3, false, 15, 1.0, "0.015", " s"},
    {24, 4, false, 15, 1.0, "", ""},
    {24, -1, false, 15, 1.0, "", ""},
    {25, 2, false, 1, 1.0, "0.00", " s"},
    {25, 2, false, 65535, 1.0, "99922.73", " s"},    // 99922.7336 s
    {26, 1, false, 35746, 1.0, "999.3", " ms"},      // 0.99926 s
    {26, 0, false, 65535, 1.0, "99922.73", " s"},    // 2 decimals from 1 s
    {27, 0, false, 8787, 1.0, "Off", ""},
    {27, 0, false, 8788, 1.0, "15.0", " Hz"},        // 15.0024 Hz
    {28, 0, false, 10698, 1.0, "Off", ""},
    {28, 0, false, 10699, 1.0, "20.0", " Hz"},       // 19.9987 Hz
    {29, 0, false, 56621, 1.0, "20.00", " kHz"},     // 19997.66 Hz
    {29, 0, false, 56622, 1.0, "Off", ""},
    {30, 2, false, 4608 * 8, 1.0, "1.02", " k"},
    {31, 1, false, kZeroDecibels - 40 * 256, 1.0, "Off", ""},
    {31, 1, false, kZeroDecibels - 39 * 256 - 13, 1.0, "-39.1", " dB"}, // -39.05 rounded away from zero
    {32, 1, false, kZeroDecibels + 20 * 256, 1.0, "Off", ""},
    {32, 1, false, kZeroDecibels, 1.0, "-20.0", " dB"},
    {32, 1, true, kZeroDecibels - 384, 1.0, "-18.5", "dB"},
    {33, 1, false, 128, 1.0, "0.3", ""},              // (1 - 0.5)^2 = 0.25, rounded away from zero
    {33, 1, false, 0, 1.0, "1.0", ""},
    {34, 2, false, 0, 1.0, "0.00", " ms"},
    {34, 2, false, 48, 1.0, "1.00", " ms"},           // 1 - 0.005 = 0.995, half rounded up
    {34, 0, false, 4800, 1.0, "100", " ms"},
    {35, 2, false, 12, 1.0, "0.25", ""},              // 0.25 - 0.005 = 0.245, half rounded up
    {36, 3, false, 1000, 1.0, "  1000 ms  ", "  60 BPM  "},
    {36, 3, false, 1001, 1.0, "  1.001 s  ", "  59 BPM  "},
    {36, 1, true, 2500, 1.0, "  2.5 s  ", "  24 BPM  "},
    {37, 0, false, 1, 1.0, "12000", ""},
    {37, 0, false, 5000, 1.0, "23", ""},
    {37, 0, false, 0, 1.0, "12000", ""},            // no time at all: the fastest tempo
    {38, 0, false, 500, 1.0, "120", " BPM"},
    {39, 1, false, 384, 1.0, "1.5", " s"},
    {39, 1, false, 383, 1.0, "1.4", " s"},            // 1.496 truncated
    {40, 2, false, 65535, 1.0, "65535", ""},
    {-1, 2, false, 12, 1.0, "12", ""},
    {1000, 0, false, 0, 1.0, "0", ""},
};

// Adds nothing to its base: it ties the row type to TEST_P and names the suite.
class ValueInterpreterFormats : public ::testing::TestWithParam<sFormatCase>
{
};
} // namespace

// The two texts are checked apart, because a type may split a number between them. Type 23 counts
// half decibels in steps of 16: 0x7FD0 is 48 below the middle, so -3 halves or -1.5 dB, given as
// "-1" and ".5 dB".
TEST_P(ValueInterpreterFormats, RawValueGivesItsValueAndUnitsTexts)
{
    const sFormatCase& c = GetParam();
    // The cast is required, since braces reject the narrowing from int to UBYTE.
    const sKivCCFormat format{c.mType, c.mPrecision, static_cast<UBYTE>(c.mCompact ? 1 : 0)};
    const QPair<QString, QString> texts = cKivCCValueInterpreterQObject::InterpretValue(c.mRaw, format, c.mExponent);
    EXPECT_EQ(texts.first.toStdString(), c.mValue);
    EXPECT_EQ(texts.second.toStdString(), c.mUnits);
}

INSTANTIATE_TEST_SUITE_P(EveryType, ValueInterpreterFormats, ::testing::ValuesIn(kFormatCases),
                         [](const ::testing::TestParamInfo<sFormatCase>& info) {
                             // Test names allow no minus sign, so a negative type is written as
                             // 999. The index keeps names apart when a type has several rows: the
                             // second row of the table becomes "Type1_1".
                             return "Type" + std::to_string(info.param.mType < 0 ? 999 : info.param.mType) + "_" +
                                    std::to_string(info.index);
                         });

TEST(ValueInterpreterRounding, HalvesGoAwayFromZeroAndTruncationTowardIt)
{
    // 0.25 and 2.5 are exact in binary, so these are true halves: -2.5 tenths become -3 tenths.
    EXPECT_DOUBLE_EQ(cKivCCValueInterpreterQObject::RoundToDecimals(1, -0.25), -0.3);
    EXPECT_DOUBLE_EQ(cKivCCValueInterpreterQObject::RoundToDecimals(1, 0.25), 0.3);
    EXPECT_DOUBLE_EQ(cKivCCValueInterpreterQObject::RoundToDecimals(0, -2.5), -3.0);
    // -2.9 tenths are cut to -2, where rounding would give -0.3.
    EXPECT_DOUBLE_EQ(cKivCCValueInterpreterQObject::TruncateToDecimals(1, -0.29), -0.2);
    EXPECT_DOUBLE_EQ(cKivCCValueInterpreterQObject::TruncateToDecimals(3, 1.23456), 1.234);
    // Other decimals leave the value alone.
    EXPECT_EQ(cKivCCValueInterpreterQObject::RoundToDecimals(4, 1.23456), 1.23456);
    // Compared exactly, since the value has to come back unchanged and not merely close.
    EXPECT_EQ(cKivCCValueInterpreterQObject::TruncateToDecimals(-1, 1.23456), 1.23456);
    // A product too large for 32 bits converts as the processor does, to 0x80000000, instead of being undefined.
    EXPECT_DOUBLE_EQ(cKivCCValueInterpreterQObject::RoundToDecimals(3, 1e10), -2147483.648);
    // NaN converts to the same 0x80000000, which is -2147483648 as a signed number. No decimals
    // means a division by 1, where the case above divides by 1000.
    EXPECT_DOUBLE_EQ(cKivCCValueInterpreterQObject::TruncateToDecimals(0, NAN), -2147483648.0);
}

TEST(ValueInterpreterFrequency, TheRangeIsChosenBeforeRounding)
{
    // Units and decimals follow the unrounded number. 999.7 is below 1000, so it stays in Hz and
    // rounds to "1000", while 1000.0 becomes "1.00" kHz. In the same way 99.96 keeps its one
    // decimal and prints "100.0", but 100.0 prints "100".
    const struct
    {
        double mHertz;
        bool mCompact;
        const char* mValue;
        const char* mUnits;
    } kCases[] = {
        {999.7, false, "1000", " Hz"}, {1000.0, false, "1.00", " kHz"}, {99.96, false, "100.0", " Hz"},
        {99.94, true, "99.9", "Hz"},   {19997.66, true, "20.00", "kHz"}, {100.0, false, "100", " Hz"},
    };
    for (const auto& c : kCases)
    {
        const QPair<QString, QString> texts = cKivCCValueInterpreterQObject::FrequencyText(c.mHertz, c.mCompact);
        EXPECT_EQ(texts.first.toStdString(), c.mValue) << c.mHertz;
        EXPECT_EQ(texts.second.toStdString(), c.mUnits) << c.mHertz;
    }
}

TEST(ValueInterpreterLabels, AxisLabelsOfFrequencyAndGain)
{
    // The second argument asks for whole numbers, so the same 1000 Hz is "1k" with it and "1.00k"
    // without.
    EXPECT_EQ(cKivCCValueInterpreterQObject::FrequencyLabel(1000.0, true), "1k");
    EXPECT_EQ(cKivCCValueInterpreterQObject::FrequencyLabel(1000.0, false), "1.00k");
    EXPECT_EQ(cKivCCValueInterpreterQObject::FrequencyLabel(12500.0, true), "13k"); // 12.5 rounded up
    // From 100 Hz up the decimals go even without that flag, while 31.5 below keeps one.
    EXPECT_EQ(cKivCCValueInterpreterQObject::FrequencyLabel(250.4, false), "250");
    EXPECT_EQ(cKivCCValueInterpreterQObject::FrequencyLabel(31.5, false), "31.5");
    EXPECT_EQ(cKivCCValueInterpreterQObject::FrequencyLabel(31.5, true), "32");

    EXPECT_EQ(cKivCCValueInterpreterQObject::GainLabel(kZeroDecibels + 6 * 256, 1.0f), "+6");
    // The factor scales the gain before it is printed: 6 dB x 0.5 = 3. Gains above zero get an
    // explicit plus.
    EXPECT_EQ(cKivCCValueInterpreterQObject::GainLabel(kZeroDecibels + 6 * 256, 0.5f), "+3");
    EXPECT_EQ(cKivCCValueInterpreterQObject::GainLabel(kZeroDecibels - 12 * 256, 1.0f), "-12");
    // An exact zero carries no sign, unlike the -77 / 256 = -0.3 dB below, which also rounds to
    // zero.
    EXPECT_EQ(cKivCCValueInterpreterQObject::GainLabel(kZeroDecibels, 1.0f), "0");
    // A small cut keeps the formatter's sign.
    EXPECT_EQ(cKivCCValueInterpreterQObject::GainLabel(kZeroDecibels - 77, 1.0f), "-0");
}

TEST(ValueInterpreterPredefinedFormats, IndexesOutsideTheTableGiveTheDefault)
{
    // Type 0 prints the raw number without units, so an index outside the table still gives a
    // readable text.
    const sKivCCFormat kDefault{0, 0, 0};
    // Index 1 lies inside the range and gives the same format, so getting the default back does
    // not prove that an index was out of range.
    EXPECT_EQ(cKivCCValueInterpreterQObject::GetFormat(1), kDefault);
    EXPECT_EQ(cKivCCValueInterpreterQObject::GetFormat(28), kDefault);
    EXPECT_EQ(cKivCCValueInterpreterQObject::GetFormat(-1), kDefault);
    // Type 16 gives "Null" for its raw value in the table above, so index 0 shows a word and not a
    // number.
    EXPECT_EQ(cKivCCValueInterpreterQObject::GetFormat(0), (sKivCCFormat{16, 0, 0}));
    // The last index before the default takes over at 28.
    EXPECT_EQ(cKivCCValueInterpreterQObject::GetFormat(27), (sKivCCFormat{38, 0, 0}));

    // What the effect panels rely on: index 2 is a plain number of compact milliseconds, 3 four digits, 26 the tempo.
    const auto texts = [](int index, UWORD raw) {
        // Runs the lookup and the interpreter together, so the checks below bind the text a user
        // sees and not the type number behind an index.
        const QPair<QString, QString> pair =
            cKivCCValueInterpreterQObject::InterpretValue(raw, cKivCCValueInterpreterQObject::GetFormat(index), 1.0);
        return (pair.first + QLatin1Char('|') + pair.second).toStdString();
    };
    EXPECT_EQ(texts(2, 250), "250|ms");
    EXPECT_EQ(texts(3, 42), "0042|");
    // 60000 ms / 500 ms = 120 beats per minute. The number comes without units here, while type 38
    // at index 27 adds " BPM".
    EXPECT_EQ(texts(26, 500), "120|");
    // 1000 ms is still shown in milliseconds; 1001 would switch to seconds. The spaces on both
    // sides belong to the texts.
    EXPECT_EQ(texts(25, 1000), "  1000 ms  |  60 BPM  ");
    // 16 below the middle is minus half a decibel. The fraction goes to the second text, so the
    // sign has to stay on the zero in the first.
    EXPECT_EQ(texts(9, 0x7FF0), "-0|.5 dB");
}

/*
 * Checks the conversions between 16-bit codes and gains, frequencies, times and booleans at fixed
 * points, and the text that LogError writes. A cLogCapture collects the log lines for comparison.
 * The last test logs from two threads at once and expects every line to stay whole.
 */
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

TEST(ValueConversions, WireGainBothWays)
{
    struct Case
    {
        UWORD wire;
        GAIN gain;
    };
    // The wire value is the gain plus 0x8000: 0x8100 gives 256, and 0x6E00 is 28160 - 32768 =
    // -4608. Wire 0 and 1 both read as GAIN_OFF.
    for (const Case& c : {Case{0, GAIN_OFF}, Case{1, GAIN_OFF}, Case{0x8000, 0}, Case{0xFFFF, 32767}, Case{0x8100, 256},
                          Case{0x6E00, -4608}})
    {
        EXPECT_EQ(UWORDToSWORD(c.wire), c.gain) << c.wire;
    }
    // GAIN_OFF goes out as 0, so wire 1 does not survive a round trip.
    EXPECT_EQ(SWORDToUWORD(GAIN_OFF), 0);
    EXPECT_EQ(SWORDToUWORD(-32768), 0);
    EXPECT_EQ(SWORDToUWORD(0), 0x8000);
    EXPECT_EQ(SWORDToUWORD(32767), 0xFFFF);
    EXPECT_EQ(SWORDToUWORD(-4608), 0x6E00);
}

TEST(ValueConversions, FrequencyCodes)
{
    // An octave is 4608 codes, counted from 4 Hz. Code 55296 is 12 octaves up: 4 * 4096 = 16384.
    EXPECT_NEAR(static_cast<double>(UWORDToFrequency(36706)), 999.95, 0.005);
    EXPECT_DOUBLE_EQ(static_cast<double>(UWORDToFrequency(0)), 4.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(UWORDToFrequency(4608)), 8.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(UWORDToFrequency(55296)), 16384.0);
    EXPECT_EQ(FrequencyToUWORD(1000.0), 36706);
    EXPECT_EQ(FrequencyToUWORD(4.0), 0);
    // Results are not clamped to 16 bits: one octave below 4 Hz gives -4608, and 100000 Hz lands
    // above 65535. Callers must check the range themselves.
    EXPECT_EQ(FrequencyToUWORD(2.0), -4608);
    EXPECT_GT(FrequencyToUWORD(100000.0), 65535);
}

TEST(ValueConversions, TimeCodes)
{
    // Code 0 stands apart as exact zero. From code 1, a millionth, the scale is logarithmic: 35747
    // is about 1, and half of that code is three decades lower, about 0.001.
    EXPECT_EQ(static_cast<double>(UWORDToLogValue(0)), 0.0);
    EXPECT_NEAR(static_cast<double>(UWORDToLogValue(1)), 1e-6, 1e-18);
    EXPECT_NEAR(static_cast<double>(UWORDToLogValue(35747)), 0.99965, 0.00001);
    EXPECT_NEAR(static_cast<double>(UWORDToLogValue(17874)), 0.001, 0.00001);
    EXPECT_EQ(LogValueToUWORD(1.0), 35747);
    EXPECT_EQ(LogValueToUWORD(0.0), 0);
    EXPECT_LT(LogValueToUWORD(1e-7), 1);
}

TEST(ValueConversions, BooleansAndBadBytes)
{
    cLogCapture log;
    EXPECT_FALSE(UBYTEToBool(0));
    EXPECT_TRUE(UBYTEToBool(1));
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_TRUE(UBYTEToBool(2));
    ASSERT_EQ(log.Size(), 1u);
    // The search stops at the bracket because a source position follows it.
    EXPECT_NE(log.Lines()[0].find("ERROR: Bad conversion to boolean for UBYTE with value 0x2\t("), std::string::npos);
    EXPECT_EQ(BoolToUBYTE(true), 1);
    EXPECT_EQ(BoolToUBYTE(false), 0);
}

TEST(LogRoutines, LineFormatHidesSignatureAndCutsLongMessages)
{
    cLogCapture log;
    LogError("RegRoutr", 204, "void cRegistryRouter::Secret()", "Registry is full");
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0], "ERROR: Registry is full\t(RegRoutr:204)");

    // Only the message is cut, to 511 characters; the prefix and the position are still written in
    // full.
    const std::string longText(600, 'x');
    LogError("f", 1, "sig", "%s", longText.c_str());
    EXPECT_EQ(log.Lines()[1], "ERROR: " + std::string(511, 'x') + "\t(f:1)");
}

TEST(LogRoutines, LinesOfTwoThreadsNeverInterleave)
{
    cLogCapture log;
    auto writer = [](char c) {
        const std::string text(200, c);
        for (int i = 0; i < 200; ++i)
        {
            LogError("t", i, "", "%s", text.c_str());
        }
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 400u);
    for (const std::string& line : lines)
    {
        // "ERROR: " takes seven characters, so the 200 letters start at index 7. A mixed line
        // would contain both letters.
        const std::string body = line.substr(7, 200);
        EXPECT_TRUE(body == std::string(200, 'a') || body == std::string(200, 'b'));
    }
}

#include "Common/Audio/IO/MardoLink.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<UBYTE> Request(const cMardoLink& link)
{
    UBYTE buffer[cMardoLink::kLongestRequest];
    const UBYTE length = link.BuildRequest(buffer);
    return std::vector<UBYTE>(buffer, buffer + length);
}

// A reply: two leading bytes, then the chain's answer.
void Reply(cMardoLink& link, std::vector<UBYTE> answer)
{
    answer.insert(answer.begin(), {0, 0});
    link.ParseReply(answer.data(), static_cast<ULONG>(answer.size()));
}
} // namespace

TEST(MardoLinkTest, DevicesJoinOneAReplyAndLeaveAtOnce)
{
    cMardoLink link(0, 3);
    EXPECT_EQ(Request(link), std::vector<UBYTE>(3, 0));
    Reply(link, {0x7C});
    ASSERT_EQ(link.GetDeviceCount(), 1);
    EXPECT_EQ(link.GetDevice(0).mType, 0x7C);
    EXPECT_EQ(link.GetCurrentDevice(), 0);

    // Known devices answer with their type and inverted status; the byte after them may bring one more.
    Reply(link, {0x7C, 0xFE, 0x5A, 0x00, 0x00, 0x00, 0x83});
    ASSERT_EQ(link.GetDeviceCount(), 2);
    EXPECT_EQ(link.GetDevice(0).mStatus[0], 0x01);
    EXPECT_EQ(link.GetDevice(1).mType, 0x5A);
    EXPECT_EQ(link.GetDevice(1).mStatus[0], 0x00) << "a new device starts with status 0";
    Reply(link, {0x7C, 0xFE, 0x5A, 0xF0, 0x0F, 0xFF, 0x83});
    ASSERT_EQ(link.GetDeviceCount(), 3);
    EXPECT_EQ(link.GetDevice(1).mStatus, (std::array<UBYTE, 3>{0x0F, 0xF0, 0x00}));
    EXPECT_EQ(link.GetCurrentDevice(), 0) << "only 0x4D and 0x7C devices become current";

    // The second of three answers with an unknown byte: one device is left.
    Reply(link, {0x7C, 0xFE, 0x11});
    EXPECT_EQ(link.GetDeviceCount(), 1);
    for (int k = 1; k < cMardoLink::kMaximumDevices; ++k)
    {
        EXPECT_EQ(link.GetDevice(k).mType, cMardoLink::kUnusedType);
    }
    // A reply cut short inside a device's status ends the chain there instead of reading past it.
    cMardoLink shortened(1, 4);
    Reply(shortened, {0x83});
    const UBYTE cut[] = {0, 0, 0x83, 0x01};
    shortened.ParseReply(cut, sizeof cut);
    EXPECT_EQ(shortened.GetDeviceCount(), 0);
}

TEST(MardoLinkTest, RequestsPlaceTheFirstDeviceLast)
{
    cMardoLink single(0, 3);
    Reply(single, {0xB2});
    // max(12 request bytes, 2 reply bytes + 1 for a newcomer) + 2 = 14: two zeros, then the device's bytes.
    EXPECT_EQ(Request(single), (std::vector<UBYTE>{0, 0, 0x4D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xB2}));

    cMardoLink pair(0, 3);
    Reply(pair, {0x4D});
    Reply(pair, {0x4D, 0x00, 0x5A});
    // Request bytes 4 + 3 = 7, reply bytes 2 + 4 + 1 = 7: length 9; the second device's bytes come first.
    EXPECT_EQ(Request(pair), (std::vector<UBYTE>{0, 0, 0xA5, 0xFF, 0xFF, 0x6D, 0x00, 0x00, 0x92}));

    // Five devices: no room for a newcomer is added, and a sixth never joins.
    cMardoLink full(0, 3);
    for (int n = 1; n <= 6; ++n)
    {
        std::vector<UBYTE> answer;
        for (int k = 0; k < n; ++k)
        {
            answer.insert(answer.end(), {0x4D, 0x00});
        }
        Reply(full, answer);
    }
    EXPECT_EQ(full.GetDeviceCount(), 5);
    EXPECT_EQ(Request(full).size(), 5u * 4u + 2u) << "max(20, 10) + 2";
}

TEST(MardoLinkTest, LevelCodesFillTheCurrentDevicesCodeBytes)
{
    // Thresholds in 1/256 dB: -3 dB, -15 dB, -48 dB.
    struct sCase
    {
        double mDecibels;
        UBYTE mCode;
    };
    const sCase cases[] = {{0.0, 1}, {-3.0, 1}, {-3.01, 3}, {-15.0, 3}, {-15.01, 2}, {-48.0, 2}, {-48.01, 0}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cMardoLink::LevelCode(static_cast<SLONG>(c.mDecibels * 256.0)), c.mCode) << c.mDecibels;
    }

    cMardoLink link(0, 3);
    Reply(link, {0x4D});
    link.SetChannelLevel(0, -768);    // code 1
    link.SetChannelLevel(3, -3840);   // code 3
    link.SetChannelLevel(5, -12288);  // code 2
    // A = code0 x 64 + code1 x 16 + code2 x 4 + code3; B likewise for channels 4-7.
    EXPECT_EQ(link.GetDevice(0).mCodeA, 1 * 64 + 0 * 16 + 0 * 4 + 3);
    EXPECT_EQ(link.GetDevice(0).mCodeB, 0 * 64 + 2 * 16 + 0 * 4 + 0);
    EXPECT_EQ(Request(link), (std::vector<UBYTE>{0, 0, 0x6D, 67, 32, 0x92}));
}

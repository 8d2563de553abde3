/*
 * Checks how messages become frames of bytes and how a stream of bytes becomes messages again. The
 * static builders of cConnectionBase make the frames, and a parser without sockets is fed with
 * bytes and records what it delivers. Two tables hold frames written out byte by byte, so that a
 * mistake made alike in building and parsing still shows. The later tests feed whole streams:
 * split, with stray bytes, with broken ends, and long. A parser keeps an unfinished frame between
 * feeds, so each case starts with a new one.
 */
#include "KivNetFixture.h"

#include "KivNet/QT/ConnectionBase.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;

// A parser without sockets: keeps what it delivers.
class cRecordingParser : public cConnectionBase
{
public:
    void SendKivNetMessage(const cKivNetMessage*) override {}
    void SendUtilMessage(const UBYTE*, UWORD) override {}

    std::vector<cKivNetMessage> mMessages;
    std::vector<tBytes> mUtilMessages;
    // Order of deliveries: 'N' network, 'U' utility.
    std::string mOrder;

    // Hands over the bytes as one received block. A block may end in the middle of a frame; the
    // next call goes on from there.
    void Feed(const tBytes& bytes) { MessageReceived(bytes.data(), static_cast<ULONG>(bytes.size())); }

protected:
    void KivNetMessageReceived(cKivNetMessage* message) override
    {
        // Copied, so that a test can look at the message after Feed has returned.
        mMessages.push_back(*message);
        mOrder += 'N';
    }
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    // Utility data is recorded here, whole and with its first byte; UtilMessageReceived stays
    // empty, so a delivery is noted once.
    void UtilDataReceived(const UBYTE* data, UWORD length) override
    {
        mUtilMessages.emplace_back(data, data + length);
        mOrder += 'U';
    }
};

tBytes NetworkFrame(const cKivNetMessage& message)
{
    // The builder gets a bare pointer and no size, so the buffer must have the full frame length
    // beforehand.
    tBytes frame(cConnectionBase::NetworkFrameLength(message));
    cConnectionBase::BuildNetworkFrame(message, frame.data());
    return frame;
}

tBytes UtilFrame(const tBytes& data)
{
    tBytes frame(cConnectionBase::UtilFrameLength(static_cast<UWORD>(data.size())));
    cConnectionBase::BuildUtilFrame(data.data(), static_cast<UWORD>(data.size()), frame.data());
    return frame;
}

tBytes Data(const cKivNetMessage& message)
{
    // A null data pointer becomes an empty vector, so messages without data can be compared like
    // the others.
    const UBYTE* data = message.GetDataPointer(0);
    return data ? tBytes(data, data + message.GetLength()) : tBytes();
}

// Uses EXPECT throughout, so one run reports every field that differs.
void ExpectSameMessage(const cKivNetMessage& expected, const cKivNetMessage& actual)
{
    EXPECT_EQ(expected.mConnectionId, actual.mConnectionId);
    EXPECT_EQ(expected.mDestination, actual.mDestination);
    EXPECT_EQ(expected.mSource, actual.mSource);
    EXPECT_EQ(expected.mMethod, actual.mMethod);
    EXPECT_EQ(Data(expected), Data(actual));
}

tBytes Join(std::initializer_list<tBytes> parts)
{
    tBytes all;
    for (const tBytes& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
} // namespace

struct sNetworkFrameCase
{
    const char* mName;
    UWORD mConnectionId;
    UWORD mDestination;
    UWORD mSource;
    UWORD mMethod;
    tBytes mData;
    tBytes mFrame;
};

// A frame is 0xF0, then connection, destination, source, method and data length as two bytes each,
// high byte first, then the data and 0xF7. That is 12 bytes around the data: the first case has 2
// data bytes and a frame of 14, with source 0x102 as 01 02. The last case has start and end bytes
// as data: the length decides where a frame ends, not the first 0xF7.
static const sNetworkFrameCase kNetworkFrames[] = {
    {"ParameterChange", 3, 5, 0x102, 0x1000, {0x80, 0x00},
     {0xF0, 0x00, 0x03, 0x00, 0x05, 0x01, 0x02, 0x10, 0x00, 0x00, 0x02, 0x80, 0x00, 0xF7}},
    {"NoData", 0x0102, 0xFFFF, 0xABCD, 0x0004, {},
     {0xF0, 0x01, 0x02, 0xFF, 0xFF, 0xAB, 0xCD, 0x00, 0x04, 0x00, 0x00, 0xF7}},
    {"DataHoldsStartAndEndBytes", 1, 2, 3, 0x1001, {0xF0, 0xF7, 0xE0, 0xE7},
     {0xF0, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x10, 0x01, 0x00, 0x04, 0xF0, 0xF7, 0xE0, 0xE7, 0xF7}},
};

class NetworkFrameTest : public ::testing::TestWithParam<sNetworkFrameCase>
{
};

TEST_P(NetworkFrameTest, FramesAndParsesBack)
{
    const sNetworkFrameCase& c = GetParam();
    const cKivNetMessage message = MakeMessage(c.mConnectionId, c.mDestination, c.mSource, c.mMethod, c.mData);
    // Building is checked against the table, and below the table's bytes are parsed, not the built
    // ones, so the two directions are tested independently.
    EXPECT_EQ(c.mFrame, NetworkFrame(message));

    cRecordingParser parser;
    parser.Feed(c.mFrame);
    ASSERT_EQ(1u, parser.mMessages.size());
    ExpectSameMessage(message, parser.mMessages[0]);
    EXPECT_EQ(1u, parser.GetMessagesReceived());
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Frames, NetworkFrameTest, ::testing::ValuesIn(kNetworkFrames),
                         [](const ::testing::TestParamInfo<sNetworkFrameCase>& info) { return info.param.mName; });

struct sUtilFrameCase
{
    const char* mName;
    tBytes mData;
    tBytes mFrame;
};

// A utility frame is 0xE0, a two-byte length, the data and 0xE7. Port 8000 is 0x1F40, sent as 1F
// 40. Without data the frame is 4 bytes long.
static const sUtilFrameCase kUtilFrames[] = {
    {"HelloWithPort8000", {0x01, 0x03, 0x1F, 0x40}, {0xE0, 0x00, 0x04, 0x01, 0x03, 0x1F, 0x40, 0xE7}},
    {"HelloAcknowledge", {0x02, 0x03, 0xC3, 0x50}, {0xE0, 0x00, 0x04, 0x02, 0x03, 0xC3, 0x50, 0xE7}},
    {"Heartbeat", {0x03}, {0xE0, 0x00, 0x01, 0x03, 0xE7}},
    {"Goodbye", {'B', 'Y', 'E'}, {0xE0, 0x00, 0x03, 0x42, 0x59, 0x45, 0xE7}},
    {"Empty", {}, {0xE0, 0x00, 0x00, 0xE7}},
};

class UtilFrameTest : public ::testing::TestWithParam<sUtilFrameCase>
{
};

TEST_P(UtilFrameTest, FramesAndParsesBack)
{
    const sUtilFrameCase& c = GetParam();
    EXPECT_EQ(c.mFrame, UtilFrame(c.mData));

    cRecordingParser parser;
    parser.Feed(c.mFrame);
    // The empty case counts too: a frame without data must still be delivered once.
    ASSERT_EQ(1u, parser.mUtilMessages.size());
    EXPECT_EQ(c.mData, parser.mUtilMessages[0]);
}

INSTANTIATE_TEST_SUITE_P(Frames, UtilFrameTest, ::testing::ValuesIn(kUtilFrames),
                         [](const ::testing::TestParamInfo<sUtilFrameCase>& info) { return info.param.mName; });

TEST(FrameParser, StreamSplitAtEveryByteBoundaryGivesTheSameMessages)
{
    const cKivNetMessage first = MakeMessage(3, 5, 0x102, 0x1000, {0x80, 0x00});
    const cKivNetMessage second = MakeMessage(7, 0x1D4C, 1, 0x0006, {0, 7, 0, 9, 0x10, 0, 0x10, 2, 1, 0});
    // The frames are 14, 8 and 22 bytes long, so the stream has 44 bytes and the loop tries 45
    // splits.
    const tBytes stream = Join({NetworkFrame(first), UtilFrame({0x01, 0x03, 0x1F, 0x40}), NetworkFrame(second)});

    // Split 0 and the last split leave one of the two blocks empty, which the parser must take as
    // well.
    for (size_t split = 0; split <= stream.size(); ++split)
    {
        SCOPED_TRACE("split at " + std::to_string(split));
        cRecordingParser parser;
        parser.Feed(tBytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(split)));
        parser.Feed(tBytes(stream.begin() + static_cast<std::ptrdiff_t>(split), stream.end()));
        // Stops the test on a wrong order, because the lines below index into the recorded
        // messages.
        ASSERT_EQ("NUN", parser.mOrder);
        ExpectSameMessage(first, parser.mMessages[0]);
        ExpectSameMessage(second, parser.mMessages[1]);
        EXPECT_EQ((tBytes{0x01, 0x03, 0x1F, 0x40}), parser.mUtilMessages[0]);
    }

    // One byte per call puts all the boundaries into a single run.
    cRecordingParser bytewise;
    for (UBYTE byte : stream)
    {
        bytewise.Feed({byte});
    }
    EXPECT_EQ("NUN", bytewise.mOrder);
}

TEST(FrameParser, BytesBetweenFramesAreCountedAndSkipped)
{
    const cKivNetMessage message = MakeMessage(1, 2, 3, 0x1000, {0x12, 0x34});
    cRecordingParser parser;
    // The strays are 4 before the first frame, 3 between the frames and 1 at the end, 8 in all.
    // End bytes outside a frame are strays like any other.
    parser.Feed(Join({{0x00, 0x41, 0xF7, 0xE7}, UtilFrame({0x03}), {0x55, 0x66, 0x77}, NetworkFrame(message), {0x99}}));

    EXPECT_EQ("UN", parser.mOrder);
    ExpectSameMessage(message, parser.mMessages[0]);
    EXPECT_EQ(8, parser.GetStrayBytes());
    EXPECT_EQ(cConnectionBase::HUNTING, parser.GetReceivingMessageType());
}

TEST(FrameParser, WrongEndByteDropsTheFrameAndThatByteMayStartTheNext)
{
    cLogCapture log;
    const cKivNetMessage good = MakeMessage(1, 9, 4, 0x1003, {0x01, 0x02});
    tBytes broken = NetworkFrame(MakeMessage(1, 2, 3, 0x1000, {0xAA}));
    broken.pop_back(); // the end byte is missing; the next frame's start byte stands in its place

    cRecordingParser parser;
    // The parser meets 0xF0 where it expects 0xF7. It must look at that byte again as a possible
    // start; if it were used up with the broken frame, the good one would be lost too.
    parser.Feed(Join({broken, NetworkFrame(good)}));

    ASSERT_EQ(1u, parser.mMessages.size());
    ExpectSameMessage(good, parser.mMessages[0]);
    EXPECT_EQ(1, log.Count("ERROR: ERROR - Invalid KivNetMessage Data Packet! - No message delimiter mConnectionId = "));
}

TEST(FrameParser, WrongUtilEndByteDropsTheUtilMessage)
{
    cLogCapture log;
    cRecordingParser parser;
    // The first frame ends in 0x00 instead of 0xE7 and is dropped; the one after it must still
    // arrive.
    parser.Feed(Join({{0xE0, 0x00, 0x01, 0x03, 0x00}, UtilFrame({0x03})}));

    ASSERT_EQ(1u, parser.mUtilMessages.size());
    EXPECT_EQ(1, log.Count("ERROR: ERROR - Invalid Util Data Packet! - No message delimiter, mConnectionId = "));
}

TEST(FrameParser, LongMessageArrivesWhole)
{
    tBytes data(15000);
    for (size_t i = 0; i < data.size(); ++i)
    {
        // The cast keeps the low byte, so i = 37 gives 259 and is stored as 3. Neighbouring bytes
        // differ, so a shifted or missing byte shows.
        data[i] = static_cast<UBYTE>(i * 7);
    }
    const cKivNetMessage message = MakeMessage(2, 3, 4, 0x1000, data);
    const tBytes frame = NetworkFrame(message);
    ASSERT_EQ(15012u, frame.size());

    cRecordingParser parser;
    // 15012 bytes make 58 blocks of 256 and a last one of 164, which std::min cuts at the frame's
    // end.
    for (size_t offset = 0; offset < frame.size(); offset += 256)
    {
        parser.Feed(tBytes(frame.begin() + static_cast<std::ptrdiff_t>(offset),
                           frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), offset + 256))));
    }
    ASSERT_EQ(1u, parser.mMessages.size());
    ExpectSameMessage(message, parser.mMessages[0]);
}

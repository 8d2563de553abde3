#include "KivNet/QT/ConnectionBase.h"
#include "KivNet/QT/OutgoingFrames.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;

// Counts what the frames tell, and lets a reader thread sleep until it is told that frames wait.
class cCountingReader : public cOutgoingFramesReader
{
public:
    void FramesWaiting() override
    {
        mWakes.fetch_add(1);
        std::lock_guard<std::mutex> lock(mMutex);
        mWoken = true;
        mCondition.notify_one();
    }
    void FramesOverflowed() override { mOverflows.fetch_add(1); }
    void Sleep()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mCondition.wait(lock, [this] { return mWoken; });
        mWoken = false;
    }

    std::atomic<int> mWakes{0};
    std::atomic<int> mOverflows{0};

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mWoken = false;
};

// A numbered message from a producer; its data is the producer, the number and filler up to length bytes.
cKivNetMessage Numbered(UWORD producer, ULONG number, UWORD length = 8)
{
    cKivNetMessage message;
    message.mConnectionId = 3;
    message.mDestination = producer;
    message.mSource = 0x55;
    message.mMethod = 0x3000;
    message.SetLength(length);
    for (UWORD i = 0; i < length; ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(i * 7), i);
    }
    message.SetUWORD(producer, 0);
    message.SetULONG(number, 2);
    return message;
}

// Everything visible, taken (count bytes at most per piece, 0: whole pieces), appended to stream; where each piece
// began goes to starts when given.
void TakeVisible(cOutgoingFrames& frames, tBytes& stream, size_t most = 0, std::vector<const UBYTE*>* starts = nullptr)
{
    const UBYTE* data;
    ULONG count;
    while (size_t visible = frames.Visible(&data, &count))
    {
        if (starts)
        {
            starts->push_back(data);
        }
        if (most != 0 && visible > most)
        {
            visible = most;
        }
        stream.insert(stream.end(), data, data + visible);
        frames.Taken(visible);
    }
}

struct sFrameSeen
{
    UWORD mProducer;
    ULONG mNumber;
};

// The stream cut back into frames; every frame must be whole and its filler intact.
std::vector<sFrameSeen> Frames(const tBytes& stream)
{
    std::vector<sFrameSeen> seen;
    size_t at = 0;
    while (at < stream.size())
    {
        const ULONG length = cConnectionBase::FrameLengthAt(stream.data() + at);
        EXPECT_NE(length, 0u) << "no frame begins at byte " << at;
        EXPECT_LE(at + length, stream.size());
        if (length == 0 || at + length > stream.size())
        {
            break;
        }
        const UBYTE* frame = stream.data() + at;
        EXPECT_EQ(frame[length - 1], frame[0] == cConnectionBase::kNetworkStart ? cConnectionBase::kNetworkEnd
                                                                                 : cConnectionBase::kUtilEnd);
        if (frame[0] == cConnectionBase::kNetworkStart)
        {
            const UBYTE* data = frame + 11;
            for (ULONG i = 6; i + 12 < length; ++i)
            {
                EXPECT_EQ(data[i], static_cast<UBYTE>(i * 7)) << "frame at byte " << at;
            }
            seen.push_back({static_cast<UWORD>((data[0] << 8) | data[1]),
                            static_cast<ULONG>(data[2]) << 24 | static_cast<ULONG>(data[3]) << 16 |
                                static_cast<ULONG>(data[4]) << 8 | data[5]});
        }
        else
        {
            seen.push_back({0xFFFF, frame[3]});
        }
        at += length;
    }
    return seen;
}
} // namespace

// Frames go out whole and in order past the ring's end (a frame that does not fit before it goes to its start);
// once everything is taken the ring hands out places from its start again. The reader is woken once when it
// waited, not for every frame.
TEST(OutgoingFrames, FramesGoOutWholeAndInOrderPastTheRingsEndAndTheRingStartsOverOnceEmpty)
{
    cOutgoingFrames frames;
    cCountingReader reader;
    ASSERT_TRUE(frames.Open(&reader, 3));
    const UWORD length = 37;
    const size_t frameLength = length + cConnectionBase::kNetworkOverhead;
    ULONG number = 0;
    // Three quarters of the ring, not read meanwhile: the first frame wakes the reader, which waited since the
    // connection opened.
    while (frames.Waiting() + frameLength <= cOutgoingFrames::kCapacity * 3 / 4)
    {
        ASSERT_EQ(frames.AppendNetworkFrame(Numbered(1, number++, length)), cOutgoingFrames::APPENDED);
    }
    EXPECT_EQ(reader.mWakes.load(), 1);
    const UBYTE* first;
    ULONG count;
    const size_t visible = frames.Visible(&first, &count);
    EXPECT_EQ(visible, number * frameLength);
    EXPECT_EQ(count, number);
    // Half the ring taken, cut in the middle of a frame; then as much again appended, past the ring's end.
    tBytes stream(first, first + cOutgoingFrames::kCapacity / 2);
    frames.Taken(cOutgoingFrames::kCapacity / 2);
    const UBYTE utility[1] = {42};
    ASSERT_EQ(frames.AppendUtilFrame(utility, 1), cOutgoingFrames::APPENDED);
    const ULONG beforeWrap = number;
    for (ULONG i = 0; i < beforeWrap * 2 / 3; ++i)
    {
        ASSERT_EQ(frames.AppendNetworkFrame(Numbered(1, number++, length)), cOutgoingFrames::APPENDED);
    }
    std::vector<const UBYTE*> starts;
    TakeVisible(frames, stream, 100000, &starts);
    // The last piece before the ring's end ended there, and the next began at the ring's start.
    EXPECT_EQ(std::count(starts.begin(), starts.end(), first), 1);
    EXPECT_EQ(frames.Waiting(), 0u);
    EXPECT_EQ(reader.mWakes.load(), 1);

    const std::vector<sFrameSeen> seen = Frames(stream);
    ASSERT_EQ(seen.size(), number + 1);
    for (ULONG i = 0, expected = 0; i < seen.size(); ++i)
    {
        if (i == beforeWrap)
        {
            EXPECT_EQ(seen[i].mProducer, 0xFFFF);
            EXPECT_EQ(seen[i].mNumber, 42u);
            continue;
        }
        EXPECT_EQ(seen[i].mNumber, expected++);
    }

    // Empty: the reader says it waits, the next frame wakes it and lies at the ring's start.
    EXPECT_TRUE(frames.Wait());
    ASSERT_EQ(frames.AppendNetworkFrame(Numbered(2, 0)), cOutgoingFrames::APPENDED);
    ASSERT_EQ(frames.AppendNetworkFrame(Numbered(2, 1)), cOutgoingFrames::APPENDED);
    EXPECT_EQ(reader.mWakes.load(), 2);
    const UBYTE* again;
    EXPECT_EQ(frames.Visible(&again, &count), 2 * (8 + cConnectionBase::kNetworkOverhead));
    EXPECT_EQ(again, first);
}

// A frame that would pass the capacity marks the frames overflowed once (logged, the reader told); later frames
// are dropped.
TEST(OutgoingFrames, AFrameBeyondTheCapacityOverflowsOnceAndLaterOnesAreDropped)
{
    cLogCapture log;
    cOutgoingFrames frames;
    cCountingReader reader;
    ASSERT_TRUE(frames.Open(&reader, 7));
    cOutgoingFrames::eAppended appended = cOutgoingFrames::APPENDED;
    size_t waiting = 0;
    while (appended == cOutgoingFrames::APPENDED)
    {
        waiting = frames.Waiting();
        appended = frames.AppendNetworkFrame(Numbered(1, 0, 1000));
    }
    EXPECT_EQ(appended, cOutgoingFrames::OVERFLOWED);
    EXPECT_GT(waiting + 1012, cOutgoingFrames::kCapacity);
    EXPECT_EQ(reader.mOverflows.load(), 1);
    EXPECT_EQ(log.Count("Connection 7 does not read what it is sent: " + std::to_string(waiting) +
                        " bytes wait, connection closed"),
              1);
    EXPECT_EQ(frames.AppendNetworkFrame(Numbered(1, 1)), cOutgoingFrames::DROPPED);
    EXPECT_EQ(frames.AppendUtilFrame(nullptr, 0), cOutgoingFrames::DROPPED);
    EXPECT_EQ(reader.mOverflows.load(), 1);
    EXPECT_EQ(frames.Waiting(), waiting);
}

// Frames are taken only while a connection has them open; one that opens them after another (the same slot's next
// connection object) starts empty, and the one before can no longer release them.
TEST(OutgoingFrames, FramesAreTakenOnlyWhileOpenAndANewReaderStartsEmpty)
{
    cOutgoingFrames frames;
    cCountingReader first;
    cCountingReader second;
    EXPECT_EQ(frames.AppendNetworkFrame(Numbered(1, 0)), cOutgoingFrames::NOT_OPEN);
    ASSERT_TRUE(frames.Open(&first, 2));
    ASSERT_EQ(frames.AppendNetworkFrame(Numbered(1, 1)), cOutgoingFrames::APPENDED);
    ASSERT_TRUE(frames.Open(&second, 2));
    EXPECT_EQ(frames.Waiting(), 0u);
    ASSERT_EQ(frames.AppendNetworkFrame(Numbered(1, 2)), cOutgoingFrames::APPENDED);
    EXPECT_EQ(first.mWakes.load(), 1);
    EXPECT_EQ(second.mWakes.load(), 1);
    frames.Release(&first);
    EXPECT_TRUE(frames.IsOpen());
    tBytes stream;
    TakeVisible(frames, stream);
    const std::vector<sFrameSeen> seen = Frames(stream);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mNumber, 2u);

    // Closed, what is visible stays for the reader; released, nothing is taken.
    ASSERT_EQ(frames.AppendNetworkFrame(Numbered(1, 3)), cOutgoingFrames::APPENDED);
    frames.Close();
    EXPECT_EQ(frames.AppendNetworkFrame(Numbered(1, 4)), cOutgoingFrames::NOT_OPEN);
    stream.clear();
    TakeVisible(frames, stream);
    EXPECT_EQ(Frames(stream).size(), 1u);
    frames.Release(&second);
    EXPECT_FALSE(frames.IsOpen());
    EXPECT_EQ(frames.AppendNetworkFrame(Numbered(1, 5)), cOutgoingFrames::NOT_OPEN);
}

// Appenders on several threads race while one reader takes what is visible (in pieces of any size) and sleeps
// whenever nothing is: nothing is lost, doubled or torn, each appender's frames keep their order, and the reader is
// never left asleep with frames waiting. Run under the thread checker too.
TEST(OutgoingFrames, RacingAppendersLoseNothingAndKeepTheirOrderWhileTheReaderSleeps)
{
    constexpr UWORD kAppenders = 4;
    constexpr ULONG kEach = 40000;
    cOutgoingFrames frames;
    cCountingReader reader;
    ASSERT_TRUE(frames.Open(&reader, 1));
    std::vector<std::thread> appenders;
    for (UWORD producer = 1; producer <= kAppenders; ++producer)
    {
        appenders.emplace_back([&frames, producer] {
            for (ULONG number = 0; number < kEach; ++number)
            {
                // Lengths from 6 to 200 bytes of data, so that frames of every size meet the ring's end.
                const UWORD length = static_cast<UWORD>(6 + (number * 37 + producer) % 195);
                // The connection would close on a peer this slow; here the appenders wait for it instead.
                while (frames.Waiting() > cOutgoingFrames::kCapacity / 2)
                {
                    std::this_thread::yield();
                }
                ASSERT_EQ(frames.AppendNetworkFrame(Numbered(producer, number, length)), cOutgoingFrames::APPENDED);
            }
        });
    }
    tBytes stream;
    stream.reserve(kAppenders * kEach * 212);
    size_t frameCount = 0;
    size_t piece = 1;
    while (frameCount < kAppenders * kEach)
    {
        const UBYTE* data;
        ULONG count;
        size_t visible = frames.Visible(&data, &count);
        frameCount += count;
        if (visible == 0)
        {
            if (frames.Wait())
            {
                reader.Sleep();
            }
            continue;
        }
        // Pieces of 1 byte up to 64 kB, as a socket takes them.
        piece = piece * 3 % 65521 + 1;
        visible = std::min(visible, piece);
        stream.insert(stream.end(), data, data + visible);
        frames.Taken(visible);
    }
    for (std::thread& appender : appenders)
    {
        appender.join();
    }
    TakeVisible(frames, stream);
    EXPECT_EQ(frames.Waiting(), 0u);

    std::vector<ULONG> next(kAppenders + 1, 0);
    const std::vector<sFrameSeen> seen = Frames(stream);
    ASSERT_EQ(seen.size(), kAppenders * kEach);
    for (const sFrameSeen& frame : seen)
    {
        ASSERT_GE(frame.mProducer, 1);
        ASSERT_LE(frame.mProducer, kAppenders);
        ASSERT_EQ(frame.mNumber, next[frame.mProducer]++) << "appender " << frame.mProducer;
    }
}

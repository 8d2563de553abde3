#include "PatchBayFixture.h"

#include "kit/LogCapture.h"

#include <atomic>
#include <thread>

namespace
{
using ChannelMapperUSBDriverTest = cPatchBayFixture;

std::vector<UBYTE> FrameBytes(const QByteArray& frame)
{
    return std::vector<UBYTE>(reinterpret_cast<const UBYTE*>(frame.constData()),
                              reinterpret_cast<const UBYTE*>(frame.constData()) + frame.size());
}

// The router frames among the frames the board received.
std::vector<QByteArray> RouterFrames(const cBoardSimulator& board)
{
    std::vector<QByteArray> frames;
    for (const QByteArray& frame : board.Frames())
    {
        if (frame.size() == 14 && static_cast<UBYTE>(frame[7]) == 0x11)
        {
            frames.push_back(frame);
        }
    }
    return frames;
}
} // namespace

TEST_F(ChannelMapperUSBDriverTest, StartUpSendsEveryOutputThenOnlyChangedOnes)
{
    Start();
    EXPECT_EQ(mBoard.RouterFrameCount(), 512u);
    // The board now holds the whole image.
    for (UBYTE block = 0; block < 32; ++block)
    {
        for (UBYTE output = 0; output < 16; ++output)
        {
            const cRouterImage::sOutput image = Mapper()->GetRouterImage().Get(block, output);
            EXPECT_EQ(Routed(block, output), (sRouted{image.mSourceBlock, image.mSourceChannel, image.mInverted}))
                << int(block) << "/" << int(output);
        }
    }
    // The external inputs are muted and applied again over the first ticks: nothing changes, nothing goes.
    for (int i = 0; i < 6; ++i)
    {
        Tick();
    }
    EXPECT_EQ(mBoard.RouterFrameCount(), 512u);
    EXPECT_FALSE(mPatchBay->USBSetup());

    // One input channel moves to another socket: one frame.
    std::vector<sAudioSource> inputs = Entries(Mapper()->GetInputSources());
    inputs[9] = MakeAudioSource(SOURCE_IO_PORT_INPUT, 33);
    Send(cChannelMapper::P_INPUT_SOURCES, Wire(inputs));
    EXPECT_EQ(mBoard.RouterFrameCount(), 513u);
    EXPECT_EQ(Routed(24, 1), (sRouted{11, 1, false}));
}

TEST_F(ChannelMapperUSBDriverTest, RouterFrameCarriesDestinationAndSourceWords)
{
    Start();
    mBoard.SetRecordFrames(true);
    // IEM to headphones: block 13 outputs 0 and 1 take the IEM's left and right (block 35, channels 5, 6).
    Send(cChannelMapper::P_IEM_TO_HEADPHONES, {1});
    const std::vector<QByteArray> frames = RouterFrames(mBoard);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(FrameBytes(frames[0]),
              (std::vector<UBYTE>{0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x04, 0x11, 0x0D, 0x00, 0x00, 0x0D, 0x02, 0xA3}));
    EXPECT_EQ(FrameBytes(frames[1]),
              (std::vector<UBYTE>{0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x04, 0x11, 0x0D, 0x00, 0x00, 0x2D, 0x02, 0xC3}));
    EXPECT_EQ(Routed(13, 1), (sRouted{35, 6, false}));
    EXPECT_EQ(mBoard.MalformedFrameCount(), 0u);

    // No source on an inverted output: source word 0x0604.
    mBoard.ClearFrames();
    Invert(23, true);
    const std::vector<QByteArray> inverted = RouterFrames(mBoard);
    ASSERT_EQ(inverted.size(), 1u);
    const std::vector<UBYTE> bytes = FrameBytes(inverted[0]);
    EXPECT_EQ(std::vector<UBYTE>(bytes.begin() + 10, bytes.end()), (std::vector<UBYTE>{0x00, 0xE4, 0x06, 0x04}));
    EXPECT_EQ(Routed(4, 7), (sRouted{36, 0, true}));
}

TEST_F(ChannelMapperUSBDriverTest, DirtyOutputsGoInOutputThenBlockOrder)
{
    Start();
    mBoard.SetRecordFrames(true);
    cRouterImage& image = Mapper()->GetRouterImage();
    image.Set(0, 5, {1, 2, false});
    image.Set(7, 2, {3, 4, false});
    mPatchBay->SendRequest();
    const std::vector<QByteArray> frames = RouterFrames(mBoard);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(static_cast<UBYTE>(frames[0][11]), 7 + 32 * 2);
    EXPECT_EQ(static_cast<UBYTE>(frames[1][11]), 0 + 32 * 5);
}

TEST_F(ChannelMapperUSBDriverTest, FailedWriteIsRetriedOnTheNextRunAndLoggedOnce)
{
    Start();
    cLogCapture log;
    mBoard.SetRejectWrites(true);
    Send(cChannelMapper::P_IEM_TO_HEADPHONES, {1});
    mManager->USBStart(); // a tick's run of the table
    EXPECT_EQ(log.Count("Error Tx File"), 1);
    EXPECT_EQ(Routed(13, 0), (sRouted{35, 0, false}));

    mBoard.SetRejectWrites(false);
    mManager->USBStart();
    EXPECT_EQ(Routed(13, 0), (sRouted{35, 5, false}));
    EXPECT_EQ(Routed(13, 1), (sRouted{35, 6, false}));
    EXPECT_EQ(mBoard.RouterFrameCount(), 514u);

    // A later failure is a new one and is logged again.
    mBoard.SetRejectWrites(true);
    Send(cChannelMapper::P_IEM_TO_HEADPHONES, {0});
    EXPECT_EQ(log.Count("Error Tx File"), 2);
    mBoard.SetRejectWrites(false);
    mManager->USBStart();
    EXPECT_EQ(Routed(13, 0), (sRouted{35, 0, false}));
}

// The patch bay writes the router image on the dispatch thread while the action-tick thread runs the
// board's driver table with router outputs pending (as it does while it retries after a failed write):
// every frame the board gets is a whole output as the patch bay wrote it, and the last value written is
// the one the board keeps.
TEST_F(ChannelMapperUSBDriverTest, ImageWrittenDuringSendsNeverGoesOutTorn)
{
    Start();
    mBoard.SetRecordFrames(true);
    const sAudioSource a = MakeAudioSource(SOURCE_LOCAL_INPUT, 5); // block 0, channel 5
    const sAudioSource b = MakeAudioSource(SOURCE_FX_OUTPUT, 40);  // block 33, channel 8
    constexpr int kChanges = 3000;
    std::atomic<bool> done{false};

    std::thread tick([&] {
        while (!done.load())
        {
            mPatchBay->SendRequest();
        }
    });
    std::thread dispatch([&] {
        for (int i = 0; i < kChanges; ++i)
        {
            const bool odd = (i % 2) != 0;
            cRegistryLocker lock;
            Mapper()->ConfigurePatchBay(DESTINATION_LOCAL_OUTPUTS, 0, odd ? b : a, 0, odd);
        }
    });
    dispatch.join();
    done.store(true);
    tick.join();
    mPatchBay->SendRequest();

    int frames = 0;
    for (const QByteArray& frame : RouterFrames(mBoard))
    {
        const UWORD destination =
            static_cast<UWORD>((static_cast<UBYTE>(frame[10]) << 8) | static_cast<UBYTE>(frame[11]));
        const UWORD source = static_cast<UWORD>((static_cast<UBYTE>(frame[12]) << 8) | static_cast<UBYTE>(frame[13]));
        ASSERT_EQ(destination, 3) << "only local output 0 changes";
        // Block 0 channel 5 upright, or block 33 channel 8 inverted: nothing in between.
        EXPECT_TRUE(source == 0 + 32 * 5 || source == 1 + 32 * 8 + 512 + 1024) << std::hex << source;
        ++frames;
    }
    EXPECT_GT(frames, 0);
    EXPECT_EQ(Routed(3, 0), (sRouted{33, 8, true}));
    EXPECT_FALSE(Mapper()->GetRouterImage().AnyDirty());
}

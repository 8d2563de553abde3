/*
 * Checks how cFPGALoader sends an image to the board, by port pins and through a control register.
 * The loader does its work while it is being constructed, so each test prepares a board and a
 * cUSBManager first, then constructs the loader and looks at GetResult(), the frames or the log.
 * Port-pin mode runs against cSimulatedBoard, register mode against sRegisterBoard, whose answers
 * depend on the frames it has already seen. The fixture shortens the wait for INIT, so the cases
 * where INIT never comes end quickly.
 */
#include "BoardTestSupport.h"
#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "kit/LogCapture.h"
#include "kit/SimulatedBoard.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace
{
const char kNode[] = "/dev/kiv_usb_dsp";

// The bytes run 3, 10, 17 and so on modulo 256. As 7 is odd, 256 bytes in a row are all different,
// so a lost or doubled byte shows up in a comparison.
std::vector<UBYTE> Image(size_t length)
{
    std::vector<UBYTE> image(length);
    for (size_t i = 0; i < length; ++i)
    {
        image[i] = static_cast<UBYTE>(i * 7 + 3);
    }
    return image;
}

// Copies the bytes out of the image. The range is not checked: from + count must stay within the
// image.
QByteArray Slice(const std::vector<UBYTE>& image, size_t from, size_t count)
{
    return QByteArray(reinterpret_cast<const char*>(image.data() + from), static_cast<int>(count));
}

class FPGALoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The limit is static and outlives the test, so the old value is kept for TearDown();
        // otherwise later tests would run with 20 ms.
        mPreviousLimit = cFPGALoader::GetInitWaitLimitMs();
        cFPGALoader::SetInitWaitLimitMs(20);
    }
    void TearDown() override { cFPGALoader::SetInitWaitLimitMs(mPreviousLimit); }

    int mPreviousLimit = 0;
};

// A board with an FPGA behind a control register (device 0x20) and a data port (device 0x21). Register
// reads answer with the INIT bit (mask 2) from the given read on, and with DONE (mask 4) when configured.
struct sRegisterBoard
{
    // The stored lambda captures this, so the object must stay where it was constructed. An
    // initFromRead of 0 means that INIT never comes.
    explicit sRegisterBoard(int initFromRead, bool configures)
    {
        mBoard.mAnswer = [this, initFromRead, configures](const QByteArray& frame) {
            if (frame.size() == 12 && frame[2] == 0x02 && frame[7] == 0x20 && frame[8] == 0x10)
            {
                ++mReads;
                // INIT and DONE are read with the same frame; only data seen earlier tells the two
                // apart.
                if (mDataSeen)
                {
                    return cScriptedBoard::Reply(Bytes({0x00, configures ? 0x04 : 0x00}));
                }
                return cScriptedBoard::Reply(Bytes({0x00, initFromRead > 0 && mReads >= initFromRead ? 0x02 : 0x00}));
            }
            // Byte 7 is looked at only in 0x02 frames, because shorter ones such as the three-byte
            // version request do not have it.
            if (frame[2] == 0x03 || (frame[2] == 0x02 && frame[7] == 0x21))
            {
                mDataSeen = true;
            }
            return sBoardAnswer();
        };
    }

    cScriptedBoard mBoard;
    int mReads = 0;
    bool mDataSeen = false;
};
} // namespace

TEST_F(FPGALoader, PortPinModeSendsOneTransferAndAContinuation)
{
    cSimulatedBoard board;
    cUSBManager manager(kNode);
    // Recording starts after the manager has asked for the version, so that request is not among
    // the expected frames.
    board.SetRecordFrames(true);
    board.ClearFrames();
    const std::vector<UBYTE> image = Image(1000);
    bool result = false;
    {
        cFPGALoader loader(&manager, 0x12, image.data(), 1000, false, 0, 0, 5, 1, 3, 0);
        result = loader.GetResult();
        EXPECT_EQ(manager.GetDriverCount(), 1);
    }
    EXPECT_TRUE(result);
    EXPECT_EQ(manager.GetDriverCount(), 0);

    // Bytes 0 and 1 hold the frame length, high byte first. The image's 1000 bytes (0x03E8) go out
    // as 512 + 488: 10 + 512 = 522 = 0x020A and 3 + 488 = 491 = 0x01EB.
    const std::vector<QByteArray> expected = {
        Bytes({0x00, 0x05, 0x0B, 5, 0}),
        Bytes({0x00, 0x05, 0x0B, 5, 1}),
        Bytes({0x00, 0x04, 0x0A, 1}),
        Bytes({0x02, 0x0A, 0x02, 0x00, 0x00, 0x03, 0xE8, 0x12, 0x25, 0x00}) + Slice(image, 0, 512),
        Bytes({0x01, 0xEB, 0x03}) + Slice(image, 512, 488),
        Bytes({0x00, 0x04, 0x0A, 3}),
    };
    EXPECT_EQ(board.Frames(), expected);
    EXPECT_EQ(board.FPGAImage(), Slice(image, 0, 1000));
}

TEST_F(FPGALoader, PortPinModeReportsDoneLowAndStuckInit)
{
    const std::vector<UBYTE> image = Image(100);
    {
        cSimulatedBoard board;
        board.SetFPGAConfigurationFails(true);
        cUSBManager manager(kNode);
        cLogCapture log;
        cFPGALoader loader(&manager, 0x12, image.data(), 100, false, 0, 0, 5, 1, 3, 0);
        EXPECT_FALSE(loader.GetResult());
        EXPECT_EQ(log.Count("ERROR: FPGA - programming failed\t"), 1);
    }
    {
        cSimulatedBoard board;
        board.SetFPGAInitStuck(true);
        cUSBManager manager(kNode);
        cLogCapture log;
        QElapsedTimer timer;
        timer.start();
        cFPGALoader loader(&manager, 0x12, image.data(), 100, false, 0, 0, 5, 1, 3, 0);
        // The wait limit is 20 ms; the wide bound only catches a loader that hangs, even on a slow
        // machine.
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_FALSE(loader.GetResult());
        EXPECT_EQ(log.Count("ERROR: FPGA - INIT not set\t"), 1);
        EXPECT_TRUE(board.FPGAImage().isEmpty()); // no data before INIT
    }
}

TEST_F(FPGALoader, DeviceModeWorksThroughTheControlRegister)
{
    sRegisterBoard board(2, true);
    cBoardAttachment attachment(kNode, &board.mBoard);
    cUSBManager manager(kNode);
    const std::vector<UBYTE> image = Image(600);
    cFPGALoader loader(&manager, 0x21, image.data(), 600, true, 0x20, 2, 0x01, 0x02, 0x04, 0);
    EXPECT_TRUE(loader.GetResult());

    const QByteArray readRegister = Bytes({0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x02, 0x20, 0x10, 0x00, 0x00, 0xFF});
    const std::vector<QByteArray> expected = {
        Bytes({0x00, 0x03, 0x01}),
        Bytes({0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x02, 0x20, 0x11, 0x00, 0x00, 0xFE}), // PROG low
        readRegister, // INIT not yet
        readRegister, // INIT set
        Bytes({0x02, 0x0A, 0x02, 0x00, 0x00, 0x02, 0x58, 0x21, 0x25, 0x00}) + Slice(image, 0, 512),
        Bytes({0x00, 0x5B, 0x03}) + Slice(image, 512, 88),
        readRegister, // DONE
    };
    // INIT comes with the second read, so there are two reads before the data and one after it.
    // 600 bytes split into 512 + 88, and 3 + 88 = 91 = 0x5B.
    EXPECT_EQ(board.mBoard.mFrames, expected);
}

TEST_F(FPGALoader, DeviceModeGivesUpWhenInitNeverComesOrDoneStaysLow)
{
    const std::vector<UBYTE> image = Image(50);
    {
        sRegisterBoard board(0, true);
        cBoardAttachment attachment(kNode, &board.mBoard);
        cUSBManager manager(kNode);
        cLogCapture log;
        QElapsedTimer timer;
        timer.start();
        cFPGALoader loader(&manager, 0x21, image.data(), 50, true, 0x20, 2, 0x01, 0x02, 0x04, 0);
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_FALSE(loader.GetResult());
        EXPECT_EQ(log.Count("ERROR: FPGA - INIT not set\t"), 1);
        EXPECT_FALSE(board.mDataSeen);
    }
    {
        // INIT is there at the first read, so the data goes out, but DONE then stays 0 and the
        // load must count as failed.
        sRegisterBoard board(1, false);
        cBoardAttachment attachment(kNode, &board.mBoard);
        cUSBManager manager(kNode);
        cFPGALoader loader(&manager, 0x21, image.data(), 50, true, 0x20, 2, 0x01, 0x02, 0x04, 0);
        EXPECT_FALSE(loader.GetResult());
        EXPECT_TRUE(board.mDataSeen);
    }
}

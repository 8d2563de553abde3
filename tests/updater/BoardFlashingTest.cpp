/*
 * Flashes generated images with cUSBDeviceUpdater to simulated boards and checks the packets the
 * boards recorded, then does the same for the version request of cUSBVersionInterrogator. A board
 * is attached to a device node path, and the updater or the query is given the same path, which is
 * how the two meet. The last test puts a socket server between them and serves the board from a
 * second thread.
 */
#include "updater/UpdaterTestSupport.h"

#include "updater/USBDeviceUpdater.h"
#include "updater/USBVersionInterrogator.h"

#include "Platform/BoardSocketServer.h"

#include <thread>

namespace
{
const char* const kNode = "/dev/kiv_usb_proc";
const char* const kImage = "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-ProcessingBoard.bin";

// The pattern runs 11, 48, 85, ... and repeats after 256 bytes, which does not divide the packets'
// shares of the image. Byte 496, the first of the second packet, is 187 and not 11, so a packet
// written at the wrong offset spoils the comparison with the received image.
QByteArray Image(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    }
    return bytes;
}

using tPacket = cFlashingBoardSimulator::sFlashPacket;

class BoardFlashingTest : public cUpdaterTest
{
protected:
    // Writes the image before the updater runs, then sends it to whichever board is attached to
    // kNode at that moment.
    bool Flash(const QByteArray& image)
    {
        Write(kImage, image);
        cUSBDeviceUpdater updater(QString::fromLatin1(kNode), QString::fromLatin1(kImage));
        return updater.UpdateFirmware();
    }

    cAttachedFlashingBoard mBoard{kNode};
};

TEST_F(BoardFlashingTest, ImagesGoOutInPacketsOfAtMost512Bytes)
{
    struct sCase
    {
        int mSize;
        std::vector<int> mPacketLengths;
    };
    // The first packet carries 16 bytes besides the image and the later ones 8, so they hold at
    // most 496 and 504 image bytes. 497 bytes thus give 512 and 1 + 8 = 9, and 1504 = 496 + 504 +
    // 504 gives three full packets. An empty image sends nothing and still succeeds.
    const sCase cases[] = {
        {0, {}},
        {3, {19}},
        {100, {116}},
        {496, {512}},
        {497, {512, 9}},
        {1000, {512, 512}},
        {1504, {512, 512, 512}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mSize);
        cFlashingBoardSimulator board(QByteArray("Version3.12"));
        // Attached to the same node as the fixture's mBoard; the frames are expected at this later
        // board.
        cBoardAttachment attachment(QString::fromLatin1(kNode), &board);
        const QByteArray image = Image(c.mSize);
        EXPECT_TRUE(Flash(image));
        const std::vector<tPacket> packets = board.Packets();
        ASSERT_EQ(packets.size(), c.mPacketLengths.size());
        std::uint32_t offset = 0;
        for (std::size_t i = 0; i < packets.size(); ++i)
        {
            EXPECT_EQ(packets[i].mLength, c.mPacketLengths[i]) << i;
            EXPECT_EQ(packets[i].mKind, i == 0 ? 0 : 1) << i;
            EXPECT_TRUE(packets[i].mChecksumGood) << i;
            EXPECT_TRUE(packets[i].mAccepted) << i;
            // Offsets count image bytes, not packet bytes: 0, 496 and 1000 for the image of 1504.
            EXPECT_EQ(packets[i].mOffset, offset) << i;
            EXPECT_GT(packets[i].mImageBytes, 0) << i;
            offset += static_cast<std::uint32_t>(packets[i].mImageBytes);
        }
        // Without a packet no size was announced and no image received, so there is nothing to
        // compare for size 0.
        if (c.mSize > 0)
        {
            EXPECT_TRUE(board.ImageComplete());
            EXPECT_EQ(board.ReceivedImage(), image);
            EXPECT_EQ(board.AnnouncedSize(), static_cast<std::uint32_t>(c.mSize));
        }
    }
}

TEST_F(BoardFlashingTest, ARefusedFirstPacketIsSentAgainAsAFirstPacket)
{
    mBoard.RefuseNextPackets(2);
    const QByteArray image = Image(1000);
    EXPECT_TRUE(Flash(image));
    const std::vector<tPacket> packets = mBoard.Packets();
    // Two refused tries and the accepted one are all of kind 0; the remaining 504 bytes then fit
    // one packet of kind 1.
    ASSERT_EQ(packets.size(), 4u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(packets[i].mKind, 0) << i;
        EXPECT_EQ(packets[i].mLength, 512) << i;
        EXPECT_EQ(packets[i].mAccepted, i == 2) << i;
    }
    EXPECT_EQ(packets[3].mKind, 1);
    EXPECT_EQ(mBoard.ReceivedImage(), image);
}

TEST_F(BoardFlashingTest, ARefusedDataPacketIsSentAgainUnchanged)
{
    Write(kImage, Image(1200));
    // Accept the first packet, then refuse the first data packet once.
    struct cRefuseSecond : cBoardEndpoint
    {
        explicit cRefuseSecond(cFlashingBoardSimulator* board) : mBoard(board) {}
        sBoardAnswer HandleFrame(const QByteArray& frame) override
        {
            // Armed just before the second frame is passed on, so that this very frame is refused.
            // Arming the board ahead of the transfer would hit the first packet instead.
            if (++mFrames == 2)
            {
                mBoard->RefuseNextPackets(1);
            }
            return mBoard->HandleFrame(frame);
        }
        cFlashingBoardSimulator* mBoard;
        int mFrames = 0;
    } refusing(&mBoard);
    cBoardAttachment attachment(QString::fromLatin1(kNode), &refusing);
    cUSBDeviceUpdater updater(QString::fromLatin1(kNode), QString::fromLatin1(kImage));
    EXPECT_TRUE(updater.UpdateFirmware());
    const std::vector<tPacket> packets = mBoard.Packets();
    // 1200 bytes need three packets (496, 504 and 200 image bytes), and the refused one is sent
    // twice. The repeat keeps offset 496: a refusal must not move the transfer on.
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_FALSE(packets[1].mAccepted);
    EXPECT_EQ(packets[1].mKind, 1);
    EXPECT_EQ(packets[2].mKind, 1);
    EXPECT_EQ(packets[2].mOffset, 496u);
    EXPECT_EQ(packets[2].mLength, 512);
    EXPECT_EQ(mBoard.ReceivedImage(), Image(1200));
}

TEST_F(BoardFlashingTest, ABoardThatKeepsRefusingOrStaysSilentFailsTheTransfer)
{
    mBoard.RefuseNextPackets(1000);
    EXPECT_FALSE(Flash(Image(100)));
    // The limit counts all sends of one packet, the first included.
    EXPECT_EQ(mBoard.Packets().size(), static_cast<std::size_t>(cUSBDeviceUpdater::kMaxSends));

    // Refusals are switched off again, so that the second failure comes from the silence alone.
    mBoard.RefuseNextPackets(0);
    mBoard.SetSilent(true);
    EXPECT_FALSE(Flash(Image(100)));
}

TEST_F(BoardFlashingTest, AMissingNodeOrImageFailsAtOnce)
{
    cUSBDeviceUpdater noNode(QStringLiteral("/dev/kiv_usb_motor"), QString::fromLatin1(kImage));
    EXPECT_FALSE(noNode.UpdateFirmware());
    // Opening the absent node must not leave an ordinary file in its place.
    EXPECT_FALSE(QFileInfo::exists(Path("/dev/kiv_usb_motor")));

    cUSBDeviceUpdater noImage(QString::fromLatin1(kNode), QStringLiteral("/mnt/usb-storage/missing.bin"));
    EXPECT_FALSE(noImage.UpdateFirmware());
    EXPECT_TRUE(mBoard.Packets().empty());
}

// A scripted board for the version request: records the frames and answers with fixed bytes.
class cScriptedBoard : public cBoardEndpoint
{
public:
    sBoardAnswer HandleFrame(const QByteArray& frame) override
    {
        mFrames.push_back(frame);
        sBoardAnswer answer;
        answer.mHasReply = mAnswers;
        answer.mReply = mReply;
        return answer;
    }

    bool mAnswers = true;
    QByteArray mReply;
    std::vector<QByteArray> mFrames;
};

TEST_F(BoardFlashingTest, TheVersionQueryTakesAtMostElevenBytesUpToTheFirstZero)
{
    struct sCase
    {
        QByteArray mReply;
        bool mAnswers;
        QString mVersion;
    };
    // The lengths of 8 are given because QByteArray would otherwise end the text at its zero byte.
    // In the last case the board has a reply set but does not send it.
    const sCase cases[] = {
        {QByteArray("Version2.05"), true, QStringLiteral("Version2.05")},
        {QByteArray("Version2.05-extra"), true, QStringLiteral("Version2.05")},
        {QByteArray("\0Version", 8), true, QString()},
        {QByteArray("Ver\0sion", 8), true, QStringLiteral("Ver")},
        {QByteArray("Version2.05"), false, QString()},
    };
    for (const sCase& c : cases)
    {
        cScriptedBoard board;
        board.mReply = c.mReply;
        board.mAnswers = c.mAnswers;
        cBoardAttachment attachment(QStringLiteral("/dev/kiv_usb_dsp"), &board);
        cUSBVersionInterrogator query(QStringLiteral("/dev/kiv_usb_dsp"));
        EXPECT_EQ(query.GetVersion(), c.mVersion) << c.mReply.constData();
        // One request in every case: a silent board is not asked again.
        ASSERT_EQ(board.mFrames.size(), 1u);
        EXPECT_EQ(board.mFrames[0], QByteArray("\x00\x03\x01", 3));
    }
}

TEST_F(BoardFlashingTest, AMissingNodeGivesAnEmptyVersionAndIsNotCreated)
{
    cUSBVersionInterrogator query(QStringLiteral("/dev/kiv_usb_dsp"));
    EXPECT_TRUE(query.GetVersion().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("/dev/kiv_usb_dsp")));
}

TEST_F(BoardFlashingTest, FlashingAndVersionWorkOverTheSandboxSocket)
{
    cFlashingBoardSimulator board(cFlashingBoardSimulator::VersionTextFor(QStringLiteral("/dev/kiv_usb_motor")));
    cBoardSocketServer server(&board);
    // Listening before the thread starts, so that the socket is there when the query opens it.
    ASSERT_TRUE(server.Listen(Path("/dev/kiv_usb_motor")));
    std::thread serving([&server] { server.Serve(); });

    cUSBVersionInterrogator query(QStringLiteral("/dev/kiv_usb_motor"));
    EXPECT_EQ(query.GetVersion(), QStringLiteral("Version1.40"));
    const QByteArray image = Image(1000);
    Write("/mnt/usb-storage/motor.bin", image);
    // The repeat after a refusal is covered over the socket too.
    board.RefuseNextPackets(1);
    cUSBDeviceUpdater updater(QStringLiteral("/dev/kiv_usb_motor"), QStringLiteral("/mnt/usb-storage/motor.bin"));
    EXPECT_TRUE(updater.UpdateFirmware());
    EXPECT_EQ(board.ReceivedImage(), image);
    EXPECT_TRUE(board.ImageComplete());

    // Stop comes before join, which waits for Serve to return; a std::thread destroyed without a
    // join would end the program.
    server.Stop();
    serving.join();
}
} // namespace

/*
 * Runs two simulated surface boards, one with switches, LEDs, rotaries and displays and one with
 * motor faders, through the frames a console would send. Transfer and PositionRequest build the
 * longer frames, HandleFrame takes them, and the tests compare the answer with the state the board
 * kept. Reading can change that state: a switch map uses up a quick press and a rotary read clears
 * the counts. The last test works both boards through text commands instead.
 */
#include "Platform/MotorBoardSimulator.h"
#include "Platform/SurfaceBoardSimulator.h"
#include "Platform/SurfaceControlEndpoint.h"

#include <gtest/gtest.h>

namespace
{
// Puts the ten header bytes before the data. The first length counts the whole frame, the second
// only the data: 104 bytes of data give 114 and 104. The whole frame must fit the 16-bit length.
QByteArray Transfer(std::uint8_t device, std::uint8_t operation, const QByteArray& data)
{
    const int length = data.size() + 10;
    QByteArray frame;
    frame.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF)).append('\x02');
    frame.append('\0').append('\0').append(static_cast<char>(data.size() >> 8)).append(static_cast<char>(data.size()));
    frame.append(static_cast<char>(device)).append(static_cast<char>(operation)).append('\0');
    return frame + data;
}

QByteArray PositionRequest(const QByteArray& positions32, const QByteArray& mask4)
{
    // The length 0x27 is 39: three bytes here, 32 positions and a four-byte mask, so the arguments
    // must have exactly those sizes. The explicit 3 is needed because the literal starts with a
    // zero byte.
    return QByteArray("\x00\x27\x04", 3) + positions32 + mask4;
}
} // namespace

TEST(SurfaceBoardSimulator, TheLEDFrameIsKeptAndAnsweredWithTheSwitchMap)
{
    cSurfaceBoardSimulator board;
    board.PressSwitch(22, 0x02);
    QByteArray image(104, '\xFF');
    // A cleared bit is a lit LED: 0xFB clears only 0x04.
    image[73] = static_cast<char>(0xFB);
    const sBoardAnswer answer = board.HandleFrame(Transfer(1, 0x10, image));
    ASSERT_TRUE(answer.mHasReply);
    ASSERT_EQ(answer.mReply.size(), 33);
    // Switches are active low as well: pressing 0x02 turns 0xFF into 0xFD.
    EXPECT_EQ(static_cast<std::uint8_t>(answer.mReply[22]), 0xFD);
    EXPECT_EQ(static_cast<std::uint8_t>(answer.mReply[0]), 0xFF);
    EXPECT_TRUE(board.IsLEDLit(73, 0x04));
    EXPECT_FALSE(board.IsLEDLit(73, 0x08));
    board.ReleaseSwitch(22, 0x02);
    EXPECT_EQ(board.SwitchMap(), QByteArray(33, '\xFF'));
    EXPECT_EQ(board.LEDFrames(), 1);

    // A transfer whose length field disagrees with the frame is not taken.
    QByteArray cut = Transfer(1, 0x10, image);
    cut.chop(1);
    // The frame length is corrected to the shorter size, so only the data length, 104 against 103
    // bytes, is still wrong.
    cut[1] = static_cast<char>(cut.size());
    EXPECT_FALSE(board.HandleFrame(cut).mHasReply);
    EXPECT_EQ(board.UnhandledFrames(), 1);
}

// A quick press (pressed and let go before the console read the switch map) is read once as pressed, then as let
// go; a key held across reads stays pressed; a press again before the read keeps it pressed.
TEST(SurfaceBoardSimulator, AQuickPressIsKeptUntilTheSwitchMapIsRead)
{
    cSurfaceBoardSimulator board;
    const QByteArray image(104, '\xFF');
    // The switch map comes only as the answer to an LED frame, so a full LED image goes out with
    // each read.
    const auto read = [&] { return static_cast<std::uint8_t>(board.HandleFrame(Transfer(1, 0x10, image)).mReply[24]); };
    board.PressSwitch(24, 0x40);
    board.ReleaseSwitch(24, 0x40);
    EXPECT_EQ(read(), 0xBF) << "the press is read";
    EXPECT_EQ(read(), 0xFF) << "then the release";

    board.PressSwitch(24, 0x40);
    EXPECT_EQ(read(), 0xBF);
    EXPECT_EQ(read(), 0xBF) << "held";
    board.ReleaseSwitch(24, 0x40);
    EXPECT_EQ(read(), 0xFF) << "a release after the read is at once";

    board.PressSwitch(24, 0x40);
    board.ReleaseSwitch(24, 0x40);
    board.PressSwitch(24, 0x40);
    board.PressSwitch(24, 0x80);
    // Both keys are down: 0xFF without 0x40 and 0x80 is 0x3F.
    EXPECT_EQ(read(), 0x3F);
    EXPECT_EQ(read(), 0x3F) << "pressed again before the read: still held";
}

TEST(SurfaceBoardSimulator, RotaryCountsAreAnsweredOnceAndBrightnessIsKept)
{
    cSurfaceBoardSimulator board;
    board.TurnRotary(20, 3);
    board.TurnRotary(20, 2);
    board.TurnRotary(39, -4);
    const QByteArray request("\x00\x03\x05", 3);
    // Turns add up between reads, 3 + 2 = 5, and this read takes them, so the next one gives
    // zeros.
    QByteArray counts = board.HandleFrame(request).mReply;
    ASSERT_EQ(counts.size(), 48);
    EXPECT_EQ(static_cast<std::int8_t>(counts[20]), 5);
    EXPECT_EQ(static_cast<std::int8_t>(counts[39]), -4);
    counts = board.HandleFrame(request).mReply;
    EXPECT_EQ(counts, QByteArray(48, '\0'));

    // -1 means no brightness has been sent for this device yet.
    EXPECT_EQ(board.Brightness(3), -1);
    EXPECT_FALSE(board.HandleFrame(QByteArray("\x00\x05\x0D\x03\x46", 5)).mHasReply);
    EXPECT_EQ(board.Brightness(3), 70);
}

TEST(SurfaceBoardSimulator, ADisplayShowsWhatItsCommandsWrote)
{
    cSurfaceBoardSimulator board;
    const auto command = [&board](std::uint8_t device, std::uint8_t byte) {
        board.HandleFrame(Transfer(device, 0xDD, QByteArray(1, static_cast<char>(byte))));
    };
    // Writes several bytes in one go: 0x34 opens the block, the next command carries the size less
    // one (0x84 for five bytes), then comes the data, and 0x30 closes it. Without the size command
    // the bytes would not be taken as data.
    const auto block = [&](std::uint8_t device, const QByteArray& data) {
        command(device, 0x34);
        command(device, static_cast<std::uint8_t>(0x80 + data.size() - 1));
        board.HandleFrame(Transfer(device, 0xDD, data));
        command(device, 0x30);
    };
    command(4, 0x85 + 0x20);
    block(4, "Kick ");
    // 0x40 plus 8 is the start of character 1, as a character takes eight places; seven of them
    // are filled here.
    command(4, 0x48);
    block(4, QByteArray("\x10\0\0\0\0\0\x1F", 7));
    // Written out by hand because the icon address 0x40 has to follow 0x34, which block leaves no
    // room for. 0x8F announces 16 bytes.
    command(4, 0x34);
    command(4, 0x40);
    command(4, 0x8F);
    board.HandleFrame(Transfer(4, 0xDD, QByteArray(16, '\x01')));
    command(4, 0x30);

    const cSimulatedCharacterDisplay display = board.Display(4);
    EXPECT_EQ(display.Line(1), QByteArray("     Kick           "));
    EXPECT_EQ(display.Line(0), QByteArray(20, ' '));
    EXPECT_EQ(display.Character(1), QByteArray("\x10\0\0\0\0\0\x1F", 7));
    EXPECT_EQ(display.Icons(), QByteArray(16, '\x01'));
    EXPECT_EQ(board.DisplayDevices(), std::vector<std::uint8_t>{4});
}

TEST(MotorBoardSimulator, MovesAreAcknowledgedAndAHeldFaderStaysInTheHand)
{
    cMotorBoardSimulator board;
    board.MoveFader(3, 100);
    QByteArray positions(32, '\0');
    positions[0] = static_cast<char>(196);
    positions[1] = 50;
    // Fader 3 gets a position but no bit in the mask, so it must stay at 100.
    positions[3] = 7;
    // Faders 0 and 1 asked to move; fader 1 held.
    board.SetTouched(1, true);
    // The answer has the layout of the request: the position of fader n is at byte 3 + n and the
    // mask of acknowledged faders starts at byte 35.
    QByteArray answer = board.HandleFrame(PositionRequest(positions, QByteArray("\x03\0\0\0", 4))).mReply;
    ASSERT_EQ(answer.size(), 39);
    EXPECT_EQ(static_cast<std::uint8_t>(answer[3]), 196);
    EXPECT_EQ(static_cast<std::uint8_t>(answer[4]), 0);
    EXPECT_EQ(static_cast<std::uint8_t>(answer[6]), 100); // not asked: where the hand left it
    EXPECT_EQ(static_cast<std::uint8_t>(answer[35]), 0x03); // both taken; the held one did not move

    board.SetTouched(1, false);
    board.SetAcknowledging(false);
    // Fader 1 is free again and moves to 50, but the board no longer acknowledges it, so the mask
    // stays 0.
    answer = board.HandleFrame(PositionRequest(positions, QByteArray("\x02\0\0\0", 4))).mReply;
    EXPECT_EQ(static_cast<std::uint8_t>(answer[4]), 50);
    EXPECT_EQ(static_cast<std::uint8_t>(answer[35]), 0x00);

    // The byte after the command 0x09 is the fader, 5, and the eight bytes after it are its
    // record.
    board.HandleFrame(QByteArray("\x00\x0C\x09\x05\xFF\xC4\xC4\x7C\x7C\x3E\x3E\x00", 12));
    EXPECT_EQ(board.CalibrationRecord(5), QByteArray("\xFF\xC4\xC4\x7C\x7C\x3E\x3E\x00", 8));
    // Four 32-bit values, high byte first: 0xDC is 220 and 0x1E is 30.
    board.HandleFrame(QByteArray("\x00\x13\x0E\0\0\0\xDC\0\0\0\x04\0\0\0\x1E\0\0\0\x02", 19));
    EXPECT_EQ(board.PID(), (std::array<std::int32_t, 4>{220, 4, 30, 2}));
    // The length says 39 but only three bytes came, so the frame is counted as unhandled.
    EXPECT_FALSE(board.HandleFrame(QByteArray("\x00\x27\x04", 3)).mHasReply);
    EXPECT_EQ(board.UnhandledFrames(), 1);
}

TEST(SurfaceControlEndpoint, WorksTheSimulatedSurface)
{
    cSurfaceBoardSimulator processing;
    cMotorBoardSimulator motor;
    // An endpoint may have just one of the boards. A command for the other is answered with an
    // error, as "fader 1 1" shows below.
    const cSurfaceControlEndpoint processingControl(&processing, nullptr);
    const cSurfaceControlEndpoint motorControl(nullptr, &motor);
    EXPECT_EQ(motorControl.Answer("fader 4 196"), QByteArray("ok"));
    EXPECT_EQ(motorControl.Answer("position 4"), QByteArray("196"));
    EXPECT_EQ(motor.Position(4), 196);
    // Faders run from 0 to 31, so 32 is the first number refused.
    EXPECT_EQ(motorControl.Answer("fader 32 1").left(6), QByteArray("error:"));
    EXPECT_EQ(processingControl.Answer("fader 1 1").left(6), QByteArray("error:"));
    EXPECT_EQ(processingControl.Answer("press 22 0x02"), QByteArray("ok"));
    EXPECT_EQ(static_cast<std::uint8_t>(processing.SwitchMap()[22]), 0xFD);
    EXPECT_EQ(processingControl.Answer("turn 20 -3"), QByteArray("ok"));
    // No LED frame has arrived yet, so the LED is dark; a display that was never written likewise
    // shows 20 spaces.
    EXPECT_EQ(processingControl.Answer("led 73 4"), QByteArray("0"));
    EXPECT_EQ(processingControl.Answer("line 3 0"), QByteArray(20, ' '));
    EXPECT_EQ(processingControl.Answer("dance").left(6), QByteArray("error:"));
}

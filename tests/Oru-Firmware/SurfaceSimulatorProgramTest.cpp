// The console program started with "surfacesim" on an X display of the test's own: the surface simulator's window,
// worked with the display's own mouse (the X test extension), plays the simulated surface boards and the engine
// on the simulated DSP board, and follows them.

#include "GainWordFormula.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/Mixers/MixerTestSupport.h"
#include "Platform/SurfaceControlEndpoint.h"
#include "XTestPointer.h"
#include "kit/ConsoleSandbox.h"
#include "kit/TestMixerConfiguration.h"
#include "kit/TestUnitProcess.h"
#include "kit/WaitUntil.h"
#include "kit/XvfbDisplay.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kWaitMs = 15000;
// Places in the simulator's window: the bank holder, then the first strip of the left bank in it.
const QPoint kFirstStrip(10 + 3, 620 + 5);
const QRect kStripFader(0, 330, 50, 101);
const QRect kStripMute(5, 205, 40, 30);
// Layer key B of the left bank: its labelled component, the key below the letter.
const QPoint kLayerB(10 + 617 + 20, 620 + 290 + 30);
// The METERS key beside the touch screen: the screen keys' column, then the key below its caption.
const QPoint kMetersKey(1460 + 5 + 45, 10 + 50 + 24);
constexpr int kFaderTravel = 101 - 40;
// The cap's bright index line lies across the middle of its 40 rows.
constexpr int kCapLineBelowTop = 19;
// The motor fader's position for -10 dB (a gain word of 0x7600).
constexpr int kMinus10dB = 124;

using GainWordFormula::LawGain;
using GainWordFormula::MixWord;

class SurfaceSimulatorProgramTest : public ::testing::Test
{
protected:
    QByteArray Motor(const QByteArray& request)
    {
        return mSandbox.ControlRequest(QString::fromLatin1(cConsoleSandbox::kMotorBoardNode), request);
    }
    QByteArray Processing(const QByteArray& request)
    {
        return mSandbox.ControlRequest(QString::fromLatin1(cConsoleSandbox::kProcessingBoardNode), request);
    }
    int FaderPosition() { return Motor("position 0").toInt(); }
    // The screen row of the first strip's cap line for a motor fader position.
    int CapRowFor(int position) const
    {
        return OnScreen(kFirstStrip + kStripFader.topLeft()).y() + kFaderTravel -
               static_cast<int>(static_cast<float>(position) / 255.0f * kFaderTravel) + kCapLineBelowTop;
    }
    QPoint OnScreen(const QPoint& inWindow) const { return mOrigin + inWindow; }
    // The row of the first strip's fader cap's bright index line, in a picture of the screen (-1: none).
    int CapLine()
    {
        const QImage screen = mDisplay.ScreenShot();
        if (screen.isNull())
        {
            return -1;
        }
        const QPoint fader = OnScreen(kFirstStrip + kStripFader.topLeft());
        int sum = 0;
        int rows = 0;
        for (int y = fader.y(); y < fader.y() + kStripFader.height(); ++y)
        {
            if (qGray(screen.pixel(fader.x() + kStripFader.width() / 2, y)) > 220)
            {
                sum += y;
                ++rows;
            }
        }
        return rows ? sum / rows : -1;
    }

    cXvfbDisplay mDisplay{QStringLiteral(SCREEN_SHOT_PROGRAM), QStringLiteral(X_INPUT_PROGRAM), QSize(1600, 1100)};
    cConsoleSandbox mSandbox{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
    QPoint mOrigin;
};
} // namespace

TEST_F(SurfaceSimulatorProgramTest, TheSimulatorsControlsPlayTheBoardsAndTheEngineAndFollowThem)
{
    ASSERT_TRUE(mDisplay.IsRunning()) << "Xvfb did not start";
    ASSERT_TRUE(mSandbox.StartBoards());
    mSandbox.SetDisplay(mDisplay.Display());
    mSandbox.StartConsole({QStringLiteral("surfacesim")});
    ASSERT_TRUE(mSandbox.WaitForBoot());
    cXTestPointer pointer(mDisplay.Display());
    ASSERT_TRUE(pointer.IsOpen());
    ASSERT_TRUE(WaitUntil([&] { return pointer.FindWindow(QStringLiteral("Dialog"), QSize(1565, 1070), &mOrigin); },
                          kWaitMs))
        << "the simulator's window is mapped";
    QPoint launcher;
    EXPECT_FALSE(pointer.FindWindow(QStringLiteral("Bramlow Tarvo"), QSize(), &launcher)) << "no launcher";

    // A change made elsewhere (another unit, as a screen would) moves the motor fader and the simulated one. It
    // comes first: once the simulated cap stands where the engine put it, the simulator's links are made and its
    // window is drawn, however slowly the program started, and a hand on it can be followed.
    cTestUnitProcess remote(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Remote"), mSandbox);
    ASSERT_TRUE(remote.FindConsole());
    remote.Send("link Test Object|1000|Tarvo/Input Mixer|1600|0|0");
    ASSERT_TRUE(remote.AskUntil("linked", "linked (\\d)", "1", kWaitMs));
    remote.Ask(QStringLiteral("set 0|%1").arg(0x7600), "(set done)");
    EXPECT_TRUE(WaitUntil([&] { return FaderPosition() == kMinus10dB; }, kWaitMs)) << "-10 dB is position 124";
    const int restLine = CapRowFor(kMinus10dB);
    ASSERT_TRUE(WaitUntil([&] { return std::abs(CapLine() - restLine) <= 2; }, kWaitMs))
        << "the simulated cap at row " << CapLine() << ", expected " << restLine;

    // The fader of input 1 dragged up 20 pixels from where the motor fader stands.
    const int before = FaderPosition();
    const int offset = static_cast<int>(static_cast<float>(before) / 255.0f * kFaderTravel);
    const QPoint cap = OnScreen(kFirstStrip + kStripFader.topLeft() + QPoint(25, kFaderTravel - offset + 12));
    pointer.Drag(cap, cap - QPoint(0, 20));
    const int expected =
        static_cast<int>((static_cast<float>(before) / 255.0f + 20.0f / kFaderTravel) * 255.0f + 0.5f);
    EXPECT_TRUE(WaitUntil([&] { return FaderPosition() == expected; }, kWaitMs))
        << "the motor fader at " << FaderPosition() << ", expected " << expected << " (from " << before << ")";
    const sMixerConfigurationSettings firstStart = TestMixerConfiguration(0, 1, 8, 0, 6, 3, MAIN_MIX_LR, 1, 0);
    const auto address = static_cast<std::uint16_t>(MixerTest::Equate(SYMBOL_INPUT_SEND_GAINS) +
                                                    8 * firstStart.GetBusNumberForMix(STRIP_STEREO_MAIN, 0));
    const std::uint32_t gainWord = MixWord(LawGain(expected));
    std::uint32_t word = 0;
    EXPECT_TRUE(WaitUntil([&] { return mSandbox.ReadDSPWord(0, 'y', address, &word) && word == gainWord; }, kWaitMs))
        << "DSP word " << std::hex << word << ", expected " << gainWord;

    // A quick click on METERS (pressed and let go at once) changes the screen as the surface's key does: the board
    // lights the Meters key's LED (byte 77, mask 0x02); a second one returns to Processing (mask 0x01).
    EXPECT_EQ(Processing("led 77 2"), "0");
    pointer.QuickClick(OnScreen(kMetersKey));
    EXPECT_TRUE(WaitUntil([&] { return Processing("led 77 2") == "1"; }, kWaitMs)) << "the Meters screen";
    pointer.QuickClick(OnScreen(kMetersKey));
    EXPECT_TRUE(WaitUntil([&] { return Processing("led 77 1") == "1" && Processing("led 77 2") == "0"; }, kWaitMs))
        << "back to Processing";

    // Mute on strip 1: the processing board's LED image lights its mute LED (byte 13, mask 0x01).
    EXPECT_EQ(Processing("led 13 1"), "0");
    pointer.Click(OnScreen(kFirstStrip + kStripMute.center()));
    EXPECT_TRUE(WaitUntil([&] { return Processing("led 13 1") == "1"; }, kWaitMs)) << "the mute LED";

    // Layer B of the left bank: the surface's displays show inputs 13 to 24.
    pointer.Click(OnScreen(kLayerB));
    EXPECT_TRUE(WaitUntil([&] { return Processing("line 3 0").contains("Ip") && Processing("line 3 1").startsWith("13"); },
                          kWaitMs))
        << Processing("line 3 1").toStdString();
    pointer.Click(OnScreen(kLayerB - QPoint(0, 40)));

    // The engine's -10 dB again, from the other unit: the motor fader and the simulated cap go back down.
    const int lineBefore = CapLine();
    remote.Ask(QStringLiteral("set 0|%1").arg(0x7600), "(set done)");
    EXPECT_TRUE(WaitUntil([&] { return FaderPosition() == kMinus10dB; }, kWaitMs)) << "-10 dB is position 124";
    EXPECT_TRUE(WaitUntil([&] { return std::abs(CapLine() - restLine) <= 2; }, kWaitMs));
    const int lineAfter = CapLine();
    ASSERT_GE(lineBefore, 0);
    ASSERT_GE(lineAfter, 0);
    const int moved =
        static_cast<int>(kMinus10dB / 255.0f * kFaderTravel) - static_cast<int>(expected / 255.0f * kFaderTravel);
    EXPECT_NEAR(lineBefore - lineAfter, moved, 2) << "the simulated fader's cap moved";
    EXPECT_EQ(0, remote.Quit());
    ASSERT_TRUE(mSandbox.StopConsole());
    EXPECT_TRUE(mSandbox.Console().ExitedNormally());
    EXPECT_EQ(0, mSandbox.Console().ExitCode()) << mSandbox.Console().Lines().join('\n').toStdString();
}

// Without an argument the program's first window is the developer launcher.
TEST_F(SurfaceSimulatorProgramTest, WithoutAnArgumentTheLauncherIsTheFirstWindow)
{
    ASSERT_TRUE(mDisplay.IsRunning()) << "Xvfb did not start";
    ASSERT_TRUE(mSandbox.StartBoards());
    mSandbox.SetDisplay(mDisplay.Display());
    mSandbox.StartConsole({});
    ASSERT_TRUE(mSandbox.WaitForBoot());
    cXTestPointer pointer(mDisplay.Display());
    ASSERT_TRUE(pointer.IsOpen());
    QPoint origin;
    EXPECT_TRUE(WaitUntil([&] { return pointer.FindWindow(QStringLiteral("Bramlow Tarvo"), QSize(), &origin); }, kWaitMs));
    EXPECT_FALSE(pointer.FindWindow(QStringLiteral("Dialog"), QSize(1565, 1070), &origin)) << "no simulator";
    ASSERT_TRUE(mSandbox.StopConsole());
    EXPECT_EQ(0, mSandbox.Console().ExitCode()) << mSandbox.Console().Lines().join('\n').toStdString();
}

// The console program as it runs: the real Oru-Firmware against the board simulators, in a sandbox of
// its own, stopped by SIGTERM as the sandbox's power switch.

#include "GainWordFormula.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/Mixers/MixerTestSupport.h"
#include "kit/ConsoleSandbox.h"
#include "kit/TestMixerConfiguration.h"
#include "kit/TestUnitProcess.h"
#include "kit/WaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace
{
constexpr int kEventLogWaitMs = 5000;
constexpr int kTouchScreenBuiltWaitMs = 60000;

class ConsoleProgramTest : public ::testing::Test
{
protected:
    // The event log file holds the text (the logger writes its file once a second).
    bool EventLogged(const QString& text)
    {
        return WaitUntil([&] { return mSandbox.EventLog().contains(text); }, kEventLogWaitMs);
    }

    // SIGTERM, then the program must end by itself, normally and with exit code 0.
    void StopConsole()
    {
        ASSERT_TRUE(mSandbox.StopConsole());
        EXPECT_TRUE(mSandbox.Console().ExitedNormally());
        EXPECT_EQ(0, mSandbox.Console().ExitCode()) << mSandbox.Console().Lines().join('\n').toStdString();
    }

    QByteArray RecordedCommands() const
    {
        QFile file(mSandbox.Path(QStringLiteral("/var/log/oru-commands.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    cConsoleSandbox mSandbox{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
};
} // namespace

TEST_F(ConsoleProgramTest, BootsAgainstTheSimulatorsAndStopsInOrderOnSIGTERM)
{
    ASSERT_TRUE(mSandbox.StartBoards());
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    EXPECT_TRUE(mSandbox.Console().Printed("Start-up status: 0"));
    EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/.booted_successfully"))))
        << "the boot marker lies in the working folder";
    EXPECT_TRUE(EventLogged(QStringLiteral(":: Application Started - V1.63 - Rev. 93018\n")));
    EXPECT_TRUE(EventLogged(QStringLiteral(":: System Started\n")));
    EXPECT_FALSE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"))));
    // The touch screen extracts the help as it is built, after the boot line; under a sanitizer on a loaded
    // machine that can take many seconds.
    const QString tags = mSandbox.Path(QStringLiteral("/home/ubuntu/Help/Current/tags.xml"));
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(tags); }, kTouchScreenBuiltWaitMs))
        << "the help set installed in the sandbox was extracted";
    EXPECT_TRUE(mSandbox.Console().Lines().filter(QStringLiteral("Failed to extract")).isEmpty());
    QTcpSocket unit;
    unit.connectToHost(QHostAddress(mSandbox.Address()), mSandbox.TCPPort());
    EXPECT_TRUE(unit.waitForConnected(5000)) << "the TCP server for other units listens";
    unit.abort();
    QTcpSocket midi;
    midi.connectToHost(QHostAddress(mSandbox.Address()), mSandbox.MIDIPort());
    EXPECT_TRUE(midi.waitForConnected(5000)) << "the TCP MIDI server listens on the sandbox's port";
    midi.abort();

    StopConsole();
    EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"))));
    const QString log = mSandbox.EventLog();
    EXPECT_GT(log.indexOf(QStringLiteral(":: System Shutdown\n")), log.indexOf(QStringLiteral(":: System Started\n")))
        << log.toStdString();
    EXPECT_TRUE(RecordedCommands().split('\n').contains("sync")) << "the disk is synchronised, in the sandbox only";
    EXPECT_TRUE(mSandbox.Console().Lines().filter(QStringLiteral("No window: ")).isEmpty())
        << "the touch screen is the program's window";
}

TEST_F(ConsoleProgramTest, WithoutTheDSPBoardTheConsoleRunsOnWithStatusOneAndStopsCleanly)
{
    ASSERT_TRUE(mSandbox.StartBoards({cConsoleSandbox::kProcessingBoardNode, cConsoleSandbox::kMotorBoardNode}));
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    EXPECT_TRUE(mSandbox.Console().Printed("Start-up status: 1")) << mSandbox.Console().Lines().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/.booted_successfully"))));
    EXPECT_TRUE(EventLogged(QStringLiteral(":: System Started\n")));
    QTcpSocket unit;
    unit.connectToHost(QHostAddress(mSandbox.Address()), mSandbox.TCPPort());
    EXPECT_FALSE(unit.waitForConnected(1000)) << "nothing after the failed engine root is built";

    StopConsole();
    EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"))));
    EXPECT_TRUE(mSandbox.EventLog().contains(QStringLiteral(":: System Shutdown\n")));
}

// A start held up (here the DSP board's simulator stops taking frames while the DSPs' code goes out) is named by
// the start-up watchdog every five seconds, with what it waits for; once the board goes on, the console boots and
// the watchdog falls silent.
TEST_F(ConsoleProgramTest, AStartThatWaitsNamesWhatItWaitsFor)
{
    ASSERT_TRUE(mSandbox.StartBoards());
    mSandbox.StartConsole();
    ASSERT_FALSE(mSandbox.Console().WaitForLine(QStringLiteral("DSP load start.*"), 30000).isNull());
    ASSERT_TRUE(mSandbox.SignalBoard(QLatin1String(cConsoleSandbox::kDSPBoardNode), SIGSTOP));
    const QString waits = mSandbox.Console().WaitForLine(QStringLiteral("Start-up waits after 5 s: (.*)"), 20000);
    EXPECT_EQ(waits, "the engine on the DSP board, for the board to take a frame: /dev/kiv_usb_dsp")
        << mSandbox.Console().Lines().join('\n').toStdString();
    ASSERT_TRUE(mSandbox.SignalBoard(QLatin1String(cConsoleSandbox::kDSPBoardNode), SIGCONT));
    ASSERT_TRUE(mSandbox.WaitForBoot(60000));
    const int said = mSandbox.Console().Lines().filter(QStringLiteral("Start-up waits")).size();
    QThread::msleep(6000);
    EXPECT_EQ(mSandbox.Console().Lines().filter(QStringLiteral("Start-up waits")).size(), said);
    StopConsole();
}

// The road of one change across processes: a second unit finds the console by name, links a value of its own
// to input 1's fader of "Input Mixer" over TCP and listens to that fader too; its change reaches the DSP word
// of the channel's send to the main left bus in the simulated board, and comes back to the unit's listener.
TEST_F(ConsoleProgramTest, AFaderMovedOnAnotherUnitReachesTheDSPAndIsInformedBack)
{
    ASSERT_TRUE(mSandbox.StartBoards());
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    cTestUnitProcess remote(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Remote"), mSandbox);
    ASSERT_TRUE(remote.FindConsole()) << "the console answers by name";

    remote.Send("link Tarvo/Input Mixer|1600|Listener|1000|0|0");
    remote.Send("link Test Object|1000|Tarvo/Input Mixer|1600|0|0");
    ASSERT_TRUE(remote.AskUntil("linked", "linked (\\d)", "1", 15000));

    // The engine's first-start configuration: one stereo group, eight mono FX sends, six mono and three stereo
    // auxes, main L R; input 1 is assigned to the main mix with its pan in the centre.
    const sMixerConfigurationSettings firstStart = TestMixerConfiguration(0, 1, 8, 0, 6, 3, MAIN_MIX_LR, 1, 0);
    const int mainLeft = firstStart.GetBusNumberForMix(STRIP_STEREO_MAIN, 0);
    const std::uint16_t address =
        static_cast<std::uint16_t>(MixerTest::Equate(SYMBOL_INPUT_SEND_GAINS) + 8 * mainLeft + 0);
    const int gain = -512;
    const std::uint32_t expected = MixerTest::MixWord(gain - 1024);
    ASSERT_NE(0u, expected);

    remote.Ask(QStringLiteral("set 0|%1").arg(MixerTest::Wire(gain)), "(set done)");
    std::uint32_t word = 0;
    EXPECT_TRUE(WaitUntil([&] { return mSandbox.ReadDSPWord(0, 'y', address, &word) && word == expected; }, 5000))
        << "DSP word " << std::hex << word << ", expected " << expected;
    EXPECT_FALSE(remote.WaitForLine(QStringLiteral("recv 1000 conn=1 value=(%1)").arg(MixerTest::Wire(gain))).isNull())
        << "the change is informed back to the other unit";
    EXPECT_EQ(0, remote.Quit());
    StopConsole();
}

// The developers' example script moves the first motor fader to 0 dB through the motor-fader board's control
// socket and reads input 1's main-left word back through the DSP board's: the word the fader law and the gain
// formula give, at the address the script names.
TEST_F(ConsoleProgramTest, TheFaderExampleScriptMovesAFaderAndReadsItsWordBack)
{
    ASSERT_TRUE(mSandbox.StartBoards());
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORU_SANDBOX_ROOT"), mSandbox.Root());
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral("python3"), {QStringLiteral(FADER_EXAMPLE_SCRIPT), QStringLiteral("196")});
    ASSERT_TRUE(script.waitForFinished(20000));
    const QString output = QString::fromLatin1(script.readAllStandardOutput());
    EXPECT_EQ(0, script.exitCode()) << output.toStdString() << script.readAllStandardError().toStdString();
    const std::uint32_t expected = GainWordFormula::MixWord(GainWordFormula::LawGain(196));
    const QString word = QStringLiteral("0x%1").arg(expected, 6, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
    EXPECT_TRUE(output.contains(QStringLiteral("fader 1 stands at: 196"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("DSP word after: ") + word)) << output.toStdString() << word.toStdString();
    StopConsole();
}

// The real console program stopped after use, in each of its three modes, by Ctrl+C (SIGINT) or the sandbox's power
// switch (SIGTERM): every stop takes the orderly path (exit code 0, "System Shutdown" in the event log, the
// clean-shutdown marker), leaves no crash dump and, in the sanitizer builds, no sanitizer report (the thread
// checker's included: the drivers feed their widgets from the dispatch thread while the GUI thread shows every
// screen). Each run touches what once made the stop read freed memory: a tab of the touch screen, strip 1's Sel on
// the simulator, Power Down followed by touches on the simulated strips, a test dialog of the developer launcher
// closed with Escape. Every page is shown before a stop by the in-process ProgramTeardownTest.

#include "XTestPointer.h"
#include "kit/ConsoleSandbox.h"
#include "kit/WaitUntil.h"
#include "kit/XvfbDisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace
{
constexpr int kWaitMs = 15000;
constexpr int kSettleMs = 800;
// The touch screen's Home screen: the "Users" tab, the Power Down button, the popup's first button ("Yes").
const QPoint kUsersTab(316, 19);
const QPoint kPowerDown(692, 65);
const QPoint kPopupYes(331, 375);
// In the simulator's window: the touch screen's place, and the first strip's Sel key and fader of the left bank.
const QPoint kTouchScreen(655, 10);
const QPoint kFirstStripSel(13 + 25, 625 + 250);
const QPoint kFirstStripFader(13 + 25, 625 + 360);
constexpr int kStripPitch = 51;
// In the launcher's window: the "DSP Diagnosis" and "User Interface" buttons of its first row.
const QPoint kDSPDiagnosis(61, 70);
const QPoint kUserInterface(403, 70);
// The surface processing board's screen switches (byte 24), each screen once, back to Processing: the real
// program's threads run beside every screen's first show and its drivers.
constexpr int kScreenSwitchByte = 24;
constexpr int kScreenSwitchMasks[] = {0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x80};
const QString kTouchScreenTitle = QStringLiteral("Tarvo Firmware UI");

class ProgramStopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStringLiteral(X_INPUT_PROGRAM).isEmpty())
        {
            GTEST_SKIP() << "built without the X test extension (libxtst-dev)";
        }
        ASSERT_TRUE(mDisplay.IsRunning()) << "Xvfb did not start";
        ASSERT_TRUE(mSandbox.StartBoards());
        mSandbox.SetDisplay(mDisplay.Display());
    }

    // Starts the program with the argument (none: the launcher) and waits for the window of that title and size.
    void Start(const QStringList& arguments, const QString& title, const QSize& size)
    {
        mSandbox.StartConsole(arguments);
        ASSERT_TRUE(mSandbox.WaitForBoot());
        ASSERT_TRUE(mPointer.IsOpen());
        ASSERT_TRUE(WaitUntil([&] { return mPointer.FindWindow(title, size, &mOrigin); }, kWaitMs))
            << title.toStdString();
        QThread::msleep(kSettleMs);
    }
    // The touch screen shows its first page (the home screen, no login asked for).
    void WaitForTheHomeScreen()
    {
        const QString home = QStringLiteral("Page shown: mProcessingFormHolder");
        ASSERT_FALSE(mSandbox.Console().WaitForLine(home, kWaitMs).isNull());
        QThread::msleep(kSettleMs);
    }
    void Click(const QPoint& inWindow)
    {
        mPointer.Click(mOrigin + inWindow);
        QThread::msleep(kSettleMs);
    }
    // Every screen switch of the surface once, back to Processing.
    void PressScreenSwitches()
    {
        for (int mask : kScreenSwitchMasks)
        {
            const QByteArray where = QByteArray::number(kScreenSwitchByte) + " " + QByteArray::number(mask);
            const QString node = QString::fromLatin1(cConsoleSandbox::kProcessingBoardNode);
            ASSERT_EQ(mSandbox.ControlRequest(node, "press " + where).trimmed(), "ok");
            QThread::msleep(200);
            ASSERT_EQ(mSandbox.ControlRequest(node, "release " + where).trimmed(), "ok");
            QThread::msleep(kSettleMs);
        }
    }

    // The signal, then the orderly stop: a normal exit with code 0, the shutdown logged and its marker written, no
    // crash dump and no sanitizer report.
    void ExpectOrderlyStop(int signalNumber)
    {
        ASSERT_TRUE(mSandbox.Console().IsRunning()) << Output();
        mSandbox.Console().Signal(signalNumber);
        ASSERT_TRUE(mSandbox.Console().WaitForExit(30000));
        EXPECT_TRUE(mSandbox.Console().ExitedNormally()) << Output();
        EXPECT_EQ(mSandbox.Console().ExitCode(), 0) << Output();
        EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"))));
        EXPECT_TRUE(mSandbox.EventLog().contains(QStringLiteral(":: System Shutdown\n")));
        const QDir logs(mSandbox.Path(QStringLiteral("/home/ubuntu/PersistentData/EventLogs")));
        EXPECT_TRUE(logs.entryList({QStringLiteral("*.dmp")}, QDir::Files).isEmpty()) << "a crash dump";
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "ThreadSanitizer", "runtime error:"})
        {
            EXPECT_TRUE(mSandbox.Console().Lines().filter(QLatin1String(report)).isEmpty()) << Output();
        }
    }
    std::string Output() { return mSandbox.Console().Lines().join(QLatin1Char('\n')).toStdString(); }

    cXvfbDisplay mDisplay{QStringLiteral(SCREEN_SHOT_PROGRAM), QStringLiteral(X_INPUT_PROGRAM), QSize(1600, 1100)};
    cConsoleSandbox mSandbox{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
    cXTestPointer mPointer{mDisplay.Display()};
    QPoint mOrigin;
};

const QSize kSimulatorSize(1565, 1070);
} // namespace

// The touch screen alone: the Users tab and every screen once, then Ctrl+C.
TEST_F(ProgramStopTest, TheTouchScreenStopsInOrderOnSIGINT)
{
    Start({QStringLiteral("nodialog")}, kTouchScreenTitle, QSize(800, 600));
    WaitForTheHomeScreen();
    Click(kUsersTab);
    PressScreenSwitches();
    ExpectOrderlyStop(SIGINT);
}

// The simulator: strip 1's Sel, the touch screen's Users tab and every screen once, then the power switch.
TEST_F(ProgramStopTest, TheSimulatorStopsInOrderOnSIGTERM)
{
    Start({QStringLiteral("surfacesim")}, QStringLiteral("Dialog"), kSimulatorSize);
    WaitForTheHomeScreen();
    Click(kFirstStripSel);
    Click(kTouchScreen + kUsersTab);
    PressScreenSwitches();
    ExpectOrderlyStop(SIGTERM);
}

// Power Down from the touch screen inside the simulator, then touches on the simulated strips: the program stays
// with its power-off screen until Ctrl+C.
TEST_F(ProgramStopTest, AfterPowerDownTheSimulatorTakesTouchesAndStopsInOrderOnSIGINT)
{
    Start({QStringLiteral("surfacesim")}, QStringLiteral("Dialog"), kSimulatorSize);
    WaitForTheHomeScreen();
    Click(kTouchScreen + kPowerDown);
    Click(kTouchScreen + kPopupYes);
    const QString marker = mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"));
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(marker); }, kWaitMs)) << "the power-down has run";
    for (int strip = 0; strip < 3; ++strip)
    {
        mPointer.Click(mOrigin + kFirstStripSel + QPoint(strip * kStripPitch, 0));
        mPointer.Click(mOrigin + kFirstStripFader + QPoint(strip * kStripPitch, 0));
    }
    QThread::msleep(kSettleMs);
    EXPECT_TRUE(mSandbox.Console().IsRunning()) << "the power-off screen stays";
    ExpectOrderlyStop(SIGINT);
}

// The launcher: Escape on a test dialog hides that dialog and nothing else; the touch screen opened from the launcher
// is worked, then the power switch stops everything in order.
TEST_F(ProgramStopTest, TheLauncherOutlivesEscapeOnATestDialogAndStopsInOrderOnSIGTERM)
{
    Start({}, QStringLiteral("Bramlow Tarvo"), QSize());
    const QPoint launcher = mOrigin;
    Click(kDSPDiagnosis);
    QPoint tool;
    ASSERT_TRUE(mPointer.FindWindow(QStringLiteral("Dialog"), QSize(790, 421), &tool)) << "the DSP diagnostics";
    ASSERT_TRUE(mDisplay.Key(QStringLiteral("Escape")));
    QThread::msleep(kSettleMs);
    ASSERT_TRUE(mSandbox.Console().IsRunning()) << "Escape ended the program";
    EXPECT_FALSE(mPointer.FindWindow(QStringLiteral("Dialog"), QSize(790, 421), &tool)) << "the dialog is hidden";
    EXPECT_TRUE(mPointer.FindWindow(QStringLiteral("Bramlow Tarvo"), QSize(), &mOrigin));

    mOrigin = launcher;
    Click(kUserInterface);
    ASSERT_TRUE(WaitUntil([&] { return mPointer.FindWindow(kTouchScreenTitle, QSize(800, 600), &mOrigin); }, kWaitMs));
    WaitForTheHomeScreen();
    Click(kUsersTab);
    ExpectOrderlyStop(SIGTERM);
}

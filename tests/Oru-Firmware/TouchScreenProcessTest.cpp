// The touch screen of the real console program on a display: Oru-Firmware "nodialog" against the board simulators
// in a sandbox of its own, on a private Xvfb, touched and typed on through the X test extension and looked at
// through screen shots of the whole display (kept in the build folder, "touch-screen-shots").

#include "kit/ConsoleSandbox.h"
#include "kit/ProfileFiles.h"
#include "kit/WaitUntil.h"
#include "kit/XvfbDisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Where the touch screen's widgets lie on the display: the dialog at the top left, 800 x 600.
constexpr int kLoginButtonX = 568;
constexpr int kLoginButtonY = 280;
constexpr int kPowerDownButtonX = 692;
constexpr int kPowerDownButtonY = 65;
// The popup message's first button ("Yes", "OK") of a two-button popup, and its second.
constexpr int kPopupFirstButtonX = 331;
constexpr int kPopupSecondButtonX = 466;
constexpr int kPopupButtonsY = 375;
// The switches of the surface processing board's switch map (byte 24) and its screen LEDs (byte 77).
constexpr int kScreenSwitchByte = 24;
constexpr int kMetersSwitchMask = 0x40;
constexpr int kSetupSwitchMask = 0x02;
constexpr int kScreenLEDByte = 77;
constexpr int kProcessingLEDMask = 0x01;
constexpr int kMetersLEDMask = 0x02;
constexpr int kPageWaitMs = 10000;
constexpr int kSettleMs = 600;

class TouchScreenProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStringLiteral(X_INPUT_PROGRAM).isEmpty())
        {
            GTEST_SKIP() << "built without the X test extension (libxtst-dev)";
        }
        ASSERT_TRUE(mDisplay.IsRunning()) << "Xvfb did not start";
        mSandbox.SetDisplay(mDisplay.Display());
        QDir().mkpath(ShotsFolder());
    }
    void TearDown() override
    {
        if (mSandbox.Console().IsRunning())
        {
            EXPECT_TRUE(mSandbox.StopConsole());
        }
    }

    static QString ShotsFolder() { return QStringLiteral(ORU_SCREEN_SHOTS_DIR); }
    QImage Shot(const char* name) const { return mDisplay.ScreenShot(ShotsFolder() + "/" + name + ".png"); }

    // The administrator's profile with a password, written where the console's engine reads it.
    void StoreAdministratorPassword(const char* password)
    {
        ASSERT_TRUE(ProfileFiles::StoreAdministratorPassword(mSandbox, password));
    }

    // Whether the console shows the page (its holder's name); each line is taken once.
    bool PageShown(const QString& holder)
    {
        return !mSandbox.Console().WaitForLine(QStringLiteral("Page shown: ") + holder, kPageWaitMs).isNull();
    }
    // How often the console has shown the page so far.
    int ShownCount(const QString& holder)
    {
        return mSandbox.Console().Lines().filter(QStringLiteral("Page shown: ") + holder).size();
    }
    QByteArray Board(const QByteArray& request) const
    {
        return mSandbox.ControlRequest(QString::fromLatin1(cConsoleSandbox::kProcessingBoardNode), request).trimmed();
    }
    bool LEDLit(int mask) const { return Board("led " + QByteArray::number(kScreenLEDByte) + " " + QByteArray::number(mask)) == "1"; }
    void PressSwitch(int mask)
    {
        const QByteArray where = QByteArray::number(kScreenSwitchByte) + " " + QByteArray::number(mask);
        ASSERT_EQ(Board("press " + where), "ok");
        // Held for a few of the surface's 40 ms polls.
        QThread::msleep(200);
        ASSERT_EQ(Board("release " + where), "ok");
        QThread::msleep(kSettleMs);
    }

    cXvfbDisplay mDisplay{QStringLiteral(SCREEN_SHOT_PROGRAM), QStringLiteral(X_INPUT_PROGRAM)};
    cConsoleSandbox mSandbox{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
};
} // namespace

// With a password for the administrator the console starts at its login: a wrong password is refused, the right one
// shows the home screen; the surface's screen switches then move the pages and their LEDs follow.
TEST_F(TouchScreenProcessTest, TheConsoleAsksForTheLoginAndItsScreenSwitchesMoveThePages)
{
    StoreAdministratorPassword("mixer7");
    ASSERT_TRUE(mSandbox.StartBoards());
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    // The Processing page is made first, then the login page takes its place.
    ASSERT_TRUE(PageShown(QStringLiteral("mProcessingFormHolder")));
    ASSERT_TRUE(PageShown(QStringLiteral("mLoginFormHolder")));
    Shot("login");

    ASSERT_TRUE(mDisplay.Tap(kLoginButtonX, kLoginButtonY));
    QThread::msleep(kSettleMs);
    Shot("login-keyboard");
    ASSERT_TRUE(mDisplay.Type(QStringLiteral("mixer8")));
    ASSERT_TRUE(mDisplay.Key(QStringLiteral("Return")));
    QThread::msleep(kSettleMs);
    Shot("login-refused");
    EXPECT_EQ(ShownCount(QStringLiteral("mProcessingFormHolder")), 1) << "a wrong password is refused";

    ASSERT_TRUE(mDisplay.Tap(kPopupSecondButtonX, kPopupButtonsY));
    QThread::msleep(kSettleMs);
    ASSERT_TRUE(mDisplay.Tap(kLoginButtonX, kLoginButtonY));
    QThread::msleep(kSettleMs);
    ASSERT_TRUE(mDisplay.Type(QStringLiteral("mixer7")));
    ASSERT_TRUE(mDisplay.Key(QStringLiteral("Return")));
    ASSERT_TRUE(PageShown(QStringLiteral("mProcessingFormHolder"))) << "the right one logs in";
    QThread::msleep(kSettleMs);
    Shot("home");
    EXPECT_TRUE(WaitUntil([this] { return LEDLit(kProcessingLEDMask); }, kPageWaitMs));

    PressSwitch(kMetersSwitchMask);
    ASSERT_TRUE(PageShown(QStringLiteral("mMeteringFormHolder")));
    EXPECT_TRUE(WaitUntil([this] { return LEDLit(kMetersLEDMask) && !LEDLit(kProcessingLEDMask); }, kPageWaitMs));
    QThread::msleep(kSettleMs);
    Shot("meters");
    PressSwitch(kMetersSwitchMask);
    ASSERT_TRUE(PageShown(QStringLiteral("mProcessingFormHolder"))) << "the lit switch returns to Processing";
    EXPECT_TRUE(WaitUntil([this] { return LEDLit(kProcessingLEDMask) && !LEDLit(kMetersLEDMask); }, kPageWaitMs));
    PressSwitch(kSetupSwitchMask);
    ASSERT_TRUE(PageShown(QStringLiteral("mSetupFormHolder")));
    PressSwitch(kSetupSwitchMask);
    ASSERT_TRUE(PageShown(QStringLiteral("mProcessingFormHolder")));

    // Power-down from the home screen: the program stays with the safe-to-power-off screen after its orderly
    // stop, until the power switch (SIGTERM) ends it.
    QThread::msleep(kSettleMs);
    ASSERT_TRUE(mDisplay.Tap(kPowerDownButtonX, kPowerDownButtonY));
    QThread::msleep(kSettleMs);
    Shot("power-down-question");
    ASSERT_TRUE(mDisplay.Tap(kPopupFirstButtonX, kPopupButtonsY));
    const QString marker = mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"));
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(marker); }, kPageWaitMs)) << "the orderly stop has run";
    EXPECT_TRUE(WaitUntil([this] { return mSandbox.EventLog().contains(QStringLiteral(":: System Shutdown\n")); },
                          kPageWaitMs));
    QThread::msleep(kSettleMs);
    Shot("power-off");
    EXPECT_TRUE(mSandbox.Console().IsRunning()) << "the safe-to-power-off screen stays";
    ASSERT_TRUE(mSandbox.StopConsole());
    EXPECT_TRUE(mSandbox.Console().ExitedNormally());
    EXPECT_EQ(mSandbox.Console().ExitCode(), 0) << mSandbox.Console().Lines().join(QLatin1Char('\n')).toStdString();
}

// Without the DSP board the console shows its boot-failure page.
TEST_F(TouchScreenProcessTest, AFailedStartShowsTheBootFailurePage)
{
    ASSERT_TRUE(mSandbox.StartBoards({cConsoleSandbox::kProcessingBoardNode, cConsoleSandbox::kMotorBoardNode}));
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    EXPECT_TRUE(mSandbox.Console().Printed(QStringLiteral("Start-up status: 1")));
    ASSERT_TRUE(PageShown(QStringLiteral("mBootFailureFormHolder")));
    QThread::msleep(kSettleMs);
    Shot("boot-failure");
    EXPECT_EQ(ShownCount(QStringLiteral("mProcessingFormHolder")), 0);
}


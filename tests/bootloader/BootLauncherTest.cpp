/*
 * Builds the boot window over files placed beforehand and checks which of its two screens comes
 * up: firmware update after a clean shutdown, recovery after an unclean one. Each test must write
 * its files before constructing the window, because the choice of screen is already made when the
 * constructor returns. From there the tests click the forms' buttons directly and feed timer
 * events by hand, so ten-second countdowns run without waiting. Requests to quit are read from the
 * fixture's mQuits counter, which shows on which tick or click the program would end.
 */
#include "bootloader/UpdateTestSupport.h"

#include "bootloader/ConfirmResetPopup.h"
#include "bootloader/FailedToBootSuccessfullyForm.h"
#include "bootloader/OruBootloader.h"
#include "bootloader/UpdateFirmwareForm.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>

namespace
{
class BootLauncherTest : public cSandboxTest
{
protected:
    // Delivers one timer event straight to the target, so a countdown step has finished when this
    // returns. The event carries the id the form reported, so a handler that compares ids accepts
    // it. Id 0 is refused because Qt never gives it to a running timer; the assertion leaves only
    // this helper, not the calling test.
    static void Tick(QObject* target, int timerId)
    {
        ASSERT_NE(timerId, 0);
        QTimerEvent event(timerId);
        QCoreApplication::sendEvent(target, &event);
    }

    // Asks the event dispatcher rather than the form, so a timer still running after its id was
    // cleared is found too. It sees timers the object started itself; a QTimer child is registered
    // under its own address and does not count.
    static bool HasTimers(QObject* object)
    {
        return !QAbstractEventDispatcher::instance()->registeredTimers(object).isEmpty();
    }
};

TEST_F(BootLauncherTest, CleanShutdownShowsTheUpdateScreenWithoutDiskCheck)
{
    Write("/home/ubuntu/.shutdown_successful", "");
    OruBootloader window;
    const Ui_OruBootloader& form = window.Form();

    EXPECT_FALSE(Exists("/forcefsck"));
    // The window is never shown, so isVisible() would be false for every child. isHidden() still
    // tells which screen was explicitly hidden.
    EXPECT_TRUE(form.mFailedToBootForm->isHidden());
    EXPECT_FALSE(form.mUpdateFirmwareForm->isHidden());
    EXPECT_TRUE(form.mUpdateFirmwareForm->PollTimer()->isActive());
    EXPECT_EQ(form.mFailedToBootForm->CountDownTimerId(), 0);
    EXPECT_EQ(form.mVersionLabel->text(), QStringLiteral("Bootloader Version 1.1"));
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("OruBootloader"));
    EXPECT_TRUE(Exists("/home/ubuntu/.shutdown_successful"));
}

TEST_F(BootLauncherTest, UncleanShutdownAsksForDiskCheckAndCountsDown)
{
    // No clean-shutdown marker is written here, which selects the recovery screen. The old text in
    // the request file lets the size check below prove that the file was written anew and empty.
    Write("/forcefsck", "left from an earlier start");
    OruBootloader window;
    const Ui_cFailedToBootSuccessfullyForm& form = window.Form().mFailedToBootForm->Form();

    EXPECT_TRUE(Exists("/forcefsck"));
    EXPECT_EQ(QFileInfo(Path("/forcefsck")).size(), 0);
    EXPECT_TRUE(window.Form().mUpdateFirmwareForm->isHidden());
    EXPECT_FALSE(window.Form().mFailedToBootForm->isHidden());
    EXPECT_FALSE(window.Form().mUpdateFirmwareForm->PollTimer()->isActive());
    EXPECT_EQ(form.mStatusLabel->text(),
              QStringLiteral("Tarvo not shut down correctly\nA disk check will be performed on the next boot"));
    EXPECT_EQ(form.mCountDownLabel->text(), QStringLiteral("Tarvo will start in\n10 seconds"));
    EXPECT_FALSE(form.mTryAgainButton->isHidden());
    EXPECT_FALSE(form.mAdvancedButton->isHidden());
    // The casts give the braced list one element type; with four pointers of mixed classes the
    // loop would not compile.
    for (QWidget* advanced : {static_cast<QWidget*>(form.mUpdateFirmwareButton),
                              static_cast<QWidget*>(form.mResetMixerButton),
                              static_cast<QWidget*>(form.mCancelButton), static_cast<QWidget*>(form.mWarningLabel)})
    {
        EXPECT_TRUE(advanced->isHidden()) << qPrintable(advanced->objectName());
    }
    EXPECT_TRUE(HasTimers(window.Form().mFailedToBootForm));
}

TEST_F(BootLauncherTest, WithoutTouchTheProgramQuitsAfterTenSeconds)
{
    OruBootloader window;
    cFailedToBootSuccessfullyForm* screen = window.Form().mFailedToBootForm;
    const int timer = screen->CountDownTimerId();
    // The label starts at 10, so nine ticks show 9 down to 1 without quitting and the tenth quits.
    // The same timer id serves throughout, so the countdown has to be one repeating timer.
    for (int left = 9; left >= 1; --left)
    {
        Tick(screen, timer);
        EXPECT_EQ(screen->Form().mCountDownLabel->text(),
                  QStringLiteral("Tarvo will start in\n%1 seconds").arg(left));
        EXPECT_EQ(mQuits.Count(), 0) << left;
    }
    Tick(screen, timer);
    EXPECT_EQ(mQuits.Count(), 1);
}

TEST_F(BootLauncherTest, AdvancedThenMainMenuLeavesNoCountDown)
{
    OruBootloader window;
    cFailedToBootSuccessfullyForm* screen = window.Form().mFailedToBootForm;
    const Ui_cFailedToBootSuccessfullyForm& form = screen->Form();

    form.mAdvancedButton->click();
    EXPECT_EQ(form.mStatusLabel->text(), QStringLiteral("Advanced Options"));
    // Opening the advanced options stops the countdown, so the program cannot quit while the user
    // is choosing.
    EXPECT_FALSE(HasTimers(screen));
    EXPECT_TRUE(form.mCountDownLabel->isHidden());
    EXPECT_TRUE(form.mTryAgainButton->isHidden());
    EXPECT_FALSE(form.mUpdateFirmwareButton->isHidden());
    EXPECT_FALSE(form.mResetMixerButton->isHidden());
    EXPECT_FALSE(form.mCancelButton->isHidden());
    EXPECT_FALSE(form.mWarningLabel->isHidden());
    EXPECT_EQ(form.mWarningLabel->text(), QStringLiteral("Current Settings\nWill Be Deleted"));

    form.mCancelButton->click();
    EXPECT_EQ(form.mStatusLabel->text(), QStringLiteral("Tarvo not shut down correctly"));
    EXPECT_FALSE(form.mTryAgainButton->isHidden());
    EXPECT_FALSE(form.mAdvancedButton->isHidden());
    EXPECT_TRUE(form.mCancelButton->isHidden());
    // Going back does not restart the countdown: from here only the try-again button quits.
    EXPECT_TRUE(form.mCountDownLabel->isHidden());
    EXPECT_FALSE(HasTimers(screen));
    EXPECT_EQ(mQuits.Count(), 0);

    form.mTryAgainButton->click();
    EXPECT_EQ(mQuits.Count(), 1);
}

TEST_F(BootLauncherTest, UpdateFirmwareLeavesTheRecoveryScreenForGood)
{
    OruBootloader window;
    const Ui_OruBootloader& form = window.Form();
    form.mFailedToBootForm->Form().mAdvancedButton->click();
    form.mFailedToBootForm->Form().mUpdateFirmwareButton->click();
    EXPECT_TRUE(form.mFailedToBootForm->isHidden());
    EXPECT_FALSE(form.mUpdateFirmwareForm->isHidden());
    EXPECT_TRUE(form.mUpdateFirmwareForm->PollTimer()->isActive());
}

TEST_F(BootLauncherTest, SettingsResetDeletesTheDataFolderAndRestarts)
{
    Write("/home/ubuntu/Data/Preferences.txt", "x");
    Write("/home/ubuntu/Data/QtLibraries/libQtCore.so.4", "x");
    // The hidden file makes the difference visible: the reset removes Show.dat beside it but
    // leaves .hidden, and so its folders, in place. QtLibraries holds only a visible file and goes
    // completely.
    Write("/home/ubuntu/Data/Shows/Kept/.hidden", "x");
    Write("/home/ubuntu/Data/Shows/Kept/Show.dat", "x");
    Write("/home/ubuntu/PersistentData/FirmwareHistory.dat", "1.63");
    OruBootloader window;
    cFailedToBootSuccessfullyForm* screen = window.Form().mFailedToBootForm;
    cConfirmResetPopup* popup = screen->Popup();
    EXPECT_TRUE(popup->isHidden());

    screen->Form().mAdvancedButton->click();
    screen->Form().mResetMixerButton->click();
    EXPECT_FALSE(popup->isHidden());
    EXPECT_EQ(popup->geometry(), QRect(0, 150, 800, 250));
    popup->Form().mCancelButton->click();
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(Exists("/home/ubuntu/Data/Preferences.txt"));

    // Cancelling the popup returns to the advanced options, so the reset button works again
    // without another press of the advanced button.
    screen->Form().mResetMixerButton->click();
    popup->Form().mConfirmResetButton->click();
    EXPECT_FALSE(Exists("/home/ubuntu/Data/Preferences.txt"));
    EXPECT_FALSE(Exists("/home/ubuntu/Data/QtLibraries"));
    EXPECT_FALSE(Exists("/home/ubuntu/Data/Shows/Kept/Show.dat"));
    EXPECT_TRUE(Exists("/home/ubuntu/Data/Shows/Kept/.hidden"));
    EXPECT_TRUE(Exists("/home/ubuntu/PersistentData/FirmwareHistory.dat"));
    // With both buttons gone, the restart countdown can be neither cancelled nor confirmed a
    // second time.
    EXPECT_TRUE(popup->Form().mConfirmResetButton->isHidden());
    EXPECT_TRUE(popup->Form().mCancelButton->isHidden());
    EXPECT_EQ(popup->Form().mConfirmLabel->text(), QStringLiteral("Tarvo Settings Reset"));
    EXPECT_EQ(popup->Form().mCountdownLabel->text(), QStringLiteral("Tarvo will restart in\n10 seconds"));

    // Read after confirming, since it is the confirmation that starts this countdown.
    const int timer = popup->CountDownTimerId();
    for (int left = 9; left >= 1; --left)
    {
        Tick(popup, timer);
        EXPECT_EQ(popup->Form().mCountdownLabel->text(), QStringLiteral("Tarvo will restart in\n%1 seconds").arg(left));
    }
    EXPECT_EQ(mQuits.Count(), 0);
    Tick(popup, timer);
    EXPECT_EQ(mQuits.Count(), 1);
    // The last tick also stops the popup's timer, so the quit is not requested again.
    EXPECT_FALSE(HasTimers(popup));
}

TEST_F(BootLauncherTest, SettingsResetWithoutDataFolderStillRestarts)
{
    // Makes sure the folder is absent, even if the fixture created it, so the reset has nothing to
    // delete and must still reach its countdown.
    QDir(Path("/home/ubuntu/Data")).removeRecursively();
    OruBootloader window;
    cConfirmResetPopup* popup = window.Form().mFailedToBootForm->Popup();
    popup->ConfirmButtonPressed();
    EXPECT_EQ(popup->Form().mConfirmLabel->text(), QStringLiteral("Tarvo Settings Reset"));
    EXPECT_NE(popup->CountDownTimerId(), 0);
}
} // namespace

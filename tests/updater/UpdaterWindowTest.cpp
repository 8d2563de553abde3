#include "updater/UpdaterTestSupport.h"

#include "updater/ImageWidget.h"
#include "updater/OruUpdater.h"
#include "updater/OruUpdaterForm.h"
#include "updater/UpdateThread.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace
{
class UpdaterWindowTest : public cUpdaterTest
{
};

TEST_F(UpdaterWindowTest, RightAfterStartNothingIsOffered)
{
    cOruUpdater window;
    const Ui_OruUpdater& form = window.Form();
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("OruUpdater"));
    EXPECT_TRUE(window.PollTimer()->isActive());
    EXPECT_EQ(window.PollTimer()->interval(), 1000);
    EXPECT_FALSE(form.mUpdateButton->isEnabled());
    EXPECT_TRUE(form.mRebootButton->isHidden());
    EXPECT_TRUE(form.mCancelButton->isEnabled());
    EXPECT_TRUE(form.mStatusLabel->text().isEmpty());
    EXPECT_EQ(form.mVersionLabel->text(), QStringLiteral("Version 1.6"));
    for (int row = 0; row < kRowCount; ++row)
    {
        EXPECT_TRUE(form.Row(row).mName->isHidden()) << row;
        EXPECT_TRUE(form.Row(row).mStatus->isHidden()) << row;
    }
    for (int row : {kRowMainFirmware, kRowFaderBoard, kRowDSPBoard, kRowProcessingBoard})
    {
        EXPECT_EQ(form.Row(row).mNewVersion->text(), QStringLiteral("-")) << row;
    }
    EXPECT_TRUE(CommandLines().isEmpty());
}

TEST_F(UpdaterWindowTest, EachSignalWritesIntoItsOwnRow)
{
    cOruUpdater window;
    cUpdateThread* thread = window.UpdateThread();
    const Ui_OruUpdater& form = window.Form();

    emit thread->BeginningLibraryUpdate();
    EXPECT_EQ(form.mFactoryLibrariesOldVersionLabel->text(), QStringLiteral("Updating"));
    emit thread->LibraryUpdated(true);
    EXPECT_EQ(form.mFactoryLibrariesOldVersionLabel->text(), QStringLiteral("Updated successfully"));
    emit thread->BeginningProcessingBoardUpdate();
    emit thread->ProcessingBoardUpdated(false);
    EXPECT_EQ(form.mProcessingBoardOldVersionLabel->text(), QStringLiteral("Update failed"));
    EXPECT_EQ(form.mFactoryLibrariesOldVersionLabel->text(), QStringLiteral("Updated successfully"));

    emit thread->BeginningOperatingSystemUpdate();
    EXPECT_EQ(form.mOperatingSystemOldVersionLabel->text(), QStringLiteral("Updating"));
    for (int step = 0; step < 7; ++step)
    {
        emit thread->OperatingSystemUpdating();
        EXPECT_EQ(form.mOperatingSystemOldVersionLabel->text(), QStringLiteral("%1%").arg(step * 10));
    }
    emit thread->OperatingSystemUpdated(true);
    EXPECT_EQ(form.mOperatingSystemOldVersionLabel->text(), QStringLiteral("Updated successfully"));
}

TEST_F(UpdaterWindowTest, AFailedUpdateLeavesNoButtonButStillMarksAReboot)
{
    Write("/home/ubuntu/.reboot_required", "kept content");
    cOruUpdater window;
    const Ui_OruUpdater& form = window.Form();
    form.mUpdateButton->setEnabled(true);
    window.UpdateFinished(false);
    EXPECT_EQ(form.mStatusLabel->text(), QStringLiteral("Firmware update failed"));
    EXPECT_TRUE(form.mRebootButton->isHidden());
    EXPECT_FALSE(form.mUpdateButton->isHidden());
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/.reboot_required")), QByteArray("kept content"));
    EXPECT_EQ(CommandLines(), QStringList{QStringLiteral("sync")});
}

TEST_F(UpdaterWindowTest, CancelAndRebootOnlyEndTheProgram)
{
    cOruUpdater window;
    window.Form().mCancelButton->click();
    EXPECT_EQ(mQuits.Count(), 1);
    window.UpdateFinished(true);
    EXPECT_FALSE(window.Form().mRebootButton->isHidden());
    EXPECT_TRUE(window.Form().mUpdateButton->isHidden());
    EXPECT_TRUE(window.Form().mCancelButton->isHidden());
    EXPECT_EQ(window.Form().mStatusLabel->text(),
              QStringLiteral("Firmware updated successfully. Press Reboot to continue."));
    EXPECT_TRUE(Exists("/home/ubuntu/.reboot_required"));
    window.Form().mRebootButton->click();
    EXPECT_EQ(mQuits.Count(), 2);
    EXPECT_EQ(CommandLines(), QStringList{QStringLiteral("sync")});
}

// A processing board that holds the first firmware packet until the test lets it go.
class cHeldBoard : public cFlashingBoardSimulator
{
public:
    cHeldBoard()
        : cFlashingBoardSimulator(QByteArray("Version3.12"))
        , mAttachment(QStringLiteral("/dev/kiv_usb_proc"), this)
    {
    }

    sBoardAnswer HandleFrame(const QByteArray& frame) override
    {
        if (frame.size() > 2 && static_cast<std::uint8_t>(frame[2]) == kCommandFirmware)
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mEntered = true;
            mChanged.notify_all();
            mChanged.wait(lock, [this] { return mReleased; });
        }
        return cFlashingBoardSimulator::HandleFrame(frame);
    }

    void WaitUntilEntered()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mEntered; });
    }

    void Release()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReleased = true;
        mChanged.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mEntered = false;
    bool mReleased = false;
    cBoardAttachment mAttachment;
};

TEST_F(UpdaterWindowTest, TheWindowCannotBeClosedWhileTheUpdateRuns)
{
    Write("/home/ubuntu/.usbpresent", "");
    WriteProgram("Oru-ProcessingBoard.bin", "image");
    WriteProgram("Oru-ProcessingBoardVersion", "Version3.13");
    SealPackage();
    cHeldBoard board;
    cOruUpdater window;
    // The end of the run is also noted under a standard mutex, so that the race checker, which does not see
    // QThread::wait(), sees the thread's work ordered before the checks below.
    std::mutex finishedMutex;
    bool finished = false;
    QObject::connect(window.UpdateThread(), &cUpdateThread::UpdateFinished, [&](bool) {
        std::lock_guard<std::mutex> lock(finishedMutex);
        finished = true;
    });
    window.show();
    window.TimerFired();
    ASSERT_TRUE(window.Form().mUpdateButton->isEnabled());
    window.Form().mUpdateButton->click();
    EXPECT_FALSE(window.PollTimer()->isActive());
    EXPECT_FALSE(window.Form().mCancelButton->isEnabled());
    EXPECT_EQ(window.Form().mStatusLabel->text(),
              QStringLiteral("Firmware updating, please wait. Do not reboot or power off."));
    EXPECT_TRUE(window.Form().mOldVersionLabel->text().isEmpty());
    EXPECT_TRUE(window.Form().mProcessingBoardStatus->isHidden());

    board.WaitUntilEntered();
    EXPECT_FALSE(window.close());
    window.reject();
    EXPECT_TRUE(window.isVisible());

    board.Release();
    ASSERT_TRUE(window.UpdateThread()->wait(10000));
    {
        std::lock_guard<std::mutex> lock(finishedMutex);
        EXPECT_TRUE(finished);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Form().mProcessingBoardOldVersionLabel->text(), QStringLiteral("Updated successfully"));
    EXPECT_EQ(window.Form().mStatusLabel->text(),
              QStringLiteral("Firmware updated successfully. Press Reboot to continue."));
    EXPECT_TRUE(Exists("/home/ubuntu/.reboot_required"));
    EXPECT_TRUE(Exists("/home/ubuntu/.shutdown_successful"));
    EXPECT_TRUE(board.ImageComplete());
    EXPECT_TRUE(window.close());
}
} // namespace

/*
 * Drives cUpdateFirmwareForm against a sandbox in which the USB stick, its marker file and the
 * update marker are ordinary files and folders. Tests lay out a stick, call TimerEvent() and
 * CloseTimerEvent() directly instead of waiting for the timers, and then read the label, the
 * Cancel button, the timers and the disk. A valid updater makes a poll write the update marker and
 * start the close timer; the quit itself comes from CloseTimerEvent() and is counted by mQuits
 * instead of ending the test program.
 */
#include "bootloader/UpdateTestSupport.h"

#include "bootloader/UpdateFirmwareForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace
{
const char* const kUSBPresent = "/home/ubuntu/.usbpresent";
const char* const kUpdater = "/mnt/usb-storage/BramlowTarvo/Firmware/Updater/Oru-Updater";
const char* const kChecksum = "/mnt/usb-storage/BramlowTarvo/Firmware/Updater/checksum";
const char* const kPerformUpdate = "/home/ubuntu/.perform_update";
const QByteArray kProgram = QByteArray(3000, 'u') + "end of the updater";

const QString kInsert = QStringLiteral("Insert USB key to update firmware");
const QString kNotFound = QStringLiteral("USB key present, but firmware not found");
const QString kInvalid = QStringLiteral("Invalid firmware found, please recopy");
const QString kValid = QStringLiteral("Valid firmware updater found\nplease wait for the update procedure to begin");

class UpdateFirmwareFormTest : public cSandboxTest
{
protected:
    void ValidStick()
    {
        Write(kUSBPresent, "");
        Write(kUpdater, kProgram);
        Write(kChecksum, Md5Hex(kProgram) + "  Oru-Updater\n");
    }

    void Remove(const char* consolePath)
    {
        const QString path = Path(consolePath);
        if (QFileInfo(path).isDir())
        {
            QDir(path).removeRecursively();
        }
        else
        {
            // A path that does not exist also lands here; the failed removal is ignored, so
            // callers may remove things that were never made.
            QFile::remove(path);
        }
    }

    // Constructed after the base class's mRoot and mQuits and destroyed before them, so the
    // sandbox and the quit handler are in place for the form's whole life.
    cUpdateFirmwareForm mForm;
};

TEST_F(UpdateFirmwareFormTest, EachPollTellsWhatTheStickHolds)
{
    struct sCase
    {
        const char* mName;
        std::function<void()> mChange; // applied to a valid stick
        QString mLabel;
    };
    const sCase cases[] = {
        {"valid, checksum-tool line", [] {}, kValid},
        {"valid, bare digest", [this] { Write(kChecksum, Md5Hex(kProgram)); }, kValid},
        {"no USB marker", [this] { Remove(kUSBPresent); }, kInsert},
        {"no package folder", [this] { Remove("/mnt/usb-storage/BramlowTarvo/Firmware"); }, kNotFound},
        {"no updater folder", [this] { Remove("/mnt/usb-storage/BramlowTarvo/Firmware/Updater"); }, kNotFound},
        {"no checksum file", [this] { Remove(kChecksum); }, kNotFound},
        {"no updater program", [this] { Remove(kUpdater); }, kNotFound},
        {"wrong digest", [this] { Write(kChecksum, Md5Hex("something else")); }, kInvalid},
        {"upper-case digest", [this] { Write(kChecksum, Md5Hex(kProgram).toUpper()); }, kInvalid},
        {"short checksum", [this] { Write(kChecksum, Md5Hex(kProgram).left(31)); }, kInvalid},
        {"changed program", [this] { Write(kUpdater, kProgram + "!"); }, kInvalid},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The update marker lies outside the stick's folder, so it needs its own removal, or a
        // valid row would leave it for the next; ValidStick() then restores the USB marker.
        QDir(Path("/mnt/usb-storage")).removeRecursively();
        Remove(kPerformUpdate);
        ValidStick();
        c.mChange();
        // A new form for each row, because the close timer of an earlier valid row would still be
        // there.
        cUpdateFirmwareForm form;
        form.TimerEvent();
        EXPECT_EQ(form.Form().mMainLabel->text(), c.mLabel);
        const bool valid = c.mLabel == kValid;
        // isHidden() tells whether the button was hidden explicitly, so it works although the form
        // is never shown; isVisible() would be false in every row.
        EXPECT_EQ(form.Form().mCancelButton->isHidden(), valid);
        EXPECT_EQ(Exists(kPerformUpdate), valid);
        EXPECT_EQ(form.CloseTimer() != nullptr, valid);
    }
    EXPECT_EQ(mQuits.Count(), 0);
}

TEST_F(UpdateFirmwareFormTest, FirstPollRunsOneSecondAfterTheScreenIsShown)
{
    ValidStick();
    EXPECT_EQ(mForm.Form().mMainLabel->text(), kInsert);
    EXPECT_FALSE(mForm.PollTimer()->isActive());
    mForm.FindFirmware();
    EXPECT_TRUE(mForm.PollTimer()->isActive());
    EXPECT_EQ(mForm.PollTimer()->interval(), 1000);
    EXPECT_FALSE(mForm.PollTimer()->isSingleShot());
    EXPECT_EQ(mForm.Form().mMainLabel->text(), kInsert);
    EXPECT_FALSE(Exists(kPerformUpdate));
}

TEST_F(UpdateFirmwareFormTest, AValidUpdaterQuitsFiveSecondsLaterWhateverFollows)
{
    ValidStick();
    mForm.FindFirmware();
    mForm.TimerEvent();
    QTimer* close = mForm.CloseTimer();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isActive());
    EXPECT_TRUE(close->isSingleShot());
    EXPECT_EQ(close->interval(), 5000);

    // Pulling the stick resets the screen only: the close timer and the update marker stay, so the
    // quit still comes.
    Remove(kUSBPresent);
    mForm.TimerEvent();
    EXPECT_EQ(mForm.Form().mMainLabel->text(), kInsert);
    EXPECT_FALSE(mForm.Form().mCancelButton->isHidden());
    EXPECT_TRUE(close->isActive());
    EXPECT_TRUE(Exists(kPerformUpdate));
    EXPECT_TRUE(mForm.PollTimer()->isActive());

    EXPECT_EQ(mQuits.Count(), 0);
    mForm.CloseTimerEvent();
    EXPECT_EQ(mQuits.Count(), 1);
}

TEST_F(UpdateFirmwareFormTest, AnExistingUpdateMarkerIsLeftUntouched)
{
    ValidStick();
    // The content shows whether a poll rewrote the file, which a check for existence could not.
    Write(kPerformUpdate, "kept");
    mForm.TimerEvent();
    EXPECT_EQ(TestFiles::Read(Path(kPerformUpdate)), QByteArray("kept"));
    Write(kChecksum, Md5Hex("other"));
    mForm.TimerEvent();
    EXPECT_EQ(mForm.Form().mMainLabel->text(), kInvalid);
    EXPECT_EQ(TestFiles::Read(Path(kPerformUpdate)), QByteArray("kept"));
}

TEST_F(UpdateFirmwareFormTest, CancelQuitsAtOnce)
{
    mForm.Form().mCancelButton->click();
    EXPECT_EQ(mQuits.Count(), 1);
}
} // namespace

/*
 * Shows the updater's window and reports an update's progress in it. The constructor reads the
 * installed versions from files and from the boards, hides the rows and starts a timer that polls
 * through TimerFired. Pressing Update stops the polling and starts the update thread, whose
 * signals come back to slots that write into the row of the item concerned. UpdateFinished ends
 * the sequence with a message, a marker file and a sync. While the thread runs, the window refuses
 * to close.
 */
#include "updater/OruUpdater.h"

#include "updater/ImageWidget.h"
#include "updater/OruUpdaterForm.h"
#include "updater/USBVersionInterrogator.h"
#include "updater/UpdatePackage.h"
#include "updater/UpdateThread.h"

#include "bootloader/Shared/FolderTree.h"
#include "bootloader/Shared/LabelPalette.h"
#include "bootloader/Shared/MarkerFile.h"
#include "bootloader/Shared/ProgramExit.h"
#include "bootloader/Shared/ProgramFonts.h"

#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace
{
const char* const kVersion = "Version 1.6";

// The interrogator lives only for this one question and is destroyed before the caller goes on, so
// the boards are asked one at a time.
QString AskBoard(const char* nodePath)
{
    cUSBVersionInterrogator query(QString::fromLatin1(nodePath));
    return query.GetVersion();
}
} // namespace

// A file that cannot be opened gives an empty string, the same as an empty file. Text after the
// first zero byte is dropped, but line ends are kept: the bytes "1.2\n", zero, "x" give "1.2\n".
QString cOruUpdater::ReadVersionFile(const QString& consolePath)
{
    QFile file(cSystemRoot::Path(consolePath));
    if (!file.open(QIODevice::ReadOnly))
    {
        return QString();
    }
    const QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}

cOruUpdater::cOruUpdater(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_OruUpdater)
{
    // The pictures are compiled into the library; a static library needs them registered by name.
    Q_INIT_RESOURCE(UpdaterPictures);
    // Installed before setupUi builds the widgets and before the fonts below are made.
    cProgramFonts::InstallSubstitutions();
    ui->setupUi(this);

    // The console has a touch screen: no mouse pointer is ever shown.
    QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));

    // These objects, like the timer and the thread further down, have no Qt parent to delete them;
    // the destructor does it.
    mBackgroundPixmap = new QPixmap(QStringLiteral(":/Images/Updater background.bmp"));
    mTickPixmap = new QPixmap(QStringLiteral(":/Images/tick.png"));
    mLabelFont = new QFont(cProgramFonts::SwissFont(12));
    mHeaderFont = new QFont(cProgramFonts::SwissFont(16, QFont::Bold));

    mTimer = new QTimer();
    mTimer->setInterval(kPollIntervalMs);
    mTimer->setSingleShot(false);
    // Only the object is made here; the thread itself starts in UpdateButtonPressed.
    mUpdateThread = new cUpdateThread();
    mOperatingSystemUpdateStep = 0;

    ui->mStatusLabel->setFont(*mLabelFont);
    ui->mVersionLabel->setFont(*mLabelFont);
    const QPalette versionPalette = ui->mVersionLabel->palette();
    ui->mVersionLabel->setPalette(cLabelPalette::Make(versionPalette, Qt::white, versionPalette.color(QPalette::Text)));
    ui->mVersionLabel->setText(tr(kVersion));
    ui->mStatusLabel->setText(QString());

    for (int row = 0; row < kRowCount; ++row)
    {
        const sUpdaterRowWidgets widgets = ui->Row(row);
        widgets.mName->setFont(*mLabelFont);
        widgets.mOldVersion->setFont(*mLabelFont);
        widgets.mNewVersion->setFont(*mLabelFont);
    }
    ui->mFirmwareLabel->setFont(*mHeaderFont);
    ui->mOldVersionLabel->setFont(*mHeaderFont);
    ui->mNewVersionLabel->setFont(*mHeaderFont);

    // The window opens with Update disabled. Reboot takes the place of the other two buttons when
    // UpdateFinished reports success.
    ui->mUpdateButton->setEnabled(false);
    ui->mRebootButton->hide();

    // The installed versions are read once, so they describe the console as it was when the window
    // was built. A missing file simply leaves its version empty.
    mCurrentMainFirmwareVersion = ReadVersionFile(QStringLiteral("/home/ubuntu/PersistentData/FirmwareHistory.dat"));
    mCurrentFactoryShowsVersion =
        ReadVersionFile(QStringLiteral("/home/ubuntu/PersistentData/Shows/Factory/Version.txt"));
    mCurrentHelpVersion = ReadVersionFile(QStringLiteral("/home/ubuntu/Help/Version.txt"));
    mCurrentFactoryLibrariesVersion =
        ReadVersionFile(QStringLiteral("/home/ubuntu/PersistentData/Libraries/Factory/Version.txt"));
    mCurrentBootloaderVersion = ReadVersionFile(QStringLiteral("/home/ubuntu/Oru-BootloaderVersion"));
    mCurrentOperatingSystemVersion = ReadVersionFile(QStringLiteral("/home/ubuntu/.Version"));

    // The three queries run in the constructor itself, so the window cannot appear until they have
    // returned.
    mCurrentDSPBoardVersion = AskBoard(UpdatePackage::kDSPBoardNode);
    mCurrentProcessingBoardVersion = AskBoard(UpdatePackage::kProcessingBoardNode);
    mCurrentFaderBoardVersion = AskBoard(UpdatePackage::kMotorFaderBoardNode);

    for (int row : {kRowMainFirmware, kRowFaderBoard, kRowDSPBoard, kRowProcessingBoard})
    {
        ui->Row(row).mNewVersion->setText(QStringLiteral("-"));
    }
    HideAllRows();

    connect(ui->mUpdateButton, &QPushButton::clicked, this, &cOruUpdater::UpdateButtonPressed);
    connect(ui->mCancelButton, &QPushButton::clicked, this, &cOruUpdater::CancelButtonPressed);
    connect(ui->mRebootButton, &QPushButton::clicked, this, &cOruUpdater::RebootButtonPressed);
    ConnectThread();
    connect(mTimer, &QTimer::timeout, this, &cOruUpdater::TimerFired);

    // Started last, so the first timeout, one interval later, finds the rows, versions and
    // connections ready.
    mTimer->start();
}

// The default connection type queues a signal emitted on another thread to the thread this window
// lives in. The slots can therefore touch widgets without locks, but they run only while that
// thread's event loop does.
void cOruUpdater::ConnectThread()
{
    cUpdateThread* thread = mUpdateThread;
    connect(thread, &cUpdateThread::BeginningMainFirmwareUpdate, this, &cOruUpdater::BeginningMainFirmwareUpdate);
    connect(thread, &cUpdateThread::BeginningDSPBoardUpdate, this, &cOruUpdater::BeginningDSPBoardUpdate);
    connect(thread, &cUpdateThread::BeginningProcessingBoardUpdate, this,
            &cOruUpdater::BeginningProcessingBoardUpdate);
    connect(thread, &cUpdateThread::BeginningFaderBoardUpdate, this, &cOruUpdater::BeginningFaderBoardUpdate);
    connect(thread, &cUpdateThread::BeginningHelpUpdate, this, &cOruUpdater::BeginningHelpUpdate);
    connect(thread, &cUpdateThread::BeginningTranslationsUpdate, this, &cOruUpdater::BeginningTranslationsUpdate);
    connect(thread, &cUpdateThread::BeginningFactoryShowUpdate, this, &cOruUpdater::BeginningFactoryShowUpdate);
    // Signal and slot names do not always match: the thread says Library where the window says
    // Libraries, and the next slot but one says Operation for Operating.
    connect(thread, &cUpdateThread::BeginningLibraryUpdate, this, &cOruUpdater::BeginningLibrariesUpdate);
    connect(thread, &cUpdateThread::BeginningBootloaderUpdate, this, &cOruUpdater::BeginningBootloaderUpdate);
    connect(thread, &cUpdateThread::BeginningOperatingSystemUpdate, this,
            &cOruUpdater::BeginningOperationSystemUpdate);
    connect(thread, &cUpdateThread::MainFirmwareUpdated, this, &cOruUpdater::MainFirmwareUpdated);
    connect(thread, &cUpdateThread::ProcessingBoardUpdated, this, &cOruUpdater::ProcessingBoardUpdated);
    connect(thread, &cUpdateThread::DSPBoardUpdated, this, &cOruUpdater::DSPBoardUpdated);
    connect(thread, &cUpdateThread::FaderBoardUpdated, this, &cOruUpdater::FaderBoardUpdated);
    connect(thread, &cUpdateThread::HelpUpdated, this, &cOruUpdater::HelpUpdated);
    connect(thread, &cUpdateThread::TranslationsUpdated, this, &cOruUpdater::TranslationsUpdated);
    connect(thread, &cUpdateThread::FactoryShowsUpdated, this, &cOruUpdater::FactoryShowsUpdated);
    connect(thread, &cUpdateThread::LibraryUpdated, this, &cOruUpdater::LibrariesUpdated);
    connect(thread, &cUpdateThread::BootloaderUpdated, this, &cOruUpdater::BootloaderUpdated);
    connect(thread, &cUpdateThread::OperatingSystemUpdated, this, &cOruUpdater::OperatingSystemUpdated);
    connect(thread, &cUpdateThread::UpdateFinished, this, &cOruUpdater::UpdateFinished);
    // OperatingSystemUpdating is a progress step and carries no result; OperatingSystemUpdated,
    // connected above, reports the outcome. The names are easily confused.
    connect(thread, &cUpdateThread::OperatingSystemUpdating, this, &cOruUpdater::OperatingSystemUpdating);
}

cOruUpdater::~cOruUpdater()
{
    // The thread object must outlive its thread: a window torn down during an update waits for the end.
    mUpdateThread->Join();
    // Qt keeps override cursors on a stack, so this takes off the blank one the constructor
    // pushed.
    QApplication::restoreOverrideCursor();
    delete mBackgroundPixmap;
    delete mTickPixmap;
    delete mLabelFont;
    delete mHeaderFont;
    delete mTimer;
    delete mUpdateThread;
    delete ui;
}

void cOruUpdater::DeleteDirectory(const QString& path)
{
    cFolderTree::DeleteDirectory(path);
}

bool cOruUpdater::CopyDirectory(const QString& source, const QString& target)
{
    return cFolderTree::CopyDirectory(source, target);
}

bool cOruUpdater::UpdateRunning() const
{
    return mUpdateThread->isRunning();
}

void cOruUpdater::HideAllRows()
{
    for (int row = 0; row < kRowCount; ++row)
    {
        ui->SetRowVisible(row, false);
    }
}

// Turns the version table into a progress table: once its texts are cleared, the old-version
// column carries each item's state. The column headings are emptied too, since they no longer fit
// the content.
void cOruUpdater::UpdateButtonPressed()
{
    // Polling stops first, so that TimerFired is not called again to work on rows that now show
    // progress.
    mTimer->stop();
    // With both buttons disabled, a second press cannot start the thread again and Cancel cannot
    // quit the program in the middle of an update.
    ui->mUpdateButton->setEnabled(false);
    ui->mCancelButton->setEnabled(false);
    for (int row = 0; row < kRowCount; ++row)
    {
        const sUpdaterRowWidgets widgets = ui->Row(row);
        widgets.mOldVersion->setText(QString());
        widgets.mNewVersion->setText(QString());
        widgets.mStatus->hide();
    }
    ui->mOldVersionLabel->setText(QString());
    ui->mNewVersionLabel->setText(QString());
    ui->mStatusLabel->setText(tr("Firmware updating, please wait. Do not reboot or power off."));
    // Started after the table is cleared, so no progress text can be wiped by the loop above.
    mUpdateThread->start();
}

void cOruUpdater::CancelButtonPressed()
{
    cProgramExit::Quit();
}

// Gives no reboot command itself; it only ends the program. The reboot marker was already written
// by UpdateFinished.
void cOruUpdater::RebootButtonPressed()
{
    cProgramExit::Quit();
}

void cOruUpdater::ShowItemStarting(int row)
{
    ui->Row(row).mOldVersion->setText(tr("Updating"));
}

// Replaces whatever ShowItemStarting or the operating system's percentage left in the same column.
void cOruUpdater::ShowItemResult(int row, bool success)
{
    ui->Row(row).mOldVersion->setText(success ? tr("Updated successfully") : tr("Update failed"));
}

// Each pair of slots below must name the same row, or an item's result would appear beside another
// item and its own row would stay at "Updating".
void cOruUpdater::BeginningMainFirmwareUpdate() { ShowItemStarting(kRowMainFirmware); }
void cOruUpdater::MainFirmwareUpdated(bool Success) { ShowItemResult(kRowMainFirmware, Success); }
void cOruUpdater::BeginningProcessingBoardUpdate() { ShowItemStarting(kRowProcessingBoard); }
void cOruUpdater::ProcessingBoardUpdated(bool Success) { ShowItemResult(kRowProcessingBoard, Success); }
void cOruUpdater::BeginningDSPBoardUpdate() { ShowItemStarting(kRowDSPBoard); }
void cOruUpdater::DSPBoardUpdated(bool Success) { ShowItemResult(kRowDSPBoard, Success); }
void cOruUpdater::BeginningFaderBoardUpdate() { ShowItemStarting(kRowFaderBoard); }
void cOruUpdater::FaderBoardUpdated(bool Success) { ShowItemResult(kRowFaderBoard, Success); }
void cOruUpdater::BeginningHelpUpdate() { ShowItemStarting(kRowHelp); }
void cOruUpdater::HelpUpdated(bool Success) { ShowItemResult(kRowHelp, Success); }
void cOruUpdater::BeginningTranslationsUpdate() { ShowItemStarting(kRowTranslations); }
void cOruUpdater::TranslationsUpdated(bool Success) { ShowItemResult(kRowTranslations, Success); }
void cOruUpdater::BeginningFactoryShowUpdate() { ShowItemStarting(kRowFactoryShows); }
void cOruUpdater::FactoryShowsUpdated(bool Success) { ShowItemResult(kRowFactoryShows, Success); }
void cOruUpdater::BeginningBootloaderUpdate() { ShowItemStarting(kRowBootloader); }
void cOruUpdater::BootloaderUpdated(bool Success) { ShowItemResult(kRowBootloader, Success); }
void cOruUpdater::BeginningLibrariesUpdate() { ShowItemStarting(kRowFactoryLibraries); }
void cOruUpdater::LibrariesUpdated(bool Success) { ShowItemResult(kRowFactoryLibraries, Success); }
void cOruUpdater::BeginningOperationSystemUpdate() { ShowItemStarting(kRowOperatingSystem); }
void cOruUpdater::OperatingSystemUpdated(bool Success) { ShowItemResult(kRowOperatingSystem, Success); }

// The step is shown before it is counted, so the first signal gives 0%, the second 10% and the
// tenth 90%. A run of seven signals ends at 60%; the item's result text then replaces the figure.
// The counter is zeroed in the constructor, not here.
void cOruUpdater::OperatingSystemUpdating()
{
    const int step = mOperatingSystemUpdateStep++;
    ui->Row(kRowOperatingSystem).mOldVersion->setText(QString::number(step * 10) + QLatin1Char('%'));
}

// Runs once the whole update is over; Success chooses the message and the buttons, while the
// marker and the sync follow in both cases.
void cOruUpdater::UpdateFinished(bool Success)
{
    if (Success)
    {
        ui->mStatusLabel->setText(tr("Firmware updated successfully. Press Reboot to continue."));
        ui->mUpdateButton->hide();
        ui->mCancelButton->hide();
        ui->mRebootButton->show();
    }
    else
    {
        ui->mStatusLabel->setText(tr("Firmware update failed"));
    }
    cMarkerFile::Touch(QString::fromLatin1(UpdatePackage::kRebootMarker));
    // The marker is touched before the sync so that it is flushed to disk with the updated files.
    // The call blocks this window's thread, for which kSyncTimeoutMs is the limit.
    cCommandRunner::Instance().Run(QStringLiteral("sync"), QStringList(), kSyncTimeoutMs);
}

// QDialog calls this for the Escape key, so the key has no effect during an update.
void cOruUpdater::reject()
{
    if (UpdateRunning())
    {
        return;
    }
    QDialog::reject();
}

// Covers a close request from the window system. Ignoring the event keeps the window open;
// otherwise QDialog's own handler carries on with the close.
void cOruUpdater::closeEvent(QCloseEvent* event)
{
    if (UpdateRunning())
    {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void cOruUpdater::paintEvent(QPaintEvent* event)
{
    // The pixmap is null when the picture could not be loaded; the window then keeps its plain
    // background.
    if (mBackgroundPixmap->isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect exposed = event->rect();
    // The same rectangle serves as source and target, so the picture is neither scaled nor
    // shifted: an exposed 100 by 50 area at (10, 20) is filled from (10, 20) of the picture.
    painter.drawPixmap(exposed, *mBackgroundPixmap, exposed);
}

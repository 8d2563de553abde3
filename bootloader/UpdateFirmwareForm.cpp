/*
 * Polls for a USB stick with a valid updater and shows the outcome in one label. FindFirmware
 * starts the poll timer, and each tick checks the stick's marker, then the folders and files, then
 * the digest, stopping at the first failure with its own message. A tick that passes them all
 * leaves the update marker and starts the close timer once. That timer and the Cancel button both
 * end in the same quit request.
 */
#include "bootloader/UpdateFirmwareForm.h"

#include "bootloader/FormRow.h"
#include "bootloader/Shared/FirmwareChecksum.h"
#include "bootloader/Shared/MarkerFile.h"
#include "bootloader/Shared/ProgramExit.h"
#include "bootloader/Shared/ProgramFonts.h"

#include "Platform/SystemRoot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace
{
const char* const kUpdaterFolder = "/mnt/usb-storage/BramlowTarvo/Firmware/Updater";
const char* const kUpdaterChecksum = "/mnt/usb-storage/BramlowTarvo/Firmware/Updater/checksum";
const char* const kUpdaterProgram = "/mnt/usb-storage/BramlowTarvo/Firmware/Updater/Oru-Updater";
const char* const kPerformUpdateMarker = "/home/ubuntu/.perform_update";

// For paths that go straight to QFileInfo or the checksum code. cMarkerFile adds the system root
// itself, so a marker path must not pass through here first.
QString StickPath(const char* consolePath)
{
    return cSystemRoot::Path(QString::fromLatin1(consolePath));
}
} // namespace

void Ui_cUpdateFirmwareForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("cUpdateFirmwareForm"));
    form->resize(800, 456);

    mMainLabel = new QLabel(form);
    mMainLabel->setObjectName(QStringLiteral("mMainLabel"));
    mMainLabel->setGeometry(0, 180, 800, 191);

    // The side margins take 700 of the 801 pixels and leave 101 in the middle for the button.
    const sFormRow row = AddFormRow(form, "horizontalLayoutWidget", "horizontalLayout", QRect(0, 409, 801, 31),
                                    QMargins(350, 0, 350, 0));
    horizontalLayoutWidget = row.mWidget;
    horizontalLayout = row.mLayout;
    mCancelButton = AddRowButton(row, "mCancelButton", "Cancel");
}

cUpdateFirmwareForm::cUpdateFirmwareForm(QWidget* parent)
    : QWidget(parent)
    , mFont(new QFont(cProgramFonts::SwissFont(16)))
    , mPollTimer(new QTimer(this))
    , ui(new Ui_cUpdateFirmwareForm)
{
    ui->setupUi(this);
    ui->mMainLabel->setFont(*mFont);
    ui->mMainLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    ui->mMainLabel->setText(tr("Insert USB key to update firmware"));

    mPollTimer->setInterval(kPollIntervalMs);
    mPollTimer->setSingleShot(false);
    connect(mPollTimer, &QTimer::timeout, this, &cUpdateFirmwareForm::TimerEvent);
    connect(ui->mCancelButton, &QPushButton::clicked, this, &cUpdateFirmwareForm::CancelButtonPressed);
}

cUpdateFirmwareForm::~cUpdateFirmwareForm()
{
    // Neither the font nor the form description is a QObject, so no parent frees them. The timers
    // and widgets are children and go with this widget.
    delete mFont;
    delete ui;
}

void cUpdateFirmwareForm::FindFirmware()
{
    mPollTimer->start();
}

void cUpdateFirmwareForm::ShowResult(const QString& text, bool cancelVisible)
{
    ui->mMainLabel->setText(text);
    // Set on every poll, so a button hidden by a valid result comes back when a later poll fails.
    ui->mCancelButton->setVisible(cancelVisible);
}

bool cUpdateFirmwareForm::UpdaterMatchesChecksum()
{
    const QByteArray digest = cFirmwareChecksum::DigestOfFiles({StickPath(kUpdaterProgram)});
    return cFirmwareChecksum::Matches(StickPath(kUpdaterChecksum), digest);
}

void cUpdateFirmwareForm::TimerEvent()
{
    if (!cMarkerFile::Exists(QString::fromLatin1(FirmwarePackage::kUSBPresentMarker)))
    {
        ShowResult(tr("Insert USB key to update firmware"), true);
        return;
    }
    if (!QFileInfo(StickPath(FirmwarePackage::kPackageFolder)).isDir() ||
        !QFileInfo(StickPath(kUpdaterFolder)).isDir() || !QFileInfo::exists(StickPath(kUpdaterChecksum)) ||
        !QFileInfo::exists(StickPath(kUpdaterProgram)))
    {
        ShowResult(tr("USB key present, but firmware not found"), true);
        return;
    }
    // Comes last because it reads the files that the checks above have found. The poll timer keeps
    // running after a valid result, so the digest is computed again on each tick that gets this
    // far.
    if (!UpdaterMatchesChecksum())
    {
        ShowResult(tr("Invalid firmware found, please recopy"), true);
        return;
    }
    const QString marker = QString::fromLatin1(kPerformUpdateMarker);
    if (!cMarkerFile::Exists(marker))
    {
        cMarkerFile::Touch(marker);
    }
    ShowResult(tr("Valid firmware updater found\nplease wait for the update procedure to begin"), false);
    // The first valid result decides when the program ends; later polls only change the texts.
    if (!mCloseTimer)
    {
        // Polls come every 1000 ms and the delay is 5000 ms, so restarting the timer on each valid
        // poll would keep it from running out while the stick stays in.
        mCloseTimer = new QTimer(this);
        mCloseTimer->setSingleShot(true);
        connect(mCloseTimer, &QTimer::timeout, this, &cUpdateFirmwareForm::CloseTimerEvent);
        mCloseTimer->start(kCloseDelayMs);
    }
}

void cUpdateFirmwareForm::CloseTimerEvent()
{
    cProgramExit::Quit();
}

void cUpdateFirmwareForm::CancelButtonPressed()
{
    cProgramExit::Quit();
}

#include "bootloader/OruBootloader.h"

#include "bootloader/FailedToBootSuccessfullyForm.h"
#include "bootloader/Shared/LabelPalette.h"
#include "bootloader/Shared/MarkerFile.h"
#include "bootloader/Shared/ProgramFonts.h"
#include "bootloader/UpdateFirmwareForm.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace
{
const char* const kDiskCheckMarker = "/forcefsck";
const char* const kVersion = "Version 1.1";
} // namespace

void Ui_OruBootloader::setupUi(QDialog* window)
{
    if (window->objectName().isEmpty())
    {
        window->setObjectName(QStringLiteral("OruBootloader"));
    }
    window->setEnabled(true);
    window->resize(800, 600);
    window->setWindowTitle(QStringLiteral("OruBootloader"));

    mUpdateFirmwareForm = new cUpdateFirmwareForm(window);
    mUpdateFirmwareForm->setObjectName(QStringLiteral("mUpdateFirmwareForm"));
    mUpdateFirmwareForm->setEnabled(true);
    mUpdateFirmwareForm->setGeometry(0, 110, 800, 471);

    mFailedToBootForm = new cFailedToBootSuccessfullyForm(window);
    mFailedToBootForm->setObjectName(QStringLiteral("mFailedToBootForm"));
    mFailedToBootForm->setEnabled(true);
    mFailedToBootForm->setGeometry(0, 110, 800, 471);

    mVersionLabel = new QLabel(window);
    mVersionLabel->setObjectName(QStringLiteral("mVersionLabel"));
    mVersionLabel->setGeometry(30, 570, 261, 31);
    mVersionLabel->setPalette(cLabelPalette::Make(mVersionLabel->palette(), Qt::white, Qt::white));
}

OruBootloader::OruBootloader(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_OruBootloader)
{
    // The pictures are compiled into the library; a static library needs them registered by name.
    Q_INIT_RESOURCE(BootloaderPictures);
    cProgramFonts::InstallSubstitutions();
    ui->setupUi(this);

    // The console has a touch screen: no mouse pointer is ever shown.
    QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));

    mBackground = new QPixmap(QStringLiteral(":/Images/Background.bmp"));
    mFont = new QFont(cProgramFonts::SwissFont(16));
    ui->mVersionLabel->setFont(*mFont);
    ui->mVersionLabel->setText(QStringLiteral("Bootloader ") + QString::fromLatin1(kVersion));

    ui->mUpdateFirmwareForm->hide();
    ui->mFailedToBootForm->hide();
    ui->mFailedToBootForm->SetParent(this);

    if (cMarkerFile::Exists(QString::fromLatin1(FirmwarePackage::kShutdownMarker)))
    {
        DisplayFirmwareUpdateScreen();
    }
    else
    {
        cMarkerFile::CreateEmpty(QString::fromLatin1(kDiskCheckMarker));
        ui->mFailedToBootForm->show();
        ui->mFailedToBootForm->StartCountDownTimer();
    }
}

OruBootloader::~OruBootloader()
{
    QApplication::restoreOverrideCursor();
    delete mBackground;
    delete mFont;
    delete ui;
}

void OruBootloader::DisplayFirmwareUpdateScreen()
{
    ui->mFailedToBootForm->hide();
    ui->mUpdateFirmwareForm->show();
    ui->mUpdateFirmwareForm->FindFirmware();
}

void OruBootloader::paintEvent(QPaintEvent* event)
{
    if (mBackground->isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect exposed = event->rect();
    painter.drawPixmap(exposed, *mBackground, exposed);
}

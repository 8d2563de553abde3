#include "bootloader/FailedToBootSuccessfullyForm.h"

#include "bootloader/ConfirmResetPopup.h"
#include "bootloader/OruBootloader.h"
#include "bootloader/Shared/FolderTree.h"
#include "bootloader/Shared/LabelPalette.h"
#include "bootloader/Shared/ProgramExit.h"
#include "bootloader/Shared/ProgramFonts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>

namespace
{
QPushButton* MakeButton(QWidget* form, const char* name, const QRect& place, const char* text)
{
    QPushButton* button = new QPushButton(form);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setText(QString::fromLatin1(text));
    return button;
}

QLabel* MakeLabel(QWidget* form, const char* name, const QRect& place)
{
    QLabel* label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QString CountDownText(int seconds)
{
    return QCoreApplication::translate("cFailedToBootSuccessfullyForm", "Tarvo will start in\n") +
           QString::number(seconds) + QCoreApplication::translate("cFailedToBootSuccessfullyForm", " seconds");
}
} // namespace

void Ui_cFailedToBootSuccessfullyForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("cFailedToBootSuccessfullyForm"));
    form->resize(800, 456);
    mStatusLabel = MakeLabel(form, "mStatusLabel", QRect(0, 130, 801, 61));
    mUpdateFirmwareButton = MakeButton(form, "mUpdateFirmwareButton", QRect(180, 200, 180, 40), "Update Firmware");
    mResetMixerButton = MakeButton(form, "mResetMixerButton", QRect(440, 200, 180, 40), "Reset Tarvo");
    mWarningLabel = MakeLabel(form, "mWarningLabel", QRect(429, 240, 201, 31));
    mWarningLabel->setText(QStringLiteral("Current Settings\nWill Be Deleted"));
    // Dark red warning text, black text and button text.
    mWarningLabel->setPalette(cLabelPalette::Make(mWarningLabel->palette(), QColor(170, 0, 0), Qt::black));
    mTryAgainButton = MakeButton(form, "mTryAgainButton", QRect(179, 200, 181, 41), "Start Tarvo");
    mAdvancedButton = MakeButton(form, "mAdvancedButton", QRect(440, 200, 180, 40), "Advanced");
    mCancelButton = MakeButton(form, "mCancelButton", QRect(310, 300, 180, 40), "Main Menu");
    mCountDownLabel = MakeLabel(form, "mCountDownLabel", QRect(240, 320, 321, 51));
    mCountDownLabel->setText(QStringLiteral("Tarvo will start in\n10 seconds"));
}

cFailedToBootSuccessfullyForm::cFailedToBootSuccessfullyForm(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_cFailedToBootSuccessfullyForm)
{
    ui->setupUi(this);
    mFont16 = new QFont(cProgramFonts::SwissFont(16));
    mFont12 = new QFont(cProgramFonts::SwissFont(12));

    EnableMainMenuButtons(true);

    ui->mStatusLabel->setAlignment(Qt::AlignCenter);
    ui->mStatusLabel->setFont(*mFont16);
    ui->mStatusLabel->setText(tr("Tarvo not shut down correctly\nA disk check will be performed on the next boot"));

    ui->mWarningLabel->setAlignment(Qt::AlignCenter);
    ui->mWarningLabel->setFont(*mFont12);
    ui->mWarningLabel->setText(tr("Current Settings\nWill Be Deleted"));

    ui->mCountDownLabel->setFont(*mFont16);
    ui->mCountDownLabel->setText(QStringLiteral("10"));
    ui->mCountDownLabel->setText(CountDownText(kCountDownSeconds));

    mConfirmResetPopup = new cConfirmResetPopup(this);
    mConfirmResetPopup->hide();

    connect(ui->mResetMixerButton, &QPushButton::clicked, this, &cFailedToBootSuccessfullyForm::ResetMixerPressed);
    connect(ui->mTryAgainButton, &QPushButton::clicked, this, &cFailedToBootSuccessfullyForm::TryAgainPressed);
    connect(ui->mUpdateFirmwareButton, &QPushButton::clicked, this,
            &cFailedToBootSuccessfullyForm::UpdateFirmwarePressed);
    connect(ui->mAdvancedButton, &QPushButton::clicked, this, &cFailedToBootSuccessfullyForm::AdvancedFirmwarePressed);
    connect(ui->mCancelButton, &QPushButton::clicked, this, &cFailedToBootSuccessfullyForm::MainMenuFirmwarePressed);
    connect(mConfirmResetPopup, &cConfirmResetPopup::RestartTarvo, this,
            &cFailedToBootSuccessfullyForm::TryAgainPressed);
}

cFailedToBootSuccessfullyForm::~cFailedToBootSuccessfullyForm()
{
    delete mFont16;
    delete mFont12;
    delete ui;
}

void cFailedToBootSuccessfullyForm::SetParent(OruBootloader* mainWindow)
{
    mMainWindow = mainWindow;
}

void cFailedToBootSuccessfullyForm::EnableMainMenuButtons(bool Visible)
{
    ui->mTryAgainButton->setVisible(Visible);
    ui->mAdvancedButton->setVisible(Visible);
    ui->mUpdateFirmwareButton->setVisible(!Visible);
    ui->mResetMixerButton->setVisible(!Visible);
    ui->mCancelButton->setVisible(!Visible);
    ui->mWarningLabel->setVisible(!Visible);
}

void cFailedToBootSuccessfullyForm::StartCountDownTimer()
{
    mRemainingSeconds = kCountDownSeconds;
    mTimerId = startTimer(kTickMs);
}

void cFailedToBootSuccessfullyForm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId || mTimerId == 0)
    {
        QWidget::timerEvent(event);
        return;
    }
    --mRemainingSeconds;
    ui->mCountDownLabel->setText(CountDownText(mRemainingSeconds));
    if (mRemainingSeconds <= 0)
    {
        cProgramExit::Quit();
    }
}

void cFailedToBootSuccessfullyForm::TryAgainPressed()
{
    cProgramExit::Quit();
}

void cFailedToBootSuccessfullyForm::AdvancedFirmwarePressed()
{
    EnableMainMenuButtons(false);
    ui->mStatusLabel->setText(tr("Advanced Options"));
    if (mTimerId != 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
        ui->mCountDownLabel->hide();
    }
}

void cFailedToBootSuccessfullyForm::MainMenuFirmwarePressed()
{
    ui->mStatusLabel->setText(tr("Tarvo not shut down correctly"));
    EnableMainMenuButtons(true);
}

void cFailedToBootSuccessfullyForm::UpdateFirmwarePressed()
{
    if (mMainWindow)
    {
        mMainWindow->DisplayFirmwareUpdateScreen();
    }
}

void cFailedToBootSuccessfullyForm::ResetMixerPressed()
{
    mConfirmResetPopup->setGeometry(0, 150, 800, 250);
    mConfirmResetPopup->show();
    mConfirmResetPopup->raise();
}

void cFailedToBootSuccessfullyForm::DeleteDirectory(const QString& path)
{
    cFolderTree::DeleteDirectory(path);
}

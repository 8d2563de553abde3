#include "bootloader/ConfirmResetPopup.h"

#include "bootloader/Shared/FolderTree.h"
#include "bootloader/Shared/ProgramFonts.h"

#include "Platform/SystemRoot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>

namespace
{
const char* const kDataFolder = "/home/ubuntu/Data/";
}

void Ui_cConfirmResetPopup::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("cConfirmResetPopup"));
    form->resize(800, 250);
    form->setAutoFillBackground(false);

    horizontalLayoutWidget = new QWidget(form);
    horizontalLayoutWidget->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    horizontalLayoutWidget->setGeometry(-10, 160, 810, 81);
    horizontalLayout = new QHBoxLayout(horizontalLayoutWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(100);
    horizontalLayout->setContentsMargins(175, 0, 175, 0);
    mConfirmResetButton = new QPushButton(horizontalLayoutWidget);
    mConfirmResetButton->setObjectName(QStringLiteral("mConfirmResetButton"));
    mConfirmResetButton->setMinimumSize(180, 41);
    mConfirmResetButton->setMaximumWidth(135);
    mConfirmResetButton->setText(QStringLiteral("OK"));
    horizontalLayout->addWidget(mConfirmResetButton);
    mCancelButton = new QPushButton(horizontalLayoutWidget);
    mCancelButton->setObjectName(QStringLiteral("mCancelButton"));
    mCancelButton->setMinimumSize(180, 41);
    mCancelButton->setMaximumWidth(135);
    mCancelButton->setText(QStringLiteral("Cancel"));
    horizontalLayout->addWidget(mCancelButton);

    horizontalLayoutWidget_2 = new QWidget(form);
    horizontalLayoutWidget_2->setObjectName(QStringLiteral("horizontalLayoutWidget_2"));
    horizontalLayoutWidget_2->setGeometry(0, 10, 801, 80);
    horizontalLayout_2 = new QHBoxLayout(horizontalLayoutWidget_2);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(50, 0, 50, 0);
    mConfirmLabel = new QLabel(horizontalLayoutWidget_2);
    mConfirmLabel->setObjectName(QStringLiteral("mConfirmLabel"));
    mConfirmLabel->setAlignment(Qt::AlignCenter);
    mConfirmLabel->setText(QStringLiteral("Are you sure you wish to reset your Tarvo, all settings will be lost\n"
                                          "This includes user shows and libraries."));
    horizontalLayout_2->addWidget(mConfirmLabel);

    mCountdownLabel = new QLabel(form);
    mCountdownLabel->setObjectName(QStringLiteral("mCountdownLabel"));
    mCountdownLabel->setGeometry(0, 90, 801, 71);
    mCountdownLabel->setAlignment(Qt::AlignCenter);
}

cConfirmResetPopup::cConfirmResetPopup(QWidget* parent)
    : QWidget(parent)
    , mBackground(new QPixmap(QStringLiteral(":/Images/plainbackground.bmp")))
    , mFont(new QFont(cProgramFonts::SwissFont(16)))
    , ui(new Ui_cConfirmResetPopup)
{
    ui->setupUi(this);
    ui->mConfirmLabel->setFont(*mFont);
    ui->mCountdownLabel->setFont(*mFont);
    connect(ui->mCancelButton, &QPushButton::clicked, this, &cConfirmResetPopup::CancelButtonPressed);
    connect(ui->mConfirmResetButton, &QPushButton::clicked, this, &cConfirmResetPopup::ConfirmButtonPressed);
    ui->mCountdownLabel->setText(QString());
}

cConfirmResetPopup::~cConfirmResetPopup()
{
    delete mBackground;
    delete mFont;
    delete ui;
}

void cConfirmResetPopup::CancelButtonPressed()
{
    hide();
}

void cConfirmResetPopup::ConfirmButtonPressed()
{
    cFolderTree::DeleteDirectory(cSystemRoot::Path(QString::fromLatin1(kDataFolder)));
    mTimerId = startTimer(kTickMs);
    ui->mCancelButton->hide();
    ui->mConfirmResetButton->hide();
    ui->mConfirmLabel->setText(tr("Tarvo Settings Reset"));
    ShowRestartCount();
}

void cConfirmResetPopup::ShowRestartCount()
{
    ui->mCountdownLabel->setText(tr("Tarvo will restart in\n") + QString::number(mRemainingSeconds) +
                                 tr(" seconds"));
}

void cConfirmResetPopup::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId || mTimerId == 0)
    {
        QWidget::timerEvent(event);
        return;
    }
    --mRemainingSeconds;
    ShowRestartCount();
    if (mRemainingSeconds <= 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
        emit RestartTarvo();
    }
}

void cConfirmResetPopup::paintEvent(QPaintEvent* event)
{
    if (mBackground->isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(QPoint(0, 0), *mBackground, QRect(QPoint(0, 0), size()));
}

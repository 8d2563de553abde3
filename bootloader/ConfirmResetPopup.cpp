#include "bootloader/ConfirmResetPopup.h"

#include "bootloader/FormRow.h"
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

    const sFormRow buttons = AddFormRow(form, "horizontalLayoutWidget", "horizontalLayout", QRect(-10, 160, 810, 81),
                                        QMargins(175, 0, 175, 0));
    horizontalLayoutWidget = buttons.mWidget;
    horizontalLayout = buttons.mLayout;
    horizontalLayout->setSpacing(100);
    mConfirmResetButton = AddRowButton(buttons, "mConfirmResetButton", "OK");
    mCancelButton = AddRowButton(buttons, "mCancelButton", "Cancel");
    for (QPushButton* button : {mConfirmResetButton, mCancelButton})
    {
        button->setMinimumSize(180, 41);
        button->setMaximumWidth(135);
    }

    const sFormRow question = AddFormRow(form, "horizontalLayoutWidget_2", "horizontalLayout_2",
                                         QRect(0, 10, 801, 80), QMargins(50, 0, 50, 0));
    horizontalLayoutWidget_2 = question.mWidget;
    horizontalLayout_2 = question.mLayout;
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

// Power-down, the program's restart and the computer's restart: each first tears the touch screen down with its
// network objects, then runs the application's system shutdown.

#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/Support/WidgetUtility.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/TouchScreen/Shell/TFTSwitchRotaryManager.h"
#include "Platform/CommandRunner.h"

#include <QCoreApplication>
#include <QPainter>

void cUserInterfaceDialog::ShutDown()
{
    QMetaObject::invokeMethod(this, "PrivateShutDown", Qt::QueuedConnection);
}

void cUserInterfaceDialog::Restart()
{
    QMetaObject::invokeMethod(this, "PrivateRestart", Qt::QueuedConnection);
}

void cUserInterfaceDialog::RestartSBC()
{
    QMetaObject::invokeMethod(this, "PrivateRestartSBC", Qt::QueuedConnection);
}

void cUserInterfaceDialog::TearDown()
{
    // A second call would take the power-off screen's text away.
    if (mTornDown)
    {
        return;
    }
    cRegistryLocker lock;
    qDeleteAll(mMenuHandlers);
    mMenuHandlers.clear();
    delete mBootFailureHandler;
    mBootFailureHandler = nullptr;
    mProcessingHandler = nullptr;
    mScreenHandlers.fill(nullptr);
    cOruUIManagerHolder* holder = mHolder;
    if (holder)
    {
        holder->SetTFTSwitchManager(nullptr);
        holder->SetSouthToolbar(nullptr);
        holder->SetContextMenuButton(nullptr);
        holder->SetHelpButton(nullptr);
        if (holder->GetUserInterfaceDialog() == this)
        {
            holder->SetUserInterfaceDialog(nullptr);
        }
    }
    // From here on the dialog reaches no manager: the stop deletes them while this window may still be shown.
    mHolder = nullptr;
    delete mTFTSwitchManager;
    mTFTSwitchManager = nullptr;
    // The Routing select switch's driver goes now; the other five stay until the dialog goes.
    delete mSelectSwitchDrivers[kSelectSwitches - 1];
    mSelectSwitchDrivers[kSelectSwitches - 1] = nullptr;
    mCurrentPage = nullptr;
    mSouthToolbar = nullptr;
    mContextMenuButton = nullptr;
    mHelpPopup = nullptr;
    mMainWidget = nullptr;
    mCrashNotice = nullptr;
    cWidgetUtility::DeleteChildren(this);
    mTornDown = true;
}

void cUserInterfaceDialog::PrivateShutDown()
{
    TearDown();
    cApplicationUtility::SystemShutdown();
    mPowerOffBackground = QPixmap(size());
    mPowerOffBackground.load(QStringLiteral(":/Backgrounds/NoisyBackground.png"));
    mPowerOffText = new cTextDisplay(tr("It is now safe to power off your Tarvo"),
                                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_24_WHITE), this);
    mPowerOffText->setObjectName(QStringLiteral("mPowerOffText"));
    mPowerOffText->SetAlignment(Qt::AlignCenter);
    mPowerOffText->setGeometry(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
    mPowerOffText->setVisible(true);
    update();
}

void cUserInterfaceDialog::PrivateRestart()
{
    TearDown();
    cApplicationUtility::SystemShutdown();
    QCoreApplication::quit();
}

void cUserInterfaceDialog::PrivateRestartSBC()
{
    TearDown();
    cApplicationUtility::SystemShutdown();
    // The reboot through the command runner, as a program with its arguments (no shell line).
    cCommandRunner::Instance().Run(QStringLiteral("sudo"),
                                   {QStringLiteral("shutdown"), QStringLiteral("-r"), QStringLiteral("now")},
                                   kCommandTimeoutMs);
}

void cUserInterfaceDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (mPowerOffBackground.isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, width(), height()), mPowerOffBackground);
}

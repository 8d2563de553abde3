/*
 * Builds a device's panel and keeps its overall status in step with its notifications. Two lists
 * of pointers hold what is currently alive: entries join when a row or a list item is made and
 * leave when the notification's destructor calls HandleNotificationDestruction. Each such change,
 * and each status a row applies, leads to UpdateCurrentStatus, which recomputes from the lists and
 * signals only a real difference. The temporary list, the Clear button and the spacer are switched
 * together as the first temporary notification comes and the last one goes.
 */
#include "Oru-Core/Components/Frames/DeviceStatusWidget.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Frames/DeviceNotificationWidgets.h"
#include "Oru-Core/Components/Frames/DeviceStatusNotification.h"
#include "Oru-Core/Components/Frames/DeviceStatusNotificationWrapper.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include <QHBoxLayout>
#include <QMutexLocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <array>

// The status icons are compiled into the library; its resources are registered once, outside any namespace.
namespace
{
// The statuses that have an icon: ok, notice, warning, error.
constexpr ULONG kStatusCount = 4;
constexpr int kLongestObjectName = 63;

// The expanded values repeat those the spacer is constructed with. The caller must invalidate the
// layout afterwards, or the new size is not taken up.
void CollapseSpacer(QSpacerItem* spacer, bool collapsed)
{
    if (collapsed)
    {
        spacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    else
    {
        spacer->changeSize(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    }
}
} // namespace

cDeviceStatusWidget::cDeviceStatusWidget(const QString& name, QWidget* parent)
    : QWidget(parent)
    , mName(name)
    , mDeviceName(name)
{
    if (objectName().isEmpty())
    {
        setObjectName("cDeviceStatusWidget");
    }
    resize(283, 267);
    setFocusPolicy(Qt::ClickFocus);

    mLayout = new QVBoxLayout(this);
    mLayout->setObjectName("mLayout");
    mLayout->setSpacing(5);
    mLayout->setContentsMargins(10, 10, 10, 10);

    mPersistentNotificationsLayout = new QVBoxLayout();
    mPersistentNotificationsLayout->setObjectName("mPersistentNotificationsLayout");
    mPersistentNotificationsLayout->setSpacing(0);
    mPersistentNotificationsLayout->setContentsMargins(5, 0, 15, 0);
    mLayout->addLayout(mPersistentNotificationsLayout);

    mTemporaryNotificationsListbox = new cListboxWidget(this);
    mTemporaryNotificationsListbox->setObjectName("mTemporaryNotificationsListbox");
    mTemporaryNotificationsListbox->SetTouchSelectionDisabled(true);
    mTemporaryNotificationsListbox->hide();
    mLayout->addWidget(mTemporaryNotificationsListbox, 1);

    mSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    mLayout->addItem(mSpacer);
    // The index is that of the item just added: rows 0, list 1, spacer 2. It must therefore run
    // before the button row is added. The spacer fills the free height while the list is hidden.
    mLayout->setStretch(mLayout->count() - 1, 1);

    mHorizontalLayout = new QHBoxLayout();
    mHorizontalLayout->setObjectName("horizontalLayout");
    mClearNotificationsButton = new cSwitchWidget(this);
    mClearNotificationsButton->setObjectName("mClearNotificationsButton");
    mClearNotificationsButton->SetStyle(LED_GREY_STYLE);
    mClearNotificationsButton->SetLabel(QStringLiteral("Clear"), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    mClearNotificationsButton->setMinimumSize(100, 30);
    mClearNotificationsButton->hide();
    mHorizontalLayout->addWidget(mClearNotificationsButton);
    mLayout->addLayout(mHorizontalLayout);

    connect(mClearNotificationsButton, &cSwitchWidget::Released, this, &cDeviceStatusWidget::ClearButtonPressed);
}

cDeviceStatusWidget::~cDeviceStatusWidget()
{
    // Set before any deletion, so that HandleNotificationDestruction only drops the pointers: no
    // list box or layout changes and no CurrentStatusChanged from a panel that is going away.
    mDestroying = true;
    // The rows' notifications first, then the temporary ones; each deletion takes itself off the lists.
    const QList<cDeviceStatusNotification*> persistent = mPersistentNotifications;
    // A copy is walked because each destructor removes its entry from the member list. The row
    // widgets go later, with the panel's other children, and by then their pointers to these
    // notifications are null.
    qDeleteAll(persistent);
    const QList<cDeviceStatusNotification*> temporary = mTemporaryNotifications;
    qDeleteAll(temporary);
}

QImage cDeviceStatusWidget::GetStatusIcon(eDeviceStatus status)
{
    // The unsigned cast lets one comparison catch both ends: a negative value would turn into a
    // very large one.
    if (static_cast<ULONG>(status) >= kStatusCount)
    {
        LOG_ERROR("Unhandled eDeviceStatus");
        return QImage();
    }
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    // The status is used directly as the index, so this order must match the values of
    // eDeviceStatus.
    const QImage* const kIcons[kStatusCount] = {&icons->mGreen_Tick_18x18, &icons->mBlue_Exclamation_18x18,
                                                &icons->mYellow_Warning_18x18, &icons->mRed_Cross_18x18};
    return *kIcons[status];
}

QString cDeviceStatusWidget::GetDeviceName() const
{
    QMutexLocker lock(&mDeviceNameMutex);
    // The return value is copied before the lock is released, so the caller's string is
    // independent of a later SetDeviceName.
    return mDeviceName;
}

void cDeviceStatusWidget::SetDeviceName(const QString& name)
{
    QMutexLocker lock(&mDeviceNameMutex);
    mDeviceName = name;
}

QByteArray cDeviceStatusWidget::RowObjectName(const char* format) const
{
    QByteArray name = QString::asprintf(format, GetDeviceName().toLatin1().constData()).toLatin1();
    // The whole formatted name is cut, not the device name. The sync lock format has 35 fixed
    // characters, so device names of up to 28 fit; one of 40 gives 75, and the last 12, the word
    // Notification, are lost.
    name.truncate(kLongestObjectName);
    return name;
}

void cDeviceStatusWidget::AppendPersistentNotification(cDeviceStatusNotification* notification)
{
    if (notification)
    {
        mPersistentNotifications.append(notification);
    }
}

void cDeviceStatusWidget::AddRow(cDeviceStatusNotificationWrapper* row)
{
    // The layout is nested in the panel's own, so adding the row also makes the panel its parent,
    // which later deletes it.
    mPersistentNotificationsLayout->addWidget(row, 1);
}

cDeviceAudioSyncLockNotificationWidget* cDeviceStatusWidget::AddAudioSyncLockNotification(const char* sourceName,
                                                                                          UWORD sourceParameter)
{
    if (mHasSyncLockNotification)
    {
        LOG_ERROR("This device already has an Audio Sync Lock notifier");
        return nullptr;
    }
    // The row and the parameter link must carry the same name, so it is built once. It uses the
    // device name of this moment; a later SetDeviceName does not change it.
    const QByteArray name = RowObjectName("Home Screen %s Sync Lock Notification");
    auto* row = new cDeviceAudioSyncLockNotificationWidget(this, name.constData());
    AppendPersistentNotification(row->GetPersistentNotification());
    AddParameterLink(sourceName, sourceParameter, name.constData(), M_DEVICE_NOTIFICATION_ROW, false, false, true);
    AddRow(row);
    // Nothing resets this flag, so a further call returns null even if the row's notification has
    // been deleted.
    mHasSyncLockNotification = true;
    UpdateCurrentStatus();
    return row;
}

cDeviceStatusNotification* cDeviceStatusWidget::AddNotification(const QString& text, eDeviceStatus status,
                                                                 bool persistent)
{
    cDeviceStatusNotification* notification = nullptr;
    if (persistent)
    {
        // The row is made without a parent and owns its notification; the caller gets the pointer
        // only to use it.
        auto* row = new cDeviceStatusNotificationWrapper(text, status, this);
        AddRow(row);
        notification = row->GetPersistentNotification();
        AppendPersistentNotification(notification);
    }
    else
    {
        if (mTemporaryNotifications.isEmpty())
        {
            ShowTemporaryList(true);
        }
        // No row is known here. A row that asked for the item sets itself as the wrapper after
        // this method returns.
        notification = new cDeviceStatusNotification(this, nullptr, mTemporaryNotificationsListbox, text, status);
        mTemporaryNotificationsListbox->AddItem(notification);
        mTemporaryNotifications.append(notification);
    }
    UpdateCurrentStatus();
    return notification;
}

void cDeviceStatusWidget::HandleNotificationDestruction(cDeviceStatusNotification* notification)
{
    // Called from the notification's destructor. Removing the pointer first matters, because
    // UpdateCurrentStatus below reads the status through every pointer left in the persistent
    // list.
    const bool persistent = mPersistentNotifications.removeAll(notification) > 0;
    const bool temporary = !persistent && mTemporaryNotifications.removeAll(notification) > 0;
    if (!persistent && !temporary)
    {
        LOG_ERROR("Attempting to remove a non-existent Notification");
        return;
    }
    if (mDestroying)
    {
        return;
    }
    if (temporary)
    {
        mTemporaryNotificationsListbox->RemoveItem(notification);
        if (mTemporaryNotifications.isEmpty())
        {
            ShowTemporaryList(false);
        }
    }
    UpdateCurrentStatus();
}

eDeviceStatus cDeviceStatusWidget::ComputeCurrentStatus() const
{
    // The comparisons rely on the enum's values rising with severity. With no notifications at all
    // the result is ok.
    eDeviceStatus status = DEVICE_STATUS_OK;
    for (const cDeviceStatusNotification* notification : mPersistentNotifications)
    {
        if (notification->GetStatus() > status)
        {
            status = notification->GetStatus();
        }
        // Nothing ranks above error, so the remaining rows can't change the result.
        if (status == DEVICE_STATUS_ERROR)
        {
            break;
        }
    }
    // Temporary notifications count by their presence, not by their own status. Rows at ok plus
    // one temporary give information; a row at warning plus one temporary stays at warning.
    if (status < DEVICE_STATUS_WARNING && !mTemporaryNotifications.isEmpty())
    {
        status = DEVICE_STATUS_INFORMATION;
    }
    return status;
}

void cDeviceStatusWidget::UpdateCurrentStatus()
{
    const eDeviceStatus status = ComputeCurrentStatus();
    if (status != mCurrentStatus)
    {
        // Stored before the signal, so a slot that calls GetCurrentStatus already reads the new
        // value.
        mCurrentStatus = status;
        emit CurrentStatusChanged();
    }
}

void cDeviceStatusWidget::ClearButtonPressed()
{
    // Again a copy, since each deletion shortens the member list. The status is recomputed after
    // each one but can only drop when the last is gone, and that same deletion hides the list and
    // this button.
    const QList<cDeviceStatusNotification*> temporary = mTemporaryNotifications;
    qDeleteAll(temporary);
}

void cDeviceStatusWidget::ShowTemporaryList(bool shown)
{
    mTemporaryNotificationsListbox->setVisible(shown);
    mClearNotificationsButton->setVisible(shown);
    // With the list on show the spacer shrinks to nothing and leaves it the free height.
    CollapseSpacer(mSpacer, shown);
    // A spacer's changeSize doesn't notify the layout, so its cached sizes are dropped here.
    mLayout->invalidate();
}

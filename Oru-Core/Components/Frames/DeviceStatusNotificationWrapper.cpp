/*
 * Ties a panel row to its persistent notification and to at most one temporary one, and brings
 * work from other threads onto the row's thread. Statuses from elsewhere go through a locked
 * vector and a queued call, while the request signals reach the row's own slots through Qt
 * connections. Either way a status ends in ApplyStatus, which updates the notification, the
 * panel's overall status and the picture. Both notifications call ForgetNotification as they are
 * deleted, which clears the row's pointer to them.
 */
#include "Oru-Core/Components/Frames/DeviceStatusNotificationWrapper.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/DeviceStatusNotification.h"
#include "Oru-Core/Components/Frames/DeviceStatusWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

#include <QPainter>
#include <QThread>

// A QPointer turns null when the receiver is destroyed, so rows made after that skip the
// connection.
QPointer<QObject> cDeviceStatusNotificationWrapper::sStatusNotificationReceiver;

cDeviceStatusNotificationWrapper::cDeviceStatusNotificationWrapper(const QString& text, eDeviceStatus status,
                                                                   cDeviceStatusWidget* panel, QWidget* parent)
    : QWidget(parent)
    , mPanel(panel)
    , mPersistentNotification(new cDeviceStatusNotification(panel, this, nullptr, text, status))
{
    setFixedHeight(kRowHeight);
    if (sStatusNotificationReceiver)
    {
        connect(this, SIGNAL(ReportStatusNotificationWaiting()), sStatusNotificationReceiver,
                SLOT(ReportStatusNotificationWaiting()));
    }
    // Signal and slot sit on the same object: emitted on another thread, the default connection
    // queues the call to the row's thread; emitted on that thread, it runs at once.
    connect(this, &cDeviceStatusNotificationWrapper::RequestTemporaryNotification, this,
            &cDeviceStatusNotificationWrapper::SpawnTemporaryNotification);
    connect(this, &cDeviceStatusNotificationWrapper::RequestTemporaryNotificationDismissal, this,
            &cDeviceStatusNotificationWrapper::DismissTemporaryNotification);
}

cDeviceStatusNotificationWrapper::~cDeviceStatusNotificationWrapper()
{
    // Each deletion calls back into ForgetNotification, so the members must still be alive here.
    // If the panel has already deleted the notifications, both pointers are null and nothing
    // happens.
    delete mTemporaryNotification.load();
    delete mPersistentNotification;
}

void cDeviceStatusNotificationWrapper::SetStatusNotificationReceiver(QObject* receiver)
{
    sStatusNotificationReceiver = receiver;
}

void cDeviceStatusNotificationWrapper::SetStatus(eDeviceStatus status)
{
    if (thread() == QThread::currentThread())
    {
        ApplyStatus(status);
        return;
    }
    // From another thread the status waits under the mutex; a queued call without arguments applies it.
    {
        std::lock_guard<std::mutex> lock(mPostedMutex);
        mPostedStatuses.push_back(status);
    }
    QMetaObject::invokeMethod(this, "ApplyPostedStatuses", Qt::QueuedConnection);
}

void cDeviceStatusNotificationWrapper::ApplyPostedStatuses()
{
    std::vector<eDeviceStatus> statuses;
    {
        std::lock_guard<std::mutex> lock(mPostedMutex);
        // Swapping empties the shared vector, so the lock is not held while signals go out. Two
        // statuses posted before the first queued call runs are both applied by it, and the second
        // call finds nothing.
        statuses.swap(mPostedStatuses);
    }
    for (eDeviceStatus status : statuses)
    {
        ApplyStatus(status);
    }
}

void cDeviceStatusNotificationWrapper::ApplyStatus(eDeviceStatus status)
{
    if (!mPersistentNotification)
    {
        return;
    }
    // Compared before the new status is stored: a change from ok to warning reports, one from
    // error to warning does not.
    if (status > mPersistentNotification->GetStatus())
    {
        emit ReportStatusNotificationWaiting();
    }
    mPersistentNotification->SetStatus(status);
    if (cListboxWidget* listbox = mPersistentNotification->GetListbox())
    {
        listbox->UpdateList();
    }
    if (mPanel)
    {
        mPanel->UpdateCurrentStatus();
    }
    cDrawingUtility::UpdateLater(this);
}

void cDeviceStatusNotificationWrapper::SpawnTemporaryNotification(QString Description)
{
    if (mTemporaryNotification.load())
    {
        LOG_ERROR("Wrapper already has temporary notification!");
        return;
    }
    if (!mPanel)
    {
        return;
    }
    emit ReportStatusNotificationWaiting();
    cDeviceStatusNotification* notification = mPanel->AddNotification(Description, DEVICE_STATUS_INFORMATION, false);
    if (notification)
    {
        // AddNotification makes the item without a row; this link lets its deletion, by the Clear
        // button too, free the row for another one.
        notification->SetWrapper(this);
    }
    mTemporaryNotification.store(notification);
}

void cDeviceStatusNotificationWrapper::DismissTemporaryNotification()
{
    // The notification's destructor makes this row forget it.
    delete mTemporaryNotification.load();
}

void cDeviceStatusNotificationWrapper::ForgetNotification(cDeviceStatusNotification* notification)
{
    if (notification && notification == mTemporaryNotification.load())
    {
        mTemporaryNotification.store(nullptr);
    }
    else if (notification && notification == mPersistentNotification)
    {
        mPersistentNotification = nullptr;
    }
    else
    {
        LOG_ERROR("Can't dismiss unknown notification");
    }
}

void cDeviceStatusNotificationWrapper::paintEvent(QPaintEvent*)
{
    if (!mPersistentNotification)
    {
        return;
    }
    QPainter painter(this);
    cDeviceStatusNotification::PaintNotification(&painter, rect(), mPersistentNotification->GetDescription(),
                                                 mPersistentNotification->GetIcon());
}

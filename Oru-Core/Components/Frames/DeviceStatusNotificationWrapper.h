#pragma once

#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <vector>

class cDeviceStatusNotification;
class cDeviceStatusWidget;

// A row of a device's panel, 30 pixels high, showing one persistent notification (owned). It may hold one
// temporary notification (owned), shown in the panel's list. Requests for a temporary notification and its
// dismissal may be emitted on any thread; they are carried out on the row's own (GUI) thread, as is a status
// change.
class cDeviceStatusNotificationWrapper : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 30;

    cDeviceStatusNotificationWrapper(const QString& text, eDeviceStatus status, cDeviceStatusWidget* panel,
                                     QWidget* parent = nullptr);
    ~cDeviceStatusNotificationWrapper() override;

    // Any thread: the change is applied on the row's thread. A status above the current one first reports a
    // waiting notification.
    void SetStatus(eDeviceStatus status);

    cDeviceStatusNotification* GetPersistentNotification() const { return mPersistentNotification; }
    cDeviceStatusNotification* GetTemporaryNotification() const { return mTemporaryNotification.load(); }
    bool HasTemporaryNotification() const { return mTemporaryNotification.load() != nullptr; }
    cDeviceStatusWidget* GetPanel() const { return mPanel; }
    // A notification of this row is being deleted.
    void ForgetNotification(cDeviceStatusNotification* notification);

    // The object whose slot ReportStatusNotificationWaiting() hears every row's waiting notifications (the
    // south toolbar); rows made later are connected to it. Null disconnects nothing already made.
    static void SetStatusNotificationReceiver(QObject* receiver);

signals:
    void ReportStatusNotificationWaiting();
    void RequestTemporaryNotification(QString Description);
    void RequestTemporaryNotificationDismissal();

public slots:
    void SpawnTemporaryNotification(QString Description);
    void DismissTemporaryNotification();

private slots:
    // Applies the statuses posted from other threads, in order.
    void ApplyPostedStatuses();

protected:
    void paintEvent(QPaintEvent* event) override;

    cDeviceStatusWidget* mPanel;

private:
    void ApplyStatus(eDeviceStatus status);

    cDeviceStatusNotification* mPersistentNotification;
    // Statuses set on other threads, waiting for ApplyPostedStatuses.
    std::mutex mPostedMutex;
    std::vector<eDeviceStatus> mPostedStatuses;
    // Read on the dispatch thread (whether the row has one), written on the row's thread.
    std::atomic<cDeviceStatusNotification*> mTemporaryNotification{nullptr};

    static QPointer<QObject> sStatusNotificationReceiver;
};

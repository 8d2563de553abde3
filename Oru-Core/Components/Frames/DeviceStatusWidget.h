#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QWidget>

#include <atomic>

class cDeviceAudioSyncLockNotificationWidget;
class cDeviceStatusNotification;
class cDeviceStatusNotificationWrapper;
class cListboxWidget;
class cSwitchWidget;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

// The panel of one device on the home screen: a row per persistent notification, a list of temporary ones with
// a Clear button (both shown only while there are temporary notifications), and an overall status, the most
// severe of the rows' (at least information while temporary notifications are shown), with its icon.
// GUI thread; the device name and the connected flag are also read and written on the dispatch thread.
class cDeviceStatusWidget : public QWidget
{
    Q_OBJECT

public:
    cDeviceStatusWidget(const QString& name, QWidget* parent = nullptr);
    ~cDeviceStatusWidget() override;

    // The icon of a status; an empty image (and an error log) for another value.
    static QImage GetStatusIcon(eDeviceStatus status);

    // The sync lock row, following the source's boolean parameter; once per panel, else null.
    cDeviceAudioSyncLockNotificationWidget* AddAudioSyncLockNotification(const char* sourceName,
                                                                         UWORD sourceParameter);
    // A persistent notification gets a row of its own, a temporary one joins the list.
    cDeviceStatusNotification* AddNotification(const QString& text, eDeviceStatus status, bool persistent);
    void HandleNotificationDestruction(cDeviceStatusNotification* notification);

    eDeviceStatus ComputeCurrentStatus() const;
    // Stores the overall status and emits CurrentStatusChanged when it changed.
    void UpdateCurrentStatus();
    eDeviceStatus GetCurrentStatus() const { return mCurrentStatus; }

    QString GetPanelName() const { return mName; }
    QString GetDeviceName() const;
    void SetDeviceName(const QString& name);
    bool IsConnected() const { return mConnected.load(); }
    void SetConnected(bool connected) { mConnected.store(connected); }

    const QList<cDeviceStatusNotification*>& GetPersistentNotifications() const { return mPersistentNotifications; }
    const QList<cDeviceStatusNotification*>& GetTemporaryNotifications() const { return mTemporaryNotifications; }
    cListboxWidget* GetTemporaryNotificationsListbox() const { return mTemporaryNotificationsListbox; }
    cSwitchWidget* GetClearNotificationsButton() const { return mClearNotificationsButton; }
    QSpacerItem* GetSpacer() const { return mSpacer; }

signals:
    void CurrentStatusChanged();

public slots:
    void ClearButtonPressed();

protected:
    // The row's name for the network: the format with the device name, 8-bit, at most 63 characters.
    QByteArray RowObjectName(const char* format) const;
    // Puts a row made for this panel under its persistent notifications.
    void AddRow(cDeviceStatusNotificationWrapper* row);
    void AppendPersistentNotification(cDeviceStatusNotification* notification);

private:
    void ShowTemporaryList(bool shown);

    QString mName;
    QString mDeviceName;
    mutable QMutex mDeviceNameMutex;
    std::atomic<bool> mConnected{true};
    eDeviceStatus mCurrentStatus = DEVICE_STATUS_OK;
    bool mHasSyncLockNotification = false;
    bool mDestroying = false;
    QList<cDeviceStatusNotification*> mPersistentNotifications;
    QList<cDeviceStatusNotification*> mTemporaryNotifications;

    QVBoxLayout* mLayout = nullptr;
    QVBoxLayout* mPersistentNotificationsLayout = nullptr;
    cListboxWidget* mTemporaryNotificationsListbox = nullptr;
    QSpacerItem* mSpacer = nullptr;
    QHBoxLayout* mHorizontalLayout = nullptr;
    cSwitchWidget* mClearNotificationsButton = nullptr;
};

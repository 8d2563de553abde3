#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Frames/DeviceStatusNotificationWrapper.h"

#include <QTimer>

#include <atomic>

// The rows of a device's panel that follow a parameter of another object: each is a network object with one
// parameter, 0x1000, linked one way from its source. Messages arrive on the dispatch thread; status changes,
// temporary notifications and showing or hiding the row are carried out on the row's (GUI) thread.

// The one parameter of every such row.
constexpr UWORD M_DEVICE_NOTIFICATION_ROW = PARAMETER_BASE + 0;

// "Audio Sync Lock": an error while the source reports no lock. Once a lock has been seen, a loss and a
// recovery are written to the event log (while the panel's device is connected) and a recovery is announced
// as a temporary notification.
class cDeviceAudioSyncLockNotificationWidget : public cDeviceStatusNotificationWrapper, public cNetObject
{
    Q_OBJECT

public:
    cDeviceAudioSyncLockNotificationWidget(cDeviceStatusWidget* panel, const char* name);
    ~cDeviceAudioSyncLockNotificationWidget() override;

    bool HadLock() const { return mHadLock; }

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    bool mHadLock = false;
};

// "Q.O.S.": every message is one quality-of-service error, a warning written to the event log; the row turns
// OK again 30 s after the last error and announces the recovery.
class cDeviceQOSNotificationWidget : public cDeviceStatusNotificationWrapper, public cNetObject
{
    Q_OBJECT

public:
    static constexpr int kErrorTimeoutMilliseconds = 30000;

    cDeviceQOSNotificationWidget(cDeviceStatusWidget* panel, const char* name);
    ~cDeviceQOSNotificationWidget() override;

    QTimer& GetErrorTimer() { return mErrorTimer; }

    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void ErrorReceivedSignal();

public slots:
    void ErrorTimeout();

private:
    QTimer mErrorTimer;
};

// "Firmware update in progress": shown while the device updates (information) or after a failed update
// (error), hidden otherwise; the end of an update is announced as a temporary notification.
class cDeviceFirmwareUpdatingNotificationWidget : public cDeviceStatusNotificationWrapper, public cNetObject
{
    Q_OBJECT

public:
    enum eUpdateState : UBYTE
    {
        UPDATE_IDLE = 0,
        UPDATE_UPDATING = 1,
        UPDATE_UPDATED = 2,
        UPDATE_FAILED = 3,
    };

    cDeviceFirmwareUpdatingNotificationWidget(cDeviceStatusWidget* panel, const char* name);
    ~cDeviceFirmwareUpdatingNotificationWidget() override;

    UBYTE GetUpdateState() const { return mUpdateState.load(); }

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    void ShowRow(bool shown);

    // Written on the dispatch thread, read anywhere.
    std::atomic<UBYTE> mUpdateState{UPDATE_IDLE};
};

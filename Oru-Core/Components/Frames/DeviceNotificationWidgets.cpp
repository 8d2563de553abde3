/*
 * Turns the messages of a device's parameters into the status of panel rows. Each
 * EntrypointMessage passes foreign methods on to cNetObject and answers its own with SetStatus,
 * signals that request or dismiss a temporary notification and, for sync lock and QOS, a line in
 * the event log. Work that must happen on the GUI thread, such as starting a timer or showing a
 * row, goes through a signal or invokeMethod instead of a direct call.
 */
#include "Oru-Core/Components/Frames/DeviceNotificationWidgets.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/DeviceStatusWidget.h"

namespace
{
constexpr int kLongestEventText = 63;

// Writes the format with the panel's device name to the event log, cut to the event log's length.
void LogDeviceEvent(const char* format, const cDeviceStatusWidget* panel)
{
    // The format must contain exactly one %s, for the name. The temporary byte array lives until
    // the whole expression ends, so its pointer stays valid during the formatting.
    QByteArray text = QString::asprintf(format, panel->GetDeviceName().toLatin1().constData()).toLatin1();
    text.truncate(kLongestEventText);
    // The text is passed as an argument, not as the format, so a percent sign in a device name is
    // printed as it is.
    LOG_EVENT("%s", text.constData());
}

// The first byte of a row's message; false (after an error log) when it has none.
bool FirstByte(cKivNetMessage* message, UBYTE* value)
{
    cStatusReader reader(*message);
    // The length is checked before reading; when this fails, the caller's value stays untouched.
    if (!reader.Has(1))
    {
        LOG_ERROR("Device notification message 0x%04X without data", message->mMethod);
        return false;
    }
    *value = reader.Byte();
    return true;
}
} // namespace

cDeviceAudioSyncLockNotificationWidget::cDeviceAudioSyncLockNotificationWidget(cDeviceStatusWidget* panel,
                                                                               const char* name)
    : cDeviceStatusNotificationWrapper(tr("Audio Sync Lock"), DEVICE_STATUS_OK, panel)
    , cNetObject(name, 1)
{
}

cDeviceAudioSyncLockNotificationWidget::~cDeviceAudioSyncLockNotificationWidget()
{
    // Done in the destructor body, while the row's members and base classes still exist.
    Unregister();
}

void cDeviceAudioSyncLockNotificationWidget::EntrypointMessage(cKivNetMessage* message)
{
    UBYTE value = 0;
    if (message->mMethod != M_DEVICE_NOTIFICATION_ROW)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!FirstByte(message, &value))
    {
        return;
    }
    if (value != 0)
    {
        SetStatus(DEVICE_STATUS_OK);
        // mHadLock stays set after a loss, which is how a recovery is told from the first lock.
        // For the values 1, 0, 1 the first only sets OK, the second logs a loss and the third
        // announces the recovery.
        if (mHadLock && !HasTemporaryNotification())
        {
            emit RequestTemporaryNotification("Recovered audio sync lock");
            if (mPanel->IsConnected())
            {
                LogDeviceEvent("%s recovered audio sync lock", mPanel);
            }
        }
        mHadLock = true;
        return;
    }
    SetStatus(DEVICE_STATUS_ERROR);
    // Takes back an earlier recovery notice, which would contradict the error.
    emit RequestTemporaryNotificationDismissal();
    if (mHadLock && mPanel->IsConnected())
    {
        LogDeviceEvent("%s lost audio sync lock", mPanel);
    }
}

cDeviceQOSNotificationWidget::cDeviceQOSNotificationWidget(cDeviceStatusWidget* panel, const char* name)
    : cDeviceStatusNotificationWrapper(tr("Q.O.S."), DEVICE_STATUS_OK, panel)
    , cNetObject(name, 1)
{
    mErrorTimer.setSingleShot(true);
    mErrorTimer.setInterval(kErrorTimeoutMilliseconds);
    // A QTimer can be started only from its own thread, while messages arrive on another; the
    // signal queues the start there. Each error restarts the interval, so errors at 0 s and 20 s
    // give the recovery at 50 s. The cast picks the overload of start without arguments.
    connect(this, &cDeviceQOSNotificationWidget::ErrorReceivedSignal, &mErrorTimer,
            static_cast<void (QTimer::*)()>(&QTimer::start));
    connect(&mErrorTimer, &QTimer::timeout, this, &cDeviceQOSNotificationWidget::ErrorTimeout);
}

cDeviceQOSNotificationWidget::~cDeviceQOSNotificationWidget()
{
    Unregister();
}

void cDeviceQOSNotificationWidget::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != M_DEVICE_NOTIFICATION_ROW)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    SetStatus(DEVICE_STATUS_WARNING);
    LogDeviceEvent("QOS error on %s", mPanel);
    emit ErrorReceivedSignal();
}

void cDeviceQOSNotificationWidget::ErrorTimeout()
{
    SetStatus(DEVICE_STATUS_OK);
    if (!HasTemporaryNotification())
    {
        emit RequestTemporaryNotification("Recovered from QOS error");
    }
}

cDeviceFirmwareUpdatingNotificationWidget::cDeviceFirmwareUpdatingNotificationWidget(cDeviceStatusWidget* panel,
                                                                                     const char* name)
    : cDeviceStatusNotificationWrapper(tr("Firmware update in progress"), DEVICE_STATUS_OK, panel)
    , cNetObject(name, 1)
{
    // No update is running at first, so the row stays hidden until a message shows it.
    hide();
}

cDeviceFirmwareUpdatingNotificationWidget::~cDeviceFirmwareUpdatingNotificationWidget()
{
    Unregister();
}

// Called by name so that Qt queues the show or hide to the row's own thread when the caller runs
// on another one.
void cDeviceFirmwareUpdatingNotificationWidget::ShowRow(bool shown)
{
    QMetaObject::invokeMethod(this, shown ? "show" : "hide", Qt::AutoConnection);
}

void cDeviceFirmwareUpdatingNotificationWidget::EntrypointMessage(cKivNetMessage* message)
{
    UBYTE state = 0;
    if (message->mMethod != M_DEVICE_NOTIFICATION_ROW)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!FirstByte(message, &state))
    {
        return;
    }
    // Stored before the switch, so an unknown value such as 4 is also returned by GetUpdateState,
    // although it leaves the row as it was.
    mUpdateState.store(state);
    switch (state)
    {
    case UPDATE_IDLE:
        ShowRow(false);
        SetStatus(DEVICE_STATUS_OK);
        emit RequestTemporaryNotificationDismissal();
        break;
    case UPDATE_UPDATING:
        SetStatus(DEVICE_STATUS_INFORMATION);
        emit RequestTemporaryNotificationDismissal();
        ShowRow(true);
        break;
    // The row disappears on success, so the temporary notification is what tells the user about
    // it.
    case UPDATE_UPDATED:
        ShowRow(false);
        SetStatus(DEVICE_STATUS_OK);
        if (!HasTemporaryNotification())
        {
            emit RequestTemporaryNotification("Device firmware updated");
        }
        break;
    // Unlike a success, a failure keeps the row visible, with its error, until a later message
    // changes it.
    case UPDATE_FAILED:
        ShowRow(true);
        SetStatus(DEVICE_STATUS_ERROR);
        if (!HasTemporaryNotification())
        {
            emit RequestTemporaryNotification("Firmware update failed");
        }
        break;
    default:
        break;
    }
}

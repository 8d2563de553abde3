#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Frames/DeviceStatusWidget.h"

class cDeviceFirmwareUpdatingNotificationWidget;
class cDeviceQOSNotificationWidget;

// The panel of the device on one remote audio link ("Device <link id>"), itself the network object "Home Screen
// Device <link id> Status": it follows the engine's "Rivlo Device Status Repeater" for the device's connection
// (its 0x1000) and description (its 0x1003, which becomes the displayed device name), and its sync lock, quality-of-
// service and firmware rows follow the repeater's parameters of the link. Messages arrive on the dispatch
// thread; its signals reach the screens through automatic connections.
class cRivloDeviceStatusWidget : public cDeviceStatusWidget, public cNetObject
{
    Q_OBJECT

public:
    static constexpr UWORD kSyncLockBase = sRivloDeviceStatusParameters::P_STATUS_FLAG_6;
    static constexpr UWORD kUpdateStateBase = sRivloDeviceStatusParameters::P_UPDATE_STATUS;
    static constexpr UWORD kQOSErrorBase = sRivloDeviceStatusParameters::P_QOS_ERROR;

    explicit cRivloDeviceStatusWidget(UBYTE linkId, QWidget* parent = nullptr);
    ~cRivloDeviceStatusWidget() override;

    UBYTE GetLinkId() const { return mLinkId; }

    // Each row once; a second request logs and gives null.
    cDeviceAudioSyncLockNotificationWidget* AddAudioSyncLockNotification();
    cDeviceQOSNotificationWidget* AddQOSNotification();
    cDeviceFirmwareUpdatingNotificationWidget* AddFirmwareUpdateNotification();
    // Queues (or removes) the links of the connection and the description, each asking for the current value.
    void LinkToRepeater(bool unlink);

    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void IsConnectedChanged(bool IsConnected);
    void DescriptionChanged(QString Description);

private:
    UWORD RepeaterParameter(UWORD base) const { return static_cast<UWORD>(base + mLinkId); }

    UBYTE mLinkId;
    bool mHasQOSNotification = false;
    bool mHasFirmwareNotification = false;
};

#pragma once

#include "Oru-Core/Components/Frames/DeviceNotificationWidgets.h"
#include "Oru-Core/Components/Frames/DeviceStatusNotification.h"
#include "Oru-Core/Components/Frames/RivloDeviceStatusWidget.h"

#include <memory>
#include <string>
#include <vector>

// A remote link device's panel with its three rows, linked to the repeater, as the home screen makes it; it
// keeps every overall status the panel announces. Delete it under the registry lock.
struct sDevicePanelProbe
{
    explicit sDevicePanelProbe(UBYTE link)
        : mPanel(std::make_unique<cRivloDeviceStatusWidget>(link))
    {
        QObject::connect(mPanel.get(), &cDeviceStatusWidget::CurrentStatusChanged,
                         [this] { mStatusChanges.push_back(mPanel->GetCurrentStatus()); });
        mSyncLock = mPanel->AddAudioSyncLockNotification();
        mQOS = mPanel->AddQOSNotification();
        mFirmware = mPanel->AddFirmwareUpdateNotification();
        mPanel->LinkToRepeater(false);
    }

    std::vector<std::string> TemporaryTexts() const
    {
        std::vector<std::string> texts;
        for (const cDeviceStatusNotification* notification : mPanel->GetTemporaryNotifications())
        {
            texts.push_back(notification->GetDescription().toStdString());
        }
        return texts;
    }
    static eDeviceStatus RowStatus(const cDeviceStatusNotificationWrapper* row)
    {
        return row->GetPersistentNotification()->GetStatus();
    }

    std::unique_ptr<cRivloDeviceStatusWidget> mPanel;
    cDeviceAudioSyncLockNotificationWidget* mSyncLock = nullptr;
    cDeviceQOSNotificationWidget* mQOS = nullptr;
    cDeviceFirmwareUpdatingNotificationWidget* mFirmware = nullptr;
    std::vector<eDeviceStatus> mStatusChanges;
};

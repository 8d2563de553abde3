// Fuzz target: the outside bytes of a remote device's panel on the home screen: messages of any method, length
// and content into the panel (connected, description) and its sync lock, quality-of-service and firmware rows,
// with the rows' timer run out and the Clear button pressed between steps.
//
// The input: a list of steps, each a byte choosing the target (modulo 6: the panel, the three rows, the QOS
// row's time-out, Clear), then for the message targets a method word and a length-counted data run.
//
// Besides the sanitizers, the run checks after every step that the panel's overall status is the one its
// notifications give, that the list shows exactly the temporary notifications (and is shown only while there
// are some), that the device name stays within the description's length, and that a row has at most the one
// temporary notification the panel lists.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Frames/DeviceNotificationWidgets.h"
#include "Oru-Core/Components/Frames/DeviceStatusNotification.h"
#include "Oru-Core/Components/Frames/RivloDeviceStatusWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "kit/RecordingListener.h"

#include <QApplication>

#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 48;

void Check(const cRivloDeviceStatusWidget& panel, const std::vector<cDeviceStatusNotificationWrapper*>& rows)
{
    if (panel.GetCurrentStatus() != panel.ComputeCurrentStatus())
    {
        FuzzSupport::Fail("the overall status is not the notifications' status");
    }
    const int temporary = panel.GetTemporaryNotifications().size();
    if (panel.GetTemporaryNotificationsListbox()->GetItemCount() != temporary)
    {
        FuzzSupport::Fail("the list does not show the temporary notifications");
    }
    if (panel.GetTemporaryNotificationsListbox()->isHidden() != (temporary == 0))
    {
        FuzzSupport::Fail("the list is shown without notifications, or hidden with some");
    }
    if (panel.GetDeviceName().size() > cRivloDeviceStatusDriver::kDescriptionSize)
    {
        FuzzSupport::Fail("a device name longer than a description");
    }
    for (const cDeviceStatusNotificationWrapper* row : rows)
    {
        cDeviceStatusNotification* notification = row->GetTemporaryNotification();
        if (notification && !panel.GetTemporaryNotifications().contains(notification))
        {
            FuzzSupport::Fail("a row holds a temporary notification the panel does not list");
        }
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        const FuzzSupport::tLockedListener repeater = FuzzSupport::MakeLockedListener("Fuzz Device Status Repeater");
        std::unique_ptr<cRivloDeviceStatusWidget> panel;
        std::vector<cDeviceStatusNotificationWrapper*> rows;
        cDeviceQOSNotificationWidget* qos = nullptr;
        {
            cRegistryLocker lock;
            panel = std::make_unique<cRivloDeviceStatusWidget>(1);
            rows.push_back(panel->AddAudioSyncLockNotification());
            qos = panel->AddQOSNotification();
            rows.push_back(qos);
            rows.push_back(panel->AddFirmwareUpdateNotification());
        }
        const std::vector<const cNetObject*> targets = {
            panel.get(), dynamic_cast<cNetObject*>(rows[0]), qos, dynamic_cast<cNetObject*>(rows[2])};
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE target = input.Byte() % 6;
            if (target == 4)
            {
                qos->ErrorTimeout();
            }
            else if (target == 5)
            {
                panel->ClearButtonPressed();
            }
            else
            {
                const UWORD method = input.Word();
                FuzzSupport::SendAndDrain(*repeater, targets[target]->GetHandle(), method, input.Counted());
            }
            QApplication::sendPostedEvents();
            Check(*panel, rows);
        }
        cRegistryLocker lock;
        panel.reset();
    }
    FuzzSupport::ForgetRun();
}

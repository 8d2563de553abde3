/*
 * Shows the state of one linked device and keeps it current from the engine's repeater. The widget
 * is both a Qt panel and a named network object: LinkToRepeater ties the repeater's connection and
 * description parameters to two parameters of its own, and EntrypointMessage turns the resulting
 * messages into panel state and signals. The notification rows are network objects too, and their
 * links name the row as target, so their values bypass EntrypointMessage.
 */
#include "Oru-Core/Components/Frames/RivloDeviceStatusWidget.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Frames/DeviceNotificationWidgets.h"

namespace
{
// The panel's own parameters.
constexpr UWORD kConnected = PARAMETER_BASE + 0;
constexpr UWORD kDescription = PARAMETER_BASE + 3;
constexpr UWORD kConnectedBase = sRivloDeviceStatusParameters::P_PRESENT;
constexpr UWORD kDescriptionBase = sRivloDeviceStatusParameters::P_DESCRIPTION;

// Link 2 gives "Home Screen Device 2 Status".
QByteArray PanelObjectName(UBYTE linkId)
{
    return QByteArray("Home Screen Device ") + QByteArray::number(linkId) + " Status";
}
} // namespace

cRivloDeviceStatusWidget::cRivloDeviceStatusWidget(UBYTE linkId, QWidget* parent)
    : cDeviceStatusWidget(QString("Device %1").arg(linkId), parent)
    , cNetObject(PanelObjectName(linkId).constData(), 4)
    , mLinkId(linkId)
{
    // The panel starts as disconnected and stays so until a message says otherwise; the
    // constructor itself makes no link.
    SetConnected(false);
}

cRivloDeviceStatusWidget::~cRivloDeviceStatusWidget()
{
    // Done first, before the base classes are destroyed, while the object is still whole.
    Unregister();
}

cDeviceAudioSyncLockNotificationWidget* cRivloDeviceStatusWidget::AddAudioSyncLockNotification()
{
    return cDeviceStatusWidget::AddAudioSyncLockNotification(cRivloDeviceStatusDriver::kRepeaterName,
                                                             RepeaterParameter(kSyncLockBase));
}

cDeviceQOSNotificationWidget* cRivloDeviceStatusWidget::AddQOSNotification()
{
    // Checked before anything is built, so a repeated request leaves the first row and its link as
    // they are.
    if (mHasQOSNotification)
    {
        LOG_ERROR("This device already has a Q.O.S. notifier");
        return nullptr;
    }
    const QByteArray name = RowObjectName("Home Screen %s QOS Notification");
    auto* row = new cDeviceQOSNotificationWidget(this, name.constData());
    AppendPersistentNotification(row->GetPersistentNotification());
    AddParameterLink(cRivloDeviceStatusDriver::kRepeaterName, RepeaterParameter(kQOSErrorBase), name.constData(),
                     M_DEVICE_NOTIFICATION_ROW, false, false, false);
    AddRow(row);
    mHasQOSNotification = true;
    return row;
}

cDeviceFirmwareUpdatingNotificationWidget* cRivloDeviceStatusWidget::AddFirmwareUpdateNotification()
{
    if (mHasFirmwareNotification)
    {
        LOG_ERROR("This device already has a Firmware Updating notifier");
        return nullptr;
    }
    const QByteArray name = RowObjectName("Home Screen %s Updating Notification");
    auto* row = new cDeviceFirmwareUpdatingNotificationWidget(this, name.constData());
    AppendPersistentNotification(row->GetPersistentNotification());
    // The last argument is true here, as in LinkToRepeater, so the row asks for the current update
    // state at once; the quality-of-service link passes false.
    AddParameterLink(cRivloDeviceStatusDriver::kRepeaterName, RepeaterParameter(kUpdateStateBase), name.constData(),
                     M_DEVICE_NOTIFICATION_ROW, false, false, true);
    AddRow(row);
    mHasFirmwareNotification = true;
    return row;
}

void cRivloDeviceStatusWidget::LinkToRepeater(bool unlink)
{
    // The link id only selects the source parameter: link 2 reads base + 2. The target is the same
    // for every link, so EntrypointMessage needs no id.
    AddParameterLink(cRivloDeviceStatusDriver::kRepeaterName, RepeaterParameter(kConnectedBase), GetName(),
                     kConnected, false, unlink, true);
    AddParameterLink(cRivloDeviceStatusDriver::kRepeaterName, RepeaterParameter(kDescriptionBase), GetName(),
                     kDescription, false, unlink, true);
}

void cRivloDeviceStatusWidget::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kConnected:
    {
        cStatusReader reader(*message);
        // The payload is checked before the flag is read; an empty message is logged and the last
        // known state stays.
        if (!reader.Has(1))
        {
            LOG_ERROR("Device status message 0x%04X without data", message->mMethod);
            return;
        }
        const bool connected = reader.Flag();
        // The panel is updated before the signal, so a directly connected slot already finds the
        // new state.
        SetConnected(connected);
        emit IsConnectedChanged(connected);
        return;
    }
    case kDescription:
    {
        const QString description = cRivloDeviceStatusDriver::ReadDescription(*message);
        SetDeviceName(description);
        emit DescriptionChanged(description);
        return;
    }
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

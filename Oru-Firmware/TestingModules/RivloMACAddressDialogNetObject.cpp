/*
 * Translates between network messages and the dialog. EntrypointMessage unpacks received bytes and
 * emits the dialog's signals without touching a widget, while the two send methods take the
 * registry lock and pass the dialog's values to the listeners.
 */
#include "Oru-Firmware/TestingModules/RivloMACAddressDialogNetObject.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Firmware/TestingModules/RivloMACAddressDialog.h"

cRivloMACAddressDialogNetObject::cRivloMACAddressDialogNetObject(cRivloMACAddressDialog* dialog)
    : cNetObject(kObjectName, kNumberOfParameters, false, false)
    , mDialog(dialog)
{
}

cRivloMACAddressDialogNetObject::~cRivloMACAddressDialogNetObject()
{
    // Done here, while this class's EntrypointMessage is still in place; after this destructor a
    // virtual call would reach the base version.
    Unregister();
}

void cRivloMACAddressDialogNetObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case P_LINK1_ADDRESS:
    case P_LINK2_ADDRESS:
        // The bytes are read only once the message has the length of a full address.
        if (RequireLength(message, sMACAddress::kSize))
        {
            sMACAddress address;
            for (int i = 0; i < sMACAddress::kSize; ++i)
            {
                address.mBytes[i] = message->GetUBYTE(i);
            }
            emit mDialog->MACAddressReceived(message->mMethod == P_LINK1_ADDRESS ? 0 : 1, address);
        }
        break;
    // Taken here without effect, so it does not fall through to the base class.
    case P_UNUSED:
        break;
    case P_MONITORS_PORT_MODE:
        if (RequireLength(message, 1))
        {
            emit mDialog->MonitorsPortModeReceived(UBYTEToBool(message->GetUBYTE(0)));
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cRivloMACAddressDialogNetObject::SendAddress(int link, const sMACAddress& address)
{
    cRegistryLocker lock;
    cKivNetMessage& message = StartOwnChange(link == 0 ? P_LINK1_ADDRESS : P_LINK2_ADDRESS, sMACAddress::kSize);
    for (int i = 0; i < sMACAddress::kSize; ++i)
    {
        // With six bytes, byte 5 goes to position 0 and byte 0 to position 5.
        message.SetUBYTE(address.mBytes[sMACAddress::kSize - 1 - i], i);
    }
    InformListeners(&message);
}

void cRivloMACAddressDialogNetObject::SendMonitorsPortMode(bool mode)
{
    cRegistryLocker lock;
    InformOwnUBYTE(P_MONITORS_PORT_MODE, BoolToUBYTE(mode));
}

#include "Common/Audio/IO/RivloMACAddressNetObject.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/RivloMasterNode.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
constexpr UWORD kMACLength = 6;
} // namespace

cRivloMACAddressNetObject::cRivloMACAddressNetObject(QObject* page)
    : QObject(page)
    , cNetObject(kObjectName, kNumberOfParameters, false, false)
    , mMessages(this)
{
    // Both ways, the node sending its current values at once, so that the page shows the hardware's at once.
    const char* node = ObjectName(OBJECT_RIVLO_MASTER_NODE);
    AddParameterLink(node, cRivloMasterNode::P_PORT1_MAC, kObjectName, P_LINK1_MAC, true, false, true);
    AddParameterLink(node, cRivloMasterNode::P_PORT2_MAC, kObjectName, P_LINK2_MAC, true, false, true);
    AddParameterLink(node, cRivloMasterNode::P_MONITORS_PORT_MODE, kObjectName, P_MONITORS_PORT_MODE, true, false,
                     true);
}

cRivloMACAddressNetObject::~cRivloMACAddressNetObject()
{
    Unregister();
}

void cRivloMACAddressNetObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case P_LINK1_MAC:
    case P_LINK2_MAC:
        if (RequireLength(message, kMACLength))
        {
            QByteArray mac;
            for (UWORD i = 0; i < kMACLength; ++i)
            {
                mac.append(static_cast<char>(message->GetUBYTE(i)));
            }
            emit MACAddressReceived(message->mMethod == P_LINK1_MAC ? 0 : 1, mac);
        }
        break;
    case P_MONITORS_PORT_MODE:
        if (RequireLength(message, 1))
        {
            emit MonitorsPortModeReceived(message->GetUBYTE(0) != 0);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cRivloMACAddressNetObject::SendMACAddress(int link, const QByteArray& mac)
{
    cKivNetMessage& message = mMessages.Message();
    message.SetLength(kMACLength);
    for (UWORD i = 0; i < kMACLength; ++i)
    {
        message.SetUBYTE(i < mac.size() ? static_cast<UBYTE>(mac[i]) : 0, i);
    }
    mMessages.InformMessage(link == 0 ? P_LINK1_MAC : P_LINK2_MAC);
}

void cRivloMACAddressNetObject::SendMonitorsPortMode(bool mode)
{
    mMessages.InformBool(P_MONITORS_PORT_MODE, mode);
}

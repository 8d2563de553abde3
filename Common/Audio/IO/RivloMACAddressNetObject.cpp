#include "Common/Audio/IO/RivloMACAddressNetObject.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
constexpr UWORD kMACLength = 6;
} // namespace

using tMACObject = cRivloMACAddressNetObject;
const tMACObject::tRow tMACObject::kParameterRows[] = {
    tRow::Bytes(kLink1MAC, 0,
                [](tMACObject& object, UWORD, const cKivNetMessage& message) { return object.TakeMAC(0, message); }),
    tRow::Bytes(kLink2MAC, 0,
                [](tMACObject& object, UWORD, const cKivNetMessage& message) { return object.TakeMAC(1, message); }),
    tRow::Calls<&tMACObject::TakeMonitorsPortMode, nullptr>(kMonitorsPortMode),
};
const cParameterTable<tMACObject> tMACObject::kParameters(tMACObject::kParameterRows);

cRivloMACAddressNetObject::cRivloMACAddressNetObject(QObject* page)
    : QObject(page)
    , cNetObject(kObjectName, kParameters.NumberOfParameters(), false, false)
    , mMessages(this)
{
    UseParameterTable(kParameters);
    // Both ways, the node sending its current values at once, so that the page shows the hardware's at once.
    const char* node = ObjectName(OBJECT_RIVLO_MASTER_NODE);
    AddParameterLink(node, sRivloMasterNodeParameters::kPort1MAC, kObjectName, kLink1MAC, true, false, true);
    AddParameterLink(node, sRivloMasterNodeParameters::kPort2MAC, kObjectName, kLink2MAC, true, false, true);
    AddParameterLink(node, sRivloMasterNodeParameters::kMonitorMode, kObjectName, kMonitorsPortMode, true, false,
                     true);
}

cRivloMACAddressNetObject::~cRivloMACAddressNetObject()
{
    Unregister();
}

bool cRivloMACAddressNetObject::TakeMAC(int link, const cKivNetMessage& message)
{
    QByteArray mac;
    for (UWORD i = 0; i < kMACLength; ++i)
    {
        mac.append(static_cast<char>(message.GetUBYTE(i)));
    }
    emit MACAddressReceived(link, mac);
    return true;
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

#pragma once

#include "Common/Shared/MACAddress.h"
#include "KivNet/Core/NetObject.h"

class cRivloMACAddressDialog;

// "Test Rivlo MAC Address": the MAC dialog's side of its links to "Rivlo Master Node". Parameters 0x1000 and
// 0x1001 carry the addresses of link 1 and 2 (six bytes; what it sends goes last byte first, what it receives
// comes first byte first), 0x1002 is unused and 0x1003 the monitors-port mode (one byte). Received values reach
// the dialog through its signals (queued to the GUI thread). Not on the tick lists.
class cRivloMACAddressDialogNetObject : public cNetObject
{
public:
    static constexpr const char* kObjectName = "Test Rivlo MAC Address";
    static constexpr UWORD kNumberOfParameters = 4;
    enum : UWORD
    {
        P_LINK1_ADDRESS = 0x1000,
        P_LINK2_ADDRESS = 0x1001,
        P_UNUSED = 0x1002,
        P_MONITORS_PORT_MODE = 0x1003,
    };

    explicit cRivloMACAddressDialogNetObject(cRivloMACAddressDialog* dialog);
    ~cRivloMACAddressDialogNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // Link 0 or 1: the address to that link's listeners, last byte first (GUI thread, takes the registry lock).
    void SendAddress(int link, const sMACAddress& address);
    void SendMonitorsPortMode(bool mode);

private:
    cRivloMACAddressDialog* mDialog;
};

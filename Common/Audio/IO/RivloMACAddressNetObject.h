#pragma once

#include "Common/Audio/Engine/ParameterMessages.h"
#include "KivNet/Core/NetObject.h"

#include <QByteArray>
#include <QObject>

// "Rivlo MAC Address": the factory setup page's connection to the MAC addresses of the stage-box link's two
// ports and to the monitors-port mode. Parameters 0x1000 and 0x1001 the MACs of links 1 and 2 (6 bytes), 0x1002
// the monitors-port mode (one byte). Its parameters are linked both ways to "Rivlo Master Node" 0x1004, 0x1005
// and 0x1003, the node sending its values at once, so the page's writes reach the master node and the node's
// values and changes come back to the page.
class cRivloMACAddressNetObject : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Rivlo MAC Address";
    static constexpr UWORD kNumberOfParameters = 3;

    enum : UWORD
    {
        P_LINK1_MAC = 0x1000,
        P_LINK2_MAC = 0x1001,
        P_MONITORS_PORT_MODE = 0x1002,
    };

    explicit cRivloMACAddressNetObject(QObject* page = nullptr);
    ~cRivloMACAddressNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // Link number 0 informs 0x1000, any other 0x1001, with the six bytes in the order given.
    void SendMACAddress(int link, const QByteArray& mac);
    void SendMonitorsPortMode(bool mode);

signals:
    void MACAddressReceived(int link, const QByteArray& mac);
    void MonitorsPortModeReceived(bool mode);

private:
    cParameterMessages mMessages;
};

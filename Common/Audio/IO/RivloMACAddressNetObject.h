#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <QByteArray>
#include <QObject>

// "Rivlo MAC Address": the factory setup page's connection to the MAC addresses of the stage-box link's two
// ports and to the monitors-port mode. Parameters 0x1000 and 0x1001 the MACs of links 1 and 2 (6 bytes), 0x1002
// the monitors-port mode (one byte). Its parameters are linked both ways to "Rivlo Master Node" 0x1004, 0x1005
// and 0x1003, the node sending its values at once, so the page's writes reach the master node and the node's
// values and changes come back to the page.
class cRivloMACAddressNetObject : public QObject, public cNetObject, public sRivloMACAddressParameters
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Rivlo MAC Address";
    static constexpr UWORD kNumberOfParameters = 3;

    explicit cRivloMACAddressNetObject(QObject* page = nullptr);
    ~cRivloMACAddressNetObject() override;

    // Link number 0 informs 0x1000, any other 0x1001, with the six bytes in the order given.
    void SendMACAddress(int link, const QByteArray& mac);
    void SendMonitorsPortMode(bool mode);

signals:
    void MACAddressReceived(int link, const QByteArray& mac);
    void MonitorsPortModeReceived(bool mode);

private:
    // A received MAC or mode goes to the page (signalled); the object keeps no value a new listener could hear.
    using tRow = sParameterRow<cRivloMACAddressNetObject>;
    static const tRow kParameterRows[];
    static const cParameterTable<cRivloMACAddressNetObject> kParameters;

    bool TakeMAC(int link, const cKivNetMessage& message);
    void TakeMonitorsPortMode(SLONG mode) { emit MonitorsPortModeReceived(mode != 0); }

    cParameterMessages mMessages;
};

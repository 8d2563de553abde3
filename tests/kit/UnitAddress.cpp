#include "kit/UnitAddress.h"

#include "kit/Claims.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>

namespace
{
// The ports a console binds on its own address: the bus's TCP server, the TCP MIDI server and the legacy peer's
// UDP port.
constexpr quint16 kTCPPorts[] = {51321, 51325};
constexpr quint16 kUDPPorts[] = {51324};
// 127.0.0.2 to 127.0.3.254: room for many more units than one machine runs at once.
constexpr int kAddresses = 4 * 253;

QString AddressAt(int index)
{
    return QStringLiteral("127.0.%1.%2").arg(index / 253).arg(2 + index % 253);
}

bool PortsFree(const QString& text)
{
    const QHostAddress address(text);
    for (quint16 port : kTCPPorts)
    {
        QTcpServer probe;
        if (!probe.listen(address, port))
        {
            return false;
        }
    }
    for (quint16 port : kUDPPorts)
    {
        QUdpSocket probe;
        if (!probe.bind(address, port, QAbstractSocket::DontShareAddress))
        {
            return false;
        }
    }
    return true;
}
} // namespace

cUnitAddress::cUnitAddress()
    : mClaim(Claims::kTaken)
{
    for (int index = 0; index < kAddresses; ++index)
    {
        const QString address = AddressAt(index);
        const int claim = Claims::Claim(QStringLiteral("oru-unit-addresses"), address);
        if (claim == Claims::kTaken)
        {
            continue;
        }
        if (PortsFree(address))
        {
            mAddress = address;
            mClaim = claim;
            return;
        }
        Claims::Release(claim);
    }
}

cUnitAddress::~cUnitAddress()
{
    Claims::Release(mClaim);
}

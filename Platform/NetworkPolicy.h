#pragma once

#include <QString>

// Where the console's sockets bind and broadcast. The console binds every local address and
// broadcasts to 255.255.255.255; the sandbox build and the tests stay on loopback: they bind
// 127.0.0.1 and broadcast to the loopback broadcast 127.255.255.255, so nothing is ever sent to
// another machine.
class cNetworkPolicy
{
public:
    // Address servers and sockets bind to; empty means every local address.
    static QString BindAddress();

    // Address of the unit-discovery broadcasts.
    static QString BroadcastAddress();

    // True when the address may be sent to under this build's policy.
    static bool MaySendTo(const QString& address);
};

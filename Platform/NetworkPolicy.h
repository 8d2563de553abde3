#pragma once

#include <QString>

// Where the console's sockets bind and broadcast. The console binds every local address and
// broadcasts to 255.255.255.255; the sandbox build and the tests stay on loopback: a sandboxed unit
// binds a loopback address of its own (127.0.0.1 unless its start-up gives it another, 127.0.0.2,
// 127.0.0.3, ...) and broadcasts to the loopback broadcast 127.255.255.255, so units running side by
// side on one machine each have an address of their own, as on a network, and nothing is ever sent to
// another machine.
class cNetworkPolicy
{
public:
    // The loopback address a unit has when nothing chose another.
    static constexpr const char* kDefaultUnitAddress = "127.0.0.1";

    // Address servers and sockets bind to; empty means every local address.
    static QString BindAddress();

    // Address of the unit-discovery broadcasts.
    static QString BroadcastAddress();

    // True when the address may be sent to under this build's policy.
    static bool MaySendTo(const QString& address);

    // The sandboxed unit's own address (the console build has no single one: empty there).
    static QString UnitAddress();
    // Gives the sandboxed unit its own address, before its sockets exist; false (and nothing changes) for
    // a text that is not a unit's loopback address, and in the console build.
    static bool SetUnitAddress(const QString& address);
    // A dotted IPv4 address inside 127.0.0.0/8 other than its network and broadcast addresses.
    static bool IsUnitAddress(const QString& address);
};

#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QHostAddress>

// Ports and timings of the connection layer. The console runs with the defaults; the sandbox and the
// tests set their own before the connection table, the TCP server and the finders are created, so that
// units running side by side on one machine (and tests running in parallel) use ports of their own and
// the lost-communication watch can be tried in seconds.
struct sKivNetSettings
{
    quint16 mTCPServerPort = 51321;  // the port this unit's TCP server listens on (0: any free port)
    quint16 mTCPConnectPort = 51321; // the port client connections connect to on the other unit
    quint16 mDiscoveryPort = 51320;  // unit finders broadcast here, find-me responders listen here
    quint16 mLegacyPeerPort = 51324; // the fixed UDP port of a legacy peer
    int mHeartbeatIntervalMs = 1000; // heartbeat period and the tick of the lost-communication watch
    UBYTE mLostCommsCountdown = 30;  // watch ticks without a heartbeat before a link counts as lost
    int mDiscoveryIntervalMs = 1000; // unit finders' broadcast period
    int mOpenConnectionTimeoutMs = 3000; // longest wait of a blocking connect to another unit
    int mHelloTimeoutMs = 10000;     // an accepted connection that sends no hello in this time is dropped
};

// The settings in force (a copy; safe from any thread).
sKivNetSettings GetKivNetSettings();

// Replaces the settings; objects created afterwards use them.
void SetKivNetSettings(const sKivNetSettings& settings);

// The address this unit's sockets bind to: every local IPv4 address on the console, the unit's own loopback
// address in the sandbox and the tests (the platform's network policy).
QHostAddress KivNetBindAddress();

// Whether an address is this unit's own: one of the computer's addresses on the console, the unit's own
// loopback address in the sandbox (where the other loopback addresses are the other units').
bool KivNetIsOwnAddress(const QHostAddress& address);

// Makes the types of the connection layer's signals known for queued delivery between threads.
void RegisterKivNetMetaTypes();

#pragma once

#include <QtGlobal>

// Units that come and go: a new connection to a unit at a fixed interval, each saying hello, finding an object
// and closing again, in turn with a plain close, with an abort (the peer's connection reset) and with a hello
// that gives a UDP port. The peer side is plain sockets on a thread of its own; the caller's thread keeps the
// unit's event loop running meanwhile.

struct sChurnResult
{
    int mConnections = 0;
    int mHellosAnswered = 0;
    int mFindsAnswered = 0;
};

// Runs for that many seconds against the unit's TCP server on the loopback port, finding objectName.
sChurnResult RunConnectionChurn(quint16 port, const char* objectName, int seconds, int intervalMs);

#pragma once

#include <QtGlobal>

// Peers that misbehave while another unit works: one floods the unit with parameter messages as fast as its socket
// takes them while a second finds an object every 10 ms (the slowest answer counts); then one asks and asks
// without ever reading the answers, while the unit's resident memory is watched. The peers are plain sockets on
// threads of their own; the caller's thread keeps the unit's event loop running meanwhile.

struct sFloodResult
{
    int mFinds = 0;
    int mFindsAnswered = 0;
    double mSlowestFindMs = 0.0;
    unsigned long mFloodMessages = 0;
    // Growth of the unit's resident memory over what it had before, at its largest; whether the unit closed the
    // connection of the peer that does not read.
    double mNonReaderGrowthMB = 0.0;
    bool mNonReaderClosed = false;
};

sFloodResult RunLinkFlood(quint16 port, const char* objectName, int floodSeconds);

#pragma once

// The yardstick for the link between two units: the same small messages (an OSC message with two 32-bit
// integers, 8 bytes of data) passed over TCP on loopback by a general OSC library, a sender and a receiver
// on threads of their own.

struct sLibloTcpResult
{
    unsigned long mReceived = 0;
    // Messages per second from the first message received to the last.
    double mRate = 0.0;
};

// Sends that many messages and waits until all have arrived or nothing has arrived for a while.
sLibloTcpResult LibloTcpRate(unsigned long messages);

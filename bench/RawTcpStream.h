#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>

// Bytes over loopback TCP between two processes at their plainest, the yardstick of what the link's own sockets can
// carry: a sending process (the benchmark's program started again, RunRawTcpSender) writes frames of one length in
// sends of a given size as fast as the system takes them, with the link's socket options; a thread of this process
// reads them in chunks of the link's read size and only counts them.
namespace RawTcpStream
{
struct sResult
{
    // Frames a second, from the first bytes read to the last.
    double mRate = 0.0;
    unsigned long mReceived = 0;
};

// program is started with the arguments "--raw-tcp-sender", the port, frames, frameLength and sendBytes.
sResult Rate(const QString& program, unsigned long frames, size_t frameLength, size_t sendBytes);

// The sending process; its exit status.
int RunSender(quint16 port, unsigned long frames, size_t frameLength, size_t sendBytes);

} // namespace RawTcpStream

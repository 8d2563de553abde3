#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <vector>

// A unit as the benchmarks play it on plain blocking sockets: connects to a unit's TCP server on loopback, says
// hello, and writes and reads frames by hand.
namespace RawPeer
{
// A connected socket (receive time-out 2 s; a receive buffer of that size when given), or -1.
int Connect(quint16 port, int receiveBuffer = 0);
bool WriteAll(int fd, const UBYTE* data, size_t length);
bool ReadAll(int fd, UBYTE* data, size_t length);
// Hello with that UDP port (0: none), and its acknowledge read back.
bool Hello(int fd, quint16 udpPort);
// The frame of a find of the object, and the frame of a parameter message with a 16-bit value.
std::vector<UBYTE> FindFrame(const char* objectName);
std::vector<UBYTE> ParameterFrame(UWORD destination, UWORD value);
// The frame length of a find's answer, and the handle it carries.
constexpr size_t kFindReplyLength = 14;
UWORD HandleOfReply(const UBYTE* reply);
// Closes; with reset, the close resets the connection.
void Close(int fd, bool reset);

// Runs the calling thread's event loop (the unit's table lives there) until done is set; every 10 ms each is called
// when given.
void RunEventsUntil(const std::atomic<bool>& done, const std::function<void()>& each = {});
} // namespace RawPeer

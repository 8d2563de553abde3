#pragma once

// A thread that must keep time (the action tick, a simulated board answering it) asks for a larger share of
// the processor than the program's other threads. On Linux the ordinary scheduler ignores the thread
// priorities of the framework, so the thread's nice value is lowered instead.
namespace ThreadPriority
{
// The nice value of a high-priority thread.
constexpr int kHighNice = -10;

// Gives the calling thread the high nice value; false when the system refuses it (no privilege), and the
// thread then keeps the one it had.
bool RaiseCurrentThread();
} // namespace ThreadPriority

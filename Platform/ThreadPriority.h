#pragma once

// A thread that must keep time (the action tick, a simulated board answering it) asks for precedence over the
// program's other threads. On Linux the ordinary scheduler ignores the thread priorities of the framework, and
// a woken thread of the ordinary class may wait for the scheduler's next tick (4 ms) on a busy machine; so the
// thread asks for the real-time round of the first-in-first-out class at a low real-time priority, and where
// that is refused (no privilege) for a lower nice value instead. The thread sleeps most of its period, so it
// takes little from the others.
namespace ThreadPriority
{
// The real-time priority asked for (1-99 on Linux: low, below the kernel's own threads).
constexpr int kRealTimePriority = 10;
// The nice value asked for when the real-time class is refused.
constexpr int kHighNice = -10;

enum eResult
{
    RESULT_REAL_TIME,
    RESULT_NICE,
    RESULT_UNCHANGED
};

// Raises the calling thread as above; which of the two it got, or neither (the thread keeps what it had).
eResult RaiseCurrentThread();

// The nice value of a thread that turns a change into its effect and must not wait behind the machine's other
// work (the dispatch thread, a connection's thread), but that may run long: it stays in the ordinary class.
constexpr int kFavouredNice = -5;
// Gives the calling thread that nice value; false when it was refused (the thread keeps its own). Threads and
// programs that the thread starts afterwards begin with the ordinary value.
bool FavourCurrentThread();

// The nice value of the touch screen's thread, whose every wait for a processor shows as the screen standing still:
// at the favoured value, on a machine whose every processor was busy, it was kept ready and off a processor for
// 20 ms and more at a time now and then through a show's store and recall; at this one rarely, and its gaps were
// shorter on the whole. A turn of its own did no better (a short one had it preempted while it paints). It stays
// in the ordinary class with the ordinary turn: a busy screen must not starve the machine.
constexpr int kGuiNice = -10;
// Gives the calling thread that nice value as FavourCurrentThread does, or where that is refused the favoured one;
// false when both were refused.
bool FavourCurrentGuiThread();

// The turn asked for by a favoured thread that passes messages on to another thread in small steps, waking and
// sleeping thousands of times a second (the dispatch thread, a connection's thread): on a machine whose every
// processor is busy, a woken thread with a turn shorter than the running one's is let on at once instead of
// waiting for the end of that turn, and this thread's few microseconds of work fit its turn.
constexpr unsigned long long kRelayTurnNs = 100000;
// Favours the calling thread as FavourCurrentThread does and asks for that turn; false when the nice value was
// refused. Where the system has no turns of a chosen length the thread keeps the ordinary one.
bool FavourCurrentRelayThread();

// Gives the favoured nice value to this program's threads of the given name (as the system shortens names, to 15
// characters) that a library started and that a favoured thread waits on: the toolkit's reader of the display
// server's replies, on which the touch screen's thread waits for every round trip. Threads they start afterwards
// begin with the ordinary value. How many were favoured; a thread refused keeps its own value.
int FavourThreadsNamed(const char* name);
} // namespace ThreadPriority

#pragma once

// What a program's start is doing and waiting for, told by the steps of the start, and a watchdog that names it
// when the start takes long: once Begin has run, a thread of its own prints one line to the standard output
// after the time given and then again at that interval until End,
//
//   "Start-up waits after 5 s: <step>"   or   "Start-up waits after 5 s: <step>, for <wait> <detail>"
//
// so that a start that hangs says where. The texts are literals (or, for a detail, text that outlives the wait:
// a node path a manager keeps). Any thread may tell; the calls cost an atomic store or two.
namespace StartupWatch
{
// Starts the watchdog (once; later calls do nothing).
void Begin(int reportAfterMs);
// The step the start is in from now on.
void Step(const char* what);
// Ends the watchdog: the start is over.
void End();
// Whether the watchdog runs (between Begin and End).
bool IsWatching();
// The line the watchdog would print now, after that many milliseconds (tests).
const char* Describe(long long elapsedMs, char* buffer, unsigned long size);

// A wait inside the step, for its lifetime (a board's reply, say); the one it replaced comes back afterwards.
class cWait
{
public:
    explicit cWait(const char* what, const char* detail = nullptr);
    ~cWait();
    cWait(const cWait&) = delete;
    cWait& operator=(const cWait&) = delete;

private:
    const char* mPreviousWhat;
    const char* mPreviousDetail;
};
} // namespace StartupWatch

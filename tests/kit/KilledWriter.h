#pragma once

// A writing program forked from a test and killed with SIGKILL at a chosen moment, as a crash or a power cut
// ends the console's program in the middle of its writes.

#include <QString>
#include <QStringList>

#include <functional>

namespace KilledWriter
{
// In the writer, once its set-up is done: says so on the pipe (a writer that cannot, ends).
void SayReady(int readyPipe);
// Sleeps that long, in microseconds.
void SleepMicroseconds(long microseconds);
// The files of a folder that are none of a store's own (isStored tells its file names): what a writer killed in a
// store left behind.
QStringList FilesOtherThan(const QString& folder, const std::function<bool(const QString& name)>& isStored);
} // namespace KilledWriter

// What became of one forked writer.
struct sKilledWriter
{
    // The pipe and the fork worked.
    bool mForked = false;
    // Asked to wait: the writer said it was ready before the pause began.
    bool mReadyBeforePause = false;
    // It had said it was ready when it died.
    bool mWasReady = false;
    // It died of the SIGKILL.
    bool mKilled = false;
};

// Forks a child that runs writer(readyPipe) with the pipe's write end and never returns (it ends on its own
// after 30 s, so that it never outlives a test that lost track of it); waits for its ready byte when
// waitUntilReady; after pauseMicroseconds kills it with SIGKILL and reaps it.
sKilledWriter ForkAndKill(const std::function<void(int readyPipe)>& writer, bool waitUntilReady,
                          long pauseMicroseconds);

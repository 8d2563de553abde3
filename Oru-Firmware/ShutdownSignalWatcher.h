#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns SIGINT and SIGTERM (Ctrl+C, or the sandbox's stand-in for the console's power switch) into a signal on
// the GUI thread, so the program can stop in its orderly way instead of dying mid-write. The signal handler
// only writes the signal number to a pipe; a socket notifier on the pipe's other end emits
// ShutdownRequested in the event loop, once: later signals are read and ignored while the stop runs.
// While the watcher lives it owns both signals; their former actions come back when it is deleted.
class cShutdownSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit cShutdownSignalWatcher(QObject* parent = nullptr);
    ~cShutdownSignalWatcher() override;

    // False when the pipe or the handlers could not be set up (the signals then keep their former actions).
    bool IsWatching() const { return mWatching; }

signals:
    void ShutdownRequested(int signalNumber);

private slots:
    void PipeReadable();

private:
    static void Handler(int signalNumber);

    QSocketNotifier* mNotifier = nullptr;
    struct sigaction mPreviousInterrupt = {};
    struct sigaction mPreviousTerminate = {};
    bool mWatching = false;
    bool mRequested = false;
};

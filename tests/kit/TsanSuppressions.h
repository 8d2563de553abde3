#pragma once

// Under ThreadSanitizer: Qt is not built with the checker, so it sees neither Qt's own synchronisation (its
// futex-based mutexes, the posted-event queues, QThread::wait()) nor the memory Qt touches. The calls made
// from inside Qt's libraries are left out of the checking; our own code, slot bodies included, stays checked.
// Our code therefore states every hand-over between threads in a form the checker sees: the standard mutexes
// and atomics of our own queues and flags, requests handed over with an atomic before their queued signal
// (cHandOver), workers deleted on their own thread before its end is marked (cJoinableThread), queued calls
// between threads connected by name (the toolkit then makes, shares and deletes the call object, where a
// connection to a member function would make it in our code), and no queued signal carrying our own types from
// one thread to another in the tests.
// Included once per program, in the file of main().
#if defined(__SANITIZE_THREAD__)
#include <QByteArray>
#include <QtGlobal>

// The longest access history, so that both stacks of a report are restored.
extern "C" const char* __tsan_default_options()
{
    return "history_size=7";
}

extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so.5\n"
           "called_from_lib:libQt5Network.so.5\n"
           "called_from_lib:libQt5DBus.so.5\n"
           "called_from_lib:libQt5Gui.so.5\n"
           // The X connection of the display tests: its reader thread and the main thread share its buffers, and
           // the X client libraries destroy the connection's locks still held as the display closes.
           "called_from_lib:libQt5XcbQpa.so.5\n"
           "mutex:libxcb.so.1\n"
           "mutex:libX11.so.6\n";
}

namespace
{
// Qt's own event dispatcher instead of glib's: glib's wake-up descriptors, written by one thread as another
// creates or closes them under Qt's invisible locks, would otherwise be reported from inside glib. Set before
// main() creates the application object.
[[maybe_unused]] const bool kQtEventDispatcher = qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
} // namespace
#endif

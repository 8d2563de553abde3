#pragma once

// Under ThreadSanitizer: Qt and glib are not built with the checker, so it sees neither their own
// synchronisation (Qt's mutexes, queued events and their arguments, the event dispatchers' wake-ups)
// nor, therefore, the order those give to memory that Qt allocates on one thread and frees or reads on
// another. The calls made from inside those libraries are left out of the checking; our own code is
// checked in full. Where our code relies on QThread::wait() for order, it also states that order with
// an atomic flag the checker can see; where Qt itself touches our objects after that flag (a worker's
// QObject base disconnecting from its controller as the worker is deleted on its finishing thread; the
// updater's update thread, deleted with its window after the run), the function is named here.
// Include this once per program, in the file of main().
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so.5\n"
           "called_from_lib:libQt5Network.so.5\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:cThreadController::metaObject\n"
           "race:cUpdateThread::metaObject\n";
}
#endif

#pragma once

// Under ThreadSanitizer: Qt is not built with the checker, so it sees neither Qt's own synchronisation
// (QThread::wait(), queued events and their arguments, the event dispatchers' wake-ups) nor, therefore,
// the order those give to memory that Qt allocates on one thread and frees on another. The memory and
// locking calls made from inside Qt's libraries are left out of the checking; our own code is checked
// in full. Some threads' ends are ordered by QThread::wait() alone, which the checker cannot see: the
// dispatch thread's, the action tick's, a thread controller's, whose worker is deleted as its thread
// finishes, and the updater's update thread, deleted with its window after the run.
// Include this once per program, in the file of main().
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so.5\n"
           "called_from_lib:libQt5Network.so.5\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:cSyscallThread::~cSyscallThread\n"
           "race:cActionTickDriver::~cActionTickDriver\n"
           "race:cThreadController::metaObject\n"
           "race:cUpdateThread::metaObject\n";
}
#endif

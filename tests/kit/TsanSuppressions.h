#pragma once

// Under ThreadSanitizer: Qt, glib and glibc's time-zone code are not built with the checker, so it sees
// neither their own synchronisation (Qt's futex-based mutexes around its posted-event queues, queued events
// and their arguments, the event dispatchers' wake-ups, glibc's time-zone lock) nor, therefore, the order
// those give to memory that Qt allocates on one thread and frees or reads on another. The calls made from
// inside those libraries are left out of the checking; our own code, slot bodies included, stays checked.
// Where our code relies on QThread::wait() for order, it also states that order with an atomic flag the
// checker can see; where Qt itself touches our objects after that flag (a worker's QObject base
// disconnecting from its controller as the worker is deleted on its finishing thread; the updater's update
// thread, deleted with its window after the run), the function is named here.
// Included once per program, in the file of main().
#if defined(__SANITIZE_THREAD__)
// The longest access history, so that both stacks of a report are restored and the list below can match.
extern "C" const char* __tsan_default_options()
{
    return "history_size=7";
}

extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so.5\n"
           "called_from_lib:libQt5Network.so.5\n"
           "race:libglib-2.0.so.0\n"
           // Qt's inline glue reading a queued call's argument pointers and functor out of the event.
           "race_top:qobjectdefs_impl.h\n"
           // The poster's end of a functor invoked on another thread: whichever side drops the last reference
           // (an atomic count inside Qt) frees it, so the poster may free what the receiver has just run.
           "race:QMetaObject::invokeMethodImpl\n"
           // The argument copies of a queued signal, made by QMetaType in the sender, destroyed in the receiver.
           "race:QMetaType::create\n"
           "race:QMetaType::destroy\n"
           // The receiver's copy of a queued event argument whose sender-side copy TSan cannot always restore.
           "race_top:sTraceEvent::sTraceEvent\n"
           "race:tzset_internal\n"
           "race:cThreadController::metaObject\n"
           "race:cUpdateThread::metaObject\n";
}
#endif

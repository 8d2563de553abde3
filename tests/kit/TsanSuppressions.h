#pragma once

// ThreadSanitizer builds: the Qt and C libraries are not built with ThreadSanitizer, so the locks they take
// internally (Qt's futex-based mutexes around its posted-event queues, glibc's time-zone lock) are invisible
// to it, and every queued signal between threads would be reported. Included by the test mains only.
//
// The list is kept narrow: the project's own code, slot bodies included, stays checked (a race inside a
// queued slot is still reported), and pthread synchronisation that Qt makes is still seen.
#if defined(__SANITIZE_THREAD__)
// The longest access history, so that both stacks of a report are restored and the list below can match them.
extern "C" const char* __tsan_default_options()
{
    return "history_size=7";
}

extern "C" const char* __tsan_default_suppressions()
{
    return
        // Memory operations made by libQt5Core itself (posted events, their lists and payloads).
        "called_from_lib:libQt5Core.so.5\n"
        // Qt's inline glue reading a queued call's argument pointers and functor out of the event.
        "race_top:qobjectdefs_impl.h\n"
        // The argument copies of a queued signal, made by QMetaType in the sender, destroyed in the receiver.
        "race:QMetaType::create\n"
        "race:QMetaType::destroy\n"
        // The receiver's copy of a queued event argument whose sender-side copy (inside QMetaType::create)
        // TSan cannot always restore; top frame only.
        "race_top:sTraceEvent::sTraceEvent\n"
        // glibc's time-zone state, guarded by a lock of its own.
        "race:tzset_internal\n";
}
#endif

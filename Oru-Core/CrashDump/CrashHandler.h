#pragma once

// The crash handler: when the program crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT) it writes a crash
// dump "<name>.dmp" into the event-log folder (see MinidumpFormat.h), then lets the signal end the process as it
// would have without the handler, so the exit status still names the signal.
//
// The handler runs on a stack of its own (a crash from a stack overflow still has room) and, while a crash is
// handled, makes nothing but system calls: everything else was made ready when it was installed.
//
// The event log is not written by the handler. Its logger writes new events to its file once a second and hands
// them to the kernel straight away, so what was written stays in the file when the process dies; events of the
// last second still in the logger's memory are lost. Writing them would mean taking the logger's list, its
// locks and the allocator from inside the signal handler, which may be where the crash happened.

// Where a dump went, as the handler hands it to the callback.
struct sMinidumpDescriptor
{
    const char* mDirectory; // the event-log folder
    const char* mPath;      // the dump file
};

// Installs the handler for the event-log folder of the current system root. Does nothing when one is installed.
void InstallCrashHandler();
// Removes it and puts the previous signal actions back; does nothing when none is installed.
void RemoveCrashHandler();

// Called in the crashing thread after the dump: returns whether the dump was written. A written dump counts as
// the crash having been handled (the signal then takes its default action); otherwise the signal actions that
// were there before the handler are put back for the signal to meet. Runs inside the signal handler.
bool MinidumpCallback(const sMinidumpDescriptor& descriptor, void* context, bool succeeded);

#include "Platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

bool ThreadPriority::RaiseCurrentThread()
{
    // On Linux a nice value belongs to a thread: PRIO_PROCESS with a thread id sets that thread's alone.
    const id_t thread = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, thread, kHighNice) == 0;
}

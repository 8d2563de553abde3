#include "Platform/ThreadPriority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
bool SetNice(int nice)
{
    // On Linux a nice value belongs to a thread: PRIO_PROCESS with a thread id sets that thread's alone.
    const id_t thread = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, thread, nice) == 0;
}
} // namespace

ThreadPriority::eResult ThreadPriority::RaiseCurrentThread()
{
    sched_param parameter{};
    parameter.sched_priority = kRealTimePriority;
    if (::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &parameter) == 0)
    {
        return RESULT_REAL_TIME;
    }
    return SetNice(kHighNice) ? RESULT_NICE : RESULT_UNCHANGED;
}

bool ThreadPriority::FavourCurrentThread()
{
    // What the thread starts afterwards (threads, programs) begins with the ordinary nice value, not this one.
    sched_param parameter{};
    ::sched_setscheduler(0, SCHED_OTHER | SCHED_RESET_ON_FORK, &parameter);
    return SetNice(kFavouredNice);
}

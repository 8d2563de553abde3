#include "Platform/ThreadPriority.h"

#include "Platform/SchedulingAttributes.h"

#include <dirent.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// On Linux a nice value belongs to a thread: PRIO_PROCESS with a thread id sets that thread's alone.
bool SetNice(id_t thread, int nice)
{
    return ::setpriority(PRIO_PROCESS, thread, nice) == 0;
}

pid_t CurrentThread()
{
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

// Whether this program's thread of that id is named so (its name as the system keeps it, with no line end).
bool ThreadIsNamed(long thread, const char* name)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/comm", thread);
    FILE* file = std::fopen(path, "re");
    if (!file)
    {
        return false;
    }
    char own[32] = {};
    const bool read = std::fgets(own, sizeof own, file) != nullptr;
    std::fclose(file);
    own[std::strcspn(own, "\n")] = '\0';
    return read && std::strcmp(own, name) == 0;
}

// Gives this program's thread of that id the nice value; what it starts afterwards (threads, programs) begins
// with the ordinary value, not this one.
bool FavourThread(pid_t thread, int nice)
{
    sched_param parameter{};
    ::sched_setscheduler(thread, SCHED_OTHER | SCHED_RESET_ON_FORK, &parameter);
    return SetNice(static_cast<id_t>(thread), nice);
}

// sched_setattr's flag: what the thread starts begins with the ordinary scheduling.
constexpr uint64_t kResetOnFork = 0x01;
} // namespace

ThreadPriority::eResult ThreadPriority::RaiseCurrentThread()
{
    sched_param parameter{};
    parameter.sched_priority = kRealTimePriority;
    if (::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &parameter) == 0)
    {
        return RESULT_REAL_TIME;
    }
    return SetNice(static_cast<id_t>(CurrentThread()), kHighNice) ? RESULT_NICE : RESULT_UNCHANGED;
}

bool ThreadPriority::FavourCurrentThread()
{
    return FavourThread(CurrentThread(), kFavouredNice);
}

bool ThreadPriority::FavourCurrentGuiThread()
{
    return FavourThread(CurrentThread(), kGuiNice) || FavourCurrentThread();
}

bool ThreadPriority::FavourCurrentRelayThread()
{
    // In the ordinary class the runtime is the length of the thread's turn; the nice value is set with it.
    sSchedulingAttributes attributes{};
    attributes.mSize = sizeof attributes;
    attributes.mPolicy = SCHED_OTHER;
    attributes.mFlags = kResetOnFork;
    attributes.mNice = kFavouredNice;
    attributes.mRuntime = kRelayTurnNs;
#ifdef SYS_sched_setattr
    if (::syscall(SYS_sched_setattr, 0, &attributes, 0) == 0)
    {
        return true;
    }
#endif
    return FavourCurrentThread();
}

int ThreadPriority::FavourThreadsNamed(const char* name)
{
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
    {
        return 0;
    }
    int favoured = 0;
    while (const dirent* entry = ::readdir(tasks))
    {
        char* end = nullptr;
        const long thread = std::strtol(entry->d_name, &end, 10);
        if (thread <= 0 || *end != '\0' || !ThreadIsNamed(thread, name))
        {
            continue;
        }
        if (FavourThread(static_cast<pid_t>(thread), kFavouredNice))
        {
            ++favoured;
        }
    }
    ::closedir(tasks);
    return favoured;
}

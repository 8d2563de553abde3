/*
 * Forks busy child processes and keeps their ids in mChildren, which doubles as the running flag:
 * Start fills it, Stop or the destructor empties it.
 */
#include "MachineLoad.h"

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The child's whole life: nothing but arithmetic (no allocation, no lock: it was forked from a process with threads).
[[noreturn]] void BeBusy()
{
    // Linux sends this signal when the thread that forked the child ends, so Start needs a thread
    // that outlives the load.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Volatile keeps the compiler from dropping the unused arithmetic.
    volatile unsigned long long counter = 0;
    for (;;)
    {
        counter = counter * 6364136223846793005ULL + 1442695040888963407ULL;
    }
}
} // namespace

cMachineLoad::cMachineLoad(int processes)
    : mProcesses(processes > 0 ? processes : Processors())
{
}

cMachineLoad::~cMachineLoad()
{
    Stop();
}

int cMachineLoad::Processors()
{
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    return processors > 0 ? static_cast<int>(processors) : 1;
}

void cMachineLoad::Start()
{
    if (IsRunning())
    {
        return;
    }
    fflush(stdout);
    fflush(stderr);
    for (int i = 0; i < mProcesses; ++i)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            BeBusy();
        }
        if (child > 0)
        {
            mChildren.push_back(child);
        }
        else
        {
            // A failed fork only leaves fewer children than mProcesses.
            perror("load process not started");
        }
    }
}

void cMachineLoad::Stop()
{
    for (pid_t child : mChildren)
    {
        kill(child, SIGKILL);
    }
    // Waits only after every kill, and reaps the children so none stays a zombie.
    for (pid_t child : mChildren)
    {
        waitpid(child, nullptr, 0);
    }
    mChildren.clear();
}

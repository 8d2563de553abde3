#pragma once

#include <sys/types.h>

#include <vector>

// A loaded machine for the benchmarks' loaded rounds: as many processes as the machine has processors, each keeping
// one busy with plain arithmetic at the ordinary priority, started and ended by the benchmark. The processes are
// children of the benchmark and end with it also when it is killed.
class cMachineLoad
{
public:
    // processes: how many (0: one per processor).
    explicit cMachineLoad(int processes = 0);
    ~cMachineLoad();
    cMachineLoad(const cMachineLoad&) = delete;
    cMachineLoad& operator=(const cMachineLoad&) = delete;

    void Start();
    void Stop();
    bool IsRunning() const { return !mChildren.empty(); }
    int Processes() const { return mProcesses; }

    // The processors of this machine.
    static int Processors();

private:
    int mProcesses;
    std::vector<pid_t> mChildren;
};

#pragma once

#include <string>
#include <vector>

// The processor time of this process's threads, read from /proc/self/task: each thread's name from its stat, its
// time on a processor (user and system, in nanoseconds) from its schedstat, so that what a run cost each kind of
// thread can be told from two readings.
namespace ThreadCpu
{
struct sThread
{
    int mTid = 0;
    std::string mName;
    double mSeconds = 0.0;
};

std::vector<sThread> Read();

// Seconds that the threads whose name begins with prefix used between before and after (a thread started since
// counts from nothing).
double Used(const std::vector<sThread>& before, const std::vector<sThread>& after, const char* prefix);
} // namespace ThreadCpu

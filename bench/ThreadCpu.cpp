/*
 * Walks the process's task directory to take a snapshot of its threads' ids, names and accumulated
 * processor seconds, and sums the differences between two such snapshots. Nothing is kept between
 * calls, so the caller holds both readings and passes the earlier one first.
 */
#include "ThreadCpu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>

namespace
{
// The name between the parentheses of a thread's stat.
std::string NameOf(const std::string& taskPath)
{
    FILE* file = fopen((taskPath + "/stat").c_str(), "r");
    if (!file)
    {
        return std::string();
    }
    char line[512] = {};
    const size_t length = fread(line, 1, sizeof line - 1, file);
    fclose(file);
    line[length] = 0;
    const char* open = strchr(line, '(');
    // Searched from the end because a name may itself hold a parenthesis: "12 (a) b) S" gives "a)
    // b".
    const char* close = strrchr(line, ')');
    return open && close && close > open ? std::string(open + 1, close) : std::string();
}

// The first field of schedstat: nanoseconds on a processor.
bool RunTimeOf(const std::string& taskPath, double& seconds)
{
    FILE* file = fopen((taskPath + "/schedstat").c_str(), "r");
    if (!file)
    {
        return false;
    }
    unsigned long long nanoseconds = 0;
    const bool read = fscanf(file, "%llu", &nanoseconds) == 1;
    fclose(file);
    seconds = static_cast<double>(nanoseconds) * 1e-9;
    return read;
}
} // namespace

std::vector<ThreadCpu::sThread> ThreadCpu::Read()
{
    std::vector<sThread> threads;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
    {
        return threads;
    }
    while (const dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
        {
            continue;
        }
        const std::string path = std::string("/proc/self/task/") + entry->d_name;
        sThread thread;
        thread.mTid = atoi(entry->d_name);
        thread.mName = NameOf(path);
        // A thread that ends after readdir listed it has no schedstat left to open, so it is
        // dropped rather than recorded with zero time.
        if (RunTimeOf(path, thread.mSeconds))
        {
            threads.push_back(thread);
        }
    }
    closedir(tasks);
    return threads;
}

double ThreadCpu::Used(const std::vector<sThread>& before, const std::vector<sThread>& after, const char* prefix)
{
    const size_t prefixLength = strlen(prefix);
    double used = 0.0;
    for (const sThread& thread : after)
    {
        if (thread.mName.compare(0, prefixLength, prefix) != 0)
        {
            continue;
        }
        // Stays 0 for a thread absent from before: 0.3 s in after adds 0.3, while 1.5 s then 2.0 s
        // adds 0.5.
        double earlier = 0.0;
        for (const sThread& old : before)
        {
            // The id alone is not enough, since the system may give an ended thread's id to a new
            // one.
            if (old.mTid == thread.mTid && old.mName == thread.mName)
            {
                earlier = old.mSeconds;
            }
        }
        used += thread.mSeconds - earlier;
    }
    return used;
}

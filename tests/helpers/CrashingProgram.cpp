// A program that crashes on purpose, for the crash-handler tests.
//
//   CrashingProgram <system root> <how>
//
// It installs the crash handler for the event-log folder of the given root, prints the address it is about to
// fault on (for "write") and crashes:
//   write      writes to a page that may not be written (SIGSEGV from the processor), with a second thread
//              running
//   abort      abort()
//   bus, fpe, ill
//              sends itself SIGBUS, SIGFPE or SIGILL
//   removed    installs a handler of its own (it exits with code 3), then installs and removes the crash
//              handler, and writes as "write" does
//   unwritable installs a handler of its own first, then the crash handler, removes the event-log folder and
//              writes as "write" does: the dump cannot be written
// The function that faults keeps a frame pointer (the program is built with them) and is never inlined, so a
// dump's stack names it.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/CrashDump/CrashHandler.h"
#include "Platform/SystemRoot.h"

#include <QDir>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
constexpr int kPreviousHandlerExitCode = 3;

volatile int* gTarget = nullptr;

__attribute__((noinline)) void CrashByWriting()
{
    *gTarget = 42;
    std::printf("still running\n");
}

void PreviousHandler(int)
{
    _exit(kPreviousHandlerExitCode);
}

void WriteToProtectedPage()
{
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
    {
        std::exit(2);
    }
    gTarget = static_cast<volatile int*>(page);
    std::printf("fault address %p\n", page);
    std::fflush(stdout);
    CrashByWriting();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: CrashingProgram <system root> <how>\n");
        return 2;
    }
    // The test looks for the program's own dump; the system's core file is not wanted.
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    cSystemRoot::SetRoot(QString::fromLocal8Bit(argv[1]));
    const char* how = argv[2];

    if (strcmp(how, "removed") == 0 || strcmp(how, "unwritable") == 0)
    {
        signal(SIGSEGV, PreviousHandler);
    }
    InstallCrashHandler();
    if (strcmp(how, "write") == 0)
    {
        std::atomic<bool> started{false};
        std::thread sleeper([&started] {
            started = true;
            std::this_thread::sleep_for(std::chrono::seconds(30));
        });
        sleeper.detach();
        while (!started)
        {
            std::this_thread::yield();
        }
        WriteToProtectedPage();
    }
    else if (strcmp(how, "abort") == 0)
    {
        std::abort();
    }
    else if (strcmp(how, "bus") == 0)
    {
        raise(SIGBUS);
    }
    else if (strcmp(how, "fpe") == 0)
    {
        raise(SIGFPE);
    }
    else if (strcmp(how, "ill") == 0)
    {
        raise(SIGILL);
    }
    else if (strcmp(how, "removed") == 0)
    {
        RemoveCrashHandler();
        WriteToProtectedPage();
    }
    else if (strcmp(how, "unwritable") == 0)
    {
        QDir(GetEventLogsDirectory()).removeRecursively();
        WriteToProtectedPage();
    }
    return 1;
}

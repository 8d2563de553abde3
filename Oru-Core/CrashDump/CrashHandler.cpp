#include "Oru-Core/CrashDump/CrashHandler.h"

#include "Common/Shared/FileLocations.h"
#include "Common/Shared/ProductVersion.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/CrashDump/MinidumpWriter.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace
{
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kCrashSignalCount = sizeof(kCrashSignals) / sizeof(kCrashSignals[0]);
constexpr size_t kAlternateStackSize = 128 * 1024;

struct sCrashHandler
{
    sMinidumpPreparation mPreparation;
    struct sigaction mPrevious[kCrashSignalCount];
    stack_t mPreviousStack = {};
    void* mStack = nullptr;
    size_t mStackSize = 0;
};

std::atomic<sCrashHandler*> gHandler{nullptr};
// The thread that is writing a dump (0: none), so that a second crashing thread waits instead of writing too.
std::atomic<long> gCrashingThread{0};

void SetDefaultActions()
{
    for (int signal : kCrashSignals)
    {
        struct sigaction action = {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = SIG_DFL;
        sigaction(signal, &action, nullptr);
    }
}

void RestorePreviousActions(const sCrashHandler& handler)
{
    for (int i = 0; i < kCrashSignalCount; ++i)
    {
        sigaction(kCrashSignals[i], &handler.mPrevious[i], nullptr);
    }
}

// A signal that a fault raised comes back by itself when the handler returns (the faulting instruction runs
// again); one that was sent (abort, kill, raise) is sent once more. It is blocked until the handler returns.
void SendAgainIfNeeded(int signal, const siginfo_t* info)
{
    if (!info || info->si_code <= 0 || signal == SIGABRT)
    {
        syscall(SYS_tgkill, syscall(SYS_getpid), syscall(SYS_gettid), signal);
    }
}

void HandleCrashSignal(int signal, siginfo_t* info, void* userContext)
{
    const int savedErrno = errno;
    sCrashHandler* handler = gHandler.load(std::memory_order_acquire);
    const long self = syscall(SYS_gettid);
    long expected = 0;
    if (!handler || (!gCrashingThread.compare_exchange_strong(expected, self) && expected == self))
    {
        // No handler any more, or a crash while this thread was writing the dump: the signal takes its default
        // action.
        SetDefaultActions();
        SendAgainIfNeeded(signal, info);
        errno = savedErrno;
        return;
    }
    if (expected != 0)
    {
        // Another thread is writing the dump; the process ends when it is done.
        for (;;)
        {
            pause();
        }
    }
    const bool written = WriteMinidump(handler->mPreparation, signal, info, userContext);
    const sMinidumpDescriptor descriptor{handler->mPreparation.mFolder, handler->mPreparation.mPath};
    if (MinidumpCallback(descriptor, nullptr, written))
    {
        SetDefaultActions();
    }
    else
    {
        RestorePreviousActions(*handler);
    }
    SendAgainIfNeeded(signal, info);
    errno = savedErrno;
}

bool InstallAlternateStack(sCrashHandler& handler)
{
    handler.mStackSize = std::max<size_t>(kAlternateStackSize, static_cast<size_t>(SIGSTKSZ));
    void* stack = mmap(nullptr, handler.mStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (stack == MAP_FAILED)
    {
        return false;
    }
    stack_t alternate = {};
    alternate.ss_sp = stack;
    alternate.ss_size = handler.mStackSize;
    if (sigaltstack(&alternate, &handler.mPreviousStack) != 0)
    {
        munmap(stack, handler.mStackSize);
        return false;
    }
    handler.mStack = stack;
    return true;
}

void RemoveAlternateStack(sCrashHandler& handler)
{
    if (!handler.mStack)
    {
        return;
    }
    // Only this thread's stack can be put back; the memory stays while another thread may still use it.
    stack_t current = {};
    if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == handler.mStack)
    {
        sigaltstack(&handler.mPreviousStack, nullptr);
        munmap(handler.mStack, handler.mStackSize);
    }
    handler.mStack = nullptr;
}
} // namespace

bool MinidumpCallback(const sMinidumpDescriptor& descriptor, void* context, bool succeeded)
{
    (void)descriptor;
    (void)context;
    return succeeded;
}

void InstallCrashHandler()
{
    if (gHandler.load(std::memory_order_acquire))
    {
        return;
    }
    const QString folder = QDir::cleanPath(GetEventLogsDirectory());
    if (!QDir().mkpath(folder))
    {
        LOG_ERROR("Could not create directory %s", QFile::encodeName(folder).constData());
    }
    sCrashHandler* handler = new sCrashHandler;
    const QByteArray name = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    if (!PrepareMinidump(handler->mPreparation, QFile::encodeName(folder).constData(), name.constData(),
                         kProductVersionText))
    {
        LOG_ERROR("Crash handler could not be installed: %s", QFile::encodeName(folder).constData());
        ReleaseMinidumpPreparation(handler->mPreparation);
        delete handler;
        return;
    }
    // Without a stack of its own the handler still runs, but not after a stack overflow.
    InstallAlternateStack(*handler);
    gCrashingThread.store(0, std::memory_order_relaxed);
    gHandler.store(handler, std::memory_order_release);

    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    for (int signal : kCrashSignals)
    {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_sigaction = HandleCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int i = 0; i < kCrashSignalCount; ++i)
    {
        sigaction(kCrashSignals[i], &action, &handler->mPrevious[i]);
    }
}

void RemoveCrashHandler()
{
    sCrashHandler* handler = gHandler.load(std::memory_order_acquire);
    if (!handler)
    {
        return;
    }
    RestorePreviousActions(*handler);
    gHandler.store(nullptr, std::memory_order_release);
    RemoveAlternateStack(*handler);
    ReleaseMinidumpPreparation(handler->mPreparation);
    delete handler;
}

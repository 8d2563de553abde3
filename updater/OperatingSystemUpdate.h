#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The operating-system item of the update: installs the console computer's own system pieces from the
// stick's OS folder and, when the running kernel is not the one the release ships, the kernel, the
// graphics driver and the console's kernel modules.
//
// Every command goes through the command runner as a program and its arguments; where a step names
// several files by a pattern, the updater lists them itself. Privileged steps go through "sudo", which
// must let the updater's user run them without asking. Files that the console program must write (the
// event-log folder, the touch calibration script) are given to the updater's own user and made writable
// by their owner only.
class cOperatingSystemUpdate
{
public:
    static constexpr const char* kShippedKernel = "3.16.1.kiv.2";
    static constexpr int kCommandTimeoutMs = 30000;
    static constexpr int kNoTimeLimit = -1;

    // progress: called for each progress step (ten, or seven when the kernel steps are skipped).
    explicit cOperatingSystemUpdate(std::function<void()> progress);

    // Runs every step; the result is that of the copy of the X start-up script, the only step whose
    // failure the item reports.
    bool Run();

private:
    static QString Source(const char* name);
    static QString System(const char* consolePath);
    static bool Replace(const char* source, const char* destination);
    static void InstallIfMissing(const char* source, const char* destination);
    static void Sudo(const QStringList& arguments, int timeoutMs = kCommandTimeoutMs);
    static void PrivilegedCopy(const char* source, const char* destination);
    static void PrivilegedRemove(const char* consolePath);
    static void GiveToOwner(const char* consolePath);
    static void LinkKernelMessages();
    static QStringList Matching(const QString& folder, const QString& pattern);
    static bool RunningShippedKernel();
    void KernelSteps();

    std::function<void()> mProgress;
};

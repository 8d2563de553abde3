/*
 * Installs the system files in a fixed order and then, if the running kernel is not the shipped
 * one, the kernel and its drivers. Source names are looked up in the update's OS folder and
 * destinations under the system root, so both follow the root that is in force. Privileged
 * commands go one after the other through Sudo, which drops their results, so a failed step does
 * not stop the later ones. The progress callback runs between steps, on the thread that called
 * Run.
 */
#include "updater/OperatingSystemUpdate.h"

#include "updater/UpdatePackage.h"

#include "bootloader/Shared/FolderTree.h"

#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace
{
// Owner may write; group and others read and enter.
const char* const kOwnerWritable = "u=rwx,g=rx,o=rx";

// The folder name contains the kernel release, so it has to change together with kShippedKernel
// and the package name tested in KernelSteps.
const char* const kModuleFolder = "/lib/modules/3.16.1.kiv.2/kernel/drivers/usb/misc/";

// The console's own kernel modules, copied together into the module folder of the shipped kernel.
const char* const kBoardModules[] = {
    "kiv_usb_drv_dsp.ko",
    "kiv_usb_drv_motor_fader.ko",
    "kiv_usb_drv_processing.ko",
};

const char* const kCodecPackages[] = {
    "gstreamer0.10-ffmpeg",
    "gstreamer0.10-plugins-bad",
    "gstreamer0.10-plugins-bad-multiverse",
    "gstreamer0.10-plugins-ugly",
};
} // namespace

// The callback is called without a test for emptiness; an empty std::function would throw at the
// first progress step.
cOperatingSystemUpdate::cOperatingSystemUpdate(std::function<void()> progress)
    : mProgress(std::move(progress))
{
}

QString cOperatingSystemUpdate::Source(const char* name)
{
    return cSystemRoot::Path(QString::fromLatin1(UpdatePackage::kOperatingSystem) + QLatin1String(name));
}

QString cOperatingSystemUpdate::System(const char* consolePath)
{
    return cSystemRoot::Path(QString::fromLatin1(consolePath));
}

// The working copy's name is the target plus "-tmp", for example "/home/ubuntu/.Version-tmp", so
// it sits in the target's own folder.
bool cOperatingSystemUpdate::Replace(const char* source, const char* destination)
{
    const QString target = System(destination);
    return cFolderTree::ReplaceFile(Source(source), target, target + QLatin1String("-tmp"));
}

// A file already there is kept even if its content differs from the source, so local changes
// survive. A failed copy is not reported.
void cOperatingSystemUpdate::InstallIfMissing(const char* source, const char* destination)
{
    const QString target = System(destination);
    if (QFileInfo::exists(target))
    {
        return;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(Source(source), target);
}

void cOperatingSystemUpdate::Sudo(const QStringList& arguments, int timeoutMs)
{
    cCommandRunner::Instance().Run(QStringLiteral("sudo"), arguments, timeoutMs);
}

void cOperatingSystemUpdate::PrivilegedCopy(const char* source, const char* destination)
{
    Sudo({QStringLiteral("cp"), Source(source), System(destination)});
}

void cOperatingSystemUpdate::PrivilegedRemove(const char* consolePath)
{
    Sudo({QStringLiteral("rm"), System(consolePath)});
}

// The ids are read in this process, before sudo; inside the privileged command they would be
// root's. Neither command is recursive, so for a folder only the folder itself changes, not its
// contents.
void cOperatingSystemUpdate::GiveToOwner(const char* consolePath)
{
    const QString owner = QStringLiteral("%1:%2").arg(getuid()).arg(getgid());
    Sudo({QStringLiteral("chown"), owner, System(consolePath)});
    Sudo({QStringLiteral("chmod"), QString::fromLatin1(kOwnerWritable), System(consolePath)});
}

// QFile::link does not overwrite, so links left by an earlier run stay as they are. The names are
// dmesg.0, then dmesg.1.gz to dmesg.4.gz.
void cOperatingSystemUpdate::LinkKernelMessages()
{
    QFile::link(System("/var/log/dmesg.0"), System("/home/ubuntu/PersistentData/EventLogs/dmesg.0"));
    for (int n = 1; n <= 4; ++n)
    {
        const QString name = QStringLiteral("dmesg.%1.gz").arg(n);
        QFile::link(System("/var/log/") + name, System("/home/ubuntu/PersistentData/EventLogs/") + name);
    }
}

// Arguments reach the programs without a shell, so nothing else would expand a pattern. Paths come
// back absolute and sorted by name; a missing folder or no match gives an empty list, which
// callers test where a command needs at least one file.
QStringList cOperatingSystemUpdate::Matching(const QString& folder, const QString& pattern)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name))
    {
        paths << dir.absoluteFilePath(name);
    }
    return paths;
}

// Empty output compares unequal, so a failed query leads to the kernel steps being run.
bool cOperatingSystemUpdate::RunningShippedKernel()
{
    QByteArray output =
        cCommandRunner::Instance().Run(QStringLiteral("uname"), {QStringLiteral("-r")}, kCommandTimeoutMs).mOutput;
    const int zero = output.indexOf('\0');
    if (zero >= 0)
    {
        output.truncate(zero);
    }
    // uname ends its line with a newline; simplified() strips it, so "3.16.1.kiv.2\n" matches.
    return output.simplified() == kShippedKernel;
}

bool cOperatingSystemUpdate::Run()
{
    Replace("Version.txt", "/home/ubuntu/.Version");
    Replace("ChangeLog", "/home/ubuntu/.changelog");
    InstallIfMissing("kiv-arecord", "/home/ubuntu/Util/kiv-arecord");
    mProgress();
    InstallIfMissing("asound.state", "/home/ubuntu/Util/asound.state");
    PrivilegedCopy("alsa-restore.conf", "/etc/init/alsa-restore.conf");
    if (QFileInfo::exists(System("/etc/network/if-up.d/ntpdate")))
    {
        PrivilegedRemove("/etc/network/if-up.d/ntpdate");
    }
    // Kept until the end as the return value; the steps after it run whether or not this copy
    // worked.
    const bool result = Replace("xinitrc", "/home/ubuntu/.xinitrc");
    // The replacement job is installed only along with the removal of the old script; once that
    // script is gone, a later run skips both.
    if (QFileInfo::exists(System("/etc/rcS.d/S65remove_usb_storage")))
    {
        PrivilegedRemove("/etc/rcS.d/S65remove_usb_storage");
        PrivilegedCopy("mounted-usb.conf", "/etc/init/mounted-usb.conf");
    }
    mProgress();
    PrivilegedCopy("mount_usb", "/home/ubuntu/.mount_usb");
    Sudo({QStringLiteral("chmod"), QString::fromLatin1(kOwnerWritable), System("/home/ubuntu/.mount_usb")});
    PrivilegedCopy("netplug", "/etc/netplug/netplug");
    mProgress();
    PrivilegedCopy("Oru-Firmware", "/etc/logrotate.d/Oru-Firmware");
    PrivilegedCopy("limits.conf", "/etc/security/limits.conf");
    GiveToOwner("/home/ubuntu/PersistentData/EventLogs");
    mProgress();
    // Comes after GiveToOwner: the links are made without sudo, so this user must be able to write
    // to the folder.
    LinkKernelMessages();
    const QStringList locateDatabase = Matching(System("/var/lib/mlocate"), QStringLiteral("*"));
    if (!locateDatabase.isEmpty())
    {
        Sudo(QStringList{QStringLiteral("rm"), QStringLiteral("-rf")} + locateDatabase);
    }
    Sudo({QStringLiteral("rm"), QStringLiteral("-rf"), System("/etc/cron.daily/mlocate")});
    Sudo({QStringLiteral("updatedb")});
    mProgress();
    PrivilegedCopy("event_log_usage_check.conf", "/etc/init/event_log_usage_check.conf");
    PrivilegedCopy("kivattach", "/home/ubuntu/Util/kivattach");
    PrivilegedCopy("ScreenCalibration.sh", "/home/ubuntu/PersistentData/ScreenCalibration.sh");
    GiveToOwner("/home/ubuntu/PersistentData/ScreenCalibration.sh");
    mProgress();
    PrivilegedCopy("bash_profile", "/home/ubuntu/.bash_profile");
    // The marker file is a request to remove the codecs. It is not deleted here, so each run
    // repeats the removal while it exists.
    if (QFileInfo::exists(System("/home/ubuntu/.remove_codecs")))
    {
        QStringList arguments{QStringLiteral("apt-get"), QStringLiteral("-y"), QStringLiteral("remove")};
        for (const char* package : kCodecPackages)
        {
            arguments << QString::fromLatin1(package);
        }
        Sudo(arguments);
    }
    mProgress();
    // This looks at the running kernel, not the installed one: until the console has restarted
    // into the new kernel, another run repeats these steps.
    if (!RunningShippedKernel())
    {
        KernelSteps();
    }
    return result;
}

void cOperatingSystemUpdate::KernelSteps()
{
    const QString osFolder = cSystemRoot::Path(QString::fromLatin1(UpdatePackage::kOperatingSystem));
    const QString kernel = QString::fromLatin1(kShippedKernel);
    Sudo({QStringLiteral("apt-get"), QStringLiteral("-y"), QStringLiteral("purge"), QStringLiteral("fglrx")},
         kNoTimeLimit);
    mProgress();
    // One named package decides for the whole set; dpkg then gets every linux*.deb in a single
    // call.
    if (QFileInfo::exists(Source("linux-image-3.16.1.kiv.2_3.16.1.kiv.2-3_i386.deb")))
    {
        Sudo(QStringList{QStringLiteral("dpkg"), QStringLiteral("-i")} +
                 Matching(osFolder, QStringLiteral("linux*.deb")),
             kNoTimeLimit);
    }
    mProgress();
    PrivilegedCopy("60-automount-usb.rules", "/etc/udev/rules.d/60-automount-usb.rules");
    PrivilegedCopy("KivTouch.ko", "/lib/modules/3.16.1.kiv.2/kernel/drivers/input/touchscreen/KivTouch.ko");
    // These copies follow the kernel package because cp does not create the release's module
    // folder.
    for (const char* module : kBoardModules)
    {
        Sudo({QStringLiteral("cp"), Source(module), System(kModuleFolder) + QLatin1String(module)});
    }
    const QStringList driverPackages = Matching(osFolder, QStringLiteral("fglrx*.deb"));
    if (!driverPackages.isEmpty())
    {
        Sudo(QStringList{QStringLiteral("dpkg"), QStringLiteral("-i")} + driverPackages, kNoTimeLimit);
    }
    Sudo({QStringLiteral("mkdir"), QStringLiteral("-p"), System("/usr/X11R6/lib/modules/dri/")});
    Sudo({QStringLiteral("ln"), QStringLiteral("-s"), System("/usr/lib/dri/fglrx_dri.so"),
          System("/usr/X11R6/lib/modules/dri/")});
    mProgress();
    Sudo({QStringLiteral("update-grub")}, kNoTimeLimit);
    // The release is named explicitly because depmod would otherwise index the running kernel,
    // which is a different one here. It runs after the module copies so that they are included.
    Sudo({QStringLiteral("depmod"), kernel}, kNoTimeLimit);
}

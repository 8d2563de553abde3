/*
 * Runs cOperatingSystemUpdate on a sandbox root with a prepared OS folder and a scripted answer to
 * uname, then compares the commands it issued, in order, with a golden list. The progress
 * callbacks are counted, and files the steps write without a command are checked by their content.
 * The three tests differ in the running kernel and in what already lies on the console or is
 * missing from the stick, since these decide which steps run.
 */
#include "updater/UpdaterTestSupport.h"

#include "updater/OperatingSystemUpdate.h"

#include <unistd.h>

namespace
{
// Ends in a slash, because file names are appended to it directly.
const char* const kOS = "/mnt/usb-storage/BramlowTarvo/Firmware/OS/";

// Every file the OS folder of a release carries.
const char* const kOSFiles[] = {
    "Version.txt", "ChangeLog", "kiv-arecord", "asound.state", "alsa-restore.conf", "xinitrc", "mounted-usb.conf",
    "mount_usb", "netplug", "Oru-Firmware", "limits.conf", "event_log_usage_check.conf", "kivattach",
    "ScreenCalibration.sh", "bash_profile", "60-automount-usb.rules", "KivTouch.ko", "kiv_usb_drv_dsp.ko",
    "kiv_usb_drv_motor_fader.ko", "kiv_usb_drv_processing.ko",
};

class OperatingSystemStepsTest : public cUpdaterTest
{
protected:
    // Each file holds "stick " and its own name, so a test can tell from the content of a target
    // which file was copied there, or that an older one was kept.
    OperatingSystemStepsTest()
    {
        for (const char* name : kOSFiles)
        {
            WriteFile(Path(kOS) + QLatin1String(name), QByteArray("stick ") + name);
        }
        // Made beforehand: the steps change its owner and mode and put links to the kernel logs in
        // it.
        QDir().mkpath(Path("/home/ubuntu/PersistentData/EventLogs"));
    }

    // Sets what the steps get as the output of "uname -r". A later call within a test sets the
    // answer for its next run.
    void RunningKernel(const QByteArray& release)
    {
        mRunner.SetScriptedResult(QStringLiteral("uname"), {true, false, 0, release});
    }

    // mProgress grows with each callback and is not cleared here, so a test that runs the steps
    // twice resets it in between.
    bool RunSteps()
    {
        cOperatingSystemUpdate steps([this] { ++mProgress; });
        return steps.Run();
    }

    // Golden lines: "$OS/" stands for the stick's OS folder, "$OWNER" for the updater's user and group.
    static QStringList Golden(std::initializer_list<const char*> lines)
    {
        // The owner is given in numbers, "1000:1000" say, so the lists hold for whichever user
        // runs the tests.
        const QString owner = QStringLiteral("%1:%2").arg(getuid()).arg(getgid());
        QStringList golden;
        for (const char* line : lines)
        {
            // "$OS/" is replaced together with its slash, as kOS has one at both ends:
            // "$OS/netplug" becomes "$ROOT", kOS and "netplug". "$ROOT" itself stays in the line,
            // as it does where the lists write it out.
            golden << QString::fromLatin1(line)
                          .replace(QLatin1String("$OS/"), QLatin1String("$ROOT") + QLatin1String(kOS))
                          .replace(QLatin1String("$OWNER"), owner);
        }
        return golden;
    }

    int mProgress = 0;
};

TEST_F(OperatingSystemStepsTest, AnotherKernelGetsTheKernelStepsToo)
{
    RunningKernel("3.13.0-24-generic\n");
    // What is present here adds commands that the next test does not expect: the two "rm" lines
    // for ntpdate and S65remove_usb_storage, the removal of the mlocate database and its .tmp
    // file, and the apt-get removal of the codecs. The copy of mounted-usb.conf is also missing
    // there; it comes before "uname -r", so the kernel does not decide it.
    for (const char* present : {"/etc/network/if-up.d/ntpdate", "/etc/rcS.d/S65remove_usb_storage",
                                "/home/ubuntu/.remove_codecs", "/var/lib/mlocate/mlocate.db",
                                "/var/lib/mlocate/mlocate.db.tmp"})
    {
        Write(present, "x");
    }
    // The packages are written by this test alone, with the image before the headers and fglrx
    // before fglrx-core. The expected dpkg lines name them the other way round, so the order of
    // creation does not matter.
    for (const char* package : {"linux-image-3.16.1.kiv.2_3.16.1.kiv.2-3_i386.deb",
                                "linux-headers-3.16.1.kiv.2_3.16.1.kiv.2-3_i386.deb", "fglrx_14.4_i386.deb",
                                "fglrx-core_14.4_i386.deb"})
    {
        WriteFile(Path(kOS) + QLatin1String(package), "deb");
    }

    EXPECT_TRUE(RunSteps());
    // Seven callbacks come with either kernel, three more with the kernel steps.
    EXPECT_EQ(mProgress, 10);
    // The lists are compared as a whole, so a missing, added or moved command fails the test. The
    // kernel steps follow "uname -r". The modules go into the folder of 3.16.1.kiv.2, not of the
    // running 3.13.0, and depmod is given that release because it would otherwise work on the
    // running one. It has to come after the module copies to index them.
    EXPECT_EQ(CommandLines(),
              Golden({
                  "sudo cp $OS/alsa-restore.conf $ROOT/etc/init/alsa-restore.conf",
                  "sudo rm $ROOT/etc/network/if-up.d/ntpdate",
                  "sudo rm $ROOT/etc/rcS.d/S65remove_usb_storage",
                  "sudo cp $OS/mounted-usb.conf $ROOT/etc/init/mounted-usb.conf",
                  "sudo cp $OS/mount_usb $ROOT/home/ubuntu/.mount_usb",
                  "sudo chmod u=rwx,g=rx,o=rx $ROOT/home/ubuntu/.mount_usb",
                  "sudo cp $OS/netplug $ROOT/etc/netplug/netplug",
                  "sudo cp $OS/Oru-Firmware $ROOT/etc/logrotate.d/Oru-Firmware",
                  "sudo cp $OS/limits.conf $ROOT/etc/security/limits.conf",
                  "sudo chown $OWNER $ROOT/home/ubuntu/PersistentData/EventLogs",
                  "sudo chmod u=rwx,g=rx,o=rx $ROOT/home/ubuntu/PersistentData/EventLogs",
                  "sudo rm -rf $ROOT/var/lib/mlocate/mlocate.db $ROOT/var/lib/mlocate/mlocate.db.tmp",
                  "sudo rm -rf $ROOT/etc/cron.daily/mlocate",
                  "sudo updatedb",
                  "sudo cp $OS/event_log_usage_check.conf $ROOT/etc/init/event_log_usage_check.conf",
                  "sudo cp $OS/kivattach $ROOT/home/ubuntu/Util/kivattach",
                  "sudo cp $OS/ScreenCalibration.sh $ROOT/home/ubuntu/PersistentData/ScreenCalibration.sh",
                  "sudo chown $OWNER $ROOT/home/ubuntu/PersistentData/ScreenCalibration.sh",
                  "sudo chmod u=rwx,g=rx,o=rx $ROOT/home/ubuntu/PersistentData/ScreenCalibration.sh",
                  "sudo cp $OS/bash_profile $ROOT/home/ubuntu/.bash_profile",
                  "sudo apt-get -y remove gstreamer0.10-ffmpeg gstreamer0.10-plugins-bad "
                  "gstreamer0.10-plugins-bad-multiverse gstreamer0.10-plugins-ugly",
                  "uname -r",
                  "sudo apt-get -y purge fglrx",
                  "sudo dpkg -i $OS/linux-headers-3.16.1.kiv.2_3.16.1.kiv.2-3_i386.deb "
                  "$OS/linux-image-3.16.1.kiv.2_3.16.1.kiv.2-3_i386.deb",
                  "sudo cp $OS/60-automount-usb.rules $ROOT/etc/udev/rules.d/60-automount-usb.rules",
                  "sudo cp $OS/KivTouch.ko "
                  "$ROOT/lib/modules/3.16.1.kiv.2/kernel/drivers/input/touchscreen/KivTouch.ko",
                  "sudo cp $OS/kiv_usb_drv_dsp.ko "
                  "$ROOT/lib/modules/3.16.1.kiv.2/kernel/drivers/usb/misc/kiv_usb_drv_dsp.ko",
                  "sudo cp $OS/kiv_usb_drv_motor_fader.ko "
                  "$ROOT/lib/modules/3.16.1.kiv.2/kernel/drivers/usb/misc/kiv_usb_drv_motor_fader.ko",
                  "sudo cp $OS/kiv_usb_drv_processing.ko "
                  "$ROOT/lib/modules/3.16.1.kiv.2/kernel/drivers/usb/misc/kiv_usb_drv_processing.ko",
                  "sudo dpkg -i $OS/fglrx-core_14.4_i386.deb $OS/fglrx_14.4_i386.deb",
                  "sudo mkdir -p $ROOT/usr/X11R6/lib/modules/dri/",
                  "sudo ln -s $ROOT/usr/lib/dri/fglrx_dri.so $ROOT/usr/X11R6/lib/modules/dri/",
                  "sudo update-grub",
                  "sudo depmod 3.16.1.kiv.2",
              }));
}

TEST_F(OperatingSystemStepsTest, TheShippedKernelSkipsTheKernelSteps)
{
    // The spaces and the line feed around the release must not make it count as another kernel.
    RunningKernel("  3.16.1.kiv.2\n");
    // Two files already on the console that are treated differently: the recorder is kept, the
    // version text is replaced.
    Write("/home/ubuntu/Util/kiv-arecord", "kept recorder");
    Write("/home/ubuntu/.Version", "OS 4");

    EXPECT_TRUE(RunSteps());
    EXPECT_EQ(mProgress, 7);
    // The list ends with "uname -r": once the shipped kernel is recognised, no further command is
    // issued.
    EXPECT_EQ(CommandLines(),
              Golden({
                  "sudo cp $OS/alsa-restore.conf $ROOT/etc/init/alsa-restore.conf",
                  "sudo cp $OS/mount_usb $ROOT/home/ubuntu/.mount_usb",
                  "sudo chmod u=rwx,g=rx,o=rx $ROOT/home/ubuntu/.mount_usb",
                  "sudo cp $OS/netplug $ROOT/etc/netplug/netplug",
                  "sudo cp $OS/Oru-Firmware $ROOT/etc/logrotate.d/Oru-Firmware",
                  "sudo cp $OS/limits.conf $ROOT/etc/security/limits.conf",
                  "sudo chown $OWNER $ROOT/home/ubuntu/PersistentData/EventLogs",
                  "sudo chmod u=rwx,g=rx,o=rx $ROOT/home/ubuntu/PersistentData/EventLogs",
                  "sudo rm -rf $ROOT/etc/cron.daily/mlocate",
                  "sudo updatedb",
                  "sudo cp $OS/event_log_usage_check.conf $ROOT/etc/init/event_log_usage_check.conf",
                  "sudo cp $OS/kivattach $ROOT/home/ubuntu/Util/kivattach",
                  "sudo cp $OS/ScreenCalibration.sh $ROOT/home/ubuntu/PersistentData/ScreenCalibration.sh",
                  "sudo chown $OWNER $ROOT/home/ubuntu/PersistentData/ScreenCalibration.sh",
                  "sudo chmod u=rwx,g=rx,o=rx $ROOT/home/ubuntu/PersistentData/ScreenCalibration.sh",
                  "sudo cp $OS/bash_profile $ROOT/home/ubuntu/.bash_profile",
                  "uname -r",
              }));

    // The files checked from here on have no "sudo cp" in the list above; their content is the
    // evidence that they were copied or left alone.
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/.Version")), QByteArray("stick Version.txt"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/.changelog")), QByteArray("stick ChangeLog"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/.xinitrc")), QByteArray("stick xinitrc"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/Util/kiv-arecord")), QByteArray("kept recorder"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/Util/asound.state")), QByteArray("stick asound.state"));
    // The link's target is compared as a path, so the log itself need not exist in the sandbox.
    EXPECT_EQ(QFileInfo(Path("/home/ubuntu/PersistentData/EventLogs/dmesg.0")).symLinkTarget(),
              Path("/var/log/dmesg.0"));
    EXPECT_EQ(QFileInfo(Path("/home/ubuntu/PersistentData/EventLogs/dmesg.4.gz")).symLinkTarget(),
              Path("/var/log/dmesg.4.gz"));
}

TEST_F(OperatingSystemStepsTest, OnlyTheStartUpScriptDecidesTheResult)
{
    RunningKernel("3.16.1.kiv.2");
    Write("/home/ubuntu/.xinitrc", "old start-up script");
    // The constructor has put this file on the stick, so it is removed here to make its copy fail.
    QFile::remove(Path(kOS) + QLatin1String("xinitrc"));
    EXPECT_FALSE(RunSteps());
    // A failed copy must leave the old script whole, not deleted or emptied.
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/.xinitrc")), QByteArray("old start-up script"));

    RunningKernel("");
    mProgress = 0;
    WriteFile(Path(kOS) + QLatin1String("xinitrc"), "new");
    EXPECT_TRUE(RunSteps());
    // Ten callbacks as in the first test, although this stick has none of the .deb packages: their
    // absence neither shortens the count nor fails the run.
    EXPECT_EQ(mProgress, 10);
}
} // namespace

#include "updater/UpdaterTestSupport.h"

#include "updater/UpdateThread.h"

#include <mutex>

namespace
{
// Runs the update thread once and records its signals in emission order. The record is guarded by a
// standard mutex: the thread's last signal comes after its last command, so taking that mutex after the
// thread ended also orders the reads of the recorded commands for the race checker, which sees neither
// QThread::wait() nor QMutex.
class UpdateSequenceTest : public cUpdaterTest
{
protected:
    UpdateSequenceTest()
    {
        Record0(&cUpdateThread::BeginningMainFirmwareUpdate, "BeginningMainFirmwareUpdate");
        Record1(&cUpdateThread::MainFirmwareUpdated, "MainFirmwareUpdated");
        Record0(&cUpdateThread::BeginningProcessingBoardUpdate, "BeginningProcessingBoardUpdate");
        Record1(&cUpdateThread::ProcessingBoardUpdated, "ProcessingBoardUpdated");
        Record0(&cUpdateThread::BeginningFaderBoardUpdate, "BeginningFaderBoardUpdate");
        Record1(&cUpdateThread::FaderBoardUpdated, "FaderBoardUpdated");
        Record0(&cUpdateThread::BeginningDSPBoardUpdate, "BeginningDSPBoardUpdate");
        Record1(&cUpdateThread::DSPBoardUpdated, "DSPBoardUpdated");
        Record0(&cUpdateThread::BeginningHelpUpdate, "BeginningHelpUpdate");
        Record1(&cUpdateThread::HelpUpdated, "HelpUpdated");
        Record0(&cUpdateThread::BeginningTranslationsUpdate, "BeginningTranslationsUpdate");
        Record1(&cUpdateThread::TranslationsUpdated, "TranslationsUpdated");
        Record0(&cUpdateThread::BeginningFactoryShowUpdate, "BeginningFactoryShowUpdate");
        Record1(&cUpdateThread::FactoryShowsUpdated, "FactoryShowsUpdated");
        Record0(&cUpdateThread::BeginningBootloaderUpdate, "BeginningBootloaderUpdate");
        Record1(&cUpdateThread::BootloaderUpdated, "BootloaderUpdated");
        Record0(&cUpdateThread::BeginningLibraryUpdate, "BeginningLibraryUpdate");
        Record1(&cUpdateThread::LibraryUpdated, "LibraryUpdated");
        Record0(&cUpdateThread::BeginningOperatingSystemUpdate, "BeginningOperatingSystemUpdate");
        Record0(&cUpdateThread::OperatingSystemUpdating, "OperatingSystemUpdating");
        Record1(&cUpdateThread::OperatingSystemUpdated, "OperatingSystemUpdated");
        Record1(&cUpdateThread::UpdateFinished, "UpdateFinished");
    }

    QStringList RunUpdate()
    {
        mThread.start();
        EXPECT_TRUE(mThread.wait(30000));
        std::lock_guard<std::mutex> lock(mMutex);
        return mSignals;
    }

    void StickWithEveryItem()
    {
        WriteProgram("Oru-Bootloader", "new boot launcher");
        WriteProgram("Oru-BootloaderVersion", "Version 1.2");
        WriteProgram("Oru-Firmware", "new console program");
        WriteProgram("Oru-FirmwareVersion", "1.64");
        WriteProgram("Oru-ProcessingBoard.bin", QByteArray(700, 'p'));
        WriteProgram("Oru-ProcessingBoardVersion", "Version3.13");
        WriteProgram("Oru-DSPBoard.bin", QByteArray(1000, 'd'));
        WriteProgram("Oru-DSPBoardVersion", "Version2.06");
        WriteProgram("Oru-MotorFader.bin", QByteArray(300, 'm'));
        WriteProgram("Oru-MotorFaderVersion", "Version1.41");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Help/Version.txt", "Help 7");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Translations/de.qm", "de");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Shows/Version.txt", "Shows 3");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Library/Version.txt", "Library 4");
        Write("/mnt/usb-storage/BramlowTarvo/QtLibraries/libQtGui.so.4", "gui");
    }

    static QStringList ItemSignals(const char* beginning, const char* result, bool success)
    {
        return {QString::fromLatin1(beginning), QStringLiteral("%1(%2)").arg(QLatin1String(result)).arg(success)};
    }

    cUpdateThread mThread;

private:
    template <typename tSignal>
    void Record0(tSignal signal, const char* name)
    {
        QObject::connect(&mThread, signal, [this, name] { Add(QString::fromLatin1(name)); });
    }

    template <typename tSignal>
    void Record1(tSignal signal, const char* name)
    {
        QObject::connect(&mThread, signal,
                         [this, name](bool ok) { Add(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(ok)); });
    }

    void Add(const QString& entry)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSignals << entry;
    }

    std::mutex mMutex;
    QStringList mSignals;
};

TEST_F(UpdateSequenceTest, AnEmptyStickSendsNoItemSignalAndLeavesTheMarker)
{
    Write("/home/ubuntu/core", "core dump");
    EXPECT_EQ(RunUpdate(), QStringList{QStringLiteral("UpdateFinished(1)")});
    EXPECT_EQ(CommandLines(), QStringList({"sync", "sync", "sync"}));
    EXPECT_TRUE(Exists("/home/ubuntu/.shutdown_successful"));
    EXPECT_FALSE(Exists("/home/ubuntu/core"));
}

TEST_F(UpdateSequenceTest, EveryItemIsInstalledInOrder)
{
    cAttachedFlashingBoard processing("/dev/kiv_usb_proc");
    cAttachedFlashingBoard dsp("/dev/kiv_usb_dsp");
    cAttachedFlashingBoard fader("/dev/kiv_usb_motor");
    StickWithEveryItem();
    Write("/home/ubuntu/Oru-Firmware", "old console program");
    Write("/home/ubuntu/Help/old.html", "old help");
    Write("/home/ubuntu/Data/QtLibraries/libQtOld.so.4", "old");

    QStringList expected;
    expected << ItemSignals("BeginningBootloaderUpdate", "BootloaderUpdated", true)
             << ItemSignals("BeginningMainFirmwareUpdate", "MainFirmwareUpdated", true)
             << ItemSignals("BeginningProcessingBoardUpdate", "ProcessingBoardUpdated", true)
             << ItemSignals("BeginningDSPBoardUpdate", "DSPBoardUpdated", true)
             << ItemSignals("BeginningFaderBoardUpdate", "FaderBoardUpdated", true)
             << ItemSignals("BeginningHelpUpdate", "HelpUpdated", true)
             << ItemSignals("BeginningTranslationsUpdate", "TranslationsUpdated", true)
             << ItemSignals("BeginningFactoryShowUpdate", "FactoryShowsUpdated", true)
             << ItemSignals("BeginningLibraryUpdate", "LibraryUpdated", true) << QStringLiteral("UpdateFinished(1)");
    EXPECT_EQ(RunUpdate(), expected);

    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/Oru-Bootloader")), QByteArray("new boot launcher"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/Oru-BootloaderVersion")), QByteArray("Version 1.2"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/Oru-Firmware")), QByteArray("new console program"));
    EXPECT_FALSE(Exists("/home/ubuntu/Oru-Bootloader-tmp"));
    EXPECT_FALSE(Exists("/home/ubuntu/Oru-Firmware-tmp"));
    EXPECT_EQ(processing.ReceivedImage(), QByteArray(700, 'p'));
    EXPECT_EQ(dsp.ReceivedImage(), QByteArray(1000, 'd'));
    EXPECT_EQ(fader.ReceivedImage(), QByteArray(300, 'm'));
    EXPECT_TRUE(Exists("/home/ubuntu/Help/Version.txt"));
    EXPECT_FALSE(Exists("/home/ubuntu/Help/old.html"));
    EXPECT_TRUE(Exists("/home/ubuntu/Translations/de.qm"));
    EXPECT_TRUE(Exists("/home/ubuntu/PersistentData/Shows/Factory/Version.txt"));
    EXPECT_TRUE(Exists("/home/ubuntu/PersistentData/Libraries/Factory/Version.txt"));
    EXPECT_TRUE(Exists("/home/ubuntu/Data/QtLibraries/libQtGui.so.4"));
    EXPECT_FALSE(Exists("/home/ubuntu/Data/QtLibraries/libQtOld.so.4"));
    EXPECT_TRUE(Exists("/home/ubuntu/.shutdown_successful"));
    EXPECT_EQ(CommandLines(), QStringList({"sync", "sync", "sync"}));
}

TEST_F(UpdateSequenceTest, AFailedSurfaceFlashStillFlashesTheOtherBoards)
{
    cAttachedFlashingBoard processing("/dev/kiv_usb_proc");
    cAttachedFlashingBoard dsp("/dev/kiv_usb_dsp");
    cAttachedFlashingBoard fader("/dev/kiv_usb_motor");
    processing.RefuseNextPackets(1000);
    StickWithEveryItem();

    const QStringList signalList = RunUpdate();
    EXPECT_TRUE(signalList.contains(QStringLiteral("ProcessingBoardUpdated(0)")));
    EXPECT_TRUE(signalList.contains(QStringLiteral("DSPBoardUpdated(1)")));
    EXPECT_TRUE(signalList.contains(QStringLiteral("FaderBoardUpdated(1)")));
    EXPECT_TRUE(signalList.contains(QStringLiteral("LibraryUpdated(1)")));
    EXPECT_EQ(signalList.last(), QStringLiteral("UpdateFinished(0)"));
    EXPECT_EQ(dsp.ReceivedImage(), QByteArray(1000, 'd'));
    EXPECT_EQ(fader.ReceivedImage(), QByteArray(300, 'm'));
    EXPECT_FALSE(processing.ImageComplete());
    EXPECT_FALSE(Exists("/home/ubuntu/.shutdown_successful"));
    EXPECT_EQ(CommandLines(), QStringList({"sync", "sync", "sync"}));
}

TEST_F(UpdateSequenceTest, AnUnreadableProgramLeavesTheInstalledOneInPlace)
{
    Write("/home/ubuntu/Oru-Bootloader", "old boot launcher");
    Write("/home/ubuntu/Oru-BootloaderVersion", "Version 1.1");
    Write("/home/ubuntu/Oru-Firmware", "old console program");
    Write("/home/ubuntu/.shutdown_successful", "from the last clean shutdown");
    // Folders where files are expected cannot be copied.
    QDir().mkpath(Path(kPrograms) + QLatin1String("Oru-Bootloader"));
    WriteProgram("Oru-BootloaderVersion", "Version 1.2");
    QDir().mkpath(Path(kPrograms) + QLatin1String("Oru-Firmware"));
    WriteProgram("Oru-FirmwareVersion", "1.64");

    QStringList expected;
    expected << ItemSignals("BeginningBootloaderUpdate", "BootloaderUpdated", false)
             << ItemSignals("BeginningMainFirmwareUpdate", "MainFirmwareUpdated", false)
             << QStringLiteral("UpdateFinished(0)");
    EXPECT_EQ(RunUpdate(), expected);
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/Oru-Bootloader")), QByteArray("old boot launcher"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/Oru-BootloaderVersion")), QByteArray("Version 1.1"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/Oru-Firmware")), QByteArray("old console program"));
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/.shutdown_successful")), QByteArray("from the last clean shutdown"));
}

TEST_F(UpdateSequenceTest, FolderItemsReportWhatHappenedWithoutChangingTheOverallResult)
{
    Write("/mnt/usb-storage/BramlowTarvo/Firmware/Shows/Version.txt", "Shows 3");
    Write("/mnt/usb-storage/BramlowTarvo/Firmware/Help/Version.txt", "Help 7");
    // A file where the shows' parent folder belongs: the new tree cannot be put in place.
    Write("/home/ubuntu/PersistentData/Shows", "not a folder");

    QStringList expected;
    expected << ItemSignals("BeginningHelpUpdate", "HelpUpdated", true)
             << ItemSignals("BeginningFactoryShowUpdate", "FactoryShowsUpdated", false)
             << QStringLiteral("UpdateFinished(1)");
    EXPECT_EQ(RunUpdate(), expected);
    EXPECT_EQ(TestFiles::Read(Path("/home/ubuntu/PersistentData/Shows")), QByteArray("not a folder"));
    EXPECT_TRUE(Exists("/home/ubuntu/.shutdown_successful"));
}

TEST_F(UpdateSequenceTest, AFailedOperatingSystemItemDoesNotCount)
{
    Write("/mnt/usb-storage/BramlowTarvo/Firmware/OS/Version.txt", "OS 5");
    mRunner.SetScriptedResult(QStringLiteral("uname"), {true, false, 0, "3.16.1.kiv.2\n"});
    // No "xinitrc" on the stick: the item fails.
    const QStringList signalList = RunUpdate();
    ASSERT_EQ(signalList.size(), 10);
    EXPECT_EQ(signalList.first(), QStringLiteral("BeginningOperatingSystemUpdate"));
    EXPECT_EQ(signalList.count(QStringLiteral("OperatingSystemUpdating")), 7);
    EXPECT_EQ(signalList[8], QStringLiteral("OperatingSystemUpdated(0)"));
    EXPECT_EQ(signalList[9], QStringLiteral("UpdateFinished(1)"));
    EXPECT_TRUE(Exists("/home/ubuntu/.shutdown_successful"));
}
} // namespace

#pragma once

#include "bootloader/UpdateTestSupport.h"

#include "Platform/CommandRunner.h"
#include "kit/AttachedFlashingBoard.h"

#include <QDirIterator>

#include <algorithm>
#include <memory>
#include <vector>

// The DSP and the processing board attached for as long as it lives (the fader board stays away).
struct sAttachedDSPAndProcessingBoards
{
    cAttachedFlashingBoard mDSP{"/dev/kiv_usb_dsp"};
    cAttachedFlashingBoard mProcessing{"/dev/kiv_usb_proc"};
};

// A sandbox test of the updater: its own system root, quit requests counted, and every command recorded.
class cUpdaterTest : public cSandboxTest
{
protected:
    cUpdaterTest() { cCommandRunner::SetInstance(&mRunner); }
    ~cUpdaterTest() override { cCommandRunner::SetInstance(nullptr); }

    static constexpr const char* kPackage = "/mnt/usb-storage/BramlowTarvo/Firmware";
    static constexpr const char* kPrograms = "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/";

    void WriteProgram(const char* name, const QByteArray& bytes)
    {
        WriteFile(Path(kPrograms) + QLatin1String(name), bytes);
    }

    // The package digest worked out here on its own: every non-hidden file below the package folder, in
    // byte-wise order of the paths, contents concatenated.
    QByteArray ExpectedDigest() const
    {
        std::vector<QByteArray> paths;
        QDirIterator it(Path(kPackage), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            paths.push_back(it.next().toUtf8());
        }
        std::sort(paths.begin(), paths.end());
        QByteArray contents;
        for (const QByteArray& path : paths)
        {
            contents += TestFiles::Read(QString::fromUtf8(path));
        }
        return Md5Hex(contents);
    }

    // What the console has installed: the firmware history, the help set's version and the operating system's.
    void InstallVersions(const QByteArray& firmware, const QByteArray& help, const QByteArray& operatingSystem)
    {
        Write("/home/ubuntu/PersistentData/FirmwareHistory.dat", firmware);
        Write("/home/ubuntu/Help/Version.txt", help);
        Write("/home/ubuntu/.Version", operatingSystem);
    }

    // A package on the stick with every item: the four programs with their versions, help, translations,
    // factory shows and libraries, the operating system files and the updater.
    void FullPackage()
    {
        for (const char* name : {"Oru-Firmware", "Oru-DSPBoard.bin", "Oru-ProcessingBoard.bin", "Oru-MotorFader.bin",
                                 "Oru-Bootloader"})
        {
            WriteProgram(name, QByteArray(name) + " image");
        }
        WriteProgram("Oru-FirmwareVersion", "1.64\n");
        WriteProgram("Oru-DSPBoardVersion", "Version2.06");
        WriteProgram("Oru-ProcessingBoardVersion", "Version3.13");
        WriteProgram("Oru-MotorFaderVersion", QByteArray("Version1.41\0garbage", 19));
        WriteProgram("Oru-BootloaderVersion", "Version 1.2");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Help/Version.txt", "  Help   7 ");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Help/index.html", "<html/>");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Translations/de.qm", "qm");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Shows/Version.txt", "Shows 3");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Library/Version.txt", "Library 4");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/OS/Version.txt", "OS 5");
        Write("/mnt/usb-storage/BramlowTarvo/Firmware/Updater/Oru-Updater", "updater");
    }

    void SealPackage(const QByteArray& tail = "  Firmware\n")
    {
        WriteFile(Path("/mnt/usb-storage/BramlowTarvo/Firmware.md5"), ExpectedDigest() + tail);
    }

    // Every command run so far, one line each, with the system root written as "$ROOT".
    QStringList CommandLines() const
    {
        QStringList lines;
        for (const sRecordedCommand& command : mRunner.Commands())
        {
            QStringList words;
            words << command.mProgram << command.mArguments;
            lines << words.join(QLatin1Char(' ')).replace(mRoot.Root(), QStringLiteral("$ROOT"));
        }
        return lines;
    }

    cSandboxCommandRunner mRunner;
};

#pragma once

#include "bootloader/UpdateTestSupport.h"

#include "Platform/CommandRunner.h"
#include "kit/AttachedFlashingBoard.h"

#include <QDirIterator>

#include <algorithm>
#include <memory>
#include <vector>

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

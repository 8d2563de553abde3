#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

// Small file helpers of the tests.
namespace TestFiles
{
// The version line at the head of a settings file.
inline QByteArray VersionLine(int version)
{
    return "{START_Kiv_VERSION}" + QByteArray::number(version) + "{END_Kiv_VERSION}\n";
}

inline void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        file.write(bytes);
    }
}

// A file's bytes; none when it cannot be read.
inline QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder below the folder, relative and sorted.
inline QStringList Tree(const QString& folder)
{
    QStringList entries;
    const QDir base(folder);
    QList<QString> pending{folder};
    while (!pending.isEmpty())
    {
        const QDir dir(pending.takeFirst());
        for (const QFileInfo& info :
             dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        {
            entries.append(base.relativeFilePath(info.filePath()) + (info.isDir() && !info.isSymLink() ? "/" : ""));
            if (info.isDir() && !info.isSymLink())
            {
                pending.append(info.filePath());
            }
        }
    }
    entries.sort();
    return entries;
}

// Runs a tool of the machine (tar, bsdtar) and gives its exit code and output; -1 when it cannot start.
inline int RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
                   const QString& workingDirectory = QString())
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForStarted(5000) || !process.waitForFinished(30000))
    {
        return -1;
    }
    if (output)
    {
        *output = process.readAllStandardOutput();
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
} // namespace TestFiles

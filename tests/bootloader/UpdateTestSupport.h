#pragma once

// Helpers shared by the boot launcher's and the updater's tests (header only, so both test programs can
// include it).

#include "bootloader/Shared/ProgramExit.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray Md5Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Counts the program's quit requests instead of quitting.
class cQuitRecorder
{
public:
    cQuitRecorder() { cProgramExit::SetHandler([this] { ++mCount; }); }
    ~cQuitRecorder() { cProgramExit::SetHandler({}); }
    int Count() const { return mCount; }

private:
    int mCount = 0;
};

// A test with its own system root (the stick is a folder in it) and quit requests counted.
class cSandboxTest : public ::testing::Test
{
protected:
    QString Path(const char* consolePath) const { return mRoot.Path(QString::fromLatin1(consolePath)); }
    void Write(const char* consolePath, const QByteArray& bytes) { WriteFile(Path(consolePath), bytes); }
    bool Exists(const char* consolePath) const { return QFileInfo::exists(Path(consolePath)); }

    cTempSystemRoot mRoot;
    cQuitRecorder mQuits;
};

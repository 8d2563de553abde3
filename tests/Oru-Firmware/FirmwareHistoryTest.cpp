/*
 * Seeds a temporary system root with a firmware history, image files and scenes, runs
 * CheckFirmwareHistory once, then compares the returned change, the surviving files and the
 * history's bytes with what is expected. The table-driven test covers histories that are missing
 * or can be read, one row per stored text. A separate test covers a history path that cannot be
 * opened. Both share the file helpers and the running version below.
 */
#include "Common/Shared/FileLocations.h"
#include "Oru-Firmware/FirmwareHistory.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{
// 18 characters long. The rows below treat a difference in the leading "V1.63" as another version
// and a difference after it as another revision.
constexpr const char* kRunning = "V1.63 - Rev. 93018";

// One start: what the history file held before (null: no file), and what the check must leave behind.
struct sHistoryCase
{
    const char* mName;
    QByteArray mStored;
    // Keeps a missing file apart from an empty one, since mStored is empty in both cases.
    bool mFileExists;
    eFirmwareVersionChange mChange;
    bool mImagesRemoved;
    bool mScenesRemoved;
    QByteArray mStoredAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// sHistoryCase.
void PrintTo(const sHistoryCase& c, std::ostream* os)
{
    *os << c.mName;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // QFile::open does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this helper, which must return void for it; the calling test
    // runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QStringList ImageFiles()
{
    return {GetAudioCoreSRAMFile(), GetSurfaceSRAMFile(), GetFXSRAMFile()};
}

class FirmwareHistoryTable : public ::testing::TestWithParam<sHistoryCase>
{
protected:
    cTempSystemRoot mRoot;
};
} // namespace

TEST_P(FirmwareHistoryTable, RemovesWhatTheVersionChangeMakesStaleAndRecordsTheRunningVersion)
{
    const sHistoryCase& c = GetParam();
    if (c.mFileExists)
    {
        WriteFile(GetFirmwareHistoryFile(), c.mStored);
    }
    for (const QString& image : ImageFiles())
    {
        WriteFile(image, "image");
    }
    WriteFile(GetPatchMapFile(), "scenes");
    // A file in a subfolder, so the folder only goes if its contents are removed recursively.
    WriteFile(GetPatchesDirectory() + "Inner/Scene 001.dat", "scene");

    EXPECT_EQ(c.mChange, CheckFirmwareHistory(kRunning));

    for (const QString& image : ImageFiles())
    {
        // Two bools that must differ: removed true needs exists false, and the other way round.
        EXPECT_NE(c.mImagesRemoved, QFileInfo::exists(image)) << image.toStdString();
    }
    EXPECT_NE(c.mScenesRemoved, QFileInfo::exists(GetPatchesDirectory()));
    EXPECT_EQ(c.mStoredAfter, TestFiles::Read(GetFirmwareHistoryFile()));
}

// A matching start is not enough: 18 equal bytes plus a line end is still another revision. In the
// last row the explicit length 23 (18 + the zero byte + 4) keeps the bytes after the zero, which
// must survive because nothing is rewritten for the same version.
INSTANTIATE_TEST_SUITE_P(
    Starts, FirmwareHistoryTable,
    ::testing::Values(
        sHistoryCase{"NoHistoryYet", {}, false, FIRMWARE_VERSION_CHANGED, true, true, kRunning},
        sHistoryCase{"EmptyHistory", "", true, FIRMWARE_VERSION_CHANGED, true, true, kRunning},
        sHistoryCase{"SameVersion", kRunning, true, FIRMWARE_VERSION_SAME, false, false, kRunning},
        sHistoryCase{"OtherRevision", "V1.63 - Rev. 92700", true, FIRMWARE_REVISION_CHANGED, false, true, kRunning},
        sHistoryCase{"OtherMinorVersion", "V1.62 - Rev. 93018", true, FIRMWARE_VERSION_CHANGED, true, true, kRunning},
        sHistoryCase{"ShorterThanTheVersion", "V1.6", true, FIRMWARE_VERSION_CHANGED, true, true, kRunning},
        sHistoryCase{"VersionWithALineEnd", "V1.63 - Rev. 93018\n", true, FIRMWARE_REVISION_CHANGED, false, true,
                     kRunning},
        sHistoryCase{"LongerTextCutTo18Bytes", "V1.63 - Rev. 93018 and an older, longer tail", true,
                     FIRMWARE_REVISION_CHANGED, false, true, kRunning},
        sHistoryCase{"TextEndsAtItsFirstZeroByte", QByteArray("V1.63 - Rev. 93018\0junk", 23), true,
                     FIRMWARE_VERSION_SAME, false, false, QByteArray("V1.63 - Rev. 93018\0junk", 23)}),
    [](const ::testing::TestParamInfo<sHistoryCase>& info) { return std::string(info.param.mName); });

// A history that cannot be opened (here a folder stands where the file belongs) counts as another version,
// but nothing is written.
TEST(FirmwareHistoryTest, AnUnopenableHistoryIsReportedAndTreatedAsAnotherVersion)
{
    cTempSystemRoot root;
    // Makes a folder at the file's own path, so opening it as a file fails.
    QDir().mkpath(GetFirmwareHistoryFile());
    for (const QString& image : ImageFiles())
    {
        WriteFile(image, "image");
    }
    WriteFile(GetPatchMapFile(), "scenes");
    cLogCapture log;

    EXPECT_EQ(FIRMWARE_HISTORY_UNREADABLE, CheckFirmwareHistory(kRunning));

    EXPECT_TRUE(log.Contains("Couldn't open firmware history: ")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    for (const QString& image : ImageFiles())
    {
        EXPECT_FALSE(QFileInfo::exists(image));
    }
    EXPECT_FALSE(QFileInfo::exists(GetPatchesDirectory()));
    EXPECT_TRUE(QFileInfo(GetFirmwareHistoryFile()).isDir());
}

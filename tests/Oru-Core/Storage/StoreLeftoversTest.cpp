// What a store cut short (a crash, a kill, a power cut) leaves beside the console's settings and show files: the
// next start removes the temporary files of every store's whole-file replacements, and nothing else; a show store
// killed again and again leaves nothing behind once the show manager has started again.

#include "ShowStorageRig.h"

#include "Common/Audio/Core/UserProfileManager.h"
#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "kit/EventCapture.h"
#include "kit/KilledWriter.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <random>

#include <gtest/gtest.h>

namespace
{
class cIdleScenes : public cSceneShowProxy
{
public:
    void StorePatch(UWORD scene) override { emit PatchStored(scene); }
    void PreShowRecall() override { emit PreShowRecallComplete(true); }
    void PostShowRecall(UBYTE) override { emit PostShowRecallComplete(true); }
};

class StoreLeftoversTest : public cRouterFixture
{
protected:
    cTempSystemRoot mRoot;
    cIdleScenes mScenes;
};
} // namespace

// Beside every file the stores replace whole lies a temporary file of the kind a cut-short replacement leaves,
// and beside it files that only look alike. The stores' start removes the first, each with an event-log line.
TEST_F(StoreLeftoversTest, EveryStoreRemovesItsOwnLeftoversAtItsStart)
{
    const QStringList stored = {
        GetUserLibrariesDirectory(),
        GetPreferencesDirectory(),
        GetQuickNameDirectory() + kChannelQuickNameFileName,
        GetPatchesDirectory() + kCueListFileName,
        GetPatchesDirectory() + "Show A.cue",
        GetMeteringViewsDirectory() + "Custom1.dat",
        GetMeteringViewsDirectory() + "Custom4.dat",
        cUserProfileManager::ProfileFileName(0),
        cUserProfileManager::ProfileFileName(9),
        GetLastShowRecalledFile(),
    };
    QStringList leftovers;
    QStringList lookAlikes = {GetUserShowsDirectory() + "Gig.copying", GetMeteringViewsDirectory() + "Custom9.dat.AbCdEf",
                              GetPatchesDirectory() + "Notes.txt.AbCdEf"};
    for (const QString& path : stored)
    {
        leftovers << path + ".AbCdEf" << path + ".zyXWvu";
        lookAlikes << path + ".unread" << path + ".Ab1dEf" << path + ".AbCdEfG";
    }
    leftovers << GetUserShowsDirectory() + ".Gig.tar.bz2.copying";
    for (const QString& path : leftovers + lookAlikes)
    {
        TestFiles::Write(path, "bytes");
    }

    cEventCapture events;
    {
        cShowStorageRig rig(&mScenes, [this] { Drain(); });
        cQuickNameManager::Instance();
        cScenePlaylistManager cueLists;
        cRegistryLocker lock;
        cUserProfileManager profiles(false);
    }
    for (const QString& path : leftovers)
    {
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        const char* kind = path.endsWith(".copying") ? "show copy" : "store";
        EXPECT_EQ(events.Count(("Removing " + path + " left by an interrupted " + kind).toStdString()), 1)
            << path.toStdString();
    }
    for (const QString& path : lookAlikes)
    {
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}

// A console storing, recalling and copying shows is killed with SIGKILL at a random moment, 100 times (20 in the
// sanitizer builds). After every kill each show archive unpacks whole, and once the show manager has started again
// nothing but the archives and the last recalled show lies in the shows folder.
TEST_F(StoreLeftoversTest, AKilledShowStoreLeavesNothingBehindAfterTheRestart)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int kKills = 20;
    constexpr long kLongestPause = 2000000;
#else
    constexpr int kKills = 100;
    constexpr long kLongestPause = 300000;
#endif
    auto rig = std::make_unique<cShowStorageRig>(&mScenes, [this] { Drain(); });
    ASSERT_TRUE(rig->Store("Gig"));
    rig.reset();
    const QString folder = GetUserShowsDirectory();
    const auto isShowFile = [](const QString& name) {
        return (name.endsWith(".tar.bz2") && !name.startsWith('.')) || name == "LastShowRecalled.dat";
    };
    std::mt19937 random(20261220);
    std::uniform_int_distribution<long> pause(0, kLongestPause);
    int leftBehind = 0;
    QStringList afterRestart;
    for (int round = 0; round < kKills; ++round)
    {
        // The writer makes its console in the forked process, whose threads are its own.
        const sKilledWriter writer = ForkAndKill(
            [this](int readyPipe) {
                cShowStorageRig writing(&mScenes, [this] { Drain(); });
                KilledWriter::SayReady(readyPipe);
                for (int n = 0;; ++n)
                {
                    writing.Store(n % 2 == 0 ? "Gig" : "Tour");
                    writing.Recall("Gig");
                }
            },
            true, pause(random));
        ASSERT_TRUE(writer.mKilled) << round;
        const bool staging = QFileInfo::exists(folder + ".Storing");
        leftBehind += staging || !KilledWriter::FilesOtherThan(folder, isShowFile).isEmpty() ? 1 : 0;
        rig = std::make_unique<cShowStorageRig>(&mScenes, [this] { Drain(); });
        afterRestart += KilledWriter::FilesOtherThan(folder, isShowFile);
        if (QFileInfo::exists(folder + ".Storing") || QFileInfo::exists(cShowManager::GetWorkDirectory()))
        {
            afterRestart += "a work or staging folder";
        }
        for (const QString& show : QDir(folder).entryList({"*.tar.bz2"}, QDir::Files))
        {
            QTemporaryDir unpacked;
            EXPECT_TRUE(cArchiveManager::Extract(folder + show, unpacked.path())) << show.toStdString() << ", kill " << round;
        }
        rig.reset();
    }
    std::cout << "[ figures  ] " << leftBehind << " of " << kKills << " kills left something in the shows folder; "
              << afterRestart.size() << " left after the restarts" << std::endl;
    EXPECT_TRUE(afterRestart.isEmpty()) << afterRestart.join(", ").toStdString();
}

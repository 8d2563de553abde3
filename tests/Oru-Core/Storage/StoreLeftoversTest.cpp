// What a store cut short (a crash, a kill, a power cut) leaves beside the console's settings and show files: the
// next start removes the temporary files of every store's whole-file replacements, and nothing else.

#include "ShowStorageRig.h"

#include "Common/Audio/Core/UserProfileManager.h"
#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Common/Storage/CustomMeteringManager.h"
#include "Oru-Core/Common/Storage/ScenePlaylistManager.h"
#include "kit/EventCapture.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QFile>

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

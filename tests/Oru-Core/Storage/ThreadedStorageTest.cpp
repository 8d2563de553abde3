// Shows and libraries with the message-dispatch thread running, as on the console: requests from this (the user
// interface's) thread, replies and completions on the dispatch thread, completions coming back queued.

#include "ShowStorageRig.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "Oru-Core/UIModel/Storage/StatusArchiverRestorers.h"
#include "kit/RouterFixture.h"
#include "kit/StatusObject.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Answers each request within the call itself, so a store or a recall is not held up by the scene
// side.
class cAnsweringScenes : public cSceneShowProxy
{
public:
    void StorePatch(UWORD scene) override { emit PatchStored(scene); }
    void PreShowRecall() override { emit PreShowRecallComplete(true); }
    void PostShowRecall(UBYTE) override { emit PostShowRecallComplete(true); }
};

class ThreadedStorage : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        {
            cRegistryLocker lock;
            mClock = std::make_unique<cStatusObject>("Audio Clock Source", std::vector<UBYTE>{1, 2});
            mSafes = std::make_unique<cStatusObject>("Scene safe manager", std::vector<UBYTE>{8, 0, 1});
            mEQ = std::make_unique<cStatusObject>("EQ", std::vector<UBYTE>{5, 6, 7});
        }
        // The drain is empty because the dispatch thread delivers the messages here.
        mRig = std::make_unique<cShowStorageRig>(&mScenes, [] {});
        // Started last, when the status objects and the rig are complete.
        mDispatch.Start();
    }
    void TearDown() override
    {
        // Stopped first, so that no message is being delivered while the objects are destroyed.
        mDispatch.Stop();
        mRig.reset();
        {
            cRegistryLocker lock;
            mEQ.reset();
            mSafes.reset();
            mClock.reset();
        }
        cRouterFixture::TearDown();
    }

    cTempSystemRoot mRoot;
    cAnsweringScenes mScenes;
    cSyscallThread mDispatch;
    std::unique_ptr<cStatusObject> mClock;
    std::unique_ptr<cStatusObject> mSafes;
    std::unique_ptr<cStatusObject> mEQ;
    std::unique_ptr<cShowStorageRig> mRig;
};
} // namespace

TEST_F(ThreadedStorage, AShowIsStoredAndRecalledWithRepliesOnTheDispatchThread)
{
    // The members find their objects on the dispatch thread.
    ASSERT_TRUE(WaitUntil(
        [this] {
            // Counted afresh at each poll. Only the two members with a status object in this
            // fixture count, so the goal is 2; the static_cast is reached only for those two,
            // thanks to the short-circuit.
            int found = 0;
            for (cArchiverRestorerBase* member : mRig->mShows->GetArchiverRestorers())
            {
                const bool clock = dynamic_cast<cAudioClockSourceArchiverRestorer*>(member) != nullptr;
                const bool safes = dynamic_cast<cSceneSafesArchiverRestorer*>(member) != nullptr;
                cRegistryLocker lock;
                found += (clock || safes) && static_cast<cStatusArchiverRestorer*>(member)->IsFound() ? 1 : 0;
            }
            return found == 2;
        },
        5000));
    // Later rounds store over the show of the round before. mStoreFailed is not reset between
    // them, so one failure shows in every later round too.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(mRig->Store("Gig"));
        EXPECT_EQ(mRig->mStoreFailed, 0);
        {
            cRegistryLocker lock;
            // Emptied after the store, so the bytes compared below can only come from the recall.
            mClock->SetStatus({});
            mSafes->SetStatus({});
        }
        ASSERT_EQ(mRig->Recall("Gig"), cShowManager::RECALL_STARTED);
        // Taken after Recall has returned and released at the end of the round, so this thread
        // does not hold it while waiting for the dispatch thread.
        cRegistryLocker lock;
        EXPECT_EQ(mClock->GetStatus(), (std::vector<UBYTE>{1, 2}));
        EXPECT_EQ(mSafes->GetStatus(), (std::vector<UBYTE>{8, 0, 1}));
    }
}

TEST_F(ThreadedStorage, ALibraryIsStoredAndRecalledWhileTheDispatchThreadAnswers)
{
    cLibraryManager& libraries = *mRig->mLibraries;
    for (int round = 0; round < 10; ++round)
    {
        const sLibraryKey key(QStringLiteral("EQ %1").arg(round), LIBRARY_LOCATION_USER, QStringLiteral("EQ"));
        // Two objects named EQ are asked for, so the library holds the status 5, 6, 7 twice.
        libraries.CreateLibrary(key, {QStringLiteral("EQ"), QStringLiteral("EQ")});
        // The answers come on the other thread; an empty command queue is the sign that the
        // library can be read.
        ASSERT_TRUE(WaitUntil([&] { return libraries.GetQueuedCommands() == 0; }, 5000));
        EXPECT_EQ(libraries.GetCopyOfLibraryDataList(key), tLibraryData({"\x05\x06\x07", "\x05\x06\x07"}));
        libraries.RecallObjectFromLibrary(key, QStringLiteral("EQ"), 1);
        // For the recall the check is that its command leaves the queue; the EQ's status is not
        // compared.
        ASSERT_TRUE(WaitUntil([&] { return libraries.GetQueuedCommands() == 0; }, 5000));
    }
    // The rounds run from 0 to 9, so this is the last library made; another number of rounds needs
    // another name here.
    EXPECT_TRUE(TestFiles::Read(GetUserLibrariesDirectory()).contains("EQ 9"));
}

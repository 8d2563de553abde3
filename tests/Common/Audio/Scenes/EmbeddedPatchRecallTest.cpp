// The embedded recall object on a bare registry: its status, the kind of target a unit name gives, the
// delay in ticks, and the recall a worker sends to a stand-in scene manager of this console.

#include "Common/Audio/Scenes/EmbeddedPatchRecall.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A status entry as a scene stores it: version, scene, delay, name and its zero byte.
std::vector<UBYTE> Entry(UBYTE version, UWORD scene, UWORD delay, const std::string& name)
{
    std::vector<UBYTE> bytes{version, static_cast<UBYTE>(scene >> 8), static_cast<UBYTE>(scene),
                             static_cast<UBYTE>(delay >> 8), static_cast<UBYTE>(delay)};
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

class EmbeddedPatchRecallTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mScene = std::make_unique<cRecordingListener>("Scene Source");
        mPatchManager = std::make_unique<cRecordingListener>("Patch Manager");
        mRecall = std::make_unique<cEmbeddedPatchRecall>([] { return QByteArrayLiteral("Front Of House"); },
                                                         [this] { return mUnits; });
        Drain();
    }
    void TearDown() override
    {
        mRecall.reset();
        mPatchManager.reset();
        mScene.reset();
        cRouterFixture::TearDown();
    }
    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        mScene->Send(mRecall->GetHandle(), method, data);
        Drain();
    }
    std::vector<UBYTE> Status()
    {
        mScene->Clear();
        Send(M_ALL_GET_CURRENT_STORE, {});
        const std::vector<cKivNetMessage> replies = mScene->WithMethod(M_REPLY_OK);
        return replies.empty() ? std::vector<UBYTE>() : MessageBytes(replies[0]);
    }

    std::vector<sEmbeddedRecallUnit> mUnits;
    std::unique_ptr<cRecordingListener> mScene;
    std::unique_ptr<cRecordingListener> mPatchManager;
    std::unique_ptr<cEmbeddedPatchRecall> mRecall;
};
} // namespace

TEST_F(EmbeddedPatchRecallTest, TheStoredRecallIsWhatGetStatusReports)
{
    EXPECT_EQ(Status(), (std::vector<UBYTE>{1, 0, 0, 0, 0, 0}));
    // Scene 300, delay 2.5 s, a name of 20 characters of which 16 are kept.
    std::vector<UBYTE> store{0x01, 0x2C, 0x02, 0x80};
    const std::string name = "Monitor Desk 2 ABCD";
    store.insert(store.end(), name.begin(), name.end());
    Send(cEmbeddedPatchRecall::M_STORE_RECALL, store);
    EXPECT_EQ(Status(), Entry(1, 300, 0x280, "Monitor Desk 2 A"));
    // Storing starts nothing.
    EXPECT_EQ(mRecall->GetNumberOfSlots(), 0u);
}

TEST_F(EmbeddedPatchRecallTest, TheUnitNameDecidesTheKindOfTarget)
{
    mUnits = {{"Editor", "127.0.0.5", "Lomax Find"},
              {"Stage", "127.0.0.6", "Mardo Stagebox Find"},
              {"Other", "127.0.0.7", "Unknown Find"},
              {"Other", "127.0.0.8", "Tarvo Find"}};
    struct sCase
    {
        const char* mName;
        UBYTE mType;
        const char* mAddress;
        const char* mPath;
    };
    const sCase cases[] = {
        {"Local Unit", cEmbeddedPatchRecallWorker::BOX_LOCAL, "127.0.0.1", "Patch Manager"},
        {"Editor", cEmbeddedPatchRecallWorker::BOX_EDITOR, "127.0.0.5", "127.0.0.5/Patch Manager"},
        {"Stage", cEmbeddedPatchRecallWorker::BOX_STAGE_BOX, "127.0.0.6", "127.0.0.6/Stage Box Patch Manager"},
        // A unit of that name with an unknown search is passed over for the next one.
        {"Other", cEmbeddedPatchRecallWorker::BOX_CONSOLE, "127.0.0.8", "127.0.0.8/Patch Manager"},
        {"Nobody", cEmbeddedPatchRecallWorker::BOX_NOT_FOUND, "", ""},
    };
    for (const sCase& c : cases)
    {
        QByteArray address;
        const UBYTE type = mRecall->FindBoxType(c.mName, address);
        EXPECT_EQ(type, c.mType) << c.mName;
        EXPECT_EQ(address, c.mAddress) << c.mName;
        EXPECT_EQ(cEmbeddedPatchRecallWorker::TargetPath(address, type), c.mPath) << c.mName;
    }
}

TEST_F(EmbeddedPatchRecallTest, ALocalRecallWaitsItsDelayInTicksThenRecallsThroughParameterEight)
{
    cLogCapture log;
    // One second (256) is 25 ticks: the recall goes out on the 26th tick.
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Entry(1, 300, 256, "Local Unit"));
    ASSERT_EQ(mRecall->GetNumberOfSlots(), 1u);
    EXPECT_STREQ(mRecall->GetWorker(0)->GetName(), "Embedded Scene Recall Worker 01");
    EXPECT_EQ(mRecall->GetWorker(0)->GetRemainingTicks(), 256 * 25 / 256);
    for (int tick = 0; tick < 25; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(mPatchManager->Count(cEmbeddedPatchRecallWorker::kMethodLocalRecall), 0);
    Tick();
    const std::vector<cKivNetMessage> recalls =
        mPatchManager->WithMethod(cEmbeddedPatchRecallWorker::kMethodLocalRecall);
    ASSERT_EQ(recalls.size(), 1u);
    EXPECT_EQ(recalls[0].GetLength(), 2);
    EXPECT_EQ(recalls[0].GetUWORD(0), 300);
    // The finished worker is deleted on the owner's next tick and its slot removed.
    Tick();
    EXPECT_EQ(mRecall->GetNumberOfSlots(), 0u);
    EXPECT_EQ(Router()->FindObject("Embedded Scene Recall Worker 01"), nullptr);
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(EmbeddedPatchRecallTest, TwoEntriesStartTwoWorkersAndAShortDelayGoesOutOnTheFirstTick)
{
    // A delay of 10 is 0 ticks (truncated).
    Send(M_ALL_SET_CURRENT_STORE, Entry(1, 4, 10, "Local Unit"));
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Entry(1, 5, 0, "Local Unit"));
    ASSERT_EQ(mRecall->GetNumberOfSlots(), 2u);
    EXPECT_STREQ(mRecall->GetWorker(1)->GetName(), "Embedded Scene Recall Worker 02");
    EXPECT_EQ(mRecall->GetWorker(0)->GetRemainingTicks(), 0);
    Tick();
    const std::vector<cKivNetMessage> recalls =
        mPatchManager->WithMethod(cEmbeddedPatchRecallWorker::kMethodLocalRecall);
    ASSERT_EQ(recalls.size(), 2u);
    EXPECT_EQ(recalls[0].GetUWORD(0), 4);
    EXPECT_EQ(recalls[1].GetUWORD(0), 5);
    // The stored recall is not changed by a start.
    EXPECT_EQ(mRecall->GetScene(), 0);
}

TEST_F(EmbeddedPatchRecallTest, WhatStartsNothing)
{
    cLogCapture log;
    mPatchManager.reset();
    Drain();
    struct sCase
    {
        const char* mWhat;
        std::vector<UBYTE> mEntry;
        size_t mSlots;
    };
    const sCase cases[] = {
        {"version 2", Entry(2, 1, 0, "Local Unit"), 0},
        {"this unit's own name", Entry(1, 1, 0, "Front Of House"), 0},
        {"a unit nobody found", Entry(1, 1, 0, "Nobody"), 0},
        {"too short", {1, 0, 1, 0}, 0},
        // A target whose scene manager is missing: the worker finishes without sending.
        {"no scene manager", Entry(1, 1, 0, "Local Unit"), 1},
    };
    for (const sCase& c : cases)
    {
        Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, c.mEntry);
        EXPECT_EQ(mRecall->GetNumberOfSlots(), c.mSlots) << c.mWhat;
    }
    EXPECT_EQ(log.Count("Mismatched version numbers"), 1);
    EXPECT_TRUE(mRecall->GetWorker(0)->IsFinished());
    Tick();
    EXPECT_EQ(mRecall->GetNumberOfSlots(), 0u);
}

// The scene manager on a bare registry with a few stand-in objects: the order of a scene's entries, scene 0,
// what peers announce, the table's numbering, the show replacement, and its parameters as its listeners hear
// them.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/LogRoutines.h"
#include "kit/KilledWriter.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// An object of a scene: answers its status request with its status (or, refusing, with method 3) and keeps
// what a recall sends it.
class cStatusObject : public cRecordingListener
{
public:
    cStatusObject(const char* name, std::vector<UBYTE> status, bool refuses = false)
        : cRecordingListener(name, 1)
        , mStatus(std::move(status))
        , mRefuses(refuses)
    {
    }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        cRecordingListener::EntrypointMessage(message);
        if (message->mMethod == M_ALL_GET_CURRENT_STORE && mRefuses)
        {
            SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_FAIL, 0);
        }
        else if (message->mMethod == M_ALL_GET_CURRENT_STORE)
        {
            mControlMessage.SetLength(static_cast<UWORD>(mStatus.size()));
            for (size_t i = 0; i < mStatus.size(); ++i)
            {
                mControlMessage.SetUBYTE(mStatus[i], static_cast<SLONG>(i));
            }
            SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK,
                               static_cast<UWORD>(mStatus.size()));
        }
    }

private:
    std::vector<UBYTE> mStatus;
    bool mRefuses;
};

// The scene manager with a fixed list of scene objects and no recall-filter managers.
class cListPatchManager : public cPatchManager
{
public:
    explicit cListPatchManager(std::vector<std::string> objects)
        : cPatchManager("Patch Manager", nullptr, nullptr)
        , mObjects(std::move(objects))
    {
    }
    bool GetNextObject(bool restart, std::string& name, UBYTE* selectors, UBYTE& selectorCount) override
    {
        (void)selectors;
        mPosition = restart ? 0 : mPosition;
        selectorCount = 0;
        if (mPosition >= mObjects.size())
        {
            return false;
        }
        name = mObjects[mPosition++];
        return true;
    }
    using cPatchManager::GetBuffer;

private:
    std::vector<std::string> mObjects;
    size_t mPosition = 0;
};

class PatchManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mPeer = std::make_unique<cRecordingListener>("Peer", 1);
        mObject = std::make_unique<cStatusObject>("Object A", std::vector<UBYTE>{1, 10, 11});
        mEmbedded = std::make_unique<cStatusObject>(ObjectName(OBJECT_EMBEDDED_SCENE_RECALL), std::vector<UBYTE>{1, 0x55});
        Make();
    }
    void TearDown() override
    {
        mManager.reset();
        mEmbedded.reset();
        mObject.reset();
        mPeer.reset();
        Drain();
        cRouterFixture::TearDown();
    }
    void Make(std::vector<std::string> objects = {"Object A", "Missing Object"})
    {
        mManager.reset();
        Drain();
        mManager = std::make_unique<cListPatchManager>(std::move(objects));
        Drain();
    }
    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        mPeer->Send(mManager->GetHandle(), method, data);
        Drain();
    }
    void Store(UWORD scene) { Send(cPatchManager::M_STORE, WordBytes(scene)); }
    // A method-256 list item: scene, name, no selectors, flag clear.
    static void AddItem(std::vector<UBYTE>& list, UWORD scene, const std::string& name)
    {
        for (UBYTE b : WordBytes(scene))
        {
            list.push_back(b);
        }
        list.insert(list.end(), name.begin(), name.end());
        list.insert(list.end(), {0, 0, 0});
    }
    std::vector<std::string> EntryNames(const cPatch& patch) const
    {
        std::vector<std::string> names;
        sPatchEntry entry;
        for (ULONG position = 0; patch.ReadEntry(position, entry); position = entry.mNext)
        {
            names.push_back(entry.mName.toStdString());
        }
        return names;
    }
    std::vector<std::string> SceneEntries(UWORD scene) const
    {
        cPatch patch;
        EXPECT_TRUE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(scene), patch));
        return EntryNames(patch);
    }
    QByteArray SceneName(UWORD scene) const
    {
        cPatch patch;
        cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(scene), patch);
        return patch.GetName();
    }
    void Rename(UWORD scene, const char* name)
    {
        std::vector<UBYTE> data = WordBytes(scene);
        for (int i = 0; i < cPatch::kNameSize; ++i)
        {
            data.push_back(static_cast<UBYTE>(i < static_cast<int>(strlen(name)) ? name[i] : 0));
        }
        Send(cPatchManager::P_NAME, data);
    }

    cTempSystemRoot mRoot;
    std::unique_ptr<cRecordingListener> mPeer;
    std::unique_ptr<cStatusObject> mObject;
    std::unique_ptr<cStatusObject> mEmbedded;
    std::unique_ptr<cListPatchManager> mManager;
};
} // namespace

TEST_F(PatchManagerTest, EmbeddedRecallsAreAddedBesideEachOtherAndStayFirstAcrossStores)
{
    cLogCapture log;
    const std::string embedded = ObjectName(OBJECT_EMBEDDED_SCENE_RECALL);
    std::vector<UBYTE> list;
    AddItem(list, 3, embedded);
    AddItem(list, 3, embedded);
    Send(cPatchManager::M_REQUEST_LIST, list);
    EXPECT_EQ(mPeer->Count(M_REPLY_OK), 2);
    EXPECT_EQ(SceneEntries(3), (std::vector<std::string>{embedded, embedded}));

    mPeer->Clear();
    Store(3);
    EXPECT_EQ(mPeer->Count(M_REPLY_OK), 1);
    EXPECT_EQ(log.Count("Object could not be found - Missing Object"), 1);
    EXPECT_EQ(SceneEntries(3), (std::vector<std::string>{embedded, embedded, "Object A"}));

    // A recall sends each stored status back as it was given, in the scene's order.
    Store(4);
    mObject->Clear();
    mEmbedded->Clear();
    Send(cPatchManager::P_CURRENT_SCENE, WordBytes(3));
    EXPECT_EQ(mEmbedded->Count(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), 2);
    const std::vector<cKivNetMessage> recalls = mObject->WithMethod(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED);
    ASSERT_EQ(recalls.size(), 1u);
    EXPECT_EQ(recalls[0].GetLength(), 3);
    EXPECT_EQ(recalls[0].GetUBYTE(1), 10);
    EXPECT_EQ(recalls[0].GetUBYTE(2), 11);
}

// An object that refuses its status is left out with a log line and the pass goes on: a store writes the
// scene and answers its requester once, a request list answers the refused request with 3 and serves the next.
TEST_F(PatchManagerTest, AnObjectThatRefusesItsStatusIsLeftOutAndThePassGoesOn)
{
    cLogCapture log;
    cStatusObject refusing("Refusing Object", {}, true);
    Make({"Refusing Object", "Object A"});
    Store(3);
    EXPECT_EQ(mPeer->Count(M_REPLY_OK), 1);
    EXPECT_EQ(mPeer->Count(M_REPLY_FAIL), 0);
    EXPECT_EQ(SceneEntries(3), (std::vector<std::string>{"Object A"}));
    EXPECT_EQ(log.Count("Object refused its status - Refusing Object"), 1);
    EXPECT_EQ(log.Count("cPatchManager Error"), 0);
    EXPECT_EQ(mManager->GetState(), cPatchManager::STATE_IDLE);
    EXPECT_EQ(mManager->GetPendingRequests(), 0u);

    mPeer->Clear();
    std::vector<UBYTE> list;
    AddItem(list, 4, "Refusing Object");
    AddItem(list, 4, "Object A");
    Send(cPatchManager::M_REQUEST_LIST, list);
    EXPECT_EQ(mPeer->Count(M_REPLY_FAIL), 1);
    EXPECT_EQ(mPeer->Count(M_REPLY_OK), 1);
    EXPECT_EQ(SceneEntries(4), (std::vector<std::string>{"Object A"}));
    EXPECT_EQ(log.Count("Object refused its status - Refusing Object"), 2);
    EXPECT_EQ(mManager->GetState(), cPatchManager::STATE_IDLE);
}

// A scene's files are written with the running flag held off, so that no action tick is posted meanwhile (seen
// from the log line of the scene's missing default filter, written in the middle); afterwards the flag is as it
// was, unless the shutdown cleared it meanwhile.
TEST_F(PatchManagerTest, SceneFilesAreWrittenWithTheRunningFlagHeldOff)
{
    struct sCase
    {
        const char* mWhat;
        bool mShutdownMeanwhile;
        bool mRunningAfter;
    };
    const sCase cases[] = {
        {"running", false, true},
        {"shut down during the write", true, false},
    };
    UWORD scene = 2;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        SetApplicationRunning(true);
        std::vector<bool> runningWhileWritten;
        SetLogLineObserver([&](const std::string& line) {
            if (line.find("Copy failed, Recall Filter for Scene") != std::string::npos)
            {
                runningWhileWritten.push_back(IsApplicationRunning());
                if (c.mShutdownMeanwhile)
                {
                    SetApplicationRunning(false);
                }
            }
        });
        Store(scene++);
        SetLogLineObserver({});
        EXPECT_EQ(runningWhileWritten, std::vector<bool>{false});
        EXPECT_EQ(IsApplicationRunning(), c.mRunningAfter);
    }
    SetApplicationRunning(false);
}

TEST_F(PatchManagerTest, SceneZeroIsSavedAndRestoredWithSetStatus)
{
    // Saved by the download request with 0 or by a store into scene 0, as the mixer configuration page asks.
    for (UWORD method : {UWORD(cPatchManager::M_DOWNLOAD), UWORD(cPatchManager::M_STORE)})
    {
        SCOPED_TRACE(method);
        QFile::remove(cSceneFiles::SceneZeroFilePath());
        mPeer->Clear();
        Send(method, WordBytes(0));
        EXPECT_EQ(mPeer->Count(M_REPLY_OK), 1);
        EXPECT_EQ(mPeer->Count(M_REPLY_FAIL), 0);
        ASSERT_TRUE(QFile::exists(cSceneFiles::SceneZeroFilePath()));
        Store(2);
        mObject->Clear();
        Send(cPatchManager::P_CURRENT_SCENE, WordBytes(0));
        EXPECT_EQ(mObject->Count(M_ALL_SET_CURRENT_STORE), 1);
        EXPECT_EQ(mObject->Count(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), 0);
    }
}

TEST_F(PatchManagerTest, ARecallSkipsTheEntryOfAnObjectThatIsGoneAndRecallsTheRest)
{
    auto gone = std::make_unique<cStatusObject>("Object B", std::vector<UBYTE>{1, 20});
    Make({"Object B", "Object A"});
    Store(2);
    ASSERT_EQ(SceneEntries(2), (std::vector<std::string>{"Object B", "Object A"}));
    gone.reset();
    Drain();
    mObject->Clear();
    // Drain fails the test when the pass keeps seeking the missing object.
    Send(cPatchManager::P_CURRENT_SCENE, WordBytes(2));
    EXPECT_EQ(mObject->Count(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), 1);
    EXPECT_EQ(mManager->GetState(), cPatchManager::STATE_IDLE);
}

TEST_F(PatchManagerTest, AStoredSceneIsNeverNamedEmpty)
{
    Store(2);
    EXPECT_EQ(SceneName(2), "Scene 2");
    Rename(2, "Empty   ");
    EXPECT_EQ(SceneName(2), "No Name ");
}

TEST_F(PatchManagerTest, WhatAPeerAnnouncesIsCheckedBeforeAnythingIsCopied)
{
    cLogCapture log;
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<UBYTE> mData;
    };
    std::vector<UBYTE> header(cPatch::kHeaderMessageSize, 0);
    header[316] = 0x00; // length 129025: one byte past the data area
    header[317] = 0x01;
    header[318] = 0xF8;
    header[319] = 0x01;
    const sCase cases[] = {
        {"upload target 501", cPatchManager::M_UPLOAD_TARGET, WordBytes(501)},
        {"filter for scene 0", cPatchManager::M_RECEIVE_FILTER_FILE, {0, 0, 0, 0, 0, 4}},
        {"filter for scene 501", cPatchManager::M_RECEIVE_FILTER_FILE, {0x01, 0xF5, 0, 0, 0, 4}},
        {"filter of 1 MB", cPatchManager::M_RECEIVE_FILTER_FILE, {0, 1, 0, 0x10, 0, 0}},
        {"scene data with no target", cPatchManager::M_UPLOAD, {1, 2, 3}},
    };
    for (const sCase& c : cases)
    {
        mPeer->Clear();
        Send(c.mMethod, c.mData);
        EXPECT_EQ(mPeer->Count(M_REPLY_FAIL), 1) << c.mWhat;
        EXPECT_EQ(mPeer->Count(M_REPLY_OK), 0) << c.mWhat;
    }
    // A header announcing more than the data area, then chunks beyond the announced length.
    Send(cPatchManager::M_UPLOAD_TARGET, WordBytes(6));
    mPeer->Clear();
    Send(cPatchManager::M_UPLOAD, header);
    EXPECT_EQ(mPeer->Count(M_REPLY_FAIL), 1);
    header[317] = 0;
    header[318] = 0;
    header[319] = 2; // two bytes
    Send(cPatchManager::M_UPLOAD_TARGET, WordBytes(6));
    Send(cPatchManager::M_UPLOAD, header);
    mPeer->Clear();
    Send(cPatchManager::M_UPLOAD, {1, 2, 3});
    EXPECT_EQ(mPeer->Count(M_REPLY_FAIL), 1);
    EXPECT_FALSE(mManager->IsUsed(6));
    // A filter file longer than it said.
    Send(cPatchManager::M_RECEIVE_FILTER_FILE, {0, 6, 0, 0, 0, 2});
    mPeer->Clear();
    Send(cPatchManager::M_RECEIVE_FILTER_FILE, {1, 2, 3});
    EXPECT_EQ(mPeer->Count(M_REPLY_FAIL), 1);
    EXPECT_FALSE(QFile::exists(cSceneFiles::FilterFilePath(6)));
    // An empty scene named "Empty   " creates nothing and is answered.
    std::vector<UBYTE> empty(cPatch::kHeaderMessageSize, 0);
    const std::string name = "Empty   ";
    std::copy(name.begin(), name.end(), empty.begin());
    Send(cPatchManager::M_UPLOAD_TARGET, WordBytes(6));
    mPeer->Clear();
    Send(cPatchManager::M_UPLOAD, empty);
    EXPECT_EQ(mPeer->Count(M_REPLY_OK), 1);
    EXPECT_FALSE(mManager->IsUsed(6));
}

TEST_F(PatchManagerTest, ARebuiltTableNumbersScenesByTheirFileNames)
{
    Store(7);
    Store(12);
    Rename(12, "Twelve");
    mManager.reset();
    Drain();
    // A damaged table (wrong size) is rebuilt from the scene folder.
    QFile table(GetPatchMapFile());
    ASSERT_TRUE(table.resize(10));
    Make();
    EXPECT_TRUE(mManager->IsUsed(7));
    EXPECT_TRUE(mManager->IsUsed(12));
    EXPECT_TRUE(mManager->HasData(12));
    EXPECT_FALSE(mManager->IsUsed(1));
    EXPECT_FALSE(mManager->IsUsed(2));
    Send(cPatchManager::M_SCENE_NAME, WordBytes(12));
    const std::vector<cKivNetMessage> replies = mPeer->WithMethod(M_REPLY_OK);
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(replies.back().GetDataPointer(0)), 6), "Twelve");
}

TEST_F(PatchManagerTest, AnOldShowMovesEveryScenesFilesOneNumberDown)
{
    for (UWORD scene : {1, 2, 3})
    {
        Store(scene);
    }
    Rename(2, "Two");
    Rename(3, "Three");
    Send(cPatchManager::M_PRE_SHOW_RECALL, {});
    Send(cPatchManager::M_POST_SHOW_RECALL, {2});
    EXPECT_EQ(SceneName(1), "Two");
    EXPECT_EQ(SceneName(2), "Three");
    EXPECT_FALSE(mManager->IsUsed(3));
    EXPECT_FALSE(QFile::exists(cSceneFiles::SceneFilePath(3)));
    // A store into the freed number writes its own files, not those of another scene.
    Store(3);
    EXPECT_EQ(SceneName(2), "Three");
    EXPECT_EQ(SceneName(3), "Scene 3");

    // A show of version 3 keeps the numbering.
    Send(cPatchManager::M_PRE_SHOW_RECALL, {});
    Send(cPatchManager::M_POST_SHOW_RECALL, {3});
    EXPECT_EQ(SceneName(1), "Two");
    EXPECT_TRUE(mManager->IsUsed(3));
}

TEST_F(PatchManagerTest, APasteTakesTheCopiedDataUnderTheTargetsOwnNameWithoutEmbeddedRecalls)
{
    cLogCapture log;
    const std::string embedded = ObjectName(OBJECT_EMBEDDED_SCENE_RECALL);
    std::vector<UBYTE> list;
    AddItem(list, 3, embedded);
    Send(cPatchManager::M_REQUEST_LIST, list);
    Store(3);
    Send(cPatchManager::P_CROSSFADE, {0, 3, 0x02, 0x00});
    ASSERT_TRUE(cSceneFiles::WriteFile(cSceneFiles::FilterFilePath(3), QByteArrayLiteral("filter of three")));
    Store(8);
    Rename(8, "Target");
    std::vector<UBYTE> description = WordBytes(8);
    description.resize(2 + cPatch::kDescriptionSize, 0);
    description[2] = 'D';
    Send(cPatchManager::P_DESCRIPTION, description);
    Send(cPatchManager::P_CROSSFADE, {0, 8, 0, 7});

    Send(cPatchManager::M_COPY, WordBytes(3));
    Send(cPatchManager::M_PASTE, WordBytes(8));
    cPatch pasted;
    ASSERT_TRUE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(8), pasted));
    EXPECT_EQ(pasted.GetName(), "Target");
    EXPECT_EQ(pasted.GetDescription(), "D");
    EXPECT_EQ(pasted.GetCrossfade(), 0x200);
    EXPECT_EQ(EntryNames(pasted), (std::vector<std::string>{"Object A"}));
    QByteArray filter;
    ASSERT_TRUE(cSceneFiles::ReadFile(cSceneFiles::FilterFilePath(8), 100, filter));
    EXPECT_EQ(filter, "filter of three");
    // The copied scene keeps its embedded recall.
    EXPECT_EQ(SceneEntries(3), (std::vector<std::string>{embedded, "Object A"}));

    // A free target is named after its number.
    Send(cPatchManager::M_PASTE, WordBytes(9));
    EXPECT_EQ(SceneName(9), "Scene 9");
    EXPECT_TRUE(mManager->HasData(9));

    // A clipboard file replaced by a link is refused and the target stays as it was.
    ASSERT_TRUE(QFile::remove(GetCopiedPatchFile()));
    ASSERT_TRUE(QFile::link(cSceneFiles::SceneFilePath(3), GetCopiedPatchFile()));
    Rename(9, "Nine");
    Send(cPatchManager::M_PASTE, WordBytes(10));
    EXPECT_FALSE(mManager->IsUsed(10));
    EXPECT_EQ(log.Count("Failed to read the copied Scene"), 1);

    // A copy of a free scene empties the clipboard (the planted link goes, its target stays): a paste then
    // does nothing.
    Send(cPatchManager::M_COPY, WordBytes(20));
    EXPECT_FALSE(QFileInfo(GetCopiedPatchFile()).isSymLink());
    EXPECT_TRUE(QFile::exists(cSceneFiles::SceneFilePath(3)));
    Send(cPatchManager::M_PASTE, WordBytes(11));
    EXPECT_FALSE(mManager->IsUsed(11));
    EXPECT_EQ(SceneName(9), "Nine");
}

// A scene manager storing scene after scene is killed with SIGKILL at a random moment, 100 times (20 in the
// sanitizer builds). After every kill each scene file reads back whole, and once a scene manager has started again
// nothing but the scene folder's own files lies in it.
TEST_F(PatchManagerTest, AKilledStoreLeavesNothingBehindAfterTheRestart)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int kKills = 20;
    constexpr long kLongestPause = 200000;
#else
    constexpr int kKills = 100;
    constexpr long kLongestPause = 20000;
#endif
    // Scenes of some size, so that a kill often falls inside a write.
    std::vector<std::unique_ptr<cStatusObject>> objects;
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i)
    {
        names.push_back("Stored Object " + std::to_string(i));
        objects.push_back(std::make_unique<cStatusObject>(names.back().c_str(), std::vector<UBYTE>(500, UBYTE(i))));
    }
    Make(names);
    const auto isSceneFolderFile = [](const QString& name) {
        const QString scene = name.startsWith("Filter") ? name.mid(6) : name;
        return cSceneFiles::SceneNumberOfFileName(scene) != 0 || name == "PatchZero.dat" || name == "PatchMap.dat";
    };
    std::mt19937 random(20261219);
    std::uniform_int_distribution<long> pause(0, kLongestPause);
    int leftBehind = 0;
    QStringList afterRestart;
    for (int round = 0; round < kKills; ++round)
    {
        const sKilledWriter writer = ForkAndKill(
            [this, round](int readyPipe) {
                KilledWriter::SayReady(readyPipe);
                for (UWORD scene = 1;; scene = static_cast<UWORD>(scene % 8 + 1))
                {
                    Rename(scene, ("Round " + std::to_string(round)).c_str());
                    Store(scene);
                }
            },
            true, pause(random));
        ASSERT_TRUE(writer.mKilled) << round;
        for (UWORD scene = 1; scene <= 8; ++scene)
        {
            if (QFile::exists(cSceneFiles::SceneFilePath(scene)))
            {
                cLogCapture log;
                auto read = std::make_unique<cPatch>();
                EXPECT_TRUE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(scene), *read)) << scene;
                EXPECT_EQ(log.Size(), 0u) << "scene " << scene << " read whole after kill " << round;
            }
        }
        leftBehind += KilledWriter::FilesOtherThan(GetPatchesDirectory(), isSceneFolderFile).isEmpty() ? 0 : 1;
        Make(names);
        afterRestart += KilledWriter::FilesOtherThan(GetPatchesDirectory(), isSceneFolderFile);
    }
    std::cout << "[ figures  ] " << leftBehind << " of " << kKills << " kills left a file in the scene folder; "
              << afterRestart.size() << " left after the restarts" << std::endl;
    EXPECT_TRUE(afterRestart.isEmpty()) << afterRestart.join(", ").toStdString();
    mManager.reset();
    objects.clear();
}

// Whatever recalls a scene (parameter 0, or 8 and 9 of the embedded recalls of this and other units), those that
// follow parameter 0 (the screens' and the surface's current scene, MIDI) hear the scene recalled.
TEST_F(PatchManagerTest, EveryRecallTellsTheCurrentSceneToTheListenersOfParameterZero)
{
    Store(2);
    Store(3);
    cRecordingListener screens("Screens", 1);
    screens.ListenTo(*mManager, cPatchManager::P_CURRENT_SCENE);
    Drain();
    struct sCase
    {
        UWORD mMethod;
        UWORD mScene;
    };
    for (const sCase& c : {sCase{cPatchManager::P_RECALL_REMOTE, 2}, sCase{cPatchManager::P_RECALL_LOCAL, 3},
                           sCase{cPatchManager::P_CURRENT_SCENE, 2}})
    {
        SCOPED_TRACE(c.mMethod);
        screens.Clear();
        mObject->Clear();
        Send(c.mMethod, WordBytes(c.mScene));
        const std::vector<cKivNetMessage> told = screens.WithMethod(cPatchManager::P_CURRENT_SCENE);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].GetUWORD(0), c.mScene);
        EXPECT_EQ(mObject->Count(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), 1) << "the scene was recalled";
    }
    // A scene that does not exist recalls nothing and tells nothing.
    screens.Clear();
    Send(cPatchManager::P_RECALL_REMOTE, WordBytes(501));
    EXPECT_EQ(screens.Count(cPatchManager::P_CURRENT_SCENE), 0);
}

namespace
{
// The scene manager's parameters as its listeners hear them: a peer linked both ways to every parameter (as the
// screens' intermediate is) sends, another listener of every parameter hears. Scenes 2 and 3 hold Object A.
class PatchManagerParametersTest : public PatchManagerTest
{
protected:
    static constexpr UWORD kFirst = cPatchManager::P_CURRENT_SCENE;
    static constexpr UWORD kCount = 12;

    void SetUp() override
    {
        PatchManagerTest::SetUp();
        mOther = std::make_unique<cRecordingListener>("Other", 1);
        Store(2);
        Store(3);
        Fresh();
    }
    void TearDown() override
    {
        mOther.reset();
        PatchManagerTest::TearDown();
    }
    // A scene manager started again (no current scene), both listeners linked to every parameter.
    void Fresh()
    {
        Make();
        for (UWORD parameter = kFirst; parameter < kFirst + kCount; ++parameter)
        {
            mPeer->ListenTo(*mManager, parameter);
            mOther->ListenTo(*mManager, parameter);
        }
        Drain();
        mPeer->Clear();
        mOther->Clear();
        mObject->Clear();
    }
    // A message from another unit's connection, as the connection's reader hands it over.
    void FromConnection(UWORD connectionId, UWORD method, const std::vector<UBYTE>& data)
    {
        cKivNetMessage message = MessageOf(data);
        message.mConnectionId = connectionId;
        message.mSource = mPeer->GetHandle();
        message.mDestination = mManager->GetHandle();
        message.mMethod = method;
        mManager->EntrypointMessage(&message);
        Drain();
    }

    // What a listener heard, one text a message, its framework messages left out: "1000 00 02" (method and
    // data bytes), "has data 2 3 refresh 0" (the scenes flagged), "reply ok".
    static std::string Text(UWORD method, const std::vector<UBYTE>& data)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", method);
        std::string result = text;
        for (UBYTE byte : data)
        {
            std::snprintf(text, sizeof text, " %02X", byte);
            result += text;
        }
        return result;
    }
    static std::string Word(UWORD method, UWORD value) { return Text(method, WordBytes(value)); }
    static std::string Empty(UWORD method) { return Text(method, {}); }
    static std::string HasData(std::vector<int> scenes, int refresh)
    {
        std::string text = "has data";
        for (int scene : scenes)
        {
            text += " " + std::to_string(scene);
        }
        return text + " refresh " + std::to_string(refresh);
    }
    static std::vector<UBYTE> NameData(UWORD scene, const std::string& name)
    {
        std::vector<UBYTE> data = WordBytes(scene);
        data.resize(2 + cPatch::kNameSize, 0);
        std::copy(name.begin(), name.end(), data.begin() + 2);
        return data;
    }
    static std::vector<std::string> Heard(const cRecordingListener& listener)
    {
        std::vector<std::string> heard;
        for (const cKivNetMessage& message : listener.Messages())
        {
            const std::vector<UBYTE> bytes = MessageBytes(message);
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                heard.push_back(message.mMethod == M_REPLY_OK ? "reply ok" : "reply fail");
            }
            else if (message.mMethod == cPatchManager::P_HAS_DATA && bytes.size() == 501)
            {
                std::vector<int> scenes;
                for (int i = 0; i < 500; ++i)
                {
                    if (bytes[i] != 0)
                    {
                        scenes.push_back(i + 1);
                    }
                }
                heard.push_back(HasData(scenes, bytes[500]));
            }
            else if (message.mMethod >= PARAMETER_BASE)
            {
                heard.push_back(Text(message.mMethod, bytes));
            }
        }
        return heard;
    }

    std::unique_ptr<cRecordingListener> mOther;
};

// Stands for the message the case sends, as it came.
const char kPassedOn[] = "passed on";
} // namespace

// Every message to a parameter of the scene manager: what it does, what the other listeners and the sender hear
// (in order), the scene recalled and what is logged. A message to a parameter the manager takes goes on to the
// other listeners as it came whether it was refused or taken (or came from the ignored connection); one too short
// is logged and goes to no one; one to a parameter it only tells is an unknown method.
TEST_F(PatchManagerParametersTest, EachParameterMessageDoesWhatItAlwaysHasAndGoesOnAsItCame)
{
    using PM = cPatchManager;
    constexpr UWORD kNone = PM::kNoScene;
    std::vector<UBYTE> description = WordBytes(2);
    description.resize(2 + cPatch::kDescriptionSize, 0);
    description[2] = 'D';
    std::vector<UBYTE> shortDescription = description;
    shortDescription.pop_back();
    std::vector<UBYTE> shortName = NameData(2, "Two");
    shortName.pop_back();
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<UBYTE> mData;
        std::vector<std::string> mOther;
        std::vector<std::string> mSender;
        // Statuses sent to Object A, and the current scene afterwards.
        int mRecalled;
        UWORD mCurrent;
        // The one line logged ("" none).
        const char* mLog = "";
        // The connection the message comes from, and the one the manager was told to ignore first (none: kNone).
        UWORD mFrom = 0;
        UWORD mIgnored = kNone;
    };
    const std::string recalled = Empty(PM::P_RECALL_COMPLETE);
    const sCase cases[] = {
        // Parameter 0: a recall; the listeners of 0 hear it from the pass-on alone.
        {"0 recalls a scene", PM::P_CURRENT_SCENE, WordBytes(2), {kPassedOn, recalled}, {recalled}, 1, 2},
        {"0 recalls a free scene at once", PM::P_CURRENT_SCENE, WordBytes(7), {recalled, kPassedOn}, {recalled}, 0, 7},
        {"0 of no scene", PM::P_CURRENT_SCENE, WordBytes(kNone), {kPassedOn}, {}, 0, kNone},
        {"0 past the last scene", PM::P_CURRENT_SCENE, WordBytes(501), {kPassedOn}, {}, 0, kNone,
         "Patch 501 is not a valid patch number"},
        {"0 too short", PM::P_CURRENT_SCENE, {2}, {}, {}, 0, kNone, "Message too short"},
        // 8 and 9: a recall that the listeners of 0 hear too, the sender among them.
        {"8 recalls a scene", PM::P_RECALL_LOCAL, WordBytes(2),
         {Word(PM::P_CURRENT_SCENE, 2), kPassedOn, recalled}, {Word(PM::P_CURRENT_SCENE, 2), recalled}, 1, 2},
        {"9 recalls a scene", PM::P_RECALL_REMOTE, WordBytes(3),
         {Word(PM::P_CURRENT_SCENE, 3), kPassedOn, recalled}, {Word(PM::P_CURRENT_SCENE, 3), recalled}, 1, 3},
        {"8 recalls a free scene at once", PM::P_RECALL_LOCAL, WordBytes(7),
         {recalled, Word(PM::P_CURRENT_SCENE, 7), kPassedOn}, {recalled, Word(PM::P_CURRENT_SCENE, 7)}, 0, 7},
        {"8 of no scene", PM::P_RECALL_LOCAL, WordBytes(kNone), {kPassedOn}, {}, 0, kNone},
        {"9 past the last scene", PM::P_RECALL_REMOTE, WordBytes(501), {kPassedOn}, {}, 0, kNone,
         "Patch 501 is not a valid patch number"},
        {"8 too short", PM::P_RECALL_LOCAL, {2}, {}, {}, 0, kNone, "Message too short"},
        {"9 too short", PM::P_RECALL_REMOTE, {}, {}, {}, 0, kNone, "Message too short"},
        // The ignored connection recalls nothing and tells nothing; while one is ignored, a recall from another
        // only makes the scene current.
        {"0 from the ignored connection", PM::P_CURRENT_SCENE, WordBytes(2), {kPassedOn}, {kPassedOn}, 0, kNone, "",
         7, 7},
        {"8 from the ignored connection", PM::P_RECALL_LOCAL, WordBytes(2), {kPassedOn}, {kPassedOn}, 0, kNone, "", 7,
         7},
        {"9 from the ignored connection", PM::P_RECALL_REMOTE, WordBytes(2), {kPassedOn}, {kPassedOn}, 0, kNone, "",
         7, 7},
        {"0 while another connection is ignored", PM::P_CURRENT_SCENE, WordBytes(2), {kPassedOn}, {}, 0, 2, "", 0, 7},
        {"8 while another connection is ignored", PM::P_RECALL_LOCAL, WordBytes(2),
         {Word(PM::P_CURRENT_SCENE, 2), kPassedOn}, {Word(PM::P_CURRENT_SCENE, 2)}, 0, 2, "", 0, 7},
        // 4, 5 and 6 make the scene current and store it (which every listener of 2 hears first).
        {"4 names a scene", PM::P_NAME, NameData(2, "Two"), {HasData({2, 3}, 0), kPassedOn}, {HasData({2, 3}, 0)}, 0,
         2},
        {"4 past the last scene", PM::P_NAME, NameData(501, "Two"), {kPassedOn}, {}, 0, kNone},
        {"4 too short", PM::P_NAME, shortName, {}, {}, 0, kNone, "Message too short"},
        {"5 describes a scene", PM::P_DESCRIPTION, description, {HasData({2, 3}, 0), kPassedOn},
         {HasData({2, 3}, 0)}, 0, 2},
        {"5 too short", PM::P_DESCRIPTION, shortDescription, {}, {}, 0, kNone, "Message too short"},
        {"6 sets a crossfade", PM::P_CROSSFADE, {0, 3, 0x02, 0x00}, {HasData({2, 3}, 0), kPassedOn},
         {HasData({2, 3}, 0)}, 0, 3},
        {"6 past the last scene", PM::P_CROSSFADE, {0x01, 0xF5, 0, 1}, {kPassedOn}, {}, 0, kNone},
        {"6 too short", PM::P_CROSSFADE, {0, 3, 0x02}, {}, {}, 0, kNone, "Message too short"},
        // The parameters the manager only tells, and the one it does not have.
        {"2 is only told", PM::P_HAS_DATA, {1}, {}, {}, 0, kNone, "Unknown Method: 1002"},
        {"3 is only told", PM::P_ALL_DELETED, {}, {}, {}, 0, kNone, "Unknown Method: 1003"},
        {"7 is only told", PM::P_RECALL_COMPLETE, {}, {}, {}, 0, kNone, "Unknown Method: 1007"},
        {"10 is only told", PM::P_CONTENTS_CHANGED, WordBytes(2), {}, {}, 0, kNone, "Unknown Method: 100A"},
        {"11 is only told", PM::P_FILTER_CHANGED, WordBytes(2), {}, {}, 0, kNone, "Unknown Method: 100B"},
        {"1 is no parameter", PARAMETER_BASE + 1, {1}, {}, {}, 0, kNone, "Unknown Method: 1001"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Fresh();
        if (c.mIgnored != kNone)
        {
            Send(PM::M_IGNORE_CONNECTION, WordBytes(c.mIgnored));
        }
        cLogCapture log;
        if (c.mFrom != 0)
        {
            FromConnection(c.mFrom, c.mMethod, c.mData);
        }
        else
        {
            Send(c.mMethod, c.mData);
        }
        std::vector<std::string> other = c.mOther;
        std::vector<std::string> sender = c.mSender;
        for (std::vector<std::string>* heard : {&other, &sender})
        {
            for (std::string& text : *heard)
            {
                text = text == kPassedOn ? Text(c.mMethod, c.mData) : text;
            }
        }
        EXPECT_EQ(Heard(*mOther), other);
        EXPECT_EQ(Heard(*mPeer), sender) << "the asker is answered nothing";
        EXPECT_EQ(mObject->Count(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED), c.mRecalled);
        EXPECT_EQ(mManager->GetCurrentScene(), c.mCurrent);
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(lines.size(), std::string(c.mLog).empty() ? 0u : 1u) << (lines.empty() ? "" : lines.front());
        if (!std::string(c.mLog).empty())
        {
            EXPECT_EQ(log.Count(c.mLog), 1) << c.mLog;
        }
    }
    // What 4, 5 and 6 stored.
    EXPECT_EQ(SceneName(2), "Two");
    cPatch two;
    cPatch three;
    ASSERT_TRUE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(2), two));
    ASSERT_TRUE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(3), three));
    EXPECT_EQ(two.GetDescription(), "D");
    EXPECT_EQ(three.GetCrossfade(), 0x200);
}

// A new listener asking to be told now hears the current scene (parameter 0) and the has-data flags with the
// refresh byte set (2, while the scene table is open); of any other parameter it hears nothing. The manager
// counts 12 parameters.
TEST_F(PatchManagerParametersTest, ANewListenerHearsTheCurrentSceneAndTheHasDataFlagsAndNothingElse)
{
    using PM = cPatchManager;
    EXPECT_EQ(mManager->GetNumberOfParameters(), 12);
    Send(PM::P_CURRENT_SCENE, WordBytes(3));
    mOther->Clear();
    struct sCase
    {
        const char* mWhat;
        UWORD mParameter;
        bool mInformNow;
        std::vector<std::string> mHeard;
    };
    const sCase cases[] = {
        {"0", PM::P_CURRENT_SCENE, true, {Word(PM::P_CURRENT_SCENE, 3)}},
        {"0 not told now", PM::P_CURRENT_SCENE, false, {}},
        {"2", PM::P_HAS_DATA, true, {HasData({2, 3}, 1)}},
        {"2 not told now", PM::P_HAS_DATA, false, {}},
        {"3", PM::P_ALL_DELETED, true, {}},
        {"4", PM::P_NAME, true, {}},
        {"5", PM::P_DESCRIPTION, true, {}},
        {"6", PM::P_CROSSFADE, true, {}},
        {"7", PM::P_RECALL_COMPLETE, true, {}},
        {"8", PM::P_RECALL_LOCAL, true, {}},
        {"9", PM::P_RECALL_REMOTE, true, {}},
        {"10", PM::P_CONTENTS_CHANGED, true, {}},
        {"11", PM::P_FILTER_CHANGED, true, {}},
        {"1, no parameter", PARAMETER_BASE + 1, true, {}},
        {"12, past the last", PARAMETER_BASE + 12, true, {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cRecordingListener listener("New Listener", 1);
        listener.ListenTo(*mManager, c.mParameter, c.mInformNow);
        Drain();
        EXPECT_EQ(Heard(listener), c.mHeard);
        EXPECT_TRUE(Heard(*mOther).empty()) << "the other listeners hear nothing of it";
    }
    // While a show replaces the scenes (the table closed) a new listener hears no has-data flags, and no scene is
    // current.
    Send(PM::M_PRE_SHOW_RECALL, {});
    const sCase duringShowRecall[] = {
        {"0 during a show recall", PM::P_CURRENT_SCENE, true, {Word(PM::P_CURRENT_SCENE, PM::kNoScene)}},
        {"2 during a show recall", PM::P_HAS_DATA, true, {}},
    };
    for (const sCase& c : duringShowRecall)
    {
        SCOPED_TRACE(c.mWhat);
        cRecordingListener listener("New Listener", 1);
        listener.ListenTo(*mManager, c.mParameter, c.mInformNow);
        Drain();
        EXPECT_EQ(Heard(listener), c.mHeard);
    }
}

// What the manager tells of its own, in order, when a command changes its scenes: every listener hears it, the
// sender too; the sender alone hears the answer.
TEST_F(PatchManagerParametersTest, TheCommandsTellTheirChangesToEveryListenerInOrder)
{
    using PM = cPatchManager;
    std::vector<UBYTE> list;
    AddItem(list, 5, "Object A");
    std::vector<UBYTE> removal = WordBytes(3);
    removal.insert(removal.end(), {'O', 'b', 'j', 'e', 'c', 't', ' ', 'A', 0});
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<UBYTE> mData;
        std::vector<std::string> mTold;
        std::vector<std::string> mAnswer;
    };
    const std::string recalled = Empty(PM::P_RECALL_COMPLETE);
    const sCase cases[] = {
        {"a store", PM::M_STORE, WordBytes(4),
         {Text(PM::P_NAME, NameData(4, "Scene 4")), HasData({2, 3, 4}, 0), Word(PM::P_CONTENTS_CHANGED, 4), recalled},
         {"reply ok"}},
        {"a request list", PM::M_REQUEST_LIST, list,
         {Word(PM::P_CONTENTS_CHANGED, 5), Text(PM::P_NAME, NameData(5, "Scene 5")), HasData({2, 3, 5}, 0), recalled},
         {"reply ok"}},
        {"a removal list", PM::M_REMOVAL_LIST, removal,
         {HasData({2}, 1), Word(PM::P_CONTENTS_CHANGED, 3), Word(PM::P_CONTENTS_CHANGED, 3)},
         {"reply ok"}},
        {"a deletion", PM::M_DELETE_SCENE, WordBytes(2), {HasData({3}, 1), Word(PM::P_CONTENTS_CHANGED, 2)}, {}},
        {"a paste", PM::M_PASTE, WordBytes(6),
         {HasData({2, 3, 6}, 1), Word(PM::P_CONTENTS_CHANGED, 6), Word(PM::P_FILTER_CHANGED, 6)}, {}},
        {"a refresh", PM::M_REFRESH, {}, {HasData({2, 3}, 1)}, {}},
        {"deleting every scene", PM::M_DELETE_ALL, {}, {Empty(PM::P_ALL_DELETED), HasData({}, 1)}, {}},
        {"a show recall's start", PM::M_PRE_SHOW_RECALL, {}, {Word(PM::P_CURRENT_SCENE, PM::kNoScene)},
         {"reply ok"}},
        {"a show recall's end", PM::M_POST_SHOW_RECALL, {3}, {HasData({2, 3}, 1), recalled}, {"reply ok"}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Send(PM::M_DELETE_ALL, {});
        Store(2);
        Store(3);
        Fresh();
        if (c.mMethod == PM::M_PASTE)
        {
            Send(PM::M_COPY, WordBytes(2));
        }
        if (c.mMethod == PM::M_POST_SHOW_RECALL)
        {
            Send(PM::M_PRE_SHOW_RECALL, {});
        }
        mPeer->Clear();
        mOther->Clear();
        Send(c.mMethod, c.mData);
        EXPECT_EQ(Heard(*mOther), c.mTold);
        std::vector<std::string> heard = Heard(*mPeer);
        // The answer's place among the tells is the pass's; only their order is pinned here.
        std::vector<std::string> answers;
        std::vector<std::string> told;
        for (const std::string& text : heard)
        {
            (text.rfind("reply", 0) == 0 ? answers : told).push_back(text);
        }
        EXPECT_EQ(told, c.mTold);
        EXPECT_EQ(answers, c.mAnswer);
    }
}

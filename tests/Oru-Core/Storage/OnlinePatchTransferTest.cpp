// The online scene transfer on a bare registry: this console's scene manager (a real one, over the scene files of
// a temporary system root) takes the scenes of a peer's scene manager played by a scripted object, which answers
// fetches from scenes held in memory and can answer wrongly, late or not at all.

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/OnlinePatchTransferManager.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/SceneImages.h"
#include "kit/ServedScenes.h"
#include "kit/TempSystemRoot.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tTransfer = cOnlinePatchTransferManager;

// A peer's scene manager: answers 260 with a scene held in memory (an empty record for a free scene) as a header
// and chunks, and 277 with the scene's recall-filter bytes, unless the fault hook answers in its place.
class cScriptedSource : public cRecordingListener
{
public:
    // Sees each request first; true when it answered (or chose silence) in the source's place.
    using tFault = std::function<bool(cScriptedSource&, const cKivNetMessage&)>;

    cScriptedSource() : cRecordingListener("Peer Patch Manager", 1) {}

    void EntrypointMessage(cKivNetMessage* message) override
    {
        cRecordingListener::EntrypointMessage(message);
        if (mFault && mFault(*this, *message))
        {
            return;
        }
        const UWORD scene = message->GetUWORD(0);
        if (message->mMethod == cPatchManager::M_DOWNLOAD)
        {
            static const cPatch free;
            const auto found = mScenes.find(scene);
            const cPatch& patch = found == mScenes.end() ? free : *found->second;
            cKivNetMessage reply;
            patch.BuildHeader(&reply);
            Answer(*message, reply);
            ULONG position = 0;
            while (patch.GetDataChunk(&reply, position))
            {
                Answer(*message, reply);
            }
        }
        else if (message->mMethod == cPatchManager::M_SEND_FILTER_FILE)
        {
            const QByteArray bytes = mFilters.count(scene) ? mFilters[scene] : QByteArray();
            std::vector<UBYTE> announcement = WordBytes(scene);
            for (int shift = 24; shift >= 0; shift -= 8)
            {
                announcement.push_back(static_cast<UBYTE>(static_cast<ULONG>(bytes.size()) >> shift));
            }
            Answer(*message, announcement);
            if (!bytes.isEmpty())
            {
                Answer(*message, std::vector<UBYTE>(bytes.begin(), bytes.end()));
            }
        }
    }

    // A method-2 answer to the request with these bytes.
    void Answer(const cKivNetMessage& request, const std::vector<UBYTE>& bytes, UWORD method = M_REPLY_OK)
    {
        Send(request.mSource, method, bytes, request.mConnectionId);
    }
    void Answer(const cKivNetMessage& request, const cKivNetMessage& reply)
    {
        const UBYTE* data = reply.GetDataPointer(0);
        Answer(request, std::vector<UBYTE>(data, data + reply.GetLength()));
    }

    cPatch& Scene(UWORD scene)
    {
        auto& patch = mScenes[scene];
        if (!patch)
        {
            patch = std::make_unique<cPatch>();
        }
        return *patch;
    }

    std::map<UWORD, std::unique_ptr<cPatch>> mScenes;
    std::map<UWORD, QByteArray> mFilters;
    tFault mFault;
};

using SceneImages::FileBytes;
using SceneImages::Serialized;

// A scene of that name with entries of the given status sizes.
void Fill(cPatch& patch, const QByteArray& name, const std::vector<ULONG>& statusSizes)
{
    patch.SetName(name);
    patch.SetDescription(name + " description");
    patch.SetCrossfade(384);
    for (size_t i = 0; i < statusSizes.size(); ++i)
    {
        std::vector<UBYTE> status(statusSizes[i]);
        for (size_t b = 0; b < status.size(); ++b)
        {
            status[b] = static_cast<UBYTE>(b * 7 + i);
        }
        const std::string object = "Object " + std::to_string(i);
        ASSERT_TRUE(patch.AppendEntry(object.c_str(), nullptr, 0, status.data(), static_cast<ULONG>(status.size())));
    }
}

class OnlinePatchTransferTest : public cRouterFixture
{
protected:
    const QByteArray kDefaultFilter = QByteArray("the default filter");

    void SetUp() override
    {
        cRouterFixture::SetUp();
        // Scenes this console holds before: the transfer deletes them.
        cPatch old;
        Fill(old, "Old", {12});
        ASSERT_TRUE(cSceneFiles::MakeFolder(QFileInfo(cSceneFiles::SceneFilePath(1)).path()));
        ASSERT_TRUE(cSceneFiles::MakeFolder(QFileInfo(cSceneFiles::DefaultFilterFilePath()).path()));
        ASSERT_TRUE(cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(1), old));
        ASSERT_TRUE(cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(4), old));
        ASSERT_TRUE(cSceneFiles::WriteFile(cSceneFiles::DefaultFilterFilePath(), kDefaultFilter));
        cRegistryLocker lock;
        mLocal = std::make_unique<cServedScenes>();
        mSource = std::make_unique<cScriptedSource>();
        mStranger = std::make_unique<cRecordingListener>("Stranger", 1);
        mScreen = std::make_unique<cRecordingListener>("Screen", 16);
        mTransfer = std::make_unique<tTransfer>();
        ASSERT_TRUE(mLocal->IsUsed(1));
        mScreen->ListenTo(*mLocal, cPatchManager::P_HAS_DATA);
        mScreen->ListenTo(*mLocal, cPatchManager::P_RECALL_COMPLETE);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mTransfer.reset();
            mScreen.reset();
            mStranger.reset();
            mSource.reset();
            mLocal.reset();
        }
        cRouterFixture::TearDown();
    }

    // Runs the transfer from the peer until it ends (ticking, so that a silent peer runs out of time).
    void Transfer()
    {
        ASSERT_TRUE(mTransfer->Start(QStringLiteral("Peer "), tTransfer::FROM_PEER));
        Drain();
        for (int i = 0; i <= tTransfer::kReplyTimeoutTicks && mTransfer->IsRunning(); ++i)
        {
            Tick();
        }
        EXPECT_FALSE(mTransfer->IsRunning());
    }
    // Asks this console's scene manager to recall a scene; whether it completed the recall.
    bool Recalls(UWORD scene)
    {
        mScreen->Clear();
        mScreen->Send(mLocal->GetHandle(), cPatchManager::P_CURRENT_SCENE, WordBytes(scene));
        Drain();
        return mScreen->Count(cPatchManager::P_RECALL_COMPLETE) == 1;
    }
    // The refresh byte of the last has-data broadcast (-1 when none came).
    int LastRefreshByte() const
    {
        const std::vector<cKivNetMessage> broadcasts = mScreen->WithMethod(cPatchManager::P_HAS_DATA);
        return broadcasts.empty() ? -1 : broadcasts.back().GetUBYTE(cPatchAllocationTable::kEntries);
    }

    cTempSystemRoot mRoot;
    cLogCapture mLog;
    std::unique_ptr<cServedScenes> mLocal;
    std::unique_ptr<cScriptedSource> mSource;
    std::unique_ptr<cRecordingListener> mStranger;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<tTransfer> mTransfer;
};
} // namespace

TEST_F(OnlinePatchTransferTest, EveryUsedSceneArrivesWithItsFilterAndFreeScenesStayFree)
{
    // Scene 2 needs three chunks (15000, 15000 and a rest), scene 9 has a name and no data, scene 500 is small.
    Fill(mSource->Scene(2), "Big", {14000, 14000, 2000});
    Fill(mSource->Scene(9), "Talk", {});
    Fill(mSource->Scene(500), "Last", {3});
    // The largest recall-filter file there is.
    mSource->mFilters[2] = QByteArray(static_cast<int>(cSceneFiles::MaximumFilterFileSize()), '\x5A');
    mSource->mFilters[500] = QByteArray("filter of the last scene");
    ASSERT_GT(mSource->Scene(2).GetLength(), 2u * cPatch::kChunkSize);
    mSource->mFault = [&](cScriptedSource&, const cKivNetMessage& request) {
        if (request.mMethod == cPatchManager::M_DOWNLOAD && request.GetUWORD(0) == 2)
        {
            // Another object's answer first, shaped as a header: the transfer takes only the source's.
            cKivNetMessage intruder;
            cPatch other;
            other.SetName("Intruder");
            other.BuildHeader(&intruder);
            const UBYTE* data = intruder.GetDataPointer(0);
            mStranger->Send(request.mSource, M_REPLY_OK, std::vector<UBYTE>(data, data + intruder.GetLength()));
        }
        if (request.mMethod == cPatchManager::M_DOWNLOAD && request.GetUWORD(0) == 100)
        {
            // While the transfer runs, the peer's recall requests are dropped (the peer lies on connection 0 here).
            mScreen->Send(mLocal->GetHandle(), cPatchManager::P_CURRENT_SCENE, WordBytes(2));
        }
        return false;
    };

    Transfer();

    EXPECT_EQ(mTransfer->GetResult(), tTransfer::RESULT_DONE);
    EXPECT_EQ(mTransfer->GetScenesCopied(), 3);
    EXPECT_EQ(mSource->Count(cPatchManager::M_DOWNLOAD), 500);
    for (UWORD scene : {2, 9, 500})
    {
        SCOPED_TRACE(scene);
        EXPECT_TRUE(mLocal->IsUsed(scene));
        EXPECT_EQ(FileBytes(cSceneFiles::SceneFilePath(scene)), Serialized(mSource->Scene(scene)));
    }
    EXPECT_EQ(FileBytes(cSceneFiles::FilterFilePath(2)), mSource->mFilters[2]);
    EXPECT_EQ(FileBytes(cSceneFiles::FilterFilePath(500)), mSource->mFilters[500]);
    // The old scenes are gone, the free ones stay free, and the new table was announced.
    for (UWORD scene : {1, 3, 4, 8, 499})
    {
        EXPECT_FALSE(mLocal->IsUsed(scene)) << scene;
        EXPECT_FALSE(cSceneFiles::Exists(cSceneFiles::SceneFilePath(scene))) << scene;
    }
    EXPECT_EQ(FileBytes(cSceneFiles::FilterFilePath(9)), kDefaultFilter);
    EXPECT_EQ(LastRefreshByte(), 1);
    EXPECT_EQ(mScreen->Count(cPatchManager::P_RECALL_COMPLETE), 0);
    EXPECT_TRUE(Recalls(2));
    EXPECT_TRUE(mLog.Lines().empty()) << mLog.Lines().front();
}

TEST_F(OnlinePatchTransferTest, AFaultyPeerEndsTheTransferAndLeavesTheConsoleUsable)
{
    // A length word then the bytes, as the source's answers carry them.
    const auto longWord = [](UWORD scene, ULONG size) {
        std::vector<UBYTE> bytes = WordBytes(scene);
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            bytes.push_back(static_cast<UBYTE>(size >> shift));
        }
        return bytes;
    };
    struct sCase
    {
        const char* mName;
        UWORD mMethod;
        std::function<void(cScriptedSource&, const cKivNetMessage&)> mAnswer;
        const char* mLogged;
    };
    const std::vector<sCase> cases = {
        {"refusal", cPatchManager::M_DOWNLOAD,
         [](cScriptedSource& s, const cKivNetMessage& r) { s.Answer(r, {}, M_REPLY_FAIL); }, "scene 3 refused"},
        {"short header", cPatchManager::M_DOWNLOAD,
         [](cScriptedSource& s, const cKivNetMessage& r) { s.Answer(r, std::vector<UBYTE>(100, 1)); },
         "scene 3 arrived malformed"},
        {"chunk past the announced length", cPatchManager::M_DOWNLOAD,
         [](cScriptedSource& s, const cKivNetMessage& r) {
             cPatch header;
             header.SetName("Cut");
             header.SetLength(10);
             cKivNetMessage reply;
             header.BuildHeader(&reply);
             s.Answer(r, reply);
             s.Answer(r, std::vector<UBYTE>(11, 2));
         },
         "scene 3 arrived malformed"},
        {"silence", cPatchManager::M_DOWNLOAD, [](cScriptedSource&, const cKivNetMessage&) {},
         "no answer for scene 3"},
        {"filter of another scene", cPatchManager::M_SEND_FILTER_FILE,
         [&](cScriptedSource& s, const cKivNetMessage& r) { s.Answer(r, longWord(4, 0)); },
         "recall filter of scene 3 announced malformed"},
        {"filter larger than any", cPatchManager::M_SEND_FILTER_FILE,
         [&](cScriptedSource& s, const cKivNetMessage& r) { s.Answer(r, longWord(3, 0x7FFFFFFF)); },
         "recall filter of scene 3 announced malformed"},
        {"filter longer than announced", cPatchManager::M_SEND_FILTER_FILE,
         [&](cScriptedSource& s, const cKivNetMessage& r) {
             s.Answer(r, longWord(3, 4));
             s.Answer(r, {1, 2, 3, 4, 5});
         },
         "recall filter of scene 3 longer than announced"},
    };
    Fill(mSource->Scene(2), "Two", {40});
    Fill(mSource->Scene(3), "Three", {40});
    Fill(mSource->Scene(5), "Five", {40});
    for (const sCase& faulty : cases)
    {
        SCOPED_TRACE(faulty.mName);
        mLog.Clear();
        mScreen->Clear();
        mSource->Clear();
        mSource->mFault = [&](cScriptedSource& source, const cKivNetMessage& request) {
            if (request.mMethod != faulty.mMethod || request.GetUWORD(0) != 3)
            {
                return false;
            }
            faulty.mAnswer(source, request);
            return true;
        };

        Transfer();

        EXPECT_EQ(mTransfer->GetResult(), tTransfer::RESULT_FAILED);
        EXPECT_EQ(mLog.Count(faulty.mLogged), 1);
        // Nothing was asked after the fault; what came before it stays; the table was announced.
        EXPECT_EQ(mSource->Count(cPatchManager::M_DOWNLOAD), 3);
        EXPECT_TRUE(mLocal->IsUsed(2));
        EXPECT_FALSE(mLocal->IsUsed(5));
        EXPECT_EQ(LastRefreshByte(), 1);
        // Recalls are taken again, and a later transfer runs to its end.
        EXPECT_TRUE(Recalls(2));
    }
    mSource->mFault = nullptr;
    Transfer();
    EXPECT_EQ(mTransfer->GetResult(), tTransfer::RESULT_DONE);
    EXPECT_EQ(FileBytes(cSceneFiles::SceneFilePath(5)), Serialized(mSource->Scene(5)));
}

TEST_F(OnlinePatchTransferTest, APeerWithoutASceneManagerEndsTheTransferBeforeAnythingIsDeleted)
{
    ASSERT_TRUE(mTransfer->Start(QStringLiteral("Nobody "), tTransfer::FROM_PEER));
    Drain();
    EXPECT_FALSE(mTransfer->IsRunning());
    EXPECT_EQ(mTransfer->GetResult(), tTransfer::RESULT_FAILED);
    EXPECT_TRUE(mLog.Contains("Online scene transfer: Nobody Patch Manager not found"));
    EXPECT_TRUE(mLocal->IsUsed(1));
    EXPECT_EQ(LastRefreshByte(), -1);
}

TEST_F(OnlinePatchTransferTest, ATransferStoppedMidwayLetsTheConsoleTakeRecallsAgain)
{
    mSource->mFault = [](cScriptedSource&, const cKivNetMessage&) { return true; };
    ASSERT_TRUE(mTransfer->Start(QStringLiteral("Peer "), tTransfer::FROM_PEER));
    Drain();
    ASSERT_TRUE(mTransfer->IsRunning());
    EXPECT_FALSE(Recalls(1));
    {
        cRegistryLocker lock;
        mTransfer.reset();
    }
    Drain();
    EXPECT_TRUE(mLog.Contains("Online scene transfer: stopped at scene 1"));
    EXPECT_EQ(LastRefreshByte(), 1);
    EXPECT_TRUE(Recalls(1));
}

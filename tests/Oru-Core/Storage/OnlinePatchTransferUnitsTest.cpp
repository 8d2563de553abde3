// The online scene transfer between this console's whole engine and another console on the network, played by a
// unit in a process of its own (tests/helpers/KivNetTestUnit.cpp) over TCP on loopback: built as SceneTestUnit it
// serves the scene files of a system root of its own; built plainly, its "Patch Manager" prints what reaches it
// and answers nothing.

#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/UnitFinder.h"
#include "Oru-Core/UIModel/Storage/OnlinePatchTransferManager.h"
#include "Platform/SystemRoot.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/SceneImages.h"
#include "kit/ServedUnitConnection.h"
#include "kit/WaitUntil.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tTransfer = cOnlinePatchTransferManager;
constexpr const char* kPeer = "Monitor Desk";

// A scene of that name with one entry per status size.
cPatch Scene(const QByteArray& name, const std::vector<ULONG>& statusSizes)
{
    cPatch patch;
    patch.SetName(name);
    patch.SetDescription("About " + name);
    patch.SetCrossfade(512);
    for (size_t i = 0; i < statusSizes.size(); ++i)
    {
        std::vector<UBYTE> status(statusSizes[i], static_cast<UBYTE>(0x10 + i));
        status[0] = 1;
        const std::string object = "Input Mixer " + std::to_string(i);
        EXPECT_TRUE(patch.AppendEntry(object.c_str(), nullptr, 0, status.data(), static_cast<ULONG>(status.size())));
    }
    return patch;
}

void WriteScene(UWORD scene, const cPatch& patch)
{
    ASSERT_TRUE(cSceneFiles::MakeFolder(QFileInfo(cSceneFiles::SceneFilePath(scene)).path()));
    ASSERT_TRUE(cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(scene), patch));
}

// A recall-filter file of the latest layout with every n-th flag set.
QByteArray FilterFile(int n)
{
    QByteArray bytes(SceneSafeLayout::kLatestStatusSize, '\0');
    bytes[0] = static_cast<char>(SceneSafeLayout::kLatestStatusVersion);
    for (int i = 1; i < bytes.size(); i += n)
    {
        bytes[i] = 1;
    }
    return bytes;
}

using SceneImages::FileBytes;

class OnlinePatchTransferUnitsTest : public cEngineRootFixture
{
protected:
    // The other console's program and its options, and what its scene folder holds before it starts.
    virtual QString PeerProgram() const { return QStringLiteral(SCENE_TEST_UNIT); }
    virtual QStringList PeerOptions() const { return {QStringLiteral("--scenes"), mPeerRoot.path()}; }
    virtual void WritePeerScenes() {}
    // This console's scenes before its engine starts.
    virtual void WriteLocalScenes() {}

    void SetUp() override
    {
        ASSERT_TRUE(mPeerRoot.isValid());
        InPeerRoot([this] { WritePeerScenes(); });
        mUnit = cTestUnitProcess::StartServing(PeerProgram(), QString::fromLatin1(kPeer),
                                               PeerOptions() << QStringLiteral("--hello-timeout-ms")
                                                             << QStringLiteral("30000"));
        ASSERT_TRUE(mUnit->IsReady());
        ConnectToServedUnit(*mUnit);
        cEngineRootFixture::SetUp();
        mFinder.SingleUnitFound(sUnit{QHostAddress(QHostAddress::LocalHost), QString::fromLatin1(kPeer),
                                      QStringLiteral("Tarvo Find")});
        cNetworkConnection::Instance()->SetMultiUnitFinder(&mFinder);
        WriteLocalScenes();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        cRegistryLocker lock;
        mTransfer = std::make_unique<tTransfer>();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mTransfer.reset();
        }
        if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
        {
            table->SetMultiUnitFinder(nullptr);
        }
        cEngineRootFixture::TearDown();
        DisconnectFromServedUnit(mUnit);
    }

    void InPeerRoot(const std::function<void()>& work)
    {
        const QString saved = cSystemRoot::Root();
        cSystemRoot::SetRoot(mPeerRoot.path());
        work();
        cSystemRoot::SetRoot(saved);
    }
    QString PeerPath(const QString& consolePath) const
    {
        return mPeerRoot.path() + consolePath.mid(cSystemRoot::Root().size());
    }

    // Runs a transfer to its end with the console's tick every 40 ms.
    void Transfer(tTransfer::eDirection direction, int timeoutMs = 60000)
    {
        ASSERT_TRUE(mTransfer->Start(QString::fromLatin1(kPeer) + QLatin1Char('/'), direction));
        QElapsedTimer clock;
        clock.start();
        qint64 ticked = 0;
        EXPECT_TRUE(WaitUntil([this] { return !mTransfer->IsRunning(); }, timeoutMs, [&] {
            Drain();
            if (clock.elapsed() - ticked >= 40)
            {
                ticked = clock.elapsed();
                Tick();
            }
        }));
    }

    cOruPatchManager& Manager() const { return *mEngine->GetPatchManager(); }

    QTemporaryDir mPeerRoot;
    cMultiUnitFinder mFinder;
    std::unique_ptr<cTestUnitProcess> mUnit;
    std::unique_ptr<tTransfer> mTransfer;
    cLogCapture mLog;
};

// Scene 2 of three chunks with a recall filter, scene 7 small without one; this console has scenes 1 and 3.
class SceneTransferFromPeerTest : public OnlinePatchTransferUnitsTest
{
protected:
    void WritePeerScenes() override
    {
        WriteScene(2, Scene("Verse", {14000, 14000, 2500}));
        WriteScene(7, Scene("Chorus", {40, 8}));
        ASSERT_TRUE(cSceneFiles::WriteFile(cSceneFiles::FilterFilePath(2), mPeerFilter));
    }
    void WriteLocalScenes() override
    {
        WriteScene(1, Scene("Old One", {20}));
        WriteScene(3, Scene("Old Three", {20}));
    }
    const QByteArray mPeerFilter = FilterFile(3);
};

TEST_F(SceneTransferFromPeerTest, ThePeersScenesReplaceThisConsolesByteForByte)
{
    Transfer(tTransfer::FROM_PEER);

    EXPECT_EQ(mTransfer->GetResult(), tTransfer::RESULT_DONE);
    EXPECT_EQ(mTransfer->GetScenesCopied(), 2);
    for (UWORD scene : {2, 7})
    {
        SCOPED_TRACE(scene);
        const QString path = cSceneFiles::SceneFilePath(scene);
        EXPECT_GT(FileBytes(path).size(), 321);
        EXPECT_EQ(FileBytes(path), FileBytes(PeerPath(path)));
        EXPECT_TRUE(Manager().HasData(scene));
    }
    EXPECT_GT(FileBytes(cSceneFiles::SceneFilePath(2)).size(), 321 + 2 * cPatch::kChunkSize);
    EXPECT_EQ(FileBytes(cSceneFiles::FilterFilePath(2)), mPeerFilter);
    // Scene 7 came without a filter: it has this console's default.
    EXPECT_EQ(FileBytes(cSceneFiles::FilterFilePath(7)), FileBytes(cSceneFiles::DefaultFilterFilePath()));
    for (UWORD scene : {1, 3})
    {
        EXPECT_FALSE(Manager().IsUsed(scene)) << scene;
        EXPECT_FALSE(cSceneFiles::Exists(cSceneFiles::SceneFilePath(scene))) << scene;
    }
}

// This console has scenes 4 and 6 (with a recall filter); the peer has scene 2.
class SceneTransferToPeerTest : public OnlinePatchTransferUnitsTest
{
protected:
    void WritePeerScenes() override { WriteScene(2, Scene("Theirs", {30})); }
    void WriteLocalScenes() override
    {
        WriteScene(4, Scene("Ours", {300}));
        WriteScene(6, Scene("Also Ours", {20000}));
        ASSERT_TRUE(cSceneFiles::WriteFile(cSceneFiles::FilterFilePath(6), mLocalFilter));
    }
    const QByteArray mLocalFilter = FilterFile(5);
};

TEST_F(SceneTransferToPeerTest, ThisConsolesScenesReplaceThePeersByteForByte)
{
    Transfer(tTransfer::TO_PEER);

    EXPECT_EQ(mTransfer->GetResult(), tTransfer::RESULT_DONE);
    EXPECT_EQ(mTransfer->GetScenesCopied(), 2);
    for (UWORD scene : {4, 6})
    {
        const QString path = cSceneFiles::SceneFilePath(scene);
        EXPECT_GT(FileBytes(path).size(), 321) << scene;
        EXPECT_EQ(FileBytes(PeerPath(path)), FileBytes(path)) << scene;
    }
    EXPECT_EQ(FileBytes(PeerPath(cSceneFiles::FilterFilePath(6))), mLocalFilter);
    EXPECT_FALSE(QFileInfo::exists(PeerPath(cSceneFiles::SceneFilePath(2))));
    // The source keeps its scenes.
    EXPECT_TRUE(Manager().IsUsed(4));
    EXPECT_TRUE(Manager().IsUsed(6));
}

// The peer's "Patch Manager" takes every message and answers none.
class SceneTransferToSilentPeerTest : public OnlinePatchTransferUnitsTest
{
protected:
    QString PeerProgram() const override { return QStringLiteral(KIVNET_TEST_UNIT); }
    QStringList PeerOptions() const override { return {QStringLiteral("--object"), QStringLiteral("Patch Manager")}; }
    void WriteLocalScenes() override { WriteScene(4, Scene("Ours", {30})); }
};

TEST_F(SceneTransferToSilentPeerTest, ThePeerThatDoesNotAnswerEndsTheTransferWithTheTableAnnounced)
{
    Transfer(tTransfer::TO_PEER);

    EXPECT_EQ(mTransfer->GetResult(), tTransfer::RESULT_FAILED);
    EXPECT_TRUE(mLog.Contains("Online scene transfer: no answer for scene 4"));
    // Deleted all, got scene 4's number and header, and at the end the announcement; nothing after it.
    EXPECT_FALSE(mUnit->WaitForLine("got 108 ()").isNull());
    EXPECT_FALSE(mUnit->WaitForLine("got 105 (0004)").isNull());
    EXPECT_FALSE(mUnit->WaitForLine("got 106 ([0-9a-f]{640})").isNull());
    EXPECT_FALSE(mUnit->WaitForLine("got 114 ()").isNull());
    EXPECT_TRUE(Manager().IsUsed(4));
}
} // namespace

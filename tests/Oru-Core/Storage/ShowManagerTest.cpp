// The show manager on its own: the show list, the refusals of a recall, names that would leave their folder,
// stores that replace a show in one step, the last recalled show and the network object.

#include "ShowStorageRig.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/ShowManagerNetObject.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"

#include <QCoreApplication>

#include <vector>

#include <gtest/gtest.h>

namespace
{
// The scene side answering at once, as an idle scene manager does.
class cAnsweringScenes : public cSceneShowProxy
{
public:
    void StorePatch(UWORD scene) override
    {
        if (!mDropStores)
        {
            emit PatchStored(scene);
        }
    }
    void PreShowRecall() override { emit PreShowRecallComplete(true); }
    void PostShowRecall(UBYTE showVersion) override
    {
        mVersion = showVersion;
        emit PostShowRecallComplete(true);
    }
    bool mDropStores = false;
    UBYTE mVersion = 0;
};

class ShowManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mRig = std::make_unique<cShowStorageRig>(&mScenes, [this] { Drain(); });
    }
    void TearDown() override
    {
        mRig.reset();
        cArchiverRestorerBase::SetRequestTimeoutMs(30000);
        cRouterFixture::TearDown();
    }
    cShowManager& Shows() { return *mRig->mShows; }
    // A show archive of the given version line, packed as the manager packs.
    void MakeShow(const QString& name, const QByteArray& versionFile)
    {
        const QString folder = GetDataDirectory() + "Build/Show";
        TestFiles::Write(folder + "/Version.dat", versionFile);
        TestFiles::Write(folder + "/QuickName/ChannelQuickName.dat", TestFiles::VersionLine(1) + QByteArray(15, '\n'));
        ASSERT_TRUE(cArchiveManager::Archive(folder, GetUserShowsDirectory() + name, cArchiveManager::COMPRESSION_BZIP2,
                                             nullptr));
        QDir(GetDataDirectory() + "Build").removeRecursively();
        Shows().RefreshShowList();
    }

    cTempSystemRoot mRoot;
    cAnsweringScenes mScenes;
    std::unique_ptr<cShowStorageRig> mRig;
};
} // namespace

TEST_F(ShowManagerTest, AStoredShowIsListedAndRecalledWithEveryMemberAndItsVersion)
{
    ASSERT_TRUE(mRig->Store("Gig"));
    EXPECT_EQ(mRig->mStoreFailed, 0);
    EXPECT_TRUE(QFile::exists(GetUserShowsDirectory() + "Gig.tar.bz2"));
    EXPECT_FALSE(QFileInfo::exists(cShowManager::GetWorkDirectory())) << "the work folder is set aside";
    // and removed after the report, on a thread of its own.
    EXPECT_TRUE(WaitUntil([] { return !QFileInfo::exists(cShowManager::SetAsideWorkFolder()); }, 5000));
    cShow* show = Shows().GetShow(SHOW_LOCATION_USER, "Gig");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(Shows().GetShow(SHOW_LOCATION_FACTORY, "Gig"), nullptr);

    // The network hears that the recall has finished before the screens are told.
    int recallStateAtReport = -1;
    const QMetaObject::Connection atReport = QObject::connect(
        &Shows(), &cShowManager::ShowRecalled,
        [this, &recallStateAtReport] { recallStateAtReport = Shows().GetNetObject()->GetRecallState(); });
    EXPECT_EQ(mRig->Recall("Gig"), cShowManager::RECALL_STARTED);
    EXPECT_EQ(mRig->mRecalledName, "Gig");
    QObject::disconnect(atReport);
    EXPECT_EQ(recallStateAtReport, 0);
    EXPECT_EQ(mScenes.mVersion, cShowManager::kShowVersion);
    // The name reaches its file on a thread of its own, after the report.
    EXPECT_TRUE(WaitUntil(
        [] { return TestFiles::Read(GetLastShowRecalledFile()) == TestFiles::VersionLine(8) + "Gig\n"; }, 5000));
    EXPECT_FALSE(QFileInfo::exists(cShowManager::GetWorkDirectory()));
}

TEST_F(ShowManagerTest, ARecallRefusesWhatItCannotRead)
{
    struct sCase
    {
        const char* mName;
        QByteArray mVersionFile;
        int mResult;
    };
    const sCase cases[] = {
        {"One", TestFiles::VersionLine(1), cShowManager::RECALL_BAD_VERSION},
        {"Nine", TestFiles::VersionLine(9), cShowManager::RECALL_BAD_VERSION},
        {"Garbled", "no version line\n", cShowManager::RECALL_BAD_VERSION},
        {"Two", TestFiles::VersionLine(2), cShowManager::RECALL_STARTED},
    };
    for (const sCase& c : cases)
    {
        MakeShow(c.mName, c.mVersionFile);
        EXPECT_EQ(mRig->Recall(c.mName), c.mResult) << c.mName;
        EXPECT_FALSE(QFileInfo::exists(cShowManager::GetWorkDirectory())) << c.mName;
    }
    EXPECT_EQ(mScenes.mVersion, 2);

    // An archive without "Version.dat", and one that is no archive at all.
    const QString folder = GetDataDirectory() + "Build/Show";
    TestFiles::Write(folder + "/Other.dat", "x");
    ASSERT_TRUE(cArchiveManager::Archive(folder, GetUserShowsDirectory() + "Bare", cArchiveManager::COMPRESSION_BZIP2,
                                         nullptr));
    TestFiles::Write(GetUserShowsDirectory() + "Broken.tar.bz2", "not an archive");
    // What an earlier recall left behind must not pass for part of this show.
    TestFiles::Write(cShowManager::GetWorkDirectory() + "/Version.dat", TestFiles::VersionLine(8));
    Shows().RefreshShowList();
    EXPECT_EQ(mRig->Recall("Bare"), cShowManager::RECALL_NO_VERSION_FILE);
    EXPECT_FALSE(QFileInfo::exists(cShowManager::GetWorkDirectory()));
    EXPECT_EQ(mRig->Recall("Broken"), cShowManager::RECALL_EXTRACT_FAILED);
    EXPECT_EQ(mRig->mRecalled, 1);
}

TEST_F(ShowManagerTest, ARecallUnpackedInTheBackgroundTellsItsOutcomeAndHoldsOffOtherStoresAndRecalls)
{
    std::vector<int> outcomes;
    QObject::connect(&Shows(), &cShowManager::RecallOutcome, [&outcomes](int result) { outcomes.push_back(result); });
    MakeShow("Two", TestFiles::VersionLine(2));
    MakeShow("Nine", TestFiles::VersionLine(9));
    TestFiles::Write(GetUserShowsDirectory() + "Broken.tar.bz2", "not an archive");
    Shows().RefreshShowList();
    struct sCase
    {
        const char* mName;
        int mResult;
    };
    const sCase cases[] = {
        {"Two", cShowManager::RECALL_STARTED},
        {"Nine", cShowManager::RECALL_BAD_VERSION},
        {"Broken", cShowManager::RECALL_EXTRACT_FAILED},
    };
    for (const sCase& c : cases)
    {
        outcomes.clear();
        const int recalled = mRig->mRecalled;
        ASSERT_TRUE(Shows().StartShowRecall(Shows().GetShow(SHOW_LOCATION_USER, c.mName))) << c.mName;
        // While the show is unpacked the work folder is the unpacking's: neither a store nor a recall may start.
        EXPECT_FALSE(Shows().StoreShow("Other", SHOW_LOCATION_USER)) << c.mName;
        EXPECT_FALSE(Shows().StartShowRecall(Shows().GetShow(SHOW_LOCATION_USER, "Two"))) << c.mName;
        ASSERT_TRUE(mRig->RunUntil([&outcomes] { return !outcomes.empty(); })) << c.mName;
        EXPECT_EQ(outcomes, std::vector<int>{c.mResult}) << c.mName;
        if (c.mResult == cShowManager::RECALL_STARTED)
        {
            ASSERT_TRUE(mRig->RunUntil([this, recalled] { return mRig->mRecalled > recalled; }));
            EXPECT_EQ(mRig->mRecalledName, c.mName);
        }
        EXPECT_FALSE(QFileInfo::exists(cShowManager::GetWorkDirectory())) << c.mName;
    }
    EXPECT_EQ(mScenes.mVersion, 2);
    EXPECT_FALSE(QFile::exists(GetUserShowsDirectory() + "Other.tar.bz2"));
    EXPECT_FALSE(Shows().StartShowRecall(nullptr));
}

TEST_F(ShowManagerTest, ANameThatWouldLeaveItsFolderIsRefused)
{
    cLogCapture log;
    for (const QString& name : {QString("../Escape"), QString("a/b"), QString("..\\x"), QString(".hidden"),
                                QString(""), QString(65, 'n'), QString("new\nline")})
    {
        EXPECT_FALSE(Shows().StoreShow(name, SHOW_LOCATION_USER)) << name.toStdString();
    }
    EXPECT_EQ(mRig->mStoreFailed, 7);
    EXPECT_EQ(log.Count("Show name refused"), 7);
    EXPECT_FALSE(QFileInfo::exists(GetDataDirectory() + "Shows/Escape.tar.bz2"));
    EXPECT_FALSE(Shows().IsArchiving());

    ASSERT_TRUE(mRig->Store("Gig"));
    cShow* show = Shows().GetShow(SHOW_LOCATION_USER, "Gig");
    EXPECT_EQ(Shows().RenameShow(show, "../Gig"), 1);
    EXPECT_TRUE(QFile::exists(GetUserShowsDirectory() + "Gig.tar.bz2"));
}

TEST_F(ShowManagerTest, StoringOverAShowReplacesItAndAFailedStoreKeepsIt)
{
    ASSERT_TRUE(mRig->Store("Gig"));
    const QByteArray first = TestFiles::Read(GetUserShowsDirectory() + "Gig.tar.bz2");
    cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 0);
    // The folder the first store set aside is still there: the second store's work folder is removed in place.
    const QString aside = cShowManager::SetAsideWorkFolder();
    ASSERT_TRUE(WaitUntil([&aside] { return !QFileInfo::exists(aside); }, 5000));
    TestFiles::Write(aside + "/Version.dat", "still being removed");
    ASSERT_TRUE(mRig->Store("Gig"));
    EXPECT_FALSE(QFileInfo::exists(cShowManager::GetWorkDirectory()));
    EXPECT_TRUE(WaitUntil([&aside] { return !QFileInfo::exists(aside); }, 5000));
    const QByteArray second = TestFiles::Read(GetUserShowsDirectory() + "Gig.tar.bz2");
    EXPECT_NE(first, second);
    // The second store took the blocks of what did not change from the first and packed the rest anew: the
    // recall brings back the name stored last.
    EXPECT_GT(Shows().GetBlockCache().Reused(), 0);
    EXPECT_GT(Shows().GetBlockCache().Compressed(), 0);
    cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Snare", 0);
    EXPECT_EQ(mRig->Recall("Gig"), cShowManager::RECALL_STARTED);
    EXPECT_EQ(cQuickNameManager::Instance()->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 0), "Kick");
    EXPECT_EQ(QDir(GetUserShowsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Gig.tar.bz2", "LastShowRecalled.dat"}))
        << "no staging left behind";

    // A scene store that never completes times out; the show on disk stays as it was.
    cLogCapture log;
    mScenes.mDropStores = true;
    cArchiverRestorerBase::SetRequestTimeoutMs(20);
    ASSERT_TRUE(mRig->Store("Gig"));
    EXPECT_EQ(log.Count("Scene store did not complete"), 1);
    EXPECT_EQ(mRig->mStoreFailed, 1);
    EXPECT_EQ(TestFiles::Read(GetUserShowsDirectory() + "Gig.tar.bz2"), second);

    // A location a show cannot be stored to is reported, not passed over in silence.
    mScenes.mDropStores = false;
    ASSERT_TRUE(mRig->Store("Factory", SHOW_LOCATION_FACTORY));
    EXPECT_EQ(log.Count("Unsupported Show Archive Location"), 1);
    EXPECT_EQ(mRig->mStoreFailed, 2);
    EXPECT_EQ(Shows().GetShow(SHOW_LOCATION_FACTORY, "Factory"), nullptr);
}

// A store killed midway leaves its work folder and the staging folder beside the shows; the next start removes
// both, says so in the event log, and the shows and the last recalled show stay.
TEST_F(ShowManagerTest, TheNextStartRemovesWhatAStoreCutShortLeftBehind)
{
    ASSERT_TRUE(mRig->Store("Gig"));
    mRig.reset();
    const QString staging = GetUserShowsDirectory() + ".Storing";
    const QString work = cShowManager::GetWorkDirectory();
    TestFiles::Write(staging + "/Gig.tar.bz2", "the first part of an archive");
    // A show removed just before the end: its file was renamed for its removal.
    TestFiles::Write(GetUserShowsDirectory() + ".Old.tar.bz2.removing", "a removed show");
    TestFiles::Write(work + "/Version.dat", TestFiles::VersionLine(8));
    TestFiles::Write(work + "/Libraries/Library.dat", TestFiles::VersionLine(1));
    const QString aside = cShowManager::SetAsideWorkFolder();
    TestFiles::Write(aside + "/Patches/Patch1.dat", "a scene of the store before");

    cEventCapture events;
    mRig = std::make_unique<cShowStorageRig>(&mScenes, [this] { Drain(); });
    EXPECT_FALSE(QFileInfo::exists(staging));
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(aside));
    EXPECT_EQ(events.Count(("Removing " + aside + " left by an interrupted show store").toStdString()), 1);
    EXPECT_EQ(events.Count(("Removing " + work + " left by an interrupted show store").toStdString()), 1);
    EXPECT_EQ(events.Count(("Removing " + staging + " left by an interrupted show store").toStdString()), 1);
    EXPECT_EQ(QDir(GetUserShowsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Gig.tar.bz2", "LastShowRecalled.dat"}));
    EXPECT_NE(Shows().GetShow(SHOW_LOCATION_USER, "Gig"), nullptr);
    EXPECT_EQ(mRig->Recall("Gig"), cShowManager::RECALL_STARTED);

    // A start after a clean end finds nothing to remove.
    mRig.reset();
    events.Clear();
    mRig = std::make_unique<cShowStorageRig>(&mScenes, [this] { Drain(); });
    EXPECT_TRUE(events.Events().empty());
}

TEST_F(ShowManagerTest, ShowsAreRenamedCopiedAndRemoved)
{
    ASSERT_TRUE(mRig->Store("Gig"));
    ASSERT_TRUE(mRig->Store("Rehearsal"));
    cShow* gig = Shows().GetShow(SHOW_LOCATION_USER, "Gig");
    EXPECT_EQ(Shows().RenameShow(gig, "Rehearsal"), 1);
    EXPECT_EQ(Shows().RenameShow(gig, "Tour"), 0);
    EXPECT_EQ(Shows().GetShow(SHOW_LOCATION_USER, "Gig"), nullptr);
    cShow* tour = Shows().GetShow(SHOW_LOCATION_USER, "Tour");
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(Shows().CopyShow(tour, SHOW_LOCATION_USER), cShowManager::SHOW_NAME_TAKEN);

    cFileManager::Instance()->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
    TestFiles::Write(GetUSBPresentMarkerFile(), "");
    ASSERT_TRUE(mRig->RunUntil([] { return cFileManager::Instance()->IsUSBPresent(); }, 5000));
    tour = Shows().GetShow(SHOW_LOCATION_USER, "Tour");
    EXPECT_EQ(Shows().CopyShow(tour, SHOW_LOCATION_USB), cShowManager::SHOW_COPIED);
    QCoreApplication::processEvents();
    ASSERT_NE(Shows().GetShow(SHOW_LOCATION_USB, "Tour"), nullptr);
    EXPECT_NE(Shows().GetShow(SHOW_LOCATION_USER, "Tour"), nullptr) << "two entries, told apart by location";

    Shows().RemoveShow(Shows().GetShow(SHOW_LOCATION_USB, "Tour"));
    EXPECT_EQ(Shows().GetShow(SHOW_LOCATION_USB, "Tour"), nullptr);
    EXPECT_FALSE(QFile::exists(cFileManager::Instance()->GetUSBRootPath() + GetShowsDirectory() + "Tour.tar.bz2"));

    // The removed file's name is free at once (its removal finishes on a thread of its own): a store of the same
    // name right after it is the one that stays.
    const QString rehearsal = GetUserShowsDirectory() + "Rehearsal.tar.bz2";
    Shows().RemoveShow(Shows().GetShow(SHOW_LOCATION_USER, "Rehearsal"));
    EXPECT_FALSE(QFile::exists(rehearsal));
    ASSERT_TRUE(mRig->Store("Rehearsal"));
    ASSERT_TRUE(mRig->RunUntil(
        [] { return QDir(GetUserShowsDirectory()).entryList({".*.removing"}, QDir::Files | QDir::Hidden).isEmpty(); },
        5000));
    EXPECT_TRUE(QFile::exists(rehearsal));
    EXPECT_NE(Shows().GetShow(SHOW_LOCATION_USER, "Rehearsal"), nullptr);
    QFile::remove(GetUSBPresentMarkerFile());
    ASSERT_TRUE(mRig->RunUntil([] { return !cFileManager::Instance()->IsUSBPresent(); }, 5000));
}

TEST_F(ShowManagerTest, TheLastRecalledShowIsReadAtStartAndSharedWithTheNetwork)
{
    mRig.reset();
    TestFiles::Write(GetLastShowRecalledFile(), TestFiles::VersionLine(9) + "Future\n");
    mRig = std::make_unique<cShowStorageRig>(&mScenes, [this] { Drain(); });
    EXPECT_EQ(Shows().GetLastShowRecalled(), "");
    mRig.reset();
    TestFiles::Write(GetLastShowRecalledFile(), TestFiles::VersionLine(8) + "Matinee\n");
    mRig = std::make_unique<cShowStorageRig>(&mScenes, [this] { Drain(); });
    EXPECT_EQ(Shows().GetLastShowRecalled(), "Matinee");

    cRecordingListener editor("Editor", 4);
    const cNetObject& object = *Router()->FindObject(cShowManagerNetObject::kObjectName);
    // The members' links wait for engine objects that do not exist here, so the editor asks directly.
    for (UWORD parameter : {UWORD(PARAMETER_BASE + 1), UWORD(PARAMETER_BASE)})
    {
        editor.ListenTo(object, parameter, true);
    }
    Drain();
    ASSERT_EQ(editor.Count(PARAMETER_BASE + 1), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(editor.WithMethod(PARAMETER_BASE + 1)[0].GetDataPointer(0)), "Matinee");
    ASSERT_EQ(editor.Count(PARAMETER_BASE), 1);
    EXPECT_EQ(editor.WithMethod(PARAMETER_BASE)[0].GetUBYTE(0), 0);

    cLogCapture log;
    editor.Send(object.GetHandle(), PARAMETER_BASE, {1});
    editor.Send(object.GetHandle(), PARAMETER_BASE + 1, {'E', 'l', 's', 'e', 0, 'x'});
    ASSERT_TRUE(mRig->RunUntil([this] { return mRig->mRecalledName == "Else"; }));
    EXPECT_EQ(log.Count("Show Recall State cannot be set my a message"), 1);
    EXPECT_EQ(Shows().GetNetObject()->GetRecallState(), 0);
    EXPECT_TRUE(WaitUntil(
        [] { return TestFiles::Read(GetLastShowRecalledFile()) == TestFiles::VersionLine(8) + "Else\n"; }, 5000));
    Drain();
    EXPECT_EQ(editor.Count(PARAMETER_BASE + 1), 2) << "every listener of the name hears the new one";

    // The recall state goes to 1 while a show is recalled and back to 0 when it has drained.
    ASSERT_TRUE(mRig->Store("Gig"));
    editor.Clear();
    EXPECT_EQ(mRig->Recall("Gig"), cShowManager::RECALL_STARTED);
    Drain();
    const std::vector<cKivNetMessage> states = editor.WithMethod(PARAMETER_BASE);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].GetUBYTE(0), 1);
    EXPECT_EQ(states[1].GetUBYTE(0), 0);
}

// The sandbox's stand-in of the maker's factory show: only where the factory folder holds the stand-in's
// "Version.txt" and no show, the console's settings are stored there, once, without the screens' store being told
// (no ShowArchived); the show is listed in the factory location and recalls.
TEST_F(ShowManagerTest, TheStandInFactoryShowIsStoredOnceWhereItsVersionFileLies)
{
    EXPECT_FALSE(Shows().StoreStandInFactoryShow()) << "no stand-in installed";
    TestFiles::Write(GetFactoryShowsDirectory() + "Version.txt", "Stand-in 1\n");
    ASSERT_TRUE(Shows().StoreStandInFactoryShow());
    EXPECT_FALSE(Shows().StoreStandInFactoryShow()) << "a store runs";
    const QString name = QLatin1String(cShowManager::kStandInFactoryShowName);
    ASSERT_TRUE(mRig->RunUntil([&] { return Shows().GetShow(SHOW_LOCATION_FACTORY, name) != nullptr; }));
    EXPECT_TRUE(QFile::exists(GetFactoryShowsDirectory() + name + ".tar.bz2"));
    EXPECT_EQ(mRig->mArchived, 0);
    EXPECT_EQ(mRig->mStoreFailed, 0);
    EXPECT_EQ(Shows().GetShow(SHOW_LOCATION_USER, name), nullptr);
    EXPECT_FALSE(QFileInfo::exists(GetFactoryShowsDirectory() + ".Storing"));
    EXPECT_TRUE(mRig->RunUntil([this] { return !Shows().IsBusyWithFiles(); }));
    EXPECT_FALSE(Shows().StoreStandInFactoryShow()) << "the factory show is there";

    EXPECT_EQ(mRig->Recall(name, SHOW_LOCATION_FACTORY), cShowManager::RECALL_STARTED);
    EXPECT_EQ(mRig->mRecalledName, name);
    EXPECT_EQ(mScenes.mVersion, cShowManager::kShowVersion);
}

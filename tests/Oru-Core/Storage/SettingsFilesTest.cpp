// Preferences, quick names and cue lists: their files, what a bad file does and what the screens are told.

#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Common/Storage/FileManager.h"
#include "Oru-Core/Common/Storage/PreferencesManager.h"
#include "Oru-Core/Common/Storage/QuickNameManager.h"
#include "Oru-Core/Common/Storage/ScenePlaylistManager.h"
#include "kit/TestFiles.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
QByteArray Lines(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines)
    {
        text += line.toLatin1() + '\n';
    }
    return text;
}

QString PreferencesFile()
{
    return GetPreferencesDirectory();
}

QString QuickNameFile()
{
    return GetQuickNameDirectory() + kChannelQuickNameFileName;
}

QString CueListFile()
{
    return GetPatchesDirectory() + kCueListFileName;
}

struct sPreferenceSignals
{
    int mUSBAudio = 0;
    int mFillPEQ = 0;
    int mRTA = 0;
    int mSync = 0;
    int mScene = 0;
    void Connect(cPreferencesManager& manager)
    {
        QObject::connect(&manager, &cPreferencesManager::USBAudioTrackPrefChange, [this] { ++mUSBAudio; });
        QObject::connect(&manager, &cPreferencesManager::FillPEQGraphSeparateCurvesPrefChange, [this] { ++mFillPEQ; });
        QObject::connect(&manager, &cPreferencesManager::ShowRTAPeakBandPrefChange, [this] { ++mRTA; });
        QObject::connect(&manager, &cPreferencesManager::SyncStripAssignsLayersWithSurfacePrefChange,
                         [this] { ++mSync; });
        QObject::connect(&manager, &cPreferencesManager::SceneEditingConifmrationChange, [this] { ++mScene; });
    }
    int Total() const { return mUSBAudio + mFillPEQ + mRTA + mSync + mScene; }
};
} // namespace

TEST(Preferences, AVersion3FileIsReadAndRewrittenAsVersion4)
{
    cTempSystemRoot root;
    TestFiles::Write(PreferencesFile(),
                     TestFiles::VersionLine(3) + Lines({"true", "false", "true", "True", "false", "true", "false", "false"}));
    cLogCapture log;
    cPreferencesManager manager;
    EXPECT_TRUE(manager.GetAutoPlayNextTrack());
    EXPECT_TRUE(manager.GetShowRTAPeakBand());
    EXPECT_FALSE(manager.GetAutoRepeatCurrentTrack()) << "\"True\" is not \"true\"";
    EXPECT_TRUE(manager.GetShowPlaybackFiles());
    EXPECT_FALSE(manager.GetSceneEditingConifmration());
    manager.SetSceneEditingConifmration(2);
    EXPECT_TRUE(manager.GetSceneEditingConifmration());
    EXPECT_EQ(log.Count("Bad conversion to boolean for UBYTE with value 0x2"), 1);
    EXPECT_EQ(TestFiles::Read(PreferencesFile()),
              TestFiles::VersionLine(4) +
                  Lines({"true", "false", "true", "false", "false", "true", "false", "false", "true"}));
}

TEST(Preferences, AnUnreadableFileResetsToTheDefaultsKeepingTheRTAPeakBand)
{
    cTempSystemRoot root;
    TestFiles::Write(PreferencesFile(), TestFiles::VersionLine(4) + Lines({"false", "false", "true"}));
    cPreferencesManager manager;
    EXPECT_TRUE(manager.GetShowRTAPeakBand());

    cEventCapture events;
    for (const QByteArray& bad : {Lines({"true", "true"}), TestFiles::VersionLine(2) + Lines({"true"})})
    {
        TestFiles::Write(PreferencesFile(), bad);
        sPreferenceSignals heard;
        heard.Connect(manager);
        cFile* file = cFileManager::Instance()->GetFile(sFileDef{PreferencesFile(), false}, &manager);
        manager.ReadPreferences(file);
        EXPECT_EQ(heard.Total(), 0);
        EXPECT_FALSE(manager.GetAutoPlayNextTrack());
        EXPECT_TRUE(manager.GetFillPEQGraphSeparateCurves());
        EXPECT_TRUE(manager.GetShowRTAPeakBand()) << "kept";
        EXPECT_TRUE(manager.GetShowAllFiles());
        EXPECT_TRUE(manager.GetSyncStripAssignsLayersWithSurface());
        EXPECT_EQ(TestFiles::Read(PreferencesFile()),
                  TestFiles::VersionLine(4) +
                      Lines({"false", "true", "true", "false", "true", "false", "false", "true", "false"}));
        QObject::disconnect(&manager, nullptr, nullptr, nullptr);
    }
    int resets = 0;
    for (const std::string& event : events.Events())
    {
        resets += event.find("Saved preferences file invalid or missing. Resetting.") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(resets, 2);
}

TEST(Preferences, AShowsFileAnnouncesOnlyWhatChanges)
{
    cTempSystemRoot root;
    cPreferencesManager manager;
    sPreferenceSignals heard;
    heard.Connect(manager);
    const QString show = GetTempDirectory() + "Show/Preferences/Preferences.dat";
    const QByteArray current = TestFiles::Read(PreferencesFile());
    TestFiles::Write(show, current);
    manager.RestorePreferences(cFileManager::Instance()->GetFile(sFileDef{show, false}, &manager));
    EXPECT_EQ(heard.Total(), 0);

    TestFiles::Write(show, TestFiles::VersionLine(4) + Lines({"true", "true", "false", "true", "true", "false", "false", "true",
                                                   "false"}));
    manager.RestorePreferences(cFileManager::Instance()->GetFile(sFileDef{show, false}, &manager));
    EXPECT_EQ(heard.mUSBAudio, 2) << "preferences 1 and 4";
    EXPECT_EQ(heard.Total(), 2);
    EXPECT_EQ(TestFiles::Read(PreferencesFile()), TestFiles::Read(show));
}

TEST(QuickNames, AFileOfTheWrongShapeIsReplacedByTheNamesInMemory)
{
    cTempSystemRoot root;
    const QByteArray fifteenEmpty = TestFiles::VersionLine(1) + QByteArray(15, '\n');
    QStringList fourteen;
    QStringList sixteen;
    for (int i = 0; i < 16; ++i)
    {
        (i < 14 ? fourteen : sixteen) << QString("Name %1").arg(i);
        if (i < 14)
        {
            sixteen << QString("Name %1").arg(i);
        }
    }
    for (const QByteArray& bad : {TestFiles::VersionLine(1) + Lines(fourteen), TestFiles::VersionLine(1) + Lines(sixteen),
                                  TestFiles::VersionLine(2) + QByteArray(15, '\n'), QByteArray("junk\n")})
    {
        TestFiles::Write(QuickNameFile(), bad);
        cQuickNameManager* manager = cQuickNameManager::Instance();
        EXPECT_EQ(TestFiles::Read(QuickNameFile()), fifteenEmpty) << bad.constData();
        EXPECT_EQ(manager->GetQuickNames(QUICK_NAME_CHANNEL), QStringList(QVector<QString>(15).toList()));
        cQuickNameManager::DestroyInstance();
    }
}

TEST(QuickNames, SettingAndRecallingChangeTheFileAndSignalOnce)
{
    cTempSystemRoot root;
    cQuickNameManager* manager = cQuickNameManager::Instance();
    int changes = 0;
    QObject::connect(manager, &cQuickNameManager::QuickNamesChanged, [&changes] { ++changes; });
    cLogCapture log;
    manager->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 15);
    EXPECT_EQ(log.Count("Invalid quick name index"), 1);
    EXPECT_EQ(manager->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 15), "");
    manager->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 0);
    manager->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 0);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(TestFiles::Read(QuickNameFile()).startsWith(TestFiles::VersionLine(1) + "Kick\n"));

    QStringList show = manager->GetQuickNames(QUICK_NAME_CHANNEL);
    show[3] = "Snare";
    show[14] = "Vocal";
    const QString folder = GetTempDirectory() + "Show/QuickName";
    TestFiles::Write(folder + "/ChannelQuickName.dat", TestFiles::VersionLine(1) + Lines(show));
    manager->RestoreFromDirectory(QDir(folder));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(manager->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 14), "Vocal");
    EXPECT_EQ(TestFiles::Read(QuickNameFile()), TestFiles::VersionLine(1) + Lines(show));
    cQuickNameManager::DestroyInstance();
}

TEST(CueLists, TheFileHoldsTheNonEmptyEntriesLowByteFirst)
{
    cTempSystemRoot root;
    cScenePlaylistManager manager;
    ASSERT_TRUE(manager.StoreCurrentPlaylist());
    EXPECT_EQ(TestFiles::Read(CueListFile()), QByteArray(1, 1));

    manager.Entries()[0] = 0xFFFF;
    manager.Entries()[1] = 4;
    manager.Entries()[2] = 0xFFFF;
    manager.Entries()[3] = 260;
    ASSERT_TRUE(manager.StoreCurrentPlaylist());
    // Each entry as (low, high): 4 = (4, 0), 260 = 256 + 4 = (4, 1).
    EXPECT_EQ(TestFiles::Read(CueListFile()), QByteArray("\x01\x04\x00\x04\x01", 5));

    TestFiles::Write(CueListFile(), QByteArray("\x01\xf4\x01\xf5\x01\x03\x00\x07", 8));
    manager.LoadCurrentPlaylist();
    EXPECT_EQ(manager.Entries()[0], 500) << "500 is kept";
    EXPECT_EQ(manager.Entries()[1], 3) << "501 is dropped and the next pair takes its place";
    EXPECT_EQ(manager.Entries()[2], 7) << "an unpaired last byte is a low byte";
    EXPECT_EQ(manager.Entries()[3], 0xFFFF);
}

TEST(CueLists, SavedListsAreReplacedWholeAndNamesStayInTheSceneFolder)
{
    cTempSystemRoot root;
    cScenePlaylistManager manager;
    int changes = 0;
    QObject::connect(&manager, &cScenePlaylistManager::PlaylistChanged, [&changes] { ++changes; });
    manager.Entries()[0] = 1;
    manager.StoreCurrentPlaylist();
    ASSERT_TRUE(manager.SavePlaylistAs("Show A"));
    EXPECT_EQ(manager.GetCurrentName(), "Show A");
    EXPECT_TRUE(manager.PlaylistExists("Show A"));
    manager.Entries()[0] = 2;
    manager.StoreCurrentPlaylist();
    ASSERT_TRUE(manager.SavePlaylistAs("Show A"));
    EXPECT_EQ(TestFiles::Read(GetPatchesDirectory() + "Show A.cue"), QByteArray("\x01\x02\x00", 3));

    manager.Entries()[0] = 9;
    manager.StoreCurrentPlaylist();
    ASSERT_TRUE(manager.LoadPlaylist("Show A.cue"));
    EXPECT_EQ(manager.Entries()[0], 2);
    EXPECT_EQ(TestFiles::Read(CueListFile()), QByteArray("\x01\x02\x00", 3));
    const int before = changes;
    EXPECT_TRUE(manager.DeletePlaylist("Show A.cue"));
    EXPECT_EQ(manager.GetCurrentName(), "");
    EXPECT_EQ(changes, before + 1);

    cLogCapture log;
    TestFiles::Write(GetDataDirectory() + "Outside.cue", "keep");
    for (const QString& name : {QString("../Outside"), QString("a/b"), QString(".hidden"), QString(""),
                                QString(65, 'x'), QString("tab\tname")})
    {
        EXPECT_FALSE(manager.SavePlaylistAs(name)) << name.toStdString();
        EXPECT_FALSE(manager.LoadPlaylist(name)) << name.toStdString();
        EXPECT_FALSE(manager.PlaylistExists(name)) << name.toStdString();
    }
    EXPECT_FALSE(manager.DeletePlaylist("../Outside.cue"));
    EXPECT_EQ(TestFiles::Read(GetDataDirectory() + "Outside.cue"), "keep");
    EXPECT_GE(log.Count("Cue list name refused"), 12);
}

// Preferences, quick names and cue lists: their files, what a bad file does and what the screens are told.

#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Checks the managers of preferences, quick names and cue lists against the bytes of their files.
// Each test lives in a temporary system root, declared first so that it outlasts the managers, and
// mostly plants a file, lets a manager read it, then compares getters, signals, log and disk. The
// bad-file tests share one rule: what can be used is taken, the file is copied to the same name
// with ".unread" added, and the original keeps its bytes until something is changed or stored.
// Since managers read their file when they are made, file and log capture have to be in place
// before that.
QByteArray Lines(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines)
    {
        text += line.toLatin1() + '\n';
    }
    return text;
}

// Despite its name, GetPreferencesDirectory gives the path of the file itself, so no file name is
// added as for the other two.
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

// Counts the signals of one manager. The connected lambdas point at this object, so it must
// outlive the connections or be disconnected before it goes.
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
    // Compared with a single counter, this shows that none of the other counted signals fired.
    int Total() const { return mUSBAudio + mFillPEQ + mRTA + mSync + mScene; }
};
} // namespace

TEST(Preferences, AVersion3FileIsReadAndRewrittenAsVersion4)
{
    cTempSystemRoot root;
    // Version 3 has eight lines. The ninth preference, the scene editing confirmation, is missing
    // from it and starts as off.
    TestFiles::Write(PreferencesFile(),
                     TestFiles::VersionLine(3) + Lines({"true", "false", "true", "True", "false", "true", "false", "false"}));
    cLogCapture log;
    cPreferencesManager manager;
    EXPECT_TRUE(manager.GetAutoPlayNextTrack());
    EXPECT_TRUE(manager.GetShowRTAPeakBand());
    EXPECT_FALSE(manager.GetAutoRepeatCurrentTrack()) << "\"True\" is not \"true\"";
    EXPECT_TRUE(manager.GetShowPlaybackFiles());
    EXPECT_FALSE(manager.GetSceneEditingConifmration());
    // A value other than 0 or 1 is logged and taken as true. The change also writes the file.
    manager.SetSceneEditingConifmration(2);
    EXPECT_TRUE(manager.GetSceneEditingConifmration());
    EXPECT_EQ(log.Count("Bad conversion to boolean for UBYTE with value 0x2"), 1);
    // The fourth line was "True", was read as false and is now saved as "false"; the ninth line is
    // the one version 4 adds.
    EXPECT_EQ(TestFiles::Read(PreferencesFile()),
              TestFiles::VersionLine(4) +
                  Lines({"true", "false", "true", "false", "false", "true", "false", "false", "true"}));
}

// A file without a version line this console reads gives the defaults, the RTA peak band keeping its value; the
// file is kept as it was beside it and written again only when a preference changes.
TEST(Preferences, AnUnreadableFileResetsToTheDefaultsKeepingTheRTAPeakBand)
{
    cTempSystemRoot root;
    // Only three of the nine lines, enough to switch the RTA peak band on through the file.
    TestFiles::Write(PreferencesFile(), TestFiles::VersionLine(4) + Lines({"false", "false", "true"}));
    std::unique_ptr<cPreferencesManager> manager = std::make_unique<cPreferencesManager>();
    EXPECT_TRUE(manager->GetShowRTAPeakBand());
    // That short file has left a copy of its own, which must go so that the copies checked below
    // come from the loop.
    QFile::remove(PreferencesFile() + ".unread");

    cEventCapture events;
    // The first has no version line, the second a version that is not read.
    for (const QByteArray& bad : {Lines({"true", "true"}), TestFiles::VersionLine(2) + Lines({"true"})})
    {
        TestFiles::Write(PreferencesFile(), bad);
        sPreferenceSignals heard;
        heard.Connect(*manager);
        cFile* file = cFileManager::Instance()->GetFile(sFileDef{PreferencesFile(), false}, manager.get());
        // Read again by the same manager, because the peak band can be kept only by an object that
        // already holds it.
        manager->ReadPreferences(file);
        // A reset is silent: the second preference goes from the false of the short file to its
        // default true, and still no signal is counted.
        EXPECT_EQ(heard.Total(), 0);
        EXPECT_FALSE(manager->GetAutoPlayNextTrack());
        EXPECT_TRUE(manager->GetFillPEQGraphSeparateCurves());
        EXPECT_TRUE(manager->GetShowRTAPeakBand()) << "kept";
        EXPECT_TRUE(manager->GetShowAllFiles());
        EXPECT_TRUE(manager->GetSyncStripAssignsLayersWithSurface());
        EXPECT_EQ(TestFiles::Read(PreferencesFile()), bad);
        EXPECT_EQ(TestFiles::Read(PreferencesFile() + ".unread"), bad);
        QFile::remove(PreferencesFile() + ".unread");
        // The counter of this round ends here while the manager lives on, so the connections to it
        // have to be cut.
        QObject::disconnect(manager.get(), nullptr, nullptr, nullptr);
    }
    int resets = 0;
    for (const std::string& event : events.Events())
    {
        resets += event.find("Saved preferences file invalid or missing. Resetting.") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(resets, 2);
    // Destroyed on purpose in the middle of the test, to see that the last bad file survives it.
    manager.reset();
    EXPECT_EQ(TestFiles::Read(PreferencesFile()), TestFiles::VersionLine(2) + Lines({"true"}))
        << "not written when the manager goes";
    // A new manager's RTA peak band is off.
    manager = std::make_unique<cPreferencesManager>();
    // The fifth line turns false through this call; the third is false because the kept peak band
    // belonged to the earlier manager and was not in any file.
    manager->SetShowAllFiles(false);
    EXPECT_EQ(TestFiles::Read(PreferencesFile()),
              TestFiles::VersionLine(4) + Lines({"false", "true", "false", "false", "false", "false", "false", "true", "false"}));
}

// A preferences file cut short anywhere after its version line, or with a line that is neither "true" nor
// "false": the whole lines are taken, the others take the value a reset gives; the file is named in the log with
// what was read, kept byte for byte beside it and not written again, also when the manager goes; a change of a
// preference rewrites it and the copy stays.
TEST(Preferences, AFileNotReadWholeIsKeptBesideItAndNamed)
{
    cTempSystemRoot root;
    const QStringList values = {"true", "false", "true", "true", "false", "true", "true", "false", "true"};
    const QByteArray whole = TestFiles::VersionLine(4) + Lines(values);
    QList<QByteArray> files;
    // Cuts at each byte, from a bare version line up to the whole file without its last newline.
    // The nine lines take 48 bytes, which makes 48 files, and even the last of them counts as not
    // read whole.
    for (int length = TestFiles::VersionLine(4).size(); length < whole.size(); ++length)
    {
        files.append(whole.left(length));
    }
    QStringList odd = values;
    odd[4] = "yes";
    files.append(TestFiles::VersionLine(4) + Lines(odd));
    // A tenth line: too long a file is treated like one cut short.
    files.append(whole + "true\n");
    for (const QByteArray& file : files)
    {
        SCOPED_TRACE(file.toStdString());
        QFile::remove(PreferencesFile() + ".unread");
        TestFiles::Write(PreferencesFile(), file);
        cLogCapture log;
        {
            // The block ends the manager's life before the file is compared, so a write on
            // destruction would be noticed.
            cPreferencesManager manager;
            // The lines whole in the cut file are taken.
            const QList<QByteArray> lines = file.mid(TestFiles::VersionLine(4).size()).split('\n');
            // Splitting leaves whatever follows the last newline as a part of its own. More than
            // two parts therefore mean that the first line was whole, and its value must have been
            // taken.
            if (lines.size() > 2 && lines[0] == "true")
            {
                EXPECT_TRUE(manager.GetAutoPlayNextTrack());
            }
            EXPECT_EQ(log.Count(("Preferences file " + PreferencesFile() + " not read whole (").toStdString()), 1);
            EXPECT_EQ(log.Count(("a copy is kept as " + PreferencesFile() + ".unread").toStdString()), 1);
            EXPECT_EQ(TestFiles::Read(PreferencesFile() + ".unread"), file);
        }
        EXPECT_EQ(TestFiles::Read(PreferencesFile()), file) << "not written while nothing changes";
        // Reads the same bad file a second time, now to change a preference.
        cPreferencesManager manager;
        manager.SetShowAllFiles(true);
        EXPECT_TRUE(TestFiles::Read(PreferencesFile()).startsWith(TestFiles::VersionLine(4)));
        // The version line and nine preferences, whatever was left of the file before.
        EXPECT_EQ(TestFiles::Read(PreferencesFile()).count('\n'), 10);
        EXPECT_EQ(TestFiles::Read(PreferencesFile() + ".unread"), file);
    }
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
    // The show holds the same values as the manager, so restoring it has nothing to announce.
    manager.RestorePreferences(cFileManager::Instance()->GetFile(sFileDef{show, false}, &manager));
    EXPECT_EQ(heard.Total(), 0);

    // Differs from the values in force in the first and fourth line only.
    TestFiles::Write(show, TestFiles::VersionLine(4) + Lines({"true", "true", "false", "true", "true", "false", "false", "true",
                                                   "false"}));
    manager.RestorePreferences(cFileManager::Instance()->GetFile(sFileDef{show, false}, &manager));
    EXPECT_EQ(heard.mUSBAudio, 2) << "preferences 1 and 4";
    EXPECT_EQ(heard.Total(), 2);
    // Restoring a show also writes the console's own file.
    EXPECT_EQ(TestFiles::Read(PreferencesFile()), TestFiles::Read(show));
}

// A quick-name file of the wrong shape (fewer or more than fifteen lines, its last line cut, another version, no
// version line) gives the names it holds, at most fifteen; it is named in the log, kept as it was beside it and
// not written again until a name changes.
TEST(QuickNames, AFileOfTheWrongShapeIsKeptAndGivesTheNamesItHolds)
{
    cTempSystemRoot root;
    QStringList sixteen;
    for (int i = 0; i < 16; ++i)
    {
        sixteen << QString("Name %1").arg(i);
    }
    const QStringList fourteen = sixteen.mid(0, 14);
    // The right shape, one version line and fifteen names, from which the cut cases are made.
    const QByteArray whole = TestFiles::VersionLine(1) + Lines(sixteen.mid(0, 15));
    // mTaken is the number of names that must survive. Without its newline the fifteenth name is
    // not taken, even if all its letters are there, so both cuts give 14. A sixteenth name is
    // dropped, and a wrong or missing version line gives none.
    const struct
    {
        QByteArray mFile;
        int mTaken;
    } kCases[] = {
        {TestFiles::VersionLine(1) + Lines(fourteen), 14},
        {TestFiles::VersionLine(1) + Lines(sixteen), 15},
        {whole.left(whole.size() - 1), 14},
        {whole.left(whole.size() - 3), 14},
        {TestFiles::VersionLine(2) + QByteArray(15, '\n'), 0},
        {QByteArray("junk\n"), 0},
    };
    for (const auto& bad : kCases)
    {
        SCOPED_TRACE(bad.mFile.toStdString());
        QFile::remove(QuickNameFile() + ".unread");
        TestFiles::Write(QuickNameFile(), bad.mFile);
        cLogCapture log;
        // The instance is made, and the file read, by the first call after a DestroyInstance. Each
        // round must therefore end with one, or the next would still see the old names.
        cQuickNameManager* manager = cQuickNameManager::Instance();
        const QStringList names = manager->GetQuickNames(QUICK_NAME_CHANNEL);
        // There are fifteen names whatever the file held; the ones it lacked are empty.
        ASSERT_EQ(names.size(), 15);
        for (int i = 0; i < 15; ++i)
        {
            EXPECT_EQ(names[i], i < bad.mTaken ? QString("Name %1").arg(i) : QString()) << i;
        }
        EXPECT_EQ(log.Count(("Quick name file " + QuickNameFile() + " not read whole (").toStdString()), 1);
        EXPECT_EQ(log.Count(QString("%1 names read; a copy is kept as %2.unread").arg(bad.mTaken).arg(QuickNameFile()).toStdString()),
                  1);
        EXPECT_EQ(TestFiles::Read(QuickNameFile() + ".unread"), bad.mFile);
        cQuickNameManager::DestroyInstance();
        EXPECT_EQ(TestFiles::Read(QuickNameFile()), bad.mFile) << "not written while nothing changes";
    }
    // The file is still the last case, "junk", so all names start empty and the write gives "Kick"
    // and fourteen empty lines.
    cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 0);
    EXPECT_EQ(TestFiles::Read(QuickNameFile()), TestFiles::VersionLine(1) + "Kick\n" + QByteArray(14, '\n'));
    EXPECT_EQ(TestFiles::Read(QuickNameFile() + ".unread"), QByteArray("junk\n"));
    cQuickNameManager::DestroyInstance();
}

TEST(QuickNames, SettingAndRecallingChangeTheFileAndSignalOnce)
{
    cTempSystemRoot root;
    cQuickNameManager* manager = cQuickNameManager::Instance();
    int changes = 0;
    QObject::connect(manager, &cQuickNameManager::QuickNamesChanged, [&changes] { ++changes; });
    cLogCapture log;
    // Indexes run from 0 to 14. 15 is refused with a log entry and without a signal.
    manager->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 15);
    EXPECT_EQ(log.Count("Invalid quick name index"), 1);
    EXPECT_EQ(manager->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 15), "");
    manager->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 0);
    manager->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 0);
    // Of the three calls only the first valid one counts: setting the name already there is no
    // change.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(TestFiles::Read(QuickNameFile()).startsWith(TestFiles::VersionLine(1) + "Kick\n"));

    QStringList show = manager->GetQuickNames(QUICK_NAME_CHANNEL);
    show[3] = "Snare";
    show[14] = "Vocal";
    const QString folder = GetTempDirectory() + "Show/QuickName";
    TestFiles::Write(folder + "/ChannelQuickName.dat", TestFiles::VersionLine(1) + Lines(show));
    manager->RestoreFromDirectory(QDir(folder));
    // Two names differ, but the restore signals once for all of them.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(manager->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 14), "Vocal");
    EXPECT_EQ(TestFiles::Read(QuickNameFile()), TestFiles::VersionLine(1) + Lines(show));
    // The instance would otherwise carry its names into the next test, whose root is another.
    cQuickNameManager::DestroyInstance();
}

TEST(CueLists, TheFileHoldsTheNonEmptyEntriesLowByteFirst)
{
    cTempSystemRoot root;
    cScenePlaylistManager manager;
    ASSERT_TRUE(manager.StoreCurrentPlaylist());
    // An empty list is still a file: the marker byte 1 with nothing after it.
    EXPECT_EQ(TestFiles::Read(CueListFile()), QByteArray(1, 1));

    // 0xFFFF is an empty entry. It is left out of the file, so entries 1 and 3 end up next to each
    // other there.
    manager.Entries()[0] = 0xFFFF;
    manager.Entries()[1] = 4;
    manager.Entries()[2] = 0xFFFF;
    manager.Entries()[3] = 260;
    ASSERT_TRUE(manager.StoreCurrentPlaylist());
    // Each entry as (low, high): 4 = (4, 0), 260 = 256 + 4 = (4, 1).
    EXPECT_EQ(TestFiles::Read(CueListFile()), QByteArray("\x01\x04\x00\x04\x01", 5));

    // The length is given because the bytes include a zero, which would end a C string. After the
    // marker come F4 01 = 500, F5 01 = 501, 03 00 = 3 and a lone 07.
    TestFiles::Write(CueListFile(), QByteArray("\x01\xf4\x01\xf5\x01\x03\x00\x07", 8));
    manager.LoadCurrentPlaylist();
    EXPECT_EQ(manager.Entries()[0], 500) << "500 is kept";
    EXPECT_EQ(manager.Entries()[1], 3) << "501 is dropped and the next pair takes its place";
    EXPECT_EQ(manager.Entries()[2], 7) << "an unpaired last byte is a low byte";
    // This place held 260 before the load, so loading also empties what the file does not fill.
    EXPECT_EQ(manager.Entries()[3], 0xFFFF);
}

// A current cue list not read whole (no marker, a file that ends inside an entry, an entry that is no scene, more
// than 500 entries) gives the entries read; it is named in the log with them, kept as it was beside it and not
// written again until a store. A saved list that is loaded is named by its own file, which stays as it is.
TEST(CueLists, AListNotReadWholeIsKeptBesideItAndNamed)
{
    cTempSystemRoot root;
    QByteArray tooMany(1, 1);
    // One entry more than fits, each the valid scene 2, so the number of entries is the only thing
    // wrong.
    for (int i = 0; i < 501; ++i)
    {
        tooMany += QByteArray("\x02\x00", 2);
    }
    // mTaken counts the entries used: the unpaired 05 still counts as one, a wrong marker does not
    // stop the reading, and entries in the message are numbered from 1. The oversized list comes
    // last and is still on disk after the loop.
    const struct
    {
        QByteArray mFile;
        const char* mWhy;
        int mTaken;
    } kCases[] = {
        {QByteArray("\x01\x04\x00\x05", 4), "the file ends inside an entry", 2},
        {QByteArray("\x02\x04\x00", 3), "no cue-list marker", 1},
        {QByteArray("\x01\x04\x00\xf5\x01", 5), "entry 2 is no scene (501)", 1},
        {tooMany, "501 entries where at most 500 belong", 500},
    };
    for (const auto& bad : kCases)
    {
        SCOPED_TRACE(bad.mWhy);
        QFile::remove(CueListFile() + ".unread");
        TestFiles::Write(CueListFile(), bad.mFile);
        cLogCapture log;
        cScenePlaylistManager manager;
        // %1 stands twice in the text and both get the path; the second arg call fills the %3 that
        // is left.
        EXPECT_EQ(log.Count(QString("Cue list file %1 not read whole (%2): %3 entries read; a copy is kept as %1.unread")
                                .arg(CueListFile(), bad.mWhy)
                                .arg(bad.mTaken)
                                .toStdString()),
                  1);
        EXPECT_EQ(TestFiles::Read(CueListFile() + ".unread"), bad.mFile);
        EXPECT_EQ(TestFiles::Read(CueListFile()), bad.mFile);
    }
    // Made before the log capture, since it reads the oversized list and its message must not be
    // counted with that of the saved list.
    cScenePlaylistManager manager;
    TestFiles::Write(GetPatchesDirectory() + "Cut.cue", QByteArray("\x01\x04", 2));
    cLogCapture log;
    // A cut list still loads and returns true; the log is the only place that tells.
    ASSERT_TRUE(manager.LoadPlaylist("Cut.cue"));
    EXPECT_EQ(log.Count(QString("Cue list file %1Cut.cue not read whole (the file ends inside an entry)")
                            .arg(GetPatchesDirectory())
                            .toStdString()),
              1);
    // One entry in all, so nothing else was logged for a saved list.
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_EQ(TestFiles::Read(GetPatchesDirectory() + "Cut.cue"), QByteArray("\x01\x04", 2));
    manager.Entries()[0] = 3;
    ASSERT_TRUE(manager.StoreCurrentPlaylist());
    EXPECT_EQ(TestFiles::Read(CueListFile()), QByteArray("\x01\x03\x00", 3));
    // The copy dates from the oversized list; neither the load nor the store has touched it.
    EXPECT_EQ(TestFiles::Read(CueListFile() + ".unread"), tooMany);
}

TEST(CueLists, SavedListsAreReplacedWholeAndNamesStayInTheSceneFolder)
{
    cTempSystemRoot root;
    cScenePlaylistManager manager;
    int changes = 0;
    QObject::connect(&manager, &cScenePlaylistManager::PlaylistChanged, [&changes] { ++changes; });
    manager.Entries()[0] = 1;
    manager.StoreCurrentPlaylist();
    // Saving and asking for a list take the bare name and ".cue" is added; loading and deleting
    // are given the name with it.
    ASSERT_TRUE(manager.SavePlaylistAs("Show A"));
    EXPECT_EQ(manager.GetCurrentName(), "Show A");
    EXPECT_TRUE(manager.PlaylistExists("Show A"));
    manager.Entries()[0] = 2;
    manager.StoreCurrentPlaylist();
    ASSERT_TRUE(manager.SavePlaylistAs("Show A"));
    EXPECT_EQ(TestFiles::Read(GetPatchesDirectory() + "Show A.cue"), QByteArray("\x01\x02\x00", 3));

    // Another value in the current list, so that the 2 read below can only come from the loaded
    // file.
    manager.Entries()[0] = 9;
    manager.StoreCurrentPlaylist();
    ASSERT_TRUE(manager.LoadPlaylist("Show A.cue"));
    EXPECT_EQ(manager.Entries()[0], 2);
    // Loading also makes the list the current one on disk.
    EXPECT_EQ(TestFiles::Read(CueListFile()), QByteArray("\x01\x02\x00", 3));
    const int before = changes;
    EXPECT_TRUE(manager.DeletePlaylist("Show A.cue"));
    // The deleted list was the current one, so its name is cleared, with a single signal.
    EXPECT_EQ(manager.GetCurrentName(), "");
    EXPECT_EQ(changes, before + 1);

    cLogCapture log;
    // Lies outside the folder of the lists, to show that a refused name leaves it as it was.
    TestFiles::Write(GetDataDirectory() + "Outside.cue", "keep");
    // A way up, a separator, a leading dot, an empty name, 65 characters and a control character.
    for (const QString& name : {QString("../Outside"), QString("a/b"), QString(".hidden"), QString(""),
                                QString(65, 'x'), QString("tab\tname")})
    {
        EXPECT_FALSE(manager.SavePlaylistAs(name)) << name.toStdString();
        EXPECT_FALSE(manager.LoadPlaylist(name)) << name.toStdString();
        EXPECT_FALSE(manager.PlaylistExists(name)) << name.toStdString();
    }
    EXPECT_FALSE(manager.DeletePlaylist("../Outside.cue"));
    EXPECT_EQ(TestFiles::Read(GetDataDirectory() + "Outside.cue"), "keep");
    // Six names in three calls each and one delete make 19 refusals; at least twelve of them must
    // be logged.
    EXPECT_GE(log.Count("Cue list name refused"), 12);
}

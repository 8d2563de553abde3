// The USB audio page on the whole console, by touches: the stick's audio files listed by the show filter, a
// touched file played, the transport keys following the player, tracks queued at the end of one, files deleted
// and renamed behind their questions (never the one playing), the stick pulled, and the USB sockets shown.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioManagerForm.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Platform/SystemRoot.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingUSBAudioPlayer.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"
#include "kit/Touches.h"
#include "kit/USBAudioFormFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
using USBAudioManagerFormTest = cUSBAudioFormFixture;

// The rows show bare file names, but their order follows the paths with letter case ignored: the
// files in Band and band2 come first, then those in the playback and record folders, then song,
// take and Zed from the top of the stick. That is why two.m4a stands before intro.wav. The text
// file, the hidden file and TAKE.WAV are put there to be left out.
TEST_F(USBAudioManagerFormTest, TheListHoldsTheAudioFilesOfTheChosenFolderInNameOrder)
{
    Put("Zed.wav");
    Put("TAKE.WAV");
    Put("take.wav");
    Put("notes.txt");
    Put("song.mp3");
    Put("Band/one.flac");
    Put("band2/two.m4a");
    Put(".hidden.wav");
    Put(GetUSBPlaybackDirectory() + "intro.wav");
    Put(GetUSBRecordDirectory() + "rec 1.wav");
    // With the codecs removed, song.mp3 and two.m4a drop out while the wav and flac files stay, so
    // the first case's seven rows become five. The two folder filters each list their own folder's
    // file and nothing from the rest of the stick.
    const struct
    {
        eShow mShow;
        bool mCodecsRemoved;
        std::vector<std::string> mRows;
    } kCases[] = {
        {SHOW_ALL, false, {"one.flac", "two.m4a", "intro.wav", "rec 1.wav", "song.mp3", "take.wav", "Zed.wav"}},
        {SHOW_ALL, true, {"one.flac", "intro.wav", "rec 1.wav", "take.wav", "Zed.wav"}},
        {SHOW_PLAYBACK, false, {"intro.wav"}},
        {SHOW_RECORDED, false, {"rec 1.wav"}},
    };
    // Whether this file exists is what counts, not its contents: opening it for writing creates it
    // empty.
    const QString marker = cSystemRoot::Path("/home/ubuntu/.remove_codecs");
    for (const auto& c : kCases)
    {
        // QFile does not create missing folders, so the path has to exist before the marker can be
        // opened.
        QDir().mkpath(QFileInfo(marker).absolutePath());
        if (c.mCodecsRemoved)
        {
            QFile(marker).open(QIODevice::WriteOnly);
        }
        else
        {
            // Each case sets or clears the marker itself; the playback case would otherwise
            // inherit it from the case before.
            QFile::remove(marker);
        }
        MakeForm(c.mShow);
        EXPECT_EQ(Rows(), c.mRows) << c.mShow << " " << c.mCodecsRemoved;
        EXPECT_EQ(mForm->GetFilesPanel()->GetTitle().toStdString(), "USB Audio Files");
        // The form of this case goes before the next MakeForm() puts a new one in mForm; nothing
        // may use the pointer in between.
        delete mForm;
    }
    QFile::remove(marker);

    // The capture starts before the form is made, because the message is logged while the form
    // fills its list.
    cLogCapture log;
    MakeForm(SHOW_NONE);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(log.Contains("Unhandled RefreshUSBAudioFileList"));
}

// A stick whose folders hold a link back to one above and a chain of folders deeper than the search goes: the search
// ends, follows no link and gives the audio files it found in name order, the one being recorded left out.
TEST(USBAudioFileSearch, ALinkLoopOrAnEndlessChainOfFoldersEndsTheSearch)
{
    cTempSystemRoot root;
    const QString stick = root.Path("/mnt/usb-storage/");
    TestFiles::Write(stick + "b/Two.wav", "x");
    TestFiles::Write(stick + "a/One.flac", "x");
    TestFiles::Write(stick + "a/Recording.wav", "x");
    TestFiles::Write(stick + "a/Notes.txt", "x");
    TestFiles::Write(stick + "Song.mp3", "x");
    // The link points at the folder that holds it, so following it would give a/loop/loop and so
    // on without end.
    ASSERT_TRUE(QFile::link(stick + "a", stick + "a/loop"));
    // The link's own name ends in .wav, so the suffix would let it through; it stays out because
    // links are not followed.
    ASSERT_TRUE(QFile::link(stick + "Song.mp3", stick + "b/Linked.wav"));
    // Forty folders below "deep" put Lost.wav beyond the depth the search goes to. If that depth
    // is ever raised past this chain, Lost.wav turns up in the expected names and the chain has to
    // grow with it.
    QString deep = stick + "deep";
    for (int depth = 0; depth < 40; ++depth)
    {
        deep += "/d";
    }
    TestFiles::Write(deep + "/Lost.wav", "x");
    QStringList names;
    // The second argument lets in the formats that need the codecs, here Song.mp3, and the third
    // is the full path of the file being recorded, which is left out.
    for (const QFileInfo& file : cUSBAudioManagerForm::AudioFilesBelow(stick, true, stick + "a/Recording.wav"))
    {
        // Cutting off the stick's path leaves the relative one, so the check also shows which
        // folder each file came from.
        names << file.absoluteFilePath().mid(stick.size());
    }
    EXPECT_EQ(names, QStringList({"a/One.flac", "b/Two.wav", "Song.mp3"}));
    names.clear();
    // Both arguments change for this run: Song.mp3 goes with the codecs, and Recording.wav comes
    // in, as its path is no longer passed.
    for (const QFileInfo& file : cUSBAudioManagerForm::AudioFilesBelow(stick, false, QString()))
    {
        names << file.fileName();
    }
    EXPECT_EQ(names, QStringList({"One.flac", "Recording.wav", "Two.wav"})) << "without the codecs";
}

TEST_F(USBAudioManagerFormTest, TheTouchedFileIsShownAndPlayedAndTheKeysFollowThePlayer)
{
    // The sizes differ so that the size label tells the files apart: 5000 / 1024 gives 4 and 2047
    // / 1024 gives 1.
    Put(GetUSBPlaybackDirectory() + "a.wav", 5000);
    Put(GetUSBPlaybackDirectory() + "Sub/b.wav", 2047);
    MakeForm(SHOW_ALL);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_EQ(mForm->GetFileList()->GetSelectedIndex(), 0) << "the first file is chosen as the stick comes";

    TapRow(1);
    const QFileInfo chosen(Track("Sub/b.wav"));
    EXPECT_EQ(Label("mPlaybackFilePath"), "Path: BramlowTarvo/USBPlayback/Sub/b.wav");
    // Integer division, so the size is rounded down: 2047 bytes, one short of 2 KB, read as 1 KB.
    EXPECT_EQ(Label("mPlaybackFileSize"), "Size: " + std::to_string(2047 / 1024) + " KB");
    // Built from the file's own time stamp, so it holds whenever the test runs. With AP in the
    // format Qt counts hours to twelve: 15:04:05 reads 03:04:05PM.
    EXPECT_EQ(Label("mPlaybackDateTime"),
              "Last Modified: " + chosen.lastModified().toString("dd.MM.yy  hh:mm:ssAP").toStdString());
    EXPECT_TRUE(mForm->GetButton("mPlayTrackButton")->isEnabled());
    // Transport() gives one flag for each state, as the steps below show: the first is lit when
    // stopped, the second when playing, the third when paused.
    EXPECT_EQ(Transport(), (std::vector<int>{1, 0, 0}));

    Tap("mPlayTrackButton");
    EXPECT_EQ(mPlayer->GetCurrentSource(), chosen.absoluteFilePath());
    EXPECT_EQ(mPlayer->GetState(), cUSBAudioPlayer::STATE_PLAYING);
    EXPECT_EQ(Transport(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(mForm->GetPlayingFilePath(), chosen.absoluteFilePath()) << "the row's play mark";
    auto* toolbar = qobject_cast<cSouthToolbar*>(mHolder->GetSouthToolbar());
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetUSBImages(), toolbar->GetUSBImage(cSouthToolbar::USB_IMAGE_PLAY));

    // The position is in milliseconds and is cut to whole seconds: 3723999 = 3600000 + 120000 +
    // 3000 + 999, which is one hour, two minutes and three seconds with 999 ms dropped.
    mForm->Tick(3723999);
    EXPECT_EQ(Label("mPlaybackPositionLabel"), "01:02:03");

    Tap("mPauseTrackButton");
    EXPECT_EQ(Transport(), (std::vector<int>{0, 0, 1}));
    // Pausing moves the path from the playing mark to the paused one, so a row carries one mark at
    // a time.
    EXPECT_EQ(mForm->GetPausedFilePath(), chosen.absoluteFilePath());
    EXPECT_TRUE(mForm->GetPlayingFilePath().isEmpty());
    // Cleared so that the list holds just what the next tap sends: a single "play", with no other
    // command around it.
    mPlayer->mCommands.clear();
    Tap("mPlayTrackButton");
    EXPECT_EQ(mPlayer->mCommands, QStringList{"play"}) << "the paused file resumes";

    Tap("mStopTrackButton");
    EXPECT_EQ(Transport(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Label("mPlaybackPositionLabel"), "00:00:00");
    EXPECT_EQ(toolbar->GetUSBImages(), toolbar->GetUSBImage(cSouthToolbar::USB_IMAGE_IDLE));

    // Started on the player itself and then failed, to show that the keys follow the player's
    // state and not the page's own taps. The failed state lights none of the three, unlike a stop,
    // which lights the first.
    mPlayer->Play();
    mPlayer->Fail();
    Settle(1);
    EXPECT_EQ(Transport(), (std::vector<int>{0, 0, 0})) << "a file the player cannot play";
}

TEST_F(USBAudioManagerFormTest, ForwardAndBackPlayTheNeighbourWhilePlayingAndOnlyMoveTheChoiceWhileStopped)
{
    // Four tracks, a.wav to d.wav, in rows 0 to 3.
    PutTracks();
    MakeForm(SHOW_PLAYBACK);
    Tap("mForwardTrackButton");
    Tap("mForwardTrackButton");
    EXPECT_EQ(mForm->GetFileList()->GetSelectedIndex(), 2);
    EXPECT_TRUE(mPlayer->GetCurrentSource().isEmpty()) << "stopped: nothing plays";
    // Two presses bring row 2 back to row 0; the other three must leave it there and not wrap
    // round to the last track.
    for (int i = 0; i < 5; ++i)
    {
        Tap("mReverseTrackButton");
    }
    EXPECT_EQ(mForm->GetFileList()->GetSelectedIndex(), 0) << "held at the first row";

    // From here c.wav plays, so the same keys now change the player's source together with the
    // chosen row.
    TapRow(2);
    Tap("mPlayTrackButton");
    Tap("mForwardTrackButton");
    EXPECT_EQ(mPlayer->GetCurrentSource(), Track("d.wav"));
    EXPECT_EQ(mForm->GetFileList()->GetSelectedIndex(), 3);
    // Row 3 is the last: the press neither wraps to a.wav nor stops d.wav.
    Tap("mForwardTrackButton");
    EXPECT_EQ(mPlayer->GetCurrentSource(), Track("d.wav")) << "the last track keeps playing";
    EXPECT_EQ(mForm->GetFileList()->GetSelectedIndex(), 3);
    Tap("mReverseTrackButton");
    EXPECT_EQ(mPlayer->GetCurrentSource(), Track("c.wav"));
    EXPECT_EQ(mForm->GetCurrentPlaybackIndex(), 2);
}

TEST_F(USBAudioManagerFormTest, TheEndOfATrackQueuesTheNextOrTheSameByThePreferences)
{
    PutTracks();
    cPreferencesManager* preferences = mHolder->GetPreferencesManager();
    // Both preferences are set outright, so the outcome does not depend on what was stored before.
    preferences->SetAutoPlayNextTrack(true);
    preferences->SetAutoRepeatCurrentTrack(false);
    MakeForm(SHOW_PLAYBACK);
    TapRow(1);
    Tap("mPlayTrackButton");
    // The test emits the player's signal itself. With b.wav in row 1 playing, the handler queues
    // c.wav and moves the choice to row 2 while b.wav is still the current track.
    emit mPlayer->AboutToFinish();
    EXPECT_EQ(mPlayer->Queue(), QStringList{Track("c.wav")});
    EXPECT_EQ(mForm->GetFileList()->GetSelectedIndex(), 2) << "the choice follows";

    preferences->SetAutoPlayNextTrack(false);
    preferences->SetAutoRepeatCurrentTrack(true);
    // The index moved on with the first signal, so repeating the current track now means c.wav and
    // not b.wav.
    emit mPlayer->AboutToFinish();
    EXPECT_EQ(mPlayer->Queue(), QStringList{Track("c.wav")}) << "the current index is the queued one";

    preferences->SetAutoRepeatCurrentTrack(false);
    // The queue still holds c.wav from the steps above; it has to be emptied for the next check to
    // show that nothing is added with both preferences off.
    mPlayer->ClearQueue();
    emit mPlayer->AboutToFinish();
    EXPECT_TRUE(mPlayer->Queue().isEmpty());
    // With nothing queued, the end of the track leaves the player stopped and the keys as after a
    // stop.
    emit mPlayer->Finished();
    EXPECT_EQ(mPlayer->GetState(), cUSBAudioPlayer::STATE_STOPPED);
    EXPECT_EQ(Transport(), (std::vector<int>{1, 0, 0}));
}

TEST_F(USBAudioManagerFormTest, DeleteAsksFirstAndRefusesTheFileThatPlays)
{
    PutTracks();
    MakeForm(SHOW_PLAYBACK);
    TapRow(1);
    Tap("mPlayTrackButton");
    // While b.wav plays, the refusal takes the place of the question, so there is no answer that
    // could delete it.
    Tap("mDeleteButton");
    EXPECT_TRUE(mForm->GetPopup(cUSBAudioManagerForm::POPUP_IN_USE)->IsDisplayed());
    EXPECT_FALSE(mForm->GetPopup(cUSBAudioManagerForm::POPUP_DELETE)->IsDisplayed());
    Touches::Answer(mForm->GetPopup(cUSBAudioManagerForm::POPUP_IN_USE), 0);
    Settle(2);
    EXPECT_TRUE(QFile::exists(Track("b.wav")));

    Tap("mStopTrackButton");
    TapRow(2);
    Tap("mDeleteButton");
    // Answer 1 is "No" and answer 0 is "Yes"; the first leaves c.wav on the stick.
    Touches::Answer(mForm->GetPopup(cUSBAudioManagerForm::POPUP_DELETE), 1);
    Settle(2);
    EXPECT_TRUE(QFile::exists(Track("c.wav"))) << "No";

    Tap("mDeleteButton");
    Touches::Answer(mForm->GetPopup(cUSBAudioManagerForm::POPUP_DELETE), 0);
    Settle(2);
    EXPECT_FALSE(QFile::exists(Track("c.wav")));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.wav", "b.wav", "d.wav"}));
    // After a deletion the choice goes to the first row, not to the neighbour of the deleted file.
    EXPECT_EQ(mForm->GetFileList()->GetSelectedIndex(), 0);
    // The path is given from the folder being shown: a.wav alone under the playback filter,
    // whereas a form showing everything names the folders below the stick as well.
    EXPECT_EQ(Label("mPlaybackFilePath"), "Path: a.wav");
}

TEST_F(USBAudioManagerFormTest, RenameKeepsTheSuffixAndTheFolderAndRefusesWhatItCannotDo)
{
    Put(GetUSBPlaybackDirectory() + "take1.wav");
    Put(GetUSBPlaybackDirectory() + "taken.wav");
    MakeForm(SHOW_PLAYBACK);
    // The row of a file, touched, Rename, the keyboard's text replaced (typed on its keys when it is only
    // letters and digits), Apply.
    auto rename = [&](const char* from, const QString& text) {
        // Read afresh on each call, as an earlier rename can change both the names and their
        // order.
        const std::vector<std::string> rows = Rows();
        // A name that is not listed gives the number of rows, which the assertion below rejects
        // before any row is tapped. That assertion returns from this lambda alone; the test itself
        // goes on.
        const auto row = std::find(rows.begin(), rows.end(), from) - rows.begin();
        ASSERT_LT(row, static_cast<long>(rows.size())) << from;
        TapRow(static_cast<int>(row));
        Tap("mRenameButton");
        cKeyboardForm* keyboard = mForm->GetRenameKeyboard();
        ASSERT_TRUE(keyboard && keyboard->IsOpen());
        // The keyboard opens with the name without its suffix, so the user edits just that part.
        EXPECT_EQ(keyboard->GetText(), QFileInfo(from).baseName());
        if (text.contains(QRegularExpression("^[A-Za-z0-9]+$")))
        {
            // The keyboard opens with the old name in it, so the text is emptied before the new
            // one is typed.
            keyboard->SetText(QString());
            Touches::Type(keyboard->GetKeys(), text);
        }
        else
        {
            keyboard->SetText(text);
        }
        Touches::Tap(keyboard->GetActionButtons().front());
        Settle(2);
        // The keyboard closes after a refused rename too; whether the rename worked is read from
        // the rows and the error popup.
        EXPECT_FALSE(keyboard->IsOpen());
    };
    rename("take1.wav", "take2");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"take2.wav", "taken.wav"}));
    rename("take2.wav", "take2");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"take2.wav", "taken.wav"})) << "the same name";
    // Two rules in one name: the space becomes an underscore, and a suffix typed by the user is
    // not added twice, so the result is new_take.wav and not new_take.wav.wav.
    rename("take2.wav", "new take.wav");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"new_take.wav", "taken.wav"}));
    // Covers the three renames above: giving a file the name it already has counts as no error.
    EXPECT_FALSE(mForm->GetPopup(cUSBAudioManagerForm::POPUP_RENAME_ERROR)->IsDisplayed());

    rename("new_take.wav", "taken");
    EXPECT_TRUE(mForm->GetPopup(cUSBAudioManagerForm::POPUP_RENAME_ERROR)->IsDisplayed()) << "the name is taken";
    // Answered before the next attempt, so that the popup seen after it belongs to that attempt.
    Touches::Answer(mForm->GetPopup(cUSBAudioManagerForm::POPUP_RENAME_ERROR), 0);
    rename("new_take.wav", "../../outside");
    EXPECT_TRUE(mForm->GetPopup(cUSBAudioManagerForm::POPUP_RENAME_ERROR)->IsDisplayed()) << "out of its folder";
    Touches::Answer(mForm->GetPopup(cUSBAudioManagerForm::POPUP_RENAME_ERROR), 0);
    Settle(2);
    // Neither refusal touched a file: taken.wav was not replaced and new_take.wav is still in its
    // folder.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"new_take.wav", "taken.wav"}));

    // Row 1 is taken.wav. While it plays, Rename brings up the in-use message and the keyboard
    // stays shut.
    TapRow(1);
    Tap("mPlayTrackButton");
    Tap("mRenameButton");
    EXPECT_TRUE(mForm->GetPopup(cUSBAudioManagerForm::POPUP_IN_USE)->IsDisplayed());
    EXPECT_FALSE(mForm->GetRenameKeyboard()->IsOpen());
}

TEST_F(USBAudioManagerFormTest, PullingTheStickStopsPlaybackAndEmptiesTheList)
{
    PutTracks();
    MakeForm(SHOW_PLAYBACK);
    TapRow(0);
    Tap("mPlayTrackButton");
    // Pulled in the middle of playback: the player has to stop as well as the list emptying, and
    // with no file left to choose the play and delete keys go dark.
    ASSERT_TRUE(SetStickPresent(false));
    Settle(2);
    EXPECT_EQ(mPlayer->GetState(), cUSBAudioPlayer::STATE_STOPPED);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(mForm->GetFilesPanel()->GetTitle().toStdString(), "USB - Unplugged");
    EXPECT_FALSE(mForm->GetButton("mPlayTrackButton")->isEnabled());
    EXPECT_FALSE(mForm->GetButton("mDeleteButton")->isEnabled());

    // The same form takes the stick back: its four tracks are listed again and the first is
    // chosen, as when the form was made.
    ASSERT_TRUE(SetStickPresent(true));
    Settle(2);
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(mForm->GetFileList()->GetSelectedIndex(), 0);
}

TEST_F(USBAudioManagerFormTest, TheTilesShowTheUSBSocketsAndTakeNoTouch)
{
    MakeForm(SHOW_ALL);
    const cSocketManager* sockets = mHolder->GetSocketManager();
    // The flag picks the direction: true gives the sockets that play from the stick, false those
    // that record to it.
    const QList<cSocket*> playback = sockets->GetSockets(SOCKET_LOCATION_USB, true);
    const QList<cSocket*> record = sockets->GetSockets(SOCKET_LOCATION_USB, false);
    // Fatal, because the checks below index both lists at 0 and 1.
    ASSERT_EQ(playback.size(), 2);
    ASSERT_EQ(record.size(), 2);
    EXPECT_EQ(mForm->GetSocketWidget("mPlaybackLeftSocketWidget")->GetSocket(), playback[0]);
    EXPECT_EQ(mForm->GetSocketWidget("mPlaybackRightSocketWidget")->GetSocket(), playback[1]);
    EXPECT_EQ(mForm->GetSocketWidget("mRecordLeftSocketWidget")->GetSocket(), record[0]);
    EXPECT_EQ(mForm->GetSocketWidget("mRecordRightSocketWidget")->GetSocket(), record[1]);

    cSocketWidget* tile = mForm->GetSocketWidget("mPlaybackLeftSocketWidget");
    int touched = 0;
    // Counting the signal shows that the tap is not passed on at all; the selection is checked
    // apart from it, as a tile could change its look without emitting anything.
    QObject::connect(tile, &cSocketWidget::Touched, [&] { ++touched; });
    Touches::Tap(tile);
    Settle(1);
    EXPECT_EQ(touched, 0);
    EXPECT_FALSE(tile->IsSelected());
}
} // namespace

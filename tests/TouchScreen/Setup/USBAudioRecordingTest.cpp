// The USB audio page's record panel, options menu and Assign keys on the whole console, by touches: a named
// recording runs the recorder program with the file as its one argument and ends it, the free space decides
// whether a name is asked for, an existing file is only overwritten after a yes, the options reach the
// preferences, and Assign opens the socket patching behind its permission.

#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "kit/LogCapture.h"
#include "kit/USBAudioFormFixture.h"

#include <QParallelAnimationGroup>
#include <QRegularExpression>

#include <vector>

namespace
{
// Drives the record panel by touches and reads the outcome from three places: the form's labels
// and buttons, the commands and processes kept by mRunner, and the files on the sandbox stick. A
// recording goes from the record key through the name keyboard to a started process, but no file
// appears by itself, so RecorderWrites has to follow RecordAs before the form counts the recording
// as running. StartRecording bundles that order for the tests that begin in mid-recording. The
// form works on real time, so its ticks are awaited with SettleUntil, while Settle is enough after
// a touch. mFreeKilobytes may be changed at any moment and counts from the form's next
// measurement.
class USBAudioRecordingTest : public cUSBAudioFormFixture
{
protected:
    QString Recorder() const
    {
        return cSystemRoot::Path(QString::fromLatin1(cUSBAudioManagerForm::kRecorderProgram));
    }
    // This is the full path, as the recorder gets it. Put takes the path without Stick(), so the
    // two forms must not be mixed.
    QString RecordFolder() const { return Stick() + GetUSBRecordDirectory(); }
    // Touches record and, when the keyboard opens, types the name (keeping the offered one when empty) and applies.
    void RecordAs(const QString& name)
    {
        Tap("mStartStopRecording");
        cKeyboardForm* keyboard = mForm->GetRecordKeyboard();
        // A failed ASSERT leaves only this helper, not the test that called it. StartRecording
        // therefore wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(keyboard && keyboard->IsOpen());
        if (!name.isEmpty())
        {
            // The keyboard opens with the offered date and time in it, which would otherwise stay
            // in front of the typed name.
            keyboard->SetText(QString());
            Touches::Type(keyboard->GetKeys(), name);
        }
        // The first action button applies and the last one cancels.
        Touches::Tap(keyboard->GetActionButtons().front());
        Settle(2);
    }
    int Started() const { return mRunner.StartedProcesses().size(); }
    // Valid only once a process has been started, since last() needs a list that is not empty. It
    // is looked up anew at each call, so a lambda that polls it follows the newest recorder.
    std::shared_ptr<sSandboxProcess> LastProcess() const { return mRunner.StartedProcesses().last(); }
    // The recorder makes its file, as the program does within its first second.
    void RecorderWrites(const QString& name) { Put(GetUSBRecordDirectory() + name, 4); }
    bool WaitUntilRecording()
    {
        // rfind with position 0 matches at the start of the text only, which makes it a test for
        // the prefix. The label is empty while nothing records, so the prefix tells a running
        // recording from an idle form.
        return SettleUntil([this] { return Label("mRecordingTime").rfind("Elapsed: ", 0) == 0; }, 3000);
    }
    // The recorder installed and the form shown, then a recording of the name under way; the form's disk-space
    // state changes go into states when given.
    void StartRecording(const QString& name, std::vector<int>* states = nullptr)
    {
        InstallRecorder();
        MakeForm(SHOW_RECORDED);
        if (states)
        {
            // Connected before the record key is touched, so a change at the very start is caught
            // too. With mForm as the context object the connection ends together with the form.
            QObject::connect(mForm, &cUSBAudioManagerForm::RecordingUSBAudioDiskSpaceStateChange, mForm,
                             [states](int state) { states->push_back(state); });
        }
        ASSERT_NO_FATAL_FAILURE(RecordAs(name));
        // The file has to be there before the form's checks for it run out, or the form ends the
        // recorder, as the "lost" case below shows.
        RecorderWrites(name + QStringLiteral(".wav"));
        ASSERT_TRUE(WaitUntilRecording());
    }
    void OpenOptions()
    {
        mForm->GetOptionsMenu()->Open();
        if (QAbstractAnimation* animation = mForm->GetOptionsMenu()->GetAnimation())
        {
            // Jumping to the end of the animation puts the switches at their final places, so a
            // touch that follows does not aim at a moving target.
            animation->setCurrentTime(animation->totalDuration());
        }
        Settle(2);
    }
    void TapOption(cUSBAudioManagerForm::eOption option)
    {
        Touches::Tap(mForm->GetOptionSwitch(option));
        Settle(2);
    }
};

// Follows one recording through its whole life: cancelled at the keyboard, started, running, then
// stopped by the same key that started it. The labels, the key's state and the state signal are
// compared at each stage, so a stage that leaves something behind shows up.
TEST_F(USBAudioRecordingTest, ARecordingRunsTheRecorderOnTheNamedFileAndEndsIt)
{
    InstallRecorder();
    mFreeKilobytes = 60000;
    MakeForm(SHOW_RECORDED);
    bool recordLit = false;
    // Keeps only the latest state: Running sets it, and the change that comes with the end of the
    // process clears it again.
    QObject::connect(mForm, &cUSBAudioManagerForm::RecordingUSBAudioStateChange, mForm,
            [&recordLit](QProcess::ProcessState state) { recordLit = state == QProcess::Running; });

    Tap("mStartStopRecording");
    cKeyboardForm* keyboard = mForm->GetRecordKeyboard();
    ASSERT_TRUE(keyboard && keyboard->IsOpen());
    // The offered name is the date and time with English month names, 15 characters.
    EXPECT_TRUE(keyboard->GetText().contains(QRegularExpression("^\\d\\d_[A-Z][a-z]{2}_\\d\\d\\.\\d\\d\\.\\d\\d$")))
        << keyboard->GetText().toStdString();
    Touches::Tap(keyboard->GetActionButtons().back());
    Settle(2);
    EXPECT_EQ(Started(), 0) << "cancelled";

    RecordAs("take");
    ASSERT_EQ(Started(), 1);
    // The program and its arguments are compared apart. A path with spaces or shell characters
    // would reach the recorder as one argument, because no command line is put together.
    const sRecordedCommand command = mRunner.Commands().last();
    EXPECT_EQ(command.mProgram, Recorder());
    EXPECT_EQ(command.mArguments, QStringList{RecordFolder() + "take.wav"}) << "the path alone, no shell";
    EXPECT_EQ(Label("mRecordingStatus"), "Recording: take.wav");
    // State 1 is the recording look of the key and 0 the idle one. It changes with the start of
    // the process, before the file exists.
    EXPECT_EQ(mForm->GetButton("mStartStopRecording")->GetShownState(), 1);
    EXPECT_EQ(mForm->GetRecordingFilePath(), RecordFolder() + "take.wav");

    RecorderWrites("take.wav");
    ASSERT_TRUE(WaitUntilRecording());
    EXPECT_TRUE(recordLit);
    // (60000 - 3750) KB at 187.5 KB a second: 300 s left.
    const qint64 remaining = static_cast<qint64>((60000 - 3750) / 187.5);
    EXPECT_EQ(remaining, 300);
    // 300 seconds is five minutes. The three-hour limit does not matter here, because 10800 less
    // the elapsed second is far more than the space allows.
    EXPECT_EQ(Label("mRecordTimeRemaining"), "Remaining: 00:05:00");
    // Put on the stick while the recording runs, so the list at the end shows both files only if
    // the folder is read again when the recording stops.
    Put(GetUSBRecordDirectory() + "older.wav");
    Tap("mStartStopRecording");
    EXPECT_TRUE(LastProcess()->mTerminated);
    EXPECT_FALSE(recordLit);
    EXPECT_EQ(mForm->GetButton("mStartStopRecording")->GetShownState(), 0);
    EXPECT_EQ(Label("mRecordingStatus"), "");
    EXPECT_EQ(Label("mRecordingTime"), "");
    EXPECT_EQ(Label("mRecordTimeRemaining"), "");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"older.wav", "take.wav"})) << "the finished recording is listed";
}

// Checks the arithmetic without a form. The result is the smaller of (free - 3750) / 187.5 and
// 10800 - elapsed, rounded down to whole seconds. The second case has (2100000 - 3750) / 187.5 =
// 11180, so the time limit wins with 10799; the third has 187 / 187.5, which is cut to 0.
TEST_F(USBAudioRecordingTest, TheRemainingTimeIsTheSmallerOfSpaceAndThreeHours)
{
    const struct
    {
        qint64 mFree;
        qint64 mElapsed;
        qint64 mRemaining;
    } kCases[] = {
        {60000, 1, 300},                 // (60000 - 3750) / 187.5
        {2100000, 1, 10800 - 1},         // the space would give 11180 s
        {3750 + 187, 0, 0},              // less than a second of space, cut down
        {50000000, 10800, 0},            // three hours reached
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(cUSBAudioManagerForm::RemainingSeconds(c.mFree, c.mElapsed), c.mRemaining) << c.mFree;
    }
    // 10799 is 2 * 3600 + 59 * 60 + 59, the largest value in which all three fields are about to
    // roll over.
    EXPECT_EQ(cUSBAudioManagerForm::ClockText(10799).toStdString(), "02:59:59");
}

TEST_F(USBAudioRecordingTest, TheFreeSpaceDecidesWhetherANameIsAskedFor)
{
    InstallRecorder();
    // As a float 0.42 is slightly below 0.42, so a careless cut to an integer could give 41; the
    // form has to arrive at 42.
    mFreeFraction = 0.42f;
    MakeForm(SHOW_RECORDED);
    EXPECT_EQ(mForm->GetFreeSpacePercent(), 42);
    // The two values lie on either side of the limit: 3749 is refused and 3750 is enough. They are
    // set after the form is made, so the space has to be measured at the touch and not remembered
    // from the opening.
    for (const qint64 free : {qint64(3749), qint64(3750)})
    {
        mFreeKilobytes = free;
        Tap("mStartStopRecording");
        const bool asked = mForm->GetRecordKeyboard() && mForm->GetRecordKeyboard()->IsOpen();
        EXPECT_EQ(asked, free == 3750) << free;
        EXPECT_EQ(mForm->GetPopup(cUSBAudioManagerForm::POPUP_NO_SPACE)->IsDisplayed(), free == 3749) << free;
        if (free == 3749)
        {
            // The message has to be answered before the second pass, which touches the record key
            // again and expects the message gone.
            Touches::Answer(mForm->GetPopup(cUSBAudioManagerForm::POPUP_NO_SPACE), 0);
            Settle(2);
        }
    }
}

// Answers the question both ways for the same name. No comes first, because the file must still be
// untouched when the question is asked the second time.
TEST_F(USBAudioRecordingTest, AnExistingFileIsOverwrittenOnlyAfterAYes)
{
    InstallRecorder();
    Put(GetUSBRecordDirectory() + "take.wav", 10);
    MakeForm(SHOW_RECORDED);
    cPopupMessage* overwrite = mForm->GetPopup(cUSBAudioManagerForm::POPUP_OVERWRITE);

    RecordAs("take");
    ASSERT_TRUE(overwrite->IsDisplayed());
    // Answer 1 is no and 0 is yes. After a no, nothing has started and the file keeps the 10 bytes
    // it was put there with.
    Touches::Answer(overwrite, 1);
    Settle(2);
    EXPECT_EQ(Started(), 0);
    EXPECT_EQ(QFileInfo(RecordFolder() + "take.wav").size(), 10);
    EXPECT_EQ(mForm->GetButton("mStartStopRecording")->GetShownState(), 0);

    RecordAs("take");
    ASSERT_TRUE(overwrite->IsDisplayed());
    Touches::Answer(overwrite, 0);
    Settle(2);
    EXPECT_EQ(Started(), 1);
}

// Takes four failures in a row on one form: no recorder program, an empty name, a file that never
// appears and no space to record in. Each has to leave the form idle enough for the next one to
// start from the record key.
TEST_F(USBAudioRecordingTest, ARecordingThatCannotStartOrRunOnLeavesTheFormIdle)
{
    MakeForm(SHOW_RECORDED);
    cLogCapture log;
    RecordAs("take");
    EXPECT_TRUE(log.Contains("No Platform Record Support"));
    EXPECT_EQ(Started(), 0);

    // Installed only after the form was made and had failed once, so the program has to be looked
    // for at each start.
    InstallRecorder();
    Tap("mStartStopRecording");
    // Done by hand because RecordAs with an empty name keeps the offered one, and here the empty
    // text itself must be applied.
    mForm->GetRecordKeyboard()->SetText(QString());
    Touches::Tap(mForm->GetRecordKeyboard()->GetActionButtons().front());
    Settle(2);
    EXPECT_TRUE(mForm->GetPopup(cUSBAudioManagerForm::POPUP_EMPTY_NAME)->IsDisplayed());
    Touches::Answer(mForm->GetPopup(cUSBAudioManagerForm::POPUP_EMPTY_NAME), 0);
    Settle(2);
    EXPECT_EQ(Started(), 0);

    // The file never appears: ten checks, then the recorder is ended.
    RecordAs("lost");
    ASSERT_EQ(Started(), 1);
    EXPECT_TRUE(SettleUntil([this] { return LastProcess()->mTerminated; }, 3000));
    EXPECT_TRUE(log.Contains("File could not be recorded"));
    EXPECT_EQ(mForm->GetButton("mStartStopRecording")->GetShownState(), 0);

    // A second of space only: the first tick ends the recording.
    mFreeKilobytes = 3750;
    // 3750 KB just passes the check made before the keyboard opens, yet (3750 - 3750) / 187.5
    // leaves 0 seconds, so the recording does start and is ended by its own countdown.
    RecordAs("short");
    RecorderWrites("short.wav");
    EXPECT_TRUE(SettleUntil([this] { return LastProcess()->mTerminated; }, 3000));
    EXPECT_EQ(Label("mRecordTimeRemaining"), "");
}

// Separates a fault that is only reported from one that ends the recording. An overrun in the
// recorder's error output is logged and recording goes on; pulling the stick terminates the
// process and empties the panel.
TEST_F(USBAudioRecordingTest, AnOverrunIsLoggedOnceATickAndThePulledStickEndsTheRecording)
{
    ASSERT_NO_FATAL_FAILURE(StartRecording("take"));
    cLogCapture log;
    // The text names the overrun twice, and the count of 1 below shows that one reading gives one
    // log line however often the word occurs in it.
    LastProcess()->mStandardError = "buffer overrun!!! more overrun";
    ASSERT_TRUE(SettleUntil([&log] { return log.Contains("USB Record Buffer Overrun Detected at "); }, 3000));
    EXPECT_EQ(log.Count("USB Record Buffer Overrun Detected at "), 1);
    EXPECT_FALSE(LastProcess()->mTerminated) << "the recording goes on";

    ASSERT_TRUE(SetStickPresent(false));
    Settle(2);
    EXPECT_TRUE(LastProcess()->mTerminated);
    EXPECT_TRUE(log.Contains("USB Key removed During Record"));
    EXPECT_EQ(mForm->GetFreeSpacePercent(), 0);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(mForm->GetButton("mStartStopRecording")->isEnabled());
    ASSERT_TRUE(SetStickPresent(true));
    // The file made by RecorderWrites is still on the stick, so it is listed again without any
    // touch once the stick is back.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"take.wav"}));
}

TEST_F(USBAudioRecordingTest, TheOptionsReachThePreferences)
{
    PutTracks();
    Put(GetUSBRecordDirectory() + "rec.wav");
    MakeForm(SHOW_RECORDED);
    cPreferencesManager* preferences = mHolder->GetPreferencesManager();
    preferences->SetAutoPlayNextTrack(false);
    preferences->SetAutoRepeatCurrentTrack(false);
    // The form takes over preferences on this signal, so the test emits it itself after the
    // setters. Both options then start from off, whatever was stored before.
    emit preferences->USBAudioTrackPrefChange();
    OpenOptions();
    EXPECT_EQ(mForm->GetOptionSwitch(cUSBAudioManagerForm::OPTION_SHOW_RECORDED)->GetShownState(), 1);

    TapOption(cUSBAudioManagerForm::OPTION_PLAY_NEXT);
    EXPECT_TRUE(preferences->GetAutoPlayNextTrack());
    TapOption(cUSBAudioManagerForm::OPTION_REPEAT);
    EXPECT_TRUE(preferences->GetAutoRepeatCurrentTrack());
    // Play next and repeat exclude each other: switching one on clears the other in the
    // preferences and on its switch.
    EXPECT_FALSE(preferences->GetAutoPlayNextTrack()) << "never both";
    EXPECT_EQ(mForm->GetOptionSwitch(cUSBAudioManagerForm::OPTION_PLAY_NEXT)->GetShownState(), 0);

    TapOption(cUSBAudioManagerForm::OPTION_SHOW_PLAYBACK);
    EXPECT_FALSE(preferences->GetShowRecordedFiles());
    EXPECT_TRUE(preferences->GetShowPlaybackFiles());
    // rec.wav lies in the record folder and must be missing here, which shows that the filter
    // changed the list and not just the switch.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "d.wav"}));

    // The filter holds while a file plays.
    TapRow(0);
    Tap("mPlayTrackButton");
    EXPECT_FALSE(mForm->GetOptionSwitch(cUSBAudioManagerForm::OPTION_SHOW_ALL)->isEnabled());
    Tap("mStopTrackButton");
    EXPECT_TRUE(mForm->GetOptionSwitch(cUSBAudioManagerForm::OPTION_SHOW_ALL)->isEnabled());

    // Preferences read from a show set the switches.
    preferences->SetAutoPlayNextTrack(true);
    preferences->SetAutoRepeatCurrentTrack(false);
    preferences->SetShowPlaybackFiles(false);
    preferences->SetShowAllFiles(true);
    // Sent once after all the setters, so the form reads a complete set. Show recorded was already
    // cleared by the touch above, which leaves show all as the one filter that is on.
    emit preferences->USBAudioTrackPrefChange();
    Settle(2);
    EXPECT_EQ(mForm->GetOptionSwitch(cUSBAudioManagerForm::OPTION_PLAY_NEXT)->GetShownState(), 1);
    EXPECT_EQ(mForm->GetOptionSwitch(cUSBAudioManagerForm::OPTION_REPEAT)->GetShownState(), 0);
    EXPECT_EQ(mForm->GetOptionSwitch(cUSBAudioManagerForm::OPTION_SHOW_ALL)->GetShownState(), 1);
}

// Both Assign keys must press the same console switch and ask for the same screen, while each has
// a permission cover of its own. The touches come first, before a user without permission 31 logs
// in and the record key is blocked.
TEST_F(USBAudioRecordingTest, AssignOpensTheSurfacePatchingBehindItsPermission)
{
    MakeForm(SHOW_ALL);
    std::vector<int> pressed;
    QObject::connect(mHolder, &cOruUIManagerHolder::TFTSwitchChanged, mForm, [&pressed](eTFTSwitchStates state, bool down) {
        // Only presses are kept, so one tap is expected to leave exactly one entry.
        if (down)
        {
            pressed.push_back(state);
        }
    });
    for (const char* button : {"mPlaybackSocketAssignButton", "mRecordSocketAssignButton"})
    {
        pressed.clear();
        mWindow->mScreenStates.clear();
        Tap(button);
        EXPECT_EQ(pressed, std::vector<int>{TFT_SWITCH_IO}) << button;
        EXPECT_EQ(mWindow->mScreenStates, std::vector<int>{SCREEN_STATE_SURFACE_EXP}) << button;
    }
    // The argument chooses the socket: false is playback, guarded by permission 30, and true is
    // record, guarded by 31.
    EXPECT_EQ(mForm->GetAssignCover(false)->GetPermission(), 30);
    EXPECT_EQ(mForm->GetAssignCover(true)->GetPermission(), 31);
    ASSERT_TRUE(LogInWithout(static_cast<eUserPermissions>(31)));
    EXPECT_TRUE(mForm->GetAssignCover(true)->IsBlockingActive());
    EXPECT_FALSE(mForm->GetAssignCover(false)->IsBlockingActive());
}
} // namespace

namespace
{
// Local outputs 22 and 23 are the left and right record points. Whatever is patched to them
// decides which parameter the two meters link to, and a source without a meter hides its meter
// again.
TEST_F(USBAudioRecordingTest, TheRecordMetersFollowWhatFeedsTheRecordPoints)
{
    MakeForm(SHOW_ALL);
    cAudioSendRecievePointManager* points = mHolder->GetPointManager();
    cAudioRecievePoint* left = points->GetRecievePoint(TARGET_LOCAL_OUTPUTS, 22);
    cAudioRecievePoint* right = points->GetRecievePoint(TARGET_LOCAL_OUTPUTS, 23);
    ASSERT_TRUE(left && right);
    // The right side of the first stereo channel the console has, and its left side.
    cAudioSendPoint* rightSide = nullptr;
    for (const eAudioSourceType type : {SOURCE_MAIN, SOURCE_STEREO_GROUP, SOURCE_STEREO_AUX, SOURCE_STEREO_MATRIX})
    {
        // Right sides have odd numbers, so 1, 3, 5 and 7 are tried, and number - 1 is then always
        // a valid left side. The test on rightSide also keeps later source types from replacing
        // the first find.
        for (UBYTE number = 1; number < 8 && !rightSide; number += 2)
        {
            cAudioSendPoint* point = points->GetSendPoint(type, number);
            if (point && point->IsStereoRightSide() && mHolder->GetChannelManager()->GetChannelByKey(point->GetChannelKey()))
            {
                rightSide = point;
            }
        }
    }
    ASSERT_NE(rightSide, nullptr);
    const cChannel* channel = mHolder->GetChannelManager()->GetChannelByKey(rightSide->GetChannelKey());
    const sMeterPoint mainPoint = channel->GetMainMeterPoint();
    points->AssignSourceToTarget(TARGET_LOCAL_OUTPUTS, 22, rightSide->GetType(), rightSide->GetNumber() - 1);
    points->AssignSourceToTarget(TARGET_LOCAL_OUTPUTS, 23, rightSide->GetType(), rightSide->GetNumber());
    // The right meter is awaited because its point was patched last.
    ASSERT_TRUE(SettleUntil([this] { return mForm->GetRecordMeter(true)->HasLink(); }, 3000));
    EXPECT_TRUE(mForm->GetRecordMeter(false)->isVisible());
    EXPECT_EQ(mForm->GetRecordMeter(false)->GetLinkedParameter(), mainPoint.GetParamPoint());
    EXPECT_EQ(mForm->GetRecordMeter(true)->GetLinkedParameter(), mainPoint.GetRHSMeterPoint().GetParamPoint());

    // The in-ear mix of the utility sources, and a direct output, which has no meter of its own.
    const struct
    {
        eAudioSourceType mType;
        UBYTE mNumber;
        int mMeter;
    } kCases[] = {{SOURCE_UTILITY, 0, METER_IEM_LEFT}, {SOURCE_UTILITY, 1, METER_IEM_RIGHT},
                  {SOURCE_DIRECT_OUTPUT, 0, METER_NONE}};
    for (const auto& c : kCases)
    {
        cAudioSendPoint* source = points->GetSendPoint(c.mType, c.mNumber);
        ASSERT_NE(source, nullptr) << c.mType;
        // Asks the form for the mapping directly, without patching. The number is turned into an
        // int for the message because a UBYTE would be printed as a character.
        EXPECT_EQ(mForm->GetRecordMeterPoint(source).mType, c.mMeter) << c.mType << " " << int(c.mNumber);
    }
    points->AssignSourceToTarget(TARGET_LOCAL_OUTPUTS, 22, SOURCE_DIRECT_OUTPUT, 0);
    ASSERT_TRUE(SettleUntil([this] { return !mForm->GetRecordMeter(false)->HasLink(); }, 3000));
    EXPECT_FALSE(mForm->GetRecordMeter(false)->isVisible());
    EXPECT_FALSE(mForm->GetRecordMeter(false)->HasLink());
}
} // namespace

namespace
{
// The space is measured again every tenth second of a recording; an empty stick ends it.
TEST_F(USBAudioRecordingTest, TheTenthSecondsSpaceCheckEndsTheRecordingOnAnEmptyStick)
{
    std::vector<int> states;
    ASSERT_NO_FATAL_FAILURE(StartRecording("long", &states));
    cLogCapture log;
    // Lowered only now, one KB under the limit, since with this value the start itself would have
    // been refused.
    mFreeKilobytes = 3749;
    // The check comes ten seconds into the recording in real time, so the wait allows 13 seconds.
    ASSERT_TRUE(SettleUntil([this] { return LastProcess()->mTerminated; }, 13000));
    EXPECT_TRUE(log.Contains("USB Record - Disk Space Empty"));
    // Exactly one change is expected: the state goes straight to full without passing through low.
    EXPECT_EQ(states, std::vector<int>{USB_AUDIO_DISK_SPACE_FULL});
    EXPECT_EQ(mForm->GetDiskSpaceState(), USB_AUDIO_DISK_SPACE_FULL);
    EXPECT_TRUE(mForm->GetPopup(cUSBAudioManagerForm::POPUP_NO_SPACE)->IsDisplayed());
    EXPECT_EQ(mForm->GetButton("mStartStopRecording")->GetShownState(), 0);
}
} // namespace

namespace
{
// The counterpart of the test above: less space than before, but still enough to go on, so the
// form may only warn.
TEST_F(USBAudioRecordingTest, TheTenthSecondsSpaceCheckWarnsOfALowStickAndRecordsOn)
{
    std::vector<int> states;
    ASSERT_NO_FATAL_FAILURE(StartRecording("long", &states));
    EXPECT_FALSE(mForm->GetLabel("mRecordTimeRemaining")->IsActive());
    // At 187.5 KB a second, 300 seconds need 56250 KB, and this is one KB less. It is far above
    // the 3750 KB at which a recording is refused, so the recorder must not be terminated.
    mFreeKilobytes = 56249;
    ASSERT_TRUE(SettleUntil([&states] { return !states.empty(); }, 13000));
    EXPECT_EQ(states, std::vector<int>{USB_AUDIO_DISK_SPACE_LOW});
    EXPECT_TRUE(mForm->GetLabel("mRecordTimeRemaining")->IsActive()) << "the remaining time turns red";
    EXPECT_FALSE(LastProcess()->mTerminated);
    EXPECT_TRUE(mForm->IsRecording());
}
} // namespace

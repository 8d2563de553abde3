// The USB audio page's recording side: the name entry, the recorder program, the start check, the elapsed and
// remaining time, and the free space of the stick with its low and empty states.

#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioManagerForm.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/DeviceStatusWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QProgressBar>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace
{
// Together with kStartChecks this gives the recorder about one second to create its file: 10
// checks, 100 ms apart.
constexpr int kStartCheckMs = 100;
constexpr int kStartChecks = 10;
constexpr int kElapsedMs = 1000;
// Counted in elapsed ticks of 1000 ms, so the free space is measured again about every 10 seconds
// while recording.
constexpr int kSpaceCheckTicks = 10;
constexpr int kRecorderStopWaitMs = 30000;
// The local outputs that feed the USB recorder.
constexpr UBYTE kRecordPointLeft = 22;
constexpr UBYTE kRecordPointRight = 23;

// Holds the optional replacements for the disk queries. UpdateUSBSpace tests the two functions
// separately, so one may be set while the other stays with the real disk.
cUSBAudioManagerForm::sDiskSpaceSource& DiskSpaceSource()
{
    static cUSBAudioManagerForm::sDiskSpaceSource source;
    return source;
}

QString Translated(const char* text) { return QCoreApplication::translate("cUSBAudioManagerForm", text); }

// The parts are joined without adding a separator, and RecordNameEntered appends the file name in
// the same way, so the slashes have to come from the parts themselves.
QString RecordFolder() { return cFileManager::Instance()->GetUSBRootPath() + GetUSBRecordDirectory(); }
} // namespace

void cUSBAudioManagerForm::SetDiskSpaceSource(const sDiskSpaceSource& source) { DiskSpaceSource() = source; }

QWidget* cUSBAudioManagerForm::GetFreeSpaceBar() const { return mRows->Widget("mUSBFreeSpaceProgressBar"); }

int cUSBAudioManagerForm::GetFreeSpacePercent() const
{
    return mRows->Get<QProgressBar>("mUSBFreeSpaceProgressBar")->value();
}

// Asks the process instead of keeping a flag. The answer is already true during the start check,
// before the file exists, and turns false when the recorder ends by itself, even while mRecorder
// is still held.
bool cUSBAudioManagerForm::IsRecording() const { return mRecorder && mRecorder->IsRunning(); }

QString cUSBAudioManagerForm::GetRecordingFilePath() const { return IsRecording() ? mRecordingPath : QString(); }

// The smaller of two limits: the seconds that fit into the space above the reserve, and what is
// left of the longest permitted length. If the space lasts 500 s but the length limit leaves 200
// s, the result is 200. Elapsed time is taken off the second limit alone, because the measured
// free space already shrinks as the file grows. The result can be zero or negative.
qint64 cUSBAudioManagerForm::RemainingSeconds(qint64 freeKilobytes, qint64 elapsedSeconds)
{
    const auto bySpace =
        static_cast<qint64>(std::floor(static_cast<double>(freeKilobytes - kRecordMinimumKilobytes) /
                                       kRecordKilobytesPerSecond));
    return std::min(bySpace, static_cast<qint64>(kLongestRecordingSeconds) - elapsedSeconds);
}

// Formats as hours, minutes and seconds: 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 =
// 5, so "01:02:05". Two digits are the minimum width, so 100 hours show as "100:00:00".
QString cUSBAudioManagerForm::ClockText(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void cUSBAudioManagerForm::BuildRecordPanel()
{
    connect(GetButton("mStartStopRecording"), &cSwitchWidget::Pressed, this,
            &cUSBAudioManagerForm::RecordButtonPressed);
    // The status is red; so is the remaining time while the stick runs low.
    for (const char* name : {"mRecordingStatus", "mRecordTimeRemaining"})
    {
        GetLabel(name)->SetActiveColour(Qt::red);
    }
    // The status label stays active, and so red, from here on, while the remaining time becomes
    // active in UpdateUSBSpace when the space runs low.
    GetLabel("mRecordingStatus")->SetActive(true);
    SetRecordLabels(QString(), QString(), QString());

    // The two meters show whatever feeds the USB record points, and follow their patching.
    const struct
    {
        const char* mMeter;
        const char* mName;
        UBYTE mPoint;
        void (cUSBAudioManagerForm::*mSlot)(cAudioRecievePoint*);
    } kMeters[] = {{"mRecordSourceLeftMeter", "USB Audio Record Left Meter", kRecordPointLeft,
                    &cUSBAudioManagerForm::LeftSendPointHasChanged},
                   {"mRecordSourceRightMeter", "USB Audio Record Right Meter", kRecordPointRight,
                    &cUSBAudioManagerForm::RightSendPointHasChanged}};
    // Without a holder or a point manager no receive point is found, and both meters are hidden
    // below.
    const cAudioSendRecievePointManager* points = mHolder ? mHolder->GetPointManager() : nullptr;
    for (const auto& meter : kMeters)
    {
        mRows->Get<cMeterWidget>(meter.mMeter)->Setup(meter.mName, -12288, 0, 0, nullptr, 32767, -768);
        cAudioRecievePoint* point = points ? points->GetRecievePoint(TARGET_LOCAL_OUTPUTS, meter.mPoint) : nullptr;
        if (point)
        {
            // The signal covers later patching; the direct call of the same slot after it sets the
            // meter up for what is patched now.
            connect(point, &cAudioRecievePoint::SendPointHasChanged, this, meter.mSlot);
            (this->*meter.mSlot)(point);
        }
        else
        {
            mRows->Widget(meter.mMeter)->hide();
        }
    }
}

cMeterWidget* cUSBAudioManagerForm::GetRecordMeter(bool right) const
{
    return mRows->Get<cMeterWidget>(right ? "mRecordSourceRightMeter" : "mRecordSourceLeftMeter");
}

// A null receive point, or one with nothing patched to it, ends as an empty meter point, which
// hides the meter.
void cUSBAudioManagerForm::LeftSendPointHasChanged(cAudioRecievePoint* point)
{
    LinkRecordMeter(GetRecordMeter(false), GetRecordMeterPoint(point ? point->GetSendPoint() : nullptr));
}

void cUSBAudioManagerForm::RightSendPointHasChanged(cAudioRecievePoint* point)
{
    LinkRecordMeter(GetRecordMeter(true), GetRecordMeterPoint(point ? point->GetSendPoint() : nullptr));
}

// Finds the meter that belongs to a patched source. An empty result means there is nothing to
// show, and LinkRecordMeter then hides the widget.
sMeterPoint cUSBAudioManagerForm::GetRecordMeterPoint(const cAudioSendPoint* point) const
{
    if (!point)
    {
        return sMeterPoint();
    }
    const sChannelStripKey key = point->GetChannelKey();
    // Sources without a channel strip cannot be looked up by key; of these, just the monitor mix
    // has a meter here.
    if (key.mType == STRIP_NONE)
    {
        // The utility sources 0 and 1 are the in-ear monitor mix.
        if (point->GetType() == SOURCE_UTILITY && point->GetNumber() <= 1)
        {
            return MakeMeterPoint(point->GetNumber() == 0 ? METER_IEM_LEFT : METER_IEM_RIGHT, 0);
        }
        return sMeterPoint();
    }
    const cChannelManager* channels = mHolder ? mHolder->GetChannelManager() : nullptr;
    const cChannel* channel = channels ? channels->GetChannelByKey(key) : nullptr;
    // A direct output does carry a channel key, but the channel's main meter is not used for it. A
    // key that finds no channel ends here too.
    if (point->GetType() == SOURCE_DIRECT_OUTPUT || !channel)
    {
        return sMeterPoint();
    }
    const sMeterPoint main = channel->GetMainMeterPoint();
    return point->IsStereoRightSide() ? main.GetRHSMeterPoint() : main;
}

void cUSBAudioManagerForm::LinkRecordMeter(cMeterWidget* meter, const sMeterPoint& point)
{
    // The old link and level go first, so the meter does not carry the previous source's reading
    // over to the new one.
    meter->Unlink();
    meter->ResetLevel();
    if (point.IsNone())
    {
        meter->hide();
        return;
    }
    meter->LinkToMeterPoint(point, 0);
    meter->show();
}

void cUSBAudioManagerForm::SetRecordLabels(const QString& status, const QString& time, const QString& remaining)
{
    GetLabel("mRecordingStatus")->SetText(status);
    GetLabel("mRecordingTime")->SetText(time);
    GetLabel("mRecordTimeRemaining")->SetText(remaining);
}

void cUSBAudioManagerForm::RecordButtonPressed()
{
    if (IsRecording())
    {
        StopRecording();
    }
    else
    {
        // False refreshes the free space and the bar without touching the low and empty states, so
        // pressing the button raises no notice and no state signal.
        UpdateUSBSpace(false);
        if (mFreeSpace < kRecordMinimumKilobytes)
        {
            mPopups[POPUP_NO_SPACE]->Display();
        }
        else
        {
            // The proposed name is the current time in the C locale, which keeps the month in
            // English whatever the console's language: 5 March, 14:07:09 gives "05_Mar_14.07.09".
            OpenNameKeyboard(mRecordKeyboard, QLocale::c().toString(QDateTime::currentDateTime(),
                                                                    QStringLiteral("dd_MMM_hh.mm.ss")));
            mRecordKeyboard->SelectAllText();
        }
    }
    UpdateTransportButtons();
}

// Turns the typed name into the full path and either starts recording or asks about overwriting.
// The path is kept in mRecordingPath because PerformRecord and StartCheck read it from there,
// after the keyboard has gone.
void cUSBAudioManagerForm::RecordNameEntered(const QString& name)
{
    mRecordKeyboard->Close();
    if (name.isEmpty())
    {
        mPopups[POPUP_EMPTY_NAME]->Display();
        return;
    }
    QString fileName = name;
    // The suffix is what follows the last dot, so the proposed "05_Mar_14.07.09" has the suffix
    // "09" and still gets ".wav". The comparison is case-sensitive.
    if (QFileInfo(fileName).suffix() != QLatin1String("wav"))
    {
        fileName += QStringLiteral(".wav");
    }
    // Blanks become underscores before the existence test, so the question is asked about the file that will
    // be written.
    fileName.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString folder = RecordFolder();
    // Creates missing parent folders as well, and does nothing if the folder is already there.
    QDir().mkpath(folder);
    mRecordingPath = folder + fileName;
    if (QFileInfo::exists(mRecordingPath))
    {
        mPopups[POPUP_OVERWRITE]->Display();
    }
    else
    {
        PerformRecord();
    }
}

// Starts the recorder on mRecordingPath, which must be set beforehand. The two checks at the top
// return before the label, the process or a timer has been touched.
void cUSBAudioManagerForm::PerformRecord()
{
    const QString recorder = cSystemRoot::Path(QString::fromLatin1(kRecorderProgram));
    if (!QFileInfo::exists(recorder))
    {
        LOG_ERROR("No Platform Record Support");
        return;
    }
    // The stick is tested again here because it can be pulled while the keyboard or the overwrite
    // question is open.
    if (!cFileManager::Instance()->IsUSBPresent())
    {
        LOG_ERROR("USB Key removed During Record");
        return;
    }
    GetLabel("mRecordingStatus")->SetText(Translated("Recording: ") + QFileInfo(mRecordingPath).fileName());
    // The recorder takes the file path as its only argument; no shell stands between.
    mRecorder = cCommandRunner::Instance().Start(recorder, {mRecordingPath});
    if (!mRecorder)
    {
        LOG_ERROR("File could not be recorded");
        // StopRecording copes with the missing process and takes back the status text set above.
        StopRecording();
        return;
    }
    // A started process does not yet prove a recording, so StartCheck waits for the file and
    // starts the elapsed time when it appears.
    mStartCheckCounter = 0;
    mStartCheckTimerId = startTimer(kStartCheckMs);
}

// Ends a recording and also cleans up after a failed start, so a null mRecorder and timer ids of 0
// are valid here.
void cUSBAudioManagerForm::StopRecording()
{
    if (mRecorder)
    {
        // The process is ended and released before the signal goes out, so a listener that asks
        // IsRecording gets false.
        mRecorder->Terminate(kRecorderStopWaitMs);
        mRecorder.reset();
    }
    emit RecordingUSBAudioStateChange(QProcess::NotRunning);
    SetRecordLabels(QString(), QString(), QString());
    // A stop while the file is still awaited ends the wait too.
    for (int* timer : {&mElapsedTimerId, &mStartCheckTimerId})
    {
        if (*timer != 0)
        {
            killTimer(*timer);
            *timer = 0;
        }
    }
    GetButton("mStartStopRecording")->SetState(0);
    RefreshUSBAudioFileList();
}

void cUSBAudioManagerForm::timerEvent(QTimerEvent* event)
{
    // An id of 0 marks a stopped timer in both members, so it is excluded from the match.
    if (event->timerId() != 0 && event->timerId() == mStartCheckTimerId)
    {
        StartCheck();
    }
    else if (event->timerId() != 0 && event->timerId() == mElapsedTimerId)
    {
        ElapsedTick();
    }
    else
    {
        LOG_ERROR("Unknown Timer - Timer Event");
    }
}

void cUSBAudioManagerForm::StartCheck()
{
    if (QFileInfo(mRecordingPath).isFile())
    {
        // The time is taken when the file is first seen, so the wait for the recorder does not
        // count as recorded time.
        mRecordingStart = QDateTime::currentDateTime();
        mElapsedTimerId = startTimer(kElapsedMs);
        mTickCounter = 0;
        killTimer(mStartCheckTimerId);
        mStartCheckTimerId = 0;
        UpdateTransportButtons();
        emit RecordingUSBAudioStateChange(QProcess::Running);
        return;
    }
    // The tenth check without a file, about a second after the start, gives up and takes the
    // normal stop path.
    if (++mStartCheckCounter >= kStartChecks)
    {
        LOG_ERROR("File could not be recorded");
        killTimer(mStartCheckTimerId);
        mStartCheckTimerId = 0;
        StopRecording();
    }
}

void cUSBAudioManagerForm::ElapsedTick()
{
    // Worked out from the clock instead of by counting ticks, so late timer events do not add up
    // to an error.
    const qint64 elapsed = mRecordingStart.secsTo(QDateTime::currentDateTime());
    const QString elapsedText = ClockText(elapsed);
    GetLabel("mRecordingTime")->SetText(Translated("Elapsed: ") + elapsedText);

    // Searches the recorder's error output up to its first null byte for "overrun". A hit is
    // logged with the elapsed time, and the recording goes on.
    const QByteArray errors = mRecorder ? mRecorder->ReadStandardError() : QByteArray();
    const int end = errors.indexOf('\0');
    if (QString::fromLocal8Bit(end < 0 ? errors : errors.left(end)).contains(QLatin1String("overrun")))
    {
        LOG_ERROR("USB Record Buffer Overrun Detected at %s", qPrintable(elapsedText));
    }

    // This method measures mFreeSpace again on every tenth tick, so in between the space limit
    // stands still while the length limit drops with the elapsed time.
    const qint64 remaining = RemainingSeconds(mFreeSpace, elapsed);
    GetLabel("mRecordTimeRemaining")->SetText(Translated("Remaining: ") + ClockText(std::max<qint64>(remaining, 0)));
    // Less than one whole second left ends the recording, and the return skips the space check
    // that would follow.
    if (remaining < 1)
    {
        StopRecording();
        return;
    }
    if (++mTickCounter >= kSpaceCheckTicks)
    {
        mTickCounter = 0;
        UpdateUSBSpace(true);
        // The state was brought up to date by the call above. The recording is stopped before the
        // message appears, so it does not run on while the popup is open.
        if (mDiskSpaceState == USB_AUDIO_DISK_SPACE_FULL)
        {
            StopRecording();
            mPopups[POPUP_NO_SPACE]->Display();
            UpdateTransportButtons();
        }
    }
}

// Measures the free space and updates the bar. With checkThresholds it also moves between three
// states: full below kRecordMinimumKilobytes, low up to and including kLowSpaceKilobytes, and OK
// above that. A state acts when it is entered, so a stick that stays low gives one notice instead
// of one per check.
void cUSBAudioManagerForm::UpdateUSBSpace(bool checkThresholds)
{
    auto* bar = mRows->Get<QProgressBar>("mUSBFreeSpaceProgressBar");
    // Without a stick the bar drops to 0, while mFreeSpace and the space state keep their last
    // values.
    if (!cFileManager::Instance()->IsUSBPresent())
    {
        bar->setValue(0);
        return;
    }
    const QString root = cFileManager::Instance()->GetUSBRootPath();
    const sDiskSpaceSource& source = DiskSpaceSource();
    mFreeSpace = source.mKilobytes ? source.mKilobytes(root) : GetAvailableDiskSpace(root);
    if (checkThresholds)
    {
        if (mFreeSpace < kRecordMinimumKilobytes)
        {
            if (mDiskSpaceState != USB_AUDIO_DISK_SPACE_FULL)
            {
                mDiskSpaceState = USB_AUDIO_DISK_SPACE_FULL;
                LOG_ERROR("USB Record - Disk Space Empty");
                emit RecordingUSBAudioDiskSpaceStateChange(mDiskSpaceState);
            }
        }
        else if (mFreeSpace <= kLowSpaceKilobytes)
        {
            if (mDiskSpaceState != USB_AUDIO_DISK_SPACE_LOW)
            {
                mDiskSpaceState = USB_AUDIO_DISK_SPACE_LOW;
                GetLabel("mRecordTimeRemaining")->SetActive(true);
                const QString low = QStringLiteral("USB Record - Disk Space Low");
                QWidget* home = mHolder ? mHolder->GetHomeScreen() : nullptr;
                if (auto* status = home ? home->findChild<cDeviceStatusWidget*>() : nullptr)
                {
                    status->AddNotification(low, DEVICE_STATUS_INFORMATION, false);
                }
                // The cast yields null both for a missing dialog and for a window of another kind,
                // so the notice is skipped in either case.
                if (auto* dialog = qobject_cast<cFormWindow*>(mHolder ? mHolder->GetUserInterfaceDialog() : nullptr))
                {
                    dialog->ReportNotification();
                }
                LOG_EVENT("USB Record - Disk Space Low");
                emit RecordingUSBAudioDiskSpaceStateChange(mDiskSpaceState);
            }
        }
        else if (mDiskSpaceState != USB_AUDIO_DISK_SPACE_OK)
        {
            mDiskSpaceState = USB_AUDIO_DISK_SPACE_OK;
            GetLabel("mRecordTimeRemaining")->SetActive(false);
            emit RecordingUSBAudioDiskSpaceStateChange(mDiskSpaceState);
        }
    }
    const float fraction = source.mFraction ? source.mFraction(root) : GetFreeDiskSpaceRatio(root);
    // The fraction becomes whole percent, rounded down: 0.379 shows as 37.
    bar->setValue(static_cast<int>(fraction * 100.0f));
}

// Sets the state and signals it without comparing or measuring. The next threshold check starts
// from this state and acts if the measured one differs.
void cUSBAudioManagerForm::SetDiskSpaceState(eUSBAudioDiskSpace state)
{
    mDiskSpaceState = state;
    emit RecordingUSBAudioDiskSpaceStateChange(state);
}

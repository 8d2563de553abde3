#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

class cAudioRecievePoint;
class cAudioSendPoint;
class cFormRows;
class cMeterWidget;
struct sMeterPoint;
class cKeyboardForm;
class cListboxWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cPopupMessage;
class cRadioButtonContainer;
class cStartedCommand;
class cSouthToolbarContextMenu;
class cSocketWidget;
class cStyledPanel;
class cSwitchWidget;
class cTextDisplay;
class cUSBAudioPlayer;

// The "USB Audio" page of the Setup screen: the audio files on the USB stick (all of it, its playback folder or
// its record folder, as the preferences say), played through the player with back, stop, play, pause and forward,
// renamed and deleted behind a question, the USB record feed recorded to the stick's record folder through the
// recorder program, and the console sockets of the USB playback and record points shown (patched on the I/O
// screen, which the Assign keys open). Files being played or recorded are protected. The options menu holds the
// track and show preferences. GUI thread.
class cUSBAudioManagerForm : public cFormBase, public cUSBAudioFileOwner
{
    Q_OBJECT

public:
    enum ePopup
    {
        POPUP_RENAME_ERROR = 0,
        POPUP_DELETE,
        POPUP_OVERWRITE,
        POPUP_NO_SPACE,
        POPUP_IN_USE,
        POPUP_EMPTY_NAME,
        NUMBER_OF_POPUPS
    };

    enum eOption
    {
        OPTION_PLAY_NEXT = 0,
        OPTION_REPEAT,
        OPTION_SHOW_ALL,
        OPTION_SHOW_PLAYBACK,
        OPTION_SHOW_RECORDED,
        NUMBER_OF_OPTIONS
    };

    static constexpr const char* kRecorderProgram = "/home/ubuntu/Util/kiv-arecord";
    static constexpr qint64 kRecordMinimumKilobytes = 3750;
    static constexpr qint64 kLowSpaceKilobytes = 56249;
    static constexpr double kRecordKilobytesPerSecond = 187.5;
    static constexpr int kLongestRecordingSeconds = 10800;

    // Where the free space of a folder is read (kilobytes and the free fraction of its disk); tests stand in.
    struct sDiskSpaceSource
    {
        std::function<qint64(const QString&)> mKilobytes;
        std::function<float(const QString&)> mFraction;
    };
    // An empty source restores the file system's own figures.
    static void SetDiskSpaceSource(const sDiskSpaceSource& source);

    explicit cUSBAudioManagerForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cUSBAudioManagerForm() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // The file the recorder writes, the file playing (or loading) and the file paused; empty when none.
    QString GetRecordingFilePath() const override;
    QString GetPlayingFilePath() const override;
    QString GetPausedFilePath() const override;

    // The position label's text for a position in milliseconds ("hh:mm:ss").
    static QString PositionText(qint64 milliseconds);
    // The audio files (wav and flac, and with the codecs mp3 and m4a) below a folder of the stick, folder by folder
    // in name order, leaving out the excluded path (the recording under way). Links are not followed and folders
    // deeper than kDeepestFolder are not looked into, so that a stick with a link loop or an endless chain of
    // folders ends the search.
    static constexpr int kDeepestFolder = 16;
    static QList<QFileInfo> AudioFilesBelow(const QString& folder, bool codecs, const QString& excluded);

    cListboxWidget* GetFileList() const;
    cSwitchWidget* GetButton(const char* name) const;
    cTextDisplay* GetLabel(const char* name) const;
    cStyledPanel* GetFilesPanel() const;
    cSocketWidget* GetSocketWidget(const char* name) const;
    cPopupMessage* GetPopup(ePopup popup) const { return mPopups.value(popup); }
    cKeyboardForm* GetRenameKeyboard() const { return mRenameKeyboard; }
    cKeyboardForm* GetRecordKeyboard() const { return mRecordKeyboard; }
    cSouthToolbarContextMenu* GetOptionsMenu() const { return mOptionsMenu; }
    cSwitchWidget* GetOptionSwitch(eOption option) const { return mOptionSwitches[option]; }
    cPermissionBlockingWidget* GetAssignCover(bool record) const { return mAssignCovers[record ? 1 : 0]; }
    QWidget* GetFreeSpaceBar() const;
    int GetFreeSpacePercent() const;
    qint64 GetFreeSpace() const { return mFreeSpace; }
    eUSBAudioDiskSpace GetDiskSpaceState() const { return mDiskSpaceState; }
    bool IsRecording() const;
    // The remaining time of a recording, in whole seconds, for the free space and the seconds recorded so far.
    static qint64 RemainingSeconds(qint64 freeKilobytes, qint64 elapsedSeconds);
    // The meter point that shows a send point's level (none for points without one).
    sMeterPoint GetRecordMeterPoint(const cAudioSendPoint* point) const;
    cMeterWidget* GetRecordMeter(bool right) const;
    // Seconds as "hh:mm:ss".
    static QString ClockText(qint64 seconds);
    cUSBAudioPlayer* GetPlayer() const { return mPlayer; }
    const QString& GetListBaseFolder() const { return mListBaseFolder; }
    int GetCurrentPlaybackIndex() const { return mCurrentPlaybackIndex; }

signals:
    void PlayingUSBAudioStateChange(int state);
    // 2 (running) once the recording file has appeared, 0 on every stop.
    void RecordingUSBAudioStateChange(QProcess::ProcessState state);
    void RecordingUSBAudioDiskSpaceStateChange(int state);
    void UpdateList();

public slots:
    void BackButtonPressed();
    void StopButtonPressed();
    void PlayButtonPressed();
    void PauseButtonPressed();
    void ForwardButtonPressed();
    void DeleteButtonPressed();
    void ReNameButtonPressed();
    void KeyboardResult(cKeyboardForm* source, eMessageResult result);
    void SelectedUSBAudioFileChanged();
    void USBHotplugChanged(bool present);
    void PhononStateChanged(int newState, int oldState);
    void Tick(qint64 milliseconds);
    void PlaybackAboutToFinish();
    void PlaybackFinished();
    void RecordButtonPressed();
    void AutoPlayNextTrackChanged(UBYTE state);
    void AutoRepeatCurrentTrackSwitchChanged(UBYTE state);
    void SelectedDisplayButtonChanged(cSwitchWidget* button);
    void PreferencesChanged();
    void PlaybackAssignPressed();
    void RecordAssignPressed();
    void LeftSendPointHasChanged(cAudioRecievePoint* point);
    void RightSendPointHasChanged(cAudioRecievePoint* point);

private:
    cOruUIManagerHolder* const mHolder;
    void BuildWidgets();
    void UpdateTransportButtons();
    void SetPlaybackControlsEnabled(bool enabled);
    void SetFileButtonsEnabled(bool enabled);
    void PlayFileAtIndex(int row);
    void EnqueueFileAtIndex(int row);
    void RefreshUSBAudioFileList();
    void RenameSelectedFile(const QString& name);
    void SelectRow(int row);
    // Opens the naming keyboard (made the first time) over the page with the text.
    void OpenNameKeyboard(cKeyboardForm*& keyboard, const QString& text);
    void BuildOptionsMenu();
    void BuildRecordPanel();
    void RecordNameEntered(const QString& name);
    void PerformRecord();
    void StopRecording();
    void StartCheck();
    void ElapsedTick();
    void UpdateUSBSpace(bool checkThresholds);
    void SetDiskSpaceState(eUSBAudioDiskSpace state);
    void LinkRecordMeter(cMeterWidget* meter, const sMeterPoint& point);
    void SetRecordLabels(const QString& status, const QString& time, const QString& remaining);
    // The selected file, or an empty one without a selection.
    QFileInfo SelectedFile() const;
    // The selected file when it may be renamed or deleted; empty without a selection, and empty after the "in use"
    // popup for the file being recorded or played.
    QFileInfo FileToChange();

    cFormRows* mRows = nullptr;
    QList<QFileInfo> mFoundFiles;
    QList<cUSBAudioFileListWidgetPainter*> mListItems;
    QList<cPopupMessage*> mPopups;
    cUSBAudioPlayer* mPlayer = nullptr;
    cKeyboardForm* mRenameKeyboard = nullptr;
    cKeyboardForm* mRecordKeyboard = nullptr;
    cSouthToolbarContextMenu* mOptionsMenu = nullptr;
    cSwitchWidget* mOptionSwitches[NUMBER_OF_OPTIONS] = {};
    cRadioButtonContainer* mShowGroup = nullptr;
    cPermissionBlockingWidget* mAssignCovers[2] = {};
    std::unique_ptr<cStartedCommand> mRecorder;
    QString mRecordingPath;
    QDateTime mRecordingStart;
    qint64 mFreeSpace = 0;
    eUSBAudioDiskSpace mDiskSpaceState = USB_AUDIO_DISK_SPACE_OK;
    int mElapsedTimerId = 0;
    int mStartCheckTimerId = 0;
    int mTickCounter = 0;
    int mStartCheckCounter = 0;
    int mCurrentPlaybackIndex = 0;
    QString mListBaseFolder;
};

#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"

#include <QFileInfo>
#include <QList>
#include <QString>

class cFormRows;
class cKeyboardForm;
class cListboxWidget;
class cPopupMessage;
class cSocketWidget;
class cStyledPanel;
class cSwitchWidget;
class cTextDisplay;
class cUSBAudioPlayer;

// The "USB Audio" page of the Setup screen: the audio files on the USB stick (all of it, its playback folder or
// its record folder, as the preferences say), played through the player with back, stop, play, pause and forward,
// renamed and deleted behind a question, and the console sockets of the USB playback and record points shown (patched on the
// I/O screen). Files being played are protected from deletion. GUI thread.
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

    explicit cUSBAudioManagerForm(QWidget* parent = nullptr);
    ~cUSBAudioManagerForm() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // The file the recorder writes, the file playing (or loading) and the file paused; empty when none.
    QString GetRecordingFilePath() const override;
    QString GetPlayingFilePath() const override;
    QString GetPausedFilePath() const override;

    // The position label's text for a position in milliseconds ("hh:mm:ss").
    static QString PositionText(qint64 milliseconds);

    cListboxWidget* GetFileList() const;
    cSwitchWidget* GetButton(const char* name) const;
    cTextDisplay* GetLabel(const char* name) const;
    cStyledPanel* GetFilesPanel() const;
    cSocketWidget* GetSocketWidget(const char* name) const;
    cPopupMessage* GetPopup(ePopup popup) const { return mPopups.value(popup); }
    cKeyboardForm* GetRenameKeyboard() const { return mRenameKeyboard; }
    cUSBAudioPlayer* GetPlayer() const { return mPlayer; }
    const QString& GetListBaseFolder() const { return mListBaseFolder; }
    int GetCurrentPlaybackIndex() const { return mCurrentPlaybackIndex; }

signals:
    void PlayingUSBAudioStateChange(int state);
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

private:
    void BuildWidgets();
    void UpdateTransportButtons();
    void SetPlaybackControlsEnabled(bool enabled);
    void SetFileButtonsEnabled(bool enabled);
    void PlayFileAtIndex(int row);
    void EnqueueFileAtIndex(int row);
    void RefreshUSBAudioFileList();
    void AddAudioFilesOfFolder(const QString& folder);
    void RenameSelectedFile(const QString& name);
    void SelectRow(int row);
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
    int mCurrentPlaybackIndex = 0;
    QString mListBaseFolder;
};

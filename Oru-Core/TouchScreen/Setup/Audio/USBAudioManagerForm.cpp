/*
 * Lists, plays, renames and deletes the audio files of a USB stick, and holds the recording
 * controls. RefreshUSBAudioFileList() rebuilds the rows, and the rest of the code addresses files
 * by row: the list knows the selected one, mCurrentPlaybackIndex the one last started or queued.
 * The player's signals drive the buttons and the toolbar. Delete and rename take two steps, as the
 * button only opens a popup or keyboard and the work follows in ActionPopupResult() or
 * KeyboardResult(), which read the selection afresh. Plugging or unplugging the stick resets
 * everything through USBHotplugChanged().
 */
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioManagerForm.h"

#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioPlayer.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProgressBar>
#include <QTime>

namespace
{
using namespace FormRow;

constexpr int kTextStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr const char* kCommonPopups = "Common Popup Messages";
// If this file exists below the system root, mp3 and m4a files are left out of the list; wav and
// flac are listed regardless.
constexpr const char* kRemoveCodecsMarker = "/home/ubuntu/.remove_codecs";

// Creates the tile without a socket; BuildWidgets() assigns one afterwards if the socket manager
// has it.
QWidget* MakeSocket(QWidget* parent, const sFormRow&) { return new cSocketWidget(parent); }
QWidget* MakeMeter(QWidget* parent, const sFormRow&) { return new cMeterWidget(parent); }
QWidget* MakeFreeSpaceBar(QWidget* parent, const sFormRow&)
{
    auto* bar = new QProgressBar(parent);
    // The bar counts in percent, so whoever sets its value has to convert the space to 0 to 100
    // first.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    // The free share of the stick in the console's green on a dark well.
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: #1c1c1c; border: 1px solid #5a5a5a; }"
                                      "QProgressBar::chunk { background: #3c9c3c; }"));
    return bar;
}

const sFormRow kRows[] = {
    Panel("mPlaybackPanel", nullptr, 0, 0, 385, 235, 8),
    Switch("mReverseTrackButton", "mPlaybackPanel", 10, 40, 60, 40, SKIP_BACKWARDS_STYLE, nullptr),
    Switch("mStopTrackButton", "mPlaybackPanel", 80, 40, 60, 40, STOP_STYLE, nullptr),
    Switch("mPlayTrackButton", "mPlaybackPanel", 150, 40, 60, 40, PLAY_STYLE, nullptr),
    Switch("mPauseTrackButton", "mPlaybackPanel", 220, 40, 60, 40, PAUSE_STYLE, nullptr),
    Switch("mForwardTrackButton", "mPlaybackPanel", 290, 40, 60, 40, SKIP_FORWARDS_STYLE, nullptr),
    Text("mPlaybackFilePath", "mPlaybackPanel", 10, 84, 365, 20, kTextStyle, "Path:", FORM_ROW_ALIGN_LEFT),
    Text("mPlaybackDateTime", "mPlaybackPanel", 10, 104, 365, 20, kTextStyle, "Last Modified:",
         FORM_ROW_ALIGN_LEFT),
    Text("mPlaybackFileSize", "mPlaybackPanel", 10, 124, 365, 20, kTextStyle, "Size:", FORM_ROW_ALIGN_LEFT),
    Text("mPlaybackPositionLabel", "mPlaybackPanel", 290, 146, 85, 20, kTextStyle, "00:00:00"),
    Panel("mPlaybackDestinationPanel", "mPlaybackPanel", 10, 170, 365, 60, 11),
    Made("mPlaybackLeftSocketWidget", "mPlaybackDestinationPanel", 5, 5, 80, 50, MakeSocket),
    Made("mPlaybackRightSocketWidget", "mPlaybackDestinationPanel", 90, 5, 80, 50, MakeSocket),
    Switch("mPlaybackSocketAssignButton", "mPlaybackDestinationPanel", 255, 15, 100, 30, LED_GREY_STYLE, "Assign"),
    Panel("mUSBAudioFilesPanel", nullptr, 395, 0, 385, 460, 8),
    List("mUSBAudioFilesList", "mUSBAudioFilesPanel", 10, 45, 365, 360, kTextStyle, 0,
         EncoderList("USB Audio Manager List Box", true)),
    Switch("mDeleteButton", "mUSBAudioFilesPanel", 10, 418, 120, 30, LED_RED_STYLE, "Delete"),
    Image("mDeleteIcon", "mDeleteButton", 4, 4, 20, 20, ":/Icons/Delete.png"),
    Switch("mRenameButton", "mUSBAudioFilesPanel", 255, 418, 120, 30, LED_BLUE_STYLE, "Rename"),
    Image("mRenameIcon", "mRenameButton", 4, 4, 20, 20, ":/Icons/Edit.png"),
    Panel("mRecordPanel", nullptr, 0, 245, 385, 215, 8),
    Switch("mStartStopRecording", "mRecordPanel", 10, 40, 60, 40, RECORD_STYLE, nullptr),
    Text("mRecordingStatus", "mRecordPanel", 80, 40, 295, 20, kTextStyle, "Recording Status", FORM_ROW_ALIGN_LEFT),
    Text("mRecordingTime", "mRecordPanel", 80, 60, 140, 20, kTextStyle, "Recording Time", FORM_ROW_ALIGN_LEFT),
    Text("mRecordTimeRemaining", "mRecordPanel", 225, 60, 150, 20, kTextStyle, "Time Remaining",
         FORM_ROW_ALIGN_LEFT),
    Text("mRecordUSBSpacAvailiable", "mRecordPanel", 10, 95, 100, 22, kTextStyle, "USB Space", FORM_ROW_ALIGN_LEFT),
    Made("mUSBFreeSpaceProgressBar", "mRecordPanel", 115, 97, 260, 18, MakeFreeSpaceBar),
    Panel("mRecordSourcePanel", "mRecordPanel", 10, 145, 365, 60, 11),
    Made("mRecordLeftSocketWidget", "mRecordSourcePanel", 5, 5, 80, 50, MakeSocket),
    Made("mRecordSourceLeftMeter", "mRecordSourcePanel", 185, 5, 12, 50, MakeMeter),
    Made("mRecordSourceRightMeter", "mRecordSourcePanel", 203, 5, 12, 50, MakeMeter),
    Made("mRecordRightSocketWidget", "mRecordSourcePanel", 90, 5, 80, 50, MakeSocket),
    Switch("mRecordSocketAssignButton", "mRecordSourcePanel", 255, 15, 100, 30, LED_GREY_STYLE, "Assign"),
};
const sFormRowTable kTable = Table("USB Audio Manager", "cUSBAudioManagerForm", kRows);

// mPopups is indexed by the POPUP_ constants, so the rows must stand in the order of those
// constants. The array's size is fixed by NUMBER_OF_POPUPS: a row too many fails to compile, but a
// forgotten one would silently be empty.
const sPopupRow kPopups[cUSBAudioManagerForm::NUMBER_OF_POPUPS] = {
    {nullptr, "Error", nullptr, "Error encountered while renaming", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Delete?", nullptr, "Delete audio file.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Overwrite?", nullptr, "Overwrite existing file.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Error", nullptr, "No remaining space on USB Key", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Error", nullptr, "File is currently in use", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {kCommonPopups, "Empty Name", kCommonPopups, "Please enter a name", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
};

// Made from two corner points, which QRect counts as inside: the width is 773 - 40 + 1 = 734 and
// the height 481 - 155 + 1 = 327.
const QRect kKeyboardRect(QPoint(40, 155), QPoint(773, 481));
// Limits what is typed on the keyboard. The extension that RenameSelectedFile() appends comes on
// top of it.
constexpr int kMaximumNameLength = 15;

const char* const kTransportButtons[] = {"mStopTrackButton", "mPlayTrackButton", "mPauseTrackButton",
                                         "mReverseTrackButton", "mForwardTrackButton"};
// The order carries meaning for BuildWidgets(): the first two are the playback side, the last two
// the record side, each with left before right.
const char* const kSockets[] = {"mPlaybackLeftSocketWidget", "mPlaybackRightSocketWidget",
                                "mRecordLeftSocketWidget", "mRecordRightSocketWidget"};

QString Translated(const char* text) { return QCoreApplication::translate("cUSBAudioManagerForm", text); }

// Gives null without a holder, so callers test the result before they read a preference.
cPreferencesManager* Preferences(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetPreferencesManager() : nullptr;
}
} // namespace

cUSBAudioManagerForm::cUSBAudioManagerForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cUSBAudioManagerForm"));
    SetHelpTag(QStringLiteral("USBAudio"));
    resize(780, 460);
    // First of all, because the button, label and list lookups used in the rest of the constructor
    // go through mRows.
    BuildWidgets();

    // The player has to exist before UpdateTransportButtons() runs, since that reads its state.
    // The slider it makes lies in the playback panel from x 10 to 280, left of the position label
    // at 290.
    mPlayer = cUSBAudioPlayer::Make(this);
    QWidget* slider = mPlayer->MakeSeekSlider(mRows->Widget("mPlaybackPanel"));
    slider->setObjectName(QStringLiteral("mPlaybackSeekSlider"));
    slider->setGeometry(10, 146, 270, 20);
    connect(mPlayer, &cUSBAudioPlayer::StateChanged, this, &cUSBAudioManagerForm::PhononStateChanged);
    connect(mPlayer, &cUSBAudioPlayer::Tick, this, &cUSBAudioManagerForm::Tick);
    connect(mPlayer, &cUSBAudioPlayer::AboutToFinish, this, &cUSBAudioManagerForm::PlaybackAboutToFinish);
    connect(mPlayer, &cUSBAudioPlayer::Finished, this, &cUSBAudioManagerForm::PlaybackFinished);
    // Queued, because UpdateList is emitted in the middle of a player state change; the list is
    // updated only once control is back in the event loop.
    connect(this, &cUSBAudioManagerForm::UpdateList, GetFileList(), &cListboxWidget::UpdateList,
            Qt::QueuedConnection);

    connect(GetButton("mReverseTrackButton"), &cSwitchWidget::Pressed, this,
            &cUSBAudioManagerForm::BackButtonPressed);
    connect(GetButton("mStopTrackButton"), &cSwitchWidget::Pressed, this, &cUSBAudioManagerForm::StopButtonPressed);
    connect(GetButton("mPlayTrackButton"), &cSwitchWidget::Pressed, this, &cUSBAudioManagerForm::PlayButtonPressed);
    connect(GetButton("mPauseTrackButton"), &cSwitchWidget::Pressed, this,
            &cUSBAudioManagerForm::PauseButtonPressed);
    connect(GetButton("mForwardTrackButton"), &cSwitchWidget::Pressed, this,
            &cUSBAudioManagerForm::ForwardButtonPressed);
    connect(GetButton("mDeleteButton"), &cSwitchWidget::Pressed, this, &cUSBAudioManagerForm::DeleteButtonPressed);
    connect(GetButton("mRenameButton"), &cSwitchWidget::Pressed, this, &cUSBAudioManagerForm::ReNameButtonPressed);
    connect(GetFileList(), &cListboxWidget::SelectedItemChanged, this,
            &cUSBAudioManagerForm::SelectedUSBAudioFileChanged);
    connect(cFileManager::Instance(), &cFileManager::USBHotplugChanged, this,
            &cUSBAudioManagerForm::USBHotplugChanged);
    // The south toolbar lights its playback indicator while a file plays.
    if (auto* toolbar = qobject_cast<cSouthToolbar*>(holder ? holder->GetSouthToolbar() : nullptr))
    {
        // qobject_cast gives null when there is no holder or the toolbar is of another class. The
        // form then works without these three connections.
        connect(this, &cUSBAudioManagerForm::PlayingUSBAudioStateChange, toolbar,
                &cSouthToolbar::USBAudioPlayStateChange);
        connect(this, &cUSBAudioManagerForm::RecordingUSBAudioStateChange, toolbar,
                &cSouthToolbar::USBAudioRecordStateChange);
        connect(this, &cUSBAudioManagerForm::RecordingUSBAudioDiskSpaceStateChange, toolbar,
                &cSouthToolbar::USBAudioDiskSpaceStateChange);
    }
    BuildRecordPanel();
    BuildOptionsMenu();

    mPopups = PopupRows::Make(this, "cUSBAudioManagerForm", kPopups);
    UpdateTransportButtons();
    // Nothing is selected yet, so the controls that act on a file start out disabled.
    SetPlaybackControlsEnabled(false);
    SetFileButtonsEnabled(false);
    UpdateUSBSpace(false);
    // The stick may be in already, and the signal reports changes only, so the present state is
    // passed through the slot once. It comes last because the slot touches the player, the list
    // and the record controls.
    USBHotplugChanged(cFileManager::Instance()->IsUSBPresent());
}

// Recording is stopped first, while the form's child widgets still exist, as QWidget deletes them
// only after this body. The list items are deleted here because mListItems owns them, as
// RefreshUSBAudioFileList() also assumes.
cUSBAudioManagerForm::~cUSBAudioManagerForm()
{
    StopRecording();
    qDeleteAll(mListItems);
}

void cUSBAudioManagerForm::BuildWidgets()
{
    mRows = new cFormRows(kTable, this, FormRow::OnScreen(mHolder));
    const struct
    {
        const char* mPanel;
        const char* mTitle;
    } kTitles[] = {{"mPlaybackPanel", "Playback"}, {"mUSBAudioFilesPanel", "USB - Unplugged"}, {"mRecordPanel", "Record"}};
    for (const auto& title : kTitles)
    {
        mRows->Get<cStyledPanel>(title.mPanel)
            ->SetTitle(Translated(title.mTitle), 32, cStyledPanel::TITLE_TOP, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Replaces the caption from kRows with the common translation, so that the button reads like
    // others with the same label.
    const QString remove = cUICommonTr::tr("Delete", "Button label");
    GetButton("mDeleteButton")->SetLabelText(remove, remove);
    const QString rename = cUICommonTr::tr("Rename", "Button label");
    GetButton("mRenameButton")->SetLabelText(rename, rename);

    const cSocketManager* sockets = mHolder ? mHolder->GetSocketManager() : nullptr;
    // Splits i into side and channel: 0 and 1 take entries 0 and 1 of the first list, 2 and 3 take
    // entries 0 and 1 of the second.
    for (int i = 0; i < 4; ++i)
    {
        cSocketWidget* tile = GetSocketWidget(kSockets[i]);
        // Sends the tile's events through eventFilter(), which keeps mouse presses from it.
        tile->installEventFilter(this);
        // The playback sockets are sources of the console, the record sockets its destinations.
        const QList<cSocket*> list = sockets ? sockets->GetSockets(SOCKET_LOCATION_USB, i < 2) : QList<cSocket*>();
        // With too few sockets a tile stays empty: a list of one fills the left tile and leaves
        // the right one as it is.
        if (list.size() > i % 2)
        {
            tile->SetSocket(list[i % 2]);
        }
    }
}

// Makes the four socket tiles display only: mouse presses, releases and double clicks on them are
// swallowed by returning true. Other events, and those of other objects, go on to the base class.
bool cUSBAudioManagerForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick;
    if (mouse)
    {
        for (const char* name : kSockets)
        {
            if (watched == GetSocketWidget(name))
            {
                return true;
            }
        }
    }
    return cFormBase::eventFilter(watched, event);
}

cListboxWidget* cUSBAudioManagerForm::GetFileList() const { return mRows->Get<cListboxWidget>("mUSBAudioFilesList"); }
cSwitchWidget* cUSBAudioManagerForm::GetButton(const char* name) const { return mRows->Get<cSwitchWidget>(name); }
cTextDisplay* cUSBAudioManagerForm::GetLabel(const char* name) const { return mRows->Get<cTextDisplay>(name); }
cStyledPanel* cUSBAudioManagerForm::GetFilesPanel() const { return mRows->Get<cStyledPanel>("mUSBAudioFilesPanel"); }
cSocketWidget* cUSBAudioManagerForm::GetSocketWidget(const char* name) const
{
    return mRows->Get<cSocketWidget>(name);
}

// Loading and buffering count as playing, since the file is in use then too. In the remaining
// states the result is an empty string, which matches no file's path when FileToChange() compares
// them.
QString cUSBAudioManagerForm::GetPlayingFilePath() const
{
    const cUSBAudioPlayer::eState state = mPlayer->GetState();
    const bool playing = state == cUSBAudioPlayer::STATE_PLAYING || state == cUSBAudioPlayer::STATE_BUFFERING ||
                         state == cUSBAudioPlayer::STATE_LOADING;
    return playing ? mPlayer->GetCurrentSource() : QString();
}

QString cUSBAudioManagerForm::GetPausedFilePath() const
{
    return mPlayer->GetState() == cUSBAudioPlayer::STATE_PAUSED ? mPlayer->GetCurrentSource() : QString();
}

// Splits the time by whole division, dropping the rest below a second: 3725000 ms gives 1 hour, 62
// % 60 = 2 minutes and 3725 % 60 = 5 seconds, so "01:02:05". QTime accepts hours from 0 to 23, so
// the position has to be below 24 hours.
QString cUSBAudioManagerForm::PositionText(qint64 milliseconds)
{
    const QTime time(static_cast<int>(milliseconds / 3600000), static_cast<int>((milliseconds / 60000) % 60),
                     static_cast<int>((milliseconds / 1000) % 60));
    return time.toString(QStringLiteral("hh:mm:ss"));
}

// The buttons show the player's state and not the last press, so the handlers call this after
// acting. At most one of stop, play and pause is lit; a state not named in the switch leaves all
// three dark.
void cUSBAudioManagerForm::UpdateTransportButtons()
{
    UBYTE stop = 0;
    UBYTE play = 0;
    UBYTE pause = 0;
    switch (mPlayer->GetState())
    {
    case cUSBAudioPlayer::STATE_LOADING:
    case cUSBAudioPlayer::STATE_STOPPED:
    case cUSBAudioPlayer::STATE_BUFFERING:
        // Loading and buffering are shown as stopped, and the position goes back to zero until
        // ticks arrive again.
        stop = 1;
        GetLabel("mPlaybackPositionLabel")->SetText(QStringLiteral("00:00:00"));
        break;
    case cUSBAudioPlayer::STATE_PLAYING:
        play = 1;
        break;
    case cUSBAudioPlayer::STATE_PAUSED:
        pause = 1;
        break;
    default:
        break;
    }
    GetButton("mStopTrackButton")->SetState(stop);
    GetButton("mPlayTrackButton")->SetState(play);
    GetButton("mPauseTrackButton")->SetState(pause);
    GetButton("mStartStopRecording")->SetState(IsRecording() ? 1 : 0);
}

// The position label is hidden instead of greyed, so without a valid file no time is shown.
void cUSBAudioManagerForm::SetPlaybackControlsEnabled(bool enabled)
{
    for (const char* name : kTransportButtons)
    {
        GetButton(name)->setEnabled(enabled);
    }
    GetLabel("mPlaybackPositionLabel")->setVisible(enabled);
}

void cUSBAudioManagerForm::SetFileButtonsEnabled(bool enabled)
{
    for (const char* name : {"mDeleteButton", "mRenameButton"})
    {
        GetButton(name)->setEnabled(enabled);
    }
    // The icons are widgets of their own on top of the buttons, so they are switched along with
    // them.
    mRows->Widget("mDeleteIcon")->setVisible(enabled);
    mRows->Widget("mRenameIcon")->setVisible(enabled);
}

void cUSBAudioManagerForm::RefreshUSBAudioFileList()
{
    // The list lets go of its items before they are deleted, so it never holds a pointer to a
    // deleted one.
    GetFileList()->RemoveAllItems();
    qDeleteAll(mListItems);
    mListItems.clear();
    mFoundFiles.clear();
    cFileManager* files = cFileManager::Instance();
    const bool present = files->IsUSBPresent();
    if (present)
    {
        const cPreferencesManager* preferences = Preferences(mHolder);
        const QString root = files->GetUSBRootPath();
        QString base;
        // The preferences are tried in a fixed order: all files, then playback, then recorded
        // files. If none is set, or there are no preferences, base stays empty and so does the
        // list.
        if (preferences && preferences->GetShowAllFiles())
        {
            base = root;
        }
        else if (preferences && preferences->GetShowPlaybackFiles())
        {
            base = root + GetUSBPlaybackDirectory();
        }
        else if (preferences && preferences->GetShowRecordedFiles())
        {
            base = root + GetUSBRecordDirectory();
        }
        else
        {
            LOG_ERROR("Unhandled RefreshUSBAudioFileList");
        }
        // Kept so that SelectedUSBAudioFileChanged() can show paths relative to this folder.
        mListBaseFolder = base;
        if (!base.isEmpty())
        {
            // The file being recorded is passed as the one to leave out, so it cannot be chosen
            // for playing, renaming or deleting while it is still growing.
            const bool codecs = !QFileInfo::exists(cSystemRoot::Path(QString::fromLatin1(kRemoveCodecsMarker)));
            mFoundFiles = AudioFilesBelow(base, codecs, GetRecordingFilePath());
        }
    }
    for (const QFileInfo& file : qAsConst(mFoundFiles))
    {
        // Items are appended in the order of mFoundFiles and added to the list in step, so row n
        // of the list is mListItems[n]. The lookups by row depend on this.
        auto* item = new cUSBAudioFileListWidgetPainter(file, this);
        mListItems.append(item);
        GetFileList()->AddListItem(item);
    }
    GetFileList()->UpdateList();
    GetFilesPanel()->SetTitle(Translated(present ? "USB Audio Files" : "USB - Unplugged"), 32,
                              cStyledPanel::TITLE_TOP, Qt::AlignLeft | Qt::AlignVCenter);
}

namespace
{
// Appends the matching files of one folder and calls itself for its subfolders. The starting
// folder has depth 0 and a folder at depth kDeepestFolder is still read, so a limit of 2 would
// cover the base and two levels below it.
void AddAudioFilesOfFolder(const QString& folder, int depth, bool codecs, const QString& excluded,
                           QList<QFileInfo>& found)
{
    // Symbolic links are skipped, so a linked folder cannot send the search round in a circle.
    // Files and folders are sorted together by name without regard to case: a.wav, a folder B
    // holding x.wav, and c.wav are listed as a.wav, x.wav, c.wav.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot |
                                                                 QDir::NoSymLinks,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
    {
        if (entry.isDir())
        {
            if (depth < cUSBAudioManagerForm::kDeepestFolder)
            {
                AddAudioFilesOfFolder(entry.absoluteFilePath(), depth + 1, codecs, excluded, found);
            }
            continue;
        }
        const QString suffix = entry.suffix();
        // The suffix is the part after the last dot and is compared exactly, in lower case.
        const bool taken = suffix == QLatin1String("wav") || suffix == QLatin1String("flac") ||
                           (codecs && (suffix == QLatin1String("mp3") || suffix == QLatin1String("m4a")));
        // An empty excluded path matches no entry, so nothing is left out when no recording runs.
        if (taken && entry.absoluteFilePath() != excluded)
        {
            found.append(entry);
        }
    }
}
} // namespace

QList<QFileInfo> cUSBAudioManagerForm::AudioFilesBelow(const QString& folder, bool codecs, const QString& excluded)
{
    QList<QFileInfo> found;
    AddAudioFilesOfFolder(folder, 0, codecs, excluded, found);
    return found;
}

// A row outside the list, such as -1 for no selection, gives an empty QFileInfo. Callers recognise
// this by an empty filePath().
QFileInfo cUSBAudioManagerForm::SelectedFile() const
{
    const int row = GetFileList()->GetSelectedIndex();
    return row >= 0 && row < mListItems.size() ? mListItems[row]->GetFile() : QFileInfo();
}

void cUSBAudioManagerForm::SelectRow(int row) { GetFileList()->SetSelectedIndex(row); }

// Without a valid file the three labels keep just their captions, and both groups of buttons are
// disabled.
void cUSBAudioManagerForm::SelectedUSBAudioFileChanged()
{
    const QFileInfo file = SelectedFile();
    const bool valid = !file.filePath().isEmpty();
    QString path = Translated("Path: ");
    QString size = Translated("Size: ");
    QString modified = Translated("Last Modified: ");
    if (valid)
    {
        // Cuts off the base folder by its length: below "/usb", the file "/usb/a/b.wav" is shown
        // as "/a/b.wav".
        path += file.absoluteFilePath().mid(mListBaseFolder.length());
        // Whole kilobytes, rounded down: 2560 bytes read as 2 KB, and anything under 1024 as 0 KB.
        size += QString::number(file.size() / 1024) + " " + Translated("KB");
        // With AP in the format the hours run from 01 to 12, so 15:04:05 appears as 03:04:05PM.
        modified += file.lastModified().toString(QStringLiteral("dd.MM.yy  hh:mm:ssAP"));
    }
    GetLabel("mPlaybackFilePath")->SetText(path);
    GetLabel("mPlaybackFileSize")->SetText(size);
    GetLabel("mPlaybackDateTime")->SetText(modified);
    SetPlaybackControlsEnabled(valid);
    SetFileButtonsEnabled(valid);
}

// Starts the file of a row, or resumes it if the player already has it. A row outside the list
// changes nothing, which the forward and back buttons rely on at either end.
void cUSBAudioManagerForm::PlayFileAtIndex(int row)
{
    if (row < 0 || row >= mListItems.size())
    {
        return;
    }
    const QString path = mListItems[row]->GetFile().absoluteFilePath();
    // The player already holds this file: paused it goes on from there, stopped it is set and
    // started again, and while it is playing the press has no effect.
    if (path == mPlayer->GetCurrentSource())
    {
        if (mPlayer->GetState() == cUSBAudioPlayer::STATE_PAUSED)
        {
            mPlayer->Play();
        }
        else if (mPlayer->GetState() == cUSBAudioPlayer::STATE_STOPPED)
        {
            mPlayer->SetCurrentSource(path);
            mPlayer->Play();
        }
        return;
    }
    // Drops a file that PlaybackAboutToFinish() may have queued, which would otherwise follow this
    // one.
    mPlayer->ClearQueue();
    mPlayer->SetCurrentSource(path);
    mPlayer->Play();
    // Recorded only once a different file has been started; forward, back and automatic play count
    // from this row, wherever the selection is.
    mCurrentPlaybackIndex = row;
}

// The queue is cleared first, so it holds at most this one file. A row outside the list leaves the
// queue alone.
void cUSBAudioManagerForm::EnqueueFileAtIndex(int row)
{
    if (row >= 0 && row < mListItems.size())
    {
        mPlayer->ClearQueue();
        mPlayer->Enqueue(mListItems[row]->GetFile().absoluteFilePath());
    }
}

void cUSBAudioManagerForm::PlayButtonPressed()
{
    PlayFileAtIndex(GetFileList()->GetSelectedIndex());
    UpdateTransportButtons();
}

void cUSBAudioManagerForm::PauseButtonPressed()
{
    mPlayer->Pause();
    UpdateTransportButtons();
}

void cUSBAudioManagerForm::StopButtonPressed()
{
    mPlayer->Stop();
    UpdateTransportButtons();
}

// During playback the step counts from the playing row: from row 3 it selects and plays row 4.
// Otherwise only the selection moves, and nothing starts.
void cUSBAudioManagerForm::ForwardButtonPressed()
{
    if (mPlayer->GetState() == cUSBAudioPlayer::STATE_PLAYING)
    {
        SelectRow(mCurrentPlaybackIndex + 1);
        // mCurrentPlaybackIndex still has its old value here, as PlayFileAtIndex() updates it. On
        // the last row the call returns at once and the present file plays on.
        PlayFileAtIndex(mCurrentPlaybackIndex + 1);
    }
    else
    {
        SelectRow(GetFileList()->GetSelectedIndex() + 1);
    }
    UpdateTransportButtons();
}

void cUSBAudioManagerForm::BackButtonPressed()
{
    if (mPlayer->GetState() == cUSBAudioPlayer::STATE_PLAYING)
    {
        SelectRow(mCurrentPlaybackIndex - 1);
        // From row 0 this asks for row -1, which PlayFileAtIndex() ignores, so the first file
        // keeps playing.
        PlayFileAtIndex(mCurrentPlaybackIndex - 1);
    }
    else
    {
        SelectRow(GetFileList()->GetSelectedIndex() - 1);
    }
    UpdateTransportButtons();
}

void cUSBAudioManagerForm::Tick(qint64 milliseconds)
{
    GetLabel("mPlaybackPositionLabel")->SetText(PositionText(milliseconds));
}

// Called while the current file is still playing, so the follower is queued and not started.
// Playing the next track takes precedence over repeating; with neither set nothing is queued.
void cUSBAudioManagerForm::PlaybackAboutToFinish()
{
    const cPreferencesManager* preferences = Preferences(mHolder);
    if (preferences && preferences->GetAutoPlayNextTrack())
    {
        // Counted up here because a queued file does not pass through PlayFileAtIndex(), which
        // otherwise keeps the index.
        ++mCurrentPlaybackIndex;
        EnqueueFileAtIndex(mCurrentPlaybackIndex);
        SelectRow(GetFileList()->GetSelectedIndex() + 1);
    }
    else if (preferences && preferences->GetAutoRepeatCurrentTrack())
    {
        EnqueueFileAtIndex(mCurrentPlaybackIndex);
    }
}

// Takes the same path as the stop button, so the buttons and the position label are reset as well.
void cUSBAudioManagerForm::PlaybackFinished() { StopButtonPressed(); }

// Brings the list, the buttons and the toolbar in line with the player; the previous state is not
// needed and stays unnamed.
void cUSBAudioManagerForm::PhononStateChanged(int newState, int)
{
    emit UpdateList();
    UpdateTransportButtons();
    // The list's filter stays as it is while a file plays.
    for (int i = OPTION_SHOW_ALL; i < NUMBER_OF_OPTIONS; ++i)
    {
        // mCurrentPlaybackIndex is a row of the present list and would stand for another file in a
        // differently filtered one. Options numbered below OPTION_SHOW_ALL are not touched.
        mOptionSwitches[i]->setEnabled(newState != cUSBAudioPlayer::STATE_PLAYING);
    }
    emit PlayingUSBAudioStateChange(newState);
}

// The common check before deleting or renaming. It returns an empty QFileInfo both without a
// selection and for a file being recorded or played; in the second case it also tells the user.
QFileInfo cUSBAudioManagerForm::FileToChange()
{
    const QFileInfo file = SelectedFile();
    if (file.filePath().isEmpty())
    {
        return file;
    }
    const QString path = file.absoluteFilePath();
    if (path == GetRecordingFilePath() || path == GetPlayingFilePath())
    {
        mPopups[POPUP_IN_USE]->Display();
        return QFileInfo();
    }
    return file;
}

void cUSBAudioManagerForm::DeleteButtonPressed()
{
    const QFileInfo file = FileToChange();
    if (file.filePath().isEmpty())
    {
        return;
    }
    GetFileList()->PublicRequestDisconnection();
    // Only asks; the file is removed in ActionPopupResult() if the answer is yes.
    mPopups[POPUP_DELETE]->Display();
}

void cUSBAudioManagerForm::ReNameButtonPressed()
{
    const QFileInfo file = FileToChange();
    if (file.filePath().isEmpty())
    {
        return;
    }
    GetFileList()->PublicRequestDisconnection();
    // The name is offered without its extension, which RenameSelectedFile() puts back.
    OpenNameKeyboard(mRenameKeyboard, file.baseName());
}

// Creates a keyboard on first use and keeps it for later. The pointer is taken by reference so
// that the member itself is filled; KeyboardResult() compares it with the sender to tell the two
// keyboards apart.
void cUSBAudioManagerForm::OpenNameKeyboard(cKeyboardForm*& keyboard, const QString& text)
{
    if (!keyboard)
    {
        keyboard = new cKeyboardForm(text, PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), CHAR_SET_ALPHANUMERIC,
                                     kMaximumNameLength, this);
        keyboard->hide();
        connect(keyboard, &cKeyboardForm::KeyboardResult, this, &cUSBAudioManagerForm::KeyboardResult);
    }
    // Needed on every opening, since the text given to the constructor reaches a new keyboard
    // only.
    keyboard->SetText(text);
    keyboard->Open(kKeyboardRect, this, false);
}

// Serves both keyboards. On a positive answer the called method does the rest, and renaming closes
// its keyboard itself; here only "no action" closes the sender.
void cUSBAudioManagerForm::KeyboardResult(cKeyboardForm* source, eMessageResult result)
{
    if (source == mRenameKeyboard && result == MESSAGE_RESULT_POSITIVE)
    {
        RenameSelectedFile(source->GetText());
    }
    else if (source == mRecordKeyboard && result == MESSAGE_RESULT_POSITIVE)
    {
        RecordNameEntered(source->GetText());
    }
    else if (result == MESSAGE_RESULT_NO_ACTION)
    {
        source->Close();
    }
    UpdateTransportButtons();
}

// Turns the typed text into a file name and renames the selected file. An empty name, or a
// selection that has gone in the meantime, ends it quietly with the keyboard closed.
void cUSBAudioManagerForm::RenameSelectedFile(const QString& name)
{
    mRenameKeyboard->Close();
    const QFileInfo file = SelectedFile();
    if (name.isEmpty() || file.filePath().isEmpty())
    {
        return;
    }
    QString target = name;
    target.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Keeps the file's type: for a wav file, "my song" becomes "my_song.wav", while a text already
    // ending in ".wav" gets nothing added.
    if (QFileInfo(target).suffix() != file.suffix())
    {
        target += QLatin1Char('.') + file.suffix();
    }
    // An unchanged name is no error; without this test the rename would fail because the file
    // exists, and the popup would appear.
    if (target == file.fileName())
    {
        return;
    }
    // The new name stays a name in the file's own folder.
    const bool plainName = !target.contains(QLatin1Char('/')) && target != QLatin1String("..");
    // A name that is not plain fails before the disk is touched. QDir::rename() also fails if the
    // target exists, so another file is not overwritten.
    if (!plainName || !file.dir().rename(file.fileName(), target))
    {
        mPopups[POPUP_RENAME_ERROR]->Display();
    }
    SyncDisk();
    // Read again after a failure too, since the items hold the file details from the last reading.
    RefreshUSBAudioFileList();
}

// Receives the answers of the form's popups. For the overwrite question anything but yes stops the
// recording; of the others only a yes to deleting has an effect.
void cUSBAudioManagerForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source == mPopups.value(POPUP_OVERWRITE))
    {
        if (result == MESSAGE_RESULT_POSITIVE)
        {
            PerformRecord();
        }
        else
        {
            StopRecording();
        }
        UpdateTransportButtons();
        return;
    }
    if (source != mPopups.value(POPUP_DELETE) || result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    // Read again because the list may have changed while the popup was open, for instance when the
    // stick was pulled out. An empty result means nothing is deleted.
    const QFileInfo file = SelectedFile();
    if (!file.filePath().isEmpty() && !QFile::remove(file.absoluteFilePath()))
    {
        LOG_ERROR("Error Removing USB Audio File");
    }
    // Done whether or not the removal worked, so the list shows what is really on the stick.
    RefreshUSBAudioFileList();
    // After a deletion the old row number would stand for the file that moved up, so the selection
    // is cleared.
    SelectRow(-1);
    UpdateUSBSpace(false);
}

// Brings the form in line with the stick. Without one, playback and recording end before the list
// is emptied; with one, the folders are prepared before the list is read.
void cUSBAudioManagerForm::USBHotplugChanged(bool present)
{
    if (!present)
    {
        StopButtonPressed();
        if (IsRecording())
        {
            LOG_ERROR("USB Key removed During Record");
            StopRecording();
        }
        mRows->Get<QProgressBar>("mUSBFreeSpaceProgressBar")->setValue(0);
        SetDiskSpaceState(USB_AUDIO_DISK_SPACE_OK);
    }
    else if (const cPreferencesManager* preferences = Preferences(mHolder))
    {
        if (preferences->GetShowPlaybackFiles())
        {
            // Makes the playback folder if it is missing, so the filter has a folder to read.
            // mkpath() also succeeds when the folder is already there.
            QDir().mkpath(cFileManager::Instance()->GetUSBRootPath() + GetUSBPlaybackDirectory());
        }
    }
    RefreshUSBAudioFileList();
    UpdateTransportButtons();
    // Recording is offered only while a stick is present; the playback and file buttons depend on
    // the selection instead.
    GetButton("mStartStopRecording")->setEnabled(present);
    SelectRow(-1);
    UpdateUSBSpace(false);
}

// The USB audio page's options menu (play next, repeat, and which files the list shows) kept in the preferences,
// and the Assign keys that open the I/O screen where the USB sockets are patched.

#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioManagerForm.h"

#include "Common/Shared/FileLocations.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioPlayer.h"
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"

#include <QCoreApplication>
#include <QDir>

namespace
{
constexpr eUserPermissions kInputPatchbay = static_cast<eUserPermissions>(30);
constexpr eUserPermissions kOutputAndFXPatchbay = static_cast<eUserPermissions>(31);

struct sOptionRow
{
    const char* mLabel;
    int mX;
    int mY;
};
// Two toggles on the top row, the three show switches below.
const sOptionRow kOptionRows[cUSBAudioManagerForm::NUMBER_OF_OPTIONS] = {
    {QT_TRANSLATE_NOOP("cUSBAudioManagerForm", "Play\nNext Track"), 60, 20},
    {QT_TRANSLATE_NOOP("cUSBAudioManagerForm", "Repeat\nCurrent Track"), 180, 20},
    {QT_TRANSLATE_NOOP("cUSBAudioManagerForm", "Show\nAll Files"), 10, 100},
    {QT_TRANSLATE_NOOP("cUSBAudioManagerForm", "Show\nPlayback Files"), 120, 100},
    {QT_TRANSLATE_NOOP("cUSBAudioManagerForm", "Show\nRecorded Files"), 230, 100},
};

cPreferencesManager* Preferences(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetPreferencesManager() : nullptr;
}

// The I/O screen's "Surface" tab, where the USB sockets are patched.
void OpenSocketPatching(cOruUIManagerHolder* holder)
{
    if (!holder)
    {
        return;
    }
    holder->PressTFTSwitch(TFT_SWITCH_IO);
    if (auto* dialog = qobject_cast<cFormWindow*>(holder->GetUserInterfaceDialog()))
    {
        dialog->SetScreenState(SCREEN_STATE_SURFACE_EXP);
    }
}
} // namespace

void cUSBAudioManagerForm::BuildOptionsMenu()
{
    mOptionsMenu = new cSouthToolbarContextMenu(340, 200, this);
    mOptionsMenu->setObjectName(QStringLiteral("USBAudioOptions"));
    mOptionsMenu->SetHelpTag(QStringLiteral("USBAudioOptions"));
    SetContextMenuLabel(cUICommonTr::tr("OPTIONS", "Context menu label"));
    QWidget* panel = mOptionsMenu->GetStyledPanel();
    mShowGroup = new cRadioButtonContainer(this);
    for (int i = 0; i < NUMBER_OF_OPTIONS; ++i)
    {
        auto* button = new cSwitchWidget(panel);
        button->SetStyle(BUTTON_STYLE);
        button->setFixedSize(60, 35);
        auto* component = new cLabeledComponent(panel);
        component->Setup(QCoreApplication::translate("cUSBAudioManagerForm", kOptionRows[i].mLabel),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE), button, 0, 2);
        component->setGeometry(kOptionRows[i].mX, kOptionRows[i].mY, 100, 75);
        mOptionSwitches[i] = button;
        if (i >= OPTION_SHOW_ALL)
        {
            mShowGroup->AddButton(button);
        }
    }
    // The switches take the stored flags before their handlers listen.
    PreferencesChanged();
    if (cPreferencesManager* preferences = Preferences(mHolder))
    {
        connect(preferences, &cPreferencesManager::USBAudioTrackPrefChange, this,
                &cUSBAudioManagerForm::PreferencesChanged);
    }
    connect(mOptionSwitches[OPTION_PLAY_NEXT], &cSwitchWidget::StateChangedSignal, this,
            &cUSBAudioManagerForm::AutoPlayNextTrackChanged);
    connect(mOptionSwitches[OPTION_REPEAT], &cSwitchWidget::StateChangedSignal, this,
            &cUSBAudioManagerForm::AutoRepeatCurrentTrackSwitchChanged);
    connect(mShowGroup, QOverload<cSwitchWidget*>::of(&cRadioButtonContainer::UserButtonSelection), this,
            &cUSBAudioManagerForm::SelectedDisplayButtonChanged);
    SetSouthToolbarContextMenu(mOptionsMenu);

    // The Assign keys open the patching screens, which need their permissions.
    mAssignCovers[0] = new cPermissionBlockingWidget(GetButton("mPlaybackSocketAssignButton"), this, kInputPatchbay);
    mAssignCovers[1] =
        new cPermissionBlockingWidget(GetButton("mRecordSocketAssignButton"), this, kOutputAndFXPatchbay);
    connect(GetButton("mPlaybackSocketAssignButton"), &cSwitchWidget::Released, this,
            &cUSBAudioManagerForm::PlaybackAssignPressed);
    connect(GetButton("mRecordSocketAssignButton"), &cSwitchWidget::Released, this,
            &cUSBAudioManagerForm::RecordAssignPressed);
}

void cUSBAudioManagerForm::AutoPlayNextTrackChanged(UBYTE state)
{
    if (cPreferencesManager* preferences = Preferences(mHolder))
    {
        preferences->SetAutoPlayNextTrack(state != 0);
    }
    if (state != 0)
    {
        mOptionSwitches[OPTION_REPEAT]->SetState(0);
    }
    else
    {
        mPlayer->ClearQueue();
    }
}

void cUSBAudioManagerForm::AutoRepeatCurrentTrackSwitchChanged(UBYTE state)
{
    if (cPreferencesManager* preferences = Preferences(mHolder))
    {
        preferences->SetAutoRepeatCurrentTrack(state != 0);
    }
    if (state != 0)
    {
        mOptionSwitches[OPTION_PLAY_NEXT]->SetState(0);
    }
}

void cUSBAudioManagerForm::SelectedDisplayButtonChanged(cSwitchWidget* button)
{
    cPreferencesManager* preferences = Preferences(mHolder);
    if (!preferences)
    {
        return;
    }
    const bool all = button == mOptionSwitches[OPTION_SHOW_ALL];
    const bool playback = button == mOptionSwitches[OPTION_SHOW_PLAYBACK];
    const bool recorded = button == mOptionSwitches[OPTION_SHOW_RECORDED];
    preferences->SetShowAllFiles(all);
    preferences->SetShowPlaybackFiles(playback);
    preferences->SetShowRecordedFiles(recorded);
    const QString folder = cFileManager::Instance()->GetUSBRootPath() + GetUSBPlaybackDirectory();
    if (playback && !QDir(folder).exists())
    {
        QDir().mkpath(folder);
        SyncDisk();
    }
    RefreshUSBAudioFileList();
    SelectRow(mCurrentPlaybackIndex - 1);
}

void cUSBAudioManagerForm::PreferencesChanged()
{
    const cPreferencesManager* preferences = Preferences(mHolder);
    if (!preferences)
    {
        return;
    }
    mOptionSwitches[OPTION_PLAY_NEXT]->SetState(preferences->GetAutoPlayNextTrack() ? 1 : 0);
    mOptionSwitches[OPTION_REPEAT]->SetState(preferences->GetAutoRepeatCurrentTrack() ? 1 : 0);
    const bool shown[] = {preferences->GetShowAllFiles(), preferences->GetShowPlaybackFiles(),
                          preferences->GetShowRecordedFiles()};
    for (int i = 0; i < 3; ++i)
    {
        if (shown[i])
        {
            mShowGroup->SetSelectedButton(mOptionSwitches[OPTION_SHOW_ALL + i]);
        }
    }
}

void cUSBAudioManagerForm::PlaybackAssignPressed() { OpenSocketPatching(mHolder); }

void cUSBAudioManagerForm::RecordAssignPressed() { OpenSocketPatching(mHolder); }

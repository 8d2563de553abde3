#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Common/Storage/PreferencesManager.h"
#include "Oru-Core/Common/Storage/ScenePlaylistManager.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Services/BlockingPermissions.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Common/Model/PatchIntermediate.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/TouchScreen/Scenes/EmbeddedPatchRecallForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextEdit>

namespace
{
using namespace FormRow;

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr int kListStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
const QRect kKeyboardRect(QPoint(40, 155), QPoint(773, 481));
constexpr eUserPermissions kSceneEdit = static_cast<eUserPermissions>(33);
constexpr eUserPermissions kSceneStore = static_cast<eUserPermissions>(34);
constexpr eUserPermissions kSceneRecall = static_cast<eUserPermissions>(35);
constexpr UWORD kCrossfadeMaximum = 5120;
// The action buttons light while pressed and spring back.
constexpr UWORD kAction = FORM_ROW_MOMENTARY;

const QString kEditLook = QStringLiteral("color: rgb(230, 230, 230); background-color: rgb(28, 28, 28); "
                                         "border: 1px solid rgb(110, 110, 110); border-radius: 4px; padding: 2px 6px;");

QWidget* MakeNameEdit(QWidget* parent, const sFormRow&)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMaxLength(cScenesForm::kNameLength);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFont(*SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE)->mFontEntry->mFont);
    edit->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(kEditLook));
    return edit;
}

QWidget* MakeDescriptionEdit(QWidget* parent, const sFormRow&)
{
    auto* edit = new QTextEdit(parent);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setTextInteractionFlags(Qt::NoTextInteraction);
    edit->setFont(*SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE)->mFontEntry->mFont);
    edit->setStyleSheet(QStringLiteral("QTextEdit { %1 }").arg(kEditLook));
    return edit;
}

QWidget* MakeCrossfadeValue(QWidget* parent, const sFormRow&)
{
    auto* value = new cValueWidget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE),
                                   cValueWidget::LAYOUT_VALUE_BAR, parent);
    value->setFixedSize(100, 44);
    return value;
}

// The next scene's crossfade: 0 to 5120 in 1/256 s, shown in seconds with one decimal.
constexpr sFormRowBinding kCrossfadeBinding = {FORM_DRIVER_LINEAR,
                                               "Scene Cross Fade TextField",
                                               cPatchIntermediate::kObjectName,
                                               cPatchIntermediate::P_NEXT_CROSSFADE,
                                               FORM_LINK_BOTH_WAYS,
                                               false,
                                               {39, 1, 0},
                                               0,
                                               kCrossfadeMaximum,
                                               0,
                                               0};

const sFormRow kRows[] = {
    Panel("mListPanel", nullptr, 0, 0, 0, 0, 3),
    Switch("mAllScenesButton", "mListPanel", 10, 10, 155, 36, BUTTON_STYLE, "All Scenes"),
    Switch("mCurrentPlaylistButton", "mListPanel", 175, 10, 155, 36, BUTTON_STYLE, "Current Cue List"),
    List("mSceneList", "mListPanel", 10, 56, 320, 444, kListStyle),
    Panel("mControlsPanel", nullptr, 0, 0, 0, 0, 3),
    Text("mNameLabel", "mControlsPanel", 15, 8, 120, 28, kLabelStyle, "Name", FORM_ROW_ALIGN_LEFT),
    Made("mNameEdit", "mControlsPanel", 15, 36, 265, 40, MakeNameEdit),
    {"mCrossFade", FORM_ROW_LABELLED, "mControlsPanel", 300, 8, 120, 70, kLabelStyle, "Crossfade Time", nullptr, 0,
     {}, nullptr},
    {"mCrossFadeValue", FORM_ROW_MADE, "mCrossFade", 0, 0, 0, 0, 0, nullptr, nullptr, 0, kCrossfadeBinding,
     MakeCrossfadeValue},
    Text("mDescriptionLabel", "mControlsPanel", 15, 84, 120, 28, kLabelStyle, "Description", FORM_ROW_ALIGN_LEFT),
    Made("mDescriptionEdit", "mControlsPanel", 15, 112, 405, 110, MakeDescriptionEdit),
    Panel("mRecallControlsPanel", "mControlsPanel", 15, 234, 200, 180, 8),
    Switch("mRecallButton", "mRecallControlsPanel", 10, 48, 180, 36, LED_GREEN_STYLE, "Recall", kAction),
    Image("mRecallIcon", "mRecallButton", 6, 8, 20, 20, ":/Icons/GreenDisc.png"),
    Switch("mRecallSafesButton", "mRecallControlsPanel", 10, 92, 180, 36, LED_BLUE_STYLE, "Recall Filter", kAction),
    Image("mEditIcon", "mRecallSafesButton", 6, 8, 20, 20, ":/Icons/Edit.png"),
    Made("mCopyPasteFrame", "mRecallControlsPanel", 10, 136, 180, 36, MakePlainWidget),
    Switch("mCopyButton", "mCopyPasteFrame", 0, 0, 87, 36, LED_GREY_STYLE, "Copy", kAction),
    Switch("mPasteButton", "mCopyPasteFrame", 93, 0, 87, 36, LED_GREY_STYLE, "Paste", kAction),
    Panel("mModifyControlPanel", "mControlsPanel", 220, 234, 200, 180, 8),
    Made("mModifyControlsPanel", "mModifyControlPanel", 10, 48, 180, 80, MakePlainWidget),
    Switch("mStoreButton", "mModifyControlsPanel", 0, 0, 180, 36, LED_AMBER_STYLE, "Store", kAction),
    Image("mStoreIcon", "mStoreButton", 6, 8, 20, 20, ":/Icons/Store.png"),
    Switch("mDeleteButton", "mModifyControlsPanel", 0, 44, 180, 36, LED_RED_STYLE, "Delete", kAction),
    Image("mDeleteIcon", "mDeleteButton", 6, 8, 20, 20, ":/Icons/Delete.png"),
    Made("mEmbeddedPatchRecallControlsPanel", "mControlsPanel", 15, 426, 405, 40, MakePlainWidget),
    Switch("mEmbeddedPatchRecallButton", "mEmbeddedPatchRecallControlsPanel", 0, 0, 200, 36, LED_GREEN_STYLE,
           "Embedded Recall", kAction),
    Image("mEmbeddedPatchRecallIcon", "mEmbeddedPatchRecallButton", 6, 8, 20, 20, ":/Icons/Embedded_Recall.png"),
};
const sFormRowTable kTable = Table("Scene Manager", "cScenesForm", kRows);

// The buttons the controls' switch enables, and their icons.
const char* const kActionButtons[] = {"mRecallButton", "mStoreButton", "mRecallSafesButton", "mDeleteButton",
                                      "mCopyButton", "mPasteButton", "mEmbeddedPatchRecallButton"};
const char* const kActionIcons[] = {"mDeleteIcon", "mStoreIcon", "mEditIcon", "mRecallIcon",
                                    "mEmbeddedPatchRecallIcon"};

struct sGuard
{
    const char* mRow;
    eUserPermissions mPermission;
};
const sGuard kGuards[] = {
    {"mNameEdit", kSceneEdit},     {"mDescriptionEdit", kSceneEdit},
    {"mRecallSafesButton", kSceneEdit}, {"mDeleteButton", kSceneEdit},
    {"mCopyButton", kSceneEdit},   {"mPasteButton", kSceneEdit},
    {"mEmbeddedPatchRecallButton", kSceneEdit}, {"mCrossFade", kSceneEdit},
    {"mStoreButton", kSceneStore}, {"mRecallButton", kSceneRecall},
};

struct sQuestion
{
    const char* mTitle;
    const char* mMessage;
};
const sQuestion kQuestions[cScenesForm::NUMBER_OF_ACTIONS] = {
    {"Delete Scene?", "Delete scene %1.\nContinue?"},
    {"Recall Scene?", "Recall scene %1.\nContinue?"},
    {"Store Scene?", "Store scene %1.\nContinue?"},
    {"Paste Scene?", "Paste over scene %1.\nContinue?"},
};

// The right each action needs, by action.
const eUserPermissions kActionRights[cScenesForm::NUMBER_OF_ACTIONS] = {kSceneEdit, kSceneRecall, kSceneStore,
                                                                         kSceneEdit};

// Asked as a change is applied: the user who asked for it may have gone, or lost the right, since.
bool MayApply(eUserPermissions right, const char* what)
{
    if (cBlockingPermissions::CurrentUserHasPermission(right))
    {
        return true;
    }
    LOG_ERROR("Scene %s refused: the logged-in user lacks permission %d", what, static_cast<int>(right));
    return false;
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("cScenesForm", text);
}

bool IsScene(UWORD scene)
{
    return scene >= 1 && scene <= cScenesForm::kScenes;
}
} // namespace

cScenesForm::cScenesForm(cScenePlaylistManager* cueLists, QWidget* parent)
    : cFormBase(parent)
    , mCueLists(cueLists)
{
    setObjectName(QStringLiteral("cScenesForm"));
    SetHelpTag(QStringLiteral("SceneManager"));
    resize(780, 500);
    for (int index = 0; index < kScenes; ++index)
    {
        mSceneItems[index] = new cSceneListWidgetPainter(static_cast<UWORD>(index), nullptr);
    }
    RebuildCueListItems();
    BuildWidgets();
    BuildOptionsMenu();
    ConnectSignals();
    cPatchIntermediate* scenes = Scenes();
    const bool cueList = scenes && scenes->GetSelectedPlaylist() == cPatchIntermediate::PLAYLIST_CUE_LIST;
    mListSelector->SetSelectedButton(GetButton(cueList ? "mCurrentPlaylistButton" : "mAllScenesButton"));
    if (cueList)
    {
        CueListSelected();
    }
    else
    {
        AllScenesListSelected();
    }
    BuildBlockers();
}

cScenesForm::~cScenesForm()
{
    if (cListboxWidget* list = GetSceneList())
    {
        list->RemoveAllItems();
    }
    qDeleteAll(mSceneItems);
    qDeleteAll(mCueItems);
}

cPatchIntermediate* cScenesForm::Scenes()
{
    const cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    return holder ? holder->GetPatchIntermediate() : nullptr;
}

void cScenesForm::BuildWidgets()
{
    sFormRowContext context = sFormRowContext::OnShell();
    mRows = new cFormRows(kTable, this, context);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* listPanel = mRows->Widget("mListPanel");
    listPanel->setMinimumWidth(340);
    layout->addWidget(listPanel, 0);
    layout->addWidget(mRows->Widget("mControlsPanel"), 1);

    for (const char* panel : {"mRecallControlsPanel", "mModifyControlPanel"})
    {
        const char* title = panel == QByteArray("mRecallControlsPanel") ? "Recall" : "Modify";
        mRows->Get<cStyledPanel>(panel)->SetTitle(Translated(title), 40, cStyledPanel::TITLE_TOP,
                                                  Qt::AlignHCenter | Qt::AlignVCenter);
    }
    GetNameEdit()->installEventFilter(this);
    GetDescriptionEdit()->viewport()->installEventFilter(this);
    GetDescriptionEdit()->installEventFilter(this);
    mCrossfadeDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mCrossFadeValue"));

    mKeyboard = new cKeyboardForm(QString(), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), CHAR_SET_ASCII, 32767,
                                  this);
    mKeyboard->hide();

    mListSelector = new cRadioButtonContainer(this);
    mListSelector->AddButton(GetButton("mAllScenesButton"));
    mListSelector->AddButton(GetButton("mCurrentPlaylistButton"));
    mSceneListDriver = new cListboxControlDriverWrapper(GetSceneList(), "Scenes List", context.mManager,
                                                        cListboxControlDriverWrapper::KIND_DELTA);

    mRecallFilterForm =
        new cSceneSafesForm("Recall Filters Net Object", ObjectName(OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER),
                            cSceneSafesForm::DISPLAY_RECALL_FILTER, this);
    mRecallFilterForm->setGeometry(rect());
    AddSubForm(mRecallFilterForm);
    mRecallFilterForm->hide();
}

void cScenesForm::BuildOptionsMenu()
{
    mOptionsMenu = new cSouthToolbarContextMenu(150, 150, this);
    mOptionsMenu->SetTitle(Translated("OPTIONS"));
    mOptionsMenu->SetHelpTag(QStringLiteral("SceneManager"));
    SetContextMenuLabel(cUICommonTr::tr("OPTIONS", "Context menu label"));
    mConfirmationSwitch = new cSwitchWidget(mOptionsMenu->GetStyledPanel());
    mConfirmationSwitch->setObjectName(QStringLiteral("mSceneEditingConfirmationSwitch"));
    mConfirmationSwitch->SetStyle(ROUNDED_BLUE_STYLE);
    mConfirmationSwitch->SetNumberOfStates(2);
    LabelSwitch(mConfirmationSwitch, Translated("Scene Editing\nConfirmation"));
    mConfirmationSwitch->setGeometry(15, 58, 120, 50);
    const cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    cPreferencesManager* preferences = holder ? holder->GetPreferencesManager() : nullptr;
    mConfirmationSwitch->SetState(preferences && preferences->GetSceneEditingConifmration() ? 1 : 0);
    SetSouthToolbarContextMenu(mOptionsMenu);
    SetContextMenuRight(kSceneEdit);
    SetSouthToolbarContextMenuEnabled(true);
}

void cScenesForm::BuildBlockers()
{
    for (const sGuard& guard : kGuards)
    {
        mBlockers.append(new cPermissionBlockingWidget(mRows->Widget(guard.mRow), this, guard.mPermission));
    }
    const cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
    if (profiles)
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cScenesForm::PermissionChanged);
    }
    for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
    {
        const auto which = static_cast<eUserPermissions>(permission);
        PermissionChanged(profiles && profiles->CurrentUserHasPermission(which), which);
    }
}

void cScenesForm::ConnectSignals()
{
    connect(mKeyboard, &cKeyboardForm::KeyboardResult, this, &cScenesForm::KeyboardResult);
    connect(GetButton("mRecallButton"), &cSwitchWidget::Released, this, &cScenesForm::RecallButtonPressed);
    connect(GetButton("mDeleteButton"), &cSwitchWidget::Released, this, &cScenesForm::DeleteButtonPressed);
    connect(GetButton("mStoreButton"), &cSwitchWidget::Released, this, &cScenesForm::StoreButtonPressed);
    connect(GetButton("mCopyButton"), &cSwitchWidget::Released, this, &cScenesForm::CopyButtonPressed);
    connect(GetButton("mPasteButton"), &cSwitchWidget::Released, this, &cScenesForm::PasteButtonPressed);
    connect(GetButton("mEmbeddedPatchRecallButton"), &cSwitchWidget::Released, this,
            &cScenesForm::EmbeddedPatchRecallButtonPressed);
    connect(GetButton("mRecallSafesButton"), &cSwitchWidget::Released, this, &cScenesForm::RecallSafesPressed,
            Qt::QueuedConnection);
    connect(mListSelector, QOverload<cSwitchWidget*>::of(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cScenesForm::SelectedListChanged);
    connect(GetSceneList(), &cListboxWidget::SelectedItemChanged, this, &cScenesForm::SelectedSceneChanged);
    connect(mRecallFilterForm, &cSceneSafesForm::RequestToClose, this, &cScenesForm::RecallSafesClosing);
    if (mCueLists)
    {
        connect(mCueLists, &cScenePlaylistManager::PlaylistChanged, this, &cScenesForm::PlaylistChanged);
    }
    if (cPatchIntermediate* scenes = Scenes())
    {
        connect(scenes, &cPatchIntermediate::PatchNameChanged, this, &cScenesForm::PatchNameChanged,
                Qt::QueuedConnection);
        connect(scenes, &cPatchIntermediate::PatchDescriptionChanged, this, &cScenesForm::PatchDescriptionChanged,
                Qt::QueuedConnection);
        // Moves made on the dispatch thread (the surface's keys) arrive queued; the page's own at once.
        connect(scenes, &cPatchIntermediate::NextPatchIndexChanged, this, &cScenesForm::NextPatchIndexChanged,
                Qt::AutoConnection);
    }
    cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this, &cScenesForm::MixerConfigurationChanged);
    }
    if (cPreferencesManager* preferences = holder ? holder->GetPreferencesManager() : nullptr)
    {
        connect(preferences, &cPreferencesManager::SceneEditingConifmrationChange, this,
                &cScenesForm::SceneEditingConifmrationChange);
        connect(mConfirmationSwitch, &cSwitchWidget::StateChangedSignal, this,
                &cScenesForm::SceneEditingConfirmationSwitched);
    }
}

// Widgets.

cListboxWidget* cScenesForm::GetSceneList() const
{
    return mRows ? mRows->Get<cListboxWidget>("mSceneList") : nullptr;
}

cSwitchWidget* cScenesForm::GetButton(const char* name) const
{
    return mRows->Get<cSwitchWidget>(name);
}

QLineEdit* cScenesForm::GetNameEdit() const
{
    return mRows->Get<QLineEdit>("mNameEdit");
}

QTextEdit* cScenesForm::GetDescriptionEdit() const
{
    return mRows->Get<QTextEdit>("mDescriptionEdit");
}

cPermissionBlockingWidget* cScenesForm::GetBlocker(const char* name) const
{
    for (int i = 0; i < mBlockers.size(); ++i)
    {
        if (QByteArray(kGuards[i].mRow) == name)
        {
            return mBlockers[i];
        }
    }
    return nullptr;
}

// The list.

cSceneListWidgetPainter* cScenesForm::SelectedItem() const
{
    cListboxWidget* list = GetSceneList();
    const int row = list->GetSelectedIndex();
    return list->IsValidIndex(row) ? dynamic_cast<cSceneListWidgetPainter*>(list->GetItems().value(row)) : nullptr;
}

bool cScenesForm::ShowsSelected(UWORD scene) const
{
    const cSceneListWidgetPainter* item = SelectedItem();
    return mControlsEnabled && item && item->GetIndex() + 1 == scene;
}

UWORD cScenesForm::GetSelectedScene() const
{
    const cSceneListWidgetPainter* item = SelectedItem();
    if (!item)
    {
        LOG_ERROR("No Scene Selected");
        return kNoScene;
    }
    return static_cast<UWORD>(item->GetIndex() + 1);
}

bool cScenesForm::IsCueListShown() const
{
    return mListSelector && mListSelector->GetSelectedButton() == GetButton("mCurrentPlaylistButton");
}

void cScenesForm::RebuildCueListItems()
{
    qDeleteAll(mCueItems);
    mCueItems.fill(nullptr);
    mCueRowOfPosition.fill(0);
    if (!mCueLists)
    {
        return;
    }
    UWORD row = 0;
    const std::array<UWORD, cScenePlaylistManager::kEntries>& entries = mCueLists->Entries();
    for (int position = 0; position < kScenes; ++position)
    {
        if (entries[position] != cScenePlaylistManager::kEmpty && entries[position] < kScenes)
        {
            mCueItems[position] = new cSceneListWidgetPainter(entries[position], nullptr);
            mCueRowOfPosition[position] = row++;
        }
    }
}

void cScenesForm::AllScenesListSelected()
{
    cListboxWidget* list = GetSceneList();
    list->RemoveAllItems();
    for (cSceneListWidgetPainter* item : mSceneItems)
    {
        list->AddListItem(item);
    }
    list->UpdateList();
    if (cPatchIntermediate* scenes = Scenes())
    {
        NextPatchIndexChanged(scenes->GetNextPatchIndex());
    }
    SetControlsEnabled(true);
}

void cScenesForm::CueListSelected()
{
    cListboxWidget* list = GetSceneList();
    list->RemoveAllItems();
    for (cSceneListWidgetPainter* item : mCueItems)
    {
        if (item)
        {
            list->AddListItem(item);
        }
    }
    list->UpdateList();
    const bool filled = list->GetItemCount() > 0;
    if (filled)
    {
        if (cPatchIntermediate* scenes = Scenes())
        {
            NextPatchIndexChanged(scenes->GetNextPatchIndex());
        }
    }
    SetControlsEnabled(filled);
}

void cScenesForm::PlaylistChanged()
{
    if (!IsCueListShown())
    {
        RebuildCueListItems();
        return;
    }
    // The old items leave the list before they are deleted.
    GetSceneList()->RemoveAllItems();
    RebuildCueListItems();
    CueListSelected();
}

void cScenesForm::SelectedListChanged(cSwitchWidget* Button)
{
    cPatchIntermediate* scenes = Scenes();
    if (Button == GetButton("mAllScenesButton"))
    {
        if (scenes)
        {
            scenes->SelectPlaylist(cPatchIntermediate::PLAYLIST_ALL_SCENES);
        }
        AllScenesListSelected();
    }
    else if (Button == GetButton("mCurrentPlaylistButton"))
    {
        if (scenes)
        {
            scenes->SelectPlaylist(cPatchIntermediate::PLAYLIST_CUE_LIST);
        }
        CueListSelected();
    }
}

void cScenesForm::NextPatchIndexChanged(UWORD PatchIndex)
{
    if (PatchIndex >= kScenes)
    {
        return;
    }
    const int row = IsCueListShown() ? mCueRowOfPosition[PatchIndex] : PatchIndex;
    GetSceneList()->SetSelectedIndex(row);
}

void cScenesForm::SelectedSceneChanged(bool Changed)
{
    if (!Changed)
    {
        return;
    }
    const UWORD scene = GetSelectedScene();
    if (scene > kScenes)
    {
        LOG_ERROR("SelectedSceneChanged Invalid Index: %d", scene);
        return;
    }
    cPatchIntermediate* scenes = Scenes();
    if (!scenes)
    {
        return;
    }
    GetNameEdit()->setText(scenes->GetPatchName(scene));
    GetDescriptionEdit()->setPlainText(scenes->GetPatchDescription(scene));
    const int row = GetSceneList()->GetSelectedIndex();
    if (!IsCueListShown())
    {
        scenes->SetNextPatchIndex(static_cast<UWORD>(row));
        return;
    }
    for (int position = 0; position < kScenes; ++position)
    {
        if (mCueItems[position] && mCueRowOfPosition[position] == row)
        {
            scenes->SetNextPatchIndex(static_cast<UWORD>(position));
            return;
        }
    }
}

void cScenesForm::PatchNameChanged(UWORD PatchNumber)
{
    cPatchIntermediate* scenes = Scenes();
    if (scenes && ShowsSelected(PatchNumber))
    {
        GetNameEdit()->setText(scenes->GetPatchName(PatchNumber));
    }
    GetSceneList()->update();
}

void cScenesForm::PatchDescriptionChanged(UWORD PatchNumber)
{
    cPatchIntermediate* scenes = Scenes();
    if (scenes && ShowsSelected(PatchNumber))
    {
        GetDescriptionEdit()->setPlainText(scenes->GetPatchDescription(PatchNumber));
    }
}

void cScenesForm::SetControlsEnabled(bool enabled)
{
    if (enabled == mControlsEnabled)
    {
        return;
    }
    mControlsEnabled = enabled;
    for (const char* button : kActionButtons)
    {
        GetButton(button)->setEnabled(enabled);
    }
    for (const char* icon : kActionIcons)
    {
        mRows->Widget(icon)->setVisible(enabled);
    }
    if (!enabled)
    {
        GetNameEdit()->clear();
        GetDescriptionEdit()->clear();
    }
}

// The rotary.

void cScenesForm::DetachList()
{
    GetSceneList()->PublicRequestDisconnection();
}

void cScenesForm::AttachList()
{
    GetSceneList()->PublicRequestConnection();
}

void cScenesForm::FormShown()
{
    if (!mFilterPanelShown && !mEmbeddedRecallShown)
    {
        AttachList();
    }
    cFormBase::FormShown();
}

// Actions.

bool cScenesForm::ConfirmationWanted() const
{
    const cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    const cPreferencesManager* preferences = holder ? holder->GetPreferencesManager() : nullptr;
    return preferences && preferences->GetSceneEditingConifmration();
}

void cScenesForm::Ask(eAction action, UWORD scene, bool confirm)
{
    // Without a selected scene no action may change any scene.
    if (!IsScene(scene))
    {
        return;
    }
    if (!confirm)
    {
        Perform(action, scene);
        return;
    }
    delete mPopups[action];
    mPopups[action] = PopupRows::MakeOne(this, Translated(kQuestions[action].mTitle),
                                         Translated(kQuestions[action].mMessage).arg(scene), POPUP_BUTTONS_YES_NO,
                                         POPUP_ICON_QUESTION);
    DetachList();
    mPopups[action]->Display();
}

void cScenesForm::Perform(eAction action, UWORD scene)
{
    cPatchIntermediate* scenes = Scenes();
    if (!scenes || !IsScene(scene) || action >= NUMBER_OF_ACTIONS || !MayApply(kActionRights[action], "action"))
    {
        return;
    }
    switch (action)
    {
    case ACTION_RECALL:
        scenes->RecallPatch(scene);
        break;
    case ACTION_STORE:
        // The scene keeps the recall filter it had: the filter page's manager holds that scene's filter first.
        scenes->RecallFilterPageForceLoadFilter(scene);
        scenes->StorePatch(scene);
        break;
    case ACTION_PASTE:
        scenes->PastePatch(scene);
        break;
    case ACTION_DELETE:
        scenes->DeletePatch(scene);
        break;
    case NUMBER_OF_ACTIONS:
        break;
    }
}

void cScenesForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    for (int action = 0; action < NUMBER_OF_ACTIONS; ++action)
    {
        if (source && source == mPopups[action])
        {
            if (result == MESSAGE_RESULT_POSITIVE)
            {
                Perform(static_cast<eAction>(action), GetSelectedScene());
            }
            AttachList();
            return;
        }
    }
}

void cScenesForm::RecallButtonPressed()
{
    Ask(ACTION_RECALL, GetSelectedScene(), ConfirmationWanted());
}

void cScenesForm::StoreButtonPressed()
{
    Ask(ACTION_STORE, GetSelectedScene(), ConfirmationWanted());
}

void cScenesForm::PasteButtonPressed()
{
    Ask(ACTION_PASTE, GetSelectedScene(), ConfirmationWanted());
}

void cScenesForm::DeleteButtonPressed()
{
    Ask(ACTION_DELETE, GetSelectedScene(), true);
}

void cScenesForm::CopyButtonPressed()
{
    const UWORD scene = GetSelectedScene();
    cPatchIntermediate* scenes = Scenes();
    if (scenes && IsScene(scene) && MayApply(kSceneEdit, "copy"))
    {
        scenes->CopyPatch(scene);
    }
}

// Name and description.

void cScenesForm::OpenKeyboard(eKeyboardPurpose purpose)
{
    const UWORD scene = mControlsEnabled ? GetSelectedScene() : kNoScene;
    cPatchIntermediate* scenes = Scenes();
    if (!scenes || !IsScene(scene) || mKeyboard->IsOpen())
    {
        return;
    }
    DetachList();
    mKeyboardPurpose = purpose;
    const bool name = purpose == KEYBOARD_NAME;
    mKeyboard->SetMaxLength(name ? kNameLength : kDescriptionLength);
    mKeyboard->SetText(name ? scenes->GetPatchName(scene) : scenes->GetPatchDescription(scene));
    mKeyboard->Open(kKeyboardRect, this, false);
}

void cScenesForm::NameButtonPressed()
{
    OpenKeyboard(KEYBOARD_NAME);
}

void cScenesForm::DescriptionButtonPressed()
{
    OpenKeyboard(KEYBOARD_DESCRIPTION);
}

void cScenesForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    if (Source != mKeyboard)
    {
        return;
    }
    const UWORD scene = GetSelectedScene();
    cPatchIntermediate* scenes = Scenes();
    if (Result == MESSAGE_RESULT_POSITIVE && scenes && IsScene(scene) && MayApply(kSceneEdit, "edit"))
    {
        const QString text = mKeyboard->GetText();
        if (mKeyboardPurpose == KEYBOARD_NAME)
        {
            scenes->SetPatchName(scene, text);
            GetNameEdit()->setText(text);
        }
        else if (mKeyboardPurpose == KEYBOARD_DESCRIPTION)
        {
            scenes->SetPatchDescription(scene, text);
            GetDescriptionEdit()->setPlainText(text);
        }
    }
    if (mKeyboard->IsOpen())
    {
        mKeyboard->Close();
    }
    AttachList();
}

bool cScenesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && mControlsEnabled)
    {
        if (watched == GetNameEdit())
        {
            NameButtonPressed();
            return true;
        }
        if (watched == GetDescriptionEdit() || watched == GetDescriptionEdit()->viewport())
        {
            DescriptionButtonPressed();
            return true;
        }
    }
    return cFormBase::eventFilter(watched, event);
}

// The recall filter panel and the embedded recalls.

void cScenesForm::RecallSafesPressed()
{
    const UWORD scene = GetSelectedScene();
    if (!IsScene(scene))
    {
        return;
    }
    mRows->Widget("mListPanel")->hide();
    mRows->Widget("mControlsPanel")->hide();
    if (cExternalControllerManagerBase* manager = cFormShell::GetExternalControllerManager())
    {
        manager->DisconnectCurrentWidget();
    }
    mRecallFilterForm->ShowRecallFilter(scene);
    mRecallFilterForm->setGeometry(rect());
    mRecallFilterForm->show();
    mRecallFilterForm->raise();
    SetHelpSubTag(QStringLiteral("RecallFilter"));
    mFilterPanelShown = true;
}

void cScenesForm::RecallSafesClosing()
{
    if (cExternalControllerManagerBase* manager = cFormShell::GetExternalControllerManager())
    {
        manager->DisconnectCurrentWidget();
    }
    mRecallFilterForm->hide();
    SetHelpSubTag(QString());
    mFilterPanelShown = false;
    mRows->Widget("mListPanel")->show();
    mRows->Widget("mControlsPanel")->show();
}

void cScenesForm::MixerConfigurationChanged()
{
    if (mFilterPanelShown)
    {
        RecallSafesClosing();
    }
}

void cScenesForm::EmbeddedPatchRecallButtonPressed()
{
    const UWORD scene = GetSelectedScene();
    if (!IsScene(scene))
    {
        return;
    }
    // One embedded recall page, made on first use with this page as its parent.
    if (!mEmbeddedRecallForm)
    {
        mEmbeddedRecallForm = new cEmbeddedPatchRecallForm(this);
        connect(mEmbeddedRecallForm, &cEmbeddedPatchRecallForm::DisplayingState, this,
                &cScenesForm::EmbeddedPatchRecallFormState);
    }
    mEmbeddedRecallForm->SetScene(scene);
    mEmbeddedRecallForm->Display();
    emit EmbeddedRecallRequested(scene);
}

void cScenesForm::EmbeddedPatchRecallFormState(bool Displaying)
{
    mEmbeddedRecallShown = Displaying;
    SetHelpSubTag(Displaying ? QStringLiteral("EmbeddedPatchRecall") : QString());
}

// Preferences and permissions.

void cScenesForm::SceneEditingConifmrationChange(UBYTE Value)
{
    mConfirmationSwitch->SetState(Value ? 1 : 0);
}

void cScenesForm::SceneEditingConfirmationSwitched(UBYTE Value)
{
    const cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    cPreferencesManager* preferences = holder ? holder->GetPreferencesManager() : nullptr;
    // The preference's own change comes back through the switch: nothing to store.
    if (!preferences || (Value != 0) == static_cast<bool>(preferences->GetSceneEditingConifmration()))
    {
        return;
    }
    if (!MayApply(kSceneEdit, "editing confirmation change"))
    {
        mConfirmationSwitch->SetState(preferences->GetSceneEditingConifmration() ? 1 : 0);
        return;
    }
    preferences->SetSceneEditingConifmration(Value);
}

void cScenesForm::PermissionChanged(bool Granted, eUserPermissions Permission)
{
    if (Permission != kSceneEdit)
    {
        return;
    }
    if (!Granted && mFilterPanelShown)
    {
        RecallSafesClosing();
    }
    SetSouthToolbarContextMenuEnabled(Granted);
}

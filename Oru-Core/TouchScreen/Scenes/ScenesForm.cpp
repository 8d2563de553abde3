// The scene manager page: its layout, the widgets and menus it makes, and the signals it connects. The list, the
// actions, the keyboard and the panels live in files of their own beside this one.

#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesFormCommon.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextEdit>

namespace
{
using namespace FormRow;
using namespace ScenesFormCommon;

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr int kListStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
// In steps of 1/256 s this is 5120 / 256 = 20 seconds.
constexpr UWORD kCrossfadeMaximum = 5120; // the longest crossfade, not a method
// The action buttons light while pressed and spring back.
constexpr UWORD kAction = FORM_ROW_MOMENTARY;

// Holds declarations without a selector; each maker below wraps them in its own, so the look is
// tied to that widget class.
const QString kEditLook = QStringLiteral("color: rgb(230, 230, 230); background-color: rgb(28, 28, 28); "
                                         "border: 1px solid rgb(110, 110, 110); border-radius: 4px; padding: 2px 6px;");

// The field only displays: it takes neither typing nor focus, and the event filter installed in
// BuildWidgets lets the page see touches on it. The second parameter is unused but belongs to the
// signature shared by the makers named in kRows.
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

// Shows text without letting it be selected, edited or scrolled by a bar, so a description taller
// than the box is cut off at its lower edge.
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
    // The size is fixed here because this widget's row in kRows gives zeros for its geometry.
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

// Rows refer to their parent by name, and each parent stands above its children. The names are
// also the keys that Widget, Get, Binding and kGuards use, so a renamed row must be renamed there
// too. Child positions count from the parent: Copy and Paste fill their 180 wide frame as 87 + 6 +
// 87, and a 20 high icon at 8 sits centred in a 36 high button.
const sFormRow kRows[] = {
    Panel("mListPanel", nullptr, 0, 0, 0, 0, 3),
    Switch("mAllScenesButton", "mListPanel", 10, 10, 155, 36, BUTTON_STYLE, "All Scenes"),
    Switch("mCurrentPlaylistButton", "mListPanel", 175, 10, 155, 36, BUTTON_STYLE, "Current Cue List"),
    List("mSceneList", "mListPanel", 10, 56, 320, 444, kListStyle, 0, EncoderList("Scenes List", true)),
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


// Ties a row of kRows, by name, to the permission a user needs to operate it.
struct sGuard
{
    const char* mRow;
    eUserPermissions mPermission;
};
// The order matters beyond this table: BuildBlockers appends one blocker per entry, and GetBlocker
// finds a blocker by the position of its name here. Rows left out, such as the scene list and its
// two selector buttons, get no blocker.
const sGuard kGuards[] = {
    {"mNameEdit", kSceneEdit},     {"mDescriptionEdit", kSceneEdit},
    {"mRecallSafesButton", kSceneEdit}, {"mDeleteButton", kSceneEdit},
    {"mCopyButton", kSceneEdit},   {"mPasteButton", kSceneEdit},
    {"mEmbeddedPatchRecallButton", kSceneEdit}, {"mCrossFade", kSceneEdit},
    {"mStoreButton", kSceneStore}, {"mRecallButton", kSceneRecall},
};
} // namespace

// Refuses when the holder or the profile manager is absent, just as for a user without the right.
// The caller's word goes only into the log, so "recall" reads as "Scene recall refused".
bool ScenesFormCommon::MayApply(const cOruUIManagerHolder* holder, eUserPermissions right, const char* what)
{
    const cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
    if (profiles && profiles->CurrentUserHasPermission(right))
    {
        return true;
    }
    LOG_ERROR("Scene %s refused: the logged-in user lacks permission %d", what, static_cast<int>(right));
    return false;
}

// The literal passed in is the lookup key as well as the fallback: Qt returns it unchanged when no
// translation is found. Rewording a literal therefore detaches it from its existing translation.
QString ScenesFormCommon::Translated(const char* text)
{
    return QCoreApplication::translate("cScenesForm", text);
}

// The order of the steps counts. The rows must exist before the menu, signals and blockers are set
// up, since these use the widgets. The scene painters have no parent object, so the page owns them
// until its destructor deletes them.
cScenesForm::cScenesForm(cOruUIManagerHolder* holder, cScenePlaylistManager* cueLists, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mCueLists(cueLists)
{
    setObjectName(QStringLiteral("cScenesForm"));
    SetHelpTag(QStringLiteral("SceneManager"));
    // Set before BuildWidgets, which copies the page's rectangle to the recall filter form.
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
    // Without a scene model the page falls back to the list of all scenes.
    const bool cueList = scenes && scenes->GetSelectedPlaylist() == cPatchIntermediate::PLAYLIST_CUE_LIST;
    // The signals are already connected, so a change announced by the selector here reaches
    // SelectedListChanged. The direct call below sets up the chosen list even if the selector
    // announces nothing.
    mListSelector->SetSelectedButton(GetButton(cueList ? "mCurrentPlaylistButton" : "mAllScenesButton"));
    if (cueList)
    {
        CueListSelected();
    }
    else
    {
        AllScenesListSelected();
    }
    // Comes last so that the PermissionChanged calls it makes find the whole page built.
    BuildBlockers();
}

cScenesForm::~cScenesForm()
{
    // The list widget is a child, destroyed by the base class only after this body has run.
    // Emptying it first keeps it from holding pointers to painters that are deleted below.
    if (cListboxWidget* list = GetSceneList())
    {
        list->RemoveAllItems();
    }
    qDeleteAll(mSceneItems);
    qDeleteAll(mCueItems);
}

// Asked of the holder at each call and not cached. The result can be null, so callers test it.
cPatchIntermediate* cScenesForm::Scenes() const
{
    return mHolder ? mHolder->GetPatchIntermediate() : nullptr;
}

// Creates the rows first, because everything after that looks its widgets up by name. The keyboard
// and the recall filter form are made once, as hidden children, and stay with the page.
void cScenesForm::BuildWidgets()
{
    sFormRowContext context = FormRow::OnScreen(mHolder);
    mRows = new cFormRows(kTable, this, context);
    // The layout places the two outer panels, which is why their rows carry zero geometry. Stretch
    // 0 against 1 gives spare width to the controls: with the list at 340 and a gap of 5, a 780
    // wide page leaves them 435, which is the 405 wide description box with 15 on either side.
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* listPanel = mRows->Widget("mListPanel");
    // Room for the 320 wide list with 10 on either side.
    listPanel->setMinimumWidth(340);
    layout->addWidget(listPanel, 0);
    layout->addWidget(mRows->Widget("mControlsPanel"), 1);

    for (const char* panel : {"mRecallControlsPanel", "mModifyControlPanel"})
    {
        // Wrapping one side in QByteArray makes this compare the text; two bare char pointers
        // would be compared by address.
        const char* title = panel == QByteArray("mRecallControlsPanel") ? "Recall" : "Modify";
        // The title takes the top 40 pixels, so the buttons in these panels begin at 48.
        mRows->Get<cStyledPanel>(panel)->SetTitle(Translated(title), 40, cStyledPanel::TITLE_TOP,
                                                  Qt::AlignHCenter | Qt::AlignVCenter);
    }
    GetNameEdit()->installEventFilter(this);
    // A QTextEdit receives its mouse events on the viewport, so a filter on the edit alone would
    // miss touches on the text. The edit itself is watched as well for the events sent to it
    // directly.
    GetDescriptionEdit()->viewport()->installEventFilter(this);
    GetDescriptionEdit()->installEventFilter(this);
    // The cast gives null if the row's binding is of another kind, so test the pointer before use.
    mCrossfadeDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mCrossFadeValue"));

    mKeyboard = new cKeyboardForm(QString(), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), CHAR_SET_ASCII, 32767,
                                  this);
    mKeyboard->hide();

    mListSelector = new cRadioButtonContainer(this);
    // Joined in one container, the two buttons act as a choice between the lists.
    mListSelector->AddButton(GetButton("mAllScenesButton"));
    mListSelector->AddButton(GetButton("mCurrentPlaylistButton"));

    mRecallFilterForm =
        new cSceneSafesForm(mHolder, "Recall Filters Net Object",
                            ObjectName(OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER),
                            cSceneSafesForm::DISPLAY_RECALL_FILTER, this);
    // Covers the whole page. The rectangle is taken once, here, at the size the constructor has
    // set.
    mRecallFilterForm->setGeometry(rect());
    AddSubForm(mRecallFilterForm);
    mRecallFilterForm->hide();
}

// Builds the menu and its one switch, which is parented to the menu's panel and so is destroyed
// along with it. Must run before ConnectSignals, which connects the switch.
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
    // In the 150 wide menu, 15 + 120 + 15 centres the switch.
    mConfirmationSwitch->setGeometry(15, 58, 120, 50);
    cPreferencesManager* preferences = mHolder ? mHolder->GetPreferencesManager() : nullptr;
    // The saved preference is loaded before ConnectSignals connects the switch, so this does not
    // count as a change made by the user. Without a preferences manager the switch shows off.
    mConfirmationSwitch->SetState(preferences && preferences->GetSceneEditingConifmration() ? 1 : 0);
    SetSouthToolbarContextMenu(mOptionsMenu);
    SetContextMenuRight(kSceneEdit);
    SetSouthToolbarContextMenuEnabled(true);
}

// Makes the blockers in the order of kGuards, then gives them their first state by reporting each
// permission through the same slot that handles later changes. Without a profile manager every
// permission is reported as not held.
void cScenesForm::BuildBlockers()
{
    for (const sGuard& guard : kGuards)
    {
        mBlockers.append(new cPermissionBlockingWidget(mRows->Widget(guard.mRow), this, guard.mPermission));
    }
    cUIUserProfileManager* profiles = mHolder ? mHolder->GetUserProfileManager() : nullptr;
    if (profiles)
    {
        // Connected before the loop below reads the rights, so a change that follows a reading is
        // still delivered.
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cScenesForm::PermissionChanged);
    }
    for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
    {
        const auto which = static_cast<eUserPermissions>(permission);
        PermissionChanged(profiles && profiles->CurrentUserHasPermission(which), which);
    }
}

// Needs the rows, the keyboard, the selector, the filter form and the menu switch to exist
// already. The scene model, cue lists, holder and preferences may each be absent; their
// connections are then left out and the rest of the page still works.
void cScenesForm::ConnectSignals()
{
    connect(mKeyboard, &cKeyboardForm::KeyboardResult, this, &cScenesForm::KeyboardResult);
    // The action buttons act on release and not on press, in step with their momentary style.
    connect(GetButton("mRecallButton"), &cSwitchWidget::Released, this, &cScenesForm::RecallButtonPressed);
    connect(GetButton("mDeleteButton"), &cSwitchWidget::Released, this, &cScenesForm::DeleteButtonPressed);
    connect(GetButton("mStoreButton"), &cSwitchWidget::Released, this, &cScenesForm::StoreButtonPressed);
    connect(GetButton("mCopyButton"), &cSwitchWidget::Released, this, &cScenesForm::CopyButtonPressed);
    connect(GetButton("mPasteButton"), &cSwitchWidget::Released, this, &cScenesForm::PasteButtonPressed);
    connect(GetButton("mEmbeddedPatchRecallButton"), &cSwitchWidget::Released, this,
            &cScenesForm::EmbeddedPatchRecallButtonPressed);
    // Queued, so the slot runs from the event loop after the button has finished handling its
    // release, and not in the middle of it.
    connect(GetButton("mRecallSafesButton"), &cSwitchWidget::Released, this, &cScenesForm::RecallSafesPressed,
            Qt::QueuedConnection);
    // The signal is overloaded, so the version that carries the button has to be named.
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
        // Queued even when the page itself made the change: the slot runs after the code that
        // changed the name has returned, and the scene model may have moved on by then. The
        // description signal below works in the same way.
        connect(scenes, &cPatchIntermediate::PatchNameChanged, this, &cScenesForm::PatchNameChanged,
                Qt::QueuedConnection);
        connect(scenes, &cPatchIntermediate::PatchDescriptionChanged, this, &cScenesForm::PatchDescriptionChanged,
                Qt::QueuedConnection);
        // Moves made on the dispatch thread (the surface's keys) arrive queued; the page's own at once.
        connect(scenes, &cPatchIntermediate::NextPatchIndexChanged, this, &cScenesForm::NextPatchIndexChanged,
                Qt::AutoConnection);
    }
    if (mHolder)
    {
        connect(mHolder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cScenesForm::MixerConfigurationChanged);
    }
    if (cPreferencesManager* preferences = mHolder ? mHolder->GetPreferencesManager() : nullptr)
    {
        // The two connections link the switch and the preference both ways: a change of the
        // preference comes to the page, and a touch on the switch is reported to it. Both need the
        // preferences manager.
        connect(preferences, &cPreferencesManager::SceneEditingConifmrationChange, this,
                &cScenesForm::SceneEditingConifmrationChange);
        connect(mConfirmationSwitch, &cSwitchWidget::StateChangedSignal, this,
                &cScenesForm::SceneEditingConfirmationSwitched);
    }
}

// Widgets.

cListboxWidget* cScenesForm::GetSceneList() const
{
    // Answers null as long as there are no rows, so it may be called before BuildWidgets; the
    // destructor tests the result too.
    return mRows ? mRows->Get<cListboxWidget>("mSceneList") : nullptr;
}

// Unlike GetSceneList this does not test mRows, so call it only after BuildWidgets. The name must
// be that of a switch row in kRows. The two getters below have the same precondition.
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

// Relies on blocker i belonging to entry i of kGuards: "mStoreButton" is found at index 8 there,
// so mBlockers[8] is returned. A row without a guard gives null, and so does any name while
// BuildBlockers has not run, because the loop is bounded by the blockers made so far.
cPermissionBlockingWidget* cScenesForm::GetBlocker(const char* name) const
{
    for (int i = 0; i < mBlockers.size(); ++i)
    {
        // QByteArray compares the characters, so the caller's name need not be the same literal as
        // the one in the table.
        if (QByteArray(kGuards[i].mRow) == name)
        {
            return mBlockers[i];
        }
    }
    return nullptr;
}

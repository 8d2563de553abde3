/*
 * Runs the page that lists the users with the settings of the selected one, and writes each
 * confirmed edit to the profile manager. Edits pass through Store, which checks the logged-in user
 * at that moment, reads the profile afresh, changes one part and writes it back.
 * ShowSelectedProfile carries stored data to the widgets and blocks the signals of the scene list
 * and the active switch, so that showing is not taken for editing. The password button drives a
 * table of states: ProcessEvent picks the next step and RunAction carries it out, with mExpected
 * and mEntered holding check values between questions.
 */
#include "Oru-Core/TouchScreen/Setup/Config/UserProfilesForm.h"

#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/TouchScreen/Forms/TypedNames.h"
#include "Oru-Core/TouchScreen/Setup/Config/ProfileListItems.h"
#include "Oru-Core/TouchScreen/Setup/Config/SetPermissionsForm.h"

#include <QCoreApplication>


namespace
{
using namespace FormRow;

constexpr const char* kSource = "Oru-Core/TouchScreen/Setup/Config/UserProfilesForm";
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr int kScenes = 500;
// A QRect made from two points includes both corners: 734 x 327 pixels here, 734 x 347 for the
// password keyboard.
const QRect kKeyboardRect(QPoint(40, 155), QPoint(773, 481));
// The password keyboard is 20 pixels taller, for its prompt.
const QRect kPasswordKeyboardRect(QPoint(40, 135), QPoint(773, 481));
// The panels' titles are kept low so that the ten users fit under the title.
constexpr int kTitleHeight = 28;
// With both corners included this is 650 x 443 pixels, the size cSetPermissionsForm gives itself;
// the two must agree for its rows to fit.
const QRect kPermissionsRect(QPoint(75, 78), QPoint(724, 520));

QWidget* MakeSceneSelect(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* select = new cListSelectionWidget(parent);
    select->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE));
    return select;
}

const sFormRow kRows[] = {
    // The user list is exactly ten rows high, under the panel's title; the active switch of the selected user sits
    // with the other settings of that user.
    Panel("mUserProfilePanel", nullptr, 5, 1, 300, 466, 8),
    List("mUserProfileSelect", "mUserProfilePanel", 10, kTitleHeight + 1, 280, 424,
         TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE, 0, EncoderList("User Profile User Select", true)),
    Panel("mSettingsPanel", nullptr, 315, 1, 460, 466, 8),
    Switch("mActiveButton", "mSettingsPanel", 170, 390, 140, 36, BUTTON_STYLE, nullptr),
    Text("mUserNameLabel", "mSettingsPanel", 15, 60, 140, 40, kLabelStyle, "User Name", FORM_ROW_ALIGN_RIGHT),
    Switch("mUserNameEdit", "mSettingsPanel", 170, 60, 270, 40, GRADIENT_GREEN_STYLE, nullptr, FORM_ROW_ONE_STATE),
    Text("mPasswordLabel", "mSettingsPanel", 15, 120, 140, 40, kLabelStyle, "Password", FORM_ROW_ALIGN_RIGHT),
    Switch("mPasswordEdit", "mSettingsPanel", 170, 120, 270, 40, GRADIENT_GREEN_STYLE, nullptr, FORM_ROW_ONE_STATE),
    Text("mCommentLabel", "mSettingsPanel", 15, 180, 140, 40, kLabelStyle, "Comment", FORM_ROW_ALIGN_RIGHT),
    Switch("mCommentEdit", "mSettingsPanel", 170, 180, 270, 40, GRADIENT_GREEN_STYLE, nullptr, FORM_ROW_ONE_STATE),
    Text("mSceneLabel", "mSettingsPanel", 15, 240, 140, 40, kLabelStyle, "User Scene", FORM_ROW_ALIGN_RIGHT),
    Made("mSceneSelect", "mSettingsPanel", 170, 240, 270, 40, MakeSceneSelect, 0,
         EncoderList("User Profile Scene Select", true)),
    Switch("mSetPermissionsButton", "mSettingsPanel", 170, 320, 200, 40, LED_GREY_STYLE, nullptr),
};
const sFormRowTable kTable = Table("User Profiles", "cUserProfilesForm", kRows);

// The password machine: the next state and the action of an event in a state. Event 0 in state 0 depends on the
// selected user and is chosen in ProcessEvent.
struct sTransition
{
    int mNextState;
    int mAction;
};
constexpr sTransition kChoose{-1, -1};
// Rows are the states idle, current password asked, incorrect shown, new asked, confirmation asked
// and mismatch shown; columns are the events button, positive, negative and cancel. Example for a
// user other than the Admin: the button leads to {3, 3} and the first entry to {4, 4}. A differing
// repeat gives {5, 5} and its popup, from which OK returns to {3, 3}; an equal repeat gives {0,
// 6}, which stores. Cancel leads to {0, 0} from every state.
const sTransition kTransitions[6][4] = {
    {kChoose, {0, 0}, {0, 0}, {0, 0}},
    {{0, 0}, {3, 3}, {2, 2}, {0, 0}},
    {{0, 0}, {1, 1}, {0, 0}, {0, 0}},
    {{0, 0}, {4, 4}, {4, 4}, {0, 0}},
    {{0, 0}, {0, 6}, {5, 5}, {0, 0}},
    {{0, 0}, {3, 3}, {0, 0}, {0, 0}},
};

QString Translated(const char* text)
{
    return QCoreApplication::translate("cUserProfilesForm", text);
}

void SetText(cSwitchWidget* button, const QString& text)
{
    button->SetLabelText(text, text);
}
} // namespace

cUserProfilesForm::cUserProfilesForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cUserProfilesForm"));
    resize(780, 468);
    SetHelpTag(QStringLiteral("UserProfiles"));
    BuildWidgets();
    if (cUIUserProfileManager* profiles = Profiles())
    {
        // Queued, so the page refreshes from the event loop after the manager's call has returned
        // and not in the middle of a Store. LoggedInUserChanged runs late in the same way, which
        // is why Store asks the manager itself.
        connect(profiles, &cUIUserProfileManager::UserProfileChanged, this, &cUserProfilesForm::UserProfileChanged,
                Qt::QueuedConnection);
        connect(profiles, &cUIUserProfileManager::CurrentUserChanged, this, &cUserProfilesForm::LoggedInUserChanged,
                Qt::QueuedConnection);
    }
    GetUserList()->SetSelectedIndex(kAdmin);
    const cUIUserProfileManager* profiles = Profiles();
    // Called directly because the signal reports later changes only: this sets the editing right
    // and fills the widgets for the first time. Without a manager kNoUser is passed, and editing
    // stays off.
    LoggedInUserChanged(profiles ? profiles->GetCurrentUserID() : cUIUserProfileManager::kNoUser);
}

cUserProfilesForm::~cUserProfilesForm()
{
    // The page owns the rows through mRows. The list gives them up first, so it is not left
    // holding pointers to deleted rows.
    GetUserList()->RemoveAllItems();
    qDeleteAll(mRows);
}

cUIUserProfileManager* cUserProfilesForm::Profiles() const
{
    return mHolder ? mHolder->GetUserProfileManager() : nullptr;
}

cUserProfile cUserProfilesForm::SelectedProfile() const
{
    const cUIUserProfileManager* profiles = Profiles();
    return profiles ? profiles->GetUserProfile(mSelectedUser) : cUserProfile();
}

void cUserProfilesForm::BuildWidgets()
{
    mFormRows = new cFormRows(kTable, this, FormRow::OnScreen(mHolder));
    mFormRows->Get<cStyledPanel>("mUserProfilePanel")
        ->SetTitle(Translated("Users"), kTitleHeight, cStyledPanel::TITLE_TOP, Qt::AlignHCenter | Qt::AlignVCenter);
    mFormRows->Get<cStyledPanel>("mSettingsPanel")
        ->SetTitle(Translated("Settings"), kTitleHeight, cStyledPanel::TITLE_TOP, Qt::AlignHCenter | Qt::AlignVCenter);

    cListboxWidget* users = GetUserList();
    const cUIUserProfileManager* profiles = Profiles();
    const UWORD loggedIn = profiles ? profiles->GetCurrentUserID() : cUIUserProfileManager::kNoUser;
    // A row's index equals its user's id. SelectedUserProfileChanged turns the list index into a
    // user and mRows.value() finds a user's row by id, so this order must stay.
    for (int id = 0; id < kUsers; ++id)
    {
        const cUserProfile profile = profiles ? profiles->GetUserProfile(static_cast<UWORD>(id)) : cUserProfile();
        auto* row = new cUserProfileEditListItem(Profiles(), static_cast<UWORD>(id), profile, loggedIn);
        connect(row, &cUserProfileEditListItem::UserActiveChanged, this, &cUserProfilesForm::UserActiveChanged);
        mRows.append(row);
        users->AddListItem(row);
    }
    users->UpdateList();
    // Ten rows high and the list's fixed margin: every user is in view and the list never scrolls.
    users->setFixedHeight(kUsers * users->GetRowHeight() + cListboxWidget::GetListPadding());

    cListSelectionWidget* scenes = GetSceneSelect();
    scenes->CreatePopup(this);
    // "No Scene" takes index 0, so the list holds 501 entries and its index is stored as it is: a
    // stored 5 selects the entry made with index 4, and a stored 0 means no scene, which is also
    // how the user rows decide on their scene mark.
    scenes->AddItemNoRefresh(Translated("No Scene"), true);
    for (int index = 0; index < kScenes; ++index)
    {
        scenes->AddListItem(new cSceneListWidgetPainter(static_cast<UWORD>(index), scenes), true);
    }
    scenes->UpdateList();

    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    GetActiveButton()->SetLabel(Translated("Inactive"), Translated("Active"), white, black, grey);
    // The name, password and comment sit on light keys: dark text, as on the keyboards.
    for (cSwitchWidget* button : {GetNameButton(), GetPasswordButton(), GetCommentButton()})
    {
        button->SetLabel(QString(), black, black, grey);
    }
    GetPermissionsButton()->SetLabel(QString(), white, white, grey);
    mMismatchPopup = PopupRows::MakeOne(this, Translated("Passwords Do Not Match"), Translated("Try again?"),
                                        POPUP_BUTTONS_OK_CANCEL, POPUP_ICON_WARNING);
    mIncorrectPopup = PopupRows::MakeOne(this, Translated("Incorrect Password"), Translated("Try again?"),
                                         POPUP_BUTTONS_OK_CANCEL, POPUP_ICON_WARNING);
    // When a change of rights closes a popup, the password machine must go back to idle. Otherwise
    // the next press of the password button would be taken as an event of the old state and would
    // only run its close action.
    for (cPopupMessage* popup : {mMismatchPopup, mIncorrectPopup})
    {
        connect(popup, &cPopupMessage::ClosedOnRightsChange, this, &cUserProfilesForm::PasswordQuestionClosed);
    }

    // Connected after both lists are filled, so filling them cannot run these slots and store
    // something.
    connect(users, &cListboxWidget::SelectedItemChanged, this, &cUserProfilesForm::SelectedUserProfileChanged);
    connect(GetNameButton(), &cSwitchWidget::Released, this, &cUserProfilesForm::UserNameButtonPressed);
    connect(GetPasswordButton(), &cSwitchWidget::Released, this, &cUserProfilesForm::PasswordButtonPressed);
    connect(GetCommentButton(), &cSwitchWidget::Released, this, &cUserProfilesForm::CommentButtonPressed);
    connect(scenes, &cListSelectionWidget::CurrentIndexChanged, this, &cUserProfilesForm::SelectedSceneChanged);
    connect(GetPermissionsButton(), &cSwitchWidget::Released, this, &cUserProfilesForm::SetPermissionsButtonPressed);
    connect(GetActiveButton(), &cSwitchWidget::StateChangedSignal, this, &cUserProfilesForm::ActiveButtonStateChanged);
}

cListboxWidget* cUserProfilesForm::GetUserList() const
{
    return mFormRows->Get<cListboxWidget>("mUserProfileSelect");
}

cSwitchWidget* cUserProfilesForm::GetActiveButton() const
{
    return mFormRows->Get<cSwitchWidget>("mActiveButton");
}

cSwitchWidget* cUserProfilesForm::GetNameButton() const
{
    return mFormRows->Get<cSwitchWidget>("mUserNameEdit");
}

cSwitchWidget* cUserProfilesForm::GetPasswordButton() const
{
    return mFormRows->Get<cSwitchWidget>("mPasswordEdit");
}

cSwitchWidget* cUserProfilesForm::GetCommentButton() const
{
    return mFormRows->Get<cSwitchWidget>("mCommentEdit");
}

cSwitchWidget* cUserProfilesForm::GetPermissionsButton() const
{
    return mFormRows->Get<cSwitchWidget>("mSetPermissionsButton");
}

cListSelectionWidget* cUserProfilesForm::GetSceneSelect() const
{
    return mFormRows->Get<cListSelectionWidget>("mSceneSelect");
}

bool cUserProfilesForm::IsAcceptableName(const QString& name)
{
    return IsAcceptableTypedName(name, kMaximumNameLength);
}

// An empty comment is accepted without asking the validator, so that a comment can be cleared.
bool cUserProfilesForm::IsAcceptableComment(const QString& comment)
{
    const cCharSetValidator validator(CHAR_SET_ASCII, kMaximumCommentLength);
    return comment.isEmpty() || validator.IsAcceptable(comment);
}

QString cUserProfilesForm::PasswordButtonText(ULONG checkValue)
{
    return checkValue == EmptyPasswordCheckValue() ? Translated("Set Password") : Translated("Change Password");
}

// Asks the manager now, whereas mEditingAllowed is a copy from the last CurrentUserChanged handled
// and serves the look of the widgets and the early checks.
bool cUserProfilesForm::MayEditNow() const
{
    const cUIUserProfileManager* profiles = Profiles();
    return profiles && profiles->GetCurrentUserID() == kAdmin;
}

// Runs edit on a freshly read profile and writes the whole profile back, so an edit must touch
// just its own fields for the others to keep their stored values. Returns false with nothing
// written when there is no manager or the Admin is not logged in; callers then put their widget
// back or leave its text alone.
template <class tEdit>
bool cUserProfilesForm::Store(UWORD user, tEdit edit)
{
    cUIUserProfileManager* profiles = Profiles();
    if (!profiles)
    {
        return false;
    }
    // Asked as the change is applied: the user who opened the editor may have gone since.
    if (!MayEditNow())
    {
        LogError(kSource, __LINE__, "Store", "Edit of user profile %d refused: the logged-in user is not the Admin",
                 static_cast<int>(user));
        return false;
    }
    cUserProfile profile = profiles->GetUserProfile(user);
    edit(profile);
    profiles->SetUserProfile(user, profile);
    return true;
}

// Reads the stored profile and not the widgets, so a call also undoes a switch whose change was
// refused.
void cUserProfilesForm::ShowSelectedProfile()
{
    const cUserProfile profile = SelectedProfile();
    SetText(GetNameButton(), QString::fromLatin1(profile.GetName()));
    SetText(GetPasswordButton(), PasswordButtonText(profile.GetPasswordCheckValue()));
    SetText(GetCommentButton(), QString::fromLatin1(profile.GetComment()));
    {
        // The list shows the stored scene: a change from here is not a choice of the user.
        const QSignalBlocker blocker(GetSceneSelect());
        GetSceneSelect()->SetCurrentIndex(profile.GetUserScene());
    }
    {
        const QSignalBlocker blocker(GetActiveButton());
        GetActiveButton()->SetState(profile.IsActive() ? 1 : 0);
    }
    GetPermissionsButton()->setEnabled(mSelectedUser != kAdmin);
    ApplyEditRights();
}

void cUserProfilesForm::ApplyEditRights()
{
    // For the Admin's own profile the name is locked and the active switch hidden; password,
    // comment and scene remain editable.
    const bool other = mSelectedUser != kAdmin;
    GetNameButton()->setEnabled(mEditingAllowed && other);
    GetPasswordButton()->setEnabled(mEditingAllowed);
    GetCommentButton()->setEnabled(mEditingAllowed);
    // The scene list lets touches pass through instead of being disabled. SelectedSceneChanged
    // checks the right again for a change that comes another way.
    GetSceneSelect()->setAttribute(Qt::WA_TransparentForMouseEvents, !mEditingAllowed);
    GetActiveButton()->setVisible(mEditingAllowed && other);
    SetText(GetPermissionsButton(), mEditingAllowed ? Translated("Set Permissions") : Translated("View Permissions"));
}

void cUserProfilesForm::LoggedInUserChanged(UWORD UserID)
{
    // The right is set before the profile is shown, as ShowSelectedProfile ends in
    // ApplyEditRights, which reads it. An existing permissions popup is switched in place between
    // editing and viewing.
    mLoggedInUser = UserID;
    mEditingAllowed = UserID == kAdmin;
    ShowSelectedProfile();
    if (mPermissionsForm)
    {
        mPermissionsForm->SetModificationsEnabled(mEditingAllowed);
    }
}

void cUserProfilesForm::SelectedUserProfileChanged(bool IndexChanged)
{
    if (!IndexChanged)
    {
        return;
    }
    const int index = GetUserList()->GetSelectedIndex();
    if (index < 0 || index >= kUsers)
    {
        return;
    }
    mSelectedUser = static_cast<UWORD>(index);
    ShowSelectedProfile();
}

void cUserProfilesForm::UserProfileChanged(UWORD UserID)
{
    if (UserID == mSelectedUser)
    {
        ShowSelectedProfile();
    }
}

// Makes a hidden keyboard, a child of the page, which is kept for later presses. The name, comment
// and password keyboards all report to KeyboardResult, which tells them apart by Source. A null
// prompt gives an empty text: the password keyboard gets its prompt with each question.
cKeyboardForm* cUserProfilesForm::MakeKeyboard(eCharSet charSet, int maximumLength, const char* prompt)
{
    auto* keyboard =
        new cKeyboardForm(QString(), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), charSet, maximumLength, this);
    keyboard->SetPromptText(prompt ? Translated(prompt) : QString());
    keyboard->hide();
    connect(keyboard, &cKeyboardForm::KeyboardResult, this, &cUserProfilesForm::KeyboardResult);
    return keyboard;
}

void cUserProfilesForm::UserNameButtonPressed()
{
    if (!mNameKeyboard)
    {
        mNameKeyboard = MakeKeyboard(CHAR_SET_ALPHANUMERIC, kMaximumNameLength, "User Name");
    }
    // Filled at each opening from the stored profile, so text left from a cancelled entry is gone.
    mNameKeyboard->SetText(QString::fromLatin1(SelectedProfile().GetName()));
    mNameKeyboard->Open(kKeyboardRect, this, false);
}

void cUserProfilesForm::CommentButtonPressed()
{
    if (!mCommentKeyboard)
    {
        mCommentKeyboard = MakeKeyboard(CHAR_SET_ASCII, kMaximumCommentLength, "Comment");
    }
    mCommentKeyboard->SetText(QString::fromLatin1(SelectedProfile().GetComment()));
    mCommentKeyboard->Open(kKeyboardRect, this, false);
}

void cUserProfilesForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    if (Source == mPasswordKeyboard)
    {
        if (Result == MESSAGE_RESULT_POSITIVE)
        {
            ULONG entered = 0;
            // The machine compares check values, not typed text. If no value can be made from the
            // entry, the whole dialogue ends as if cancelled.
            if (!cOruUIUtility::EncryptPassword(Source->GetText(), entered))
            {
                ProcessEvent(EVENT_CANCEL);
                return;
            }
            mEntered = entered;
            // Without an expected value, as for a new password, an entry counts as positive
            // whatever it is. Otherwise it must match the current password or, when confirming,
            // the first entry of the new one.
            ProcessEvent(!mHasExpected || mExpected == mEntered ? EVENT_POSITIVE : EVENT_NEGATIVE);
        }
        else if (Result == MESSAGE_RESULT_NO_ACTION)
        {
            ProcessEvent(EVENT_CANCEL);
        }
        return;
    }
    if (Result == MESSAGE_RESULT_NO_ACTION)
    {
        Source->Close();
        return;
    }
    if (Result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    const QString text = Source->GetText();
    if (Source == mNameKeyboard)
    {
        // Only what the keyboard could have typed becomes the profile's name; the keyboard stays open otherwise.
        if (!IsAcceptableName(text))
        {
            return;
        }
        // The name is cut to 16 bytes before it is passed as a C string. If Store refuses, the
        // button keeps the old name; the keyboard closes in both cases.
        if (Store(mSelectedUser,
                  [&](cUserProfile& profile) { profile.SetName(text.toLocal8Bit().left(16).constData()); }))
        {
            SetText(GetNameButton(), text);
        }
        Source->Close();
    }
    else if (Source == mCommentKeyboard)
    {
        if (!IsAcceptableComment(text))
        {
            return;
        }
        if (Store(mSelectedUser,
                  [&](cUserProfile& profile) { profile.SetComment(text.toLocal8Bit().left(154).constData()); }))
        {
            SetText(GetCommentButton(), text);
        }
        Source->Close();
    }
}

void cUserProfilesForm::SelectedSceneChanged()
{
    if (!mEditingAllowed)
    {
        return;
    }
    const int index = GetSceneSelect()->GetCurrentIndex();
    if (index < 0)
    {
        return;
    }
    Store(mSelectedUser, [index](cUserProfile& profile) { profile.SetUserScene(static_cast<UWORD>(index)); });
}

void cUserProfilesForm::ActiveButtonStateChanged()
{
    if (mSelectedUser == kAdmin || !mEditingAllowed)
    {
        return;
    }
    const bool active = GetActiveButton()->GetCurrentState() != 0;
    // A refused change would leave the switch in the state the touch gave it, so the stored state
    // is shown again.
    if (!Store(mSelectedUser, [active](cUserProfile& profile) { profile.SetActive(active); }))
    {
        ShowSelectedProfile();
    }
    // Load sets the row's icon without running Toggled, so UserActiveChanged is not raised and
    // nothing is stored twice. value() gives null for an id without a row.
    if (cUserProfileEditListItem* row = mRows.value(mSelectedUser))
    {
        row->Load(SelectedProfile());
    }
}

void cUserProfilesForm::UserActiveChanged(UWORD UserID, bool Active)
{
    // The row inverted its icon before it reported. Example: a user stored as inactive is touched
    // and now shown active; if Store refuses, Load reads the stored profile and shows inactive
    // again.
    const bool stored = Store(UserID, [Active](cUserProfile& profile) { profile.SetActive(Active); });
    if (!stored)
    {
        if (cUserProfileEditListItem* row = mRows.value(UserID))
        {
            row->Load(Profiles() ? Profiles()->GetUserProfile(UserID) : cUserProfile());
        }
        return;
    }
    if (UserID == mSelectedUser)
    {
        // The switch only follows the row here; its signal would store the same change a second
        // time.
        const QSignalBlocker blocker(GetActiveButton());
        GetActiveButton()->SetState(Active ? 1 : 0);
    }
}

void cUserProfilesForm::SetPermissionsButtonPressed()
{
    const cUserProfile profile = SelectedProfile();
    if (!mPermissionsForm)
    {
        // The popup is made once and kept. Its right to modify is given here for the first
        // opening; later changes arrive through LoggedInUserChanged.
        mPermissionsForm = new cSetPermissionsForm(mHolder, profile, this);
        mPermissionsForm->hide();
        mPermissionsForm->SetOwner(this);
        mPermissionsForm->SetPopupRect(kPermissionsRect);
        mPermissionsForm->SetModificationsEnabled(mEditingAllowed);
        connect(mPermissionsForm, &cSetPermissionsForm::Applied, this, &cUserProfilesForm::PermissionsSet);
    }
    GetUserList()->PublicRequestDisconnection();
    // Loading at each opening drops edits left from a cancelled visit and brings in the profile of
    // the user selected now.
    mPermissionsForm->LoadProfile(profile);
    AddToLocalLayer(mPermissionsForm, mPermissionsForm->GetPopupRect(), eUILayerContextMenu, true);
}

void cUserProfilesForm::PermissionsSet()
{
    if (!mEditingAllowed || !mPermissionsForm)
    {
        return;
    }
    // Only the permissions are copied over: name, password, comment, scene and active flag come
    // from the profile Store has just read, even if they changed while the popup was open.
    const cUserProfile& working = mPermissionsForm->GetWorkingProfile();
    Store(mSelectedUser, [&working](cUserProfile& profile) {
        for (int p = 0; p < NUMBER_OF_USER_PERMISSIONS; ++p)
        {
            const auto permission = static_cast<eUserPermissions>(p);
            profile.SetPermission(working.HasPermission(permission), permission);
        }
    });
}

// The password machine.

void cUserProfilesForm::PasswordButtonPressed()
{
    if (!mPasswordKeyboard)
    {
        mPasswordKeyboard = MakeKeyboard(CHAR_SET_ALPHANUMERIC, kMaximumNameLength, nullptr);
        mPasswordKeyboard->SetPasswordMode(true);
        connect(mPasswordKeyboard, &cKeyboardForm::ClosedOnRightsChange, this,
                &cUserProfilesForm::PasswordQuestionClosed);
    }
    ProcessEvent(EVENT_BUTTON);
}

void cUserProfilesForm::ProcessEvent(eEvent event)
{
    const int state = static_cast<int>(mState);
    const int index = static_cast<int>(event);
    // The table has 6 states and 4 events; an index beyond them would read outside it.
    if (state < 0 || state > STATE_MISMATCH_SHOWN || index < 0 || index > EVENT_CANCEL)
    {
        return;
    }
    sTransition transition = kTransitions[state][index];
    if (transition.mAction < 0)
    {
        // The Admin's own password asks for the current one; the Admin sets the others' without it.
        transition = mSelectedUser == kAdmin ? sTransition{STATE_CURRENT_ASKED, ACTION_ASK_CURRENT}
                                             : sTransition{STATE_NEW_ASKED, ACTION_ASK_NEW};
    }
    // The state must be set before the action runs: ACTION_ASK_CURRENT may call ProcessEvent
    // again, and setting the state afterwards would overwrite the one that inner call reached.
    mState = static_cast<eState>(transition.mNextState);
    RunAction(transition.mAction);
}

void cUserProfilesForm::RunAction(int action)
{
    switch (action)
    {
    case ACTION_CLOSE:
        ClosePasswordKeyboard();
        break;
    case ACTION_ASK_CURRENT:
        mEntered = 0;
        mHasExpected = true;
        mExpected = SelectedProfile().GetPasswordCheckValue();
        // Without a current password there is nothing to ask: the question counts as answered, and
        // the inner call goes on to the new password. Returning here keeps that question's prompt
        // from being replaced by the one below.
        if (mExpected == EmptyPasswordCheckValue())
        {
            ProcessEvent(EVENT_POSITIVE);
            return;
        }
        OpenPasswordKeyboard(QT_TRANSLATE_NOOP("cUserProfilesForm", "Enter Current Password"));
        break;
    case ACTION_INCORRECT:
        ClosePasswordKeyboard();
        mIncorrectPopup->Display();
        break;
    case ACTION_ASK_NEW:
        mHasExpected = false;
        OpenPasswordKeyboard(QT_TRANSLATE_NOOP("cUserProfilesForm", "Enter New Password"));
        break;
    case ACTION_ASK_CONFIRMATION:
        mHasExpected = true;
        mExpected = mEntered;
        OpenPasswordKeyboard(QT_TRANSLATE_NOOP("cUserProfilesForm", "Confirm New Password"));
        break;
    case ACTION_MISMATCH:
        ClosePasswordKeyboard();
        mMismatchPopup->Display();
        break;
    case ACTION_STORE:
    {
        ULONG value = 0;
        // The keyboard still holds the confirmed password, so it is read before
        // ClosePasswordKeyboard. The button's text changes only when both steps succeeded.
        if (cOruUIUtility::EncryptPassword(mPasswordKeyboard->GetText(), value) &&
            Store(mSelectedUser, [value](cUserProfile& profile) { profile.SetPasswordCheckValue(value); }))
        {
            SetText(GetPasswordButton(), PasswordButtonText(value));
        }
        ClosePasswordKeyboard();
        break;
    }
    default:
        LogError(kSource, __LINE__, "ProcessEvent", "Unknown action: %d", action);
        break;
    }
}

void cUserProfilesForm::OpenPasswordKeyboard(const char* prompt)
{
    // Empties the field so that the last answer does not stand in the next question. A keyboard
    // still open from that question stays open and just takes the new prompt.
    mPasswordKeyboard->SetText(QString());
    mPasswordKeyboard->SetPromptText(Translated(prompt));
    if (!mPasswordKeyboard->IsOpen())
    {
        mPasswordKeyboard->Open(kPasswordKeyboardRect, this, false);
    }
}

void cUserProfilesForm::ClosePasswordKeyboard()
{
    if (mPasswordKeyboard && mPasswordKeyboard->IsOpen())
    {
        mPasswordKeyboard->Close();
    }
}

void cUserProfilesForm::PasswordQuestionClosed()
{
    // Closed by a change of user or rights: the password questions start again from the button.
    ClosePasswordKeyboard();
    mState = STATE_IDLE;
    mHasExpected = false;
    mExpected = 0;
    mEntered = 0;
}

void cUserProfilesForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source != mMismatchPopup && source != mIncorrectPopup)
    {
        return;
    }
    // Every answer but the positive one counts as negative, which the table turns into {0, 0} in
    // both popup states.
    ProcessEvent(result == MESSAGE_RESULT_POSITIVE ? EVENT_POSITIVE : EVENT_NEGATIVE);
}

void cUserProfilesForm::FormHidden()
{
    // The permissions popup does not come back with the page.
    if (mPermissionsForm)
    {
        // The layer is searched first because the popup may not be open. The loop ends right after
        // the removal, which may change the list it runs over. Applied is not raised on this way
        // out, so unfinished edits are not stored.
        for (const sLayeredWidgetDetail& detail : GetLocalLayerDetails())
        {
            if (detail.mWidget == mPermissionsForm)
            {
                RemoveFromLocalLayer(mPermissionsForm);
                break;
            }
        }
    }
    cFormBase::FormHidden();
}

/*
 * Shows the active user profiles in a list with the selected one's details beside it, and carries
 * a login through password entry, scene recall confirmation and the request to the profile
 * manager. Selecting a row copies its profile into the form; pressing Login then works on that
 * copy and on the check value held in mEnteredCheckValue. That value has to survive from the
 * keyboard or button until AttemptLogin, across the scene question if one is shown. Signals from
 * the profile manager rebuild the list, and the rows follow changes of the current user on their
 * own.
 */
#include "Oru-Core/TouchScreen/Forms/LoginForm.h"

#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

constexpr int kLabelStyle = TEXT_STYLE_DEFAULT_LABEL;
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr int kCommentStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_LIGHT_GREY;
// Built from two corners, which QRect counts as inside: the width is 773 - 40 + 1 = 734 and the
// height 481 - 155 + 1 = 327.
constexpr QRect kKeyboardRect(QPoint(40, 155), QPoint(773, 481));

// The two panels side by side on the background; the details at their places in the right panel.
const sFormRow kRows[] = {
    Made("mBackgroundImage", nullptr, 0, 0, 0, 0, &MakeFormRowWidget<cImageWidget>),
    Panel("mUserProfilePanel", "mBackgroundImage", 0, 0, 0, 0, 8),
    List("mUserProfileSelect", "mUserProfilePanel", 0, 0, 0, 0, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
    Panel("mDetailsPanel", "mBackgroundImage", 0, 0, 0, 0, 8),
    Text("mUserNameLabel", "mDetailsPanel", 10, 50, 80, 30, kLabelStyle, "User Name", FORM_ROW_ALIGN_RIGHT),
    Panel("mUserNamePanel", "mDetailsPanel", 97, 50, 250, 30, 3),
    Text("mUserNameDisplay", "mUserNamePanel", 4, 4, 242, 22, kValueStyle, nullptr),
    Text("mCommentLabel", "mDetailsPanel", 10, 90, 80, 30, kLabelStyle, "Comment", FORM_ROW_ALIGN_RIGHT),
    Panel("mCommentPanel", "mDetailsPanel", 97, 90, 250, 120, 3),
    Text("mCommentDisplay", "mCommentPanel", 4, 4, 242, 112, kCommentStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Text("mSceneLabel", "mDetailsPanel", 9, 220, 80, 30, kLabelStyle, "Scene", FORM_ROW_ALIGN_RIGHT),
    Panel("mScenePanel", "mDetailsPanel", 97, 220, 250, 30, 3),
    Text("mSceneDisplay", "mScenePanel", 4, 4, 242, 22, kValueStyle, nullptr),
    Switch("mLoginButton", "mDetailsPanel", 168, 255, 100, 40, LED_GREEN_STYLE, "Login"),
};
// Rows of size zero get their geometry from the layouts made in SetupTexts, while the others keep
// the coordinates given here.
const sFormRowTable kTable = Table("Login", "cLoginForm", kRows);

cUIUserProfileManager* Profiles(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetUserProfileManager() : nullptr;
}

// Falls back to a default profile when there is no manager, so callers need no null check of their
// own.
cUserProfile ProfileOf(const cOruUIManagerHolder* holder, UWORD id)
{
    const cUIUserProfileManager* profiles = Profiles(holder);
    return profiles ? profiles->GetUserProfile(id) : cUserProfile();
}

// Without a manager the answer is kNoUser, the same as when nobody is logged in.
UWORD CurrentUser(const cOruUIManagerHolder* holder)
{
    const cUIUserProfileManager* profiles = Profiles(holder);
    return profiles ? profiles->GetCurrentUserID() : cUIUserProfileManager::kNoUser;
}

// The selected profile before any selection: every permission, no name, the blank password, not active.
cUserProfile EmptySelection()
{
    cUserProfile profile;
    profile.SetName("");
    profile.SetActive(false);
    return profile;
}

// A row's inner height: the rectangle's less 11 pixels.
int RowInnerHeight(const QRect& row)
{
    // QRect::bottom() is top + height - 1, so a row at top 0 with a height of 32 gives 31 - 0 - 11
    // = 20.
    return row.bottom() - row.top() - 11;
}

// The icons the rows draw, from the image manager's set.
const cIconImages& Icons()
{
    // Both pointers are dereferenced unchecked, so the image manager and its icon set must exist
    // before a row is painted or measured.
    return *cImageManager::Instance()->mIconImages;
}
} // namespace

cUserProfileDisplayListItem::cUserProfileDisplayListItem(cOruUIManagerHolder* holder, const cUserProfile& profile,
                                                         UWORD userID, cListboxWidget* list)
    : cAbstractListItem(list)
    , mHolder(holder)
    , mUserID(userID)
    , mList(list)
{
    SetFromProfile(profile);
    if (cUIUserProfileManager* profiles = Profiles(mHolder))
    {
        connect(profiles, &cUIUserProfileManager::UserProfileChanged, this,
                &cUserProfileDisplayListItem::UserProfileChanged);
        connect(profiles, &cUIUserProfileManager::CurrentUserChanged, this,
                &cUserProfileDisplayListItem::CurrentUserChanged);
    }
    // The signal reports later changes alone, so the slot is called once by hand to give the new
    // row its initial mark.
    CurrentUserChanged(CurrentUser(mHolder));
}

void cUserProfileDisplayListItem::SetFromProfile(const cUserProfile& profile)
{
    // The profile holds 8-bit text, read as Latin-1 here and wherever the form shows a name or
    // comment.
    mName = QString::fromLatin1(profile.GetName());
    // A profile counts as having a password when its check value differs from that of an empty
    // one, so no password text is needed to draw the padlock.
    mHasPassword = profile.GetPasswordCheckValue() != EmptyPasswordCheckValue();
    mHasScene = profile.GetUserScene() != 0;
}

void cUserProfileDisplayListItem::UserProfileChanged(UWORD UserID)
{
    if (UserID != mUserID)
    {
        return;
    }
    // The signal carries just the ID, so the new contents are fetched from the manager.
    SetFromProfile(ProfileOf(mHolder, UserID));
    emit NeedsRepaint();
}

void cUserProfileDisplayListItem::CurrentUserChanged(UWORD UserID)
{
    // While nobody is logged in the previous user stands in, so that user's row keeps the mark and
    // the selection.
    if (UserID == cUIUserProfileManager::kNoUser)
    {
        const cUIUserProfileManager* profiles = Profiles(mHolder);
        UserID = profiles ? profiles->GetPreviousUserID() : cUIUserProfileManager::kNoUser;
    }
    mCurrentUserID = UserID;
    if (mCurrentUserID == mUserID)
    {
        mList->SetSelectedItem(this);
        emit NeedsRepaint();
    }
}

// Lays the row out from the right edge: scene icon, separator, padlock, separator, then the name
// with the user mark at the far left. Both separators are placed by icon width whether or not the
// icon is drawn, so the columns line up across rows. With a right edge of 299 and icons 16 and 17
// wide, the scene icon starts at 273, the separators stand at 269 and 244, and the padlock starts
// at 248.
void cUserProfileDisplayListItem::Paint(QPainter* painter, const QRect& row)
{
    const int left = row.left();
    const int top = row.top();
    const int right = row.right();
    const int height = RowInnerHeight(row);
    const QImage& scene = Icons().mScene_16x20;
    const QImage& padlock = Icons().mPadlock_17x20;
    const QImage& user = Icons().mUser_17x20;
    if (mHasScene)
    {
        painter->drawImage(right - 10 - scene.width(), top + 4 + (height - scene.height()) / 2, scene);
    }
    const int firstSeparator = right - 14 - scene.width();
    painter->fillRect(firstSeparator, top + 6, 1, 20, Qt::gray);
    if (mHasPassword)
    {
        painter->drawImage(firstSeparator - padlock.width() - 4, top + 4 + (height - padlock.height()) / 2, padlock);
    }
    const int secondSeparator = firstSeparator - padlock.width() - 8;
    painter->fillRect(secondSeparator, top + 6, 1, 20, Qt::gray);
    if (mCurrentUserID == mUserID)
    {
        painter->drawImage(left + 8, top + 6, user);
    }
    painter->setPen(Qt::white);
    // The font must be set before fontMetrics() is read below, or the name would be shortened to
    // the measure of another font.
    painter->setFont(SharedFont(FONT_SWISS_BLACK_CONDENSED_12));
    const QRect nameRect = GetNameRect(row);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(mName, Qt::ElideRight, nameRect.width()));
}

// Repeats the separator arithmetic of Paint, so a change to the icon spacing must be made in both.
// With left 0, right 299 and icons 16 and 17 wide, the name starts at 8 and is 236 wide; on the
// current user's row, with a 17-wide mark, it starts at 33 and is 211 wide.
QRect cUserProfileDisplayListItem::GetNameRect(const QRect& row) const
{
    const int secondSeparator =
        row.right() - 14 - Icons().mScene_16x20.width() - Icons().mPadlock_17x20.width() - 8;
    const int nameLeft = mCurrentUserID == mUserID ? row.left() + 16 + Icons().mUser_17x20.width() : row.left() + 8;
    // The right edge, secondSeparator - 1, is inside the rectangle.
    return QRect(nameLeft, row.top() + 4, secondSeparator - nameLeft, RowInnerHeight(row));
}

cLoginForm::cLoginForm(cOruUIManagerHolder* holder, UBYTE mode, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mSelectedProfile(EmptySelection())
    , mEnteredCheckValue(EmptyPasswordCheckValue())
    , mMode(mode)
{
    SetHelpTag(QStringLiteral("Login"));
    // The order is fixed: SetupTexts creates the widgets and popups, and ConnectSignals and the
    // list driver then look those widgets up.
    SetupTexts();
    ConnectSignals();
    if (mMode == MODE_PAGE)
    {
        CreateListDriver();
    }
}

cLoginForm::~cLoginForm()
{
    // Closes a keyboard that is still open; when none is shown the call does nothing.
    HidePasswordKeyboard();
}

cListboxWidget* cLoginForm::GetUserList() const
{
    return mRows->Get<cListboxWidget>("mUserProfileSelect");
}

cSwitchWidget* cLoginForm::GetLoginButton() const
{
    return mRows->Get<cSwitchWidget>("mLoginButton");
}

cTextDisplay* cLoginForm::GetUserNameDisplay() const
{
    return mRows->Get<cTextDisplay>("mUserNameDisplay");
}

cTextDisplay* cLoginForm::GetCommentDisplay() const
{
    return mRows->Get<cTextDisplay>("mCommentDisplay");
}

cTextDisplay* cLoginForm::GetSceneDisplay() const
{
    return mRows->Get<cTextDisplay>("mSceneDisplay");
}

// Answers to these popups are told apart by source in ActionPopupResult, so a popup whose answer
// matters must be kept in a member.
cPopupMessage* cLoginForm::NewPopup(const QString& title, const QString& message, const sPopupButton* buttons,
                                    int icon)
{
    auto* popup =
        new cPopupMessage(this, title, message, buttons, static_cast<ePopupIcon>(icon), mMode == MODE_PAGE, true);
    // The login page's questions lead to the change of user themselves.
    popup->KeepOnRightsChange();
    return popup;
}

void cLoginForm::SetupTexts()
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cLoginForm"));
    }
    resize(780, 468);
    setWindowTitle(QString());
    // Must precede everything below, since the getters and layouts find their widgets through
    // mRows.
    mRows = new cFormRows(kTable, this, sFormRowContext());
    QWidget* background = mRows->Widget("mBackgroundImage");
    auto* main = new QHBoxLayout(this);
    main->setObjectName(QStringLiteral("mMainLayout"));
    main->setSpacing(5);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(background);
    auto* panels = new QHBoxLayout(background);
    panels->setObjectName(QStringLiteral("horizontalLayout"));
    panels->setSpacing(5);
    panels->setContentsMargins(0, 0, 0, 0);
    auto* users = mRows->Get<cStyledPanel>("mUserProfilePanel");
    users->setMinimumWidth(340);
    auto* details = mRows->Get<cStyledPanel>("mDetailsPanel");
    // Stretch 0 against 1 gives spare width to the details panel, while the users panel has its
    // minimum of 340 to rely on.
    panels->addWidget(users, 0);
    panels->addWidget(details, 1);
    auto* list = new QVBoxLayout(users);
    list->setObjectName(QStringLiteral("mUsersLayout"));
    // Keeps the list clear of the panel's top by the same 40 that is passed to SetTitle below.
    list->addSpacing(40);
    GetUserList()->setMinimumWidth(300);
    list->addWidget(GetUserList(), 1);

    users->SetTitle(tr("Users"), 40, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    details->SetTitle(tr("Settings"), 40, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    GetCommentDisplay()->SetAlignment(Qt::AlignTop | Qt::AlignLeft);
    GetCommentDisplay()->setMinimumHeight(60);
    // A popup takes a fixed number of button places, so the unused ones are filled with the empty
    // button.
    const sPopupButton yesNo[kButtonsPerPopup] = {PopupButton(POPUP_BUTTON_YES), PopupButton(POPUP_BUTTON_NO),
                                                  PopupButton(POPUP_BUTTON_EMPTY), PopupButton(POPUP_BUTTON_EMPTY)};
    mIncorrectPasswordPopup = NewPopup(tr("Incorrect Password"), tr("Try Again?"), yesNo, POPUP_ICON_WARNING);
    mSceneRecallPopup =
        NewPopup(tr("Login?"), tr("This will cause a scene recall.\nContinue?"), yesNo, POPUP_ICON_QUESTION);
}

void cLoginForm::SetBackgroundImage(const QImage& image)
{
    mRows->Get<cImageWidget>("mBackgroundImage")->SetImage(image, cImageWidget::SCALE_NATURAL_SIZE);
}

void cLoginForm::SetBackgroundMargins(int margin)
{
    // The panels sit in a layout on this image, and Qt lays children out inside the contents
    // margins, so the margin insets both panels together.
    mRows->Widget("mBackgroundImage")->setContentsMargins(margin, margin, margin, margin);
}

void cLoginForm::CreateListDriver()
{
    // By hand: only the login page, not the popup, lends the list to the touch-and-turn encoder, once it exists.
    cOruUIManagerHolder* holder = mHolder;
    if (holder && holder->GetExternalControllerManager())
    {
        mListDriver = new cListboxControlDriverWrapper(GetUserList(), "Login User Select",
                                                       holder->GetExternalControllerManager(),
                                                       cListboxControlDriverWrapper::KIND_DELTA);
    }
}

void cLoginForm::ConnectSignals()
{
    // Connected before FillUserList runs at the end, so that a selection change made there reaches
    // the details.
    connect(GetUserList(), &cListboxWidget::SelectedItemChanged, this, &cLoginForm::UserProfileSelectionChanged);
    // Queued, so the handler runs from the event loop after the button has finished its own
    // release handling, and not inside the button's signal.
    connect(GetLoginButton(), &cSwitchWidget::Released, this, &cLoginForm::LoginButtonPressed, Qt::QueuedConnection);
    if (cUIUserProfileManager* profiles = Profiles(mHolder))
    {
        connect(profiles, &cUIUserProfileManager::UserProfileChanged, this, &cLoginForm::UserProfileChanged);
    }
    cOruUIManagerHolder* holder = mHolder;
    if (cPatchIntermediate* scenes = holder ? holder->GetPatchIntermediate() : nullptr)
    {
        connect(scenes, &cPatchIntermediate::PatchNameChanged, this, &cLoginForm::SceneNameChanged);
    }
    FillUserList();
}

// Rebuilds the rows from the active profiles and selects the current user's again. Inactive IDs
// get no row, so row and ID can differ: with ID 1 inactive and ID 3 current, the IDs 0, 2 and 3
// fill rows 0 to 2 and mCurrentUserRow becomes 2. If the current user has no row, the earlier row
// number is used again.
void cLoginForm::FillUserList()
{
    cListboxWidget* list = GetUserList();
    list->DeleteAllItems();
    const UWORD current = CurrentUser(mHolder);
    int row = 0;
    for (UWORD id = 0; id < cUIUserProfileManager::kNumberOfUsers; ++id)
    {
        const cUserProfile profile = ProfileOf(mHolder, id);
        if (!profile.IsActive())
        {
            continue;
        }
        list->AddListItem(new cUserProfileDisplayListItem(mHolder, profile, id, list));
        if (id == current)
        {
            mCurrentUserRow = row;
        }
        ++row;
    }
    list->UpdateList();
    list->SetSelectedIndex(mCurrentUserRow);
}

void cLoginForm::UserProfileSelectionChanged(bool Changed)
{
    Q_UNUSED(Changed);
    // A check value entered for one user must not carry over to the next one selected.
    mEnteredCheckValue = EmptyPasswordCheckValue();
    // With no row selected, the previous user and details stay in place.
    if (auto* item = qobject_cast<cUserProfileDisplayListItem*>(GetUserList()->GetSelectedItem()))
    {
        mSelectedUserID = item->GetUserID();
        mSelectedProfile = ProfileOf(mHolder, mSelectedUserID);
        ShowProfileDetails();
    }
    // On the page, logging in again as the current user is blocked by disabling the button; in the
    // other mode this method leaves the button as it is.
    if (mMode == MODE_PAGE)
    {
        GetLoginButton()->setEnabled(mSelectedUserID != CurrentUser(mHolder));
    }
}

void cLoginForm::ShowProfileDetails()
{
    GetUserNameDisplay()->SetText(QString::fromLatin1(mSelectedProfile.GetName()));
    GetCommentDisplay()->SetText(QString::fromLatin1(mSelectedProfile.GetComment()));
    ShowSceneText();
}

// Scene 0 means that the profile recalls none. Scene 12 named "Intro" shows as "12)  Intro", and
// without a scene source just the number and bracket appear.
void cLoginForm::ShowSceneText()
{
    const UWORD scene = mSelectedProfile.GetUserScene();
    if (scene == 0)
    {
        GetSceneDisplay()->SetText(tr("No Scene Recall"));
        return;
    }
    cOruUIManagerHolder* holder = mHolder;
    const cPatchIntermediate* scenes = holder ? holder->GetPatchIntermediate() : nullptr;
    GetSceneDisplay()->SetText(QString::number(scene) + QStringLiteral(")  ") +
                               (scenes ? scenes->GetPatchName(scene) : QString()));
}

void cLoginForm::SceneNameChanged(UWORD PatchNumber)
{
    // Renaming a scene other than the selected profile's leaves the text as it is.
    if (PatchNumber == mSelectedProfile.GetUserScene())
    {
        ShowSceneText();
    }
}

// A change to any profile rebuilds the whole list, since it may have switched a user on or off and
// so moved the rows.
void cLoginForm::UserProfileChanged()
{
    FillUserList();
}

// First step of a login. A profile with a password goes to the keyboard and continues in
// KeyboardResult; one without goes on directly, with a question in between when its scene recall
// is due.
void cLoginForm::LoginButtonPressed()
{
    if (mSelectedProfile.GetPasswordCheckValue() != EmptyPasswordCheckValue())
    {
        OpenPasswordKeyboard();
        return;
    }
    // AttemptLogin passes on mEnteredCheckValue in either case, so the value of the profile
    // without a password is put there as if it had been entered.
    mEnteredCheckValue = mSelectedProfile.GetPasswordCheckValue();
    const cUIUserProfileManager* profiles = Profiles(mHolder);
    if (profiles && profiles->IsUserSceneRecallDue(mSelectedUserID))
    {
        mSceneRecallPopup->Display();
        return;
    }
    AttemptLogin();
}

// The keyboard is made and connected once, then reused; a second connection would handle each
// answer twice.
void cLoginForm::OpenPasswordKeyboard()
{
    if (!mPasswordKeyboard)
    {
        mPasswordKeyboard = cKeyboardForm::MakePasswordKeyboard(cOruUIUtility::kMaximumPasswordLength, this);
        mPasswordKeyboard->SetPromptText(tr("Enter Password"));
        mPasswordKeyboard->KeepOnRightsChange();
        connect(mPasswordKeyboard, &cKeyboardForm::KeyboardResult, this, &cLoginForm::KeyboardResult);
    }
    // Clears what was typed at the previous opening, also when trying again after a wrong
    // password.
    mPasswordKeyboard->SetText(QString());
    ShowPasswordKeyboard();
}

void cLoginForm::ShowPasswordKeyboard()
{
    // Without a form holder the keyboard is not opened and mKeyboardShown stays false.
    if (!GetFormHolder())
    {
        return;
    }
    if (mKeyboardShown)
    {
        HidePasswordKeyboard();
    }
    mPasswordKeyboard->Open(kKeyboardRect, this, mMode == MODE_OVERLAY);
    mKeyboardShown = true;
}

// The flag is set after a successful pass through Open, so when it is true the keyboard exists and
// may be closed; this lets the destructor call the method even if no keyboard was ever made.
void cLoginForm::HidePasswordKeyboard()
{
    if (!mKeyboardShown)
    {
        return;
    }
    mPasswordKeyboard->Close();
    mKeyboardShown = false;
}

void cLoginForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    Q_UNUSED(Source);
    // Any answer other than a positive one ends the entry and forgets the check value.
    if (Result != MESSAGE_RESULT_POSITIVE)
    {
        mEnteredCheckValue = EmptyPasswordCheckValue();
        HidePasswordKeyboard();
        return;
    }
    ULONG typed = EmptyPasswordCheckValue();
    // The text is converted to a check value and compared in that form. The return value is tested
    // as well, so a refused entry counts as wrong whatever is left in typed.
    const bool accepted = cOruUIUtility::EncryptPassword(mPasswordKeyboard->GetText(), typed);
    mEnteredCheckValue = typed;
    HidePasswordKeyboard();
    if (accepted && mEnteredCheckValue == mSelectedProfile.GetPasswordCheckValue())
    {
        const cUIUserProfileManager* profiles = Profiles(mHolder);
        if (profiles && profiles->IsUserSceneRecallDue(mSelectedUserID))
        {
            // mEnteredCheckValue is kept while the question is open, because a Yes continues in
            // AttemptLogin with it.
            mSceneRecallPopup->Display();
            return;
        }
        AttemptLogin();
        return;
    }
    mIncorrectPasswordPopup->Display();
    mEnteredCheckValue = EmptyPasswordCheckValue();
}

// Sends the selected user and the entered check value to the manager, whose answer decides, even
// after the comparison in KeyboardResult. A missing manager counts as a failed login and brings
// the same retry question.
void cLoginForm::AttemptLogin()
{
    cUIUserProfileManager* profiles = Profiles(mHolder);
    const bool loggedIn =
        profiles && profiles->LoginUser(mSelectedUserID, mEnteredCheckValue, mMode == MODE_PAGE ? this : nullptr);
    if (!loggedIn)
    {
        mIncorrectPasswordPopup->Display();
        mEnteredCheckValue = EmptyPasswordCheckValue();
    }
}

// Yes on the scene question continues the login, and Yes on the wrong password question reopens
// the keyboard. The success popup matches neither branch, so its OK has no further effect here.
void cLoginForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    if (source == mSceneRecallPopup)
    {
        AttemptLogin();
    }
    else if (source == mIncorrectPasswordPopup)
    {
        OpenPasswordKeyboard();
    }
}

void cLoginForm::LoginResult(UWORD userId, bool success)
{
    // The check value is dropped on success and failure alike. Failure shows nothing here, as
    // AttemptLogin displays the retry question when LoginUser returns false.
    mEnteredCheckValue = EmptyPasswordCheckValue();
    if (success)
    {
        ShowLoginSuccessful(userId);
    }
}

void cLoginForm::ShowLoginSuccessful(UWORD userID)
{
    // The text contains the user's name, so the popup is replaced for each login; on the first one
    // the pointer deleted is null, which is harmless.
    delete mLoginSuccessfulPopup;
    const sPopupButton ok[kButtonsPerPopup] = {PopupButton(POPUP_BUTTON_OK), PopupButton(POPUP_BUTTON_EMPTY),
                                               PopupButton(POPUP_BUTTON_EMPTY), PopupButton(POPUP_BUTTON_EMPTY)};
    const QString name = QString::fromLatin1(ProfileOf(mHolder, userID).GetName());
    mLoginSuccessfulPopup = NewPopup(tr("Login Successful"), tr("The user %1 has logged in", "%1:User name").arg(name),
                                     ok, POPUP_ICON_INFORMATION);
    mLoginSuccessfulPopup->Display();
}

cLoginFormHolder::cLoginFormHolder(cFormWindow* dialog, cLoginForm* form)
    : cFormHolder(dialog, form)
{
}

cLoginFormHolder::~cLoginFormHolder() = default;

// Ignores the request and its point, so this override does not close the form.
void cLoginFormHolder::ExternalCloseRequest(QPoint Point)
{
    Q_UNUSED(Point);
}

#pragma once

#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>

class cFormRows;
class cKeyboardForm;
class cListSelectionWidget;
class cListboxWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cSetPermissionsForm;
class cSwitchWidget;
class cUIUserProfileManager;
class cUserProfileEditListItem;

// The "User Profiles" page of the Setup screen: the ten user profiles (0 the Admin) in a list, and the selected
// one's name, password, comment, user scene, active state and permissions. The logged-in Admin edits every profile
// (but never renames, deactivates or withdraws permissions from itself); anybody else sees the page read-only and
// may only view the permissions of users 1 to 9. Every change takes a fresh copy of the profile from the profile
// manager, changes one field and hands the whole profile back at once. Passwords are never shown or kept as text:
// each typed password becomes its check value at once, and a small state machine asks for the current one (the
// Admin's own, when it has one), the new one and its confirmation. Names and comments must be texts the keyboard
// can type. Every change asks again, as it is stored, whether the logged-in user is the Admin; a change of user or
// of rights closes the keyboards and questions the old user opened (the password questions start again). GUI
// thread.
class cUserProfilesForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr UWORD kAdmin = 0;
    static constexpr int kUsers = 10;
    static constexpr int kMaximumNameLength = 16;
    static constexpr int kMaximumCommentLength = 154;

    // The password machine's events and states.
    enum eEvent
    {
        EVENT_BUTTON = 0,
        EVENT_POSITIVE = 1,
        EVENT_NEGATIVE = 2,
        EVENT_CANCEL = 3,
    };
    enum eState
    {
        STATE_IDLE = 0,
        STATE_CURRENT_ASKED = 1,
        STATE_INCORRECT_SHOWN = 2,
        STATE_NEW_ASKED = 3,
        STATE_CONFIRMATION_ASKED = 4,
        STATE_MISMATCH_SHOWN = 5,
    };

    explicit cUserProfilesForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cUserProfilesForm() override;

    void FormHidden() override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;
    void ProcessEvent(eEvent event);

    UWORD GetSelectedUser() const { return mSelectedUser; }
    bool IsEditingAllowed() const { return mEditingAllowed; }
    eState GetPasswordState() const { return mState; }
    cListboxWidget* GetUserList() const;
    cUserProfileEditListItem* GetRow(int user) const { return mRows.value(user); }
    cSwitchWidget* GetActiveButton() const;
    cSwitchWidget* GetNameButton() const;
    cSwitchWidget* GetPasswordButton() const;
    cSwitchWidget* GetCommentButton() const;
    cSwitchWidget* GetPermissionsButton() const;
    cListSelectionWidget* GetSceneSelect() const;
    cKeyboardForm* GetNameKeyboard() const { return mNameKeyboard; }
    cKeyboardForm* GetPasswordKeyboard() const { return mPasswordKeyboard; }
    cKeyboardForm* GetCommentKeyboard() const { return mCommentKeyboard; }
    cPopupMessage* GetMismatchPopup() const { return mMismatchPopup; }
    cPopupMessage* GetIncorrectPopup() const { return mIncorrectPopup; }
    cSetPermissionsForm* GetPermissionsForm() const { return mPermissionsForm; }
    // Whether a typed user name or comment may be stored.
    static bool IsAcceptableName(const QString& name);
    static bool IsAcceptableComment(const QString& comment);

public slots:
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void SelectedUserProfileChanged(bool IndexChanged);
    void UserNameButtonPressed();
    void PasswordButtonPressed();
    void CommentButtonPressed();
    void SelectedSceneChanged();
    void SetPermissionsButtonPressed();
    void ActiveButtonStateChanged();
    void PermissionsSet();
    void UserActiveChanged(UWORD UserID, bool Active);
    void UserProfileChanged(UWORD UserID);
    void LoggedInUserChanged(UWORD UserID);
    // A password keyboard or question closed by a change of the user or of a right.
    void PasswordQuestionClosed();

private:
    cOruUIManagerHolder* const mHolder;
    // The machine's actions.
    enum eAction
    {
        ACTION_CLOSE = 0,
        ACTION_ASK_CURRENT = 1,
        ACTION_INCORRECT = 2,
        ACTION_ASK_NEW = 3,
        ACTION_ASK_CONFIRMATION = 4,
        ACTION_MISMATCH = 5,
        ACTION_STORE = 6,
    };

    void BuildWidgets();
    void ShowSelectedProfile();
    void ApplyEditRights();
    void RunAction(int action);
    void OpenPasswordKeyboard(const char* prompt);
    void ClosePasswordKeyboard();
    cKeyboardForm* MakeKeyboard(eCharSet charSet, int maximumLength, const char* prompt);
    // A fresh copy of the profile, one field changed by the editor, stored; refused (false, logged) unless the
    // logged-in user is the Admin at this moment.
    template <class tEdit>
    bool Store(UWORD user, tEdit edit);
    bool MayEditNow() const;
    cUIUserProfileManager* Profiles() const;
    cUserProfile SelectedProfile() const;
    static QString PasswordButtonText(ULONG checkValue);

    cFormRows* mFormRows = nullptr;
    QList<cUserProfileEditListItem*> mRows;
    UWORD mSelectedUser = kAdmin;
    UWORD mLoggedInUser = 0xFFFF;
    bool mEditingAllowed = false;
    cPopupMessage* mMismatchPopup = nullptr;
    cPopupMessage* mIncorrectPopup = nullptr;
    cKeyboardForm* mNameKeyboard = nullptr;
    cKeyboardForm* mPasswordKeyboard = nullptr;
    cKeyboardForm* mCommentKeyboard = nullptr;
    cSetPermissionsForm* mPermissionsForm = nullptr;
    eState mState = STATE_IDLE;
    bool mHasExpected = false;
    ULONG mExpected = 0;
    ULONG mEntered = 0;
};

#pragma once

#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"

#include <QImage>

class cFormRows;
class cKeyboardForm;
class cListboxControlDriverWrapper;
class cListboxWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;
class cTextDisplay;

// One row of the user list: the user's name, the user icon while the user is logged in (or was the last before
// nobody was), a padlock when the profile has a password and a scene icon when its login recalls a scene. It
// follows its own profile and the current user.
class cUserProfileDisplayListItem : public cAbstractListItem
{
    Q_OBJECT

public:
    cUserProfileDisplayListItem(cOruUIManagerHolder* holder, const cUserProfile& profile, UWORD userID,
                                cListboxWidget* list);

    QString GetDescription() const override { return mName; }
    void Paint(QPainter* painter, const QRect& row) override;
    // Where the name goes in a row's rectangle: from after the user icon's place up to the pixel before the
    // separator left of the padlock, edges included.
    QRect GetNameRect(const QRect& row) const;

    UWORD GetUserID() const { return mUserID; }
    bool HasPassword() const { return mHasPassword; }
    bool HasScene() const { return mHasScene; }
    UWORD GetCurrentUserID() const { return mCurrentUserID; }

public slots:
    void UserProfileChanged(UWORD UserID);
    void CurrentUserChanged(UWORD UserID);

private:
    void SetFromProfile(const cUserProfile& profile);

    cOruUIManagerHolder* const mHolder;
    UWORD mUserID;
    cListboxWidget* mList;
    QString mName;
    bool mHasPassword = false;
    bool mHasScene = false;
    UWORD mCurrentUserID = cUIUserProfileManager::kNoUser;
};

// The login page: the active user profiles in a list and the selected one's name, comment and login scene, with
// the Login button. A profile with a password asks for it on the text keyboard and compares the check value of
// what was typed with the stored one; a login that recalls a scene asks first. The user-profile manager makes the
// login itself.
//
// Mode 0 is the Users page of the processing screen (the list follows the touch-and-turn encoder, popups and the
// keyboard lie on the form's own layers, a successful login is confirmed, the Login button is off while the
// selected user is logged in); mode 1 the overlay of the initial login and of the surface unlock (global layers,
// no confirmation, the button always on). GUI thread.
class cLoginForm : public cFormBase, public cUserLoginListener
{
    Q_OBJECT

public:
    enum eMode : UBYTE
    {
        MODE_PAGE = 0,
        MODE_OVERLAY = 1,
    };

    cLoginForm(cOruUIManagerHolder* holder, UBYTE mode, QWidget* parent = nullptr);
    ~cLoginForm() override;

    void SetBackgroundImage(const QImage& image);
    void SetBackgroundMargins(int margin);

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;
    void LoginResult(UWORD userId, bool success) override;

    UBYTE GetMode() const { return mMode; }
    cListboxWidget* GetUserList() const;
    cSwitchWidget* GetLoginButton() const;
    cTextDisplay* GetUserNameDisplay() const;
    cTextDisplay* GetCommentDisplay() const;
    cTextDisplay* GetSceneDisplay() const;
    cKeyboardForm* GetPasswordKeyboard() const { return mPasswordKeyboard; }
    bool IsKeyboardShown() const { return mKeyboardShown; }
    cPopupMessage* GetIncorrectPasswordPopup() const { return mIncorrectPasswordPopup; }
    cPopupMessage* GetSceneRecallPopup() const { return mSceneRecallPopup; }
    cPopupMessage* GetLoginSuccessfulPopup() const { return mLoginSuccessfulPopup; }
    cListboxControlDriverWrapper* GetListDriver() const { return mListDriver; }
    UWORD GetSelectedUserID() const { return mSelectedUserID; }
    ULONG GetEnteredCheckValue() const { return mEnteredCheckValue; }

public slots:
    void UserProfileSelectionChanged(bool Changed);
    void LoginButtonPressed();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void UserProfileChanged();
    void SceneNameChanged(UWORD PatchNumber);

private:
    void SetupTexts();
    void CreateListDriver();
    void ConnectSignals();
    void FillUserList();
    void ShowProfileDetails();
    void ShowSceneText();
    void OpenPasswordKeyboard();
    void ShowPasswordKeyboard();
    void HidePasswordKeyboard();
    void AttemptLogin();
    void ShowLoginSuccessful(UWORD userID);
    cPopupMessage* NewPopup(const QString& title, const QString& message, const sPopupButton* buttons, int icon);

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    cListboxControlDriverWrapper* mListDriver = nullptr;
    int mCurrentUserRow = 0;
    cUserProfile mSelectedProfile;
    UWORD mSelectedUserID = 0;
    cKeyboardForm* mPasswordKeyboard = nullptr;
    ULONG mEnteredCheckValue;
    cPopupMessage* mIncorrectPasswordPopup = nullptr;
    cPopupMessage* mSceneRecallPopup = nullptr;
    cPopupMessage* mLoginSuccessfulPopup = nullptr;
    UBYTE mMode;
    bool mKeyboardShown = false;
};

// The holder of the login overlay: a touch on the shade around it does nothing, only a login closes it; it deletes
// its login form.
class cLoginFormHolder : public cFormHolder
{
    Q_OBJECT

public:
    cLoginFormHolder(cFormWindow* dialog, cLoginForm* form);
    ~cLoginFormHolder() override;

public slots:
    void ExternalCloseRequest(QPoint Point);
};

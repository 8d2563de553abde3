// The user profiles page and its permissions popup on the whole console, by touches: a user made by the Admin with
// permissions withdrawn logs in and finds the Setup tabs those permissions guard gone; the password questions;
// the read-only page of anybody else; the popup's groups, Enable All and its Close.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Setup/Config/ProfileListItems.h"
#include "Oru-Core/TouchScreen/Setup/Config/SetPermissionsForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/UserProfilesForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/Touches.h"

#include <QLineEdit>

namespace
{
// Shows the profiles page on a started console with the Admin, user 0, logged in, and works it
// through the same lists, keys and keyboards a person would touch. Edits go from the page or its
// permissions popup into the profile manager, and the tests read them back from there, so a change
// that is only displayed does not pass. The helpers depend on order: a user must be selected
// before a key acts on them, and a group's tab must be shown before its permissions can be found
// in the popup's list. Touches and logins are followed by Settle where the page has to catch up.
class UserProfilesFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on a
        // started console and a valid mForm.
        ASSERT_TRUE(StartConsole());
        ASSERT_TRUE(Profiles()->LoginUser(0, EmptyPasswordCheckValue(), nullptr)) << "the Admin, no password";
        Settle(4);
        mForm = new cUserProfilesForm(mHolder);
        ShowForm(mForm);
    }
    cUIUserProfileManager* Profiles() const { return mHolder->GetUserProfileManager(); }
    void SelectUser(int user)
    {
        // The row index is the user number, because the list holds the ten users in order.
        Touches::TapRow(mForm->GetUserList(), user);
        Settle(2);
        ASSERT_EQ(mForm->GetSelectedUser(), user);
    }
    // Types on the open keyboard (lower case letters and digits on its keys) and applies.
    void TypeAndApply(cKeyboardForm* keyboard, const QString& text)
    {
        ASSERT_TRUE(keyboard && keyboard->IsOpen());
        // Clears what the keyboard offers. With an empty text nothing is typed afterwards, so
        // applying hands over an empty entry, which the password test uses to remove a password.
        keyboard->SetText(QString());
        Touches::Type(keyboard->GetKeys(), text);
        Touches::Tap(keyboard->GetActionButtons().front());
        Settle(2);
    }
    // Enters the password twice, as the new one and as its confirmation. This fits users who are
    // not asked for their current password first; the Admin's own password, once set, needs that
    // extra step.
    void SetPassword(int user, const QString& password)
    {
        SelectUser(user);
        Touches::Tap(mForm->GetPasswordButton());
        TypeAndApply(mForm->GetPasswordKeyboard(), password);
        TypeAndApply(mForm->GetPasswordKeyboard(), password);
    }
    // Finds the row by its permission number among the rows of the group shown now. The result is
    // null when the permission belongs to another group, so call TapGroup first.
    cPermissionListItem* PermissionRow(cSetPermissionsForm* popup, int permission) const
    {
        for (cAbstractListItem* item : popup->GetList()->GetItems())
        {
            auto* row = dynamic_cast<cPermissionListItem*>(item);
            if (row && row->GetPermission() == permission)
            {
                return row;
            }
        }
        return nullptr;
    }
    // Gives the index that TapRow needs, or -1 when the shown group does not hold the permission.
    int RowOf(cSetPermissionsForm* popup, int permission) const
    {
        const QList<cAbstractListItem*>& items = popup->GetList()->GetItems();
        for (int i = 0; i < items.size(); ++i)
        {
            if (items[i] == PermissionRow(popup, permission))
            {
                return i;
            }
        }
        return -1;
    }
    void TapGroup(cSetPermissionsForm* popup, eUserPermissionGroups group)
    {
        // The group's value is its tab's position. value() gives null for a position that does not
        // exist, which the next line turns into a test failure.
        cStyledTab* styled = popup->GetTabBar()->GetStyledTabs().value(group);
        ASSERT_NE(styled, nullptr);
        Touches::Tap(styled);
        Settle(2);
    }

    cUserProfilesForm* mForm = nullptr;
};
} // namespace

// The user list is exactly ten rows high with the list's fixed margin, inside its panel: all ten users are in view
// and the list has nothing to scroll; the last user's row is tapped where it is shown.
TEST_F(UserProfilesFormTest, TheUserListShowsAllTenUsersWithoutScrolling)
{
    cListboxWidget* list = mForm->GetUserList();
    ASSERT_EQ(list->GetItems().size(), 10);
    // The height must be exact: ten rows and the padding. A smaller list would have to scroll and
    // a larger one would leave a gap below the last user.
    EXPECT_EQ(list->height(), 10 * list->GetRowHeight() + cListboxWidget::GetListPadding());
    EXPECT_EQ(list->GetMaxScrollOffset(), 0);
    QWidget* panel = list->parentWidget();
    // A widget's geometry is given in its parent's coordinates, so it can be compared with the
    // parent's own rect as it stands.
    EXPECT_TRUE(panel->rect().contains(list->geometry())) << "the list inside its panel: " << list->geometry().bottom() << " of "
                                                            << panel->height();
    EXPECT_TRUE(mForm->rect().contains(panel->geometry())) << "the panel inside the page";
    SelectUser(9);
    EXPECT_EQ(list->GetScrollOffset(), 0);
    // The button and the list are moved into the page's coordinates before they are compared,
    // because each one's geometry counts from its own parent.
    const QRect active = mForm->GetActiveButton()->geometry().translated(
        mForm->GetActiveButton()->parentWidget()->mapTo(mForm, QPoint()));
    EXPECT_TRUE(mForm->GetActiveButton()->isVisibleTo(mForm));
    EXPECT_FALSE(active.intersects(list->geometry().translated(panel->mapTo(mForm, QPoint()))));
}

// Goes the whole way from editing to effect: user 3 gets a name, a password and fewer permissions,
// logs in, and a Setup screen made afterwards must hide the tabs those permissions guard.
TEST_F(UserProfilesFormTest, AUserMadeWithoutPermissionsFindsTheirSetupTabsGone)
{
    SelectUser(3);
    Touches::Tap(mForm->GetNameButton());
    TypeAndApply(mForm->GetNameKeyboard(), "guest");
    EXPECT_STREQ(Profiles()->GetUserProfile(3).GetName(), "guest");
    // The key toggles, so it is touched only when the user is still inactive; a touch on an active
    // user would switch them off.
    if (mForm->GetActiveButton()->GetCurrentState() == 0)
    {
        Touches::Tap(mForm->GetActiveButton());
        Settle(2);
    }
    EXPECT_TRUE(Profiles()->GetUserProfile(3).IsActive());
    SetPassword(3, "abc");
    EXPECT_NE(Profiles()->GetUserProfile(3).GetPasswordCheckValue(), EmptyPasswordCheckValue());

    // The permissions: every memory permission off, and "Configuration" off in the Setup group.
    Touches::Tap(mForm->GetPermissionsButton());
    cSetPermissionsForm* popup = mForm->GetPermissionsForm();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    TapGroup(popup, USER_PERMISSION_GROUP_MEMORIES);
    // Acts on the group shown, so the Memories tab has to be chosen first. The change is carried
    // over to the Setup tab, and Apply stores both groups together.
    Touches::Tap(popup->GetDisableAllButton());
    TapGroup(popup, USER_PERMISSION_GROUP_SETUP);
    Touches::TapRow(popup->GetList(), RowOf(popup, 4));
    Settle(2);
    ASSERT_EQ(popup->GetSelectedPermission(), 4);
    // Again a toggle: it is touched only while permission 4 is still on.
    if (popup->GetActiveButton()->GetCurrentState() != 0)
    {
        Touches::Tap(popup->GetActiveButton());
    }
    Touches::Tap(popup->GetApplyButton());
    Settle(4);
    EXPECT_FALSE(popup->isVisible());
    const cUserProfile stored = Profiles()->GetUserProfile(3);
    // 4 is the one switched off by itself in the Setup group and the others are the Memories
    // group. Permission 1, checked below, was not touched and must survive.
    for (int p : {2, 3, 4, 32, 33, 34, 35})
    {
        EXPECT_FALSE(stored.HasPermission(static_cast<eUserPermissions>(p))) << p;
    }
    EXPECT_TRUE(stored.HasPermission(static_cast<eUserPermissions>(1)));

    // Logged in as the new user, the Setup screen hides what those permissions guard.
    ASSERT_TRUE(Profiles()->LoginUserWithPassword(3, "abc", nullptr));
    Settle(4);
    auto* frame = new cSetupForm(Managers());
    ShowForm(frame);
    EXPECT_FALSE(frame->GetMetaTab(SETUP_GROUP_MEMORY)->IsVisible());
    // TapTab returns false when there is no visible tab to touch, so a hidden tab is also shown to
    // be out of reach.
    EXPECT_FALSE(Touches::TapTab(frame->GetMetaTabWidget(), frame->GetMetaTab(SETUP_GROUP_MEMORY)));
    ASSERT_TRUE(Touches::TapTab(frame->GetMetaTabWidget(), frame->GetMetaTab(SETUP_GROUP_CONFIG)));
    EXPECT_FALSE(frame->GetPageTab(SETUP_PAGE_MIXER_CONFIG)->IsVisible());
    EXPECT_FALSE(frame->GetPageTab(SETUP_PAGE_NETWORK)->IsVisible());
    EXPECT_FALSE(Touches::TapTab(frame->GetTabWidget(), frame->GetPageTab(SETUP_PAGE_NETWORK)));
    // With its tab hidden, the mixer configuration page must not be the one the group opens on
    // either.
    EXPECT_NE(frame->GetCurrentPage(), frame->GetPage(SETUP_PAGE_MIXER_CONFIG));
    EXPECT_TRUE(frame->GetPageTab(SETUP_PAGE_STRIP_ASSIGN)->IsVisible()) << "Control Setup was kept";
}

// Walks through the states of the password question: idle, current asked, new asked, confirmation
// asked. The current one is asked for only when the Admin changes their own existing password.
TEST_F(UserProfilesFormTest, ThePasswordQuestionsOfTheAdminAndOfTheOthers)
{
    // No password yet: straight to the new one.
    SelectUser(0);
    EXPECT_EQ(mForm->GetPasswordButton()->GetLabelText(), "Set Password");
    Touches::Tap(mForm->GetPasswordButton());
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_NEW_ASKED);
    TypeAndApply(mForm->GetPasswordKeyboard(), "pw1");
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_CONFIRMATION_ASKED);
    TypeAndApply(mForm->GetPasswordKeyboard(), "pw2");
    EXPECT_TRUE(mForm->GetMismatchPopup()->IsDisplayed());
    // OK on the mismatch message goes back to the new password, not to the confirmation, so both
    // entries have to be made again, as the two lines with "pw1" do.
    Touches::Answer(mForm->GetMismatchPopup(), 0);
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_NEW_ASKED) << "OK asks for a new one again";
    TypeAndApply(mForm->GetPasswordKeyboard(), "pw1");
    TypeAndApply(mForm->GetPasswordKeyboard(), "pw1");
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_IDLE);
    EXPECT_EQ(mForm->GetPasswordButton()->GetLabelText(), "Change Password");
    EXPECT_TRUE(mForm->GetRow(0)->HasPassword());

    // Now the current one is asked for; a wrong one is refused, Cancel ends with nothing changed.
    const ULONG stored = Profiles()->GetUserProfile(0).GetPasswordCheckValue();
    Touches::Tap(mForm->GetPasswordButton());
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_CURRENT_ASKED);
    TypeAndApply(mForm->GetPasswordKeyboard(), "nope");
    EXPECT_TRUE(mForm->GetIncorrectPopup()->IsDisplayed());
    Touches::Answer(mForm->GetIncorrectPopup(), 0);
    // A refused password keeps the question open, so the only ways on are the right one or Cancel,
    // the last action button.
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_CURRENT_ASKED);
    Touches::Tap(mForm->GetPasswordKeyboard()->GetActionButtons().back());
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_IDLE);
    EXPECT_FALSE(mForm->GetPasswordKeyboard()->IsOpen());
    EXPECT_EQ(Profiles()->GetUserProfile(0).GetPasswordCheckValue(), stored);

    // The right one, then an empty new password confirmed empty: no password any more.
    Touches::Tap(mForm->GetPasswordButton());
    TypeAndApply(mForm->GetPasswordKeyboard(), "pw1");
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_NEW_ASKED);
    TypeAndApply(mForm->GetPasswordKeyboard(), "");
    TypeAndApply(mForm->GetPasswordKeyboard(), "");
    // An empty password is stored as the same check value as having none, which is why the key
    // reads "Set Password" again.
    EXPECT_EQ(Profiles()->GetUserProfile(0).GetPasswordCheckValue(), EmptyPasswordCheckValue());
    EXPECT_EQ(mForm->GetPasswordButton()->GetLabelText(), "Set Password");
    EXPECT_FALSE(mForm->GetRow(0)->HasPassword());

    // Another user's password is set without the old one.
    SetPassword(5, "x1");
    // User 5 has a password by now, and still the first question is for the new one, because the
    // Admin is changing somebody else's.
    Touches::Tap(mForm->GetPasswordButton());
    EXPECT_EQ(mForm->GetPasswordState(), cUserProfilesForm::STATE_NEW_ASKED);
}

// The same form stays open while the login changes from the Admin to user 2. First the Admin
// toggles a user by the row's icon, then the page has to turn read-only without being made again.
TEST_F(UserProfilesFormTest, AnybodyButTheAdminSeesTheProfilesReadOnly)
{
    // A row's icon toggles its user while the Admin is logged in, and leaves the selected user's switch alone.
    SelectUser(2);
    const bool active = Profiles()->GetUserProfile(4).IsActive();
    const UBYTE switchState = mForm->GetActiveButton()->GetCurrentState();
    cUserProfileEditListItem* row = mForm->GetRow(4);
    // The icon's edges are filled in when the row is painted, and the touch below is aimed by
    // them, so an unpainted row must stop the test here.
    ASSERT_GE(row->GetIconRight(), row->GetIconLeft()) << "the row was painted";
    cListboxWidget* list = mForm->GetUserList();
    // The touch goes to the middle of the icon, half a row into the row of index 4. With rows 30
    // high the vertical position would be 2 + 120 + 15 = 137.
    Touches::Tap(list, QPoint(4 + (row->GetIconLeft() + row->GetIconRight()) / 2,
                             2 + 4 * list->GetRowHeight() + list->GetRowHeight() / 2));
    Settle(2);
    EXPECT_EQ(Profiles()->GetUserProfile(4).IsActive(), !active);
    EXPECT_EQ(mForm->GetActiveButton()->GetCurrentState(), switchState);
    EXPECT_EQ(mForm->GetSelectedUser(), 2) << "the icon's touch selects nothing";

    cUserProfile two = Profiles()->GetUserProfile(2);
    two.SetActive(true);
    // two is a copy, so the change reaches the manager only when it is set back.
    Profiles()->SetUserProfile(2, two);
    // Logs in with the stored check value, so no password has to be known or typed.
    ASSERT_TRUE(Profiles()->LoginUser(2, two.GetPasswordCheckValue(), nullptr));
    Settle(4);
    EXPECT_FALSE(mForm->IsEditingAllowed());
    EXPECT_EQ(mForm->GetPermissionsButton()->GetLabelText(), "View Permissions");
    EXPECT_FALSE(mForm->GetActiveButton()->isVisible());
    EXPECT_FALSE(mForm->GetNameButton()->isEnabled());
    EXPECT_FALSE(mForm->GetPasswordButton()->isEnabled());
    EXPECT_TRUE(mForm->GetSceneSelect()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The row found before the login is asked again: the same item now refuses to toggle.
    EXPECT_FALSE(row->MayToggle());

    // The popup: Close only, nothing to change; Enable All does nothing.
    SelectUser(6);
    Touches::Tap(mForm->GetPermissionsButton());
    cSetPermissionsForm* popup = mForm->GetPermissionsForm();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetApplyButton()->isVisible());
    EXPECT_EQ(popup->GetCancelButton()->GetLabelText(), "Close");
    EXPECT_FALSE(popup->GetEnableAllButton()->isEnabled());
    // Close is the cancel key with another label; the apply key is hidden, so nothing can be
    // stored from here.
    Touches::Tap(popup->GetCancelButton());
    EXPECT_FALSE(popup->isVisible());
}

// Starts from a profile with nothing but permission 11, so every further permission found later
// must come from Enable All. The popup edits a working profile, and only Apply carries it into the
// stored one.
TEST_F(UserProfilesFormTest, EnableAllGrantsOnlyTheShownGroupAndCancelStoresNothing)
{
    cUserProfile profile = Profiles()->GetUserProfile(7);
    for (int p = 0; p < NUMBER_OF_USER_PERMISSIONS; ++p)
    {
        profile.SetPermission(false, static_cast<eUserPermissions>(p));
    }
    profile.SetPermission(true, static_cast<eUserPermissions>(11));
    Profiles()->SetUserProfile(7, profile);
    Settle(4);
    SelectUser(7);
    Touches::Tap(mForm->GetPermissionsButton());
    cSetPermissionsForm* popup = mForm->GetPermissionsForm();
    TapGroup(popup, USER_PERMISSION_GROUP_MIX);
    EXPECT_EQ(popup->GetList()->GetItemCount(), 7);
    Touches::Tap(popup->GetEnableAllButton());
    int granted = 0;
    for (int p = 0; p < NUMBER_OF_USER_PERMISSIONS; ++p)
    {
        granted += popup->GetWorkingProfile().HasPermission(static_cast<eUserPermissions>(p)) ? 1 : 0;
    }
    // The seven rows of the Mix group and permission 11 make 8. More would mean that Enable All
    // reached into groups not shown, fewer that it dropped what the profile had.
    EXPECT_EQ(granted, 7 + 1) << "the Mix group's seven and the stored Trim";

    // Cancel: the stored profile is as it was; reopening shows it again on the tab shown last.
    Touches::Tap(popup->GetCancelButton());
    // Compares the whole profile, so an edit that slipped through before the Cancel is found
    // whichever permission it touched.
    EXPECT_EQ(Profiles()->GetUserProfile(7), profile);
    Touches::Tap(mForm->GetPermissionsButton());
    EXPECT_EQ(popup->GetCurrentGroup(), USER_PERMISSION_GROUP_MIX);
    // Permission 16 was granted in the working profile before the Cancel. That it is off again
    // shows that reopening loads the stored profile anew, although the tab is remembered.
    EXPECT_FALSE(PermissionRow(popup, 16)->IsActive());
    // Apply keeps Trim and Channel Pan as the profile holds them.
    Touches::Tap(popup->GetEnableAllButton());
    Touches::Tap(popup->GetApplyButton());
    Settle(4);
    const cUserProfile applied = Profiles()->GetUserProfile(7);
    EXPECT_TRUE(applied.HasPermission(static_cast<eUserPermissions>(16)));
    EXPECT_TRUE(applied.HasPermission(static_cast<eUserPermissions>(11)));
    // 29 is outside the Mix group and was off before, so Enable All and Apply must leave it off,
    // just as they leave 11 on.
    EXPECT_FALSE(applied.HasPermission(static_cast<eUserPermissions>(29)));
}

// Checks the text rules alone, without a console or fixture. An empty name is allowed, 17
// characters are too many, and control characters such as a tab or a line break are refused.
TEST(ProfileTextTest, NamesAndCommentsAreTextsTheKeyboardTypes)
{
    EXPECT_TRUE(cUserProfilesForm::IsAcceptableName("guest 2"));
    EXPECT_TRUE(cUserProfilesForm::IsAcceptableName(""));
    EXPECT_FALSE(cUserProfilesForm::IsAcceptableName("seventeen chars!!"));
    EXPECT_FALSE(cUserProfilesForm::IsAcceptableName("tab\there"));
    // These 32 characters are accepted, so a comment may be longer than a name.
    EXPECT_TRUE(cUserProfilesForm::IsAcceptableComment("Front of house, A-team: mics 1-8"));
    EXPECT_FALSE(cUserProfilesForm::IsAcceptableComment("two\nlines"));
    // A count and a character make a text of 155 times x. The letter itself is harmless, so it is
    // the length that is refused.
    EXPECT_FALSE(cUserProfilesForm::IsAcceptableComment(QString(155, 'x')));
}

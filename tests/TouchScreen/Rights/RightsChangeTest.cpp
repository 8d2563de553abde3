// The console in use, against the whole console: what a popup, keyboard, question or the touch-and-turn encoder
// was opened for under one logged-in user, one set of rights or one selected channel does not act under another.
// A change of user or of a right closes every one of them (the name and colour popup follows a new channel where
// the user may edit it), and every commit asks the right again as it is applied.

#include "Common/Audio/Processing/ParametricEQ.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Keyboards/IPKeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/NameAndColourPopup.h"
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/BlockingPermissions.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/RightsWatch.h"
#include "Oru-Core/TouchScreen/Forms/ToolbarChannelInfoDisplay.h"
#include "Oru-Core/TouchScreen/Processing/DirectOutSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Processing/RoutingForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackAssignmentForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/NetworkForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/UserProfilesForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/NameAndColourForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/InputEQWords.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/Touches.h"

#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int kStripSelectMask = 0x40;
constexpr int kTouchAndTurnSlot = 39;
constexpr UWORD kAdmin = 0;
constexpr UWORD kUser2 = 1;
constexpr UWORD kUser5 = 4;
constexpr auto kAudioSettings = static_cast<eUserPermissions>(0);
constexpr auto kInputNameColour = static_cast<eUserPermissions>(9);
constexpr auto kPEQ = static_cast<eUserPermissions>(18);
constexpr auto kSceneEdit = static_cast<eUserPermissions>(33);
constexpr auto kSceneStore = static_cast<eUserPermissions>(34);
constexpr auto kSceneRecall = static_cast<eUserPermissions>(35);

// A menu's running animation played to its end.
void Finish(cPopupMenuBase* menu)
{
    if (QParallelAnimationGroup* animation = menu->GetAnimation())
    {
        animation->setCurrentTime(cPopupMenuBase::kAnimationMilliseconds);
    }
    QApplication::processEvents();
}

// The user profiles as the tests change them: a user made active with every right but one, logged in; a right of
// the logged-in user given or withdrawn.
struct sRights
{
    static cUIUserProfileManager* Profiles() { return cOruUIManagerHolder::Instance()->GetUserProfileManager(); }
    // settle: lets the profile reach the surface before the login.
    static bool LogIn(const std::function<void()>& settle, UWORD user, int without = -1)
    {
        cUserProfile profile = Profiles()->GetUserProfile(user);
        profile.SetActive(true);
        for (int p = 0; p < NUMBER_OF_USER_PERMISSIONS; ++p)
        {
            profile.SetPermission(p != without, static_cast<eUserPermissions>(p));
        }
        Profiles()->SetUserProfile(user, profile);
        settle();
        return Profiles()->LoginUser(user, profile.GetPasswordCheckValue(), nullptr);
    }
    static void SetRight(eUserPermissions permission, bool granted)
    {
        const UWORD user = Profiles()->GetCurrentUserID();
        cUserProfile profile = Profiles()->GetUserProfile(user);
        profile.SetPermission(granted, permission);
        Profiles()->SetUserProfile(user, profile);
    }
};

// The users page and the scene manager page, each on the test window.
class RightsPagesTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        ASSERT_TRUE(Profiles()->LoginUser(kAdmin, EmptyPasswordCheckValue(), nullptr)) << "the Admin, no password";
        Settle(4);
    }
    bool LogIn(UWORD user, int without = -1)
    {
        return sRights::LogIn([this] { Settle(4); }, user, without);
    }
    cUserProfilesForm* ShowUsersPage()
    {
        auto* page = new cUserProfilesForm(mHolder);
        mPageHolder = ShowForm(page);
        return page;
    }
    cScenesForm* ShowScenesPage()
    {
        auto* page = new cScenesForm(Managers(), mHolder->GetScenePlaylistManager());
        mPageHolder = ShowForm(page);
        return page;
    }
    void SelectUser(cUserProfilesForm* page, int user)
    {
        Touches::TapRow(page->GetUserList(), user);
        Settle(2);
        ASSERT_EQ(page->GetSelectedUser(), user);
    }
    void SelectScene(cScenesForm* page, int row)
    {
        page->GetSceneList()->SetScrollOffsetAndSelect(row, 0);
        Settle();
        Touches::TapRow(page->GetSceneList(), row);
        Settle();
    }
    bool SettleScenes()
    {
        cPatchIntermediate* scenes = mHolder->GetPatchIntermediate();
        for (int i = 0; i < 4000 && scenes->GetState() != cPatchIntermediate::STATE_IDLE; ++i)
        {
            Pump();
        }
        Settle();
        return scenes->GetState() == cPatchIntermediate::STATE_IDLE;
    }

    cFormHolder* mPageHolder = nullptr;
};

// The processing screen of the console's dialog.
class RightsProcessingTest : public cProcessingScreenFixture
{
protected:
    void SetUp() override
    {
        cProcessingScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        Settle();
    }
    bool LogIn(UWORD user, int without = -1)
    {
        return sRights::LogIn([this] { Settle(4); }, user, without);
    }
    // The surface's select key of an odd-numbered strip n of the first bank: bit 0x40 of switch byte (n + 1) / 2.
    void PressSelect(int strip) { PressSurfaceKey((strip + 1) / 2, kStripSelectMask); }
    static cExternalControllerManagerBase* Encoder()
    {
        return cOruUIManagerHolder::Instance()->GetExternalControllerManager();
    }
    GAIN BandGain(int input, UBYTE band) const { return InputEQWords::EngineBand(Router(), input, band).mGain; }
    // Input 1's Routing page, shown through the surface's select keys.
    cRoutingForm* ShowRoutingPage()
    {
        cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_PROCESSING);
        Settle(4);
        PressSelect(1);
        PressSurfaceKey(21, 0x04);
        Settle();
        return dynamic_cast<cRoutingForm*>(Processing()->GetPage(cProcessingForm::PAGE_ROUTING));
    }
    // Turns the touch-and-turn encoder a little, up.
    void Turn()
    {
        mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 20);
        Settle(4);
    }
};
} // namespace

// The Admin, who has no password, opens "Set Password" on its own row and leaves the page; User 2 logs in and comes
// back: the keyboard has gone, and what User 2 gives it twice does not become the Admin's password.
TEST_F(RightsPagesTest, TheAdminsPasswordKeyboardClosesWhenAnotherUserLogsIn)
{
    cUserProfilesForm* page = ShowUsersPage();
    SelectUser(page, kAdmin);
    Touches::Tap(page->GetPasswordButton());
    Settle(2);
    cKeyboardForm* keyboard = page->GetPasswordKeyboard();
    ASSERT_TRUE(keyboard && keyboard->IsOpen()) << "no current password: the new one is asked at once";
    ASSERT_EQ(page->GetPasswordState(), cUserProfilesForm::STATE_NEW_ASKED);
    mPageHolder->FormHidden();
    Settle(2);

    ASSERT_TRUE(LogIn(kUser2));
    Settle(4);
    mPageHolder->FormShown();
    Settle(2);
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(page->GetPasswordState(), cUserProfilesForm::STATE_IDLE);

    // Answers that were on their way (a press the change overtook) change nothing either.
    keyboard->SetText(QStringLiteral("taken"));
    page->KeyboardResult(keyboard, MESSAGE_RESULT_POSITIVE);
    page->KeyboardResult(keyboard, MESSAGE_RESULT_POSITIVE);
    Settle(2);
    EXPECT_EQ(Profiles()->GetUserProfile(kAdmin).GetPasswordCheckValue(), EmptyPasswordCheckValue());
}

// A name keyboard the Admin opened closes when a user who is not the Admin logs in, and a name it still gives is not
// stored: the editing right is asked as the name is stored.
TEST_F(RightsPagesTest, ANameTheAdminStartedIsNotStoredAfterAnotherUserLogsIn)
{
    cUserProfilesForm* page = ShowUsersPage();
    SelectUser(page, 3);
    const QByteArray before = Profiles()->GetUserProfile(3).GetName();
    Touches::Tap(page->GetNameButton());
    Settle(2);
    cKeyboardForm* keyboard = page->GetNameKeyboard();
    ASSERT_TRUE(keyboard && keyboard->IsOpen());

    ASSERT_TRUE(LogIn(kUser5));
    Settle(4);
    EXPECT_FALSE(keyboard->IsOpen());
    keyboard->SetText(QStringLiteral("intruder"));
    page->KeyboardResult(keyboard, MESSAGE_RESULT_POSITIVE);
    Settle(2);
    EXPECT_EQ(QByteArray(Profiles()->GetUserProfile(3).GetName()), before);
}

// "Scene Edit" withdrawn while the scene-name keyboard is open: the keyboard closes and its name is not stored.
// Each question (Recall, Store, Paste, Delete) closes when its right is withdrawn, and a "Yes" still on its way
// does nothing.
TEST_F(RightsPagesTest, TheSceneKeyboardAndQuestionsCloseWhenTheirRightIsWithdrawn)
{
    ASSERT_TRUE(LogIn(kUser5));
    Settle(4);
    cScenesForm* page = ShowScenesPage();
    cPatchIntermediate* scenes = mHolder->GetPatchIntermediate();
    scenes->StorePatch(2);
    ASSERT_TRUE(SettleScenes());
    SelectScene(page, 1);
    ASSERT_EQ(page->GetSelectedScene(), 2);
    const QString name = scenes->GetPatchName(2);

    Touches::Tap(page->GetNameEdit());
    Settle(2);
    cKeyboardForm* keyboard = page->GetKeyboard();
    ASSERT_TRUE(keyboard->IsOpen());
    sRights::SetRight(kSceneEdit, false);
    Settle(4);
    EXPECT_FALSE(keyboard->IsOpen());
    keyboard->SetText(QStringLiteral("renamed"));
    page->KeyboardResult(keyboard, MESSAGE_RESULT_POSITIVE);
    ASSERT_TRUE(SettleScenes());
    EXPECT_EQ(scenes->GetPatchName(2), name);
    sRights::SetRight(kSceneEdit, true);
    Settle(4);

    mHolder->GetPreferencesManager()->SetSceneEditingConifmration(1);
    Settle(2);
    scenes->CopyPatch(2);
    Settle(2);
    struct sCase
    {
        int mRow;
        const char* mButton;
        cScenesForm::eAction mAction;
        eUserPermissions mRight;
        std::function<bool()> mUnchanged;
    };
    const std::vector<sCase> cases = {
        {1, "mDeleteButton", cScenesForm::ACTION_DELETE, kSceneEdit, [&] { return scenes->HasPatchData(2); }},
        {5, "mStoreButton", cScenesForm::ACTION_STORE, kSceneStore, [&] { return !scenes->HasPatchData(6); }},
        {5, "mPasteButton", cScenesForm::ACTION_PASTE, kSceneEdit, [&] { return !scenes->HasPatchData(6); }},
        {1, "mRecallButton", cScenesForm::ACTION_RECALL, kSceneRecall,
         [&] { return scenes->GetRecalledPatch() == cPatchIntermediate::kNone; }},
    };
    for (const sCase& c : cases)
    {
        SelectScene(page, c.mRow);
        Touches::Tap(page->GetButton(c.mButton));
        Settle(2);
        cPopupMessage* question = page->GetPopup(c.mAction);
        ASSERT_TRUE(question && question->IsDisplayed()) << c.mButton;
        sRights::SetRight(c.mRight, false);
        Settle(4);
        EXPECT_FALSE(question->IsDisplayed()) << c.mButton;
        page->ActionPopupResult(question, MESSAGE_RESULT_POSITIVE);
        ASSERT_TRUE(SettleScenes());
        EXPECT_TRUE(c.mUnchanged()) << c.mButton;
        sRights::SetRight(c.mRight, true);
        Settle(4);
    }
}

// A user without the inputs' "Name and Colour" right opens the popup on an aux and presses Sel on strip 1: the
// popup closes instead of following input 1, and a colour it still gives does not reach input 1.
TEST_F(RightsProcessingTest, TheNameAndColourPopupClosesOnAChannelTheUserMayNotEdit)
{
    ASSERT_TRUE(LogIn(kUser5, kInputNameColour));
    Settle(4);
    cChannel* aux = Channels()->GetActiveMixChannels().first();
    SelectOnEngine(aux);
    ASSERT_EQ(cOruUIManagerHolder::Instance()->GetSelectedChannel(), aux);
    cToolbarChannelInfoDisplay* display = Processing()->GetChannelInfoDisplay();
    ASSERT_NE(display, nullptr);
    display->ShowNameAndColourPopup();
    Settle(2);
    cNameAndColourPopup* popup = display->GetNameAndColourPopup();
    ASSERT_TRUE(popup->IsOpen()) << "the mixes' right is held";
    EXPECT_TRUE(popup->isVisible());
    // Another mix, which the user may edit: the popup follows it.
    const QList<cChannel*> mixes = Channels()->GetActiveMixChannels();
    ASSERT_GE(mixes.size(), 2);
    SelectOnEngine(mixes.at(1));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->GetChannel(), mixes.at(1));

    PressSelect(1);
    cChannel* first = Channels()->GetChannel(STRIP_INPUT, 0);
    ASSERT_EQ(cOruUIManagerHolder::Instance()->GetSelectedChannel(), first);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(popup->isVisible());
    const eLCDBacklightColours colour = first->GetLCDBacklightColour();
    const auto other = static_cast<eLCDBacklightColours>(colour == 3 ? 4 : 3);
    popup->ColourSelectionChange(other);
    Settle(4);
    EXPECT_EQ(first->GetLCDBacklightColour(), colour);
}

// A page of the processing screen edits the selected channel: a question or a keyboard opened on it closes when the
// surface selects another channel.
TEST_F(RightsProcessingTest, WhatAProcessingPageOpenedClosesWhenAnotherChannelIsSelected)
{
    PressSelect(3);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    auto* question = new cPopupMessage(page, QStringLiteral("Question"), QStringLiteral("Go on?"),
                                       PopupButtonSet(POPUP_BUTTONS_YES_NO), POPUP_ICON_QUESTION, true, true);
    auto* keyboard =
        new cKeyboardForm(QString(), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), CHAR_SET_ASCII, 16, page);
    question->Display();
    keyboard->Open(QRect(40, 155, 733, 326), page, false);
    Settle(2);
    ASSERT_TRUE(question->IsDisplayed());
    ASSERT_TRUE(keyboard->IsOpen());
    int results = 0;
    QObject::connect(keyboard, &cKeyboardForm::KeyboardResult, [&results] { ++results; });

    PressSelect(1);
    ASSERT_EQ(cOruUIManagerHolder::Instance()->GetSelectedChannel(), Channels()->GetChannel(STRIP_INPUT, 0));
    EXPECT_FALSE(question->IsDisplayed());
    EXPECT_FALSE(keyboard->IsOpen());
    keyboard->ReportPositiveAction();
    EXPECT_EQ(results, 0) << "a press that reaches the closed keyboard gives no result";
}

// The encoder attached to a PEQ gain stops changing it once the logged-in user's PEQ right is withdrawn, and once a
// user without the right logs in.
TEST_F(RightsProcessingTest, TheEncoderLetsGoOfAControlWhenTheUserOrTheRightChanges)
{
    PressSelect(3);
    cParametricForm* page = OpenPEQPage();
    ASSERT_NE(page, nullptr);
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(LogIn(kUser5));
        Settle(4);
        Processing()->ShowPEQTab();
        Settle(2);
        QTest::mouseClick(page->GetGainField(1), Qt::LeftButton);
        Settle(2);
        ASSERT_TRUE(page->GetGainField(1)->IsConnected()) << round;
        const GAIN before = BandGain(2, 1);
        Turn();
        ASSERT_NE(BandGain(2, 1), before) << "the encoder turns the gain";

        if (round == 0)
        {
            sRights::SetRight(kPEQ, false);
        }
        else
        {
            ASSERT_TRUE(LogIn(kUser2, kPEQ));
        }
        Settle(4);
        EXPECT_FALSE(page->GetGainField(1)->IsConnected()) << round;
        EXPECT_EQ(Encoder()->GetConnectedWidget(), nullptr) << round;
        const GAIN held = BandGain(2, 1);
        Turn();
        EXPECT_EQ(BandGain(2, 1), held) << round;
    }
}

// Every kind that the screens open, at once on several screens (the users page's keyboard and its scene list,
// the scene page's keyboard, a question, the embedded recall page and the OPTIONS menu, the network page's address
// keyboard, the name and colour page's name popup, the processing screen's name and colour popup, the encoder on a
// control), goes with a change of the logged-in user;
// opened again, each goes with a withdrawn right.
TEST_F(RightsPagesTest, EveryPopupKeyboardQuestionAndEncoderAttachmentGoesWithTheOldState)
{
    mHolder->GetPreferencesManager()->SetSceneEditingConifmration(1);
    cUserProfilesForm* users = ShowUsersPage();
    SelectUser(users, 3);
    auto* network = new cNetworkForm(mHolder);
    ShowForm(network);
    auto* naming = new cNameAndColourForm(mHolder);
    ShowForm(naming);
    cScenesForm* scenesPage = ShowScenesPage();
    SelectScene(scenesPage, 1);
    cToolbarChannelInfoDisplay* display = mDialog->GetProcessingHandler()->GetForm()->GetChannelInfoDisplay();
    ASSERT_NE(display, nullptr);
    cOruUIManagerHolder::Instance()->SetSelectedChannel(
        cOruUIManagerHolder::Instance()->GetChannelManager()->GetChannel(STRIP_INPUT, 0));
    Settle(2);
    cExternalControllerManagerBase* encoder = mHolder->GetExternalControllerManager();

    struct sOpened
    {
        std::string mName;
        std::function<void()> mOpen;
        std::function<bool()> mIsOpen;
    };
    const std::vector<sOpened> adminOnly = {
        {"user name keyboard", [&] { users->UserNameButtonPressed(); },
         [&] { return users->GetNameKeyboard() && users->GetNameKeyboard()->IsOpen(); }},
    };
    std::vector<sOpened> all = {
        {"user scene list", [&] { users->GetSceneSelect()->OpenPopup(); },
         [&] { return users->GetSceneSelect()->IsPopupOpen(); }},
        {"scene keyboard", [&] { scenesPage->NameButtonPressed(); }, [&] { return scenesPage->GetKeyboard()->IsOpen(); }},
        {"delete question", [&] { scenesPage->DeleteButtonPressed(); },
         [&] {
             cPopupMessage* question = scenesPage->GetPopup(cScenesForm::ACTION_DELETE);
             return question && question->IsDisplayed();
         }},
        {"name and colour popup", [&] { display->ShowNameAndColourPopup(); },
         [&] { return display->GetNameAndColourPopup()->IsOpen(); }},
        {"name popup of the name and colour page", [&] { naming->NameEditButtonPressed(); },
         [&] { return naming->GetNamePopup()->IsOpen(); }},
        {"embedded recall page", [&] { scenesPage->EmbeddedPatchRecallButtonPressed(); },
         [&] { return scenesPage->IsEmbeddedRecallShown(); }},
        {"network address keyboard", [&] { QMetaObject::invokeMethod(network, "IPAdressPressed"); },
         [&] {
             for (const sLayeredWidgetDetail& detail : network->GetLocalLayerDetails())
             {
                 if (detail.mWidget == network->GetAddressKeyboard())
                 {
                     return true;
                 }
             }
             return false;
         }},
        {"scene options menu", [&] { scenesPage->GetOptionsMenu()->Open(); },
         [&] { return !scenesPage->GetOptionsMenu()->IsClosed(); }},
        {"encoder", [&] { scenesPage->GetSceneList()->PublicRequestConnection(); },
         [&] { return encoder->GetConnectedWidget() != nullptr; }},
    };
    const auto openAll = [&](const std::vector<sOpened>& items) {
        for (const sOpened& item : items)
        {
            item.mOpen();
            Settle(1);
            EXPECT_TRUE(item.mIsOpen()) << item.mName;
        }
    };
    const auto expectAllClosed = [&](const std::vector<sOpened>& items, const char* change) {
        for (const sOpened& item : items)
        {
            EXPECT_FALSE(item.mIsOpen()) << item.mName << " after " << change;
        }
        EXPECT_EQ(cRightsWatch::GetOpenCount(), 0) << change;
    };

    // As the Admin, the users page's editors too; then another user logs in.
    openAll(adminOnly);
    openAll(all);
    ASSERT_TRUE(LogIn(kUser5));
    Settle(4);
    expectAllClosed(adminOnly, "a login");
    expectAllClosed(all, "a login");

    // As that user, a right withdrawn (one none of them needs).
    openAll(all);
    sRights::SetRight(static_cast<eUserPermissions>(36), false);
    Settle(4);
    expectAllClosed(all, "a withdrawn right");
}

// The Routing page's "DIR OUT SRC" menu, opened from the toolbar's button, goes with a login and a withdrawn
// "Audio Settings": closed at once, out of the watch, the button back at its home on the window. A tap point still
// chosen in it after the right went is not applied. Its settings are the console's, not the channel's: another
// selected channel leaves it open.
TEST_F(RightsProcessingTest, TheDirectOutSourceMenuGoesWithTheUserAndTheRightNotWithTheChannel)
{
    cRoutingForm* page = ShowRoutingPage();
    ASSERT_TRUE(page && page->isVisible());
    cSouthToolbarContextMenu* menu = page->GetContextMenu();
    cDirectOutSourceSelectMenu* sources = page->GetDirectOutSourceMenu();
    cSwitchWidget* button = mDialog->GetContextMenuButton();
    ASSERT_TRUE(menu && sources && button);
    const QPoint home = menu->GetHandleHome();
    struct sChange
    {
        const char* mName;
        std::function<void()> mChange;
    };
    const std::vector<sChange> changes = {
        {"a login", [&] { ASSERT_TRUE(LogIn(kUser5)); }},
        {"a withdrawn right", [] { sRights::SetRight(kAudioSettings, false); }},
    };
    for (const sChange& change : changes)
    {
        SCOPED_TRACE(change.mName);
        ASSERT_TRUE(button->isEnabled());
        Touches::Tap(button);
        Finish(menu);
        ASSERT_TRUE(menu->IsOpen());
        ASSERT_TRUE(cRightsWatch::IsOpen(menu));
        change.mChange();
        Settle(4);
        EXPECT_TRUE(menu->IsClosed());
        EXPECT_FALSE(cRightsWatch::IsOpen(menu));
        EXPECT_EQ(button->parentWidget(), mDialog);
        EXPECT_EQ(button->pos(), home);
        if (!cBlockingPermissions::CurrentUserHasPermission(kAudioSettings))
        {
            const QString before = sources->GetSourceText();
            const int other = sources->GetSourceList()->GetCurrentIndex() == 0 ? 1 : 0;
            sources->SourcePointComboChanged(other);
            Settle(3);
            EXPECT_EQ(sources->GetSourceText(), before) << "a choice that outlived the right";
            sRights::SetRight(kAudioSettings, true);
            Settle(4);
        }
    }
    Touches::Tap(button);
    Finish(menu);
    ASSERT_TRUE(menu->IsOpen());
    PressSelect(3);
    Settle(4);
    EXPECT_TRUE(menu->IsOpen()) << "another channel";
    EXPECT_TRUE(cRightsWatch::IsOpen(menu));
    EXPECT_EQ(cOruUIManagerHolder::Instance()->GetSelectedChannel(), Channels()->GetChannel(STRIP_INPUT, 2));
    menu->ForceClose();
    Settle(2);
}

// The Scenes page's OPTIONS and the Talkback page's SOURCE follow their right as it is when the page comes back:
// withdrawn while the page was away, no tab; given again, the tab, but the menu that was open when the page went
// stays shut. A switch of the Scenes menu still touched without the right stores nothing.
TEST_F(RightsPagesTest, AMenusTabFollowsItsRightWhenItsPageIsShownAgain)
{
    ASSERT_TRUE(LogIn(kUser5));
    Settle(4);
    struct sPage
    {
        const char* mName;
        std::function<cFormBase*()> mMake;
        std::function<cSouthToolbarContextMenu*(cFormBase*)> mMenu;
        eUserPermissions mRight;
    };
    const std::vector<sPage> pages = {
        {"Scenes", [this]() -> cFormBase* { return new cScenesForm(Managers(), mHolder->GetScenePlaylistManager()); },
         [](cFormBase* page) { return static_cast<cScenesForm*>(page)->GetOptionsMenu(); }, kSceneEdit},
        {"Talkback", []() -> cFormBase* { return new cTalkbackAssignmentForm(Managers()); },
         [](cFormBase* page) { return static_cast<cTalkbackAssignmentForm*>(page)->GetSourceMenu(); },
         kAudioSettings},
    };
    for (const sPage& entry : pages)
    {
        SCOPED_TRACE(entry.mName);
        cFormBase* page = entry.mMake();
        cFormHolder* holder = ShowForm(page);
        cSouthToolbarContextMenu* menu = entry.mMenu(page);
        ASSERT_TRUE(page->IsSouthToolbarContextMenuEnabled());
        menu->Open();
        Finish(menu);
        ASSERT_TRUE(menu->IsOpen());
        holder->FormHidden();
        Settle(2);
        sRights::SetRight(entry.mRight, false);
        Settle(4);
        holder->FormShown();
        Settle(2);
        EXPECT_FALSE(page->IsSouthToolbarContextMenuEnabled());
        EXPECT_TRUE(menu->IsClosed());

        holder->FormHidden();
        sRights::SetRight(entry.mRight, true);
        Settle(4);
        holder->FormShown();
        Settle(2);
        EXPECT_TRUE(page->IsSouthToolbarContextMenuEnabled());
        EXPECT_TRUE(menu->IsClosed()) << "opened under the old rights";
        holder->FormHidden();
        Settle(2);
    }

    auto* scenes = static_cast<cScenesForm*>(pages.front().mMake());
    ShowForm(scenes);
    cPreferencesManager* preferences = mHolder->GetPreferencesManager();
    const bool confirming = preferences->GetSceneEditingConifmration();
    auto* confirmation = scenes->GetOptionsMenu()->findChild<cSwitchWidget*>("mSceneEditingConfirmationSwitch");
    ASSERT_NE(confirmation, nullptr);
    sRights::SetRight(kSceneEdit, false);
    Settle(4);
    confirmation->SetState(confirming ? 0 : 1);
    Settle(2);
    EXPECT_EQ(static_cast<bool>(preferences->GetSceneEditingConifmration()), confirming);
    EXPECT_EQ(confirmation->GetCurrentState(), confirming ? 1 : 0);
    sRights::SetRight(kSceneEdit, true);
    Settle(4);
    confirmation->SetState(confirming ? 0 : 1);
    Settle(2);
    EXPECT_NE(static_cast<bool>(preferences->GetSceneEditingConifmration()), confirming);
}

// The scene manager page on the whole engine, by touches: a scene stored and recalled from the page brings input
// 1's attenuator word back on the DSP board; the questions follow the confirmation preference; copy and paste,
// name and description through the keyboard, the next scene and its crossfade, the cue list (and the surface's
// next key stepping through it), the recall filter panel and what closes it.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/TouchScreen/Scenes/EmbeddedPatchRecallForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "kit/EngineProbes.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/Touches.h"

#include <QLineEdit>
#include <QTextEdit>

#include <memory>

namespace
{
class ScenesFormTest : public cScreensEngineFixture
{
protected:
    void SetUp() override
    {
        cScreensEngineFixture::SetUp();
        ASSERT_TRUE(SettleScenes());
        mPage = new cScenesForm(mHolder, mHolder->GetScenePlaylistManager());
        mPageWindow = std::make_unique<cFormWindow>();
        ShowOnGround(mPageWindow.get(), mPage);
        ASSERT_TRUE(Settle());
        mElsewhere = std::make_unique<cRecordingListener>("Another Screen");
    }
    void TearDown() override
    {
        mPageWindow.reset();
        {
            cRegistryLocker lock;
            mElsewhere.reset();
        }
        cScreensEngineFixture::TearDown();
    }
    cPatchIntermediate* Scenes() const { return mHolder->GetPatchIntermediate(); }
    cListboxWidget* List() const { return mPage->GetSceneList(); }
    void Tap(const char* button)
    {
        Touches::Tap(mPage->GetButton(button));
        Settle();
    }
    // Taps the row after scrolling it into view.
    void TapRow(int row)
    {
        List()->SetScrollOffsetAndSelect(row, 0);
        Settle();
        Touches::TapRow(List(), row);
        Settle();
    }
    void SetGain(GAIN gain)
    {
        const UWORD word = SWORDToUWORD(gain);
        mElsewhere->Send(Object(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 0)).GetHandle(),
                         sDigitalAttenuatorParameters::P_GAIN, {static_cast<UBYTE>(word >> 8), static_cast<UBYTE>(word)});
        Settle();
    }
    ULONG AttenuatorWord() { return EngineProbes::InputAttenuatorWord(*mEngine, *mBoard); }
    void Answer(cScenesForm::eAction action, int button)
    {
        Touches::Answer(mPage->GetPopup(action), button);
        ASSERT_TRUE(SettleScenes());
    }
    bool Asked(cScenesForm::eAction action) const
    {
        return mPage->GetPopup(action) && mPage->GetPopup(action)->IsDisplayed();
    }

    cScenesForm* mPage = nullptr;
    std::unique_ptr<cFormWindow> mPageWindow;
    std::unique_ptr<cRecordingListener> mElsewhere;
};

constexpr int kYes = 0;
constexpr int kNo = 1;
} // namespace

TEST_F(ScenesFormTest, ASceneStoredAndRecalledFromThePageBringsTheDSPWordBack)
{
    EXPECT_TRUE(FormBindings::Problems().empty()) << FormBindings::Problems().front();
    ASSERT_EQ(List()->GetItemCount(), 500);
    EXPECT_EQ(List()->GetItemText(0), "1)  ");
    SetGain(-1280);
    ASSERT_EQ(AttenuatorWord(), EngineProbes::ExpectedInputAttenuatorWord(-1280));

    TapRow(2);
    EXPECT_EQ(mPage->GetSelectedScene(), 3);
    EXPECT_EQ(Scenes()->GetNextPatchIndex(), 2) << "the selected row is the next scene";
    Tap("mStoreButton");
    EXPECT_FALSE(Asked(cScenesForm::ACTION_STORE)) << "the preference is off";
    ASSERT_TRUE(SettleScenes());
    ASSERT_TRUE(Scenes()->HasPatchData(3));
    EXPECT_FALSE(Scenes()->HasPatchData(2));

    SetGain(0);
    ASSERT_NE(AttenuatorWord(), EngineProbes::ExpectedInputAttenuatorWord(-1280));
    Tap("mRecallButton");
    ASSERT_TRUE(SettleScenes());
    EXPECT_EQ(AttenuatorWord(), EngineProbes::ExpectedInputAttenuatorWord(-1280));
    EXPECT_EQ(Scenes()->GetRecalledPatch(), 3);
}

// Recall, Store and Paste ask only while the preference is on, Delete always, Copy never; "No" changes nothing and
// gives the list back to the rotary; "Yes" acts on the selected scene.
TEST_F(ScenesFormTest, TheQuestionsFollowTheConfirmationPreference)
{
    Scenes()->StorePatch(2);
    ASSERT_TRUE(SettleScenes());
    TapRow(1);

    Tap("mDeleteButton");
    ASSERT_TRUE(Asked(cScenesForm::ACTION_DELETE)) << "Delete asks even with the preference off";
    EXPECT_EQ(mPage->GetPopup(cScenesForm::ACTION_DELETE)->GetMessage(), "Delete scene 2.\nContinue?");
    Answer(cScenesForm::ACTION_DELETE, kNo);
    EXPECT_TRUE(Scenes()->HasPatchData(2));

    // The OPTIONS switch writes the preference.
    Touches::Tap(mPage->GetConfirmationSwitch());
    Settle();
    ASSERT_TRUE(mHolder->GetPreferencesManager()->GetSceneEditingConifmration());

    Tap("mCopyButton");
    EXPECT_EQ(mPage->GetPopup(cScenesForm::ACTION_STORE), nullptr);
    TapRow(5);
    struct sCase
    {
        const char* mButton;
        cScenesForm::eAction mAction;
        const char* mTitle;
        const char* mMessage;
    };
    for (const sCase& c : {sCase{"mPasteButton", cScenesForm::ACTION_PASTE, "Paste Scene?", "Paste over scene 6.\nContinue?"},
                           sCase{"mRecallButton", cScenesForm::ACTION_RECALL, "Recall Scene?", "Recall scene 6.\nContinue?"},
                           sCase{"mStoreButton", cScenesForm::ACTION_STORE, "Store Scene?", "Store scene 6.\nContinue?"}})
    {
        Tap(c.mButton);
        ASSERT_TRUE(Asked(c.mAction)) << c.mButton;
        EXPECT_EQ(mPage->GetPopup(c.mAction)->GetTitle(), c.mTitle);
        EXPECT_EQ(mPage->GetPopup(c.mAction)->GetMessage(), c.mMessage);
        Answer(c.mAction, kNo);
        EXPECT_FALSE(Scenes()->HasPatchData(6)) << c.mButton;
    }
    EXPECT_EQ(Scenes()->GetRecalledPatch(), cPatchIntermediate::kNone) << "nothing recalled";

    Tap("mPasteButton");
    Answer(cScenesForm::ACTION_PASTE, kYes);
    EXPECT_TRUE(Scenes()->HasPatchData(6)) << "scene 2 pasted over scene 6";

    // With the preference switched off again, Recall acts at once.
    Touches::Tap(mPage->GetConfirmationSwitch());
    Settle();
    ASSERT_FALSE(mHolder->GetPreferencesManager()->GetSceneEditingConifmration());
    Tap("mRecallButton");
    EXPECT_FALSE(Asked(cScenesForm::ACTION_RECALL));
    ASSERT_TRUE(SettleScenes());
    EXPECT_EQ(Scenes()->GetRecalledPatch(), 6);

    TapRow(1);
    Tap("mDeleteButton");
    Answer(cScenesForm::ACTION_DELETE, kYes);
    EXPECT_FALSE(Scenes()->HasPatchData(2));
}

// The name and the description are typed on the keyboard, at most 14 and 299 characters, reach the scene
// intermediate and show at once; Cancel changes nothing.
TEST_F(ScenesFormTest, NameAndDescriptionAreTypedOnTheKeyboard)
{
    TapRow(3);
    Touches::Tap(mPage->GetNameEdit());
    cKeyboardForm* keyboard = mPage->GetKeyboard();
    ASSERT_TRUE(keyboard->IsOpen());
    Touches::Type(keyboard->GetKeys(), "openingnumber12");
    EXPECT_EQ(keyboard->GetText(), "openingnumber1") << "14 characters";
    Touches::Tap(keyboard->GetActionButtons().front());
    ASSERT_TRUE(SettleScenes());
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(Scenes()->GetPatchName(4), "openingnumber1");
    EXPECT_EQ(mPage->GetNameEdit()->text(), "openingnumber1");
    EXPECT_EQ(List()->GetItemText(3), "4)  openingnumber1");

    Touches::Tap(mPage->GetDescriptionEdit()->viewport());
    ASSERT_TRUE(keyboard->IsOpen());
    EXPECT_EQ(mPage->GetKeyboardPurpose(), cScenesForm::KEYBOARD_DESCRIPTION);
    keyboard->SetText(QString(320, QLatin1Char('d')));
    EXPECT_EQ(keyboard->GetText().size(), 299);
    keyboard->SetText(QStringLiteral("band on stage"));
    Touches::Tap(keyboard->GetActionButtons().front());
    ASSERT_TRUE(SettleScenes());
    EXPECT_EQ(Scenes()->GetPatchDescription(4), "band on stage");
    EXPECT_EQ(mPage->GetDescriptionEdit()->toPlainText(), "band on stage");

    Touches::Tap(mPage->GetNameEdit());
    keyboard->SetText(QStringLiteral("other"));
    Touches::Tap(keyboard->GetActionButtons().value(1));
    ASSERT_TRUE(SettleScenes());
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(Scenes()->GetPatchName(4), "openingnumber1");

    // A name set elsewhere shows in the edit of the selected scene.
    Scenes()->SetPatchName(4, QStringLiteral("Encore"));
    ASSERT_TRUE(SettleScenes());
    EXPECT_EQ(mPage->GetNameEdit()->text(), "Encore");
}

// The crossfade control shows the next scene's time in seconds, raw / 256 with one decimal, and follows the
// selection.
TEST_F(ScenesFormTest, TheCrossfadeShowsTheNextScenesTime)
{
    auto* value = mPage->GetRows()->Get<cValueWidget>("mCrossFadeValue");
    ASSERT_NE(value, nullptr);
    ASSERT_NE(mPage->GetCrossfadeDriver(), nullptr);
    TapRow(7);
    for (UWORD raw : {UWORD(128), UWORD(5120), UWORD(640), UWORD(0)})
    {
        mElsewhere->Send(Scenes()->GetHandle(), cPatchIntermediate::P_NEXT_CROSSFADE,
                         {static_cast<UBYTE>(raw >> 8), static_cast<UBYTE>(raw)});
        ASSERT_TRUE(SettleScenes());
        EXPECT_EQ(Scenes()->GetPatchCrossfade(8), raw);
        EXPECT_EQ(value->GetText(), QString::number(raw / 256.0, 'f', 1) + QStringLiteral("  s")) << raw;
    }
    mElsewhere->Send(Scenes()->GetHandle(), cPatchIntermediate::P_NEXT_CROSSFADE, {0x02, 0x00});
    ASSERT_TRUE(SettleScenes());
    TapRow(9);
    EXPECT_EQ(value->GetText(), "0.0  s") << "scene 10 has no crossfade";
    TapRow(7);
    EXPECT_EQ(value->GetText(), "2.0  s");
}

// The cue list shows its scenes in position order; a row selects its position as the next scene, the surface's next
// key moves the selection; an empty cue list disables the actions and empties the edits.
TEST_F(ScenesFormTest, TheCueListShowsItsScenesAndFollowsTheSurfacesKeys)
{
    cScenePlaylistManager* cueLists = mHolder->GetScenePlaylistManager();
    Scenes()->SetPatchName(10, QStringLiteral("Ten"));
    ASSERT_TRUE(SettleScenes());
    cueLists->Entries().fill(cScenePlaylistManager::kEmpty);
    cueLists->Entries()[0] = 4;
    cueLists->Entries()[2] = 9;
    cueLists->Entries()[3] = 1;
    ASSERT_TRUE(cueLists->StoreCurrentPlaylist());
    Settle();

    Tap("mCurrentPlaylistButton");
    EXPECT_EQ(Scenes()->GetSelectedPlaylist(), cPatchIntermediate::PLAYLIST_CUE_LIST);
    ASSERT_EQ(List()->GetItemCount(), 3);
    EXPECT_EQ(List()->GetItemText(1), "10)  Ten");
    EXPECT_EQ(mPage->GetCueRows()[2], 1);
    EXPECT_EQ(mPage->GetCueRows()[3], 2);

    Touches::TapRow(List(), 1);
    Settle();
    EXPECT_EQ(mPage->GetSelectedScene(), 10);
    EXPECT_EQ(Scenes()->GetNextPatchIndex(), 2) << "the cue-list position of the row";
    EXPECT_EQ(mPage->GetNameEdit()->text(), "Ten");

    mElsewhere->Send(Scenes()->GetHandle(), cPatchIntermediate::P_SURFACE_NEXT, {1});
    Settle();
    EXPECT_EQ(List()->GetSelectedIndex(), 2);
    EXPECT_EQ(mPage->GetSelectedScene(), 2);

    // A page made later starts with the cue list the intermediate remembers.
    {
        cScenesForm later(mHolder, cueLists);
        EXPECT_EQ(later.GetSceneList()->GetItemCount(), 3);
        EXPECT_EQ(later.GetSceneList()->GetSelectedIndex(), 2);
    }

    cueLists->Entries().fill(cScenePlaylistManager::kEmpty);
    ASSERT_TRUE(cueLists->StoreCurrentPlaylist());
    Settle();
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_FALSE(mPage->AreControlsEnabled());
    EXPECT_FALSE(mPage->GetButton("mRecallButton")->isEnabled());
    EXPECT_FALSE(mPage->GetRows()->Widget("mStoreIcon")->isVisible());
    EXPECT_TRUE(mPage->GetNameEdit()->text().isEmpty());
    Touches::Tap(mPage->GetNameEdit());
    EXPECT_FALSE(mPage->GetKeyboard()->IsOpen());
    {
        cLogCapture log;
        Tap("mRecallButton");
        Tap("mDeleteButton");
    }
    EXPECT_EQ(mPage->GetPopup(cScenesForm::ACTION_DELETE), nullptr);

    Tap("mAllScenesButton");
    EXPECT_EQ(List()->GetItemCount(), 500);
    EXPECT_TRUE(mPage->AreControlsEnabled());
    EXPECT_EQ(Scenes()->GetSelectedPlaylist(), cPatchIntermediate::PLAYLIST_ALL_SCENES);
}

// Recall Filter covers the page with the selected scene's filter; Close, a mixer configuration change or the loss
// of "Scene Edit" bring the list back.
TEST_F(ScenesFormTest, TheRecallFilterPanelOpensForTheSelectedSceneAndCloses)
{
    Scenes()->StorePatch(5);
    ASSERT_TRUE(SettleScenes());
    TapRow(4);
    const auto open = [this] {
        Tap("mRecallSafesButton");
        ASSERT_TRUE(SettleScenes());
        ASSERT_TRUE(mPage->IsRecallFilterShown());
        EXPECT_TRUE(mPage->GetRecallFilterForm()->isVisible());
        EXPECT_FALSE(mPage->GetRows()->Widget("mListPanel")->isVisible());
        EXPECT_EQ(mPage->GetHelpSubTag(), "RecallFilter");
    };
    const auto closed = [this] {
        EXPECT_FALSE(mPage->IsRecallFilterShown());
        EXPECT_FALSE(mPage->GetRecallFilterForm()->isVisible());
        EXPECT_TRUE(mPage->GetRows()->Widget("mListPanel")->isVisible());
        EXPECT_TRUE(mPage->GetRows()->Widget("mControlsPanel")->isVisible());
        EXPECT_TRUE(mPage->GetHelpSubTag().isEmpty());
    };
    open();
    emit mPage->GetRecallFilterForm()->RequestToClose();
    closed();

    open();
    emit mHolder->MixerConfigurationChanged(false);
    closed();

    open();
    mPage->PermissionChanged(false, static_cast<eUserPermissions>(33));
    closed();
    EXPECT_FALSE(mPage->IsSouthToolbarContextMenuEnabled()) << "OPTIONS needs Scene Edit";
    mPage->PermissionChanged(true, static_cast<eUserPermissions>(33));
    EXPECT_TRUE(mPage->IsSouthToolbarContextMenuEnabled());
}

// The Embedded Recall button opens the embedded recall page for the selected scene; its Close button shuts it, and
// the page's help follows it.
TEST_F(ScenesFormTest, TheEmbeddedRecallButtonOpensThePageOfTheSelectedScene)
{
    Scenes()->StorePatch(7);
    ASSERT_TRUE(SettleScenes());
    TapRow(6);
    Tap("mEmbeddedPatchRecallButton");
    // Shown on the page's modal layer, under the window.
    auto* recalls = mPageWindow->findChild<cEmbeddedPatchRecallForm*>();
    ASSERT_NE(recalls, nullptr);
    EXPECT_EQ(recalls->GetScene(), 7);
    EXPECT_TRUE(recalls->isVisible());
    EXPECT_TRUE(mPage->IsEmbeddedRecallShown());
    EXPECT_EQ(mPage->GetHelpSubTag(), "EmbeddedPatchRecall");

    Touches::Tap(recalls->GetCloseButton());
    Settle();
    EXPECT_FALSE(recalls->isVisible());
    EXPECT_FALSE(mPage->IsEmbeddedRecallShown());
    EXPECT_TRUE(mPage->GetHelpSubTag().isEmpty());

    // Another scene: the same page, now for it.
    TapRow(2);
    Tap("mEmbeddedPatchRecallButton");
    EXPECT_EQ(mPageWindow->findChildren<cEmbeddedPatchRecallForm*>().size(), 1);
    EXPECT_EQ(recalls->GetScene(), 3);
}

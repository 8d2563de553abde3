// A cue list built on the cue-list editor page of the whole console steps with the surface's own scene keys: user
// keys set up as scene next and scene go, pressed on the simulated processing board, move the scene manager page's
// next scene through the cue list's order and recall it, bringing its input 1 attenuator word back on the DSP board.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/SoftSetting.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Lists/DragDropListboxWidget.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/TouchScreen/Scenes/ScenePlaylistForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/EngineProbes.h"
#include "kit/ListDrops.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <memory>

namespace
{
// User keys 1 and 2 on the processing board: switch byte and mask.
constexpr int kNextKeyByte = 16;
constexpr std::uint8_t kNextKeyMask = 0x01;
constexpr int kGoKeyByte = 17;
constexpr std::uint8_t kGoKeyMask = 0x80;

class CueListSurfaceKeysTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        ASSERT_TRUE(ScenesIdle());
    }
    void TearDown() override
    {
        mManagerWindow.reset();
        cConsoleScreenFixture::TearDown();
    }
    cPatchIntermediate* Scenes() const { return mHolder->GetPatchIntermediate(); }
    bool ScenesIdle()
    {
        return SettleUntil([this] { return Scenes()->GetState() == cPatchIntermediate::STATE_IDLE; }, 30000);
    }
    void SetGain(GAIN gain)
    {
        cRecordingListener screen("Another Screen");
        const UWORD word = SWORDToUWORD(gain);
        screen.Send(Object(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 0)).GetHandle(),
                    sDigitalAttenuatorParameters::P_GAIN, {static_cast<UBYTE>(word >> 8), static_cast<UBYTE>(word)});
        Settle(6);
    }
    ULONG AttenuatorWord() { return EngineProbes::InputAttenuatorWord(*mApplication->GetEngineRoot(), *mBoard); }
    void StoreWithGain(UWORD scene, GAIN gain)
    {
        SetGain(gain);
        ASSERT_EQ(AttenuatorWord(), EngineProbes::ExpectedInputAttenuatorWord(gain));
        Scenes()->StorePatch(scene);
        ASSERT_TRUE(SettleUntil([&] { return Scenes()->HasPatchData(scene); }));
        ASSERT_TRUE(ScenesIdle());
    }

    std::unique_ptr<cFormWindow> mManagerWindow;
};
} // namespace

TEST_F(CueListSurfaceKeysTest, TheSurfacesNextAndGoKeysStepAndRecallTheCueListBuiltInTheEditor)
{
    // The user keys set up as scene next and scene go (go recalls the next scene and stays on it), before the
    // scenes are stored: a scene holds the soft keys' setup too, so a scene stored without them clears them.
    cUISoftControlManager* keys = mHolder->GetSoftControlManager();
    const cSceneSelectSoftSetting next(0);
    const cSceneGoSoftSetting go(0);
    keys->SetSoftSwitchSetting(0, &next);
    keys->SetSoftSwitchSetting(1, &go);
    Settle(10);

    // Scenes 8, 3 and 5, each with its own input 1 gain.
    StoreWithGain(8, -1280);
    StoreWithGain(3, -640);
    StoreWithGain(5, -2560);
    SetGain(0);

    // The cue list 8, 3, 5 by drops on the editor (rows count scenes from 0); each drop is written at once.
    cScenePlaylistManager* cueLists = mHolder->GetScenePlaylistManager();
    cueLists->Entries().fill(cScenePlaylistManager::kEmpty);
    ASSERT_TRUE(cueLists->StoreCurrentPlaylist());
    auto* editor = new cScenePlaylistForm(Managers(), cueLists);
    ShowForm(editor);
    for (int row : {7, 2, 4})
    {
        ListDrops::Drop(editor->GetCueList(), row, 400);
        Settle(4);
    }
    ASSERT_EQ(editor->GetCueList()->GetItemCount(), 3);
    EXPECT_EQ(cueLists->Entries()[0], 7);
    EXPECT_EQ(cueLists->Entries()[1], 2);
    EXPECT_EQ(cueLists->Entries()[2], 4);

    // The scene manager page on the cue list: its first scene is next.
    auto* manager = new cScenesForm(Managers(), cueLists);
    mManagerWindow = std::make_unique<cFormWindow>();
    ShownForm::Show(mManagerWindow.get(), manager);
    Settle(4);
    Touches::Tap(manager->GetButton("mCurrentPlaylistButton"));
    Settle(4);
    ASSERT_EQ(Scenes()->GetSelectedPlaylist(), cPatchIntermediate::PLAYLIST_CUE_LIST);
    ASSERT_EQ(manager->GetSceneList()->GetItemCount(), 3);
    EXPECT_EQ(manager->GetSelectedScene(), 8);
    EXPECT_EQ(Scenes()->GetRecalledPatch(), cPatchIntermediate::kNone);

    const auto press = [this](int byte, std::uint8_t mask) {
        PressSurfaceKey(byte, mask);
        ASSERT_TRUE(ScenesIdle());
        Settle(6);
    };
    struct sStep
    {
        bool mGo;
        UWORD mNextScene;
        int mNextRow;
        UWORD mRecalled;
        GAIN mGain;
    };
    // Go recalls 8; next steps to 3 (the cue list's order, not the scene numbers'); go recalls 3; next to 5; go.
    const sStep steps[] = {
        {true, 8, 0, 8, -1280}, {false, 3, 1, 8, -1280}, {true, 3, 1, 3, -640},
        {false, 5, 2, 3, -640}, {true, 5, 2, 5, -2560},
    };
    int index = 0;
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(index++);
        if (step.mGo)
        {
            press(kGoKeyByte, kGoKeyMask);
        }
        else
        {
            press(kNextKeyByte, kNextKeyMask);
        }
        EXPECT_EQ(Scenes()->GetNextPatchIndex(), step.mNextRow);
        EXPECT_EQ(manager->GetSelectedScene(), step.mNextScene);
        EXPECT_EQ(manager->GetSceneList()->GetSelectedIndex(), step.mNextRow);
        EXPECT_TRUE(SettleUntil([&] { return Scenes()->GetRecalledPatch() == step.mRecalled; }))
            << Scenes()->GetRecalledPatch();
        EXPECT_EQ(AttenuatorWord(), EngineProbes::ExpectedInputAttenuatorWord(step.mGain));
    }
}

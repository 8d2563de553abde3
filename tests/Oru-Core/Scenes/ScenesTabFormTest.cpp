// The Scenes screen's frame on the whole engine: its pages are made on the first touch of their tabs and kept, and
// the cue-list editor's tab follows the "Scene Edit" permission.

#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/TouchScreen/Scenes/ScenePlaylistForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesTabForm.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/Touches.h"

#include <memory>

namespace
{
// Each test gets its own screen in its own window on a running engine. The tests drive it by tab
// touches or direct PermissionChanged calls, then read back which pages exist and which one shows.
class ScenesTabFormTest : public cScreensEngineFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the screen is built on the inherited mHolder.
        cScreensEngineFixture::SetUp();
        mScreen = new cScenesTabForm(mHolder);
        mScreenWindow = std::make_unique<cFormWindow>();
        ShowOnGround(mScreenWindow.get(), mScreen);
        ASSERT_TRUE(Settle());
    }
    void TearDown() override
    {
        // The window goes before the engine is torn down, so the screen is not left showing on an
        // engine that is stopping.
        mScreenWindow.reset();
        cScreensEngineFixture::TearDown();
    }
    // Gives back whether the touch reached the tab, which is false for a hidden one. Settle runs
    // before the return, so callers can check the pages straight away.
    bool TapTab(cScenesTabForm::eTab tab)
    {
        const bool tapped = Touches::TapTab(mScreen->GetTabWidget(), mScreen->GetTab(tab));
        Settle();
        return tapped;
    }

    // A plain pointer the fixture never deletes itself; it must not be used once mScreenWindow has
    // been reset.
    cScenesTabForm* mScreen = nullptr;
    std::unique_ptr<cFormWindow> mScreenWindow;
};

constexpr auto kSceneEdit = static_cast<eUserPermissions>(33);
} // namespace

TEST_F(ScenesTabFormTest, PagesAreMadeOnTheirFirstTabAndKept)
{
    ASSERT_NE(mScreen->GetScenesForm(), nullptr);
    // Null here means not made yet: before any touch only the scene manager page exists.
    EXPECT_EQ(mScreen->GetCueListEditor(), nullptr);
    EXPECT_EQ(mScreen->GetSceneSafesForm(), nullptr);
    EXPECT_EQ(mScreen->GetActiveSubForm(), mScreen->GetScenesForm());
    EXPECT_TRUE(mScreen->GetScenesForm()->isVisible());

    ASSERT_TRUE(TapTab(cScenesTabForm::TAB_SCENE_SAFES));
    // The address is held so that the later return to this tab can show it is the same page,
    // hidden in between and not rebuilt.
    cSceneSafesForm* safes = mScreen->GetSceneSafesForm();
    ASSERT_NE(safes, nullptr);
    EXPECT_TRUE(safes->isVisible());
    EXPECT_FALSE(mScreen->GetScenesForm()->isVisible());
    EXPECT_EQ(mScreen->GetActiveSubForm(), safes);

    ASSERT_TRUE(TapTab(cScenesTabForm::TAB_CUE_LIST_EDITOR));
    ASSERT_NE(mScreen->GetCueListEditor(), nullptr);
    EXPECT_TRUE(mScreen->GetCueListEditor()->isVisible());

    ASSERT_TRUE(TapTab(cScenesTabForm::TAB_SCENE_SAFES));
    EXPECT_EQ(mScreen->GetSceneSafesForm(), safes) << "kept";
    ASSERT_TRUE(TapTab(cScenesTabForm::TAB_SCENE_MANAGER));
    EXPECT_TRUE(mScreen->GetScenesForm()->isVisible());
    EXPECT_EQ(mScreen->GetActiveSubForm(), mScreen->GetScenesForm());
}

// Without "Scene Edit" the cue-list editor's tab is hidden, and a user who loses the right on it lands on the scene
// manager; the right given back shows the tab again.
TEST_F(ScenesTabFormTest, TheCueListEditorsTabNeedsSceneEdit)
{
    // The editor has to be the current tab when the right goes, or the move to the scene manager
    // would not be exercised.
    ASSERT_TRUE(TapTab(cScenesTabForm::TAB_CUE_LIST_EDITOR));
    mScreen->PermissionChanged(false, kSceneEdit);
    Settle();
    EXPECT_FALSE(mScreen->GetTab(cScenesTabForm::TAB_CUE_LIST_EDITOR)->IsVisible());
    EXPECT_EQ(mScreen->GetTabWidget()->GetCurrentTab(), mScreen->GetTab(cScenesTabForm::TAB_SCENE_MANAGER));
    EXPECT_TRUE(mScreen->GetScenesForm()->isVisible());
    EXPECT_FALSE(TapTab(cScenesTabForm::TAB_CUE_LIST_EDITOR));

    // The tab is already hidden at this point, and a message about right 34 must leave it so.
    mScreen->PermissionChanged(false, static_cast<eUserPermissions>(34));
    EXPECT_FALSE(mScreen->GetTab(cScenesTabForm::TAB_CUE_LIST_EDITOR)->IsVisible()) << "another right";
    mScreen->PermissionChanged(true, kSceneEdit);
    Settle();
    EXPECT_TRUE(mScreen->GetTab(cScenesTabForm::TAB_CUE_LIST_EDITOR)->IsVisible());
    EXPECT_TRUE(TapTab(cScenesTabForm::TAB_CUE_LIST_EDITOR));
}

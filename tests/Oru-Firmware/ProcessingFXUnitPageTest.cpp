// The FX Unit page of the processing screen against the whole console in this process: the selected FX send or
// return shows the front panel of its effect unit (two channels to a unit) with the unit's library; another kind of
// channel leaves the page on its unit; a program of another family replaces the shown panel, one of the same family
// keeps it, and a program change on a unit whose panel is hidden deletes that panel. Touches are mouse events.

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/TouchScreen/Forms/FXLibraryForm.h"
#include "Oru-Core/TouchScreen/Processing/FXUnitForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"
#include "kit/Touches.h"

namespace
{
class ProcessingFXUnitPageTest : public cFXPageFixture
{
protected:
    bool Start()
    {
        if (!StartConsole())
        {
            return false;
        }
        mEditor = std::make_unique<cRecordingListener>("FX Editor", 8);
        Run(4);
        return true;
    }
    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }
    // The channel of that kind with that index among its kind (0 to 15).
    static cChannel* FXChannel(eChannelKind kind, UBYTE index)
    {
        cChannelManager* channels = Holder()->GetChannelManager();
        const QList<cChannel*> all =
            kind == CHANNEL_KIND_FX_SEND ? channels->GetFXSendChannels() : channels->GetFXReturnChannels();
        return index < all.size() ? all.at(index) : nullptr;
    }
    void Select(cChannel* channel)
    {
        Holder()->SetSelectedChannel(channel);
        Run(3);
    }
    cFXUnitForm* OpenPage()
    {
        Touches::TapTab(Processing()->GetTabWidget(), Processing()->GetTab(cProcessingForm::TAB_FX_UNIT));
        Run(6);
        return dynamic_cast<cFXUnitForm*>(Processing()->GetPage(cProcessingForm::PAGE_FX_UNIT));
    }
};
} // namespace

// FX return 5 (index 4) shows unit 3's panel (index 2) bound to that unit; FX send 6 (index 5) keeps it; an input
// selected leaves the page on it. A tab change closes the library's list.
TEST_F(ProcessingFXUnitPageTest, TheSelectedSendOrReturnShowsItsUnitsPanel)
{
    ASSERT_TRUE(Start());
    cChannel* fxReturn = FXChannel(CHANNEL_KIND_FX_RETURN, 4);
    ASSERT_NE(fxReturn, nullptr);
    Select(fxReturn);
    cFXUnitForm* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(page->GetChannel(), fxReturn);
    EXPECT_EQ(page->GetSelectedUnit(), 2);
    cFXControlUnitBase* panel = page->GetPanel(2);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->GetFXUnit(), Unit(2));
    EXPECT_EQ(panel->geometry(), QRect(0, 81, 790, 272));
    EXPECT_FALSE(page->GetPanel(0) && page->GetPanel(0)->isVisible());
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    cChannel* fxSend = FXChannel(CHANNEL_KIND_FX_SEND, 5);
    ASSERT_NE(fxSend, nullptr);
    Select(fxSend);
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSelectedUnit(), 2);
    EXPECT_EQ(page->GetPanel(2), panel) << "the same unit keeps its panel";
    EXPECT_TRUE(panel->isVisible());

    Select(Holder()->GetChannelManager()->GetChannel(STRIP_INPUT, 0));
    EXPECT_EQ(page->GetChannel(), fxSend) << "an input is not followed";
    EXPECT_EQ(page->GetSelectedUnit(), 2);

    Select(fxSend);
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    cFXLibraryForm* library = page->GetLibraryForm();
    Touches::Tap(library->GetButton("cFXLibraryForm::mLibraryButton"));
    Run(3);
    ASSERT_TRUE(library->IsPopupShown());
    ASSERT_TRUE(Touches::TapTab(Processing()->GetTabWidget(), Processing()->GetTab(cProcessingForm::TAB_ROUTING)));
    Run(4);
    EXPECT_FALSE(library->IsPopupShown()) << "the tab change put the library switch off";
}

// On the shown unit a program of another family replaces the panel and one of the same family keeps it; a program
// loaded into a unit whose panel is hidden (unit 1's, made with the page) deletes that panel.
TEST_F(ProcessingFXUnitPageTest, ProgramChangesRefreshReplaceOrDropPanels)
{
    ASSERT_TRUE(Start());
    Select(FXChannel(CHANNEL_KIND_FX_RETURN, 4));
    cFXUnitForm* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetPanel(0), nullptr) << "made with the page";
    cFXControlUnitBase* empty = page->GetPanel(2);
    ASSERT_NE(empty, nullptr);

    ASSERT_TRUE(Load(2, IFX_PROG_HALL, "Hall"));
    cFXControlUnitBase* hall = page->GetPanel(2);
    ASSERT_NE(hall, nullptr);
    EXPECT_NE(hall, empty) << "another family: a new panel";
    EXPECT_EQ(hall->GetEffectFamily(), Unit(2)->GetFXUnitType().mType);
    EXPECT_TRUE(hall->isVisible());

    const int hallFamily = Unit(2)->GetFXUnitType().mType;
    ASSERT_TRUE(Load(2, IFX_PROG_ROOM, "Room"));
    if (Unit(2)->GetFXUnitType().mType == hallFamily)
    {
        EXPECT_EQ(page->GetPanel(2), hall) << "the same family: refreshed in place";
    }
    else
    {
        EXPECT_NE(page->GetPanel(2), hall);
    }
    EXPECT_TRUE(page->GetPanel(2)->isVisible());

    ASSERT_TRUE(Load(0, IFX_PROG_TWO_TAP_DELAY, "Delay"));
    EXPECT_EQ(page->GetPanel(0), nullptr) << "a hidden panel goes";
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// The band above the panel says which unit the page shows and what it runs: a unit without an effect says where
// one is recalled; a loaded one shows its program's name; another unit selected shows that unit's state.
TEST_F(ProcessingFXUnitPageTest, TheBandAboveThePanelSaysWhatTheUnitRuns)
{
    ASSERT_TRUE(Start());
    Select(FXChannel(CHANNEL_KIND_FX_RETURN, 4));
    cFXUnitForm* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetUnitBand(), nullptr);
    EXPECT_EQ(page->GetUnitBand()->geometry(), QRect(0, 0, 790, cFXUnitForm::kPanelY)) << "above the panel";
    EXPECT_EQ(PanelStateWords::Shown(page->GetUnitBand()),
              QStringLiteral("FX Unit 3: no effect loaded.\nRecall one from its Library below."));

    ASSERT_TRUE(Load(2, IFX_PROG_HALL, "Big Hall"));
    Run(4);
    EXPECT_EQ(PanelStateWords::Shown(page->GetUnitBand()), QStringLiteral("FX Unit 3: Big Hall"));

    Select(FXChannel(CHANNEL_KIND_FX_SEND, 0));
    EXPECT_EQ(PanelStateWords::Shown(page->GetUnitBand()),
              QStringLiteral("FX Unit 1: no effect loaded.\nRecall one from its Library below."));
}

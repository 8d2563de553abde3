// The Setup screen's audio pages on the whole console (engine, surface and network side on their simulated
// boards, the real managers), each on the 800 x 600 window: the audio sync page on the option card's clock and
// locked, the I/O port page without a card, with a Pallo card (its mode drop-down open) and with a MADI card
// (routing from link 2 for inputs 1-8 and 57-64, word clock out on the BNC), and the PAFL page before and after
// an input socket is applied as its external talk source, and the talkback page with talkback on a mix and a
// main.

#include "Gallery.h"

#include "Common/Audio/IO/MADIOptionCard.h"
#include "Common/Audio/IO/PLLStatusDriver.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AudioSyncForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/MADIOptionCardForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/OptionCardForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/PAFLForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/PalloOptionCardForm.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkSourceEditor.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackAssignmentForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackSourceSelectForm.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/DropDowns.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QAbstractAnimation>
#include <QParallelAnimationGroup>

#include <gtest/gtest.h>

namespace
{
constexpr UBYTE kPalloIdentity = 3;
constexpr UBYTE kMADIIdentity = 4;

class AudioSetupGallery : public cConsoleScreenFixture
{
protected:
    // The console with the card fitted (none for 0), the Setup frame on the window and the page's tab touched.
    template <class tPage>
    tPage* Open(UBYTE card, eSetupPage page)
    {
        if (card != 0)
        {
            mBoard->SetOptionCard(card);
        }
        EXPECT_TRUE(StartConsole());
        mFrame = new cSetupForm(Managers());
        ShowForm(mFrame);
        EXPECT_TRUE(Touches::TapTab(mFrame->GetMetaTabWidget(), mFrame->GetMetaTab(SETUP_GROUP_AUDIO)));
        Settle(2);
        EXPECT_TRUE(Touches::TapTab(mFrame->GetTabWidget(), mFrame->GetPageTab(page)));
        Settle(4);
        LinkAll(200);
        Settle();
        return dynamic_cast<tPage*>(mFrame->GetCurrentPage());
    }
    void SaveWindow(const char* name)
    {
        Settle(4);
        EXPECT_FALSE(Gallery::Save(*mWindow, QString::fromLatin1(name)).isEmpty()) << name;
    }

    cSetupForm* mFrame = nullptr;
};
} // namespace

TEST_F(AudioSetupGallery, AudioSyncPage)
{
    auto* page = Open<cAudioSyncForm>(kPalloIdentity, SETUP_PAGE_AUDIO_SYNC);
    mBoard->SetPortPin(cPLLStatusDriver::kPinLock, true);
    DropDowns::Pick(page->GetClockSourceList(), 1, [this] { Settle(4); });
    SaveWindow("AudioSyncPage");
}

TEST_F(AudioSetupGallery, IOPortPageWithoutACard)
{
    Open<cOptionCardForm>(0, SETUP_PAGE_IO_PORT);
    SaveWindow("IOPortPageWithoutACard");
}

TEST_F(AudioSetupGallery, IOPortPagePallo)
{
    auto* page = Open<cOptionCardForm>(kPalloIdentity, SETUP_PAGE_IO_PORT);
    auto* pallo = dynamic_cast<cPalloOptionCardForm*>(page->GetSettingsPanel());
    ASSERT_NE(pallo, nullptr);
    SaveWindow("IOPortPagePallo");
    Touches::Tap(pallo->GetModeList());
    SaveWindow("IOPortPagePalloModes");
}

TEST_F(AudioSetupGallery, IOPortPageMADI)
{
    auto* page = Open<cOptionCardForm>(kMADIIdentity, SETUP_PAGE_IO_PORT);
    auto* madi = dynamic_cast<cMADIOptionCardForm*>(page->GetSettingsPanel());
    ASSERT_NE(madi, nullptr);
    if (madi->GetRedundantLinkSwitch()->IsOn())
    {
        Touches::Tap(madi->GetRedundantLinkSwitch());
        Settle(4);
    }
    Touches::Tap(madi->GetRoutingSwitch(0));
    Touches::Tap(madi->GetRoutingSwitch(7));
    DropDowns::Pick(madi->GetAuxBNCModeCombo(), 2, [this] { Settle(4); });
    SaveWindow("IOPortPageMADI");
}

// The PAFL page with its options as they start, and with the first input socket applied as the external talk
// source: the pre-amp panel active with gain, 48V, pad, scene safe, trim and meter.
TEST_F(AudioSetupGallery, PAFLPage)
{
    auto* page = Open<cPAFLForm>(0, SETUP_PAGE_PAFL);
    ASSERT_NE(page, nullptr);
    SaveWindow("PAFLPage");
    // Its SETUP menu: the PAFL delay unit and the temperature.
    page->GetDelayUnitsMenu()->Open();
    if (QAbstractAnimation* animation = page->GetDelayUnitsMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    Settle(4);
    SaveWindow("PAFLPageSetupMenu");
    page->GetDelayUnitsMenu()->ForceClose();
    Settle(2);
    DropDowns::Pick(page->GetSourceList(), cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET, [this] { Settle(4); });
    Touches::Tap(page->GetSwitch("mExtIpApplyButton"));
    Settle(8);
    Touches::Tap(page->GetSwitch("mAdditiveModeSwitch"));
    SaveWindow("PAFLPageInputSocketSource");
}

TEST_F(AudioSetupGallery, TalkbackPage)
{
    auto* page = Open<cTalkbackAssignmentForm>(0, SETUP_PAGE_TALKBACK);
    ASSERT_NE(page, nullptr);
    for (const cStyledPanel* panel : {page->GetMixesPanel(), page->GetMainsPanel()})
    {
        const QList<cChannelStripWithAssignmentSwitch*> tiles = page->GetTiles(panel);
        ASSERT_FALSE(tiles.isEmpty());
        Touches::Tap(tiles.first()->GetSwitch());
    }
    SaveWindow("TalkbackPage");
}

TEST_F(AudioSetupGallery, TalkbackSourceMenu)
{
    auto* page = Open<cTalkbackAssignmentForm>(0, SETUP_PAGE_TALKBACK);
    ASSERT_NE(page, nullptr);
    page->GetSourceMenu()->Open();
    Settle(4);
    cTalkbackSourceSelectForm* form = page->GetSourceForm();
    DropDowns::Pick(form->GetSource()->GetSourceList(), cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET,
                    [this] { Settle(4); });
    Touches::Tap(form->GetSwitch("mApplyButton"));
    ASSERT_TRUE(SettleUntil([&] { return form->GetSource()->GetSourceSocket() != nullptr; }));
    Touches::Tap(form->GetSwitch("mHPFInSwitch"));
    Settle(6);
    // The menu as it opens over the page's south toolbar.
    if (QAbstractAnimation* animation = page->GetSourceMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    Settle(4);
    EXPECT_FALSE(Gallery::Save(*page->GetSourceMenu(), QStringLiteral("TalkbackSourceMenu")).isEmpty());
    page->GetSourceMenu()->ForceClose();
    Settle(2);
}

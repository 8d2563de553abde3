// The south toolbar's context-menu tab against the whole console in this process: one shared button that only the
// page on screen may take. Pages made but not shown (a Setup page built on the way to another one) leave it alone,
// a page without a menu shows no tab, and the button never leaves its place on the toolbar for good.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Forms/WarningNotificationButton.h"
#include "Oru-Core/TouchScreen/Processing/RoutingForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/PAFLForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "kit/ProcessingScreenFixture.h"

#include <QParallelAnimationGroup>
#include <QTest>

namespace
{
// The button's place on the window: the middle of the toolbar's top edge.
const QRect kButtonHome(336, 545, 128, 51);

class ContextMenuTabTest : public cProcessingScreenFixture
{
protected:
    cSwitchWidget* Button() const { return mDialog->GetContextMenuButton(); }
    cSouthToolbar* Toolbar() const { return mDialog->GetSouthToolbar(); }
    static void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QApplication::processEvents();
    }
    // A menu's running animation played to its end.
    static void Finish(cPopupMenuBase* menu)
    {
        if (QParallelAnimationGroup* animation = menu->GetAnimation())
        {
            animation->setCurrentTime(cPopupMenuBase::kAnimationMilliseconds);
        }
        QApplication::processEvents();
    }
    // No tab: the button is disabled and hidden, resting at its home on the window.
    void ExpectNoTab(const char* where) const
    {
        SCOPED_TRACE(where);
        EXPECT_FALSE(Button()->isEnabled()) << Button()->GetLabelText().toStdString();
        EXPECT_FALSE(Button()->isVisibleTo(mDialog));
        EXPECT_FALSE(Toolbar()->IsContextMenuTabShown());
        EXPECT_EQ(Button()->parentWidget(), mDialog);
        EXPECT_EQ(Button()->geometry(), kButtonHome);
    }
    // The page's tab: the button enabled and shown at its home with the page's label.
    void ExpectTab(const char* where, const char* label) const
    {
        SCOPED_TRACE(where);
        EXPECT_TRUE(Button()->isEnabled());
        EXPECT_TRUE(Button()->isVisibleTo(mDialog));
        EXPECT_TRUE(Toolbar()->IsContextMenuTabShown());
        EXPECT_EQ(Button()->GetLabelText(), label);
        EXPECT_EQ(Button()->parentWidget(), mDialog);
        EXPECT_EQ(Button()->geometry(), kButtonHome);
    }
};
} // namespace

// Home > Help, the warning button (Setup opens on Utility > Diagnostics, building the Audio group's PAFL page on
// the way), a touch where the tab would be, Meters, then an input's Routing page: the hidden PAFL page never
// takes the tab, so the touch does nothing, and the Routing page's tab stands at home with its own label, opens
// its menu and comes back.
TEST_F(ContextMenuTabTest, AHiddenPageNeverTakesTheTabAndTheButtonStaysAtHome)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    Processing()->GetTabWidget()->RequestTabChange(Processing()->GetTab(cProcessingForm::TAB_HELP));
    Settle(2);
    ExpectNoTab("Home > Help");

    cWarningNotificationButtonWidget* warning = Toolbar()->GetWarningButton();
    ASSERT_NE(warning, nullptr);
    warning->ErrorEventSlot();
    Click(warning);
    Settle(4);
    QWidget* setupPage = mDialog->GetMenuHandlers().at(TFT_SWITCH_SETUP)->GetExistingPage();
    ASSERT_EQ(mDialog->GetCurrentPage(), setupPage);
    auto* setup = setupPage->findChild<cSetupForm*>();
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(setup->GetCurrentPage(), setup->GetPage(SETUP_PAGE_DIAGNOSTICS));
    auto* pafl = dynamic_cast<cPAFLForm*>(setup->GetPage(SETUP_PAGE_PAFL));
    ASSERT_NE(pafl, nullptr) << "the Audio group's first page is built on the way";
    ASSERT_FALSE(pafl->isVisible());
    ExpectNoTab("Utility > Diagnostics");

    Click(Button());
    Finish(pafl->GetDelayUnitsMenu());
    EXPECT_TRUE(pafl->GetDelayUnitsMenu()->IsClosed()) << "the hidden page's menu never opens";
    ExpectNoTab("after the touch");

    // The Meters page of the selected input offers its own menu, at home.
    cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_METERS);
    Settle(4);
    ASSERT_EQ(mDialog->GetCurrentPage(), mDialog->GetMenuHandlers().at(TFT_SWITCH_METERS)->GetExistingPage());
    ExpectTab("Meters", "METER SRC");

    // Processing, input 1's select key and the Routing select switch on the surface.
    cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_PROCESSING);
    Settle(4);
    PressSurfaceKey(1, 0x40);
    PressSurfaceKey(21, 0x04);
    Settle();
    auto* routing = dynamic_cast<cRoutingForm*>(Processing()->GetPage(cProcessingForm::PAGE_ROUTING));
    ASSERT_NE(routing, nullptr);
    ASSERT_TRUE(routing->isVisible());
    ExpectTab("Routing", "DIR OUT SRC");
    cSouthToolbarContextMenu* menu = routing->GetContextMenu();
    EXPECT_EQ(menu->GetHandleHome(), kButtonHome.topLeft());

    Click(Button());
    Finish(menu);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(Button()->mapTo(mDialog, QPoint()), QPoint(336, 545 - menu->height() + 10)) << "riding on the menu";
    Click(Button());
    Finish(menu);
    EXPECT_TRUE(menu->IsClosed());
    EXPECT_EQ(Button()->parentWidget(), mDialog);
    EXPECT_EQ(Button()->geometry(), kButtonHome);

    // The lit Processing switch selects no channel: back on the Home group's Help page, which has no menu.
    PressSurfaceKey(24, 0x80);
    ASSERT_EQ(Processing()->GetTabWidget()->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_HELP));
    ExpectNoTab("Help again");
}

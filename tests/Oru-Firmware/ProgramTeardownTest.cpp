// The console's stop in this process, with the surface simulator around the touch screen: after every screen and
// page was shown once and a strip was worked, a stop as Ctrl+C or SIGTERM runs it (the system shutdown alone) and a
// power-down from the touch screen both take every window's insides down while the managers still stand; the
// windows left behind are plain and paint, take touches and go without reaching what the shutdown removed.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/ScreenStates.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Firmware/SurfaceGUI/ChannelBankWidget.h"
#include "Oru-Firmware/SurfaceGUI/SimChannelStripWidget.h"
#include "Oru-Firmware/SurfaceGUI/SurfaceGUIDialog.h"
#include "kit/ShellFixture.h"

#include <QFileInfo>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{
class ProgramTeardownTest : public cShellFixture
{
protected:
    // The console with the simulator made around its touch screen, as "surfacesim" starts it.
    bool StartSimulator()
    {
        if (!StartConsole())
        {
            return false;
        }
        mSimulator = qobject_cast<cSurfaceGUIDialog*>(mApplication->CreateSurfaceSimulator());
        if (!mSimulator || mSimulator->GetBankWidgets().isEmpty())
        {
            return false;
        }
        mSimulator->show();
        Settle();
        return true;
    }

    // Every tab of every tab widget on the page, one after the other, as its tab bar shows them (each page is built
    // and shown; the last one is painted).
    void ShowEveryTab(QWidget* page)
    {
        if (!page)
        {
            return;
        }
        for (cTabWidget* tabs : page->findChildren<cTabWidget*>())
        {
            QList<cTab*> shown;
            if (const cTabBar* bar = tabs->GetTabBar())
            {
                for (const cStyledTab* styled : bar->GetStyledTabs())
                {
                    shown.append(styled->GetTab());
                }
            }
            for (cTab* tab : shown)
            {
                tabs->RequestTabChange(tab);
            }
            QApplication::processEvents();
        }
    }

    // Every screen but Processing with all its tabs.
    void ShowEveryScreen()
    {
        for (int state = TFT_SWITCH_METERS; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
        {
            mDialog->TFTSwitchStateChanged(static_cast<eTFTSwitchStates>(state));
            Settle(2);
            ShowEveryTab(mDialog->GetCurrentPage());
        }
        mDialog->TFTSwitchStateChanged(TFT_SWITCH_PROCESSING);
        Settle();
    }
    // The Processing screen's pages with no channel, an input and a mix chosen.
    void ShowEveryProcessingPage()
    {
        cProcessingForm* processing = mDialog->GetProcessingHandler()->GetForm();
        cChannelManager* channels = cOruUIManagerHolder::Instance()->GetChannelManager();
        for (cChannel* channel : {static_cast<cChannel*>(nullptr), channels->GetChannel(STRIP_INPUT, 1),
                                  channels->GetChannel(STRIP_MONO_AUX, 1)})
        {
            if (channel)
            {
                SelectOnScreen(channel);
            }
            for (int tab = 0; tab < cProcessingForm::NUMBER_OF_TABS; ++tab)
            {
                const auto which = static_cast<cProcessingForm::eTab>(tab);
                processing->GetTabWidget()->RequestTabChange(processing->GetTab(which));
            }
            QApplication::processEvents();
        }
        Settle();
    }

    // After the pages were shown and strip 1 chosen on the simulator, the system shutdown alone, as a signal runs it.
    void StopBySignalAfter(const std::function<void()>& show)
    {
        ASSERT_TRUE(StartSimulator());
        show();
        Click(FirstStrip()->GetSelectButton());
        mStripPlace = FirstStrip()->GetSelectButton()->mapTo(mSimulator, QPoint(5, 5));

        cApplicationUtility::SystemShutdown();

        EXPECT_EQ(cOruUIManagerHolder::ExistingInstance(), nullptr);
        EXPECT_EQ(cOruApplication::ExistingInstance(), nullptr);
        EXPECT_TRUE(QFileInfo::exists(GetShutdownMarkerFile()));
        ExpectPlainSimulator();
        cOruApplication::DeleteOrphanedWindows();
    }

    cSimChannelStripWidget* FirstStrip() const { return mSimulator->GetBankWidgets()[0]->GetStrips()[0]; }
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        Settle(3);
    }

    // The simulator left behind: no strip, bank or form of the simulated surface, the touch screen still in it.
    void ExpectPlainSimulator()
    {
        EXPECT_TRUE(mSimulator->GetBankWidgets().isEmpty());
        EXPECT_TRUE(mSimulator->findChildren<cSimChannelStripWidget*>().isEmpty());
        EXPECT_TRUE(mSimulator->findChildren<cChannelBankWidget*>().isEmpty());
        EXPECT_EQ(mDialog->window(), mSimulator);
        EXPECT_TRUE(mDialog->IsTornDown());
        EXPECT_TRUE(mDialog->GetMenuHandlers().isEmpty());
        EXPECT_EQ(mDialog->GetSouthToolbar(), nullptr);
        // What is left paints and takes a touch where the first strip was.
        EXPECT_FALSE(mSimulator->grab().isNull());
        QTest::mouseClick(mSimulator, Qt::LeftButton, {}, mStripPlace);
        QApplication::processEvents();
    }

    cSurfaceGUIDialog* mSimulator = nullptr;
    QPoint mStripPlace;
};
} // namespace

// A stop by signal runs the system shutdown by itself: the windows are torn down first, so the managers, the holder
// and the channel model go with nothing left that reaches them; the kept windows then go at the end of the program.
// The pages are shown in two runs that can go side by side.
TEST_F(ProgramTeardownTest, AStopBySignalAfterEveryScreenTakesTheWindowsDownBeforeTheManagers)
{
    StopBySignalAfter([this] { ShowEveryScreen(); });
}

TEST_F(ProgramTeardownTest, AStopBySignalAfterEveryProcessingPageTakesTheWindowsDownBeforeTheManagers)
{
    StopBySignalAfter([this] { ShowEveryProcessingPage(); });
}

// Power Down from the touch screen: the power-off screen stays in the simulator, which is left a plain surface that
// paints nothing from the channel model and takes touches on its strips' places without reaching it.
TEST_F(ProgramTeardownTest, AfterPowerDownTheSimulatorIsAPlainSurface)
{
    ASSERT_TRUE(StartSimulator());
    Click(FirstStrip()->GetSelectButton());
    mStripPlace = FirstStrip()->GetSelectButton()->mapTo(mSimulator, QPoint(5, 5));

    mDialog->ShutDown();
    QApplication::processEvents();
    QApplication::sendPostedEvents();

    EXPECT_TRUE(QFileInfo::exists(GetShutdownMarkerFile()));
    EXPECT_EQ(cOruUIManagerHolder::ExistingInstance(), nullptr);
    ASSERT_NE(mDialog->GetPowerOffText(), nullptr);
    EXPECT_EQ(mDialog->GetPowerOffText()->GetText(), QStringLiteral("It is now safe to power off your Tarvo"));
    ExpectPlainSimulator();
    EXPECT_NE(mDialog->GetPowerOffText(), nullptr) << "a second tear-down leaves the power-off screen alone";
    // A stop by signal after the power-down runs the shutdown again and finds everything gone.
    cApplicationUtility::SystemShutdown();
    EXPECT_NE(mDialog->GetPowerOffText(), nullptr);
}

// The developer launcher against the console in this process: every button opens its tool once and brings the
// same window back, the two windows of the application are made once, and the router's printouts are asked for.

#include "Common/Surface/OruSurface.h"
#include "ConsoleApplicationFixture.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Firmware/MainDialog.h"
#include "Oru-Firmware/TestingModules/ChannelMapperDiagnosticsDialog.h"
#include "Oru-Firmware/TestingModules/DSPDiagnosticsDialog.h"
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestDialog.h"
#include "Oru-Firmware/TestingModules/InputChannelDialog.h"
#include "Oru-Firmware/TestingModules/LEDBrightnessTestDialog.h"
#include "Oru-Firmware/TestingModules/MicPreTestDialogs.h"
#include "Oru-Firmware/TestingModules/MonitorMatrixDialog.h"
#include "Oru-Firmware/TestingModules/RivloMACAddressDialog.h"
#include "Oru-Firmware/TestingModules/SignalGeneratorDialog.h"
#include "Oru-Firmware/TestingModules/TestFaderCalibrationDialog.h"
#include "kit/LogCapture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{
class MainDialogTest : public cConsoleApplicationFixture
{
protected:
    void SetUp() override
    {
        cConsoleApplicationFixture::SetUp();
        mLauncher = std::make_unique<cMainDialog>(mApplication, nullptr);
        mLauncher->show();
    }
    void TearDown() override
    {
        // The launcher was built on the fixture's application, so it and the tool windows it owns
        // go before the base class tears down.
        mLauncher.reset();
        cConsoleApplicationFixture::TearDown();
    }
    // Clicks the button with that text as a user would, then services the console so that the
    // effects are there for the caller's checks. A missing button fails the test but leaves only
    // this helper.
    void Press(const char* text)
    {
        QPushButton* button = mLauncher->GetButton(QLatin1String(text));
        ASSERT_NE(button, nullptr) << text;
        QTest::mouseClick(button, Qt::LeftButton);
        Service(2);
    }
    template <class tDialog>
    QList<tDialog*> Tools() const
    {
        // Hidden windows count too, because findChildren ignores visibility. Dialogs nested inside
        // a tool do not count, as only direct children are searched.
        return mLauncher->findChildren<tDialog*>(QString(), Qt::FindDirectChildrenOnly);
    }

    std::unique_ptr<cMainDialog> mLauncher;
};

// One button, the class of the window it opens and how many of that class the launcher then holds.
struct sTool
{
    const char* mButton;
    std::function<int(const cMainDialog&)> mCount;
    std::function<QDialog*(const cMainDialog&)> mFirst;
};
// Hides the dialog class behind two functions, so tools of different classes fit in one array.
// Both search the launcher at the time of the call, so they give the current state and not the one
// at construction.
template <class tDialog>
sTool Tool(const char* button)
{
    return {button,
            [](const cMainDialog& launcher) {
                return launcher.findChildren<tDialog*>(QString(), Qt::FindDirectChildrenOnly).size();
            },
            [](const cMainDialog& launcher) -> QDialog* {
                // Null while no such window exists; the test asserts a count of 1 before it uses
                // the pointer.
                return launcher.findChild<tDialog*>(QString(), Qt::FindDirectChildrenOnly);
            }};
}
} // namespace

TEST_F(MainDialogTest, EveryToolButtonOpensOneWindowAndBringsTheSameOneBack)
{
    EXPECT_EQ(mLauncher->windowTitle(), QStringLiteral("Bramlow Tarvo"));
    const sTool tools[] = {
        Tool<cDSPDiagnosticsDialog>("DSP Diagnosis"),
        Tool<cSignalGeneratorDialog>("Sig Gen"),
        Tool<cInputChannelDialog>("Input Channels"),
        Tool<cChannelMapperDiagnosticsDialog>("Channel Mapper"),
        Tool<cSurfaceMicPreTestDialog>("Surface Mic Pres"),
        Tool<cRivloMicPreTestDialog>("Rivlo Mic Pres"),
        Tool<cRivloMACAddressDialog>("Rivlo MAC Addresses"),
        Tool<cLEDBrightnessTestDialog>("LED Brightness"),
        Tool<cTestFaderCalibrationDialog>("Fader Calibration"),
        Tool<cEmbeddedPatchRecallTestDialog>("Embedded Patch Recall"),
    };
    for (const sTool& tool : tools)
    {
        SCOPED_TRACE(tool.mButton);
        Press(tool.mButton);
        ASSERT_EQ(tool.mCount(*mLauncher), 1);
        QDialog* first = tool.mFirst(*mLauncher);
        EXPECT_TRUE(first->isVisible());
        // Closing should only hide the window. A count of 1 after the next press would also fit a
        // window deleted and built anew, so the pointer is compared as well.
        first->close();
        Press(tool.mButton);
        EXPECT_EQ(tool.mCount(*mLauncher), 1) << "the same window again";
        EXPECT_EQ(tool.mFirst(*mLauncher), first);
        EXPECT_TRUE(first->isVisible());
    }
    EXPECT_EQ(Tools<cRivloMicPreTestDialog>().front()->windowTitle(), QStringLiteral("Rivlo Mic Pre Control"));
    EXPECT_EQ(Tools<cRivloMACAddressDialog>().front()->windowTitle(), QStringLiteral("Rivlo MAC Addresses"));

    // The two matrix monitors: one of each mixer.
    Press("Mix Matrix Monitor");
    // The second press must find the first monitor again; a new window for each press would give a
    // count of 2.
    Press("Mix Matrix Monitor");
    ASSERT_EQ(Tools<cMonitorMatrixDialog>().size(), 1);
    EXPECT_EQ(Tools<cMonitorMatrixDialog>().front()->GetNumberOfChannels(), 20);
    EXPECT_NE(Router()->FindObject("Mix Mixer MonitorFader 20 32"), nullptr);
}

TEST_F(MainDialogTest, TheFaderCalibrationWorksTheSurfacesMotorFaders)
{
    // Taken before the press because the board may already have counted frames: with 12 here, 16
    // is expected afterwards.
    const int frames = mMotorBoard->PIDFrames();
    Press("Fader Calibration");
    EXPECT_EQ(mMotorBoard->PIDFrames(), frames + 4) << "its driver is the surface's";
}

TEST_F(MainDialogTest, TheSimulatorAndTheTouchScreenAreTheApplicationsAndMadeOnce)
{
    Press("Surface Simulation");
    QWidget* simulator = mApplication->GetSurfaceSimulator();
    ASSERT_NE(simulator, nullptr);
    EXPECT_TRUE(simulator->isVisible());
    // Without a parent the simulator is not deleted along with the launcher.
    EXPECT_EQ(simulator->parent(), nullptr) << "the application's, not the launcher's";
    Press("Surface Simulation");
    EXPECT_EQ(mApplication->GetSurfaceSimulator(), simulator);
    Press("User Interface");
    // window() gives the topmost widget around the touch screen, so equality means it is embedded
    // in the simulator and has no window of its own.
    EXPECT_EQ(mApplication->CreateUserInterface()->window(), simulator) << "the touch screen stays in the simulator";
}

TEST_F(MainDialogTest, EachMesspoolsPressAppendsAReportAndThePrintRegistryWritesNothing)
{
    const QString path = cRegistryRouter::DefaultMesspoolsFile();
    cLogCapture log;
    Press("Print Reg");
    // Lets pending work finish first, so that a late write would be seen by the checks that
    // nothing was written.
    Drain();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(log.Size(), 0u) << "no log line";
    Press("Print Messpools");
    Drain();
    Press("Print Messpools");
    Drain();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // Each report starts with this heading. A second press that overwrote the file would leave 1.
    EXPECT_EQ(file.readAll().count("-------------------Messpools Printout: "), 2);
}

// Escape hides the tool window that has the keyboard, which an opened tool takes; the launcher itself is not
// dismissed by Escape, so the program's window stays and its event loop runs on.
TEST_F(MainDialogTest, EscapeHidesTheToolAndNeverTheLauncher)
{
    int lastWindowClosed = 0;
    // Qt emits this when the last visible primary window closes, and by default the application
    // then quits. The launcher as context object ends the connection when it is destroyed.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, mLauncher.get(), [&] { ++lastWindowClosed; });
    Press("DSP Diagnosis");
    QDialog* tool = Tools<cDSPDiagnosticsDialog>().front();
    ASSERT_TRUE(tool->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), tool) << "the tool has the keyboard";
    // QDialog answers Escape with reject(), which hides the window without deleting it; the last
    // press of this test relies on that.
    QTest::keyClick(tool, Qt::Key_Escape);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(mLauncher->isVisible());

    // The tool is already hidden here, so losing the launcher too could end the program's event
    // loop.
    QTest::keyClick(mLauncher.get(), Qt::Key_Escape);
    Service(2);
    EXPECT_TRUE(mLauncher->isVisible()) << "Escape does not take the program's window away";
    EXPECT_EQ(lastWindowClosed, 0);
    Press("DSP Diagnosis");
    EXPECT_EQ(Tools<cDSPDiagnosticsDialog>().front(), tool) << "the hidden tool stayed alive";
    EXPECT_TRUE(tool->isVisible());
}

// A shutdown from the touch screen (Power Down) takes the application away while the launcher stays up: its buttons
// that ask the application for a window or the surface then find none and do nothing else.
TEST_F(MainDialogTest, AfterAShutdownTheLaunchersApplicationButtonsFindNoApplication)
{
    cApplicationUtility::SystemShutdown();
    // Everything below depends on the application being gone, so the test stops here if it is not.
    ASSERT_EQ(cOruApplication::ExistingInstance(), nullptr);
    // The shutdown destroyed the object, so the fixture's pointer must not be used again.
    mApplication = nullptr;
    for (const char* text : {"Surface Simulation", "User Interface", "Fader Calibration"})
    {
        // Clicked directly and not through Press, which also calls the fixture's Service; with no
        // application left, plain Qt event processing is enough.
        QTest::mouseClick(mLauncher->GetButton(QLatin1String(text)), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(mLauncher->isVisible());
    // Looks up the instance without creating one, so null shows that none of the three buttons
    // brought the application back.
    EXPECT_EQ(cOruApplication::ExistingInstance(), nullptr) << "no application made again";
    // The calibration window belongs to the launcher, so it still opens, unlike the two windows
    // that only the application can make.
    EXPECT_EQ(Tools<cTestFaderCalibrationDialog>().size(), 1) << "the calibration dialog without a surface driver";
}

#include "Common/Shared/FileLocations.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/SoftControlManager.h"
#include "Common/Surface/SoftSetting.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/UnitFinder.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/UIModel/Channels/ChannelSelector.h"
#include "Oru-Core/UIModel/Devices/FirmwareVersionsMaster.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Firmware/OruApplication.h"
#include "kit/ApplicationFixture.h"
#include "kit/EventCapture.h"
#include "kit/LineProcess.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/SoftKeysStatus.h"
#include "kit/WaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
class OruApplicationTest : public cApplicationFixture
{
protected:
    // The first enquiry completing on another thread, as the dispatch thread reports it.
    static void CompleteInitialEnquiryElsewhere(cOruApplication* application)
    {
        std::thread dispatch([application] { application->InitialEnquiryComplete(); });
        dispatch.join();
    }
};
} // namespace

TEST_F(OruApplicationTest, BuildsTheNetworkSideAfterTheEngineRootAndRecordsTheRunningVersion)
{
    cOruApplication* application = cOruApplication::Instance();
    ASSERT_EQ(application, cOruApplication::ExistingInstance());
    EXPECT_EQ(application, cOruApplication::Instance()) << "one application";
    EXPECT_EQ(0u, application->GetStatus());

    EXPECT_TRUE(mEvents->Contains("Application Started - V1.63 - Rev. 93018"));
    QFile history(GetFirmwareHistoryFile());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("V1.63 - Rev. 93018"), history.readAll());

    ASSERT_NE(nullptr, application->GetMultiUnitFinder());
    EXPECT_EQ(3, application->GetMultiUnitFinder()->GetNumberOfSearches());
    ASSERT_NE(nullptr, application->GetTCPServer());
    EXPECT_TRUE(application->GetTCPServer()->isListening());
    EXPECT_EQ(application, application->GetTCPServer()->parent());
    EXPECT_NE(nullptr, application->GetActionTickDriver());
    EXPECT_NE(nullptr, cNetworkConnection::ExistingInstance()->GetLostCommsReceiver());
    EXPECT_FALSE(application->IsReady());
    EXPECT_FALSE(application->CurrentUserHasPermission(10)) << "nobody is logged in without a surface";
}

// With the engine started the metering repeater follows the engine root, and the first enquiry asks for the
// eleven links from the engine's meters to it (the metering tests follow a cycle through them). The
// firmware-versions master is built last and knows the
// DSP board's version; the surface's boards are unavailable without a surface.
TEST_F(OruApplicationTest, TheMeteringRepeaterAndTheFirmwareVersionsMasterTakeTheirPlaces)
{
    cOruApplication* application = cOruApplication::Instance();
    ASSERT_NE(nullptr, application->GetMeteringRepeater());
    ASSERT_NE(nullptr, application->GetFirmwareVersionsMaster());
    EXPECT_LT(application->GetMeteringRepeater()->GetHandle(), application->GetFirmwareVersionsMaster()->GetHandle());
    // The surface's boards answered: their versions are the master's.
    EXPECT_STREQ(application->GetFirmwareVersionsMaster()->GetText(3),
                 application->GetSurface()->GetMotorBoardVersion());
    EXPECT_STREQ(application->GetFirmwareVersionsMaster()->GetText(1),
                 application->GetSurface()->GetProcessingBoardVersion());
    EXPECT_STRNE(application->GetFirmwareVersionsMaster()->GetText(2), "Unavailable");

    const ULONG requested = GetSystemBuilder()->GetRequested();
    application->InitialEnquiryComplete();
    // Besides the channel selector's links and its link to the monitor feed, and the surface's second stage, made
    // at the same enquiry.
    ASSERT_NE(nullptr, application->GetChannelSelector());
    EXPECT_GT(application->GetSurface()->GetStageTwoLinks(), 0u);
    EXPECT_EQ(GetSystemBuilder()->GetRequested(), requested + 11 + application->GetChannelSelector()->GetLinksQueued() +
                                                      1 + application->GetSurface()->GetStageTwoLinks());
}

// Without the DSP board the engine root fails with status 1: nothing after it is built, the discovery object
// still is, and the program's start and tick operations skip what is missing.
TEST_F(OruApplicationTest, ANoDSPBoardStatusStopsTheConstructionAfterTheEngineRoot)
{
    mBoard.reset();
    cOruApplication* application = cOruApplication::Instance();
    EXPECT_EQ(1u, application->GetStatus());
    EXPECT_EQ(nullptr, application->GetTCPServer());
    EXPECT_EQ(nullptr, application->GetActionTickDriver());
    EXPECT_EQ(nullptr, application->GetMeteringRepeater());
    ASSERT_NE(nullptr, application->GetFirmwareVersionsMaster());
    EXPECT_STREQ(application->GetFirmwareVersionsMaster()->GetText(2), "Unavailable");
    EXPECT_EQ(nullptr, cNetworkConnection::ExistingInstance()->GetLostCommsReceiver());
    EXPECT_NE(nullptr, cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject());
    application->StartDispatchThread();
    application->StartActionTick();
    application->TickHook();
}

// The surface comes after the engine root: without its motor-fader board its status 2 is the application's and
// nothing after it is built; with both boards the first enquiry builds its banks and the tick services them.
TEST_F(OruApplicationTest, TheSurfaceIsBuiltAfterTheEngineRootAndItsStatusStopsTheStart)
{
    {
        cOruApplication* application = cOruApplication::Instance();
        ASSERT_NE(nullptr, application->GetSurface());
        EXPECT_EQ(0, application->GetSurface()->GetStatus());
        EXPECT_NE(nullptr, Router()->FindObject("Control Surface Motor Fader 01"));
        const int requests = mMotorBoard->PositionRequests();
        application->TickHook();
        EXPECT_EQ(requests + 1, mMotorBoard->PositionRequests());
        CompleteInitialEnquiryElsewhere(application);
        EXPECT_NE(nullptr, application->GetSurface()->GetBankSwitcherManager());
        EXPECT_NE(nullptr, Router()->FindObject("Channel Left Bank Switcher"));
        cOruApplication::Destroy(true);
    }
    mMotorBoard.reset();
    cOruApplication* application = cOruApplication::Instance();
    EXPECT_EQ(2u, application->GetStatus());
    EXPECT_EQ(nullptr, application->GetTCPServer());
    EXPECT_EQ(nullptr, application->GetActionTickDriver());
}

// A soft-key scene safe stored before the first enquiry reaches the surface's soft keys, which its second stage
// makes at that enquiry: the stored safes are pushed after that stage, and the surface is there to take them. A
// scene recall then leaves the key alone; a set status still applies.
TEST_F(OruApplicationTest, TheStoredSoftKeySafeReachesTheKeysMadeAtTheFirstEnquiry)
{
    cLogCapture log;
    cOruApplication* application = cOruApplication::Instance();
    cRecordingListener setter("Safe Setter", 1);
    const UWORD softKeyOne = PARAMETER_BASE + 1208;
    setter.Send(Router()->FindObject("Scene safe manager")->GetHandle(), softKeyOne, {1});
    EXPECT_FALSE(application->IsReady());
    // The discovery object's first enquiry of the engine completes as the messages are handled, once.
    Drain();
    ASSERT_TRUE(application->IsReady());
    EXPECT_EQ(0, log.Count("Surface doesn't exist"));

    const cSoftControlManager* keys = application->GetSurface()->GetSoftControlManager();
    ASSERT_NE(nullptr, keys);
    const cSceneRecallSoftSetting recall(12);
    setter.Send(keys->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, OneKeySoftControlsStatus(recall));
    Drain();
    ASSERT_NE(nullptr, keys->GetSetting(0));
    EXPECT_FALSE(*keys->GetSetting(0) == recall) << "a recall leaves the safe key";
    setter.Send(keys->GetHandle(), M_ALL_SET_CURRENT_STORE, OneKeySoftControlsStatus(recall));
    Drain();
    EXPECT_TRUE(*keys->GetSetting(0) == recall) << "a set status applies";
}

// "nodialog": the touch screen waits for the discovery object's first enquiry of the engine, which runs on the
// dispatch thread, and is then shown through the queued callback.
TEST_F(OruApplicationTest, TheFirstEnquiryOfTheEngineMakesTheApplicationReady)
{
    cOruApplication* application = cOruApplication::Instance();
    application->ShowMainUI();
    application->StartDispatchThread();
    SetApplicationRunning(true);
    application->StartActionTick();
    EXPECT_TRUE(WaitUntil([&] { return !application->IsMainWindowPending(); }, 10000));
    EXPECT_TRUE(application->IsReady());
    // The channel selector comes with the first enquiry.
    ASSERT_NE(nullptr, application->GetChannelSelector());
    EXPECT_STREQ("Channel Selector", application->GetChannelSelector()->GetName());
}

TEST_F(OruApplicationTest, AWindowAskedForBeforeTheFirstEnquiryWaitsForItsQueuedCallback)
{
    cOruApplication* application = cOruApplication::Instance();
    application->ShowMainUI();
    EXPECT_TRUE(application->IsMainWindowPending());
    EXPECT_EQ(nullptr, application->CreateUserInterface()) << "no window while not ready";

    CompleteInitialEnquiryElsewhere(application);
    EXPECT_TRUE(application->IsReady());
    EXPECT_TRUE(application->IsMainWindowPending()) << "shown only through the GUI thread's event loop";
    EXPECT_TRUE(WaitUntil([&] { return !application->IsMainWindowPending(); }, 5000));
}

// Both windows asked for before the first enquiry are shown by the callback: the simulator, and
// the touch screen inside it; neither request is left waiting.
TEST_F(OruApplicationTest, BothWindowsAskedForBeforeTheFirstEnquiryAreShown)
{
    cOruApplication* application = cOruApplication::Instance();
    application->ShowMainUI();
    application->ShowSurfaceSimulator();
    CompleteInitialEnquiryElsewhere(application);
    EXPECT_TRUE(WaitUntil([&] { return !application->IsSimulatorPending(); }, 5000));
    EXPECT_FALSE(application->IsMainWindowPending()) << "the touch screen's request is kept and served";
    ASSERT_NE(nullptr, application->GetSurfaceSimulator());
    EXPECT_TRUE(application->GetSurfaceSimulator()->isVisible());
    EXPECT_EQ(application->CreateUserInterface()->window(), application->GetSurfaceSimulator());
    EXPECT_TRUE(application->CreateUserInterface()->isVisible());

    application->ShowMainUI();
    EXPECT_FALSE(application->IsMainWindowPending()) << "once ready, shown at once";
}

// The user-interface managers take the console model the surface's processing board reports: the wide model
// ("V") has 14 soft keys and a middle fader bank, and a key set on the screens reaches the surface's own key.
TEST_F(OruApplicationTest, TheUserInterfaceManagersFollowTheSurfacesConsoleModel)
{
    mProcessingBoard->SetHardwareId('V');
    cOruApplication* application = cOruApplication::Instance();
    ASSERT_EQ(0u, application->GetStatus());
    CompleteInitialEnquiryElsewhere(application);
    ASSERT_NE(nullptr, application->CreateUserInterface());
    EXPECT_EQ(application->CreateUserInterface(), application->CreateUserInterface()) << "one dialog";
    const cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    ASSERT_NE(nullptr, holder);
    ASSERT_NE(nullptr, holder->GetSoftControlManager());
    EXPECT_EQ(14, holder->GetSoftControlManager()->GetNumberOfSwitches());
    EXPECT_EQ(14, holder->GetSoftControlManager()->GetNumberOfLEDs());
    EXPECT_EQ(1, holder->GetBankSwitcherManager()->GetBankIndexForBank(BANK_MIDDLE));

    LinkAll(200);
    const cSceneRecallSoftSetting recall(12);
    holder->GetSoftControlManager()->SetSoftSwitchSetting(13, &recall);
    Tick();
    Drain();
    const cSoftSetting* kept = application->GetSurface()->GetSoftControlManager()->GetSetting(13);
    ASSERT_NE(nullptr, kept);
    EXPECT_TRUE(*kept == recall) << "the last key of the wide surface";
}

// The touch screen is a window of its own until the surface simulator, made when first asked for, holds it.
TEST_F(OruApplicationTest, TheTouchScreenIsAWindowOfItsOwnUntilTheSimulatorHoldsIt)
{
    cOruApplication* application = cOruApplication::Instance();
    CompleteInitialEnquiryElsewhere(application);
    application->ShowMainUI();
    EXPECT_TRUE(application->CreateUserInterface()->isVisible());
    application->ShowSurfaceSimulator();
    ASSERT_NE(nullptr, application->GetSurfaceSimulator());
    EXPECT_TRUE(application->GetSurfaceSimulator()->isVisible());
    EXPECT_EQ(application->CreateUserInterface()->window(), application->GetSurfaceSimulator())
        << "the touch screen is held by the simulator";
    EXPECT_TRUE(application->CreateUserInterface()->isVisible());
}

TEST_F(OruApplicationTest, UserProfilesBeforeAnyDialogAreAnError)
{
    cLogCapture log;
    cOruApplication::Instance()->UserProfileInquiryComplete();
    EXPECT_TRUE(log.Contains("UserProfileInquiryComplete before InitialEnquiryComplete should not be possible"));
}

TEST_F(OruApplicationTest, DestroyTakesTheApplicationOnceAndLetsTheFinderGo)
{
    cOruApplication::Instance()->StartDispatchThread();
    cOruApplication::Instance()->StartActionTick();
    cOruApplication::Destroy(true);
    EXPECT_EQ(nullptr, cOruApplication::ExistingInstance());
    cOruApplication::Destroy(true);
    EXPECT_EQ(nullptr, cOruApplication::ExistingInstance());
    // The table no longer resolves unit names through the deleted finder.
    EXPECT_TRUE(cNetworkConnection::ExistingInstance()->ResolveUnitAddress("Tarvo").isNull());
}

// Stop takes down what runs, in the stop's order, and leaves everything else standing for the application's own
// deletion: the dispatch thread stopped, the connection table gone, no other unit able to connect to the TCP
// server's port, the unit finder gone; the engine, the surface, the repeaters and the managers' holder still there.
TEST_F(OruApplicationTest, StopTakesDownWhatRunsAndLeavesTheRestToTheApplicationsDeletion)
{
    cOruApplication* application = cOruApplication::Instance();
    application->StartDispatchThread();
    cOruUIManagerHolder::Instance();
    const quint16 port = application->GetTCPServer()->serverPort();

    application->Stop();

    EXPECT_FALSE(GetRegistryRouter()->IsDispatchEnabled());
    EXPECT_EQ(nullptr, cNetworkConnection::ExistingInstance());
    EXPECT_EQ(nullptr, application->GetTCPServer());
    QTcpSocket peer;
    peer.connectToHost(KivNetBindAddress(), port);
    EXPECT_FALSE(peer.waitForConnected(2000)) << "the TCP server still listens";
    EXPECT_EQ(nullptr, application->GetMultiUnitFinder());
    EXPECT_EQ(application, cOruApplication::ExistingInstance());
    EXPECT_NE(nullptr, application->GetEngineRoot());
    EXPECT_NE(nullptr, application->GetSurface());
    EXPECT_NE(nullptr, application->GetMeteringRepeater());
    EXPECT_NE(nullptr, application->GetFirmwareVersionsMaster());
    EXPECT_NE(nullptr, cOruUIManagerHolder::ExistingInstance());

    application->Stop();
    cOruApplication::Destroy(true);
    EXPECT_EQ(nullptr, cOruUIManagerHolder::ExistingInstance()) << "the holder goes with the application";
}

// The system-shutdown routine with the application's steps: everything goes in order, the marker is
// written, and the tear-down afterwards finds nothing left to do.
TEST_F(OruApplicationTest, SystemShutdownStopsTheDispatchThreadAndDeletesTheApplication)
{
    cOruApplication::Instance()->StartDispatchThread();
    SetApplicationRunning(true);

    cApplicationUtility::SystemShutdown();

    EXPECT_TRUE(mEvents->Contains("System Shutdown"));
    EXPECT_FALSE(IsApplicationRunning());
    EXPECT_EQ(nullptr, cOruApplication::ExistingInstance());
    EXPECT_EQ(nullptr, cNetworkConnection::ExistingInstance());
    EXPECT_TRUE(QFileInfo::exists(GetShutdownMarkerFile()));
    EXPECT_FALSE(GetRegistryRouter()->IsDispatchEnabled());

    cApplicationUtility::SystemShutdown();
    cOruApplication::Destroy(true);
    EXPECT_EQ(2, mEvents->Count("System Shutdown"));
}

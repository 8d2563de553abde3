#include "Oru-Firmware/OruApplication.h"

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/ProductVersion.h"
#include "Common/Shared/SurfaceCopyPasteReset.h"
#include "Common/Surface/MotorFaderUSBDriver.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/UnitFinder.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/Support/StartupEnquiries.h"
#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"
#include "Oru-Core/UIModel/Channels/EngineChannelSelector.h"
#include "Oru-Core/UIModel/Devices/FirmwareVersionsMaster.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "Oru-Firmware/FirmwareHistory.h"
#include "Oru-Firmware/SurfaceCopyPasteResetObjects.h"
#include "Oru-Firmware/SurfaceGUI/SurfaceGUIDialog.h"
#include "Oru-Firmware/SurfaceSceneSafes.h"
#include "Platform/StartupWatch.h"
#include "Platform/ThreadPriority.h"

#include <QMutexLocker>
#include <QtGlobal>
#include <QWidget>

#include <atomic>
#include <cstdio>

namespace
{
const char* const kUnitSearches[] = {"Mardo Stagebox Find", "Tarvo Find", "Lomax Find"};

// The application's first step of the system-shutdown routine (the second is Destroy); nothing once the
// application is gone.
void StopApplication()
{
    if (cOruApplication* application = cOruApplication::ExistingInstance())
    {
        application->Stop();
    }
}
} // namespace

QMutex cOruApplication::sInstanceMutex;
cOruApplication* cOruApplication::sInstance = nullptr;
QWidget* cOruApplication::sOrphanedWindow = nullptr;

cOruApplication* cOruApplication::Instance()
{
    QMutexLocker lock(&sInstanceMutex);
    if (!sInstance)
    {
        cOruApplication* application = new cOruApplication;
        sInstance = application;
    }
    return sInstance;
}

void cOruApplication::DeleteOrphanedWindows()
{
    delete sOrphanedWindow;
    sOrphanedWindow = nullptr;
}

cOruApplication* cOruApplication::ExistingInstance()
{
    QMutexLocker lock(&sInstanceMutex);
    return sInstance;
}

void cOruApplication::Destroy(bool deleteWindows)
{
    cOruApplication* application = nullptr;
    {
        QMutexLocker lock(&sInstanceMutex);
        application = sInstance;
        sInstance = nullptr;
        if (application)
        {
            application->mDeleteWindows = deleteWindows;
        }
    }
    delete application;
}

namespace
{
// The surface learns the console model from its processing board.
std::unique_ptr<cOruSurfaceHardwareDiscoveryBase> MakeSurfaceHardwareDiscovery(cUSBManager* processingNode)
{
    return std::make_unique<cOruSurfaceHardwareDiscovery>(processingNode);
}

// The surface asks the application whether the logged-in user holds a permission (on the dispatch thread,
// without the singleton's mutex).
std::atomic<const cOruApplication*> gPermissionApplication{nullptr};

bool ApplicationUserHasPermission(int permission)
{
    const cOruApplication* application = gPermissionApplication.load();
    return application && application->CurrentUserHasPermission(permission);
}

// The surface's copy/paste/reset objects, asking the logged-in user's permissions of the application.
std::unique_ptr<cSurfaceCopyPasteReset> MakeCopyPasteResetObjects(const std::vector<std::string>& bankSwitchers,
                                                                  cMixAssignmentStrips* strips,
                                                                  const sInputConfigurationSettings& inputs)
{
    return MakeSurfaceCopyPasteResetObjects(
        [](eUserPermissions permission) { return ApplicationUserHasPermission(static_cast<int>(permission)); },
        bankSwitchers, strips, inputs);
}
} // namespace

cOruApplication::cOruApplication()
    : QObject(nullptr)
{
    // The touch screen's thread (this one) must not wait behind the machine's other work, as the dispatch thread
    // must not: a busy machine would otherwise keep it from its event loop for tens of milliseconds at a time. It
    // takes a stronger nice value than the dispatch thread's: at that one a loaded show recall kept it ready and off
    // a processor twice as long, now and then for 20 ms at a time.
    ThreadPriority::FavourCurrentGuiThread();
    // Under X the toolkit reads the display server's replies on a thread of its own, and this thread waits on it for
    // every round trip (a popup's show asks where the pointer is, a paint waits for its last image); at the ordinary
    // value that reader waited behind a busy machine for milliseconds while the screen stood still.
    ThreadPriority::FavourThreadsNamed("QXcbEventQueue");
    StartupWatch::Step("the firmware history");
    CheckFirmwareVersionCompatibility();
    mDispatchThread = std::make_unique<cSyscallThread>();
    StartupWatch::Step("the unit finder");

    mMultiUnitFinder = std::make_unique<cMultiUnitFinder>(this);
    cMultiUnitFinder* const finder = mMultiUnitFinder.get();
    cNetworkConnection::Instance()->SetMultiUnitFinder(finder);
    for (const char* search : kUnitSearches)
    {
        finder->AddSearch(QString::fromLatin1(search));
    }
    // The embedded recalls' loop search knows this console by its unit name and the other units by the search
    // that found them.
    cEmbeddedPatchLoopSearcher::SetUnitDirectory(
        [] {
            cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
            const cUIUnitNameManager* names = holder ? holder->GetUnitNameManager() : nullptr;
            return names ? names->GetUnitName() : QString();
        },
        [finder](const QString& name) {
            return cEmbeddedPatchLoopSearcher::GetUnitTypeAmong(finder->GetFoundUnits(), name);
        });
    mUnitFinderUsers = cUndo([] {
        cEmbeddedPatchLoopSearcher::SetUnitDirectory(nullptr, nullptr);
        if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
        {
            table->SetMultiUnitFinder(nullptr);
        }
    });

    char started[64];
    std::snprintf(started, sizeof started, "Application Started - %s", kProductVersionText);
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        logger->LogEvent(started);
    }

    StartupWatch::Step("the engine on the DSP board");
    mEngineRoot.reset(new cMardoBox(this, APPLICATION_MODE_CONSOLE));
    cMardoBox* const engine = mEngineRoot.get();
    mStatus = static_cast<int>(engine->GetStatus());
    if (mStatus == 0)
    {
        mMeteringRepeater.reset(new cMardoMeteringRepeater);
        mDeviceStatusRepeater.reset(new cRivloDeviceStatusRepeater());
        StartupWatch::Step("the surface on its boards");
        mSurface.reset(new cOruSurface(&MakeSurfaceHardwareDiscovery));
        mStatus = mSurface->GetStatus();
        // The surface keeps the scene safes of its soft keys, MIDI strips and strip assignments; the engine's
        // scene-safe and recall-filter managers hand them on from here.
        mSurfaceSceneSafes.reset(new cSurfaceSceneSafes(*mSurface));
        engine->SetSurfaceReceiver(mSurfaceSceneSafes.get());
        gPermissionApplication.store(this);
        SetSurfacePermissionCheck(&ApplicationUserHasPermission);
        SetSurfaceChannelMapperMaker(&MakeChannelMapperDiscovery);
        SetSurfaceCopyPasteResetMaker(&MakeCopyPasteResetObjects);
        mSurfaceHooks = cUndo([engine] {
            cRegistryLocker lock;
            SetSurfacePermissionCheck(nullptr);
            SetSurfaceChannelMapperMaker(nullptr);
            SetSurfaceCopyPasteResetMaker(nullptr);
            gPermissionApplication.store(nullptr);
            engine->SetSurfaceReceiver(nullptr);
        });
    }
    if (mStatus == 0)
    {
        StartupWatch::Step("the network services and the engine's start");
        cNetworkConnection::Instance()->CreateLostCommsControllers();
        mTCPServer = std::make_unique<cKivNetTCPServer>(this);
        mActionTickDriver = std::make_unique<cActionTickDriver>(this);
        engine->Start();
    }
    // The surface's two board versions, when its boards answered.
    const bool surfaceStarted = mSurface && mSurface->GetStatus() == 0;
    mFirmwareVersionsMaster.reset(
        new cFirmwareVersionsMaster(engine, surfaceStarted ? mSurface->GetProcessingBoardVersion() : nullptr,
                                    surfaceStarted ? mSurface->GetMotorBoardVersion() : nullptr));
    mEngineMIDIServer = cUndo([engine] { engine->StopTCPMidiServer(); });
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", this);
    mDiscovery = cUndo([] { cDiscovery::Destroy(); });
    mManagerHolder = cUndo([] { cOruUIManagerHolder::DestroyInstance(); });

    cApplicationUtility::SetApplicationShutdownSteps({&StopApplication, &cOruApplication::Destroy});
    mShutdownSteps = cUndo([] { cApplicationUtility::SetApplicationShutdownSteps({}); });
}

// The program's teardown, in the one order that holds by construction: whatever draws or drives a control goes
// while everything it reaches stands, then what it reached, then what that stood on. Every stop comes here after
// Stop(): the system shutdown (power-down, the restarts, Ctrl+C and SIGTERM) with the windows kept, and main() once
// the event loop has returned with them deleted.
cOruApplication::~cOruApplication()
{
    cStartupEnquiries::Instance()->Reset();
    // 1. The action tick: no tick reaches the engine or the surface while they go.
    mActionTickDriver.reset();
    // 2. The windows: their insides (when no stop took them down), then the plain windows, deleted or kept.
    ReleaseWindows();
    // 3. The members, last to first: the managers' holder with the managers and the channel model, the discovery,
    //    the engine's MIDI server for other units, the firmware-versions master, the surface's hooks, the surface
    //    with its safes, the channel selector, the repeaters, the engine root, the unit finder's users and the
    //    finder, and the dispatch thread's object (stopped by then). What Stop() took is gone already.
}

void cOruApplication::Stop()
{
    // 1. The windows' insides, while every manager, the network side and the dispatch thread still stand.
    TearDownWindows();
    // 2. The dispatch thread: dispatching stops, the thread is woken and joined; no message is delivered from here.
    StopDispatchThread();
    // 3. The connection table: the lost-communication watch, then every connection's thread, then the table.
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        table->DeleteLostCommsControllers();
    }
    cNetworkConnection::Destroy();
    // 4. The TCP server: no other unit connects any more.
    mTCPServer.reset();
    // 5. The unit finder: what resolves unit names through it lets go, then its searches end.
    mUnitFinderUsers.Undo();
    mMultiUnitFinder.reset();
}

void cOruApplication::ReleaseWindows()
{
    TearDownWindows();
    // The simulator with the touch screen inside it, or the touch screen alone: deleted when asked, else kept, to
    // be shown until the event loop ends (the power-off screen) and deleted by main() afterwards. The dispatch
    // thread reaches the dialog while it holds the registry lock (a user-profile inquiry that completes now): the
    // pointers are cleared under that lock, so it never finds a deleted dialog.
    QWidget* window = mSurfaceSimulator;
    cUserInterfaceDialog* const dialog = mUserInterfaceDialog.load();
    if (!window && dialog && !dialog->parentWidget())
    {
        window = dialog;
    }
    cRegistryLocker lock;
    mSurfaceSimulator = nullptr;
    mUserInterfaceDialog = nullptr;
    if (window && mDeleteWindows)
    {
        delete window;
    }
    else if (window)
    {
        sOrphanedWindow = window;
    }
}

void cOruApplication::TearDownWindows()
{
    // The touch screen first, as its own power-down does, then the simulated surface around it.
    if (cUserInterfaceDialog* const dialog = mUserInterfaceDialog.load())
    {
        dialog->TearDown();
    }
    if (auto* simulator = qobject_cast<cSurfaceGUIDialog*>(mSurfaceSimulator))
    {
        simulator->TearDown();
    }
}

void cOruApplication::CheckFirmwareVersionCompatibility()
{
    CheckFirmwareHistory(kProductVersionText);
}

void cOruApplication::StartDispatchThread()
{
    mDispatchThread->Start();
}

void cOruApplication::StopDispatchThread()
{
    mDispatchThread->Stop();
}

void cOruApplication::StartActionTick()
{
    if (mActionTickDriver)
    {
        mActionTickDriver->start();
    }
}

void cOruApplication::TickHook()
{
    if (mEngineRoot)
    {
        mEngineRoot->ServiceUSB();
    }
    if (mSurface)
    {
        mSurface->ServiceUSB();
    }
}

void cOruApplication::InitialEnquiryComplete()
{
    if (mStatus == 0 && mMeteringRepeater)
    {
        const cUnitStageBoxDiscoveryObject* unit = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
        cMardoMeteringRepeater::LinkToMeteringSources(unit ? unit->GetUnitPathPrefix() : "", false);
    }
    if (mEngineRoot && mStatus == 0 && !mChannelSelector)
    {
        // The selector attaches itself to engine objects that the dispatch thread works on.
        cRegistryLocker lock;
        cMardoBox* const engine = mEngineRoot.get();
        mChannelSelector = {CreateEngineChannelSelector(engine), [engine](cChannelSelector* selector) {
                                cRegistryLocker selectorLock;
                                DestroyEngineChannelSelector(engine, selector);
                            }};
    }
    // The surface's second stage, after the channel selector its processing section links to.
    if (mSurface)
    {
        cRegistryLocker lock;
        mSurface->InitialEnquiryComplete(cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject());
    }
    // The stored safes, once the surface's banks, MIDI strips and soft keys that keep some of them exist.
    if (mEngineRoot)
    {
        cRegistryLocker lock;
        mEngineRoot->InitialiseSafes();
    }
    mReady.store(true, std::memory_order_release);
    if (cUserInterfaceDialog* const dialog = mUserInterfaceDialog.load())
    {
        QMetaObject::invokeMethod(dialog, "InitialEnquiryComplete", Qt::AutoConnection);
    }
    QMetaObject::invokeMethod(this, "EventThreadEnquiryCallBack", Qt::AutoConnection);
}

void cOruApplication::MixerConfigurationChanged(int showRestore)
{
    if (mSurface)
    {
        mSurface->NewMixerConfiguration(cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject());
    }
    // The dialog hands the notice on to the user-interface managers' holder.
    cUserInterfaceDialog* const dialog = mUserInterfaceDialog.load();
    if (dialog && mUIManagersCreated.load())
    {
        dialog->RelayMixerConfigurationChanged(showRestore != 0);
    }
}

void cOruApplication::InputConfigurationChanged()
{
    if (mSurface)
    {
        mSurface->NewInputConfiguration(cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject());
    }
    cUserInterfaceDialog* const dialog = mUserInterfaceDialog.load();
    if (dialog && mUIManagersCreated.load())
    {
        dialog->RelayInputConfigurationChanged();
    }
}

void cOruApplication::UserProfileInquiryComplete()
{
    cUserInterfaceDialog* const dialog = mUserInterfaceDialog.load();
    if (!dialog)
    {
        LOG_ERROR("UserProfileInquiryComplete before InitialEnquiryComplete should not be possible");
        return;
    }
    QMetaObject::invokeMethod(dialog, "UserProfileInquiryComplete", Qt::AutoConnection);
    // The users' profiles are the last answers of the start-up: the engine's first enquiry and the managers came
    // before them.
    cStartupEnquiries::Instance()->SetComplete();
}

bool cOruApplication::AreAllEnquiriesComplete() const
{
    return cStartupEnquiries::Instance()->IsComplete();
}

void cOruApplication::ShowMainUI()
{
    ShowWindow(&cOruApplication::CreateUserInterface, mMainWindowPending, "the touch-screen user interface");
}

void cOruApplication::ShowSurfaceSimulator()
{
    ShowWindow(&cOruApplication::CreateSurfaceSimulator, mSimulatorPending, "the surface simulator");
}

void cOruApplication::ShowWindow(QWidget* (cOruApplication::*create)(), bool& pending, const char* window)
{
    if (!IsReady())
    {
        pending = true;
        return;
    }
    if (QWidget* shown = (this->*create)())
    {
        shown->setVisible(true);
    }
    else
    {
        ReportNoWindow(window);
    }
    pending = false;
}

QWidget* cOruApplication::CreateUserInterface()
{
    if (cUserInterfaceDialog* const made = mUserInterfaceDialog.load())
    {
        return made;
    }
    if (!IsReady())
    {
        return nullptr;
    }
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    holder->SetSurface(mSurface.get());
    cUserInterfaceDialog* const dialog = new cUserInterfaceDialog(holder, 0, nullptr);
    mUserInterfaceDialog.store(dialog);
    // Its first page: the boot-failure page when the discovery object holds a failure code, else the surface is
    // locked until the start-up is complete.
    dialog->InitialEnquiryComplete();
    if (mStatus == 0 && !mUIManagersCreated.load())
    {
        mUIManagersCreated.store(true);
        // The soft keys and fader banks are those of the console model the surface found.
        holder->InitialEnquiryComplete(APPLICATION_MODE_CONSOLE,
                                       mSurface ? mSurface->GetHardwareDiscovery() : nullptr);
        // A sandbox at its first start stores the console's settings, its defaults then, as the stand-in of the
        // maker's factory show (the show manager decides whether it is due), once the dialog is up.
        if (cShowManager* shows = holder->GetShowManager())
        {
            QMetaObject::invokeMethod(shows, [shows] { shows->StoreStandInFactoryShow(); }, Qt::QueuedConnection);
        }
        // The profiles arrive on the dispatch thread, which holds the registry lock while it reports them: made
        // under the lock, the connection misses nothing, and an inquiry already complete is passed on here.
        cRegistryLocker lock;
        cUIUserProfileManager* profiles = holder->GetUserProfileManager();
        connect(profiles, &cUIUserProfileManager::UserProfileInquiryComplete, this,
                &cOruApplication::UserProfileInquiryComplete, Qt::DirectConnection);
        if (profiles->IsUserProfileInquiryComplete())
        {
            UserProfileInquiryComplete();
        }
    }
    return mUserInterfaceDialog;
}

QWidget* cOruApplication::CreateSurfaceSimulator()
{
    if (!IsReady())
    {
        return nullptr;
    }
    if (!mSurfaceSimulator)
    {
        // The touch screen, made once and not shown: the simulator holds it in its place.
        QWidget* touchScreen = CreateUserInterface();
        if (!touchScreen)
        {
            ReportNoWindow("the touch screen inside the surface simulator");
        }
        const cUserInterfaceDialog* const dialog = mUserInterfaceDialog.load();
        mSurfaceSimulator =
            new cSurfaceGUIDialog(dialog ? dialog->GetManagerHolder() : nullptr, touchScreen, mSurface.get(), nullptr);
    }
    return mSurfaceSimulator;
}

cMotorFaderUSBDriver* cOruApplication::GetSurfaceObject() const
{
    return mSurface ? mSurface->GetMotorFaderDriver() : nullptr;
}

void cOruApplication::EventThreadEnquiryCallBack()
{
    // Every window asked for while the start-up ran is shown now. The simulator goes first: it takes the touch
    // screen into its place, which the touch screen's own request then finds already made and shows there.
    if (mSimulatorPending)
    {
        ShowSurfaceSimulator();
    }
    if (mMainWindowPending)
    {
        ShowMainUI();
    }
}

bool cOruApplication::CurrentUserHasPermission(int permission) const
{
    // The surface's user identification answers; without a surface nobody is logged in.
    return mSurface && mSurface->CurrentUserHasPermission(static_cast<UBYTE>(permission));
}

bool cOruApplication::ReportNoWindow(const char* window)
{
    static std::atomic<bool> reported{false};
    if (reported.exchange(true))
    {
        return false;
    }
    qInfo("No window: %s is not part of this program yet; it runs without a window", window);
    return true;
}

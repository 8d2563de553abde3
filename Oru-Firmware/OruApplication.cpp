#include "Oru-Firmware/OruApplication.h"

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"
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
#include "Oru-Core/ApplicationUtility.h"
#include "Oru-Core/Common/Devices/FirmwareVersionsMaster.h"
#include "Oru-Core/Common/Channels/EngineChannelSelector.h"
#include "Oru-Core/Common/Model/Discovery.h"
#include "Oru-Core/Common/Model/EmbeddedPatchLoopSearcher.h"
#include "Oru-Core/Common/Storage/ShowManager.h"
#include "Oru-Core/Common/Metering/MardoMeteringRepeater.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/StartupEnquiries.h"
#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"
#include "Oru-Firmware/FirmwareHistory.h"
#include "Oru-Firmware/SurfaceGUI/SurfaceGUIDialog.h"
#include "Oru-Firmware/SurfaceCopyPasteResetObjects.h"
#include "Oru-Firmware/SurfaceSceneSafes.h"
#include "Platform/StartupWatch.h"

#include <QMutexLocker>
#include <QtGlobal>
#include <QWidget>

#include <atomic>
#include <cstdio>

namespace
{
const char* const kUnitSearches[] = {"Mardo Stagebox Find", "Tarvo Find", "Lomax Find"};

// The application's steps of the system-shutdown routine; each does nothing once the application is gone.
void TearDownApplicationWindows()
{
    if (cOruApplication* application = cOruApplication::ExistingInstance())
    {
        application->TearDownWindows();
    }
}

void StopApplicationDispatchThread()
{
    if (cOruApplication* application = cOruApplication::ExistingInstance())
    {
        application->StopDispatchThread();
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
    StartupWatch::Step("the firmware history");
    CheckFirmwareVersionCompatibility();
    mDispatchThread = new cSyscallThread;
    StartupWatch::Step("the unit finder");

    mMultiUnitFinder = new cMultiUnitFinder(this);
    cNetworkConnection::Instance()->SetMultiUnitFinder(mMultiUnitFinder);
    for (const char* search : kUnitSearches)
    {
        mMultiUnitFinder->AddSearch(QString::fromLatin1(search));
    }
    // The embedded recalls' loop search knows this console by its unit name and the other units by the search
    // that found them.
    cEmbeddedPatchLoopSearcher::SetUnitDirectory(
        [] {
            cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
            const cUIUnitNameManager* names = holder ? holder->GetUnitNameManager() : nullptr;
            return names ? names->GetUnitName() : QString();
        },
        [finder = mMultiUnitFinder](const QString& name) {
            return cEmbeddedPatchLoopSearcher::GetUnitTypeAmong(finder->GetFoundUnits(), name);
        });

    char started[64];
    std::snprintf(started, sizeof started, "Application Started - %s", kProductVersionText);
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        logger->LogEvent(started);
    }

    StartupWatch::Step("the engine on the DSP board");
    mEngineRoot = new cMardoBox(this, APPLICATION_MODE_CONSOLE);
    mStatus = static_cast<int>(mEngineRoot->GetStatus());
    if (mStatus == 0)
    {
        mMeteringRepeater = new cMardoMeteringRepeater;
        mDeviceStatusRepeater = new cRivloDeviceStatusRepeater();
        StartupWatch::Step("the surface on its boards");
        mSurface = new cOruSurface(&MakeSurfaceHardwareDiscovery);
        mStatus = mSurface->GetStatus();
        // The surface keeps the scene safes of its soft keys, MIDI strips and strip assignments; the engine's
        // scene-safe and recall-filter managers hand them on from here.
        mSurfaceSceneSafes = new cSurfaceSceneSafes(*mSurface);
        mEngineRoot->SetSurfaceReceiver(mSurfaceSceneSafes);
        gPermissionApplication.store(this);
        SetSurfacePermissionCheck(&ApplicationUserHasPermission);
        SetSurfaceChannelMapperMaker(&MakeChannelMapperDiscovery);
        SetSurfaceCopyPasteResetMaker(&MakeCopyPasteResetObjects);
    }
    if (mStatus == 0)
    {
        StartupWatch::Step("the network services and the engine's start");
        cNetworkConnection::Instance()->CreateLostCommsControllers();
        mTCPServer = new cKivNetTCPServer(this);
        mActionTickDriver = new cActionTickDriver(this);
        mEngineRoot->Start();
    }
    // The surface's two board versions, when its boards answered.
    const bool surfaceStarted = mSurface && mSurface->GetStatus() == 0;
    mFirmwareVersionsMaster =
        new cFirmwareVersionsMaster(mEngineRoot, surfaceStarted ? mSurface->GetProcessingBoardVersion() : nullptr,
                                    surfaceStarted ? mSurface->GetMotorBoardVersion() : nullptr);
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", this);

    cApplicationUtility::SetApplicationShutdownSteps(
        {&TearDownApplicationWindows, &StopApplicationDispatchThread, &cOruApplication::Destroy});
}

// The program's teardown, in the one order that holds by construction: whatever draws or drives a control goes
// while everything it reaches stands, then what it reached, then what that stood on. Every stop comes here: the
// system shutdown (power-down, the restarts, Ctrl+C and SIGTERM) with the windows kept, and main() once the event
// loop has returned with them deleted.
cOruApplication::~cOruApplication()
{
    cStartupEnquiries::Instance()->Reset();
    // 1. The action tick: no tick reaches the engine or the surface while they go.
    delete mActionTickDriver;
    mActionTickDriver = nullptr;

    // 2. The windows' insides: the touch screen's pages, popups, toolbar, menu handlers and drivers, the
    //    simulator's strips, forms, keys and their drivers, while every manager, the holder, the channel model
    //    and the registry they use still stand.
    TearDownWindows();

    // 3. The windows themselves, now plain: deleted when asked (the simulator with the touch screen inside it, or
    //    the touch screen alone), else kept, to be shown until the event loop ends (the power-off screen) and
    //    deleted by main() afterwards. The dispatch thread reaches the dialog while it holds the registry lock (a
    //    user-profile inquiry that completes now): the pointers are cleared under that lock, so it never finds a
    //    deleted dialog.
    QWidget* window = mSurfaceSimulator;
    cUserInterfaceDialog* const dialog = mUserInterfaceDialog.load();
    if (!window && dialog && !dialog->parentWidget())
    {
        window = dialog;
    }
    {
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

    // 4. The user-interface managers, the holder and the channel model: nothing that reaches them is left.
    cOruUIManagerHolder::DestroyInstance();

    // 5. The network-side discovery and the engine's MIDI server for other units.
    cDiscovery::Destroy();
    if (mEngineRoot)
    {
        mEngineRoot->StopTCPMidiServer();
    }

    // 6. The engine: the surface with its safes, the channel selector, the repeaters and the engine root, under the
    //    registry lock so no message reaches one half deleted; the surface's hooks into the application first.
    {
        cRegistryLocker lock;
        delete mFirmwareVersionsMaster;
        mFirmwareVersionsMaster = nullptr;
        SetSurfacePermissionCheck(nullptr);
        SetSurfaceChannelMapperMaker(nullptr);
        SetSurfaceCopyPasteResetMaker(nullptr);
        gPermissionApplication.store(nullptr);
        if (mEngineRoot)
        {
            mEngineRoot->SetSurfaceReceiver(nullptr);
        }
        delete mSurfaceSceneSafes;
        mSurfaceSceneSafes = nullptr;
        delete mSurface;
        mSurface = nullptr;
        DestroyEngineChannelSelector(mEngineRoot, mChannelSelector);
        mChannelSelector = nullptr;
        delete mDeviceStatusRepeater;
        mDeviceStatusRepeater = nullptr;
        delete mMeteringRepeater;
        mMeteringRepeater = nullptr;
        delete mEngineRoot;
        mEngineRoot = nullptr;
    }

    // 7. The dispatch thread's object (the system shutdown stopped the thread) and the unit finder's users: the
    //    connection table resolves unit names through the finder, a framework child deleted with this object.
    delete mDispatchThread;
    mDispatchThread = nullptr;
    cEmbeddedPatchLoopSearcher::SetUnitDirectory(nullptr, nullptr);
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        table->SetMultiUnitFinder(nullptr);
    }
    cApplicationUtility::SetApplicationShutdownSteps({});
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
        mChannelSelector = CreateEngineChannelSelector(mEngineRoot);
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
    holder->SetSurface(mSurface);
    cUserInterfaceDialog* const dialog = new cUserInterfaceDialog(0, nullptr);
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
        mSurfaceSimulator = new cSurfaceGUIDialog(touchScreen, mSurface, nullptr);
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

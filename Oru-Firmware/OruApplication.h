#pragma once

#include "Common/Shared/Discovery/DiscoveryApplication.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/OwnedParts.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class cFirmwareVersionsMaster;
class cChannelSelector;
class cKivNetTCPServer;
class cMardoBox;
class cMardoMeteringRepeater;
class cRivloDeviceStatusRepeater;
class cMotorFaderUSBDriver;
class cMultiUnitFinder;
class cOruSurface;
class cSurfaceSceneSafes;
class cSyscallThread;
class cUserInterfaceDialog;
class QWidget;

// The console program's one application object. It builds the whole console in a fixed order (firmware
// history check, dispatch thread object, multi-unit finder, engine root, lost-communication watch, TCP server
// for other units, action tick) and takes the engine root's start-up status as its own: a failing engine
// root leaves everything after it unbuilt, and the program runs on without it. With the engine started, the
// metering repeater and the device-status repeater follow the engine root (the metering repeater is linked to
// the engine's meters at the first enquiry); the firmware-versions master is built last, whatever the status. The first status enquiry of the network side
// makes it ready; only then are the windows it was asked for shown.
//
// The control surface is built after the engine root; its status, when not 0, becomes the application's and
// ends the construction there. Its two boards are serviced from the action tick. The engine's scene-safe and
// recall-filter managers reach the surface's safes (soft keys, MIDI strips, strip assignments) through
// cSurfaceSceneSafes; the stored safes are pushed at the first enquiry, after the surface's second stage.
//
// The touch screen's dialog is made once the first enquiry is complete (with the user-interface managers when the
// status is 0); the surface simulator is made once, when first asked for, around the dialog, which it then holds.
//
// The program stops in one order, kept here: Stop() takes down what runs (the windows' insides, the dispatch
// thread, the network side), then deleting the application deletes the action tick, the windows and then its
// parts in the reverse of their making, as its members are declared below.
//
// Construction, destruction, the Show operations and EventThreadEnquiryCallBack run on the GUI thread; the
// network side's notifications (InitialEnquiryComplete, MixerConfigurationChanged, InputConfigurationChanged,
// UserProfileInquiryComplete) on the dispatch thread; TickHook on the action-tick thread.
class cOruApplication : public QObject, public cActionTickParent, public IcDiscoveryApplication
{
    Q_OBJECT

public:
    // The application, built on first use under the singleton mutex and published once its constructor has
    // returned (code inside the constructor is handed the application and never calls Instance).
    static cOruApplication* Instance();
    // The application when it exists, else null (never builds it).
    static cOruApplication* ExistingInstance();
    // Takes the application away and deletes it; deleteWindows says whether its windows go with it. Does
    // nothing when there is none.
    static void Destroy(bool deleteWindows);
    // Deletes the windows an application left when it was destroyed without them (the dialog that ran the system
    // shutdown and shows the power-off screen); main() calls it once the event loop has ended.
    static void DeleteOrphanedWindows();

    // Takes the windows' insides down while everything they reach stands (the touch screen's interface, the
    // simulated surface's strips and forms with their drivers); the windows stay, plain. The first step of every
    // stop; once done, no window builds, paints or drives anything from the managers or the model again.
    void TearDownWindows();

    // Stops what runs, in this order: the windows' insides (TearDownWindows), the dispatch thread, the connection
    // table (the lost-communication watch, then every connection's thread, then the table), the TCP server and the
    // unit finder. Everything else stands still then and goes with the application, in the reverse of the order of
    // its members below. The system shutdown calls it (power-down, the restarts, Ctrl+C and SIGTERM, and main()
    // when the event loop ended without one); a second call finds nothing left to stop.
    void Stop();

    void StartDispatchThread();
    void StopDispatchThread();
    // Starts the action tick's thread when the driver exists.
    void StartActionTick();

    // The engine root's USB service, on the action-tick thread.
    void TickHook() override;

    // The first status enquiry of the network side is complete (dispatch thread).
    void InitialEnquiryComplete() override;
    // A new mixer configuration arrived after the first enquiry (dispatch thread); the flag asks for the
    // restore question.
    void MixerConfigurationChanged(int showRestore) override;
    // New input stereo links arrived after the first enquiry (dispatch thread).
    void InputConfigurationChanged() override;
    // Every user profile arrived (dispatch thread).
    void UserProfileInquiryComplete();

    // Shows the touch-screen user interface, or the surface simulator with it, now or once ready.
    void ShowMainUI();
    void ShowSurfaceSimulator();
    // The touch-screen window: null while not ready.
    QWidget* CreateUserInterface();
    // The surface simulator, made once around the touch-screen window (which it then holds); null while not ready.
    QWidget* CreateSurfaceSimulator();

    // Whether the logged-in user holds the permission; no user is logged in without a surface.
    bool CurrentUserHasPermission(int permission) const;

    // 0 when everything was built, else the start-up status of the engine root.
    ULONG GetStatus() const override { return static_cast<ULONG>(mStatus); }
    cMardoBox* GetEngineRoot() const { return mEngineRoot.get(); }
    // The control surface; null when the engine root failed.
    cOruSurface* GetSurface() const { return mSurface.get(); }
    // The surface's motor-fader driver; null without a surface or when its boards did not open.
    cMotorFaderUSBDriver* GetSurfaceObject() const;
    QWidget* GetSurfaceSimulator() const { return mSurfaceSimulator; }
    cRivloDeviceStatusRepeater* GetDeviceStatusRepeater() const { return mDeviceStatusRepeater.get(); }
    // The "Channel Selector", built when the first enquiry completes; null before.
    cChannelSelector* GetChannelSelector() const { return mChannelSelector.get(); }
    cMultiUnitFinder* GetMultiUnitFinder() const { return mMultiUnitFinder.get(); }
    cMardoMeteringRepeater* GetMeteringRepeater() const { return mMeteringRepeater.get(); }
    cFirmwareVersionsMaster* GetFirmwareVersionsMaster() const { return mFirmwareVersionsMaster.get(); }
    cKivNetTCPServer* GetTCPServer() const { return mTCPServer.get(); }
    cUserInterfaceDialog* GetUserInterfaceDialog() const { return mUserInterfaceDialog.load(); }
    cActionTickDriver* GetActionTickDriver() const { return mActionTickDriver.get(); }
    bool IsReady() const { return mReady.load(std::memory_order_acquire); }
    bool IsMainWindowPending() const { return mMainWindowPending; }
    bool IsSimulatorPending() const { return mSimulatorPending; }
    // Every status enquiry of the start-up is complete (the users' profiles, the last of them, have arrived); the
    // forms learn the moment from cStartupEnquiries' AllEnquiriesComplete.
    bool AreAllEnquiriesComplete() const;

    // Says once on the debug output that the program runs without a window because the one asked for is
    // not part of it yet; true the first time.
    static bool ReportNoWindow(const char* window);

public slots:
    void EventThreadEnquiryCallBack();

private:
    cOruApplication();
    ~cOruApplication() override;

    void CheckFirmwareVersionCompatibility();
    // Shows the window the operation creates now when ready, else leaves the wish pending.
    void ShowWindow(QWidget* (cOruApplication::*create)(), bool& pending, const char* window);

    // Takes the windows down and deletes them, or keeps them when the application goes without them
    // (DeleteOrphanedWindows).
    void ReleaseWindows();

    static QMutex sInstanceMutex;
    static cOruApplication* sInstance;
    static QWidget* sOrphanedWindow;

    int mStatus = 0;
    std::atomic<bool> mUIManagersCreated{false};
    std::atomic<bool> mReady{false};
    bool mDeleteWindows = false;
    bool mMainWindowPending = false;
    bool mSimulatorPending = false;
    // Made once the first enquiry is complete; taken down first (TearDownWindows), then deleted or kept. The
    // dialog is made and taken down on the GUI thread and read by the network side's notifications on the
    // dispatch thread.
    std::atomic<cUserInterfaceDialog*> mUserInterfaceDialog{nullptr};
    QWidget* mSurfaceSimulator = nullptr;

    // The parts, in the order they are made. Deleting the application deletes them in the reverse order, which is
    // the program's stop order after Stop() and the windows: each goes while everything it reaches stands. A part
    // made later than the constructor has its place kept here (the channel selector, the managers' holder).
    //
    // The dispatch thread: started by main(), stopped by Stop(), its object deleted last.
    std::unique_ptr<cSyscallThread> mDispatchThread;
    // A framework child of the application, published as the program's unit finder: the connection table and the
    // embedded recalls' loop search resolve unit names through it and let go of it just before it goes. Stop()
    // takes both.
    std::unique_ptr<cMultiUnitFinder> mMultiUnitFinder;
    cUndo mUnitFinderUsers;
    tLockedPart<cMardoBox> mEngineRoot;
    tLockedPart<cMardoMeteringRepeater> mMeteringRepeater;
    tLockedPart<cRivloDeviceStatusRepeater> mDeviceStatusRepeater;
    // The "Channel Selector", made on the engine when the first enquiry completes (null before); the surface's
    // processing section links to it, so it goes after the surface, taken off the engine.
    std::unique_ptr<cChannelSelector, std::function<void(cChannelSelector*)>> mChannelSelector;
    tLockedPart<cOruSurface> mSurface;
    // The surface as the engine's scene-safe managers reach it; with it, the surface's hooks into the engine and
    // the application, undone (under the registry lock) before the surface goes.
    tLockedPart<cSurfaceSceneSafes> mSurfaceSceneSafes;
    cUndo mSurfaceHooks;
    // A framework child of the application; Stop() takes it after the connection table.
    std::unique_ptr<cKivNetTCPServer> mTCPServer;
    // Deleted first of all (its thread stopped and joined), so that no tick reaches the engine or the surface as
    // they go.
    std::unique_ptr<cActionTickDriver> mActionTickDriver;
    tLockedPart<cFirmwareVersionsMaster> mFirmwareVersionsMaster;
    // The engine's MIDI server for other units stops (its thread joined) before the engine's parts above go.
    cUndo mEngineMIDIServer;
    // The network-side discovery with the unit's discovery object, whose listener is the application.
    cUndo mDiscovery;
    // The user-interface managers' holder, made by main() right after the application (and asked for by the touch
    // screen's creation); it goes with the managers and the channel model once the windows are down.
    cUndo mManagerHolder;
    // The application's part of the system-shutdown routine.
    cUndo mShutdownSteps;
};

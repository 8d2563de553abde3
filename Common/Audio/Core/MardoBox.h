#pragma once

#include "Common/Audio/Core/ApplicationMode.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "KivNet/Core/KivNetTypes.h"

class cAudioCoreDM;
class cBatteryBackedSRAMManager;
class cClockSourceSelectorDriver;
class cDspDiagnosticManager;
class cEditorConnectionManager;
class cEmbeddedPatchRecall;
class cEngineConfigurationStore;
class cEthernetLinkStatusDriver;
class cFindMe;
class cMIDIDriver;
class cMIDIMMCMediatorNetObj;
class cMardoDSPs;
class cOptionCardManager;
class cOptionCardNetObject;
class cOruApplication;
class cOruPatchManager;
class cOruSurfaceMicPreDriver;
class cRivloMasterNodeDriver;
class cStageBoxMIDIManager;
class cTCPMidiServerThread;
class cUSBMIDISendReceiver;
class cUSBManager;
class cUserProfileManager;

// The root of the audio engine. The application object creates exactly one and takes its start-up status:
// when it is not 0 the application builds nothing further and shows the boot-failure page for it. The root
// owns the engine's context (installed for its whole life, before anything of the engine is made), the USB
// link to the DSP board, the engine's battery-backed memory, the DSP loader, the device manager with every
// channel, mixer and processing object, and the unit's network responders. It is not a network object.
//
// The construction order is also the layout of the "Audio Core SRAM" file, whose regions are handed out in
// the order they are asked for: changing the order moves every stored setting.
//
// Members whose classes are still to come (the MIDI driver, manager, MMC mediator and USB MIDI sender, the
// DSP diagnostics, the surface input driver, the option-card object, the remote-link master node, the patch
// manager, the clock selector, the TCP MIDI server, the user-profile manager, the Ethernet link driver, the
// embedded recall and the editor connections) stay null at their place. Until the engine's identification
// object exists, the engine's configuration store (cEngineConfigurationStore) stands in its place and takes
// its regions.
class cMardoBox
{
public:
    // The start-up status; the values are shared with the control surface (2 and 3) and the boot-failure
    // page.
    enum eStatus : SLONG
    {
        STATUS_STARTED = 0,
        STATUS_NO_DSP_BOARD = 1,
        STATUS_MAIN_FPGA_FAILED = 4,
        STATUS_REMOTE_LINK_FPGA_FAILED = 5,
        STATUS_DSPS_FAILED = 6,
        STATUS_USB_AUDIO_LINK_FAILED = 7,
    };
    static constexpr ULONG kAudioCoreSRAMSize = 0x80000;
    static constexpr int kUSBAudioLinkTimeoutMs = 30000;

    // Builds everything; GetStatus tells the outcome. Runs on the GUI thread.
    cMardoBox(cOruApplication* application, eApplicationMode mode);
    virtual ~cMardoBox();

    cMardoBox(const cMardoBox&) = delete;
    cMardoBox& operator=(const cMardoBox&) = delete;

    SLONG GetStatus() const { return mStatus; }

    // Whether the USB audio codec is on the computer's USB bus: "lsusb" is run (as a program with no
    // argument, through the command runner, waiting at most 30000 ms) and its output up to the first zero
    // byte must name "PCM2900" or "Texas Instruments Japan".
    bool USBAudioLinkActive();

    // Called once the application's action tick exists: the metering driver enters the board's table, due on
    // every tick.
    void Start();
    // The application's action-tick hook (action-tick thread): the board's manager counts down its drivers'
    // poll periods and runs the due ones.
    void ServiceUSB();
    // The DSP board's 11-byte version reply as the USB manager keeps it.
    const char* GetDSPBoardVersion() const;
    // When the first status enquiry of the network side completes: the stored safes reach the engine.
    void InitialiseSafes();
    // The option-card manager, or null when no card is fitted.
    cOptionCardManager* GetOptionCardManager() const;
    // The unit name changed: the find-me responder, when there is one, answers with the new name.
    void UpdateFindMeName(const char* name);
    // Quits the TCP MIDI server thread, waits for it and deletes it.
    void StopTCPMidiServer();

    cEngineContext& GetEngineContext() { return mContext; }
    cUSBManager* GetUSBManager() const { return mUSBManager; }
    cBatteryBackedSRAMManager* GetSRAMManager() const { return mSRAMManager; }
    cEngineConfigurationStore* GetConfigurationStore() const { return mConfigurationStore; }
    cMardoDSPs* GetDSPLoader() const { return mDSPLoader; }
    cAudioCoreDM* GetAudioCore() const { return mAudioCore; }
    cFindMe* GetFindMe() const { return mFindMe; }

private:
    void BuildEngine();
    void BuildNetworkServices();

    // Made and installed before anything else of the engine, gone after everything.
    cEngineContext mContext;
    cInstalledEngineContext mInstalledContext{mContext};
    cOruApplication* mApplication;
    eApplicationMode mMode;

    SLONG mStatus = STATUS_STARTED;
    cUSBManager* mUSBManager = nullptr;
    cBatteryBackedSRAMManager* mSRAMManager = nullptr;
    cMIDIDriver* mMIDIDriver = nullptr;
    cStageBoxMIDIManager* mMIDIManager = nullptr;
    cMIDIMMCMediatorNetObj* mMMCMediator = nullptr;
    cUSBMIDISendReceiver* mUSBMIDISender = nullptr;
    cAudioCoreDM* mAudioCore = nullptr;
    cDspDiagnosticManager* mDSPDiagnostics = nullptr;
    cOruSurfaceMicPreDriver* mSurfaceInputs = nullptr;
    cOptionCardNetObject* mOptionCardObject = nullptr;
    cRivloMasterNodeDriver* mLinkMaster = nullptr;
    cOruPatchManager* mPatchManager = nullptr;
    cClockSourceSelectorDriver* mClockSelector = nullptr;
    cTCPMidiServerThread* mTCPMidiServer = nullptr;
    cUserProfileManager* mUserProfiles = nullptr;
    cEthernetLinkStatusDriver* mEthernetLink = nullptr;
    cFindMe* mFindMe = nullptr;
    cEmbeddedPatchRecall* mEmbeddedRecall = nullptr;
    cEditorConnectionManager* mEditorConnections = nullptr;

    // Process-wide in the engine: the identification object's place and the DSP loader.
    cEngineConfigurationStore* mConfigurationStore = nullptr;
    cMardoDSPs* mDSPLoader = nullptr;
};

#pragma once

#include "Common/Audio/Core/ApplicationMode.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Shared/Discovery/MardoBoxIdentificationBase.h"
#include "KivNet/Core/KivNetTypes.h"

#include <memory>

class cAudioCoreDM;
class cBatteryBackedSRAMManager;
class cClockSourceSelectorDriver;
class cDigitalOutput;
class cDspDiagnosticManager;
class cEmbeddedPatchRecall;
class cEthernetLinkStatusDriver;
class cFindMe;
class cMIDIDriver;
class cMIDIMMCMediatorNetObj;
class cMardoDSPs;
class cMardoIdentification;
class cOptionCardManager;
class cOptionCardNetObject;
class cOruPatchManager;
class cOruSurfaceMicPreDriver;
class cRivloMasterNodeDriver;
class cSceneSafeSurfaceReceiver;
class cStageBoxMIDIManager;
class cEditorConnectionManager;
class cTCPMidiServerThread;
class cUSBMIDISendReceiver;
class cUSBManager;
class cUserProfileManager;
class IcDiscoveryApplication;

// The root of the audio engine. The application object creates exactly one and takes its start-up status:
// when it is not 0 the application builds nothing further and shows the boot-failure page for it. The root
// owns the engine's context (installed for its whole life, before anything of the engine is made), the USB
// link to the DSP board, the engine's battery-backed memory, the DSP loader, the device manager with every
// channel, mixer and processing object, and the unit's network responders. It is not a network object.
//
// The construction order is also the layout of the "Audio Core SRAM" file, whose regions are handed out in
// the order they are asked for: changing the order moves every stored setting.
class cMardoBox : public IcIdentificationOwner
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

    // Builds everything; GetStatus tells the outcome. Runs on the GUI thread. The application is handed to
    // the identification object, which reports its status.
    cMardoBox(IcDiscoveryApplication* application, eApplicationMode mode);
    ~cMardoBox() override;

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
    // When the first status enquiry of the network side completes: the stored safes reach the engine and the
    // surface.
    void InitialiseSafes();
    // The control surface as the scene-safe and recall-filter managers reach it (null: none); nothing when
    // the engine did not start.
    void SetSurfaceReceiver(cSceneSafeSurfaceReceiver* surface);
    // The option-card manager, or null when no card is fitted.
    cOptionCardManager* GetOptionCardManager() const;
    // The unit name changed: the find-me responder, when there is one, answers with the new name.
    void UpdateFindMeName(const char* name) override;
    // Quits the TCP MIDI server thread, waits for it and deletes it.
    void StopTCPMidiServer();

    cEngineContext& GetEngineContext() { return mContext; }
    cUSBManager* GetUSBManager() const { return mUSBManager; }
    cRivloMasterNodeDriver* GetLinkMaster() const { return mLinkMaster; }
    cEditorConnectionManager* GetEditorConnectionManager() const { return mEditorConnections; }
    cBatteryBackedSRAMManager* GetSRAMManager() const { return mSRAMManager; }
    cMardoIdentification* GetIdentification() const { return mIdentification; }
    cMardoDSPs* GetDSPLoader() const { return mDSPLoader; }
    cAudioCoreDM* GetAudioCore() const { return mAudioCore; }
    cOruSurfaceMicPreDriver* GetSurfaceInputs() const { return mSurfaceInputs; }
    cOptionCardNetObject* GetOptionCardObject() const { return mOptionCardObject; }
    cClockSourceSelectorDriver* GetClockSelector() const { return mClockSelector; }
    cEthernetLinkStatusDriver* GetEthernetLink() const { return mEthernetLink; }
    cDspDiagnosticManager* GetDSPDiagnostics() const { return mDSPDiagnostics; }
    cFindMe* GetFindMe() const { return mFindMe; }
    cUserProfileManager* GetUserProfileManager() const { return mUserProfiles; }
    cMIDIDriver* GetMIDIDriver() const { return mMIDIDriver; }
    cUSBMIDISendReceiver* GetUSBMIDISender() const { return mUSBMIDISender; }
    cMIDIMMCMediatorNetObj* GetMMCMediator() const { return mMMCMediator; }
    cStageBoxMIDIManager* GetMIDIManager() const { return mMIDIManager; }
    cTCPMidiServerThread* GetTCPMidiServer() const { return mTCPMidiServer; }
    cOruPatchManager* GetPatchManager() const { return mPatchManager; }
    cEmbeddedPatchRecall* GetEmbeddedRecall() const { return mEmbeddedRecall; }

private:
    void BuildEngine(std::unique_ptr<cDigitalOutput> (&digitalOutputs)[2]);
    void BuildNetworkServices();
    // "Embedded Scene Recall" and "Patch Manager", which the identification object and the scenes page's
    // recall-filter manager know.
    void CreatePatchManager();
    // "MIDI Manager" on the USB MIDI port, acting on the audio core's mixers, names and pre-amps.
    void CreateMIDIManager();

    // Made and installed before anything else of the engine, gone after everything.
    cEngineContext mContext;
    cInstalledEngineContext mInstalledContext{mContext};
    IcDiscoveryApplication* mApplication;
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
    cEmbeddedPatchRecall* mEmbeddedRecall = nullptr;
    cEditorConnectionManager* mEditorConnections = nullptr;
    cOruPatchManager* mPatchManager = nullptr;
    cClockSourceSelectorDriver* mClockSelector = nullptr;
    cTCPMidiServerThread* mTCPMidiServer = nullptr;
    cEthernetLinkStatusDriver* mEthernetLink = nullptr;
    cFindMe* mFindMe = nullptr;
    cUserProfileManager* mUserProfiles = nullptr;

    // Process-wide in the engine: the identification object and the DSP loader.
    cMardoIdentification* mIdentification = nullptr;
    cMardoDSPs* mDSPLoader = nullptr;
};

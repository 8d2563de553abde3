/*
 * Builds the engine's objects in the order they depend on each other, links them and takes them
 * down again. The constructor makes the memory, the USB manager and the identification, then the
 * engine, then checks the USB audio codec and adds the network services. Each stage that fails
 * leaves its reason in mStatus and stops the construction, so a box can exist half built. The
 * small methods at the end therefore test their pointer before forwarding to it.
 */
#include "Common/Audio/Core/MardoBox.h"

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/EditorConnectionManager.h"
#include "Common/Audio/Core/UserProfileManager.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/ClockSourceSelector.h"
#include "Common/Audio/IO/DigitalOutput.h"
#include "Common/Audio/IO/DspDiagnosticManager.h"
#include "Common/Audio/IO/EthernetLinkStatusDriver.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/IO/OptionCardDriverBase.h"
#include "Common/Audio/IO/OptionCardManager.h"
#include "Common/Audio/IO/OptionCardNetObject.h"
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"
#include "Common/Audio/IO/RivloMasterNodeDriver.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Scenes/EmbeddedPatchRecall.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Audio/MIDI/MIDIDriver.h"
#include "Common/Audio/MIDI/MIDIMMCMediatorNetObj.h"
#include "Common/Audio/MIDI/StageBoxMIDIManager.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "Common/Audio/MIDI/USBMIDISendReceiver.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/UnitFinder.h"
#include "Platform/CommandRunner.h"

#include <QByteArray>

#include <memory>

namespace
{
const char kDSPBoardNode[] = "/dev/kiv_usb_dsp";
// The search the find-me responder answers.
const char kFindMeSearch[] = "Tarvo Find";
// The DSP board's two digital output transmitters.
const UBYTE kDigitalOutputDevices[] = {12, 13};
// What the USB audio codec is called in the list of the computer's USB devices.
const char* const kUSBAudioCodecNames[] = {"PCM2900", "Texas Instruments Japan"};
// Port pin of the DSP board that reads 0 when the user profiles are to be reset.
constexpr UBYTE kPinKeepUserProfiles = 21;
} // namespace

// Does not throw or return a result on a failed stage: whoever creates the box has to look at its
// status afterwards.
cMardoBox::cMardoBox(IcDiscoveryApplication* application, eApplicationMode mode)
    : mApplication(application)
    , mMode(mode)
{
    // Comes first because the identification and several drivers are handed this memory manager
    // when they are created.
    mSRAMManager = new cBatteryBackedSRAMManager(GetAudioCoreSRAMFile(), kAudioCoreSRAMSize, false);
    mUSBManager = new cUSBManager(kDSPBoardNode);
    // At once, so that its regions are the first of the memory.
    mIdentification = new cMardoIdentification(mApplication, mSRAMManager, this);
    if (mUSBManager->IsFailed())
    {
        mStatus = STATUS_NO_DSP_BOARD;
        return;
    }
    // The two digital-output drivers live until the end of this constructor.
    std::unique_ptr<cDigitalOutput> digitalOutputs[2];
    BuildEngine(digitalOutputs);
    // BuildEngine returns nothing; a status other than STATUS_STARTED is how it reports that it
    // stopped early.
    if (mStatus != STATUS_STARTED)
    {
        return;
    }
    // At this point the engine is complete. A missing codec leaves it standing, but without the
    // scene link, the network services, the editor connections and the user profiles.
    if (!USBAudioLinkActive())
    {
        LOG_ERROR("USB Audio Link failed");
        mStatus = STATUS_USB_AUDIO_LINK_FAILED;
        return;
    }
    BuildNetworkServices();
}

void cMardoBox::BuildEngine(std::unique_ptr<cDigitalOutput> (&digitalOutputs)[2])
{
    LOG_EVENT("Program DSPs");
    mDSPLoader = new cMardoDSPs(mUSBManager, &mContext.GetDSPTable());
    if (mDSPLoader->GetStatus() != cMardoDSPs::STATUS_OK)
    {
        // The loader's own status code becomes the box's status unchanged, so the two sets of
        // codes share one number range.
        mStatus = static_cast<SLONG>(mDSPLoader->GetStatus());
        return;
    }
    mLinkMaster = new cRivloMasterNodeDriver(mUSBManager, mSRAMManager);
    if (!mLinkMaster->IsLinkReady())
    {
        LOG_ERROR("Rivlo FPGA Programming failed");
        mStatus = STATUS_REMOTE_LINK_FPGA_FAILED;
        return;
    }
    mSurfaceInputs = new cOruSurfaceMicPreDriver(mUSBManager, mSRAMManager);
    for (int i = 0; i < 2; ++i)
    {
        digitalOutputs[i] = std::make_unique<cDigitalOutput>(mUSBManager, kDigitalOutputDevices[i]);
    }
    // Switched on only after the link master, the surface inputs and both digital outputs have
    // been created.
    mUSBManager->USBSetOutputEnable(true);
    mAudioCore = new cAudioCoreDM(mUSBManager, mSRAMManager, mLinkMaster, mSurfaceInputs, mIdentification);
    // The identification had to exist before the core, which takes it as an argument, so it learns
    // of the core afterwards. The link master's device manager gets the core as its name source
    // for the same reason.
    mIdentification->SetEngineCore(mAudioCore);
    mLinkMaster->GetDeviceManager()->SetNameSource(mAudioCore);
    mMIDIDriver = new cMIDIDriver(mUSBManager);
    mUSBMIDISender = new cUSBMIDISendReceiver(mMIDIDriver);
    CreateMIDIManager();
    mMMCMediator = new cMIDIMMCMediatorNetObj();
    cOptionCardManager* optionCards = mAudioCore->GetOptionCardManager();
    // Without an option card manager the code is 0. The network object and the clock selector must
    // be given the same value, so it is read once.
    const UBYTE slotCode = optionCards ? optionCards->GetOptionCardId() : 0;
    mOptionCardObject = new cOptionCardNetObject(slotCode);
    mClockSelector = new cClockSourceSelectorDriver(mUSBManager, mSRAMManager, slotCode);
    mEthernetLink = new cEthernetLinkStatusDriver(mUSBManager);
    // MMC messages go out through "MIDI Manager", and the mediator addresses the manager's MIDI channel.
    AddParameterLink(ObjectName(OBJECT_MIDI_MMC_MEDIATOR), cMIDIMMCMediatorNetObj::P_MMC_MESSAGE,
                     ObjectName(OBJECT_MIDI_MANAGER), cMIDIManager::P_RAW_MIDI, false, false, true);
    AddParameterLink(ObjectName(OBJECT_MIDI_MANAGER), cMIDIManager::P_CHANNEL, ObjectName(OBJECT_MIDI_MMC_MEDIATOR),
                     cMIDIMMCMediatorNetObj::P_DEVICE_ID, false, false, true);
    mDSPDiagnostics = new cDspDiagnosticManager(mUSBManager);
    CreatePatchManager();
}

// Collects what the MIDI manager controls into one structure. The core, the link master and the
// surface inputs must already exist, as their pointers are copied from here.
void cMardoBox::CreateMIDIManager()
{
    cStageBoxMIDIManager::sDevices devices;
    sStageBoxMIDIMixers& mixers = devices.mMixers;
    mixers.mInputMixer = mAudioCore->GetInputMixer();
    mixers.mMixMixer = mAudioCore->GetMixMixer();
    mixers.mDCALevelsAndMutes = mAudioCore->GetDCALevelsAndMutes();
    for (UBYTE i = 0; i < sStageBoxMIDIMixers::kFXMixers; ++i)
    {
        cFXMixerDriver* returns = mAudioCore->GetFXReturnMixerDriver(i);
        cFXSendMixerDriver* sends = mAudioCore->GetFXSendMixerDriver(i);
        // The driver wraps the mixer the MIDI side needs. An index without a driver is passed on
        // as null, so the array keeps its positions.
        mixers.mFXReturnMixers[i] = returns ? returns->GetFXMixer() : nullptr;
        mixers.mFXSendMixers[i] = sends ? sends->GetFXSendMixer() : nullptr;
    }
    mixers.mStageBoxPreamps = mLinkMaster;
    mixers.mLocalPreamps = mSurfaceInputs;
    devices.mNames = mAudioCore;
    // A pointer into the core, not a copy: the MIDI manager sees later configuration changes, and
    // the destructor deletes it before the core.
    devices.mConfiguration = &mAudioCore->GetMixerConfiguration();
    mMIDIManager = new cStageBoxMIDIManager(mUSBMIDISender, mSRAMManager, devices);
}

// Runs last in BuildEngine, since it needs the core's recall-filter and filter-page managers and
// its mixer configuration.
void cMardoBox::CreatePatchManager()
{
    // Embedded recalls name their targets by unit name: this unit's own, or one the unit finder found.
    cMardoIdentification* identification = mIdentification;
    // The lambda reads the unit name each time it is called, so a renamed unit is recognised under
    // its new name. It holds the identification's pointer, which must outlive the embedded recall.
    mEmbeddedRecall = new cEmbeddedPatchRecall(
        [identification] { return QByteArray(identification->GetUnitName()); },
        [] {
            // The list is built anew on each call and so follows the units found so far; without a
            // network connection table it is empty.
            std::vector<sEmbeddedRecallUnit> units;
            if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
            {
                for (const sUnit& unit : table->GetFoundUnits())
                {
                    // An IPv4 unit answers from an address that may be written in its IPv6 form.
                    bool isIPv4 = false;
                    // The conversion also succeeds for an IPv4 address in mapped IPv6 form, so its
                    // text comes out in plain IPv4 form. A true IPv6 address is kept as it is.
                    const quint32 ipv4 = unit.mAddress.toIPv4Address(&isIPv4);
                    const QHostAddress address = isIPv4 ? QHostAddress(ipv4) : unit.mAddress;
                    units.push_back(
                        {unit.mName.toLatin1(), address.toString().toLatin1(), unit.mSearchText.toLatin1()});
                }
            }
            return units;
        });
    // The scenes store the fitted option card's status object when its driver keeps one for scenes.
    cOptionCardManager* optionCards = mAudioCore->GetOptionCardManager();
    // Evaluated when it is called, so a change in the card's stored value takes effect without
    // building anything again. No manager, no card, a value of 0 or no status object each give an
    // empty name.
    auto optionCardObject = [optionCards]() -> std::string {
        cOptionCardDriverBase* driver = optionCards ? optionCards->GetCardDriver() : nullptr;
        cNetObject* object = driver && driver->GetValue() != 0 ? driver->GetStatusObject() : nullptr;
        return object ? std::string(object->GetName()) : std::string();
    };
    mPatchManager = new cOruPatchManager(ObjectName(OBJECT_PATCH_MANAGER), mAudioCore->GetRecallFilterManager(),
                                         mAudioCore->GetFilterPageManager(), &mAudioCore->GetMixerConfiguration(),
                                         optionCardObject);
    // The identification and the filter-page manager are older than the patch manager, so they are
    // told of it here instead of in their constructors.
    mIdentification->SetSceneManager(mPatchManager);
    mAudioCore->GetFilterPageManager()->SetPatchManager(mPatchManager);
}

void cMardoBox::BuildNetworkServices()
{
    // MIDI program changes recall scenes and scene recalls go out as program changes: "Patch Manager" and
    // "MIDI Manager" share parameter 0x1000, both ways.
    mMIDIManager->LinkSceneParameter(ObjectName(OBJECT_PATCH_MANAGER));
    // This mode leaves out the find-me responder and the TCP MIDI server alone; the scene link
    // above and the objects below are made in either mode.
    if (mMode != APPLICATION_MODE_WITHOUT_NETWORK_SERVICES)
    {
        const QString unitName = QString::fromLocal8Bit(mIdentification->GetUnitName());
        mFindMe = new cFindMe(QString::fromLatin1(kFindMeSearch), unitName, nullptr);
        mTCPMidiServer = new cTCPMidiServerThread(cTCPMidiServerThread::GetDefaultPort());
        // The server runs in its own thread, at the priority of the thread that starts it.
        mTCPMidiServer->start(QThread::InheritPriority);
    }
    mEditorConnections = new cEditorConnectionManager();
    // Port pin 21 reading 0 makes the user-profile manager delete every stored profile before it loads, so
    // that the default profiles come back.
    const bool keepUserProfiles = mUSBManager->USBGetPortPin(kPinKeepUserProfiles);
    mUserProfiles = new cUserProfileManager(!keepUserProfiles);
}

// The order follows the dependencies and is not simply the reverse of construction. The drivers go
// before the USB manager they were given, and the users of the battery-backed memory before its
// manager. Deleting a null pointer does nothing, so stages that were never reached need no test
// here.
cMardoBox::~cMardoBox()
{
    // First, so that the server's thread no longer runs while the MIDI objects are deleted.
    StopTCPMidiServer();
    delete mDSPDiagnostics;
    mDSPDiagnostics = nullptr;
    delete mEthernetLink;
    mEthernetLink = nullptr;
    delete mUSBMIDISender;
    mUSBMIDISender = nullptr;
    delete mMMCMediator;
    mMMCMediator = nullptr;
    delete mMIDIManager;
    mMIDIManager = nullptr;
    delete mUserProfiles;
    mUserProfiles = nullptr;
    delete mMIDIDriver;
    mMIDIDriver = nullptr;
    delete mAudioCore;
    mAudioCore = nullptr;
    delete mClockSelector;
    mClockSelector = nullptr;
    delete mOptionCardObject;
    mOptionCardObject = nullptr;
    delete mSurfaceInputs;
    mSurfaceInputs = nullptr;
    delete mLinkMaster;
    mLinkMaster = nullptr;
    delete mDSPLoader;
    mDSPLoader = nullptr;
    delete mUSBManager;
    mUSBManager = nullptr;
    // Goes before the identification, whose pointer its unit-name lambda holds.
    delete mEmbeddedRecall;
    mEmbeddedRecall = nullptr;
    delete mPatchManager;
    mPatchManager = nullptr;
    delete mIdentification;
    mIdentification = nullptr;
    delete mSRAMManager;
    mSRAMManager = nullptr;
    delete mFindMe;
    mFindMe = nullptr;
    delete mEditorConnections;
    mEditorConnections = nullptr;
}

// Looks for the codec in the printed list of USB devices. Empty output, as from a run that printed
// nothing in time, counts as not found and makes the constructor stop.
bool cMardoBox::USBAudioLinkActive()
{
    // "lsusb" runs as a program with an argument list, never through a shell: no text of ours is ever parsed
    // as a command line. A run that does not end in time gives whatever it printed so far.
    const sCommandResult result =
        cCommandRunner::Instance().Run(QStringLiteral("lsusb"), QStringList(), kUSBAudioLinkTimeoutMs);
    QByteArray text = result.mOutput;
    // Only the text in front of the first NUL is searched; output without one is used whole.
    const int end = text.indexOf('\0');
    if (end >= 0)
    {
        text.truncate(end);
    }
    // One matching name is enough. The comparison is case-sensitive.
    for (const char* name : kUSBAudioCodecNames)
    {
        if (text.contains(name))
        {
            return true;
        }
    }
    return false;
}

void cMardoBox::Start()
{
    if (mAudioCore)
    {
        mAudioCore->StartMetering();
    }
}

void cMardoBox::ServiceUSB()
{
    if (mUSBManager)
    {
        mUSBManager->ServicePeriodicDrivers();
    }
}

// Gives an empty string rather than null when there is no USB manager, so the result can be used
// as text directly.
const char* cMardoBox::GetDSPBoardVersion() const
{
    return mUSBManager ? mUSBManager->GetVersion() : "";
}

void cMardoBox::InitialiseSafes()
{
    if (mAudioCore)
    {
        mAudioCore->InitialiseSafes();
    }
}

void cMardoBox::SetSurfaceReceiver(cSceneSafeSurfaceReceiver* surface)
{
    if (mAudioCore)
    {
        mAudioCore->SetSurfaceReceiver(surface);
    }
}

// Null has two sources: no core was built, or the core itself has no option card manager.
cOptionCardManager* cMardoBox::GetOptionCardManager() const
{
    return mAudioCore ? mAudioCore->GetOptionCardManager() : nullptr;
}

// The responder is missing after a failed start and in the mode without network services; the new
// name is then dropped. When it exists, it replaces the one given at construction.
void cMardoBox::UpdateFindMeName(const char* name)
{
    if (mFindMe && name)
    {
        mFindMe->SetReplyName(QString::fromLocal8Bit(name));
    }
}

// Stop has to come before the delete, because destroying a QThread that is still running aborts
// the program. Clearing the pointer lets this be called early and then again by the destructor.
void cMardoBox::StopTCPMidiServer()
{
    if (mTCPMidiServer)
    {
        mTCPMidiServer->Stop();
        delete mTCPMidiServer;
        mTCPMidiServer = nullptr;
    }
}

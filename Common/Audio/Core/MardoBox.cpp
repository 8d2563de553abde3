#include "Common/Audio/Core/MardoBox.h"

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/EngineConfigurationStore.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/UnitFinder.h"
#include "Platform/CommandRunner.h"

#include <QByteArray>

namespace
{
const char kDSPBoardNode[] = "/dev/kiv_usb_dsp";
// The search the find-me responder answers.
const char kFindMeSearch[] = "Tarvo Find";
// The unit name until the identification object, which keeps it, exists.
const char kDefaultUnitName[] = "Tarvo";
// What the USB audio codec is called in the list of the computer's USB devices.
const char* const kUSBAudioCodecNames[] = {"PCM2900", "Texas Instruments Japan"};
// Port pin of the DSP board that reads 0 when the user profiles are to be reset.
constexpr UBYTE kPinKeepUserProfiles = 21;
} // namespace

cMardoBox::cMardoBox(cOruApplication* application, eApplicationMode mode)
    : mApplication(application)
    , mMode(mode)
{
    mSRAMManager = new cBatteryBackedSRAMManager(GetAudioCoreSRAMFile(), kAudioCoreSRAMSize, false);
    mUSBManager = new cUSBManager(kDSPBoardNode);
    // The engine's identification object is created here with the application, the memory and this root, so
    // that its regions are the first of the memory; the configuration store takes them in its place.
    mConfigurationStore = new cEngineConfigurationStore(mSRAMManager);
    if (mUSBManager->IsFailed())
    {
        mStatus = STATUS_NO_DSP_BOARD;
        return;
    }
    BuildEngine();
    if (mStatus != STATUS_STARTED)
    {
        return;
    }
    if (!USBAudioLinkActive())
    {
        LOG_ERROR("USB Audio Link failed");
        mStatus = STATUS_USB_AUDIO_LINK_FAILED;
        return;
    }
    BuildNetworkServices();
}

void cMardoBox::BuildEngine()
{
    LOG_EVENT("Program DSPs");
    mDSPLoader = new cMardoDSPs(mUSBManager, &mContext.GetDSPTable());
    if (mDSPLoader->GetStatus() != cMardoDSPs::STATUS_OK)
    {
        mStatus = static_cast<SLONG>(mDSPLoader->GetStatus());
        return;
    }
    // The remote-link master node driver (on the manager and the memory) is created here once it exists;
    // when its FPGA is not programmed it logs "Rivlo FPGA Programming failed" and the status becomes 5.
    // The surface input driver is created here once it exists, then the two digital-output drivers of ports
    // 12 and 13, which write their set-up at once and are destroyed again at the end of this constructor.
    mUSBManager->USBSetOutputEnable(true);
    mAudioCore = new cAudioCoreDM(mUSBManager, mSRAMManager, mLinkMaster, mSurfaceInputs, mConfigurationStore);
    // The identification object is given the audio core here (its audio-core-ready parameter then becomes 1),
    // and the remote-link device manager too, once they exist.
    // The MIDI driver with its USB MIDI sender, the "MIDI Manager", the MMC mediator, the option-card object
    // and the clock selector (given the option card's slot code), the Ethernet link driver, the links between
    // the MMC mediator and the MIDI manager, the DSP diagnostics, the embedded recall and the "Patch Manager"
    // are created here, in that order, once their classes exist.
}

void cMardoBox::BuildNetworkServices()
{
    // The link between "Patch Manager" and "MIDI Manager" (parameter 0x1000, both ways) is made here once
    // both exist.
    if (mMode != APPLICATION_MODE_WITHOUT_NETWORK_SERVICES)
    {
        mFindMe = new cFindMe(QString::fromLatin1(kFindMeSearch), QString::fromLatin1(kDefaultUnitName), nullptr);
        // The TCP MIDI server thread is created and started here once it exists.
    }
    // The editor-connection manager is created here once it exists.
    // Port pin 21 reading 0 makes the user-profile manager delete every stored profile before it loads, so
    // that the default profiles come back; the manager is created here once it exists.
    const bool keepUserProfiles = mUSBManager->USBGetPortPin(kPinKeepUserProfiles);
    (void)keepUserProfiles;
}

cMardoBox::~cMardoBox()
{
    StopTCPMidiServer();
    // The DSP diagnostics, the Ethernet link driver, the USB MIDI sender, the MMC mediator, the MIDI manager,
    // the user-profile manager and the MIDI driver go first once they exist.
    delete mAudioCore;
    mAudioCore = nullptr;
    // The clock selector, the option-card object, the surface input driver and the remote-link master node go
    // here once they exist.
    delete mDSPLoader;
    mDSPLoader = nullptr;
    delete mUSBManager;
    mUSBManager = nullptr;
    // The embedded recall and the patch manager go here once they exist.
    delete mConfigurationStore;
    mConfigurationStore = nullptr;
    delete mSRAMManager;
    mSRAMManager = nullptr;
    delete mFindMe;
    mFindMe = nullptr;
    // The editor-connection manager goes last once it exists.
}

bool cMardoBox::USBAudioLinkActive()
{
    // "lsusb" runs as a program with an argument list, never through a shell: no text of ours is ever parsed
    // as a command line. A run that does not end in time gives whatever it printed so far.
    const sCommandResult result =
        cCommandRunner::Instance().Run(QStringLiteral("lsusb"), QStringList(), kUSBAudioLinkTimeoutMs);
    QByteArray text = result.mOutput;
    const int end = text.indexOf('\0');
    if (end >= 0)
    {
        text.truncate(end);
    }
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

cOptionCardManager* cMardoBox::GetOptionCardManager() const
{
    // The audio core's option-card manager once it exists.
    return nullptr;
}

void cMardoBox::UpdateFindMeName(const char* name)
{
    if (mFindMe && name)
    {
        mFindMe->SetReplyName(QString::fromLocal8Bit(name));
    }
}

void cMardoBox::StopTCPMidiServer()
{
    // The TCP MIDI server thread is quit, waited for without a time limit and deleted here once it exists.
}

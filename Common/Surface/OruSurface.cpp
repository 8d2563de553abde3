/*
 * Builds, wires up and tears down the objects of the surface in two stages and passes later events
 * on to them. The constructor opens the two boards and creates what needs only the console model;
 * InitialEnquiryComplete adds the strips, the channel selector and the soft controls once a
 * configuration is known. A non-null mBankSwitcherManager marks stage 2 as done, and the
 * configuration handlers return early without it. The objects hold one another by raw pointer, so
 * the order of creation here and of release in the destructor matters.
 */
#include "Common/Surface/OruSurface.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/Discovery/ChannelMapperDiscoveryHolder.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Shared/Discovery/StageBoxDiscoveryObjectBase.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/SurfaceCopyPasteReset.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelSelectorLite.h"
#include "Common/Surface/ContinuousControllerWithDeltaAndInformWatch.h"
#include "Common/Surface/LEDBrightnessUSBManager.h"
#include "Common/Surface/MotorFaderUSBDriver.h"
#include "Common/Surface/OruDisplayADriver.h"
#include "Common/Surface/OruSurfaceIdentification.h"
#include "Common/Surface/OruSurfaceUserIdentification.h"
#include "Common/Surface/PreAmpOptionDiscovery.h"
#include "Common/Surface/RotaryUSBDriver.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftControlManager.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/SurfaceLinks.h"
#include "Common/Surface/SurfaceMixAssignmentStrips.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"
#include "Common/Surface/TalkbackSettings.h"
#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
// Display addresses: five on every console, two more on the wide one.
const UBYTE kDisplayAddresses[] = {3, 4, 5, 6, 7, 11, 12};
} // namespace

// Each failure path returns with the later members still null, which is why the other methods test
// their pointers before use. A discovery is made even then, from a null node.
cOruSurface::cOruSurface(const tDiscoveryMaker& makeDiscovery)
{
    mMotorNode = std::make_unique<cUSBManager>("/dev/kiv_usb_motor");
    if (mMotorNode->IsFailed())
    {
        mStatus = kStatusMotorFailed;
        mDiscovery = makeDiscovery(nullptr);
        return;
    }
    // Opened between the two boards, so the memory exists with status 3 but not with status 2.
    mMemory = std::make_unique<cBatteryBackedSRAMManager>(GetSurfaceSRAMFile(), kSurfaceMemorySize, false);
    mProcessingNode = std::make_unique<cUSBManager>("/dev/kiv_usb_proc");
    if (mProcessingNode->IsFailed())
    {
        mStatus = kStatusProcessingFailed;
        mDiscovery = makeDiscovery(nullptr);
        return;
    }
    // The drivers below are handed this pointer in their constructors, so the model has to be
    // known first.
    mDiscovery = makeDiscovery(mProcessingNode.get());
    mIdentification = std::make_unique<cOruSurfaceIdentification>(0, mDiscovery.get());
    mMotorFaders = std::make_unique<cMotorFaderUSBDriver>(mDiscovery.get(), mMotorNode.get(), mMemory.get());
    mSwitchLEDs = std::make_unique<cSwitchLEDUSBDriver>(mDiscovery.get(), mProcessingNode.get());
    mTalkback = std::make_unique<cTalkbackSettings>(sConsoleObjectNames::kTalkbackSettings,
                                                    mSwitchLEDs->GetTalkSwitch(), mMemory.get());
    mProcessingNode->USBSetOutputEnable(true);
    // Takes the switch driver's pointer, so it is created after mSwitchLEDs and released before
    // it.
    mRotaries = std::make_unique<cRotaryUSBDriver>(mDiscovery.get(), mProcessingNode.get(), mSwitchLEDs.get());
    // One display covers four strips and the division drops a remainder: 20 strips give 5
    // displays, 28 give 7. The limit of 7 in the loop keeps the index inside kDisplayAddresses.
    const int displays = mDiscovery->GetTotalNumberOfStrips() / 4;
    const bool wide = mDiscovery->GetConsoleID() == cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide;
    for (int d = 0; d < displays && d < 7; ++d)
    {
        // Indexes 5 and 6 (addresses 11 and 12) are for the wide console; another model stops at
        // five displays even if it reports 28 strips.
        if (d >= 5 && !wide)
        {
            break;
        }
        mDisplays.push_back(std::make_unique<cOruDisplayADriver>(mProcessingNode.get(), kDisplayAddresses[d]));
        // A plain pointer list in the same order, for users that do not own the displays. The
        // pointers survive growth of mDisplays, because only the unique_ptrs move and not the
        // drivers.
        mDisplayPointers.push_back(mDisplays.back().get());
    }
    mBrightness = std::make_unique<cLEDBrightnessUSBManager>(mProcessingNode.get(), mMemory.get());
    // The MIDI strips' names ("1" to "32") and colours (7), kept in the surface's memory after the brightness.
    mMIDIStripNames = std::make_unique<cNameColourManager>(ObjectName(OBJECT_MIDI_STRIP_NAME_COLOURS), kMIDIStrips, 7,
                                                           "", mMemory.get(), 1);
    AddParameterLink(sConsoleObjectNames::kTFTRotary, cContinuousControllerWithDeltaAndInformWatch::kWatched,
                     "Control Surface TFT LED", M_LED_STATE, false, false, false);
}

// In the order the hardware needs: the discovery is a driver on the processing board's node and leaves its
// table before the node goes.
cOruSurface::~cOruSurface()
{
    mSoftControls.reset();
    mChannelSelector.reset();
    // Nobody finds the mirror once it is gone.
    if (mChannelMapper)
    {
        cChannelMapperDiscoveryHolder::Instance()->Set(nullptr);
    }
    mChannelMapper.reset();
    // Its callback may still name this surface, but mChannelSelector is already null here, so
    // PreAmpOptionChanged would do nothing.
    mPreAmpOptions.reset();
    mSelectorActuator.reset();
    mMotorFaders.reset();
    mIdentification.reset();
    mDiscovery.reset();
    mBankSwitcherManager.reset();
    mRotaries.reset();
    // Was given the talk switch of mSwitchLEDs, so it goes before that driver.
    mTalkback.reset();
    // Emptied first, so the list does not outlive the displays it points to.
    mDisplayPointers.clear();
    mDisplays.clear();
    mSwitchLEDs.reset();
    // Null when the motor board failed, since the constructor returned before making it. The
    // outputs go off after the display, rotary and switch drivers are gone and before the node
    // itself is released.
    if (mProcessingNode)
    {
        mProcessingNode->USBSetOutputEnable(false);
    }
    mBrightness.reset();
    mMIDIStripNames.reset();
    mProcessingNode.reset();
    mUserIdentification.reset();
    mSceneSelect.reset();
    // Holds the pointer to the mix assignment strips it was made with, so it is released ahead of
    // them.
    mCopyPasteReset.reset();
    mMixAssignmentStrips.reset();
    mMotorNode.reset();
    cChannelMapperDiscoveryHolder::Delete();
    // Last, because drivers and managers from both stages were constructed with a pointer to this
    // memory.
    mMemory.reset();
}

// With status 2 there is no processing node and the motor node is skipped, so nothing is serviced.
// With status 3 the processing node is still serviced and the motor node is not.
void cOruSurface::ServiceUSB()
{
    if (mProcessingNode)
    {
        mProcessingNode->ServicePeriodicDrivers();
    }
    if (mMotorNode && mStatus == 0)
    {
        mMotorNode->ServicePeriodicDrivers();
    }
}

void cOruSurface::InitialEnquiryComplete(const cStageBoxDiscoveryObjectBase* unit)
{
    if (unit)
    {
        InitialEnquiryComplete(unit->GetMixerConfiguration(), unit->GetInputConfigurationSettings(),
                               unit->GetUnitPathPrefix(), unit);
    }
}

void cOruSurface::InitialEnquiryComplete(const sMixerConfigurationSettings& mixer,
                                         const sInputConfigurationSettings& inputs, const char* unitPrefix,
                                         const cStageBoxDiscoveryObjectBase* unit)
{
    // A second enquiry finds the manager in place and returns, so the objects and links of stage 2
    // are not built twice.
    if (mStatus != 0 || mBankSwitcherManager)
    {
        return;
    }
    // Reading of the builder's running request count, subtracted at the end: 1200 here and 1350
    // there make mStageTwoLinks 150.
    const ULONG requested = GetSystemBuilder()->GetRequested();
    // The callback can arrive while the strips do not exist yet; UserChanged then only raises its
    // counter.
    mUserIdentification =
        std::make_unique<cOruSurfaceUserIdentification>([this] { UserChanged(); }, mMemory.get());
    mUserIdentification->Start();
    mMixerConfiguration = mixer;
    mInputConfiguration = inputs;
    mBankSwitcherManager = std::make_unique<cBankSwitcherManager>(mDiscovery.get(), mSwitchLEDs.get(), mDisplayPointers,
                                                                  mMemory.get(), unitPrefix ? unitPrefix : "",
                                                                  mMixerConfiguration, mInputConfiguration);
    mBankSwitcherManager->Start();
    mChannelMapper =
        std::make_unique<cTR4400ChannelMapperDiscovery>("Channel Mapper Discovery", unit, mBankSwitcherManager.get());
    mPreAmpOptions = std::make_unique<cPreAmpOptionDiscovery>(unitPrefix ? unitPrefix : "",
                                                              [this](UBYTE input) { PreAmpOptionChanged(input); });
    mChannelMapper->SetPreAmpOptions(mPreAmpOptions.get());
    // The mapper is constructed with the manager, so the manager's strip factory can learn of the
    // mapper only afterwards, through a setter. The mapper and the channel selector are joined in
    // the same way below.
    mBankSwitcherManager->GetStripFactory()->SetChannelMapperDiscovery(mChannelMapper.get());
    mSelectorActuator = std::make_unique<cProcessingSurfaceVisibilityActuator>(mSwitchLEDs.get(), mRotaries.get());
    mChannelSelector = std::make_unique<cChannelSelectorLite>(
        "Control Surface Channel Selector Lite", mSelectorActuator.get(), mChannelMapper.get(), unitPrefix ? unitPrefix : "");
    mChannelMapper->SetChannelSelector(mChannelSelector.get());
    SurfaceLinks::LinkStageTwo(unitPrefix ? unitPrefix : "", mMixerConfiguration);
    mSceneSelect = std::make_unique<cSceneSelectNetObject>();
    cSoftControlAssignmentHelpers* softKeys = cSoftControlAssignmentHelpers::Instance();
    softKeys->SetUnitPrefix(unitPrefix ? unitPrefix : "");
    softKeys->RefreshMixerConfiguration(mMixerConfiguration);
    softKeys->RefreshInputConfiguration(mInputConfiguration);
    mSoftControls = std::make_unique<cSurfaceSoftControlManager>(
        mDiscovery->GetNumberOfUserSwitches(), mDiscovery->GetNumberOfUserLEDs(), mMemory.get());
    std::vector<std::string> bankSwitchers;
    // The names are copied into strings in bank order, 0 to 2.
    for (int bank = 0; bank < 3; ++bank)
    {
        bankSwitchers.emplace_back(mBankSwitcherManager->GetBankSwitcher(bank)->GetName());
    }
    // The copy/paste/reset side finds the patch-bay mirror in the process-wide holder.
    cChannelMapperDiscoveryHolder::Instance()->Set(mChannelMapper->GetMirror());
    mMixAssignmentStrips = std::make_unique<cSurfaceMixAssignmentStrips>(mBankSwitcherManager.get());
    mCopyPasteReset = MakeSurfaceCopyPasteReset(bankSwitchers, mMixAssignmentStrips.get(), mInputConfiguration);
    mStageTwoLinks = GetSystemBuilder()->GetRequested() - requested;
}

void cOruSurface::NewMixerConfiguration(const cStageBoxDiscoveryObjectBase* unit)
{
    if (unit)
    {
        NewMixerConfiguration(unit->GetMixerConfiguration());
    }
}

void cOruSurface::NewMixerConfiguration(const sMixerConfigurationSettings& mixer)
{
    // A configuration that arrives before stage 2 is dropped, not stored; stage 2 takes its own
    // from its arguments.
    if (!mBankSwitcherManager)
    {
        return;
    }
    mBankSwitcherManager->NewMixerConfiguration(mixer);
    if (mCopyPasteReset)
    {
        mCopyPasteReset->Reset();
    }
    // Used without a test because stage 2 creates it in the same call as the bank switcher manager
    // checked above.
    mSoftControls->MixerConfigurationChanged(mixer);
    // The mono main's meter and peak move with the main mode.
    SurfaceLinks::LinkMonoMain(mMixerConfiguration, true);
    // Stored between the two link calls, so that the first works from the old main mode and the
    // second from the new one. Moved up or down, it would give both calls the same mode.
    mMixerConfiguration = mixer;
    SurfaceLinks::LinkMonoMain(mMixerConfiguration, false);
}

void cOruSurface::NewInputConfiguration(const cStageBoxDiscoveryObjectBase* unit)
{
    if (unit)
    {
        NewInputConfiguration(unit->GetInputConfigurationSettings());
    }
}

void cOruSurface::NewInputConfiguration(const sInputConfigurationSettings& inputs)
{
    if (!mBankSwitcherManager)
    {
        return;
    }
    // A real copy, not a reference: the member is overwritten on the next line, and the bank
    // switcher manager needs both the old and the new settings.
    const sInputConfigurationSettings previous = mInputConfiguration;
    mInputConfiguration = inputs;
    mBankSwitcherManager->NewInputConfiguration(previous, mInputConfiguration);
    if (mCopyPasteReset)
    {
        mCopyPasteReset->InputConfigurationChanged(mInputConfiguration);
    }
    mSoftControls->InputConfigurationChanged(mInputConfiguration);
}

void cOruSurface::SetUserKeySceneSafe(UBYTE key, UBYTE flag)
{
    if (mSoftControls)
    {
        mSoftControls->SetSceneSafe(key, flag != 0);
    }
}

void cOruSurface::SetUserKeyRecallFilter(UBYTE key, UBYTE flag)
{
    if (mSoftControls)
    {
        mSoftControls->SetRecallFilter(key, flag != 0);
    }
}

// After a board failure none of the three drivers exists, so the request has no effect, and the
// surface keeps no record of it for later.
void cOruSurface::SetSurfaceLocked(bool locked)
{
    if (mSwitchLEDs)
    {
        mSwitchLEDs->SetLocked(locked);
    }
    if (mRotaries)
    {
        mRotaries->SetLocked(locked);
    }
    if (mMotorFaders)
    {
        mMotorFaders->SetLocked(locked);
    }
}

void cOruSurface::UserChanged()
{
    // What the strips' lower displays show depends on the user's permissions.
    ++mUserChanges;
    if (mBankSwitcherManager)
    {
        mBankSwitcherManager->GetStripFactory()->RefreshLowerDisplays();
    }
}

bool cOruSurface::CurrentUserHasPermission(UBYTE permission) const
{
    return mUserIdentification && mUserIdentification->CurrentUserHasPermission(permission);
}

const char* cOruSurface::GetProcessingBoardVersion() const
{
    // The fallback text appears when the motor board failed and this node was therefore never
    // made. A node that was made but failed to open answers through its own GetVersion.
    return mProcessingNode ? mProcessingNode->GetVersion() : "USB Failed";
}

const char* cOruSurface::GetMotorBoardVersion() const
{
    return mMotorNode ? mMotorNode->GetVersion() : "USB Failed";
}

void cOruSurface::SetStripAssignsSceneSafe(const UBYTE* flags)
{
    if (mBankSwitcherManager && flags)
    {
        // The last argument selects the kind of flag: false for scene safe, true for recall
        // filter.
        mBankSwitcherManager->SetStripAssignsFlags(flags, false);
    }
}

void cOruSurface::SetStripAssignsRecallFilter(const UBYTE* flags)
{
    if (mBankSwitcherManager && flags)
    {
        mBankSwitcherManager->SetStripAssignsFlags(flags, true);
    }
}

// Reads two bytes, so flags must hold at least that many; {1, 0} makes the strip safe but not its
// name and colour. The names exist from stage 1 and the strips from stage 2, so before stage 2
// only the second byte takes effect.
void cOruSurface::SetMIDIStripSceneSafe(UBYTE n, const UBYTE* flags)
{
    // The second byte is the flag of the strip's name and colour; the MIDI strips themselves keep the first.
    if (mMIDIStripNames && flags)
    {
        mMIDIStripNames->SetSceneSafe(n, flags[1] != 0);
    }
    if (mBankSwitcherManager && flags)
    {
        mBankSwitcherManager->GetStripFactory()->SetMIDIStripSceneSafe(n, flags[0] != 0);
    }
}

// Splits the two bytes in the same way as SetMIDIStripSceneSafe.
void cOruSurface::SetMIDIStripRecallFilter(UBYTE n, const UBYTE* flags)
{
    if (mMIDIStripNames && flags)
    {
        mMIDIStripNames->SetRecallFilter(n, flags[1] != 0);
    }
    if (mBankSwitcherManager && flags)
    {
        mBankSwitcherManager->GetStripFactory()->SetMIDIStripRecallFilter(n, flags[0] != 0);
    }
}

void cOruSurface::PreAmpOptionChanged(UBYTE input)
{
    // The callback is handed out in stage 2 before the selector is created, so an early report
    // finds null and is dropped.
    if (mChannelSelector)
    {
        mChannelSelector->InputChanged(input);
    }
}

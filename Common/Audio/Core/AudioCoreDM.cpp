/*
 * Builds the mix engine's objects in one fixed sequence, releases them in an explicit order, and
 * hands out pointers to the parts. The constructor copies the configurations, builds everything
 * through CreateNamedObjects and its helpers, and enables the engine last. Later steps take raw
 * pointers, references or object names from earlier ones, and the battery-backed memory is handed
 * out in the same sequence, so moving a creation step can break both a dependency and the stored
 * layout. The objects share the engine's own configuration copies, the memory manager and the DCA
 * object. Safes and metering are started by separate calls after construction.
 */
#include "Common/Audio/Core/AudioCoreDM.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Channels/InputChannel.h"
#include "Common/Audio/Channels/MixChannel.h"
#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/Engine/SymbolAddress.h"
#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/IO/MeterLaw.h"
#include "Common/Audio/IO/OptionCardManager.h"
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"
#include "Common/Audio/IO/PreAmpOptionManager.h"
#include "Common/Audio/IO/SignalGeneratorDriver.h"
#include "Common/Audio/IO/ZerodBInput.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MainPAFLGains.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/MonitorManager.h"
#include "Common/Audio/Mixers/MonitorMixer.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Audio/Processing/DelaySettings.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Processing/DirectOutput.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Common/Audio/Processing/ParametricEqIntermediate.h"
#include "Common/Audio/Routing/ChannelGanging.h"
#include "Common/Audio/Routing/ChannelMapperUSBDriver.h"
#include "Common/Audio/Routing/MeteringSourcesGlobal.h"
#include "Common/Audio/Routing/SendSourceSelect.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <chrono>
#include <string>
#include <thread>

namespace
{
// Port pin of the DSP board that reads 1 while an option card is fitted.
constexpr UBYTE kPinOptionCardFitted = 16;
// The DSPs of the monitor and talkback paths, and of the first effects mixer.
constexpr UBYTE kMonitorDSP = 11;
// The four FX mixers sit on DSPs 12 to 15, one each, and the eight FX returns share the same DSPs
// in pairs, so returns 6 and 7 are on DSP 15.
constexpr UBYTE kFirstFXDSP = 12;
// The pause before the engine's outputs are enabled.
constexpr std::chrono::microseconds kEnablePause{300};

// The thirteen name-and-colour managers: channels and default colour, in creation order.
struct sNameColourRow
{
    eEngineObject mObject;
    UBYTE mChannels;
    UBYTE mColour;
};
// The row index is the eNameColours value, because CreateNameColourManagers stores row i in
// mNameColours[i]. A new manager needs its row and its enumerator at the same position. The array
// length comes from NAMES_COUNT, so a forgotten row still compiles and is filled with zeros.
const sNameColourRow kNameColourRows[cAudioCoreDM::NAMES_COUNT] = {
    {OBJECT_INPUT_NAME_COLOURS, 48, 2},
    {OBJECT_MONO_GROUP_NAME_COLOURS, 30, 4},
    {OBJECT_STEREO_GROUP_NAME_COLOURS, 15, 4},
    {OBJECT_MONO_AUX_NAME_COLOURS, 30, 6},
    {OBJECT_STEREO_AUX_NAME_COLOURS, 15, 6},
    {OBJECT_MONO_FX_SEND_NAME_COLOURS, 8, 6},
    {OBJECT_STEREO_FX_SEND_NAME_COLOURS, 8, 6},
    {OBJECT_MAIN_NAME_COLOURS, 3, 3},
    {OBJECT_MONO_MATRIX_NAME_COLOURS, 20, 5},
    {OBJECT_STEREO_MATRIX_NAME_COLOURS, 10, 5},
    {OBJECT_FX_RETURN_NAME_COLOURS, 8, 2},
    {OBJECT_DCA_NAME_COLOURS, 16, 1},
    {OBJECT_MONITOR_NAME_COLOURS, 2, 1},
};
// Every manager names its channels from 1 with no prefix.
const char kDefaultNamePrefix[] = "";
constexpr UBYTE kFirstDefaultNumber = 1;
const char* const kMonitorChannelNames[] = {"Wedge", "IEM"};

// A FX return's right EQ lies 20 words after its left one, an odd return 40 words on.
constexpr ULONG kFXReturnRightOffset = 20;
// Together the two offsets give four blocks per DSP: even return left at 0 and right at 20, odd
// return left at 40 and right at 60.
constexpr ULONG kFXReturnOddOffset = 40;
const char* const kSideWords[] = {"Left", "Right"};
// The attenuator parameters a stereo pair shares, left to right: gain and polarity.
const UWORD kLinkedAttenuatorParameters[] = {sDigitalAttenuatorParameters::P_GAIN,
                                             sDigitalAttenuatorParameters::P_POLARITY};
} // namespace

// The USB manager and the memory manager are dereferenced during construction, so both must be
// valid; the identification object may be null and is tested first. The objects built here keep
// using these managers, which therefore have to outlive the device manager.
cAudioCoreDM::cAudioCoreDM(cUSBManager* usbManager, cBatteryBackedSRAMManager* sram, cRivloMasterNodeDriver* linkMaster,
                           cOruSurfaceMicPreDriver* surfaceInputs, cMardoIdentification* identification)
    : mUSBManager(usbManager)
    , mSRAM(sram)
    , mLinkMaster(linkMaster)
    , mSurfaceInputs(surfaceInputs)
    , mIdentification(identification)
{
    if (mIdentification)
    {
        // The copies are filled before CreateNamedObjects because the mixers, the ganging and the
        // patch bay are built on these members, not on the identification object. Filling them
        // later would build the engine for the wrong channel layout.
        mMixerConfiguration = mIdentification->GetMixerConfiguration();
        mInputConfiguration = mIdentification->GetInputConfiguration();
    }
    BuildMeterLawTable();
    mZerodBInput = std::make_unique<cZerodBInput>(ObjectName(OBJECT_ZERO_DB_MIC_PRE));
    // The pin is read once, here. For the rest of the engine's life a null mOptionCardManager
    // stands for "no card", which is also what decides whether CreateCardObjects runs below.
    if (mUSBManager->USBGetPortPin(kPinOptionCardFitted))
    {
        mOptionCardManager = std::make_unique<cOptionCardManager>(mUSBManager, *mSRAM);
    }
    CreateNamedObjects();
    // The "Channel Selector" belongs to the user interface: the application creates it when the first enquiry
    // is complete, from the configurations, the channel mapper, the pre-amp option manager and the memory
    // given here, and attaches it (AttachChannelSelector).
    if (mOptionCardManager)
    {
        // The card's manager is made before the engine's named objects but its card objects only
        // after them, so this call cannot be folded into the block above without changing the
        // creation order.
        mOptionCardManager->CreateCardObjects();
    }
    // Last on purpose: the outputs are enabled only when the objects that write to the DSPs have
    // been built.
    EnableEngine();
}

// The resets are written out because the members' declaration order does not match what the
// objects need; left to the language, they would go in reverse order of declaration. Users go
// before what they were given: the objects holding this device manager first, the intermediates
// before the filters they name, the monitor manager before the mixers, the mixers before ganging
// and DCAs, and the name managers after the mix channels.
cAudioCoreDM::~cAudioCoreDM()
{
    // The channel selector is gone before the engine (its owner deletes it first).
    mFXChannelsTypes.reset();
    mPreAmpOptionManager.reset();
    mMeteringSourcesGlobal.reset();
    mDirectOutputGlobal.reset();
    DeleteInputIntermediates();
    for (UBYTE r = 0; r < kFXReturns; ++r)
    {
        mFXReturnEQIntermediates[r].reset();
        mFXReturnEQs[r][0].reset();
        mFXReturnEQs[r][1].reset();
    }
    DeleteMixIntermediates();
    mChannelMapperDriver.reset();
    for (std::unique_ptr<cInputChannel>& channel : mInputChannels)
    {
        channel.reset();
    }
    DeleteMixChannels();
    mInputPEQAttributes.reset();
    mMixPEQAttributes.reset();
    mSignalGenerator.reset();
    mDelaySettings.reset();
    mPFLDelays[0].reset();
    mPFLDelays[1].reset();
    mMeteringDriver.reset();
    mMonitorManagerDriver.reset();
    mMonitorMixerDriver.reset();
    mInputMixerDriver.reset();
    mMixMixerDriver.reset();
    for (UBYTE i = 0; i < kFXMixers; ++i)
    {
        mFXReturnMixerDrivers[i].reset();
        mFXSendMixerDrivers[i].reset();
    }
    // The effects drivers were given the tap tempo object's raw pointer, so they are released
    // before it.
    for (std::unique_ptr<cFXManagerDriver>& driver : mFXDrivers)
    {
        driver.reset();
    }
    mFXTapTempo.reset();
    mChannelGanging.reset();
    // The DCA object holds raw pointers to the scene-safe and recall-filter managers through
    // SetSafeTables, so it is released before both.
    mDCALevelsAndMutes.reset();
    mMainPAFLGains.reset();
    mFilterPage.reset();
    mRecallFilters.reset();
    mSceneSafes.reset();
    for (std::unique_ptr<cNameColourManager>& manager : mNameColours)
    {
        manager.reset();
    }
    mTalkbackFilterIntermediate.reset();
    mTalkbackFilter.reset();
    mExternalTalkAttenuator.reset();
    mInputLegacyDelay.reset();
    mMixLegacyDelay.reset();
    mPFLLegacyDelay.reset();
    mAutoMicMixer.reset();
    mZerodBInput.reset();
    mOptionCardManager.reset();
    mTalkbackAttenuator.reset();
    // The meter law table is program-wide and stays.
}

// The sequence satisfies these needs: name managers before the mix channels that take them, DCAs
// and ganging before the mixers, channels before their intermediates, and tap tempo before the
// effects drivers. Because each step also claims its memory regions in turn, insert a new object
// with care: everything created after it moves, and settings stored under the old layout no longer
// line up.
void cAudioCoreDM::CreateNamedObjects()
{
    CreateNameColourManagers();
    mMainPAFLGains = std::make_unique<cMainPAFLGains>(mSRAM);
    mDCALevelsAndMutes = std::make_unique<cDCALevelsAndMutes>(mSRAM);
    mChannelGanging = std::make_unique<cChannelGangingMaster>(mMixerConfiguration, mSRAM);
    CreateMixers();
    CreateTalkbackAndGlobals();
    for (UBYTE channel = 0; channel < kInputChannels; ++channel)
    {
        mInputChannels[channel] = std::make_unique<cInputChannel>(channel, mSRAM);
    }
    CreateInputIntermediates();
    CreateFXReturnEQs();
    // Taken immediately before the first mix channel is created, so that a later rebuild for a new
    // mixer configuration can start from this position and land in the same regions. An object
    // created between this line and CreateMixChannels would have its region counted as part of the
    // mix channels'.
    mMixSRAMPosition = mSRAM->GetNextFreePosition();
    CreateMixChannels();
    CreateMixIntermediates();
    // Gangs join channels to each other, so this waits until both the input and the mix channels
    // with their intermediates exist.
    mChannelGanging->LinkAllGangs();
    mFXTapTempo = std::make_unique<cFXGlobalTapTempo>(cDSPM5637x::GetDSP(kMonitorDSP), mSRAM);
    for (UBYTE unit = 0; unit < kFXUnits; ++unit)
    {
        // Two units share a DSP: units 0 and 1 are on DSP 12, units 6 and 7 on DSP 15. The literal
        // 12 is the same DSP as kFirstFXDSP, and the two have to change together.
        mFXDrivers[unit] = std::make_unique<cFXManagerDriver>(cDSPM5637x::GetDSP(static_cast<UBYTE>(12 + unit / 2)),
                                                              unit, mFXTapTempo.get(), mSRAM);
    }
    mChannelMapperDriver =
        std::make_unique<cChannelMapperUSBDriver>(mUSBManager, this, mSRAM, mMixerConfiguration);
    mDirectOutputGlobal = std::make_unique<cDirectOutputGlobal>(mSRAM);
    mMeteringSourcesGlobal = std::make_unique<cMeteringSourcesGlobal>(mSRAM);
    mPreAmpOptionManager = std::make_unique<cPreAmpOptionManager>(mSRAM);
    mFXChannelsTypes = std::make_unique<cFXChannelsTypes>(this);
    CreateSceneSafeManagers();
    // The temporary manager uses up memory regions, so the talkback attenuator and the auto mic
    // mixer lie behind them. Skipping this call on some starts would shift those two objects'
    // regions between runs.
    WriteDefaultRecallFilter();
    mTalkbackAttenuator = std::make_unique<cDigitalAttenuatorDriver>(
        ObjectName(OBJECT_TALKBACK_ATTENUATOR), cDSPM5637x::GetDSP(kMonitorDSP),
        SymbolAddress(SYMBOL_TALKBACK_GAIN, 0), mSRAM, cDigitalAttenuatorDriver::kInputOffset);
    // The legacy delays link to existing delays while they are constructed, so the channels and
    // the PFL delays must already be there.
    CreateLegacyDelays();
    // The mixer receives the address of the engine's input configuration copy, not a snapshot, so
    // that member has to stay in place for as long as the mixer lives.
    mAutoMicMixer = std::make_unique<cAutoMicMixer>(cMardoDSPs::GetEquateValue(cAutoMicMixer::kEquateFilterBlock),
                                                    mSRAM, &mInputConfiguration);
}

void cAudioCoreDM::CreateNameColourManagers()
{
    for (int i = 0; i < NAMES_COUNT; ++i)
    {
        const sNameColourRow& row = kNameColourRows[i];
        mNameColours[i] = std::make_unique<cNameColourManager>(ObjectName(row.mObject), row.mChannels, row.mColour,
                                                               kDefaultNamePrefix, mSRAM, kFirstDefaultNumber);
    }
    // Replaces the numbered default names of the monitor manager's two channels. The bound 2 has
    // to agree with the monitor row of kNameColourRows and with the length of
    // kMonitorChannelNames.
    for (UBYTE channel = 0; channel < 2; ++channel)
    {
        mNameColours[NAMES_MONITOR]->SetName(channel, kMonitorChannelNames[channel]);
    }
}

void cAudioCoreDM::CreateMixers()
{
    mInputMixerDriver = std::make_unique<cInputMixerDriver>(mSRAM, mDCALevelsAndMutes.get(), mChannelGanging.get(),
                                                            mMixerConfiguration, mInputConfiguration);
    // Return and send mixers alternate: return 0, send 0, return 1, send 1 and so on. Splitting
    // this into two loops would give the same objects but a different order of memory regions.
    for (UBYTE i = 0; i < kFXMixers; ++i)
    {
        cDSPM5637x* dsp = cDSPM5637x::GetDSP(static_cast<UBYTE>(kFirstFXDSP + i));
        mFXReturnMixerDrivers[i] = std::make_unique<cFXMixerDriver>(ObjectName(OBJECT_FX_RETURN_MIXER, i).c_str(),
                                                                    mSRAM, mDCALevelsAndMutes.get(), dsp, i,
                                                                    mMixerConfiguration);
        mFXSendMixerDrivers[i] = std::make_unique<cFXSendMixerDriver>(ObjectName(OBJECT_FX_SEND_MIXER, i).c_str(),
                                                                      mSRAM, mDCALevelsAndMutes.get(), dsp, i);
    }
    mMixMixerDriver = std::make_unique<cMixMixerDriver>(mSRAM, mDCALevelsAndMutes.get(), mChannelGanging.get(),
                                                        mMixerConfiguration);
    // Done once the input, FX and mix mixers exist, since these are what the DCA state is pushed
    // to; an earlier call would find them not yet built.
    mDCALevelsAndMutes->PushStateToMixers();
    mMonitorMixerDriver = std::make_unique<cMonitorMixerDriver>(cDSPM5637x::GetDSP(kMonitorDSP), mSRAM,
                                                                mMixerConfiguration, mDCALevelsAndMutes.get());
    // The monitor manager takes plain pointer arrays, so the owning pointers are unpacked here.
    // The arrays end with this function, while the drivers they point to stay owned by the
    // members.
    cFXMixerDriver* returns[kFXMixers];
    cFXSendMixerDriver* sends[kFXMixers];
    for (UBYTE i = 0; i < kFXMixers; ++i)
    {
        returns[i] = mFXReturnMixerDrivers[i].get();
        sends[i] = mFXSendMixerDrivers[i].get();
    }
    mMonitorManagerDriver =
        std::make_unique<cMonitorManagerDriver>(GetInputMixer(), returns, GetMixMixer(), sends);
}

void cAudioCoreDM::CreateTalkbackAndGlobals()
{
    cDSPM5637x* monitorDSP = cDSPM5637x::GetDSP(kMonitorDSP);
    const ULONG mailbox = SymbolAddress(SYMBOL_COEFFICIENT_MAILBOX, 0);
    mExternalTalkAttenuator = std::make_unique<cDigitalAttenuatorDriver>(
        ObjectName(OBJECT_EXTERNAL_TALK_ATTENUATOR), monitorDSP, SymbolAddress(SYMBOL_EXTERNAL_TALK_GAIN, 0), mSRAM,
        cDigitalAttenuatorDriver::kInputOffset);
    mTalkbackFilter = std::make_unique<cParametricEQDriver>(
        ObjectName(OBJECT_TALKBACK_HIGH_PASS_FILTER), kTalkbackFilterBands, monitorDSP, mailbox,
        SymbolAddress(SYMBOL_TALKBACK_HPF_COEFFICIENTS, 0), mSRAM);
    // A single talkback filter has no right-hand partner and no shared EQ attributes, hence the
    // two null arguments; the FX return intermediates below pass both a second name and an
    // attributes object.
    mTalkbackFilterIntermediate = std::make_unique<cParametricEqIntermediate>(
        ObjectName(OBJECT_TALKBACK_HIGH_PASS_FILTER_INTERMEDIATE), kTalkbackFilterBands,
        ObjectName(OBJECT_TALKBACK_HIGH_PASS_FILTER), nullptr, kFilterScale, false, true, nullptr);
    mMeteringDriver = std::make_unique<cMardoMeteringDriver>(ObjectName(OBJECT_METERING_SOURCES), mUSBManager);
    mSignalGenerator = std::make_unique<cSignalGeneratorDriver>(mSRAM);
    mDelaySettings = std::make_unique<cDelaySettings>(mSRAM);
    for (UBYTE bus = 0; bus < 2; ++bus)
    {
        mPFLDelays[bus] =
            std::make_unique<cPFLDelayDriver>(ObjectName(OBJECT_PFL_DELAY, bus).c_str(),
                                              SymbolAddress(SYMBOL_PFL_DELAY_GAIN, 0), kMonitorDSP, bus, mSRAM);
    }
    // Created before the FX return EQs, whose intermediates refer to this object by name although
    // they belong to returns and not to inputs.
    mInputPEQAttributes =
        std::make_unique<cPEQAttributesNetObject>(ObjectName(OBJECT_INPUT_PEQ_ATTRIBUTES), mSRAM, false);
    mMixPEQAttributes = std::make_unique<cPEQAttributesNetObject>(ObjectName(OBJECT_MIX_PEQ_ATTRIBUTES), mSRAM, false);
}

// Builds a left and a right EQ per FX return, then one intermediate that controls the pair through
// their object names. For return 5 the DSP is 12 + 5 / 2 = 14 and the return offset is 40, so its
// left coefficients start at word 40 and its right ones at word 60 of the symbol.
void cAudioCoreDM::CreateFXReturnEQs()
{
    const ULONG mailbox = SymbolAddress(SYMBOL_COEFFICIENT_MAILBOX, 0);
    for (UBYTE r = 0; r < kFXReturns; ++r)
    {
        cDSPM5637x* dsp = cDSPM5637x::GetDSP(static_cast<UBYTE>(kFirstFXDSP + r / 2));
        const ULONG returnOffset = (r % 2) * kFXReturnOddOffset;
        // Both names are kept as strings beyond the inner loop because the intermediate needs the
        // two of them together after the drivers have been made.
        std::string names[2];
        for (UBYTE side = 0; side < 2; ++side)
        {
            names[side] = ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, r, kSideWords[side]);
            mFXReturnEQs[r][side] = std::make_unique<cParametricEQDriver>(
                names[side].c_str(), kChannelEQBands, dsp, mailbox,
                SymbolAddress(SYMBOL_FX_RETURN_PEQ_COEFFICIENTS, returnOffset + side * kFXReturnRightOffset), mSRAM);
        }
        mFXReturnEQIntermediates[r] = std::make_unique<cParametricEqIntermediate>(
            ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE, r).c_str(), kChannelEQBands, names[0].c_str(),
            names[1].c_str(), kChannelEQScale, false, true, ObjectName(OBJECT_INPUT_PEQ_ATTRIBUTES));
    }
}

// Making and removing links run through the same parameter list, so an unlink takes away exactly
// the pairs that a link with the same names set up.
void cAudioCoreDM::LinkAttenuators(const char* left, const char* right, bool unlink)
{
    for (UWORD parameter : kLinkedAttenuatorParameters)
    {
        AddParameterLink(left, parameter, right, parameter, false, unlink, true);
    }
}

void cAudioCoreDM::CreateLegacyDelays()
{
    // Each makes its links to the delays of its class as it is created.
    mInputLegacyDelay = std::make_unique<cInputLegacyDelay>(mInputConfiguration);
    mMixLegacyDelay = std::make_unique<cMixLegacyDelay>(mMixerConfiguration);
    mPFLLegacyDelay = std::make_unique<cPFLLegacyDelay>();
}

void cAudioCoreDM::CreateSceneSafeManagers()
{
    // The safes, the filter of the scene being recalled (both handing their flags to this device manager), and
    // the filter being edited on the scenes page (on the tick list, written back into its scene's file).
    mSceneSafes = std::make_unique<cSceneSafeManager>(ObjectName(OBJECT_SCENE_SAFE_MANAGER), mSRAM, true, false,
                                                      false, &mMixerConfiguration);
    mRecallFilters = std::make_unique<cSceneSafeManager>(ObjectName(OBJECT_RECALL_FILTER_MANAGER), mSRAM, false,
                                                         true, false, &mMixerConfiguration);
    mFilterPage = std::make_unique<cSceneSafeManager>(ObjectName(OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER), mSRAM,
                                                      false, false, true, &mMixerConfiguration);
    // Only these two managers get a receiver. The scenes page manager has none, so editing a
    // stored filter there does not change the flags of the running engine through this object.
    mSceneSafes->SetEngineReceiver(this);
    mRecallFilters->SetEngineReceiver(this);
    mDCALevelsAndMutes->SetSafeTables(mSceneSafes.get(), mRecallFilters.get());
}

void cAudioCoreDM::WriteDefaultRecallFilter()
{
    // At every start: "DefaultSceneFilter.def" in the data folder, from a temporary manager that takes its
    // battery-backed regions here and is gone again at once.
    if (!cSceneSafeManager::WriteDefaultRecallFilter(mSRAM, &mMixerConfiguration))
    {
        // A failed write is logged and construction carries on, so the engine starts even when the
        // data folder cannot be written. The converted path is a temporary that lasts until the
        // end of this statement, long enough for the log call.
        LOG_ERROR("Unable to write %s", cSceneFiles::DefaultFilterFilePath().toLocal8Bit().constData());
    }
}

void cAudioCoreDM::EnableEngine()
{
    // Blocks the calling thread for at least 300 microseconds; the wait comes before the enable,
    // so the two steps must not be swapped. Without a loader instance the pause still happens and
    // nothing is enabled.
    std::this_thread::sleep_for(kEnablePause);
    if (cMardoDSPs* loader = cMardoDSPs::Instance())
    {
        loader->EnableEngine();
    }
}

// Only the scene safes are pushed, not the recall filters. The surface gets its share through the
// receiver set by SetSurfaceReceiver, so attach it before this call.
void cAudioCoreDM::InitialiseSafes()
{
    mSceneSafes->InitialiseSafes();
}

void cAudioCoreDM::SetSurfaceReceiver(cSceneSafeSurfaceReceiver* surface)
{
    mSceneSafes->SetSurfaceReceiver(surface);
    mRecallFilters->SetSurfaceReceiver(surface);
}

void cAudioCoreDM::StartMetering()
{
    // Once: the engine starts once, and the table keeps one entry per driver.
    if (!mUSBManager->HasDriver(mMeteringDriver.get()))
    {
        mMeteringDriver->Register();
    }
}

// The enumeration is unsigned, so one comparison covers the whole range; NAMES_COUNT itself gives
// null.
cNameColourManager* cAudioCoreDM::GetNameColourManager(eNameColours manager) const
{
    return manager < NAMES_COUNT ? mNameColours[manager].get() : nullptr;
}

// Null until CreateMixers has built the driver. CreateMixers relies on this getter itself when it
// builds the monitor manager, so the input mixer driver must come first there.
cInputMixer* cAudioCoreDM::GetInputMixer() const
{
    return mInputMixerDriver ? mInputMixerDriver->GetInputMixer() : nullptr;
}

cMixMixer* cAudioCoreDM::GetMixMixer() const
{
    return mMixMixerDriver ? mMixMixerDriver->GetMixMixer() : nullptr;
}

cFXMixerDriver* cAudioCoreDM::GetFXReturnMixerDriver(UBYTE mixer) const
{
    return mixer < kFXMixers ? mFXReturnMixerDrivers[mixer].get() : nullptr;
}

cFXSendMixerDriver* cAudioCoreDM::GetFXSendMixerDriver(UBYTE mixer) const
{
    return mixer < kFXMixers ? mFXSendMixerDrivers[mixer].get() : nullptr;
}

cChannelMapper* cAudioCoreDM::GetChannelMapper() const
{
    return mChannelMapperDriver ? mChannelMapperDriver->GetChannelMapper() : nullptr;
}

cInputChannel* cAudioCoreDM::GetInputChannel(UBYTE channel) const
{
    return channel < kInputChannels ? mInputChannels[channel].get() : nullptr;
}

// Mix channels are destroyed and built again when the mixer configuration changes, so fetch the
// pointer when it is needed and do not keep it across a reconfiguration. The same holds for the
// send source selects and the mix intermediates.
cMixChannel* cAudioCoreDM::GetMixChannel(UBYTE mixChannel) const
{
    return mixChannel < kMixChannels ? mMixChannels[mixChannel].get() : nullptr;
}

cSendSourceSelectDriver* cAudioCoreDM::GetSendSourceSelect(UBYTE bus) const
{
    return bus < kBuses ? mSendSourceSelects[bus].get() : nullptr;
}

// Side 0 is the left EQ and side 1 the right, matching kSideWords; a bad return or side gives
// null.
cParametricEQDriver* cAudioCoreDM::GetFXReturnEQ(UBYTE fxReturn, UBYTE side) const
{
    return fxReturn < kFXReturns && side < 2 ? mFXReturnEQs[fxReturn][side].get() : nullptr;
}

// Null has two meanings here: an index out of range, or a valid slot left empty because the
// channel is the second of a linked pair. Callers have to test the result even for valid indices,
// and again after the stereo links change, since the set is then rebuilt.
cNetObject* cAudioCoreDM::GetInputIntermediate(UBYTE block, UBYTE channel) const
{
    return block < kInputIntermediates && channel < kInputChannels ? mInputIntermediates[block][channel].get()
                                                                    : nullptr;
}

cNetObject* cAudioCoreDM::GetMixIntermediate(UBYTE block, UBYTE mixChannel) const
{
    return block < kMixIntermediates && mixChannel < kMixChannels ? mMixIntermediates[block][mixChannel].get()
                                                                   : nullptr;
}

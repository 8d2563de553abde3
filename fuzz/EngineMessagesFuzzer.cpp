// Fuzz target: messages of any method, length and content, as another unit or a confused screen could send
// them, into a small real engine: the registry router and the system builder, every kind of mixer (input,
// mix, FX send, FX return, monitor) with the DCAs, the main PAFL gains and the channel ganging, a compressor,
// the patch bay, a names-and-colours manager, all on the simulated DSP board; and user profiles read from the
// same messages. Every mixer gets the status methods (10, 12, 14) with any payload.
//
// The input is a list of steps. Each step is a tick of the engine or one message: the object it goes to, its
// method (framework, status, parameter, non-parameter or raw), the connection it arrives on, its source and
// its data (the layout is in FuzzMessages.h; fuzz/make-seeds writes seeds in it).
//
// Every run builds a fresh engine on blank battery-backed memory and takes it down again, so a finding replays
// on its own. The registry, the simulated board and its link are made once per process (their message pools
// and memories are large); between runs the bus is drained, the system builder forgets what it found (the
// registry is made again when links are left pending), and handles named by a raw number count from the
// engine's first object, so they name the same objects in every run.
//
// Besides the sanitizers, the run checks that a user profile read from a message comes back unchanged when
// written and read again, and that the bus always drains.

#include "EngineFuzzRig.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MainPAFLGains.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "Common/Audio/Mixers/MonitorMixer.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Routing/ChannelGanging.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/ChannelMapperUSBDriver.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/TestInputConfiguration.h"
#include "kit/TestMixerConfiguration.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;

using FuzzSupport::Drain;

// The engine of one run, built as the device manager would build it (mixer configuration MG 2, SG 1, MA 1,
// SA 1, MFX 1, L R M, one matrix of each kind).
class cSmallEngine : public cEngineFuzzRun
{
public:
    cSmallEngine()
    {
        mConfiguration = TestMixerConfiguration(2, 1, 1, 0, 1, 1, MAIN_MIX_LR_M, 1, 1);
        cBatteryBackedSRAMManager* sram = mRig.mSRAM.get();
        mGanging = std::make_unique<cChannelGangingMaster>(mConfiguration, sram);
        mDCA = std::make_unique<cDCALevelsAndMutes>(sram);
        mDCA->SetSafeTables(&mSceneSafes, &mRecallFilters);
        mMainPAFL = std::make_unique<cMainPAFLGains>(sram);
        mInputMixer =
            std::make_unique<cInputMixerDriver>(sram, mDCA.get(), mGanging.get(), mConfiguration, mInputs.mSettings);
        mMixMixer = std::make_unique<cMixMixerDriver>(sram, mDCA.get(), mGanging.get(), mConfiguration);
        // FX return and send mixer 0 on DSP 12, the monitor mixer on DSP 11.
        mFXReturns = std::make_unique<cFXMixerDriver>(ObjectName(OBJECT_FX_RETURN_MIXER, 0).c_str(), sram,
                                                      mDCA.get(), mRig.DSP(12), 0, mConfiguration);
        mFXSends = std::make_unique<cFXSendMixerDriver>(ObjectName(OBJECT_FX_SEND_MIXER, 0).c_str(), sram,
                                                        mDCA.get(), mRig.DSP(12), 0);
        mMonitor = std::make_unique<cMonitorMixerDriver>(mRig.DSP(11), sram, mConfiguration, mDCA.get());
        mDCA->PushStateToMixers();
        // Input channel 10's compressor: DSP 1, slot 1.
        mCompressor = std::make_unique<cCompressorDriver>("Compressor, Input Channel 10", mRig.DSP(1),
                                                          cMardoDSPs::GetEquateValue(250) + 25,
                                                          cMardoDSPs::GetEquateValue(121) + 2, sram);
        mPatchBay = std::make_unique<cChannelMapperUSBDriver>(mRig.mManager.get(), nullptr, sram, mConfiguration);
        mNames = std::make_unique<cNameColourManager>("Input Channel Name Colour Manager", 48, 2, "", sram, 1);
        mScreen = std::make_unique<cRecordingListener>("Fuzz Screen", 256);
        // A link still being made while the messages arrive: the system builder seeks both ends on the ticks.
        AddParameterLink("Fuzz Screen", PARAMETER_BASE, "Channel Mapper", PARAMETER_BASE, false, false, true);
        Drain();
        mRig.FlushDSP();

        for (cNetObject* object : std::initializer_list<cNetObject*>{
                 mScreen.get(), mGanging.get(), mDCA.get(), mMainPAFL.get(), mInputMixer->GetInputMixer(),
                 mCompressor->GetCompressor(), mPatchBay->GetChannelMapper(), mNames.get(), mMixMixer->GetMixMixer(),
                 mFXReturns->GetFXMixer(), mFXSends->GetFXSendMixer(), mMonitor->GetMonitorMixer()})
        {
            mTargets.Add(object);
        }
        SetScreen(mScreen.get());
    }

    // The objects go in the reverse order of their making (the members'), after the links had their chance.
    ~cSmallEngine() override { FinishLinks(); }

private:
    // A user profile read from any message is whole: written and read again it stays the same.
    void Inspect(const cKivNetMessage& message) override
    {
        const cUserProfile profile = cUserProfile::ReadFromMessage(&message);
        cKivNetMessage written;
        profile.WriteToMessage(&written);
        if (cUserProfile::ReadFromMessage(&written) != profile)
        {
            FuzzSupport::Fail("a user profile changed when written and read again");
        }
    }

    // A few ticks for the system builder to make the links it can; links to objects this small engine does
    // not have (the patch bay asks for some of the surface's) stay pending.
    void FinishLinks()
    {
        Drain();
        for (int tick = 0; tick < 5 && GetSystemBuilder()->IsLinking(); ++tick)
        {
            Tick();
        }
    }

    sMixerConfigurationSettings mConfiguration;
    cTestInputConfiguration mInputs;
    cMixerSafeTableRecords mSceneSafes;
    cMixerSafeTableRecords mRecallFilters;
    std::unique_ptr<cChannelGangingMaster> mGanging;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
    std::unique_ptr<cMainPAFLGains> mMainPAFL;
    std::unique_ptr<cInputMixerDriver> mInputMixer;
    std::unique_ptr<cMixMixerDriver> mMixMixer;
    std::unique_ptr<cFXMixerDriver> mFXReturns;
    std::unique_ptr<cFXSendMixerDriver> mFXSends;
    std::unique_ptr<cMonitorMixerDriver> mMonitor;
    std::unique_ptr<cCompressorDriver> mCompressor;
    std::unique_ptr<cChannelMapperUSBDriver> mPatchBay;
    std::unique_ptr<cNameColourManager> mNames;
    std::unique_ptr<cRecordingListener> mScreen;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &EngineFuzz::Start;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    cSmallEngine engine;
    FuzzSupport::RunTicksAndMessages(input, engine, kMaximumSteps);
}

// Fuzz target: messages of any method, length and content into the engine's I/O objects on a small rig of
// their own: the DSP diagnostic manager, the four surface analogue inputs with their pre-amp driver, a zero-dB
// input, the clock source selector, the signal generator, the pre-amp option manager, the option card's
// identity object, the metering sources with their driver, the switch objects of the PLL lock status and
// the Ethernet link status, all on the simulated DSP board, and the device status repeater (whose records
// come from the stage-box link's master node, absent here, so any bytes of any length reach it).
//
// The input: a flag byte (bits 0-1: the analogue inputs' scene-safe and recall-filter flags; bit 2: the
// option manager has a channel selector attached), the option card's identity byte, then a list of steps.
// Each step is a tick of the engine (the board's table runs, the meters are read) or one message step in the
// layout of FuzzMessages.h (kinds 1 and 2: a status method), whose origin byte can make it come from another
// unit, as the DSP diagnostic manager must refuse (fuzz/make-seeds writes seeds in this layout).
//
// Every run builds the objects afresh on blank battery-backed memory and takes them down again, so a finding
// replays on its own; the registry, the simulated board and its link are made once per process. Besides the
// sanitizers, the run checks that the bus always drains.

#include "EngineFuzzRig.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/ClockSourceSelector.h"
#include "Common/Audio/IO/DspDiagnosticManager.h"
#include "Common/Audio/IO/EthernetLinkStatusDriver.h"
#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Audio/IO/OptionCardNetObject.h"
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"
#include "Common/Audio/IO/PLLStatusDriver.h"
#include "Common/Audio/IO/PreAmpOptionManager.h"
#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"
#include "Common/Audio/IO/SignalGeneratorDriver.h"
#include "Common/Audio/IO/SignalGeneratorManager.h"
#include "Common/Audio/IO/ZerodBInput.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 48;

// Stands for the user interface's channel selector: the option manager's calls around every flag change are
// what is run; the re-links themselves belong to the surface.
class cChannelSelectorStandIn : public cPreAmpAssignmentTarget
{
public:
    void CreateInputStageBoxPreAmpAssignments(UBYTE inputChannel, bool remove) override
    {
        (void)inputChannel;
        (void)remove;
    }
};

class cIORig : public cEngineFuzzRun
{
public:
    cIORig(UBYTE flags, UBYTE optionCardIdentity)
    {
        cBatteryBackedSRAMManager* sram = mRig.mSRAM.get();
        mScreen = std::make_unique<cRecordingListener>("Fuzz Screen", 256);
        mDiagnostics = std::make_unique<cDspDiagnosticManager>(mRig.mManager.get());
        mPreamps = std::make_unique<cOruSurfaceMicPreDriver>(mRig.mManager.get(), sram);
        mZerodB = std::make_unique<cZerodBInput>("Zero dB Mic-Pre");
        mClock = std::make_unique<cClockSourceSelectorDriver>(mRig.mManager.get(), sram, 3);
        mGenerator = std::make_unique<cSignalGeneratorDriver>(sram);
        mOptions = std::make_unique<cPreAmpOptionManager>(sram);
        if (flags & 0x04)
        {
            mOptions->SetChannelSelector(&mChannelSelector);
        }
        mCard = std::make_unique<cOptionCardNetObject>(optionCardIdentity);
        mMetering = std::make_unique<cMardoMeteringDriver>(ObjectName(OBJECT_METERING_SOURCES), mRig.mManager.get());
        mMetering->Register();
        mEthernet = std::make_unique<cEthernetLinkStatusDriver>(mRig.mManager.get());
        mRepeater = std::make_unique<cRivloDeviceStatusRepeater>();

        const std::vector<cNetObject*> objects = {mScreen.get(),
                                                  mDiagnostics.get(),
                                                  mZerodB.get(),
                                                  mClock->GetSelector(),
                                                  mGenerator->GetManager(),
                                                  mOptions.get(),
                                                  mCard.get(),
                                                  mMetering->GetSources(),
                                                  mClock->GetPLLStatusDriver()->GetSwitchObject(),
                                                  mEthernet->GetSwitchObject(),
                                                  mRepeater.get()};
        for (cNetObject* object : objects)
        {
            mTargets.Add(object);
        }
        for (UBYTE input = 0; input < cOruSurfaceMicPreDriver::kInputs; ++input)
        {
            cAnalogueInput* analogue = mPreamps->GetAnalogueInput(input);
            analogue->SetSceneSafe(flags & 0x01);
            analogue->SetRecallFilter(flags & 0x02);
            mTargets.Add(analogue);
        }
        SetScreen(mScreen.get());
        FuzzSupport::Drain();
        mRig.FlushDSP();
    }

    // The objects go in the reverse order of their making (the members').
    ~cIORig() override { FuzzSupport::Drain(); }

private:
    // After an action tick, the board's table as the tick's USB thread runs it (the meters are read).
    void AfterTick() override
    {
        mRig.mManager->ServicePeriodicDrivers();
        mRig.FlushDSP();
    }

    // Diagnostic writes and settings changes queue DSP words; they go to the board at once, as the board's table
    // would take them on its next run.
    void AfterMessage() override { mRig.FlushDSP(); }

    cChannelSelectorStandIn mChannelSelector;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cDspDiagnosticManager> mDiagnostics;
    std::unique_ptr<cOruSurfaceMicPreDriver> mPreamps;
    std::unique_ptr<cZerodBInput> mZerodB;
    std::unique_ptr<cClockSourceSelectorDriver> mClock;
    std::unique_ptr<cSignalGeneratorDriver> mGenerator;
    std::unique_ptr<cPreAmpOptionManager> mOptions;
    std::unique_ptr<cOptionCardNetObject> mCard;
    std::unique_ptr<cMardoMeteringDriver> mMetering;
    std::unique_ptr<cEthernetLinkStatusDriver> mEthernet;
    std::unique_ptr<cRivloDeviceStatusRepeater> mRepeater;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &EngineFuzz::Start;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const UBYTE flags = input.Byte();
    const UBYTE identity = input.Byte();
    cIORig rig(flags, identity);
    FuzzSupport::RunTicksAndMessages(input, rig, kMaximumSteps);
}

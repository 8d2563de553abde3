// Fuzz target: messages of any method, length and content into the engine's I/O objects on a small rig of
// their own: the DSP diagnostic manager, the four surface analogue inputs with their pre-amp driver, a zero-dB
// input, the clock source selector, the signal generator, the pre-amp option manager, the option card's
// identity object, the metering sources with their driver, and the switch objects of the PLL lock status and
// the Ethernet link status, all on the simulated DSP board.
//
// The input: a flag byte (bits 0-1: the analogue inputs' scene-safe and recall-filter flags; bit 2: the
// option manager has a channel selector attached), the option card's identity byte, then a list of steps.
// Each step is a tick of the engine (the board's table runs, the meters are read) or one message: the object
// byte (below twice the number of objects: an object of the rig; else the registry router), the method's kind
// byte and value word, the origin byte (bit 7: from connection bits 0-3, i.e. another unit), then the data as
// a length word and the bytes (fuzz/make-seeds writes seeds in this layout).
//
// Every run builds the objects afresh on blank battery-backed memory and takes them down again, so a finding
// replays on its own; the registry, the simulated board and its link are made once per process. Besides the
// sanitizers, the run checks that the bus always drains.

#include "FuzzSupport.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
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
#include "Common/Audio/IO/SignalGeneratorDriver.h"
#include "Common/Audio/IO/SignalGeneratorManager.h"
#include "Common/Audio/IO/ZerodBInput.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineRig.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kDrainLimit = 200000;
constexpr int kMaximumSteps = 48;

void Drain()
{
    if (!DrainMessages(kDrainLimit))
    {
        FuzzSupport::Fail("the message buffer did not drain");
    }
}

// Stands for the user interface's channel selector: counts the re-links it is asked for.
class cCountingChannelSelector : public cPreAmpAssignmentTarget
{
public:
    void CreateInputStageBoxPreAmpAssignments(UBYTE inputChannel, bool remove) override
    {
        (void)inputChannel;
        (void)remove;
        ++mCalls;
    }

private:
    int mCalls = 0;
};

class cIORig
{
public:
    cIORig(cEngineRig& rig, UBYTE flags, UBYTE optionCardIdentity)
        : mRig(rig)
    {
        mRig.OpenSRAM(true);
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

        mTargets = {mScreen.get(), mDiagnostics.get(), mZerodB.get(), mClock->GetSelector(), mGenerator->GetManager(),
                    mOptions.get(), mCard.get(), mMetering->GetSources(),
                    mClock->GetPLLStatusDriver()->GetSwitchObject(), mEthernet->GetSwitchObject()};
        for (UBYTE input = 0; input < cOruSurfaceMicPreDriver::kInputs; ++input)
        {
            cAnalogueInput* analogue = mPreamps->GetAnalogueInput(input);
            analogue->SetSceneSafe(flags & 0x01);
            analogue->SetRecallFilter(flags & 0x02);
            mTargets.push_back(analogue);
        }
        for (cNetObject* object : mTargets)
        {
            mHandles.push_back(object->GetHandle());
        }
        Drain();
        mRig.FlushDSP();
    }

    ~cIORig()
    {
        Drain();
        mEthernet.reset();
        mMetering.reset();
        mCard.reset();
        mOptions.reset();
        mGenerator.reset();
        mClock.reset();
        mZerodB.reset();
        mPreamps.reset();
        mDiagnostics.reset();
        mScreen.reset();
        Drain();
        mRig.FlushDSP();
        if (GetSystemBuilder()->IsLinking())
        {
            DestroyRegistry();
            CreateRegistry();
        }
        GetSystemBuilder()->ClearSeekCache();
    }

    cIORig(const cIORig&) = delete;
    cIORig& operator=(const cIORig&) = delete;

    // An action tick, then the board's table as the tick's USB thread runs it (the meters are read).
    void Tick()
    {
        PostActionTick();
        Drain();
        mRig.mManager->ServicePeriodicDrivers();
        mRig.FlushDSP();
    }

    void Deliver(cFuzzInput& input)
    {
        cKivNetMessage message;
        const UBYTE target = input.Byte();
        const cNetObject* object = nullptr;
        if (target < 2 * mTargets.size())
        {
            object = mTargets[target % mTargets.size()];
            message.mDestination = mHandles[target % mTargets.size()];
        }
        else
        {
            message.mDestination = 0;
        }
        message.mMethod = Method(input, object);
        const UBYTE origin = input.Byte();
        message.mConnectionId = (origin & 0x80) ? static_cast<UWORD>(origin & 0x0F) : 0;
        message.mSource = mScreen->GetHandle();
        const QByteArray data = input.Counted();
        message.SetLength(static_cast<UWORD>(data.size()));
        for (int i = 0; i < data.size(); ++i)
        {
            message.SetUBYTE(static_cast<UBYTE>(data[i]), i);
        }
        if (!GetRegistryRouter()->AddMessageToMessageBuffer(&message))
        {
            FuzzSupport::Fail("the message buffer refused a message while empty");
        }
        Drain();
        // Diagnostic writes and settings changes queue DSP words; they go to the board at once, as the
        // board's table would take them on its next run.
        mRig.FlushDSP();
        mScreen->Clear();
    }

private:
    // A framework method, a status method (10, 11, 12, 14, 15), a parameter of the target (or just past its
    // last), a non-parameter method or any method at all.
    static UWORD Method(cFuzzInput& input, const cNetObject* object)
    {
        static const UWORD kStatusMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE,
                                               M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
                                               M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, M_ALL_UPDATE_CURRENT_STORE};
        const UBYTE kind = input.Byte();
        const UWORD value = input.Word();
        switch (kind % 6)
        {
        case 0:
            return static_cast<UWORD>(value % (M_TEST_PRINT_MESS_POOLS + 1));
        case 1:
        case 2:
            return kStatusMethods[value % (sizeof kStatusMethods / sizeof kStatusMethods[0])];
        case 3:
        {
            const UWORD parameters = object ? object->GetNumberOfParameters() : 16;
            return static_cast<UWORD>(PARAMETER_BASE + value % (parameters + 1));
        }
        case 4:
            return static_cast<UWORD>(NON_PARAMETER_BASE + (value & 0xFF));
        default:
            return value;
        }
    }

    cEngineRig& mRig;
    cCountingChannelSelector mChannelSelector;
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
    std::vector<cNetObject*> mTargets;
    std::vector<UWORD> mHandles;
};

cEngineRig& Rig()
{
    static cEngineRig rig;
    return rig;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    CreateRegistry();
    if (!Rig().OpenBoardLink())
    {
        FuzzSupport::Fail("the simulated board did not open");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cFuzzInput input(data, size);
    cEventCapture events;
    const UBYTE flags = input.Byte();
    const UBYTE identity = input.Byte();
    cIORig rig(Rig(), flags, identity);
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        if (input.Byte() % 8 == 7)
        {
            rig.Tick();
        }
        else
        {
            rig.Deliver(input);
        }
    }
    rig.Tick();
    return 0;
}

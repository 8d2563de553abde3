// Fuzz target: messages of any method, length and content to the effects engine, as a screen, a scene or another
// unit could send them, and the calls the effect conversions make on a unit, with action ticks between them: the
// FX units "FX Manager 01" to "04" (both slots of two partner DSPs, which take turns loading) on their drivers,
// "FX Global Tap Tempo" and "FX Channels Types Name", on the simulated DSP board with a settable clock (40 ms per
// tick), so that program loads run their whole course. Four units keep a run short; the other four are the same
// code on other DSPs.
//
// The input is a list of steps. A step's first byte picks a tick (7 mod 8), one of the calls the effect
// conversions make on a unit (6 mod 8: the unit byte (mod 4), the call byte (mod 7: set a PEQ band's gain, type or
// Q, process a slot, publish a listen code, read and consume a parameter, set the recall flags), an index byte and
// a value word) or one message (the layout of FuzzMessages.h: the tap tempo, the channel types and units 0-3 are
// the objects; kinds 1 and 2 a status method). fuzz/make-seeds writes seeds in this layout.
//
// Every run builds a fresh effects engine on blank battery-backed memory. Besides the sanitizers, the run checks
// that every unit's stored values stay within the ranges of its program's parameter types and its wet/dry within
// 0-44, that every load ends within 16 ticks after the last step, and that a unit's status sent back to it gives
// the same status.

#include "EngineFuzzRig.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Effects/FXChannelsTypes.h"
#include "Common/Audio/Effects/FXClock.h"
#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EventCapture.h"
#include "kit/MessageBytes.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;
constexpr int kTickMs = 40;
constexpr int kTicksToSettle = 16;
constexpr UBYTE kUnits = 4;

using FuzzSupport::Drain;

// The device manager's side: unit flags reach the units' drivers; the mixers' halves are not part of this engine.
class cFuzzDevices : public cFXChannelsTypesDevices
{
public:
    explicit cFuzzDevices(std::array<std::unique_ptr<cFXManagerDriver>, kUnits>& units)
        : mUnits(units)
    {
    }
    void SetFXReturnEnabled(UBYTE, bool) override {}
    void SetFXSendEnabled(UBYTE, bool) override {}
    void SetFXUnitEnabled(UBYTE unit, bool enabled) override
    {
        if (unit < mUnits.size() && mUnits[unit])
        {
            mUnits[unit]->SetDisabled(!enabled);
        }
    }

private:
    std::array<std::unique_ptr<cFXManagerDriver>, kUnits>& mUnits;
};

class cEffectsEngine : public cEngineFuzzRun
{
public:
    explicit cEffectsEngine(cSettableFXClock& clock)
        : mClock(clock)
        , mDevices(mUnits)
    {
        mMonitorManager = std::make_unique<cRecordingListener>(ObjectName(OBJECT_MONITOR_MANAGER));
        mScreen = std::make_unique<cRecordingListener>("Fuzz Screen", 128);
        mTapTempo = std::make_unique<cFXGlobalTapTempo>(mRig.DSP(11), mRig.mSRAM.get());
        for (UBYTE unit = 0; unit < kUnits; ++unit)
        {
            mUnits[unit] = std::make_unique<cFXManagerDriver>(mRig.DSP(cFXSlotAddresses::DSPOfUnit(unit)), unit,
                                                              mTapTempo.get(), mRig.mSRAM.get());
        }
        mTypes = std::make_unique<cFXChannelsTypes>(&mDevices);
        mTargets.Add(mTapTempo.get());
        mTargets.Add(mTypes.get());
        for (const auto& unit : mUnits)
        {
            mTargets.Add(unit->GetUnit());
        }
        SetScreen(mScreen.get());
        for (int tick = 0; tick < 5 && GetSystemBuilder()->IsLinking(); ++tick)
        {
            Tick();
        }
    }

    // The units go before the tap tempo they hold.
    ~cEffectsEngine() override
    {
        mTypes.reset();
        for (auto& unit : mUnits)
        {
            unit.reset();
        }
        mTapTempo.reset();
    }

    // An action tick 40 ms after the last.
    void Tick()
    {
        mClock.Advance(kTickMs);
        cEngineFuzzRun::Tick();
    }

    // One of the calls the effect conversions and the engine make on a unit, with indexes and values from the
    // input; returns the unit.
    UBYTE Call(cFuzzInput& input)
    {
        const UBYTE number = input.Byte() % kUnits;
        const UBYTE call = input.Byte() % 7;
        const UBYTE index = input.Byte();
        const UWORD value = input.Word();
        cFXManagerNetObject& unit = *mUnits[number]->GetUnit();
        switch (call)
        {
        case 0:
            unit.SetPEQGain(index, value);
            break;
        case 1:
            unit.SetPEQType(index, value);
            break;
        case 2:
            unit.SetPEQQ(index, value);
            break;
        case 3:
            unit.ProcessFXParameter(index);
            break;
        case 4:
            unit.PublishListen(index);
            break;
        case 5:
            unit.GetCurrentValue(value, index);
            unit.ConsumeParameter(value, index);
            break;
        default:
            mUnits[number]->SetSceneSafe(index & 1);
            mUnits[number]->SetRecallFilter(index & 2);
            break;
        }
        Drain();
        mRig.FlushDSP();
        return number;
    }

    // Every load ends once the messages stop, and a unit's status comes back unchanged.
    void Finish(UBYTE lastUnit)
    {
        for (int tick = 0; tick < kTicksToSettle; ++tick)
        {
            Tick();
        }
        for (const auto& driver : mUnits)
        {
            const cFXManagerNetObject* unit = driver->GetUnit();
            if (unit->GetUnitState() != cFXManagerNetObject::UNIT_IDLE || unit->IsProgramChangePending())
            {
                FuzzSupport::Fail("a unit did not finish its load");
            }
        }
        cFXManagerNetObject& unit = *mUnits[lastUnit]->GetUnit();
        unit.SetSceneSafe(0);
        unit.SetRecallFilter(0);
        const std::vector<UBYTE> status = AskStatus(unit);
        Send(unit, M_ALL_SET_CURRENT_STORE, status);
        if (AskStatus(unit) != status)
        {
            FuzzSupport::Fail("a status sent back to its unit changed");
        }
        CheckRanges();
    }

private:
    void AfterMessage() override
    {
        mRig.FlushDSP();
        CheckRanges();
    }

    void Send(cNetObject& object, UWORD method, const std::vector<UBYTE>& data)
    {
        mScreen->Send(object.GetHandle(), method, data);
        Drain();
        mRig.FlushDSP();
    }

    std::vector<UBYTE> AskStatus(cNetObject& object)
    {
        mScreen->Clear();
        Send(object, M_ALL_GET_CURRENT_STORE, {});
        const std::vector<cKivNetMessage> replies = mScreen->WithMethod(M_REPLY_OK);
        if (replies.size() != 1)
        {
            FuzzSupport::Fail("a unit did not answer for its status");
        }
        return MessageBytes(replies[0]);
    }

    void CheckRanges() const
    {
        for (const auto& driver : mUnits)
        {
            const cFXManagerNetObject* unit = driver->GetUnit();
            if (unit->GetWetDry() > cFXManagerNetObject::kMaximumWetDry || unit->GetProgramType() >= IFX_PROG_COUNT)
            {
                FuzzSupport::Fail("a unit keeps a wet/dry or program outside its range");
            }
            for (UBYTE slot = 0; slot < cFXManagerNetObject::kSlots; ++slot)
            {
                const sIFXDSPParameterType type =
                    cFXProgramDefine::GetProgramParameterTypeDefinition(unit->GetProgramType(), slot);
                const UWORD stored = unit->GetValue(slot);
                if (stored < type.mMinimum || stored > type.mMaximum)
                {
                    FuzzSupport::Fail("a unit keeps a value outside its parameter type's range");
                }
            }
        }
    }

    cSettableFXClock& mClock;
    std::array<std::unique_ptr<cFXManagerDriver>, kUnits> mUnits;
    cFuzzDevices mDevices;
    std::unique_ptr<cRecordingListener> mMonitorManager;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cFXGlobalTapTempo> mTapTempo;
    std::unique_ptr<cFXChannelsTypes> mTypes;
};

cSettableFXClock& Clock()
{
    static cSettableFXClock clock;
    static cInstalledFXClock installed(clock);
    return clock;
}

void StartProcess(int* argc, char*** argv)
{
    EngineFuzz::Start(argc, argv);
    Clock();
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    cEffectsEngine engine(Clock());
    UBYTE lastUnit = 0;
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        const UBYTE op = input.Byte() % 8;
        if (op == 7)
        {
            engine.Tick();
        }
        else if (op == 6)
        {
            lastUnit = engine.Call(input);
        }
        else
        {
            engine.Deliver(input);
        }
    }
    engine.Finish(lastUnit);
}

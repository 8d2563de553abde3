// Fuzz target: messages of any method, length and content to the effects engine, as a screen, a scene or another
// unit could send them, and the calls the effect conversions make on a unit, with action ticks between them: the
// FX units "FX Manager 01" to "04" (both slots of two partner DSPs, which take turns loading) on their drivers,
// "FX Global Tap Tempo" and "FX Channels Types Name", on the simulated DSP board with a settable clock (40 ms per
// tick), so that program loads run their whole course. Four units keep a run short; the other four are the same
// code on other DSPs.
//
// The input is a list of steps. A step's first byte picks a tick (7 mod 8) or one message or call: the target
// byte (mod 6: the tap tempo, the channel types, units 0-3), the kind byte and a value word (kind mod 5:
// 0 a framework method, 1 a status method (value mod 3: 10, 11, 14), 2 a parameter of the target (value mod its
// parameters + 1), 3 any method, 4 a unit's own operation, value mod 6: set a PEQ band's gain, type or Q, process
// a slot, publish a listen code, read and consume a parameter), the origin byte (bit 7: from connection bits 0-3;
// bit 6: recall flags on the target unit) and the data, length-counted (for the operations: band or slot, then
// value bytes). fuzz/make-seeds writes seeds in this layout.
//
// Every run builds a fresh effects engine on blank battery-backed memory. Besides the sanitizers, the run checks
// that every unit's stored values stay within the ranges of its program's parameter types and its wet/dry within
// 0-44, that every load ends within 16 ticks after the last step, and that a unit's status sent back to it gives
// the same status.

#include "FuzzSupport.h"

#include "Common/Audio/Effects/FXChannelsTypes.h"
#include "Common/Audio/Effects/FXClock.h"
#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Common/Audio/Engine/EngineObjectNames.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineRig.h"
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
constexpr int kDrainLimit = 200000;
constexpr int kMaximumSteps = 64;
constexpr int kTickMs = 40;
constexpr int kTicksToSettle = 16;
constexpr UBYTE kUnits = 4;
constexpr int kTargets = 2 + kUnits;

void Drain()
{
    if (!DrainMessages(kDrainLimit))
    {
        FuzzSupport::Fail("the message buffer did not drain");
    }
}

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

class cEffectsEngine
{
public:
    cEffectsEngine(cEngineRig& rig, cSettableFXClock& clock)
        : mRig(rig)
        , mClock(clock)
        , mDevices(mUnits)
    {
        mRig.OpenSRAM(true);
        mMonitorManager = std::make_unique<cRecordingListener>(ObjectName(OBJECT_MONITOR_MANAGER));
        mScreen = std::make_unique<cRecordingListener>("Fuzz Screen", 128);
        mTapTempo = std::make_unique<cFXGlobalTapTempo>(mRig.DSP(11), mRig.mSRAM.get());
        for (UBYTE unit = 0; unit < kUnits; ++unit)
        {
            mUnits[unit] = std::make_unique<cFXManagerDriver>(mRig.DSP(cFXSlotAddresses::DSPOfUnit(unit)), unit,
                                                              mTapTempo.get(), mRig.mSRAM.get());
        }
        mTypes = std::make_unique<cFXChannelsTypes>(&mDevices);
        for (int tick = 0; tick < 5 && GetSystemBuilder()->IsLinking(); ++tick)
        {
            Tick();
        }
    }

    ~cEffectsEngine()
    {
        mTypes.reset();
        for (auto& unit : mUnits)
        {
            unit.reset();
        }
        mTapTempo.reset();
        mScreen.reset();
        mMonitorManager.reset();
        Drain();
        mRig.FlushDSP();
        ForgetLinks();
    }

    cEffectsEngine(const cEffectsEngine&) = delete;
    cEffectsEngine& operator=(const cEffectsEngine&) = delete;

    void Tick()
    {
        mClock.Advance(kTickMs);
        PostActionTick();
        Drain();
        mRig.FlushDSP();
    }

    void Step(cFuzzInput& input)
    {
        const UBYTE target = input.Byte() % kTargets;
        const UBYTE kind = input.Byte() % 5;
        const UWORD value = input.Word();
        const UBYTE origin = input.Byte();
        const QByteArray data = input.Counted();
        cNetObject* object = Target(target);
        cFXManagerNetObject* unit = target >= 2 ? mUnits[target - 2]->GetUnit() : nullptr;
        if (unit)
        {
            unit->SetSceneSafe(origin & 0x40);
            unit->SetRecallFilter(origin & 0x20);
        }
        if (kind == 4)
        {
            if (unit)
            {
                Operation(*unit, value % 6, data);
            }
            Drain();
            mRig.FlushDSP();
            return;
        }
        cKivNetMessage message;
        message.mDestination = object->GetHandle();
        message.mMethod = Method(kind, value, *object);
        message.mConnectionId = (origin & 0x80) ? static_cast<UWORD>(origin & 0x0F) : 0;
        message.mSource = mScreen->GetHandle();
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
        mRig.FlushDSP();
        mScreen->Clear();
        CheckRanges();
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
    cNetObject* Target(UBYTE target)
    {
        if (target == 0)
        {
            return mTapTempo.get();
        }
        if (target == 1)
        {
            return mTypes.get();
        }
        return mUnits[target - 2]->GetUnit();
    }

    static UWORD Method(UBYTE kind, UWORD value, const cNetObject& object)
    {
        static const UWORD kStatusMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE,
                                               M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED};
        switch (kind)
        {
        case 0:
            return static_cast<UWORD>(value % (M_TEST_PRINT_MESS_POOLS + 1));
        case 1:
            return kStatusMethods[value % 3];
        case 2:
            return static_cast<UWORD>(PARAMETER_BASE + value % (object.GetNumberOfParameters() + 1));
        default:
            return value;
        }
    }

    // The operations the effect conversions call on a unit, with indexes and values from the input.
    static void Operation(cFXManagerNetObject& unit, int operation, const QByteArray& data)
    {
        cFuzzInput bytes(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<size_t>(data.size()));
        const UBYTE index = bytes.Byte();
        const UWORD value = bytes.Word();
        switch (operation)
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
        default:
            unit.GetCurrentValue(value, index);
            unit.ConsumeParameter(value, index);
            break;
        }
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

    cEngineRig& mRig;
    cSettableFXClock& mClock;
    std::array<std::unique_ptr<cFXManagerDriver>, kUnits> mUnits;
    cFuzzDevices mDevices;
    std::unique_ptr<cRecordingListener> mMonitorManager;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cFXGlobalTapTempo> mTapTempo;
    std::unique_ptr<cFXChannelsTypes> mTypes;
};

cEngineRig& Rig()
{
    static cEngineRig rig;
    return rig;
}

cSettableFXClock& Clock()
{
    static cSettableFXClock clock;
    static cInstalledFXClock installed(clock);
    return clock;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    CreateRegistry();
    Clock();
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
    cEffectsEngine engine(Rig(), Clock());
    UBYTE lastUnit = 0;
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        const UBYTE op = input.Byte();
        if (op % 8 == 7)
        {
            engine.Tick();
            continue;
        }
        lastUnit = static_cast<UBYTE>(op % kUnits);
        engine.Step(input);
    }
    engine.Finish(lastUnit);
    return 0;
}

// Effect program changes and conversions, on the real FX units with the board simulator behind the DSP rings and
// a settable clock moved 40 ms per action tick (the units wait on that clock, not on the host's):
//
// 1. A program change on one unit (unit 0, "Echo" from the empty rack).
// 2. The same change on all eight units at once.
// 3. Every program loaded on all eight units at once: the busiest tick of each load (the tick that writes the
//    code image, the initialisation and every parameter's conversion).
// 4. A reverb rebuild on all eight units at once (a "Hall" size change: mute, 160 ms wait, stop, network,
//    start), and a delay-time change over the offset ramp on all eight.
//
// For each action tick from the change on: the DSP memory writes that reached the board on that tick, the 58-byte
// packets that carried them (a write takes two; the run-flag reads add theirs), and the host time of the tick
// (delivery, ticks of the units and their conversions, the DSP words sent to the simulated board); then the time
// from the tick that began the change to the tick of the last word.

#include "Common/Audio/Effects/FXClock.h"
#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "tests/kit/DSPWrites.h"
#include "tests/kit/EngineRig.h"
#include "tests/kit/MessagePump.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kTickMs = 40;
constexpr int kMaximumTicks = 30;
constexpr int kDrainLimit = 1000000;

// A network object that stands in for "Monitor Manager" and the screen: it hears and sends.
class cBenchObject : public cNetObject
{
public:
    explicit cBenchObject(const char* name)
        : cNetObject(name, 1, false, false)
    {
    }
    ~cBenchObject() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod < PARAMETER_BASE && message->mMethod != M_REPLY_OK)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}

    // A status with a program and nothing else (values 0, wet/dry 22).
    void SendProgram(const cNetObject& unit, UWORD program)
    {
        mControlMessage.SetLength(72);
        for (UWORD i = 0; i < 72; ++i)
        {
            mControlMessage.SetUBYTE(0, i);
        }
        mControlMessage.SetUBYTE(2, 0);
        mControlMessage.SetUWORD(program, 1);
        mControlMessage.SetUWORD(22, 70);
        SendControlMessage(0, unit.GetHandle(), M_ALL_SET_CURRENT_STORE, 72);
    }

    // One parameter slot's value.
    void SendValue(const cNetObject& unit, UBYTE slot, UWORD value)
    {
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(value, 0);
        SendControlMessage(0, unit.GetHandle(), static_cast<UWORD>(0x1002 + slot), 2);
    }
};

struct sTickFigures
{
    int mWords = 0;
    unsigned long mPackets = 0;
    double mHostMs = 0;
};

class cFXBench
{
public:
    cFXBench()
        : mInstalledClock(mClock)
    {
        CreateRegistry();
        if (!mRig.OpenBoardLink())
        {
            std::fprintf(stderr, "the simulated board did not open\n");
        }
        mRig.OpenSRAM(true);
        mMonitorManager = std::make_unique<cBenchObject>(ObjectName(OBJECT_MONITOR_MANAGER));
        mScreen = std::make_unique<cBenchObject>("Bench Screen");
        mTapTempo = std::make_unique<cFXGlobalTapTempo>(mRig.DSP(11), mRig.mSRAM.get());
        for (UBYTE unit = 0; unit < 8; ++unit)
        {
            mUnits[unit] = std::make_unique<cFXManagerDriver>(mRig.DSP(cFXSlotAddresses::DSPOfUnit(unit)), unit,
                                                              mTapTempo.get(), mRig.mSRAM.get());
        }
        // The links made and every unit's first load (the empty rack) done.
        for (int tick = 0; tick < kMaximumTicks && (!AllIdle() || GetSystemBuilder()->IsLinking()); ++tick)
        {
            Tick();
        }
        mRig.mBoard.SetRecordFrames(true);
    }

    ~cFXBench()
    {
        for (auto& unit : mUnits)
        {
            unit.reset();
        }
        mTapTempo.reset();
        mScreen.reset();
        mMonitorManager.reset();
        DrainMessages(kDrainLimit);
        mRig.CloseBoardLink();
        DestroyRegistry();
    }

    void ProgramChange(const char* label, UBYTE firstUnit, UBYTE lastUnit, UWORD program)
    {
        for (UBYTE unit = firstUnit; unit <= lastUnit; ++unit)
        {
            mScreen->SendProgram(*mUnits[unit]->GetUnit(), program);
        }
        Report(label, Measure());
    }

    // A slot's value on all eight units at once.
    void ValueChange(const char* label, UBYTE slot, UWORD value)
    {
        for (const auto& unit : mUnits)
        {
            mScreen->SendValue(*unit->GetUnit(), slot, value);
        }
        Report(label, Measure());
    }

    // Every program on all eight units at once: the busiest tick of each load, by DSP writes and by host time.
    void EveryProgram()
    {
        std::printf("Every program loaded on all eight units at once (the busiest tick of each load):\n");
        std::printf("  program                most writes/tick  packets  host ms of that tick  most host ms/tick\n");
        int worstWords = 0;
        double worstHost = 0;
        for (UWORD program = 0; program < IFX_PROG_COUNT; ++program)
        {
            for (const auto& unit : mUnits)
            {
                mScreen->SendProgram(*unit->GetUnit(), program);
            }
            const std::vector<sTickFigures> ticks = Measure();
            sTickFigures busiest;
            double slowest = 0;
            for (const sTickFigures& t : ticks)
            {
                if (t.mWords > busiest.mWords)
                {
                    busiest = t;
                }
                slowest = std::max(slowest, t.mHostMs);
            }
            std::printf("  %2u %-20s %16d  %7lu  %20.3f  %17.3f\n", program, cFXProgramDefine::GetProgramName(program),
                        busiest.mWords, busiest.mPackets, busiest.mHostMs, slowest);
            worstWords = std::max(worstWords, busiest.mWords);
            worstHost = std::max(worstHost, slowest);
        }
        std::printf("  worst case: %d DSP writes in one tick; %.3f ms host time in one tick\n\n", worstWords, worstHost);
    }

private:
    std::vector<sTickFigures> Measure()
    {
        DrainMessages(kDrainLimit);
        mRig.FlushDSP();
        mRig.mBoard.ClearFrames();

        std::vector<sTickFigures> ticks;
        for (int tick = 0; tick < kMaximumTicks && (ticks.empty() || !AllIdle()); ++tick)
        {
            const unsigned long packetsBefore = mRig.mBoard.DSPPacketCount();
            const Clock::time_point start = Clock::now();
            Tick();
            sTickFigures figures;
            figures.mHostMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            figures.mPackets = mRig.mBoard.DSPPacketCount() - packetsBefore;
            const std::vector<QByteArray> frames = mRig.mBoard.Frames();
            for (int d = 0; d < 16; ++d)
            {
                figures.mWords += static_cast<int>(DSPWrites(frames, d).size());
            }
            mRig.mBoard.ClearFrames();
            ticks.push_back(figures);
        }
        return ticks;
    }

    static void Report(const char* label, const std::vector<sTickFigures>& ticks)
    {
        std::printf("%s:\n", label);
        std::printf("  tick  after ms  DSP writes  packets  host ms\n");
        int lastTick = 0;
        int words = 0;
        unsigned long packets = 0;
        double host = 0;
        for (size_t i = 0; i < ticks.size(); ++i)
        {
            const sTickFigures& t = ticks[i];
            std::printf("  %4zu  %8zu  %10d  %7lu  %7.3f\n", i + 1, (i + 1) * kTickMs, t.mWords, t.mPackets, t.mHostMs);
            if (t.mWords > 0)
            {
                lastTick = static_cast<int>(i + 1);
            }
            words += t.mWords;
            packets += t.mPackets;
            host += t.mHostMs;
        }
        std::printf("  last word on tick %d, %d ms after the tick that began the load; %d writes in %lu packets; "
                    "host %.3f ms\n\n",
                    lastTick, (lastTick - 1) * kTickMs, words, packets, host);
    }

    bool AllIdle() const
    {
        for (const auto& unit : mUnits)
        {
            if (unit->GetUnit()->GetUnitState() != cFXManagerNetObject::UNIT_IDLE ||
                unit->GetUnit()->IsProgramChangePending())
            {
                return false;
            }
        }
        return true;
    }

    // One action tick 40 ms after the last, its messages delivered and its DSP words sent.
    void Tick()
    {
        mClock.Advance(kTickMs);
        PostActionTick();
        DrainMessages(kDrainLimit);
        mRig.FlushDSP();
    }

    cEngineRig mRig;
    cSettableFXClock mClock;
    cInstalledFXClock mInstalledClock;
    std::unique_ptr<cBenchObject> mMonitorManager;
    std::unique_ptr<cBenchObject> mScreen;
    std::unique_ptr<cFXGlobalTapTempo> mTapTempo;
    std::array<std::unique_ptr<cFXManagerDriver>, 8> mUnits;
};
} // namespace

int main()
{
    cFXBench bench;
    bench.ProgramChange("Program change on unit 0 (empty rack to \"Echo\")", 0, 0, 36);
    bench.ProgramChange("Program change on all eight units at once (\"Echo\" to \"Delay\")", 0, 7, 35);
    bench.EveryProgram();
    bench.ProgramChange("Program change on all eight units at once (to \"Hall\")", 0, 7, IFX_PROG_HALL);
    bench.ValueChange("Reverb rebuild on all eight units at once (\"Hall\" size 1 to 10)", 7, 0x80A0);
    bench.ProgramChange("Program change on all eight units at once (to \"TwoTapDelay\")", 0, 7, IFX_PROG_TWO_TAP_DELAY);
    bench.ValueChange("Delay-time change on all eight units at once (\"TwoTapDelay\" left to 300 ms)", 5, 0x92C0);
    return 0;
}

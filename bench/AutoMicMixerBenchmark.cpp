// The automixer's work per action tick with all 48 inputs in it, in NOM mode and in gain sharing: the time from
// handing the level message to the bus until it and every gain message it sets off are delivered (mean, 99th
// percentile and worst), with the number of gain messages per tick. The talkers change every few ticks, so that
// inputs open, hold and close and gains keep changing. Goal: under 0.2 ms a tick.

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "tests/kit/EngineRig.h"
#include "tests/kit/MessagePump.h"
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
using BenchSupport::Clock;
constexpr int kTicks = 5000;
constexpr int kDrainLimit = 1000000;
constexpr int kInputs = cAutoMicMixer::kInputs;

// Stands in for the "Input Mixer" and the "Metering Sources": counts the parameter messages it hears.
class cBenchObject : public cNetObject
{
public:
    explicit cBenchObject(const char* name)
        : cNetObject(name, 0x2800, false, false)
    {
    }
    // Runs before the base destructor, while the derived part that receives the messages still
    // exists.
    ~cBenchObject() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        // Parameter messages are counted and go no further. OK replies are dropped uncounted, and
        // the rest goes to the base class.
        if (message->mMethod >= PARAMETER_BASE)
        {
            ++mHeard;
            return;
        }
        if (message->mMethod != M_REPLY_OK)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}

    void SendLevels(const cNetObject& to, const std::vector<GAIN>& levels)
    {
        mControlMessage.SetLength(cAutoMicMixer::kLevelsLength);
        for (UWORD i = 0; i < levels.size(); ++i)
        {
            // Two bytes a level: levels[47] lies at offset 94 and levels[95] at 190. Negative
            // levels wrap in the cast, so -2560 travels as 62976.
            mControlMessage.SetUWORD(static_cast<UWORD>(levels[i]), static_cast<UWORD>(2 * i));
        }
        SendControlMessage(0, to.GetHandle(), cAutoMicMixer::P_LEVELS, cAutoMicMixer::kLevelsLength);
    }
    void SendByte(const cNetObject& to, UWORD method, UBYTE value)
    {
        mControlMessage.SetLength(1);
        mControlMessage.SetUBYTE(value, 0);
        SendControlMessage(0, to.GetHandle(), method, 1);
    }

    long mHeard = 0;
};

// Measures one mode from a fresh registry and rig: link the objects, switch the inputs on, set the
// mode, time the ticks, then take everything down again so that the next mode inherits nothing.
void Run(const char* label, UBYTE mode)
{
    CreateRegistry();
    {
        cEngineRig rig;
        if (!rig.OpenBoardLink())
        {
            std::fprintf(stderr, "the simulated board did not open\n");
            DestroyRegistry();
            return;
        }
        rig.OpenSRAM(true);
        auto inputMixer = std::make_unique<cBenchObject>("Input Mixer");
        auto metering = std::make_unique<cBenchObject>("Metering Sources");
        auto mixer = std::make_unique<cAutoMicMixer>(0xB00, rig.mSRAM.get());
        // The limit of 200 ticks keeps the program from hanging here should linking never end.
        for (int tick = 0; tick < 200 && GetSystemBuilder()->IsLinking(); ++tick)
        {
            PostActionTick();
            DrainMessages(kDrainLimit);
        }
        for (int n = 0; n < kInputs; ++n)
        {
            metering->SendByte(*mixer, static_cast<UWORD>(cAutoMicMixer::P_ON_BASE + n), 1);
        }
        metering->SendByte(*mixer, cAutoMicMixer::P_MODE, mode);
        // The comma drains before IsLinking is asked, so the switches and the mode sent above are
        // delivered before the first check.
        for (int tick = 0; tick < 200 && (DrainMessages(kDrainLimit), GetSystemBuilder()->IsLinking()); ++tick)
        {
            PostActionTick();
        }
        DrainMessages(kDrainLimit);
        rig.FlushDSP();

        // The fixed seed gives both modes the same sequence of talkers and levels, so their
        // figures can be compared.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(0, kInputs - 1);
        std::uniform_int_distribution<int> level(-60 * 256, -10 * 256);
        // Two runs of 48 entries: input n has its level at n and again at 48 + n, and starts at
        // the floor in both.
        std::vector<GAIN> levels(2 * kInputs, cAutoMicMixer::kLevelFloor);
        std::vector<double> times;
        times.reserve(kTicks);
        // Messages heard during linking and set-up are subtracted through this count.
        const long heardBefore = inputMixer->mHeard;
        for (int tick = 0; tick < kTicks; ++tick)
        {
            // Ticks 0 to 9 send one set of levels and tick 10 draws the next, which makes 500 sets
            // in 5000 ticks.
            if (tick % 10 == 0)
            {
                std::fill(levels.begin(), levels.end(), cAutoMicMixer::kLevelFloor);
                for (int talker = 0; talker < 6; ++talker)
                {
                    // An input may be drawn twice, and then the later level replaces the earlier,
                    // so a set has one to six talkers.
                    const int n = pick(random);
                    const GAIN value = static_cast<GAIN>(level(random));
                    levels[static_cast<size_t>(n)] = value;
                    levels[static_cast<size_t>(kInputs + n)] = value;
                }
            }
            metering->SendLevels(*mixer, levels);
            // Started after SendLevels returns, so writing the 96 levels is not part of the
            // figure.
            const Clock::time_point start = Clock::now();
            DrainMessages(kDrainLimit);
            times.push_back(BenchSupport::Microseconds(Clock::now() - start) / 1000.0);
            // Flushed outside the timed span, so its cost does not appear in the tick times.
            if (tick % 25 == 0)
            {
                rig.FlushDSP();
            }
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double t : times)
        {
            sum += t;
        }
        // The percentile's index is 5000 * 99 / 100 = 4950 in the ascending list, which leaves 50
        // values from there to the worst. Multiplying first keeps the integer division exact.
        std::printf("%s: %d ticks, mean %.4f ms, p99 %.4f ms, worst %.4f ms a tick; %.2f gain messages a tick "
                    "(goal under 0.2 ms)\n",
                    label, kTicks, sum / kTicks, sorted[static_cast<size_t>(kTicks * 99 / 100)], sorted.back(),
                    static_cast<double>(inputMixer->mHeard - heardBefore) / kTicks);
        // The mixer was given the raw pointer of rig.mSRAM, so it goes while the rig still stands.
        // The drain then delivers what the removals may have posted, before the board link closes.
        mixer.reset();
        metering.reset();
        inputMixer.reset();
        DrainMessages(kDrainLimit);
        rig.CloseBoardLink();
    }
    // The block has ended, so the rig is destroyed before the registry.
    DestroyRegistry();
}
} // namespace

int main()
{
    // The runs follow one another in one process, and the goal is only printed beside the figures:
    // the exit status does not depend on it.
    Run("NOM mode, 48 inputs", cAutoMicMixer::kModeNOM);
    Run("Gain sharing, 48 inputs", cAutoMicMixer::kModePelmic);
    return 0;
}

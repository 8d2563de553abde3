// The control surface against its simulated boards and the whole engine, in process, with the registry driven
// by hand:
// - the worst action tick: every fader moved by hand, every encoder turned, keys pressed and released, every
//   display line and lower line changed, on the compact and the wide console; the time of the boards'
//   exchange (ServiceUSB) and of the objects' tick that follows, worst and mean over the ticks;
// - stage 2 (strips and bank switchers for the first enquiry) and a mixer-configuration rebuild: the time
//   until the system builder has made every link and the bus is quiet, and the peak of waiting messages
//   against the 4999-message limit of an action tick.
// Each tick's time is taken on the wall clock and in the thread's processor time (its own work, whatever else
// the machine runs).
// Before the surfaces, the engine's own start-up runs to its end: its effects units load their programs on the
// effects clock (a mute, 120 ms, a clear, 80 ms, then the code image written in one tick), which is the engine's
// work, not the surface's; the worst of those ticks is printed on its own line.
// Goals: the worst surface tick under 5 ms of work; a rebuild settled within 1 s.
//
//   SurfaceBenchmark [ticks]        (default 500)

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruDisplayADriver.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/RegistryRouter.h"
#include "EngineBenchGround.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/MessagePump.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
typedef std::chrono::steady_clock tClock;

class cModel : public cOruSurfaceHardwareDiscoveryBase
{
public:
    explicit cModel(ULONG consoleId) { SetConsoleID(consoleId); }
};

double Milliseconds(tClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The processor time this thread has used, in milliseconds: a tick's own work, without the time the machine
// gave to other programs meanwhile.
double ThreadCPUMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Delivers one message at a time, keeping the peak of waiting messages.
void DrainCounting(unsigned long* peak)
{
    for (int i = 0; i < 10000000; ++i)
    {
        *peak = std::max<unsigned long>(*peak, GetRegistryRouter()->GetQueuedCount());
        if (GetRegistryRouter()->GetQueuedCount() == 0)
        {
            return;
        }
        DrainMessages(1);
    }
}

// Ticks until the builder has no link left and the bus is quiet; the number of ticks. As on the console, the
// engine's board is serviced before the surface's (its MIDI output goes out there).
int Settle(cMardoBox& engine, cOruSurface& surface, unsigned long* peak)
{
    int ticks = 0;
    do
    {
        engine.ServiceUSB();
        surface.ServiceUSB();
        PostActionTick();
        DrainCounting(peak);
        ++ticks;
    } while (GetSystemBuilder()->IsLinking() && ticks < 100000);
    return ticks;
}

bool AnyEffectsUnitLoading()
{
    for (UBYTE unit = 0; unit < cFXManagerNetObject::kUnits; ++unit)
    {
        if (cFXManagerNetObject::IsLoadingFlagSet(unit))
        {
            return true;
        }
    }
    return false;
}

// Ticks the engine alone until its effects units have loaded their programs (at least half a second of the
// effects clock, at most 10 s) and prints what those ticks cost.
void FinishEngineStartUp(cMardoBox& engine)
{
    const auto start = tClock::now();
    double worstCPU = 0;
    int ticks = 0;
    unsigned long peak = 0;
    while ((tClock::now() - start < std::chrono::milliseconds(500) || AnyEffectsUnitLoading()) &&
           tClock::now() - start < std::chrono::seconds(10))
    {
        engine.ServiceUSB();
        const double startCPU = ThreadCPUMilliseconds();
        PostActionTick();
        DrainCounting(&peak);
        worstCPU = std::max(worstCPU, ThreadCPUMilliseconds() - startCPU);
        ++ticks;
    }
    std::printf("engine start-up before the surfaces: %d ticks over %.0f ms until no effects unit was loading; its "
                "worst tick %.3f ms in processor time (the effects programs' loads: the engine's work)\n",
                ticks, Milliseconds(tClock::now() - start), worstCPU);
}

void Run(cMardoBox& engine, ULONG consoleId, int ticks)
{
    const cModel model(consoleId);
    cSimulatedSurfaceBoard processing;
    cSimulatedMotorBoard motor;
    processing.SetHardwareId(consoleId == 3 ? 'V' : 'U');
    cOruSurface surface([&model](cUSBManager*) { return std::make_unique<cModel>(model.GetConsoleID()); });
    const int strips = model.GetTotalNumberOfStrips();
    unsigned long peak = 0;
    Settle(engine, surface, &peak);

    peak = 0;
    const auto stage2Start = tClock::now();
    surface.InitialEnquiryComplete(sMixerConfigurationSettings(), sInputConfigurationSettings(), "");
    const int stage2Ticks = Settle(engine, surface, &peak);
    const double stage2 = Milliseconds(tClock::now() - stage2Start);
    const unsigned long stage2Peak = peak;

    peak = 0;
    const auto rebuildStart = tClock::now();
    surface.NewMixerConfiguration(sMixerConfigurationSettings());
    const int rebuildTicks = Settle(engine, surface, &peak);
    const double rebuild = Milliseconds(tClock::now() - rebuildStart);

    double worst = 0;
    double worstTickService = 0; // the exchange's part of the worst tick
    double total = 0;
    double totalService = 0;
    double worstService = 0;
    double worstCPU = 0;
    double worstCPUService = 0;
    std::vector<double> times;
    const auto& displays = surface.GetDisplays();
    char text[8];
    for (int t = 0; t < ticks; ++t)
    {
        for (int f = 0; f < strips; ++f)
        {
            motor.MoveFader(f, static_cast<std::uint8_t>((t * 7 + f * 13) & 0xFF));
        }
        for (int slot = 0; slot < 48; ++slot)
        {
            processing.TurnRotary(slot, (t & 1) ? 3 : -2);
        }
        if (t & 1)
        {
            processing.PressSwitch(1 + t % 6, 0x88);
        }
        else
        {
            processing.ReleaseSwitch(1 + t % 6, 0x88);
        }
        for (cOruDisplayADriver* display : displays)
        {
            for (UBYTE strip = 0; strip < 4; ++strip)
            {
                std::snprintf(text, sizeof text, "%05d", (t * 4 + strip) % 100000);
                display->SetText(strip, 0, text);
                display->SetText(strip, 1, text + 1);
                display->SetText(strip, 2, text + 2);
                display->SetLowerPan(strip, static_cast<UBYTE>((t + strip) % 15));
                display->SetIcon(strip, static_cast<UBYTE>(t % 6), (t & 2) != 0);
            }
        }
        // The engine's board exchange is not the surface's work.
        engine.ServiceUSB();
        const double startCPU = ThreadCPUMilliseconds();
        const auto start = tClock::now();
        surface.ServiceUSB();
        const auto serviced = tClock::now();
        const double servicedCPU = ThreadCPUMilliseconds();
        PostActionTick();
        DrainCounting(&peak);
        const double took = Milliseconds(tClock::now() - start);
        const double tookCPU = ThreadCPUMilliseconds() - startCPU;
        if (tookCPU > worstCPU)
        {
            worstCPU = tookCPU;
            worstCPUService = servicedCPU - startCPU;
        }
        const double service = Milliseconds(serviced - start);
        worstService = std::max(worstService, service);
        if (took > worst)
        {
            worst = took;
            worstTickService = service;
        }
        total += took;
        totalService += service;
        times.push_back(took);
    }
    std::printf("%s console, %d strips, %d ticks:\n", consoleId == 3 ? "wide" : "compact", strips, ticks);
    std::sort(times.begin(), times.end());
    std::printf("  worst surface tick %.3f ms, of which the boards' exchange %.3f ms (goal: under 5 ms); 99th "
                "percentile %.3f ms; mean %.3f ms, of which the exchange %.3f ms; worst exchange %.3f ms\n",
                worst, worstTickService, times[times.size() * 99 / 100], total / ticks, totalService / ticks,
                worstService);
    std::printf("  worst surface tick in processor time %.3f ms, of which the boards' exchange %.3f ms (the wall "
                "clock's figures above include the time the machine gave to other programs)\n",
                worstCPU, worstCPUService);
    std::printf("  stage 2 settled in %.1f ms over %d ticks, peak %lu waiting messages of 4999\n", stage2,
                stage2Ticks, stage2Peak);
    std::printf("  mixer-configuration rebuild settled in %.1f ms over %d ticks (goal: within 1 s), peak %lu of "
                "4999 during the rebuild and the ticks\n",
                rebuild, rebuildTicks, peak);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 500;
    auto ground = std::make_unique<EngineBench::cGround>();
    cUSBManager::SetReplyTimeoutMs(100);
    auto engine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
    if (engine->GetStatus() != cMardoBox::STATUS_STARTED)
    {
        std::printf("the engine did not start\n");
        return 1;
    }
    EngineBench::LinkEverything();
    // What the surface links to beside the engine, standing in for the parts not built here: the metering
    // repeater, the channel selector, the user profiles and the patch manager.
    cNetObject meteringRepeater("Metering Repeater", 0x460);
    cNetObject channelSelector("Channel Selector", 4349);
    cNetObject profiles("User Profile Manager", 10);
    cNetObject patchManager("Patch Manager", 1);
    FinishEngineStartUp(*engine);
    Run(*engine, cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact, ticks);
    Run(*engine, cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide, ticks);
    {
        cRegistryLocker lock;
        engine.reset();
    }
    ground.reset();
    return 0;
}

// A stage-box firmware update through the whole engine against the in-process board simulator: an older
// Velta1 box on link port 1 is discovered, updated with the 139672-byte image (8730 chunks of 16 bytes, each
// confirmed), restarts and is configured. The action ticks run back to back; each tick stands for 40 ms of
// the console's time. Printed: the ticks the transfer took (against the 80 s, 2000 ticks, the update may
// last), the wall time, and chunks per second of wall time.

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/IO/RivloMasterNodeDriver.h"
#include "EngineBenchGround.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using namespace EngineBench;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    auto ground = std::make_unique<cGround>();
    auto engine = StartLinkedConsoleEngine();
    if (!engine)
    {
        return 1;
    }
    cSimulatedStageBoxLink& link = ground->Board().StageBoxLink();
    link.SetPortUp(1, true);
    cSimulatedStageBoxLink::sStageBox box;
    box.mMAC = {0x51, 0x22, 0x33, 0x44, 0xC1, 0x00};
    box.mBoardId = 0;
    box.mVersionMinor = 40;
    const int index = link.AddBox(box);
    cRivloMasterNodeDriver* driver = engine->GetLinkMaster();

    const Clock::time_point start = Clock::now();
    int ticks = 0;
    int transferTicks = -1;
    for (; ticks < 4000; ++ticks)
    {
        engine->ServiceUSB();
        GetRegistryRouter()->DispatchMessages();
        const cSimulatedStageBoxLink::sStageBox seen = link.Box(index);
        if (transferTicks < 0 && seen.mEndMessages > 0)
        {
            transferTicks = ticks;
        }
        if (seen.mVersionMinor == 41 && !seen.mConfigOrder.empty() && driver->GetDevice(0).mPresent)
        {
            break;
        }
    }
    const double wall = Milliseconds(Clock::now() - start);
    const size_t chunks = link.Box(index).mChunks.size();
    std::printf("chunks sent and confirmed           %zu\n", chunks);
    std::printf("ticks to the end message            %d (%.1f s of console time; limit 2000 ticks, 80 s)\n",
                transferTicks, transferTicks * 0.04);
    std::printf("ticks until configured again        %d\n", ticks);
    std::printf("wall time                           %.1f ms, %.0f chunks per second\n", wall,
                wall > 0 ? chunks * 1000.0 / wall : 0.0);
    engine.reset();
    ground.reset();
    return transferTicks >= 0 && transferTicks < 2000 ? 0 : 1;
}

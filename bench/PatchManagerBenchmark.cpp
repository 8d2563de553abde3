// The scene manager in the whole engine against the in-process board simulator: a store of a full scene
// (every scene object of the engine asked for its status and the scene file written) and a recall of it down
// to the last DSP word on the board (every stored status sent back, then the board's driver table run once,
// which empties the DSP command rings). Printed: the times, the scene's size and number of entries, and the
// peak number of messages queued in the router's pool during each.
//
// Goals: a store under 200 ms, a recall to the last DSP word under 200 ms, a queue peak far below the 50000
// small messages of the pool.

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "EngineBenchGround.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using namespace EngineBench;

constexpr int kRounds = 20;

// Messages delivered by the last DispatchAll.
ULONG gDelivered = 0;

// Delivers one message at a time until none is queued; the largest number queued meanwhile.
ULONG DispatchAll()
{
    cRegistryRouter* router = GetRegistryRouter();
    ULONG peak = router->GetQueuedCount();
    gDelivered = 0;
    while (router->DispatchOneMessage())
    {
        ++gDelivered;
        peak = std::max(peak, router->GetQueuedCount());
    }
    return peak;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    auto ground = std::make_unique<cGround>();

    auto engine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
    if (engine->GetStatus() != cMardoBox::STATUS_STARTED)
    {
        std::printf("the engine did not start: status %d\n", static_cast<int>(engine->GetStatus()));
        return 1;
    }
    LinkEverything();
    cOruPatchManager& manager = *engine->GetPatchManager();
    auto requester = std::make_unique<cSceneRequester>();
    DispatchAll();

    std::vector<double> stores;
    std::vector<double> recalls;
    ULONG storePeak = 0;
    ULONG recallPeak = 0;
    ULONG storeMessages = 0;
    ULONG recallMessages = 0;
    // Both scenes exist before the first measured recall.
    requester->Request(manager.GetHandle(), cPatchManager::M_STORE, 2);
    DispatchAll();
    for (int round = 0; round < kRounds; ++round)
    {
        const UWORD scene = static_cast<UWORD>(1 + round % 2);
        const Clock::time_point storing = Clock::now();
        requester->Request(manager.GetHandle(), cPatchManager::M_STORE, scene);
        storePeak = std::max(storePeak, DispatchAll());
        storeMessages = gDelivered;
        stores.push_back(Milliseconds(Clock::now() - storing));

        const Clock::time_point recalling = Clock::now();
        // The other scene, stored in the round before (read from its file with its recall filter).
        requester->Request(manager.GetHandle(), cPatchManager::P_CURRENT_SCENE, static_cast<UWORD>(3 - scene));
        recallPeak = std::max(recallPeak, DispatchAll());
        recallMessages = gDelivered;
        engine->GetUSBManager()->USBStart();
        recalls.push_back(Milliseconds(Clock::now() - recalling));
    }
    ULONG entries = 0;
    sPatchEntry entry;
    for (ULONG position = 0; manager.GetBuffer().ReadEntry(position, entry); position = entry.mNext)
    {
        ++entries;
    }
    std::printf("Scene store and recall in the whole engine, %d rounds (board simulator in-process)\n", kRounds);
    PrintSeries("store of a full scene", stores);
    PrintSeries("recall to the last DSP word", recalls);
    std::printf("%-34s %8u bytes, %u entries\n", "scene data", static_cast<unsigned>(manager.GetBuffer().GetLength()),
                static_cast<unsigned>(entries));
    std::printf("%-34s store %u, recall %u messages\n", "queued messages, peak", static_cast<unsigned>(storePeak),
                static_cast<unsigned>(recallPeak));
    std::printf("%-34s store %u, recall %u\n", "messages delivered", static_cast<unsigned>(storeMessages),
                static_cast<unsigned>(recallMessages));
    std::printf("%-34s %d (of %d)\n", "store replies", requester->mReplies, kRounds + 1);
    requester.reset();
    {
        cRegistryLocker lock;
        engine.reset();
    }
    GetRegistryRouter()->DispatchMessages();
    ground.reset();
    return 0;
}

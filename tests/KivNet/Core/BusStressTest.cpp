/*
 * Puts the message bus under load from several sides at once. Four threads post random messages to
 * handles taken from a shared table, a cSyscallThread delivers them, and the main thread keeps
 * replacing and linking the relays behind those handles. The order at the end matters: the posters
 * are joined, the relays destroyed under the registry lock and the dispatcher stopped before the
 * rest of the queue is drained and checked to be empty.
 */
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/RouterFixture.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
using cBusStressTest = cRouterFixture;

// Raised during delivery and polled by the main thread. Relaxed order is enough because it is a
// plain count that guards no other data.
std::atomic<long> gDelivered{0};

// Counts deliveries and passes every parameter change on to its listeners.
class cRelay : public cNetObject
{
public:
    explicit cRelay(const std::string& name)
        : cNetObject(name.c_str(), 2, false, false)
    {
    }
    // Leaves the registry while the object is still a whole cRelay. Once this body has ended, a
    // virtual call would reach the base class's EntrypointMessage instead.
    ~cRelay() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod >= PARAMETER_BASE)
        {
            gDelivered.fetch_add(1, std::memory_order_relaxed);
            // The test links PARAMETER_BASE to PARAMETER_BASE + 1, and only the former is passed
            // on. A relayed message therefore stops after one hop, even when two relays are linked
            // to each other.
            if (message->mMethod == PARAMETER_BASE)
            {
                InformListeners(message);
            }
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
};
} // namespace

// Several threads post while the main thread creates, links and deletes objects and the dispatch thread
// delivers; nothing may crash, race or be delivered to a destroyed object.
TEST_F(cBusStressTest, PostersObjectChurnAndDispatchTogether)
{
    cSyscallThread dispatcher;
    dispatcher.Start();
    std::atomic<bool> stop{false};
    std::atomic<long> posted{0};
    constexpr size_t kObjects = 40;
    // Atomic because the posters read while the main thread writes. A handle may go stale between
    // a poster's read and the delivery, which is one of the cases this test is after.
    std::atomic<UWORD> handles[kObjects];
    for (std::atomic<UWORD>& handle : handles)
    {
        handle.store(INVALID_HANDLE);
    }

    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
    {
        posters.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            cKivNetMessage message;
            message.mConnectionId = 0;
            message.SetLength(4);
            while (!stop.load())
            {
                message.mDestination = handles[random() % kObjects].load(std::memory_order_relaxed);
                message.mMethod = static_cast<UWORD>(PARAMETER_BASE + random() % 2);
                message.SetULONG(random(), 0);
                PostNetMessage(&message);
                posted.fetch_add(1, std::memory_order_relaxed);
                // Eases off when delivery falls behind. This is no hard limit: after the yield the
                // thread posts again.
                if (GetMessageBufferCount() > 20000)
                {
                    std::this_thread::yield();
                }
            }
        });
    }

    std::vector<std::unique_ptr<cRelay>> objects(kObjects);
    std::mt19937 random(99);
    for (int round = 0; round < 3000; ++round)
    {
        const size_t slot = random() % objects.size();
        {
            // Held from the old relay's end until the new handle is stored, so no delivery runs in
            // the middle of the swap.
            cRegistryLocker lock;
            objects[slot].reset();
            objects[slot] = std::make_unique<cRelay>("relay " + std::to_string(round));
            handles[slot].store(objects[slot]->GetHandle(), std::memory_order_relaxed);
        }
        // Gives the other threads a turn: 188 pauses over the 3000 rounds.
        if (round % 16 == 0)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const size_t other = random() % objects.size();
        // Slots are filled at random, so early on the other one may still be empty.
        if (objects[other] && other != slot)
        {
            AddParameterLink(objects[slot]->GetName(), PARAMETER_BASE, objects[other]->GetName(), PARAMETER_BASE + 1,
                             false, false, false);
        }
    }
    // Let traffic reach the surviving objects before the posters stop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gDelivered.load() < 10000 && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop.store(true);
    // The threads use stop, posted and handles by reference, so they must end before this function
    // does.
    for (std::thread& poster : posters)
    {
        poster.join();
    }
    {
        cRegistryLocker lock;
        objects.clear();
    }
    dispatcher.Stop();
    // Drain has to take out what the posters left behind, although no relay is there to receive
    // it.
    Router()->SetDispatchEnabled(true);
    Drain();
    EXPECT_GT(posted.load(), 0);
    EXPECT_GT(gDelivered.load(), 0);
    EXPECT_EQ(GetMessageBufferCount(), 0);
}

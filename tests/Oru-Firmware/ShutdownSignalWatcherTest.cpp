/*
 * Raises real SIGINT and SIGTERM in the test process while a watcher lives, and checks that a
 * single request comes out once the event loop runs. The handlers are read before and after the
 * watcher's life to see that they are restored.
 */
#include "Oru-Firmware/ShutdownSignalWatcher.h"
#include "kit/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
void (*CurrentHandler(int signalNumber))(int)
{
    struct sigaction current = {};
    // A null new action makes sigaction report the current one without changing it.
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}
} // namespace

// The signals become one request on the event loop; the rest are taken and ignored, and the former actions
// come back with the watcher's end.
TEST(ShutdownSignalWatcherTest, TheFirstSignalIsOneRequestAndTheFormerActionsComeBack)
{
    void (*interruptBefore)(int) = CurrentHandler(SIGINT);
    void (*terminateBefore)(int) = CurrentHandler(SIGTERM);
    std::vector<int> requests;
    {
        auto watcher = std::make_unique<cShutdownSignalWatcher>();
        ASSERT_TRUE(watcher->IsWatching());
        QObject::connect(watcher.get(), &cShutdownSignalWatcher::ShutdownRequested,
                         [&](int signalNumber) { requests.push_back(signalNumber); });
        EXPECT_FALSE(cShutdownSignalWatcher().IsWatching()) << "one watcher per process";

        raise(SIGTERM);
        EXPECT_TRUE(requests.empty()) << "nothing happens inside the signal handler";
        EXPECT_TRUE(WaitUntil([&] { return !requests.empty(); }, 2000));
        raise(SIGINT);
        raise(SIGTERM);
        // Never true, so this waits the full 200 ms and gives a second request time to show.
        WaitUntil([] { return false; }, 200);
    }
    EXPECT_EQ(std::vector<int>{SIGTERM}, requests);
    EXPECT_EQ(interruptBefore, CurrentHandler(SIGINT));
    EXPECT_EQ(terminateBefore, CurrentHandler(SIGTERM));
}

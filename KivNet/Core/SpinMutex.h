#pragma once

#include <atomic>
#include <thread>

// A small mutex for very short critical sections shared by many threads (queueing a message): it spins
// briefly and then yields instead of sleeping in the kernel. Not recursive.
class cSpinMutex
{
public:
    void lock()
    {
        for (int spins = 0;; ++spins)
        {
            if (!mLocked.load(std::memory_order_relaxed) && !mLocked.exchange(true, std::memory_order_acquire))
            {
                return;
            }
            if (spins > 64)
            {
                std::this_thread::yield();
            }
        }
    }
    bool try_lock() { return !mLocked.load(std::memory_order_relaxed) && !mLocked.exchange(true, std::memory_order_acquire); }
    void unlock() { mLocked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> mLocked{false};
};

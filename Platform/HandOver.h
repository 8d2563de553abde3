#pragma once

#include <atomic>

// A hand-over point between threads for work that Qt carries over with its own synchronisation (a queued
// signal, a posted event, QThread::quit()). The sending thread calls Release() just before it posts; the
// receiving thread calls Acquire() when the posted work runs. Everything the sender did before Release() then
// happens before what the receiver does after Acquire(), by the atomic's own release and acquire, which the
// thread checker sees (it does not see Qt's locks, as Qt is not built with it).
class cHandOver
{
public:
    void Release() { mCount.fetch_add(1, std::memory_order_release); }
    void Acquire() const { (void)mCount.load(std::memory_order_acquire); }

private:
    std::atomic<unsigned> mCount{0};
};

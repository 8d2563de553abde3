#pragma once

#include <pthread.h>

// A recursive mutex whose holder inherits the priority of the highest thread waiting for it. The action tick's
// thread runs at a raised priority and takes the board managers' mutexes in every tick; a thread of ordinary
// priority that holds one (a driver's exchange from the dispatch thread) would otherwise keep the tick waiting
// for as long as the machine's other programs keep that thread off a core. Locks as std::recursive_mutex does
// (std::lock_guard and std::unique_lock take it).
class cInheritingRecursiveMutex
{
public:
    cInheritingRecursiveMutex();
    ~cInheritingRecursiveMutex();
    cInheritingRecursiveMutex(const cInheritingRecursiveMutex&) = delete;
    cInheritingRecursiveMutex& operator=(const cInheritingRecursiveMutex&) = delete;

    void lock();
    bool try_lock();
    void unlock();

    // Whether the system gave the mutex priority inheritance (it falls back to a plain recursive mutex).
    bool InheritsPriority() const { return mInherits; }

private:
    pthread_mutex_t mMutex;
    bool mInherits = false;
};

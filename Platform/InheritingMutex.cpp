/*
 * Builds a recursive pthread mutex with priority inheritance, or without it when the system
 * refuses; the constructor leaves either a usable mutex or an aborted process, so the locking
 * calls don't check for one.
 */
#include "Platform/InheritingMutex.h"

#include <cstdio>
#include <cstdlib>

cInheritingRecursiveMutex::cInheritingRecursiveMutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    // A refused protocol skips the init, so the fallback below never initialises a mutex that
    // already exists.
    mInherits = pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0 &&
                pthread_mutex_init(&mMutex, &attributes) == 0;
    if (!mInherits)
    {
        // The attributes still carry the recursive type; only the protocol has to go back.
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_NONE);
        if (pthread_mutex_init(&mMutex, &attributes) != 0)
        {
            // Without a mutex the boards cannot be shared safely: nothing sensible can go on.
            std::fprintf(stderr, "cInheritingRecursiveMutex: no mutex could be made\n");
            std::abort();
        }
    }
    pthread_mutexattr_destroy(&attributes);
}

cInheritingRecursiveMutex::~cInheritingRecursiveMutex()
{
    pthread_mutex_destroy(&mMutex);
}

void cInheritingRecursiveMutex::lock()
{
    pthread_mutex_lock(&mMutex);
}

bool cInheritingRecursiveMutex::try_lock()
{
    return pthread_mutex_trylock(&mMutex) == 0;
}

void cInheritingRecursiveMutex::unlock()
{
    pthread_mutex_unlock(&mMutex);
}

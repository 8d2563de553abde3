#pragma once

#include <cstdint>

// The kernel's description of a thread's scheduling, as sched_setattr takes it and sched_getattr fills it, in its
// first published size. In the ordinary class the runtime is the length of the thread's turn.
struct sSchedulingAttributes
{
    uint32_t mSize;
    uint32_t mPolicy;
    uint64_t mFlags;
    int32_t mNice;
    uint32_t mPriority;
    uint64_t mRuntime;
    uint64_t mDeadline;
    uint64_t mPeriod;
};

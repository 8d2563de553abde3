#include "KivNet/Core/AsymmetricFence.h"

#include <atomic>

#if defined(__linux__) && !defined(__SANITIZE_THREAD__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#define ORU_HAS_MEMBARRIER 1
#endif

namespace
{
// Without the system's call both sides pass a sequentially consistent read-modify-write of this word: a full
// barrier on the processor, and one that the language's memory model (and the thread checker) sees as ordering
// the two sides.
std::atomic<unsigned> gFenceWord{0};

void FullFence()
{
    gFenceWord.fetch_add(0, std::memory_order_seq_cst);
}

bool RegisterHeavyFence()
{
#ifdef ORU_HAS_MEMBARRIER
    const long commands = syscall(__NR_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    return commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 &&
           syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}

bool HeavyFenceAvailable()
{
    static const bool available = RegisterHeavyFence();
    return available;
}
} // namespace

void LightFence()
{
    if (HeavyFenceAvailable())
    {
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    else
    {
        FullFence();
    }
}

void HeavyFence()
{
#ifdef ORU_HAS_MEMBARRIER
    if (HeavyFenceAvailable() && syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0)
    {
        return;
    }
#endif
    FullFence();
}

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
        std::atomic_thread_fence(std::memory_order_seq_cst);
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
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

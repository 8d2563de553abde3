#pragma once

#include <atomic>

// One short pause of a spinning thread: on x86 the pause instruction, which lets the other hardware thread of
// the core run and saves the pipeline flush when the awaited word changes; elsewhere a compiler fence, so that
// the loop around it still reads memory afresh.
inline void CpuPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
}

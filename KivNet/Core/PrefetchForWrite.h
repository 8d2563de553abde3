#pragma once

// Asks for a cache line that this thread is about to write, in the state that lets it write at once. A message
// recycled on another thread has its line there; a plain prefetch would bring it shared, and the first store would
// still wait for the other core to give it up. On x86-64 this is PREFETCHW, which processors without it execute
// as a no-op; the compiler's own write prefetch emits a read prefetch unless the whole build targets that
// instruction.
inline void PrefetchForWrite(const void* address)
{
#if defined(__x86_64__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 1);
#endif
}

#pragma once

// A pair of fences for a hand-over in which one side runs very often (a thread that posts a message) and the
// other seldom (the dispatch thread about to sleep): the light fence costs the frequent side no more than a
// compiler barrier, and the heavy fence makes every other running thread of the program pass a full memory
// barrier (the system's membarrier call), so that a store before a light fence and a load after it, on one
// side, and a store before a heavy fence and a load after it, on the other, always let one side see the other's
// store. Where the system lacks the call (and under the thread checker), both fences are full barriers.
void LightFence();
void HeavyFence();

#pragma once

// Drives the registry by hand, without the dispatch and action-tick threads, for tests and fuzz targets.

// Delivers queued messages until none is left; false when limit deliveries did not empty the buffer.
bool DrainMessages(int limit);

// Posts one action tick to the registry as the action-tick thread does; draining delivers it (and its tock).
void PostActionTick();

// Makes the bus remember nothing of what ran on it, for the next run of a fuzz target: a system builder with links
// still pending cannot be emptied, so then the registry is made again; the builder's seek cache is cleared.
void ForgetLinks();

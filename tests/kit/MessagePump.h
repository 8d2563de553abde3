#pragma once

// Drives the registry by hand, without the dispatch and action-tick threads, for tests and fuzz targets.

// Delivers queued messages until none is left; false when limit deliveries did not empty the buffer.
bool DrainMessages(int limit);

// Posts one action tick to the registry as the action-tick thread does; draining delivers it (and its tock).
void PostActionTick();

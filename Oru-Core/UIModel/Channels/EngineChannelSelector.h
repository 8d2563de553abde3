#pragma once

class cChannelSelector;
class cMardoBox;

// The "Channel Selector" of this unit's engine: built from the engine's mixer and input configurations, its
// channel mapper, its pre-amp option manager and its battery-backed memory, and attached to the device
// manager so that it follows the reconfigurations. The application builds it when the first enquiry is
// complete (on the dispatch thread, under the registry lock) and destroys it before the engine.
// Null (with an error logged) without an engine or a device manager.
cChannelSelector* CreateEngineChannelSelector(cMardoBox* engine);
// Detaches the selector from the device manager and deletes it; nothing for null.
void DestroyEngineChannelSelector(cMardoBox* engine, cChannelSelector* selector);

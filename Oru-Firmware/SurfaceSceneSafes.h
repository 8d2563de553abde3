#pragma once

#include "Common/Audio/Scenes/SceneSafeReceiver.h"

class cOruSurface;

// The control surface as the scene-safe and recall-filter managers of the engine reach it: each record they
// hand on goes to the surface's setter of the same name (its soft keys, its MIDI strips and the strip
// assignments of its three banks). The surface knows nothing of the engine's records, so the application,
// which sees both, joins them here. Called on the dispatch thread under the registry lock; the surface must
// outlive it.
class cSurfaceSceneSafes : public cSceneSafeSurfaceReceiver
{
public:
    explicit cSurfaceSceneSafes(cOruSurface& surface);

    void SetUserKeySceneSafe(UBYTE key, bool flag) override;
    void SetUserKeyRecallFilter(UBYTE key, bool flag) override;
    void SetStripAssignsSceneSafe(const sOtherSafes& record) override;
    void SetStripAssignsRecallFilter(const sOtherSafes& record) override;
    void SetMIDIStripSceneSafe(UBYTE strip, const sMIDIStripSafes& record) override;
    void SetMIDIStripRecallFilter(UBYTE strip, const sMIDIStripSafes& record) override;
    // The console model's user soft keys: 10 compact, 14 wide.
    UBYTE GetNumberOfUserSwitches() const override;

private:
    cOruSurface& mSurface;
};

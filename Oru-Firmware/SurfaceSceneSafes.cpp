/*
 * Passes scene-safe and recall-filter settings straight to the surface in the form its setters
 * take: a bool becomes 1 or 0, and a record is reduced to its mFlags. No setting is kept here, so
 * a repeated call simply reaches the surface again.
 */
#include "Oru-Firmware/SurfaceSceneSafes.h"

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/OruSurface.h"

cSurfaceSceneSafes::cSurfaceSceneSafes(cOruSurface& surface)
    : mSurface(surface)
{
}

void cSurfaceSceneSafes::SetUserKeySceneSafe(UBYTE key, bool flag)
{
    mSurface.SetUserKeySceneSafe(key, flag ? 1 : 0);
}

void cSurfaceSceneSafes::SetUserKeyRecallFilter(UBYTE key, bool flag)
{
    mSurface.SetUserKeyRecallFilter(key, flag ? 1 : 0);
}

void cSurfaceSceneSafes::SetStripAssignsSceneSafe(const sOtherSafes& record)
{
    mSurface.SetStripAssignsSceneSafe(record.mFlags);
}

void cSurfaceSceneSafes::SetStripAssignsRecallFilter(const sOtherSafes& record)
{
    mSurface.SetStripAssignsRecallFilter(record.mFlags);
}

void cSurfaceSceneSafes::SetMIDIStripSceneSafe(UBYTE strip, const sMIDIStripSafes& record)
{
    mSurface.SetMIDIStripSceneSafe(strip, record.mFlags);
}

void cSurfaceSceneSafes::SetMIDIStripRecallFilter(UBYTE strip, const sMIDIStripSafes& record)
{
    mSurface.SetMIDIStripRecallFilter(strip, record.mFlags);
}

UBYTE cSurfaceSceneSafes::GetNumberOfUserSwitches() const
{
    // Hardware discovery may be null; the count is then 0, so the caller sees a surface without
    // user switches.
    const cOruSurfaceHardwareDiscoveryBase* discovery = mSurface.GetHardwareDiscovery();
    return discovery ? discovery->GetNumberOfUserSwitches() : 0;
}

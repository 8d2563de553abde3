#pragma once

#include "Common/Shared/Discovery/SurfaceChannelMapper.h"
#include "Common/Surface/ProcessingSurfaceVisibility.h"

// What the strips ask of the surface's side of the patch-bay mirror: the source of an input (kind 0) or a mix
// (kind 2), the first output of a table that a source feeds (-1: none), and the pre-amp facts. The surface's
// channel mapper implements it; the strips hold only this, since the mapper itself drives the strips when the
// patching changes. Dispatch thread.
class IcPatchSourceMirror : public IcProcessingSourceQuery
{
public:
    virtual void GetSource(UBYTE kind, UBYTE number, UBYTE& type, UBYTE& source) const = 0;
    virtual int FindOutput(ePatchEvent table, UBYTE type, UBYTE source) const = 0;
};

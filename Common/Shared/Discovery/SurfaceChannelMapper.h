#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"

#include <memory>

class cStageBoxDiscoveryObjectBase;

// Which table of a patch-bay mirror a change came from.
enum ePatchEvent : UBYTE
{
    PATCH_EVENT_INPUT_SOURCES = 0,
    PATCH_EVENT_INPUT_INSERT_RETURNS = 1,
    PATCH_EVENT_LOCAL_OUTPUTS = 2,
    PATCH_EVENT_MIX_INSERT_RETURNS = 3,
    PATCH_EVENT_MIX_EXTERNAL_INPUTS = 4,
    PATCH_EVENT_RIVLO_OUTPUTS = 5,
    PATCH_EVENT_IO_PORT_OUTPUTS = 6,
};

// Told of the patching a mirror of a unit's patch bay sees: every entry that changes, once before and once
// after it is stored, and every whole table that arrived. Called on the message-dispatch thread.
class cPatchEventReceiver
{
public:
    virtual ~cPatchEventReceiver() = default;
    virtual void PatchSourceChanging(ePatchEvent event, UBYTE index, eChannelStripType stripType, bool before) = 0;
    virtual void PatchTableReceived(ePatchEvent event) = 0;
};

// The control surface's view of the engine unit's patch-bay mirror, which lives with the engine's routing: the
// surface asks it about sources (kind 0 an input channel, 2 a mix) and hears of patch changes through a
// receiver. The application installs the maker; without one the surface goes without a mirror.
class cSurfaceChannelMapper
{
public:
    virtual ~cSurfaceChannelMapper() = default;
    virtual bool KindHasPreAmpSource(UBYTE kind, UBYTE number) const = 0;
    virtual bool KindHasSource(UBYTE kind, UBYTE number) const = 0;
    // The source patched to (kind, number), as its source type and number; false for a kind without one.
    virtual bool GetKindSource(UBYTE kind, UBYTE number, UBYTE& sourceType, UBYTE& sourceNumber) const = 0;
    // Null: nobody is told any more.
    virtual void SetPatchEventReceiver(cPatchEventReceiver* receiver) = 0;

    // The output tables, for the labels of the mixes patched to them: the source (type and number) feeding
    // output `index` of table 0 (the 64 stage-box link outputs) or table 1 (the 24 local outputs); false
    // past a table's end or for a mirror without the tables.
    static constexpr UBYTE kLinkOutputTable = 0;
    static constexpr UBYTE kLocalOutputTable = 1;
    virtual bool GetOutputSource(UBYTE table, UBYTE index, UBYTE* type, UBYTE* number) const
    {
        (void)table;
        (void)index;
        (void)type;
        (void)number;
        return false;
    }

    // The first entry of an output table (the local outputs or the Rivlo outputs) fed by a source, -1 for none.
    virtual int FindOutput(ePatchEvent table, UBYTE type, UBYTE source) const
    {
        (void)table;
        (void)type;
        (void)source;
        return -1;
    }
};

using tSurfaceChannelMapperMaker = std::unique_ptr<cSurfaceChannelMapper> (*)(const char* name,
                                                                              const cStageBoxDiscoveryObjectBase* unit);
void SetSurfaceChannelMapperMaker(tSurfaceChannelMapperMaker maker);
// Null when no maker is installed.
std::unique_ptr<cSurfaceChannelMapper> MakeSurfaceChannelMapper(const char* name,
                                                                const cStageBoxDiscoveryObjectBase* unit);

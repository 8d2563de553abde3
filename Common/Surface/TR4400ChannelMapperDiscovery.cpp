/*
 * Passes the patch changes seen by an owned source mirror on to the strip factory and the channel
 * selector, and answers questions about sources from the same mirror. The before flag splits a
 * change into two calls: the factory gets both, the selector just the second. A whole received
 * table instead makes the factory refresh its input or mix strips. A missing mirror, manager,
 * factory, selector or option source is tolerated by skipping the step or giving a fixed answer.
 */
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"

#include "Common/Surface/ChannelSelectorLite.h"
#include "Common/Surface/PreAmpOptionDiscovery.h"
#include "Common/Surface/StripHost.h"
#include "Common/Surface/SurfaceChannels.h"
#include "KivNet/Core/LogRoutines.h"

cTR4400ChannelMapperDiscovery::cTR4400ChannelMapperDiscovery(const char* name, const cStageBoxDiscoveryObjectBase* unit,
                                                             cStripHost* manager)
    : mMapper(MakeSurfaceChannelMapper(name, unit))
    , mManager(manager)
{
    if (mMapper)
    {
        mMapper->SetPatchEventReceiver(this);
    }
    // The mix strips label themselves with the outputs the mirror sees their mixes patched to.
    if (cSurfaceChannels* factory = mManager ? mManager->GetStripFactory() : nullptr)
    {
        factory->SetPatchMirror(mMapper.get());
    }
}

cTR4400ChannelMapperDiscovery::~cTR4400ChannelMapperDiscovery()
{
    // The mirror outlives this body, because members are destroyed after it, so the pointers
    // leading into and out of it are cleared first; otherwise the factory would keep the address
    // of a destroyed mirror.
    if (mMapper)
    {
        mMapper->SetPatchEventReceiver(nullptr);
    }
    if (cSurfaceChannels* factory = mManager ? mManager->GetStripFactory() : nullptr)
    {
        factory->SetPatchMirror(nullptr);
    }
}

void cTR4400ChannelMapperDiscovery::PatchSourceChanging(ePatchEvent event, UBYTE index, eChannelStripType stripType,
                                                        bool before)
{
    if (event > PATCH_EVENT_IO_PORT_OUTPUTS)
    {
        if (before)
        {
            LOG_ERROR("Unknown patching event!");
        }
        else
        {
            LOG_ERROR("Unknown patching event! Event = %d", event);
        }
        return;
    }
    cSurfaceChannels* factory = mManager ? mManager->GetStripFactory() : nullptr;
    if (event == PATCH_EVENT_INPUT_SOURCES)
    {
        if (factory)
        {
            factory->InputSourceChanging(index, before);
        }
        if (!before && mSelector)
        {
            mSelector->InputChanged(index);
        }
    }
    else if (event == PATCH_EVENT_MIX_EXTERNAL_INPUTS)
    {
        MixSourceChanging(index, stripType, before);
    }
}

void cTR4400ChannelMapperDiscovery::MixSourceChanging(UBYTE index, eChannelStripType type, bool before)
{
    if (!mManager)
    {
        return;
    }
    const sMixerConfigurationSettings& mixer = mManager->GetMixerConfiguration();
    UBYTE number = index;
    // The mains' table: entry 0 is the left/right main (its first channel), entry 2 the mono or centre main.
    if (type == STRIP_MONO_MAIN && index != 2)
    {
        if (index != 0)
        {
            return;
        }
        // The number stays 0 here, so entry 0 is looked up as stereo main 0, while entry 2 keeps
        // both its type and the number 2. Entry 1 has already returned, since the call for entry 0
        // covers both channels of the main.
        type = STRIP_STEREO_MAIN;
    }
    if (!mixer.DoesMixChannelExist(type, number))
    {
        return;
    }
    const UBYTE m = mixer.GetNumberOfMixChannel(type, number);
    const bool stereo = IsStereoMixStripType(type);
    cSurfaceChannels* factory = mManager->GetStripFactory();
    factory->MixSourceChanging(m, before);
    // A stereo mix occupies two consecutive mix channels: if the lookup gives 8, the factory is
    // told of 8 and 9, in the before call and in the after call alike.
    if (stereo)
    {
        factory->MixSourceChanging(static_cast<UBYTE>(m + 1), before);
    }
    if (!before && mSelector)
    {
        mSelector->MixOutputsChanged();
    }
}

void cTR4400ChannelMapperDiscovery::PatchTableReceived(ePatchEvent event)
{
    cSurfaceChannels* factory = mManager ? mManager->GetStripFactory() : nullptr;
    if (!factory)
    {
        return;
    }
    if (event == PATCH_EVENT_INPUT_SOURCES)
    {
        factory->InputSourcesChanged();
    }
    else if (event == PATCH_EVENT_LOCAL_OUTPUTS || event == PATCH_EVENT_RIVLO_OUTPUTS)
    {
        factory->MixSourcesChanged();
    }
}

bool cTR4400ChannelMapperDiscovery::HasPreAmpSource(UBYTE kind, UBYTE number) const
{
    return mMapper && mMapper->KindHasPreAmpSource(kind, number);
}

bool cTR4400ChannelMapperDiscovery::HasSource(UBYTE kind, UBYTE number) const
{
    return mMapper && mMapper->KindHasSource(kind, number);
}

UBYTE cTR4400ChannelMapperDiscovery::GetPreAmpOption(UBYTE input) const
{
    return mOptions ? mOptions->GetPreAmpOption(input) : 0;
}

void cTR4400ChannelMapperDiscovery::GetSource(UBYTE kind, UBYTE number, UBYTE& type, UBYTE& source) const
{
    // The fixed pair is also written when the mirror exists but cannot name a source, so a failed
    // lookup never leaves the caller's variables as they were.
    if (!mMapper || !mMapper->GetKindSource(kind, number, type, source))
    {
        type = 16;
        source = 0;
    }
}

int cTR4400ChannelMapperDiscovery::FindOutput(ePatchEvent table, UBYTE type, UBYTE source) const
{
    return mMapper ? mMapper->FindOutput(table, type, source) : -1;
}

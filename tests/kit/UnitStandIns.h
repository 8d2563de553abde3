#pragma once

// Header only: tests that include it link CommonShared.

#include "Common/Shared/Discovery/StageBoxDiscoveryObjectBase.h"
#include "kit/BytesObject.h"

// The objects of a unit that a stage-box discovery object links its settings to once the engine is ready:
// "Channel Mapper" with its talkback and signal-generator assignment flags (all clear) and "MIDI Manager"
// with its MIDI channel (0), as byte stand-ins a test can read and change.
struct sUnitStandIns
{
    sUnitStandIns()
    {
        for (UWORD i = 0; i < cStageBoxDiscoveryObjectBase::kNumberOfAssignmentFlags; ++i)
        {
            mChannelMapper.PresetBytes(cStageBoxDiscoveryObjectBase::kChannelMapperTalkbackFlag + i, {0});
            mChannelMapper.PresetBytes(cStageBoxDiscoveryObjectBase::kChannelMapperSignalGeneratorFlag + i, {0});
        }
        mMIDIManager.PresetBytes(cStageBoxDiscoveryObjectBase::kMIDIManagerChannel, {0});
    }

    cBytesObject mChannelMapper{cStageBoxDiscoveryObjectBase::kChannelMapperName, 0x63};
    cBytesObject mMIDIManager{cStageBoxDiscoveryObjectBase::kMIDIManagerName, 2};
};

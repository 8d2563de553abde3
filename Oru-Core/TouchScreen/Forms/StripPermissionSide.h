#pragma once

#include "Common/Shared/ChannelStripType.h"

// Which side of the console's permissions a channel strip's settings fall under: the input side (inputs and
// groups), the mix side (auxes, mains and matrices), or neither (FX, DCA and MIDI strips and the rest).
enum eStripPermissionSide
{
    PERMISSION_SIDE_NONE,
    PERMISSION_SIDE_INPUT,
    PERMISSION_SIDE_MIX,
};

inline eStripPermissionSide StripPermissionSide(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_INPUT:
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        return PERMISSION_SIDE_INPUT;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        return PERMISSION_SIDE_MIX;
    default:
        return PERMISSION_SIDE_NONE;
    }
}

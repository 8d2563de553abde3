#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The kinds of channel strip. The values travel in messages, scene files and object names.
enum eChannelStripType : UBYTE
{
    STRIP_NONE = 0,
    STRIP_INPUT = 1,
    STRIP_MONO_GROUP = 2,
    STRIP_STEREO_GROUP = 3,
    STRIP_MONO_AUX = 4,
    STRIP_STEREO_AUX = 5,
    STRIP_MONO_FX_SEND = 6,
    STRIP_STEREO_FX_SEND = 7,
    STRIP_MONO_MAIN = 8, // the centre channel in L C R mode
    STRIP_STEREO_MAIN = 9,
    STRIP_MONO_MATRIX = 10,
    STRIP_STEREO_MATRIX = 11,
    STRIP_FX_RETURN = 12,
    STRIP_DCA = 13,
    STRIP_MONO_WEDGE = 14,
    STRIP_STEREO_IEM = 15,
    STRIP_MIDI_STRIP = 16,
};

// Groups, auxes and mains: the strips of the mixes that feed a bus.
inline bool IsBusStripType(eChannelStripType type)
{
    return type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP || type == STRIP_MONO_AUX ||
           type == STRIP_STEREO_AUX || type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN;
}

// The strips of the mix channels: the bus strips and the matrices.
inline bool IsMixStripType(eChannelStripType type)
{
    return IsBusStripType(type) || type == STRIP_MONO_MATRIX || type == STRIP_STEREO_MATRIX;
}

// The stereo kinds of the mix channels: groups, auxes, mains and matrices.
inline bool IsStereoMixStripType(eChannelStripType type)
{
    return type == STRIP_STEREO_GROUP || type == STRIP_STEREO_AUX || type == STRIP_STEREO_MAIN ||
           type == STRIP_STEREO_MATRIX;
}

// The kinds that are stereo whatever the configuration: the stereo mix channels, FX sends and in-ear mixes.
inline bool IsStereoStripType(eChannelStripType type)
{
    return IsStereoMixStripType(type) || type == STRIP_STEREO_FX_SEND || type == STRIP_STEREO_IEM;
}

// How screens, surface, MIDI, soft keys and metering views name a channel strip: its type and number.
struct sChannelStripKey
{
    eChannelStripType mType = STRIP_NONE;
    UBYTE mNumber = 0;

    bool operator==(const sChannelStripKey& other) const { return mType == other.mType && mNumber == other.mNumber; }
    bool operator!=(const sChannelStripKey& other) const { return !(*this == other); }
};

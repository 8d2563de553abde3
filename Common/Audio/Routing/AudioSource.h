#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The kind of signal that feeds a destination on the engine (an input channel, an insert return, a mix
// channel's external input, an output socket, an effect input). The values travel in messages, status
// records and show files.
enum eAudioSourceType : ULONG
{
    SOURCE_LOCAL_INPUT = 0,
    SOURCE_RIVLO_INPUT = 1,
    SOURCE_IO_PORT_INPUT = 2,
    SOURCE_DIRECT_OUTPUT = 3,
    SOURCE_INPUT_INSERT_SEND = 4,
    SOURCE_BUS_OUTPUT = 5,
    SOURCE_MIX_OUTPUT = 6,
    SOURCE_MIX_INSERT_SENDS = 7,
    SOURCE_MONO_GROUP = 8,
    SOURCE_STEREO_GROUP = 9,
    SOURCE_MONO_AUX = 10,
    SOURCE_STEREO_AUX = 11,
    SOURCE_MAIN = 12,
    SOURCE_MONO_MATRIX = 13,
    SOURCE_STEREO_MATRIX = 14,
    SOURCE_UTILITY = 15,
    SOURCE_MUTED_CHANNEL = 16,
    SOURCE_MONO_GROUP_INSERT_SEND = 17,
    SOURCE_STEREO_GROUP_INSERT_SEND = 18,
    SOURCE_MONO_AUX_INSERT_SEND = 19,
    SOURCE_STEREO_AUX_INSERT_SEND = 20,
    SOURCE_MAIN_INSERT_SEND = 21,
    SOURCE_MONO_MATRIX_INSERT_SEND = 22,
    SOURCE_STEREO_MATRIX_INSERT_SEND = 23,
    SOURCE_FX_OUTPUT = 24,
    SOURCE_FX_SEND = 25,
    SOURCE_MONO_WEDGE = 26,
    SOURCE_ALT_STEREO_MONITOR = 27,
    SOURCE_ALT_MONO_MONITOR = 28,
    SOURCE_STEREO_IEM = 29,
};

// The outputs of the mix channels (types 8 to 14) and their insert sends (17 to 23): groups, auxes, the mains
// and matrices, mono and stereo alike.
constexpr bool IsMixOutputSource(eAudioSourceType type)
{
    return type >= SOURCE_MONO_GROUP && type <= SOURCE_STEREO_MATRIX;
}
constexpr bool IsMixInsertSendSource(eAudioSourceType type)
{
    return type >= SOURCE_MONO_GROUP_INSERT_SEND && type <= SOURCE_STEREO_MATRIX_INSERT_SEND;
}

// Numbers of the utility source (type 15).
enum eUtilitySource : UBYTE
{
    UTILITY_PAFL_LEFT = 0,
    UTILITY_PAFL_RIGHT = 1,
    UTILITY_MONO_WEDGE = 4,
    UTILITY_IEM_LEFT = 5,
    UTILITY_IEM_RIGHT = 6,
    UTILITY_TALKBACK = 8,
    UTILITY_SIGNAL_GENERATOR = 9,
};

// One source: a type and a number within the type, from 0. (16, 0) is "no source". On the wire a source is
// two bytes, the low 8 bits of the type, then the number.
struct sAudioSource
{
    eAudioSourceType mSourceType = SOURCE_MUTED_CHANNEL;
    UBYTE mSourceNumber = 0;

    static constexpr int kWireSize = 2;

    bool operator==(const sAudioSource& other) const
    {
        return mSourceType == other.mSourceType && mSourceNumber == other.mSourceNumber;
    }
    bool operator!=(const sAudioSource& other) const { return !(*this == other); }
    bool IsNone() const { return mSourceType == SOURCE_MUTED_CHANNEL && mSourceNumber == 0; }
};

inline sAudioSource MakeAudioSource(eAudioSourceType type, UBYTE number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

constexpr sAudioSource kNoAudioSource{};

#pragma once

#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Shared/ChannelStripType.h"

class cNameChangeListener;

// The kinds of receive point: where audio enters a channel, an insert return, a mix's external input, an
// output socket, an FX unit, talkback or the PAFL bus. The values are those of the patch bay's tables.
enum eAudioTargetType : ULONG
{
    INVALID_TARGET = 0,
    TARGET_INPUT_CHANNEL_SOURCES = 1,
    TARGET_INPUT_INSERT_RETURNS = 2,
    TARGET_FX_RETURN_INPUTS = 3,
    TARGET_MONO_GROUP_INSERT_RETURNS = 4,
    TARGET_STEREO_GROUP_INSERT_RETURNS_LEFT = 5,
    TARGET_STEREO_GROUP_INSERT_RETURNS_RIGHT = 6,
    TARGET_MONO_AUX_INSERT_RETURNS = 7,
    TARGET_STEREO_AUX_INSERT_RETURNS_LEFT = 8,
    TARGET_STEREO_AUX_INSERT_RETURNS_RIGHT = 9,
    TARGET_MAIN_INSERT_RETURNS = 10,
    TARGET_MONO_MATRIX_INSERT_RETURNS = 11,
    TARGET_STEREO_MATRIX_INSERT_RETURNS_LEFT = 12,
    TARGET_STEREO_MATRIX_INSERT_RETURNS_RIGHT = 13,
    TARGET_MONO_GROUP_EXT_INS = 14,
    TARGET_STEREO_GROUP_EXT_INS_LEFT = 15,
    TARGET_STEREO_GROUP_EXT_INS_RIGHT = 16,
    TARGET_MONO_AUX_EXT_INS = 17,
    TARGET_STEREO_AUX_EXT_INS_LEFT = 18,
    TARGET_STEREO_AUX_EXT_INS_RIGHT = 19,
    TARGET_MAIN_EXT_INS = 20,
    TARGET_MONO_MATRIX_EXT_INS = 21,
    TARGET_STEREO_MATRIX_EXT_INS_LEFT = 22,
    TARGET_STEREO_MATRIX_EXT_INS_RIGHT = 23,
    TARGET_LOCAL_OUTPUTS = 24,
    TARGET_STAGEBOX_OUTPUTS = 25,
    TARGET_IO_PORT_OUTPUTS = 26,
    TARGET_FX_UNIT_INPUTS = 27,
    TARGET_TALKBACK = 28,
    TARGET_PAFL = 29,
};

// The kind of owner a point has.
enum eAudioPointParentType : ULONG
{
    PARENT_NONE = 0,
    PARENT_CHANNEL = 1,
    PARENT_FX_UNIT = 2,
    PARENT_SOCKET = 3,
    PARENT_CHANNEL_MANAGER = 4,
};

// The identity of a receive point.
struct sAudioTarget
{
    eAudioTargetType mTargetType = INVALID_TARGET;
    UBYTE mTargetNumber = 0;
};

namespace AudioPoints
{
constexpr int kTypes = 30;
// Points of each source and target type (numbers 0 to count - 1).
extern const UBYTE kSendPointCounts[kTypes];
extern const UBYTE kRecievePointCounts[kTypes];
// Where a receive point of each type sorts among the destinations of a send point (0 first).
extern const UBYTE kRecievePointOrder[kTypes];

// The channel whose name a point's texts use; strip type 0 when none. The FX send outputs follow the mixer
// configuration, the input sides the input stereo configuration.
sChannelStripKey ChannelStripForAudioTarget(eAudioTargetType type, UBYTE number);
sChannelStripKey ChannelStripForAudioSource(eAudioSourceType type, UBYTE number);
// The right-hand receive types of the stereo mixes (each follows its left-hand type).
bool IsRightSideTarget(eAudioTargetType type);
// The receive types, left and right, of the stereo groups', auxes' and matrices' insert returns, and of their
// external inputs.
bool IsStereoMixInsertReturn(eAudioTargetType type);
bool IsStereoMixExternalInput(eAudioTargetType type);
// Registers (or removes) a point as listener of the names its texts use: its channel's, and for a right
// input its left partner's, whose name the right side of a stereo pair shows.
void ListenToNames(const sChannelStripKey& key, cNameChangeListener* listener, bool listen);
} // namespace AudioPoints

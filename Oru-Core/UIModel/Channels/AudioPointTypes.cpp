/*
 * Turns a point's type and number into what the point classes need to know about it: how many
 * points its type has, where it sorts, which side of a stereo mix it feeds and which channel strip
 * lends it a name. The tables are read by the type's numeric value. The two strip functions yield
 * a key, and ListenToNames registers a point for name changes under such a key. FX sends ask the
 * current mixer configuration for theirs; the other keys follow from type and number alone.
 */
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"

#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

namespace AudioPoints
{
// Indexed by the source type's value, so the entries must keep the order of the enum. A type with
// count 0 has no points.
const UBYTE kSendPointCounts[kTypes] = {48, 64, 64, 48, 48, 32, 20, 0, 20, 20, 20, 20, 3, 20, 20,
                                        10, 1,  20, 20, 20, 20, 3,  20, 20, 64, 8, 1, 0, 0, 2};
const UBYTE kRecievePointCounts[kTypes] = {1,  48, 48, 16, 20, 10, 10, 20, 10, 10, 3,  20, 10, 10, 20,
                                           10, 10, 20, 10, 10, 3,  20, 10, 10, 24, 64, 64, 32, 1,  2};
// Ranks, not type values: entry 27 (FX unit inputs) holds 0 and sorts first, and entry 14 (mono
// group external inputs) holds 3, just ahead of the mono group insert returns with 4.
// INVALID_TARGET holds 30, the highest rank, so a placeholder sorts behind real destinations.
const UBYTE kRecievePointOrder[kTypes] = {30, 1,  2,  9,  4,  7,  8,  11, 14, 15, 17, 19, 22, 23, 3,
                                          5,  6,  10, 12, 13, 16, 18, 20, 21, 24, 25, 26, 0,  27, 28};

namespace
{
sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mType = type;
    key.mNumber = static_cast<UBYTE>(number);
    return key;
}

// Main points 0 and 1 are the two sides of the one stereo main strip, number 0; point 2 is the
// mono main, whose strip keeps the number 2.
sChannelStripKey MainKey(int number)
{
    return number == 2 ? Key(STRIP_MONO_MAIN, 2) : Key(STRIP_STEREO_MAIN, 0);
}
} // namespace

bool IsRightSideTarget(eAudioTargetType type)
{
    switch (type)
    {
    case TARGET_STEREO_GROUP_INSERT_RETURNS_RIGHT:
    case TARGET_STEREO_AUX_INSERT_RETURNS_RIGHT:
    case TARGET_STEREO_MATRIX_INSERT_RETURNS_RIGHT:
    case TARGET_STEREO_GROUP_EXT_INS_RIGHT:
    case TARGET_STEREO_AUX_EXT_INS_RIGHT:
    case TARGET_STEREO_MATRIX_EXT_INS_RIGHT:
        return true;
    default:
        return false;
    }
}

// Mono mixes, the main and the inputs answer false although they have insert returns too.
bool IsStereoMixInsertReturn(eAudioTargetType type)
{
    switch (type)
    {
    case TARGET_STEREO_GROUP_INSERT_RETURNS_LEFT:
    case TARGET_STEREO_GROUP_INSERT_RETURNS_RIGHT:
    case TARGET_STEREO_AUX_INSERT_RETURNS_LEFT:
    case TARGET_STEREO_AUX_INSERT_RETURNS_RIGHT:
    case TARGET_STEREO_MATRIX_INSERT_RETURNS_LEFT:
    case TARGET_STEREO_MATRIX_INSERT_RETURNS_RIGHT:
        return true;
    default:
        return false;
    }
}

bool IsStereoMixExternalInput(eAudioTargetType type)
{
    switch (type)
    {
    case TARGET_STEREO_GROUP_EXT_INS_LEFT:
    case TARGET_STEREO_GROUP_EXT_INS_RIGHT:
    case TARGET_STEREO_AUX_EXT_INS_LEFT:
    case TARGET_STEREO_AUX_EXT_INS_RIGHT:
    case TARGET_STEREO_MATRIX_EXT_INS_LEFT:
    case TARGET_STEREO_MATRIX_EXT_INS_RIGHT:
        return true;
    default:
        return false;
    }
}

// Left and right of a stereo mix are separate target types that share a number, so the number is
// already the strip's and isn't halved here, unlike in ChannelStripForAudioSource.
sChannelStripKey ChannelStripForAudioTarget(eAudioTargetType type, UBYTE n)
{
    switch (type)
    {
    case TARGET_INPUT_CHANNEL_SOURCES:
    case TARGET_INPUT_INSERT_RETURNS:
        return Key(STRIP_INPUT, n);
    // The inputs of the FX returns come in pairs: numbers 6 and 7 both belong to return 3.
    case TARGET_FX_RETURN_INPUTS:
        return Key(STRIP_FX_RETURN, n / 2);
    case TARGET_MONO_GROUP_INSERT_RETURNS:
    case TARGET_MONO_GROUP_EXT_INS:
        return Key(STRIP_MONO_GROUP, n);
    case TARGET_STEREO_GROUP_INSERT_RETURNS_LEFT:
    case TARGET_STEREO_GROUP_INSERT_RETURNS_RIGHT:
    case TARGET_STEREO_GROUP_EXT_INS_LEFT:
    case TARGET_STEREO_GROUP_EXT_INS_RIGHT:
        return Key(STRIP_STEREO_GROUP, n);
    case TARGET_MONO_AUX_INSERT_RETURNS:
    case TARGET_MONO_AUX_EXT_INS:
        return Key(STRIP_MONO_AUX, n);
    case TARGET_STEREO_AUX_INSERT_RETURNS_LEFT:
    case TARGET_STEREO_AUX_INSERT_RETURNS_RIGHT:
    case TARGET_STEREO_AUX_EXT_INS_LEFT:
    case TARGET_STEREO_AUX_EXT_INS_RIGHT:
        return Key(STRIP_STEREO_AUX, n);
    case TARGET_MAIN_INSERT_RETURNS:
    case TARGET_MAIN_EXT_INS:
        return MainKey(n);
    case TARGET_MONO_MATRIX_INSERT_RETURNS:
    case TARGET_MONO_MATRIX_EXT_INS:
        return Key(STRIP_MONO_MATRIX, n);
    case TARGET_STEREO_MATRIX_INSERT_RETURNS_LEFT:
    case TARGET_STEREO_MATRIX_INSERT_RETURNS_RIGHT:
    case TARGET_STEREO_MATRIX_EXT_INS_LEFT:
    case TARGET_STEREO_MATRIX_EXT_INS_RIGHT:
        return Key(STRIP_STEREO_MATRIX, n);
    // Output sockets, FX units, talkback, PAFL and the invalid target have no strip, so
    // ListenToNames does nothing for them.
    default:
        return Key(STRIP_NONE, 0);
    }
}

// A stereo mix has a single source type here with its sides interleaved, even for left and odd for
// right, so the number is halved: stereo group sources 4 and 5 both give strip 2.
sChannelStripKey ChannelStripForAudioSource(eAudioSourceType type, UBYTE n)
{
    switch (type)
    {
    case SOURCE_DIRECT_OUTPUT:
    case SOURCE_INPUT_INSERT_SEND:
        return Key(STRIP_INPUT, n);
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_GROUP_INSERT_SEND:
        return Key(STRIP_MONO_GROUP, n);
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_GROUP_INSERT_SEND:
        return Key(STRIP_STEREO_GROUP, n / 2);
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_AUX_INSERT_SEND:
        return Key(STRIP_MONO_AUX, n);
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_AUX_INSERT_SEND:
        return Key(STRIP_STEREO_AUX, n / 2);
    case SOURCE_MAIN:
    case SOURCE_MAIN_INSERT_SEND:
        return MainKey(n);
    case SOURCE_MONO_MATRIX:
    case SOURCE_MONO_MATRIX_INSERT_SEND:
        return Key(STRIP_MONO_MATRIX, n);
    case SOURCE_STEREO_MATRIX:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        return Key(STRIP_STEREO_MATRIX, n / 2);
    case SOURCE_FX_SEND:
    {
        // Mono FX sends take the first numbers and stereo ones follow. The split is read afresh on
        // each call, so the same source can get another strip after a configuration change. The
        // current configuration is used unchecked and must exist before an FX send point is built.
        const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
        if (n < configuration.mMonoFXSends)
        {
            return Key(STRIP_MONO_FX_SEND, n);
        }
        if (n < configuration.mMonoFXSends + configuration.mStereoFXSends)
        {
            return Key(STRIP_STEREO_FX_SEND, n - configuration.mMonoFXSends);
        }
        // Numbers beyond the configured sends have no strip for now.
        return Key(STRIP_NONE, 0);
    }
    case SOURCE_MONO_WEDGE:
        return Key(STRIP_MONO_WEDGE, 0);
    case SOURCE_STEREO_IEM:
        return Key(STRIP_STEREO_IEM, 0);
    default:
        return Key(STRIP_NONE, 0);
    }
}

void ListenToNames(const sChannelStripKey& key, cNameChangeListener* listener, bool listen)
{
    // Adding and removing both pass through the same tests, so a key without a strip can be handed
    // in either way without harm.
    if (key.mType == STRIP_NONE)
    {
        return;
    }
    cChannelNameColourSource* names = cChannelNameColourSource::Current();
    if (!names)
    {
        return;
    }
    sChannelStripKey keys[2] = {key, key};
    // An odd input listens to two names: input 5 registers for 5 and for 4. Even inputs and other
    // strips register for their own alone. Removal works out the same pair, so it must get the key
    // that was used for adding.
    const int count = key.mType == STRIP_INPUT && (key.mNumber % 2) != 0 ? 2 : 1;
    // For number 0 this wraps round, but count is then 1 and the second key isn't read.
    keys[1].mNumber = static_cast<UBYTE>(key.mNumber - 1);
    for (int k = 0; k < count; ++k)
    {
        if (listen)
        {
            names->AddNameChangeListener(listener, keys[k]);
        }
        else
        {
            names->RemoveNameChangeListener(listener, keys[k]);
        }
    }
}
} // namespace AudioPoints

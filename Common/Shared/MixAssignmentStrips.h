#pragma once

#include "Common/Shared/ChannelStripType.h"

// The classes of the surface's strip objects whose mix assignments can be copied, pasted and reset.
enum eMixAssignmentStripClass : UBYTE
{
    MIX_STRIP_INPUT,     // input channels
    MIX_STRIP_FX_RETURN, // FX returns
    MIX_STRIP_GROUP,     // mono and stereo groups
    MIX_STRIP_AUX,       // mono and stereo auxes and FX sends
    MIX_STRIP_MAIN,      // the mono and the stereo main
    MIX_STRIP_MATRIX,    // mono and stereo matrices
    MIX_STRIP_DCA,       // DCAs
    MIX_STRIP_ANY,       // any strip control (wedge, IEM)
};

// The class of the strips of a type.
inline eMixAssignmentStripClass MixAssignmentClassOf(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_INPUT:
        return MIX_STRIP_INPUT;
    case STRIP_FX_RETURN:
        return MIX_STRIP_FX_RETURN;
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        return MIX_STRIP_GROUP;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        return MIX_STRIP_AUX;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return MIX_STRIP_MAIN;
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        return MIX_STRIP_MATRIX;
    case STRIP_DCA:
        return MIX_STRIP_DCA;
    default:
        return MIX_STRIP_ANY;
    }
}

// The mix-assignment values of a strip, each with the meaning of its index. On-switches and assignments are
// 0 or 1; levels, pans and fader levels are the strip objects' own values (pan 37 is the centre).
enum eMixAssignmentValue : UBYTE
{
    MIX_VALUE_MIX_ASSIGN,        // input or FX return: mix number 0 to 29
    MIX_VALUE_MIX_SEND_ON,       // input or FX return: mix number
    MIX_VALUE_MIX_SEND_LEVEL,    // input or FX return: mix number
    MIX_VALUE_MIX_SEND_PAN,      // input or FX return: mix number
    MIX_VALUE_MAIN_ASSIGN,       // no index
    MIX_VALUE_SECOND_MAIN_ASSIGN, // no index: the assignment to the mono main
    MIX_VALUE_MAIN_PAN,          // no index
    MIX_VALUE_FADER_LEVEL,       // no index
    MIX_VALUE_DCA_ASSIGN,        // DCA number 0 to 15
    MIX_VALUE_WEDGE_ASSIGN,      // no index
    MIX_VALUE_IEM_ASSIGN,        // no index
    MIX_VALUE_INPUT_ASSIGN,      // group: input channel number
    MIX_VALUE_FX_RETURN_ASSIGN,  // group: FX return channel 0 to 15
    MIX_VALUE_INPUT_SEND_ON,     // aux or FX send: input channel number
    MIX_VALUE_INPUT_SEND_LEVEL,
    MIX_VALUE_INPUT_SEND_PAN,
    MIX_VALUE_FX_RETURN_SEND_ON, // aux or FX send: FX return channel 0 to 15
    MIX_VALUE_FX_RETURN_SEND_LEVEL,
    MIX_VALUE_FX_RETURN_SEND_PAN,
    MIX_VALUE_GROUP_SEND_ON,     // aux: the group's mix number
    MIX_VALUE_GROUP_SEND_LEVEL,
    MIX_VALUE_GROUP_SEND_PAN,
    MIX_VALUE_MATRIX_SEND_ON,    // group, aux or main: the matrix's number
    MIX_VALUE_MATRIX_SEND_LEVEL,
    MIX_VALUE_MATRIX_SEND_PAN,
};

// What the mix-assignment copy, paste and reset manager needs of the surface: its strip table, the getters and
// setters of the strips' mix assignments (each setter stores the value and informs the strip's parameter, as
// the surface's own message handlers do), the mix bus layout and the bank switchers. The surface implements it
// over its strips and hands it to the manager, which lives with the screens' managers; all calls come on the
// message-dispatch thread.
class cMixAssignmentStrips
{
public:
    virtual ~cMixAssignmentStrips() = default;

    // Whether the strip of the key exists and is of the class.
    virtual bool HasStrip(const sChannelStripKey& key, eMixAssignmentStripClass stripClass) const = 0;
    virtual UWORD GetValue(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index) const = 0;
    virtual void SetValue(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index, UWORD setting) = 0;
    // The strip type of mix bus 0 to 29.
    virtual eChannelStripType GetMixTypeForMixNumber(UBYTE mixNumber) const = 0;
    // The mix number of a group strip, the matrix number of a matrix strip.
    virtual UBYTE GetMixNumber(const sChannelStripKey& key) const = 0;
    // The effect unit an FX send feeds.
    virtual UBYTE GetFXChannelNumber(const sChannelStripKey& key) const = 0;
    // Re-links the visible strips of every bank switcher.
    virtual void ReconnectAllBanks() = 0;
};

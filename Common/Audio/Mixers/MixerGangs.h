#pragma once

#include "Common/Audio/Mixers/GangMixerCopies.h"
#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"


// One gang as the mixers read it: the strip type of its members, up to eight member numbers (255 for an
// empty place; input channel indexes for an input gang, the number within the strip type for a mix gang)
// and which aspects the members share.
struct sMixerGangView
{
    static constexpr int kMembers = 8;
    static constexpr int kAttributes = 13;
    static constexpr UBYTE kEmptyMember = 0xFF;

    // The mixing aspects, by attribute number.
    enum eAttribute : UBYTE
    {
        FADER = 9,
        MUTE = 10,
        PAN = 11,
        ROUTING = 12,
    };

    eChannelStripType mStripType = STRIP_NONE;
    UBYTE mMembers[kMembers] = {kEmptyMember, kEmptyMember, kEmptyMember, kEmptyMember,
                                kEmptyMember, kEmptyMember, kEmptyMember, kEmptyMember};
    bool mShared[kAttributes] = {};
};

// What the mixers ask of the channel ganging: which gang a channel belongs to and what that gang shares. The
// input mixer and the mix mixer register themselves when they are built, so that the ganging can copy one
// member's settings to the others when a gang is formed.
class cMixerGangs
{
public:
    virtual ~cMixerGangs() = default;

    virtual void SetInputMixer(cInputMixerGangCopies* mixer) = 0;
    virtual void SetMixMixer(cMixMixerGangCopies* mixer) = 0;

    virtual bool IsInInputGang(UBYTE channel) const = 0;
    virtual UBYTE GetInputGangNumber(UBYTE channel) const = 0;
    // By mix-channel number, with the ganging's current mixer configuration.
    virtual bool IsInMixGang(UBYTE mixChannel) const = 0;
    virtual UBYTE GetMixGangNumber(UBYTE mixChannel) const = 0;
    // False for a gang number above 7.
    virtual bool GetGangView(UBYTE gang, sMixerGangView& view) const = 0;
};

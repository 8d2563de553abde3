#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The copies a gang asks of the mixers when it is formed: one kind of setting copied from the gang's first
// member to another member, through the mixer's ordinary setters, each copied parameter of the target
// passed on to its listeners. The input mixer and the mix mixer implement these and register themselves
// with the ganging when they are built.

// Input channels 0-47.
class cInputMixerGangCopies
{
public:
    virtual ~cInputMixerGangCopies() = default;
    virtual void CopyFaderLevel(UBYTE from, UBYTE to) = 0;
    virtual void CopyMute(UBYTE from, UBYTE to) = 0;
    virtual void CopyMainPan(UBYTE from, UBYTE to) = 0;
    virtual void CopySendPans(UBYTE from, UBYTE to) = 0;
    virtual void CopyRouting(UBYTE from, UBYTE to) = 0;
};

// Mix channels by mix-channel number.
class cMixMixerGangCopies
{
public:
    virtual ~cMixMixerGangCopies() = default;
    virtual void CopyFaderLevel(UBYTE from, UBYTE to) = 0;
    virtual void CopyMute(UBYTE from, UBYTE to) = 0;
    virtual void CopyMainPan(UBYTE from, UBYTE to) = 0;
    virtual void CopyAuxSendPans(UBYTE from, UBYTE to) = 0;
    virtual void CopyMatrixSendPans(UBYTE from, UBYTE to) = 0;
    virtual void CopyRouting(UBYTE from, UBYTE to) = 0;
    virtual void CopyMatrixSends(UBYTE from, UBYTE to) = 0;
};

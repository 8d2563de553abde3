#pragma once

#include "KivNet/Core/KivNetTypes.h"

// What the mixers and the DCA object report to the stage-box MIDI manager: every fader, mute, assignment,
// send level and DCA change that arrived as a message. The manager attaches itself to each mixer once it
// exists; until then nothing is reported. Gains are in the wire form (offset binary).
class cMixerMIDIListener
{
public:
    virtual ~cMixerMIDIListener() = default;

    virtual void SendInputMute(UBYTE channel, bool mute) = 0;
    virtual void SendInputFader(UBYTE channel, UWORD wireGain) = 0;
    virtual void SendInputDCAAssign(UBYTE channel, UBYTE dca, bool member) = 0;
    virtual void SendInputMainAssign(UBYTE channel, bool assigned) = 0;
    virtual void SendInputSendLevel(UBYTE channel, UBYTE bus, UWORD wireGain) = 0;

    // FX returns are counted 2u + pair over the four FX return mixers.
    virtual void SendFXReturnMute(UBYTE returnIndex, bool mute) = 0;
    virtual void SendFXReturnFader(UBYTE returnIndex, UWORD wireGain) = 0;
    virtual void SendFXReturnDCAAssign(UBYTE returnIndex, UBYTE dca, bool member) = 0;
    virtual void SendFXReturnMainAssign(UBYTE returnIndex, bool assigned) = 0;
    virtual void SendFXReturnSendLevel(UBYTE returnIndex, UBYTE bus, UWORD wireGain) = 0;

    // FX sends are counted 2u + send over the four FX send mixers.
    virtual void SendFXSendMute(UBYTE fxSend, bool mute) = 0;
    virtual void SendFXSendFader(UBYTE fxSend, UWORD wireGain) = 0;
    virtual void SendFXSendDCAAssign(UBYTE fxSend, UBYTE dca, bool member) = 0;

    virtual void SendMixMute(UBYTE mixChannel, bool mute) = 0;
    virtual void SendMixFader(UBYTE mixChannel, UWORD wireGain) = 0;
    virtual void SendMixDCAAssign(UBYTE mixChannel, UBYTE dca, bool member) = 0;
    virtual void SendMixMainAssign(UBYTE mixChannel, bool assigned) = 0;
    virtual void SendGroupAuxSendLevel(UBYTE sourceMixChannel, UBYTE destinationMixChannel, UWORD wireGain) = 0;

    virtual void SendDCALevel(UBYTE dca, UWORD wireGain) = 0;
    virtual void SendDCAMute(UBYTE dca, bool mute) = 0;
};

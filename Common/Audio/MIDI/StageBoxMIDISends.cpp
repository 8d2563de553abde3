// The unit's MIDI control: changes made on the console, reported by the mixers, go out as MIDI.

#include "Common/Audio/MIDI/StageBoxMIDIManager.h"

using namespace MIDIStrips;

namespace
{
constexpr UBYTE kMutedVelocity = 0x7F;
constexpr UBYTE kUnmutedVelocity = 0x3F;
constexpr UBYTE kAssigned = 0x40;
} // namespace

void cStageBoxMIDIManager::SendMute(UBYTE strip, bool mute)
{
    // A note on, then in running status the same note with velocity 0 (its note off).
    const UBYTE bytes[5] = {static_cast<UBYTE>(0x90 | GetMIDIChannel()), strip,
                            mute ? kMutedVelocity : kUnmutedVelocity, strip, 0x00};
    SendOwnMIDI(bytes, 5);
}

void cStageBoxMIDIManager::SendNRPN(UBYTE strip, UBYTE parameter, UBYTE value)
{
    const UBYTE bytes[7] = {static_cast<UBYTE>(0xB0 | GetMIDIChannel()), 99, strip, 98, parameter, 6, value};
    SendOwnMIDI(bytes, 7);
}

void cStageBoxMIDIManager::SendFader(eKind kind, UBYTE index, UWORD wireGain)
{
    sPendingStrip* pending = mPending.Strip(kind, index);
    if (!pending)
    {
        return;
    }
    pending->mFader.mChanged = false;
    SendNRPN(NumberOf(kind, index), kNRPNFader, GainToLevel(wireGain));
}

void cStageBoxMIDIManager::SendSendLevel(eKind kind, UBYTE index, UBYTE send, UWORD wireGain)
{
    sPendingStrip* pending = mPending.Strip(kind, index);
    if (!pending || send >= kSendLevels)
    {
        return;
    }
    pending->mSend[send].mChanged = false;
    SendNRPN(NumberOf(kind, index), static_cast<UBYTE>(kNRPNFirstSendLevel + send), GainToLevel(wireGain));
}

void cStageBoxMIDIManager::SendMainAssign(eKind kind, UBYTE index, bool assigned)
{
    sPendingStrip* pending = mPending.Strip(kind, index);
    if (!pending)
    {
        return;
    }
    pending->mMain.mChanged = false;
    SendNRPN(NumberOf(kind, index), kNRPNMainAssign, SwitchValue(assigned));
}

void cStageBoxMIDIManager::SendDCAAssign(eKind kind, UBYTE index, UBYTE dca, bool member)
{
    if (!mPending.Strip(kind, index) || dca >= kDCAs)
    {
        return;
    }
    SendNRPN(NumberOf(kind, index), kNRPNDCAAssign, static_cast<UBYTE>(dca | (member ? kAssigned : 0)));
}

void cStageBoxMIDIManager::SendInputMute(UBYTE channel, bool mute)
{
    if (channel < kInputs)
    {
        SendMute(NumberOf(KIND_INPUT, channel), mute);
    }
}

void cStageBoxMIDIManager::SendInputFader(UBYTE channel, UWORD wireGain)
{
    SendFader(KIND_INPUT, channel, wireGain);
}

void cStageBoxMIDIManager::SendInputDCAAssign(UBYTE channel, UBYTE dca, bool member)
{
    SendDCAAssign(KIND_INPUT, channel, dca, member);
}

void cStageBoxMIDIManager::SendInputMainAssign(UBYTE channel, bool assigned)
{
    SendMainAssign(KIND_INPUT, channel, assigned);
}

void cStageBoxMIDIManager::SendInputSendLevel(UBYTE channel, UBYTE bus, UWORD wireGain)
{
    SendSendLevel(KIND_INPUT, channel, bus, wireGain);
}

void cStageBoxMIDIManager::SendFXReturnMute(UBYTE returnIndex, bool mute)
{
    if (returnIndex < kFXReturns)
    {
        SendMute(NumberOf(KIND_FX_RETURN, returnIndex), mute);
    }
}

void cStageBoxMIDIManager::SendFXReturnFader(UBYTE returnIndex, UWORD wireGain)
{
    SendFader(KIND_FX_RETURN, returnIndex, wireGain);
}

void cStageBoxMIDIManager::SendFXReturnDCAAssign(UBYTE returnIndex, UBYTE dca, bool member)
{
    SendDCAAssign(KIND_FX_RETURN, returnIndex, dca, member);
}

void cStageBoxMIDIManager::SendFXReturnMainAssign(UBYTE returnIndex, bool assigned)
{
    SendMainAssign(KIND_FX_RETURN, returnIndex, assigned);
}

void cStageBoxMIDIManager::SendFXReturnSendLevel(UBYTE returnIndex, UBYTE bus, UWORD wireGain)
{
    SendSendLevel(KIND_FX_RETURN, returnIndex, bus, wireGain);
}

void cStageBoxMIDIManager::SendFXSendMute(UBYTE fxSend, bool mute)
{
    if (fxSend < kFXSends)
    {
        SendMute(NumberOf(KIND_FX_SEND, fxSend), mute);
    }
}

void cStageBoxMIDIManager::SendFXSendFader(UBYTE fxSend, UWORD wireGain)
{
    SendFader(KIND_FX_SEND, fxSend, wireGain);
}

void cStageBoxMIDIManager::SendFXSendDCAAssign(UBYTE fxSend, UBYTE dca, bool member)
{
    SendDCAAssign(KIND_FX_SEND, fxSend, dca, member);
}

void cStageBoxMIDIManager::SendMixMute(UBYTE mixChannel, bool mute)
{
    if (mixChannel < kMixChannels)
    {
        SendMute(NumberOf(KIND_MIX, mixChannel), mute);
    }
}

void cStageBoxMIDIManager::SendMixFader(UBYTE mixChannel, UWORD wireGain)
{
    SendFader(KIND_MIX, mixChannel, wireGain);
}

void cStageBoxMIDIManager::SendMixDCAAssign(UBYTE mixChannel, UBYTE dca, bool member)
{
    SendDCAAssign(KIND_MIX, mixChannel, dca, member);
}

void cStageBoxMIDIManager::SendMixMainAssign(UBYTE mixChannel, bool assigned)
{
    SendMainAssign(KIND_MIX, mixChannel, assigned);
}

void cStageBoxMIDIManager::SendGroupAuxSendLevel(UBYTE sourceMixChannel, UBYTE destinationMixChannel, UWORD wireGain)
{
    SendSendLevel(KIND_MIX, sourceMixChannel, destinationMixChannel, wireGain);
}

void cStageBoxMIDIManager::SendDCALevel(UBYTE dca, UWORD wireGain)
{
    SendFader(KIND_DCA, dca, wireGain);
}

void cStageBoxMIDIManager::SendDCAMute(UBYTE dca, bool mute)
{
    if (dca < kDCAs)
    {
        SendMute(NumberOf(KIND_DCA, dca), mute);
    }
}

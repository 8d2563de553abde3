// The unit's MIDI control: changes made on the console, reported by the mixers, go out as MIDI.

#include "Common/Audio/MIDI/StageBoxMIDIManager.h"

using namespace MIDIStrips;

namespace
{
constexpr UBYTE kMutedVelocity = 0x7F;
constexpr UBYTE kUnmutedVelocity = 0x3F;
constexpr UBYTE kAssigned = 0x40;

// The keys of the values the port may hold back: the kind of message, the MIDI channel, the strip, and for an NRPN
// its parameter (and the DCA a DCA assignment is about).
constexpr ULONG kMuteKey = 1;
constexpr ULONG kNRPNKey = 2;

ULONG ValueKey(ULONG kind, UBYTE channel, UBYTE strip, UBYTE parameter, UBYTE detail)
{
    return (kind << 28) | (static_cast<ULONG>(channel & 0x0F) << 24) | (static_cast<ULONG>(strip) << 16) |
           (static_cast<ULONG>(parameter) << 8) | detail;
}
} // namespace

void cStageBoxMIDIManager::SendMute(eKind kind, UBYTE index, bool mute)
{
    if (!mPending.Strip(kind, index))
    {
        return;
    }
    // A note on, then in running status the same note with velocity 0 (its note off).
    const UBYTE strip = NumberOf(kind, index);
    const UBYTE bytes[5] = {static_cast<UBYTE>(0x90 | GetMIDIChannel()), strip,
                            mute ? kMutedVelocity : kUnmutedVelocity, strip, 0x00};
    SendOwnValue(ValueKey(kMuteKey, GetMIDIChannel(), strip, 0, 0), bytes, 5);
}

void cStageBoxMIDIManager::SendNRPN(UBYTE strip, UBYTE parameter, UBYTE value)
{
    const UBYTE bytes[7] = {static_cast<UBYTE>(0xB0 | GetMIDIChannel()), 99, strip, 98, parameter, 6, value};
    // A DCA assignment's value names its DCA: each DCA of a strip is a setting of its own.
    const UBYTE detail = parameter == kNRPNDCAAssign ? static_cast<UBYTE>(value & ~kAssigned) : 0;
    SendOwnValue(ValueKey(kNRPNKey, GetMIDIChannel(), strip, parameter, detail), bytes, 7);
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

// The mixers' reports, each on the sender of its kind of strip.
void cStageBoxMIDIManager::SendInputMute(UBYTE n, bool mute) { SendMute(KIND_INPUT, n, mute); }
void cStageBoxMIDIManager::SendInputFader(UBYTE n, UWORD gain) { SendFader(KIND_INPUT, n, gain); }
void cStageBoxMIDIManager::SendInputDCAAssign(UBYTE n, UBYTE dca, bool on) { SendDCAAssign(KIND_INPUT, n, dca, on); }
void cStageBoxMIDIManager::SendInputMainAssign(UBYTE n, bool on) { SendMainAssign(KIND_INPUT, n, on); }
void cStageBoxMIDIManager::SendInputSendLevel(UBYTE n, UBYTE bus, UWORD gain)
{
    SendSendLevel(KIND_INPUT, n, bus, gain);
}
void cStageBoxMIDIManager::SendFXReturnMute(UBYTE n, bool mute) { SendMute(KIND_FX_RETURN, n, mute); }
void cStageBoxMIDIManager::SendFXReturnFader(UBYTE n, UWORD gain) { SendFader(KIND_FX_RETURN, n, gain); }
void cStageBoxMIDIManager::SendFXReturnDCAAssign(UBYTE n, UBYTE dca, bool on)
{
    SendDCAAssign(KIND_FX_RETURN, n, dca, on);
}
void cStageBoxMIDIManager::SendFXReturnMainAssign(UBYTE n, bool on) { SendMainAssign(KIND_FX_RETURN, n, on); }
void cStageBoxMIDIManager::SendFXReturnSendLevel(UBYTE n, UBYTE bus, UWORD gain)
{
    SendSendLevel(KIND_FX_RETURN, n, bus, gain);
}
void cStageBoxMIDIManager::SendFXSendMute(UBYTE n, bool mute) { SendMute(KIND_FX_SEND, n, mute); }
void cStageBoxMIDIManager::SendFXSendFader(UBYTE n, UWORD gain) { SendFader(KIND_FX_SEND, n, gain); }
void cStageBoxMIDIManager::SendFXSendDCAAssign(UBYTE n, UBYTE dca, bool on) { SendDCAAssign(KIND_FX_SEND, n, dca, on); }
void cStageBoxMIDIManager::SendMixMute(UBYTE n, bool mute) { SendMute(KIND_MIX, n, mute); }
void cStageBoxMIDIManager::SendMixFader(UBYTE n, UWORD gain) { SendFader(KIND_MIX, n, gain); }
void cStageBoxMIDIManager::SendMixDCAAssign(UBYTE n, UBYTE dca, bool on) { SendDCAAssign(KIND_MIX, n, dca, on); }
void cStageBoxMIDIManager::SendMixMainAssign(UBYTE n, bool on) { SendMainAssign(KIND_MIX, n, on); }
void cStageBoxMIDIManager::SendGroupAuxSendLevel(UBYTE source, UBYTE destination, UWORD gain)
{
    SendSendLevel(KIND_MIX, source, destination, gain);
}
void cStageBoxMIDIManager::SendDCALevel(UBYTE n, UWORD gain) { SendFader(KIND_DCA, n, gain); }
void cStageBoxMIDIManager::SendDCAMute(UBYTE n, bool mute) { SendMute(KIND_DCA, n, mute); }

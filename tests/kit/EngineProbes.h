#pragma once

// Looks into the running engine the way the engine tests compare before and after: the DSP words of input 1's
// attenuator and delay on the simulated board, the word a gain should give there, and the whole status an object
// answers.
// Header only: tests that include it link CommonAudioCore.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedBoard.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace EngineProbes
{
// Input 1's attenuator word (slot 0 of DSP 0, Y memory at symbol 124): the coefficient of the gain less the two
// offsets of 3082.
inline ULONG ExpectedInputAttenuatorWord(GAIN gain)
{
    return static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain - 3082 - 3082), false, false)) &
           0xFFFFFF;
}

// The word on the board once the engine has sent what it holds.
inline ULONG InputAttenuatorWord(cMardoBox& engine, cSimulatedBoard& board)
{
    engine.GetUSBManager()->USBStart();
    return board.DSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y,
                           static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(124)));
}

// Input 1's delay line word (slot 0 of DSP 0, X memory at the delay-line base, equate 239): the delay in samples
// + 1, once the engine has sent what it holds.
inline ULONG InputDelayWord(cMardoBox& engine, cSimulatedBoard& board)
{
    engine.GetUSBManager()->USBStart();
    return board.DSPMemory(0, cBoardSimulator::eMemory::MEMORY_X,
                           static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(239)));
}

// The status the object answers to the asker's request (drain delivers the messages); empty when it fails.
inline std::vector<UBYTE> StatusOf(cRecordingListener& asker, const cNetObject& object,
                                   const std::function<void()>& drain)
{
    asker.Clear();
    asker.Send(object.GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    drain();
    const std::vector<cKivNetMessage> replies = asker.WithMethod(M_REPLY_OK);
    if (replies.empty())
    {
        return {};
    }
    const cKivNetMessage& reply = replies.back();
    return std::vector<UBYTE>(reply.GetDataPointer(0), reply.GetDataPointer(0) + reply.GetLength());
}
} // namespace EngineProbes

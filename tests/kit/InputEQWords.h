#pragma once

// An input channel's parametric EQ as the engine holds it and as its DSP last received it, for tests of the whole
// console in this process (cShellFixture). Header only: tests that include it link OruFirmware.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Firmware/OruApplication.h"
#include "Platform/BoardSimulator.h"

#include <array>
#include <string>

namespace InputEQWords
{
// Band b of input n's (0-based) EQ in the engine; a default band when the EQ is not there.
inline sPEQBand EngineBand(const cRegistryRouter* router, int input, UBYTE band)
{
    const std::string name = ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, static_cast<UBYTE>(input));
    auto* eq = dynamic_cast<cParametricEQ*>(router->FindObject(name.c_str()));
    return eq ? eq->GetBand(band) : sPEQBand();
}

// The coefficient mailbox of input n's DSP, once the USB table has sent what waits: the last band's words (c0 to
// c4) and the address they went to.
inline std::array<ULONG, 5> MailboxWords(cOruApplication* application, const cBoardSimulator& board, int input,
                                         ULONG& target)
{
    application->GetEngineRoot()->GetUSBManager()->USBStart();
    const auto dsp = static_cast<std::uint8_t>(input / 8);
    const ULONG mailbox = cMardoDSPs::GetEquateValue(SYMBOL_COEFFICIENT_MAILBOX);
    std::array<ULONG, 5> words{};
    for (int i = 0; i < 5; ++i)
    {
        words[static_cast<size_t>(i)] =
            board.DSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(mailbox + 5 - i));
    }
    target = board.DSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(mailbox));
    return words;
}
} // namespace InputEQWords

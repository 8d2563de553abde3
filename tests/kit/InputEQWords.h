#pragma once

// An input channel's parametric EQ as the engine holds it and as its DSP last received it, for tests of the whole
// console in this process (cShellFixture). Header only: tests that include it link OruFirmware.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Firmware/OruApplication.h"
#include "Platform/BoardSimulator.h"

#include <array>
#include <cmath>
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

// The coefficient mailbox of a DSP, once the USB table has sent what waits: the last band's words (c0 to c4) and
// the address they went to.
inline std::array<ULONG, 5> MailboxWordsOfDSP(cOruApplication* application, const cBoardSimulator& board, int dsp,
                                              ULONG& target)
{
    application->GetEngineRoot()->GetUSBManager()->USBStart();
    const auto chip = static_cast<std::uint8_t>(dsp);
    const ULONG mailbox = cMardoDSPs::GetEquateValue(SYMBOL_COEFFICIENT_MAILBOX);
    std::array<ULONG, 5> words{};
    for (int i = 0; i < 5; ++i)
    {
        words[static_cast<size_t>(i)] =
            board.DSPMemory(chip, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(mailbox + 5 - i));
    }
    target = board.DSPMemory(chip, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(mailbox));
    return words;
}

// The same for input n's (0-based) DSP, eight inputs to a DSP.
inline std::array<ULONG, 5> MailboxWords(cOruApplication* application, const cBoardSimulator& board, int input,
                                         ULONG& target)
{
    return MailboxWordsOfDSP(application, board, input / 8, target);
}

// The frequency of a frequency code: 4 Hz x 2^(code / 4608).
inline double Hz(UWORD code)
{
    return 4.0 * std::pow(2.0, code / 4608.0);
}

// The words (c0 to c4, 24 bits each) of the engine's first-order low shelf at f0 Hz and g dB for a channel EQ
// (coefficient scale 8, 48 kHz), by the bilinear transform pre-warped at f0: K = w / tan(pi f0 / fs), w = 2 pi f0,
// pole p = 2 pi w / (A + 1) and zero z = 2 pi w A / (A + 1); c0 = (K + z) / (D S), c1 = (z - K) / (D S),
// c3 = (K - p) / (D S), D = K + p.
inline std::array<ULONG, 5> LowShelfWords(double f0, double gainDB)
{
    constexpr double kPi = 3.141592654;
    constexpr double kSampleRate = 48000.0;
    constexpr double kScale = 8.0;
    const double A = std::pow(10.0, gainDB / 20.0);
    const double w = 2 * kPi * f0;
    const double K = w / std::tan(f0 * kPi / kSampleRate);
    const double p = kPi * 2 * w / (A + 1);
    const double z = kPi * 2 * w * A / (A + 1);
    const double D = K + p;
    const auto word = [](double c) {
        return static_cast<ULONG>(static_cast<SLONG>(std::trunc(c * 8388608.0))) & 0xFFFFFF;
    };
    return {word((K + z) / (D * kScale)), word((z - K) / (D * kScale)), 0, word((K - p) / (D * kScale)), 0};
}
} // namespace InputEQWords

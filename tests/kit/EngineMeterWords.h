#pragma once

// The engine's meter words on the simulated DSP board: which DSP word the metering driver sorts, unscaled (or, when
// asked, divided by 4 as the gain-reduction words are), into a given entry of its meter list; setting that word and
// reading the level the engine's metering sources make of it. Header only: tests that include it link CommonAudio.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Platform/BoardSimulator.h"

#include <cstdint>

inline bool FindMeterWord(int entry, int* dsp, int* word, bool scaledToo = false)
{
    for (int d = 0; d < cMardoMeteringDriver::kDSPs; ++d)
    {
        for (int w = 0; w < cMardoMeteringDriver::kWordsPerDSP; ++w)
        {
            bool scaled = false;
            if (cMardoMeteringDriver::MeterEntry(d, w, &scaled) == entry && (scaledToo || !scaled))
            {
                *dsp = d;
                *word = w;
                return true;
            }
        }
    }
    return false;
}

// Sets the board's DSP word that feeds a meter-list entry (a channel's meter point less 0x100D); false when no word
// feeds it.
inline bool SetMeterWordOfEntry(cBoardSimulator& board, int entry, std::uint32_t value)
{
    int dsp = 0;
    int word = 0;
    if (!FindMeterWord(entry, &dsp, &word, true))
    {
        return false;
    }
    board.SetMeterWord(dsp, word, value);
    return true;
}

// The level the engine's metering sources make of a meter-list entry (0 without the sources).
inline GAIN MeteringSourceLevel(const cRegistryRouter* router, int entry)
{
    auto* sources = static_cast<cMardoMeteringSources*>(router->FindObject(ObjectName(OBJECT_METERING_SOURCES)));
    return sources ? sources->GetLevel(entry) : GAIN(0);
}

// The meter-list entry of an FX unit's meter (repeater parameters 0x13AD to 0x13EC): the last block of a cycle
// begins at entry 864 and carries those meters from its value 62 on.
inline int FXUnitMeterEntry(UWORD paramPoint)
{
    return 864 + 62 + (paramPoint - 0x13AD);
}

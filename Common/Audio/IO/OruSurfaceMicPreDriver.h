#pragma once

#include "Common/Audio/IO/AnalogueInputDriverBase.h"

#include <array>
#include <mutex>

class cBatteryBackedSRAMManager;

// The console's four local microphone pre-amps ("Surface Analogue Input, Number 01" to "04", inputs 0 to
// 3), driven over the DSP board's bus. It owns the four input objects and sends all four control words in
// one frame whenever one changed, at the next run of the board's table:
// 00 12 02 00 00 00 08 0B 11 00, then the words of inputs 4, 3, 2 and 1, big-endian. The board does not
// answer.
//
// Setters run on the dispatch thread, the frame goes out on whichever thread runs the table; the words and
// the changed flag are handed over under a mutex of their own, taken after the manager's.
class cOruSurfaceMicPreDriver : public cAnalogueInputDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;
    static constexpr UBYTE kInputs = 4;
    static constexpr ULONG kFrameLength = 18;
    static constexpr UWORD kInitialWord = 4;

    // Creates the inputs (which drive their stored settings), enters the table and sends the first frame.
    cOruSurfaceMicPreDriver(cUSBManager* manager, cBatteryBackedSRAMManager* sram);
    // Leaves the table, then deletes the inputs.
    ~cOruSurfaceMicPreDriver() override;

    bool USBSetup() override;

    void SetPreampGain(UBYTE input, GAIN gain) override;
    void SetPreampPad(UBYTE input, bool pad) override;
    void SetPreampPhantomPower(UBYTE input, bool phantomPower) override;
    // Logs "Invalid Port Number %d" and gives none for a number above 3.
    cAnalogueInput* GetAnalogueInput(UBYTE input) override;

    UWORD GetControlWord(UBYTE input);

private:
    std::mutex mWordsMutex;
    std::array<UWORD, kInputs> mWords;
    bool mChanged = false;
    std::array<cAnalogueInput*, kInputs> mInputs{};
};

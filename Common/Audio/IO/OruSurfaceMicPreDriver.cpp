/*
 * Keeps one 16-bit control word per pre-amp and sends the whole set to the board. The setters
 * alter one word and raise mChanged under mWordsMutex; USBSetup takes the flag and a copy of the
 * words under the same mutex, then builds the frame without holding it. Several changes between
 * two runs of the table therefore go out as one frame with the latest words.
 */
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "KivNet/Core/LogRoutines.h"

cOruSurfaceMicPreDriver::cOruSurfaceMicPreDriver(cUSBManager* manager, cBatteryBackedSRAMManager* sram)
    : cAnalogueInputDriverBase(manager)
{
    // Filled before the inputs exist, because creating them drives their stored settings into
    // these words; a later fill would wipe those out.
    mWords.fill(kInitialWord);
    for (UBYTE input = 0; input < kInputs; ++input)
    {
        const std::string name = ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, input);
        mInputs[input] = new cAnalogueInput(sram, this, input, name.c_str());
    }
    {
        std::lock_guard<std::mutex> lock(mWordsMutex);
        mChanged = true;
    }
    AddDriver(kPriority, 0);
    USBStart();
}

cOruSurfaceMicPreDriver::~cOruSurfaceMicPreDriver()
{
    RemoveDriver();
    for (cAnalogueInput*& input : mInputs)
    {
        delete input;
        input = nullptr;
    }
}

UWORD cOruSurfaceMicPreDriver::GetControlWord(UBYTE input)
{
    if (input >= kInputs)
    {
        return 0;
    }
    std::lock_guard<std::mutex> lock(mWordsMutex);
    return mWords[input];
}

void cOruSurfaceMicPreDriver::SetPreampGain(UBYTE input, GAIN gain)
{
    if (input < kInputs)
    {
        std::lock_guard<std::mutex> lock(mWordsMutex);
        mWords[input] = WithGain(mWords[input], gain);
        mChanged = true;
    }
}

void cOruSurfaceMicPreDriver::SetPreampPad(UBYTE input, bool pad)
{
    if (input < kInputs)
    {
        std::lock_guard<std::mutex> lock(mWordsMutex);
        mWords[input] = WithBit(mWords[input], kPadBit, pad);
        mChanged = true;
    }
}

void cOruSurfaceMicPreDriver::SetPreampPhantomPower(UBYTE input, bool phantomPower)
{
    if (input < kInputs)
    {
        std::lock_guard<std::mutex> lock(mWordsMutex);
        mWords[input] = WithBit(mWords[input], kPhantomPowerBit, phantomPower);
        mChanged = true;
    }
}

cAnalogueInput* cOruSurfaceMicPreDriver::GetAnalogueInput(UBYTE input)
{
    if (input >= kInputs)
    {
        LOG_ERROR("Invalid Port Number %d", input);
        return nullptr;
    }
    return mInputs[input];
}

bool cOruSurfaceMicPreDriver::USBSetup()
{
    std::array<UWORD, kInputs> words;
    {
        std::lock_guard<std::mutex> lock(mWordsMutex);
        if (!mChanged)
        {
            return false;
        }
        // Cleared in the same lock as the copy, so a setter that comes during the write raises it
        // again and its word goes out next time.
        mChanged = false;
        words = mWords;
    }
    UBYTE frame[kFrameLength] = {0x00, kFrameLength, 0x02, 0x00, 0x00, 0x00, 0x08, 0x0B, 0x11, 0x00};
    for (int i = 0; i < kInputs; ++i)
    {
        // Input order is reversed: i = 0 puts words[3] at bytes 10 and 11, i = 3 puts words[0] at
        // 16 and 17.
        const UWORD word = words[static_cast<size_t>(kInputs - 1 - i)];
        frame[10 + 2 * i] = static_cast<UBYTE>(word >> 8);
        frame[11 + 2 * i] = static_cast<UBYTE>(word);
    }
    WriteFrame(frame, kFrameLength, false);
    return true;
}

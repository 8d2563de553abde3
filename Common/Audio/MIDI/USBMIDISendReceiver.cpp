#include "Common/Audio/MIDI/USBMIDISendReceiver.h"

#include "Common/Audio/MIDI/MIDIDriver.h"
#include "KivNet/Core/LogRoutines.h"

#include <chrono>
#include <thread>

UWORD cUSBMIDISendReceiver::ReadMIDIBytes(UBYTE* buffer)
{
    return mDriver ? mDriver->TakeReceivedBytes(buffer) : 0;
}

void cUSBMIDISendReceiver::WriteMIDIBytes(const UBYTE* bytes, UWORD count)
{
    if (!mDriver)
    {
        return;
    }
    if (mStalled && mDriver->GetFramesSent() != mStalledAtFrame)
    {
        mStalled = false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteWaitLimitMs);
    for (UWORD i = 0; i < count; ++i)
    {
        while (!mDriver->PutSendByte(bytes[i]))
        {
            if (mStalled)
            {
                return; // still no frame since the last write gave up: dropped without a wait
            }
            if (std::chrono::steady_clock::now() >= deadline)
            {
                LOG_ERROR("MIDI Tx overflow, %u bytes dropped", static_cast<unsigned>(count - i));
                mStalled = true;
                mStalledAtFrame = mDriver->GetFramesSent();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

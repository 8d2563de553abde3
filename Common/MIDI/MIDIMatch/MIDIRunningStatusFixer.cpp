/*
 * Rewrites a MIDI byte stream with a small state machine that remembers the current status and
 * counts its data bytes. Hex 90 3C 64 40 64 becomes 90 3C 64 90 40 64.
 */
#include "Common/MIDI/MIDIMatch/MIDIRunningStatusFixer.h"

void cMIDIRunningStatusFixer::Reset()
{
    mRunningStatus = 0;
    mDataBytesNeeded = -1;
    mDataBytesSeen = 0;
    mInSysEx = false;
}

void cMIDIRunningStatusFixer::ExpandRunningStatus(const std::vector<UBYTE>& input, std::vector<UBYTE>& output)
{
    output.clear();
    // An input byte adds at most one repeated status, so twice the input size is enough.
    output.reserve(input.size() * 2);
    for (const UBYTE byte : input)
    {
        if (byte >= 0xF8)
        {
            output.push_back(byte);
            continue;
        }
        if (byte >= 0xF0)
        {
            mInSysEx = byte == 0xF0;
            mRunningStatus = 0;
            mDataBytesNeeded = -1;
            mDataBytesSeen = 0;
            output.push_back(byte);
            continue;
        }
        if (byte >= 0x80)
        {
            mInSysEx = false;
            mRunningStatus = byte;
            mDataBytesNeeded = (byte >= 0xC0 && byte <= 0xDF) ? 1 : 2;
            mDataBytesSeen = 0;
            output.push_back(byte);
            continue;
        }
        if (!mInSysEx && mRunningStatus != 0)
        {
            // The status is repeated only when a further data byte follows a complete message, so
            // nothing is appended at the message's end.
            if (mDataBytesSeen == mDataBytesNeeded)
            {
                output.push_back(mRunningStatus);
                mDataBytesSeen = 0;
            }
            ++mDataBytesSeen;
        }
        output.push_back(byte);
    }
}

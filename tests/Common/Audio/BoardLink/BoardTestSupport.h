#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Platform/BoardDevice.h"
#include "kit/MessageBytes.h"

#include <QByteArray>

#include <functional>
#include <initializer_list>
#include <vector>

// Helpers shared by the tests of the board link: frame bytes, DSP packet words, and a scripted board.

inline QByteArray Bytes(std::initializer_list<int> values)
{
    return ByteArrayOf(values);
}

// The 24-bit word of DSP d in a 58-byte DSP packet.
inline ULONG PacketWord(const QByteArray& packet, int dsp)
{
    return (static_cast<ULONG>(static_cast<UBYTE>(packet[10 + 3 * dsp])) << 16) |
           (static_cast<ULONG>(static_cast<UBYTE>(packet[11 + 3 * dsp])) << 8) |
           static_cast<UBYTE>(packet[12 + 3 * dsp]);
}

inline bool IsDSPPacket(const QByteArray& frame)
{
    return frame.size() == 58 && frame[2] == 0x02 && frame[7] == 0x02;
}

inline std::vector<QByteArray> DSPPackets(const std::vector<QByteArray>& frames)
{
    std::vector<QByteArray> packets;
    for (const QByteArray& frame : frames)
    {
        if (IsDSPPacket(frame))
        {
            packets.push_back(frame);
        }
    }
    return packets;
}

// A board whose answers the test writes: it answers the version request like a board and hands every
// other frame to the test's function (no reply when there is none). Every frame is kept.
class cScriptedBoard : public cBoardEndpoint
{
public:
    sBoardAnswer HandleFrame(const QByteArray& frame) override
    {
        mFrames.push_back(frame);
        sBoardAnswer answer;
        if (frame == Bytes({0x00, 0x03, 0x01}))
        {
            answer.mHasReply = true;
            answer.mReply = "Version1.00";
        }
        else if (mAnswer)
        {
            answer = mAnswer(frame);
        }
        return answer;
    }

    static sBoardAnswer Reply(const QByteArray& bytes)
    {
        sBoardAnswer answer;
        answer.mHasReply = true;
        answer.mReply = bytes;
        return answer;
    }

    std::vector<QByteArray> mFrames;
    std::function<sBoardAnswer(const QByteArray&)> mAnswer;
};

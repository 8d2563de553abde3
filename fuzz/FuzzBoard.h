#pragma once

// A board for the fuzz targets of the board drivers: it stands behind a device node in-process and answers the
// frames it is asked to script with answers taken from the fuzz input, in order, and every other frame (and a
// scripted frame once the answers have run out) from a board simulator. The version request (command 1) always
// goes to the simulator, so the USB manager opens. Header only.

#include "FuzzSupport.h"

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Platform/BoardDevice.h"

#include <QByteArray>

#include <deque>
#include <functional>
#include <vector>

class cScriptedBoard : public cBoardEndpoint
{
public:
    // Which frames take the scripted answers; by default all but the version request.
    using tScripted = std::function<bool(const QByteArray& frame)>;

    explicit cScriptedBoard(cBoardEndpoint* simulator, tScripted scripted = nullptr)
        : mSimulator(simulator)
        , mScripted(std::move(scripted))
    {
    }

    sBoardAnswer HandleFrame(const QByteArray& frame) override
    {
        mFrames.push_back(frame);
        const bool version = frame.size() >= 3 && frame[2] == 0x01;
        if (mAnswers.empty() || version || (mScripted && !mScripted(frame)))
        {
            return mSimulator->HandleFrame(frame);
        }
        const sBoardAnswer answer = mAnswers.front();
        mAnswers.pop_front();
        return answer;
    }

    // The next scripted frame is answered with these bytes.
    void PushReply(const QByteArray& reply)
    {
        sBoardAnswer answer;
        answer.mHasReply = true;
        answer.mReply = reply;
        mAnswers.push_back(answer);
    }
    // The next scripted frame gets no answer (the reader times out), or fails as it is written.
    void PushSilence() { mAnswers.push_back(sBoardAnswer()); }
    void PushWriteFailure()
    {
        sBoardAnswer answer;
        answer.mWriteFailed = true;
        mAnswers.push_back(answer);
    }

    // The command byte of a frame (0 for a frame too short to carry one).
    static int Command(const QByteArray& frame) { return frame.size() >= 3 ? static_cast<unsigned char>(frame[2]) : 0; }

    std::deque<sBoardAnswer> mAnswers;
    // Every frame written to the board, until the target clears them.
    std::vector<QByteArray> mFrames;

private:
    cBoardEndpoint* mSimulator;
    tScripted mScripted;
};

namespace FuzzSupport
{
// For LLVMFuzzerInitialize of the targets on boards: no wait for a reply that does not come, no pause in the DSP
// start-up, and a short wait for an FPGA's INIT pin.
inline void ShortenBoardWaits()
{
    cUSBManager::SetReplyTimeoutMs(0);
    cMardoDSPs::SetTimings(sDSPStartupTimings{0, 0, 0, 0, 0, 0});
    cFPGALoader::SetInitWaitLimitMs(5);
}

// A USB manager on a scripted board must open: the version request always reaches the simulator behind it.
inline void RequireOpen(const cUSBManager& manager)
{
    if (manager.IsFailed())
    {
        FuzzSupport::Fail("the scripted board did not open");
    }
}
} // namespace FuzzSupport

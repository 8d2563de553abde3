// Fuzz target: the version interrogator's reading of a board's answer. A board behind the node answers the
// version request with the input's bytes (any length, any content), fails the write or stays silent when the
// input's first byte says so.
//
// The input: a flag byte (bit 0: the write fails; bit 1: the board does not answer), then the answer.
// fuzz/make-seeds writes seeds in this layout. Besides the sanitizers, the run checks that the request went out
// as its three bytes and that the version is the answer's first eleven bytes up to the first zero byte (empty
// without an answer).

#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Platform/BoardDevice.h"
#include "kit/TempSystemRoot.h"
#include "updater/USBVersionInterrogator.h"

#include <cstdint>

namespace
{
const char* const kNode = "/dev/kiv_usb_dsp";

class cAnsweringBoard : public cBoardEndpoint
{
public:
    sBoardAnswer HandleFrame(const QByteArray& frame) override
    {
        ++mFrames;
        if (frame != QByteArray("\x00\x03\x01", 3))
        {
            FuzzSupport::Fail("the version request is not its three bytes");
        }
        sBoardAnswer answer;
        answer.mWriteFailed = mWriteFails;
        answer.mHasReply = mAnswers;
        answer.mReply = mAnswer;
        return answer;
    }

    bool mWriteFails = false;
    bool mAnswers = true;
    QByteArray mAnswer;
    int mFrames = 0;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cAnsweringBoard board;
    const std::uint8_t flags = input.Byte();
    board.mWriteFails = (flags & 1) != 0;
    board.mAnswers = (flags & 2) == 0;
    board.mAnswer = input.Rest();
    cBoardAttachment attachment(QString::fromLatin1(kNode), &board);
    const QString version = cUSBVersionInterrogator(QString::fromLatin1(kNode)).GetVersion();
    if (board.mFrames != 1)
    {
        FuzzSupport::Fail("the version request was not written once");
    }
    const QByteArray answer = board.mAnswer.left(cUSBVersionInterrogator::kReplyBytes);
    const int zero = answer.indexOf('\0');
    const bool answered = board.mAnswers && !board.mWriteFails;
    const QString expected = answered ? QString::fromLatin1(zero < 0 ? answer : answer.left(zero)) : QString();
    if (version != expected)
    {
        FuzzSupport::Fail("the version is not the answer's first bytes up to the first zero");
    }
}

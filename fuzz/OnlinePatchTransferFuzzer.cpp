// Fuzz target: the online scene transfer under the answers of a peer's scene manager. Each run starts a transfer
// from a stand-in peer ("Peer Patch Manager") into this console's scene manager (a real one, over the scene files
// of a temporary system root), then takes steps: an op byte (modulo 4) and what it calls for: 0 an answer of the
// peer (method 2, or 3 when the op byte's bit 2 is set) with length-counted data; 1 the same from another object;
// 2 the peer answers the last request as a healthy scene manager would, with a scene of the input's entries
// (a length-counted name, a length-counted status each, up to a count byte) or, for a recall-filter request, a
// length-counted filter; 3 a count byte of action ticks. Besides the sanitizers, the run checks that a
// transfer that has ended says how, that it never counts more scenes than there are, and that a peer which
// stops answering always ends it within its time-out.

#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/OnlinePatchTransferManager.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/ServedScenes.h"
#include "kit/TempSystemRoot.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kSteps = 24;

std::vector<UBYTE> Bytes(const QByteArray& data)
{
    return std::vector<UBYTE>(data.begin(), data.end());
}

std::vector<UBYTE> Bytes(const cKivNetMessage& message)
{
    const UBYTE* data = message.GetDataPointer(0);
    return std::vector<UBYTE>(data, data + message.GetLength());
}

struct sRun
{
    std::unique_ptr<cServedScenes> mLocal;
    std::unique_ptr<cRecordingListener> mPeer;
    std::unique_ptr<cRecordingListener> mStranger;
    std::unique_ptr<cOnlinePatchTransferManager> mTransfer;
};

// The peer's answer to its last request, as its scene manager would give it.
void AnswerHealthily(sRun& run, cFuzzInput& input)
{
    const std::vector<cKivNetMessage>& heard = run.mPeer->Messages();
    if (heard.empty())
    {
        return;
    }
    const cKivNetMessage& request = heard.back();
    const UWORD to = run.mTransfer->GetHandle();
    if (request.mMethod == cPatchManager::M_SEND_FILTER_FILE)
    {
        const QByteArray filter = input.Counted().left(cPatch::kChunkSize);
        cKivNetMessage announcement;
        announcement.SetLength(6);
        announcement.SetUWORD(request.GetUWORD(0), 0);
        announcement.SetULONG(static_cast<ULONG>(filter.size()), 2);
        run.mPeer->Send(to, M_REPLY_OK, Bytes(announcement));
        if (!filter.isEmpty())
        {
            run.mPeer->Send(to, M_REPLY_OK, Bytes(filter));
        }
        return;
    }
    auto scene = std::make_unique<cPatch>();
    scene->SetName(input.Counted());
    const UBYTE entries = input.Byte() % 8;
    for (UBYTE i = 0; i < entries && !input.AtEnd(); ++i)
    {
        const QByteArray name = input.Counted();
        const QByteArray status = input.Counted();
        scene->AppendEntry(name.constData(), nullptr, 0, reinterpret_cast<const UBYTE*>(status.constData()),
                           static_cast<ULONG>(status.size()));
    }
    cKivNetMessage reply;
    scene->BuildHeader(&reply);
    run.mPeer->Send(to, M_REPLY_OK, Bytes(reply));
    ULONG position = 0;
    while (scene->GetDataChunk(&reply, position))
    {
        run.mPeer->Send(to, M_REPLY_OK, Bytes(reply));
    }
}

void Check(const sRun& run)
{
    const cOnlinePatchTransferManager& transfer = *run.mTransfer;
    if (!transfer.IsRunning() && transfer.GetResult() == cOnlinePatchTransferManager::RESULT_NONE)
    {
        FuzzSupport::Fail("a transfer ended without a result");
    }
    if (transfer.GetScenesCopied() > cSceneFiles::kLastScene)
    {
        FuzzSupport::Fail("a transfer counted more scenes than there are");
    }
}

void Step(sRun& run, cFuzzInput& input)
{
    const UBYTE op = input.Byte();
    const UWORD to = run.mTransfer->GetHandle();
    {
        cRegistryLocker lock;
        switch (op % 4)
        {
        case 0:
            run.mPeer->Send(to, (op & 4) ? M_REPLY_FAIL : M_REPLY_OK, Bytes(input.Counted()));
            break;
        case 1:
            run.mStranger->Send(to, (op & 4) ? M_REPLY_FAIL : M_REPLY_OK, Bytes(input.Counted()));
            break;
        case 2:
            AnswerHealthily(run, input);
            break;
        default:
            for (UBYTE tick = input.Byte(); tick > 0; --tick)
            {
                PostActionTick();
            }
            break;
        }
    }
    FuzzSupport::Drain();
    Check(run);
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzSupport::StartRegistry;

void FuzzTarget::Run(cFuzzInput& input)
{
    static cTempSystemRoot root;
    sRun run;
    {
        cRegistryLocker lock;
        run.mLocal = std::make_unique<cServedScenes>();
        run.mPeer = std::make_unique<cRecordingListener>("Peer Patch Manager", 1);
        run.mStranger = std::make_unique<cRecordingListener>("Stranger", 1);
        run.mTransfer = std::make_unique<cOnlinePatchTransferManager>();
    }
    run.mTransfer->Start(QStringLiteral("Peer "), cOnlinePatchTransferManager::FROM_PEER);
    FuzzSupport::Drain();
    for (int step = 0; step < kSteps && !input.AtEnd(); ++step)
    {
        Step(run, input);
    }
    // A peer that answers no more: the transfer ends within its time-out.
    for (int tick = 0; tick <= cOnlinePatchTransferManager::kReplyTimeoutTicks; ++tick)
    {
        PostActionTick();
        FuzzSupport::Drain();
    }
    if (run.mTransfer->IsRunning())
    {
        FuzzSupport::Fail("a silent peer did not end the transfer");
    }
    Check(run);
    {
        cRegistryLocker lock;
        run = sRun();
    }
    FuzzSupport::ForgetRun();
}

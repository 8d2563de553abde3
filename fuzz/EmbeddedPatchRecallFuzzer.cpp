// Fuzz target: the messages of "Embedded Scene Recall" as scenes (and so other units, whose scenes arrive by
// upload) hand them over: the stored recall (256), get status (11), and the recalls of a scene (14) and set
// status (10) that start workers, mixed with action ticks that run the workers out.
//
// The input is a list of steps: a step byte (modulo 6: 0 method 256, 1 get status, 2 method 14, 3 method 10,
// 4 any other method given by the next word, 5 an action tick), then, for the message steps, a length-counted
// data block.
//
// A stand-in "Patch Manager" of this console takes the local recalls; the found units name every kind of
// target, at loopback addresses no connection table serves (their seeks fail). Besides the sanitizers, the run
// checks that the bus drains, that get status answers version 1 with a name of at most 16 characters and its
// terminator, that no more workers live than recalls were started, and that every worker is gone after its longest
// delay.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Scenes/EmbeddedPatchRecall.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;
// The longest delay (0xFFFF / 256 s) in ticks, and the ticks that follow it until the worker is deleted.
constexpr int kLongestDelayTicks = 0xFFFF * 25 / 256 + 2;

struct sRun
{
    cRecordingListener mPatchManager{"Patch Manager"};
    cRecordingListener mScene{"Fuzz Scene"};
    std::unique_ptr<cEmbeddedPatchRecall> mRecall;

    sRun()
    {
        cRegistryLocker lock;
        mRecall = std::make_unique<cEmbeddedPatchRecall>(
            [] { return QByteArrayLiteral("Front Of House"); },
            [] {
                return std::vector<sEmbeddedRecallUnit>{{"Monitor Desk", "127.0.0.11", "Tarvo Find"},
                                                        {"Stage Rack", "127.0.0.12", "Mardo Stagebox Find"},
                                                        {"Old Editor", "127.0.0.13", "Lomax Find"},
                                                        {"Stranger", "127.0.0.14", "Other Find"}};
            });
    }
    ~sRun()
    {
        cRegistryLocker lock;
        mRecall.reset();
    }
};

void Tick()
{
    PostActionTick();
    FuzzSupport::Drain();
}

void CheckStatus(sRun& run)
{
    run.mScene.Clear();
    run.mScene.Send(run.mRecall->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    FuzzSupport::Drain();
    const std::vector<cKivNetMessage> replies = run.mScene.WithMethod(M_REPLY_OK);
    if (replies.size() != 1)
    {
        FuzzSupport::Fail("get status did not answer once");
    }
    const cKivNetMessage& reply = replies[0];
    if (reply.GetUBYTE(0) != cEmbeddedPatchRecall::kStatusVersion || reply.GetLength() < 6 ||
        reply.GetLength() > 6 + cEmbeddedPatchRecall::kMaximumUnitNameLength ||
        reply.GetUBYTE(reply.GetLength() - 1) != 0)
    {
        FuzzSupport::Fail("get status answered a malformed status");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    size_t started = 0;
    FuzzSupport::RunOnFreshObjects<sRun>([&](sRun& run) {
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE op = static_cast<UBYTE>(input.Byte() % 6);
            if (op == 5)
            {
                Tick();
                continue;
            }
            static const UWORD kMethods[] = {cEmbeddedPatchRecall::M_STORE_RECALL, M_ALL_GET_CURRENT_STORE,
                                             M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, M_ALL_SET_CURRENT_STORE};
            const UWORD method = op < 4 ? kMethods[op] : input.Word();
            const QByteArray block = input.Counted();
            const size_t before = run.mRecall->GetNumberOfSlots();
            {
                cRegistryLocker lock;
                run.mScene.Send(run.mRecall->GetHandle(), method, std::vector<UBYTE>(block.begin(), block.end()));
            }
            FuzzSupport::Drain();
            started += run.mRecall->GetNumberOfSlots() > before ? 1 : 0;
            if (run.mRecall->GetNumberOfSlots() > started)
            {
                FuzzSupport::Fail("more workers than recalls started");
            }
        }
        CheckStatus(run);
        for (int tick = 0; tick < kLongestDelayTicks && run.mRecall->GetNumberOfSlots() != 0; ++tick)
        {
            Tick();
        }
        if (run.mRecall->GetNumberOfSlots() != 0)
        {
            FuzzSupport::Fail("a worker outlived its longest delay");
        }
    });
}

// Fuzz target: what reaches "Patch Intermediate" from outside: the scene manager's replies and parameter
// messages (has-data flags, current scene, recall complete, names, descriptions, crossfades), the surface's
// scene keys, messages from a stranger, and the screens' requests and playlist operations in between.
//
// The input is a list of steps: a step byte (modulo 8: 0 a reply of the scene manager, the next byte choosing
// 2 or 3; 1 a parameter message of the scene manager, the next byte the parameter modulo 13; 2 a surface key,
// the next byte the key modulo 4; 3 a message of any method from a stranger (a method word follows); 4 a request
// of the screens and 5 a playlist operation, the next byte choosing which and a word its number; 6 the cue list
// changed, 7 an action tick), then, for messages, a length-counted data block.
//
// Besides the sanitizers, the run checks that the bus drains, the request state stays within its seven values,
// names hold at most 14 characters and descriptions at most 299, and the next position is none or within its
// playlist unless a screen chose it.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;

struct sRun
{
    cRecordingListener mManager{"Patch Manager", 12};
    cRecordingListener mKeys{cPatchIntermediate::kSurfaceSceneSelect, 4};
    cRecordingListener mStranger{"Fuzz Stranger"};
    QVector<int> mCueList;
    std::unique_ptr<cPatchIntermediate> mIntermediate;

    sRun()
    {
        cRegistryLocker lock;
        mIntermediate = std::make_unique<cPatchIntermediate>(QByteArray(), nullptr, [this] { return mCueList; });
    }
    ~sRun()
    {
        cRegistryLocker lock;
        mIntermediate.reset();
    }
};

void Send(cRecordingListener& sender, const cNetObject& receiver, UWORD method, const QByteArray& block)
{
    cRegistryLocker lock;
    sender.Send(receiver.GetHandle(), method, std::vector<UBYTE>(block.begin(), block.end()));
}

// Requests of the screens: which (modulo 10) and the scene or version.
void Request(cPatchIntermediate& intermediate, UBYTE which, UWORD value)
{
    switch (which % 10)
    {
    case 0:
        intermediate.RecallPatch(value);
        break;
    case 1:
        intermediate.StorePatch(value);
        break;
    case 2:
        intermediate.DeletePatch(value);
        break;
    case 3:
        intermediate.CopyPatch(value);
        break;
    case 4:
        intermediate.PastePatch(value);
        break;
    case 5:
        intermediate.RecallFilterPageForceLoadFilter(value);
        break;
    case 6:
        intermediate.SetPatchName(value, QString(value % 20, QLatin1Char('n')));
        break;
    case 7:
        intermediate.SetPatchDescription(value, QString(value % 320, QLatin1Char('d')));
        break;
    case 8:
        intermediate.PreShowRecall();
        break;
    default:
        intermediate.PostShowRecall(static_cast<UBYTE>(value));
        break;
    }
}

// Playlist operations; true when the screens chose the next position themselves.
bool Playlist(cPatchIntermediate& intermediate, UBYTE which, UWORD value)
{
    switch (which % 6)
    {
    case 0:
        intermediate.SelectPlaylist(static_cast<UBYTE>(value));
        return false;
    case 1:
        intermediate.SetNextPatchIndex(value);
        return true;
    case 2:
        intermediate.StepNextPatch();
        return false;
    case 3:
        intermediate.StepPreviousPatch();
        return false;
    case 4:
        intermediate.StepNextStoredPatch();
        return false;
    default:
        intermediate.RecallNextPatch();
        return false;
    }
}

void Check(const cPatchIntermediate& intermediate, bool chosen)
{
    if (intermediate.GetState() > cPatchIntermediate::STATE_POST_SHOW_RECALL_SENT)
    {
        FuzzSupport::Fail("the request state left its values");
    }
    for (UWORD scene = 1; scene <= cPatchIntermediate::kScenes; ++scene)
    {
        if (intermediate.GetPatchName(scene).size() > cPatchIntermediate::kNameSize ||
            intermediate.GetPatchDescription(scene).size() > cPatchIntermediate::kDescriptionSize - 1)
        {
            FuzzSupport::Fail("a name or a description is longer than its field");
        }
    }
    const UWORD next = intermediate.GetNextPatchIndex();
    if (!chosen && next != cPatchIntermediate::kNone && next >= cPatchIntermediate::kScenes)
    {
        FuzzSupport::Fail("the next position left its playlist");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    FuzzSupport::RunOnFreshObjects<sRun>([&](sRun& run) {
        cPatchIntermediate& intermediate = *run.mIntermediate;
        bool chosen = false;
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE op = static_cast<UBYTE>(input.Byte() % 8);
            switch (op)
            {
            case 0:
            {
                const UWORD method = input.Byte() % 2 == 0 ? M_REPLY_OK : M_REPLY_FAIL;
                Send(run.mManager, intermediate, method, input.Counted());
                break;
            }
            case 1:
            {
                const UWORD parameter = static_cast<UWORD>(PARAMETER_BASE + input.Byte() % 13);
                Send(run.mManager, intermediate, parameter, input.Counted());
                break;
            }
            case 2:
            {
                const UWORD key = static_cast<UWORD>(cPatchIntermediate::P_SURFACE_GO + input.Byte() % 4);
                Send(run.mKeys, intermediate, key, input.Counted());
                break;
            }
            case 3:
            {
                const UWORD method = input.Word();
                Send(run.mStranger, intermediate, method, input.Counted());
                break;
            }
            case 4:
            {
                const UBYTE which = input.Byte();
                Request(intermediate, which, input.Word());
                break;
            }
            case 5:
            {
                const UBYTE which = input.Byte();
                chosen = Playlist(intermediate, which, input.Word()) || chosen;
                break;
            }
            case 6:
            {
                const QByteArray block = input.Counted();
                run.mCueList.clear();
                for (int i = 0; i + 1 < block.size(); i += 2)
                {
                    run.mCueList.append(static_cast<SWORD>((UBYTE(block[i]) << 8) | UBYTE(block[i + 1])));
                }
                intermediate.PlaylistChanged();
                break;
            }
            default:
                PostActionTick();
                break;
            }
            FuzzSupport::Drain();
            Check(intermediate, chosen);
        }
    });
}

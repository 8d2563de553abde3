// Fuzz target: messages of any method, length and content into the user interface's managers that read outside
// bytes: the screens' user-profile manager (current user, previous user, profiles, from its linked senders and
// from a stranger), the custom rotary manager, and the engine side's user-profile manager, which writes every
// profile it receives to its file.
//
// The input is a list of steps. A step is a tick (op byte 0) or one message (op byte 1 and above): the op byte
// chooses the sender and the receiver (the layout is in Deliver; fuzz/make-seeds writes seeds in it), then the
// method word and the length-counted data.
//
// The registry is made once per process; every run builds the managers afresh in a temporary system root and
// takes them down again. Besides the sanitizers, the run checks that the bus always drains and that the
// screens' current user is always nobody or one of the ten users.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Core/UserProfileManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Managers/UICustomRotaryManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/TempSystemRoot.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kDrainLimit = 100000;
constexpr int kMaximumSteps = 64;

// The managers of one run with their stand-in partners.
struct sRun
{
    cTempSystemRoot mRoot;
    cRecordingListener mSurface{cUIUserProfileManager::kSurfaceUserObjectName};
    cRecordingListener mBankSwitcher{cUICustomRotaryManager::kBankSwitcherName};
    cRecordingListener mStranger{"Fuzz Stranger"};
    cRecordingListener mEditor{"Fuzz Profile Editor"};
    std::unique_ptr<cUserProfileManager> mEngineProfiles;
    std::unique_ptr<cUIUserProfileManager> mProfiles;
    std::unique_ptr<cUICustomRotaryManager> mRotaries;

    sRun()
    {
        cRegistryLocker lock;
        mEngineProfiles = std::make_unique<cUserProfileManager>(false);
        mProfiles = std::make_unique<cUIUserProfileManager>(QString());
        mRotaries = std::make_unique<cUICustomRotaryManager>();
        // Another unit's profile editor, linked to every profile as the screens' copy is.
        for (UWORD id = 0; id < cUserProfileManager::kNumberOfUsers; ++id)
        {
            AddParameterLink(cUserProfileManager::kObjectName, static_cast<UWORD>(0x1000 + id), "Fuzz Profile Editor",
                             static_cast<UWORD>(0x1000 + id), true, false, false);
        }
    }
    ~sRun()
    {
        cRegistryLocker lock;
        mRotaries.reset();
        mProfiles.reset();
        mEngineProfiles.reset();
    }
};

void Settle()
{
    for (int i = 0; i < 200 && GetSystemBuilder()->IsLinking(); ++i)
    {
        PostActionTick();
        if (!DrainMessages(kDrainLimit))
        {
            FuzzSupport::Fail("the bus did not drain while linking");
        }
    }
    if (GetSystemBuilder()->IsLinking())
    {
        FuzzSupport::Fail("the managers' links did not complete");
    }
}

// op 1: surface -> screens' profiles; 2: stranger -> screens' profiles; 3: linked editor -> engine profiles (a
// profile message written to its file and passed on to the screens' copy, its linked listener); 4: bank switcher
// -> custom rotaries; 5: stranger -> custom rotaries; 6: stranger -> engine profiles.
void Deliver(sRun& run, UBYTE op, UWORD method, const QByteArray& data)
{
    cRecordingListener* sender = &run.mStranger;
    cNetObject* receiver = run.mProfiles.get();
    switch (op % 6)
    {
    case 1:
        sender = &run.mSurface;
        break;
    case 2:
        break;
    case 3:
        sender = &run.mEditor;
        receiver = run.mEngineProfiles.get();
        break;
    case 4:
        sender = &run.mBankSwitcher;
        receiver = run.mRotaries.get();
        break;
    case 5:
        receiver = run.mRotaries.get();
        break;
    default:
        receiver = run.mEngineProfiles.get();
        break;
    }
    std::vector<UBYTE> bytes(data.begin(), data.end());
    cRegistryLocker lock;
    sender->Send(receiver->GetHandle(), method, bytes);
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    sRun run;
    Settle();
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        const UBYTE op = input.Byte();
        if (op == 0)
        {
            PostActionTick();
        }
        else
        {
            const UWORD method = input.Word();
            Deliver(run, op, method, input.Counted());
        }
        if (!DrainMessages(kDrainLimit))
        {
            FuzzSupport::Fail("the bus did not drain");
        }
        const UWORD user = run.mProfiles->GetCurrentUserID();
        if (user >= cUIUserProfileManager::kNumberOfUsers && user != cUIUserProfileManager::kNoUser)
        {
            FuzzSupport::Fail("the current user is out of range");
        }
    }
}

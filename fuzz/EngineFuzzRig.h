#pragma once

// What the fuzz targets that run engine objects share: the process's engine rig (engine context, system root,
// simulated DSP board and its link, made once: their message pools and memories are large), the drained bus
// after every step, the clean-up that lets the next run start from a bus that remembers nothing, and the
// reading of one message from a fuzz input into a set of target objects. Header only: a target that includes
// it links the engine libraries and the test kit.

#include "FuzzSupport.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineRig.h"
#include "kit/MessagePump.h"

#include <vector>

namespace EngineFuzz
{
// The process's rig; Start opens it.
inline cEngineRig& Rig()
{
    static cEngineRig rig;
    return rig;
}

// For LLVMFuzzerInitialize: the application object, the registry and the board link.
inline void Start(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    CreateRegistry();
    if (!Rig().OpenBoardLink())
    {
        FuzzSupport::Fail("the simulated board did not open");
    }
}

// More deliveries than any step of well-behaved objects needs; a step that keeps the bus busy longer is a
// message storm.
constexpr int kDrainLimit = 200000;

// Delivers queued messages until none is left; a bus that does not drain within limit deliveries is a finding.
inline void Drain(int limit = kDrainLimit)
{
    if (!DrainMessages(limit))
    {
        FuzzSupport::Fail("the message buffer did not drain");
    }
}

// After a run's objects are gone: the system builder forgets what it sought, and a registry with links still
// pending (which cannot be emptied) is made again.
inline void ForgetLinks()
{
    if (GetSystemBuilder()->IsLinking())
    {
        DestroyRegistry();
        CreateRegistry();
    }
    GetSystemBuilder()->ClearSeekCache();
}

// Reads messages to a run's objects from a fuzz input and hands them to the registry. The layout of one
// message: the target byte (below twice the number of objects: an object; up to 0xEF: the registry router;
// else a destination word follows), the method's kind byte and value word, the origin byte (bit 7: from
// connection bits 0-3, i.e. another unit, whose answers are dropped; bit 6: a source word follows, else the
// source is the given screen), then the data as a length word and the bytes. Handles named by a raw word
// count from the first object, so they name the same objects in every run.
class cMessageReader
{
public:
    explicit cMessageReader(const std::vector<cNetObject*>& targets)
        : mTargets(targets)
    {
        for (cNetObject* object : mTargets)
        {
            mHandles.push_back(object->GetHandle());
        }
    }

    cKivNetMessage Read(cFuzzInput& input, UWORD screen) const
    {
        cKivNetMessage message;
        const UBYTE target = input.Byte();
        const cNetObject* object = nullptr;
        if (target < 2 * mTargets.size())
        {
            object = mTargets[target % mTargets.size()];
            message.mDestination = mHandles[target % mTargets.size()];
        }
        else if (target < 0xF0)
        {
            message.mDestination = 0;
        }
        else
        {
            message.mDestination = RawHandle(input.Word());
        }
        message.mMethod = Method(input, object);
        const UBYTE origin = input.Byte();
        message.mConnectionId = (origin & 0x80) ? static_cast<UWORD>(origin & 0x0F) : 0;
        message.mSource = (origin & 0x40) ? RawHandle(input.Word()) : screen;
        const QByteArray data = input.Counted();
        message.SetLength(static_cast<UWORD>(data.size()));
        for (int i = 0; i < data.size(); ++i)
        {
            message.SetUBYTE(static_cast<UBYTE>(data[i]), i);
        }
        return message;
    }

    // Straight into the registry, as a connection hands a received message over.
    static void Post(cKivNetMessage& message)
    {
        if (!GetRegistryRouter()->AddMessageToMessageBuffer(&message))
        {
            FuzzSupport::Fail("the message buffer refused a message while empty");
        }
    }

private:
    UWORD RawHandle(UWORD number) const
    {
        return static_cast<UWORD>((mHandles.front() + number) % (cRegistryRouter::kNumberOfHandles + 1));
    }

    // A framework method, a status method (10, 11, 12, 14, 15), a parameter of the target (or just past its
    // last), a non-parameter method or any method at all.
    static UWORD Method(cFuzzInput& input, const cNetObject* object)
    {
        static const UWORD kStatusMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE,
                                               M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
                                               M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, M_ALL_UPDATE_CURRENT_STORE};
        const UBYTE kind = input.Byte();
        const UWORD value = input.Word();
        switch (kind % 6)
        {
        case 0:
            return static_cast<UWORD>(value % (M_TEST_PRINT_MESS_POOLS + 1));
        case 1:
        case 2:
            return kStatusMethods[value % (sizeof kStatusMethods / sizeof kStatusMethods[0])];
        case 3:
        {
            const UWORD parameters = object ? object->GetNumberOfParameters() : 16;
            return static_cast<UWORD>(PARAMETER_BASE + value % (parameters + 1));
        }
        case 4:
            return static_cast<UWORD>(NON_PARAMETER_BASE + (value & 0xFF));
        default:
            return value;
        }
    }

    std::vector<cNetObject*> mTargets;
    std::vector<UWORD> mHandles;
};
} // namespace EngineFuzz

/*
 * Turns fuzz input into messages, puts them on the registry's bus and runs that bus until it is
 * quiet. The rig reads one message per step, lets the target inspect it, delivers it and then runs
 * the target's checks. Steps that drain leave the message buffer empty for the next one, and a
 * buffer that does not empty within the limit fails the run. Targets are held as two parallel
 * lists, objects and their handles, which destinations and raw handles are worked out from.
 */
#include "FuzzMessages.h"

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

namespace
{
// More deliveries than any run of well-behaved objects needs for one step; a step that keeps the bus busy
// longer is a message storm.
constexpr int kDrainLimit = 200000;
} // namespace

void FuzzSupport::StartRegistry(int* argc, char*** argv)
{
    StartCoreApplication(argc, argv);
    CreateRegistry();
}

void FuzzSupport::Drain()
{
    if (!DrainMessages(kDrainLimit))
    {
        Fail("the message buffer did not drain");
    }
}

// The condition is tested before the clock, so one that already holds succeeds even with a limit
// of 0, and one met during the last pass still counts.
bool FuzzSupport::RunUntil(const std::function<bool()>& condition, int limitMs, bool ticks)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > limitMs)
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        Drain();
        if (ticks)
        {
            PostActionTick();
            Drain();
        }
    }
    return true;
}

void FuzzSupport::DeliverAndDrain(cKivNetMessage& message)
{
    // The buffer must be empty on entry, so a refusal here counts as a failure and not as a full
    // buffer.
    if (!GetRegistryRouter()->AddMessageToMessageBuffer(&message))
    {
        Fail("the message buffer refused a message while empty");
    }
    Drain();
}

void FuzzSupport::SendAndDrain(cRecordingListener& from, UWORD to, UWORD method, const QByteArray& data)
{
    from.Send(to, method, std::vector<UBYTE>(data.begin(), data.end()));
    Drain();
}

// Nothing is drained here; that is left to the caller. The result is true only for methods 256 to
// 259 with at least two data bytes: a method byte of 5 gives 261 and returns false.
bool FuzzSupport::SendMeterStep(cRecordingListener& from, UWORD to, cFuzzInput& input)
{
    const UBYTE methodByte = input.Byte();
    const UWORD method = methodByte < 0x80 ? static_cast<UWORD>(256 + methodByte % 6)
                                           : static_cast<UWORD>(PARAMETER_BASE + methodByte % 8);
    const QByteArray counted = input.Counted();
    from.Send(to, method, std::vector<UBYTE>(counted.begin(), counted.end()));
    return method >= 256 && method < 260 && counted.size() >= 2;
}

void FuzzSupport::ForgetRun()
{
    // Messages still queued belong to the old run, so they are delivered before the registry may
    // be replaced.
    Drain();
    if (GetSystemBuilder()->IsLinking())
    {
        DestroyRegistry();
        CreateRegistry();
    }
    GetSystemBuilder()->ClearSeekCache();
}

UWORD FuzzSupport::SharedMethod(UBYTE kind, UWORD value, const cNetObject* object)
{
    switch (kind % 6)
    {
    case 0:
        return static_cast<UWORD>(value % (M_TEST_PRINT_MESS_POOLS + 1));
    case 3:
    {
        // The extra one lets the method run one past the parameter count (16 parameters give
        // offsets 0 to 16) and keeps the modulo from being by zero for an object with none.
        const UWORD parameters = object ? object->GetNumberOfParameters() : 16;
        return static_cast<UWORD>(PARAMETER_BASE + value % (parameters + 1));
    }
    case 4:
        return static_cast<UWORD>(NON_PARAMETER_BASE + (value & 0xFF));
    default:
        return value;
    }
}

UWORD FuzzSupport::StatusMethod(UBYTE, UWORD value)
{
    static const UWORD kStatusMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE,
                                           M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                                           M_ALL_UPDATE_CURRENT_STORE};
    return kStatusMethods[value % (sizeof kStatusMethods / sizeof kStatusMethods[0])];
}

// The handle is copied now, while the object itself must stay alive until Clear, since
// ReadDestination hands its pointer out.
void cFuzzMessageTargets::Add(cNetObject* object)
{
    mObjects.push_back(object);
    mHandles.push_back(object->GetHandle());
}

void cFuzzMessageTargets::Clear()
{
    mObjects.clear();
    mHandles.clear();
}

cNetObject* cFuzzMessageTargets::ReadDestination(cFuzzInput& input, cKivNetMessage& message) const
{
    const UBYTE target = input.Byte();
    // With 6 targets, bytes 0 to 11 pick one (8 picks index 2), 12 to 0xEF give destination 0, and
    // higher bytes read a raw handle. With no targets this branch is never taken, so the modulo is
    // safe from zero.
    if (target < 2 * mObjects.size())
    {
        message.mDestination = mHandles[target % mObjects.size()];
        return mObjects[target % mObjects.size()];
    }
    message.mDestination = target < 0xF0 ? 0 : RawHandle(input.Word());
    return nullptr;
}

void cFuzzMessageTargets::ReadOriginAndData(cFuzzInput& input, cKivNetMessage& message, UWORD defaultSource) const
{
    const UBYTE origin = input.Byte();
    // Messages from another unit are answered on a connection that does not exist here; those answers are
    // dropped.
    message.mConnectionId = (origin & 0x80) ? static_cast<UWORD>(origin & 0x0F) : 0;
    message.mSource = (origin & 0x40) ? RawHandle(input.Word()) : defaultSource;
    const QByteArray data = input.Counted();
    FuzzSupport::SetMessageData(message, data);
}

UWORD cFuzzMessageTargets::RawHandle(UWORD number) const
{
    const UWORD first = mHandles.empty() ? 0 : mHandles.front();
    // Counting from the first target's handle puts small numbers near the targets; the result can
    // equal kNumberOfHandles itself.
    return static_cast<UWORD>((first + number) % (cRegistryRouter::kNumberOfHandles + 1));
}

void FuzzSupport::sLockedDelete::operator()(cRecordingListener* listener) const
{
    cRegistryLocker lock;
    delete listener;
}

FuzzSupport::tLockedListener FuzzSupport::MakeLockedListener(const char* name, UWORD parameters)
{
    cRegistryLocker lock;
    return tLockedListener(new cRecordingListener(name, parameters));
}

void cFuzzMessageRig::Tick()
{
    PostActionTick();
    FuzzSupport::Drain();
    AfterTick();
    Check();
}

void cFuzzMessageRig::Deliver(cFuzzInput& input)
{
    cKivNetMessage message;
    mTargets.ReadMessage(input, message, mScreen ? mScreen->GetHandle() : 0,
                         [this](UBYTE kind, UWORD value) { return OwnMethod(kind, value); });
    Inspect(message);
    FuzzSupport::DeliverAndDrain(message);
    // This runs before the screen is cleared, so the hook can still read what the screen recorded;
    // Check no longer can.
    AfterMessage();
    if (mScreen)
    {
        mScreen->Clear();
    }
    Check();
}

#pragma once

// What the fuzz targets that drive objects on the registry share: the bus drained after every step, and the
// layout of a message step, read from the input field by field.
//
// A message step: the target byte (below twice the number of objects: an object of the target's list, taken
// modulo; up to 0xEF: the registry router; else a destination word follows), the method (below), the origin
// byte (bit 7: from connection bits 0-3; bit 6: a source word follows, else the source is the target's
// default source), then the data as a length word and the bytes. The method: a kind
// byte and a value word; kinds (modulo 6) 0 a framework method (value modulo the framework's methods), 1 and 2
// the target's own, 3 a parameter of the object (value modulo one more than its parameters; 16 for the router
// or a raw handle), 4 a non-parameter method (value's low byte), 5 the value itself.

#include "FuzzSupport.h"

#include "kit/EventCapture.h"

#include "KivNet/Core/KivNetMessage.h"

#include <QByteArray>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

class cNetObject;
class cRecordingListener;

namespace FuzzSupport
{
// Makes the bytes a message's data (at most the 65535 a message's length can say). Header only: a target that
// builds messages by hand need not link the message steps.
inline void SetMessageData(cKivNetMessage& message, const QByteArray& data)
{
    const UWORD length = static_cast<UWORD>(data.size());
    message.SetLength(length);
    if (length != 0)
    {
        std::memcpy(message.GetDataPointer(0), data.constData(), length);
    }
}

// For a target's own start: the application object and the registry.
void StartRegistry(int* argc, char*** argv);
// The start of a target whose process keeps one rig: the application object, the registry, then the rig, made
// by its first call to tRig (the function that hands out the process's one rig).
template <auto tRig>
void StartRegistryAndRig(int* argc, char*** argv)
{
    StartRegistry(argc, argv);
    tRig();
}
// Delivers queued messages until none is left; a bus that does not drain (a message storm) is a finding.
void Drain();
// Runs the process's events and drains the bus (with ticks, also an action tick each round) until the condition
// holds; false when limitMs passed first.
bool RunUntil(const std::function<bool()>& condition, int limitMs, bool ticks = false);
// Hands a message to the registry as a connection hands over a received one, then drains.
void DeliverAndDrain(cKivNetMessage& message);
// Sends a message from the listener to the handle with the bytes as its data, and drains.
void SendAndDrain(cRecordingListener& from, UWORD to, UWORD method, const QByteArray& data);
// A message step for a band meter object, not drained: a method byte (below 0x80 the meter methods 256 + (byte
// modulo 6), so two beyond four bands too, else 0x1000 + (byte modulo 8)) and a length-counted data run. True when
// it was a band value: one of the methods 256-259 with at least two bytes.
bool SendMeterStep(cRecordingListener& from, UWORD to, cFuzzInput& input);
// Ends a run: the bus drained, and a registry that remembers nothing of the run (a system builder with links
// still pending cannot be emptied, so the registry is made again then).
void ForgetRun();
// The method of the shared kinds (0, 3, 4, 5) for a kind and value.
UWORD SharedMethod(UBYTE kind, UWORD value, const cNetObject* object);
// Own kinds (1 and 2) for targets whose objects keep a status: a status method (10, 11, 12, 14, 15 for values
// 0-4, then again).
UWORD StatusMethod(UBYTE kind, UWORD value);

// Runs one input on a fresh set of the target's objects with the run's events captured: the objects (tRun) are
// made, the bus is drained of what making them posted, steps(run) does the input's steps, and the run is
// forgotten once the objects are gone.
template <typename tRun, typename tSteps>
void RunOnFreshObjects(tSteps steps)
{
    cEventCapture events;
    {
        tRun run;
        Drain();
        steps(run);
    }
    ForgetRun();
}

// Runs up to maximumSteps steps of the input on the rig: a step whose first byte is 7 modulo 8 advances the rig's
// time (rig.Tick()), any other step delivers a message read from the input (rig.Deliver(input)); a last tick
// ends the run.
template <typename Rig>
void RunTicksAndMessages(cFuzzInput& input, Rig& rig, int maximumSteps)
{
    for (int step = 0; step < maximumSteps && !input.AtEnd(); ++step)
    {
        if (input.Byte() % 8 == 7)
        {
            rig.Tick();
        }
        else
        {
            rig.Deliver(input);
        }
    }
    rig.Tick();
}
} // namespace FuzzSupport

// The objects a fuzz target sends messages to, with their handles taken when the list is made.
class cFuzzMessageTargets
{
public:
    void Add(cNetObject* object);
    void Clear();

    // Reads a whole message step into the message; ownMethod(kind, value) makes the method of kinds 1 and 2.
    // The object it goes to, or null.
    template <typename OwnMethod>
    const cNetObject* ReadMessage(cFuzzInput& input, cKivNetMessage& message, UWORD defaultSource,
                                  OwnMethod ownMethod) const
    {
        const cNetObject* object = ReadDestination(input, message);
        const UBYTE kind = static_cast<UBYTE>(input.Byte() % 6);
        const UWORD value = input.Word();
        message.mMethod =
            (kind == 1 || kind == 2) ? ownMethod(kind, value) : FuzzSupport::SharedMethod(kind, value, object);
        ReadOriginAndData(input, message, defaultSource);
        return object;
    }

    // Reads the target byte (and the destination word it may call for) into the message's destination; the
    // object, or null for the router or a raw handle.
    cNetObject* ReadDestination(cFuzzInput& input, cKivNetMessage& message) const;
    // Reads the origin byte (and the source word it may call for) and the data into the message.
    void ReadOriginAndData(cFuzzInput& input, cKivNetMessage& message, UWORD defaultSource) const;

    // A handle named by a raw number, counted from the first object's handle (0 is the router), so that it
    // names the same object in every run.
    UWORD RawHandle(UWORD number) const;

private:
    std::vector<cNetObject*> mObjects;
    std::vector<UWORD> mHandles;
};

namespace FuzzSupport
{
// A recording listener made and taken down under the registry lock, as objects are that a run makes on the GUI
// side of a widget target (a sender of messages, a stand-in for the engine).
struct sLockedDelete
{
    void operator()(cRecordingListener* listener) const;
};
using tLockedListener = std::unique_ptr<cRecordingListener, sLockedDelete>;
tLockedListener MakeLockedListener(const char* name, UWORD parameters = 16);
} // namespace FuzzSupport

// The objects of one run of a target that sends them message steps and action ticks (the layout above), with
// the target's checks after every step. A target derives its rig from this, adds its objects to mTargets and
// overrides what its run needs; FuzzSupport::RunTicksAndMessages drives it.
class cFuzzMessageRig
{
public:
    cFuzzMessageRig() = default;
    virtual ~cFuzzMessageRig() = default;
    cFuzzMessageRig(const cFuzzMessageRig&) = delete;
    cFuzzMessageRig& operator=(const cFuzzMessageRig&) = delete;

    // An action tick with everything it sets off, then AfterTick() and Check().
    void Tick();
    // One message step read from the input, delivered with everything it sets off, then AfterMessage() and
    // Check().
    void Deliver(cFuzzInput& input);

protected:
    // The method of own kinds 1 and 2; a status method unless the target says otherwise.
    virtual UWORD OwnMethod(UBYTE kind, UWORD value) const { return FuzzSupport::StatusMethod(kind, value); }
    // Sees a message as read from the input, before it is delivered.
    virtual void Inspect(const cKivNetMessage& message) { (void)message; }
    virtual void AfterTick() {}
    virtual void AfterMessage() {}
    // The target's checks after every step: FuzzSupport::Fail on a finding.
    virtual void Check() const {}

    // The listener a message comes from when its origin names no source (else from handle 0); it is cleared
    // after every message, so that what it hears does not pile up over a run.
    void SetScreen(cRecordingListener* screen) { mScreen = screen; }

    cFuzzMessageTargets mTargets;

private:
    cRecordingListener* mScreen = nullptr;
};

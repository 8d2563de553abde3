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

#include "KivNet/Core/KivNetMessage.h"

#include <vector>

class cNetObject;

namespace FuzzSupport
{
// Delivers queued messages until none is left; a bus that does not drain (a message storm) is a finding.
void Drain();
// Hands a message to the registry as a connection hands over a received one, then drains.
void DeliverAndDrain(cKivNetMessage& message);
// Ends a run: the bus drained, and a registry that remembers nothing of the run (a system builder with links
// still pending cannot be emptied, so the registry is made again then).
void ForgetRun();
// The method of the shared kinds (0, 3, 4, 5) for a kind and value.
UWORD SharedMethod(UBYTE kind, UWORD value, const cNetObject* object);
// Own kinds (1 and 2) for targets whose objects keep a status: a status method (10, 11, 12, 14, 15 for values
// 0-4, then again).
UWORD StatusMethod(UBYTE kind, UWORD value);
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

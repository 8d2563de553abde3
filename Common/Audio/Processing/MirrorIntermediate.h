#pragma once

#include "Common/Audio/Processing/ProcessingNetObject.h"

#include <vector>

// The intermediate of a block that only mirrors: for each mirrored parameter it keeps a copy of the value as
// it last travelled, passes every change on to the other listeners of the parameter (so a change from a
// screen reaches both halves of a pair, and a change from the primary object reaches the screens and the
// secondary object), and answers new listeners from its copies.
class cMirrorIntermediate : public cProcessingNetObject
{
public:
    void EntrypointMessage(cKivNetMessage* message) override;

protected:
    cMirrorIntermediate(const char* name, UWORD numberOfParameters, bool tick = false);

    // Mirrors a parameter whose value is size bytes (1 or 2) long, with its value before anything arrived.
    // A boolean copy is kept as 0 or 1 (through the byte-to-boolean conversion).
    void Mirror(UWORD parameter, UBYTE size, UWORD initial, bool boolean = false);

    bool WriteParameter(UWORD method, cKivNetMessage* message) override;

    UWORD Copy(UWORD parameter) const { return mCopies[parameter].mValue; }

private:
    struct sCopy
    {
        UBYTE mSize = 0; // 0: not mirrored
        bool mBoolean = false;
        UWORD mValue = 0;
    };
    std::vector<sCopy> mCopies;
};

#pragma once

#include "Common/Audio/Processing/ProcessingNetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <vector>

// The intermediate of a block that only mirrors: for each mirrored parameter (described by the primary's
// descriptor) it keeps a copy of the value as it last travelled, passes every change on to the other listeners
// of the parameter (so a change from a screen reaches both halves of a pair, and a change from the primary
// object reaches the screens and the secondary object), and answers new listeners from its copies. Each
// intermediate walks a table of its mirrored rows.
class cMirrorIntermediate : public cProcessingNetObject
{
public:
    // The copy of a mirrored parameter (a one-byte value, a flag as 0 or 1, or a word).
    UWORD Copy(UWORD method) const;

protected:
    using tRow = sParameterRow<cMirrorIntermediate>;

    // The object counts the table's parameters, or more when given.
    cMirrorIntermediate(const char* name, const cParameterTable<cMirrorIntermediate>& table,
                        UWORD numberOfParameters = 0);

    // The row of a mirrored parameter.
    template <const sParameterDescriptor& tParameter>
    static constexpr tRow Mirrored()
    {
        return tRow::Bytes(tParameter, PARAMETER_PASSED_ON, &KeepCopy<tParameter>, &WriteCopy<tParameter>);
    }
    // The value of a mirrored parameter before anything arrived.
    void SetCopy(UWORD method, UWORD value);

private:
    template <const sParameterDescriptor& tParameter>
    static bool KeepCopy(cMirrorIntermediate& intermediate, UWORD index, const cKivNetMessage& message)
    {
        intermediate.KeepCopyOf(tParameter, index, message);
        return true;
    }
    void KeepCopyOf(const sParameterDescriptor& parameter, UWORD index, const cKivNetMessage& message);
    template <const sParameterDescriptor& tParameter>
    static void WriteCopy(const cMirrorIntermediate& intermediate, UWORD index, cKivNetMessage& message)
    {
        WriteCopyOf(tParameter, intermediate.Copy(tParameter.Method(index)), message);
    }
    static void WriteCopyOf(const sParameterDescriptor& parameter, UWORD copy, cKivNetMessage& message);

    // By parameter number.
    std::vector<UWORD> mCopies;
};

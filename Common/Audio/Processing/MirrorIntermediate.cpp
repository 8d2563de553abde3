/*
 * Keeps the last value of each mirrored parameter as a word and writes it back in the parameter's
 * own width. Incoming messages pass through KeepCopyOf into SetCopy, and answers come from Copy
 * through WriteCopyOf.
 */
#include "Common/Audio/Processing/MirrorIntermediate.h"

#include "KivNet/Core/ValueConversions.h"

#include <algorithm>

cMirrorIntermediate::cMirrorIntermediate(const char* name, const cParameterTable<cMirrorIntermediate>& table,
                                         UWORD numberOfParameters)
    : cProcessingNetObject(name, std::max(numberOfParameters, table.NumberOfParameters()), false)
    , mCopies(table.NumberOfParameters())
{
    UseParameterTable(table);
}

UWORD cMirrorIntermediate::Copy(UWORD method) const
{
    // A method below the base wraps to a large number here, so the method itself is compared with
    // the base too.
    const UWORD parameter = static_cast<UWORD>(method - PARAMETER_BASE);
    return method >= PARAMETER_BASE && parameter < mCopies.size() ? mCopies[parameter] : 0;
}

void cMirrorIntermediate::SetCopy(UWORD method, UWORD value)
{
    const UWORD parameter = static_cast<UWORD>(method - PARAMETER_BASE);
    if (method >= PARAMETER_BASE && parameter < mCopies.size())
    {
        mCopies[parameter] = value;
    }
}

void cMirrorIntermediate::KeepCopyOf(const sParameterDescriptor& parameter, UWORD index, const cKivNetMessage& message)
{
    UWORD copy = 0;
    switch (parameter.mForm)
    {
    case eParameterForm::FLAG:
        copy = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        break;
    case eParameterForm::NONZERO:
        // Any nonzero byte is kept as 1, so 5 is answered as 1, whereas a BYTE keeps the 5.
        copy = message.GetUBYTE(0) != 0 ? 1 : 0;
        break;
    case eParameterForm::BYTE:
        copy = message.GetUBYTE(0);
        break;
    case eParameterForm::WORD:
    case eParameterForm::GAIN:
        copy = message.GetUWORD(0);
        break;
    default:
        // A value without a copy (a range the primary tells) is passed on as it came.
        return;
    }
    SetCopy(parameter.Method(index), copy);
}

void cMirrorIntermediate::WriteCopyOf(const sParameterDescriptor& parameter, UWORD copy, cKivNetMessage& message)
{
    // The width must match what KeepCopyOf read, or a word would lose its high byte.
    if (parameter.Width() == 2)
    {
        message.SetLength(2);
        message.SetUWORD(copy, 0);
        return;
    }
    message.SetLength(1);
    message.SetUBYTE(static_cast<UBYTE>(copy), 0);
}

#include "Common/Audio/Scenes/SceneSafeLayout.h"

namespace
{
// The place of a field in the parameter order of its kind.
int ParameterPlace(const sSafeKindLayout& layout, UBYTE field)
{
    for (int k = 0; k < layout.mFlags; ++k)
    {
        if (layout.mParameterFields[k] == field)
        {
            return k;
        }
    }
    return 0;
}
} // namespace

namespace SceneSafeLayout
{
UWORD FlagParameter(eSafeKind kind, UBYTE record, UBYTE field)
{
    const sSafeKindLayout& layout = Kind(kind);
    return static_cast<UWORD>(layout.FlagMethod(ParameterPlace(layout, field), record) - PARAMETER_BASE);
}

UWORD AllParameter(eSafeKind kind, UBYTE record)
{
    const sSafeKindLayout& layout = Kind(kind);
    // A kind without them gives the number before the record's, as it always has.
    return layout.HasAllParameter() ? static_cast<UWORD>(layout.mAll->Method(record) - PARAMETER_BASE)
                                    : static_cast<UWORD>(record - 1);
}
} // namespace SceneSafeLayout

#include "Common/Audio/Scenes/SceneSafeLayout.h"

namespace
{
// One row per kind, in the order of eSafeKind: records, flags, first "all" parameter, first flag parameter,
// stride, the fields in parameter order, the fields in status order.
//
// Inputs: parameters and status both Trim, HPF, Ins Attr, PEQ, Dynamics, Level, Mute, Pan, Routing, Delay,
// Direct Out, DCA, Name & Colour. FX returns: PEQ, Level, Mute, Pan, Routing, DCA, Name & Colour. Mixes: the
// parameters follow the fields; the status puts Delay before DCA.
constexpr sSafeKindLayout kKinds[SAFE_KIND_COUNT] = {
    {SAFE_INPUT, 48, 13, 0, 48, 48, {6, 7, 8, 9, 10, 0, 1, 2, 3, 11, 12, 4, 5}, {6, 7, 8, 9, 10, 0, 1, 2, 3, 11, 12, 4, 5}},
    {SAFE_FX_UNIT, 8, 1, -1, 672, 8, {0}, {0}},
    {SAFE_FX_RETURN, 16, 7, 680, 696, 16, {6, 0, 1, 2, 3, 4, 5}, {6, 0, 1, 2, 3, 4, 5}},
    {SAFE_FX_SEND, 8, 5, 808, 816, 8, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
    {SAFE_MIX, 20, 12, 856, 876, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11}},
    {SAFE_DCA, 16, 4, 1116, 1132, 16, {0, 1, 2, 3}, {0, 1, 2, 3}},
    {SAFE_OTHER, 1, 12, -1, 1196, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {SAFE_SOFTKEY, 1, 14, -1, 1208, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {SAFE_PREAMP, 52, 1, -1, 1318, 52, {0}, {0}},
    {SAFE_MIDI_STRIP, 32, 2, 1222, 1254, 32, {0, 1}, {0, 1}},
};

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
const sSafeKindLayout& Kind(eSafeKind kind)
{
    return kKinds[kind < SAFE_KIND_COUNT ? kind : SAFE_INPUT];
}

bool Decode(UWORD parameter, sSafeParameter& decoded)
{
    for (const sSafeKindLayout& layout : kKinds)
    {
        if (layout.HasAllParameter() && parameter >= layout.mFirstAllParameter &&
            parameter < layout.mFirstAllParameter + layout.mRecords)
        {
            decoded.mKind = layout.mKind;
            decoded.mRecord = static_cast<UBYTE>(parameter - layout.mFirstAllParameter);
            decoded.mAll = true;
            decoded.mField = 0;
            return true;
        }
        const int offset = parameter - layout.mFirstFlagParameter;
        if (offset >= 0 && offset < layout.mParameterStride * layout.mFlags)
        {
            decoded.mKind = layout.mKind;
            decoded.mRecord = static_cast<UBYTE>(offset % layout.mParameterStride);
            decoded.mAll = false;
            decoded.mField = layout.mParameterFields[offset / layout.mParameterStride];
            return true;
        }
    }
    return false;
}

UWORD FlagParameter(eSafeKind kind, UBYTE record, UBYTE field)
{
    const sSafeKindLayout& layout = Kind(kind);
    return static_cast<UWORD>(layout.mFirstFlagParameter + layout.mParameterStride * ParameterPlace(layout, field) +
                              record);
}

UWORD AllParameter(eSafeKind kind, UBYTE record)
{
    return static_cast<UWORD>(Kind(kind).mFirstAllParameter + record);
}
} // namespace SceneSafeLayout

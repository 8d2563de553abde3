#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>

// Where every flag of a scene-safe manager lives: its record kind, its place in battery-backed memory, its
// parameter number and its byte in the status message. The kinds are listed in the order of their
// battery-backed regions; each kind is a row of records of the same number of flags, and the field order of
// a record is the one of SceneSafeRecords.h.
//
// Parameter n is method 0x1000 + n. A kind with an "all" parameter has one per record, at the first "all"
// parameter + the record's number. The flag parameters of a kind are numbered
// first flag parameter + stride x k + record, k being the flag's place in the parameter order of the kind;
// the single records (other safes, soft keys) have stride 1.
enum eSafeKind : UBYTE
{
    SAFE_INPUT,
    SAFE_FX_UNIT,
    SAFE_FX_RETURN,
    SAFE_FX_SEND,
    SAFE_MIX,
    SAFE_DCA,
    SAFE_OTHER,
    SAFE_SOFTKEY,
    SAFE_PREAMP,
    SAFE_MIDI_STRIP,
    SAFE_KIND_COUNT,
};

struct sSafeKindLayout
{
    static constexpr int kMostFlags = 14;

    eSafeKind mKind;
    UBYTE mRecords;
    UBYTE mFlags;
    // -1 for a kind without "all" parameters.
    SWORD mFirstAllParameter;
    UWORD mFirstFlagParameter;
    UBYTE mParameterStride;
    // The field of the k-th flag parameter and of the k-th status byte of a record.
    UBYTE mParameterFields[kMostFlags];
    UBYTE mStatusFields[kMostFlags];

    bool HasAllParameter() const { return mFirstAllParameter >= 0; }
    size_t RegionSize() const { return static_cast<size_t>(mRecords) * mFlags; }
};

// One decoded parameter.
struct sSafeParameter
{
    eSafeKind mKind = SAFE_KIND_COUNT;
    UBYTE mRecord = 0;
    bool mAll = false;
    // The field (for a flag parameter).
    UBYTE mField = 0;
};

namespace SceneSafeLayout
{
constexpr UWORD kNumberOfParameters = 1371;
// Clears every flag; it carries no value and keeps none.
constexpr UWORD kClearAllParameter = 1370;

// The status message (and filter file) versions read, and their lengths; version 8 is the one written.
constexpr UBYTE kFirstStatusVersion = 1;
constexpr UBYTE kLatestStatusVersion = 8;
constexpr UWORD kStatusSizes[kLatestStatusVersion + 1] = {0, 1126, 1135, 1145, 1161, 1166, 1230, 1238, 1240};
constexpr UWORD kLatestStatusSize = kStatusSizes[kLatestStatusVersion];

const sSafeKindLayout& Kind(eSafeKind kind);
// False for the clear-all parameter and for any number past it.
bool Decode(UWORD parameter, sSafeParameter& decoded);
UWORD FlagParameter(eSafeKind kind, UBYTE record, UBYTE field);
// Only for a kind with "all" parameters.
UWORD AllParameter(eSafeKind kind, UBYTE record);
} // namespace SceneSafeLayout

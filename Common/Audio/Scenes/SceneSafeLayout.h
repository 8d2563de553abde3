#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>

// Where every flag of a scene-safe manager lives: its record kind, its place in battery-backed memory, its
// parameter and its byte in the status message. The kinds are listed in the order of their battery-backed
// regions; each kind is a row of records of the same number of flags, and the field order of a record is the
// one of SceneSafeRecords.h. The parameters are the address book's (sSceneSafeParameters): a kind's "all"
// parameters, one per record, and one run of flags per field, index r of a run the field of record r; the soft
// keys' flags are one run over the fields of their single record.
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
    // The "all" parameters (kNoAllParameter for a kind without them).
    const sParameterDescriptor* mAll;
    // The runs of flags in method order, run k of field mParameterFields[k]; with mOneRun, run 0 alone, over the
    // fields of the kind's single record.
    const sParameterDescriptor* mRuns[kMostFlags];
    bool mOneRun;
    // The field of the k-th flag parameter and of the k-th status byte of a record.
    UBYTE mParameterFields[kMostFlags];
    UBYTE mStatusFields[kMostFlags];

    // By the descriptor's method rather than a null pointer: a compiler that must assume a static object's address
    // may be null (the sanitizers' builds) cannot compare it with null in a constant expression.
    constexpr bool HasAllParameter() const { return mAll->mMethod != 0; }
    constexpr size_t RegionSize() const { return static_cast<size_t>(mRecords) * mFlags; }
    // The runs of flag parameters.
    constexpr int Runs() const { return mOneRun ? 1 : mFlags; }
    // The record and the field of index i of flag run k.
    constexpr UBYTE RecordOf(int, UWORD index) const { return mOneRun ? 0 : static_cast<UBYTE>(index); }
    constexpr UBYTE FieldOf(int run, UWORD index) const
    {
        return mOneRun ? static_cast<UBYTE>(index) : mParameterFields[run];
    }
    // The method of the k-th flag (in parameter order) of a record.
    constexpr UWORD FlagMethod(int k, UBYTE record) const
    {
        return mOneRun ? mRuns[0]->Method(mParameterFields[k]) : mRuns[k]->Method(record);
    }
};

namespace SceneSafeLayout
{
constexpr UWORD kNumberOfParameters = 1371;
// Clears every flag; it carries no value and keeps none.
constexpr UWORD kClearAllParameter = 1370;
static_assert(sSceneSafeParameters::kClearAll.mMethod == PARAMETER_BASE + kClearAllParameter &&
                  sSceneSafeParameters::kClearAll.Method(1) == PARAMETER_BASE + kNumberOfParameters,
              "the runs of the address book end at clear-all, the last parameter");

// The status message (and filter file) versions read, and their lengths; version 8 is the one written.
constexpr UBYTE kFirstStatusVersion = 1;
constexpr UBYTE kLatestStatusVersion = 8;
constexpr UWORD kStatusSizes[kLatestStatusVersion + 1] = {0, 1126, 1135, 1145, 1161, 1166, 1230, 1238, 1240};
constexpr UWORD kLatestStatusSize = kStatusSizes[kLatestStatusVersion];

// One row per kind, in the order of eSafeKind: records, flags, "all" parameters, the runs of flag parameters in
// method order, whether the flags are one run over the fields, the fields in parameter order, the fields in
// status order.
//
// Inputs: parameters and status both Trim, HPF, Ins Attr, PEQ, Dynamics, Level, Mute, Pan, Routing, Delay,
// Direct Out, DCA, Name & Colour. FX returns: PEQ, Level, Mute, Pan, Routing, DCA, Name & Colour. Mixes: the
// parameters follow the fields; the status puts Delay before DCA.
using P = sSceneSafeParameters;
// The "all" parameters of a kind without them.
inline constexpr sParameterDescriptor kNoAllParameter{"", 0, 0, sParameterTerms::kFlag, sParameterTerms::kOnOff};
inline constexpr sSafeKindLayout kKinds[SAFE_KIND_COUNT] = {
    {SAFE_INPUT, P::kInputs, 13, &P::kInputAll,
     {&P::kInputTrim, &P::kInputHPF, &P::kInputInsAttr, &P::kInputPEQ, &P::kInputDynamics, &P::kInputLevel,
      &P::kInputMute, &P::kInputPan, &P::kInputRouting, &P::kInputDelay, &P::kInputDirectOut, &P::kInputDCA,
      &P::kInputNameColour},
     false, {6, 7, 8, 9, 10, 0, 1, 2, 3, 11, 12, 4, 5}, {6, 7, 8, 9, 10, 0, 1, 2, 3, 11, 12, 4, 5}},
    {SAFE_FX_UNIT, P::kFXUnits, 1, &kNoAllParameter, {&P::kFXUnit}, false, {0}, {0}},
    {SAFE_FX_RETURN, P::kFXReturns, 7, &P::kFXReturnAll,
     {&P::kFXReturnPEQ, &P::kFXReturnLevel, &P::kFXReturnMute, &P::kFXReturnPan, &P::kFXReturnRouting,
      &P::kFXReturnDCA, &P::kFXReturnNameColour},
     false, {6, 0, 1, 2, 3, 4, 5}, {6, 0, 1, 2, 3, 4, 5}},
    {SAFE_FX_SEND, P::kFXSends, 5, &P::kFXSendAll,
     {&P::kFXSendLevel, &P::kFXSendMute, &P::kFXSendRouting, &P::kFXSendDCA, &P::kFXSendNameColour},
     false, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
    {SAFE_MIX, P::kMixes, 12, &P::kMixAll,
     {&P::kMixTrim, &P::kMixInsAttr, &P::kMixPEQ, &P::kMixDynamics, &P::kMixGEQ, &P::kMixLevel, &P::kMixMute,
      &P::kMixPan, &P::kMixRouting, &P::kMixDCA, &P::kMixDelay, &P::kMixNameColour},
     false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11}},
    {SAFE_DCA, P::kDCAs, 4, &P::kDCAAll, {&P::kDCAAssigns, &P::kDCALevel, &P::kDCAMute, &P::kDCANameColour},
     false, {0, 1, 2, 3}, {0, 1, 2, 3}},
    {SAFE_OTHER, 1, 12, &kNoAllParameter,
     {&P::kPatchbay, &P::kIOPort, &P::kOutputPolarity, &P::kTalkbackHPF, &P::kStripAssignsBank1,
      &P::kStripAssignsBank2, &P::kStripAssignsBank3, &P::kChannelGanging, &P::kRivloMonitorMode,
      &P::kGlobalDirectOutputSource, &P::kAMM, &P::kFXGlobalTap},
     false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {SAFE_SOFTKEY, 1, P::kSoftKeys, &kNoAllParameter, {&P::kSoftKey}, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {SAFE_PREAMP, P::kPreamps, 1, &kNoAllParameter, {&P::kPreamp}, false, {0}, {0}},
    {SAFE_MIDI_STRIP, P::kMIDIStrips, 2, &P::kMIDIStripAll, {&P::kMIDIStripMIDI, &P::kMIDIStripNameColour}, false,
     {0, 1}, {0, 1}},
};

constexpr const sSafeKindLayout& Kind(eSafeKind kind)
{
    return kKinds[kind < SAFE_KIND_COUNT ? kind : SAFE_INPUT];
}
// Parameter numbers (the method less PARAMETER_BASE).
UWORD FlagParameter(eSafeKind kind, UBYTE record, UBYTE field);
// Only for a kind with "all" parameters.
UWORD AllParameter(eSafeKind kind, UBYTE record);
} // namespace SceneSafeLayout

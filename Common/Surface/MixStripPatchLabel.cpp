// A mix strip's patch label: the output its mix is patched to, as the surface's mirror of the patch bay sees it.
#include "Common/Shared/Discovery/SurfaceChannelMapper.h"
#include "Common/Surface/MixStrip.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UBYTE kLinkOutputs = 64;
constexpr UBYTE kLocalOutputs = 24;
// Lies outside the 8 to 14 that SourceTypeOf returns for real mixes, so it can mark the strip
// types that UpdatePatchLabel has to leave alone.
constexpr UBYTE kNoSourceType = 0xFF;

// The channel mapper's source type of a mix strip type (its mix outputs); none for the other types.
UBYTE SourceTypeOf(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_MONO_GROUP:
        return 8;
    case STRIP_STEREO_GROUP:
        return 9;
    case STRIP_MONO_AUX:
        return 10;
    case STRIP_STEREO_AUX:
        return 11;
    // Mono and stereo mains share one source type; only the source number computed in
    // UpdatePatchLabel tells their outputs apart.
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return 12;
    case STRIP_MONO_MATRIX:
        return 13;
    case STRIP_STEREO_MATRIX:
        return 14;
    default:
        return kNoSourceType;
    }
}

// The two zeros never count as a match by themselves: the comparison runs only once
// GetOutputSource has returned true.
bool Feeds(const cSurfaceChannelMapper* mirror, UBYTE table, UBYTE index, UBYTE type, UBYTE number)
{
    UBYTE sourceType = 0;
    UBYTE sourceNumber = 0;
    return mirror->GetOutputSource(table, index, &sourceType, &sourceNumber) && sourceType == type &&
           sourceNumber == number;
}
} // namespace

void cMixStrip::SetPatchMirror(const cSurfaceChannelMapper* mirror)
{
    // Null is accepted here: both scans in UpdatePatchLabel test the pointer, so without a mirror
    // the label becomes "NotAs".
    mPatchMirror = mirror;
    UpdatePatchLabel();
}

void cMixStrip::UpdatePatchLabel()
{
    // For types without mix outputs the method stops here, keeping mPatchLabel as it is and not
    // refreshing the display name.
    const UBYTE type = SourceTypeOf(mType);
    if (type == kNoSourceType)
    {
        return;
    }
    // A stereo strip takes two source numbers and is looked up by the first: stereo strip 3
    // searches for 6, mono strip 3 for 3.
    const auto number = static_cast<UBYTE>(mStereo ? 2 * mNumber : mNumber);
    char label[sizeof mPatchLabel] = "NotAs";
    bool found = false;
    // The lowest matching output wins, and link outputs come before local ones, so a mix patched
    // to both shows its link output.
    for (UBYTE i = 0; mPatchMirror && i < kLinkOutputs && !found; ++i)
    {
        if (!Feeds(mPatchMirror, cSurfaceChannelMapper::kLinkOutputTable, i, type, number))
        {
            continue;
        }
        found = true;
        // Each range restarts its numbering at 1: index 11 gives S-12, 12 gives E-1, 20 gives M-1,
        // 59 gives M-40 and 60 gives e-1.
        if (i < 12)
        {
            std::snprintf(label, sizeof label, "S-%d", i + 1);
        }
        else if (i < 20)
        {
            std::snprintf(label, sizeof label, "E-%d", i - 11);
        }
        else if (i < 60)
        {
            std::snprintf(label, sizeof label, "M-%d", i - 19);
        }
        else
        {
            std::snprintf(label, sizeof label, "e-%d", i - 59);
        }
    }
    bool usb = false;
    for (UBYTE i = 0; mPatchMirror && i < kLocalOutputs && !found; ++i)
    {
        // Local outputs 11 to 22 carry no label.
        if ((i >= 10 && i < 22) || !Feeds(mPatchMirror, cSurfaceChannelMapper::kLocalOutputTable, i, type, number))
        {
            continue;
        }
        found = true;
        usb = i >= 22;
        if (usb)
        {
            std::snprintf(label, sizeof label, "USB");
        }
        else
        {
            // Local outputs go on in the S series at 21: index 0 gives S-21 and index 9 gives
            // S-30.
            std::snprintf(label, sizeof label, "S-%d", i + 21);
        }
    }
    // The slash marks a stereo pair found by its first channel, as in "S-5/". USB and "NotAs" stay
    // bare. The size passed to strncat leaves room for the terminating null.
    if (found && mStereo && !usb)
    {
        std::strncat(label, "/", sizeof label - std::strlen(label) - 1);
    }
    std::memcpy(mPatchLabel, label, sizeof mPatchLabel);
    RefreshDisplayName();
}

#pragma once

// The gains between a source and a destination of a mixer, each either mono or a stereo pair (side 0 the left
// or only side, side 1 the right): left to left always; with both stereo, right to right and the two crossings
// off; with only one of them stereo, its right side from the other's single side. set(sourceSide,
// destinationSide, live) sets one gain: worked out when live, off otherwise.
template <typename tSet>
void SetStereoPairGains(bool stereoSource, bool stereoDestination, tSet set)
{
    set(0, 0, true);
    if (stereoSource && stereoDestination)
    {
        set(1, 1, true);
        set(1, 0, false);
        set(0, 1, false);
    }
    else if (stereoDestination)
    {
        set(0, 1, true);
    }
    else if (stereoSource)
    {
        set(1, 0, true);
    }
}

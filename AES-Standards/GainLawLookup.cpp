/*
 * Converts wire gains to positions on a fixed 256-entry curve and back. An instance holds only its
 * top position and a pointer to the one constant table, which the static methods read too. The
 * search needs strictly rising entries: an edit that broke the order would make GetPosition return
 * wrong positions.
 */
#include "AES-Standards/GainLawLookup.h"

namespace
{
// Wire gains of positions 0 to 255, sixteen positions to a row.
constexpr UWORD kGainLaw[cGainLawLookup::kNumberOfPositions] = {
    0,     7424,  8856,  9898,  10939, 11980, 13021, 14062, 15104, 15712, 16320, 16928, 17536, 18144, 18752, 19360,
    19968, 20138, 20309, 20480, 20650, 20821, 20992, 21162, 21333, 21504, 21674, 21845, 22016, 22186, 22357, 22528,
    22610, 22693, 22775, 22858, 22940, 23023, 23106, 23188, 23271, 23353, 23436, 23518, 23601, 23684, 23766, 23849,
    23931, 24014, 24097, 24179, 24262, 24344, 24427, 24509, 24592, 24675, 24757, 24840, 24922, 25005, 25088, 25170,
    25253, 25335, 25418, 25500, 25583, 25666, 25748, 25831, 25913, 25996, 26078, 26161, 26244, 26326, 26409, 26491,
    26574, 26657, 26739, 26822, 26904, 26987, 27069, 27152, 27235, 27317, 27400, 27482, 27565, 27648, 27730, 27813,
    27895, 27978, 28060, 28143, 28226, 28308, 28391, 28473, 28556, 28638, 28721, 28804, 28886, 28969, 29051, 29134,
    29217, 29299, 29382, 29464, 29547, 29629, 29712, 29795, 29877, 29960, 30042, 30125, 30208, 30246, 30285, 30324,
    30363, 30401, 30440, 30479, 30518, 30557, 30595, 30634, 30673, 30712, 30751, 30789, 30828, 30867, 30906, 30944,
    30983, 31022, 31061, 31100, 31138, 31177, 31216, 31255, 31294, 31332, 31371, 31410, 31449, 31488, 31520, 31553,
    31586, 31619, 31652, 31684, 31717, 31750, 31783, 31816, 31849, 31881, 31914, 31947, 31980, 32013, 32045, 32078,
    32111, 32144, 32177, 32210, 32242, 32275, 32308, 32341, 32374, 32406, 32439, 32472, 32505, 32538, 32571, 32603,
    32636, 32669, 32702, 32735, 32768, 32804, 32841, 32877, 32914, 32950, 32987, 33024, 33060, 33097, 33133, 33170,
    33206, 33243, 33280, 33316, 33353, 33389, 33426, 33462, 33499, 33536, 33572, 33609, 33645, 33682, 33718, 33755,
    33792, 33828, 33865, 33901, 33938, 33974, 34011, 34048, 34167, 34218, 34268, 34319, 34369, 34420, 34470, 34520,
    34571, 34621, 34672, 34722, 34773, 34823, 34874, 34924, 34974, 35025, 35075, 35126, 35176, 35227, 35277, 35328,
};
} // namespace

// Any byte is a valid top, because the table has an entry for each of the 256 values.
cGainLawLookup::cGainLawLookup(UBYTE topPosition)
    : mTable(kGainLaw)
    , mTopPosition(topPosition)
{
}

UBYTE cGainLawLookup::GetPosition(UWORD gain) const
{
    // Settling this case first gives the search its starting condition. With a top of 196, a gain
    // of 40000 ends here as 196.
    if (mTopPosition == 0 || gain >= mTable[mTopPosition])
    {
        return mTopPosition;
    }
    // Binary search: the entry at high is always above the gain, so the search ends on the lowest
    // position whose entry is at or above it.
    int low = 0;
    int high = mTopPosition;
    // With a top of 255, a gain of 8000 probes 127, 63, 31, 15, 7, 3 and 1; 7424 at 1 is too low,
    // so low becomes 2, and 8856 at 2 ends the search with 2.
    int middle = mTopPosition / 2;
    for (;;)
    {
        if (mTable[middle] == gain)
        {
            return static_cast<UBYTE>(middle);
        }
        if (gain >= mTable[middle])
        {
            low = middle + 1;
        }
        else
        {
            high = middle;
            // The entries below low are all under the gain, so no lower position can qualify.
            if (low == middle)
            {
                return static_cast<UBYTE>(middle);
            }
        }
        middle = (low + high) / 2;
    }
}

UWORD cGainLawLookup::GetGain(UBYTE position)
{
    return kGainLaw[position];
}

// The pointer refers to static data: it stays valid for the whole run and the caller must not free
// it.
const UWORD* cGainLawLookup::GetTable()
{
    return kGainLaw;
}

/*
 * Turns the responses of a band's crossover sections into the arrays the graph paints. The setters
 * only store a value and raise a flag; each stage returns early unless its flag is set, and clears
 * it before it works. CombineSections wakes the crossover curve and the make-up stage,
 * ApplyMakeUpGain and UpdateCompressionGain both wake ApplyCompressionGain, and that last stage
 * multiplies their two results. Run out of order, a stage would work from the previous pass's
 * input.
 */
#include "Oru-Core/FXUnits/MultiBCompBand.h"

#include <algorithm>
#include <cmath>

namespace
{
const double kRatios[cMultiBCompBand::kRatioCount] = {
    1,   1.025, 1.05, 1.075, 1.1, 1.125, 1.15, 1.175, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5, 1.55, 1.6, 1.65,
    1.7, 1.75,  1.8,  1.9,   2,   2.1,   2.2,  2.3,   2.4, 2.5,  2.6, 2.8,  3,   3.2,  3.4, 3.6,  3.8, 4,
    4.2, 4.4,   4.6,  4.8,   5,   5.2,   5.5,  6,     6.5, 7,    7.5, 8,    9,   10,   12,  16,   20};

// A new value unless it equals the stored one; NaN never equals anything, so it is always a change.
bool Store(double& stored, double value)
{
    if (stored == value)
    {
        return false;
    }
    stored = value;
    return true;
}
} // namespace

// The slope is the share of each dB above the threshold that the compressor takes away: index 35
// is 4:1, so 1 - 1/4 = 0.75.
double cMultiBCompBand::RatioSlope(int index)
{
    if (index < 0 || index >= kRatioCount)
    {
        return 0.0;
    }
    return 1.0 - 1.0 / kRatios[index];
}

// Keeps the pointer, not a copy, so the section list has to outlive the band.
cMultiBCompBand::cMultiBCompBand(const UBYTE* sections, UBYTE sectionCount)
    : mSections(sections), mSectionCount(sectionCount)
{
}

cMultiBCompBand::~cMultiBCompBand() = default;

void cMultiBCompBand::SetColour(const QColor& colour)
{
    mColour = colour;
    mFillColour = QColor(colour.red(), colour.green(), colour.blue(), 120);
}

// Because the flags stay untouched, a band that has already been through its stages shows these
// zeros until MarkSectionsChanged starts the chain again.
void cMultiBCompBand::SetPointCount(UWORD n)
{
    mFilterResponse.assign(n, tMBCompComplex(0.0, 0.0));
    mCrossOverCurve.assign(n, 0.0);
    mResponseWithMakeUp.assign(n, tMBCompComplex(0.0, 0.0));
    mResponseWithCompression.assign(n, tMBCompComplex(0.0, 0.0));
    mPointCount = n;
}

bool cMultiBCompBand::SetThreshold(double dB)
{
    if (!Store(mThreshold, dB))
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(mCompressionMutex);
    mCompressionChanged = true;
    return true;
}

bool cMultiBCompBand::SetGain(double linearGain)
{
    if (!Store(mGain, linearGain))
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(mMakeUpMutex);
    mMakeUpChanged = true;
    return true;
}

bool cMultiBCompBand::SetRatioSlope(double slope)
{
    if (!Store(mRatioSlope, slope))
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(mCompressionMutex);
    mCompressionChanged = true;
    return true;
}

// Being in or out only selects the make-up factor, so this wakes that stage alone and leaves the
// stored gain for when the band returns.
bool cMultiBCompBand::SetBandIn(bool in)
{
    if (in == mBandIn)
    {
        return false;
    }
    mBandIn = in;
    std::lock_guard<std::mutex> lock(mMakeUpMutex);
    mMakeUpChanged = true;
    return true;
}

bool cMultiBCompBand::CombineSections(const std::vector<cMultiBCompSPlanePEQBand*>& sections)
{
    if (!mSectionsChanged)
    {
        return false;
    }
    mSectionsChanged = false;
    std::vector<const tMBCompComplex*> responses;
    for (UBYTE s = 0; s < mSectionCount; ++s)
    {
        const UBYTE index = mSections[s];
        // A section may hold more points than the band, since only the first mPointCount are read,
        // but not fewer.
        if (index >= sections.size() || !sections[index] || sections[index]->GetPointCount() < mPointCount)
        {
            // A list that names a missing section leaves the response as it was rather than read past an array.
            return false;
        }
        responses.push_back(sections[index]->GetResponse());
    }
    // Sections in series multiply: two that each pass 0.5 at a point give 0.25, about -12 dB.
    for (UWORD i = 0; i < mPointCount && !responses.empty(); ++i)
    {
        tMBCompComplex product = responses[0][i];
        for (size_t s = 1; s < responses.size(); ++s)
        {
            product *= responses[s][i];
        }
        mFilterResponse[i] = product;
    }
    mCurveChanged = true;
    mMakeUpChanged = true;
    return true;
}

double cMultiBCompBand::ComplexMagnitude(const tMBCompComplex& value)
{
    const double re = std::fabs(value.real());
    const double im = std::fabs(value.imag());
    // Without this exit the division below would be 0/0 and give NaN. For 3 + 4i the rest computes
    // 4 * sqrt(1 + 0.75^2) = 5.
    if (re == 0.0 && im == 0.0)
    {
        return 0.0;
    }
    const double larger = std::max(re, im);
    const double ratio = std::min(re, im) / larger;
    return larger * std::sqrt(1.0 + ratio * ratio);
}

bool cMultiBCompBand::UpdateCrossOverCurve(double scale)
{
    if (!mCurveChanged)
    {
        return false;
    }
    mCurveChanged = false;
    for (UWORD i = 0; i < mPointCount; ++i)
    {
        const double m = ComplexMagnitude(mFilterResponse[i]);
        // Attenuation counts downwards as a positive number, matching pixel rows: a magnitude of
        // 0.5 is 6.02 dB, row 60.2 at a scale of 10. Zero is handled apart because its logarithm
        // is minus infinity.
        const double attenuation = m == 0.0 ? kSilentAttenuation : -20.0 * std::log10(m);
        mCrossOverCurve[i] = attenuation * scale;
    }
    return true;
}

bool cMultiBCompBand::ApplyMakeUpGain()
{
    std::lock_guard<std::mutex> lock(mMakeUpMutex);
    if (!mMakeUpChanged)
    {
        return false;
    }
    mMakeUpChanged = false;
    const tMBCompComplex factor(mBandIn ? mGain : 1.0, 0.0);
    for (UWORD i = 0; i < mPointCount; ++i)
    {
        mResponseWithMakeUp[i] = factor * mFilterResponse[i];
    }
    // The compressed response is built from the array just rewritten, so it is stale even if the
    // compression gain did not move.
    mCompressionToApply = true;
    return true;
}

bool cMultiBCompBand::UpdateCompressionGain()
{
    std::lock_guard<std::mutex> lock(mCompressionMutex);
    if (!mCompressionChanged)
    {
        return false;
    }
    mCompressionChanged = false;
    // This is the gain change for a signal at 0 dB. A threshold of -20 dB at 2:1 gives -20 * 0.5 =
    // -10 dB, a factor of 0.316; -40 dB at 4:1 would give -30 dB and is held at -18 dB, a factor
    // of 0.126.
    const double change = std::max(mThreshold * mRatioSlope, kGreatestReduction);
    mCompressionGain = tMBCompComplex(std::pow(10.0, change / 20.0), 0.0);
    mCompressionToApply = true;
    return true;
}

bool cMultiBCompBand::ApplyCompressionGain()
{
    std::lock_guard<std::mutex> lock(mCompressionMutex);
    if (!mCompressionToApply)
    {
        return false;
    }
    mCompressionToApply = false;
    for (UWORD i = 0; i < mPointCount; ++i)
    {
        mResponseWithCompression[i] = mCompressionGain * mResponseWithMakeUp[i];
    }
    return true;
}

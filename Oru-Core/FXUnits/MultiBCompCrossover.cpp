/*
 * Models the crossover filters behind the graph and keeps neighbouring crossover frequencies
 * apart. A section's new frequency marks its coefficients dirty, UpdateCoefficients recomputes
 * them and marks the response dirty, and RefreshResponse then evaluates it at the angular
 * frequencies held by the grid, so the two calls belong in that order. MBCompBandSections says
 * which sections make up a band. SpacedCrossoverCode works on its own, from frequency codes and
 * parameter limits.
 */
#include "Oru-Core/FXUnits/MultiBCompCrossover.h"

#include "Common/Audio/Effects/FXParameterTypes.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>

namespace
{
// The constants of the model, as the drawing has always used them.
constexpr double kTwoPi = 6.283185308;
constexpr double kSqrtTwo = 1.41421356237219;
constexpr double kPi = 3.141592654;
// Spacing of a moved crossover from its neighbours; two separate factors (their product is not 1).
constexpr double kUp = 2.414;
// The product is 0.9994, so going up by one factor and back by the other does not return to the
// start: 1000 Hz becomes 2414 Hz, then 999.4 Hz.
constexpr double kDown = 0.414;

// GetStruct indexes this table by mode, so each entry has to stand at its own mode's value. Each
// row repeats four kinds three times, one group of four sections for each crossover.
const sMBCompSlopeMode kSlopeModes[3] = {
    {MBCOMP_SLOPE_6, {11, 9, 10, 9, 11, 9, 10, 9, 11, 9, 10, 9}},
    {MBCOMP_SLOPE_18, {11, 12, 10, 8, 11, 12, 10, 8, 11, 12, 10, 8}},
    {MBCOMP_SLOPE_24, {12, 12, 8, 8, 12, 12, 8, 8, 12, 12, 8, 8}},
};

double Hertz(UWORD code)
{
    return static_cast<double>(UWORDToFrequency(code));
}
} // namespace

// A mode outside the range is logged and gets the first entry, so the caller still receives a
// valid reference.
const sMBCompSlopeMode& sMBCompSlopeMode::GetStruct(eMBCompSlopeMode mode)
{
    if (mode < MBCOMP_SLOPE_6 || mode > MBCOMP_SLOPE_24)
    {
        LOG_ERROR("Unhandled eMBCompSlopeMode: %d", static_cast<int>(mode));
        return kSlopeModes[0];
    }
    return kSlopeModes[mode];
}

const char* sMBCompSlopeMode::GetDisplayName(eMBCompSlopeMode mode)
{
    static const char* const kNames[3] = {"Slope 6", "Slope 18", "Slope 24"};
    return kNames[GetStruct(mode).mMode];
}

sMBCompSectionCoefficients CalculateSectionCoefficients(const cMultiBCompSPlanePEQBand& section,
                                                        const sMBCompSlopeMode& slope)
{
    const double omega = kTwoPi * Hertz(section.GetFrequency());
    // This is the damping term of the second-order sections. With sqrt(2) * omega the Q is 0.707
    // and one section is 3 dB down at its corner; with omega alone the Q is 1 and the corner sits
    // at 0 dB.
    const double damping = slope.mMode == MBCOMP_SLOPE_24 ? kSqrtTwo * omega : omega;
    const SLONG kind = section.GetSectionIndex() < sMBCompSlopeMode::kSections
                           ? slope.mSectionKinds[section.GetSectionIndex()]
                           : 0;
    sMBCompSectionCoefficients c;
    switch (kind)
    {
    case sMBCompSlopeMode::SECTION_HIGH_PASS_2:
        c = {1.0, 0.0, 0.0, 1.0, damping, omega * omega};
        break;
    // Numerator and denominator get the same values, so the section passes everything at 1. Band
    // lists keep their length at every slope, and this fills a place the slope does not need.
    case sMBCompSlopeMode::SECTION_FLAT:
        c = {1.0, omega, 1.0, 1.0, omega, 1.0};
        break;
    case sMBCompSlopeMode::SECTION_HIGH_PASS_1:
        c = {0.0, 1.0, 0.0, 0.0, 1.0, omega};
        break;
    case sMBCompSlopeMode::SECTION_LOW_PASS_1:
        c = {0.0, 0.0, omega, 0.0, 1.0, omega};
        break;
    case sMBCompSlopeMode::SECTION_LOW_PASS_2:
        c = {0.0, 0.0, omega * omega, 1.0, damping, omega * omega};
        break;
    default:
        break;
    }
    return c;
}

// Evaluates the section at s = jw. As s^2 is then -w^2, the constant and square terms form the
// real part and the linear term the imaginary one. A first-order low-pass at its corner gives
// omega / (omega + j omega) = 0.5 - 0.5j, magnitude 0.707 or -3 dB.
tMBCompComplex EvaluateSectionResponse(const sMBCompSectionCoefficients& c, double w, double w2)
{
    // std::complex division (without -ffast-math) scales its operands and follows the annex G rules for
    // infinities and NaN.
    const tMBCompComplex numerator(c.mB0 - c.mB2 * w2, c.mB1 * w);
    const tMBCompComplex denominator(c.mA0 - c.mA2 * w2, c.mA1 * w);
    return numerator / denominator;
}

cMultiBCompSPlanePEQBand::cMultiBCompSPlanePEQBand(UBYTE sectionIndex, UBYTE ownerBand)
    : mSectionIndex(sectionIndex), mOwnerBand(ownerBand)
{
}

cMultiBCompSPlanePEQBand::~cMultiBCompSPlanePEQBand() = default;

void cMultiBCompSPlanePEQBand::SetFrequency(UWORD code)
{
    if (code != mFrequency)
    {
        mFrequency = code;
        mCoefficientsDirty = true;
    }
}

void cMultiBCompSPlanePEQBand::SetPointCount(UWORD n)
{
    mResponse.assign(n, tMBCompComplex(0.0, 0.0));
    mPointCount = n;
}

void cMultiBCompSPlanePEQBand::UpdateCoefficients(eMBCompSlopeMode mode)
{
    if (!mCoefficientsDirty)
    {
        return;
    }
    mCoefficientsDirty = false;
    mCoefficients = CalculateSectionCoefficients(*this, sMBCompSlopeMode::GetStruct(mode));
    mResponseDirty = true;
}

// Both arrays need at least mPointCount entries. A true result means that the bands using this
// section have to be marked with MarkSectionsChanged.
bool cMultiBCompSPlanePEQBand::RefreshResponse(const double* w, const double* w2)
{
    if (!mResponseDirty)
    {
        return false;
    }
    mResponseDirty = false;
    for (UWORD i = 0; i < mPointCount; ++i)
    {
        mResponse[i] = EvaluateSectionResponse(mCoefficients, w[i], w2[i]);
    }
    return true;
}

// Sections go in fours, two on each side of a crossover: 0 and 1 belong to the low band, 2 and 3
// to the band above it. A middle band lies between two crossovers and so takes four. An
// unsupported combination gives null and a count of 0. The arrays are static, so a band can keep
// the pointer.
const UBYTE* MBCompBandSections(int bands, int band, UBYTE* count)
{
    static const UBYTE kLow[2] = {0, 1};
    static const UBYTE kFirstMiddle[4] = {2, 3, 4, 5};
    static const UBYTE kSecondMiddle[4] = {6, 7, 8, 9};
    static const UBYTE kHighOfFour[2] = {10, 11};
    static const UBYTE kHighOfThree[2] = {6, 7};
    *count = 0;
    const UBYTE* sections = nullptr;
    if (bands == 4 && band >= 0 && band < 4)
    {
        const UBYTE* const kFour[4] = {kLow, kFirstMiddle, kSecondMiddle, kHighOfFour};
        sections = kFour[band];
    }
    else if (bands == 3 && band >= 0 && band < 3)
    {
        const UBYTE* const kThree[3] = {kLow, kFirstMiddle, kHighOfThree};
        sections = kThree[band];
    }
    if (sections)
    {
        *count = (sections == kFirstMiddle || sections == kSecondMiddle) ? 4 : 2;
    }
    return sections;
}

int MBCompSectionCount(int bands)
{
    // Two outer bands of two sections plus the middle bands of four: 2 + 4 + 4 + 2 = 12, or 2 + 4
    // + 2 = 8.
    return bands == 4 ? 12 : (bands == 3 ? 8 : 0);
}

UWORD cMultiBCompGrid::LowestCode()
{
    static const UWORD kLowest = static_cast<UWORD>(FrequencyToUWORD(10.0));
    return kLowest;
}

UWORD cMultiBCompGrid::HighestCode()
{
    static const UWORD kHighest = static_cast<UWORD>(FrequencyToUWORD(20000.0));
    return kHighest;
}

// Points are evenly spaced in frequency code, not in hertz. The division is by n, so the last
// point falls one step short of HighestCode: with n = 4, point 3 lies at three quarters of the
// span. n must not be 0.
UWORD cMultiBCompGrid::CodeOfPoint(int i, int n)
{
    const SLONG lowest = LowestCode();
    const SLONG span = static_cast<SLONG>(HighestCode()) - lowest;
    return static_cast<UWORD>(lowest + (span * i) / n);
}

void cMultiBCompGrid::SetPointCount(UWORD n)
{
    mW.assign(n, 0.0);
    mW2.assign(n, 0.0);
    for (int i = 0; i < n; ++i)
    {
        const double f = Hertz(CodeOfPoint(i, n));
        mW[static_cast<size_t>(i)] = (f + f) * kPi;
        mW2[static_cast<size_t>(i)] = mW[static_cast<size_t>(i)] * mW[static_cast<size_t>(i)];
    }
}

// Only the limits a neighbour can be pushed against are kept: the lowest crossover gives way
// downwards, the highest upwards and the middle one either way.
sMBCompCrossoverLimits sMBCompCrossoverLimits::FromParameterTypes()
{
    const sIFXDSPParameterType f0 = cFXProgramDefine::GetParameterTypeDefinition(IFX_PARAM_MULTIBAND_FREQ_0);
    const sIFXDSPParameterType f1 = cFXProgramDefine::GetParameterTypeDefinition(IFX_PARAM_MULTIBAND_FREQ_1);
    const sIFXDSPParameterType f2 = cFXProgramDefine::GetParameterTypeDefinition(IFX_PARAM_MULTIBAND_FREQ_2);
    return {Hertz(f0.mMinimum), Hertz(f1.mMinimum), Hertz(f1.mMaximum), Hertz(f2.mMaximum)};
}

// Finds where the moved crossover may stand if its neighbours give way as far as their limits
// allow; only its own code is returned, and the neighbours are not written. codes needs bands - 1
// entries. On a false return the result is untouched.
bool SpacedCrossoverCode(int bands, int moved, const UWORD* codes, const sMBCompCrossoverLimits& limits,
                         UWORD* result)
{
    const int crossovers = bands - 1;
    if ((bands != 3 && bands != 4) || moved < 0 || moved >= crossovers)
    {
        return false;
    }
    const double f0 = Hertz(codes[0]);
    const double f1 = Hertz(codes[1]);
    const double f2 = crossovers == 3 ? Hertz(codes[2]) : 0.0;
    double spaced = 0.0;
    if (crossovers == 3)
    {
        if (moved == 0)
        {
            spaced = f0;
            if (f1 < kUp * f0)
            {
                // The middle crossover would give way upwards, but no further than its maximum.
                // With f0 = 1000 and f1 = 2000 it would go to 2414; a maximum of 2000 holds it
                // there, and f0 falls back to 0.414 * 2000 = 828.
                double middle = std::min(kUp * f0, limits.mMax1);
                if (f2 < kUp * middle)
                {
                    const double high = std::min(kUp * middle, limits.mMax2);
                    // The push reaches the top crossover as well; if that stops at its maximum,
                    // the middle one has to stay below it, which in turn lowers the moved one.
                    middle = std::min(middle, kDown * high);
                }
                spaced = std::min(f0, kDown * middle);
            }
        }
        else if (moved == 1)
        {
            spaced = f1;
            if (f0 > kDown * f1)
            {
                // With f1 = 1000 the lower neighbour should be at 414 or less. If its minimum is
                // 450 it stops there, and f1 is raised to 2.414 * 450 = 1086.3.
                const double low = std::max(kDown * f1, limits.mMin0);
                spaced = std::max(f1, kUp * low);
            }
            else if (f2 < kUp * f1)
            {
                const double high = std::min(kUp * f1, limits.mMax2);
                spaced = std::min(f1, kDown * high);
            }
        }
        else
        {
            spaced = f2;
            if (f1 > kDown * f2)
            {
                // The mirror image of moving the lowest: the push runs downwards through the
                // middle crossover to the lowest, and a minimum on the way raises the moved one.
                double middle = std::max(kDown * f2, limits.mMin1);
                if (f0 > kDown * middle)
                {
                    const double low = std::max(kDown * middle, limits.mMin0);
                    middle = std::max(middle, kUp * low);
                }
                spaced = std::max(f2, kUp * middle);
            }
        }
    }
    else if (moved == 0)
    {
        spaced = f0;
        if (f1 < kUp * f0)
        {
            // With three bands there is no third crossover to push, so the upper neighbour's own
            // maximum is the only limit.
            const double high = std::min(kUp * f0, limits.mMax1);
            spaced = std::min(f0, kDown * high);
        }
    }
    else
    {
        spaced = f1;
        if (f0 > kDown * f1)
        {
            const double low = std::max(kDown * f1, limits.mMin0);
            spaced = std::max(f1, kUp * low);
        }
    }
    // An untouched frequency compares exactly equal, as min and max return one of their inputs.
    // Its code is then passed on as it came, since converting to hertz and back could round to
    // another one.
    const double original = moved == 0 ? f0 : (moved == 1 ? f1 : f2);
    *result = spaced != original ? static_cast<UWORD>(FrequencyToUWORD(spaced)) : codes[moved];
    return true;
}

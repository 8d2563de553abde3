#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <complex>
#include <vector>

// The multiband compressor's crossover network as an analog (s-plane) model, for drawing only: the slope modes,
// the filter sections each crossover frequency drives, their coefficients and their responses on the plotting
// grid, and the spacing rule that keeps a moved crossover clear of its neighbours.

using tMBCompComplex = std::complex<double>;

enum eMBCompSlopeMode : SLONG
{
    MBCOMP_SLOPE_6 = 0,
    MBCOMP_SLOPE_18 = 1,
    MBCOMP_SLOPE_24 = 2,
};

// Section index s belongs to crossover s / 4; positions 0 and 1 of a crossover are its low-pass side, 2 and 3 its
// high-pass side.
struct sMBCompSlopeMode
{
    static constexpr int kSections = 12;

    // Section kinds: 8 second-order high-pass, 9 flat, 10 first-order high-pass, 11 first-order low-pass,
    // 12 second-order low-pass; any other is flat.
    enum eSectionKind : SLONG
    {
        SECTION_HIGH_PASS_2 = 8,
        SECTION_FLAT = 9,
        SECTION_HIGH_PASS_1 = 10,
        SECTION_LOW_PASS_1 = 11,
        SECTION_LOW_PASS_2 = 12,
    };

    eMBCompSlopeMode mMode;
    SLONG mSectionKinds[kSections];

    // The record of a mode; any other value is logged and gives the record of "Slope 6".
    static const sMBCompSlopeMode& GetStruct(eMBCompSlopeMode mode);
    // "Slope 6", "Slope 18", "Slope 24" (the texts of the panel's slope switch).
    static const char* GetDisplayName(eMBCompSlopeMode mode);
};

// H(s) = (b2 s^2 + b1 s + b0) / (a2 s^2 + a1 s + a0).
struct sMBCompSectionCoefficients
{
    double mB2 = 1.0;
    double mB1 = 1.0;
    double mB0 = 1.0;
    double mA2 = 1.0;
    double mA1 = 1.0;
    double mA0 = 1.0;
};

class cMultiBCompSPlanePEQBand;

// The coefficients of a section from its frequency and kind (taken from the record by its index).
sMBCompSectionCoefficients CalculateSectionCoefficients(const cMultiBCompSPlanePEQBand& section,
                                                        const sMBCompSlopeMode& slope);
// H(jW) = ((b0 - b2 W2) + j b1 W) / ((a0 - a2 W2) + j a1 W); the division scales its operands and gives
// infinities or NaN for a zero or non-finite denominator.
tMBCompComplex EvaluateSectionResponse(const sMBCompSectionCoefficients& coefficients, double w, double w2);

// One filter section of the crossover network; owns its response array.
class cMultiBCompSPlanePEQBand
{
public:
    cMultiBCompSPlanePEQBand(UBYTE sectionIndex, UBYTE ownerBand);
    virtual ~cMultiBCompSPlanePEQBand();

    // A new code marks the coefficients dirty; the stored code changes nothing.
    void SetFrequency(UWORD code);
    void MarkCoefficientsDirty() { mCoefficientsDirty = true; }
    // A new response array of n zeros; the flags stay as they are.
    void SetPointCount(UWORD n);
    // Recomputes the coefficients when they are dirty and marks the response dirty.
    void UpdateCoefficients(eMBCompSlopeMode mode);
    // Re-evaluates the response on the grid when it is dirty; true when it did (the owner band must then
    // combine its sections again).
    bool RefreshResponse(const double* w, const double* w2);

    UBYTE GetSectionIndex() const { return mSectionIndex; }
    UBYTE GetOwnerBand() const { return mOwnerBand; }
    UWORD GetFrequency() const { return mFrequency; }
    UWORD GetPointCount() const { return mPointCount; }
    const sMBCompSectionCoefficients& GetCoefficients() const { return mCoefficients; }
    const tMBCompComplex* GetResponse() const { return mResponse.data(); }
    bool AreCoefficientsDirty() const { return mCoefficientsDirty; }
    bool IsResponseDirty() const { return mResponseDirty; }

private:
    const UBYTE mSectionIndex;
    const UBYTE mOwnerBand;
    UWORD mFrequency = 0;
    UWORD mPointCount = 0;
    sMBCompSectionCoefficients mCoefficients;
    std::vector<tMBCompComplex> mResponse;
    bool mCoefficientsDirty = true;
    bool mResponseDirty = true;
};

// The plotting grid: n = graph width + 1 points from 10 Hz to just below 20 kHz, evenly spaced in frequency code.
class cMultiBCompGrid
{
public:
    static UWORD LowestCode();
    static UWORD HighestCode();
    // lowest + ((highest - lowest) x i) / n in signed 32-bit arithmetic.
    static UWORD CodeOfPoint(int i, int n);

    void SetPointCount(UWORD n);
    UWORD GetPointCount() const { return static_cast<UWORD>(mW.size()); }
    const double* GetW() const { return mW.data(); }
    const double* GetW2() const { return mW2.data(); }

private:
    std::vector<double> mW;
    std::vector<double> mW2;
};

// The network's layout: the sections of a band, in multiplication order (four bands LF, LM, HM, HF; three bands
// LF, MF, HF). Crossover k drives sections 4k to 4k + 3. Null (count 0) for a band outside the layout.
const UBYTE* MBCompBandSections(int bands, int band, UBYTE* count);
// The number of sections of a layout: 12 for four bands, 8 for three.
int MBCompSectionCount(int bands);

// The crossover spacing rule: the code crossover `moved` may take, given every current crossover code (three with
// four bands, two with three bands). A moved crossover pushed into a neighbour is held about an octave and a
// quarter (2.414 / 0.414) away from it, within the crossover parameters' limits. The caller's code comes back
// unchanged when the rule does not move it; an index outside the layout gives false.
struct sMBCompCrossoverLimits
{
    double mMin0;
    double mMin1;
    double mMax1;
    double mMax2;

    // From the effects engine's "Freq 0", "Freq 1" and "Freq 2" parameter types, in Hz.
    static sMBCompCrossoverLimits FromParameterTypes();
};
bool SpacedCrossoverCode(int bands, int moved, const UWORD* codes, const sMBCompCrossoverLimits& limits,
                         UWORD* result);

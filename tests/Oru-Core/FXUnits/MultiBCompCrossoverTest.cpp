// The multiband compressor's crossover model: slope records, section coefficients and responses on the plotting
// grid, the band stages built on them, and the spacing rule of a moved crossover.

#include "Oru-Core/FXUnits/MultiBCompBand.h"
#include "Oru-Core/FXUnits/MultiBCompCrossover.h"

#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double kTwoPiSection = 6.283185308;
constexpr double kPiGrid = 3.141592654;

double HzOfCode(UWORD code)
{
    return 4.0 * std::pow(2.0, code / 4608.0);
}

// The whole network of one layout, as the graph holds it: every section, every band, one grid.
class cCrossoverNetwork
{
public:
    cCrossoverNetwork(int bands, UWORD points) : mBands(bands)
    {
        mGrid.SetPointCount(points);
        for (int s = 0; s < MBCompSectionCount(bands); ++s)
        {
            UBYTE owner = 0;
            for (int b = 0; b < bands; ++b)
            {
                UBYTE count = 0;
                const UBYTE* list = MBCompBandSections(bands, b, &count);
                for (UBYTE k = 0; k < count; ++k)
                {
                    if (list[k] == s)
                    {
                        owner = static_cast<UBYTE>(b);
                    }
                }
            }
            mSections.push_back(new cMultiBCompSPlanePEQBand(static_cast<UBYTE>(s), owner));
            mSections.back()->SetPointCount(points);
        }
        for (int b = 0; b < bands; ++b)
        {
            UBYTE count = 0;
            const UBYTE* list = MBCompBandSections(bands, b, &count);
            mBandObjects.push_back(std::make_unique<cMultiBCompBand>(list, count));
            mBandObjects.back()->SetPointCount(points);
        }
    }
    ~cCrossoverNetwork()
    {
        for (auto* section : mSections)
        {
            delete section;
        }
    }

    void SetCrossover(int k, UWORD code)
    {
        for (int s = 4 * k; s < 4 * k + 4; ++s)
        {
            mSections[static_cast<size_t>(s)]->SetFrequency(code);
        }
    }
    // What the graph does before a crossover-view paint, with one pixel per dB.
    void Refresh(eMBCompSlopeMode mode)
    {
        for (auto* section : mSections)
        {
            section->UpdateCoefficients(mode);
            if (section->RefreshResponse(mGrid.GetW(), mGrid.GetW2()))
            {
                mBandObjects[section->GetOwnerBand()]->MarkSectionsChanged();
            }
        }
        for (auto& band : mBandObjects)
        {
            band->CombineSections(mSections);
            band->UpdateCrossOverCurve(1.0);
            band->ApplyMakeUpGain();
            band->UpdateCompressionGain();
            band->ApplyCompressionGain();
        }
    }
    double Attenuation(int band, int point) const
    {
        return mBandObjects[static_cast<size_t>(band)]->GetCrossOverCurve()[static_cast<size_t>(point)];
    }
    double W(int point) const { return mGrid.GetW()[point]; }

    int mBands;
    cMultiBCompGrid mGrid;
    std::vector<cMultiBCompSPlanePEQBand*> mSections;
    std::vector<std::unique_ptr<cMultiBCompBand>> mBandObjects;
};

// |H|^2 of the model's sections at W for a crossover of angular frequency w, from the kind table.
double LowPass1(double w, double W) { return w * w / (W * W + w * w); }
double HighPass1(double w, double W) { return W * W / (W * W + w * w); }
double SecondOrder(double numerator2, double w, double c, double W)
{
    const double real = w * w - W * W;
    return numerator2 / (real * real + c * c * W * W);
}

// The expected attenuation (dB) of a band from the closed forms of its sections.
double ExpectedAttenuation(eMBCompSlopeMode mode, int bands, int band, const std::vector<double>& crossoversHz, double W)
{
    // |H|^2 of one side of a crossover: the low-pass numerators are w^2 (first order) and w^4, the high-pass ones
    // W^2 and W^4.
    auto side = [&](double hz, bool high) {
        const double w = kTwoPiSection * hz;
        const double first = high ? HighPass1(w, W) : LowPass1(w, W);
        const double numerator = high ? W * W * W * W : w * w * w * w;
        switch (mode)
        {
        case MBCOMP_SLOPE_6:
            return first;
        case MBCOMP_SLOPE_18:
            return first * SecondOrder(numerator, w, w, W);
        default:
        {
            const double second = SecondOrder(numerator, w, 1.41421356237219 * w, W);
            return second * second;
        }
        }
    };
    double power = 1.0;
    if (band > 0)
    {
        power *= side(crossoversHz[static_cast<size_t>(band - 1)], true);
    }
    if (band < bands - 1)
    {
        power *= side(crossoversHz[static_cast<size_t>(band)], false);
    }
    return -10.0 * std::log10(power);
}
} // namespace

TEST(MultiBCompCrossoverTest, SlopeRecordsAndUnknownModes)
{
    const SLONG expected[3][4] = {{11, 9, 10, 9}, {11, 12, 10, 8}, {12, 12, 8, 8}};
    for (int mode = 0; mode < 3; ++mode)
    {
        const sMBCompSlopeMode& record = sMBCompSlopeMode::GetStruct(static_cast<eMBCompSlopeMode>(mode));
        EXPECT_EQ(record.mMode, mode);
        for (int s = 0; s < sMBCompSlopeMode::kSections; ++s)
        {
            EXPECT_EQ(record.mSectionKinds[s], expected[mode][s % 4]) << "mode " << mode << " section " << s;
        }
    }
    EXPECT_STREQ(sMBCompSlopeMode::GetDisplayName(MBCOMP_SLOPE_18), "Slope 18");

    cLogCapture log;
    const sMBCompSlopeMode& unknown = sMBCompSlopeMode::GetStruct(static_cast<eMBCompSlopeMode>(3));
    EXPECT_EQ(&unknown, &sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_6));
    EXPECT_TRUE(log.Contains("Unhandled eMBCompSlopeMode: 3"));
}

// The coefficients of each kind, with the damping of "Slope 24" and of the other modes; a section never given a
// frequency sits at 4 Hz.
TEST(MultiBCompCrossoverTest, SectionCoefficientsFollowTheKindTable)
{
    cMultiBCompSPlanePEQBand lowPass2(1, 0);
    const UWORD code = 4608 * 8; // 1024 Hz
    lowPass2.SetFrequency(code);
    const double w = kTwoPiSection * 1024.0;
    const sMBCompSectionCoefficients slope24 =
        CalculateSectionCoefficients(lowPass2, sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_24));
    EXPECT_DOUBLE_EQ(slope24.mB0, w * w);
    EXPECT_DOUBLE_EQ(slope24.mA1, 1.41421356237219 * w);
    EXPECT_EQ(slope24.mB2, 0.0);
    EXPECT_EQ(slope24.mA2, 1.0);
    const sMBCompSectionCoefficients slope18 =
        CalculateSectionCoefficients(lowPass2, sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_18));
    EXPECT_DOUBLE_EQ(slope18.mA1, w);
    // Position 1 in "Slope 6" is flat: numerator equals denominator.
    const sMBCompSectionCoefficients flat =
        CalculateSectionCoefficients(lowPass2, sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_6));
    EXPECT_DOUBLE_EQ(flat.mB1, flat.mA1);
    EXPECT_EQ(std::abs(EvaluateSectionResponse(flat, 1234.0, 1234.0 * 1234.0)), 1.0);

    cMultiBCompSPlanePEQBand unset(2, 1);
    const sMBCompSectionCoefficients highPass1 =
        CalculateSectionCoefficients(unset, sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_6));
    EXPECT_DOUBLE_EQ(highPass1.mA0, kTwoPiSection * 4.0);
    EXPECT_EQ(highPass1.mB1, 1.0);
    EXPECT_EQ(highPass1.mB0, 0.0);
}

TEST(MultiBCompCrossoverTest, DirtyFlagsRunEachStepOnlyWhenNeeded)
{
    cMultiBCompGrid grid;
    grid.SetPointCount(8);
    cMultiBCompSPlanePEQBand section(0, 0);
    section.SetPointCount(8);
    section.UpdateCoefficients(MBCOMP_SLOPE_6);
    EXPECT_FALSE(section.AreCoefficientsDirty());
    EXPECT_TRUE(section.RefreshResponse(grid.GetW(), grid.GetW2()));
    EXPECT_FALSE(section.RefreshResponse(grid.GetW(), grid.GetW2()));

    section.SetFrequency(0); // the stored code
    EXPECT_FALSE(section.AreCoefficientsDirty());
    section.SetFrequency(30000);
    EXPECT_TRUE(section.AreCoefficientsDirty());
    EXPECT_FALSE(section.IsResponseDirty());
    section.UpdateCoefficients(MBCOMP_SLOPE_6);
    EXPECT_TRUE(section.IsResponseDirty());
    // A new array does not touch the flags.
    section.SetPointCount(4);
    EXPECT_TRUE(section.IsResponseDirty());
    EXPECT_EQ(section.GetResponse()[3], tMBCompComplex(0.0, 0.0));
}

// 573 pixels give 574 points from code 6091 to 6091 + (50530 x 573) / 574; W is 2 pi f of each point's code.
TEST(MultiBCompCrossoverTest, GridFollowsTheWidth)
{
    EXPECT_EQ(cMultiBCompGrid::LowestCode(), 6091);
    EXPECT_EQ(cMultiBCompGrid::HighestCode(), 56621);
    cMultiBCompGrid grid;
    grid.SetPointCount(574);
    ASSERT_EQ(grid.GetPointCount(), 574);
    EXPECT_EQ(cMultiBCompGrid::CodeOfPoint(573, 574), 56532);
    EXPECT_EQ(cMultiBCompGrid::CodeOfPoint(287, 574), 6091 + (50530 * 287) / 574);
    EXPECT_NEAR(grid.GetW()[573], 2.0 * kPiGrid * HzOfCode(56532), 1e-6 * grid.GetW()[573]);
    EXPECT_DOUBLE_EQ(grid.GetW2()[100], grid.GetW()[100] * grid.GetW()[100]);
}

// Every band of both layouts in every slope mode, at grid points spread over the range, against the closed forms
// of the sections' magnitudes.
TEST(MultiBCompCrossoverTest, BandAttenuationsMatchTheSectionFormulas)
{
    const std::vector<UWORD> codes = {27000, 38000, 48000};
    for (int bands : {4, 3})
    {
        for (int mode = 0; mode < 3; ++mode)
        {
            cCrossoverNetwork network(bands, 574);
            std::vector<double> hz;
            for (int k = 0; k < bands - 1; ++k)
            {
                network.SetCrossover(k, codes[static_cast<size_t>(k)]);
                hz.push_back(HzOfCode(codes[static_cast<size_t>(k)]));
            }
            network.Refresh(static_cast<eMBCompSlopeMode>(mode));
            for (int band = 0; band < bands; ++band)
            {
                for (int point : {0, 120, 240, 300, 380, 460, 573})
                {
                    const double expected = ExpectedAttenuation(static_cast<eMBCompSlopeMode>(mode), bands, band,
                                                                hz, network.W(point));
                    EXPECT_NEAR(network.Attenuation(band, point), expected, 1e-6 + 1e-9 * std::fabs(expected))
                        << bands << " bands, mode " << mode << ", band " << band << ", point " << point;
                }
            }
        }
    }
}

// The band edges: 6 dB an octave in "Slope 6", 18 in "Slope 18", 24 in "Slope 24", far from the crossover; and
// the "Slope 24" low and high pass of one crossover sum to a flat magnitude.
TEST(MultiBCompCrossoverTest, SlopesAndTheFlatSumOfSlope24)
{
    const UWORD crossover = 4608 * 12; // 16384 Hz
    const double expectedSlopes[3] = {6.0206, 18.0618, 24.0824};
    for (int mode = 0; mode < 3; ++mode)
    {
        cMultiBCompSPlanePEQBand low1(0, 0), low2(1, 0);
        const sMBCompSlopeMode& record = sMBCompSlopeMode::GetStruct(static_cast<eMBCompSlopeMode>(mode));
        low1.SetFrequency(4608 * 2); // 16 Hz crossover: the band above it is far above
        low2.SetFrequency(4608 * 2);
        auto magnitude = [&](double hz) {
            const double W = 2.0 * kPiGrid * hz;
            return std::abs(EvaluateSectionResponse(CalculateSectionCoefficients(low1, record), W, W * W) *
                            EvaluateSectionResponse(CalculateSectionCoefficients(low2, record), W, W * W));
        };
        const double perOctave = 20.0 * std::log10(magnitude(4000.0) / magnitude(8000.0));
        EXPECT_NEAR(perOctave, expectedSlopes[mode], 0.01) << "mode " << mode;
    }

    cMultiBCompGrid grid;
    grid.SetPointCount(200);
    std::vector<cMultiBCompSPlanePEQBand> sections;
    for (UBYTE s = 0; s < 4; ++s)
    {
        sections.emplace_back(s, 0);
    }
    const sMBCompSlopeMode& record = sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_24);
    for (auto& section : sections)
    {
        section.SetFrequency(crossover / 2);
    }
    for (int i = 0; i < 200; ++i)
    {
        const double W = grid.GetW()[i];
        const double W2 = grid.GetW2()[i];
        tMBCompComplex low(1.0, 0.0);
        tMBCompComplex high(1.0, 0.0);
        for (int s = 0; s < 4; ++s)
        {
            const tMBCompComplex h = EvaluateSectionResponse(CalculateSectionCoefficients(sections[s], record), W, W2);
            (s < 2 ? low : high) *= h;
        }
        // Flat to the precision of the damping constant (its last digits differ from the true root of 2).
        EXPECT_NEAR(std::abs(low + high), 1.0, 1e-11) << "point " << i;
    }
}

TEST(MultiBCompCrossoverTest, ZeroDenominatorGivesNoTrap)
{
    // A section at 0 rad/s evaluated at W = 0: 0/0 comes back as NaN, not a fault.
    sMBCompSectionCoefficients zero{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const tMBCompComplex value = EvaluateSectionResponse(zero, 0.0, 0.0);
    EXPECT_TRUE(std::isnan(value.real()) || std::isnan(value.imag()));
    // Huge operands do not overflow to infinity.
    sMBCompSectionCoefficients huge{0.0, 0.0, 1e300, 0.0, 1e300, 1e300};
    const tMBCompComplex scaled = EvaluateSectionResponse(huge, 1.0, 1.0);
    EXPECT_NEAR(std::abs(scaled), 1.0 / std::sqrt(2.0), 1e-12);
}

namespace
{
struct sSpacingCase
{
    int bands;
    int moved;
    std::vector<UWORD> codes;
};

UWORD CodeOfHz(double hz)
{
    return static_cast<UWORD>(std::trunc(std::log10(hz / 4.0) / std::log10(2.0) * 4608.0));
}
} // namespace

// The spacing rule, with the expected value worked from the Hz formulas of each case.
TEST(MultiBCompCrossoverTest, MovedCrossoverKeepsItsDistance)
{
    const sMBCompCrossoverLimits limits = sMBCompCrossoverLimits::FromParameterTypes();
    EXPECT_NEAR(limits.mMin0, HzOfCode(0x29CB), 1e-9);
    EXPECT_NEAR(limits.mMax1, HzOfCode(0xDA71), 1e-9);
    UWORD result = 0;

    // Four bands, the low crossover moved up against the middle one (limits far away): M = 2.414 F0, drawn at
    // min(F0, 0.414 M), a few codes below the reported one.
    {
        const std::vector<UWORD> codes = {30000, 31000, 50000};
        ASSERT_TRUE(SpacedCrossoverCode(4, 0, codes.data(), limits, &result));
        const double f0 = HzOfCode(codes[0]);
        EXPECT_EQ(result, CodeOfHz(std::min(f0, 0.414 * (2.414 * f0))));
        EXPECT_LT(result, codes[0]);
        EXPECT_GE(result, codes[0] - 6);
    }
    // The middle one moved so far down that 0.414 F1 lies below Min0 while F0 > 0.414 F1: drawn at
    // max(F1, 2.414 Min0).
    {
        const std::vector<UWORD> codes = {11000, 12000, 50000};
        ASSERT_TRUE(SpacedCrossoverCode(4, 1, codes.data(), limits, &result));
        const double f1 = HzOfCode(codes[1]);
        ASSERT_LT(0.414 * f1, limits.mMin0);
        EXPECT_EQ(result, CodeOfHz(std::max(f1, 2.414 * limits.mMin0)));
    }
    // The middle one moved up against the high one: min(F1, 0.414 min(2.414 F1, Max2)).
    {
        const std::vector<UWORD> codes = {20000, 40000, 41000};
        ASSERT_TRUE(SpacedCrossoverCode(4, 1, codes.data(), limits, &result));
        const double f1 = HzOfCode(codes[1]);
        EXPECT_EQ(result, CodeOfHz(std::min(f1, 0.414 * std::min(2.414 * f1, limits.mMax2))));
    }
    // The high one moved down onto both, near the bottom: M = max(0.414 F2, Min1), then L = Min0 pushes M up, and
    // F2' = max(F2, 2.414 M) lies above the reported one.
    {
        const std::vector<UWORD> codes = {10700, 11000, 12000};
        ASSERT_TRUE(SpacedCrossoverCode(4, 2, codes.data(), limits, &result));
        const double f0 = HzOfCode(codes[0]);
        const double f2 = HzOfCode(codes[2]);
        double m = std::max(0.414 * f2, limits.mMin1);
        if (f0 > 0.414 * m)
        {
            m = std::max(m, 2.414 * std::max(0.414 * m, limits.mMin0));
        }
        EXPECT_EQ(result, CodeOfHz(std::max(f2, 2.414 * m)));
        EXPECT_GT(result, codes[2]);
    }
    // Far apart: the caller's codes come back unchanged, for both layouts.
    const std::vector<sSpacingCase> unchanged = {
        {4, 0, {15000, 30000, 45000}}, {4, 1, {15000, 30000, 45000}}, {4, 2, {15000, 30000, 45000}},
        {3, 0, {15000, 30000}},        {3, 1, {15001, 30001}}};
    for (const auto& c : unchanged)
    {
        ASSERT_TRUE(SpacedCrossoverCode(c.bands, c.moved, c.codes.data(), limits, &result));
        EXPECT_EQ(result, c.codes[static_cast<size_t>(c.moved)]) << c.bands << " bands, moved " << c.moved;
    }
    // Three bands, the low one moved onto the high one: min(F0, 0.414 min(2.414 F0, Max1)).
    {
        const std::vector<UWORD> codes = {40000, 41000};
        ASSERT_TRUE(SpacedCrossoverCode(3, 0, codes.data(), limits, &result));
        const double f0 = HzOfCode(codes[0]);
        EXPECT_EQ(result, CodeOfHz(std::min(f0, 0.414 * std::min(2.414 * f0, limits.mMax1))));
    }
    // An index outside the layout moves nothing.
    const std::vector<UWORD> codes = {15000, 30000, 45000};
    EXPECT_FALSE(SpacedCrossoverCode(4, 3, codes.data(), limits, &result));
    EXPECT_FALSE(SpacedCrossoverCode(3, 2, codes.data(), limits, &result));
}

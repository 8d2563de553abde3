/*
 * Checks the biquad coefficient designers through the frequency response of the coefficients they
 * return, with few comparisons of raw numbers. In the two lists a lambda calls one designer, with
 * any width setting fixed, and packs the five coefficients and their scale into an sSection, whose
 * Response and GainDb the tests probe. The pass and all-pass designers take other arguments, so
 * their tests fill the sections directly. The scale kept in a section must be the one its
 * coefficients were divided by, or the computed response is wrong.
 */
#include "Common/Audio/Engine/BiquadDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The response is evaluated at this rate, so the expectations hold only if the designers work at
// it too. The 24000 Hz used in the tests is half of it, the top of the band.
constexpr double kSampleRate = 48000.0;

struct sSection
{
    // Order as the designers fill it: c[0] to c[2] feed forward, c[3] and c[4] are the negated
    // feedback, all divided by scale.
    double c[5];
    double scale;

    // H at a frequency: (c0 + c1 z^-1 + c2 z^-2) / (1/S - c3 z^-1 - c4 z^-2), since every coefficient,
    // the leading 1 of the denominator included, came divided by S and c3, c4 are the negated feedback.
    std::complex<double> Response(double frequency) const
    {
        // A point on the unit circle. At 0 Hz z1 is 1 and at 24000 Hz it is -1 (to rounding), so
        // the checks at the band ends come down to plain and alternating sums of the coefficients.
        const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * frequency / kSampleRate);
        const std::complex<double> z2 = z1 * z1;
        // The leading 1 of the denominator is not among the five values, so it is rebuilt here as
        // 1/scale: 0.5 for a scale of 2, 0.125 for 8.
        return (c[0] + c[1] * z1 + c[2] * z2) / (1.0 / scale - c[3] * z1 - c[4] * z2);
    }
    // A response of zero gives minus infinity here, which is why the tests of blocked frequencies
    // compare the magnitude instead.
    double GainDb(double frequency) const { return 20.0 * std::log10(std::abs(Response(frequency))); }
};

// A designer with gain (dB), frequency and scale as its varying settings.
struct sGainDesigner
{
    std::string mName;
    std::function<sSection(double gain, double frequency, double scale)> mDesign;
};

// Built on the first call and shared by the tests. The lambdas fix the width, leaving gain,
// frequency and scale to vary.
const std::vector<sGainDesigner>& Bells()
{
    static const std::vector<sGainDesigner> designers = {
        {"ProportionalQBell",
         [](double g, double f, double s) {
             // Zeroes the coefficients and keeps the scale that is also handed to the designer, so
             // Response can undo exactly that division.
             sSection r{{}, s};
             CalculateProportionalQBellCoeffs(g, f, 1.3, s, r.c[0], r.c[1], r.c[2], r.c[3], r.c[4]);
             return r;
         }},
        {"ProportionalQBellTable",
         [](double g, double f, double s) {
             sSection r{{}, s};
             // The width is a table index here, not a number as in the other bells; 12 lies midway
             // in the range 0 to 24 that the clamping test finds.
             CalculateProportionalQBellTableCoeffs(g, f, 12, s, r.c[0], r.c[1], r.c[2], r.c[3], r.c[4]);
             return r;
         }},
        {"Bell",
         [](double g, double f, double s) {
             sSection r{{}, s};
             CalculateBellCoeffs(g, f, 0.7, s, r.c[0], r.c[1], r.c[2], r.c[3], r.c[4]);
             return r;
         }},
    };
    return designers;
}

// The order matters: the shelf test takes entry 0 as the low shelf and entry 1 as the high one.
const std::vector<sGainDesigner>& Shelves()
{
    static const std::vector<sGainDesigner> designers = {
        {"FirstOrderLowShelf",
         [](double g, double f, double s) {
             sSection r{{}, s};
             CalculateFirstOrderLowShelfCoeffs(g, f, s, r.c[0], r.c[1], r.c[2], r.c[3], r.c[4]);
             return r;
         }},
        {"FirstOrderShelf",
         [](double g, double f, double s) {
             sSection r{{}, s};
             CalculateFirstOrderShelfCoeffs(g, f, s, r.c[0], r.c[1], r.c[2], r.c[3], r.c[4]);
             return r;
         }},
    };
    return designers;
}

const double kCentres[] = {40.0, 1000.0, 15000.0};
const double kProbes[] = {20.0, 63.0, 250.0, 1000.0, 4000.0, 12000.0, 20000.0};
} // namespace

TEST(BiquadDesigners, ZeroDecibelsIsAPassThroughForEveryBellAndShelf)
{
    // A copy, since the shared list is const and the shelves are appended to it.
    std::vector<sGainDesigner> designers = Bells();
    designers.insert(designers.end(), Shelves().begin(), Shelves().end());
    for (const sGainDesigner& designer : designers)
    {
        for (double centre : kCentres)
        {
            for (double scale : {2.0, 8.0})
            {
                const sSection section = designer.mDesign(0.0, centre, scale);
                // These three checks make numerator and denominator the same polynomial: c0 equals
                // the implied 1/scale (0.125 at scale 8), and c1 and c2 equal the feedback before
                // its negation. H is then 1 at any frequency, which the probes below confirm.
                EXPECT_NEAR(section.c[0], 1.0 / scale, 1e-12) << designer.mName << " at " << centre;
                EXPECT_NEAR(section.c[3], -section.c[1], 1e-12) << designer.mName;
                EXPECT_NEAR(section.c[4], -section.c[2], 1e-12) << designer.mName;
                for (double probe : kProbes)
                {
                    EXPECT_NEAR(std::abs(section.Response(probe)), 1.0, 1e-9)
                        << designer.mName << " centre " << centre << " probe " << probe;
                }
            }
        }
    }
}

TEST(BiquadDesigners, BellsReachTheirGainAtTheCentreAndACutInvertsTheBoost)
{
    for (const sGainDesigner& designer : Bells())
    {
        for (double centre : kCentres)
        {
            for (double gain : {1.5, 6.0, 15.0})
            {
                const sSection boost = designer.mDesign(gain, centre, 8.0);
                const sSection cut = designer.mDesign(-gain, centre, 8.0);
                EXPECT_NEAR(boost.GainDb(centre), gain, 1e-6) << designer.mName << " " << centre;
                EXPECT_NEAR(cut.GainDb(centre), -gain, 1e-6) << designer.mName << " " << centre;
                for (double probe : kProbes)
                {
                    // The complex product is compared, not the sum of the decibels, so the phase
                    // shift of the boost must be cancelled by the cut as well.
                    const std::complex<double> product = boost.Response(probe) * cut.Response(probe);
                    EXPECT_NEAR(product.real(), 1.0, 1e-9) << designer.mName << " " << centre << " " << probe;
                    EXPECT_NEAR(product.imag(), 0.0, 1e-9) << designer.mName << " " << centre << " " << probe;
                }
            }
        }
    }
}

TEST(BiquadDesigners, BellWidthTableIndexIsClampedToItsEnds)
{
    // Returns all five coefficients in a vector, so that one comparison covers the whole set, bit
    // for bit.
    auto design = [](int index) {
        std::vector<double> c(5);
        CalculateProportionalQBellTableCoeffs(9.0, 2500.0, index, 8.0, c[0], c[1], c[2], c[3], c[4]);
        return c;
    };
    EXPECT_EQ(design(-3), design(0));
    EXPECT_EQ(design(30), design(24));
    // The last two indices at either end must differ. Without this, a clamp that stopped one entry
    // early, at 1 or at 23, would still pass the two checks above.
    EXPECT_NE(design(0), design(1));
    EXPECT_NE(design(23), design(24));
}

TEST(BiquadDesigners, ShelvesHoldTheirGainAtOneEndAndUnityAtTheOther)
{
    const sSection low = Shelves()[0].mDesign(12.0, 100.0, 2.0);
    const sSection high = Shelves()[1].mDesign(12.0, 100.0, 2.0);
    for (const sSection* shelf : {&low, &high})
    {
        // A first-order section has no z^-2 terms, and they must be exactly zero, not merely
        // small.
        EXPECT_EQ(shelf->c[2], 0.0);
        EXPECT_EQ(shelf->c[4], 0.0);
        // The set frequency is neither the half-gain point nor the end of the slope: a 12 dB shelf
        // has about 10 dB there. Half the decibels are reached near 254 Hz by the low shelf and
        // near 40 Hz by the high one, roughly mirrored about 100 Hz.
        EXPECT_NEAR(shelf->GainDb(100.0), 10.05, 0.05);
    }
    EXPECT_NEAR(low.GainDb(0.0), 12.0, 1e-9);
    EXPECT_NEAR(low.GainDb(24000.0), 0.0, 1e-9);
    EXPECT_NEAR(low.GainDb(254.0), 6.0, 0.1);
    EXPECT_NEAR(high.GainDb(0.0), 0.0, 1e-9);
    EXPECT_NEAR(high.GainDb(24000.0), 12.0, 1e-9);
    EXPECT_NEAR(high.GainDb(40.0), 6.0, 0.1);
}

TEST(BiquadDesigners, PassFiltersAreThreeDecibelsDownAtTheirFrequency)
{
    for (double f : {30.0, 1000.0, 16000.0})
    {
        sSection hp2{{}, 2.0}, lp2{{}, 2.0}, hp1{{}, 2.0}, lp1{{}, 2.0};
        // With the Butterworth value 0.7071 a second-order section has a magnitude of 0.7071 at
        // its corner, and 20 log10(0.7071) = -3.01 dB, the same as a first-order section.
        CalculateSecondOrderHighPassCoeffs(0.7071, f, 2.0, hp2.c[0], hp2.c[1], hp2.c[2], hp2.c[3], hp2.c[4]);
        CalculateSecondOrderLowPassCoeffs(0.7071, f, 2.0, lp2.c[0], lp2.c[1], lp2.c[2], lp2.c[3], lp2.c[4]);
        CalculateFirstOrderHighPassCoeffs(f, 2.0, hp1.c[0], hp1.c[1], hp1.c[2], hp1.c[3], hp1.c[4]);
        CalculateFirstOrderLowPassCoeffs(f, 2.0, lp1.c[0], lp1.c[1], lp1.c[2], lp1.c[3], lp1.c[4]);
        for (const sSection* pass : {&hp2, &lp2, &hp1, &lp1})
        {
            EXPECT_NEAR(pass->GainDb(f), -3.01, 0.005) << f;
        }
        EXPECT_NEAR(std::abs(hp2.Response(0.0)), 0.0, 1e-12);
        EXPECT_NEAR(std::abs(hp1.Response(0.0)), 0.0, 1e-12);
        EXPECT_NEAR(std::abs(hp2.Response(24000.0)), 1.0, 1e-9);
        EXPECT_NEAR(std::abs(hp1.Response(24000.0)), 1.0, 1e-9);
        EXPECT_NEAR(std::abs(lp2.Response(0.0)), 1.0, 1e-9);
        EXPECT_NEAR(std::abs(lp1.Response(0.0)), 1.0, 1e-9);
        EXPECT_NEAR(std::abs(lp2.Response(24000.0)), 0.0, 1e-9);
        EXPECT_NEAR(std::abs(lp1.Response(24000.0)), 0.0, 1e-9);
        // Second order falls 12 dB per octave well past the corner, first order 6.
        if (f == 1000.0)
        {
            // Probed for the 1000 Hz corner alone: with a corner at 16000 Hz these frequencies lie
            // in the pass band. The tolerances are wide because the zero at 24000 Hz bends the
            // slope.
            EXPECT_NEAR(lp2.GainDb(8000.0) - lp2.GainDb(4000.0), -12.0, 1.5);
            EXPECT_NEAR(lp1.GainDb(4000.0) - lp1.GainDb(2000.0), -6.0, 1.0);
        }
    }
}

TEST(BiquadDesigners, AllPassSectionsPassEveryFrequencyAtUnity)
{
    for (double f : {50.0, 700.0, 9000.0})
    {
        // The all-pass designers take no scale argument; their coefficients come already divided
        // by 2, so the sections must be given that scale.
        sSection ap2{{}, 2.0}, ap1{{}, 2.0}, inverted{{}, 2.0}, reference{{}, 2.0};
        CalculateSecondOrderAllPassCoeffs(0.9, f, ap2.c[0], ap2.c[1], ap2.c[2], ap2.c[3], ap2.c[4]);
        CalculateFirstOrderAllPassCoeffs(f, ap1.c[0], ap1.c[1], ap1.c[2], ap1.c[3], ap1.c[4]);
        CalculateInvertedFirstOrderAllPassCoeffs(f, inverted.c[0], inverted.c[1], inverted.c[2], inverted.c[3],
                                                 inverted.c[4]);
        // An all-pass numerator is the denominator reversed, so its last coefficient is the
        // leading 1, here 1/2. The inverted form carries it as -0.5.
        EXPECT_EQ(ap2.c[2], 0.5);
        EXPECT_EQ(ap1.c[1], 0.5);
        EXPECT_EQ(inverted.c[1], -0.5);
        for (double probe : kProbes)
        {
            EXPECT_NEAR(std::abs(ap2.Response(probe)), 1.0, 1e-9) << f << " " << probe;
            EXPECT_NEAR(std::abs(ap1.Response(probe)), 1.0, 1e-9) << f << " " << probe;
            EXPECT_NEAR(std::abs(inverted.Response(probe)), 1.0, 1e-9) << f << " " << probe;
        }
        // The second-order section turns the phase by half a turn at its frequency.
        EXPECT_NEAR(std::abs(std::arg(ap2.Response(f))), M_PI, 1e-6) << f;
        // The inverted section is the first-order all-pass, placed at 0.556 f instead of 0.477 f, negated.
        CalculateFirstOrderAllPassCoeffs(f * 0.556 / 0.477, reference.c[0], reference.c[1], reference.c[2],
                                         reference.c[3], reference.c[4]);
        for (double probe : kProbes)
        {
            // One response is the negative of the other, so the complex sum vanishes at each
            // probe, in phase as well as in magnitude.
            const std::complex<double> sum = inverted.Response(probe) + reference.Response(probe);
            EXPECT_NEAR(std::abs(sum), 0.0, 1e-9) << f << " " << probe;
        }
    }
}

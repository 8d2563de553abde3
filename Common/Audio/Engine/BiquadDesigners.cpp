/*
 * Computes biquad coefficients for a 48 kHz sample rate from gain, frequency and width or Q. Most
 * designers build an sWarp for the frequency, form a denominator and divide the coefficients by it
 * and by the caller's scale; the all-pass designers halve theirs instead. The outputs c0 to c2
 * weigh the input and its two predecessors, and c3 and c4 the two previous outputs, with the sign
 * already turned so that they are added. The functions keep no state and set all five outputs,
 * with zeros for a first-order section.
 */
#include "Common/Audio/Engine/BiquadDesigners.h"

#include <cmath>

// The constants are written with these digits on purpose (not full-precision pi): every unit must compute
// the same coefficient words from the same settings.
namespace
{
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kSamplePeriod = 2.0833333333333333e-05; // 1 / 48000
constexpr double kSampleRate = 48000.0;
constexpr double kTwiceSampleRate = 96000.0;
constexpr double kTwiceSampleRateSquared = 9.216e9;

// Bandwidths of the table bell, indexed 0 to 24.
constexpr double kBellWidthTable[25] = {
    0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673, 1.781, 1.903,  2.041,  2.145,
    2.388, 2.608, 2.872, 3.194, 3.596, 4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022,
};

// The result is above 0 for any finite gain in normal use (-20 dB gives 0.1), so the divisions by
// A and A + 1 below are defined.
double DecibelsToLinear(double gain)
{
    return std::pow(10.0, gain / 20.0);
}

// The quantities every bilinear design at frequency f starts from.
struct sWarp
{
    // Members are initialised in the order they are declared, and T needs x while K needs w and T,
    // so the declarations can't be reordered. The frequency must lie above 0, where T would be 0
    // and K undefined, and below 24000. At 1000 Hz, T is about 0.06554 and Omega about 6292,
    // slightly above w at 6283.
    explicit sWarp(double f)
        : x(f * kPi * kSamplePeriod)
        , T(std::tan(x))
        , w(kTwoPi * f)
        , K(w / T)
        , Omega((T + T) * kSampleRate)
    {
    }
    double x;     // pi f / fs
    double T;     // tan(x)
    double w;     // angular frequency
    double K;     // bilinear constant pre-warped at f
    double Omega; // pre-warped analog frequency 2 fs T
};

// The bilinear transform of (s^2 + B s + w^2) / (s^2 + E s + w^2), s = K (1 - z^-1) / (1 + z^-1), given
// the products KB = K B and KE = K E (each designer forms them in its own order of operations).
void BellSection(const sWarp& warp, double KB, double KE, double S, double& c0, double& c1, double& c2, double& c3,
                 double& c4)
{
    const double w2 = warp.w * warp.w;
    const double K2 = warp.K * warp.K;
    const double P = w2 + K2;
    // D normalises the section so that the weight of the current output is 1. With KB equal to KE
    // the numerator equals the denominator, and the section passes the signal at 1 / S.
    const double D = P + KE;
    c0 = (P + KB) / (D * S);
    c1 = 2 * (w2 - K2) / (D * S);
    c2 = (P - KB) / (D * S);
    // Numerator and denominator share their middle term, so the feedback weight is simply c1 with
    // its sign turned.
    c3 = -c1;
    c4 = -(P - KE) / (D * S);
}

void ProportionalQBell(double G, double f, double W, double constant, double S, double& c0, double& c1, double& c2,
                       double& c3, double& c4)
{
    const sWarp warp(f);
    const double A = DecibelsToLinear(G);
    // The gain at the centre is (1 + a) / (1 - a), which is A. For A = 2, a is 1/3 and the ratio
    // (4/3) / (2/3) = 2; for A = 0.5 the two factors change places, so a cut mirrors the boost.
    const double a = (A - 1) / (A + 1);
    // W stands in the divisor, so a larger W gives a smaller d and a narrower bell.
    const double d = warp.w / ((1 / warp.T) * (f * W * kPi * kSamplePeriod) * constant);
    BellSection(warp, warp.K * d * (1 + a), warp.K * d * (1 - a), S, c0, c1, c2, c3, c4);
}

// Denominator shared by the second-order pass filters.
double SecondOrderPassDenominator(const sWarp& warp, double q)
{
    return warp.Omega * warp.Omega + kTwiceSampleRateSquared + warp.Omega * (1 / q) * kTwiceSampleRate;
}

// Shared by the low-pass and the high-pass, which differ only in their numerators. D must come
// from SecondOrderPassDenominator with the same warp and q, and without the scale, which is
// applied here.
void SecondOrderPassFeedback(const sWarp& warp, double q, double D, double S, double& c3, double& c4)
{
    const double Omega2 = warp.Omega * warp.Omega;
    c3 = -2 * (Omega2 - kTwiceSampleRateSquared) / (D * S);
    c4 = -(Omega2 + kTwiceSampleRateSquared - warp.Omega * (1 / q) * kTwiceSampleRate) / (D * S);
}
} // namespace

void CalculateProportionalQBellCoeffs(const double& gain, const double& frequency, const double& width,
                                      const double& scale, double& c0, double& c1, double& c2, double& c3, double& c4)
{
    ProportionalQBell(gain, frequency, width, 0.3023944391, scale, c0, c1, c2, c3, c4);
}

void CalculateProportionalQBellTableCoeffs(const double& gain, const double& frequency, int index, const double& scale,
                                           double& c0, double& c1, double& c2, double& c3, double& c4)
{
    // An index of -3 uses entry 0 (0.92) and one of 30 uses entry 24 (12.022).
    const int clamped = index < 0 ? 0 : (index > 24 ? 24 : index);
    ProportionalQBell(gain, frequency, kBellWidthTable[clamped], 0.30201242, scale, c0, c1, c2, c3, c4);
}

void CalculateBellCoeffs(const double& gain, const double& frequency, const double& width, const double& scale,
                         double& c0, double& c1, double& c2, double& c3, double& c4)
{
    const sWarp warp(frequency);
    const double A = DecibelsToLinear(gain);
    const double d = warp.w / ((1 / warp.T) * (frequency * width * kPi * kSamplePeriod));
    // A boost widens the numerator by A and a cut widens the denominator by 1 / A. The centre gain
    // is A in both cases, and a cut exactly undoes a boost of the same size and width.
    if (A >= 1)
    {
        BellSection(warp, warp.K * (A * d), warp.K * d, scale, c0, c1, c2, c3, c4);
    }
    else
    {
        BellSection(warp, warp.K * d, warp.K * (d / A), scale, c0, c1, c2, c3, c4);
    }
}

void CalculateFirstOrderLowShelfCoeffs(const double& gain, const double& frequency, const double& scale, double& c0,
                                       double& c1, double& c2, double& c3, double& c4)
{
    const sWarp warp(frequency);
    const double A = DecibelsToLinear(gain);
    // pi multiplies w, which already holds 2 pi f: the prototype's pole is at 2 pi w / (A + 1).
    const double p = kPi * 2 * warp.w / (A + 1);
    const double z = kPi * 2 * warp.w * A / (A + 1);
    // z is A times p, so before scaling the gain is z / p = A at 0 Hz and K / K = 1 at half the
    // sample rate.
    const double D = warp.K + p;
    c0 = (warp.K + z) / (D * scale);
    c1 = (z - warp.K) / (D * scale);
    c2 = 0;
    c3 = (warp.K - p) / (D * scale);
    c4 = 0;
}

void CalculateFirstOrderShelfCoeffs(const double& gain, const double& frequency, const double& scale, double& c0,
                                    double& c1, double& c2, double& c3, double& c4)
{
    const sWarp warp(frequency);
    const double A = DecibelsToLinear(gain);
    const double m = 0.159 * warp.w;
    const double h = warp.K / (A + 1);
    const double e = warp.K * A / (A + 1);
    // The reverse of the low shelf: before scaling the gain is m / m = 1 at 0 Hz and e / h = A at
    // half the sample rate.
    const double D = m + h;
    c0 = (m + e) / (D * scale);
    c1 = (m - e) / (D * scale);
    c2 = 0;
    c3 = (h - m) / (D * scale);
    c4 = 0;
}

void CalculateSecondOrderHighPassCoeffs(const double& q, const double& frequency, const double& scale, double& c0,
                                        double& c1, double& c2, double& c3, double& c4)
{
    const sWarp warp(frequency);
    const double D = SecondOrderPassDenominator(warp, q);
    // The weights 1, -2, 1 add up to 0, which blocks a constant input.
    c0 = kTwiceSampleRateSquared / (D * scale);
    c1 = -2 * kTwiceSampleRateSquared / (D * scale);
    c2 = c0;
    SecondOrderPassFeedback(warp, q, D, scale, c3, c4);
}

void CalculateSecondOrderLowPassCoeffs(const double& q, const double& frequency, const double& scale, double& c0,
                                       double& c1, double& c2, double& c3, double& c4)
{
    const sWarp warp(frequency);
    const double D = SecondOrderPassDenominator(warp, q);
    const double Omega2 = warp.Omega * warp.Omega;
    // The weights 1, 2, 1 cancel an input that alternates in sign, so the response falls to zero
    // at half the sample rate.
    c0 = Omega2 / (D * scale);
    c1 = 2 * Omega2 / (D * scale);
    c2 = c0;
    SecondOrderPassFeedback(warp, q, D, scale, c3, c4);
}

void CalculateFirstOrderLowPassCoeffs(const double& frequency, const double& scale, double& c0, double& c1, double& c2,
                                      double& c3, double& c4)
{
    const sWarp warp(frequency);
    const double D = warp.Omega + kTwiceSampleRate;
    c0 = warp.Omega / (D * scale);
    c1 = c0;
    c2 = 0;
    // Changes sign at 12000 Hz, where T is 1 and Omega equals 96000: there c3 is 0 and c0 is 0.5 /
    // scale.
    c3 = (kTwiceSampleRate - warp.Omega) / (D * scale);
    c4 = 0;
}

void CalculateFirstOrderHighPassCoeffs(const double& frequency, const double& scale, double& c0, double& c1, double& c2,
                                       double& c3, double& c4)
{
    const sWarp warp(frequency);
    const double D = warp.Omega + kTwiceSampleRate;
    c0 = kTwiceSampleRate / (D * scale);
    // Opposite weights block a constant input; the feedback is the same as the first-order
    // low-pass has at this frequency.
    c1 = -c0;
    c2 = 0;
    c3 = (kTwiceSampleRate - warp.Omega) / (D * scale);
    c4 = 0;
}

void CalculateSecondOrderAllPassCoeffs(const double& q, const double& frequency, double& c0, double& c1, double& c2,
                                       double& c3, double& c4)
{
    const sWarp warp(frequency);
    const double beta = warp.x / (warp.T * q / warp.x);
    // For a positive q and a frequency in range beta is above 0, so alpha stays between -1 and 1,
    // and the halved coefficients below stay within that range too.
    const double alpha = (1 - beta) / (1 + beta);
    const double k = std::cos(frequency * kTwoPi * kSamplePeriod);
    c0 = alpha / 2;
    c1 = -(1 + alpha) * k / 2;
    c2 = 0.5;
    c3 = (1 + alpha) * k / 2;
    // The numerator holds the denominator's weights in reverse order, which keeps the gain equal
    // at every frequency and changes only the phase. Altering one coefficient without its partner
    // would break that.
    c4 = -alpha / 2;
}

void CalculateFirstOrderAllPassCoeffs(const double& frequency, double& c0, double& c1, double& c2, double& c3,
                                      double& c4)
{
    const double t = std::tan(frequency * kTwoPi * kSamplePeriod * 0.477);
    const double u = (t - 1) / (t + 1);
    // The same mirrored pair in first order: u and 1 above, 1 and u below.
    c0 = u / 2;
    c1 = 0.5;
    c2 = 0;
    c3 = -u / 2;
    c4 = 0;
}

void CalculateInvertedFirstOrderAllPassCoeffs(const double& frequency, double& c0, double& c1, double& c2, double& c3,
                                              double& c4)
{
    const double t = std::tan(frequency * kTwoPi * kSamplePeriod * 0.556);
    const double v = -((t - 1) / (t + 1)) * 0.5;
    c0 = v;
    c1 = -0.5;
    c2 = 0;
    // Only the numerator is inverted. The feedback keeps the sign it has in the non-inverted
    // version, which is why c3 equals c0 here.
    c3 = v;
    c4 = 0;
}

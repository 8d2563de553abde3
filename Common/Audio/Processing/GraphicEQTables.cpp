/*
 * Fills the graphic EQ's constants during static initialisation: per-band filter design values and
 * the bell error tables. The intermediate reads the first in Bell, and the error estimates and
 * correction rows in its gain correction pass. The frequencies and polynomials are plain
 * constants, so they are in place before the two constructors that read them run.
 */
#include "Common/Audio/Processing/GraphicEQTables.h"

#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <cmath>

const double kGraphicEQFrequencies[kGraphicEQBands] = {
    31.25,   39.37,   49.6,    62.5,    78.75,   99.2,    125.0,   157.49,  198.4,   250.0,
    314.98,  396.85,  500.0,   629.963, 793.702, 1000.0,  1260.0,  1587.0,  1999.0,  2519.0,
    3174.0,  3999.0,  5038.0,  6347.0,  7997.0,  10080.0, 12699.0, 16000.0,
};

sGraphicEQBiquadCalculationConsts::sGraphicEQBiquadCalculationConsts(int numberOfBands)
    : mNumberOfBands(numberOfBands)
{
    if (numberOfBands != kGraphicEQBands)
    {
        LOG_ERROR("Unhandled number of bands (%d)", numberOfBands);
    }
    // Clamping keeps the loop inside the frequency table: 30 gives 28 entries, -1 gives none. Bell
    // compares its band with the array size before indexing.
    const int bands = std::clamp(numberOfBands, 0, kGraphicEQBands);
    for (std::vector<double>& array : mArrays)
    {
        array.assign(static_cast<size_t>(bands), 0.0);
    }
    for (size_t b = 0; b < static_cast<size_t>(bands); ++b)
    {
        const double f = kGraphicEQFrequencies[b];
        // The last factor is 1/48000. Dividing w by this tangent makes the bilinear transform put
        // the bell's centre exactly on f; at 1000 Hz T is about 0.0655 and K about 95,900. The top
        // band's angle is pi/3, below pi/2, so T stays positive.
        const double T = std::tan(f * 3.141592654 * 2.0833333333333333e-05);
        const double w = f * 6.283185308;
        const double K = w / T;
        // The correction is about 1.002 at 1000 Hz but 0.367 at 16000 Hz, which makes the top
        // band's width terms about 2.7 times larger.
        const double a = 1 + 5.06e-6 * f - 2.79e-9 * f * f;
        mArrays[0][b] = w / (4.318 * a);
        mArrays[1][b] = w / a;
        mArrays[2][b] = w / (4.318 * a) / 0.401520018;
        mArrays[3][b] = w;
        mArrays[4][b] = K;
    }
}

const sGraphicEQBiquadCalculationConsts gGraphicEQBiquadCalculationConsts(kGraphicEQBands);

namespace
{
// The polynomials of bell shape 1's tables, coefficients of x to x^6, per distance.
constexpr double kShape1Polynomials[3][6] = {
    {0.7751, 0.04032, -0.02241, 0.00184, -3.889e-05, -5.447e-07},
    {0.4642, 0.05109, -0.03701, 0.005445, -0.0003402, 7.986e-06},
    {0.273, 0.02509, -0.02381, 0.003857, -0.0002596, 6.478e-06},
};

float WithSign(float magnitude, float x)
{
    return x < 0.0f ? -magnitude : magnitude;
}
} // namespace

cGraphicEQCurveConsts::cGraphicEQCurveConsts()
{
    for (int d = 0; d < 3; ++d)
    {
        mTables[d][0] = 0.0f;
        for (int i = 1; i < kTableEntries; ++i)
        {
            // Entries lie 1/8 dB apart, so the last one, 96, stands for 12 dB.
            const double x = static_cast<double>(static_cast<float>(i / 8.0));
            const double* p = kShape1Polynomials[d];
            const double x2 = x * x;
            const double x3 = x2 * x;
            const double x4 = x3 * x;
            const double x5 = x4 * x;
            const double x6 = x5 * x;
            mTables[d][i] =
                static_cast<float>(p[0] * x + p[1] * x2 + p[2] * x3 + p[3] * x4 + p[4] * x5 + p[5] * x6);
        }
    }
}

// Evaluates the curve on |x| and puts the sign back, so a cut mirrors a boost: shape 0, distance
// 1, x = -6 gives -(1.062 + 0.958), about -2.02 dB. A shape other than constant-Q takes the second
// set of curves.
float cGraphicEQCurveConsts::CurveError(int shape, int distance, float x)
{
    const float a = std::fabs(x);
    const float a2 = a * a;
    const float a3 = a2 * a;
    if (shape == GEQ_BELL_CONSTANT_Q)
    {
        switch (distance)
        {
        case 1:
            return WithSign(0.177f * a + 0.0266f * a2, x);
        case 2:
            return WithSign(0.073f * a + 0.001f * a3, x);
        case 3:
            return WithSign(0.0255f * a + 0.0004f * a2 + 0.00053f * a3, x);
        default:
            LOG_ERROR("Unhandled OffsetDistance for ConstQApproxBellError");
            return 0.0f;
        }
    }
    switch (distance)
    {
    case 1:
        return WithSign(0.597f * a - 0.0007f * a3, x);
    case 2:
        return WithSign(0.2599f * a - 0.0003f * a3, x);
    case 3:
        return WithSign(0.126f * a - 0.00013f * a3, x);
    default:
        LOG_ERROR("Unhandled OffsetDistance for ConstQApproxBellError");
        return 0.0f;
    }
}

float cGraphicEQCurveConsts::TableError(int distance, float x) const
{
    if (distance < 1 || distance > 3)
    {
        LOG_ERROR("Unhandled OffsetDistance for ConstQApproxBellError");
        return 0.0f;
    }
    // Rounds to the nearest 1/8 dB and holds larger values at the 12 dB entry: 3.3 dB reads entry
    // 26 (3.25 dB), -20 dB reads entry 96 and is negated.
    const int index = std::min(static_cast<int>(std::fabs(x) * 8.0f + 0.5f), kTableEntries - 1);
    return WithSign(mTables[distance - 1][index], x);
}

const cGraphicEQCurveConsts gGraphicEQCurveConsts;

// ShapeAndRow picks the row. The limits must stay within 3, the largest distance the error
// estimates know. An exponent of 3 cubes the error; the caller treats other values as linear.
const sGEQCorrectionRow kGEQCorrectionRows[4] = {
    {{1, 2, 3}, {0.00092f, 0.00092f, 0.00092f}, {3, 3, 3}},
    {{1, 2, 3}, {0.05f, 0.05f, 0.08f}, {1, 1, 1}},
    {{1, 2, 3}, {0.07f, 0.2f, 0.35f}, {1, 1, 1}},
    {{1, 2, 3}, {0.11f, 0.0007f, 0.0007f}, {1, 3, 3}},
};

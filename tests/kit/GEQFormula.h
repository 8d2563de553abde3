#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <array>
#include <cmath>
#include <vector>

// The graphic EQ's designs written out from their definitions, for tests that check the engine's words: the
// 28 band centres, the neighbour correction of type 0 and the band bell of the constant-Q (shape 0) and
// proportional (shape 2) forms, as the coefficient words c0 .. c4 the board holds.
namespace GEQFormula
{
constexpr int kBands = 28;
constexpr double kCentres[kBands] = {31.25,   39.37,   49.6,   62.5,   78.75,   99.2,    125.0,
                                     157.49,  198.4,   250.0,  314.98, 396.85,  500.0,   629.963,
                                     793.702, 1000.0,  1260.0, 1587.0, 1999.0,  2519.0,  3174.0,
                                     3999.0,  5038.0,  6347.0, 7997.0, 10080.0, 12699.0, 16000.0};

using tWords = std::array<ULONG, 5>; // c0 .. c4 as the board holds them

// A real coefficient as the board holds it: x 2^23, truncated, 24 bits.
inline ULONG BoardWord(double coefficient)
{
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc(coefficient * 8388608.0))) & 0xFFFFFF;
}

// The correction of type 0 (every band the constant-Q bell, correction row 0), written out from its
// definition: three passes, up, down, up, with neighbour limits 1, 2 and 3.
inline float ConstQError(int d, float x)
{
    const float a = std::fabs(x);
    float e = 0.0f;
    if (d == 1)
    {
        e = 0.177f * a + 0.0266f * (a * a);
    }
    else if (d == 2)
    {
        e = 0.073f * a + 0.001f * (a * a * a);
    }
    else
    {
        e = 0.0255f * a + 0.0004f * (a * a) + 0.00053f * (a * a * a);
    }
    return x < 0 ? -e : e;
}
inline std::vector<float> ReferenceType0(const std::vector<float>& user)
{
    std::vector<float> g = user;
    for (int pass = 0; pass < 3; ++pass)
    {
        for (int i = 0; i < kBands; ++i)
        {
            const int b = pass == 1 ? kBands - 1 - i : i;
            float sum = 0.0f;
            for (int d = 1; d <= pass + 1; ++d)
            {
                if (b - d >= 0)
                {
                    sum = sum + ConstQError(d, g[static_cast<size_t>(b - d)]);
                }
                if (b + d < kBands)
                {
                    sum = sum + ConstQError(d, g[static_cast<size_t>(b + d)]);
                }
            }
            const float product = static_cast<float>(static_cast<double>(sum) * sum * sum * 0.00092f);
            g[static_cast<size_t>(b)] = g[static_cast<size_t>(b)] - product;
        }
    }
    for (float& value : g)
    {
        value = std::trunc(value * 256.0f) / 256.0f;
    }
    return g;
}

// The bell of a band for the constant-Q (shape 0) and proportional (shape 2) forms, narrow cut off.
inline tWords ReferenceBell(int band, double G, int shape)
{
    const double f = kCentres[band];
    const double T = std::tan(f * 3.141592654 * 2.0833333333333333e-05);
    const double w = f * 6.283185308;
    const double K = w / T;
    const double a = 1 + 5.06e-6 * f - 2.79e-9 * f * f;
    const double A = std::pow(10.0, G / 20.0);
    double B;
    double D;
    if (shape == 0)
    {
        const double r = w / (4.318 * a);
        B = A >= 1 ? r * A : r;
        D = A >= 1 ? r : r / A;
    }
    else
    {
        const double r = w / (4.318 * a) / 0.401520018;
        const double alpha = (A - 1) / (A + 1);
        B = r * (1 + alpha);
        D = r * (1 - alpha);
    }
    const double P = w * w + K * K;
    const double Q = P + K * D;
    const double c1 = 2 * (w * w - K * K) / (8 * Q);
    return {BoardWord((P + K * B) / (8 * Q)), BoardWord(c1), BoardWord((P - K * B) / (8 * Q)),
            BoardWord(-c1), BoardWord(-(P - K * D) / (8 * Q))};
}
} // namespace GEQFormula

#pragma once

// The multiband compressor graph's responses computed straight from the filter definitions, for tests: the
// frequency and angular frequency of a grid point, each band's complex crossover response (the first- and
// second-order low- and high-pass sides of the crossovers around it), and the levels of the crossover view and
// of the sums the overall gain view draws. Header only.

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace MultiBCompFormula
{
using tComplex = std::complex<double>;

inline double Hertz(int code)
{
    return 4.0 * std::pow(2.0, code / 4608.0);
}

// W of grid point i of n: the code lowest + (span x i) / n (integer division), W = 2 pi f.
inline double GridW(int i, int n)
{
    const int code = 6091 + ((56621 - 6091) * i) / n;
    const double f = Hertz(code);
    return (f + f) * 3.141592654;
}

// One side of a crossover at W: slope 0 ("Slope 6") first order, 1 ("Slope 18") first times second order
// (damping w), 2 ("Slope 24") a second-order pair with damping sqrt(2) w.
inline tComplex Side(int slope, int crossoverCode, bool highPass, double W)
{
    const double w = 6.283185308 * Hertz(crossoverCode);
    const tComplex jW(0.0, W);
    const tComplex first = highPass ? jW / (w + jW) : w / (w + jW);
    auto second = [&](double damping) {
        const tComplex denominator(w * w - W * W, damping * W);
        return (highPass ? tComplex(-W * W, 0.0) : tComplex(w * w, 0.0)) / denominator;
    };
    switch (slope)
    {
    case 0:
        return first;
    case 1:
        return first * second(w);
    default:
    {
        const tComplex s = second(1.41421356237219 * w);
        return s * s;
    }
    }
}

// A band's crossover response: the high-pass side of the crossover below it and the low-pass side of the one
// above it (codes: one crossover code per band boundary).
inline tComplex Band(int slope, const std::vector<int>& codes, int band, double W)
{
    tComplex h(1.0, 0.0);
    if (band > 0)
    {
        h *= Side(slope, codes[static_cast<size_t>(band - 1)], true, W);
    }
    if (band < static_cast<int>(codes.size()))
    {
        h *= Side(slope, codes[static_cast<size_t>(band)], false, W);
    }
    return h;
}

inline double Level(const tComplex& value)
{
    const double m = std::abs(value);
    return m == 0.0 ? -140.0 : 20.0 * std::log10(m);
}

// The static compression gain of a band at a 0 dB input: threshold x (1 - 1/R), held at -18 dB.
inline double CompressionGain(double thresholddB, double ratio)
{
    return std::pow(10.0, std::max(thresholddB * (1.0 - 1.0 / ratio), -18.0) / 20.0);
}
} // namespace MultiBCompFormula

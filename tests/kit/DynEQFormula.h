#pragma once

// The dynamic EQ graph's band gain computed straight from the filter definitions, for tests: the frequency of a
// pixel column of a graph of the given width, the band's all-pass response H at it, and the level of the mix
// A (1 - H) / 2 + (1 + H) / 2 with A the band gain. Header only.

#include "Oru-Core/FXUnits/DynEQBand.h"

#include <cmath>
#include <complex>

namespace DynEQFormula
{
inline double Hertz(UWORD code)
{
    return 4.0 * std::pow(2.0, code / 4608.0);
}

// The level in dB at a column; type a cDynEQBand::eDynEQBandType, q the bell's quality factor.
inline double Level(int column, int width, int type, double centreHz, double q, double gaindB)
{
    const UWORD code = static_cast<UWORD>(std::trunc(column * (56621.0 - 10699.0) / width + 10699.0));
    const double w = 2.0 * 3.141592654 * Hertz(code);
    const double c = 6.283185308 * centreHz;
    const std::complex<double> jw(0.0, w);
    std::complex<double> h;
    if (type == cDynEQBand::eDynEQBandLowShelf)
    {
        h = (-c + jw) / (c + jw);
    }
    else if (type == cDynEQBand::eDynEQBandHighShelf)
    {
        h = (c - jw) / (c + jw);
    }
    else
    {
        h = std::complex<double>(c * c - w * w, -(c / q) * w) / std::complex<double>(c * c - w * w, (c / q) * w);
    }
    const double a = std::pow(10.0, gaindB / 20.0);
    return 20.0 * std::log10(std::abs(a * (1.0 - h) / 2.0 + (1.0 + h) / 2.0));
}
} // namespace DynEQFormula

#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <vector>

// Constants of the 28-band graphic EQ, built once at program start and never changed afterwards (read
// without locks).

constexpr int kGraphicEQBands = 28;

// Centre frequencies of the bands, in Hz.
extern const double kGraphicEQFrequencies[kGraphicEQBands];

// Per band frequency f: T = tan(f pi / 48000), w = 2 pi f, K = w / T and the width correction
// a = 1 + 5.06e-6 f - 2.79e-9 f^2; array 0 = w / (4.318 a), 1 = w / a, 2 = w / (4.318 a) / 0.401520018,
// 3 = w, 4 = K.
struct sGraphicEQBiquadCalculationConsts
{
    static constexpr int kArrays = 5;

    explicit sGraphicEQBiquadCalculationConsts(int numberOfBands);

    int mNumberOfBands;
    std::vector<double> mArrays[kArrays];
};

extern const sGraphicEQBiquadCalculationConsts gGraphicEQBiquadCalculationConsts;

// The bell shapes of the graphic EQ (which width term and which neighbour error estimate a band uses).
enum eGEQBellType : int
{
    GEQ_BELL_CONSTANT_Q = 0,
    GEQ_BELL_TABLE = 1,
    GEQ_BELL_PROPORTIONAL = 2,
};

// The neighbour error estimates: how much a band of a bell shape, set to x dB, raises a band d places
// away (d = 1 to 3). Shape 1 reads its three lookup tables, the others evaluate their curves.
class cGraphicEQCurveConsts
{
public:
    static constexpr int kTableEntries = 97;

    cGraphicEQCurveConsts();

    // Shape 0 (ConstQApproxBellError) and shape 2, in single precision, with the sign of x.
    static float CurveError(int shape, int distance, float x);
    // Shape 1: the table entry for |x|, with the sign of x.
    float TableError(int distance, float x) const;

private:
    float mTables[3][kTableEntries];
};

extern const cGraphicEQCurveConsts gGraphicEQCurveConsts;

// One row of the correction table: per pass the neighbour limit, the multiplier and the exponent.
struct sGEQCorrectionRow
{
    int mLimits[3];
    float mMultipliers[3];
    int mExponents[3];
};

extern const sGEQCorrectionRow kGEQCorrectionRows[4];

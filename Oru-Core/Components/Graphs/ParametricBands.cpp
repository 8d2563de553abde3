/*
 * Turns the settings of parametric and high-pass bands into decibel curves and handle positions on
 * a plot, and turns dragged handles back into settings. Setters store a value, move the handle
 * where needed, mark the band dirty and ask for a repaint; Recalculate then fills one response and
 * one curve point per plot column. The plot has to be resized before the bands, since they take
 * their array sizes and handle limits from it. Each setting has its own mutex beside an atomic
 * value, and where the plot's lock and a handle's are both taken, the plot's comes first.
 */
#include "Oru-Core/Components/Graphs/ParametricBands.h"

#include "Oru-Core/Components/Graphs/ParametricWidget.h"

#include <cmath>
#include <complex>

namespace
{
// The constants carry these digits on purpose: the graph draws what the console's own designs draw.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kSilentDB = -80.0;

constexpr double kQTable[25] = {0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673,
                                1.781, 1.903, 2.041, 2.145, 2.388, 2.608, 2.872, 3.194, 3.596,
                                4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022};

// The magnitude in dB of a product of second-order sections (a2 s^2 + a1 s + a0) / (b2 s^2 + b1 s + b0) at
// s = j omega; -80 dB for a zero magnitude.
struct sSection
{
    // Brace initialisers rely on this order, highest power first and numerator before denominator:
    // {0, 1, 0, 0, 1, w} is s / (s + w).
    double a2, a1, a0, b2, b1, b0;
};
std::complex<double> SectionAt(const sSection& s, double omega)
{
    // With s = j omega, s^2 is -omega^2, so the second-order terms subtract from the real parts
    // and the first-order terms form the imaginary parts.
    const double w2 = omega * omega;
    const std::complex<double> numerator(s.a0 - s.a2 * w2, s.a1 * omega);
    const std::complex<double> denominator(s.b0 - s.b2 * w2, s.b1 * omega);
    return numerator / denominator;
}
double DecibelsOf(double magnitude)
{
    // Infinity and NaN take the floor value too, which keeps the curve finite.
    return magnitude == 0.0 || !std::isfinite(magnitude) ? kSilentDB : 20.0 * std::log10(magnitude);
}
double FrequencyHz(UWORD code)
{
    // 4608 codes make one octave, starting from 4 Hz at code 0: code 4608 is 8 Hz and code 36864,
    // eight octaves up, is 1024 Hz.
    return 4.0 * std::pow(2.0, code / 4608.0);
}

// A band's new frequency code: stored under its own mutex, then the handle's column moved to it under the plot's
// lock and the handle's.
void StoreFrequency(cParametricWidget& widget, std::mutex& frequencyMutex, std::atomic<UWORD>& frequency,
                    std::mutex& positionMutex, sBandHandle& handle, UWORD code)
{
    {
        // Released before the plot's lock is taken, so this mutex is never held while waiting for
        // the plot.
        std::lock_guard<std::mutex> lock(frequencyMutex);
        frequency.store(code);
    }
    const std::unique_lock<std::mutex> plot = widget.HoldPlot();
    std::lock_guard<std::mutex> lock(positionMutex);
    handle.mX = widget.GetPlot().XOfCode(code);
}
} // namespace

void sParametricPlot::Resize(int width, int height)
{
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    // A plot 400 rows high that spans 40 dB has 10 pixels per dB.
    mPixelsPerDB = mHeight / static_cast<double>(mTopDB - mBottomDB);
    mOmega.assign(static_cast<size_t>(mWidth), 0.0);
    mOmegaSquared.assign(static_cast<size_t>(mWidth), 0.0);
    for (int i = 0; i < mWidth; ++i)
    {
        // Spreads the code range evenly over the columns, which makes the frequency axis
        // logarithmic. The last column stays just below the highest code. A width of zero skips
        // the loop and with it the division.
        const int code = kLowestCode + (i * (kHighestCode - kLowestCode)) / mWidth;
        const double omega = 2.0 * FrequencyHz(static_cast<UWORD>(code)) * kPi;
        // Kept per column so that recalculating a band needs no power function for each column's
        // frequency.
        mOmega[static_cast<size_t>(i)] = omega;
        mOmegaSquared[static_cast<size_t>(i)] = omega * omega;
    }
}

int sParametricPlot::PixelRound(double value)
{
    // Adds a half and cuts: 12.4 gives 12 and 12.5 gives 13. The cast cuts toward zero, so this is
    // rounding to nearest only for values from zero up.
    return static_cast<int>(static_cast<float>(value + 0.5));
}

int sParametricPlot::XOfCode(UWORD code) const
{
    // The lowest code gives column 0 and the highest gives mWidth, one past the last column.
    return static_cast<int>(mWidth * (static_cast<double>(code) - kLowestCode) / (kHighestCode - kLowestCode));
}

int sParametricPlot::YOfDB(double decibels) const
{
    return PixelRound((mTopDB - decibels) * mPixelsPerDB);
}

UWORD sParametricPlot::CodeOfX(int x) const
{
    // Integer division drops the remainder, so a code taken to a column and back can come out
    // lower. The width test guards the division before the first Resize.
    return mWidth > 0 ? static_cast<UWORD>(kLowestCode + (x * (kHighestCode - kLowestCode)) / mWidth) : kLowestCode;
}

UWORD sParametricPlot::CodeOfHandle(const sBandHandle& handle, UWORD minimum, UWORD maximum) const
{
    // At a limit the exact range value is returned, as the way through pixels could miss it. With
    // 1000 codes over 300 columns, code offset 999 lands on column 299, which converts back to
    // 996.
    if (handle.mX <= handle.mXMinimum)
    {
        return minimum;
    }
    return handle.mX >= handle.mXMaximum ? maximum : CodeOfX(handle.mX);
}

float sParametricPlot::CurveY(double decibels) const
{
    // The same formula as YOfDB but left fractional for a smooth line; cut to an integer, it gives
    // the row YOfDB returns.
    return static_cast<float>((mTopDB - decibels) * mPixelsPerDB + 0.5);
}

void sBandHandle::Clamp()
{
    if (mX > mXMaximum)
    {
        mX = mXMaximum;
    }
    else if (mX < mXMinimum)
    {
        mX = mXMinimum;
    }
    if (mY > mYMaximum)
    {
        mY = mYMaximum;
    }
    else if (mY < mYMinimum)
    {
        mY = mYMinimum;
    }
}

double cPEQBand::QOf(UWORD q)
{
    // Only the high byte selects the entry: 0x0500 gives index 5, a Q of 1.415. Codes from 0x1900
    // up stay on the last entry, 12.022.
    const int index = q >> 8;
    return kQTable[index > 24 ? 24 : index];
}

cPEQBand::cPEQBand(cParametricWidget* widget)
    : mWidget(widget)
{
}

void cPEQBand::Changed()
{
    // Marked before the repaint is requested, so that a paint started by the request finds the
    // band dirty.
    mDirty.store(true);
    mWidget->RequestRepaint();
}

void cPEQBand::SetGain(GAIN gain)
{
    {
        std::lock_guard<std::mutex> lock(mGainMutex);
        mGain.store(gain);
    }
    {
        const std::unique_lock<std::mutex> plot = mWidget->HoldPlot();
        std::lock_guard<std::mutex> lock(mPositionMutex);
        // The position is not clamped here; Resize and DragTo do that.
        mHandle.mY = mWidget->GetPlot().YOfGain(gain);
    }
    Changed();
}

void cPEQBand::SetFreq(UWORD code)
{
    StoreFrequency(*mWidget, mFrequencyMutex, mFrequency, mPositionMutex, mHandle, code);
    Changed();
}

void cPEQBand::SetQ(UWORD q)
{
    {
        std::lock_guard<std::mutex> lock(mQMutex);
        mQ.store(q);
    }
    Changed();
}

void cPEQBand::SetType(UBYTE type)
{
    std::lock_guard<std::mutex> lock(mTypeMutex);
    mType.store(type);
    // Types 3 and 4 are pass filters whose response ignores the gain, so DragTo leaves their
    // handle's row alone.
    mHasGain.store(type != 3 && type != 4);
    // Before the first Resize there are no curve arrays to fill; Resize itself calls Changed and
    // so picks up a type stored earlier.
    if (mSized.load())
    {
        Changed();
    }
}

void cPEQBand::SetFreqRange(UWORD minimum, UWORD maximum)
{
    std::lock_guard<std::mutex> lock(mRangeMutex);
    mFrequencyMinimum.store(minimum);
    mFrequencyMaximum.store(maximum);
    const std::unique_lock<std::mutex> plot = mWidget->HoldPlot();
    std::lock_guard<std::mutex> position(mPositionMutex);
    // Only the limits move; a handle now outside them stays where it is until the next clamp.
    mHandle.mXMinimum = static_cast<SWORD>(mWidget->GetPlot().XOfCode(minimum));
    mHandle.mXMaximum = static_cast<SWORD>(mWidget->GetPlot().XOfCode(maximum));
}

void cPEQBand::SetGainRange(double minimum, double maximum)
{
    mGainMinimum = minimum;
    mGainMaximum = maximum;
    UpdateLimits(mWidget->GetPlot());
}

sBandHandle cPEQBand::GetHandle() const
{
    std::lock_guard<std::mutex> lock(mPositionMutex);
    return mHandle;
}

void cPEQBand::UpdateLimits(const sParametricPlot& plot)
{
    std::lock_guard<std::mutex> lock(mPositionMutex);
    mHandle.mXMinimum = static_cast<SWORD>(plot.XOfCode(mFrequencyMinimum.load()));
    mHandle.mXMaximum = static_cast<SWORD>(plot.XOfCode(mFrequencyMaximum.load()));
    // Rows count downwards, so the highest gain gives the smallest row and the lowest gain the
    // largest.
    mHandle.mYMinimum = static_cast<SWORD>(plot.YOfDB(mGainMaximum));
    mHandle.mYMaximum = static_cast<SWORD>(plot.YOfDB(mGainMinimum));
}

void cPEQBand::Resize(const sParametricPlot& plot)
{
    mResponse.assign(static_cast<size_t>(plot.mWidth), 0.0);
    // Starts as a flat line at 0 dB until Recalculate fills in the real response.
    mCurve.assign(static_cast<size_t>(plot.mWidth), static_cast<float>(plot.ZeroRow()));
    // Has to come before the clamp, which reads these limits, and outside the block below, because
    // it locks the same non-recursive mutex.
    UpdateLimits(plot);
    {
        std::lock_guard<std::mutex> lock(mPositionMutex);
        mHandle.mX = plot.XOfCode(mFrequency.load());
        mHandle.mY = plot.YOfGain(mGain.load());
        mHandle.Clamp();
    }
    mSized.store(true);
    Changed();
}

double cPEQBand::MagnitudeDB(double omega) const
{
    // Gain is in 1/256 dB: 1536 is 6 dB, a factor A of about 1.995.
    const double A = std::pow(10.0, (mGain.load() / 256.0) / 20.0);
    const double w0 = kTwoPi * FrequencyHz(mFrequency.load());
    const double k = kPi / QOf(mQ.load());
    const double c = (A - 1.0) / (A + 1.0);
    sSection s{};
    switch (mType.load())
    {
    case 1:
        // A shelf on the low side: the ratio is A at s = 0 and falls to 1 at high frequencies.
        s = {0, 1, kTwoPi * w0 * A / (A + 1), 0, 1, kTwoPi * w0 / (A + 1)};
        break;
    case 2:
        // The mirrored shelf: 1 at s = 0, rising to A at high frequencies.
        s = {0, kTwoPi * A / (A + 1), w0, 0, kTwoPi / (A + 1), w0};
        break;
    case 3:
        // Second-order low-pass, 3 dB down at w0; case 4 is the high-pass with the same
        // denominator.
        s = {0, 0, w0 * w0, 1, w0 / 0.707106781187, w0 * w0};
        break;
    case 4:
        s = {1, 0, 0, 1, w0 / 0.707106781187, w0 * w0};
        break;
    default:
        // A bell. At w0 the squared terms cancel and leave (1 + c) / (1 - c), which equals A, so
        // the peak is exactly the set gain; Q sets only the width.
        s = {1, w0 * (k + k * c), w0 * w0, 1, w0 * (k - k * c), w0 * w0};
        break;
    }
    return DecibelsOf(std::abs(SectionAt(s, omega)));
}

void cPEQBand::Recalculate(const sParametricPlot& plot)
{
    // Cleared before the settings are read, so a change that arrives during the loop marks the
    // band dirty again instead of being lost.
    mDirty.store(false);
    // The smaller size bounds the loop, in case the band and the plot were last sized to different
    // widths.
    const size_t columns = std::min(mResponse.size(), plot.mOmega.size());
    for (size_t i = 0; i < columns; ++i)
    {
        mResponse[i] = MagnitudeDB(plot.mOmega[i]);
        mCurve[i] = plot.CurveY(mResponse[i]);
    }
}

void cPEQBand::DragTo(const sParametricPlot& plot, int x, int y)
{
    sBandHandle handle;
    {
        std::lock_guard<std::mutex> lock(mPositionMutex);
        mHandle.mX = x;
        if (mHasGain.load())
        {
            mHandle.mY = y;
        }
        mHandle.Clamp();
        // Works on a copy from here on, so the position mutex is free before the gain and
        // frequency mutexes are taken.
        handle = mHandle;
    }
    {
        std::lock_guard<std::mutex> lock(mGainMutex);
        GAIN gain = 0;
        // At either end the exact limit is stored rather than a value derived from a rounded row.
        if (handle.mY <= handle.mYMinimum)
        {
            gain = static_cast<GAIN>(mGainMaximum * 256.0);
        }
        else if (handle.mY >= handle.mYMaximum)
        {
            gain = static_cast<GAIN>(mGainMinimum * 256.0);
        }
        else
        {
            // With the top at 20 dB and 10 pixels per dB, row 140 is 20 - 14 = 6 dB, stored as
            // 1536.
            gain = static_cast<GAIN>((plot.mTopDB - handle.mY / plot.mPixelsPerDB) * 256.0);
        }
        mGain.store(gain);
    }
    {
        std::lock_guard<std::mutex> lock(mFrequencyMutex);
        mFrequency.store(plot.CodeOfHandle(handle, mFrequencyMinimum.load(), mFrequencyMaximum.load()));
    }
    // Only marks the band; unlike the setters, a drag does not request the repaint here.
    mDirty.store(true);
}

cHPFBand::cHPFBand(cParametricWidget* widget, bool withParametricBands)
    : mWidget(widget)
    , mWithParametricBands(withParametricBands)
{
}

void cHPFBand::Changed()
{
    // Changes before the first Resize are stored without marking; Resize sets mSized first and
    // then calls this, which makes the first curve due.
    if (mSized.load())
    {
        mDirty.store(true);
        mWidget->RequestRepaint();
    }
}

void cHPFBand::SetEnabled(bool enabled)
{
    // The exchange stores the new value and returns the old one in a single step, so setting the
    // same state again costs no repaint.
    if (mEnabled.exchange(enabled) != enabled)
    {
        Changed();
    }
}

void cHPFBand::SetOut(bool out)
{
    if (mOut.exchange(out) != out)
    {
        Changed();
    }
}

void cHPFBand::SetType(int type)
{
    if (mType.exchange(type) != type)
    {
        Changed();
    }
}

void cHPFBand::SetFrequency(UWORD code)
{
    // An unchanged code returns before any lock is taken and without a redraw.
    if (mFrequency.load() == code)
    {
        return;
    }
    StoreFrequency(*mWidget, mFrequencyMutex, mFrequency, mPositionMutex, mHandle, code);
    Changed();
}

sBandHandle cHPFBand::GetHandle() const
{
    std::lock_guard<std::mutex> lock(mPositionMutex);
    return mHandle;
}

void cHPFBand::Resize(const sParametricPlot& plot)
{
    mResponse.assign(static_cast<size_t>(plot.mWidth), 0.0);
    mCurve.assign(static_cast<size_t>(plot.mWidth), static_cast<float>(plot.ZeroRow()));
    {
        std::lock_guard<std::mutex> lock(mPositionMutex);
        mHandle.mXMinimum = static_cast<SWORD>(plot.XOfCode(kLowestCode));
        mHandle.mXMaximum = static_cast<SWORD>(plot.XOfCode(kHighestCode));
        mHandle.mYMinimum = static_cast<SWORD>(plot.YOfDB(5.0));
        mHandle.mYMaximum = static_cast<SWORD>(plot.YOfDB(-20.0));
        mHandle.mX = plot.XOfCode(mFrequency.load());
        // The handle sits on the 0 dB row, and since DragTo changes only the column, it stays
        // there.
        mHandle.mY = plot.YOfDB(0.0);
        mHandle.Clamp();
    }
    mSized.store(true);
    Changed();
}

double cHPFBand::MagnitudeDB(double omega) const
{
    const double w0 = kTwoPi * FrequencyHz(mFrequency.load());
    // Both helpers build high-pass sections, s^2 / (s^2 + (w / q) s + w^2) and s / (s + w).
    // Multiplying their complex values cascades them into steeper filters.
    const auto secondOrder = [&](double w, double q) { return sSection{1, 0, 0, 1, w / q, w * w}; };
    const auto firstOrder = [&](double w) { return sSection{0, 1, 0, 0, 1, w}; };
    std::complex<double> h;
    switch (mType.load())
    {
    case 1:
        // Third order: at w0 the first section has magnitude 1 and the second 0.707, together 3 dB
        // down.
        h = SectionAt(secondOrder(w0, 1.0), omega) * SectionAt(firstOrder(w0), omega);
        break;
    case 2:
        // Fourth order: at w0 each section's magnitude equals its q, and 1.3066 x 0.5412 = 0.707,
        // again 3 dB down.
        h = SectionAt(secondOrder(w0, 1.306562964876), omega) * SectionAt(secondOrder(w0, 0.541196100146), omega);
        break;
    case 3:
    {
        // The two sections have different corners, both below w0, chosen so that their product is
        // still 3 dB down at w0.
        const double w1 = w0 / 1.44761713315;
        h = SectionAt(secondOrder(w1, 0.691046625825), omega) * SectionAt(firstOrder(w0 / 1.32267579991), omega);
        break;
    }
    default:
        h = SectionAt(secondOrder(w0, 0.707106781187), omega);
        break;
    }
    return DecibelsOf(std::abs(h));
}

void cHPFBand::Recalculate(const sParametricPlot& plot)
{
    mDirty.store(false);
    const size_t columns = std::min(mResponse.size(), plot.mOmega.size());
    for (size_t i = 0; i < columns; ++i)
    {
        // A disabled band gives a flat 0 dB response, so its curve lies on the zero line.
        mResponse[i] = mEnabled.load() ? MagnitudeDB(plot.mOmega[i]) : 0.0;
        mCurve[i] = plot.CurveY(mResponse[i]);
    }
}

void cHPFBand::DragTo(const sParametricPlot& plot, int x)
{
    sBandHandle handle;
    {
        std::lock_guard<std::mutex> lock(mPositionMutex);
        mHandle.mX = x;
        mHandle.Clamp();
        handle = mHandle;
    }
    {
        std::lock_guard<std::mutex> lock(mFrequencyMutex);
        // The range is the plot's full code range, matching the limits that Resize gave the
        // handle.
        mFrequency.store(plot.CodeOfHandle(handle, kLowestCode, kHighestCode));
    }
    mDirty.store(true);
}

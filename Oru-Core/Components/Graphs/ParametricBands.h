#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QColor>

#include <atomic>
#include <mutex>
#include <vector>

class cParametricWidget;
struct sBandHandle;

// The plot an equaliser graph draws on: its size, its dB axis and, per pixel column, the angular frequency the
// column stands for. Frequencies are codes (4 Hz x 2^(code / 4608)); the axis runs from 20 Hz to 20 kHz.
struct sParametricPlot
{
    static constexpr UWORD kLowestCode = 10699;  // 20 Hz
    static constexpr UWORD kHighestCode = 56621; // 20 kHz

    int mWidth = 0;
    int mHeight = 0;
    int mTopDB = 20;
    int mBottomDB = -20;
    double mPixelsPerDB = 0.0;
    std::vector<double> mOmega;
    std::vector<double> mOmegaSquared;

    // Fills the columns for a new size.
    void Resize(int width, int height);
    // Add 0.5, round to single precision, cut toward zero.
    static int PixelRound(double value);
    // The column of a frequency code (cut toward zero; outside the plot for a code off the axis).
    int XOfCode(UWORD code) const;
    // The row of a level in dB, and of a GAIN (1/256 dB).
    int YOfDB(double decibels) const;
    int YOfGain(GAIN gain) const { return YOfDB(gain / 256.0); }
    // The code of a column (integer arithmetic), without limits.
    UWORD CodeOfX(int x) const;
    // The code of a dragged handle: the range's ends at or past its limits, else its column's.
    UWORD CodeOfHandle(const sBandHandle& handle, UWORD minimum, UWORD maximum) const;
    // The curve's row of a level, kept fractional.
    float CurveY(double decibels) const;
    // The 0 dB row.
    int ZeroRow() const { return PixelRound(mTopDB * mPixelsPerDB); }
};

// A band's drag handle: where it sits and the box it may be dragged in (pixels).
struct sBandHandle
{
    int mX = 0;
    int mY = 0;
    SWORD mXMinimum = 0;
    SWORD mXMaximum = 0;
    SWORD mYMinimum = 0;
    SWORD mYMaximum = 0;

    void Clamp();
};

// One parametric band of the graph: its values as the user sees them, its response per column and its handle.
// The values and the dirty flag are single atomic words written under their own mutex (by the driver on the
// dispatch thread or by a drag on the GUI thread) and read without it; the response is the GUI thread's.
class cPEQBand
{
public:
    // The Q table: the high byte of a band's Q selects an entry (a byte above 24 takes the last).
    static double QOf(UWORD q);

    explicit cPEQBand(cParametricWidget* widget);

    void SetGain(GAIN gain);
    void SetFreq(UWORD code);
    void SetQ(UWORD q);
    void SetType(UBYTE type);
    void SetFreqRange(UWORD minimum, UWORD maximum);
    void SetGainRange(double minimum, double maximum);
    void SetColour(const QColor& colour) { mColour = colour; }

    GAIN GetGain() const { return mGain.load(); }
    UWORD GetFreq() const { return mFrequency.load(); }
    UWORD GetQ() const { return mQ.load(); }
    UBYTE GetType() const { return mType.load(); }
    UWORD GetFreqRangeMin() const { return mFrequencyMinimum.load(); }
    UWORD GetFreqRangeMax() const { return mFrequencyMaximum.load(); }
    bool HasGain() const { return mHasGain.load(); }
    bool IsDirty() const { return mDirty.load(); }
    const QColor& GetColour() const { return mColour; }
    sBandHandle GetHandle() const;

    // GUI thread: a new plot size (arrays flat, limits and handle recomputed); the response recomputed.
    void Resize(const sParametricPlot& plot);
    void Recalculate(const sParametricPlot& plot);
    // The drag of the handle to a point: handle clamped, then the gain (with gain) and frequency from it.
    void DragTo(const sParametricPlot& plot, int x, int y);

    const std::vector<double>& GetResponse() const { return mResponse; }
    const std::vector<float>& GetCurve() const { return mCurve; }

    // The band's magnitude in dB at an angular frequency (the transfer function of its type).
    double MagnitudeDB(double omega) const;

private:
    void UpdateLimits(const sParametricPlot& plot);
    void Changed();

    cParametricWidget* mWidget;
    std::atomic<bool> mSized{false};
    std::mutex mGainMutex;
    std::mutex mFrequencyMutex;
    std::mutex mQMutex;
    std::mutex mTypeMutex;
    std::mutex mRangeMutex;
    mutable std::mutex mPositionMutex;
    std::atomic<UWORD> mFrequencyMinimum{0};
    std::atomic<UWORD> mFrequencyMaximum{0};
    double mGainMinimum = 0.0;
    double mGainMaximum = 0.0;
    std::atomic<GAIN> mGain{0};
    std::atomic<UWORD> mFrequency{0};
    std::atomic<UWORD> mQ{0};
    std::atomic<UBYTE> mType{0};
    std::atomic<bool> mHasGain{true};
    std::vector<double> mResponse;
    std::vector<float> mCurve;
    sBandHandle mHandle;
    QColor mColour;
    std::atomic<bool> mDirty{true};
};

// The high-pass band: its slope (0 to 3: 12, 18 and 24 dB Butterworth, 18 dB Bessel) and frequency, whether it
// exists on the channel (enabled) and whether it is switched out; its handle rides on the 0 dB line. Threads as
// for cPEQBand.
class cHPFBand
{
public:
    static constexpr UWORD kLowestCode = 10699;  // 20 Hz
    static constexpr UWORD kHighestCode = 41314; // 2 kHz

    cHPFBand(cParametricWidget* widget, bool withParametricBands);
    virtual ~cHPFBand() = default;

    void SetEnabled(bool enabled);
    void SetOut(bool out);
    void SetFrequency(UWORD code);
    void SetType(int type);

    bool IsEnabled() const { return mEnabled.load(); }
    bool IsOut() const { return mOut.load(); }
    UWORD GetFrequency() const { return mFrequency.load(); }
    int GetType() const { return mType.load(); }
    bool IsDirty() const { return mDirty.load(); }
    bool WithParametricBands() const { return mWithParametricBands; }
    const QColor& GetColour() const { return mColour; }
    sBandHandle GetHandle() const;

    void Resize(const sParametricPlot& plot);
    void Recalculate(const sParametricPlot& plot);
    void DragTo(const sParametricPlot& plot, int x);

    const std::vector<double>& GetResponse() const { return mResponse; }
    const std::vector<float>& GetCurve() const { return mCurve; }
    double MagnitudeDB(double omega) const;

private:
    void Changed();

    cParametricWidget* mWidget;
    std::mutex mFrequencyMutex;
    mutable std::mutex mPositionMutex;
    std::atomic<int> mType{0};
    std::atomic<UWORD> mFrequency{0};
    std::atomic<bool> mSized{false};
    const QColor mColour{255, 0, 255, 190};
    std::atomic<bool> mEnabled{true};
    std::atomic<bool> mOut{false};
    std::atomic<bool> mDirty{true};
    std::vector<double> mResponse;
    std::vector<float> mCurve;
    const bool mWithParametricBands;
    sBandHandle mHandle;
};

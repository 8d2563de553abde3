#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/NetObject.h"

#include <QColor>
#include <QRect>

#include <atomic>
#include <complex>
#include <mutex>
#include <vector>

class cDynEQWidget;
class cKivNetMessage;

// One band of the dynamic EQ graph: the settings the panel passes on (frequency, shape and width, threshold,
// cut/boost slope, above/below, band in), the live gain last drawn, and what the graph derives from them: the
// band filter's all-pass response on the plotting grid, the dynamic and target gain curves in pixels and the
// drag handle. The graph owns the band and computes the curves; the band only holds them.
class cDynEQBand
{
public:
    enum eDynEQBandType
    {
        eDynEQBandBell = 0,
        eDynEQBandLowShelf = 1,
        eDynEQBandHighShelf = 2,
    };

    cDynEQBand(cDynEQWidget* graph, int bandIndex);
    virtual ~cDynEQBand();

    cDynEQBand(const cDynEQBand&) = delete;
    cDynEQBand& operator=(const cDynEQBand&) = delete;

    // Frequency codes and gains in 1/256 dB (stored in dB); then the pixel limits.
    void SetRanges(UWORD lowestFrequency, UWORD highestFrequency, SWORD lowestGain, SWORD highestGain);
    void UpdatePixelLimits();
    void ClampHandle();
    // Rebuilds the response and both curves for n grid points (curves flat on 0 dB) and places the handle.
    void SetPointCount(int n);
    void SetType(eDynEQBandType type);
    void SetColours(const QColor& handle, const QColor& curve, const QColor& fill);
    QRect GetHandleRect() const;
    // Clamped to the band's limits; nothing is flagged or repainted.
    void SetFrequency(UWORD code);
    void SetHandleX(double x, bool clamp);
    void SetHandleY(double y);
    void MarkGainChanged();

    int mBandIndex;
    bool mSized = false;
    UWORD mLowestFrequency = 0;
    UWORD mHighestFrequency = 0;
    double mLowestGain = 0.0;
    double mHighestGain = 0.0;
    int mLeftX = 0;
    int mRightX = 0;
    int mTopY = 0;
    int mBottomY = 0;
    bool mAbove = false;
    double mRatio = 0.0;
    double mThreshold = 0.0;
    double mTargetGain = 0.0;
    SWORD mMeterGain = 0;
    UWORD mFrequency = 36707;
    int mQuality = 1;
    eDynEQBandType mType = eDynEQBandBell;
    std::vector<std::complex<double>> mResponse;
    int mPointCount = 0;
    std::vector<double> mDynamicCurve;
    std::vector<double> mTargetCurve;
    double mHandleX = 0.0;
    double mHandleY = 0.0;
    QColor mHandleColour{255, 0, 0, 255};
    QColor mCurveColour{255, 0, 0, 255};
    QColor mFillColour{255, 0, 0, 255};
    bool mGainSettingsChanged = true;
    bool mResponseChanged = true;
    bool mTargetChanged = true;
    bool mBandIn = false;

    std::mutex mGainLock;
    std::mutex mFrequencyLock;
    std::mutex mHandleLock;

private:
    cDynEQWidget* mGraph;
};

// Receives the live band gains from the metering repeater (methods 256 to 259) and asks the graph for a repaint
// at most once per cycle of messages, and only when a gain changed. The first 50 cycles after creation are
// ignored: the gains read as 0 until then. Messages arrive on the dispatch thread; the GUI thread reads the
// gains without a lock, so they are atomics.
class cDynEQMeterNetObject : public cNetObject
{
public:
    static constexpr UBYTE kStartUpCycles = 50;
    // The band gain meters deliver 1/256 dB with 0 dB at -4608.
    static constexpr SWORD kMeterZero = 4608;

    cDynEQMeterNetObject(const char* name, UBYTE cycleLength, cDynEQWidget* owner);
    ~cDynEQMeterNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void HandleMeterValue(cKivNetMessage* message, UBYTE band);
    // The band's gain in 1/256 dB, 0 while the start-up cycles last.
    SWORD GetValue(UBYTE band) const;

private:
    UBYTE mCycleLength;
    cDynEQWidget* mOwner;
    std::atomic<SWORD> mBandGains[4];
    std::atomic<UBYTE> mStartUpCountdown{kStartUpCycles};
    UBYTE mMessageCounter = 0;
    bool mChanged = false;
};

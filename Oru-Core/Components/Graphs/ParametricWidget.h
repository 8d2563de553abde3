#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Graphs/HPFWidgetDriver.h"
#include "Oru-Core/Components/Graphs/ParametricBands.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class cParametricWidgetDriver;
class QPainter;
class QPainterPath;

// The response graph of an equaliser: a logarithmic frequency axis from 20 Hz to 20 kHz, a dB axis, the curve
// of each band, the sum of the parametric bands, an optional high-pass curve, and a round handle per band that
// the user drags to change the band's frequency and gain. Setup picks the band layout and makes the drivers
// (cParametricWidgetDriver for the parametric bands, cHPFWidgetDriver for the high-pass band) that the owning
// page links to the block being edited.
//
// Threads: values arrive on the dispatch thread through the drivers (the bands' setters, each value one atomic
// word written under its own mutex); painting, touch and the slots run on the GUI thread, which alone computes
// the curves. From the dispatch thread the widget repaints only through the deferred redraw or the queued
// BypassSignal(). A band places its handle from a value it was given while it holds the plot (HoldPlot), and the
// GUI thread, the plot's only writer, changes the plot only while holding it too.
class cParametricWidget : public QWidget, public cHPFBandInterface
{
    Q_OBJECT

public:
    enum ePEQModes
    {
        PEQ_MODE_CHANNEL_TILE = 0,  // high-pass band and four parametric bands
        PEQ_MODE_CHANNEL = 1,       // the same
        PEQ_MODE_FOUR_BANDS = 2,    // four parametric bands
        PEQ_MODE_SIDE_CHAIN = 3,    // a high-pass and a low-pass band
        PEQ_MODE_HPF_ONLY = 4,      // the high-pass band alone
        PEQ_MODE_TALKBACK = 5,      // one parametric band used as a high-pass filter
    };
    Q_ENUM(ePEQModes)

    static constexpr int kGrabDistance = 32;
    static constexpr int kLeftMargin = 18;
    static constexpr int kBottomMargin = 16;

    explicit cParametricWidget(QWidget* parent = nullptr);
    ~cParametricWidget() override;

    // Makes the bands of the mode and the drivers named by prefix (parametric bands) and secondName (the
    // high-pass band), under the registry lock, and lets them tell their listeners the bands' values. Once.
    void Setup(const char* prefix, ePEQModes mode, const char* secondName);
    bool IsSetUp() const { return mSetUp; }
    cParametricWidgetDriver* GetDriver() const { return mDriver; }
    cHPFWidgetDriver* GetHPFDriver() const { return mHPFDriver; }

    // A parametric band's values; an index past the bands is logged and changes nothing (getters give 0).
    void SetGain(UBYTE band, GAIN gain);
    GAIN GetGraphGain(UBYTE band) const;
    void SetFreq(UBYTE band, UWORD code);
    UWORD GetGraphFreq(UBYTE band) const;
    void SetQ(UBYTE band, UWORD q);
    UWORD GetGraphQ(UBYTE band) const;
    void SetEQType(UBYTE band, UBYTE type);
    UBYTE GetEQType(UBYTE band) const;
    void SetFreqRange(UBYTE band, UWORD minimum, UWORD maximum);
    UWORD GetFreqRangeMin(UBYTE band) const;
    UWORD GetFreqRangeMax(UBYTE band) const;

    int GetNumberOfBands() const { return static_cast<int>(mBands.size()); }
    const cPEQBand* GetBand(int band) const;
    cHPFBand* GetPreampHPFBand() const;

    // The high-pass band as its driver sees it.
    void SetHPFIn(bool in) override;
    void SetHPFFrequency(UWORD frequencyCode) override;
    void SetHPFType(int type) override;
    void SetHPFOut(bool out);
    UWORD GetHPFFrequency() const override;
    int GetHPFType() const override;

    void SetDecadeFrequencyLabels(bool decadesOnly);
    void SetAlternativeGridColour(bool alternative);
    void SetBypassed(bool bypassed);
    bool IsBypassed() const { return mBypassed.load(); }
    bool IsFillingSeparateCurves() const { return mFillSeparateCurves; }

    // -2 none, -1 the high-pass band, 0.. a parametric band.
    SWORD GetSelectedBand() const { return mSelectedBand; }
    const sParametricPlot& GetPlot() const { return mPlot; }
    // Any thread: the plot stays as it is while the lock is held. Taken before a band's position mutex, never
    // while that is held.
    std::unique_lock<std::mutex> HoldPlot() const { return std::unique_lock<std::mutex>(mPlotMutex); }
    int GetBottomDB() const { return mPlot.mBottomDB; }
    int GetTopDB() const { return mPlot.mTopDB; }
    // The summed curve of the parametric bands (dB per column), as last painted.
    const std::vector<double>& GetSummedResponse() const { return mSummedDB; }
    // Brings every dirty curve and the sum up to date (what a paint does first).
    void UpdateCurves();

    // Called by the bands when a value changed: the sum is stale, a deferred repaint is asked for.
    void RequestRepaint();

signals:
    void BypassSignal();
    void PEQBandSelected(SBYTE band);
    void HPFBandSelected();

public slots:
    void SetFillSeparateCurves(bool fill);
    void ExternalSelectPEQBand(UBYTE band);
    void ExternalSelectHPFBand();
    void ExternalResetSelectedBand();
    void BypassEvent();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool ValidBand(UBYTE band) const;
    void ComputeGeometry();
    void BuildGrid();
    void PaintCurve(QPainter& painter, const std::vector<float>& curve, const QBrush& fill, const QPen& outline);
    QBrush BandGradient(const QColor& colour, int handleY) const;
    void PaintHandles(QPainter& painter);

    cParametricWidgetDriver* mDriver = nullptr;
    cHPFWidgetDriver* mHPFDriver = nullptr;
    bool mSetUp = false;
    sParametricPlot mPlot;
    mutable std::mutex mPlotMutex;
    std::vector<std::unique_ptr<cPEQBand>> mBands;
    SWORD mSelectedBand = -2;
    std::unique_ptr<cHPFBand> mHPFBand;
    std::vector<double> mSummedDB;
    std::vector<float> mSummedY;
    std::atomic<bool> mSumDirty{true};
    std::atomic<bool> mBypassed{false};
    QPixmap mGridPixmap;
    bool mGridDirty = true;
    bool mFillSeparateCurves = false;
    bool mDecadeLabelsOnly = false;
    bool mFourLineGrid = false;
    bool mAlternativeGridColour = false;
    QPoint mDragOffset;
};

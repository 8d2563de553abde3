#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidgetBase.h"
#include "Oru-Core/Components/Meters/RTAWidgetBase.h"

#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <complex>
#include <vector>

// The frequency response of a graphic EQ: every band's response, computed from the band's biquad coefficients, and
// their sum over a logarithmic axis from 22.5 Hz to 22.5 kHz (+24 dB at the top, -30 dB at the bottom), with the
// PAFL analyser drawn behind the curves as one bar per band. Its graphic-EQ driver brings coefficients, the bypass
// state and redraw requests, its RTA driver the analyser levels and the peak band, both on the dispatch thread:
// coefficients and redraws are handed to the GUI thread as queued signals; the levels are single words. Three
// cached layers (grid, bars, curves) are rebuilt only when dirty; only the bars that changed are repainted.
class cGraphicEQFreqResponseGraph : public QWidget, public cGraphicEQWidgetBase, public cRTAWidgetBase
{
    Q_OBJECT

public:
    static constexpr float kLowestFrequency = 22.5f;
    static constexpr float kHighestFrequency = 22500.0f;
    static constexpr GAIN kLevelOff = static_cast<GAIN>(0x8001);
    static constexpr UBYTE kFirstMeter = 2;

    explicit cGraphicEQFreqResponseGraph(QWidget* parent = nullptr);
    ~cGraphicEQFreqResponseGraph() override;

    // The drivers "<name> GEQ Freq Response Graph" and its RTA driver (bands + 2 meters).
    void Setup(const QString& name, UBYTE bands);
    // Every band's analyser level off until its next level.
    void ResetLevels();

    void SetWidgetName(const char* name) override;
    void SetBypassed(bool bypassed) override;
    void SetGraphData(int band, SLONG a0, SLONG a1, SLONG a2, SLONG b1, SLONG b2) override;
    void RequestInvalidateGraph() override;
    void NewMeterValue(UBYTE meter, GAIN level) override;
    void ShowPeakBand(UBYTE meter) override;
    void HidePeakBand(UBYTE meter) override;

    // The x of a frequency on the band axis (grid lines, labels, bars), from the frequency codes.
    float BandX(double hertz) const;
    // The frequency a column of the curves stands for.
    double ColumnFrequency(int column) const;
    // The y of a level in dB.
    float LevelY(double decibels) const { return static_cast<float>((24.0 - decibels) * mPixelsPerDB + 0.5); }

    UBYTE GetNumberOfBands() const { return mBands; }
    bool IsBypassed() const { return mBypassed.load(); }
    bool IsFillingSeparateCurves() const { return mFillSeparateCurves; }
    double GetSumResponse(int column) const;
    double GetBandResponse(int band, int column) const;
    float GetSumCurve(int column) const;
    GAIN GetShownLevel(int band) const;
    bool HasLevel(int band) const;
    QRectF GetBarRect(int band) const;

signals:
    void RequestBiQuadCalculation(int Band, double A0, double A1, double A2, double B1, double B2);
    void RequestGraphRedraw();

public slots:
    void CalculateBiQuad(int Band, double A0, double A1, double A2, double B1, double B2);
    void SetGraphIsDirty();
    void SetFillSeparateCurves(bool Fill);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupGeometry();
    void LayOutBars();
    void RebuildGrid();
    void RebuildBars();
    void RebuildCurves();
    void MarkBarDirty(int band);
    int BandOfMeter(UBYTE meter) const;

    UWORD mColumns = 0;
    UWORD mHeight = 0;
    float mPixelsPerDB = 0.0f;
    float mPixelsPerLevel = 0.0f;
    UBYTE mBands = 0;
    std::vector<std::complex<double>> mColumnPoints;
    std::vector<std::vector<float>> mBandCurves;
    std::vector<float> mSumCurve;
    std::vector<std::vector<double>> mBandResponses;
    std::vector<double> mSumResponse;
    // Written by the dispatch thread (the RTA driver), read by the GUI thread: one word each.
    std::vector<std::atomic<GAIN>> mShownLevels;
    std::vector<std::atomic<bool>> mHasLevel;
    std::vector<std::atomic<bool>> mBarDirty;
    std::vector<QRectF> mBarRects;
    std::atomic<bool> mBypassed{false};
    std::atomic<bool> mGridDirty{false};
    std::atomic<bool> mBarsDirty{false};
    std::atomic<bool> mCurvesDirty{false};
    bool mFillSeparateCurves = false;
    QPixmap mLEDOff;
    QPixmap mLEDOn;
    QPixmap mGrid;
    QPixmap mBarLayer;
    QPixmap mCurves;
};

#pragma once

#include "Oru-Core/Components/Graphs/GraphStyle.h"
#include "Oru-Core/FXUnits/MultiBCompBand.h"
#include "Oru-Core/FXUnits/MultiBCompCrossover.h"

#include <QWidget>

#include <memory>
#include <mutex>
#include <vector>

class cMultiBCompCrossOverWidget;
class cMultiBCompOverallGainCurveWidget;

// The graph of the multiband compressor panels. It owns the crossover sections, the bands and the plotting grid;
// two child views cover it: the overall gain view (top three quarters: summed response, static compression and
// live gain reduction) and the crossover view (bottom quarter: each band's filter response as a coloured area).
// The panel's setters only store, flag and post deferred repaints; the views recompute what is flagged when they
// paint, the crossover view first, since it refreshes the section responses the overall view consumes.
class cMultiBCompWidget : public QWidget
{
    Q_OBJECT

public:
    // Band mode 1 is the three-band compressor; any other value the four-band one.
    cMultiBCompWidget(const char* meterObjectName, int bandMode, const sGraphStyleData& style,
                      const sGainFreqGraphLineData& lines, QWidget* parent);
    ~cMultiBCompWidget() override;

    // The look and grid lines both multiband panels give the graph.
    static const sGraphStyleData& PanelStyle();
    static const sGainFreqGraphLineData& PanelLines();

    // codes: the three crossover codes (two with three bands); moved: the crossover the user moved, whose code
    // the spacing rule may push away from its neighbours.
    void SetCrossOverFrequencies(UBYTE moved, const UWORD* codes);
    void SetSlopeMode(eMBCompSlopeMode mode);
    void SetBypass(bool bypass);
    void SetBandIn(UBYTE band, bool in);
    // value: 1/256 dB with 18 dB added (4608 is 0 dB).
    void SetThreshold(UBYTE band, double value);
    void SetGain(UBYTE band, double gaindB);
    // index: the ratio table's index, 0 (1:1) to 52 (20:1).
    void SetRatio(UBYTE band, UWORD index);

    double FrequencyCodeToX(UWORD code) const;
    double GainToCrossOverY(double level) const;
    double GainToOverallY(double level) const;

    // The views' work before they draw.
    void UpdateSections();
    void UpdateCrossOverBandCurves();
    void UpdateOverallBandCurves();

    UBYTE GetBandCount() const { return mBandCount; }
    UBYTE GetSectionCount() const { return mSectionCount; }
    UWORD GetPointCount() const { return mPointCount; }
    double GetCrossOverScale() const { return mCrossOverScale; }
    double GetOverallScale() const { return mOverallScale; }
    eMBCompSlopeMode GetSlopeMode() const { return mSlopeMode; }
    cMultiBCompBand* GetBand(UBYTE band) const;
    cMultiBCompSPlanePEQBand* GetSection(UBYTE section) const;
    const cMultiBCompGrid& GetGrid() const { return mGrid; }
    cMultiBCompCrossOverWidget* GetCrossOverView() const { return mCrossOverView; }
    cMultiBCompOverallGainCurveWidget* GetOverallView() const { return mOverallView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool CheckBand(UBYTE band) const;
    void RecalculateGrid();
    void MarkAllCoefficientsDirty();
    void RefreshSectionResponse(cMultiBCompSPlanePEQBand* section);
    void CombineSections(cMultiBCompBand* band);
    void UpdateCrossOverCurve(cMultiBCompBand* band);
    void ApplyMakeUpGain(cMultiBCompBand* band);
    void UpdateCompressionGain(cMultiBCompBand* band);
    void ApplyCompressionGain(cMultiBCompBand* band);
    void RepaintBothViews();

    UBYTE mSectionCount;
    UBYTE mBandCount;
    std::vector<cMultiBCompSPlanePEQBand*> mSections;
    std::vector<std::unique_ptr<cMultiBCompSPlanePEQBand>> mOwnedSections;
    std::vector<std::unique_ptr<cMultiBCompBand>> mBands;
    std::mutex mMutex;
    eMBCompSlopeMode mSlopeMode = MBCOMP_SLOPE_6;
    cMultiBCompCrossOverWidget* mCrossOverView = nullptr;
    cMultiBCompOverallGainCurveWidget* mOverallView = nullptr;
    UWORD mPointCount = 0;
    double mCrossOverScale = 1.0;
    double mOverallScale = 1.0;
    cMultiBCompGrid mGrid;
};

#pragma once

#include "Oru-Core/FXUnits/MultiBCompCrossover.h"

#include <QColor>

#include <mutex>
#include <vector>

// One band of the multiband compressor graph: the product of its crossover sections' responses, that product's
// attenuation curve for the crossover view, and the product scaled by the band's make-up gain and by the static
// compression gain its threshold and ratio imply. Each stage runs only when its flag is set; the graph runs them
// in order before it paints.
class cMultiBCompBand
{
public:
    // The ratio slope 1 - 1/R of a ratio index 0 to 52 (0 = 1:1, 22 = 2:1, 52 = 20:1); 0 outside the table.
    static constexpr int kRatioCount = 53;
    static double RatioSlope(int index);
    // Reductions beyond this are drawn at this (dB).
    static constexpr double kGreatestReduction = -18.0;
    // How far down a point of zero response is drawn in the crossover view (dB).
    static constexpr double kSilentAttenuation = 80.0;

    cMultiBCompBand(const UBYTE* sections, UBYTE sectionCount);
    virtual ~cMultiBCompBand();

    cMultiBCompBand(const cMultiBCompBand&) = delete;
    cMultiBCompBand& operator=(const cMultiBCompBand&) = delete;

    // The fill colour is the same colour at alpha 120.
    void SetColour(const QColor& colour);
    // New arrays of n zeros; the flags stay as they are.
    void SetPointCount(UWORD n);
    // Each returns false for the stored value (a NaN is always a change).
    bool SetThreshold(double dB);
    bool SetGain(double linearGain);
    bool SetRatioSlope(double slope);
    bool SetBandIn(bool in);
    // After a section of this band refreshed its response.
    void MarkSectionsChanged() { mSectionsChanged = true; }

    // The stages, in the order the graph runs them; each returns whether it ran.
    // sections: every section of the graph, indexed by section index.
    bool CombineSections(const std::vector<cMultiBCompSPlanePEQBand*>& sections);
    // scale: crossover-view pixels per dB of attenuation.
    bool UpdateCrossOverCurve(double scale);
    bool ApplyMakeUpGain();
    bool UpdateCompressionGain();
    bool ApplyCompressionGain();

    // sqrt(re^2 + im^2) without overflow: the larger part times sqrt(1 + (smaller / larger)^2).
    static double ComplexMagnitude(const tMBCompComplex& value);

    const UBYTE* GetSections() const { return mSections; }
    UBYTE GetSectionCount() const { return mSectionCount; }
    double GetGain() const { return mGain; }
    double GetThreshold() const { return mThreshold; }
    double GetRatioSlope() const { return mRatioSlope; }
    bool IsBandIn() const { return mBandIn; }
    tMBCompComplex GetCompressionGain() const { return mCompressionGain; }
    UWORD GetPointCount() const { return mPointCount; }
    const QColor& GetColour() const { return mColour; }
    const QColor& GetFillColour() const { return mFillColour; }
    const std::vector<tMBCompComplex>& GetFilterResponse() const { return mFilterResponse; }
    const std::vector<double>& GetCrossOverCurve() const { return mCrossOverCurve; }
    const std::vector<tMBCompComplex>& GetResponseWithMakeUp() const { return mResponseWithMakeUp; }
    const std::vector<tMBCompComplex>& GetResponseWithCompression() const { return mResponseWithCompression; }

private:
    std::mutex mMakeUpMutex;
    std::mutex mCompressionMutex;
    const UBYTE* const mSections;
    const UBYTE mSectionCount;
    double mGain = 1.0;
    double mThreshold = 0.0;
    double mRatioSlope = 0.0;
    tMBCompComplex mCompressionGain{0.0, 0.0};
    UWORD mPointCount = 0;
    std::vector<tMBCompComplex> mFilterResponse;
    std::vector<double> mCrossOverCurve;
    std::vector<tMBCompComplex> mResponseWithMakeUp;
    std::vector<tMBCompComplex> mResponseWithCompression;
    bool mBandIn = false;
    QColor mColour;
    QColor mFillColour;
    bool mSectionsChanged = true;
    bool mCurveChanged = true;
    bool mMakeUpChanged = true;
    bool mCompressionChanged = true;
    bool mCompressionToApply = true;
};

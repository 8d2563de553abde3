#pragma once

#include "Oru-Core/Components/Graphs/GraphStyle.h"
#include "Oru-Core/FXUnits/MultiBCompMeterNetObject.h"

#include <QPixmap>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class QPainter;
class cMultiBCompWidget;

// The upper view of the multiband compressor graph (+18 dB on the top row, -26 dB at the bottom): the sum of the
// bands with their make-up gains (uncompressed curve), the same sum with each band's static compression at a
// 0 dB input (compressed curve), and the area between the uncompressed curve and the metered curve, which scales
// each band by its live gain reduction, so the area is the reduction being applied now. The view owns the band
// meter object and is told by it when a cycle brought new values.
class cMultiBCompOverallGainCurveWidget : public QWidget, public cMultiBCompMeterListener
{
    Q_OBJECT

public:
    // A sum of magnitude 0 is drawn at this level, far below the bottom row.
    static constexpr double kSilentLevel = -140.0;

    cMultiBCompOverallGainCurveWidget(cMultiBCompWidget* owner, const sGraphStyleData& style,
                                      const sGainFreqGraphLineData& lines, const char* meterObjectName,
                                      UBYTE bandCount);
    ~cMultiBCompOverallGainCurveWidget() override;

    // New curves of n zeros and the outline's index list; the dirty flags stay as they are.
    void SetPointCount(UWORD n);
    void InvalidateBackground();
    void SetBypass(bool bypass);
    // Called on the message-dispatch thread: only flags and posts a deferred repaint.
    void MeterValuesChanged() override;

    // Set by the graph's band stages.
    void MarkUncompressedDirty() { mUncompressedDirty = true; }
    void MarkMeteredDirty() { mMeteredDirty = true; }
    void MarkCompressedDirty() { mCompressedDirty = true; }

    // The curves' updates, each only when its flag is set.
    void UpdateUncompressedCurve();
    void UpdateCompressedCurve();
    void UpdateMeteredCurve();

    cMultiBCompMeterNetObject* GetMeterObject() const { return mMeterObject.get(); }
    bool IsBypassed() const { return mBypass; }
    UWORD GetPointCount() const { return mPointCount; }
    const std::vector<double>& GetUncompressedCurve() const { return mUncompressedCurve; }
    const std::vector<double>& GetMeteredCurve() const { return mMeteredCurve; }
    const std::vector<double>& GetCompressedCurve() const { return mCompressedCurve; }
    const std::vector<UWORD>& GetOutlineIndices() const { return mOutlineIndices; }

    // The colours of the curves and the area, in colour or in the grey of a bypassed effect.
    static QColor CompressedColour(bool bypass);
    static QColor AreaFillColour(bool bypass);
    static QColor AreaOutlineColour(bool bypass);
    static QColor UncompressedColour(bool bypass);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum eSum
    {
        SUM_MAKE_UP,
        SUM_COMPRESSION,
        SUM_METERED,
    };
    void UpdateCurve(eSum sum, std::vector<double>& curve);
    void DrawCurve(QPainter& painter, const std::vector<double>& curve, const QColor& colour) const;
    void DrawGainReductionArea(QPainter& painter) const;

    cMultiBCompWidget* const mOwner;
    sGraphStyleData mStyle;
    sGainFreqGraphLineData mLines;
    std::unique_ptr<cMultiBCompMeterNetObject> mMeterObject;
    std::vector<double> mUncompressedCurve;
    std::vector<double> mMeteredCurve;
    std::vector<double> mCompressedCurve;
    UWORD mPointCount = 0;
    std::vector<UWORD> mOutlineIndices;
    UWORD mOutlineLength = 0;
    bool mUncompressedDirty = true;
    std::atomic<bool> mMeteredDirty{true};
    bool mCompressedDirty = true;
    bool mBypass = false;
    QPixmap mBackground;
    bool mBackgroundDirty = true;
};

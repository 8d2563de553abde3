#pragma once

#include "Oru-Core/Components/Graphs/GraphStyle.h"
#include "Oru-Core/FXUnits/DynEQBand.h"

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

// Told by the dynamic EQ graph about a handle dragged to a new frequency code.
class iDynEQFreqDriver
{
public:
    virtual ~iDynEQFreqDriver() = default;
    virtual void FrequencyDraged(int band, UWORD code) = 0;
};

// The frequency-response graph of the four-band dynamic EQ: on a cached grid it draws, per band, a thin line of
// the target curve (the band's shape at the gain it reaches at the end of its working range), a translucent area
// from 0 dB to the dynamic curve (the shape at the live metered gain) and a round handle. Dragging a handle
// sideways changes the band's frequency, reported to the frequency driver. Setters are cheap: they store, flag
// and post a deferred repaint; the curves are recomputed in the paint, stage by stage, where a flag is set.
class cDynEQWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr UBYTE kBandCount = 4;
    static constexpr UWORD kLowestCode = 10699;  // 20 Hz
    static constexpr UWORD kHighestCode = 56621; // 20 kHz

    cDynEQWidget(iDynEQFreqDriver* frequencyDriver, const char* meterObjectName, const sGraphStyleData& style,
                 const sGainFreqGraphLineDataWithLegend& lines, QWidget* parent);
    ~cDynEQWidget() override;

    // The look and grid of the effect's panel.
    static const sGraphStyleData& PanelStyle();
    static const sGainFreqGraphLineDataWithLegend& PanelLines();

    void SetFreq(int band, UWORD code);
    void SetEQTypeAndQ(int band, cDynEQBand::eDynEQBandType type, int quality);
    void SetThreshdBFS(int band, double threshold);
    void SetRatioG(int band, double ratio);
    void SetAboveBelow(int band, bool above);
    void SetBandIn(int band, bool in);
    void SetBypass(bool bypass);
    // Links the effect unit's four band gain meters of the metering repeater (the unit's meters 5 to 8) to the
    // meter object, one way and without asking for the current value; or undoes those links.
    void LinkBandMeters(UBYTE unitIndex, bool unlink = false);

    double FrequencyCodeToX(UWORD code) const;
    double GainToY(double level) const;
    UWORD HandleXToFrequencyCode(const cDynEQBand* band) const;

    // The curve stages of one band, run by the paint where the band's flags ask for them.
    void UpdateTargetGain(cDynEQBand* band);
    void UpdateResponse(cDynEQBand* band);
    void UpdateDynamicCurve(cDynEQBand* band);
    void UpdateTargetCurve(cDynEQBand* band);

    cDynEQBand* GetBand(int band) const;
    cDynEQMeterNetObject* GetMeterObject() const { return mMeterObject.get(); }
    const cDynEQBand* GetSelectedBand() const { return mSelectedBand; }
    bool IsBandGrey(const cDynEQBand* band) const { return mBypass || !band->mBandIn; }
    double GetPixelsPerdB() const { return mPixelsPerdB; }
    double GetZeroLineY() const { return mZeroLineY; }
    const std::vector<double>& GetOmega() const { return mOmega; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    virtual void AfterPaint() {}

private:
    bool CheckBand(int band, const char* what) const;
    // Stores a setting of the band's target gain when it changed and marks the target gain for the next paint.
    template <typename T>
    void SetGainSetting(int band, const char* what, T cDynEQBand::*field, T value);
    void UpdateScales();
    void RebuildBackground();
    void UpdateCurves(cDynEQBand* band);
    void WriteGainCurve(cDynEQBand* band, double gain, std::vector<double>& curve) const;
    void DrawTargetCurve(QPainter& painter, const cDynEQBand* band) const;
    void DrawFill(QPainter& painter, const cDynEQBand* band) const;

    iDynEQFreqDriver* mFrequencyDriver;
    sGraphStyleData mStyle;
    sGainFreqGraphLineDataWithLegend mLines;
    QPixmap mBackground;
    bool mBackgroundDirty = true;
    std::vector<std::unique_ptr<cDynEQBand>> mBands;
    double mHighestLevel = 16.0;
    double mLowestLevel = -16.0;
    double mLevelOffset = 0.0;
    int mWidth = 0;
    int mHeight = 0;
    double mPixelsPerdB = 0.0;
    double mZeroLineY = 0.0;
    int mLeftMargin = 0;
    std::vector<double> mOmega;
    std::vector<double> mOmegaSquared;
    cDynEQBand* mSelectedBand = nullptr;
    double mDragOffset = 0.0;
    bool mBypass = false;
    std::unique_ptr<cDynEQMeterNetObject> mMeterObject;
};

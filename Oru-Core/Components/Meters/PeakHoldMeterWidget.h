#pragma once

#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterBallistics.h"
#include "Oru-Core/Components/Meters/PixmapMeterWidget.h"

#include <QPixmap>

#include <atomic>

class QImage;

// The bar of a peak-hold meter: the level bar and a one-pixel peak line, both counted from the bottom edge. The
// level and the peak are set together (any thread), with one repaint of the band that either of them crossed.
class cInnerPeakHoldMeterWidget : public cBasicMeterWidget
{
public:
    explicit cInnerPeakHoldMeterWidget(QWidget* parent = nullptr);

    void SetLevelAndPeak(int level, int peak);
    int GetPeakInPixels() const { return mPeakInPixels.load(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::atomic<int> mPeakInPixels{0};
};

// A small vertical level meter with a peak line that holds the highest recent value for a number of meter values
// (25 after Setup), in a normal (pale orange to yellow) or a highlighted (red) colour set. The RTA shows two per
// band. Levels arrive on the dispatch thread; the level, the held peak and its counter are atomic; SetHighlighted,
// set-up and painting are the GUI thread's.
class cPeakHoldMeterWidget : public cPixmapMeterWidget
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevel)

public:
    static constexpr UBYTE kDefaultHoldTime = 25;

    explicit cPeakHoldMeterWidget(QWidget* parent = nullptr);
    ~cPeakHoldMeterWidget() override;

    virtual void Setup(const char* name, GAIN bottom, GAIN top, const QImage* images, GAIN attack, GAIN release);
    void SetHoldTime(UBYTE values);
    void SetHighlighted(bool highlighted);
    void SetAttack(GAIN attack) { mBallistics.SetAttack(attack); }
    void SetRelease(GAIN release) { mBallistics.SetRelease(release); }
    void ResetLevel();
    void ResetLevelAndRedraw();

    void NewMeterValue(GAIN level) override;

    int GetMeterLevel() const { return mBallistics.Level(); }
    GAIN GetHeldPeak() const { return mHeldPeak.load(); }
    UBYTE GetHoldTime() const { return mHoldTime.load(); }
    bool IsHighlighted() const { return mHighlighted; }
    GAIN GetBottom() const { return mBottom; }
    GAIN GetTop() const { return mTop; }
    cInnerPeakHoldMeterWidget* GetBar() const { return mBar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected slots:
    void UpdatePixmaps() override;

protected:
    void LinkChanged(bool unlinked) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetScale();
    // The bar's level from the meter level and its peak from the new value v.
    void UpdateLevel(GAIN v);
    void ApplyHighlight();

    cInnerPeakHoldMeterWidget* mBar;
    int mBorderWidth = 1;
    cMeterBallistics mBallistics;
    std::atomic<UBYTE> mHoldTime{0};
    std::atomic<GAIN> mHeldPeak{GAIN_OFF};
    std::atomic<UBYTE> mHoldCounter{0};
    bool mHighlighted = false;
    QPixmap mNormalUnlit;
    QPixmap mNormalLit;
    QPixmap mHighlightedUnlit;
    QPixmap mHighlightedLit;
    std::atomic<float> mPixelsPerGain{0.0f};
    const QImage* mImages = nullptr;
    GAIN mTop = 0;
    GAIN mBottom = 0;
};

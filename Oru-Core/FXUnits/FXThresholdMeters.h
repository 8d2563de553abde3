#pragma once

#include "Oru-Core/Components/Meters/MeterWidgetBase.h"

#include <QPixmap>
#include <QWidget>

#include <atomic>

// What the two threshold meters of the dynamics panels share: a level from a meter network object of their own
// (method 0x100, usually a "Metering Repeater" parameter) shown as a bar between a minimum and a maximum over a
// dim and a lit copy of the graphics factory's scale, with instant rise and a fall of 3 dB per level. The meter is
// drawn dim until it is first linked. Levels arrive on the dispatch thread: they move the bar and ask for the
// repaint of the band that changed; painting is the GUI thread's.
class cFXThresholdMeterBase : public QWidget, public cMeterWidgetBase
{
    Q_OBJECT

public:
    static constexpr GAIN kAttack = 0x7FFF;
    static constexpr GAIN kRelease = static_cast<GAIN>(0xFD00);
    // The factory's scale lies 18 dB above the meters' own.
    static constexpr GAIN kScaleOffset = 0x1200;

    ~cFXThresholdMeterBase() override;

    void NewMeterValue(GAIN level) override;
    virtual void MeterHook() {}
    virtual void SetThreshold(GAIN value) = 0;

    GAIN GetThreshold() const { return mThreshold.load(); }
    GAIN GetShownLevel() const { return mShownLevel.load(); }
    int GetBarHeight() const { return mBar.load(); }
    bool IsNotLinked() const { return mNotLinked; }
    float GetPixelsPerUnit() const { return mPixelsPerUnit; }

protected:
    cFXThresholdMeterBase(const char* name, GAIN minimum, GAIN maximum, QWidget* parent, const QSize& size, int style);

    bool IsMeterSetUp() const override { return true; }
    void LinkChanged(bool unlinked) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The level the bar shows (the focused meter's is relative to the threshold).
    virtual int BarValue(GAIN shown) const = 0;
    // The frame and the marker of the threshold meter.
    virtual void DecorateScale(QPixmap&) {}
    virtual void PaintMarker(QPainter&) {}
    // Where the bar's repaint begins, from the left.
    virtual int BarLeft() const { return 0; }
    virtual void ScaleChanged() {}
    // Sets the bar from the shown level; repaints the band between the old and the new top.
    void UpdateBar();
    void RecomputeScale();
    void Reset();

    std::atomic<GAIN> mThreshold{0};
    const GAIN mMaximum;
    const GAIN mMinimum;
    float mPixelsPerUnit = 0.0f;

private:
    const int mStyle;
    std::atomic<bool> mHasValue{false};
    std::atomic<GAIN> mShownLevel{0};
    std::atomic<int> mBar{0};
    QPixmap mDim;
    QPixmap mLit;
    bool mNotLinked = true;
};

// A band's level on a fixed dB scale inside a three-pixel frame, with two white wedges pointing at the threshold
// from the sides.
class cFXThresholdMeterWidget : public cFXThresholdMeterBase
{
    Q_OBJECT

public:
    cFXThresholdMeterWidget(const char* name, GAIN minimum, GAIN maximum, QWidget* parent = nullptr);
    ~cFXThresholdMeterWidget() override;

    // The value on the factory's scale: the marker goes to value - 0x1200.
    void SetThreshold(GAIN value) override;
    int GetMarkerRow() const { return mMarkerRow; }
    int GetMarkerLeft() const { return mMarkerLeft; }
    int GetMarkerRight() const { return mMarkerRight; }

protected:
    int BarValue(GAIN shown) const override { return shown; }
    void DecorateScale(QPixmap& pixmap) override;
    void PaintMarker(QPainter& painter) override;
    int BarLeft() const override { return 3; }
    void ScaleChanged() override;

private:
    int MarkerRowOf(GAIN threshold) const;

    int mMarkerLeft = 0;
    int mMarkerRight = 0;
    int mMarkerRow = 0;
};

// The narrow companion: the same level relative to the threshold on a short scale.
class cFXThresholdFocusedMeterWidget : public cFXThresholdMeterBase
{
    Q_OBJECT

public:
    cFXThresholdFocusedMeterWidget(const char* name, GAIN minimum, GAIN maximum, QWidget* parent = nullptr);
    ~cFXThresholdFocusedMeterWidget() override;

    // Stored as given.
    void SetThreshold(GAIN value) override;

protected:
    int BarValue(GAIN shown) const override { return static_cast<int>(shown) - static_cast<int>(mThreshold.load()); }
};

#pragma once

#include "Oru-Core/Components/Meters/MeterWidgetBase.h"

#include <QPixmap>
#include <QWidget>

#include <atomic>
#include <vector>

class QImage;

// The frames of a pulsing LED, blended once from an "off" and an "on" picture: frame 0 is off, the last frame is
// on drawn over off, and frame k between them is off with on drawn over it at an alpha of trunc((k / n)^2 x 255),
// so the glow grows with the square of k. Shared, read-only, by every widget that shows it.
struct sPulsingLEDImages
{
    sPulsingLEDImages(const QImage& off, const QImage& on, UWORD frames);
    virtual ~sPulsingLEDImages();

    std::vector<QPixmap> mFrames;
    UWORD mFrameCount;
};

// A lamp that glows with the signal: one of many frames chosen by where the level lies between a bottom and a top
// level (values outside are clamped into the range). Fed like a meter; the level and the frame index are atomic,
// and a repaint is asked for only when the frame changes.
class cPulsingLEDWidget : public QWidget, public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevel)

public:
    explicit cPulsingLEDWidget(QWidget* parent = nullptr);
    ~cPulsingLEDWidget() override;

    virtual void Setup(const char* name, GAIN bottom, GAIN top, const sPulsingLEDImages* images, bool fixedSize);

    void NewMeterValue(GAIN level) override;

    int GetMeterLevel() const { return mMeterLevel.load(); }
    UWORD GetFrameIndex() const { return mFrameIndex.load(); }
    double GetGainPerFrame() const { return mGainPerFrame.load(); }
    bool IsUnlinked() const { return mUnlinked.load(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool IsMeterSetUp() const override { return mImages.load() != nullptr; }
    void LinkChanged(bool unlinked) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ChooseFrame(bool force);

    std::atomic<const sPulsingLEDImages*> mImages{nullptr};
    std::atomic<GAIN> mMeterLevel{0};
    std::atomic<UWORD> mFrameIndex{0};
    std::atomic<GAIN> mTop{0};
    std::atomic<GAIN> mBottom{0};
    std::atomic<double> mGainPerFrame{0.0};
    std::atomic<bool> mUnlinked{true};
};

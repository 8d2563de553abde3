#pragma once

#include "Oru-Core/Components/Meters/PictureLEDWidget.h"

#include <QPixmap>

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
class cPulsingLEDWidget : public cPictureLEDWidget
{
    Q_OBJECT

public:
    explicit cPulsingLEDWidget(QWidget* parent = nullptr);
    ~cPulsingLEDWidget() override;

    virtual void Setup(const char* name, GAIN bottom, GAIN top, const sPulsingLEDImages* images, bool fixedSize);

    UWORD GetFrameIndex() const { return mFrameIndex.load(); }
    double GetGainPerFrame() const { return mGainPerFrame.load(); }

protected:
    void ChoosePicture(bool force) override;
    void Rest() override;
    const QPixmap* ShownPicture() const override;

private:
    std::atomic<const sPulsingLEDImages*> mImages{nullptr};
    std::atomic<UWORD> mFrameIndex{0};
    std::atomic<GAIN> mTop{0};
    std::atomic<GAIN> mBottom{0};
    std::atomic<double> mGainPerFrame{0.0};
};

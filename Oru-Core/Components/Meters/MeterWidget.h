#pragma once

#include "Oru-Core/Components/Meters/MeterBallistics.h"
#include "Oru-Core/Components/Meters/PixmapMeterWidget.h"

#include <atomic>

class QImage;
class cBasicMeterWidget;

// The touch screen's level meter: a bar (cBasicMeterWidget) that shows one meter value, most often a parameter of
// the "Metering Repeater". Levels (GAIN, 1/256 dB) become pixels on a linear scale between a bottom and a top
// level or on a stepped scale of thresholds; successive values move the shown level by at most the attack (rising)
// and the release (falling). The pictures come from the graphics factory, styled by one of seven meter styles, or
// from two images of the caller. A meter stands alone or as the left or right half of a stereo pair.
//
// Set up in two steps, Setup and then Link. NewMeterValue and SetActive arrive on the dispatch thread: they touch
// only atomic fields, post the repaint of the band that changed, or ask for new pictures through a queued signal.
class cMeterWidget : public cPixmapMeterWidget
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevel)

public:
    enum eStereoSide
    {
        STEREO_LEFT = 0,
        STEREO_RIGHT = 1,
        MONO = 2,
    };
    static constexpr int kStyles = 7;

    explicit cMeterWidget(QWidget* parent = nullptr);
    ~cMeterWidget() override;

    // images: [0] unlit, [1] lit, kept alive by the caller; null takes the factory pictures of the style.
    virtual void Setup(const char* name, GAIN bottom, GAIN top, int style, const QImage* images, GAIN attack,
                       GAIN release);
    void SetStereo(int side);
    // The thresholds are the caller's and must outlive the meter.
    void SetSteppedScale(UBYTE steps, const GAIN* thresholds, int alignment);
    void SetAlignment(int alignment);
    void SetAttack(GAIN attack) { mBallistics.SetAttack(attack); }
    void SetRelease(GAIN release) { mBallistics.SetRelease(release); }
    void HideScale(bool hide);
    void ShowScaleNumbers(bool show);
    // True draws the bar from the plain meter gradient of the style, without the scale's lines and numbers (the
    // narrow gain-reduction meters of the strip tiles); the pixmaps are made again once the meter is set up.
    void SetPlainGradient(bool plain);
    bool IsPlainGradient() const { return mPlainGradient; }
    void ResetLevel();
    void ResetLevelAndRedraw();

    void NewMeterValue(GAIN level) override;
    void SetActive(bool active) override;

    int GetMeterLevel() const { return mBallistics.Level(); }
    bool HasLevel() const { return mBallistics.HasLevel(); }
    bool IsActive() const { return mActive.load(); }
    bool IsScaleShown() const { return mShowScale; }
    bool AreScaleTicksOnly() const { return mScaleTicksOnly; }
    int GetStyle() const { return mStyle; }
    int GetStereoSide() const { return mStereoSide; }
    int GetBorderWidth() const { return mBorderWidth; }
    GAIN GetBottom() const { return mBottom.load(); }
    GAIN GetTop() const { return mTop.load(); }
    cBasicMeterWidget* GetBar() const { return mBar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected slots:
    void UpdatePixmaps() override;

protected:
    void LinkChanged(bool unlinked) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The level shown after a reset: 0 for the gain-reduction styles, off for the others.
    GAIN ResetValue() const;
    void SetScale();
    // The bar's pixel count for the meter level, handed to the bar.
    void UpdateLevel();
    void PixmapsFromImages();
    void GetPixmapsFromGraphicsFactory();

    cBasicMeterWidget* mBar;
    int mBorderWidth = 1;
    std::atomic<bool> mStepped{false};
    std::atomic<UBYTE> mNumberOfSteps{12};
    std::atomic<const GAIN*> mStepThresholds{nullptr};
    std::atomic<float> mPixelsPerStep{0.0f};
    int mStereoSide = MONO;
    cMeterBallistics mBallistics;
    std::atomic<float> mPixelsPerGain{0.0f};
    const QImage* mImages = nullptr;
    std::atomic<int> mStyle{0};
    bool mShowScale = true;
    bool mScaleTicksOnly = true;
    bool mPlainGradient = false;
    std::atomic<bool> mActive{true};
    std::atomic<GAIN> mTop{0};
    std::atomic<GAIN> mBottom{0};
};

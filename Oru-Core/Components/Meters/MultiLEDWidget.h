#pragma once

#include "Oru-Core/Components/Meters/MeterWidgetBase.h"

#include <QPixmap>
#include <QWidget>

#include <atomic>
#include <vector>

class QImage;

// The pictures of a multi-state LED and the thresholds that choose them: image k shows from threshold k up
// (k >= 1); image 0 is "off", and threshold 0 is the level the widget shows when reset. Made once by the caller
// and shared, read-only, by every widget that shows it.
struct sMultiLEDImages
{
    explicit sMultiLEDImages(UBYTE count);
    virtual ~sMultiLEDImages();

    // An index past the count is logged and ignored.
    void SetImage(const QImage& image, GAIN threshold, UBYTE index);

    std::vector<QPixmap> mImages;
    std::vector<GAIN> mThresholds;
    UBYTE mHighestIndex;
};

// A lamp that shows one of a few pictures chosen by level thresholds (for example off, green, yellow, orange).
// Fed like a meter; a value only picks a prepared picture, and a repaint is asked for only when the pick changes.
// The level and the picture index are atomic (the value arrives on the dispatch thread).
class cMultiLEDWidget : public QWidget, public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevel)

public:
    explicit cMultiLEDWidget(QWidget* parent = nullptr);
    ~cMultiLEDWidget() override;

    // With fixed size the widget takes the size of image 0.
    virtual void Setup(const char* name, const sMultiLEDImages* images, bool fixedSize);

    void NewMeterValue(GAIN level) override;

    int GetMeterLevel() const { return mMeterLevel.load(); }
    UBYTE GetImageIndex() const { return mImageIndex.load(); }
    bool IsUnlinked() const { return mUnlinked.load(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool IsMeterSetUp() const override { return mImages.load() != nullptr; }
    void LinkChanged(bool unlinked) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ChooseImage(bool force);

    std::atomic<const sMultiLEDImages*> mImages{nullptr};
    std::atomic<GAIN> mMeterLevel{GAIN_OFF};
    std::atomic<UBYTE> mImageIndex{0};
    std::atomic<bool> mUnlinked{true};
};

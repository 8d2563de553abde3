#pragma once

#include "Oru-Core/Components/Meters/PictureLEDWidget.h"

#include <QPixmap>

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
class cMultiLEDWidget : public cPictureLEDWidget
{
    Q_OBJECT

public:
    explicit cMultiLEDWidget(QWidget* parent = nullptr);
    ~cMultiLEDWidget() override;

    // With fixed size the widget takes the size of image 0.
    virtual void Setup(const char* name, const sMultiLEDImages* images, bool fixedSize);

    UBYTE GetImageIndex() const { return mImageIndex.load(); }

protected:
    void ChoosePicture(bool force) override;
    void Rest() override;
    const QPixmap* ShownPicture() const override;

private:
    std::atomic<const sMultiLEDImages*> mImages{nullptr};
    std::atomic<UBYTE> mImageIndex{0};
};

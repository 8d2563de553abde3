/*
 * Maps a meter level to one of several prepared pictures. Setup publishes the shared image set,
 * ChoosePicture turns the stored level into an index, and ShownPicture hands out the pixmap for
 * that index. Only the index changes as levels arrive, so no picture is made then.
 */
#include "Oru-Core/Components/Meters/MultiLEDWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QImage>

// A count of 0 also gives highest index 0 although no image exists; Setup refuses such a set
// before element 0 is used.
sMultiLEDImages::sMultiLEDImages(UBYTE count)
    : mImages(count)
    , mThresholds(count, 0)
    , mHighestIndex(static_cast<UBYTE>(count == 0 ? 0 : count - 1))
{
}

sMultiLEDImages::~sMultiLEDImages() = default;

void sMultiLEDImages::SetImage(const QImage& image, GAIN threshold, UBYTE index)
{
    if (index >= mImages.size())
    {
        LOG_ERROR("LED image %d of %d", index, static_cast<int>(mImages.size()));
        return;
    }
    mImages[index] = QPixmap::fromImage(image);
    mThresholds[index] = threshold;
}

cMultiLEDWidget::cMultiLEDWidget(QWidget* parent)
    : cPictureLEDWidget(parent, GAIN_OFF)
{
}

cMultiLEDWidget::~cMultiLEDWidget()
{
    DeleteMeterNetObject();
}

void cMultiLEDWidget::Setup(const char* name, const sMultiLEDImages* images, bool fixedSize)
{
    if (!images || images->mImages.empty())
    {
        LOG_ERROR("LED %s set up without images", name ? name : "");
        return;
    }
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name ? name : ""));
    mImageIndex.store(0);
    mMeterLevel.store(images->mThresholds[0]);
    // Stored last: values can arrive once the network object exists, and ChoosePicture returns
    // early while this pointer is null.
    mImages.store(images);
    if (fixedSize)
    {
        setFixedSize(images->mImages[0].size());
    }
    cDrawingUtility::UpdateLater(this);
}

void cMultiLEDWidget::ChoosePicture(bool force)
{
    const sMultiLEDImages* images = mImages.load();
    if (!images)
    {
        return;
    }
    UBYTE index = 0;
    const GAIN level = mMeterLevel.load();
    // The search stops at the first threshold above the level, so thresholds from index 1 up must
    // ascend. With 10 and 20 at indexes 1 and 2, level 15 gives index 1 and level 20 gives index
    // 2.
    while (index < images->mHighestIndex && images->mThresholds[index + 1] <= level)
    {
        ++index;
    }
    if (mImageIndex.exchange(index) != index || force)
    {
        cDrawingUtility::UpdateLater(this);
    }
}

void cMultiLEDWidget::Rest()
{
    const sMultiLEDImages* images = mImages.load();
    mImageIndex.store(0);
    mMeterLevel.store(images ? images->mThresholds[0] : GAIN_OFF);
}

const QPixmap* cMultiLEDWidget::ShownPicture() const
{
    const sMultiLEDImages* images = mImages.load();
    if (!images)
    {
        return nullptr;
    }
    // While unlinked, image 0 shows whatever index is stored.
    const UBYTE index = IsUnlinked() ? 0 : mImageIndex.load();
    return &images->mImages[index];
}

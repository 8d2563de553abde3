#include "Oru-Core/Components/Meters/MultiLEDWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QImage>
#include <QPainter>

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
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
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
    mImages.store(images);
    if (fixedSize)
    {
        setFixedSize(images->mImages[0].size());
    }
    cDrawingUtility::UpdateLater(this);
}

void cMultiLEDWidget::NewMeterValue(GAIN level)
{
    mMeterLevel.store(level);
    ChooseImage(false);
}

void cMultiLEDWidget::ChooseImage(bool force)
{
    const sMultiLEDImages* images = mImages.load();
    if (!images)
    {
        return;
    }
    UBYTE index = 0;
    const GAIN level = mMeterLevel.load();
    while (index < images->mHighestIndex && images->mThresholds[index + 1] <= level)
    {
        ++index;
    }
    if (mImageIndex.exchange(index) != index || force)
    {
        cDrawingUtility::UpdateLater(this);
    }
}

void cMultiLEDWidget::LinkChanged(bool unlinked)
{
    if (unlinked)
    {
        const sMultiLEDImages* images = mImages.load();
        mImageIndex.store(0);
        mMeterLevel.store(images ? images->mThresholds[0] : GAIN_OFF);
    }
    mUnlinked.store(unlinked);
    cDrawingUtility::UpdateLater(this);
}

QSize cMultiLEDWidget::sizeHint() const
{
    return QSize(5, 5);
}

QSize cMultiLEDWidget::minimumSizeHint() const
{
    return QSize(5, 5);
}

void cMultiLEDWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    const sMultiLEDImages* images = mImages.load();
    if (!images)
    {
        return;
    }
    const UBYTE index = mUnlinked.load() ? 0 : mImageIndex.load();
    QPainter painter(this);
    painter.drawPixmap(0, 0, images->mImages[index]);
}

void cMultiLEDWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ChooseImage(true);
}

/*
 * Blends a lamp's frames once, then maps levels to them. Setup stores the range and the level step
 * per frame before the frame set, and ChoosePicture does nothing until that set is there.
 * ChoosePicture turns the held level into an index, which ShownPicture turns into the pixmap that
 * the base class paints.
 */
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
QPixmap OnOver(const QImage& off, const QImage& on)
{
    QImage frame = off.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    cDrawingUtility::SetRenderHints(&painter);
    painter.drawImage(0, 0, on);
    // Painting must end before the image is read into a pixmap.
    painter.end();
    return QPixmap::fromImage(frame);
}
} // namespace

sPulsingLEDImages::sPulsingLEDImages(const QImage& off, const QImage& on, UWORD frames)
    : mFrameCount(frames)
{
    mFrames.reserve(frames);
    if (frames == 0)
    {
        LOG_ERROR("A pulsing LED needs at least one frame");
        return;
    }
    mFrames.push_back(QPixmap::fromImage(off));
    // With 4 frames this runs for k = 1 and 2; k = 2 gives a share of 0.5 and an alpha of
    // trunc(0.25 x 255) = 63.
    for (UWORD k = 1; k + 1 < frames; ++k)
    {
        const double share = static_cast<double>(k) / static_cast<double>(frames);
        const int alpha = std::clamp(static_cast<int>(std::trunc(share * share * 255.0)), 0, 255);
        // Converted afresh from the on picture in each pass, so that one frame's alpha does not
        // carry into the next.
        QImage blended = on.convertToFormat(QImage::Format_ARGB32);
        cDrawingUtility::SetImageAlpha(&blended, static_cast<UBYTE>(alpha));
        mFrames.push_back(OnOver(off, blended));
    }
    if (frames > 1)
    {
        mFrames.push_back(OnOver(off, on));
    }
}

sPulsingLEDImages::~sPulsingLEDImages() = default;

cPulsingLEDWidget::cPulsingLEDWidget(QWidget* parent)
    : cPictureLEDWidget(parent, 0)
{
}

cPulsingLEDWidget::~cPulsingLEDWidget()
{
    // Called here because ChoosePicture is pure virtual in the base: no value may arrive once this
    // class's part is gone.
    DeleteMeterNetObject();
}

void cPulsingLEDWidget::Setup(const char* name, GAIN bottom, GAIN top, const sPulsingLEDImages* images,
                              bool fixedSize)
{
    if (!images || images->mFrames.empty())
    {
        LOG_ERROR("LED %s set up without frames", name ? name : "");
        return;
    }
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name ? name : ""));
    mBottom.store(bottom);
    mTop.store(top);
    mMeterLevel.store(bottom);
    mFrameIndex.store(0);
    // Divided by the number of frames, not by the steps between them: 0 to 1000 over 10 frames
    // gives 100 per frame, so level 250 shows frame 2 and the last frame starts at 900.
    mGainPerFrame.store((static_cast<double>(top) - static_cast<double>(bottom)) /
                        static_cast<double>(images->mFrames.size()));
    mImages.store(images);
    if (fixedSize)
    {
        setFixedSize(images->mFrames[0].size());
    }
    cDrawingUtility::UpdateLater(this);
}

void cPulsingLEDWidget::ChoosePicture(bool force)
{
    const sPulsingLEDImages* images = mImages.load();
    if (!images)
    {
        return;
    }
    const int last = static_cast<int>(images->mFrames.size()) - 1;
    const GAIN bottom = mBottom.load();
    const GAIN top = mTop.load();
    const GAIN level = mMeterLevel.load();
    int frame = 0;
    if (level >= top)
    {
        // The clamped level is written back, so GetMeterLevel reports the top and not the value
        // received.
        mMeterLevel.store(top);
        frame = last;
    }
    else if (level <= bottom)
    {
        mMeterLevel.store(bottom);
    }
    else
    {
        const double perFrame = mGainPerFrame.load();
        const double exact = perFrame > 0.0 ? (static_cast<double>(level) - bottom) / perFrame : 0.0;
        frame = std::min(static_cast<int>(std::trunc(exact)), last);
    }
    const auto index = static_cast<UWORD>(frame);
    // The exchange comes before the test of force, so the new index is stored on a forced call
    // too.
    if (mFrameIndex.exchange(index) != index || force)
    {
        cDrawingUtility::UpdateLater(this);
    }
}

void cPulsingLEDWidget::Rest()
{
    // Asks for no repaint itself; LinkChanged does that afterwards.
    mFrameIndex.store(0);
    mMeterLevel.store(mBottom.load());
}

const QPixmap* cPulsingLEDWidget::ShownPicture() const
{
    const sPulsingLEDImages* images = mImages.load();
    if (!images)
    {
        return nullptr;
    }
    const UWORD index = IsUnlinked() ? 0 : mFrameIndex.load();
    return &images->mFrames[std::min<size_t>(index, images->mFrames.size() - 1)];
}

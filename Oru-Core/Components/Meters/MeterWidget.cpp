/*
 * Runs a bar meter. A new value passes through the ballistics, becomes a length in pixels by the
 * linear or the stepped scale, and goes to the inner bar, which has an unlit and a lit picture.
 * Layout starts from the widget's size instead: SetScale places the bar, derives the pixel factors
 * from its length and rebuilds the pictures, but does not recompute the level, so a resize calls
 * UpdateLevel after it. Setup has to come first, as SetScale refuses to work without it.
 */
#include "Oru-Core/Components/Meters/MeterWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterScale.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace
{
// The factory pictures of a style: its kind, whether its levels are shifted by +18 dB for the factory, and
// whether it may use the stereo-half pictures.
struct sMeterStyleLook
{
    eWidgetType mKind;
    bool mOffset;
    bool mStereoPictures;
};

constexpr int kFactoryOffset = 4608; // 18 dB

sMeterStyleLook StyleLook(int style, bool stereoHalf, bool active)
{
    // Only styles 1 and 2 use this kind, so the active flag changes the pictures of those two
    // alone.
    const eWidgetType gainReduction = active ? RED_GRADIENT_METER : GREY_GRADIENT_ABOVE_METER;
    switch (style)
    {
    case 0:
        return {stereoHalf ? STEREO_CHANNEL_METER : STANDARD_METER, true, true};
    case 1:
        return {gainReduction, false, false};
    case 2:
        return {gainReduction, true, false};
    case 3:
        return {THREE_BAND_METER, true, false};
    case 4:
    case 5:
        return {GREEN_METER, true, false};
    case 6:
        return {RED_METER, true, false};
    default:
        // An unknown style is logged at each rebuild from the factory and still gets the standard
        // pictures.
        LOG_ERROR("Meter graphics NYI");
        return {STANDARD_METER, true, false};
    }
}

GAIN Shifted(GAIN level, bool offset)
{
    // Added as int and then limited to 16 bits: level 30000 with the offset would be 34608 and is
    // held at 32767.
    const int shifted = static_cast<int>(level) + (offset ? kFactoryOffset : 0);
    return static_cast<GAIN>(std::clamp(shifted, -32768, 32767));
}

// The image centred on a transparent pixmap of the size (left-aligned along a dimension it does not fit).
QPixmap CentredOnTransparent(const QSize& size, const QImage& image)
{
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(size);
    // A painter cannot open on a null pixmap, so it is handed back as it is.
    if (pixmap.isNull())
    {
        return pixmap;
    }
    const int x = size.width() - 1 >= image.width() ? (size.width() - image.width()) / 2 : 0;
    const int y = size.height() - 1 >= image.height() ? (size.height() - image.height()) / 2 : 0;
    QPainter painter(&pixmap);
    painter.drawImage(x, y, image);
    return pixmap;
}
} // namespace

cMeterWidget::cMeterWidget(QWidget* parent)
    : cPixmapMeterWidget(parent)
    , mBar(new cBasicMeterWidget(this))
{
    resize(5, 125);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mMaxPixels.store(mBar->GetMaxPixels());
}

cMeterWidget::~cMeterWidget()
{
    DeleteMeterNetObject();
}

void cMeterWidget::Setup(const char* name, GAIN bottom, GAIN top, int style, const QImage* images, GAIN attack,
                         GAIN release)
{
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name ? name : ""));
    mStyle.store(style);
    // Styles 1, 2 and 5 grow from the opposite end.
    mBar->SetGrowsFromBottom(!(style == 1 || style == 2 || style == 5));
    // The other styles leave the setting alone, so an earlier HideScale still counts for them.
    if (style >= 3 && style <= 6)
    {
        mShowScale = false;
    }
    // The array holds the unlit picture, then the lit one. Only the pointer is kept and each
    // rebuild reads it, so the images must stay alive as long as the meter uses them.
    mImages = images;
    mBottom.store(bottom);
    mTop.store(top);
    mBallistics.SetAttack(attack);
    mBallistics.SetRelease(release);
    mSetUp = true;

    const bool translucentImages = images && (images[0].hasAlphaChannel() || images[1].hasAlphaChannel());
    // Translucent images need what lies behind them painted first, so Qt may skip that only when
    // neither image has an alpha channel.
    mBar->setAttribute(Qt::WA_OpaquePaintEvent, !translucentImages);
    // Caller's images come without a border whatever the style. Without images, a style outside 0
    // to 6 keeps the width already set.
    if (images)
    {
        mBorderWidth = 0;
    }
    else if (style == 0 || style == 1)
    {
        mBorderWidth = 1;
    }
    else if (style >= 2 && style <= 6)
    {
        mBorderWidth = 0;
    }
    setAttribute(Qt::WA_OpaquePaintEvent, !translucentImages && mBorderWidth == 0);
    // The order matters: SetScale needs the set-up flag, range and border width from above, and
    // the redraw after it needs the pixel factors SetScale computes.
    SetScale();
    ResetLevelAndRedraw();
}

void cMeterWidget::SetStereo(int side)
{
    // Before Setup the side is kept although SetScale logs an error and returns; the layout done
    // by Setup then uses it.
    mStereoSide = side;
    SetScale();
}

void cMeterWidget::SetSteppedScale(UBYTE steps, const GAIN* thresholds, int alignment)
{
    mNumberOfSteps.store(steps);
    // The table is not copied and is read at each level update, so it must stay valid while the
    // meter uses it.
    mStepThresholds.store(thresholds);
    mStepped.store(true);
    mBar->SetAlignment(alignment);
    // 120 pixels and 8 steps give 15 pixels per step. With no steps the factor is 0 and is not
    // used, since SteppedPixels then fills the bar.
    mPixelsPerStep.store(steps == 0 ? 0.0f : static_cast<float>(mMaxPixels.load()) / static_cast<float>(steps));
    UpdateLevel();
}

void cMeterWidget::SetAlignment(int alignment)
{
    if (mBar->GetAlignment() == alignment)
    {
        return;
    }
    if (mStepped.load())
    {
        SetSteppedScale(mNumberOfSteps.load(), mStepThresholds.load(), alignment);
        return;
    }
    mBar->SetAlignment(alignment);
    UpdateLevel();
}

void cMeterWidget::HideScale(bool hide)
{
    if (mShowScale == !hide)
    {
        return;
    }
    mShowScale = !hide;
    // Before Setup only the flag changes; the pictures Setup builds take it into account.
    if (mSetUp)
    {
        emit RequestPixmapUpdate();
    }
}

void cMeterWidget::ShowScaleNumbers(bool show)
{
    // The member holds the opposite of the argument, so equality with !show means nothing changes
    // and no rebuild is needed.
    if (mScaleTicksOnly == !show)
    {
        return;
    }
    mScaleTicksOnly = !show;
    if (mSetUp)
    {
        emit RequestPixmapUpdate();
    }
}

GAIN cMeterWidget::ResetValue() const
{
    const int style = mStyle.load();
    // The gain reduction styles rest at 0, the others at GAIN_OFF.
    return style == 1 || style == 2 ? 0 : GAIN_OFF;
}

void cMeterWidget::ResetLevel()
{
    mBallistics.Reset(ResetValue());
}

void cMeterWidget::ResetLevelAndRedraw()
{
    ResetLevel();
    UpdateLevel();
}

void cMeterWidget::NewMeterValue(GAIN level)
{
    // The returned level is not needed: UpdateLevel reads it back from the ballistics, the same
    // way it does after a reset or a resize.
    mBallistics.Take(level);
    UpdateLevel();
}

void cMeterWidget::SetActive(bool active)
{
    // The exchange stores and compares in one step, so repeating the same state does not rebuild
    // the pictures.
    if (mActive.exchange(active) != active)
    {
        emit RequestPixmapUpdate();
    }
}

void cMeterWidget::SetScale()
{
    if (!mSetUp)
    {
        LOG_ERROR("SetScale() on cMeterWidget before Setup() (did you call SetStereo()?)");
        return;
    }
    const int w = width();
    const int h = height();
    QRect bar(0, 0, w, h);
    if (mBorderWidth == 1)
    {
        // A stereo half has no border on the side where it meets the other half. At width 10 the
        // left bar covers columns 1 to 9, the right one 0 to 8, and a single meter 1 to 8.
        switch (mStereoSide)
        {
        case STEREO_LEFT:
            bar = QRect(1, 1, w - 1, h - 2);
            break;
        case STEREO_RIGHT:
            bar = QRect(0, 1, w - 1, h - 2);
            break;
        default:
            bar = QRect(1, 1, w - 2, h - 2);
            break;
        }
    }
    else if (mBorderWidth != 0)
    {
        LOG_ERROR("Unhandled mBorderWidth %d", mBorderWidth);
    }
    mBar->setGeometry(bar);
    // Read after setGeometry, so that the factors below belong to the bar's new size.
    const int maximum = mBar->GetMaxPixels();
    mMaxPixels.store(maximum);
    mPixelsPerGain.store(MeterScale::PixelsPerGain(maximum, mBottom.load(), mTop.load()));
    if (mStepped.load())
    {
        const UBYTE steps = mNumberOfSteps.load();
        mPixelsPerStep.store(steps == 0 ? 0.0f : static_cast<float>(maximum) / static_cast<float>(steps));
    }
    UpdatePixmaps();
}

void cMeterWidget::SetPlainGradient(bool plain)
{
    mPlainGradient = plain;
    if (mSetUp)
    {
        emit RequestPixmapUpdate();
    }
}

void cMeterWidget::UpdateLevel()
{
    const GAIN level = mBallistics.Level();
    const int maximum = mMaxPixels.load();
    int pixels = 0;
    if (mStepped.load())
    {
        pixels = MeterScale::SteppedPixels(level, mNumberOfSteps.load(), mStepThresholds.load(), mPixelsPerStep.load(),
                                           maximum);
    }
    else
    {
        // With -100 to 0 over 200 pixels the factor is 2, so level -25 gives 75 x 2 = 150 pixels.
        pixels = MeterScale::LinearPixels(level, mBottom.load(), mTop.load(), mPixelsPerGain.load(), maximum);
    }
    mBar->SetLevelInPixels(pixels);
}

void cMeterWidget::LinkChanged(bool unlinked)
{
    // Only unlinking resets, so the old reading does not stay and the next value after a new link
    // is taken without ballistics.
    if (unlinked)
    {
        ResetLevelAndRedraw();
    }
    mBar->SetUnlinked(unlinked);
    cDrawingUtility::UpdateLater(mBar);
}

void cMeterWidget::UpdatePixmaps()
{
    if (mImages)
    {
        PixmapsFromImages();
    }
    else
    {
        GetPixmapsFromGraphicsFactory();
    }
    cDrawingUtility::UpdateLater(mBar);
    cDrawingUtility::UpdateLater(this);
}

void cMeterWidget::PixmapsFromImages()
{
    mBar->SetPixmaps(CentredOnTransparent(mBar->size(), mImages[0]), CentredOnTransparent(mBar->size(), mImages[1]));
    // Drops a bordered background left from an earlier build with factory pictures.
    mBackground = QPixmap();
}

void cMeterWidget::GetPixmapsFromGraphicsFactory()
{
    const bool stereoHalf = mStereoSide == STEREO_LEFT || mStereoSide == STEREO_RIGHT;
    const sMeterStyleLook look = StyleLook(mStyle.load(), stereoHalf, mActive.load());
    const bool stereo = stereoHalf && look.mStereoPictures;
    // Without a stereo side this comes out as the right channel, but it is only used when stereo
    // is true.
    const eStereoMeterSubType channel = mStereoSide == STEREO_LEFT ? LEFT_CHANNEL_METER : RIGHT_CHANNEL_METER;
    const GAIN minimum = Shifted(mBottom.load(), look.mOffset);
    const GAIN maximum = Shifted(mTop.load(), look.mOffset);
    const bool horizontal = mBar->GetAlignment() == cBasicMeterWidget::HORIZONTAL;
    // The factory is asked for an upright picture, which is turned afterwards: a bar 125 wide and
    // 5 high asks for 5 x 125.
    const QSize size = horizontal ? QSize(mBar->height(), mBar->width()) : mBar->size();

    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mBackground = stereo ? factory->GetStereoMeterBorderedBackground(this->size(), channel, look.mKind)
                         : factory->GetMeterBorderedBackground(this->size(), look.mKind);
    QPixmap lit;
    QPixmap unlit;
    // The plain gradient wins over the scale, so numbers and ticks need both conditions.
    if (mShowScale && !mPlainGradient)
    {
        const eGraphicsType litType = mScaleTicksOnly ? SCALED_LIT_LINES : SCALED_LIT_NUMBERS;
        const eGraphicsType unlitType = mScaleTicksOnly ? SCALED_DIMMED_LINES : SCALED_DIMMED_NUMBERS;
        lit = stereo ? factory->GetScaledStereoMeter(size, minimum, maximum, channel, look.mKind, litType)
                     : factory->GetScaledMeter(size, minimum, maximum, look.mKind, litType);
        unlit = stereo ? factory->GetScaledStereoMeter(size, minimum, maximum, channel, look.mKind, unlitType)
                       : factory->GetScaledMeter(size, minimum, maximum, look.mKind, unlitType);
    }
    else
    {
        // The stereo call takes no kind; that is enough because only style 0 allows stereo
        // pictures.
        lit = stereo ? factory->GetStereoMeterGradient(size, minimum, maximum, channel, METER_LIT)
                     : factory->GetMeterGradient(size, minimum, maximum, look.mKind, METER_LIT);
        unlit = stereo ? factory->GetStereoMeterGradient(size, minimum, maximum, channel, METER_DIMMED)
                       : factory->GetMeterGradient(size, minimum, maximum, look.mKind, METER_DIMMED);
    }
    if (horizontal)
    {
        cDrawingUtility::RotatePixmapClockwise(&lit);
        cDrawingUtility::RotatePixmapClockwise(&unlit);
    }
    mBar->SetPixmaps(unlit, lit);
}

QSize cMeterWidget::minimumSizeHint() const
{
    const bool stereoHalf = mStereoSide == STEREO_LEFT || mStereoSide == STEREO_RIGHT;
    // With a border, a stereo half 2 wide keeps 1 column for the bar and a single meter 5 wide
    // keeps 3; a height of 3 leaves 1 row.
    return QSize(stereoHalf ? 2 : 5, 3);
}

QSize cMeterWidget::sizeHint() const
{
    return minimumSizeHint();
}

void cMeterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mSetUp)
    {
        SetScale();
        UpdateLevel();
    }
}

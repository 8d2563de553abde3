/*
 * Keeps a position and the cap's pixel offset in step and paints the cap at that offset with
 * pictures from an owned image set. Stores and mouse moves write both values under mCapMutex, so a
 * driver can move the fader between two mouse steps; a new size or geometry recomputes the offset
 * from the unchanged position. UpdatePixmaps remakes the pictures after a change of size, press,
 * connection or display state.
 */
#include "Oru-Core/Components/Controls/FaderWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Controls/FaderImageData.h"
#include "Oru-Core/Components/Controls/FaderStyles.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
// The cap's pixel offset of the travel a position gives, limited to 0..travel (truncated toward zero).
SLONG CapOffsetOf(float position, SLONG travel)
{
    // Position 0.5 on a travel of 171 gives 85. A widget too small for its cap has a negative
    // travel; the upper limit is then 0, which keeps the clamp's bounds in order and the offset at
    // 0.
    const SLONG offset = static_cast<SLONG>(position * static_cast<float>(travel));
    return std::clamp<SLONG>(offset, 0, std::max<SLONG>(travel, 0));
}
} // namespace

cFaderWidget::cFaderWidget(QWidget* parent) : cUserControl(parent), mImageData(new cFaderImageData)
{
    mImageData->SetOwner(this);
    StorePositionValue(static_cast<float>(mCapOffset.load() / 40.0));
    SetTouched(false);
    // Going through a signal means that a request from another thread is queued, and the pixmaps
    // are made on the fader's own thread.
    connect(this, &cFaderWidget::RequestPixmapUpdate, this, &cFaderWidget::UpdatePixmaps);
    connect(this, &cUserControl::ConnectionChanged, this, &cFaderWidget::RequestPixmapUpdate);
}

cFaderWidget::~cFaderWidget()
{
    // Driver wrappers let go of their drivers while the fader still exists.
    EmitAboutToBeDeleted();
    delete mImageData;
    mImageData = nullptr;
}

void cFaderWidget::SetTravelGeometry(UBYTE capHeight, UWORD capLeft, UWORD topMargin, UWORD bottomMargin)
{
    mCapHeight = capHeight;
    mCapLeft = capLeft;
    mTopMargin = topMargin;
    mBottomMargin = bottomMargin;
    UpdateTravel();
}

void cFaderWidget::UpdateTravel()
{
    {
        const std::lock_guard<std::mutex> lock(mCapMutex);
        // A height of 200 with cap 30 and margins 5 and 5 leaves 160, so position 0.25 puts the
        // offset at 40. Travel and offset change under one lock, so StorePosition cannot mix an
        // old travel with a new offset.
        mTravel = height() - mCapHeight - mTopMargin - mBottomMargin;
        mCapOffset.store(CapOffsetOf(GetPosition(), mTravel));
    }
    cDrawingUtility::UpdateLater(this);
}

void cFaderWidget::SetImageData(cFaderImageData* imageData)
{
    // Refused because the paint and mouse code uses mImageData without testing it.
    if (!imageData)
    {
        LOG_ERROR("No fader images to take");
        return;
    }
    // Taking the same set again must stop here, or the delete below would destroy the set being
    // stored.
    if (imageData == mImageData)
    {
        return;
    }
    delete mImageData;
    mImageData = imageData;
    // No picture is made here; the caller asks for that afterwards, as cFaderStyles::SetStyle
    // does.
    mImageData->SetOwner(this);
}

void cFaderWidget::SetFaderStyle(eFaderStyle style)
{
    cFaderStyles* styles = dynamic_cast<cFaderStyles*>(mImageData);
    if (styles)
    {
        styles->ChangeStyle(style);
        return;
    }
    // The new set hands itself to this fader, which deletes the current one.
    new cFaderStyles(this, style);
}

void cFaderWidget::SetDisplayState(UBYTE displayState)
{
    if (displayState != mDisplayState)
    {
        mDisplayState = displayState;
        emit RequestPixmapUpdate();
    }
}

void cFaderWidget::SetPosition(float position)
{
    const float old = GetPosition();
    StorePosition(position);
    const float stored = GetPosition();
    if (!(stored == old))
    {
        emit PositionChanged(stored);
    }
}

void cFaderWidget::StorePosition(float position)
{
    {
        const std::lock_guard<std::mutex> lock(mCapMutex);
        StorePositionValue(position);
        // The offset is limited even when the argument is not: 1.3 puts the cap at full travel.
        mCapOffset.store(CapOffsetOf(position, mTravel));
    }
    cDrawingUtility::UpdateLater(this);
}

void cFaderWidget::setStyleSheet(const QString& styleSheet)
{
    Q_UNUSED(styleSheet);
}

int cFaderWidget::GetCapState() const
{
    // A pressed drag overrides the display state, which shows again after the release.
    if (mPressed && PressDrags())
    {
        return 3;
    }
    return mDisplayState;
}

QRect cFaderWidget::GetCapRect() const
{
    const QPixmap& cap = mImageData->GetCap();
    // The cap rises as the offset grows: with top margin 5 and travel 160, offset 0 puts its top
    // at 165 and offset 40 at 125.
    return QRect(mCapLeft, mTopMargin + mTravel - mCapOffset.load(), cap.width(), cap.height());
}

void cFaderWidget::UpdatePixmaps()
{
    mImageData->CreateFader();
    mImageData->CreateBackground();
    cDrawingUtility::UpdateLater(this);
}

void cFaderWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    mPressed = true;
    mLastPointer = event->pos();
    mPressOffset = event->pos().y() - GetCapRect().top();
    // Only a press on the cap starts a drag; a press elsewhere still reaches the connection step
    // below.
    if (PressDrags() && GetCapRect().contains(event->pos()))
    {
        SetTouched(true);
        mPressScreenPointer = event->globalPos();
        setCursor(Qt::BlankCursor);
    }
    // Tested first because the call toggles: pressing a connected fader must not disconnect it.
    if (!IsConnected())
    {
        PublicToggleConnection();
    }
    UpdatePixmaps();
}

void cFaderWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !IsTouched())
    {
        return;
    }
    float delta = 0.0f;
    // Without travel there is nothing to divide by, and the step stays 0. With 160, moving 16
    // pixels up gives 0.1, or 0.0125 with Ctrl.
    if (mTravel > 0)
    {
        delta = static_cast<float>(mLastPointer.y() - event->pos().y()) / static_cast<float>(mTravel);
    }
    mLastPointer = event->pos();
    if (event->modifiers() & Qt::ControlModifier)
    {
        delta *= 0.125f;
    }
    float old = 0.0f;
    float position = 0.0f;
    {
        // A driver's move in between is taken as the start of this step.
        const std::lock_guard<std::mutex> lock(mCapMutex);
        old = GetPosition();
        position = std::clamp(old + delta, 0.0f, 1.0f);
        StorePositionValue(position);
        // Rounds to the nearest pixel, where CapOffsetOf truncates: 0.104 of 160 is 16.64 and
        // gives 17, not 16.
        mCapOffset.store(static_cast<SLONG>(position * static_cast<float>(mTravel) + 0.5f));
    }
    if (position != old)
    {
        // Emitted after the lock is released, since a slot that calls SetPosition would otherwise
        // wait on a mutex its own thread holds.
        emit PositionChanged(position);
        cDrawingUtility::UpdateLater(this);
    }
}

void cFaderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (IsTouched())
    {
        // The pointer reappears on the cap where it was grabbed.
        const QPoint grabbed = mapToGlobal(QPoint(0, GetCapRect().top() + mPressOffset));
        QCursor::setPos(mPressScreenPointer.x(), grabbed.y());
        unsetCursor();
    }
    // Cleared before UpdatePixmaps, so the new cap is made for the display state and not for state
    // 3.
    mPressed = false;
    SetTouched(false);
    UpdatePixmaps();
}

void cFaderWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    if (!mImageData->GetBackground().isNull())
    {
        painter.drawPixmap(0, 0, mImageData->GetBackground());
    }
    const bool clip = mImageData->IsTrackClippedAroundCap();
    if (clip)
    {
        QPainterPath around;
        // Under the odd-even rule the cap's area lies in both rectangles and drops out, so the
        // track is not drawn beneath the cap.
        around.setFillRule(Qt::OddEvenFill);
        around.addRect(rect());
        around.addRect(GetCapRect());
        painter.setClipPath(around, Qt::ReplaceClip);
    }
    if (!mImageData->GetTrack().isNull())
    {
        painter.drawPixmap(0, 0, mImageData->GetTrack());
    }
    if (clip)
    {
        painter.setClipping(false);
    }
    if (!mImageData->GetCap().isNull() && (isEnabled() || mShowCapWhenDisabled))
    {
        painter.drawPixmap(GetCapRect(), mImageData->GetCap());
    }
}

void cFaderWidget::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    // The set hears of the resize before its pictures are remade, and UpdateTravel then fits the
    // offset to the new height.
    mImageData->WidgetResized();
    UpdatePixmaps();
    UpdateTravel();
}

void cFaderWidget::changeEvent(QEvent* event)
{
    cUserControl::changeEvent(event);
    // Enabling or disabling the fader can show or hide the cap, so it needs a repaint.
    cDrawingUtility::UpdateLater(this);
}

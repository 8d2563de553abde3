/*
 * Shows a position from 0 to 1 as one of a set of pictures and lets a mouse drag change it. The
 * image set turns the position into a state, and the state and the tempo together decide the limit
 * mark, which is cached for painting. Values from outside come in through StorePosition, while a
 * drag stores its own and emits PositionChanged. SetImages has to come before
 * SetStateMapForLinearOffsetParam, which has no map to change without images.
 */
#include "Oru-Core/FXUnits/FXTapNoteWidget.h"

#include "Common/Audio/Effects/FXTapUtility.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/FXUnits/FXTapNoteWidgetImages.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

cFXTapNoteWidget::cFXTapNoteWidget(QWidget* parent)
    : cUserControl(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

cFXTapNoteWidget::~cFXTapNoteWidget()
{
    EmitAboutToBeDeleted();
}

void cFXTapNoteWidget::SetImages(const cFXTapNoteWidgetImages* images, bool fitToOverlay)
{
    StorePositionValue(1.0f);
    mImages = images;
    mBPM = cFXTapUtility::GetMaximumBPM();
    mLimitMark = false;
    if (fitToOverlay && images)
    {
        setFixedSize(images->GetOverlay().size());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    cDrawingUtility::UpdateLater(this);
}

void cFXTapNoteWidget::SetStateMapForLinearOffsetParam(const sIFXDSPParameterType& type)
{
    if (mImages)
    {
        // The map is the shared set's: it changes for every selector of the family, which all take the same type.
        const_cast<cFXTapNoteWidgetImages*>(mImages)->SetStateMapForLinearOffsetParam(type);
    }
    cDrawingUtility::UpdateLater(this);
}

void cFXTapNoteWidget::SetBPM(UWORD bpm)
{
    if (bpm == mBPM)
    {
        return;
    }
    mBPM = bpm;
    if (UpdateLimitMark())
    {
        cDrawingUtility::UpdateLater(this);
    }
}

UBYTE cFXTapNoteWidget::GetState() const
{
    return mImages ? mImages->GetStateForValue(GetPosition()) : UBYTE{0};
}

bool cFXTapNoteWidget::UpdateLimitMark()
{
    // The bound itself counts: if the longest note is state 10, states 10 and above are marked and
    // 9 is not.
    const bool mark = mImages && GetState() >= cFXTapUtility::GetLongestNote(mBPM);
    const bool changed = mark != mLimitMark;
    mLimitMark = mark;
    return changed;
}

// Many positions share one state, so a repaint is due only when the state changes; the mark cannot
// change without it, as the tempo stays the same here.
void cFXTapNoteWidget::StorePosition(float position)
{
    const UBYTE old = GetState();
    StorePositionValue(position);
    if (GetState() != old)
    {
        UpdateLimitMark();
        cDrawingUtility::UpdateLater(this);
    }
}

// Ignores its value; StorePosition is the way in for one.
void cFXTapNoteWidget::SetPosition(float)
{
}

QSize cFXTapNoteWidget::sizeHint() const
{
    return {5, 5};
}

QSize cFXTapNoteWidget::minimumSizeHint() const
{
    return {5, 5};
}

void cFXTapNoteWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (mHideCursor)
    {
        mSavedCursor = event->globalPos();
        setCursor(Qt::BlankCursor);
    }
    mLastPoint = event->pos();
    if (IsAlwaysDrag() || !IsPressTogglesConnection())
    {
        mDragging = true;
    }
    else
    {
        // A press that toggles the connection must not also drag, so the moves that follow it are
        // ignored.
        mDragging = false;
        PublicToggleConnection();
    }
    emit Pressed();
}

void cFXTapNoteWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !mDragging || !mHideCursor || !mImages)
    {
        return;
    }
    // Right and up both add, as y grows downwards: half of kPixelsPerRange right and as much up
    // make 1.0, the full range.
    float delta = static_cast<float>((event->x() - mLastPoint.x()) + (mLastPoint.y() - event->y())) / kPixelsPerRange;
    // Moved on even when the position is stuck at an end, so turning back acts at once instead of
    // first undoing the overshoot.
    mLastPoint = event->pos();
    if ((event->modifiers() | QApplication::keyboardModifiers()) & Qt::ControlModifier)
    {
        delta *= 0.125f;
    }
    if (mImages->IsInverted())
    {
        delta = -delta;
    }
    const float position = GetPosition();
    const float moved = std::clamp(position + delta, 0.0f, 1.0f);
    if (moved == position)
    {
        return;
    }
    const UBYTE old = GetState();
    StorePositionValue(moved);
    // Called on its own rather than inside the condition below, so that the cached mark is
    // refreshed whatever the state did.
    const bool marked = UpdateLimitMark();
    emit PositionChanged(moved);
    if (marked || GetState() != old)
    {
        cDrawingUtility::UpdateLater(this);
    }
}

void cFXTapNoteWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (mHideCursor)
    {
        // Puts the pointer back where the press hid it, however far the drag went.
        QCursor::setPos(mSavedCursor);
        unsetCursor();
    }
    mDragging = false;
    emit Released();
}

void cFXTapNoteWidget::paintEvent(QPaintEvent*)
{
    if (!mImages)
    {
        return;
    }
    QPainter painter(this);
    const QPixmap& picture = mImages->GetPixmap(GetState(), mLimitMark);
    if (!picture.isNull())
    {
        painter.drawPixmap(rect(), picture);
    }
    if (IsShownAsConnected())
    {
        painter.drawPixmap(rect(), mImages->GetOverlay());
    }
}

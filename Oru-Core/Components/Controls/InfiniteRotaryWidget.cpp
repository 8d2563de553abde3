/*
 * Keeps an endless knob's angle and paints it from cached pixmaps. Mouse drags and network deltas
 * both end in ApplyDelta, which wraps the angle, marks the turned pointer stale, schedules a
 * repaint and tells the listeners. The next paint rebuilds the pointer from the current angle.
 * Connection requests only emit signals; the attached state changes when the outcome is reported
 * back through the two slots.
 */
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"

#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QCursor>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kMinimumSide = 15;

// The offset that centres a length inside another where it is smaller, else 0.
int CentredOffset(int outer, int inner)
{
    // An inner length of 60 in an outer 100 starts at 20. A larger picture starts at 0 and is cut
    // off at the right or bottom.
    return inner < outer ? (outer - inner) / 2 : 0;
}

// A transparent pixmap of the widget's size with the image centred in it.
QPixmap CentredImagePixmap(const QSize& size, const QImage& image)
{
    // A null result also tells paintEvent that the base still has to be built.
    if (size.isEmpty())
    {
        return QPixmap();
    }
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    painter.drawImage(CentredOffset(size.width(), image.width()), CentredOffset(size.height(), image.height()), image);
    return pixmap;
}

// A transparent square of that side (none when the side is not positive).
QPixmap TransparentSquare(int side)
{
    if (side <= 0)
    {
        return QPixmap();
    }
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws the picture turned by the angle about the centre (radius, radius) of the square.
void DrawTurned(QPixmap& square, float radius, qreal angle, const QImage* image, const QPixmap* pixmap)
{
    QPainter painter(&square);
    cDrawingUtility::SetRenderHints(&painter);
    // Painter transforms apply to the picture in reverse order: its centre moves to the origin, it
    // turns there, then it moves back. Reordering these calls would swing the picture around a
    // corner.
    painter.translate(radius, radius);
    painter.rotate(angle);
    painter.translate(-radius, -radius);
    if (image)
    {
        painter.drawImage(0, 0, *image);
    }
    else
    {
        painter.drawPixmap(0, 0, *pixmap);
    }
}
} // namespace

cInfiniteRotaryWidget::cInfiniteRotaryWidget(QWidget* parent)
    : QWidget(parent)
    , mConnectable(cComponentManagers::IsExternalControllerAvailable())
{
    cWidgetUtility::ApplyBackgroundPalette(this);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    ComputeGeometryFromSize();
}

cInfiniteRotaryWidget::cInfiniteRotaryWidget(const sRotaryImageSet* images, bool resize, QWidget* parent)
    : cInfiniteRotaryWidget(parent)
{
    SetImages(images, resize);
}

cInfiniteRotaryWidget::~cInfiniteRotaryWidget()
{
    emit AboutToBeDeleted();
}

void cInfiniteRotaryWidget::SetImages(const sRotaryImageSet* images, bool resize)
{
    // Only the pointer is kept, so the set must outlive its use by the knob.
    mImages = images;
    if (resize && images)
    {
        setFixedSize(images->mBaseImage.width(), images->mBaseImage.height());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The connection must exist before the signal below, or the first build would not happen. The
    // unique type keeps repeated calls from building several times per request.
    connect(this, &cInfiniteRotaryWidget::RequestPixmapUpdate, this, &cInfiniteRotaryWidget::CreateRotary,
            Qt::UniqueConnection);
    emit RequestPixmapUpdate();
}

void cInfiniteRotaryWidget::ApplyDelta(SWORD delta)
{
    const long long step = mImages ? mImages->mDegreesPerStep : 0;
    int angle = mAngle.load();
    int turned = angle;
    do
    {
        // With 4 degrees per step, a delta of 5 at 350 gives 370, stored as 10. A delta of -5 at
        // 10 gives -10; the remainder keeps its sign, so 360 is added and 350 is stored.
        long long next = angle + delta * step;
        next %= 360;
        turned = static_cast<int>(next < 0 ? next + 360 : next);
    } while (turned != angle && !mAngle.compare_exchange_weak(angle, turned));
    if (turned != angle)
    {
        // Cleared after the angle is stored. BuildRotatedPointer sets the flag before it reads the
        // angle, so a turn it misses leaves the flag false for the next paint.
        mPointerValid.store(false);
        cDrawingUtility::UpdateLater(this);
        emit PositionChanged(static_cast<float>(turned));
    }
    QMutexLocker lock(&mListenerMutex);
    for (cDeltaChangeListener* listener : mListeners)
    {
        listener->DeltaChanged(this, delta);
    }
}

UWORD cInfiniteRotaryWidget::TakeDelta()
{
    // Reading and clearing in one step means a delta stored by a drag at the same moment is either
    // taken now or left for the next call.
    return static_cast<UWORD>(mPendingDelta.exchange(0));
}

void cInfiniteRotaryWidget::AddListener(cDeltaChangeListener* listener)
{
    QMutexLocker lock(&mListenerMutex);
    if (listener && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
    {
        mListeners.push_back(listener);
    }
}

void cInfiniteRotaryWidget::RemoveListener(cDeltaChangeListener* listener)
{
    // Waits for a running round of DeltaChanged calls to finish, so once this returns the knob no
    // longer calls the listener.
    QMutexLocker lock(&mListenerMutex);
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

void cInfiniteRotaryWidget::SetExternalControlBlocked(bool blocked)
{
    // Only the change to blocked asks for a disconnection; lifting the block does not attach the
    // knob again.
    const bool becameBlocked = blocked && !mExternalControlBlocked;
    mExternalControlBlocked = blocked;
    if (becameBlocked && mAttached)
    {
        emit DisconnectionRequested();
    }
}

void cInfiniteRotaryWidget::SetPressTogglesConnection(bool toggles)
{
    mPressTogglesConnection = toggles;
}

void cInfiniteRotaryWidget::RequestConnection()
{
    if (mConnectable && !mExternalControlBlocked)
    {
        emit ConnectionRequested();
    }
}

void cInfiniteRotaryWidget::RequestDisconnection()
{
    // Unlike a connection request this ignores the block, so a blocked knob can still be released.
    emit DisconnectionRequested();
}

void cInfiniteRotaryWidget::ConnectedToExternalControl()
{
    if (mAttached)
    {
        return;
    }
    mAttached = true;
    cDrawingUtility::UpdateLater(this);
    emit ConnectionChanged(true);
}

void cInfiniteRotaryWidget::DisconnectedFromExternalControl()
{
    if (!mAttached)
    {
        return;
    }
    mAttached = false;
    cDrawingUtility::UpdateLater(this);
    emit ConnectionChanged(false);
}

void cInfiniteRotaryWidget::CreateRotary()
{
    if (!mImages)
    {
        return;
    }
    mBasePixmap = CentredImagePixmap(size(), mImages->mBaseImage);
    mAttachedBasePixmap = CentredImagePixmap(size(), mImages->mAttachedBaseImage);
    mDisabledPixmap = CentredImagePixmap(size(), mImages->mDisabledOverlay);
    // The halving is in whole pixels: a pointer image 41 wide gives radius 20 and a square of 40.
    mRadius = std::floor(static_cast<float>(mImages->mPointerImage.width() / 2));
    mDiameter = 2 * mRadius;
    mPointerLeft = mImages->mPointerLeft;
    mPointerTop = mImages->mPointerTop;
    mPointerPixmap = TransparentSquare(static_cast<int>(mDiameter));
    if (!mPointerPixmap.isNull())
    {
        // A zero angle of 45 leaves the picture unturned, and 90 turns it 45 degrees clockwise.
        // The knob's angle is added later, on top of this pixmap.
        DrawTurned(mPointerPixmap, mRadius, mImages->mPointerZeroAngle - 45.0, &mImages->mPointerImage, nullptr);
    }
}

void cInfiniteRotaryWidget::ComputeGeometryFromSize()
{
    // The fallback without images. A widget of 100 by 50 gives radius 22 and diameter 44, with the
    // square at left 28 and top 3.
    mRadius = std::floor(0.45f * static_cast<float>(std::min(width(), height())));
    mDiameter = 2 * mRadius;
    mPointerTop = static_cast<float>(height() / 2) - mDiameter / 2;
    mPointerLeft = static_cast<float>(width() / 2) - mDiameter / 2;
}

void cInfiniteRotaryWidget::BuildRotatedPointer()
{
    mRotatedPointer = TransparentSquare(static_cast<int>(mDiameter));
    // The valid flag stays false here, so the next paint tries again.
    if (mPointerPixmap.isNull() || mRotatedPointer.isNull())
    {
        return;
    }
    // Valid from here: a turn on another thread while this one draws marks it invalid again.
    mPointerValid.store(true);
    DrawTurned(mRotatedPointer, mRadius, mAngle.load(), nullptr, &mPointerPixmap);
}

QSize cInfiniteRotaryWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize cInfiniteRotaryWidget::minimumSizeHint() const
{
    return QSize(kMinimumSide, kMinimumSide);
}

void cInfiniteRotaryWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // Kept in screen coordinates so that the release can put the hidden cursor back where the
    // press began.
    mPressGlobalX = QCursor::pos().x();
    mPressGlobalY = QCursor::pos().y();
    mCursorBeforeDrag = cursor();
    setCursor(Qt::BlankCursor);
    mLastX = event->pos().x();
    mLastY = event->pos().y();
    // A press that toggles the connection must not also turn the knob, so the moves that follow it
    // are ignored.
    mDragging.store(!mPressTogglesConnection);
    if (mConnectable && !mExternalControlBlocked)
    {
        emit ToggleConnection();
    }
}

void cInfiniteRotaryWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !mDragging.load())
    {
        return;
    }
    // A move from (100, 50) to (105, 47) gives 5 - (-3) = 8, since y grows downwards.
    const int x = event->pos().x();
    const int y = event->pos().y();
    // Right and up are positive.
    const SWORD delta = static_cast<SWORD>((x - mLastX) - (y - mLastY));
    mLastX = x;
    mLastY = y;
    // The angle turns before the delta is left pending, so that the tick that takes the delta (on its own
    // thread) always sees the angle it led to.
    ApplyDelta(delta);
    // Replaces a delta not yet taken instead of adding to it; the angle already holds the whole
    // movement.
    mPendingDelta.store(delta);
}

void cInfiniteRotaryWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    QCursor::setPos(mPressGlobalX, mPressGlobalY);
    setCursor(mCursorBeforeDrag);
    mDragging.store(false);
}

void cInfiniteRotaryWidget::paintEvent(QPaintEvent* /*event*/)
{
    if (!mPointerValid.load())
    {
        BuildRotatedPointer();
    }
    if (!mImages)
    {
        return;
    }
    // Covers a set that was given while the widget had no size, when the build left the base null.
    if (mBasePixmap.isNull())
    {
        CreateRotary();
    }
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    if (!isEnabled())
    {
        // A disabled knob shows its base and overlay without a pointer, whether attached or not.
        painter.drawPixmap(0, 0, mBasePixmap);
        painter.drawPixmap(0, 0, mDisabledPixmap);
        return;
    }
    painter.drawPixmap(0, 0, mAttached ? mAttachedBasePixmap : mBasePixmap);
    painter.drawPixmap(QPointF(mPointerLeft, mPointerTop), mRotatedPointer);
}

void cInfiniteRotaryWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a set, radius and pointer position come from the pictures, so the size-based geometry
    // must not overwrite them.
    if (!mImages)
    {
        ComputeGeometryFromSize();
        return;
    }
    // The pictures are of the widget's size.
    emit RequestPixmapUpdate();
}

// The set is returned by value while a knob keeps only a pointer, so the caller has to store the
// result before passing it to SetImages.
sRotaryImageSet RotaryImageSetOf(const sRotaryImages& images)
{
    sRotaryImageSet set;
    set.mBaseImage = images.mBackground;
    set.mAttachedBaseImage = images.mConnectedBackground;
    set.mDisabledOverlay = images.mDisabledOverlay;
    set.mPointerImage = images.mPointer;
    set.mPointerZeroAngle = images.mPointerRotation;
    set.mPointerLeft = images.mPointerX;
    set.mPointerTop = images.mPointerY;
    set.mDegreesPerStep = images.mStepSize;
    return set;
}

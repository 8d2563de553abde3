/*
 * Draws a knob that turns with the control's position, either painted here or put together from a
 * set of images. StorePosition turns a position into a whole-step angle and asks for a repaint.
 * The unrotated knob, mKnob, is built by CreateRotary when RequestPixmapUpdate is emitted, and
 * paintEvent keeps a rotated copy of it for the current angle. So turning costs one rotation,
 * while a change of size, colour or images rebuilds the knob. PlaceKnob must have set the radius
 * and corner before a painted knob is built.
 */
#include "Oru-Core/Components/Controls/RotaryWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

const QColor cRotaryWidget::kDefaultColour(70, 70, 70, 190);

namespace
{
const QColor kConnectedColour(255, 165, 0);

// A transparent pixmap of the size with the image drawn on it, centred where it is smaller.
QPixmap Placed(const QSize& size, const QImage& image)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A larger image is drawn from the top left corner and cut off at the pixmap's edge; one 60
    // wide in a width of 80 starts at 10.
    const int x = image.width() < size.width() ? (size.width() - image.width()) / 2 : 0;
    const int y = image.height() < size.height() ? (size.height() - image.height()) / 2 : 0;
    painter.drawImage(x, y, image);
    return pixmap;
}
} // namespace

cRotaryWidget::cRotaryWidget(QWidget* parent)
    : cDraggedUserControl(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The sweep in degrees is also the drag distance in pixels, so a knob with a wider turn takes
    // a longer drag.
    SetPixelsPerRangeValue(mSweep);
    PlaceKnob();
    connect(this, &cRotaryWidget::RequestPixmapUpdate, this, &cRotaryWidget::CreateRotary);
    // Emitted only after the connection exists and the knob is placed, since this is what builds
    // the first picture.
    emit RequestPixmapUpdate();
}

cRotaryWidget::~cRotaryWidget()
{
    EmitAboutToBeDeleted();
}

// Rounds down to a whole step: with a minimum angle of 0 and 90 steps of 3 degrees, 0.505 gives
// step 45 and 135 degrees. NaN counts as 0, and the result stays between the minimum and maximum
// angle.
int cRotaryWidget::AngleOfPosition(float position) const
{
    const float p = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
    const int step = static_cast<int>(p * mNumberOfSteps);
    const int angle = mMinAngle + mStepSize * (step < 0 ? 0 : std::min<int>(step, mNumberOfSteps));
    return std::clamp(angle, mMinAngle, mMaxAngle);
}

void cRotaryWidget::StorePosition(float position)
{
    const float p = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
    StorePositionValue(p);
    // The angle and the validity flag are atomic because a position may be stored outside the GUI
    // thread; the pixmaps are left to paintEvent.
    mAngle.store(AngleOfPosition(p));
    mRotatedKnobValid.store(false);
    Redraw();
}

void cRotaryWidget::SetColour(const QColor& colour)
{
    mColour = colour;
    emit RequestPixmapUpdate();
}

void cRotaryWidget::SetRotarySize(int code)
{
    static const int kSizes[] = {80, 40, 35, 20};
    // A code outside the table leaves the size and the size policy as they are.
    if (code < 0 || code > 3)
    {
        return;
    }
    setFixedSize(kSizes[code], kSizes[code]);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void cRotaryWidget::SetRotaryImages(const sRotaryImages* images, bool resize)
{
    // Only the pointer is kept, so the images must live as long as the widget uses them.
    mRotaryImages = images;
    if (images)
    {
        // Only the low 8 bits count: a step size of 300 would become 44.
        mStepSize = static_cast<UBYTE>(images->mStepSize & 0xFF);
        mNumberOfSteps = static_cast<UBYTE>(images->mNumberOfSteps & 0xFF);
        mMinAngle = 0;
        mMaxAngle = mNumberOfSteps * mStepSize;
        // With 90 steps of 3 degrees the sweep is 270; the lower limit of 1 keeps it from being
        // zero when the step size or the number of steps is 0.
        mSweep = std::max(1, mMaxAngle);
        SetPixelsPerRangeValue(mSweep);
        if (resize)
        {
            setFixedSize(images->mBackground.size());
            setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
    }
    emit RequestPixmapUpdate();
    // The same position can mean another angle under the new step size and range, so it is stored
    // again to work the angle out anew.
    StorePosition(GetPosition());
}

// Type 1 draws the arc from the minimum angle up to the pointer, type 2 from the top to the
// pointer on either side, and 0 hides it. The start is in Qt's arc degrees, counterclockwise from
// three o'clock. For a minimum angle of 45 and a sweep of 270, type 2 has a base of 135, so the
// arc is empty at 180, where the pointer is straight up. The values come from the angles in force
// at this call.
void cRotaryWidget::SetArcType(int type)
{
    mArcType = type;
    if (type == 1)
    {
        mArcShown = true;
        mArcStart = mMinAngle + 180;
        mArcBase = 0;
    }
    else if (type == 2)
    {
        mArcShown = true;
        mArcStart = 90;
        mArcBase = mSweep / 2;
    }
    else if (type == 0)
    {
        mArcShown = false;
    }
    Redraw();
}

void cRotaryWidget::SetMarkerPosition(float position)
{
    // A knob at angle 0 points straight down, which is 90 degrees in widget coordinates, where y
    // grows downwards. A knob angle of 180 becomes 270 and a direction of (0, -1), so the mark
    // lies above the knob, from 4 to 10 pixels outside its radius.
    mMarkerAngle = AngleOfPosition(position) + 90;
    const double a = mMarkerAngle * M_PI / 180.0;
    const QPointF c(width() / 2.0, height() / 2.0);
    const QPointF direction(std::cos(a), std::sin(a));
    mMarkerLine = QLineF(c + (mRadius + 4) * direction, c + (mRadius + 10) * direction);
    Redraw();
}

void cRotaryWidget::PlaceKnob()
{
    // An image knob gets its radius and corner from ImageKnob instead.
    if (mRotaryImages)
    {
        return;
    }
    // A widget of 80 x 80 gets a radius of 32 and a corner at (8, 8), which leaves a rim for the
    // marker line.
    mRadius = std::floor(0.4f * std::min(width(), height()));
    mKnobX = static_cast<float>(width() / 2) - mRadius;
    mKnobY = static_cast<float>(height() / 2) - mRadius;
    // Remembered so that paintEvent can tell when the placement no longer fits the widget.
    mPlacedSize = size();
}

void cRotaryWidget::CreateRotary()
{
    if (mRotaryImages)
    {
        ImageKnob();
    }
    else
    {
        PaintKnob();
    }
    mRotatedKnobValid.store(false);
    Redraw();
}

void cRotaryWidget::PaintKnob()
{
    const int r = static_cast<int>(mRadius);
    const int d = 2 * r;
    QPixmap knob;
    if (!StartKnob(d, knob))
    {
        return;
    }
    {
        QPainter painter(&knob);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setPen(QPen(Qt::black, 0.5));
        // With an arc the chosen colour goes to the arc, and the knob itself keeps the default
        // one.
        painter.setBrush(mArcShown ? kDefaultColour : mColour);
        painter.drawEllipse(QRectF(0.5, 0.5, d - 1, d - 1));
        mLineWidth = static_cast<float>(std::min(width(), height()) / 10);
        // This is the y where the line ends, not its length: for r = 32 it runs from 32 to the
        // edge at 64, or with an arc only to 48.
        const int length = mArcShown ? static_cast<int>(0.75 * 2 * r) : 2 * r;
        painter.setPen(QPen(QColor(0, 0, 0, 128), mLineWidth));
        painter.drawLine(r, r, r, length);
        painter.setPen(QPen(Qt::white, mLineWidth / 2));
        painter.drawLine(r, r, r, length);
    }
    mKnob = knob;
    const QPointF corner(static_cast<int>(mKnobX), static_cast<int>(mKnobY));
    // The gloss is placed in the widget's coordinates, up and left of the knob's centre, so that the light falls
    // from the top left.
    mGloss = QRadialGradient(QPointF(r - 5, r - 5), r);
    mGloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    mGloss.setColorAt(0.1, QColor(255, 255, 255, 140));
    mGloss.setColorAt(0.5, QColor(255, 255, 255, 100));
    mGloss.setColorAt(0.75, QColor(255, 255, 255, 20));
    mGloss.setColorAt(0.95, QColor(32, 32, 32, 90));
    mGloss.setColorAt(1.0, QColor(32, 32, 32, 80));
    // The paths and the gloss are in widget coordinates and are drawn over the rotated knob, so
    // the light stays still while the knob turns.
    mKnobPath = QPainterPath();
    mKnobPath.addEllipse(QRectF(corner, QSizeF(d, d)));
    mConnectedPath = QPainterPath();
    // Two pixels inside the knob, so the outer edge of the 4 pixel pen just reaches its rim.
    mConnectedPath.addEllipse(QRectF(mKnobX + 2, mKnobY + 2, d - 4, d - 4));
}

bool cRotaryWidget::StartKnob(int d, QPixmap& knob)
{
    if (d <= 0)
    {
        // A null knob makes paintEvent skip the rotation, so an outdated knob is not shown at a
        // size with no room for one.
        mKnob = QPixmap();
        return false;
    }
    knob = QPixmap(d, d);
    knob.fill(Qt::transparent);
    return true;
}

void cRotaryWidget::ImageKnob()
{
    mImagePixmaps[0] = Placed(size(), mRotaryImages->mBackground);
    mImagePixmaps[1] = Placed(size(), mRotaryImages->mConnectedBackground);
    mImagePixmaps[2] = Placed(size(), mRotaryImages->mDisabledOverlay);
    // The pointer image is treated as square: its width alone gives the radius, and an odd width
    // loses a pixel, 41 giving a picture of 40.
    const int r = mRotaryImages->mPointer.width() / 2;
    mRadius = static_cast<float>(r);
    mKnobX = mRotaryImages->mPointerX;
    mKnobY = mRotaryImages->mPointerY;
    QPixmap knob;
    if (!StartKnob(2 * r, knob))
    {
        return;
    }
    QPainter painter(&knob);
    cDrawingUtility::SetRenderHints(&painter);
    // Turns the pointer about its centre once, into its place for angle 0; paintEvent then adds
    // only the current angle.
    painter.translate(r, r);
    painter.rotate(mRotaryImages->mPointerRotation);
    painter.translate(-r, -r);
    painter.drawImage(0, 0, mRotaryImages->mPointer);
    mKnob = knob;
}

void cRotaryWidget::resizeEvent(QResizeEvent* event)
{
    cDraggedUserControl::resizeEvent(event);
    // Has to precede the signal, because a painted knob is drawn with the radius set here.
    PlaceKnob();
    emit RequestPixmapUpdate();
}

void cRotaryWidget::paintEvent(QPaintEvent*)
{
    if (!mRotaryImages && size() != mPlacedSize)
    {
        // A widget resized while hidden is placed when it is first painted.
        PlaceKnob();
        CreateRotary();
    }
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    // Read once, so the knob and the arc of this paint agree even if another position is stored
    // meanwhile.
    const int angle = mAngle.load();
    // The angle is compared as well as the flag, so a copy made for another angle is not reused.
    if (!mRotatedKnobValid.load() || mRotatedAngle != angle)
    {
        const int d = static_cast<int>(2 * mRadius);
        mRotatedKnob = d > 0 ? QPixmap(d, d) : QPixmap();
        if (!mRotatedKnob.isNull())
        {
            mRotatedKnob.fill(Qt::transparent);
        }
        if (!mKnob.isNull() && !mRotatedKnob.isNull())
        {
            QPainter turned(&mRotatedKnob);
            cDrawingUtility::SetRenderHints(&turned);
            // Moving the origin to the centre before the turn and back after it makes the knob
            // spin in place.
            turned.translate(mRadius, mRadius);
            turned.rotate(angle);
            turned.translate(-mRadius, -mRadius);
            turned.drawPixmap(0, 0, mKnob);
            mRotatedKnobValid.store(true);
            mRotatedAngle = angle;
        }
    }
    const QPoint corner(static_cast<int>(mKnobX), static_cast<int>(mKnobY));
    if (mRotaryImages)
    {
        if (!isEnabled())
        {
            // A disabled image knob is the normal background under the overlay, without the
            // pointer.
            painter.drawPixmap(0, 0, mImagePixmaps[0]);
            painter.drawPixmap(0, 0, mImagePixmaps[2]);
            return;
        }
        painter.drawPixmap(0, 0, IsShownAsConnected() ? mImagePixmaps[1] : mImagePixmaps[0]);
        painter.drawPixmap(corner, mRotatedKnob);
        return;
    }
    // An angle of 0 stands for no marker.
    if (mMarkerAngle != 0)
    {
        painter.setPen(QPen(QColor(20, 20, 20, 180), 1));
        painter.drawLine(mMarkerLine);
    }
    painter.drawPixmap(corner, mRotatedKnob);
    if (IsShownAsConnected())
    {
        painter.setPen(QPen(kConnectedColour, 4, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mConnectedPath);
    }
    if (isEnabled())
    {
        painter.fillPath(mKnobPath, mGloss);
    }
    if (mArcShown)
    {
        const float d = 2 * mRadius;
        painter.setPen(QPen(mColour, 3));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, and a negative span runs clockwise, the way
        // the knob turns: type 1 at 90 degrees above the minimum angle gives -90 * 16 = -1440.
        painter.drawArc(QRectF(mKnobX + 0.8, mKnobY + 0.5, d - 1.8, d - 1.5), mArcStart * 16,
                        (mMinAngle + mArcBase - angle) * 16);
    }
}

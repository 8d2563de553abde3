/*
 * Paints the panel's picture layer by layer and copies the finished pixmap to the widget.
 * RebuildPixmap computes one outline and uses it for both the fill and the border, so the two
 * always match. The order matters: the title band goes over the background and border, and the
 * title goes last, over the band and with a coordinate system it may rotate.
 */
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
QPen BorderPen(const QColor& colour, int width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

// Qt lets a widget be painted only during its paint event, so this is to be called from there.
void DrawPanelPixmap(QWidget* widget, const QPixmap& pixmap)
{
    if (!pixmap.isNull())
    {
        QPainter painter(widget);
        painter.drawPixmap(0, 0, pixmap);
    }
}

void cStyledPanel::RebuildPixmap()
{
    // Cleared before the null check, so a panel without area does not try again at each paint; the
    // resize that gives it an area marks it stale again.
    mPixmapStale = false;
    mPixmap = cDrawingUtility::NewTransparentPixmap(size());
    if (mPixmap.isNull())
    {
        return;
    }
    QPainter painter(&mPixmap);
    cDrawingUtility::SetRenderHints(&painter);

    const QPainterPath outline = OutlinePath();
    PaintBackground(painter, outline);
    if (mBorderStroked)
    {
        painter.strokePath(outline, BorderPen(mBorderColour, mBorderWidth));
    }
    if (mTitleBandShown)
    {
        PaintTitleBand(painter);
    }
    if (mTitleShown)
    {
        PaintTitle(painter);
    }
}

// The path runs along the middle of the border, half a border width inside the edge, so the stroke
// is not cut off. For 100 x 50 pixels and a border of 2 the rectangle is (1, 1, 98, 48), and its
// stroke reaches from 0 to 100 across.
QPainterPath cStyledPanel::OutlinePath() const
{
    const qreal half = mBorderWidth / 2.0;
    const qreal radius = mCornerRadius;
    QPainterPath path;
    // With the winding rule a corner square adds to the rounded rectangle; under the odd-even rule
    // their overlap would become a hole.
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(half, half, width() - mBorderWidth, height() - mBorderWidth), radius, radius);
    // A square over each corner that stays unrounded.
    const qreal right = width() - radius - half;
    // At 100 pixels wide, radius 5 and border 2, right is 94, so the square ends at 99, exactly on
    // the rectangle's edge.
    const qreal bottom = height() - radius - half;
    const struct
    {
        int mBit;
        QPointF mCorner;
    } squares[] = {{CORNER_TOP_LEFT, {half, half}},
                   {CORNER_TOP_RIGHT, {right, half}},
                   {CORNER_BOTTOM_LEFT, {half, bottom}},
                   {CORNER_BOTTOM_RIGHT, {right, bottom}}};
    for (const auto& square : squares)
    {
        if ((mRoundedCorners & square.mBit) == 0)
        {
            path.addRect(QRectF(square.mCorner, QSizeF(radius, radius)));
        }
    }
    // Merges the shapes into one contour; otherwise the border stroke would also draw the inner
    // sides of the corner squares.
    return path.simplified();
}

void cStyledPanel::PaintBackground(QPainter& painter, const QPainterPath& outline) const
{
    switch (mBackgroundKind)
    {
    case BACKGROUND_BORDER_TINT:
    {
        QColor tint = mBorderColour;
        // Clamped because alpha can't be negative: an opaque border gives 25, while the 130 of
        // presets 7 and 11 gives 0, an invisible fill.
        tint.setAlpha(std::max(0, tint.alpha() - 230));
        painter.fillPath(outline, tint);
        break;
    }
    case BACKGROUND_SOLID:
        painter.fillPath(outline, mBackgroundColour);
        break;
    case BACKGROUND_GRADIENT:
    {
        // The gradient covers the full height, and the extra stops keep the colour flat outside
        // the two positions. With 0.25 and 0.75 on a height of 200 the blend runs from y 50 to
        // 150.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0.0, mGradientTopColour);
        if (mGradientTopPosition > 0.0)
        {
            gradient.setColorAt(mGradientTopPosition, mGradientTopColour);
        }
        if (mGradientBottomPosition < 1.0)
        {
            gradient.setColorAt(mGradientBottomPosition, mGradientBottomColour);
        }
        gradient.setColorAt(1.0, mGradientBottomColour);
        painter.fillPath(outline, gradient);
        break;
    }
    case BACKGROUND_IMAGE:
        // The clip keeps fill and picture inside the rounded corners. It has to be lifted
        // afterwards, or the outer half of the border stroke would be cut away.
        painter.setClipPath(outline);
        painter.fillRect(rect(), mBackgroundColour);
        painter.drawPixmap(width() / 2 - mBackgroundImage.width() / 2, height() / 2 - mBackgroundImage.height() / 2,
                           mBackgroundImage);
        painter.setClipping(false);
        break;
    default:
        break;
    }
}

// mTitleHeight is the band's thickness: its height at the top, its width at the left. The band
// starts at the panel's edge; mTitleOffset moves only the text and the separator.
void cStyledPanel::PaintTitleBand(QPainter& painter) const
{
    QLinearGradient gradient;
    QPainterPath band;
    if (mTitleOrientation == TITLE_TOP)
    {
        cDrawingUtility::CreateRoundedRectPath(&band, QRect(0, 0, width(), mTitleHeight), mCornerRadius, true, true,
                                               false, false);
        cDrawingUtility::SetupShadedLinearGradient(gradient, 0, 0, width() - 1, mTitleHeight - 1, mTitleBandColour,
                                                   Qt::Vertical);
    }
    else
    {
        cDrawingUtility::CreateRoundedRectPath(&band, QRect(0, 0, mTitleHeight, height()), mCornerRadius, true,
                                               false, true, false);
        cDrawingUtility::SetupShadedLinearGradient(gradient, 0, 0, mTitleHeight - 1, height() - 1, mTitleBandColour,
                                                   Qt::Horizontal);
    }
    painter.fillPath(band, gradient);
    // A pen of width 0 is cosmetic in Qt: one pixel wide under any transformation.
    painter.strokePath(band, QPen(Qt::black, 0));
}

void cStyledPanel::PaintTitle(QPainter& painter) const
{
    if (mTitleTextStyle)
    {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setPen(*mTitleTextStyle->mColour);
        painter.setFont(*mTitleTextStyle->mFontEntry->mFont);
    }
    // QRect built from two points includes both, hence the - 1: offset 0 and height 40 give rows 0
    // to 39.
    const int bottom = mTitleOffset + mTitleHeight - 1;
    QRect textRect;
    if (mTitleOrientation == TITLE_TOP)
    {
        textRect = QRect(QPoint(mTitleInset, mTitleOffset), QPoint(width() - 1 - mTitleInset, bottom));
    }
    else
    {
        // Moves the origin to the bottom left corner and turns it so that x runs up and y runs
        // right; the text point (10, 0) lands at (0, height() - 10). The transformation is not
        // undone, so anything painted later with this painter would be turned too.
        painter.translate(0, height());
        painter.rotate(-90);
        textRect = QRect(QPoint(mTitleInset, mTitleOffset), QPoint(height() - 1 - mTitleInset, bottom));
    }
    if (mTitleTextStyle)
    {
        painter.drawText(textRect, static_cast<int>(mTitleAlignment | Qt::AlignVCenter), mTitle);
    }
    if (mSeparator)
    {
        // Drawn in the title's frame, so a left title gets its line beside it; the length follows the
        // panel's width in either frame.
        const int y = mTitleOffset + mTitleHeight + 2;
        painter.setPen(BorderPen(mBorderColour, mBorderWidth));
        painter.drawLine(6 - mBorderWidth / 2, y, width() - 6, y);
    }
}

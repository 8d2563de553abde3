/*
 * Paints the crossover view from a cached grid pixmap and the curves of the owner's bands. The
 * grid is redrawn in the first paint event after InvalidateBackground, while the curves are
 * brought up to date inside every paint event before a band is read. The curves already hold pixel
 * rows, one for each column, so drawing needs no further scaling.
 */
#include "Oru-Core/FXUnits/MultiBCompCrossOverWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/FXUnits/MultiBCompWidget.h"

#include <QPainter>
#include <QPainterPath>

// Cosmetic means the width stays one pixel even if the painter is scaled.
QPen MultiBCompPen(const QColor& colour)
{
    QPen pen(colour, 1, Qt::SolidLine);
    pen.setCosmetic(true);
    return pen;
}

QPixmap DrawMultiBCompBackground(const cMultiBCompWidget& owner, const sGraphStyleData& style,
                                 const sGainFreqGraphLineData& lines, const QSize& size,
                                 double (cMultiBCompWidget::*gainToY)(double) const)
{
    // At least one pixel each way, because a zero-sized QPixmap is null and cannot be painted on.
    QPixmap background(std::max(size.width(), 1), std::max(size.height(), 1));
    background.fill(style.mBackgroundColour);
    QPainter painter(&background);
    // A point's index is its column, so the level lines end at the last point, not at the widget's
    // edge.
    const double right = owner.GetPointCount() - 1.0;
    const double bottom = size.height() - 1.0;
    auto draw = [&](const QColor& colour, const UWORD* codes, SLONG codeCount, const SLONG* levels,
                    SLONG levelCount) {
        painter.setPen(MultiBCompPen(colour));
        for (SLONG i = 0; codes && i < codeCount; ++i)
        {
            const double x = owner.FrequencyCodeToX(codes[i]);
            painter.drawLine(QPointF(x, 0.0), QPointF(x, bottom));
        }
        for (SLONG i = 0; levels && i < levelCount; ++i)
        {
            const double y = (owner.*gainToY)(levels[i]);
            painter.drawLine(QPointF(0.0, y), QPointF(right, y));
        }
    };
    draw(style.mFirstGridColour, lines.mFirstFrequencyLines, lines.mFirstFrequencyLineCount, lines.mFirstLevelLines,
         lines.mFirstLevelLineCount);
    // Drawn second, so these lines lie on top where the two grids cross.
    draw(style.mSecondGridColour, lines.mSecondFrequencyLines, lines.mSecondFrequencyLineCount,
         lines.mSecondLevelLines, lines.mSecondLevelLineCount);
    return background;
}

cMultiBCompCrossOverWidget::cMultiBCompCrossOverWidget(cMultiBCompWidget* owner, const sGraphStyleData& style,
                                                       const sGainFreqGraphLineData& lines)
    : QWidget(owner), mOwner(owner), mStyle(style), mLines(lines)
{
    // Qt then does not clear the widget before painting, so the pixmap has to cover it entirely;
    // resizeEvent keeps the two sizes equal.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

cMultiBCompCrossOverWidget::~cMultiBCompCrossOverWidget() = default;

QColor cMultiBCompCrossOverWidget::GreyFill()
{
    return QColor(140, 140, 140, 120);
}

QColor cMultiBCompCrossOverWidget::GreyOutline()
{
    return QColor(140, 140, 140);
}

// Line positions come from the owner's mappings, so a change there needs this call too. The redraw
// itself waits for the next paint event.
void cMultiBCompCrossOverWidget::InvalidateBackground()
{
    mBackgroundDirty = true;
    cDrawingUtility::UpdateLater(this);
}

// Bypass changes only the band colours, so the cached grid stays valid.
void cMultiBCompCrossOverWidget::SetBypass(bool bypass)
{
    if (bypass != mBypass)
    {
        mBypass = bypass;
        cDrawingUtility::UpdateLater(this);
    }
}

void cMultiBCompCrossOverWidget::resizeEvent(QResizeEvent* /*event*/)
{
    InvalidateBackground();
}

void cMultiBCompCrossOverWidget::RebuildBackground()
{
    mBackgroundDirty = false;
    mBackground = DrawMultiBCompBackground(*mOwner, mStyle, mLines, size(), &cMultiBCompWidget::GainToCrossOverY);
}

void cMultiBCompCrossOverWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    if (mBackgroundDirty)
    {
        RebuildBackground();
    }
    painter.drawPixmap(0, 0, mBackground);
    // The sections come first because the band curves are computed from their responses.
    mOwner->UpdateSections();
    mOwner->UpdateCrossOverBandCurves();
    // Later bands lie over earlier ones; the translucent fills let the overlap show through.
    for (UBYTE b = 0; b < mOwner->GetBandCount(); ++b)
    {
        DrawBand(painter, *mOwner->GetBand(b));
    }
}

void cMultiBCompCrossOverWidget::DrawBand(QPainter& painter, const cMultiBCompBand& band) const
{
    const std::vector<double>& curve = band.GetCrossOverCurve();
    // Curve and owner could differ in length, so the shorter one bounds the reads.
    const int n = static_cast<int>(std::min<size_t>(curve.size(), mOwner->GetPointCount()));
    if (n == 0)
    {
        return;
    }
    // Puts the closing edge outside the view, so its outline is not seen: at height 100 the rows
    // end at 99 and the edge lies at 101.
    const double below = height() + 1.0;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(0.0, curve[0]);
    for (int i = 1; i < n; ++i)
    {
        path.lineTo(i, curve[static_cast<size_t>(i)]);
    }
    path.lineTo(n - 1.0, below);
    path.lineTo(0.0, below);
    path.closeSubpath();
    const bool grey = mBypass || !band.IsBandIn();
    painter.fillPath(path, QBrush(grey ? GreyFill() : band.GetFillColour(), Qt::SolidPattern));
    painter.setPen(MultiBCompPen(grey ? GreyOutline() : band.GetColour()));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

/*
 * Paints a toolbar as a kept background pixmap with a title and an optional subtitle on top.
 * Setters and resizes only record the change and ask for a repaint; paintEvent rebuilds a stale
 * background through the subclass, fetches it and then draws the texts. A subclass supplies the
 * outline and keeps the pixmap, while PaintBar gives it the common shading.
 */
#include "Oru-Core/Components/Frames/ToolbarWidget.h"

#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
const QColor kToolbarColour(70, 70, 70);

// The title's font entry, its metrics measured on first use.
const sFontEntry& TitleFont()
{
    return MeasuredFontEntry(*SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_20));
}
} // namespace

cToolbarWidget::cToolbarWidget(QWidget* parent)
    : QWidget(parent)
{
    cWidgetUtility::ApplyBackgroundPalette(this);
}

void cToolbarWidget::setStyleSheet(const QString& styleSheet)
{
    Q_UNUSED(styleSheet);
}

void cToolbarWidget::SetTitle(const QString& title)
{
    // The texts are not part of the pixmap, so a new title needs a repaint but no new background.
    mTitle = title;
    cDrawingUtility::UpdateLater(this);
}

void cToolbarWidget::SetSubtitle(const QString& subtitle)
{
    mSubtitle = subtitle;
    cDrawingUtility::UpdateLater(this);
}

void cToolbarWidget::SetTextColour(const QColor& colour)
{
    mTextColour = colour;
    Invalidate();
}

void cToolbarWidget::Invalidate()
{
    mBackgroundStale = true;
    cDrawingUtility::UpdateLater(this);
}

int cToolbarWidget::TitleBaseline(int height, int ascent)
{
    // Centres the ascent in the height and drops the fraction: height 40 and ascent 17 give 20 +
    // 8.5, so 28.
    return static_cast<UWORD>(height / 2.0 + ascent / 2.0);
}

int cToolbarWidget::SubtitleX(int titleWidth)
{
    // The 8 is the left offset at which the title is drawn. A title 100 wide ends at 108 and its
    // subtitle starts at 135 + 11 = 146; the gap grows with the title.
    return static_cast<int>(titleWidth * 1.35 + 8 + 3);
}

void cToolbarWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    if (mBackgroundStale)
    {
        // Cleared before the rebuild, so that an Invalidate made during it would still count for
        // the next paint.
        mBackgroundStale = false;
        RebuildBackground();
    }
    const QPixmap background = GetBackground();
    if (!background.isNull())
    {
        painter.drawPixmap(0, 0, background);
    }
    const sFontEntry& title = TitleFont();
    const int baseline = TitleBaseline(height(), title.mAscent);
    painter.setFont(*title.mFont);
    painter.setPen(mTextColour);
    painter.drawText(8, baseline, mTitle);
    if (!mSubtitle.isEmpty())
    {
        const int x = SubtitleX(QFontMetrics(*title.mFont).horizontalAdvance(mTitle));
        painter.setFont(SharedFont(FONT_SWISS_BLACK_CONDENSED_12));
        painter.drawText(x, baseline, QString(QChar(0x00BB)) + QLatin1Char(' ') + mSubtitle);
    }
}

void cToolbarWidget::PaintBar(QPainter* painter, const QPainterPath& outline, int barWidth, int barHeight)
{
    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Both ends share one x, so the shading runs straight down and the width does not affect it.
    QLinearGradient gradient(barWidth / 2, 0, barWidth / 2, barHeight);
    cDrawingUtility::SetShadedGradientColours(&gradient, kToolbarColour);
    painter->setBrush(gradient);
    painter->drawPath(outline);
}

void cToolbarWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Invalidate();
}

cNorthToolbar::cNorthToolbar(QWidget* parent)
    : cToolbarWidget(parent)
{
}

void cNorthToolbar::RebuildBackground()
{
    const int w = width();
    const int h = height();
    mBackground = cDrawingUtility::NewTransparentPixmap(size());
    QPainter painter(&mBackground);
    cDrawingUtility::SetRenderHints(&painter);
    // The sides and the rounded bottom; the top edge lies outside the bar.
    QPainterPath path;
    // The half pixels centre the one-pixel pen on whole pixels. The top edge at -0.5 falls just
    // outside the pixmap and leaves no line there.
    path.moveTo(0.5, -0.5);
    path.lineTo(0.5, h - 10.5);
    // Angles run anticlockwise from three o'clock, so this goes from the left side to the bottom.
    // With h = 60 the side ends at 49.5 and the arc reaches (10.5, 59.5).
    path.arcTo(QRectF(0.5, h - 20.5, 20, 20), 180, 90);
    path.lineTo(w - 10.5, h - 0.5);
    path.arcTo(QRectF(w - 20.5, h - 20.5, 20, 20), 270, 90);
    path.lineTo(w - 0.5, -0.5);
    path.closeSubpath();
    PaintBar(&painter, path, w, h);
}

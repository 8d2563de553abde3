/*
 * Paints the band, its highlight and outline, and then the turned lettering into a new pixmap on
 * each call.
 */
#include "Oru-Core/Components/Pictures/RTALogo.h"

#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr int kWidth = 32;
constexpr int kHeight = 235;

QPixmap PaintLogo()
{
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(QSize(kWidth, kHeight));
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    QPainterPath band;
    // The half-pixel inset puts the 1-pixel outline on whole pixels, inside the pixmap.
    band.addRoundedRect(QRectF(0.5, 0.5, kWidth - 1.0, kHeight - 1.0), 5, 5);
    QLinearGradient fill(0, 0, kWidth, 0);
    fill.setColorAt(0.0, QColor(20, 20, 70));
    fill.setColorAt(1.0, QColor(45, 45, 140));
    painter.fillPath(band, fill);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.drawLine(QPointF(5, 1.5), QPointF(kWidth - 5, 1.5));
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.drawPath(band);

    // A copy, so that the letter spacing set next does not alter the shared font.
    QFont font = *SharedFontEntry(FONT_ARIAL_14_BOLD)->mFont;
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 240));
    // The origin moves to the middle before the turn, so the text rectangle is centred on it with
    // its sides swapped: 235 along the band, 32 across.
    painter.translate(kWidth / 2.0, kHeight / 2.0);
    painter.rotate(-90);
    painter.drawText(QRectF(-kHeight / 2.0, -kWidth / 2.0, kHeight, kWidth), Qt::AlignCenter, QStringLiteral("RTA"));
    painter.end();
    return pixmap;
}
} // namespace

QPixmap RTALogoPicture()
{
    return PaintLogo();
}

// The windows of the boot launcher and the updater: a dark ground with a header band edged in the house's blue,
// a meter bridge and the program's emblem on it, and a light inset panel where the windows write their dark
// texts; the strip below the panel stays dark for the white version line. The boot launcher's reset question
// is a light card framed in blue, and the updater's tick a green disc with a white check mark.

#include "Painting.h"

#include <algorithm>
#include <cmath>

namespace Pictures
{
namespace
{
const QColor kGround(24, 26, 30);
const QColor kPanelTop(236, 238, 242);
const QColor kPanelBottom(208, 212, 219);

enum eEmblem
{
    EMBLEM_POWER,
    EMBLEM_USB
};

// The dark ground with a fine brushed grain along the rows.
void Ground(QImage& image)
{
    cNoise noise(0x1F123BB5u);
    for (int y = 0; y < image.height(); ++y)
    {
        const int row = static_cast<int>(noise.Next() * 5) - 2;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            const int grain = row + static_cast<int>(noise.Next() * 3) - 1;
            line[x] = qRgb(std::clamp(kGround.red() + grain, 0, 255), std::clamp(kGround.green() + grain, 0, 255),
                           std::clamp(kGround.blue() + grain + 1, 0, 255));
        }
    }
}

// A bridge of LED ladders, lit to repeatable heights: green at the bottom, amber, then red at the top.
void MeterBridge(QPainter& painter, const QRectF& area, int ladders)
{
    cNoise noise(0x9E3779B9u);
    const int segments = 12;
    const double pitch = area.width() / ladders;
    const double step = area.height() / segments;
    painter.setPen(Qt::NoPen);
    for (int ladder = 0; ladder < ladders; ++ladder)
    {
        const int lit = 3 + static_cast<int>(noise.Next() * (segments - 3));
        for (int segment = 0; segment < segments; ++segment)
        {
            const QColor colour = segment >= segments - 2 ? kRed : segment >= segments - 4 ? kAmber : kGreen;
            const QRectF cell(area.left() + ladder * pitch + 1, area.bottom() - (segment + 1) * step + 1, pitch - 3,
                              step - 2);
            painter.setBrush(segment < lit ? colour : colour.darker(420));
            painter.drawRoundedRect(cell, 1, 1);
        }
    }
}

// The header band: a raised dark panel with the emblem in a blue disc, two thin rails and the meter bridge,
// closed below by the blue edge.
void Header(QPainter& painter, int width, int height, eEmblem emblem)
{
    const QRectF band(0, 0, width, height);
    QLinearGradient fill(band.topLeft(), band.bottomLeft());
    fill.setColorAt(0.0, kDark.lighter(118));
    fill.setColorAt(1.0, kDeep);
    painter.fillRect(band, fill);
    painter.fillRect(QRectF(0, height - 4, width, 3), kBlue);
    painter.fillRect(QRectF(0, height - 5, width, 1), kBlue.lighter(150));
    painter.fillRect(QRectF(0, height - 1, width, 1), QColor(8, 8, 10));

    const double size = std::min(64.0, height - 28.0);
    const QRectF disc(28, (height - 4 - size) / 2, size, size);
    Disc(painter, disc, kBlue);
    const QRectF mark = disc.adjusted(size * 0.26, size * 0.24, -size * 0.26, -size * 0.24);
    if (emblem == EMBLEM_POWER)
    {
        Power(painter, mark, kWhite, std::max(2.0, size / 12.0));
    }
    else
    {
        USBSymbol(painter, mark, kWhite);
    }

    // A row of rotary knobs between the emblem and the meter bridge, each with its value arc in blue.
    const double knobLeft = disc.right() + 28;
    const double knobArea = width * 0.6 - knobLeft;
    const double knob = std::min(34.0, size * 0.6);
    const int knobs = static_cast<int>(knobArea / (knob + 16));
    cNoise noise(0x6C8E9CF5u);
    for (int i = 0; i < knobs; ++i)
    {
        const QRectF ring(knobLeft + i * (knob + 16), disc.center().y() - knob / 2, knob, knob);
        const double value = 0.15 + 0.7 * noise.Next();
        painter.setPen(QPen(kDark.lighter(140), 3.0, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(ring, 225 * 16, -270 * 16);
        painter.setPen(QPen(kBlue.lighter(115), 3.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 225 * 16, static_cast<int>(-270 * 16 * value));
        const QRectF cap = ring.adjusted(6, 6, -6, -6);
        painter.setPen(QPen(QColor(8, 8, 10), 1.0));
        painter.setBrush(Vertical(cap, kDark, 150, 140));
        painter.drawEllipse(cap);
        const double angle = (225.0 - 270.0 * value) * M_PI / 180.0;
        const QPointF centre = cap.center();
        const double reach = cap.width() / 2 - 2;
        painter.setPen(QPen(kWhite, 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(std::cos(angle), -std::sin(angle)) * reach * 0.3,
                         centre + QPointF(std::cos(angle), -std::sin(angle)) * reach);
    }
    MeterBridge(painter, QRectF(width * 0.62, disc.top() + 2, width * 0.38 - 30, size - 4), 24);
}

// The light panel the windows' dark texts stand on.
void TextPanel(QPainter& painter, const QRectF& rect)
{
    const QRectF body = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(6, 6, 8), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body.adjusted(-1, -1, 1, 1), 6, 6);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, kPanelTop);
    fill.setColorAt(1.0, kPanelBottom);
    painter.setPen(QPen(kMid, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 5, 5);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    painter.drawLine(QPointF(body.left() + 5, body.top() + 1), QPointF(body.right() - 5, body.top() + 1));
}

// The strip under the panel: a short blue rule at the right, clear of the version line at the left.
void Footer(QPainter& painter, int width, int top)
{
    painter.fillRect(QRectF(width - 240, top + 18, 200, 2), kBlue);
    painter.fillRect(QRectF(width - 240, top + 21, 120, 1), kBlue.darker(160));
}

void Window(QImage& image, int headerHeight, int panelTop, int panelBottom, eEmblem emblem)
{
    Ground(image);
    QPainter painter(&image);
    Prepare(painter);
    Header(painter, image.width(), headerHeight, emblem);
    TextPanel(painter, QRectF(14, panelTop, image.width() - 28, panelBottom - panelTop));
    Footer(painter, image.width(), panelBottom);
}

// The boot launcher's screens lie at 110 to 581 with their texts from 240 down; the version line is at 570.
void LauncherBackground(QImage& image)
{
    Window(image, 100, 112, 562, EMBLEM_POWER);
}

// The updater's table starts at 160, its status line and buttons end at 560; the version line is at 570.
void UpdaterBackground(QImage& image)
{
    Window(image, 136, 148, 563, EMBLEM_USB);
}

// The reset question shows the top 800 x 250: a light card framed in blue on a dark edge, with a soft shadow.
void QuestionCard(QImage& image)
{
    Ground(image);
    QPainter painter(&image);
    Prepare(painter);
    const QRectF card(3, 3, 794, 243);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(card.translated(0, 2), 6, 6);
    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0.0, QColor(244, 245, 248));
    fill.setColorAt(1.0, QColor(218, 222, 229));
    painter.setPen(QPen(kBlue, 2.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 5, 5);
    painter.setPen(QPen(QColor(255, 255, 255, 210), 1.0));
    painter.drawLine(QPointF(card.left() + 7, card.top() + 3), QPointF(card.right() - 7, card.top() + 3));
}

void StatusTick(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF disc(2, 2, image.width() - 4, image.height() - 4);
    Disc(painter, disc, QColor(34, 150, 58));
    const double w = disc.width();
    Tick(painter, disc.adjusted(w * 0.26, w * 0.3, -w * 0.24, -w * 0.3), kWhite, w * 0.12);
}
} // namespace

const sPicture kLauncherPictures[] = {
    {":/Images/Background.bmp", 802, 600, LauncherBackground},
    {":/Images/plainbackground.bmp", 801, 600, QuestionCard},
    {nullptr, 0, 0, nullptr},
};

const sPicture kUpdaterPictures[] = {
    {":/Images/Updater background.bmp", 801, 600, UpdaterBackground},
    {":/Images/tick.png", 76, 77, StatusTick},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures

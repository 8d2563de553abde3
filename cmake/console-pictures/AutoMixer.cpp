// The automatic mic mixer page's pictures: the top and overview bands, the mode logos, the paging highlight, the
// column grooves and name box, its switches (setup, on/off, chair, solo, best mic, in/out), the priority fader and
// the gain meters.

#include "Painting.h"

#include <QFont>

namespace Pictures
{
namespace
{
// Paints the pictures of one mixer page, each by a function that draws into an image it is handed.
// The table at the end ties a resource path and a size to such a function. Its functions take
// nothing but the image, so variants of one control are thin wrappers that fix the arguments of a
// shared painter such as Key, Fader or Meter. Most measures follow from the image's size, which
// lets one function serve two sizes, as the large and small meters do; a few positions are fixed
// pixels and suit only the size in the table.
QRectF Whole(const QImage& image) { return QRectF(0, 0, image.width(), image.height()); }

// A rounded key with a label: lit keys glow in their colour, unlit keys are dark with a dim label; pressed keys
// sit a little darker.
void Key(QImage& image, const QString& label, const QColor& lit, bool on, bool pressed, bool disabled = false)
{
    QPainter painter(&image);
    Prepare(painter);
    // The inset of one pixel leaves room for the outline, whose pen is centred on this edge and
    // would otherwise be cut off.
    const QRectF body = Whole(image).adjusted(1, 1, -1, -1);
    QColor fill = on ? lit : kDark;
    if (pressed)
    {
        // A factor of 125 divides the brightness by 1.25, so a value of 200 becomes 160.
        fill = fill.darker(125);
    }
    // Comes last so that the disabled grey replaces whatever the on and pressed states chose.
    if (disabled)
    {
        fill = QColor(46, 48, 52);
    }
    Panel(painter, body, fill, 4);
    painter.setPen(QPen(on && !disabled ? lit.lighter(150) : QColor(0, 0, 0, 140), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, 4, 4);
    // The label grows with the key up to 15: a key 25 high has a body of 23 and gets 12.65, while
    // one 30 high would get 15.4 and is held at 15.
    painter.setFont(Condensed(qMin(body.height() * 0.55, 15.0)));
    // Lit keys are bright, so their label is near black; a light label would be hard to read
    // there.
    painter.setPen(disabled ? kMid : (on ? QColor(16, 16, 16) : kLight));
    painter.drawText(body, Qt::AlignCenter, label);
}

// Key reads the colour only when on is true, so the colour passed by the off variants does not
// show.
void SetupOffLatched(QImage& image) { Key(image, QStringLiteral("SETUP"), kAmber, false, false); }
void SetupOffPressed(QImage& image) { Key(image, QStringLiteral("SETUP"), kAmber, false, true); }
void SetupOnLatched(QImage& image) { Key(image, QStringLiteral("SETUP"), kAmber, true, false); }
void SetupOnPressed(QImage& image) { Key(image, QStringLiteral("SETUP"), kAmber, true, true); }
// Unlike the other switches, this one changes its word with its state: "BYPASS" when off, "IN"
// when on.
void InOutOffLatched(QImage& image) { Key(image, QStringLiteral("BYPASS"), kRed, false, false); }
void InOutOffPressed(QImage& image) { Key(image, QStringLiteral("BYPASS"), kRed, false, true); }
void InOutOnLatched(QImage& image) { Key(image, QStringLiteral("IN"), kGreen, true, false); }
void InOutOnPressed(QImage& image) { Key(image, QStringLiteral("IN"), kGreen, true, true); }
void Off(QImage& image) { Key(image, QStringLiteral("OFF"), kGreen, false, false); }
void On(QImage& image) { Key(image, QStringLiteral("ON"), kGreen, true, false); }
void ChairOff(QImage& image) { Key(image, QStringLiteral("CHAIR"), kGreen, false, false); }
void ChairOn(QImage& image) { Key(image, QStringLiteral("CHAIR"), kGreen, true, false); }
void ChairDisabled(QImage& image) { Key(image, QStringLiteral("CHAIR"), kGreen, false, false, true); }
void SoloOff(QImage& image) { Key(image, QStringLiteral("SOLO"), kAmber, false, false); }
void SoloOn(QImage& image) { Key(image, QStringLiteral("SOLO"), kAmber, true, false); }
void SoloDisabled(QImage& image) { Key(image, QStringLiteral("SOLO"), kAmber, false, false, true); }
void BestMicOff(QImage& image) { Key(image, QStringLiteral("BEST MIC"), kCyan, false, false); }
void BestMicOn(QImage& image) { Key(image, QStringLiteral("BEST MIC"), kCyan, true, false); }

// The bands behind the switches and the overview strip: the console's dark gradient with a title.
void Top(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    painter.fillRect(Whole(image), Vertical(Whole(image), kDark, 125, 160));
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    // At 0.5 the line of width 1 is centred on the first pixel row and fills just that row.
    painter.drawLine(QPointF(0, 0.5), QPointF(image.width(), 0.5));
    painter.setFont(Condensed(17));
    painter.setPen(kWhite);
    // The title boxes are fixed in pixels and end at x 174 and y 49, which fits the 62 rows of the
    // table's size.
    painter.drawText(QRectF(14, 10, 160, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("AUTO MIC"));
    painter.setFont(Condensed(12, QFont::Bold));
    painter.setPen(kLight);
    painter.drawText(QRectF(14, 31, 160, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MIXER"));
}

void Mid(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    // Painted before the panel, so that the margin and the rounded corners around it show this
    // darker tone.
    painter.fillRect(Whole(image), QColor(14, 15, 17));
    // A recessed well under the 48 tiles.
    Panel(painter, QRectF(3, 5, image.width() - 6, image.height() - 9), QColor(30, 32, 36), 4);
}

void Logo(QImage& image, const QString& text, const QColor& colour)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body = Whole(image).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 40));
    painter.drawRoundedRect(body, 5, 5);
    // Has no upper limit, unlike the label in Key: a logo 30 high gets 17.36 and one 36 high gets
    // 21.08.
    painter.setFont(Condensed(body.height() * 0.62));
    painter.setPen(colour.lighter(130));
    painter.drawText(body, Qt::AlignCenter, text);
}

void NOMLogo(QImage& image) { Logo(image, QStringLiteral("NOM"), kCyan); }
void PelmicLogo(QImage& image) { Logo(image, QStringLiteral("PELMIC"), kGreen); }

void HighlightBox(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    // A pen of width 2 on an edge inset by 1 covers the outermost two pixels exactly, so nothing
    // is clipped.
    painter.setPen(QPen(kCyan, 2.0));
    painter.setBrush(QColor(0, 204, 255, 30));
    painter.drawRoundedRect(Whole(image).adjusted(1, 1, -1, -1), 4, 4);
}

void Groove(QImage& image)
{
    QPainter painter(&image);
    const QRectF r = Whole(image);
    // The shade runs from left to right only, so all rows are alike: a mid grey edge, a dark
    // middle and a light right edge.
    QLinearGradient shade(r.topLeft(), r.topRight());
    shade.setColorAt(0.0, QColor(120, 126, 134));
    shade.setColorAt(0.5, QColor(70, 74, 80));
    shade.setColorAt(1.0, QColor(200, 206, 214));
    painter.fillRect(r, shade);
}

void NameBox(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    Panel(painter, Whole(image).adjusted(0.5, 0.5, -0.5, -0.5), kDeep, 4);
}

// The priority fader: a dark slot with a scale from -15 to +15 dB below the header that carries its value.
void Fader(QImage& image, bool selected)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body = Whole(image).adjusted(0.5, 0.5, -0.5, -0.5);
    Panel(painter, body, selected ? QColor(30, 78, 100) : kDark, 4);
    // The selection's outline goes in before the window, slot and scale, which therefore stay on
    // top of it.
    if (selected)
    {
        painter.setPen(QPen(kCyan, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body, 4, 4);
    }
    // The value's window at the top.
    painter.setPen(Qt::NoPen);
    // The pen must be off by now, or the window and the slot would take on the outline of an
    // earlier step.
    painter.setBrush(kDeep);
    painter.drawRoundedRect(QRectF(4, 9, image.width() - 8, 24), 3, 3);
    // At 46 by 196 the slot runs from y 55 to y 187, and its centre at x 23 is the middle of the
    // picture. A change of size moves the lower end but not the upper one.
    const double top = 47 + 8;
    const double bottom = image.height() - 1 - 8;
    const double slot = 11 + 12;
    painter.setBrush(QColor(8, 8, 10));
    painter.drawRoundedRect(QRectF(slot - 2, top, 4, bottom - top), 2, 2);
    painter.setFont(Condensed(8, QFont::Bold));
    painter.setPen(kLight);
    for (int mark = 0; mark <= 6; ++mark)
    {
        // Marks count upwards from the bottom: with a slot of 132 they stand 22 apart, so mark 0
        // is -15 at y 187, mark 3 is 0 at y 121 and mark 6 is 15 at y 55. Positive values carry no
        // plus sign.
        const double y = bottom - (bottom - top) * mark / 6.0;
        painter.drawLine(QPointF(slot + 5, y), QPointF(slot + 9, y));
        const int dB = -15 + mark * 5;
        painter.drawText(QRectF(slot + 9, y - 5, image.width() - slot - 10, 10), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(dB));
    }
}

void FaderNormal(QImage& image) { Fader(image, false); }
void FaderSelected(QImage& image) { Fader(image, true); }

void FaderKnob(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body = Whole(image).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    painter.setBrush(Vertical(body, QColor(70, 72, 78), 140, 150));
    painter.drawRoundedRect(body, 3, 3);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
    painter.drawLine(QPointF(2, 1.5), QPointF(image.width() - 2, 1.5));
    painter.setPen(QPen(kWhite, 2.0));
    // The white line crosses at half height; at 16 high it fills the two middle rows.
    painter.drawLine(QPointF(1, image.height() / 2.0), QPointF(image.width() - 1, image.height() / 2.0));
}

void MeterKnob(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    Panel(painter, Whole(image).adjusted(0.5, 0.5, -0.5, -0.5), kLight, 2);
}

// A bar meter: a segmented column, dark when empty, green to amber to red when full, grey-striped when bypassed.
void Meter(QImage& image, int look)
{
    // The value of look picks the state: 0 is empty, 1 full and 2 bypassed. The segments have the
    // same places in all three, so pictures of one size line up.
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body = Whole(image);
    painter.fillRect(body, QColor(10, 10, 12));
    // Whole-number division: 165 high gives 33 segments and 61 high gives 12. The minimum of 6
    // matters below a height of 30.
    const int segments = qMax(6, image.height() / 5);
    // The 2.0 keeps one pixel free at the top and the bottom; each segment is then drawn one pixel
    // short of its step, which leaves the dark gaps.
    const double step = (image.height() - 2.0) / segments;
    for (int s = 0; s < segments; ++s)
    {
        const double y = 1 + s * step;
        // Segment 0 is at the top, with a share of 1. Of 33 segments the first 5 are red, the next
        // 5 amber and the other 23 green; of 12 they are 2, 2 and 8.
        const double share = 1.0 - static_cast<double>(s) / segments;
        QColor colour = share > 0.86 ? kRed : (share > 0.7 ? kAmber : kGreen);
        if (look == 0)
        {
            colour = colour.darker(420);
        }
        else if (look == 2)
        {
            colour = (s % 2 == 0) ? QColor(96, 98, 104) : QColor(60, 62, 66);
        }
        painter.fillRect(QRectF(1, y, image.width() - 2, step - 1), colour);
    }
    if (look == 2)
    {
        painter.setFont(Condensed(qMin(image.width() * 0.6, 12.0)));
        painter.setPen(kAmber);
        painter.save();
        // With the origin at the centre and a quarter turn to the left, the word reads from bottom
        // to top. Its box therefore has width and height swapped: 165 by 29 for a picture of 29 by
        // 165.
        painter.translate(image.width() / 2.0, image.height() / 2.0);
        painter.rotate(-90);
        painter.drawText(QRectF(-image.height() / 2.0, -image.width() / 2.0, image.height(), image.width()),
                         Qt::AlignCenter, QStringLiteral("BYPASSED"));
        painter.restore();
    }
}

void MainMeterEmpty(QImage& image) { Meter(image, 0); }
void MainMeterFull(QImage& image) { Meter(image, 1); }
void MainMeterBypassed(QImage& image) { Meter(image, 2); }

// A loudspeaker, crossed out when off.
void Speaker(QImage& image, bool on)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    Disc(painter, QRectF(0, 0, w, h), on ? kGreen : kRed);
    // The points are shares of width and height: a small box on the left that flares out to the
    // tall edge at 0.56.
    const QPainterPath cone = Polygon(w, h, {{0.24, 0.40}, {0.38, 0.40}, {0.56, 0.24}, {0.56, 0.76}, {0.38, 0.60},
                                             {0.24, 0.60}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWhite);
    painter.drawPath(cone);
    if (on)
    {
        painter.setPen(QPen(kWhite, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, from three o'clock and
        // counter-clockwise. Starting at -60 and spanning 120 gives a wave that bulges to the
        // right, even above and below the middle.
        painter.drawArc(QRectF(w * 0.46, h * 0.30, w * 0.30, h * 0.40), -60 * 16, 120 * 16);
    }
    else
    {
        Cross(painter, QRectF(w * 0.62, h * 0.36, w * 0.18, h * 0.28), kWhite, 1.8);
    }
}

void SpeakerOn(QImage& image) { Speaker(image, true); }
void SpeakerOff(QImage& image) { Speaker(image, false); }
} // namespace

// Each row holds path, width, height and painter. The row of nulls marks the end, as the table
// carries no count, so new rows go above it. Before changing a size, check the painter for fixed
// positions, as in Top and Fader.
const sPicture kAutoMixerPictures[] = {
    {":/AMM/Top.png", 780, 62, Top},
    {":/AMM/Mid.png", 780, 99, Mid},
    {":/AMM/NOM_logo.png", 100, 30, NOMLogo},
    {":/AMM/Pelmic_logo.png", 110, 36, PelmicLogo},
    {":/AMM/Highlight_box.png", 131, 88, HighlightBox},
    {":/AMM/groove.png", 6, 298, Groove},
    {":/AMM/Ch_name_box.png", 80, 22, NameBox},
    {":/AMM/Setup_off_latched.png", 100, 30, SetupOffLatched},
    {":/AMM/Setup_off_pressed.png", 100, 30, SetupOffPressed},
    {":/AMM/Setup_on_latched.png", 100, 30, SetupOnLatched},
    {":/AMM/Setup_on_pressed.png", 100, 30, SetupOnPressed},
    {":/AMM/Off.png", 42, 28, Off},
    {":/AMM/On.png", 42, 28, On},
    {":/AMM/Chair_off.png", 60, 25, ChairOff},
    {":/AMM/Chair_on.png", 60, 25, ChairOn},
    {":/AMM/Chair_DIS.png", 60, 25, ChairDisabled},
    {":/AMM/Solo_off.png", 60, 25, SoloOff},
    {":/AMM/Solo_on.png", 60, 25, SoloOn},
    {":/AMM/Solo_DIS.png", 60, 25, SoloDisabled},
    {":/AMM/BM-Off.png", 89, 24, BestMicOff},
    {":/AMM/BM-On.png", 89, 24, BestMicOn},
    {":/AMM/InOut_off_latched.png", 100, 30, InOutOffLatched},
    {":/AMM/InOut_off_pressed.png", 100, 30, InOutOffPressed},
    {":/AMM/InOut_on_latched.png", 100, 30, InOutOnLatched},
    {":/AMM/InOut_on_pressed.png", 100, 30, InOutOnPressed},
    {":/AMM/Fader.png", 46, 196, FaderNormal},
    {":/AMM/Fader_knob.png", 24, 16, FaderKnob},
    {":/AMM/Fader_selected.png", 46, 196, FaderSelected},
    {":/AMM/Meter_Knob.png", 20, 10, MeterKnob},
    {":/AMM/Meter-main_empty.png", 29, 165, MainMeterEmpty},
    {":/AMM/Meter-main_full.png", 29, 165, MainMeterFull},
    {":/AMM/Meter-main_bypassed.png", 29, 165, MainMeterBypassed},
    {":/AMM/Meter-Top_empty.png", 11, 61, MainMeterEmpty},
    {":/AMM/Meter-Top_full.png", 11, 61, MainMeterFull},
    {":/AMM/Speaker-On.png", 24, 24, SpeakerOn},
    {":/AMM/Speaker-Off.png", 24, 24, SpeakerOff},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures

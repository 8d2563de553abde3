/*
 * Paints the parts of the effect rack's pictures: plates, knobs, buttons, lamps, screens, levers
 * and a needle meter. A resource path is first matched to a family, which supplies the colour and
 * the short name, and for some parts the file name also decides the state, the colour or the text.
 * Each public painter opens its own QPainter on the image it is given, so no other painter may be
 * active on that image during the call. Most draw from back to front, and the order of their steps
 * decides what covers what. The meter's housing and its needle frames are separate pictures that
 * fit together through shared constants.
 */
#include "FXPainting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Pictures
{
namespace FX
{
namespace
{
// Folder, full name, short name and colour of each effect. The first entry doubles as the fallback
// for unknown paths and must stay first. Folders are compared as prefixes, so the closing slash
// matters: without it "SDRAMTest" would also catch the paths of "SDRAMTestV2".
const sFamily kFamilies[] = {
    {":/FXImages/Null/", "FX RACK", "EMPTY", QColor(70, 76, 88)},
    {":/FXIDigitalDelay/DigitalDelay/", "DIGITAL DELAY", "DELAY", QColor(40, 150, 150)},
    {":/FXIModulator/Modulator/Symph/", "SYMPHONIC", "SYMPH", QColor(130, 80, 170)},
    {":/FXIModulator/Modulator/Doubler/", "DOUBLER", "ADT", QColor(210, 120, 40)},
    {":/FXIModulator/Modulator/Chorus/", "CHORUS", "CHORUS", QColor(50, 110, 200)},
    {":/FXIModulator/Modulator/Flanger/", "FLANGER", "FLANGE", QColor(190, 60, 60)},
    {":/FXImages/SMR1/", "REVERB", "SMR", QColor(60, 90, 170)},
    {":/FXImages/SubHarmonic/", "SUB HARMONIC", "SUB", QColor(150, 40, 50)},
    {":/FXImages/GatedVerb/", "GATED VERB", "GATE", QColor(60, 150, 80)},
    {":/FXIModulator/Modulator/Phaser/", "PHASER", "PHASER", QColor(170, 60, 150)},
    {":/FXImages/FXVersion3/", "FX V3", "FX V3", QColor(110, 110, 120)},
    {":/FXISDRAMTest/SDRAMTest/", "MEMORY TEST", "SDRAM", QColor(100, 104, 112)},
    {":/FXISDRAMTest/SDRAMTestV2/", "MEMORY TEST 2", "SDRAM 2", QColor(100, 104, 112)},
    {":/FXISDRAMTest/SDRAMTestV3/", "MEMORY TEST 3", "SDRAM 3", QColor(100, 104, 112)},
    {":/FXISDRAMTest/SDRAMTestV4/", "MEMORY TEST 4", "SDRAM 4", QColor(100, 104, 112)},
    {":/FXImages/VocalShift/", "VOCAL SHIFT", "VOCAL", QColor(30, 160, 200)},
    {":/FXImages/PitchDoubler/", "PITCH DOUBLER", "PITCH", QColor(200, 160, 40)},
    {":/FXImages/DeEsser/", "DE-ESSER", "DE-ESS", QColor(200, 80, 120)},
    {":/FXImages/RotarySpeaker/", "ROTARY SPEAKER", "ROTARY", QColor(150, 100, 60)},
    {":/FXIDistTrans/TransientDesigner/", "TRANSIENT", "TRANS", QColor(210, 180, 40)},
    {":/FXIMBCompDynEQ/DynamicEQ/", "DYNAMIC EQ", "DYN EQ", QColor(40, 160, 120)},
    {":/FXIMBCompDynEQ/MultiBandCompressor/", "MULTIBAND COMP", "MBC", QColor(40, 130, 170)},
    {":/FXIDistTrans/Distortion/", "DISTORTION", "DIST", QColor(210, 80, 30)},
    {":/FXIEchoAndDelay/BucketBrigade/", "BUCKET BRIGADE", "BBD", QColor(200, 140, 50)},
    {":/FXIEchoAndDelay/BeatDelay/", "BEAT DELAY", "BEAT", QColor(120, 90, 190)},
    {":/FXIEchoAndDelay/Echo/", "ECHO", "ECHO", QColor(140, 150, 60)},
    {":/FXIDimension/Dimension/", "DIMENSION", "DIM", QColor(110, 140, 180)},
    {":/FXIModulator/Modulator/Tremolo/", "TREMOLO", "TREM", QColor(90, 150, 200)},
    {":/FXImages/GatedResonator/", "GATED RESONATOR", "G RES", QColor(90, 160, 70)},
    {":/FXImages/SpeakerMatrix/", "SPEAKER MATRIX", "SPKR", QColor(120, 120, 150)},
    {":/FXIDistTrans/Overdrive/", "OVERDRIVE", "DRIVE", QColor(220, 110, 40)},
};

// The size is cut to whole pixels and held at 6 or more, so sizes worked out from very small
// pictures stay usable: 8.9 becomes 8, and 2.4 becomes 6.
QFont Condensed(double pixels, int weight = QFont::Bold)
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(std::max(6, static_cast<int>(pixels)));
    font.setWeight(weight);
    return font;
}

// A text that fits the rectangle: its font shrinks until it does.
void FittedText(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour, double pixels,
                int flags = Qt::AlignCenter)
{
    QFont font = Condensed(pixels);
    // Measures the text as a single line and looks at the width alone. The loop ends at 6 pixels
    // whether or not the text fits by then.
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > rect.width())
    {
        font.setPixelSize(font.pixelSize() - 1);
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, flags, text);
}

// A screw head at the centre.
void Screw(QPainter& painter, const QPointF& centre, double radius)
{
    painter.setPen(QPen(QColor(20, 20, 22), 1.0));
    // The bright spot sits up and to the left of the centre, so the head looks lit from that side,
    // as the knob caps do.
    QRadialGradient head(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    head.setColorAt(0.0, QColor(190, 192, 198));
    head.setColorAt(1.0, QColor(70, 72, 78));
    painter.setBrush(head);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(40, 40, 44), 1.2));
    painter.drawLine(centre + QPointF(-radius * 0.6, 0), centre + QPointF(radius * 0.6, 0));
}

// A plate of the colour: a soft vertical gradient, fine horizontal brushing, a top highlight and a dark rim.
void Plate(QPainter& painter, const QRectF& rect, const QColor& colour, double radius)
{
    Panel(painter, rect, colour, radius);
    // The seed depends on nothing but the size (100 x 50 gives 3150), so plates of the same size
    // start their brushing from the same seed, whatever their colour.
    cNoise noise(static_cast<uint32_t>(rect.width() * 31 + rect.height()));
    // Brushes every second row and leaves the rows at the top and bottom edge free. The strokes
    // begin and end one corner radius inside the plate, so they don't run out over the rounded
    // corners.
    for (int y = static_cast<int>(rect.top()) + 2; y < rect.bottom() - 2; y += 2)
    {
        const int alpha = static_cast<int>(noise.Next() * 10);
        painter.setPen(QPen(QColor(255, 255, 255, alpha), 1.0));
        painter.drawLine(QPointF(rect.left() + radius, y + 0.5), QPointF(rect.right() - radius, y + 0.5));
    }
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                            a.blueF() * (1 - t) + b.blueF() * t, a.alphaF() * (1 - t) + b.alphaF() * t);
}

// A jack socket with its number beneath.
void Jack(QPainter& painter, const QPointF& centre, const QString& label)
{
    // Painted from the outside in, ring, sleeve and hole, as each circle covers the middle of the
    // one before. The number's box begins 10 pixels below the centre, just clear of the ring's
    // radius of 9.
    painter.setPen(QPen(QColor(10, 10, 12), 1.0));
    painter.setBrush(QColor(150, 154, 160));
    painter.drawEllipse(centre, 9, 9);
    painter.setBrush(QColor(30, 31, 34));
    painter.drawEllipse(centre, 5.5, 5.5);
    painter.setBrush(QColor(8, 8, 9));
    painter.drawEllipse(centre, 2.5, 2.5);
    FittedText(painter, QRectF(centre.x() - 14, centre.y() + 10, 28, 12), label, kLight, 10);
}
} // namespace

// Returns the first family whose folder begins the path, with upper and lower case told apart. The
// reference points into the static table, so it stays valid for the whole run.
const sFamily& FamilyOf(const QString& resource)
{
    for (const sFamily& family : kFamilies)
    {
        if (resource.startsWith(QLatin1String(family.mFolder)))
        {
            return family;
        }
    }
    // A path of no known family still gets a usable look, that of the empty rack slot.
    return kFamilies[0];
}

// Reads from a file name whether the picture shows the lit state. The ending is asked first, then
// the words for light and colour, and a word for dark overrules those. "LED_Green.png" is lit,
// "LED_Green_Off.png" is not, and "LED_Green_Up.png" is not either.
bool IsLit(const QString& file)
{
    // The expressions are static so that they are built once, not for each picture. They match
    // anywhere in the name and tell upper from lower case.
    static const QRegularExpression lit(QStringLiteral("(_ON|_On|On\\.|_on|On_|Active|Down|Running|Passed|Failed|"
                                                        "Select)"));
    static const QRegularExpression colour(QStringLiteral("(Green|Red|Blue|Yellow|Orange)"));
    static const QRegularExpression dark(QStringLiteral("(Off|OFF|_off|Grey|Gray|Blank|Finished)"));
    // A state suffix decides alone: "Button_Off_on" is the lit picture of the Off button.
    static const QRegularExpression litSuffix(QStringLiteral("_(on|On|ON)\\.png$"));
    if (file.contains(litSuffix))
    {
        return true;
    }
    // A colour word counts as light only without "Up" in the name, while the words of the first
    // expression count even with it. The dark words are tested last and win over both.
    const bool lighted = file.contains(lit) || (file.contains(colour) && !file.contains(QLatin1String("Up")));
    return lighted && !file.contains(dark);
}

QColor ColourWord(const QString& file, const QColor& fallback)
{
    // The order of this table decides, not the order in the file name: a name with both "Blue" and
    // "Red" gives red, because Red is tested earlier.
    const struct
    {
        const char* mWord;
        QColor mColour;
    } words[] = {{"Green", kGreen}, {"Red", kRed}, {"Yellow", QColor(240, 210, 40)}, {"Orange", QColor(240, 130, 30)},
                 {"Blue", kBlue}};
    for (const auto& word : words)
    {
        if (file.contains(QLatin1String(word.mWord)))
        {
            return word.mColour;
        }
    }
    // No colour word was found, so the caller's colour stands; Button passes that of the family.
    return fallback;
}

void Faceplate(QImage& image, const sFamily& family)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // Just 22 percent of the family colour goes into the dark base, enough to tell effects apart
    // while light texts stay readable.
    const QColor base = Mix(kDeep, family.mColour, 0.22);
    Plate(painter, QRectF(0, 0, w, h), base, 5);
    // A recessed field for the controls, a family band at the left and four screws.
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    painter.setBrush(QColor(0, 0, 0, 40));
    // The field starts 14.5 pixels from the sides. The screws reach to 11.5, so they stay beside
    // it.
    painter.drawRoundedRect(QRectF(14.5, 10.5, w - 29, h - 21), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(QRectF(0, 0, 6, h), family.mColour, 120, 160));
    painter.drawRoundedRect(QRectF(2, 8, 4, h - 16), 2, 2);
    // The effect's name is printed by its panel, in a corner its controls leave free.
    for (const QPointF& at : {QPointF(8, 8), QPointF(w - 8, 8), QPointF(8, h - 8), QPointF(w - 8, h - 8)})
    {
        // The screws come last because the left pair overlaps the ends of the family band and has
        // to lie on top of it.
        Screw(painter, at, 3.5);
    }
}

// The vents, sockets and texts stand at fixed places, with the sockets reaching beyond x 770, so
// this suits a picture of full rack width. The insert flag changes the tag's wording and its
// strength, nothing else.
void Rear(QImage& image, const sFamily& family, bool insert)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    Plate(painter, QRectF(0, 0, w, h), Mix(QColor(36, 38, 42), family.mColour, 0.10), 5);
    for (const QPointF& at : {QPointF(8, 8), QPointF(w - 8, 8), QPointF(8, h - 8), QPointF(w - 8, h - 8)})
    {
        Screw(painter, at, 3.5);
    }
    // Ventilation slots at the left, sockets at the right.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    // Nine slots, 14 pixels apart: the first starts at y 130 and the last at 242, ending at 247.
    for (int i = 0; i < 9; ++i)
    {
        painter.drawRoundedRect(QRectF(20, 130 + i * 14, 70, 5), 2.5, 2.5);
    }
    FittedText(painter, QRectF(600, 120, 175, 14), QStringLiteral("INPUTS"), kLight, 11);
    for (int i = 0; i < 4; ++i)
    {
        Jack(painter, QPointF(622 + i * 44, 150), QString::number(i + 1));
    }
    FittedText(painter, QRectF(600, 180, 175, 14), QStringLiteral("OUTPUTS"), kLight, 11);
    for (int i = 0; i < 8; ++i)
    {
        // Two rows of four: the remainder picks the column and i < 4 the row. The sixth output, i
        // = 5, lands at x 664, y 246.
        Jack(painter, QPointF(614 + (i % 4) * 50, i < 4 ? 210 : 246), QString::number(i + 1));
    }
    QColor tag = family.mColour.lighter(140);
    tag.setAlpha(insert ? 200 : 120);
    FittedText(painter, QRectF(20, 112, 120, 14), insert ? QStringLiteral("INSERT") : QStringLiteral("SEND / RETURN"),
               tag, 12, Qt::AlignLeft | Qt::AlignVCenter);
}

void Logo(QImage& image, const sFamily& family, const QString& file, bool on)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    // The two blends run in opposite directions. A lit logo is 65 percent family colour and 35
    // percent dark; an unlit one is 88 percent dark with 12 percent of the family.
    Plate(painter, body, on ? Mix(family.mColour, kDark, 0.35) : Mix(kDark, family.mColour, 0.12), 4);
    if (on)
    {
        painter.setPen(QPen(family.mColour.lighter(160), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), 3, 3);
    }
    // The two multiband compressors share their folder.
    QString name = QLatin1String(family.mShortName);
    // The family gives both the same short name, so the number of bands is taken from the file
    // name: "MBC" becomes "MBC 3" or "MBC 4". The test is made for any family, and "Three" wins if
    // both words occur.
    if (file.contains(QLatin1String("Three")))
    {
        name += QStringLiteral(" 3");
    }
    else if (file.contains(QLatin1String("Four")))
    {
        name += QStringLiteral(" 4");
    }
    FittedText(painter, body.adjusted(3, 2, -3, -2), name, on ? kWhite : kLight, image.height() * 0.34);
}

// Draws the plate without any number on it; the picture differs only between the plain and the
// highlighted state.
void NumberPlate(QImage& image, bool on)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    Plate(painter, body, on ? QColor(30, 90, 120) : kDeep, 4);
    if (on)
    {
        painter.setPen(QPen(kCyan, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), 3, 3);
    }
}

// Text alone on whatever the image already holds. It starts at 80 percent of the height and
// shrinks if it is too wide, so a long legend comes out smaller than a short one in a picture of
// the same size.
void Legend(QImage& image, const QString& text)
{
    QPainter painter(&image);
    Prepare(painter);
    FittedText(painter, QRectF(0, 0, image.width(), image.height()), text, kLight, image.height() * 0.8);
}

void Fade(QImage& image)
{
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, image.height());
    // Half-transparent black, from alpha 70 at the top to 140 at the bottom. It is laid over the
    // image's contents, which stay visible but darker, so a second call would darken them again.
    shade.setColorAt(0.0, QColor(0, 0, 0, 70));
    shade.setColorAt(1.0, QColor(0, 0, 0, 140));
    painter.fillRect(image.rect(), shade);
}

void Graph(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    painter.setPen(QPen(QColor(60, 64, 72), 1.0));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), QColor(18, 20, 24), 110, 110));
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    painter.setPen(QPen(QColor(255, 255, 255, 28), 1.0));
    // Counting starts at 1 and stops before the end, so no grid line falls on the border: nine
    // upright lines split the width into ten, and the five level ones below split the height into
    // six.
    for (int i = 1; i < 10; ++i)
    {
        painter.drawLine(QPointF(w * i / 10.0, 4), QPointF(w * i / 10.0, h - 4));
    }
    for (int i = 1; i < 6; ++i)
    {
        painter.drawLine(QPointF(4, h * i / 6.0), QPointF(w - 4, h * i / 6.0));
    }
}

// The filling is mostly transparent, so the box darkens what it is laid over instead of hiding it.
void Box(QImage& image, const sFamily& family)
{
    QPainter painter(&image);
    Prepare(painter);
    QColor border = family.mColour.lighter(130);
    border.setAlpha(180);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1), 4, 4);
}

void FaderCap(QImage& image, bool selected)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    const QRectF body(0.5, 0.5, w - 1.0, h - 1.0);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0.0, QColor(90, 92, 98));
    shade.setColorAt(0.5, QColor(40, 41, 44));
    shade.setColorAt(1.0, QColor(22, 22, 24));
    painter.setPen(QPen(QColor(10, 10, 10), 1.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, 3, 3);
    // Three grooves above the middle and three below, at 4, 7 and 10 pixels from it. Each is a
    // dark line with a light one right under it, which makes it look cut in. The lowest line is 11
    // pixels from the middle, so the cap must be taller than 22.
    for (int i = 1; i <= 3; ++i)
    {
        for (const double sign : {-1.0, 1.0})
        {
            const double y = h / 2 + sign * (3.0 * i + 1.0);
            painter.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
            painter.drawLine(QPointF(2, y), QPointF(w - 2, y));
            painter.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
            painter.drawLine(QPointF(2, y + 1), QPointF(w - 2, y + 1));
        }
    }
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
    painter.drawLine(QPointF(3, 1.5), QPointF(w - 3, 1.5));
    painter.setPen(Qt::NoPen);
    // Selection shows in the centre line alone, cyan instead of white; the cap itself is the same
    // in both pictures.
    painter.setBrush(selected ? kCyan : kWhite);
    painter.drawRect(QRectF(0.5, h / 2 - 1, w - 1, 2));
}

void KnobMarks(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    const double outer = std::min(image.width(), image.height()) / 2.0 - 1;
    painter.setPen(QPen(kLight, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i <= 8; ++i)
    {
        // Nine ticks, 36 degrees apart, clockwise from the top: 216 is lower left, i = 4 gives
        // 360, straight up, and i = 8 gives 504, which is 144 and lower right. The gap is at the
        // bottom.
        const double angle = (216 + i * 36) * M_PI / 180.0;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * (outer - 4), centre + direction * outer);
    }
}

// The echo's needle meter: its housing carries the face and the scale, and the meter widget lies on the face's
// window (11, 23, 106 x 47 of the housing), which its needle frames fill; the needle turns about a pivot under the
// window, at (64, 82) of the housing. The housing's lower right stays bare for the noise switch that stands there.
namespace
{
// Both points are in the housing's coordinates. MeterFace uses the pivot as it is, and NeedleFrame
// subtracts the window's corner from it. If one of these values changes, housing and frames must
// both be painted anew, or the needle misses the scale.
const QPointF kEchoPivot(64, 82);
const QPointF kEchoWindow(11, 23);
constexpr double kEchoNeedle = 56.0;
// Degrees to either side of upright, so the whole scale covers 90.
constexpr double kEchoSweep = 45.0;
} // namespace

void MeterFace(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    // The width follows the image, but the height is fixed at 79. Anything below stays as it was,
    // transparent if the image came that way.
    const QRectF housing(0.5, 0.5, image.width() - 1.0, 79);
    Panel(painter, housing, QColor(46, 44, 40), 5);
    const QRectF face(8, 6, 116, 68);
    painter.setPen(QPen(QColor(40, 36, 28), 1.0));
    painter.setBrush(Vertical(face, QColor(236, 222, 180), 105, 115));
    painter.drawRoundedRect(face, 3, 3);
    // From here on the drawing is cut to the face. The clip comes after the housing and the face's
    // border, which it would otherwise trim.
    painter.setClipRect(face);
    // The scale: black to 0, red above, its marks at -20, -3 and +3.
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven ticks, 9 degrees apart, from -45 to +45.
        const double angle = (-kEchoSweep + i * 2 * kEchoSweep / 10) * M_PI / 180.0;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        // Ticks from i = 7 on, at +18 degrees and beyond, are red. Those at 0, 5 and 10 are
        // heavier, as they are the three that carry a number.
        painter.setPen(QPen(i >= 7 ? QColor(190, 30, 20) : QColor(30, 28, 24), i % 5 == 0 ? 1.6 : 1.0));
        painter.drawLine(kEchoPivot + direction * (kEchoNeedle - 6), kEchoPivot + direction * (kEchoNeedle + 2));
    }
    const auto mark = [&painter](double degrees, const QString& text, const QColor& colour) {
        const double angle = degrees * M_PI / 180.0;
        // Labels are centred 65 pixels from the pivot, outside the ticks, which end at 58. The box
        // of the upright "-3" reaches down to y 23, exactly where the window begins, so the needle
        // frames don't cover it.
        const QPointF at = kEchoPivot + QPointF(std::sin(angle), -std::cos(angle)) * (kEchoNeedle + 9);
        FittedText(painter, QRectF(at.x() - 12, at.y() - 6, 24, 12), text, colour, 9);
    };
    mark(-kEchoSweep, QStringLiteral("-20"), QColor(30, 28, 24));
    mark(0, QStringLiteral("-3"), QColor(30, 28, 24));
    mark(kEchoSweep, QStringLiteral("+3"), QColor(190, 30, 20));
    FittedText(painter, QRectF(kEchoPivot.x() - 14, 58, 28, 12), QStringLiteral("VU"), QColor(30, 28, 24), 11);
}

void Glow(QImage& image, const sFamily& family)
{
    QPainter painter(&image);
    Prepare(painter);
    QColor lit = family.mColour.lighter(160);
    lit.setAlpha(150);
    // The glow's radius is half the width. Both stops have the same colour and only the alpha
    // falls, from 150 to 0; outside the radius the last stop holds, so the corners keep what they
    // had.
    QRadialGradient glow(QPointF(image.width() / 2.0, image.height() / 2.0), image.width() / 2.0);
    glow.setColorAt(0.0, lit);
    lit.setAlpha(0);
    glow.setColorAt(1.0, lit);
    painter.fillRect(image.rect(), glow);
}

// Builds the knob in layers: skirt, grip lines, cap, pane, ring and veil. It is sized by the
// shorter side and set at the top left, so it is centred only in a square image. With a side of 60
// the skirt is 58 wide and the cap 41.2.
void KnobBase(QImage& image, const sFamily& family, bool active, bool disabled, bool window)
{
    QPainter painter(&image);
    Prepare(painter);
    const double side = std::min(image.width(), image.height());
    const QRectF outer(1, 1, side - 2, side - 2);
    // The skirt in the family colour, a knurled dark cap, its gloss; a ring while attached to the encoder.
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    painter.setBrush(Vertical(outer, disabled ? kMid : family.mColour, 110, 170));
    painter.drawEllipse(outer);
    const QRectF cap = outer.adjusted(side * 0.14, side * 0.14, -side * 0.14, -side * 0.14);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1.0));
    // The 24 grip lines, 15 degrees apart, run from the cap's edge to a pixel inside the skirt's.
    // They are drawn before the cap, which then covers their inner ends.
    for (int i = 0; i < 24; ++i)
    {
        const double angle = i * 15 * M_PI / 180.0;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(outer.center() + direction * (cap.width() / 2), outer.center() + direction * (side / 2 - 2));
    }
    QRadialGradient body(cap.center() - QPointF(cap.width() * 0.2, cap.height() * 0.25), cap.width() * 0.8);
    body.setColorAt(0.0, disabled ? QColor(90, 90, 94) : QColor(86, 88, 94));
    body.setColorAt(1.0, QColor(18, 18, 20));
    painter.setBrush(body);
    painter.drawEllipse(cap);
    if (window)
    {
        // A pale pane for a value, inset by another 9 percent of the side: 30.4 wide for a side of
        // 60. KnobPointer's tick for this kind of knob relies on the pane starting at about 0.23
        // of the side.
        const QRectF pane = cap.adjusted(side * 0.09, side * 0.09, -side * 0.09, -side * 0.09);
        painter.setPen(QPen(QColor(0, 0, 0, 180), 1.0));
        painter.setBrush(Vertical(pane, QColor(214, 218, 214), 104, 92));
        painter.drawEllipse(pane);
    }
    if (active)
    {
        painter.setPen(QPen(kCyan, std::max(1.5, side / 24.0)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(outer.adjusted(1, 1, -1, -1));
    }
    // The veil goes on last and darkens the whole knob, including the ring if the knob is also
    // active.
    if (disabled)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 110));
        painter.drawEllipse(outer);
    }
}

// Draws the mark by itself, pointing straight up, on an image taken to be square, as only the
// width is read. The window form is tested first and so wins over the pointerless one.
void KnobPointer(QImage& image, bool pointerless, bool window)
{
    QPainter painter(&image);
    Prepare(painter);
    const double side = image.width();
    const QPointF centre(side / 2, side / 2);
    if (window)
    {
        // A tick between the window and the skirt, clear of the value.
        painter.setPen(QPen(kWhite, std::max(2.0, side / 18.0), Qt::SolidLine, Qt::RoundCap));
        // With a side of 60 the tick runs from y 4.8 to 10.2, while the pane of KnobBase starts at
        // 14.8, so even the round cap of the line stays off it.
        painter.drawLine(QPointF(side / 2, side * 0.08), QPointF(side / 2, side * 0.17));
        return;
    }
    if (pointerless)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kWhite);
        // A dot in place of the line, a quarter of the way down; its radius is 4 for a side of 60.
        painter.drawEllipse(QPointF(side / 2, side * 0.25), side / 20 + 1, side / 20 + 1);
        return;
    }
    // A wider dark stroke goes under the white one and leaves a thin outline, so the pointer
    // stands out on a light cap too. For a side of 60 the strokes are 5 and 3.3 wide.
    painter.setPen(QPen(QColor(0, 0, 0, 140), std::max(3.0, side / 12.0), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, QPointF(side / 2, side * 0.18));
    painter.setPen(QPen(kWhite, std::max(2.0, side / 18.0), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre - QPointF(0, side * 0.06), QPointF(side / 2, side * 0.19));
}

// The look is 1 for a cyan edge, 2 for the dull disabled state, and any other value for the plain
// screen. Pale chooses between a light and a dark read-out, but a disabled screen is dark in both.
void Screen(QImage& image, const sFamily& family, int look, bool pale)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    painter.setPen(QPen(look == 1 ? kCyan : QColor(0, 0, 0, 200), look == 1 ? 1.5 : 1.0));
    if (pale)
    {
        // A lit read-out for dark value texts, pale with a touch of the family's colour; unlit when disabled, where
        // the value shows grey.
        const QColor lit = Mix(QColor(200, 206, 200), family.mColour, 0.1);
        painter.setBrush(Vertical(body, look == 2 ? QColor(40, 42, 46) : lit, 110, 96));
    }
    else
    {
        painter.setBrush(Vertical(body, look == 2 ? QColor(30, 31, 34) : Mix(QColor(16, 24, 30), family.mColour, 0.12),
                                  115, 125));
    }
    painter.drawRoundedRect(body, 4, 4);
    // The gloss line follows the brightness beneath it: alpha 140 on a lit pale screen, 40 on a
    // dark one and 15 on a disabled one.
    painter.setPen(QPen(QColor(255, 255, 255, pale && look != 2 ? 140 : (look == 2 ? 15 : 40)), 1.0));
    painter.drawLine(QPointF(4, 2.5), QPointF(image.width() - 4, 2.5));
}

void Rule(QImage& image, const sFamily& family)
{
    QPainter painter(&image);
    Prepare(painter);
    // The line lies at half the height, so the picture may be taller than the line without moving
    // it off centre.
    const double y = image.height() / 2.0;
    QColor colour = family.mColour.lighter(140);
    colour.setAlpha(160);
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(QPointF(3, y), QPointF(image.width() - 3, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(4, y), 2.0, 2.0);
}

void EmptySlot(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    // A faint dashed outline and a thin shade, both nearly transparent, so the rack behind still
    // shows through.
    painter.setPen(QPen(QColor(255, 255, 255, 28), 1.0, Qt::DashLine));
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(QRectF(0.5, 0.5, image.width() - 1.0, image.height() - 1.0), 4, 4);
}

void TapPad(QImage& image, int look)
{
    QPainter painter(&image);
    Prepare(painter);
    // The inset of 1.5 leaves room for the thick edge of look 1: half of its 2.5 pixels lies
    // outside the body and still fits in the image.
    const QRectF body(1.5, 1.5, image.width() - 3.0, image.height() - 3.0);
    // The looks are numbered as in Screen: 1 has the cyan edge, 2 is greyed out, and any other is
    // plain.
    painter.setPen(QPen(look == 1 ? kCyan : QColor(0, 0, 0, 220), look == 1 ? 2.5 : 1.5));
    painter.setBrush(Vertical(body, look == 2 ? QColor(120, 122, 124) : QColor(206, 210, 204), 112, 92));
    painter.drawRoundedRect(body, 6, 6);
    painter.setPen(QPen(QColor(255, 255, 255, look == 2 ? 40 : 140), 1.0));
    painter.drawLine(QPointF(7, 3.5), QPointF(image.width() - 7, 3.5));
}

void Lamp(QImage& image, const QColor& colour, bool lit)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // The shape comes from the picture's proportions. Only a height of more than twice the width
    // makes a bar: 10 x 21 is a bar, 10 x 20 still a round lamp.
    if (h > 2 * w)
    {
        // A bar lamp.
        const QRectF body(0.5, 0.5, w - 1, h - 1);
        painter.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
        painter.setBrush(lit ? Vertical(body, colour, 140, 110) : Vertical(body, colour.darker(400), 110, 120));
        painter.drawRoundedRect(body, 2, 2);
        return;
    }
    const double side = std::min(w, h);
    // The disc is centred along the longer side. In a picture of 30 x 20 it covers x 6 to 24 and y
    // 1 to 19.
    const QRectF disc((w - side) / 2 + 1, (h - side) / 2 + 1, side - 2, side - 2);
    if (lit)
    {
        QColor halo = colour.lighter(130);
        halo.setAlpha(90);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        // The halo is a pixel larger than this rectangle and the disc below a pixel smaller, so a
        // ring of two pixels shows. The disc has the same size lit and unlit, and the lamp does
        // not seem to jump when it changes.
        painter.drawEllipse(disc.adjusted(-1, -1, 1, 1));
    }
    Disc(painter, disc.adjusted(1, 1, -1, -1), lit ? colour.lighter(120) : colour.darker(380));
}

// Takes both wording and colour from the file name, and the first match in this order counts.
// "Finished" sets a text but keeps the dark colour; a name with none of the words gives a dark,
// empty panel.
void MessageLamp(QImage& image, const QString& file)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    QColor colour = QColor(30, 32, 36);
    QString text;
    if (file.contains(QLatin1String("Passed")))
    {
        colour = kGreen.darker(130);
        text = QStringLiteral("PASSED");
    }
    else if (file.contains(QLatin1String("Failed")))
    {
        colour = kRed.darker(120);
        text = QStringLiteral("FAILED");
    }
    else if (file.contains(QLatin1String("Running")))
    {
        colour = kAmber.darker(120);
        text = QStringLiteral("RUNNING");
    }
    else if (file.contains(QLatin1String("Finished")))
    {
        text = QStringLiteral("FINISHED");
    }
    Panel(painter, body, colour, 4);
    // The finished text is recognised by its wording, so a change to that string above has to be
    // made here as well, or it turns white.
    FittedText(painter, body.adjusted(4, 2, -4, -2), text, text == QLatin1String("FINISHED") ? kMid : kWhite,
               image.height() * 0.45);
}

void Button(QImage& image, const sFamily& family, const QString& file, const QString& legend, bool pale)
{
    QPainter painter(&image);
    Prepare(painter);
    // State and colour both come from the file name. The colour shows only on a lit button; an
    // unlit one is grey, light or dark depending on pale.
    const bool lit = IsLit(file);
    const QColor colour = ColourWord(file, family.mColour);
    const QRectF body(1.5, 1.5, image.width() - 3.0, image.height() - 3.0);
    // The corner radius is 4, or a quarter of the body's shorter side if that is less. A button 12
    // pixels high has a body of 9 and gets 2.25, which keeps tiny buttons from turning into pills.
    const double radius = std::min(4.0, std::min(body.width(), body.height()) / 4.0);
    painter.setPen(QPen(QColor(0, 0, 0, 220), 1.0));
    const QColor unlit = pale ? QColor(158, 162, 164) : QColor(62, 64, 70);
    painter.setBrush(lit ? Vertical(body, colour, 130, 140) : Vertical(body, unlit, 120, 150));
    painter.drawRoundedRect(body, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, lit ? 110 : 60), 1.0));
    painter.drawLine(QPointF(body.left() + radius, body.top() + 1), QPointF(body.right() - radius, body.top() + 1));
    if (!legend.isEmpty())
    {
        // A lit button has a white legend even when pale is set; the dark ink is for the light
        // grey body only.
        const QColor ink = lit ? kWhite : (pale ? QColor(28, 30, 32) : kLight);
        FittedText(painter, body.adjusted(3, 1, -3, -1), legend, ink, body.height() * 0.42);
    }
}

void DisabledButton(QImage& image, const QString& legend)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(1.5, 1.5, image.width() - 3.0, image.height() - 3.0);
    const double radius = std::min(4.0, std::min(body.width(), body.height()) / 4.0);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1.0));
    painter.setBrush(Vertical(body, QColor(48, 50, 54), 110, 130));
    painter.drawRoundedRect(body, radius, radius);
    // The legend starts at 32 percent of the body's height, against 42 in Button, so the same word
    // may come out smaller here.
    FittedText(painter, body.adjusted(3, 1, -3, -1), legend, QColor(128, 128, 128), body.height() * 0.32);
}

// Position 0 is at the left or the top, and positions - 1 at the other end. The position must lie
// in that range, as nothing here holds the knob inside otherwise. A picture wider than high gives
// a sideways lever; a square one counts as upright.
void Lever(QImage& image, int position, int positions, const QString& legend)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    const bool horizontal = w > h;
    const QRectF body(0.5, 0.5, w - 1, h - 1);
    Panel(painter, body, QColor(44, 46, 52), 4);
    // The legend has a band of its own (along the top of a sideways lever, along the bottom of an upright one),
    // and the lever's knob travels in the rest: the knob never covers the legend, and stays inside at both ends.
    const double band = legend.isEmpty() ? 0.0 : std::max(9.0, (horizontal ? h : w) * 0.3);
    const QRectF travel = horizontal ? QRectF(2, 2 + band, w - 4, h - 4 - band) : QRectF(2, 2, w - 4, h - 4 - band);
    // A lever with a single position would divide by zero, so its knob rests in the middle.
    const double t = positions > 1 ? static_cast<double>(position) / (positions - 1) : 0.5;
    const double across = horizontal ? travel.height() : travel.width();
    const double along = horizontal ? travel.width() : travel.height();
    // The knob takes at most half of the travel's length, so it has room to move even in a nearly
    // square picture. In the 60 x 30 example it is 13.6 wide.
    const double knob = std::min(across * 0.8, along * 0.5);
    const double thickness = across * 0.3;
    // The slot is where the knob's centre may go, so it is shorter than the travel by half a knob
    // at each end. In the example it runs from x 8.8 to 51.2, and at the last position the knob's
    // edge stops at 58, the end of the travel.
    QRectF slot = horizontal ? QRectF(travel.left() + knob / 2, travel.center().y() - thickness / 2,
                                      travel.width() - knob, thickness)
                             : QRectF(travel.center().x() - thickness / 2, travel.top() + knob / 2, thickness,
                                      travel.height() - knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(8, 8, 10));
    // The groove is drawn half its thickness longer at both ends, so its round ends lie beyond the
    // outermost centres.
    painter.drawRoundedRect(slot.adjusted(horizontal ? -thickness / 2 : 0, horizontal ? 0 : -thickness / 2,
                                          horizontal ? thickness / 2 : 0, horizontal ? 0 : thickness / 2),
                            thickness / 2, thickness / 2);
    const QPointF centre = horizontal ? QPointF(slot.left() + t * slot.width(), slot.center().y())
                                      : QPointF(slot.center().x(), slot.top() + t * slot.height());
    const QRectF handle(centre.x() - knob / 2, centre.y() - knob / 2, knob, knob);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    painter.setBrush(Vertical(handle, kLight, 120, 170));
    painter.drawRoundedRect(handle, 3, 3);
    if (!legend.isEmpty())
    {
        // The text fills the band that was kept out of the travel. On an upright lever it starts
        // at h - 2 - band, exactly where the travel ends.
        const QRectF text = horizontal ? QRectF(3, 1, w - 6, band) : QRectF(1, h - 2 - band, w - 2, band);
        FittedText(painter, text, legend, kLight, band * 0.8);
    }
}

void NoteValue(QImage& image, const QString& text, bool highlighted)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlighted ? QColor(40, 120, 160) : QColor(16, 20, 26));
    painter.drawRoundedRect(body, 4, 4);
    // The highlighted value swaps its ink from cyan to white, because its background turns blue.
    FittedText(painter, body.adjusted(3, 2, -3, -2), text, highlighted ? kWhite : kCyan, image.height() * 0.5);
}

void NoteOverlay(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    painter.setPen(QPen(QColor(0, 0, 0, 220), 1.0));
    QLinearGradient glass(body.topLeft(), body.bottomLeft());
    glass.setColorAt(0.0, QColor(255, 255, 255, 50));
    // The gloss has faded out at 45 percent of the height, and the last stop holds from there
    // down, so the lower part of the note stays clear under the dark outline.
    glass.setColorAt(0.45, QColor(255, 255, 255, 0));
    painter.setBrush(glass);
    painter.drawRoundedRect(body, 4, 4);
}

void NeedleFrame(QImage& image, int frame, int frames)
{
    // Transparent but for the needle, in the coordinates of the meter widget on the housing's window.
    QPainter painter(&image);
    Prepare(painter);
    // Moves the pivot from the housing's coordinates to the widget's: (64, 82) less (11, 23) is
    // (53, 59), 12 pixels below the window's 47.
    const QPointF pivot = kEchoPivot - kEchoWindow;
    // Frames count from 0 and spread evenly from -45 to +45 degrees. Of 21 frames, number 10
    // stands upright, drawn from y 45 to y 3. With a single frame the divisor is held at 1, and
    // the needle rests at the left end.
    const double angle = (-kEchoSweep + 2 * kEchoSweep * frame / std::max(1, frames - 1)) * M_PI / 180.0;
    const QPointF direction(std::sin(angle), -std::cos(angle));
    painter.setPen(QPen(QColor(20, 18, 16), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(pivot + direction * 14, pivot + direction * kEchoNeedle);
}
} // namespace FX
} // namespace Pictures

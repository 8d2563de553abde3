// The graphics factory's meter scales: the overlay laid over a meter bar, with a 0 dB mark and, at +10, -10, -20,
// -40 and -60 dB, either plain lines or numbers. The shapes are collected in one path filled with translucent
// black at the end; its odd-even rule cuts the digits out of their label boxes and the slot out of the 0 dB mark.

#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/GraphicsFactoryPainting.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace Meters = GraphicsFactoryMeters;

namespace
{
const QColor kScaleColour(0, 0, 0, 150);
constexpr int kDigitPictureWidth = 7;
constexpr int kTwoSidedMargin = 16;

struct sScaleMark
{
    int mLevel;
    const char* mText;
    const char* mDigitPicture;
};

// The marked levels, with their numbers and the 7 x 9 digit pictures of the narrow scales.
const sScaleMark kScaleMarks[] = {
    {Meters::kGain10dB, "10", ":/Meters/Meter_Scale_10_7x9.png"},
    {-2560, "10", ":/Meters/Meter_Scale_10_7x9.png"},
    {-5120, "20", ":/Meters/Meter_Scale_20_7x9.png"},
    {-10240, "40", ":/Meters/Meter_Scale_40_7x9.png"},
    {-15360, "60", ":/Meters/Meter_Scale_60_7x9.png"},
};

bool StrictlyInside(int level, int minimum, int maximum)
{
    return level > minimum && level < maximum;
}

// Whether the numbers of a kind are written below their lines (kinds 0, 1, 9) or above them (6, 10), and from
// which width.
bool NumbersBelow(int kind)
{
    return kind == STANDARD_METER || kind == STEREO_CHANNEL_METER || kind == GREY_GRADIENT_METER;
}

int NumbersMinimumWidth(int kind)
{
    return kind == STEREO_CHANNEL_METER ? 5 : kDigitPictureWidth;
}

bool HasSingleSidedNumbers(int kind)
{
    return NumbersBelow(kind) || kind == RED_GRADIENT_METER || kind == GREY_GRADIENT_ABOVE_METER;
}

const sFontEntry& LabelFont()
{
    const sTextStyle style{SharedFontEntry(FONT_ARIAL_9_BOLD), nullptr};
    return MeasuredFontEntry(&style);
}

// A label of a single-sided scale: a translucent line and box with the number cut out of the box.
void AddLabel(QPainterPath& path, const sScaleMark& mark, int kind, int minimum, int maximum, const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    const sFontEntry& font = LabelFont();
    const QString text = QString::fromLatin1(mark.mText);
    const int x = w / 2 - QFontMetrics(*font.mFont).horizontalAdvance(text) / 2;
    if (NumbersBelow(kind))
    {
        const int y = Meters::Row(mark.mLevel, minimum, maximum, h);
        path.addRect(0, y - 1, w, 1);
        path.addRect(0, y + 1, w, font.mHeight + 2);
        path.addText(x, y + 1 + (font.mAscent + 1), *font.mFont, text);
        return;
    }
    const int y = static_cast<UWORD>(h - 1 - Meters::Up(mark.mLevel, minimum, maximum, h));
    path.addRect(0, y - (font.mHeight + 2), w, font.mHeight + 2);
    path.addText(x, y - (font.mDescent + 2), *font.mFont, text);
    path.addRect(0, y + 1, w, 1);
}

// "10" at -10 dB and "20" at -20 dB on both sides of a line between them, whatever the range.
void AddTwoSidedLabels(QPainterPath& path, int minimum, int maximum, const QSize& size)
{
    const sFontEntry& font = LabelFont();
    for (const sScaleMark& mark : {kScaleMarks[1], kScaleMarks[2]})
    {
        const int y = Meters::Row(mark.mLevel, minimum, maximum, size.height());
        const int baseline = y + (font.mHeight / 2 - font.mDescent);
        const QString text = QString::fromLatin1(mark.mText);
        path.addText(2, baseline, *font.mFont, text);
        path.addText(size.width() - 14, baseline, *font.mFont, text);
        path.addRect(kTwoSidedMargin, y, size.width() - 2 * kTwoSidedMargin, 1);
    }
}
} // namespace

QPixmap cGraphicsFactory::GetMeterScale(const QSize& size, GAIN minimum, GAIN maximum, eWidgetType kind,
                                        eGraphicsType state)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kind, Meters::Span(minimum, maximum), state};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    const bool numbers = state == SCALE_WITH_NUMBERS;
    const bool twoSided = kind == GREY_TWO_SIDED_METER || kind == RED_TWO_SIDED_METER;
    if (numbers && !twoSided && !HasSingleSidedNumbers(kind))
    {
        LOG_ERROR("cGraphicsFactory: trying to get a meter scale for an unrecognised/non meter-type widget! %d",
                  static_cast<int>(kind));
        return QPixmap();
    }
    pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (pixmap.isNull())
    {
        return Store(key, pixmap);
    }
    const int w = size.width();
    const int h = size.height();
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (maximum > 0 && minimum < 0)
    {
        // A one-pixel outline around a slot at 0 dB.
        const int y0 = Meters::Row(0, minimum, maximum, h);
        path.addRect(0, y0 - 1, w, 3);
        path.addRect(1, y0, w - 2, 1);
    }
    if (numbers && twoSided)
    {
        AddTwoSidedLabels(path, minimum, maximum, size);
    }
    else if (numbers)
    {
        if (w >= NumbersMinimumWidth(kind))
        {
            for (const sScaleMark& mark : kScaleMarks)
            {
                if (!StrictlyInside(mark.mLevel, minimum, maximum))
                {
                    continue;
                }
                if (w == kDigitPictureWidth)
                {
                    const QPixmap digits(QString::fromLatin1(mark.mDigitPicture));
                    painter.drawPixmap(0, Meters::Row(mark.mLevel, minimum, maximum, h) - digits.height() / 2,
                                       digits);
                }
                else
                {
                    AddLabel(path, mark, kind, minimum, maximum, size);
                }
            }
        }
    }
    else
    {
        for (const sScaleMark& mark : kScaleMarks)
        {
            if (StrictlyInside(mark.mLevel, minimum, maximum))
            {
                path.addRect(0, Meters::Row(mark.mLevel, minimum, maximum, h), w, 1);
            }
        }
    }
    painter.fillPath(path, kScaleColour);
    painter.end();
    return Store(key, pixmap);
}

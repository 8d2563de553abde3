// The narrow meter scales' numbers: two digits of a 3 x 7 pixel face, one column apart, light grey on a
// transparent ground, in a 7 x 9 picture whose middle row lies on the scale's mark. Each digit pixel has a
// translucent dark edge on the pixels beside it, so that the digits also read over a lit bar.

#include "Painting.h"

namespace Pictures
{
namespace
{
const QColor kDigitColour(206, 208, 212);
const QColor kEdgeColour(0, 0, 0, 170);

// Rows of three pixels, top to bottom, the left pixel in the highest bit.
struct sDigitFace
{
    char mDigit;
    unsigned char mRows[7];
};

const sDigitFace kFaces[] = {
    {'0', {0b010, 0b101, 0b101, 0b101, 0b101, 0b101, 0b010}},
    {'1', {0b010, 0b110, 0b010, 0b010, 0b010, 0b010, 0b111}},
    {'2', {0b110, 0b001, 0b001, 0b010, 0b100, 0b100, 0b111}},
    {'4', {0b101, 0b101, 0b101, 0b111, 0b001, 0b001, 0b001}},
    {'6', {0b011, 0b100, 0b100, 0b110, 0b101, 0b101, 0b010}},
};

void DrawDigit(QImage& image, char digit, int left)
{
    for (const sDigitFace& face : kFaces)
    {
        if (face.mDigit != digit)
        {
            continue;
        }
        for (int row = 0; row < 7; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                if (face.mRows[row] & (0b100 >> column))
                {
                    image.setPixelColor(left + column, 1 + row, kDigitColour);
                }
            }
        }
    }
}

// The dark edge on every clear pixel above, below, left or right of a digit pixel.
void Edge(QImage& image)
{
    const QImage digits = image.copy();
    const auto lit = [&digits](int x, int y) { return digits.rect().contains(x, y) && qAlpha(digits.pixel(x, y)) != 0; };
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            if (!lit(x, y) && (lit(x - 1, y) || lit(x + 1, y) || lit(x, y - 1) || lit(x, y + 1)))
            {
                image.setPixelColor(x, y, kEdgeColour);
            }
        }
    }
}

template <char kTens, char kUnits>
void Number(QImage& image)
{
    DrawDigit(image, kTens, 0);
    DrawDigit(image, kUnits, 4);
    Edge(image);
}
} // namespace

const sPicture kMeterDigitPictures[] = {
    {":/Meters/Meter_Scale_10_7x9.png", 7, 9, Number<'1', '0'>},
    {":/Meters/Meter_Scale_20_7x9.png", 7, 9, Number<'2', '0'>},
    {":/Meters/Meter_Scale_40_7x9.png", 7, 9, Number<'4', '0'>},
    {":/Meters/Meter_Scale_60_7x9.png", 7, 9, Number<'6', '0'>},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures

#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QColor>

// The console's colour palette: 172 colours, referred to by index. Colours 0 to 92 are opaque, 93 to 171
// translucent. Built once from the table below and never changed, so any thread may read them.
struct sPaletteEntry
{
    UBYTE mRed;
    UBYTE mGreen;
    UBYTE mBlue;
    UBYTE mAlpha;
};

constexpr int kPaletteSize = 172;
constexpr int kOpaquePaletteSize = 93;

// Indices of palette colours that the shared text styles use.
enum ePaletteColour
{
    PALETTE_BLACK = 0,
    PALETTE_WHITE = 1,
    PALETTE_SKY_BLUE = 8,        // (0, 204, 255)
    PALETTE_GREEN = 33,          // (50, 200, 50)
    PALETTE_GREY = 54,           // (128, 128, 128)
    PALETTE_MID_GREY = 65,       // (180, 180, 180)
    PALETTE_LIGHT_GREY = 73,     // (200, 200, 200)
    PALETTE_AMBER = 77,          // (225, 200, 0)
    PALETTE_PALE_GREY = 78,      // (225, 225, 225)
    PALETTE_TRANSPARENT = 93,    // (0, 0, 0, alpha 0)
};

// The palette's literal values.
extern const sPaletteEntry kPaletteEntries[kPaletteSize];

// A palette colour; an index outside the palette logs and gives colour 0.
const QColor& PaletteColour(int index);

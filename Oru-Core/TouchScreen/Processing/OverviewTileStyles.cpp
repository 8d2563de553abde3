/*
 * Maps a tile's text colour to a shared style, white for a value without a case of its own; the
 * yellow and red styles are static and borrow the white one's font.
 */
#include "Oru-Core/TouchScreen/Processing/OverviewTileStyles.h"

#include "Common/Shared/TextStyles.h"

#include <QColor>

const sTextStyle* TileTextStyle(eTileTextColour colour)
{
    static const QColor kYellow(225, 200, 0);
    static const QColor kRed(200, 50, 50);
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE);
    static const sTextStyle kYellowStyle{white->mFontEntry, &kYellow};
    static const sTextStyle kRedStyle{white->mFontEntry, &kRed};
    switch (colour)
    {
    case TILE_TEXT_YELLOW:
        return &kYellowStyle;
    case TILE_TEXT_RED:
        return &kRedStyle;
    default:
        return white;
    }
}

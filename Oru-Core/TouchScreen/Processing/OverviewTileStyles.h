#pragma once

struct sTextStyle;

// The text colours of the overview tiles, all in the one font of the tiles.
enum eTileTextColour
{
    TILE_TEXT_WHITE,  // values and "Unassigned"
    TILE_TEXT_YELLOW, // "Assigned"
    TILE_TEXT_RED,    // "Bypassed"
};

const sTextStyle* TileTextStyle(eTileTextColour colour);

#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QString>

class cChannel;
class cStereoReadyMeterContainer;
class cStyledPanel;
class QBoxLayout;
class QWidget;
struct sTextStyle;

// The text colours of the overview tiles, all in the one font of the tiles.
enum eTileTextColour
{
    TILE_TEXT_WHITE,  // values and "Unassigned"
    TILE_TEXT_YELLOW, // "Assigned"
    TILE_TEXT_RED,    // "Bypassed"
};

const sTextStyle* TileTextStyle(eTileTextColour colour);

// What the overview tiles share: the styled panel "mPanel" with its title in an outer box without margins, the
// names they build from the overview's prefix and their links from the engine's "Channel Selector".
namespace OverviewTile
{
// The panel in the tile's outer box (vertical, or horizontal when asked for).
cStyledPanel* MakeOuterPanel(QWidget* tile, bool outerHorizontal = false);
// The same, with a horizontal box inside the panel (spacing 10, the margins given) for the graphs and meters.
QBoxLayout* MakePanel(QWidget* tile, cStyledPanel** panel, int left, int top, int right, int bottom,
                      const char* innerName = "horizontalLayout", bool outerHorizontal = false);
// Style 8 with the title 32 high, centred on top.
void ShowTitle(cStyledPanel* panel, const QString& title);
// This unit's engine object prefix, and its "Channel Selector".
QByteArray EnginePrefix();
QByteArray Selector();
// A name format filled with the prefix.
QByteArray Filled(const char* format, const QString& prefix);
// The tiles' meter ballistics: an instant rise and a fall of 3 dB per update.
constexpr GAIN kInstantRise = 0x7FFF;
constexpr GAIN kFall = -768;
// The tile's stereo output meter "mOutputMeter", 11 pixels wide and at least that high, next in the panel's box.
cStereoReadyMeterContainer* AddOutputMeter(cStyledPanel* panel, QBoxLayout* box, int minimumHeight);
// The output meter on a newly shown channel: its levels dropped, stereo as the channel is.
void ShowChannelOnMeter(cStereoReadyMeterContainer* meter, const cChannel* channel);
} // namespace OverviewTile

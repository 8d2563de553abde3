/*
 * Supplies the building blocks of the overview tiles: text styles by colour, a tile's panel and
 * boxes, its output meter and the engine names its links use. MakePanel builds on MakeOuterPanel
 * and gives back both the panel and the inner box, the pair that AddOutputMeter takes to place the
 * meter. ShowChannelOnMeter then adapts that meter to a channel. Only TileTextStyle keeps state,
 * in its static colours and styles.
 */
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QColor>
#include <QHBoxLayout>
#include <QVBoxLayout>

const sTextStyle* TileTextStyle(eTileTextColour colour)
{
    static const QColor kYellow(225, 200, 0);
    static const QColor kRed(200, 50, 50);
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE);
    // Built at the first call from the white style's font, these hold the addresses of static
    // colours, so the pointers handed out stay valid for as long as the program runs.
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

namespace OverviewTile
{
cStyledPanel* MakeOuterPanel(QWidget* tile, bool outerHorizontal)
{
    // Both arms are cast to QBoxLayout* because a conditional needs one common type. Making the
    // box with the tile as parent installs it as the tile's layout, so the tile must not have one
    // yet.
    QBoxLayout* outer = outerHorizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(tile))
                                        : static_cast<QBoxLayout*>(new QVBoxLayout(tile));
    outer->setObjectName(QString::fromLatin1(outerHorizontal ? "horizontalLayout" : "verticalLayout"));
    outer->setSpacing(5);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new cStyledPanel(tile);
    panel->setObjectName(QStringLiteral("mPanel"));
    outer->addWidget(panel);
    return panel;
}

QBoxLayout* MakePanel(QWidget* tile, cStyledPanel** panel, int left, int top, int right, int bottom,
                      const char* innerName, bool outerHorizontal)
{
    *panel = MakeOuterPanel(tile, outerHorizontal);
    auto* inner = new QHBoxLayout(*panel);
    inner->setObjectName(QString::fromLatin1(innerName));
    inner->setSpacing(10);
    inner->setContentsMargins(left, top, right, bottom);
    return inner;
}

void ShowTitle(cStyledPanel* panel, const QString& title)
{
    panel->SetStyle(8);
    panel->SetTitle(title, 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
}

QByteArray EnginePrefix()
{
    return ChannelModelUnitPrefix();
}

QByteArray Selector()
{
    return EnginePrefix() + ObjectName(OBJECT_CHANNEL_SELECTOR);
}

QByteArray Filled(const char* format, const QString& prefix)
{
    // The format must hold exactly one %s: "%s Meter" with the prefix "A" gives "A Meter".
    return QString::asprintf(format, prefix.toLatin1().constData()).toLatin1();
}
} // namespace OverviewTile

cStereoReadyMeterContainer* OverviewTile::AddOutputMeter(cStyledPanel* panel, QBoxLayout* box, int minimumHeight)
{
    auto* meter = new cStereoReadyMeterContainer(panel);
    meter->setObjectName(QStringLiteral("mOutputMeter"));
    meter->setMinimumSize(11, minimumHeight);
    box->addWidget(meter);
    return meter;
}

void OverviewTile::ShowChannelOnMeter(cStereoReadyMeterContainer* meter, const cChannel* channel)
{
    // Neither pointer is checked, so both must be set.
    meter->ResetLevels();
    meter->SetStereo(channel->IsStereo());
}

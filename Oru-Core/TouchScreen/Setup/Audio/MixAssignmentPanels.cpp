/*
 * Builds the switch tiles with which a setup page routes its signal into mixes, split over two
 * panels. Rebuild is the way in: it deletes both panels, then BuildPanel walks the active mix
 * channels for each panel, and IsMain decides which of the two takes a channel. AddTile makes one
 * tile, places it in the grid and links its switch to a parameter worked out from the mixer
 * configuration. Nothing here listens for configuration changes, so the owner has to call Rebuild
 * for the first build and again after a change.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/MixAssignmentPanels.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
constexpr int kPanelPreset = 8;
constexpr UBYTE kTitleHeight = 32;
constexpr auto kAudioSettings = static_cast<eUserPermissions>(0);

bool IsMain(const cChannel* channel)
{
    const eChannelStripType type = channel->GetChannelStripType();
    return type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN;
}
} // namespace

cMixAssignmentPanels::cMixAssignmentPanels(cOruUIManagerHolder* holder, cFormBase* owner, const char* driverStem,
                                           UWORD firstParameter, int mainsHeight)
    : mHolder(holder)
    , mOwner(owner)
    , mDriverStem(driverStem)
    , mFirstParameter(firstParameter)
    , mMainsHeight(mainsHeight)
{
}

cMixAssignmentPanels::~cMixAssignmentPanels() = default;

// Pointers taken earlier from GetMixesPanel, GetMainsPanel or GetTiles dangle after this call,
// because the old panels are deleted together with their child tiles.
void cMixAssignmentPanels::Rebuild(QBoxLayout* mixes, const QString& mixesTitle, QBoxLayout* mains,
                                   const QString& mainsTitle)
{
    // Deleting a widget also takes it out of its Qt layout, so the new panel doesn't line up
    // behind the old one. On the first call the pointer is null and the delete does nothing.
    delete mMixesPanel;
    mMixesPanel = nullptr;
    delete mMainsPanel;
    mMainsPanel = nullptr;
    mMixesPanel = BuildPanel(mixes, mixesTitle, false);
    mMainsPanel = BuildPanel(mains, mainsTitle, true);
    if (mMainsPanel && mMainsHeight > 0)
    {
        mMainsPanel->setFixedHeight(mMainsHeight);
    }
}

QList<cChannelStripWithAssignmentSwitch*> cMixAssignmentPanels::GetTiles(const cStyledPanel* panel)
{
    QList<cChannelStripWithAssignmentSwitch*> tiles;
    if (!panel)
    {
        return tiles;
    }
    // The grid returns its items in the order AddTile added them, which is row by row. A panel
    // built without a channel manager gives an empty list.
    auto* grid = panel->findChild<QGridLayout*>();
    for (int i = 0; grid && i < grid->count(); ++i)
    {
        if (auto* tile = qobject_cast<cChannelStripWithAssignmentSwitch*>(grid->itemAt(i)->widget()))
        {
            tiles.append(tile);
        }
    }
    return tiles;
}

cStyledPanel* cMixAssignmentPanels::BuildPanel(QBoxLayout* layout, const QString& title, bool mains)
{
    if (!layout)
    {
        return nullptr;
    }
    auto* panel = new cStyledPanel(mOwner);
    layout->addWidget(panel, 2);
    panel->SetStyle(kPanelPreset);
    panel->SetTitle(title, kTitleHeight, cStyledPanel::TITLE_LEFT, Qt::AlignHCenter);

    // The grid between stretches on all four sides, so that it sits in the middle of the panel with its rows
    // together.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(30, 10, 10, 10);
    row->addStretch();
    auto* column = new QVBoxLayout;
    column->addStretch();
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(5);
    column->addLayout(grid);
    column->addStretch();
    row->addLayout(column);
    row->addStretch();

    cChannelManager* channels = mHolder ? mHolder->GetChannelManager() : nullptr;
    if (!channels)
    {
        return panel;
    }
    // Counts accepted channels only, so the grid has no gaps: with a main followed by two other
    // mixes, the "Mixes" panel gives those two index 0 and 1.
    int kept = 0;
    for (cChannel* channel : channels->GetActiveMixChannels())
    {
        if (IsMain(channel) == mains)
        {
            AddTile(panel, grid, kept++, channel);
        }
    }
    panel->show();
    return panel;
}

void cMixAssignmentPanels::AddTile(cStyledPanel* panel, QGridLayout* grid, int index, cChannel* channel)
{
    auto* tile = new cChannelStripWithAssignmentSwitch(channel, true, panel);
    cSwitchWidget* assign = tile->GetSwitch();
    assign->SetStyle(ROUNDED_GREEN_STYLE);
    assign->setFixedSize(40, 30);
    // With eight columns, index 10 lands in row 1, column 2.
    grid->addWidget(tile, index / kColumns, index % kColumns, Qt::AlignCenter);

    const QByteArray driver = mDriverStem + ' ' + QByteArray(channel->GetChannelTypeShortName()) + ' ' +
                              QByteArray::number(channel->GetNumber());
    tile->CreateSwitchWidgetDriver(driver.constData());
    const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
    const UBYTE mixChannel = configuration.GetNumberOfMixChannel(channel->GetChannelStripType(), channel->GetNumber());
    // The tile stays in the grid without a link, since adding the invalid marker to the first
    // parameter would address an unrelated parameter.
    if (mixChannel == sMixerConfigurationSettings::kInvalidMixChannel)
    {
        LOG_ERROR("%s has no mix channel in the mixer configuration", driver.constData());
    }
    else if (cSwitchControlDriverWrapper* binding = tile->GetSwitchDriver())
    {
        // By hand: a tile per mix channel the configuration has, its parameter counted from that mix channel.
        const QByteArray mapper = UnitObjectPrefix() + ObjectNameFormat(OBJECT_CHANNEL_MAPPER);
        // With a first parameter of 100 and mix channel 5, the switch is bound to parameter 105.
        binding->Link(mapper.constData(), static_cast<UWORD>(mFirstParameter + mixChannel), 0, 1);
    }
    // Also reached after the error above, so an unlinked tile is covered like a linked one.
    new cPermissionBlockingWidget(tile, mOwner, kAudioSettings);
}

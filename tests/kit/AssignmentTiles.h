#pragma once

// The assignment tiles of a setup page that routes one signal into mixes, checked against the engine's patch bay:
// each tile's driver name and grid place, and a touch on each switch that assigns the signal to the tile's mix
// channel (and its pair, for a stereo mix) and to no other, then takes it away again.

#include <gtest/gtest.h>

#include "Common/Audio/Routing/ChannelMapper.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "kit/Touches.h"

#include <QGridLayout>

#include <functional>

// A tile as the test expects it: its driver's name, its place in its panel's grid and its mix channel, counted
// by hand from the test's mixer configuration (a stereo mix takes two mix channels and has its tile on the first).
struct sExpectedTile
{
    const char* mDriver;
    int mRow;
    int mColumn;
    UBYTE mMixChannel;
    bool mStereo = false;
};

typedef std::function<bool(UBYTE mixChannel)> tAssigned;
typedef std::function<bool(const std::function<bool()>&)> tSettleUntil;

template <size_t kCount>
void ExpectAssignmentTiles(const cStyledPanel* panel, const QList<cChannelStripWithAssignmentSwitch*>& tiles,
                           const sExpectedTile (&expected)[kCount], const tAssigned& assigned,
                           const tSettleUntil& settleUntil)
{
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(tiles.size(), static_cast<int>(kCount));
    auto* grid = panel->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    for (size_t i = 0; i < kCount; ++i)
    {
        const sExpectedTile& tile = expected[i];
        SCOPED_TRACE(tile.mDriver);
        cChannelStripWithAssignmentSwitch* strip = tiles[static_cast<int>(i)];
        ASSERT_NE(strip->GetSwitchDriver(), nullptr);
        EXPECT_NE(GetRegistryRouter()->FindObject(tile.mDriver), nullptr);
        int row = -1;
        int column = -1;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(grid->indexOf(strip), &row, &column, &rows, &columns);
        EXPECT_EQ(row, tile.mRow);
        EXPECT_EQ(column, tile.mColumn);

        Touches::Tap(strip->GetSwitch());
        ASSERT_TRUE(settleUntil([&] { return assigned(tile.mMixChannel); }));
        for (UBYTE m = 0; m < cChannelMapper::kMixChannels; ++m)
        {
            const bool fed = m == tile.mMixChannel || (tile.mStereo && m == tile.mMixChannel + 1);
            EXPECT_EQ(assigned(m), fed) << int(m);
        }
        Touches::Tap(strip->GetSwitch());
        ASSERT_TRUE(settleUntil([&] { return !assigned(tile.mMixChannel) && !assigned(tile.mMixChannel + 1); }));
    }
}

#pragma once

// The whole console for a setup page that routes one signal into mixes (the signal generator, talkback): its
// assignment tiles checked against the engine's patch bay (each tile's driver name and grid place, and a touch on
// each switch that assigns the signal to the tile's mix channel, and its pair for a stereo mix, and to no other,
// then takes it away again), the mixer configuration changed through discovery, and a user logged in without the
// "Audio Settings" permission.

#include <gtest/gtest.h>

#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/TestMixerConfiguration.h"
#include "kit/Touches.h"

#include <QGridLayout>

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

class cAssignmentPageFixture : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mMapper = dynamic_cast<cChannelMapper*>(Router()->FindObject("Channel Mapper"));
        ASSERT_NE(mMapper, nullptr);
    }

    // Five mono groups, two stereo groups, two mono auxes, a stereo aux, left-right-mono mains, a mono matrix and
    // a stereo matrix: the twenty mix channels (groups, auxes, mains, mono matrices, stereo matrices).
    static sMixerConfigurationSettings Busy() { return TestMixerConfiguration(5, 2, 0, 0, 2, 1, MAIN_MIX_LR_M, 1, 1); }

    void Configure(const sMixerConfigurationSettings& configuration)
    {
        cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject()->SendMixerConfiguration(configuration);
        ASSERT_TRUE(SettleUntil([&] {
            return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject()->GetMixerConfiguration() == configuration;
        }));
        Settle();
    }

    // Whether the page's signal is assigned to the mix channel in the patch bay.
    virtual bool Assigned(UBYTE mixChannel) const = 0;

    template <size_t kCount>
    void ExpectTiles(const cStyledPanel* panel, const QList<cChannelStripWithAssignmentSwitch*>& tiles,
                     const sExpectedTile (&expected)[kCount])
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
            EXPECT_NE(Router()->FindObject(tile.mDriver), nullptr);
            int row = -1;
            int column = -1;
            int rows = 0;
            int columns = 0;
            grid->getItemPosition(grid->indexOf(strip), &row, &column, &rows, &columns);
            EXPECT_EQ(row, tile.mRow);
            EXPECT_EQ(column, tile.mColumn);

            Touches::Tap(strip->GetSwitch());
            ASSERT_TRUE(SettleUntil([&] { return Assigned(tile.mMixChannel); }));
            for (UBYTE m = 0; m < cChannelMapper::kMixChannels; ++m)
            {
                const bool fed = m == tile.mMixChannel || (tile.mStereo && m == tile.mMixChannel + 1);
                EXPECT_EQ(Assigned(m), fed) << int(m);
            }
            Touches::Tap(strip->GetSwitch());
            ASSERT_TRUE(SettleUntil([&] { return !Assigned(tile.mMixChannel) && !Assigned(tile.mMixChannel + 1); }));
        }
    }

    // For each tile, whether its permission blocker covers it.
    static QList<bool> Covered(const QList<cChannelStripWithAssignmentSwitch*>& tiles)
    {
        QList<bool> states;
        for (cChannelStripWithAssignmentSwitch* tile : tiles)
        {
            auto* blocker = tile->findChild<cPermissionBlockingWidget*>();
            states.append(blocker && blocker->IsBlockingActive());
        }
        return states;
    }

    // Logs in user 4, active and with every permission but "Audio Settings".
    void LogInWithoutAudioSettings()
    {
        cUIUserProfileManager* profiles = mHolder->GetUserProfileManager();
        cUserProfile profile = profiles->GetUserProfile(4);
        profile.SetActive(true);
        profile.SetPermission(false, static_cast<eUserPermissions>(0));
        profiles->SetUserProfile(4, profile);
        ASSERT_TRUE(profiles->LoginUser(4, profile.GetPasswordCheckValue(), nullptr));
        Settle(4);
    }

    cChannelMapper* mMapper = nullptr;
};

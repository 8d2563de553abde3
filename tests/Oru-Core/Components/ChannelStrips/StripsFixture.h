#pragma once

#include "../../Channels/ChannelModelFixture.h"
#include "../ComponentsTestSupport.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "kit/StripKey.h"

#include <QApplication>

// The channel model on the patch bay of the simulated board (mixer configuration of the patch-bay fixture: 2 + 2
// groups, 2 + 2 auxes, 2 mono and 1 stereo FX send, L R) with the tiles finding their channels in it.
class cStripsFixture : public cChannelModelFixture
{
protected:
    void StartStrips()
    {
        StartModel();
        cComponentManagers::SetChannelManager(mChannels.get());
    }
    void TearDown() override
    {
        cComponentManagers::SetChannelManager(nullptr);
        cChannelModelFixture::TearDown();
    }
};

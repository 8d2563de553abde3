#pragma once

#include "../../Channels/ChannelModelFixture.h"
#include "../ComponentsTestSupport.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

#include <memory>

// The channel model on the simulated board's patch bay with the console's socket set on its points: what the socket
// tiles and their group panels show.
class cSocketWidgetsFixture : public cChannelModelFixture
{
protected:
    void SetUp() override
    {
        cChannelModelFixture::SetUp();
        StartModel();
        cComponentManagers::SetChannelManager(mChannels.get());
        mSockets = std::make_unique<cSocketManager>(mPoints.get());
    }
    void TearDown() override
    {
        mSockets.reset();
        cComponentManagers::SetChannelManager(nullptr);
        cChannelModelFixture::TearDown();
    }
    cSocket* At(eSocketLocation location, bool input, int index) const
    {
        return mSockets->GetSockets(location, input).at(index);
    }
    // Feeds an output socket from a send point, as the patching page's tasks do.
    void Feed(cSocket* output, eAudioSourceType type, UBYTE number)
    {
        QList<sASRPMTask> tasks{output->CreateAssignTask(mPoints->GetSendPoint(type, number))};
        mPoints->PerformTasks(tasks);
        Settle();
    }

    std::unique_ptr<cSocketManager> mSockets;
};

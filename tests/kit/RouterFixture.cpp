#include "kit/RouterFixture.h"

#include "KivNet/Core/SystemBuilder.h"

void cRouterFixture::SetUp()
{
    CreateRegistry();
}

void cRouterFixture::TearDown()
{
    Drain();
    DestroyRegistry();
}

void cRouterFixture::Drain(int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        if (!Router()->DispatchOneMessage())
        {
            return;
        }
    }
    ADD_FAILURE() << "message buffer did not drain";
}

void cRouterFixture::Tick()
{
    cKivNetMessage tick;
    tick.mConnectionId = 0;
    tick.mDestination = 0;
    tick.mSource = 0xFFFF;
    tick.mMethod = M_REG_TICK;
    tick.SetLength(0);
    PostNetMessage(&tick);
    Drain();
}

void cRouterFixture::LinkAll(int tickLimit)
{
    Drain();
    for (int i = 0; i < tickLimit && GetSystemBuilder()->IsLinking(); ++i)
    {
        Tick();
    }
    EXPECT_FALSE(GetSystemBuilder()->IsLinking()) << "links still pending";
}

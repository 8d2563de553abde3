#include "kit/RouterFixture.h"

#include "KivNet/Core/SystemBuilder.h"
#include "kit/MessagePump.h"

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
    if (!DrainMessages(limit))
    {
        ADD_FAILURE() << "message buffer did not drain";
    }
}

void cRouterFixture::Tick()
{
    PostActionTick();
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

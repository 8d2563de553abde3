#pragma once

// Fixtures for screen pieces against the whole engine on the simulated board: the engine's rounds of linking,
// posted events and ticks until a change has gone both ways, and what an engine object last said of a method.
// Header only: tests that include it link CommonAudioCore and OruComponents.

#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/EngineRootFixture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <memory>
#include <string>
#include <vector>

class cLinkedEngineFixture : public cEngineRootFixture
{
protected:
    // Links what is waiting and lets the posted events and the engine's ticks run, a few rounds.
    void Settle()
    {
        LinkAll(200);
        for (int i = 0; i < 3; ++i)
        {
            RunPostedEvents();
            Tick();
        }
        RunPostedEvents();
    }

    // The bytes of the last report of a method of an engine object to a new listener (empty without one).
    std::vector<UBYTE> Heard(const std::string& object, UWORD method)
    {
        cRecordingListener probe("Probe", 0x100);
        probe.ListenTo(Object(object), method, true);
        Drain();
        const auto got = probe.WithMethod(method);
        return got.empty() ? std::vector<UBYTE>{} : MessageBytes(got.back());
    }
};

// The engine built and linked, an external controller present, and a "Screen" listener that sends as the screen.
class cScreenEngineFixture : public cLinkedEngineFixture
{
protected:
    void SetUp() override
    {
        cLinkedEngineFixture::SetUp();
        cComponentManagers::SetExternalControllerQuery([] { return true; });
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mScreen = std::make_unique<cRecordingListener>("Screen", 64);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mScreen.reset();
        }
        cComponentManagers::SetExternalControllerQuery({});
        cLinkedEngineFixture::TearDown();
    }

    // A method of an engine object set from the screen, delivered.
    void Send(const std::string& object, UWORD method, std::vector<UBYTE> bytes)
    {
        mScreen->Send(Object(object).GetHandle(), method, bytes);
        Drain();
        RunPostedEvents();
    }

    std::unique_ptr<cRecordingListener> mScreen;
};

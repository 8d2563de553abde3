#pragma once

// An effect panel's graph on the whole console in this process (the shell fixture). The graph's meter objects are
// network objects, so the fixture destroys the graph under the registry lock, before the console goes. Header
// only: tests that include it link OruFirmware.

#include "KivNet/Core/RegistryRouter.h"
#include "kit/ShellFixture.h"

#include <memory>

template <class tGraph>
class cShellGraphFixture : public cShellFixture
{
protected:
    void TearDown() override
    {
        DestroyGraph();
        cShellFixture::TearDown();
    }

    void DestroyGraph()
    {
        cRegistryLocker lock;
        mGraph.reset();
    }

    std::unique_ptr<tGraph> mGraph;
};

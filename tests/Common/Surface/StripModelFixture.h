#pragma once

#include "Common/Surface/BankSwitcherManager.h"
#include "KivNet/Core/NetObject.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <memory>
#include <vector>

// The surface's strip model alone: the bank switcher manager of the compact console with its strips and banks
// (no board objects, no engine), and a peer that sends to them and reads their replies.
class cStripModelFixture : public cSurfaceBoardsFixture
{
protected:
    void Make(const sInputConfigurationSettings& inputs = sInputConfigurationSettings(),
              const sMixerConfigurationSettings& mixer = sMixerConfigurationSettings())
    {
        mManager = std::make_unique<cBankSwitcherManager>(&mCompact, nullptr, std::vector<cOruDisplayADriver*>(),
                                                          mMemory.get(), "", mixer, inputs);
        mManager->Start();
        mPeer = std::make_unique<cRecordingListener>("Peer", 32);
        // Without the surface's objects and the engine the links find nobody; a few ticks let them be tried.
        for (int i = 0; i < 5; ++i)
        {
            Tick();
        }
    }
    void TearDown() override
    {
        mPeer.reset();
        mManager.reset();
        cSurfaceBoardsFixture::TearDown();
    }
    // Sends to an object and gives the data of its last reply with that method (empty when none came).
    std::vector<UBYTE> Reply(const cNetObject* to, UWORD method, const std::vector<UBYTE>& data, UWORD replyMethod)
    {
        mPeer->Clear();
        mPeer->Send(to->GetHandle(), method, data);
        Drain();
        std::vector<UBYTE> bytes;
        const auto replies = mPeer->WithMethod(replyMethod);
        if (!replies.empty())
        {
            for (UWORD i = 0; i < replies.back().GetLength(); ++i)
            {
                bytes.push_back(replies.back().GetUBYTE(i));
            }
        }
        return bytes;
    }

    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cRecordingListener> mPeer;
};

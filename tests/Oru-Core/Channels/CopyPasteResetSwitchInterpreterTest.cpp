#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"

#include "KivNet/Core/SystemBuilder.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <memory>

namespace
{
// The interpreter between stand-ins of the switches, the channel selector, a bank switcher, the bank switcher
// manager and the copy, paste and reset manager (all one recording listener each).
class CopyPasteResetSwitchInterpreterTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        for (const char* name : {"Control Surface Copy Switch", "Control Surface Paste Switch",
                                 "Control Surface Reset Switch", "Channel Selector", "Bank Switcher Left",
                                 "Bank Switcher Manager", cCopyPasteResetSwitchInterpreter::kManagerName})
        {
            mPeers.push_back(std::make_unique<cRecordingListener>(name, 0x1100));
        }
        mInterpreter = std::make_unique<cCopyPasteResetSwitchInterpreter>(std::vector<std::string>{"Bank Switcher Left"});
        AddParameterLink(cCopyPasteResetSwitchInterpreter::kObjectName, 0x101C, "Bank Switcher Manager", 0x101C, false,
                         false, false);
        LinkAll();
        Drain();
    }
    void TearDown() override
    {
        mInterpreter.reset();
        mPeers.clear();
        cRouterFixture::TearDown();
    }
    cRecordingListener* Peer(int index) { return mPeers[static_cast<size_t>(index)].get(); }
    cRecordingListener* Manager() { return Peer(6); }

    // Sends a value as the peer would when its parameter changes.
    void Post(int peer, UWORD method, const std::vector<UBYTE>& data)
    {
        Peer(peer)->Send(mInterpreter->GetHandle(), method, data);
        Drain();
    }
    std::vector<std::vector<UBYTE>> Requests(UWORD method)
    {
        std::vector<std::vector<UBYTE>> requests;
        for (const cKivNetMessage& message : Manager()->WithMethod(method))
        {
            std::vector<UBYTE> bytes;
            for (UWORD i = 0; i < message.GetLength(); ++i)
            {
                bytes.push_back(message.GetUBYTE(i));
            }
            requests.push_back(bytes);
        }
        return requests;
    }

    std::vector<std::unique_ptr<cRecordingListener>> mPeers;
    std::unique_ptr<cCopyPasteResetSwitchInterpreter> mInterpreter;
};
} // namespace

TEST_F(CopyPasteResetSwitchInterpreterTest, OneModeAtATime)
{
    Post(0, 0x1003, {1});
    EXPECT_EQ(mInterpreter->GetMode(), cCopyPasteResetSwitchInterpreter::MODE_COPY);
    Post(1, 0x1004, {1}); // Paste while copying: ignored
    EXPECT_EQ(mInterpreter->GetMode(), cCopyPasteResetSwitchInterpreter::MODE_COPY);
    Post(0, 0x1003, {0});
    EXPECT_EQ(mInterpreter->GetMode(), cCopyPasteResetSwitchInterpreter::MODE_NONE);
    const std::vector<cKivNetMessage> modes = Peer(5)->WithMethod(0x101C);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].GetUBYTE(0), 1);
    EXPECT_EQ(modes[1].GetUBYTE(0), 0);
}

TEST_F(CopyPasteResetSwitchInterpreterTest, SwitchesInAModeBecomeRequests)
{
    Post(5, 0x101B, {1, 4}); // input channel 5 selected
    Post(3, 0x100A, {1});    // gate select switch in mode 0: nothing
    EXPECT_TRUE(Requests(0x1000).empty());
    Post(0, 0x1003, {1});
    Post(3, 0x100A, {1});
    Post(3, 0x100A, {0}); // released: nothing
    EXPECT_EQ(Requests(0x1000), (std::vector<std::vector<UBYTE>>{{7, 1, 4}}));
    Post(4, 0x1019, {2, 1}); // a strip's select on a bank: target Channel for that strip
    Post(4, 0x101A, {5, 0}); // a mix switch: Mix Assignments
    EXPECT_EQ(Requests(0x1000), (std::vector<std::vector<UBYTE>>{{7, 1, 4}, {1, 2, 1}, {2, 5, 0}}));
    Post(0, 0x1003, {0});

    Post(2, 0x1005, {1});
    Post(3, 0x1013, {1}); // the PEQ switch of FX return 2's panel
    EXPECT_EQ(Requests(0x1002), (std::vector<std::vector<UBYTE>>{{9, 12, 2}}));
    // A truncated selection is refused whole.
    Post(5, 0x101B, {3});
    EXPECT_EQ(mInterpreter->GetSelectedChannel().mType, STRIP_INPUT);
}

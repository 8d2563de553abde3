#include "Common/Surface/PreAmpOptionDiscovery.h"
#include "kit/BytesObject.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The discovery against a stand-in of the unit's pre-amp option manager, with a listener of its options.
class PreAmpOptionDiscoveryTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mManager = std::make_unique<cBytesObject>("PreAmp Option Manager", cPreAmpOptionDiscovery::kInputs);
        mManager->PresetBytes(0x1002, {0});
        mDiscovery = std::make_unique<cPreAmpOptionDiscovery>("", [this](UBYTE input) { mChanged.push_back(input); });
        mPeer = std::make_unique<cRecordingListener>("Peer", cPreAmpOptionDiscovery::kInputs);
        LinkAll();
        Drain();
    }
    void TearDown() override
    {
        mPeer.reset();
        mDiscovery.reset();
        mManager.reset();
        cRouterFixture::TearDown();
    }
    std::vector<std::vector<UBYTE>> Heard(UWORD method) const
    {
        std::vector<std::vector<UBYTE>> heard;
        for (const cKivNetMessage& message : mPeer->WithMethod(method))
        {
            heard.push_back(MessageBytes(message));
        }
        return heard;
    }

    std::unique_ptr<cBytesObject> mManager;
    std::unique_ptr<cPreAmpOptionDiscovery> mDiscovery;
    std::unique_ptr<cRecordingListener> mPeer;
    std::vector<UBYTE> mChanged;
};
} // namespace

// Every option is 1 until the manager answers; what it answers is taken, and the owner hears of a change only.
TEST_F(PreAmpOptionDiscoveryTest, TheManagersAnswersAreTakenAndOnlyChangesAreTold)
{
    EXPECT_EQ(mDiscovery->GetPreAmpOption(2), 0);
    EXPECT_EQ(mDiscovery->GetPreAmpOption(3), 1);
    EXPECT_EQ(mDiscovery->GetPreAmpOption(47), 1);
    EXPECT_EQ(mDiscovery->GetPreAmpOption(48), 0);
    EXPECT_EQ(mChanged, std::vector<UBYTE>{2});
}

// A new listener asking for an option at once is not answered; every option received is passed on to the
// listeners as it came, changed or not; a short one is logged and goes nowhere, and a method beyond the inputs
// is unknown.
TEST_F(PreAmpOptionDiscoveryTest, OptionsArePassedOnAsTheyCame)
{
    for (UWORD input = 0; input < cPreAmpOptionDiscovery::kInputs; ++input)
    {
        mPeer->ListenTo(*mDiscovery, static_cast<UWORD>(0x1000 + input), true);
    }
    Drain();
    for (const cKivNetMessage& message : mPeer->Messages())
    {
        EXPECT_LT(message.mMethod, 0x1000) << std::hex << message.mMethod;
    }
    EXPECT_EQ(mDiscovery->DescribeParameter(0x1000 + 47), &cPreAmpOptionDiscovery::kOption);
    EXPECT_EQ(mDiscovery->DescribeParameter(0x1000 + 48), nullptr);
    mChanged.clear();
    cRecordingListener stranger("Stranger");

    struct sCase
    {
        UWORD mMethod;
        std::vector<UBYTE> mBytes;
        UBYTE mOption;
        std::vector<UBYTE> mChanged;
        bool mPassedOn;
        const char* mLogged;
    };
    const sCase cases[] = {
        {0x1005, {0, 7}, 0, {5}, true, nullptr},
        {0x1005, {0}, 0, {}, true, nullptr},
        {0x1005, {3}, 1, {5}, true, "Bad conversion to boolean"},
        {0x1005, {}, 1, {}, false, "Message too short"},
        {0x1030, {0}, 1, {}, false, "Unknown Method"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mMethod << " " << c.mBytes.size());
        mPeer->Clear();
        mChanged.clear();
        cLogCapture log;
        stranger.Send(mDiscovery->GetHandle(), c.mMethod, c.mBytes);
        Drain();
        EXPECT_EQ(mDiscovery->GetPreAmpOption(5), c.mOption);
        EXPECT_EQ(mChanged, c.mChanged);
        const auto heard = Heard(c.mMethod);
        EXPECT_EQ(heard, c.mPassedOn ? std::vector<std::vector<UBYTE>>{c.mBytes} : std::vector<std::vector<UBYTE>>{});
        EXPECT_EQ(log.Size(), c.mLogged ? 1u : 0u);
        if (c.mLogged)
        {
            EXPECT_TRUE(log.Contains(c.mLogged));
        }
    }
}

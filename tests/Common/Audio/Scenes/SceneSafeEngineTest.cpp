/*
 * Sends messages to two scene-safe managers and one real input channel, to show that a flag held
 * by a manager decides whether a recall reaches the channel's compressor. The panel posts a status
 * or a parameter to a manager, the manager hands the record to the receiver, and the receiver
 * passes it to the channel. A recall message is then ignored or applied, which the tests read back
 * as the compressor's own status. Posted messages take effect when the queue is drained, so checks
 * follow a Drain.
 */
#include "SceneSafeFixture.h"

#include "Common/Audio/Channels/InputChannel.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Shared/FileLocations.h"
#include "kit/EngineFixture.h"
#include "kit/MessageBytes.h"

#include <QBuffer>
#include <QFile>

namespace
{
constexpr UBYTE kChannel = 9; // "Compressor, Input Channel 10"

// The device manager's part as far as one input channel goes: its records reach the channel's blocks.
class cInputChannelReceiver : public cRecordingSafeReceiver
{
public:
    explicit cInputChannelReceiver(cInputChannel& channel)
        : mChannel(channel)
    {
    }
    // Replaces the recording of the base class, so input scene safes do not appear in mCalls.
    // Records of other input channels are ignored.
    void InputSceneSafeChanged(UBYTE n, const sInputSafeRecord& record) override
    {
        if (n == mChannel.GetChannelNumber())
        {
            mChannel.SetSceneSafes(record.mFlags);
        }
    }
    void InputRecallFilterChanged(UBYTE n, const sInputSafeRecord& record) override
    {
        if (n == mChannel.GetChannelNumber())
        {
            mChannel.SetRecallFilters(record.mFlags);
        }
    }

private:
    cInputChannel& mChannel;
};

class SceneSafeEngineTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mPanel = std::make_unique<cRecordingListener>("Panel", 16);
        mChannel = std::make_unique<cInputChannel>(kChannel, mSRAM.get());
        mReceiver = std::make_unique<cInputChannelReceiver>(*mChannel);
        mSafes = std::make_unique<cSceneSafeManager>(ObjectName(OBJECT_SCENE_SAFE_MANAGER), mSRAM.get(), true, false,
                                                     false, &mConfiguration);
        // The two flags after the image choose the role: true, false made the safes manager above,
        // and false, true makes a recall filter manager. Both report to one receiver, which tells
        // them apart by the method called.
        mFilters = std::make_unique<cSceneSafeManager>(ObjectName(OBJECT_RECALL_FILTER_MANAGER), mSRAM.get(), false,
                                                       true, false, &mConfiguration);
        mSafes->SetEngineReceiver(mReceiver.get());
        mFilters->SetEngineReceiver(mReceiver.get());
        Drain();
    }
    void TearDown() override
    {
        // The managers were given a pointer to the receiver, and the receiver refers to the
        // channel, so the managers go before the channel.
        mFilters.reset();
        mSafes.reset();
        mChannel.reset();
        mPanel.reset();
        cEngineFixture::TearDown();
    }

    cNetObject& Compressor() const { return *mChannel->GetCompressor()->GetCompressor(); }
    void Send(const cNetObject& object, UWORD method, const std::vector<UBYTE>& data)
    {
        mPanel->Send(object.GetHandle(), method, data);
        Drain();
    }
    std::vector<UBYTE> CompressorStatus()
    {
        // Earlier replies are dropped, so the one reply expected below is the answer to this
        // request.
        mPanel->Clear();
        Send(Compressor(), M_ALL_GET_CURRENT_STORE, {});
        const std::vector<cKivNetMessage> replies = mPanel->WithMethod(M_REPLY_OK);
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? std::vector<UBYTE>() : MessageBytes(replies.back());
    }
    // A compressor status with its threshold (bytes 7 and 8) at -20 dB.
    std::vector<UBYTE> ThresholdDown(std::vector<UBYTE> status) const
    {
        // 0xEC as a signed byte is -20, and the zero low byte adds no fraction.
        status[7] = 0xEC;
        status[8] = 0x00;
        return status;
    }
    // A version 8 status of a safes or filter manager with one input flag set: inputs at 10, 13 bytes each, in
    // the order Trim, HPF, Ins Attr, PEQ, Dynamics, ...
    static std::vector<UBYTE> InputDynamicsStatus(UBYTE channel)
    {
        std::vector<UBYTE> status(1240, 0);
        status[0] = 8;
        // For channel 9 this is byte 10 + 117 + 4 = 131. The 1240 bytes are the 10 before the
        // inputs and 1230 flags.
        status[10 + 13 * channel + 4] = 1;
        return status;
    }

    sMixerConfigurationSettings mConfiguration;
    std::unique_ptr<cRecordingListener> mPanel;
    std::unique_ptr<cInputChannel> mChannel;
    std::unique_ptr<cInputChannelReceiver> mReceiver;
    std::unique_ptr<cSceneSafeManager> mSafes;
    std::unique_ptr<cSceneSafeManager> mFilters;
};

TEST_F(SceneSafeEngineTest, ADynamicsSafeFromAStatusKeepsTheCompressorOutOfARecall)
{
    const std::vector<UBYTE> before = CompressorStatus();
    const std::vector<UBYTE> lowered = ThresholdDown(before);

    Send(*mSafes, M_ALL_SET_CURRENT_STORE, InputDynamicsStatus(kChannel));
    Send(Compressor(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, lowered);
    EXPECT_EQ(CompressorStatus(), before) << "a recall from a scene is ignored while safe";
    Send(Compressor(), M_ALL_SET_CURRENT_STORE, lowered);
    EXPECT_EQ(CompressorStatus(), lowered) << "a set status always applies";

    // Without the safe the recall applies.
    Send(*mSafes, PARAMETER_BASE + kChannel, {0});
    Send(Compressor(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, before);
    EXPECT_EQ(CompressorStatus(), before);
}

TEST_F(SceneSafeEngineTest, AFilterFileReadBeforeARecallIsInForceForIt)
{
    const std::vector<UBYTE> before = CompressorStatus();
    // The temporary vector lives until the end of this statement, and QByteArray copies the bytes
    // out of it.
    const QByteArray filter(reinterpret_cast<const char*>(InputDynamicsStatus(kChannel).data()), 1240);
    ASSERT_TRUE(cSceneFiles::MakeFolder(GetPatchesDirectory()));
    ASSERT_TRUE(cSceneFiles::WriteFile(cSceneFiles::FilterFilePath(4), filter));

    // The filter is posted to the manager itself; the recall posted after it finds it in force.
    QFile file(cSceneFiles::FilterFilePath(4));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(mFilters->ReadFile(&file));
    // Nothing is drained between ReadFile and this send, so both messages wait in the queue and
    // the one Drain below handles them in order.
    mPanel->Send(Compressor().GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, ThresholdDown(before));
    Drain();
    EXPECT_EQ(CompressorStatus(), before);
    EXPECT_TRUE(mFilters->GetFlag(SAFE_INPUT, kChannel, sInputSafes::INPUT_DYNAMICS));
    // The safes manager holds no such flag, so it was the filter that kept the recall out.
    EXPECT_FALSE(mSafes->GetFlag(SAFE_INPUT, kChannel, sInputSafes::INPUT_DYNAMICS));

    // Cleared for a scene without a filter.
    mFilters->SetAll(false);
    Send(Compressor(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, ThresholdDown(before));
    EXPECT_EQ(CompressorStatus(), ThresholdDown(before));
}

TEST_F(SceneSafeEngineTest, TheDefaultRecallFilterIsAnAllClearFilterOfTheCurrentConfiguration)
{
    mConfiguration = TestMixerConfiguration(1, 2, 3, 4, 0, 0, MAIN_MIX_LR);
    const size_t position = mSRAM->GetNextFreePosition();
    ASSERT_TRUE(cSceneSafeManager::WriteDefaultRecallFilter(mSRAM.get(), &mConfiguration));
    // 1234 is 1230 flag bytes between two validity words of two bytes.
    EXPECT_EQ(mSRAM->GetNextFreePosition(), position + 1234) << "its regions stay taken";
    EXPECT_EQ(Router()->FindObject("TemporaryDefaultRecallFilterManager"), nullptr) << "and the manager is gone";

    QFile file(mRoot.Path("/home/ubuntu/Data/DefaultSceneFilter.def"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 1240);
    // The length is given because the header contains zero bytes, at which a plain string would
    // end. The configuration's 1, 2, 3 and 4 are found at bytes 1, 2, 8 and 9.
    EXPECT_EQ(bytes.left(10), QByteArray("\x08\x01\x02\x00\x00\x00\x00\x02\x03\x04", 10));
    EXPECT_EQ(bytes.mid(10), QByteArray(1230, '\0'));
}
} // namespace

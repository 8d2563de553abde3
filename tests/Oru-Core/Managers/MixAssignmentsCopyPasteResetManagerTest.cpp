#include "Oru-Core/Managers/MixAssignmentsCopyPasteResetManager.h"
#include "kit/MemoryMixStrips.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <memory>
#include <vector>

namespace
{
constexpr sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    return sChannelStripKey{type, number};
}
} // namespace

class MixAssignmentsCopyPasteResetManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mInputs.mStereoLinked[0] = true; // inputs 1 and 2 (numbers 0 and 1)
        mManager = std::make_unique<cMixAssignmentsCopyPasteResetManager>(&mStrips, mInputs);
        mClipboard = std::make_unique<cRecordingListener>("Copy Paste Reset Manager");
    }
    void TearDown() override
    {
        mClipboard.reset();
        mManager.reset();
        cRouterFixture::TearDown();
    }
    // The reply to get status: method 2 with the record, or 3.
    cKivNetMessage Copy(const sChannelStripKey& key)
    {
        mClipboard->Clear();
        mClipboard->Send(mManager->GetHandle(), M_ALL_GET_CURRENT_STORE, {key.mType, key.mNumber});
        Drain();
        EXPECT_EQ(mClipboard->Messages().size(), 1u);
        return mClipboard->Messages().empty() ? cKivNetMessage() : mClipboard->Messages().front();
    }
    // Pastes a copied record: the destination key goes in front of the record after its version.
    void Paste(const cKivNetMessage& record, const sChannelStripKey& destination, size_t dropBytes = 0)
    {
        std::vector<UBYTE> data{record.GetUBYTE(0), destination.mType, destination.mNumber};
        for (int i = 1; i < record.GetLength() - static_cast<int>(dropBytes); ++i)
        {
            data.push_back(record.GetUBYTE(i));
        }
        mClipboard->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, data);
        Drain();
    }
    void Reset(const sChannelStripKey& key)
    {
        mClipboard->Send(mManager->GetHandle(), M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {key.mType, key.mNumber});
        Drain();
    }
    UWORD Value(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index = 0) const
    {
        return mStrips.GetValue(key, value, index);
    }

    sInputConfigurationSettings mInputs;
    cMemoryMixStrips mStrips;
    std::unique_ptr<cMixAssignmentsCopyPasteResetManager> mManager;
    std::unique_ptr<cRecordingListener> mClipboard;
};

TEST_F(MixAssignmentsCopyPasteResetManagerTest, AnInputsAssignmentsPastedOntoAnFXReturnAreTheInputs)
{
    const sChannelStripKey input = Key(STRIP_INPUT, 5);
    mStrips.SetValue(input, MIX_VALUE_MIX_ASSIGN, 7, 1);
    mStrips.SetValue(input, MIX_VALUE_MIX_SEND_ON, 7, 1);
    mStrips.SetValue(input, MIX_VALUE_MIX_SEND_LEVEL, 7, 0x1234);
    mStrips.SetValue(input, MIX_VALUE_MIX_SEND_PAN, 21, 50);
    mStrips.SetValue(input, MIX_VALUE_MAIN_ASSIGN, 0, 1);
    mStrips.SetValue(input, MIX_VALUE_MAIN_PAN, 0, 12);
    mStrips.SetValue(input, MIX_VALUE_DCA_ASSIGN, 15, 1);
    const cKivNetMessage record = Copy(input);
    ASSERT_EQ(record.mMethod, M_REPLY_OK);
    EXPECT_EQ(record.GetLength(), 203) << "whatever the number of send blocks";
    EXPECT_EQ(mManager->GetLastRequest(), input);

    const sChannelStripKey fxReturn = Key(STRIP_FX_RETURN, 3);
    Paste(record, fxReturn);
    EXPECT_EQ(Value(fxReturn, MIX_VALUE_MIX_ASSIGN, 7), 1);
    EXPECT_EQ(Value(fxReturn, MIX_VALUE_MIX_SEND_ON, 7), 1);
    EXPECT_EQ(Value(fxReturn, MIX_VALUE_MIX_SEND_LEVEL, 7), 0x1234);
    EXPECT_EQ(Value(fxReturn, MIX_VALUE_MIX_SEND_PAN, 21), 50);
    EXPECT_EQ(Value(fxReturn, MIX_VALUE_MAIN_ASSIGN), 1);
    EXPECT_EQ(Value(fxReturn, MIX_VALUE_MAIN_PAN), 12);
    EXPECT_EQ(Value(fxReturn, MIX_VALUE_DCA_ASSIGN, 15), 1);
    EXPECT_EQ(mStrips.mReconnects, 1);
}

TEST_F(MixAssignmentsCopyPasteResetManagerTest, RecordLengthsFollowTheStripLists)
{
    // Input strips 47 (one linked pair); strips in the table: inputs 48, groups 5, auxes 15, FX sends 6, mains 2,
    // matrices 6, FX returns 8, the whole list 48 + 8 + 5 + 15 + 6 + 2 + 6.
    const int inputs = 47, groups = 5, auxes = 15, mains = 2, all = 48 + 8 + 5 + 15 + 6 + 2 + 6;
    ASSERT_EQ(mManager->GetInputStripList().size(), 47u);
    EXPECT_EQ(mManager->GetInputStripList()[0], 0);
    EXPECT_EQ(mManager->GetInputStripList()[1], 2);

    mStrips.SetValue(Key(STRIP_MONO_GROUP, 1), MIX_VALUE_INPUT_ASSIGN, 2, 1);
    const cKivNetMessage group = Copy(Key(STRIP_MONO_GROUP, 1));
    EXPECT_EQ(group.GetLength(), inputs + 19);
    EXPECT_EQ(group.GetUBYTE(3), 0) << "input 0";
    EXPECT_EQ(group.GetUBYTE(4), 1) << "input 2, the next strip after the pair";
    EXPECT_EQ(Copy(Key(STRIP_MONO_AUX, 0)).GetLength(), 5 * (inputs + groups) + 83);
    EXPECT_EQ(Copy(Key(STRIP_STEREO_FX_SEND, 1)).GetLength(), 5 * inputs + 83);
    EXPECT_EQ(Copy(Key(STRIP_DCA, 2)).GetLength(), all + 3);

    // A mono matrix records the centre pan whatever the strip holds.
    mStrips.SetValue(Key(STRIP_MONO_GROUP, 0), MIX_VALUE_MATRIX_SEND_PAN, 3, 60);
    const cKivNetMessage matrix = Copy(Key(STRIP_MONO_MATRIX, 3));
    ASSERT_EQ(matrix.GetLength(), 5 * (groups + auxes + mains) + 3);
    EXPECT_EQ((matrix.GetUBYTE(6) << 8) | matrix.GetUBYTE(7), 37);
}

TEST_F(MixAssignmentsCopyPasteResetManagerTest, PastesOnlyOntoCompatibleStripsAndWholeRecords)
{
    mStrips.SetValue(Key(STRIP_MONO_GROUP, 0), MIX_VALUE_FX_RETURN_ASSIGN, 15, 1);
    const cKivNetMessage group = Copy(Key(STRIP_MONO_GROUP, 0));
    Paste(group, Key(STRIP_STEREO_GROUP, 0));
    EXPECT_EQ(Value(Key(STRIP_STEREO_GROUP, 0), MIX_VALUE_FX_RETURN_ASSIGN, 15), 1);

    cLogCapture log;
    const int writes = mStrips.mWrites;
    Paste(group, Key(STRIP_MONO_AUX, 0));
    EXPECT_EQ(log.Count("Mix assignments for channel type 4 are not compatible with channel type 2"), 1);
    Paste(group, Key(STRIP_STEREO_MAIN, 0));
    EXPECT_EQ(log.Count("Cannot Paste mix assignments for channel type 9"), 1);
    Paste(group, Key(STRIP_MONO_GROUP, 3), 1);
    EXPECT_EQ(log.Count("Mix assignments status of 67 bytes too short for channel type 2; ignored"), 1);
    cKivNetMessage otherVersion = group;
    otherVersion.SetUBYTE(2, 0);
    Paste(otherVersion, Key(STRIP_MONO_GROUP, 3));
    EXPECT_EQ(log.Count("Version number mismatch"), 1);
    mClipboard->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, {1, 2, 0});
    Drain();
    EXPECT_EQ(mStrips.mWrites, writes) << "nothing changes";
    EXPECT_EQ(mStrips.mReconnects, 1);

    EXPECT_EQ(Copy(Key(STRIP_STEREO_MAIN, 0)).mMethod, M_REPLY_FAIL);
    EXPECT_EQ(log.Count("Cannot Copy mix assignments for channel type 9"), 1);
    EXPECT_EQ(Copy(Key(STRIP_MONO_GROUP, 9)).mMethod, M_REPLY_FAIL) << "no such strip";
    EXPECT_FALSE(cMixAssignmentsCopyPasteResetManager::IsCompatible(STRIP_MONO_WEDGE, STRIP_MONO_WEDGE));
    EXPECT_TRUE(cMixAssignmentsCopyPasteResetManager::IsCompatible(STRIP_FX_RETURN, STRIP_INPUT));
}

TEST_F(MixAssignmentsCopyPasteResetManagerTest, ResetsLeaveEffectsOutOfTheirOwnLoop)
{
    // FX sends by index: mono 16-19 are 0-3, the stereo pairs 20/21 and 22/23 are 4 and 5.
    Reset(Key(STRIP_FX_RETURN, 4));
    for (UBYTE mix = 16; mix < 24; ++mix)
    {
        EXPECT_EQ(Value(Key(STRIP_FX_RETURN, 4), MIX_VALUE_MIX_SEND_ON, mix), mix == 20 || mix == 21 ? 0 : 1)
            << int(mix);
    }
    EXPECT_EQ(Value(Key(STRIP_FX_RETURN, 4), MIX_VALUE_MIX_SEND_PAN, 6), 37);
    EXPECT_EQ(Value(Key(STRIP_FX_RETURN, 4), MIX_VALUE_MAIN_ASSIGN), 1);

    // FX send 2 feeds effect unit 3: the two channels of FX return 3 stay off.
    Reset(Key(STRIP_MONO_FX_SEND, 2));
    for (UBYTE channel = 0; channel < 16; ++channel)
    {
        EXPECT_EQ(Value(Key(STRIP_MONO_FX_SEND, 2), MIX_VALUE_FX_RETURN_SEND_ON, channel),
                  channel == 6 || channel == 7 ? 0 : 1)
            << int(channel);
    }

    mStrips.SetValue(Key(STRIP_MONO_GROUP, 2), MIX_VALUE_SECOND_MAIN_ASSIGN, 0, 1);
    Reset(Key(STRIP_MONO_MAIN, 0));
    EXPECT_EQ(Value(Key(STRIP_INPUT, 47), MIX_VALUE_SECOND_MAIN_ASSIGN), 1);
    EXPECT_EQ(Value(Key(STRIP_FX_RETURN, 7), MIX_VALUE_MAIN_PAN), 37);
    EXPECT_EQ(Value(Key(STRIP_MONO_GROUP, 2), MIX_VALUE_SECOND_MAIN_ASSIGN), 0);
    EXPECT_EQ(Value(Key(STRIP_INPUT, 47), MIX_VALUE_MAIN_ASSIGN), 0) << "the stereo main's is another value";

    mStrips.SetValue(Key(STRIP_MONO_AUX, 3), MIX_VALUE_IEM_ASSIGN, 0, 1);
    Reset(Key(STRIP_STEREO_IEM, 0));
    EXPECT_EQ(Value(Key(STRIP_MONO_AUX, 3), MIX_VALUE_IEM_ASSIGN), 0);
    EXPECT_EQ(mStrips.mReconnects, 4);

    cLogCapture log;
    Reset(Key(STRIP_MIDI_STRIP, 0));
    EXPECT_EQ(log.Count("Cannot Reset mix assignments for channel type 16"), 1);
    EXPECT_EQ(mStrips.mReconnects, 4);
}

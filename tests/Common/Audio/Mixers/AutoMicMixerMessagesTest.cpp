// The automixer's parameter messages on the wire: what each one passes on to the other listeners, what a new
// listener of it hears afterwards, the refusals told to every listener, and a short message logged and dropped.

#include "AutoMicMixerFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using M = cAutoMicMixer;

std::vector<UBYTE> Bytes(const cKivNetMessage& message)
{
    std::vector<UBYTE> bytes;
    for (UWORD i = 0; i < message.GetLength(); ++i)
    {
        bytes.push_back(message.GetUBYTE(i));
    }
    return bytes;
}

class AutoMicMixerMessagesTest : public cAutoMicMixerFixture
{
protected:
    void SetUp() override
    {
        cAutoMicMixerFixture::SetUp();
        mScreen = std::make_unique<cRecordingListener>("AutoMicMixer Screen", 16);
        mNewcomer = std::make_unique<cRecordingListener>("AutoMicMixer Newcomer", 16);
    }
    void TearDown() override
    {
        LinkAll(400);
        mNewcomer.reset();
        mScreen.reset();
        cAutoMicMixerFixture::TearDown();
    }

    // What a new listener of the parameter hears at once: the bytes of each message.
    std::vector<std::vector<UBYTE>> NewListenerHears(UWORD method)
    {
        mNewcomer->Clear();
        mNewcomer->ListenTo(*mMixer, method, true);
        Drain();
        std::vector<std::vector<UBYTE>> heard;
        for (const cKivNetMessage& message : mNewcomer->WithMethod(method))
        {
            heard.push_back(Bytes(message));
        }
        mNewcomer->StopListening(*mMixer, method);
        Drain();
        return heard;
    }

    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cRecordingListener> mNewcomer;
};

std::string Hex(UWORD method)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X ", method);
    return text;
}
} // namespace

// Every parameter: a message from one listener goes on to the others as it came, and a new listener then hears
// the value as the automixer keeps it (none for the level messages and the channels' fader copies).
TEST_F(AutoMicMixerMessagesTest, AMessageGoesOnAsItCameAndANewListenerHearsTheKeptValue)
{
    struct sCase
    {
        UWORD mMethod;
        std::vector<UBYTE> mSent;
        // What a new listener hears afterwards (empty: nothing).
        std::vector<UBYTE> mHeard;
    };
    const std::vector<UBYTE> levels(M::kLevelsLength, 0x40);
    const sCase cases[] = {
        // The On count only tells: inputs 2-4 are in.
        {M::P_ON_COUNT, {7}, {3}},
        // The automix gain of an input just switched in is off; the Input Mixer's own value changes nothing.
        {M::P_GAIN_BASE + 2, {0x12, 0x34}, {0x00, 0x00}},
        {M::P_GAIN_BASE + 0, {0x80, 0x00}, {0x80, 0x00}},
        {M::P_ON_BASE + 4, {1}, {1}},
        {M::P_ON_BASE + 47, {0}, {0}},
        {M::P_OFF_ATTENUATION, {0x70, 0x00}, {0x70, 0x00}},
        // Four times the ticks, the low bits dropped.
        {M::P_HOLD, {0x00, 81}, {0x00, 80}},
        {M::P_NOM_ATTENUATION, {2}, {2}},
        {M::P_PRIORITY_BASE + 5, {0x83, 0x00}, {0x83, 0x00}},
        {M::P_PRIORITY_BASE + 47, {0x7D, 0x00}, {0x7D, 0x00}},
        {M::P_MODE, {0}, {0}},
        {M::P_MODE, {5}, {1}},
        {M::P_HPF, {0x4E, 0x20}, {0x4E, 0x20}},
        {M::P_LPF, {0x9C, 0x40}, {0x9C, 0x40}},
        {M::P_SOLO_BASE + 1, {1}, {1}},
        {M::P_SOLO_BASE + 2, {0}, {0}},
        {M::P_CHAIR_BASE + 3, {1}, {1}},
        {M::P_CHAIR_DUCK, {0x7A, 0x00}, {0x7A, 0x00}},
        {M::P_BEST_MIC, {0}, {0}},
        // The fader reset is a link's value of its own: 0 dB.
        {M::P_FADER_RESET_BASE + 4, {0x12, 0x34}, {0x80, 0x00}},
        // Index 12 is held at 10.
        {M::P_CHAIR_SENSITIVITY, {0x80, 0xC0}, {0x80, 0xA0}},
        {M::P_CHAIR_SENSITIVITY, {0x80, 0x30}, {0x80, 0x30}},
        {M::P_FOLLOW_FADER, {1}, {1}},
        {M::P_MUTE_BASE + 9, {1}, {1}},
        {M::P_MUTE_BASE + 47, {0}, {0}},
        {M::P_FADER_BASE + 9, {0x70, 0x00}, {}},
        {M::P_FADER_BASE + 10, {0x00, 0x00}, {}},
        {M::P_LEVELS, levels, {}},
        // A short level message is not read, but goes on all the same.
        {M::P_LEVELS, {1, 2, 3}, {}},
        {M::P_BYPASS, {1}, {1}},
    };
    SwitchOn({1, 2, 3});
    for (const sCase& row : cases)
    {
        mScreen->ListenTo(*mMixer, row.mMethod);
    }
    Drain();
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(Hex(row.mMethod));
        mScreen->Clear();
        mControl->Send(mMixer->GetHandle(), row.mMethod, row.mSent);
        Drain();
        const std::vector<cKivNetMessage> passed = mScreen->WithMethod(row.mMethod);
        ASSERT_EQ(passed.size(), 1u);
        EXPECT_EQ(Bytes(passed[0]), row.mSent);
        cLogCapture log;
        const std::vector<std::vector<UBYTE>> heard = NewListenerHears(row.mMethod);
        if (row.mHeard.empty())
        {
            EXPECT_TRUE(heard.empty());
            EXPECT_TRUE(log.Contains("UpdateNewObject needs overloading"));
        }
        else
        {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0], row.mHeard);
        }
    }
    // The sender is not told its own message.
    EXPECT_EQ(mControl->Count(M::P_MODE), 0);
}

// A gain message of the Input Mixer (its own value of the level offset) makes the gain go out again.
TEST_F(AutoMicMixerMessagesTest, TheInputMixersOwnGainValueMakesTheGainGoOutAgain)
{
    SwitchOn({0});
    Speak({-20 * 256});
    ASSERT_EQ(SentGain(0), 0);
    mInputMixer->Clear();
    Speak({-20 * 256});
    EXPECT_TRUE(mInputMixer->Messages().empty());
    mControl->Send(mMixer->GetHandle(), M::P_GAIN_BASE + 0, {0x70, 0x00});
    Drain();
    mInputMixer->Clear();
    Speak({-20 * 256});
    EXPECT_EQ(SentGain(0), 0);
}

// An On, solo or chair the automixer refuses is told as off to every listener, the sender too, and goes no
// further.
TEST_F(AutoMicMixerMessagesTest, ARefusedSwitchIsToldAsOffToEveryListener)
{
    sInputConfigurationSettings configuration;
    configuration.mStereoLinked[3] = true;
    Build(&configuration);
    SwitchOn({0});
    const UWORD methods[] = {M::P_ON_BASE + 6, M::P_ON_BASE + 7, M::P_SOLO_BASE + 5, M::P_CHAIR_BASE + 5};
    for (UWORD method : methods)
    {
        mScreen->ListenTo(*mMixer, method);
        mControl->ListenTo(*mMixer, method);
    }
    Drain();
    for (UWORD method : methods)
    {
        SCOPED_TRACE(Hex(method));
        mScreen->Clear();
        mControl->Clear();
        SendByte(method, 1);
        for (const cRecordingListener* listener : {mScreen.get(), mControl.get()})
        {
            const std::vector<cKivNetMessage> told = listener->WithMethod(method);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(Bytes(told[0]), std::vector<UBYTE>{0});
        }
        EXPECT_EQ(mControl->Count(M::P_ON_COUNT), 0);
    }
    EXPECT_EQ(mMixer->GetOnCount(), 1);
    EXPECT_EQ(mMixer->GetSolo(), -1);
    EXPECT_FALSE(mMixer->IsChair(5));
}

// A message shorter than its parameter's value is logged and dropped: nothing changes and nothing goes on.
TEST_F(AutoMicMixerMessagesTest, AShortMessageIsLoggedAndDropped)
{
    struct sCase
    {
        UWORD mMethod;
        UWORD mWidth;
    };
    const sCase cases[] = {
        {M::P_GAIN_BASE, 2},         {M::P_ON_BASE + 47, 1},       {M::P_OFF_ATTENUATION, 2},
        {M::P_HOLD, 2},              {M::P_NOM_ATTENUATION, 1},    {M::P_PRIORITY_BASE, 2},
        {M::P_MODE, 1},              {M::P_HPF, 2},                {M::P_LPF, 2},
        {M::P_SOLO_BASE + 1, 1},     {M::P_CHAIR_BASE + 1, 1},     {M::P_CHAIR_DUCK, 2},
        {M::P_ON_COUNT, 1},          {M::P_BEST_MIC, 1},           {M::P_FADER_RESET_BASE + 47, 2},
        {M::P_CHAIR_SENSITIVITY, 2}, {M::P_BYPASS, 1},             {M::P_FOLLOW_FADER, 1},
        {M::P_MUTE_BASE + 1, 1},     {M::P_FADER_BASE + 47, 2},
    };
    SwitchOn({1});
    for (const sCase& row : cases)
    {
        mScreen->ListenTo(*mMixer, row.mMethod);
    }
    Drain();
    const std::vector<UBYTE> before = [&] {
        mControl->Clear();
        mControl->Send(mMixer->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
        Drain();
        return Bytes(mControl->WithMethod(M_REPLY_OK).at(0));
    }();
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(Hex(row.mMethod));
        mScreen->Clear();
        cLogCapture log;
        mControl->Send(mMixer->GetHandle(), row.mMethod, std::vector<UBYTE>(row.mWidth - 1u, 0x7F));
        Drain();
        EXPECT_TRUE(mScreen->Messages().empty());
        EXPECT_TRUE(log.Contains("Message too short: Method: " + Hex(row.mMethod) + "Length: " +
                                 std::to_string(row.mWidth - 1) + ", needs " + std::to_string(row.mWidth)));
    }
    mControl->Clear();
    mControl->Send(mMixer->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    Drain();
    EXPECT_EQ(Bytes(mControl->WithMethod(M_REPLY_OK).at(0)), before);
    // A method past the parameters is unknown.
    cLogCapture log;
    mControl->Send(mMixer->GetHandle(), M::P_LEVELS + M::kNumberOfParameters, {1});
    Drain();
    EXPECT_TRUE(log.Contains("Unknown Method: 118D "));
    EXPECT_EQ(mMixer->GetNumberOfParameters(), M::kNumberOfParameters);
}

// A status applied tells every listener each setting and the On count afresh, in the order they have always
// come.
TEST_F(AutoMicMixerMessagesTest, AStatusTellsEverySettingInItsOrder)
{
    SwitchOn({1, 7});
    SendByte(M::P_CHAIR_BASE + 7, 1);
    SendByte(M::P_SOLO_BASE + 1, 1);
    SendWord(M::P_HOLD, 81);
    SendWord(M::P_PRIORITY_BASE + 1, 0x8300);
    SendWord(M::P_FADER_BASE + 1, 0x7600);
    SendByte(M::P_MUTE_BASE + 7, 1);
    mControl->Clear();
    mControl->Send(mMixer->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    Drain();
    const std::vector<UBYTE> status = Bytes(mControl->WithMethod(M_REPLY_OK).at(0));
    struct sTold
    {
        UWORD mMethod;
        std::vector<UBYTE> mValue;
        bool operator==(const sTold& other) const { return mMethod == other.mMethod && mValue == other.mValue; }
    };
    const std::vector<sTold> expected = {
        {M::P_ON_BASE + 1, {1}},
        {M::P_ON_BASE + 2, {0}},
        {M::P_SOLO_BASE + 1, {1}},
        {M::P_MODE, {1}},
        {M::P_HPF, {0x29, 0xCB}},
        {M::P_LPF, {0xDD, 0x2E}},
        {M::P_OFF_ATTENUATION, {0x58, 0x00}},
        {M::P_HOLD, {0x00, 80}},
        {M::P_NOM_ATTENUATION, {0}},
        {M::P_PRIORITY_BASE + 1, {0x83, 0x00}},
        {M::P_CHAIR_BASE + 7, {1}},
        {M::P_CHAIR_DUCK, {0x76, 0x00}},
        {M::P_BEST_MIC, {1}},
        {M::P_CHAIR_SENSITIVITY, {0x80, 0x50}},
        {M::P_ON_COUNT, {2}},
        {M::P_BYPASS, {0}},
        {M::P_FOLLOW_FADER, {0}},
        {M::P_MUTE_BASE + 7, {1}},
        {M::P_FADER_BASE + 1, {0x76, 0x00}},
    };
    for (const sTold& told : expected)
    {
        mScreen->ListenTo(*mMixer, told.mMethod);
    }
    Drain();
    mScreen->Clear();
    mControl->Send(mMixer->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    Drain();
    std::vector<sTold> heard;
    for (const cKivNetMessage& message : mScreen->Messages())
    {
        if (message.mMethod >= PARAMETER_BASE)
        {
            heard.push_back({message.mMethod, Bytes(message)});
        }
    }
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_TRUE(heard[i] == expected[i]) << i << ": " << Hex(heard[i].mMethod);
    }
}

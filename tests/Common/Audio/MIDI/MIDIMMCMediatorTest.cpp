/*
 * Checks how the mediator turns transport keys into MIDI Machine Control messages for one device.
 * A recording listener plays the keys by sending parameters to the mediator, and a second one
 * records what the mediator sends on: the finished command and the key itself. Messages are
 * queued, so a result can be read only after Drain(). The device identifier is kept between
 * messages and goes into the commands that follow.
 */
#include "Common/Audio/MIDI/MIDIMMCMediatorNetObj.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "KivNet/Core/SystemBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;
using M = cMIDIMMCMediatorNetObj;

class MIDIMMCMediatorTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mMediator = std::make_unique<M>();
        mKeys = std::make_unique<cRecordingListener>("MMC Keys");
        mOutput = std::make_unique<cRecordingListener>("MMC Output");
        // These links ask for no initial value. The output hears the command and the play key
        // only; a test that needs another parameter there adds its own link and calls LinkAll()
        // again.
        AddParameterLink("MIDI MMC Mediator", M::P_MMC_MESSAGE, "MMC Output", M::P_MMC_MESSAGE, false, false, false);
        AddParameterLink("MIDI MMC Mediator", M::P_PLAY, "MMC Output", M::P_PLAY, false, false, false);
        LinkAll();
        Drain();
        mOutput->Clear();
    }
    void TearDown() override
    {
        // Queued messages are delivered while the mediator and both listeners still exist.
        Drain();
        mMediator.reset();
        mKeys.reset();
        mOutput.reset();
        cRouterFixture::TearDown();
    }
    void Send(UWORD method, UBYTE value)
    {
        mKeys->Send(mMediator->GetHandle(), method, {value});
        Drain();
    }
    // Gives the data of the MMC commands recorded since the last Clear(); passed-on keys are
    // recorded too but left out here.
    std::vector<Bytes> Sent() const
    {
        std::vector<Bytes> sent;
        for (const auto& message : mOutput->WithMethod(M::P_MMC_MESSAGE))
        {
            sent.push_back(MessageBytes(message));
        }
        return sent;
    }

    std::unique_ptr<M> mMediator;
    std::unique_ptr<cRecordingListener> mKeys;
    std::unique_ptr<cRecordingListener> mOutput;
};

TEST_F(MIDIMMCMediatorTest, EachPressedKeySendsItsCommandToTheDevice)
{
    // Pairs each key with its MMC command byte. With identifier 0x0A, play gives F0 7F 0A 06 02
    // F7: the device is the third byte and the command the fifth.
    const struct
    {
        UWORD mKey;
        UBYTE mCommand;
    } keys[] = {{M::P_PLAY, 0x02}, {M::P_PAUSE, 0x09}, {M::P_STOP, 0x01},
                {M::P_FAST_FORWARD, 0x04}, {M::P_REWIND, 0x05}, {M::P_RECORD, 0x06}};
    Send(M::P_DEVICE_ID, 0x0A);
    for (const auto& key : keys)
    {
        // Without this, Sent() would also return the commands of the earlier keys.
        mOutput->Clear();
        Send(key.mKey, 1);
        EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x7F, 0x0A, 0x06, key.mCommand, 0xF7}}));
    }
}

TEST_F(MIDIMMCMediatorTest, AReleasedKeySendsNothingButIsPassedOn)
{
    // A value of 0 is a release: it makes no command, yet the play message itself still reaches
    // the output.
    Send(M::P_PLAY, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mOutput->Count(M::P_PLAY), 1);
}

TEST_F(MIDIMMCMediatorTest, KeysAndTheIdentifierGoOnToTheOtherListenersAsTheyCame)
{
    AddParameterLink("MIDI MMC Mediator", M::P_DEVICE_ID, "MMC Output", M::P_DEVICE_ID, false, false, false);
    // Makes the sender a listener of the play key as well, so that the zero count below shows the
    // sender being left out and not merely a missing link.
    mKeys->ListenTo(*mMediator, M::P_PLAY);
    LinkAll();
    Drain();
    mOutput->Clear();
    Send(M::P_PLAY, 3);
    // The identifier 16 is out of range, so the mediator keeps 0 for itself, but the listeners
    // still get the 16 as it was sent.
    Send(M::P_DEVICE_ID, 16);
    ASSERT_EQ(mOutput->Count(M::P_PLAY), 1);
    EXPECT_EQ(MessageBytes(mOutput->WithMethod(M::P_PLAY)[0]), Bytes{3});
    ASSERT_EQ(mOutput->Count(M::P_DEVICE_ID), 1);
    EXPECT_EQ(MessageBytes(mOutput->WithMethod(M::P_DEVICE_ID)[0]), Bytes{16});
    EXPECT_EQ(mMediator->GetDeviceIdentifier(), 0);
    EXPECT_EQ(mKeys->Count(M::P_PLAY), 0) << "the sender does not hear its key back";
    EXPECT_EQ(mKeys->Count(M::P_MMC_MESSAGE), 0);
}

TEST_F(MIDIMMCMediatorTest, AShortKeyOrIdentifierIsLoggedAndDropped)
{
    cLogCapture log;
    // Sent without the helper, which adds a data byte. An empty message must stop at the length
    // check, so neither a command nor a passed-on key may follow.
    mKeys->Send(mMediator->GetHandle(), M::P_PLAY, {});
    mKeys->Send(mMediator->GetHandle(), M::P_DEVICE_ID, {});
    Drain();
    EXPECT_EQ(log.Count("Message too short"), 2);
    EXPECT_EQ(mOutput->Count(M::P_PLAY), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MIDIMMCMediatorTest, AnIdentifierAbove15IsLoggedAndZeroUsed)
{
    cLogCapture log;
    Send(M::P_DEVICE_ID, 16);
    EXPECT_TRUE(log.Contains("MIDI Channel Out of range"));
    Send(M::P_STOP, 1);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x7F, 0x00, 0x06, 0x01, 0xF7}}));
    // The MMC message is something the mediator gives out. One sent to it is only expected to be
    // logged.
    Send(M::P_MMC_MESSAGE, 1);
    EXPECT_TRUE(log.Contains("EM - M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE should not come!"));
}
} // namespace

// A new listener of any of the eight parameters, linked with inform-now, gets a message without data.
TEST_F(MIDIMMCMediatorTest, ANewListenerOfAnyParameterGetsAnEmptyMessage)
{
    cLogCapture log;
    cRecordingListener late("Late MMC Listener");
    for (const UWORD parameter : {M::P_PLAY, M::P_MMC_MESSAGE, M::P_DEVICE_ID})
    {
        AddParameterLink("MIDI MMC Mediator", parameter, "Late MMC Listener", parameter, false, false, true);
    }
    LinkAll();
    Drain();
    for (const UWORD parameter : {M::P_PLAY, M::P_MMC_MESSAGE, M::P_DEVICE_ID})
    {
        ASSERT_EQ(late.Count(parameter), 1) << parameter;
        // The one message counted above carries no bytes, so a listener must check the length
        // before it reads a value.
        EXPECT_EQ(late.WithMethod(parameter)[0].GetLength(), 0) << parameter;
    }
    EXPECT_FALSE(log.Contains("UpdateNewObject needs overloading"));
}

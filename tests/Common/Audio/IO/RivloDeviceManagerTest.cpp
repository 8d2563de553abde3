/*
 * Drives the device manager by hand, with no hardware and no real clock. SetupUSBMessageIfRequired
 * passes the next message to the owner and returns false when there is nothing to send; called
 * with true it also does the periodic work, such as ageing devices and resending. ProcessReply
 * takes what the link returned. An incoming message needs two replies: a two-byte count, then,
 * once the read request has gone out, the bytes themselves. The owner records what it is given,
 * and the tests judge the manager by that record, its getters and the log.
 */
#include "Common/Audio/IO/RivloDeviceManager.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

// The link protocol of the device manager against a recording owner: what it queues, sends and keeps, and how
// it places the devices that answer.
namespace
{
// Answers the manager's questions with fixed values that can be recognised in the bytes sent, and
// keeps a copy of each message. Only the two port flags are meant to be changed by a test.
class cRecordingOwner : public cRivloLinkOwner
{
public:
    void SendRivloMessage(const sRivloMessage& message) override { mSent.push_back(message); }
    bool IsPortUp(int port) const override { return port == 1 ? mPort1 : mPort2; }
    // The low byte is the input number, so a word shows which input it belongs to: input 23 gives
    // 0x0117.
    UWORD GetPreampWord(UBYTE input) const override { return static_cast<UWORD>(0x0100 + input); }
    UBYTE GetStereoLinkByte(int index) const override { return static_cast<UBYTE>(index == 0 ? 0x05 : 0); }
    UBYTE GetMonitorsPortMode() const override { return 1; }
    void DeviceChanged(UBYTE slot) override { mChanged.push_back(slot); }
    void RequestLocalStatus() override { ++mStatusRequests; }
    void SetRemoteMAC(const UBYTE* mac) override { mRemoteMAC.assign(mac, mac + 6); }

    std::vector<sRivloMessage> mSent;
    std::vector<UBYTE> mChanged;
    std::vector<UBYTE> mRemoteMAC;
    int mStatusRequests = 0;
    bool mPort1 = true;
    bool mPort2 = true;
};

class RivloDeviceManagerTest : public ::testing::Test
{
protected:
    // Sends everything queued (as the driver's exchanges do), without the tick's periodic work.
    void Flush()
    {
        // A true result means that a message went out, so the loop ends with the first call that
        // finds nothing to send.
        while (mManager.SetupUSBMessageIfRequired(false))
        {
        }
    }
    // One action tick: the periodic work, then the queue drained.
    void Tick()
    {
        // A tick stands for 40 ms, so 25 of them make a second of the manager's time.
        mManager.SetupUSBMessageIfRequired(true);
        Flush();
    }
    // A message from a device, as the master node hands it over: its length first, then the read.
    void Receive(std::vector<UBYTE> message)
    {
        const UBYTE count[2] = {0, static_cast<UBYTE>(message.size())};
        mManager.ProcessReply(count, 2);
        // The read has to be the next message sent, even if others are already queued. A failed
        // ASSERT here leaves this helper but not the test that called it.
        ASSERT_TRUE(mManager.SetupUSBMessageIfRequired(false));
        // This refers into mSent, so it may be used only until the next message is recorded, which
        // can move the vector's contents.
        const sRivloMessage& request = mOwner.mSent.back();
        // A read request is 0x80 plus the number of bytes wanted, followed by room for them. A
        // Discovery Reply of 14 bytes gives 0x8E and a length of 15.
        EXPECT_EQ(request.mData[0], 0x80 + message.size());
        EXPECT_EQ(request.mLength, message.size() + 1);
        // The link returns one byte ahead of the message, so a zero goes in front. The message is
        // taken by value to allow this.
        message.insert(message.begin(), 0);
        mManager.ProcessReply(message.data(), static_cast<ULONG>(message.size()));
    }
    // The same hand-over to a manager of a test's own, without checking the read it asks for.
    static void Hand(cRivloDeviceManager& manager, std::vector<UBYTE> message)
    {
        const UBYTE count[2] = {0, static_cast<UBYTE>(message.size())};
        manager.ProcessReply(count, 2);
        manager.SetupUSBMessageIfRequired(false);
        message.insert(message.begin(), 0);
        manager.ProcessReply(message.data(), static_cast<ULONG>(message.size()));
    }
    static std::vector<UBYTE> DiscoveryReply(UBYTE macLow, UBYTE board, UBYTE major, UBYTE minor, UBYTE port)
    {
        // The first byte counts those after it, 13 of 14, and 12 is the command. The MAC address
        // comes lowest byte first, so macLow is enough to tell the test's devices apart.
        return {13, 0xFE, 0, 12, macLow, 0x22, 0x33, 0x44, 0xC1, 0x00, board, major, minor, port};
    }
    static std::vector<UBYTE> Confirmation(UBYTE sequence, UBYTE device)
    {
        return {4, 0xFE, sequence, 14, device};
    }
    std::vector<sRivloMessage> SentWithCommand(UBYTE command) const
    {
        std::vector<sRivloMessage> found;
        for (const sRivloMessage& m : mOwner.mSent)
        {
            // The command is the fourth byte, so a shorter message has none to compare.
            if (m.mLength > 3 && m.Command() == command)
            {
                found.push_back(m);
            }
        }
        return found;
    }

    cRecordingOwner mOwner;
    // The manager keeps a pointer to the owner, so the owner is declared first: it is built before
    // the manager and destroyed after it.
    cRivloDeviceManager mManager{&mOwner};
};
} // namespace

TEST_F(RivloDeviceManagerTest, SequenceNumbersWrapPast254AndNeverUse255)
{
    std::vector<UBYTE> sequences;
    for (int i = 0; i < 300; ++i)
    {
        mManager.SendDevicePoke();
        Flush();
    }
    for (const sRivloMessage& m : mOwner.mSent)
    {
        sequences.push_back(m.Sequence());
    }
    // Exactly 300 also shows that nothing was resent or added in between. The numbers run from 0
    // to 254 and then from 0 to 44.
    ASSERT_EQ(sequences.size(), 300u);
    EXPECT_EQ(sequences[254], 254);
    EXPECT_EQ(sequences[255], 0);
    EXPECT_EQ(std::count(sequences.begin(), sequences.end(), 255), 0);
    // Pokes go to every device, expect answers, and are never resent.
    EXPECT_EQ(mOwner.mSent[0].Device(), 0xFF);
    EXPECT_EQ(mOwner.mSent[0].mRetryLimit, 0);
}

TEST_F(RivloDeviceManagerTest, AQueuedMicPreBlockTakesTheNewWordsAndKeepsItsSequence)
{
    mManager.SendMicPreSettings(2);
    // The number the next new message would get. It must not move when the second request finds
    // block 2 still in the queue.
    const UBYTE next = mManager.PeekNextSequence();
    mManager.SendMicPreSettings(2);
    EXPECT_EQ(mManager.PeekNextSequence(), next) << "the replacement consumed no sequence number";
    EXPECT_EQ(mManager.QueuedMessages(), 1u);
    Flush();
    const sRivloMessage& sent = mOwner.mSent.back();
    // 20, all devices, seq, 9, block, then the words of inputs 8b+7 down to 8b.
    EXPECT_EQ(sent.mLength, 21);
    EXPECT_EQ(sent.mData[0], 20);
    EXPECT_EQ(sent.mData[4], 2);
    // Block 2 holds inputs 16 to 23, highest first: input 23 is 0x0117 in bytes 5 and 6, and input
    // 16 ends the message at byte 20.
    EXPECT_EQ(sent.mData[5], 0x01);
    EXPECT_EQ(sent.mData[6], 16 + 7);
    EXPECT_EQ(sent.mData[20], 16);
    EXPECT_EQ(sent.mTimeout, 100);
}

TEST_F(RivloDeviceManagerTest, DevicesArePlacedByPortAndBoardAndRefusedWhereTheRulesSay)
{
    struct sCase
    {
        const char* mWhat;
        std::vector<std::vector<UBYTE>> mReplies; // Discovery Replies, in order (ticks in between)
        int mSlot;                                // where the last one lands, -1 refused or ignored
        // Compared only when the device got a slot; in the other rows the 0 has no meaning.
        UBYTE mPosition;
        // The log line belongs to a known board in a place it may not have. An unknown board, or a
        // second device on port 2, is turned away without it.
        bool mRefusedInLog;
    };
    const sCase cases[] = {
        {"Velta1 on port 1", {DiscoveryReply(1, 0, 1, 41, 1)}, 0, 0, false},
        {"Velta2 on port 1 with slot 0 empty", {DiscoveryReply(1, 1, 1, 41, 1)}, 1, 0, false},
        {"Velta3 second on port 1", {DiscoveryReply(1, 0, 1, 41, 1), DiscoveryReply(2, 2, 1, 41, 1)}, 1, 1, false},
        {"Velta1 second on port 1", {DiscoveryReply(1, 2, 1, 41, 1), DiscoveryReply(2, 0, 1, 41, 1)}, -1, 0, true},
        {"Velta2 on port 2", {DiscoveryReply(3, 17, 2, 48, 2)}, 3, 2, false},
        {"Velta1 on port 2", {DiscoveryReply(3, 0, 1, 41, 2)}, -1, 0, true},
        {"Compact anywhere", {DiscoveryReply(3, 4, 0, 0, 1)}, -1, 0, true},
        {"unknown board", {DiscoveryReply(3, 19, 1, 41, 1)}, -1, 0, false},
        {"second device on port 2",
         {DiscoveryReply(3, 1, 1, 41, 2), DiscoveryReply(4, 1, 1, 41, 2)}, -1, 0, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // A new owner and manager for each row, since a slot filled by one row would change where
        // the next row's device lands.
        cRecordingOwner owner;
        cRivloDeviceManager manager(&owner);
        cLogCapture log;
        for (const std::vector<UBYTE>& reply : c.mReplies)
        {
            Hand(manager, reply);
        }
        int slot = -1;
        for (UBYTE s = 0; s < 4; ++s)
        {
            const sRivloDevice device = manager.GetDevice(s);
            // Byte 4 of the reply is the low MAC byte, which picks out the last device even when
            // an earlier one holds a slot. The presence check matters because an emptied slot
            // keeps its old MAC address.
            if (device.mPresent && device.mMAC[0] == c.mReplies.back()[4])
            {
                slot = s;
            }
        }
        EXPECT_EQ(slot, c.mSlot);
        if (slot >= 0)
        {
            EXPECT_EQ(manager.GetDevice(static_cast<UBYTE>(slot)).mPosition, c.mPosition);
            EXPECT_EQ(manager.GetDevice(static_cast<UBYTE>(slot)).mDeviceId, slot);
        }
        EXPECT_EQ(log.Contains("cannot be plugged in here. Please consult documentation for valid system "
                               "configurations."),
                  c.mRefusedInLog);
    }
}

TEST_F(RivloDeviceManagerTest, ADeviceIsConfiguredInItsSlotsOrderAndAgedOutWhenSilent)
{
    cEventCapture events;
    Receive(DiscoveryReply(0x11, 0, 1, 41, 1));
    Flush();
    std::vector<UBYTE> order;
    for (const sRivloMessage& m : mOwner.mSent)
    {
        if (m.Command() == RIVLO_MIC_PRE_SETTINGS)
        {
            // Adding 100 keeps blocks and parameters apart in one list; block 5 would otherwise
            // look like parameter 5.
            order.push_back(static_cast<UBYTE>(100 + m.mData[4]));
        }
        if (m.Command() == RIVLO_SET_DEVICE_CONFIG)
        {
            order.push_back(m.mData[4]);
            EXPECT_EQ(m.Device(), 0);
        }
    }
    // Velta1 in slot 0: blocks 2, 0, 1, then 36 = X, 12 = M, 4 = 0, 39 = 24 / 8, 5 = 0.
    EXPECT_EQ(order, (std::vector<UBYTE>{102, 100, 101, 36, 12, 4, 39, 5}));
    EXPECT_EQ(SentWithCommand(RIVLO_ASSIGN_ID).size(), 1u);
    EXPECT_TRUE(events.Contains("Found Rivlo Tarvo-Velta1, MAC Address: 00:c1:44:33:22:11"));
    // The owner gets the address in the order of the reply, lowest byte first, while the log
    // prints it the other way round.
    EXPECT_EQ(mOwner.mRemoteMAC, (std::vector<UBYTE>{0x11, 0x22, 0x33, 0x44, 0xC1, 0x00}));

    // Silent for five seconds: its age reaches 4000 on the fourth second, the fifth removes it.
    for (int tick = 0; tick < 4 * 25 && mManager.IsDevicePresent(0); ++tick)
    {
        Tick();
    }
    EXPECT_TRUE(mManager.IsDevicePresent(0));
    for (int tick = 0; tick < 25; ++tick)
    {
        Tick();
    }
    EXPECT_FALSE(mManager.IsDevicePresent(0));
    // Removal resets the board id to 0xFF but not the address, so an address alone does not show
    // that a device is there.
    EXPECT_EQ(mManager.GetDevice(0).mBoardId, 0xFF);
    EXPECT_EQ(mManager.GetDevice(0).mMAC[0], 0x11) << "a removed slot keeps its MAC";
}

TEST_F(RivloDeviceManagerTest, APortGoingDownEmptiesItsSlotsAndItsRepliesAreIgnored)
{
    Receive(DiscoveryReply(0x11, 0, 1, 41, 1));
    Receive(DiscoveryReply(0x12, 1, 1, 41, 2));
    ASSERT_TRUE(mManager.IsDevicePresent(0));
    ASSERT_TRUE(mManager.IsDevicePresent(3));
    mOwner.mPort1 = false;
    // The manager learns of the port through IsPortUp, so clearing the flag has no effect until
    // the manager runs again.
    Tick();
    EXPECT_FALSE(mManager.IsDevicePresent(0));
    EXPECT_TRUE(mManager.IsDevicePresent(3));
    // Slot 0 is free by now, so it is the port being down that keeps this device out.
    Receive(DiscoveryReply(0x13, 0, 1, 41, 1));
    EXPECT_FALSE(mManager.IsDevicePresent(0));
}

TEST_F(RivloDeviceManagerTest, UnansweredMessagesAreResentUpToTheirLimitThenDropped)
{
    mManager.SendSetDeviceConfig(0, 12, 1);
    Flush();
    ASSERT_EQ(mManager.AwaitingReply(), 1u);
    // 250 ms time-out, 40 ms a tick: resent on the eighth tick after each send, with its own sequence number.
    int sends = 1;
    // Seven resends at eight ticks each are done after 56 ticks, which leaves 44 in which one too
    // many would show up.
    for (int tick = 0; tick < 100; ++tick)
    {
        const size_t before = SentWithCommand(RIVLO_SET_DEVICE_CONFIG).size();
        Tick();
        sends += static_cast<int>(SentWithCommand(RIVLO_SET_DEVICE_CONFIG).size() - before);
    }
    EXPECT_EQ(sends, 8) << "the first send and seven resends";
    const std::vector<sRivloMessage> configs = SentWithCommand(RIVLO_SET_DEVICE_CONFIG);
    EXPECT_EQ(configs.front().Sequence(), configs.back().Sequence());
    // A poke confirmed by two devices stays until its time-out, then goes without a resend.
    const size_t awaiting = mManager.AwaitingReply();
    mManager.SendDevicePoke();
    Flush();
    // Taken before the confirmations arrive, because Receive records a read request of its own and
    // mSent.back() would then be that.
    const UBYTE sequence = mOwner.mSent.back().Sequence();
    Receive(Confirmation(sequence, 0));
    Receive(Confirmation(sequence, 1));
    // The poke went to all devices, so a confirmation from one of them does not settle it. The
    // count is compared with the earlier one because other messages may still be waiting.
    EXPECT_EQ(mManager.AwaitingReply(), awaiting + 1);
}

TEST_F(RivloDeviceManagerTest, AnOversizedReadCountIsBounded)
{
    cLogCapture log;
    const UBYTE count[2] = {0, 200};
    mManager.ProcessReply(count, 2);
    EXPECT_TRUE(log.Contains("Link read count 200 out of range"));
    // The count is cut to 24, so the request is 0x98 with a length of 25 instead of a read of 200
    // bytes.
    ASSERT_TRUE(mManager.SetupUSBMessageIfRequired(false));
    EXPECT_EQ(mOwner.mSent.back().mData[0], 0x80 + 24);
    EXPECT_EQ(mOwner.mSent.back().mLength, 25);
    // A reply shorter than the message reads the rest as zero.
    const UBYTE shortReply[3] = {0, 4, 0xFE};
    // Three bytes arrive where 24 were asked for: the leading zero and the first two of the
    // message.
    mManager.ProcessReply(shortReply, 3);
}

TEST_F(RivloDeviceManagerTest, AConfirmationTakesOnlyTheNewestMessageOfItsSequenceNumber)
{
    // 255 messages apart, two messages to device 0 carry the same sequence number.
    mManager.SendSetDeviceConfig(0, 4, 1);
    Flush();
    // 254 messages to device 1, each answered at once; the first one to device 0 is still awaited.
    for (int i = 0; i < 254; ++i)
    {
        // With 255 numbers in use, one message and 254 resets take them all, so the next message
        // gets the first one's number again. No tick runs here, so the first message is neither
        // resent nor dropped meanwhile.
        mManager.SendSoftReset(1);
        Flush();
        Receive(Confirmation(mOwner.mSent.back().Sequence(), 1));
    }
    ASSERT_EQ(mManager.AwaitingReply(), 1u);
    mManager.SendSetDeviceConfig(0, 5, 1);
    Flush();
    const std::vector<sRivloMessage> configs = SentWithCommand(RIVLO_SET_DEVICE_CONFIG);
    ASSERT_EQ(configs.size(), 2u);
    // Without equal numbers the confirmation below would fit just one message, and the test would
    // prove nothing.
    ASSERT_EQ(configs[0].Sequence(), configs[1].Sequence());
    ASSERT_EQ(mManager.AwaitingReply(), 2u);
    Receive(Confirmation(configs[1].Sequence(), 0));
    EXPECT_EQ(mManager.AwaitingReply(), 1u) << "the older message stays, to be resent";
}

TEST_F(RivloDeviceManagerTest, EachSlotAndBoardHasItsConfigurationList)
{
    // Blocks as 100 + b, parameters by number, in the order sent; X = 0x05 (the first stereo-link byte), M = 1.
    struct sCase
    {
        std::vector<std::vector<UBYTE>> mReplies;
        UBYTE mSlot;
        std::vector<UBYTE> mOrder;
        // Looked up anywhere among the parameters sent, since mOrder already checks the order. A
        // row may leave some out, as the second does with 36 and 12.
        std::vector<std::pair<UBYTE, UBYTE>> mValues;
    };
    const sCase cases[] = {
        {{DiscoveryReply(1, 0, 1, 41, 1)}, 0, {102, 100, 101, 36, 12, 4, 39, 5}, {{36, 5}, {12, 1}, {4, 0}, {39, 3}, {5, 0}}},
        {{DiscoveryReply(1, 2, 1, 41, 1)}, 0, {100, 101, 36, 12, 4, 39, 5}, {{4, 0}, {39, 2}, {5, 0}}},
        {{DiscoveryReply(1, 0, 1, 41, 1), DiscoveryReply(2, 18, 2, 48, 1)}, 1, {103, 105, 36, 12, 48, 4, 39, 5},
         {{48, 1}, {4, 3}, {39, 2}, {5, 3}}},
        {{DiscoveryReply(2, 1, 1, 41, 1)}, 1, {103, 48, 4, 39, 5}, {{48, 1}, {4, 1}, {39, 3}, {5, 1}}},
        {{DiscoveryReply(3, 17, 2, 48, 2)}, 3, {104, 4, 39, 5}, {{4, 2}, {39, 3}, {5, 13}}},
    };
    for (const sCase& c : cases)
    {
        cRecordingOwner owner;
        cRivloDeviceManager manager(&owner);
        for (const std::vector<UBYTE>& reply : c.mReplies)
        {
            // Cleared before each reply, so that only the last device's list is judged. In the
            // third row the first device's list is sent and then forgotten.
            owner.mSent.clear();
            Hand(manager, reply);
            while (manager.SetupUSBMessageIfRequired(false))
            {
            }
        }
        std::vector<UBYTE> order;
        std::vector<std::pair<UBYTE, UBYTE>> values;
        for (const sRivloMessage& m : owner.mSent)
        {
            if (m.mLength > 3 && m.Command() == RIVLO_MIC_PRE_SETTINGS)
            {
                order.push_back(static_cast<UBYTE>(100 + m.mData[4]));
            }
            if (m.mLength > 3 && m.Command() == RIVLO_SET_DEVICE_CONFIG)
            {
                // A device is addressed by its slot number, so settings meant for another slot
                // would be noticed here.
                EXPECT_EQ(m.Device(), c.mSlot);
                order.push_back(m.mData[4]);
                values.emplace_back(m.mData[4], m.mData[5]);
            }
        }
        SCOPED_TRACE(static_cast<int>(c.mSlot));
        EXPECT_EQ(order, c.mOrder);
        for (const auto& value : c.mValues)
        {
            EXPECT_NE(std::find(values.begin(), values.end(), value), values.end())
                << static_cast<int>(value.first) << " = " << static_cast<int>(value.second);
        }
    }
}

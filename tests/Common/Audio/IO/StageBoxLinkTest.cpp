/*
 * Runs the stage-box link against the board simulator and checks what reaches the boxes, the
 * master node object and the objects that listen to it. A test plugs in a simulated box or sends a
 * message, then turns the link over with LinkTick or delivers messages with Drain, and reads the
 * outcome from the driver, the simulated box, the log or a recording listener. Data runs from box
 * to driver to master node record to repeater to page, and settings run the other way. Nothing
 * moves by itself, so an expectation placed before the tick or drain it depends on sees the old
 * state. The limits count ticks of 40 ms, 25 to the second.
 */
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"
#include "Common/Audio/IO/RivloMACAddressNetObject.h"
#include "Common/Audio/IO/RivloMasterNode.h"
#include "Common/Audio/IO/RivloMasterNodeDriver.h"
#include "Common/Audio/IO/RivloUpdateImages.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineFixture.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <functional>
#include <memory>

// The stage-box link end to end: the master node driver, its device manager and master node object against
// the board simulator's link FPGA and simulated stage boxes.
namespace
{
using sBox = cSimulatedStageBoxLink::sStageBox;

class StageBoxLinkTest : public cEngineFixture
{
protected:
    // Both ports are up before the driver is built, so it starts on a link that is already there.
    // The fatal assertion keeps a test body from running on a link that is not ready.
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mBoard.StageBoxLink().SetPortUp(1, true);
        mBoard.StageBoxLink().SetPortUp(2, true);
        mDriver = std::make_unique<cRivloMasterNodeDriver>(mManager.get(), mSRAM.get());
        ASSERT_TRUE(mDriver->IsLinkReady());
    }
    // The repeater and the driver go before the base fixture: the driver was built with plain
    // pointers to the base's manager and SRAM, which must outlive it. Resetting mRepeater is
    // harmless in the tests that never create one.
    void TearDown() override
    {
        mRepeater.reset();
        mDriver.reset();
        cEngineFixture::TearDown();
    }
    // One action tick: the network objects' tick and the board's table.
    void LinkTick(int ticks = 1)
    {
        // Each tick runs the network objects first and the board's periodic drivers second; the
        // final drain comes once, after the last tick and not after each one.
        for (int i = 0; i < ticks; ++i)
        {
            Tick();
            mManager->ServicePeriodicDrivers();
        }
        Drain();
    }
    // The MAC is held lowest byte first: macLow 0x11 reads 00 C1 44 33 22 11 in display order,
    // which is why the device record shows it in its last MAC byte. The default version, 1.41, is
    // one the driver takes without an update; 1.40 starts one.
    static sBox Velta(UBYTE board, UBYTE port, UBYTE macLow, UBYTE major = 1, UBYTE minor = 41)
    {
        sBox box;
        box.mMAC = {macLow, 0x22, 0x33, 0x44, 0xC1, 0x00};
        box.mBoardId = board;
        box.mPort = port;
        box.mVersionMajor = major;
        box.mVersionMinor = minor;
        return box;
    }
    // Returns how many ticks ran before the condition held, 0 if it held at once, or -1 when the
    // limit is used up. The condition is asked before each tick, so callers compare the result
    // with 0 and must not treat it as a truth value.
    int TicksUntil(const std::function<bool()>& done, int limit)
    {
        for (int tick = 0; tick < limit; ++tick)
        {
            if (done())
            {
                return tick;
            }
            LinkTick();
        }
        return -1;
    }

    std::unique_ptr<cRivloMasterNodeDriver> mDriver;
    // Null until a test creates it; tests that look at the driver or the master node alone leave
    // it so.
    std::unique_ptr<cRivloDeviceStatusRepeater> mRepeater;
};
} // namespace

// Follows one box in slot 0 through its whole stay: discovery, configuration, a status event, a
// pre-amp change and removal. The steps build on each other and cannot be reordered.
TEST_F(StageBoxLinkTest, AStageBoxAppearsIsConfiguredAndDisappears)
{
    mRepeater = std::make_unique<cRivloDeviceStatusRepeater>();
    cRecordingListener page("Device Page");
    AddParameterLink(cRivloDeviceStatusRepeater::kObjectName, cRivloDeviceStatusRepeater::P_DESCRIPTION, "Device Page",
                     0x1000, false, false, false);
    AddParameterLink(cRivloDeviceStatusRepeater::kObjectName, cRivloDeviceStatusRepeater::P_QOS_ERROR, "Device Page",
                     0x1001, false, false, false);
    // The page is linked before the box is plugged in, so the description sent at discovery is
    // counted below.
    LinkAll();
    const int box = mBoard.StageBoxLink().AddBox(Velta(0, 1, 0x11));
    // Sixty ticks are 2.4 s. Being present comes before being configured, hence the three further
    // ticks before the box is examined.
    ASSERT_GE(TicksUntil([&] { return mDriver->GetDevice(0).mPresent; }, 60), 0);
    LinkTick(3);
    // The box has its id and its slot's configuration, in order.
    const sBox seen = mBoard.StageBoxLink().Box(box);
    // Box returns into a copy here, a snapshot of this moment. Later checks fetch the box again to
    // see what has been sent since.
    EXPECT_EQ(seen.mId, 0);
    // Comparing whole vectors checks the order of the settings and that none was sent twice, not
    // just that they arrived.
    EXPECT_EQ(seen.mConfigOrder, (std::vector<UBYTE>{36, 12, 4, 39, 5}));
    EXPECT_EQ(seen.mConfig.at(39), 3);
    EXPECT_EQ(seen.mMicPreBlocks.size(), 3u);
    // The master node object's record and the repeater's description.
    const auto record = mDriver->GetMasterNode()->DeviceRecord(0);
    // In the record, bytes 1 to 6 are the MAC, 7 tells whether the slot is occupied, 8 is the
    // board id and 10 the port.
    EXPECT_EQ(record[1], 0x00);
    EXPECT_EQ(record[6], 0x11) << "MAC in display order";
    EXPECT_EQ(record[7], 1);
    EXPECT_EQ(record[8], 0);
    EXPECT_EQ(record[10], 1);
    EXPECT_EQ(mRepeater->GetDeviceDescription(0), "Rivlo (Velta1)");
    ASSERT_GE(page.Count(0x1000), 1);

    // Status flags 1 and 3 come on together: one event.
    mBoard.StageBoxLink().SetBoxStatus(box, 0x0A);
    // 0x0A is binary 1010, bits 1 and 3. Fifteen ticks, 0.6 s, leave time for the status to be
    // read from the box and passed on to the repeater.
    LinkTick(15);
    EXPECT_EQ(page.Count(0x1001), 1);
    EXPECT_TRUE(mDriver->GetDevice(0).mStatusFlags[1]);

    // A remote pre-amp change goes out as its block.
    cAnalogueInput* input = mDriver->GetAnalogueInput(17);
    ASSERT_NE(input, nullptr);
    input->SetPad(true);
    LinkTick();
    // Block 2 holds the third group of eight inputs, 16 to 23, highest first. Input 17 is at word
    // 23 - 17 = 6, and with two bytes to a word its low byte is 6 x 2 + 1 = 13, the one tested.
    const QByteArray block = mBoard.StageBoxLink().Box(box).mMicPreBlocks.at(2);
    // Inputs 23 down to 16: input 17 is the seventh word.
    EXPECT_EQ(static_cast<UBYTE>(block[13]) & cAnalogueInputDriverBase::kPadBit,
              cAnalogueInputDriverBase::kPadBit);

    // Unplugged without the port going down: removed within five seconds.
    mBoard.StageBoxLink().SetBoxAnswers(box, false);
    const int ticks = TicksUntil([&] { return !mDriver->GetDevice(0).mPresent; }, 200);
    // More than 75 ticks must pass, so a box that is silent for up to three seconds keeps its
    // slot. The upper bound is five seconds plus two ticks.
    EXPECT_GT(ticks, 3 * 25);
    EXPECT_LE(ticks, 5 * 25 + 2);
    // An empty slot has board id 0xFF, since 0 is the id of a real board, the one this box had.
    EXPECT_EQ(mDriver->GetMasterNode()->DeviceRecord(0)[8], 0xFF);
}

// Covers a box at version 1.40: it is sent the new image, restarts as 1.41 and only then counts as
// done here.
TEST_F(StageBoxLinkTest, AnOlderStageBoxIsUpdatedThenComesBackAndIsConfigured)
{
    sBox old = Velta(0, 1, 0x21, 1, 40);
    const int box = mBoard.StageBoxLink().AddBox(old);
    // The box loses one chunk, so the transfer can complete only if the driver notices and sends
    // it again.
    mBoard.StageBoxLink().SetMissedChunks(box, 1);
    // 80 s of ticks at most.
    const int ticks = TicksUntil(
        [&] {
            // All three conditions are needed: being present alone could be the box before its
            // update, the version shows that the new image runs, and the configuration shows that
            // the box was taken up again afterwards.
            const sRivloDevice device = mDriver->GetDevice(0);
            return device.mPresent && mBoard.StageBoxLink().Box(box).mVersionMinor == 41 &&
                   !mBoard.StageBoxLink().Box(box).mConfigOrder.empty();
        },
        2000);
    ASSERT_GE(ticks, 0);
    const sBox updated = mBoard.StageBoxLink().Box(box);
    EXPECT_EQ(updated.mEndMessages, 1);
    // Status 2 is what a completed update leaves behind; a failed one leaves 3, as the next test
    // shows.
    EXPECT_EQ(mDriver->GetDevice(0).mUpdateStatus, 2);
    // Every chunk arrived (the missed one resent), at the image's addresses, bit-reversed.
    const ULONG length = cRivloUpdateImages::kFirstGenerationLength;
    // Rounds up to whole chunks of 16 bytes: (139672 + 15) / 16 = 8730. Chunks are looked up by
    // address, so the one sent twice still counts once.
    ASSERT_EQ(updated.mChunks.size(), (length + 15) / 16);
    const UBYTE* image = cRivloUpdateImages::FirstGeneration();
    const QByteArray first = updated.mChunks.at(cRivloUpdateImages::kFirstGenerationBase);
    for (int k = 0; k < 16; ++k)
    {
        UBYTE reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
        {
            // Bit k moves to bit 7 - k: 0x0B, binary 00001011, becomes 11010000, 0xD0. The
            // reversal is worked out here without cRivloUpdateImages::Reversed, so the first chunk
            // is checked independently of it.
            reversed = static_cast<UBYTE>(reversed | (((image[k] >> bit) & 1) << (7 - bit)));
        }
        EXPECT_EQ(static_cast<UBYTE>(first[k]), reversed);
    }
    // The last chunk: 139672 = 8729 x 16 + 8, so eight image bytes and eight zeros.
    const QByteArray last = updated.mChunks.at(cRivloUpdateImages::kFirstGenerationBase + 8729 * 16);
    // The last image byte has index 139671 = 8729 x 16 + 7, hence position 7 of the last chunk.
    EXPECT_EQ(static_cast<UBYTE>(last[7]), cRivloUpdateImages::Reversed(image[length - 1]));
    // mid(8) takes everything from byte 8 on, so this also proves that the chunk was filled up to
    // the full 16 bytes.
    EXPECT_EQ(last.mid(8), QByteArray(8, '\0'));
}

// The box is old enough to need the update but never answers the request to enter update mode, so
// the attempt can end only by running out of time.
TEST_F(StageBoxLinkTest, AnUpdateThatIsNeverEnteredFailsAfterEightySecondsWithASoftReset)
{
    sBox deaf = Velta(0, 1, 0x31, 1, 40);
    deaf.mAnswersEnterUpdateMode = false;
    const int box = mBoard.StageBoxLink().AddBox(deaf);
    cEventCapture events;
    // The limit of 2100 ticks, 84 s, lies beyond the 80 s timer. With a limit of 2000 the search
    // could stop before the event came.
    const int ticks = TicksUntil([&] { return events.Contains("Rivlo Device Update Failed"); }, 2100);
    ASSERT_GE(ticks, 0);
    // 80000 / 40 - 30 = 1970 ticks, 78.8 s. The 30 ticks are tolerance.
    EXPECT_GE(ticks, 80000 / 40 - 30) << "the 80 s timer, not the messages' retries, ends it";
    EXPECT_EQ(mDriver->GetDevice(0).mUpdateStatus, 3);
    LinkTick(2);
    // The failure event comes first; two more ticks are allowed for the reset to reach the box.
    // Exactly one is expected, so the driver must not keep resetting it.
    EXPECT_EQ(mBoard.StageBoxLink().Box(box).mSoftResets, 1);
}

// Checks that a setting is passed on only when it changes, that a port MAC is taken from
// connection 0 but not from connection 2, and that status records follow the same rule about
// changes.
TEST_F(StageBoxLinkTest, TheMasterNodeKeepsItsSettingsAndGuardsThePortMACs)
{
    cRivloMasterNode* node = mDriver->GetMasterNode();
    ASSERT_STREQ(node->GetName(), "Rivlo Master Node");
    LinkTick(2);
    // The port MACs were read from the master node's serial memory at start.
    EXPECT_EQ(mDriver->GetPortMAC(0), (std::array<UBYTE, 6>{0x00, 0x1D, 0xC1, 0x0A, 0x0B, 0x0C}));
    cRecordingListener editor("Node Editor");
    AddParameterLink(node->GetName(), cRivloMasterNode::P_STEREO_LINKS, "Node Editor", 0x1000, false, false, false);
    LinkAll();
    // A value equal to the stored one informs nobody.
    editor.Send(node->GetHandle(), cRivloMasterNode::P_STEREO_LINKS, {0});
    Drain();
    // The second listener gives a count taken from a known start. It hears nothing of the repeated
    // 0 and exactly one message for the 0x03 that follows.
    cRecordingListener other("Other Editor");
    AddParameterLink(node->GetName(), cRivloMasterNode::P_STEREO_LINKS, "Other Editor", 0x1000, false, false, false);
    LinkAll();
    editor.Send(node->GetHandle(), cRivloMasterNode::P_STEREO_LINKS, {0});
    Drain();
    EXPECT_EQ(other.Count(0x1000), 0);
    editor.Send(node->GetHandle(), cRivloMasterNode::P_STEREO_LINKS, {0x03});
    Drain();
    EXPECT_EQ(other.Count(0x1000), 1);
    // One bit stands for a pair of inputs, so input 2 is bit 2 / 2 = 1, which 0x03 sets.
    EXPECT_TRUE(mDriver->IsStereoLinked(2));

    // The factory page writes port 1's MAC last byte first; another unit may not.
    cKivNetMessage remote;
    // The message is built by hand because the connection it came over decides the outcome, and
    // the listener's Send takes no connection.
    remote.mConnectionId = 2;
    remote.mDestination = node->GetHandle();
    remote.mSource = 0x0100;
    remote.mMethod = cRivloMasterNode::P_PORT1_MAC;
    remote.SetLength(6);
    for (int i = 0; i < 6; ++i)
    {
        remote.SetUBYTE(static_cast<UBYTE>(0x60 + i), i);
    }
    cLogCapture log;
    // Goes straight into the router's buffer, as a message from the network would; nothing has
    // handled it until the drain.
    ASSERT_TRUE(GetRegistryRouter()->AddMessageToMessageBuffer(&remote));
    Drain();
    EXPECT_TRUE(log.Contains("MAC address write from connection 2 refused"));
    editor.Send(node->GetHandle(), cRivloMasterNode::P_PORT1_MAC, {0x06, 0x05, 0x04, 0x03, 0x02, 0x01});
    Drain();
    // The new address is read back after three ticks, both from the driver and from the simulated
    // serial memory. Sent as 06 to 01, it is kept as 01 to 06.
    LinkTick(3);
    EXPECT_EQ(mDriver->GetPortMAC(0), (std::array<UBYTE, 6>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06}));
    const std::array<std::uint8_t, 12> stored = mBoard.StageBoxLink().PortMACs();
    // The twelve stored bytes hold port 1's address in bytes 0 to 5, in display order.
    EXPECT_EQ(stored[0], 0x01);
    EXPECT_EQ(stored[5], 0x06);

    // The status: version 2 written; version 1 and 2 read; a version 2 equal to the stored values informs nobody.
    other.Clear();
    // The bytes are the version, three stereo-link bytes and the monitors-port mode. 0x03 was set
    // above and mode 1 is the default, so nothing differs from what is stored.
    editor.Send(node->GetHandle(), M_ALL_SET_CURRENT_STORE, {2, 0x03, 0, 0, 1});
    Drain();
    EXPECT_EQ(other.Count(0x1000), 0);
    editor.Send(node->GetHandle(), M_ALL_SET_CURRENT_STORE, {1, 0x07});
    Drain();
    EXPECT_EQ(node->GetStereoLinkByte(0), 0x07);
    // The log capture has been open since before the refused MAC write, so it still collects this
    // refusal.
    editor.Send(node->GetHandle(), M_ALL_SET_CURRENT_STORE, {3, 0});
    Drain();
    EXPECT_TRUE(log.Contains("Mismatched version numbers"));
}

// Sends the master node one message per case and checks what a second listener hears and what is
// logged. Stereo-link bytes are passed on only when they change, while the mode is passed on even
// when it is the same.
TEST_F(StageBoxLinkTest, TheMasterNodePassesOnItsSettingsAndDropsShortMessages)
{
    cRivloMasterNode* node = mDriver->GetMasterNode();
    LinkTick(2);
    cRecordingListener editor("Node Editor");
    cRecordingListener other("Other Editor");
    for (UWORD method = 0x1000; method <= 0x1005; ++method)
    {
        AddParameterLink(node->GetName(), method, "Node Editor", method, false, false, false);
        AddParameterLink(node->GetName(), method, "Other Editor", method, false, false, false);
    }
    LinkAll();
    // What the other listener hears of each message (nothing: not passed on), and the text a refusal logs.
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<UBYTE> mData;
        // Connection 0 stands for a message from this console; 2 stands for one from another unit.
        UWORD mConnection;
        std::vector<UBYTE> mPassedOn;
        const char* mLogged;
    };
    const std::vector<sCase> cases = {
        {"a stereo-link byte that changes", 0x1001, {0x05}, 0, {0x05}, nullptr},
        {"the same byte again", 0x1001, {0x05}, 0, {}, nullptr},
        {"a longer message, passed on as it came", 0x1002, {0x07, 0x09}, 0, {0x07, 0x09}, nullptr},
        {"a short stereo-link byte", 0x1000, {}, 0, {}, "Message too short: Method: 0x1000 Length: 0, needs 1"},
        {"the monitors-port mode", 0x1003, {2}, 0, {2}, nullptr},
        {"the same mode again, passed on still", 0x1003, {2}, 0, {2}, nullptr},
        {"a short mode", 0x1003, {}, 0, {}, "Message too short: Method: 0x1003 Length: 0, needs 1"},
        {"port 2's MAC, last byte first", 0x1005, {6, 5, 4, 3, 2, 1}, 0, {6, 5, 4, 3, 2, 1}, nullptr},
        {"a short MAC", 0x1004, {1, 2, 3}, 0, {}, "Message too short: Method: 0x1004 Length: 3, needs 6"},
        {"a short MAC from another unit", 0x1004, {1, 2, 3}, 2, {}, "MAC address write from connection 2 refused"},
        {"the link flags, only told", 0x1007, {1, 1, 1, 1}, 0, {}, "Unknown Method: 1007"},
    };
    // The cases share one node and run in order: "the same byte again" is silent only because the
    // case before it stored 0x05.
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        other.Clear();
        cLogCapture log;
        cKivNetMessage message;
        message.mConnectionId = c.mConnection;
        message.mDestination = node->GetHandle();
        message.mSource = editor.GetHandle();
        message.mMethod = c.mMethod;
        message.SetLength(static_cast<UWORD>(c.mData.size()));
        for (size_t i = 0; i < c.mData.size(); ++i)
        {
            message.SetUBYTE(c.mData[i], static_cast<SLONG>(i));
        }
        // The message must have been accepted by the router, or the silence expected below would
        // prove nothing.
        ASSERT_TRUE(GetRegistryRouter()->AddMessageToMessageBuffer(&message));
        Drain();
        const std::vector<cKivNetMessage> heard = other.WithMethod(c.mMethod);
        // An empty mPassedOn means that no message may arrive at all, not that an empty one does.
        ASSERT_EQ(heard.size(), c.mPassedOn.empty() ? 0u : 1u);
        if (!heard.empty())
        {
            ASSERT_EQ(heard[0].GetLength(), static_cast<SLONG>(c.mPassedOn.size()));
            for (size_t i = 0; i < c.mPassedOn.size(); ++i)
            {
                EXPECT_EQ(heard[0].GetUBYTE(static_cast<SLONG>(i)), c.mPassedOn[i]);
            }
        }
        if (c.mLogged)
        {
            EXPECT_TRUE(log.Contains(c.mLogged));
        }
        if (c.mMethod == 0x1004 && c.mConnection != 0)
        {
            // The connection is judged before the length: a three-byte MAC from connection 2 logs
            // the refusal and no word about its length.
            EXPECT_FALSE(log.Contains("Message too short"));
        }
    }
    EXPECT_EQ(node->GetStereoLinkByte(1), 0x05);
    // Of the longer message {0x07, 0x09}, only the first byte was stored, although both were
    // passed on.
    EXPECT_EQ(node->GetStereoLinkByte(2), 0x07);
    EXPECT_EQ(node->GetMonitorsPortMode(), 2);
    // Input 32 is pair 16, which is byte 2, bit 0, and 0x07 sets it. A stereo-link byte covers 16
    // inputs.
    EXPECT_TRUE(mDriver->IsStereoLinked(32));

    // The status reply: version 2, the three stereo-link bytes and the mode.
    editor.Clear();
    editor.Send(node->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    Drain();
    const std::vector<cKivNetMessage> status = editor.WithMethod(M_REPLY_OK);
    ASSERT_EQ(status.size(), 1u);
    // Read from the node and not written as a constant, since this test never sets the first byte:
    // its only message for it was empty and was dropped.
    const UBYTE first = node->GetStereoLinkByte(0);
    std::vector<UBYTE> written;
    for (SLONG i = 0; i < status[0].GetLength(); ++i)
    {
        written.push_back(status[0].GetUBYTE(i));
    }
    EXPECT_EQ(written, (std::vector<UBYTE>{2, first, 0x05, 0x07, 2}));
    // A recalled record that changes one setting tells every setting, in order; the defaults too.
    for (const std::vector<UBYTE>& recall : {std::vector<UBYTE>{2, first, 0x05, 0x07, 3}, std::vector<UBYTE>{}})
    {
        other.Clear();
        editor.Send(node->GetHandle(), recall.empty() ? M_ALL_COPY_DEFAULT_TO_CURRENT_STORE : M_ALL_SET_CURRENT_STORE,
                    recall);
        Drain();
        std::vector<std::pair<UWORD, UBYTE>> told;
        for (const cKivNetMessage& message : other.Messages())
        {
            told.emplace_back(message.mMethod, message.GetUBYTE(0));
        }
        using tTold = std::vector<std::pair<UWORD, UBYTE>>;
        const tTold recalled = {{0x1000, first}, {0x1001, 5}, {0x1002, 7}, {0x1003, 3}};
        const tTold defaults = {{0x1000, 0}, {0x1001, 0}, {0x1002, 0}, {0x1003, 1}};
        // The listener is linked to both MAC parameters as well, so equality with four entries
        // also shows that neither a recall nor a reset sends the addresses.
        EXPECT_EQ(told, recall.empty() ? defaults : recalled);
    }
}

// Each status record the master node is given, from its defaults: what it keeps and hands the driver, and what
// a listener of the settings hears, in order. A version 2 record that changes any setting tells every setting; a
// version 1 record carries the first stereo-link byte alone. A record of a version it does not read, or cut short,
// is logged and changes nothing.
TEST_F(StageBoxLinkTest, TheMasterNodeReadsEachStatusRecordAndRefusesTheRest)
{
    cRivloMasterNode* node = mDriver->GetMasterNode();
    LinkTick(2);
    cRecordingListener editor("Node Editor");
    cRecordingListener other("Other Editor");
    for (UWORD method = 0x1000; method <= 0x1003; ++method)
    {
        AddParameterLink(node->GetName(), method, "Other Editor", method, false, false, false);
    }
    LinkAll();
    // Gives the first case a known start, all links 0 and mode 1. Whatever this sends to the
    // listener is cleared at the top of the loop.
    editor.Send(node->GetHandle(), M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    Drain();
    using tTold = std::vector<std::pair<UWORD, std::vector<UBYTE>>>;
    struct sCase
    {
        const char* mWhat;
        std::vector<UBYTE> mRecord;
        tTold mTold;
        std::vector<UBYTE> mKept;
        const char* mLogged;
    };
    // Each case starts from what the one before it kept, so inserting or moving one changes the
    // expectations after it. After 0x11, 0x23, 0x33, 0, for example, the version 1 record {1,
    // 0x44} replaces the first byte and leaves 0x23, 0x33, 0. The length needed depends on the
    // version: 5 bytes for version 2, 2 for version 1, and 1 to read the version at all. Bytes
    // beyond that are ignored.
    const std::vector<sCase> cases = {
        {"version 2, every setting changed",
         {2, 0x11, 0x22, 0x33, 2},
         {{0x1000, {0x11}}, {0x1001, {0x22}}, {0x1002, {0x33}}, {0x1003, {2}}},
         {0x11, 0x22, 0x33, 2},
         nullptr},
        {"version 2, the same again", {2, 0x11, 0x22, 0x33, 2}, {}, {0x11, 0x22, 0x33, 2}, nullptr},
        {"version 2 and more bytes, one setting changed",
         {2, 0x11, 0x23, 0x33, 2, 9, 9},
         {{0x1000, {0x11}}, {0x1001, {0x23}}, {0x1002, {0x33}}, {0x1003, {2}}},
         {0x11, 0x23, 0x33, 2},
         nullptr},
        {"version 2, the mode alone changed",
         {2, 0x11, 0x23, 0x33, 0},
         {{0x1000, {0x11}}, {0x1001, {0x23}}, {0x1002, {0x33}}, {0x1003, {0}}},
         {0x11, 0x23, 0x33, 0},
         nullptr},
        {"version 1, the first byte", {1, 0x44}, {{0x1000, {0x44}}}, {0x44, 0x23, 0x33, 0}, nullptr},
        {"version 1, the same again", {1, 0x44}, {}, {0x44, 0x23, 0x33, 0}, nullptr},
        {"version 1 and more bytes", {1, 0x01, 0x77, 0x77, 5}, {{0x1000, {0x01}}}, {0x01, 0x23, 0x33, 0}, nullptr},
        {"version 2 cut short",
         {2, 5, 5, 5},
         {},
         {0x01, 0x23, 0x33, 0},
         "Message too short: Method: 0xA Length: 4, needs 5"},
        {"version 1 cut short", {1}, {}, {0x01, 0x23, 0x33, 0}, "Message too short: Method: 0xA Length: 1, needs 2"},
        {"no bytes", {}, {}, {0x01, 0x23, 0x33, 0}, "Message too short: Method: 0xA Length: 0, needs 1"},
        {"version 3", {3, 5, 5, 5, 5}, {}, {0x01, 0x23, 0x33, 0}, "Mismatched version numbers"},
        {"version 0", {0, 5}, {}, {0x01, 0x23, 0x33, 0}, "Mismatched version numbers"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        other.Clear();
        cLogCapture log;
        editor.Send(node->GetHandle(), M_ALL_SET_CURRENT_STORE, c.mRecord);
        Drain();
        tTold told;
        for (const cKivNetMessage& message : other.Messages())
        {
            told.emplace_back(message.mMethod, MessageBytes(message));
        }
        // Compares the messages whole and in order, so a setting told twice fails as surely as a
        // missing one.
        EXPECT_EQ(told, c.mTold);
        const std::vector<UBYTE> kept = {node->GetStereoLinkByte(0), node->GetStereoLinkByte(1),
                                         node->GetStereoLinkByte(2), node->GetMonitorsPortMode()};
        EXPECT_EQ(kept, c.mKept);
        const std::vector<UBYTE> driven = {mDriver->GetStereoLinkByte(0), mDriver->GetStereoLinkByte(1),
                                           mDriver->GetStereoLinkByte(2), mDriver->GetMonitorsPortMode()};
        EXPECT_EQ(driven, c.mKept) << "the driver has what the node keeps";
        if (c.mLogged)
        {
            // Exactly once: a record that is refused must not be reported again at a later stage.
            EXPECT_EQ(log.Count(c.mLogged), 1);
        }
        else
        {
            EXPECT_EQ(log.Count("Message too short"), 0);
        }
    }
}

// Gives the node values that differ from its defaults, then lets a listener subscribe late and
// expects one reply per parameter, holding the current value.
TEST_F(StageBoxLinkTest, ANewListenerOfTheMasterNodeHearsEachParameter)
{
    cRivloMasterNode* node = mDriver->GetMasterNode();
    mBoard.StageBoxLink().AddBox(Velta(0, 1, 0x51));
    ASSERT_GE(TicksUntil([&] { return mDriver->GetDevice(0).mPresent; }, 60), 0);
    cRecordingListener editor("Node Editor");
    for (UWORD i = 0; i < 3; ++i)
    {
        // Writes 0x11, 0x22 and 0x33, three different values, so that a reply taken from the wrong
        // byte would show.
        editor.Send(node->GetHandle(), static_cast<UWORD>(0x1000 + i), {static_cast<UBYTE>(0x11 * (i + 1))});
    }
    editor.Send(node->GetHandle(), 0x1003, {0});
    Drain();
    LinkTick();

    // Turns the fixed-size arrays of the driver and the node into vectors that can be compared
    // with the bytes of a message.
    auto bytes = [](const auto& values) { return std::vector<UBYTE>(values.begin(), values.end()); };
    std::vector<UBYTE> flags;
    for (int i = 0; i < 4; ++i)
    {
        flags.push_back(mDriver->GetLinkFlag(i) ? 1 : 0);
    }
    const std::vector<std::pair<UWORD, std::vector<UBYTE>>> cases = {
        {0x1000, {0x11}},
        {0x1001, {0x22}},
        {0x1002, {0x33}},
        {0x1003, {0}},
        {0x1004, bytes(mDriver->GetPortMAC(0))},
        {0x1005, bytes(mDriver->GetPortMAC(1))},
        {0x1007, flags},
        {0x1008, bytes(node->DeviceRecord(0))},
        {0x100B, bytes(node->DeviceRecord(3))},
    };
    // Entry 7 is method 0x1008, the record of slot 0. Without this check the comparison could pass
    // on an empty slot.
    EXPECT_EQ(cases[7].second[7], 1) << "slot 0 holds the box";
    cRecordingListener late("Late Page", 0x20);
    for (const auto& [method, expected] : cases)
    {
        SCOPED_TRACE(method);
        late.Clear();
        // With true as the last argument the listener gets the current value at once. No link tick
        // runs in this loop, so the expected values read above still hold.
        late.ListenTo(*node, method, true);
        Drain();
        const std::vector<cKivNetMessage> replies = late.WithMethod(method);
        ASSERT_EQ(replies.size(), 1u);
        std::vector<UBYTE> heard;
        for (SLONG i = 0; i < replies[0].GetLength(); ++i)
        {
            heard.push_back(replies[0].GetUBYTE(i));
        }
        EXPECT_EQ(heard, expected);
    }
    // Twelve parameters are the methods 0x1000 to 0x100B; the last is the record of slot 3.
    EXPECT_EQ(node->GetNumberOfParameters(), 12);
}

namespace
{
// A 20-byte device record as the master node sends it.
std::vector<UBYTE> Record(UBYTE slot, bool present, UBYTE board, UBYTE port, UBYTE position, UBYTE flags)
{
    // The MAC in bytes 1 to 6, byte 9, the update status in byte 12 and flag 6 in byte 13 start at
    // 0; tests that need them write them afterwards.
    std::vector<UBYTE> record(20, 0);
    record[0] = slot;
    record[7] = present ? 1 : 0;
    record[8] = board;
    record[10] = port;
    record[11] = position;
    for (int k = 0; k < 6; ++k)
    {
        // Spreads the bits over bytes 14 to 19, one flag to a byte: 0x22 has bits 1 and 5 and so
        // sets bytes 15 and 19.
        record[static_cast<size_t>(14 + k)] = (flags >> k) & 1;
    }
    return record;
}
} // namespace

// Feeds slot 1 with records made by hand and counts what a page hears, with no box on the link.
TEST_F(StageBoxLinkTest, TheRepeaterSendsChangedFieldsEventsAndDescriptions)
{
    mRepeater = std::make_unique<cRivloDeviceStatusRepeater>();
    cRecordingListener page("Status Page", 0x30);
    for (UWORD p = 0; p < cRivloDeviceStatusRepeater::kNumberOfParameters; ++p)
    {
        AddParameterLink(cRivloDeviceStatusRepeater::kObjectName, static_cast<UWORD>(0x1000 + p), "Status Page",
                         static_cast<UWORD>(0x1000 + p), false, false, false);
    }
    LinkAll();
    cRecordingListener node("Record Source");
    auto send = [&](const std::vector<UBYTE>& record) {
        // A parameter's method is its group plus the slot, so + 1 addresses slot 1 here and in the
        // counts below. The record passed in must name the same slot in byte 0.
        node.Send(mRepeater->GetHandle(), static_cast<UWORD>(cRivloDeviceStatusRepeater::P_RECORD + 1), record);
        Drain();
    };
    // The master node's records arrived when the links were made; a record changing every field sends each
    // field once and the description.
    page.Clear();
    std::vector<UBYTE> changed = Record(1, true, 1, 1, 1, 0);
    changed[12] = 1;
    changed[13] = 1;
    send(changed);
    for (UWORD group : {cRivloDeviceStatusRepeater::P_PRESENT, cRivloDeviceStatusRepeater::P_LINK_PORT,
                        cRivloDeviceStatusRepeater::P_POSITION, cRivloDeviceStatusRepeater::P_BOARD_ID,
                        cRivloDeviceStatusRepeater::P_STATUS_FLAG_6, cRivloDeviceStatusRepeater::P_UPDATE_STATUS,
                        cRivloDeviceStatusRepeater::P_DESCRIPTION})
    {
        EXPECT_EQ(page.Count(static_cast<UWORD>(group + 1)), 1) << std::hex << group;
    }
    // Port 1 gives "Rivlo" and board 1 gives "Velta2". Further down, port 2 gives "Expander", and
    // board 17 is a "Velta2" too.
    EXPECT_EQ(mRepeater->GetDeviceDescription(1), "Rivlo (Velta2)");
    // Only status flags change: no field message; flags 1 and 5 rising together raise one event.
    page.Clear();
    // Bytes 15 and 19 are flags 1 and 5. The other bytes stay as last sent, so nothing but the
    // flags differs.
    changed[14 + 1] = 1;
    changed[14 + 5] = 1;
    send(changed);
    EXPECT_EQ(page.Count(cRivloDeviceStatusRepeater::P_QOS_ERROR + 1), 1);
    EXPECT_EQ(page.Count(cRivloDeviceStatusRepeater::P_PRESENT + 1), 0);
    EXPECT_EQ(page.Count(cRivloDeviceStatusRepeater::P_DESCRIPTION + 1), 0);
    EXPECT_EQ(page.Count(cRivloDeviceStatusRepeater::P_RECORD + 1), 1) << "the record itself is passed on";
    // A port the link does not have: an empty description and the error.
    cLogCapture log;
    send(Record(1, true, 17, 3, 2, 0x22));
    EXPECT_TRUE(log.Contains("Unhandled device link number: 3"));
    const std::vector<cKivNetMessage> descriptions = page.WithMethod(cRivloDeviceStatusRepeater::P_DESCRIPTION + 1);
    ASSERT_FALSE(descriptions.empty());
    // A description is sent as 21 bytes even when it is empty; a first byte of 0 is what marks it
    // so.
    EXPECT_EQ(descriptions.back().GetLength(), 21);
    EXPECT_EQ(descriptions.back().GetUBYTE(0), 0);
    send(Record(1, true, 17, 2, 2, 0x22));
    EXPECT_EQ(mRepeater->GetDeviceDescription(1), "Expander (Velta2)");
}

// A listener that comes later hears each field as last taken from a record: flags as 0 or 1, the record itself
// rebuilt from the fields with every other byte 0, the update status in four bytes.
TEST_F(StageBoxLinkTest, TheRepeaterTellsARecordsFieldsInOrderAndDropsAShortRecord)
{
    using R = cRivloDeviceStatusRepeater;
    mRepeater = std::make_unique<cRivloDeviceStatusRepeater>();
    cRecordingListener page("Status Page", 0x30);
    for (UWORD p = 0; p < R::kNumberOfParameters; ++p)
    {
        AddParameterLink(R::kObjectName, static_cast<UWORD>(0x1000 + p), "Status Page", static_cast<UWORD>(0x1000 + p),
                         false, false, false);
    }
    LinkAll();
    cRecordingListener node("Record Source");
    // Sends a record for slot 2 and returns the method and length of each message the page then
    // hears, in order of arrival. Clearing first keeps the calls independent of each other.
    auto told = [&](const std::vector<UBYTE>& record) {
        page.Clear();
        node.Send(mRepeater->GetHandle(), static_cast<UWORD>(R::P_RECORD + 2), record);
        Drain();
        std::vector<std::pair<UWORD, SLONG>> methods;
        for (const cKivNetMessage& message : page.Messages())
        {
            methods.emplace_back(message.mMethod, message.GetLength());
        }
        return methods;
    };
    // Every field changes and status flag 3 rises: each field as one byte in the repeater's order (the update
    // status too), the event, the description, then the record as it came.
    std::vector<UBYTE> record = Record(2, true, 1, 1, 2, 1 << 3);
    // Together with the arguments above, this makes every field differ from the empty slot, so
    // none is left out as unchanged.
    record[12] = 3;
    record[13] = 1;
    const std::vector<std::pair<UWORD, SLONG>> everyField = {
        {R::P_PRESENT + 2, 1},       {R::P_BOARD_ID + 2, 1},      {R::P_LINK_PORT + 2, 1},
        {R::P_POSITION + 2, 1},      {R::P_UPDATE_STATUS + 2, 1}, {R::P_STATUS_FLAG_6 + 2, 1},
        {R::P_QOS_ERROR + 2, 0},     {R::P_DESCRIPTION + 2, 21},  {R::P_RECORD + 2, 20},
    };
    // The event carries no data, hence its length 0. It comes after the fields and before the
    // description.
    EXPECT_EQ(told(record), everyField);
    // The same record again: only the record.
    EXPECT_EQ(told(record), (std::vector<std::pair<UWORD, SLONG>>{{R::P_RECORD + 2, 20}}));
    cLogCapture log;
    record.pop_back();
    // At 19 bytes the record is dropped whole: no field is taken from it, and it is not passed on
    // either.
    EXPECT_TRUE(told(record).empty());
    EXPECT_TRUE(log.Contains("Message too short: Method: 0x1002 Length: 19, needs 20"));
    // A field is only told.
    page.Clear();
    // Groups are four methods apart, one for each slot: records start at 0x1000 and the present
    // fields at 0x1004, so slot 2's present field is 0x1006, the number in the log.
    node.Send(mRepeater->GetHandle(), static_cast<UWORD>(R::P_PRESENT + 2), {0});
    Drain();
    EXPECT_TRUE(page.Messages().empty());
    EXPECT_TRUE(log.Contains("Unknown Method: 1006"));
}

TEST_F(StageBoxLinkTest, ANewListenerOfTheRepeaterHearsEachFieldInItsOwnForm)
{
    mRepeater = std::make_unique<cRivloDeviceStatusRepeater>();
    LinkAll();
    cRecordingListener node("Record Source");
    std::vector<UBYTE> record = Record(2, true, 17, 1, 3, 0x0A);
    // Values a field cannot keep as they are: 5, 9 and 6 go into fields that are told as 0 or 1,
    // and 0x77 goes into byte 9, which the repeater does not keep.
    record[7] = 5;
    record[9] = 0x77;
    record[12] = 0x42;
    record[13] = 9;
    record[14 + 3] = 6;
    node.Send(mRepeater->GetHandle(), static_cast<UWORD>(cRivloDeviceStatusRepeater::P_RECORD + 2), record);
    Drain();

    cRecordingListener late("Late Page", 0x30);
    auto told = [&](UWORD group) {
        late.Clear();
        late.ListenTo(*mRepeater, static_cast<UWORD>(group + 2), true);
        Drain();
        const std::vector<cKivNetMessage> replies = late.WithMethod(static_cast<UWORD>(group + 2));
        std::vector<UBYTE> bytes;
        // Returns the bytes only if there was exactly one reply. None and several both give an
        // empty vector, which fails every comparison below except that of the event.
        if (replies.size() == 1)
        {
            for (SLONG i = 0; i < replies[0].GetLength(); ++i)
            {
                bytes.push_back(replies[0].GetUBYTE(i));
            }
        }
        return bytes;
    };
    using R = cRivloDeviceStatusRepeater;
    // The 5, 9 and 6 come back as 1 in bytes 7, 13 and 17, and the 0x77 in byte 9 as 0. The update
    // status 0x42 is not a flag and stays whole.
    const std::vector<UBYTE> rebuilt = {2, 0, 0, 0, 0, 0, 0, 1, 17, 0, 1, 3, 0x42, 1, 0, 1, 0, 1, 0, 0};
    EXPECT_EQ(told(R::P_RECORD), rebuilt);
    EXPECT_EQ(told(R::P_PRESENT), std::vector<UBYTE>{1});
    EXPECT_EQ(told(R::P_LINK_PORT), std::vector<UBYTE>{1});
    EXPECT_EQ(told(R::P_POSITION), std::vector<UBYTE>{3});
    EXPECT_EQ(told(R::P_BOARD_ID), std::vector<UBYTE>{17});
    EXPECT_EQ(told(R::P_STATUS_FLAG_6), std::vector<UBYTE>{1});
    // Four bytes, lowest first, for a new listener; a change caused by a record is sent as one
    // byte.
    EXPECT_EQ(told(R::P_UPDATE_STATUS), (std::vector<UBYTE>{0x42, 0, 0, 0}));
    std::vector<UBYTE> description(21, 0);
    const std::string text = "Rivlo (Velta2)";
    // The text takes 14 of the 21 bytes and the other 7 stay 0.
    std::copy(text.begin(), text.end(), description.begin());
    EXPECT_EQ(told(R::P_DESCRIPTION), description);
    cLogCapture log;
    EXPECT_TRUE(told(R::P_QOS_ERROR).empty()) << "the event has no value of its own";
    EXPECT_TRUE(log.Contains("Sync to source not implemented for M_DEVICE_QOS_ERROR"));
}

// Checks the way to the port addresses and back: from the page's object to the node, into the
// driver, and back to the page as a signal.
TEST_F(StageBoxLinkTest, TheFactoryPageReachesThePortMACsThroughItsObject)
{
    cRivloMACAddressNetObject page;
    QByteArray received;
    int receivedLink = -1;
    // Connected before LinkAll, because making the links already delivers both addresses and a
    // later connection would miss them.
    QObject::connect(&page, &cRivloMACAddressNetObject::MACAddressReceived, [&](int link, const QByteArray& mac) {
        receivedLink = link;
        received = mac;
    });
    std::vector<int> linksReported;
    QObject::connect(&page, &cRivloMACAddressNetObject::MACAddressReceived,
                     [&](int link, const QByteArray&) { linksReported.push_back(link); });
    LinkAll();
    EXPECT_EQ(linksReported, (std::vector<int>{0, 1})) << "the links bring the node's addresses at once";
    LinkTick(2);
    // The page writes link 2's MAC last byte first; the node writes it and sends it back in display order.
    page.SendMACAddress(1, QByteArray("\x16\x15\x14\x13\x12\x11", 6));
    Drain();
    LinkTick(3);
    // Sent as 16 to 11, kept as 11 to 16. The signal that follows carries the address as kept, not
    // as the page sent it.
    EXPECT_EQ(mDriver->GetPortMAC(1), (std::array<UBYTE, 6>{0x11, 0x12, 0x13, 0x14, 0x15, 0x16}));
    EXPECT_EQ(receivedLink, 1);
    EXPECT_EQ(received, QByteArray("\x11\x12\x13\x14\x15\x16", 6));
}

// A box keeps what the console sent it and stays on its link while the console starts again: the new start
// clears the link FPGA, the box loses its id and is discovered and configured again. Quality-of-service errors
// raised on the box come up as one rising flag each.
TEST_F(StageBoxLinkTest, TheFactoryPagesObjectTakesWholeValuesAndDropsShortOnes)
{
    cRivloMACAddressNetObject page;
    std::vector<int> links;
    std::vector<bool> modes;
    QObject::connect(&page, &cRivloMACAddressNetObject::MACAddressReceived,
                     [&](int link, const QByteArray&) { links.push_back(link); });
    QObject::connect(&page, &cRivloMACAddressNetObject::MonitorsPortModeReceived,
                     [&](bool mode) { modes.push_back(mode); });
    // The links bring the real node's values first. They are drained and cleared so that the lists
    // hold just what the messages below cause.
    LinkAll();
    Drain();
    links.clear();
    modes.clear();
    cRecordingListener node("Node Stand-in");
    cLogCapture log;
    // The first message is whole and the second is one byte short, so of the two only link index 1
    // is reported.
    node.Send(page.GetHandle(), cRivloMACAddressNetObject::P_LINK2_MAC, {1, 2, 3, 4, 5, 6});
    node.Send(page.GetHandle(), cRivloMACAddressNetObject::P_LINK1_MAC, {1, 2, 3, 4, 5});
    // A mode byte other than 0 counts as true: 2 gives true and 0 gives false. The empty message
    // gives no signal at all.
    node.Send(page.GetHandle(), cRivloMACAddressNetObject::P_MONITORS_PORT_MODE, {2});
    node.Send(page.GetHandle(), cRivloMACAddressNetObject::P_MONITORS_PORT_MODE, {0});
    node.Send(page.GetHandle(), cRivloMACAddressNetObject::P_MONITORS_PORT_MODE, {});
    node.Send(page.GetHandle(), 0x1003, {0});
    Drain();
    EXPECT_EQ(links, std::vector<int>{1});
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("Message too short: Method: 0x1000 Length: 5, needs 6"));
    EXPECT_TRUE(log.Contains("Message too short: Method: 0x1002 Length: 0, needs 1"));
    EXPECT_TRUE(log.Contains("Unknown Method: 1003"));
    // The page's values go to its listeners only.
    node.ListenTo(page, cRivloMACAddressNetObject::P_MONITORS_PORT_MODE);
    Drain();
    // Drops whatever came with subscribing, so that the one message expected is the one sent next.
    node.Clear();
    page.SendMonitorsPortMode(true);
    page.SendMACAddress(0, QByteArray("\x01\x02\x03\x04\x05\x06", 6));
    Drain();
    const std::vector<cKivNetMessage> told = node.WithMethod(cRivloMACAddressNetObject::P_MONITORS_PORT_MODE);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].GetLength(), 1);
    EXPECT_EQ(told[0].GetUBYTE(0), 1);
    // The listener subscribed to the mode alone, so the MAC sent a moment ago must not reach it.
    EXPECT_EQ(node.Count(cRivloMACAddressNetObject::P_LINK1_MAC), 0);
}

// Sets phantom power and configures a box, then replaces the driver while the simulated box stays
// on the link.
TEST_F(StageBoxLinkTest, ABoxOutlivesTheConsolesRestartAndReportsEachQOSErrorRaised)
{
    const int box = mBoard.StageBoxLink().AddBox(Velta(0, 1, 0x31));
    ASSERT_GE(TicksUntil([&] { return mDriver->GetDevice(0).mPresent; }, 60), 0);
    mDriver->GetAnalogueInput(0)->SetPhantomPower(true);
    LinkTick(2);
    std::uint16_t word = 0;
    ASSERT_TRUE(cSimulatedStageBoxLink::PreampWord(mBoard.StageBoxLink().Box(box), 0, &word));
    EXPECT_EQ(word & cAnalogueInputDriverBase::kPhantomPowerBit, cAnalogueInputDriverBase::kPhantomPowerBit);
    EXPECT_GE(TicksUntil([&] { return mDriver->GetDevice(0).mStatusFlag6; }, 30), 0) << "a simulated box is locked";

    int rises = 0;
    bool was = false;
    // Both errors are raised before any tick, so the second is already waiting when the first is
    // reported.
    mBoard.StageBoxLink().RaiseQOSError(box);
    mBoard.StageBoxLink().RaiseQOSError(box);
    for (int tick = 0; tick < 100; ++tick)
    {
        LinkTick();
        const bool now = mDriver->GetDevice(0).mStatusFlags[1];
        // Counts changes from false to true, not ticks: false, true, true, false, true gives 2.
        // The flag must therefore fall between the two errors, and 100 ticks, 4 s, leave time for
        // that.
        rises += now && !was ? 1 : 0;
        was = now;
    }
    EXPECT_EQ(rises, 2);

    // The box's list of received settings goes on growing across the restart, so its length now is
    // the mark to beat at the end.
    const int configured = static_cast<int>(mBoard.StageBoxLink().Box(box).mConfigOrder.size());
    // The old driver must be gone before the new one is built. Assigning the new one directly
    // would construct it while the old one still existed.
    mDriver.reset();
    mDriver = std::make_unique<cRivloMasterNodeDriver>(mManager.get(), mSRAM.get());
    ASSERT_TRUE(mDriver->IsLinkReady());
    // Checked before any tick, so it is the start of the driver that took the id, not a timeout.
    EXPECT_EQ(mBoard.StageBoxLink().Box(box).mId, -1) << "the cleared link took the box's id";
    ASSERT_GE(TicksUntil([&] { return mDriver->GetDevice(0).mPresent; }, 60), 0);
    LinkTick(3);
    const sBox again = mBoard.StageBoxLink().Box(box);
    EXPECT_EQ(again.mId, 0);
    EXPECT_GT(static_cast<int>(again.mConfigOrder.size()), configured) << "configured again";
}

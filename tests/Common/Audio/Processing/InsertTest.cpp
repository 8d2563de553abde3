/*
 * Tests an insert block, which switches a channel between the inserted signal and the signal
 * before the insert, by the three words it leaves in DSP memory. A change made through the driver
 * or a message does not move the source at once: the block counts ticks and switches on the
 * fourth, so most routing checks come after Settle(). Other tests cover refused messages, recall,
 * a restart and a linked pair.
 */
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/LogCapture.h"

namespace
{
constexpr int kDSP = 1;
constexpr ULONG kSlot = 1;
constexpr const char* kName = "Insert, Input Channel 10";

// The source select, through gain and send level words as the board holds them.
struct sRouting
{
    ULONG mSource;
    ULONG mThrough;
    ULONG mSend;
    bool operator==(const sRouting& other) const
    {
        return mSource == other.mSource && mThrough == other.mThrough && mSend == other.mSend;
    }
};

// GoogleTest finds this overload by argument type and uses it to print a failed comparison in hex.
void PrintTo(const sRouting& routing, std::ostream* os)
{
    *os << std::hex << routing.mSource << "/" << routing.mThrough << "/" << routing.mSend;
}

class InsertTest : public cBlockDriverFixture<cInsertDriver>
{
protected:
    void SetUp() override
    {
        cBlockDriverFixture::SetUp();
        Settle();
    }
    std::unique_ptr<cInsertDriver> Make() override
    {
        return std::make_unique<cInsertDriver>(kName, DSP(kDSP), S(), R(), P(), Send(), Thru(), mSRAM.get());
    }
    // Ticks until any switch has been applied.
    void Settle()
    {
        // A change is complete on the fourth tick after it; with three the old source would still
        // be selected.
        for (int i = 0; i < 4; ++i)
        {
            Tick();
        }
    }
    cInsertNetObject& Insert() { return *mDriver->GetInsert(); }

    static ULONG S() { return Equate(237) + kSlot; }
    static ULONG R() { return Equate(57) + kSlot; }
    static ULONG P() { return Equate(68) + kSlot; }
    // This name hides the fixture's Send(object, method, data), which the using-declaration at the
    // end of the class brings back as an overload.
    static ULONG Send() { return Equate(126) + kSlot; }
    static ULONG Thru() { return Equate(133) + kSlot; }

    sRouting Routing() { return {X(kDSP, S()), Y(kDSP, Thru()), Y(kDSP, Send())}; }

    using cProcessingFixture::Send;
};
} // namespace

TEST_F(InsertTest, AssigningSwitchesOnTheFourthTick)
{
    EXPECT_EQ(Routing(), (sRouting{P(), 0x7FFFFF, 0x7FFFFF}));
    Listen(Insert(), cInsertNetObject::P_ASSIGNED);
    mDriver->Assign();
    Drain();
    EXPECT_EQ(ReceivedBytes(cInsertNetObject::P_ASSIGNED), std::vector<UBYTE>{1});

    Tick();
    // The first tick takes the through gain down to -16384, which is -64 dB at 256 steps per dB,
    // and leaves the source alone. The source moves only on the fourth tick, so the jump between
    // signals happens at a very low level.
    EXPECT_EQ(Routing(), (sRouting{P(), Coefficient(-16384), 0x7FFFFF}));
    Tick();
    Tick();
    EXPECT_EQ(Routing(), (sRouting{P(), Coefficient(-16384), 0x7FFFFF}));
    Tick();
    EXPECT_EQ(Routing(), (sRouting{R(), 0x200000, 0x7FFFFF}));
    EXPECT_EQ(Insert().GetSwitchState(), cInsertNetObject::SWITCH_IDLE);
}

TEST_F(InsertTest, OperatingLevelsAndBypass)
{
    mDriver->Assign();
    Send(Insert(), cInsertNetObject::P_LEVEL, {0});
    Settle();
    // At level 0 through is about 0.971 and send about 0.257. Their product is 0.25, the same as
    // 0x200000 with a full-scale send at level 1, so the gain through send and return does not
    // depend on the level.
    EXPECT_EQ(Routing(), (sRouting{R(), 0x7C4B3F, 0x20F4C2}));

    // Bypassed: the signal before the insert at unity, the send still at the operating level.
    Send(Insert(), cInsertNetObject::P_BYPASS, {1});
    Settle();
    EXPECT_EQ(Routing(), (sRouting{P(), 0x7FFFFF, 0x20F4C2}));
    // A level of 7 ends up as operating level 1, whose send word is full scale.
    Send(Insert(), cInsertNetObject::P_LEVEL, {7});
    Settle();
    EXPECT_EQ(Routing(), (sRouting{P(), 0x7FFFFF, 0x7FFFFF}));
    EXPECT_EQ(Insert().GetOperatingLevel(), 1);

    mDriver->Unassign();
    Send(Insert(), cInsertNetObject::P_BYPASS, {0});
    Settle();
    EXPECT_EQ(Routing(), (sRouting{P(), 0x7FFFFF, 0x7FFFFF}));
}

TEST_F(InsertTest, ASecondChangeDuringTheWaitStartsAgain)
{
    mDriver->Assign();
    Tick();
    Tick();
    // Two ticks of the first wait have passed. The new level starts the count again, so the source
    // is still the old one three ticks later, five after Assign(), and moves on the next.
    Send(Insert(), cInsertNetObject::P_LEVEL, {0});
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(Routing().mSource, P());
    Tick();
    EXPECT_EQ(Routing(), (sRouting{R(), 0x7C4B3F, 0x20F4C2}));
}

TEST_F(InsertTest, RefusedMessagesAndStatus)
{
    cLogCapture log;
    Send(Insert(), cInsertNetObject::P_ASSIGNED, {1});
    EXPECT_EQ(log.Count("Insert needs to be assigned via the channel mapper"), 1);
    EXPECT_FALSE(Insert().IsAssigned());
    Send(Insert(), M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    EXPECT_TRUE(log.Contains("Unknown Method: C"));

    // The three bytes are version, bypass and level. Another version is refused as a whole, so the
    // bypass in it is not taken.
    Send(Insert(), M_ALL_SET_CURRENT_STORE, {2, 1, 0});
    EXPECT_EQ(log.Count("insert version mismatch"), 1);
    EXPECT_FALSE(Insert().IsBypassed());

    ListenToAll(Insert(), PARAMETER_BASE, 3);
    Send(Insert(), M_ALL_SET_CURRENT_STORE, {1, 1, 0});
    EXPECT_TRUE(Insert().IsBypassed());
    EXPECT_EQ(Insert().GetSwitchState(), cInsertNetObject::SWITCH_WAITING);
    EXPECT_EQ(ReceivedBytes(cInsertNetObject::P_BYPASS), std::vector<UBYTE>{1});
    EXPECT_EQ(ReceivedBytes(cInsertNetObject::P_LEVEL), std::vector<UBYTE>{0});
    mScreen->Clear();
    // The same status again changes no value, so no parameter message goes out.
    Send(Insert(), M_ALL_SET_CURRENT_STORE, {1, 1, 0});
    EXPECT_EQ(ParameterMessages(), 0);

    mDriver->SetRecallFilter(1);
    Send(Insert(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 0, 1});
    EXPECT_TRUE(Insert().IsBypassed());
    mDriver->LoadDefaults();
    EXPECT_FALSE(Insert().IsBypassed());
    EXPECT_FALSE(Insert().IsRecallFiltered());
}

TEST_F(InsertTest, SettingsSurviveARestartAndTheRoutingReturnsSilently)
{
    mDriver->Assign();
    Send(Insert(), cInsertNetObject::P_LEVEL, {0});
    mDriver->SetSceneSafe(1);
    Settle();
    Restart();
    EXPECT_EQ(Router()->GetMessageBufferCount(), 0);
    // The level and the scene safe flag come back from the SRAM image; the test assigns the insert
    // again before it expects the inserted source.
    mDriver->Assign();
    Drain();
    Settle();
    EXPECT_EQ(Routing(), (sRouting{R(), 0x7C4B3F, 0x20F4C2}));
    EXPECT_TRUE(Insert().IsSceneSafe());
}

TEST_F(InsertTest, IntermediateMirrorsAndDrivesTheSecondary)
{
    cInsertDriver right("Insert, Input Channel 11", DSP(kDSP), S() + 1, R() + 1, P() + 1, Send() + 1, Thru() + 1,
                        mSRAM.get());
    cInsertIntermediate intermediate("Insert, Input Channel 10 - Intermediate", kName, "Insert, Input Channel 11");
    LinkAll();
    Send(intermediate, cInsertNetObject::P_LEVEL, {0});
    EXPECT_EQ(Insert().GetOperatingLevel(), 0);
    EXPECT_EQ(right.GetInsert()->GetOperatingLevel(), 0);
    mDriver->Assign();
    Drain();
    // The level goes to both inserts, but the assignment does not: the intermediate mirrors the
    // primary's and leaves the secondary unassigned.
    EXPECT_FALSE(right.GetInsert()->IsAssigned());
    Listen(intermediate, cInsertNetObject::P_ASSIGNED, true);
    EXPECT_EQ(ReceivedBytes(cInsertNetObject::P_ASSIGNED), std::vector<UBYTE>{1});
}

#include "Common/Audio/Effects/FXCodeImages.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "FXFixture.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Conversions that note what they are asked to do, in order, and consume every parameter.
class cRecordingConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver&, ULONG routine) const override
    {
        mCalls.push_back("init " + std::to_string(routine));
    }
    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver&,
                          const sIFXCCParameter& parameter) const override
    {
        mCalls.push_back("param " + std::to_string(parameter.mParameterType) + " " +
                         std::to_string(unit.GetCurrentValue(parameter.mParameterType, parameter.mParameterSubType)));
        unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
    }

    mutable std::vector<std::string> mCalls;
};

// Delay-time conversions on the offset ramp: each step's answer is noted; the first two leave the parameter
// pending, the last ends the change; a write at once consumes at once.
class cRampConversions : public cFXEffectConversions
{
public:
    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const UBYTE answer = driver.NewOffsetRampState();
        mAnswers.push_back(std::to_string(parameter.mParameterType) + ":" + std::to_string(answer));
        if (answer == cFXManagerDriver::RAMP_LAST_STEP)
        {
            unit.EndChange();
        }
        if (answer == cFXManagerDriver::RAMP_LAST_STEP || answer == cFXManagerDriver::RAMP_WRITE_AT_ONCE)
        {
            unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
        }
    }

    mutable std::vector<std::string> mAnswers;
};

// Conversions that forget to consume.
class cForgetfulConversions : public cFXEffectConversions
{
public:
    void ProcessParameter(cFXManagerNetObject&, cFXManagerDriver&, const sIFXCCParameter&) const override {}
};

class FXLoadingTest : public cFXFixture
{
protected:
    void SendProgram(UBYTE unit, UWORD program)
    {
        std::vector<UBYTE> status(72, 0);
        status[0] = 2;
        status[1] = static_cast<UBYTE>(program >> 8);
        status[2] = static_cast<UBYTE>(program);
        Send(Unit(unit), M_ALL_SET_CURRENT_STORE, status);
    }

    UBYTE DSPOf(UBYTE unit) const { return cFXSlotAddresses::DSPOfUnit(unit); }
};
} // namespace

TEST_F(FXLoadingTest, TheFirstLoadWritesTheEmptyRacksCode)
{
    CreateUnits(0, 0);
    EXPECT_TRUE(Unit(0).IsProgramChangePending());
    cLogCapture log;
    Unit(0).ProcessFXParameter(0); // no program in force yet
    EXPECT_EQ(log.Count("FX 0, mActiveProgramTypeIndex 38 not handled"), 1);
    Ticks(6);
    EXPECT_EQ(Unit(0).GetActiveProgramType(), IFX_PROG_EMPTY_RACK);
    EXPECT_EQ(P(0, FX_AREA_CODE, 0), cFXCodeImages::Image(0)[0]);
    EXPECT_EQ(P(0, FX_AREA_CODE, 1023), cFXCodeImages::Image(0)[1023]);
    EXPECT_EQ(Y(0, FX_AREA_O), 0x7FFFFFu);
}

TEST_F(FXLoadingTest, ALoadMutesWaitsStopsClearsWaitsAndWritesTheCode)
{
    MakeUnits(0, 1);
    cRecordingConversions conversions;
    Driver(1).SetConversions(FX_CONVERSIONS_ECHO, &conversions);
    mBoard.SetDSPMemory(12, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(Driver(1).Address(FX_AREA_F)),
                        3);
    mBoard.SetDSPMemory(12, cBoardSimulator::eMemory::MEMORY_Y,
                        static_cast<std::uint16_t>(Driver(1).Address(FX_AREA_Q) + 5), 0x123);
    mBoard.SetDSPMemory(12, cBoardSimulator::eMemory::MEMORY_X,
                        static_cast<std::uint16_t>(Driver(1).Address(FX_AREA_T) + 100), 0x456);

    SendProgram(1, IFX_PROG_ECHO);
    TickOnce(); // +40: muted, the wait begins
    EXPECT_EQ(Unit(1).GetUnitState(), cFXManagerNetObject::UNIT_LOADING);
    EXPECT_EQ(Unit(1).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_BEFORE);
    EXPECT_EQ(Y(1, FX_AREA_O), 0u);
    Ticks(2); // +80, +120: less than 120 ms muted
    EXPECT_EQ(Unit(1).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_BEFORE);
    EXPECT_EQ(Y(1, FX_AREA_Q, 5), 0x123u);

    TickOnce(); // +160: 120 ms, the slot is stopped and cleared
    EXPECT_EQ(Unit(1).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_AFTER);
    EXPECT_TRUE(cFXManagerNetObject::IsLoadingFlagSet(1));
    EXPECT_EQ(X(1, FX_AREA_F), 1u); // slot B stopped, slot A still runs
    EXPECT_EQ(X(1, FX_AREA_S), Driver(1).Address(FX_AREA_E1));
    EXPECT_EQ(Y(1, FX_AREA_Q, 5), 0u);
    EXPECT_EQ(X(1, FX_AREA_T, 100), 0u);
    EXPECT_EQ(P(1, FX_AREA_CODE, 7), cFXCodeImages::Image(0)[7]);
    EXPECT_TRUE(conversions.mCalls.empty());

    TickOnce(); // +200: 40 ms
    EXPECT_EQ(P(1, FX_AREA_CODE, 7), cFXCodeImages::Image(0)[7]);
    TickOnce(); // +240: 80 ms, the code, the initialisation, every parameter, then unmuted and started
    EXPECT_EQ(Unit(1).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);
    EXPECT_EQ(Unit(1).GetActiveProgramType(), IFX_PROG_ECHO);
    EXPECT_FALSE(cFXManagerNetObject::IsLoadingFlagSet(1));
    for (ULONG word : {0u, 7u, 1023u})
    {
        EXPECT_EQ(P(1, FX_AREA_CODE, word), cFXCodeImages::Image(29)[word]) << word;
    }
    EXPECT_EQ(Y(1, FX_AREA_O), 0x7FFFFFu);
    EXPECT_EQ(X(1, FX_AREA_F), 3u);
    // The echo's parameters were 0 in the status and came in clamped to their types' minimums.
    const std::vector<std::string> expected = {
        "init 29",          "param 206 32528", "param 207 32768", "param 208 32784", "param 209 32784",
        "param 210 32768", "param 211 32768", "param 212 32528", "param 213 32768"};
    EXPECT_EQ(conversions.mCalls, expected);

    // A later change is converted on the next tick, alone.
    conversions.mCalls.clear();
    SendWord(Unit(1), 0x1003, 0x8100);
    TickOnce();
    EXPECT_EQ(conversions.mCalls, std::vector<std::string>{"param 207 33024"});
}

TEST_F(FXLoadingTest, PartnerPairsTakeTurnsAndSlotsOfOneDSPLoadTogether)
{
    MakeUnits(0, 3);
    for (UBYTE unit = 0; unit < 4; ++unit)
    {
        SendProgram(unit, IFX_PROG_ECHO);
    }
    Ticks(4); // +160: units 0 and 1 (DSP 12) stop together; 2 and 3 (DSP 13) wait for them
    EXPECT_EQ(Unit(0).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_AFTER);
    EXPECT_EQ(Unit(1).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_AFTER);
    EXPECT_EQ(Unit(2).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_BEFORE);
    EXPECT_EQ(Unit(3).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_BEFORE);
    EXPECT_FALSE(cFXManagerNetObject::IsLoadingFlagSet(2));
    Ticks(2); // +240: 0 and 1 done; on the same tick 2 and 3 take their turn
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);
    EXPECT_EQ(Unit(1).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);
    EXPECT_EQ(Unit(2).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_AFTER);
    EXPECT_EQ(Unit(3).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_AFTER);
    EXPECT_NE(P(2, FX_AREA_CODE, 0), cFXCodeImages::Image(29)[0]);
    Ticks(2); // +320
    EXPECT_EQ(Unit(2).GetActiveProgramType(), IFX_PROG_ECHO);
    EXPECT_EQ(Unit(3).GetActiveProgramType(), IFX_PROG_ECHO);
    EXPECT_EQ(P(3, FX_AREA_CODE, 0), cFXCodeImages::Image(29)[0]);
}

TEST_F(FXLoadingTest, WhicheverPairSetsItsFlagFirstLoadsFirst)
{
    MakeUnits(0, 2);
    SendProgram(2, IFX_PROG_ECHO);
    TickOnce(); // unit 2 is a tick ahead
    SendProgram(0, IFX_PROG_ECHO);
    Ticks(3); // +120 for unit 2: it stops; unit 0 is not yet due
    EXPECT_TRUE(cFXManagerNetObject::IsLoadingFlagSet(2));
    TickOnce(); // unit 0 due, but unit 2 is loading
    EXPECT_EQ(Unit(0).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_BEFORE);
    // Unit 2 finishes on the next tick, after unit 0 has looked at its flag; unit 0 goes on the tick after.
    TickOnce();
    EXPECT_EQ(Unit(2).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);
    EXPECT_EQ(Unit(0).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_BEFORE);
    TickOnce();
    EXPECT_EQ(Unit(0).GetCodeLoadState(), cFXManagerNetObject::CODE_LOAD_AFTER);
    Ticks(2);
    EXPECT_EQ(Unit(0).GetActiveProgramType(), IFX_PROG_ECHO);
}

TEST_F(FXLoadingTest, AChangeWhileLoadingWaitsForTheNextIdleTick)
{
    MakeUnits(0, 0);
    cRecordingConversions conversions;
    Driver(0).SetConversions(FX_CONVERSIONS_ECHO, &conversions);
    Driver(0).SetConversions(FX_CONVERSIONS_STEREO_DELAY, &conversions);
    SendProgram(0, IFX_PROG_ECHO);
    Ticks(2);
    SendProgram(0, IFX_PROG_STEREO_DELAY); // during the load: only noted
    SendWord(Unit(0), 0x1002 + 8, 0x8100);
    Ticks(4);
    EXPECT_EQ(Unit(0).GetActiveProgramType(), IFX_PROG_ECHO);
    EXPECT_TRUE(Unit(0).IsProgramChangePending());
    EXPECT_EQ(conversions.mCalls.front(), "init 29");
    conversions.mCalls.clear();
    Ticks(6);
    EXPECT_EQ(Unit(0).GetActiveProgramType(), IFX_PROG_STEREO_DELAY);
    EXPECT_FALSE(Unit(0).IsProgramChangePending());
    EXPECT_EQ(P(0, FX_AREA_CODE, 5), cFXCodeImages::Image(18)[5]);
    ASSERT_FALSE(conversions.mCalls.empty());
    EXPECT_EQ(conversions.mCalls.front(), "init 18");
    // The value sent during the first load reaches its conversion with the second program (slot 8: type 26).
    EXPECT_NE(std::find(conversions.mCalls.begin(), conversions.mCalls.end(), "param 26 33024"),
              conversions.mCalls.end());
}

TEST_F(FXLoadingTest, TheOffsetRampHoldsTheUnitForThreeTicks)
{
    MakeUnits(0, 0);
    cRampConversions ramp;
    Driver(0).SetConversions(FX_CONVERSIONS_STEREO_DELAY, &ramp);
    SendProgram(0, IFX_PROG_STEREO_DELAY);
    Ticks(6);
    // While loading every step answers "write at once" (the filter types 28 to 31 drive PEQ bands directly).
    EXPECT_EQ(ramp.mAnswers, (std::vector<std::string>{"25:4", "91:4", "32:4", "92:4", "26:4", "27:4"}));

    // Two delay changes: the first occupies three ticks, the second waits for it.
    ramp.mAnswers.clear();
    SendWord(Unit(0), 0x1002 + 5, 0x6000);
    SendWord(Unit(0), 0x1002 + 7, 0x6000);
    TickOnce();
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_CHANGING);
    Ticks(5);
    EXPECT_EQ(ramp.mAnswers, (std::vector<std::string>{"91:1", "91:2", "91:3", "92:1", "92:2", "92:3"}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);

    // A delay change during a load answers 4 and leaves the ramp alone.
    SendProgram(0, IFX_PROG_TWO_TAP_DELAY);
    TickOnce();
    EXPECT_EQ(Driver(0).NewOffsetRampState(), cFXManagerDriver::RAMP_WRITE_AT_ONCE);
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_LOADING);
}

TEST_F(FXLoadingTest, ParametersLeftPendingAreLoggedAndCleared)
{
    MakeUnits(0, 0);
    cForgetfulConversions forgetful;
    Driver(0).SetConversions(FX_CONVERSIONS_ECHO, &forgetful);
    cLogCapture log;
    SendProgram(0, IFX_PROG_ECHO);
    Ticks(6);
    EXPECT_EQ(log.Count("mParameterPendingChange not invalidated, PROGRAM_LOADING, Index: 0  Type: 206, SubType: 0"), 1);
    EXPECT_EQ(log.Count("mParameterPendingChange not invalidated, PROGRAM_LOADING"), 8);
    SendWord(Unit(0), 0x1002 + 3, 0x8100);
    TickOnce();
    EXPECT_EQ(log.Count("mParameterPendingChange not invalidated, IDLE, Index: 3  Type: 209, SubType: 0"), 1);
    EXPECT_FALSE(Unit(0).IsPending(3));
}

TEST_F(FXLoadingTest, TheDefaultConversionsWriteNothingAndSayNothing)
{
    MakeUnits(0, 0);
    cLogCapture log;
    SendProgram(0, IFX_PROG_ECHO);
    Ticks(6);
    SendWord(Unit(0), 0x1002 + 1, 0x8200);
    TickOnce();
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_FALSE(Unit(0).IsPending(1));
}

TEST_F(FXLoadingTest, TheSubTempoImageResetsItsCache)
{
    MakeUnits(0, 0);
    // The delay's own time conversion, which decides the rate afresh during the load, is left out.
    const cFXEffectConversions silent;
    Driver(0).SetConversions(FX_CONVERSIONS_TWO_TAP_DELAY, &silent);
    Driver(0).SetSubTempoState(0, 1);
    Driver(0).SetSubTempoState(1, 2);
    SendProgram(0, IFX_PROG_TWO_TAP_DELAY_SUB_TEMPO);
    Ticks(6);
    EXPECT_EQ(Driver(0).GetSubTempoState(0), 0xFF);
    EXPECT_EQ(Driver(0).GetSubTempoState(1), 0);
    EXPECT_EQ(P(0, FX_AREA_CODE, 0), cFXCodeImages::Image(5)[0]);
}

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "FXFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{
// The coefficient table's word for a GAIN, from its definition (see the conventions' test).
SLONG TableGain(GAIN gain)
{
    if (gain >= 0)
    {
        return 0x7FFFFF;
    }
    const int index = static_cast<int>(std::trunc(1280.0 * gain / -32768.0));
    const int q = static_cast<int>(std::trunc(-32768.0 * index / 1280.0));
    return static_cast<SLONG>(std::trunc(std::pow(10.0, q / 5120.0) * 8388608.0 - 1));
}

class FXUnitTest : public cFXFixture
{
protected:
    void SetUp() override
    {
        cFXFixture::SetUp();
        CreateUnits(0, 1);
    }

    static std::vector<UBYTE> Status(UBYTE version, UWORD program, const char* name, const std::vector<UWORD>& values,
                                     UWORD wetDry = 22)
    {
        return StatusBytes(version, program, name, values, wetDry);
    }

    std::vector<UBYTE> GetStatus(UBYTE unit)
    {
        mScreen->Clear();
        Send(Unit(unit), M_ALL_GET_CURRENT_STORE, {});
        const std::vector<cKivNetMessage> replies = mScreen->WithMethod(M_REPLY_OK);
        return replies.empty() ? std::vector<UBYTE>() : MessageBytes(replies.back());
    }

    void Load(UBYTE unit, UWORD program, const std::vector<UWORD>& values) { LoadProgram(unit, program, values); }
};
} // namespace

TEST_F(FXUnitTest, FreshMemoryGivesTheEmptyRackAndItsStatus)
{
    cFXManagerNetObject& unit = Unit(0);
    EXPECT_STREQ(unit.GetUnitName(), "Empty Rack");
    EXPECT_EQ(unit.GetProgramType(), 0u);
    EXPECT_EQ(unit.GetWetDry(), 22);
    EXPECT_EQ(unit.GetStatusVersion(), 2);
    EXPECT_EQ(unit.GetActiveProgramType(), IFX_PROG_COUNT);
    // Tap tempo (7 bytes), then per unit: 2 + 4 + 96 + 19 + 2 + 1 + 2 bytes.
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 7u + 2 * 126u);

    const std::vector<UBYTE> expected = {
        0x02, 0x00, 0x00, 'E', 'm', 'p', 't', 'y', ' ', 'R', 'a', 'c', 'k', 0, 0, 0, 0, 0, 0, 0, 0, 0, // name
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                      // values 0-11
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                      // values 12-23
        0x00, 0x16};                                                                                 // wet/dry
    EXPECT_EQ(GetStatus(0), expected);
}

TEST_F(FXUnitTest, StatusVersions)
{
    // Version 3: 48 values, answered as it came (the values lie in the Echo program's ranges).
    std::vector<UWORD> echo = {0x8000, 0x8320, 0x8030, 0x8100, 0x8050, 0x8050, 0x8000, 0x8010};
    echo.resize(48, 0);
    const std::vector<UBYTE> status = Status(3, 36, "My Echo", echo, 30);
    Send(Unit(0), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Unit(0).GetStatusVersion(), 3);
    EXPECT_EQ(GetStatus(0), status);
    EXPECT_TRUE(Unit(0).IsProgramChangePending());

    // Version 1: no wet/dry (22) and the unit answers with version 2 from then on.
    Send(Unit(1), M_ALL_SET_CURRENT_STORE, Status(1, 36, "Old", echo, 0));
    EXPECT_EQ(Unit(1).GetWetDry(), 22);
    EXPECT_EQ(GetStatus(1), Status(2, 36, "Old", echo, 22));

    // A program beyond the table loads the empty rack, version 2; the values clamp to its Null ranges.
    Send(Unit(0), M_ALL_SET_CURRENT_STORE, Status(3, 40, "Odd", echo, 30));
    EXPECT_EQ(Unit(0).GetProgramType(), 0u);
    EXPECT_EQ(GetStatus(0), Status(2, 0, "Odd", {}, 30));

    // Unknown versions and short statuses change nothing (both said in the log).
    cLogCapture log;
    std::vector<UBYTE> bad = Status(3, 36, "Bad", echo);
    bad[0] = 4;
    Send(Unit(0), M_ALL_SET_CURRENT_STORE, bad);
    bad[0] = 3;
    bad.resize(100);
    Send(Unit(0), M_ALL_SET_CURRENT_STORE, bad);
    Send(Unit(0), M_ALL_SET_CURRENT_STORE, {});
    EXPECT_EQ(log.Count("SetStatus unhandled version number: 4"), 1);
    EXPECT_EQ(log.Count("Message too short"), 2);
    EXPECT_EQ(GetStatus(0), Status(2, 0, "Odd", {}, 30));

    // A recall from a scene is kept away by either flag; a set status is not.
    Driver(0).SetSceneSafe(1);
    Send(Unit(0), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Unit(0).GetProgramType(), 0u);
    Driver(0).SetSceneSafe(0);
    Driver(0).SetRecallFilter(1);
    Send(Unit(0), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Unit(0).GetProgramType(), 0u);
    Driver(0).SetRecallFilter(0);
    Send(Unit(0), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Unit(0).GetProgramType(), 36u);
}

// A status short of its version's length, or of a version the unit does not read, is logged and changes nothing;
// a wet/dry above 44 is logged and the unit keeps its own, the rest applied. A new listener of the status hears
// the unit's status reply, it alone, in the version the unit answers with.
TEST_F(FXUnitTest, StatusLengthsTheWetDryItCarriesAndANewListenerOfTheStatus)
{
    std::vector<UWORD> echo = {0x8000, 0x8320, 0x8030, 0x8100, 0x8050, 0x8050, 0x8000, 0x8010};
    echo.resize(48, 0);
    const std::vector<UBYTE> fresh = Status(2, 0, "Empty Rack", {}, 22);
    struct sRefused
    {
        UBYTE mVersion;
        size_t mLength;
        const char* mLogged;
    };
    const sRefused refused[] = {
        {1, 69, "Message too short: Method: 0xA Length: 69, needs 70"},
        {2, 71, "Message too short: Method: 0xA Length: 71, needs 72"},
        {3, 119, "Message too short: Method: 0xA Length: 119, needs 120"},
        {0, 72, "SetStatus unhandled version number: 0"},
    };
    for (const sRefused& r : refused)
    {
        SCOPED_TRACE(r.mLogged);
        cLogCapture log;
        std::vector<UBYTE> status = Status(r.mVersion == 0 ? 2 : r.mVersion, 36, "Short", echo, 30);
        status[0] = r.mVersion;
        status.resize(r.mLength);
        Send(Unit(0), M_ALL_SET_CURRENT_STORE, status);
        EXPECT_EQ(log.Count(r.mLogged), 1);
        EXPECT_EQ(GetStatus(0), fresh);
    }
    {
        cLogCapture log;
        Send(Unit(0), M_ALL_SET_CURRENT_STORE, Status(2, 36, "Wide", echo, 45));
        EXPECT_EQ(log.Count("Value Out of Range = 45"), 1);
        EXPECT_EQ(GetStatus(0), Status(2, 36, "Wide", echo, 22));
    }

    cRecordingListener other("Other Panel", 128);
    const UWORD statusMethod = cFXManagerNetObject::P_STATUS;
    AddParameterLink(Unit(0).GetName(), statusMethod, "Other Panel", statusMethod, false, false, false);
    LinkAll();
    for (UBYTE version : {2, 3})
    {
        SCOPED_TRACE(version);
        Send(Unit(0), M_ALL_SET_CURRENT_STORE, Status(version, 36, "Late", echo, 30));
        const std::vector<UBYTE> reply = GetStatus(0);
        EXPECT_EQ(reply, Status(version, 36, "Late", echo, 30));
        other.Clear();
        cRecordingListener panel("FX Panel", 128);
        panel.ListenTo(Unit(0), statusMethod, true);
        Drain();
        ASSERT_EQ(panel.Count(statusMethod), 1);
        EXPECT_EQ(MessageBytes(panel.WithMethod(statusMethod)[0]), reply);
        EXPECT_EQ(other.Count(statusMethod), 0);
        panel.StopListening(Unit(0), statusMethod);
        Drain();
    }
}

TEST_F(FXUnitTest, AStatusIsPublishedInOrder)
{
    Listen(Unit(0), {0x1000, 0x1001, 0x1002, 0x1032, 0x1031, 0x1061, 0x1062, 0x1064});
    const std::vector<UBYTE> status = Status(2, 36, "Echo", {0x8000, 0x8320});
    Send(Unit(0), M_ALL_SET_CURRENT_STORE, status);
    std::vector<UWORD> methods;
    for (const cKivNetMessage& message : mScreen->Messages())
    {
        methods.push_back(message.mMethod);
    }
    EXPECT_EQ(methods, (std::vector<UWORD>{0x1064, 0x1000, 0x1001, 0x1032, 0x1002, 0x1061, 0x1031, 0x1062}));
    EXPECT_EQ(MessageBytes(mScreen->Messages()[0]), status);
    EXPECT_EQ(MessageBytes(mScreen->Messages()[3]), (std::vector<UBYTE>{0x7F, 0x10, 0x80, 0xF0, 0})); // range

    // Through 0x1064 the sender does not hear its own status again.
    mScreen->Clear();
    Send(Unit(0), 0x1064, Status(2, 36, "Echo", {0x8010}));
    EXPECT_EQ(mScreen->Count(0x1064), 0);
    EXPECT_EQ(mScreen->Count(0x1002), 1);
}

TEST_F(FXUnitTest, ValuesAreHeldToTheirRangesAndTheCorrectionReachesTheSender)
{
    Load(0, 36, {});
    Listen(Unit(0), {0x1002, 0x1003});
    SendWord(Unit(0), 0x1002, 0x9000); // input gain: 7F10..80F0
    EXPECT_EQ(Unit(0).GetValue(0), 0x80F0);
    ASSERT_EQ(mScreen->Count(0x1002), 1);
    EXPECT_EQ(mScreen->WithMethod(0x1002)[0].GetUWORD(0), 0x80F0);

    SendWord(Unit(0), 0x1003, 0x8100); // in range: passed on, not back to the sender
    EXPECT_EQ(Unit(0).GetValue(1), 0x8100);
    EXPECT_EQ(mScreen->Count(0x1003), 0);

    cLogCapture log;
    Send(Unit(0), 0x1003, {0x81});
    Send(Unit(0), 0x1001, {'S', 'h', 'o', 'r', 't', 0});
    EXPECT_EQ(log.Count("Message too short"), 2);
    EXPECT_EQ(Unit(0).GetValue(1), 0x8100);
    EXPECT_STREQ(Unit(0).GetUnitName(), "Test");

    // The program type cannot be set by message; it is passed on all the same.
    Listen(Unit(0), {0x1000});
    SendWord(Unit(0), 0x1000, 7);
    EXPECT_EQ(Unit(0).GetProgramType(), 36u);
    EXPECT_EQ(log.Count("FXManager control parameters setting - NYI"), 1);
    EXPECT_EQ(log.Count("Method 0x1000, Length 0x2"), 1);
}

TEST_F(FXUnitTest, WetDryLawAndTheDisabledUnit)
{
    // Disabled at construction: wet off, dry at unity.
    EXPECT_EQ(Y(0, FX_AREA_WET), 0u);
    EXPECT_EQ(Y(0, FX_AREA_DRY), 0x7FFFFFu);

    // Enabled: value 22 gives -4 dB (-1024) on both.
    Driver(0).SetDisabled(false);
    FlushDSP();
    EXPECT_EQ(Y(0, FX_AREA_WET), static_cast<ULONG>(TableGain(-1024)));
    EXPECT_EQ(Y(0, FX_AREA_DRY), static_cast<ULONG>(TableGain(-1024)));

    // The wet gain is entry v of the law, the dry gain entry 44 - v.
    SendWord(Unit(0), 0x1062, 10);
    EXPECT_EQ(Y(0, FX_AREA_WET), static_cast<ULONG>(TableGain(-409)));
    EXPECT_EQ(Y(0, FX_AREA_DRY), static_cast<ULONG>(TableGain(-3584)));
    SendWord(Unit(0), 0x1062, 0);
    EXPECT_EQ(Y(0, FX_AREA_WET), 0x7FFFFFu);
    EXPECT_EQ(Y(0, FX_AREA_DRY), 0u);

    cLogCapture log;
    SendWord(Unit(0), 0x1062, 45);
    EXPECT_EQ(log.Count("Value Out of Range = 45"), 1);
    EXPECT_EQ(Unit(0).GetWetDry(), 0);

    Driver(0).SetDisabled(true);
    SendWord(Unit(0), 0x1062, 30);
    EXPECT_EQ(Y(0, FX_AREA_WET), 0u);
    EXPECT_EQ(Y(0, FX_AREA_DRY), 0x7FFFFFu);
    EXPECT_EQ(Unit(0).GetWetDry(), 30);
}

TEST_F(FXUnitTest, GatedVerbTimesStayWithin500Ms)
{
    // Slots 2, 3, 4: attack, hold, release in milliseconds (steps).
    struct sCase
    {
        int mAttack, mHold, mRelease; // before
        UBYTE mSlot;
        int mNew;
        int mExpected;
        int mErrors;
    };
    const sCase kCases[] = {
        {200, 200, 100, 4, 150, 100, 0}, // release raised by the excess of 50: back to 100
        {0, 400, 0, 4, 300, 100, 0},     // release set to 300: 100
        {0, 400, 100, 2, 450, 0, 0},     // attack 450, excess 450: 0 without a word
        {0, 400, 200, 2, 300, 0, 2},     // attack 300, excess 400 exceeds it: 0 and both errors
    };
    for (const sCase& c : kCases)
    {
        Load(0, 14, {0x8000, 0x8000, cFXProgramDefine::StepToRaw(c.mAttack), cFXProgramDefine::StepToRaw(c.mHold),
                     cFXProgramDefine::StepToRaw(c.mRelease)});
        cLogCapture log;
        SendWord(Unit(0), static_cast<UWORD>(0x1002 + c.mSlot), cFXProgramDefine::StepToRaw(c.mNew));
        EXPECT_EQ(Unit(0).GetValue(c.mSlot), cFXProgramDefine::StepToRaw(c.mExpected)) << c.mNew;
        EXPECT_EQ(static_cast<int>(log.Size()), c.mErrors);
        if (c.mErrors)
        {
            EXPECT_EQ(log.Count("GV Attack exceeding Gated Verb Total"), 1);
            EXPECT_EQ(log.Count("(Atk=300 Hld=400 Rel=200 ) time of 500ms. Release and hold may have been truncated"),
                      1);
        }
    }
}

TEST_F(FXUnitTest, MultibandCrossoversKeepTheirSpacing)
{
    // Program 29: F0, F1, F2 in values 20, 21, 22 (as codes); F0 moved up past F1 x 0.414.
    const auto code = [](double hertz) { return static_cast<UWORD>(std::trunc(std::log2(hertz / 4) * 4608)); };
    const auto hertz = [](UWORD c) { return 4 * std::pow(2.0, c / 4608.0); };
    std::vector<UWORD> values(48, 0);
    values[20] = code(100);
    values[21] = code(1000);
    values[22] = code(3000);
    Load(0, 29, values);
    Listen(Unit(0), {0x1002 + 21, 0x1002 + 22});
    SendWord(Unit(0), 0x1002 + 20, code(800));
    // F1 < F0 x 2.414: F1 = F0 x 2.414; F2 < F1 x 2.414: F2 = F1 x 2.414 and F1 = min(F1, F2 x 0.414); finally
    // F0 = min(F0, F1 x 0.414).
    const double f0 = hertz(code(800));
    const double f1 = f0 * 2.414;
    const double f2 = f1 * 2.414;
    const double f1Final = std::min(f1, f2 * 0.414);
    EXPECT_EQ(Unit(0).GetValue(22), code(f2));
    EXPECT_EQ(Unit(0).GetValue(21), code(f1Final));
    EXPECT_EQ(Unit(0).GetValue(20), code(std::min(f0, f1Final * 0.414)));
    EXPECT_EQ(mScreen->Count(0x1002 + 21), 1);
    EXPECT_EQ(mScreen->Count(0x1002 + 22), 1);

    // Pushed up to the top, F2 and F1 stop at their types' maximum.
    SendWord(Unit(0), 0x1002 + 20, 0xDA71);
    EXPECT_NEAR(Unit(0).GetValue(22), 0xDA71, 1);
    EXPECT_LT(Unit(0).GetValue(21), Unit(0).GetValue(22));
    EXPECT_LT(Unit(0).GetValue(20), Unit(0).GetValue(21));
}

TEST_F(FXUnitTest, NoteValuesFollowTheTempoOfTheLeftDelay)
{
    // Program 35: left delay slot 0, notes in 11 and 12, BPM/ms mode in 13.
    std::vector<UWORD> values(48, 0);
    values[0] = 500;
    values[1] = 500;
    values[11] = cFXProgramDefine::StepToRaw(14);
    values[12] = cFXProgramDefine::StepToRaw(13);
    values[13] = 0x8010;
    Load(0, 35, values);
    Listen(Unit(0), {0x1002 + 11, 0x1002 + 12});
    // 2700 ms is 23 BPM, whose longest note is a quarter (7).
    SendWord(Unit(0), 0x1002, 2700);
    EXPECT_EQ(Unit(0).GetValue(11), cFXProgramDefine::StepToRaw(7));
    EXPECT_EQ(Unit(0).GetValue(12), cFXProgramDefine::StepToRaw(7));
    EXPECT_EQ(mScreen->Count(0x1002 + 11), 1);
    // A note beyond the longest is held to it.
    SendWord(Unit(0), 0x1002 + 12, cFXProgramDefine::StepToRaw(12));
    EXPECT_EQ(Unit(0).GetValue(12), cFXProgramDefine::StepToRaw(7));
    // The mode back to milliseconds sets both notes to quarters.
    SendWord(Unit(0), 0x1002, 100);
    SendWord(Unit(0), 0x1002 + 11, cFXProgramDefine::StepToRaw(2));
    SendWord(Unit(0), 0x1002 + 13, 0x8000);
    EXPECT_EQ(Unit(0).GetValue(11), 0x8070);
    EXPECT_EQ(Unit(0).GetValue(12), 0x8070);
}

TEST_F(FXUnitTest, LockedUnitsFollowTheGlobalTempoWithinOneTick)
{
    std::vector<UWORD> locked(48, 0);
    locked[0] = 500;
    locked[1] = 400;
    locked[10] = 0x8010; // LockGlobal on
    Load(0, 35, locked);
    Load(1, 20, {}); // a stereo delay: not a note-value program
    Listen(Unit(0), {0x1002, 0x1003});
    SendWord(*mTapTempo, 0x1000, 750);
    const UWORD otherLeft = Unit(1).GetValue(5);
    TickOnce();
    EXPECT_EQ(Unit(0).GetValue(0), 750);
    EXPECT_EQ(Unit(0).GetValue(1), 750);
    EXPECT_EQ(mScreen->Count(0x1002), 1);
    EXPECT_EQ(mScreen->Count(0x1003), 1);
    EXPECT_EQ(Unit(1).GetValue(5), otherLeft);

    // With the lock off the tempo is left alone.
    SendWord(Unit(0), 0x1002 + 10, 0x8000);
    SendWord(*mTapTempo, 0x1000, 900);
    Ticks(2);
    EXPECT_EQ(Unit(0).GetValue(0), 750);
}

TEST_F(FXUnitTest, NewListenersAndListenRequests)
{
    cLogCapture log;
    cRecordingListener panel("FX Panel", 128);
    for (UWORD method : {0x1001, 0x1032, 0x1062, 0x1063, 0x1064})
    {
        AddParameterLink(Unit(0).GetName(), method, "FX Panel", method, false, false, true);
    }
    LinkAll();
    ASSERT_EQ(panel.Count(0x1001), 1);
    EXPECT_EQ(panel.WithMethod(0x1001)[0].GetLength(), 19);
    EXPECT_EQ(MessageBytes(panel.WithMethod(0x1032)[0]), (std::vector<UBYTE>{0, 0, 0, 0, 0}));
    EXPECT_EQ(panel.WithMethod(0x1062)[0].GetUWORD(0), 22);
    EXPECT_EQ(panel.WithMethod(0x1064)[0].GetLength(), 72);
    EXPECT_EQ(panel.Count(0x1063), 0);
    EXPECT_EQ(log.Count("IFX Method 1063 undefined at this level"), 1);

    // Listen requests go to "Monitor Manager" (linked at construction).
    Unit(1).PublishListen(11);
    Unit(1).PublishListen(5);
    Drain();
    const std::vector<cKivNetMessage> requests = mMonitorManager->WithMethod(0x1000);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(MessageBytes(requests[0]), (std::vector<UBYTE>{11, 1}));
    EXPECT_EQ(MessageBytes(requests[1]), (std::vector<UBYTE>{0}));
}

TEST_F(FXUnitTest, SettingsSurviveARestartAndBadMemoryResetsThem)
{
    std::vector<UWORD> echo = {0x8000, 0x8320, 0x8030};
    Load(1, 36, echo);
    SendWord(Unit(1), 0x1062, 12);
    mDrivers[1].reset();
    mDrivers[0].reset();
    mTapTempo.reset();
    OpenSRAM();
    mTapTempo = std::make_unique<cFXGlobalTapTempo>(DSP(11), mSRAM.get());
    CreateUnits(0, 1);
    EXPECT_EQ(Unit(1).GetProgramType(), 36u);
    EXPECT_EQ(Unit(1).GetValue(1), 0x8320);
    EXPECT_EQ(Unit(1).GetWetDry(), 12);
    EXPECT_STREQ(Unit(1).GetUnitName(), "Test");

    // Unit 1's second validity word (at the end of its regions) broken: its defaults come back.
    mDrivers[1].reset();
    mDrivers[0].reset();
    mTapTempo.reset();
    const ULONG secondValidity = 7 + 2 * 126 - 2;
    memset(mSRAM->GetStartAddress() + secondValidity, 0, 2);
    OpenSRAM();
    mTapTempo = std::make_unique<cFXGlobalTapTempo>(DSP(11), mSRAM.get());
    CreateUnits(0, 1);
    EXPECT_EQ(Unit(1).GetProgramType(), 0u);
    EXPECT_STREQ(Unit(1).GetUnitName(), "Empty Rack");
    EXPECT_EQ(Unit(1).GetWetDry(), 22);

    // Valid words around a program the table does not know count as damaged memory too.
    SendWord(Unit(0), 0x1062, 5);
    mDrivers[1].reset();
    mDrivers[0].reset();
    mTapTempo.reset();
    const ULONG unknownProgram = 40;
    memcpy(mSRAM->GetStartAddress() + 7 + 2, &unknownProgram, sizeof unknownProgram); // unit 0's program
    OpenSRAM();
    mTapTempo = std::make_unique<cFXGlobalTapTempo>(DSP(11), mSRAM.get());
    CreateUnits(0, 1);
    EXPECT_EQ(Unit(0).GetProgramType(), 0u);
    EXPECT_EQ(Unit(0).GetWetDry(), 22);
}

// What a unit takes from the screen goes on, as it came, to its other listeners and not back to the sender; what
// it only tells (program type, ranges, listen) is logged and passed on all the same, whatever its length.
TEST_F(FXUnitTest, ReceivedParametersArePassedOnAsTheyCame)
{
    Load(0, 36, {});
    cRecordingListener panel("FX Panel", 128);
    struct sCase
    {
        UWORD mMethod;
        std::vector<UBYTE> mSent;
    };
    std::vector<UBYTE> name(21, 'n');
    name[18] = 0;
    const sCase cases[] = {
        {0x1001, name},         // name, longer than its 19 bytes
        {0x1003, {0x81, 0x00}}, // a value in its range
        {0x1062, {0, 30}},      // wet/dry
        {0x1000, {7}},          // program type, one byte short of its word
        {0x1032, {1, 2, 3}},    // a range
        {0x1063, {}},           // listen
    };
    for (const sCase& c : cases)
    {
        AddParameterLink(Unit(0).GetName(), c.mMethod, "FX Panel", c.mMethod, false, false, false);
        Listen(Unit(0), {c.mMethod});
        panel.Clear();
        cLogCapture log;
        Send(Unit(0), c.mMethod, c.mSent);
        EXPECT_EQ(log.Count("Message too short"), 0) << c.mMethod;
        EXPECT_EQ(mScreen->Count(c.mMethod), 0) << c.mMethod;
        ASSERT_EQ(panel.Count(c.mMethod), 1) << c.mMethod;
        EXPECT_EQ(MessageBytes(panel.WithMethod(c.mMethod)[0]), c.mSent) << c.mMethod;
    }
    EXPECT_EQ(std::string(Unit(0).GetUnitName(), 18), std::string(18, 'n'));
    EXPECT_EQ(Unit(0).GetValue(1), 0x8100);
    EXPECT_EQ(Unit(0).GetWetDry(), 30);
    EXPECT_EQ(Unit(0).GetProgramType(), 36u);

    // A new listener hears the program type and a value as words.
    cRecordingListener late("FX Late", 128);
    for (UWORD method : {0x1000, 0x1003})
    {
        AddParameterLink(Unit(0).GetName(), method, "FX Late", method, false, false, true);
    }
    LinkAll();
    ASSERT_EQ(late.Count(0x1000), 1);
    EXPECT_EQ(MessageBytes(late.WithMethod(0x1000)[0]), (std::vector<UBYTE>{0, 36}));
    ASSERT_EQ(late.Count(0x1003), 1);
    EXPECT_EQ(MessageBytes(late.WithMethod(0x1003)[0]), (std::vector<UBYTE>{0x81, 0x00}));
}

// The screens' effect units on the channel model and the patch bay of the simulated board: the patching every
// unit keeps whole (its FX return, completed inserts), its flags for the engine, the program mirror, the
// parameter bindings through a remote unit's stand-ins, and the answers about libraries and stereo points.

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "kit/LogCapture.h"

#include "../Channels/ChannelModelFixture.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace
{
constexpr UWORD kTypesReturn = PARAMETER_BASE + 0x00;
constexpr UWORD kTypesSend = PARAMETER_BASE + 0x08;
constexpr UWORD kTypesInsert = PARAMETER_BASE + 0x10;

class FXUnitTest : public cChannelModelFixture
{
protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mRack.reset();
            mManagerStandIns.clear();
            mTypesStandIn.reset();
        }
        cChannelModelFixture::TearDown();
    }

    // The model with the rack; the engine's FX managers and "FX Channels Types Name" are stand-ins.
    void StartRack(const char* prefix = "")
    {
        StartModel();
        for (int n = 1; n <= 8; ++n)
        {
            const std::string name = std::string(prefix) + "FX Manager 0" + std::to_string(n);
            mManagerStandIns.push_back(std::make_unique<cRecordingListener>(name.c_str(), 101));
        }
        mManagerStandIn = mManagerStandIns[2].get();
        mTypesStandIn =
            std::make_unique<cRecordingListener>((std::string(prefix) + "FX Channels Types Name").c_str(), 24);
        mRack = std::make_unique<cFXRack>(mPoints.get());
        mRack->Attach(prefix);
        // Another unit's objects are sought across the network, which this test has not: their links stay queued.
        if (*prefix == '\0')
        {
            LinkAll();
        }
        Settle();
    }
    cFXUnit& Unit(UBYTE n) const { return *mRack->GetFXUnit(n); }
    cChannel* Input(int n) const { return mChannels->GetChannel(STRIP_INPUT, static_cast<UBYTE>(n)); }

    // The last flag of unit 3 the engine's "FX Channels Types Name" heard on its parameter.
    int Flag(UWORD method) const
    {
        const auto heard = mTypesStandIn->WithMethod(method);
        return heard.empty() ? -1 : heard.back().GetUBYTE(0);
    }
    void Perform(QList<sASRPMTask> tasks)
    {
        mPoints->PerformTasks(tasks);
        Settle();
    }
    void SendProgram(UWORD type)
    {
        mManagerStandIn->Send(Unit(2).GetHandle(), cFXUnit::P_PROGRAM_TYPE,
                              {static_cast<UBYTE>(type >> 8), static_cast<UBYTE>(type)});
        Drain();
    }

    std::vector<std::unique_ptr<cRecordingListener>> mManagerStandIns;
    cRecordingListener* mManagerStandIn = nullptr;
    std::unique_ptr<cRecordingListener> mTypesStandIn;
    std::unique_ptr<cFXRack> mRack;
};
} // namespace

TEST_F(FXUnitTest, ANewUnitReturnsIntoItsFXReturnUntilItsOutputsAreUsedElsewhere)
{
    StartRack();
    for (UBYTE n = 0; n < 8; ++n)
    {
        EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 2 * n), MakeAudioSource(SOURCE_FX_OUTPUT, 8 * n)) << int(n);
        EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 2 * n + 1), MakeAudioSource(SOURCE_FX_OUTPUT, 8 * n + 1));
    }
    EXPECT_TRUE(Unit(2).IsReturnShort());
    EXPECT_EQ(Flag(kTypesReturn + 2), 1);

    // Output 0 patched to input 5's source: the FX return follows no more.
    mPoints->AssignSourceToTarget(TARGET_INPUT_CHANNEL_SOURCES, 4, SOURCE_FX_OUTPUT, 16);
    Settle();
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 4), kNoAudioSource);
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 5), kNoAudioSource);
    EXPECT_FALSE(Unit(2).IsReturnShort());
    EXPECT_EQ(Flag(kTypesReturn + 2), 0);
    // That patch removed: the FX return again.
    mPoints->UnassignTargetByNumber(TARGET_INPUT_CHANNEL_SOURCES, 4);
    Settle();
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 4), MakeAudioSource(SOURCE_FX_OUTPUT, 16));
    EXPECT_EQ(Flag(kTypesReturn + 2), 1);
    // An output socket beside the FX return still counts as a short return.
    mPoints->AssignSourceToTarget(TARGET_LOCAL_OUTPUTS, 0, SOURCE_FX_OUTPUT, 16);
    Settle();
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 4), MakeAudioSource(SOURCE_FX_OUTPUT, 16));
    EXPECT_TRUE(Unit(2).IsReturnShort());
}

TEST_F(FXUnitTest, AnInsertIsMadeWholeAndRepairedWhenOneSideGoes)
{
    StartRack();
    Perform(Unit(2).CreateInsertTasks(Input(4)));
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 8), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 4));
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 9), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 4));
    EXPECT_EQ(SourceOf(TARGET_INPUT_INSERT_RETURNS, 4), MakeAudioSource(SOURCE_FX_OUTPUT, 16));
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 4), kNoAudioSource) << "an insert return is a use elsewhere";
    // The patch bay on the board took the same.
    EXPECT_EQ(Mapper()->GetFXInputs().Get(8), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 4));
    EXPECT_EQ(Mapper()->GetInputInsertReturns().Get(4), MakeAudioSource(SOURCE_FX_OUTPUT, 16));
    EXPECT_TRUE(Unit(2).IsInsertMode());
    EXPECT_EQ(Flag(kTypesInsert + 2), 1);
    EXPECT_EQ(Flag(kTypesSend + 2), 0);

    // Input 1 unpatched while input 0 still comes from the insert send: the insert is run again.
    mPoints->UnassignTargetByNumber(TARGET_FX_UNIT_INPUTS, 9);
    Settle();
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 9), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 4));
    // Output 0's return unpatched while output 1 still returns into no insert: nothing to repair, and the
    // outputs go back to the FX return.
    mPoints->UnassignTargetByNumber(TARGET_INPUT_INSERT_RETURNS, 4);
    Settle();
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 4), MakeAudioSource(SOURCE_FX_OUTPUT, 16));

    // Unassigning everything leaves the inputs empty and the outputs on the FX return.
    Perform(Unit(2).CreateUnassignAllTasks());
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 8), kNoAudioSource);
    EXPECT_FALSE(Unit(2).IsInsertMode());
    EXPECT_EQ(Flag(kTypesInsert + 2), 0);
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 5), MakeAudioSource(SOURCE_FX_OUTPUT, 17));
}

TEST_F(FXUnitTest, StereoAndDualMonoInsertsUseBothSides)
{
    mInputs.mSettings.mStereoLinked[2] = true; // inputs 5 and 6
    StartRack();
    // The right half of the pair stands for the pair.
    Perform(Unit(2).CreateInsertTasks(Input(5)));
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 8), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 4));
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 9), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 5));
    EXPECT_EQ(SourceOf(TARGET_INPUT_INSERT_RETURNS, 4), MakeAudioSource(SOURCE_FX_OUTPUT, 16));
    EXPECT_EQ(SourceOf(TARGET_INPUT_INSERT_RETURNS, 5), MakeAudioSource(SOURCE_FX_OUTPUT, 17));
    EXPECT_FALSE(Unit(2).HasTwoSeparateInputSources());

    // Dual mono on inputs 1 and 9 (mono): each side returns into its own channel, inputs 2 and 3 stay empty, and
    // the stereo insert before it is taken away.
    Perform(Unit(2).CreateDualMonoInsertTasks(Input(0), Input(8)));
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 8), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 0));
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 9), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 8));
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 10), kNoAudioSource);
    EXPECT_EQ(SourceOf(TARGET_INPUT_INSERT_RETURNS, 0), MakeAudioSource(SOURCE_FX_OUTPUT, 16));
    EXPECT_EQ(SourceOf(TARGET_INPUT_INSERT_RETURNS, 8), MakeAudioSource(SOURCE_FX_OUTPUT, 17));
    EXPECT_EQ(SourceOf(TARGET_INPUT_INSERT_RETURNS, 4), kNoAudioSource);
    EXPECT_TRUE(Unit(2).HasTwoSeparateInputSources());
    // A stereo channel in a dual-mono request makes a plain insert.
    Perform(Unit(2).CreateDualMonoInsertTasks(Input(4), Input(8)));
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 9), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 5));
}

TEST_F(FXUnitTest, AnFXSendFeedAndExpandedIOSetTheFlags)
{
    StartRack();
    mPoints->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 8, SOURCE_FX_SEND, 2);
    Settle();
    EXPECT_TRUE(Unit(2).IsSendShort());
    EXPECT_EQ(Flag(kTypesSend + 2), 1);

    int expanded = 0;
    QObject::connect(&Unit(2), &cFXUnit::ExpandedIOTypeChanged, [&expanded] { ++expanded; });
    SendProgram(IFX_PROG_SPEAKER_MATRIX);
    Settle();
    EXPECT_TRUE(Unit(2).IsExpandedIO());
    EXPECT_EQ(expanded, 1);
    EXPECT_EQ(Flag(kTypesSend + 2), 0);
    EXPECT_EQ(Flag(kTypesReturn + 2), 0);
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 4), kNoAudioSource);
    SendProgram(IFX_PROG_HALL);
    Settle();
    EXPECT_EQ(expanded, 2);
    EXPECT_EQ(Flag(kTypesSend + 2), 1);
    EXPECT_EQ(SourceOf(TARGET_FX_RETURN_INPUTS, 4), MakeAudioSource(SOURCE_FX_OUTPUT, 16));
}

TEST_F(FXUnitTest, AProgramChangeSignalsTheFamilyOnlyWhenItChanges)
{
    StartRack();
    std::vector<std::string> heard;
    QObject::connect(&Unit(2), &cFXUnit::EFXUnitTypeChanged, [&heard] { heard.push_back("family"); });
    QObject::connect(&Unit(2), &cFXUnit::IFXDSPProgTypeChanged, [&heard] { heard.push_back("program"); });
    SendProgram(IFX_PROG_HALL);
    EXPECT_EQ(heard, (std::vector<std::string>{"family", "program"}));
    heard.clear();
    SendProgram(IFX_PROG_ROOM); // another reverb
    EXPECT_EQ(heard, std::vector<std::string>{"program"});
    SendProgram(IFX_PROG_ROOM);
    EXPECT_EQ(heard, std::vector<std::string>{"program"});
    EXPECT_EQ(Unit(2).GetFXUnitType().mType, FX_UNIT_TYPE_SMR);
}

TEST_F(FXUnitTest, TheProgramNameGoesToTheEngineAndComesBackTrimmed)
{
    StartRack();
    QStringList shown;
    QObject::connect(&Unit(2), &cFXUnit::ProgramNameChanged, [&shown](QString name) { shown << name; });
    EXPECT_EQ(Unit(2).GetProgramName(), QStringLiteral("NoProgLoaded"));
    mManagerStandIn->Clear();
    Unit(2).SetProgramName(QStringLiteral("A Very Long Hall Name Indeed"));
    Drain();
    const auto sent = mManagerStandIn->WithMethod(cFXUnit::P_PROGRAM_NAME);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].GetLength(), 20);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].GetDataPointer(0))), "A Very Long Hall Na");
    EXPECT_EQ(shown, QStringList{QStringLiteral("A Very Long Hall Na")});
    // The engine's 19 bytes, padded with blanks.
    std::vector<UBYTE> name(19, ' ');
    const std::string plate = "Plate";
    std::copy(plate.begin(), plate.end(), name.begin());
    mManagerStandIn->Send(Unit(2).GetHandle(), cFXUnit::P_PROGRAM_NAME, name);
    Drain();
    EXPECT_EQ(Unit(2).GetProgramName(), QStringLiteral("Plate"));
}

// Through another unit's engine every parameter has one local stand-in, however many controls show it (its links
// across the network are the system builder's).
TEST_F(FXUnitTest, ARemoteUnitsParameterHasOneIntermediate)
{
    StartRack("Desk/");
    EXPECT_EQ(Unit(2).GetFXManagerName(), QByteArray("Desk/FX Manager 03"));
    const QByteArray first = Unit(2).GetParamControlObjectName(5);
    const QByteArray second = Unit(2).GetParamControlObjectName(5);
    EXPECT_EQ(first, QByteArray("FX 03 Continuous Control Intermediate 06"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(Unit(2).GetParamRangeEntryPoint(5), M_CONTINUOUS_CONTROLLER_RANGE);
    EXPECT_EQ(Unit(2).GetParamValueEntryPoint(5), M_CONTINUOUS_CONTROLLER_VALUE);
    ASSERT_NE(Unit(2).GetIntermediate(5), nullptr);
    EXPECT_EQ(Unit(2).GetIntermediate(4), nullptr);
    EXPECT_EQ(Router()->FindObject("FX 03 Continuous Control Intermediate 06"),
              Unit(2).GetIntermediate(5)->GetNetObject());
}

TEST_F(FXUnitTest, ALocalUnitBindsToItsFXManager)
{
    StartRack();
    EXPECT_EQ(Unit(2).GetParamControlObjectName(7), QByteArray("FX Manager 03"));
    EXPECT_EQ(Unit(2).GetParamRangeEntryPoint(7), 0x1032 + 7);
    EXPECT_EQ(Unit(2).GetParamValueEntryPoint(7), 0x1002 + 7);
    EXPECT_EQ(Unit(2).GetIntermediate(7), nullptr);
    cLogCapture log;
    EXPECT_EQ(Unit(2).GetAudioRecievePoint(4), nullptr);
    EXPECT_EQ(Unit(2).GetAudioSendPoint(8), nullptr);
    EXPECT_EQ(log.Count("GetAudioRecievePoint(FXInputNumber:4) out of range"), 1);
    EXPECT_EQ(log.Count("GecAudioSendPoint(FXOutputNumber:8) out of range"), 1);
}

TEST_F(FXUnitTest, StereoPointsFollowTheConfigurations)
{
    mInputs.mSettings.mStereoLinked[1] = true;
    StartRack();
    const struct
    {
        eAudioSourceType mType;
        UBYTE mNumber;
        bool mStereo;
    } sources[] = {{SOURCE_DIRECT_OUTPUT, 2, true},    {SOURCE_DIRECT_OUTPUT, 4, false},
                   {SOURCE_MONO_GROUP, 0, false},      {SOURCE_STEREO_GROUP, 0, true},
                   {SOURCE_MAIN, 0, true},             {SOURCE_MAIN, 2, false},
                   {SOURCE_MAIN_INSERT_SEND, 2, false}, {SOURCE_FX_SEND, 1, false},
                   {SOURCE_FX_SEND, 2, true},          {SOURCE_FX_SEND, 3, false},
                   {SOURCE_FX_OUTPUT, 5, true}};
    for (const auto& s : sources)
    {
        EXPECT_EQ(cFXUnit::IsStereoSource(s.mType, s.mNumber), s.mStereo) << s.mType << " " << int(s.mNumber);
    }
    const struct
    {
        eAudioTargetType mType;
        UBYTE mNumber;
        bool mStereo;
    } targets[] = {{TARGET_FX_RETURN_INPUTS, 0, true}, {TARGET_MAIN_INSERT_RETURNS, 2, false},
                   {TARGET_MAIN_EXT_INS, 1, true},     {TARGET_INPUT_INSERT_RETURNS, 3, true},
                   {TARGET_INPUT_INSERT_RETURNS, 5, false}, {TARGET_MONO_AUX_EXT_INS, 0, false},
                   {TARGET_LOCAL_OUTPUTS, 0, false},    {TARGET_TALKBACK, 0, false}};
    for (const auto& t : targets)
    {
        EXPECT_EQ(cFXUnit::IsStereoTarget(t.mType, t.mNumber), t.mStereo) << t.mType << " " << int(t.mNumber);
    }
}

TEST_F(FXUnitTest, LibraryEntriesNameTheirProgramAndFamily)
{
    const sLibraryKey key(QStringLiteral("Big Hall"), LIBRARY_LOCATION_FACTORY, QStringLiteral("FX"));
    const auto entry = [](UBYTE program) { return tLibraryData{QByteArray::fromRawData("\x03\x00", 2) + char(program)}; };
    cLogCapture log;
    EXPECT_EQ(cFXUnit::GetFXUnitTypeFromLibrary(key, {}).mType, FX_UNIT_TYPE_EMPTY_RACK);
    EXPECT_EQ(log.Count("LibraryData missing: Big Hall"), 1);
    EXPECT_EQ(cFXUnit::GetFXUnitTypeFromLibrary(key, {QByteArray(2, 3)}).mType, FX_UNIT_TYPE_EMPTY_RACK);
    EXPECT_EQ(log.Count("LibraryData invalid: Big Hall"), 1);
    EXPECT_EQ(cFXUnit::GetFXUnitTypeFromLibrary(key, entry(IFX_PROG_HALL)).mType, FX_UNIT_TYPE_SMR);
    const struct
    {
        UBYTE mProgram;
        int mClass;
    } classes[] = {{IFX_PROG_HALL, 0},           {IFX_PROG_DELAY, 1},         {IFX_PROG_ECHO, 3},
                   {IFX_PROG_DIMENSION_CHORUS, 18}, {IFX_PROG_DISTORTION, 19}, {IFX_PROG_SPEAKER_MATRIX, 19},
                   {IFX_PROG_EMPTY_RACK, 19}};
    for (const auto& c : classes)
    {
        EXPECT_EQ(cFXUnit::GetFXFamilyIndexFromLibrary(key, entry(c.mProgram)), c.mClass) << int(c.mProgram);
    }
}

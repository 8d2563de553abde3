// The effect panels' display tables: the label tables' life and contents, compressor types, slopes, and the
// names of programs and parameters made from the effect engine's definitions.

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

// Compares the static lookups of cFXGUIIdentity with fixed texts. The label tables exist only
// between Initialise and Release, and their getters return null outside that time, so a pointer to
// one must not be kept past Release. The name functions are asked without a call to Initialise and
// so have to work without the tables. Numbers they do not know give a fixed substitute text
// instead of a failure.
TEST(FXGUIIdentityTest, TheLabelTablesLiveFromInitialiseToRelease)
{
    // Tests run earlier in the same program may have left the tables made, so the test first
    // brings about the released state.
    cFXGUIIdentity::Release();
    EXPECT_EQ(cFXGUIIdentity::GetRatioStateMap(), nullptr);
    cFXGUIIdentity::Initialise();
    const sLabelTable* widths = cFXGUIIdentity::GetEQWidthStateMap();
    const sLabelTable* shelf = cFXGUIIdentity::GetShelfEQWidthStateMap();
    const sLabelTable* ratios = cFXGUIIdentity::GetRatioStateMap();
    ASSERT_NE(widths, nullptr);
    ASSERT_NE(shelf, nullptr);
    ASSERT_NE(ratios, nullptr);
    ASSERT_EQ(widths->count, 33);
    ASSERT_EQ(ratios->count, 53);
    EXPECT_EQ(widths->texts[0], QStringLiteral("2.25 oct"));
    EXPECT_EQ(shelf->texts[0], QStringLiteral("Shelf"));
    // The two width tables differ in entry 0 alone, where one says "2.25 oct" and the other
    // "Shelf". Each key equals its index.
    for (int i = 1; i < 33; ++i)
    {
        EXPECT_EQ(widths->texts[i], shelf->texts[i]) << i;
        EXPECT_EQ(widths->keys[i], i);
    }
    EXPECT_EQ(widths->texts[32], QStringLiteral("1/9 oct"));
    EXPECT_EQ(ratios->keys[52], 52);
    EXPECT_EQ(ratios->texts[52], QStringLiteral("20 :1"));
    EXPECT_EQ(ratios->texts[22], QStringLiteral("2.0 :1"));
    cFXGUIIdentity::Release();
    EXPECT_EQ(cFXGUIIdentity::GetEQWidthStateMap(), nullptr);
    EXPECT_EQ(cFXGUIIdentity::GetShelfEQWidthStateMap(), nullptr);
}

TEST(FXGUIIdentityTest, CompressorTypesAndSlopes)
{
    const char* const names[] = {"Peak", "RMS", "Auto Punch", "Auto Opto", "Slow AutoF", "Fast AutoF"};
    for (UBYTE type = 0; type < 6; ++type)
    {
        const sCompressorTypeInfo info = cFXGUIIdentity::GetCompressorTypeInfo(type);
        EXPECT_EQ(info.mType, type);
        // Only types 0 and 1, Peak and RMS, have manual controls; the four automatic ones do not.
        EXPECT_EQ(info.mManualControls, type < 2);
        EXPECT_EQ(info.mName, QLatin1String(names[type]));
    }
    EXPECT_EQ(cFXGUIIdentity::GetMBCSlopeName(0), QStringLiteral("Slope 6"));
    EXPECT_EQ(cFXGUIIdentity::GetMBCSlopeName(2), QStringLiteral("Slope 24"));
    cLogCapture log;
    // Three is the first number past the known slopes: it gives the substitute text and exactly
    // one log line.
    EXPECT_EQ(cFXGUIIdentity::GetMBCSlopeName(3), QStringLiteral("Unknown"));
    EXPECT_EQ(log.Count("Unhandled Mode: 3"), 1);
}

TEST(FXGUIIdentityTest, ParameterNamesFollowTheirSubType)
{
    // Builds a definition from bare numbers; the cast allows sub types for which the enumeration
    // may have no name.
    const auto name = [](eIFXDSPParamType type, ULONG subType) {
        sIFXCCParameter definition;
        definition.mParameterType = type;
        definition.mParameterSubType = static_cast<eIFXDSPParamSubType>(subType);
        return cFXGUIIdentity::GetParameterName(definition);
    };
    const QString typeName = cFXGUIIdentity::GetParameterTypeName(IFX_PARAM_ECHO_TREBLE);
    EXPECT_EQ(typeName, QStringLiteral("Treble"));
    // Sub type 0 leaves the type's name alone, and 55, 67, 84 and 86 put a channel in front of it.
    // Sub type 16 replaces the name altogether, so "Treble" no longer appears.
    EXPECT_EQ(name(IFX_PARAM_ECHO_TREBLE, 0), typeName);
    EXPECT_EQ(name(IFX_PARAM_ECHO_TREBLE, 55), QStringLiteral("Left ") + typeName);
    EXPECT_EQ(name(IFX_PARAM_ECHO_TREBLE, 67), QStringLiteral("Chan 1 ") + typeName);
    EXPECT_EQ(name(IFX_PARAM_ECHO_TREBLE, 84), QStringLiteral("Right 3 ") + typeName);
    EXPECT_EQ(name(IFX_PARAM_ECHO_TREBLE, 86), QStringLiteral("Right ") + typeName);
    EXPECT_EQ(name(IFX_PARAM_ECHO_TREBLE, 16), QStringLiteral("Flanger Depth"));
    EXPECT_EQ(name(IFX_PARAM_ECHO_TREBLE, 90), QStringLiteral("Invalid SubParam"));
    EXPECT_EQ(name(IFX_PARAM_ECHO_TREBLE, 91), QStringLiteral("Unhandled SubParam"));
    // A gap inside the range, 70, is treated like a number far beyond it.
    EXPECT_EQ(cFXGUIIdentity::GetSubParamName(70), QStringLiteral("Unhandled SubParam"));
    EXPECT_EQ(cFXGUIIdentity::GetSubParamName(200), QStringLiteral("Unhandled SubParam"));
}

TEST(FXGUIIdentityTest, NamesNeverExceedTheirFields)
{
    for (ULONG program = 0; program < IFX_PROG_COUNT; ++program)
    {
        const QString name = cFXGUIIdentity::GetProgramName(program);
        // The longest name allowed is 19 characters for a program and 12 for a parameter type; a
        // longer new name fails here with its number.
        EXPECT_LE(name.size(), 19) << program;
        EXPECT_FALSE(name.isEmpty()) << program;
    }
    EXPECT_EQ(cFXGUIIdentity::GetProgramName(IFX_PROG_HALL), QStringLiteral("Hall"));
    for (ULONG type = 0; type < IFX_PARAM_COUNT; ++type)
    {
        EXPECT_LE(cFXGUIIdentity::GetParameterTypeName(type).size(), 12) << type;
    }
}

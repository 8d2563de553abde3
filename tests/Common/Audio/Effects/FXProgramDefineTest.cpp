#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Shared/FXUnitTypes.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
struct sSlotCase
{
    ULONG mProgram;
    ULONG mSlot;
    ULONG mType;
    ULONG mSubType;
    ULONG mMode;
    UWORD mFixed;
};

// Slots as the catalogue gives them: programs written out in full, those written "as Classic with", fixed
// values, ranges of slots and the extra slots 24 to 47.
const sSlotCase kSlots[] = {
    {2, 2, 1, 9, 0, 0},         // Classic predelay
    {2, 23, 11, 4, 0, 0},       // Classic decay level
    {3, 2, 1, 11, 0, 0},        // Hall: predelay with its own sub-type
    {3, 7, 7, 12, 0, 0},        // Hall size
    {3, 8, 0, 0, 2, 0},         // Hall: no shape, a Null slot in mode 2
    {4, 3, 21, 0, 0, 0},        // EMT decay time
    {4, 6, 0, 0, 2, 0},         // EMT: slots 6, 7 and 9 Null in mode 2
    {4, 8, 20, 0, 0, 0},        // EMT decay delay
    {4, 10, 12, 5, 0, 0},       // EMT keeps the rest of Classic
    {5, 7, 7, 15, 0, 0},        // Room size
    {6, 10, 22, 0, 1, 0xDFA7},  // TwoTapDelay input alias, fixed
    {7, 7, 0, 0, 0, 0},         // Flanger: slot 7 unused
    {11, 11, 37, 0, 1, 0x7F00}, // Tremolo pan depth, fixed
    {16, 18, 65, 0, 1, 0x29CB}, // Phaser HPF, fixed
    {17, 11, 74, 45, 0, 0},     // SpkrMatrix: 5..11 are 74/39..74/45
    {17, 12, 75, 47, 0, 0},     // and 12..18 75/47..75/53
    {18, 47, 90, 0, 0, 0},      // FX V3 Rack: 48 test parameters
    {25, 8, 83, 55, 1, 0x0000}, // VocalShift: a value fixed to 0
    {28, 30, 118, 61, 0, 0},    // Dynamic EQ 4, an extra slot
    {29, 35, 123, 66, 0, 0},    // MultiBC Four, the last extra slot
    {30, 3, 0, 0, 0, 0},        // MultiBCThree has no band 2 slots
    {31, 11, 141, 68, 0, 0},    // Transient: "the same types /68"
    {32, 24, 159, 71, 0, 0},    // Overdrive, an extra slot
    {33, 22, 152, 78, 0, 0},    // Distortion
    {2, 24, 0, 0, 0, 0},        // a program without extras
    {36, 7, 213, 0, 0, 0},      // Echo noise
    {37, 1, 215, 0, 0, 0},      // Dimension Chorus
    {36, 48, 0, 0, 0, 0},       // past the last slot: Null
};
} // namespace

TEST(FXProgramDefine, SlotsOfThePrograms)
{
    cLogCapture log;
    for (const sSlotCase& c : kSlots)
    {
        SCOPED_TRACE("program " + std::to_string(c.mProgram) + " slot " + std::to_string(c.mSlot));
        const sIFXCCParameter slot = cFXProgramDefine::GetProgramParameterDefinition(c.mProgram, c.mSlot);
        EXPECT_EQ(slot.mParameterType, c.mType);
        EXPECT_EQ(slot.mParameterSubType, c.mSubType);
        EXPECT_EQ(slot.mMode, c.mMode);
        EXPECT_EQ(slot.mFixedValue, c.mFixed);
    }
    // The definition and the extra table hold the same slots.
    const sIFXProgramDefinition classic = cFXProgramDefine::GetProgramDefinition(IFX_PROG_CLASSIC);
    EXPECT_EQ(classic.mParameters[5].mParameterType, IFX_PARAM_REVERB_HF_SLOPE);
    const sIFXExtraParameterDefinitions overdrive = cFXProgramDefine::GetExtraParameterDefinitions(IFX_PROG_OVERDRIVE);
    EXPECT_EQ(overdrive.mParameters[11].mParameterType, IFX_PARAM_OVERDRIVE_EMPHASIS_GAIN);
    EXPECT_EQ(overdrive.mParameters[11].mParameterSubType, IFX_SUB_OVERDRIVE_BAND_5);
    EXPECT_EQ(log.Size(), 0u);
}

TEST(FXProgramDefine, ProgramsAndTypes)
{
    // The two "Chorus" programs share a name but neither image nor panel family.
    EXPECT_STREQ(cFXProgramDefine::GetProgramDefinition(8).mName, "Chorus");
    EXPECT_STREQ(cFXProgramDefine::GetProgramDefinition(12).mName, "Chorus");
    EXPECT_EQ(cFXProgramDefine::GetDSPCodeNumber(8), 4u);
    EXPECT_EQ(cFXProgramDefine::GetDSPCodeNumber(12), 7u);
    EXPECT_EQ(cFXProgramDefine::GetDSPInitialisationType(12), 4u);
    EXPECT_EQ(cFXProgramDefine::GetFXUnitTypeNumber(8), FX_UNIT_TYPE_CHORUS);
    EXPECT_EQ(cFXProgramDefine::GetFXUnitTypeNumber(12), FX_UNIT_TYPE_SYMPHONIC);
    EXPECT_EQ(cFXProgramDefine::GetFXUnitTypeNumber(20), FX_UNIT_TYPE_STEREO_DELAY);
    EXPECT_EQ(cFXProgramDefine::GetFXUnitTypeNumber(1), FX_UNIT_TYPE_EMPTY_RACK);
    EXPECT_EQ(cFXProgramDefine::GetFXUnitType(36).mType, FX_UNIT_TYPE_ECHO);
    EXPECT_EQ(cFXProgramDefine::GetFXUnitTypeFromUnitType(33).mType, FX_UNIT_TYPE_DIMENSION_CHORUS);
    EXPECT_EQ(cFXProgramDefine::GetFXUnitTypeFromUnitType(40).mType, FX_UNIT_TYPE_EMPTY_RACK);
    EXPECT_EQ(cFXProgramDefine::GetDSPCodeNumber(10), 5u); // the sub-tempo delay's image
    EXPECT_EQ(cFXProgramDefine::GetDSPInitialisationType(35), 28u);
    EXPECT_STREQ(cFXProgramDefine::GetProgramName(36), "Echo");

    // Names byte for byte, blanks included; ranges and formats.
    EXPECT_STREQ(cFXProgramDefine::GetParameterTypeDefinition(48).mName, "IP Bell  G");
    EXPECT_STREQ(cFXProgramDefine::GetParameterTypeDefinition(91).mName, "Delay Left ");
    EXPECT_STREQ(cFXProgramDefine::GetParameterTypeDefinition(93).mName, "Reduction ");
    const sIFXDSPParameterType null = cFXProgramDefine::GetParameterTypeDefinition(IFX_PARAM_NULL);
    EXPECT_EQ(null.mMinimum, 0);
    EXPECT_EQ(null.mMaximum, 0);
    EXPECT_EQ(null.mFormat, 0u);
    const sIFXDSPParameterType delay = cFXProgramDefine::GetParameterTypeDefinition(194);
    EXPECT_EQ(delay.mMinimum, 5);
    EXPECT_EQ(delay.mMaximum, 2700);
    EXPECT_EQ(delay.mFormat, 2u);
    EXPECT_EQ(cFXProgramDefine::GetParameterTypeDefinition(106).mMaximum, 0xFFF0);
    EXPECT_EQ(cFXProgramDefine::GetProgramParameterTypeDefinition(36, 1).mType, IFX_PARAM_ECHO_REPEAT_RATE);
    EXPECT_STREQ(cFXProgramDefine::GetParameterSubTypeName(56), "PitchShifRight");
    EXPECT_STREQ(cFXProgramDefine::GetParameterSubTypeName(75), "Unhandled SubParam");
    EXPECT_STREQ(cFXProgramDefine::GetParameterSubTypeName(90), "Invalid SubParam");

    for (ULONG type : {71u, 72u, 73u, 74u, 90u, 181u, 194u})
    {
        EXPECT_TRUE(cFXProgramDefine::IsDeltaParameterType(type)) << type;
    }
    EXPECT_FALSE(cFXProgramDefine::IsDeltaParameterType(180));
    EXPECT_TRUE(cFXProgramDefine::IsDeltaParameterType(IFX_PROG_DELAY, 1));
}

TEST(FXProgramDefine, ParameterIndexFindsTheFirstMatchingSlot)
{
    cLogCapture log;
    EXPECT_EQ(cFXProgramDefine::GetParameterIndex(35, 194, 88), 1);
    EXPECT_EQ(cFXProgramDefine::GetParameterIndex(29, 122, 66), 31);
    EXPECT_TRUE(cFXProgramDefine::HasParameter(35, 180, 0));
    EXPECT_FALSE(cFXProgramDefine::HasParameter(35, 194, 85));
    EXPECT_EQ(log.Size(), 0u);

    EXPECT_EQ(cFXProgramDefine::GetParameterIndex(35, 194, 85), 0);
    EXPECT_EQ(log.Count("IFX GetParameterIndex(...) ParameterType 194: Delay, SubType 0x55 not matched"), 1);
}

TEST(FXProgramDefine, RawValuesAndRanges)
{
    // n / 2, n = (raw - 0x8000) as a signed 16-bit number / 16, truncated toward zero.
    for (UWORD raw : {0x8000, 0x8010, 0x8140, 0x7FF0, 0x7FF1, 0x7FE0, 0x0000, 0xFFFF})
    {
        const double n = std::trunc(static_cast<SWORD>(static_cast<UWORD>(raw - 0x8000)) / 16.0);
        EXPECT_EQ(cFXProgramDefine::RawToReal(raw), n / 2) << raw;
    }
    EXPECT_EQ(cFXProgramDefine::RawToReal(0x8140), 10.0);
    EXPECT_EQ(cFXProgramDefine::RawToReal(0x7FF0), -0.5);
    EXPECT_EQ(cFXProgramDefine::RawToReal(0x7FF1), 0.0);

    EXPECT_EQ(cFXProgramDefine::ForceIntoRange(5, 0x8000, 0x8010), 0x8000);
    EXPECT_EQ(cFXProgramDefine::ForceIntoRange(0x9000, 0x8000, 0x8010), 0x8010);
    EXPECT_EQ(cFXProgramDefine::ForceIntoRange(0x8008, 0x8000, 0x8010), 0x8008);
}

TEST(FXProgramDefine, NumbersOutsideTheTablesAreLoggedAndGiveEmptyRecords)
{
    cLogCapture log;
    EXPECT_EQ(cFXProgramDefine::GetProgramParameterDefinition(38, 0).mParameterType, IFX_PARAM_NULL);
    EXPECT_EQ(cFXProgramDefine::GetDSPCodeNumber(1000), 0u);
    EXPECT_STREQ(cFXProgramDefine::GetProgramDefinition(38).mName, "");
    EXPECT_EQ(cFXProgramDefine::GetParameterTypeDefinition(216).mType, IFX_PARAM_NULL);
    EXPECT_STREQ(cFXProgramDefine::GetParameterSubTypeName(91), "");
    EXPECT_EQ(log.Count("out of range"), 5);
}

/*
 * Joins constant tables of effect programs and family names into one array of sFXUnitType records,
 * which FXUnitType hands out by program number. The records hold QStrings and so cannot be
 * compile-time constants; they are built once from the plain definitions and only read afterwards.
 * Positions carry meaning throughout: the family names are indexed by eFXFamily and the
 * definitions by eFXUnitType, so enum and table have to be changed together.
 */
#include "Common/Shared/FXUnitTypes.h"

#include "KivNet/Core/LogRoutines.h"

#include <array>

// Indexed by eFXFamily, so a new family needs its name at the same position. If the last name were
// left out, the array would still compile and end in a null pointer.
const char* const kFXFamilyNames[NUMBER_OF_FX_FAMILIES] = {
    "Reverbs",
    "Delays",
    "ADT",
    "Chorus",
    "Flange",
    "Phaser",
    "Symphonic",
    "Sub Harmonics",
    "Gated Verb",
    "Speaker Matrix",
    "FX Version 3",
    "Empty Rack",
    "SDRAM Test",
    "SDRAM Test V2",
    "SDRAM Test V3",
    "SDRAM Test V4",
    "Pitch Shift",
    "De-Esser",
    "Rotary Speaker",
    "Transient Controller",
    "Dynamic EQ",
    "Multi Band Comp 3",
    "Multi Band Comp 4",
    "Distortion",
    "Bucket Brigade",
    "Stereo Tap Delay",
    "Echo",
    "Dimension Chorus",
};

// Lists 20 of the 28 families; the delays, speaker matrix, FX version 3, distortion and the four
// SDRAM tests are left out. The count must follow the list, because missing entries would be
// filled with 0, which is FX_FAMILY_REVERBS.
const eFXFamily kFXFamilyOfferOrder[kNumberOfOfferedFXFamilies] = {
    FX_FAMILY_REVERBS,
    FX_FAMILY_STEREO_TAP_DELAY,
    FX_FAMILY_BUCKET_BRIGADE,
    FX_FAMILY_ECHO,
    FX_FAMILY_ADT,
    FX_FAMILY_CHORUS,
    FX_FAMILY_FLANGE,
    FX_FAMILY_PHASER,
    FX_FAMILY_SYMPHONIC,
    FX_FAMILY_SUB_HARMONICS,
    FX_FAMILY_GATED_VERB,
    FX_FAMILY_PITCH_SHIFT,
    FX_FAMILY_ROTARY_SPEAKER,
    FX_FAMILY_DE_ESSER,
    FX_FAMILY_DYNAMIC_EQ,
    FX_FAMILY_MULTI_BAND_COMP_3,
    FX_FAMILY_MULTI_BAND_COMP_4,
    FX_FAMILY_TRANSIENT_CONTROLLER,
    FX_FAMILY_DIMENSION_CHORUS,
    FX_FAMILY_EMPTY_RACK,
};

const sFXIOShape kSpareFXIOShapes[kNumberOfSpareFXIOShapes] = {
    {1, 3, 5},
    {1, 3, 8},
    {1, 4, 4},
    {1, 2, 6},
};

namespace
{
struct sFXUnitTypeDefinition
{
    const char* mProgramName;
    eFXUnitType mType;
    eFXFamily mFamily;
    sFXIOShape mIOShape;
};

// Row i must describe type i, because lookups go by position and never compare mType. Note that
// the four-band compressor (26) comes before the three-band one (27), the reverse of their order
// among the families. Only the speaker matrix and the FX V3 test have an expanded shape.
constexpr sFXUnitTypeDefinition kFXUnitTypeDefinitions[NUMBER_OF_FX_UNIT_TYPES] = {
    {"Empty Rack", FX_UNIT_TYPE_EMPTY_RACK, FX_FAMILY_EMPTY_RACK, kStandardFXIOShape},
    {"SMR", FX_UNIT_TYPE_SMR, FX_FAMILY_REVERBS, kStandardFXIOShape},
    {"Digital Delay", FX_UNIT_TYPE_DIGITAL_DELAY, FX_FAMILY_DELAYS, kStandardFXIOShape},
    {"Flanger", FX_UNIT_TYPE_FLANGER, FX_FAMILY_FLANGE, kStandardFXIOShape},
    {"Chorus", FX_UNIT_TYPE_CHORUS, FX_FAMILY_CHORUS, kStandardFXIOShape},
    {"Doubler", FX_UNIT_TYPE_DOUBLER, FX_FAMILY_ADT, kStandardFXIOShape},
    {"Tremelo", FX_UNIT_TYPE_TREMELO, FX_FAMILY_EMPTY_RACK, kStandardFXIOShape},
    {"2Tap Digital Delay", FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY, FX_FAMILY_DELAYS, kStandardFXIOShape},
    {"Symphonic", FX_UNIT_TYPE_SYMPHONIC, FX_FAMILY_SYMPHONIC, kStandardFXIOShape},
    {"Sub Harmonic Synth", FX_UNIT_TYPE_SUB_HARMONIC_SYNTH, FX_FAMILY_SUB_HARMONICS, kStandardFXIOShape},
    {"Gated Verb", FX_UNIT_TYPE_GATED_VERB, FX_FAMILY_GATED_VERB, kStandardFXIOShape},
    {"Gated Resonator", FX_UNIT_TYPE_GATED_RESONATOR, FX_FAMILY_GATED_VERB, kStandardFXIOShape},
    {"Phaser", FX_UNIT_TYPE_PHASER, FX_FAMILY_PHASER, kStandardFXIOShape},
    {"Speaker Matrix", FX_UNIT_TYPE_SPEAKER_MATRIX, FX_FAMILY_SPEAKER_MATRIX, {1, 3, 7}},
    {"FX V3 Test", FX_UNIT_TYPE_FX_V3_TEST, FX_FAMILY_FX_VERSION_3, {1, 4, 8}},
    {"SDRAM test", FX_UNIT_TYPE_SDRAM_TEST, FX_FAMILY_SDRAM_TEST, kStandardFXIOShape},
    {"SDRAM test v2", FX_UNIT_TYPE_SDRAM_TEST_V2, FX_FAMILY_SDRAM_TEST_V2, kStandardFXIOShape},
    {"SDRAM test v3", FX_UNIT_TYPE_SDRAM_TEST_V3, FX_FAMILY_SDRAM_TEST_V3, kStandardFXIOShape},
    {"SDRAM test v4", FX_UNIT_TYPE_SDRAM_TEST_V4, FX_FAMILY_SDRAM_TEST_V4, kStandardFXIOShape},
    {"Vocal Shift", FX_UNIT_TYPE_VOCAL_SHIFT, FX_FAMILY_PITCH_SHIFT, kStandardFXIOShape},
    {"Pitch Doubler", FX_UNIT_TYPE_PITCH_DOUBLER, FX_FAMILY_PITCH_SHIFT, kStandardFXIOShape},
    {"De Esser", FX_UNIT_TYPE_DE_ESSER, FX_FAMILY_DE_ESSER, kStandardFXIOShape},
    {"Stereo Delay", FX_UNIT_TYPE_STEREO_DELAY, FX_FAMILY_DELAYS, kStandardFXIOShape},
    {"Rotator", FX_UNIT_TYPE_ROTATOR, FX_FAMILY_ROTARY_SPEAKER, kStandardFXIOShape},
    {"Transient", FX_UNIT_TYPE_TRANSIENT, FX_FAMILY_TRANSIENT_CONTROLLER, kStandardFXIOShape},
    {"Dynamic EQ4", FX_UNIT_TYPE_DYNAMIC_EQ4, FX_FAMILY_DYNAMIC_EQ, kStandardFXIOShape},
    {"Multi Band Comp Four", FX_UNIT_TYPE_MULTI_BAND_COMP_FOUR, FX_FAMILY_MULTI_BAND_COMP_4, kStandardFXIOShape},
    {"Multi Band Comp Three", FX_UNIT_TYPE_MULTI_BAND_COMP_THREE, FX_FAMILY_MULTI_BAND_COMP_3, kStandardFXIOShape},
    {"Overdrive", FX_UNIT_TYPE_OVERDRIVE, FX_FAMILY_DISTORTION, kStandardFXIOShape},
    {"Distortion", FX_UNIT_TYPE_DISTORTION, FX_FAMILY_DISTORTION, kStandardFXIOShape},
    {"Bucket Brigade", FX_UNIT_TYPE_BUCKET_BRIGADE, FX_FAMILY_BUCKET_BRIGADE, kStandardFXIOShape},
    {"Stereo Tap Delay", FX_UNIT_TYPE_STEREO_TAP_DELAY, FX_FAMILY_STEREO_TAP_DELAY, kStandardFXIOShape},
    {"Echo", FX_UNIT_TYPE_ECHO, FX_FAMILY_ECHO, kStandardFXIOShape},
    {"Dimension Chorus", FX_UNIT_TYPE_DIMENSION_CHORUS, FX_FAMILY_DIMENSION_CHORUS, kStandardFXIOShape},
};

const std::array<sFXUnitType, NUMBER_OF_FX_UNIT_TYPES>& FXUnitTypes()
{
    // A function-local static is built on the first call, by one thread only, and later calls
    // return the same array, so references to its records stay valid while the program runs.
    static const std::array<sFXUnitType, NUMBER_OF_FX_UNIT_TYPES> types = [] {
        std::array<sFXUnitType, NUMBER_OF_FX_UNIT_TYPES> built;
        for (int i = 0; i < NUMBER_OF_FX_UNIT_TYPES; ++i)
        {
            const sFXUnitTypeDefinition& definition = kFXUnitTypeDefinitions[i];
            // Row 5, for example, becomes program "Doubler", type 5, with family index 2 looked up
            // as "ADT" and the standard shape {0, 2, 2}.
            built[i] = sFXUnitType(QLatin1String(definition.mProgramName), definition.mType,
                                   QLatin1String(kFXFamilyNames[definition.mFamily]), definition.mIOShape);
        }
        return built;
    }();
    return types;
}

// Forces the build during static initialisation instead of at the first lookup. A static object
// elsewhere that asks earlier still gets a complete array, since the call itself builds it and the
// tables it reads are constants.
[[maybe_unused]] const bool gFXUnitTypesBuilt = (FXUnitTypes(), true);
} // namespace

sFXUnitType::sFXUnitType(const QString& programName, eFXUnitType type, const QString& familyName, sFXIOShape ioShape)
    : mProgramName(programName)
    , mType(type)
    , mFamilyName(familyName)
    , mIOShape(ioShape)
{
}

const sFXUnitType& FXUnitType(int type)
{
    if (type < 0 || type >= NUMBER_OF_FX_UNIT_TYPES)
    {
        LOG_ERROR("Invalid FX unit type %d", type);
        // Replacing the number before the lookup means that a valid record is returned in every
        // case: both -1 and 34 give row 0.
        type = FX_UNIT_TYPE_EMPTY_RACK;
    }
    return FXUnitTypes()[static_cast<size_t>(type)];
}

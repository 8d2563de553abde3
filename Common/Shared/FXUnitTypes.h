#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QString>

// The effect families and program types as the effect rack shows them.

enum eFXFamily
{
    FX_FAMILY_REVERBS,
    FX_FAMILY_DELAYS,
    FX_FAMILY_ADT,
    FX_FAMILY_CHORUS,
    FX_FAMILY_FLANGE,
    FX_FAMILY_PHASER,
    FX_FAMILY_SYMPHONIC,
    FX_FAMILY_SUB_HARMONICS,
    FX_FAMILY_GATED_VERB,
    FX_FAMILY_SPEAKER_MATRIX,
    FX_FAMILY_FX_VERSION_3,
    FX_FAMILY_EMPTY_RACK,
    FX_FAMILY_SDRAM_TEST,
    FX_FAMILY_SDRAM_TEST_V2,
    FX_FAMILY_SDRAM_TEST_V3,
    FX_FAMILY_SDRAM_TEST_V4,
    FX_FAMILY_PITCH_SHIFT,
    FX_FAMILY_DE_ESSER,
    FX_FAMILY_ROTARY_SPEAKER,
    FX_FAMILY_TRANSIENT_CONTROLLER,
    FX_FAMILY_DYNAMIC_EQ,
    FX_FAMILY_MULTI_BAND_COMP_3,
    FX_FAMILY_MULTI_BAND_COMP_4,
    FX_FAMILY_DISTORTION,
    FX_FAMILY_BUCKET_BRIGADE,
    FX_FAMILY_STEREO_TAP_DELAY,
    FX_FAMILY_ECHO,
    FX_FAMILY_DIMENSION_CHORUS,
    NUMBER_OF_FX_FAMILIES
};

extern const char* const kFXFamilyNames[NUMBER_OF_FX_FAMILIES];

// The order in which the families are offered to the user.
constexpr int kNumberOfOfferedFXFamilies = 20;
extern const eFXFamily kFXFamilyOfferOrder[kNumberOfOfferedFXFamilies];

enum eFXUnitType
{
    FX_UNIT_TYPE_EMPTY_RACK = 0,
    FX_UNIT_TYPE_SMR = 1,
    FX_UNIT_TYPE_DIGITAL_DELAY = 2,
    FX_UNIT_TYPE_FLANGER = 3,
    FX_UNIT_TYPE_CHORUS = 4,
    FX_UNIT_TYPE_DOUBLER = 5,
    FX_UNIT_TYPE_TREMELO = 6,
    FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY = 7,
    FX_UNIT_TYPE_SYMPHONIC = 8,
    FX_UNIT_TYPE_SUB_HARMONIC_SYNTH = 9,
    FX_UNIT_TYPE_GATED_VERB = 10,
    FX_UNIT_TYPE_GATED_RESONATOR = 11,
    FX_UNIT_TYPE_PHASER = 12,
    FX_UNIT_TYPE_SPEAKER_MATRIX = 13,
    FX_UNIT_TYPE_FX_V3_TEST = 14,
    FX_UNIT_TYPE_SDRAM_TEST = 15,
    FX_UNIT_TYPE_SDRAM_TEST_V2 = 16,
    FX_UNIT_TYPE_SDRAM_TEST_V3 = 17,
    FX_UNIT_TYPE_SDRAM_TEST_V4 = 18,
    FX_UNIT_TYPE_VOCAL_SHIFT = 19,
    FX_UNIT_TYPE_PITCH_DOUBLER = 20,
    FX_UNIT_TYPE_DE_ESSER = 21,
    FX_UNIT_TYPE_STEREO_DELAY = 22,
    FX_UNIT_TYPE_ROTATOR = 23,
    FX_UNIT_TYPE_TRANSIENT = 24,
    FX_UNIT_TYPE_DYNAMIC_EQ4 = 25,
    FX_UNIT_TYPE_MULTI_BAND_COMP_FOUR = 26,
    FX_UNIT_TYPE_MULTI_BAND_COMP_THREE = 27,
    FX_UNIT_TYPE_OVERDRIVE = 28,
    FX_UNIT_TYPE_DISTORTION = 29,
    FX_UNIT_TYPE_BUCKET_BRIGADE = 30,
    FX_UNIT_TYPE_STEREO_TAP_DELAY = 31,
    FX_UNIT_TYPE_ECHO = 32,
    FX_UNIT_TYPE_DIMENSION_CHORUS = 33,
    NUMBER_OF_FX_UNIT_TYPES
};

// The input and output shape of an effect program: an expanded-I/O flag and two counts.
struct sFXIOShape
{
    UBYTE mExpandedIO;
    UBYTE mFirstCount;
    UBYTE mSecondCount;
};

constexpr sFXIOShape kStandardFXIOShape = {0, 2, 2};

// Further expanded shapes, defined with the program types and not used by any of them.
constexpr int kNumberOfSpareFXIOShapes = 4;
extern const sFXIOShape kSpareFXIOShapes[kNumberOfSpareFXIOShapes];

// One effect program type: its name, number, family and I/O shape.
struct sFXUnitType
{
    sFXUnitType() = default;
    sFXUnitType(const QString& programName, eFXUnitType type, const QString& familyName, sFXIOShape ioShape);

    QString mProgramName;
    SLONG mType = FX_UNIT_TYPE_EMPTY_RACK;
    QString mFamilyName;
    sFXIOShape mIOShape = kStandardFXIOShape;
};

// The record of a program type; a type outside the table logs and gives the empty rack.
const sFXUnitType& FXUnitType(int type);

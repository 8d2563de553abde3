#pragma once

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/ParameterDescriptor.h"

// The address book's parameter numbers: the methods of the engine objects' parameters, one struct per kind of
// object (the object's class derives from it, so cCompressor::P_RATIO and sCompressorParameters::P_RATIO are
// one number). Whoever links to an object, the surface, the forms, scenes and tests, takes the object's name
// from EngineObjectNames.h and the parameter from here, without the engine object's own header.
//
// Values are methods (0x1000 = PARAMETER_BASE is the first parameter) unless a struct says they are
// parameter numbers, whose method is PARAMETER_BASE + the number.

// ---- Processing blocks ----

// "Digital Attenuator ...": gain (wire form), polarity invert, mute.
struct sDigitalAttenuatorParameters : sParameterTerms
{
    static constexpr UWORD P_GAIN = PARAMETER_BASE + 0;
    static constexpr UWORD P_POLARITY = PARAMETER_BASE + 1;
    static constexpr UWORD P_MUTE = PARAMETER_BASE + 2;
    // All kept in battery-backed memory and in the status (version 2; version 1 has no mute).
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format
    static constexpr sParameterDescriptor kGain{"Gain", P_GAIN, 1, kGainWord, kDecibels, kStored, -6144, 6144, 0,
                                                {4, 1, 0}};
    static constexpr sParameterDescriptor kPolarity{"Polarity", P_POLARITY, 1, kNonZero, kOnOff, kStored};
    static constexpr sParameterDescriptor kMute{"Mute", P_MUTE, 1, kFlag, kOnOff, kStored};
};

// "Highpass Filter Input Channel %02d": the filter set its intermediate designed (the ten coefficient words,
// the frequency code, the slope and the bypass: 44 bytes), kept in battery-backed memory and in the status.
struct sHighPassFilterParameters : sParameterTerms
{
    static constexpr UWORD M_FILTER_SET = PARAMETER_BASE + 0;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kFilterSet{"Filter Set", M_FILTER_SET, 1, kDataBytes, kNoUnit, kStored, 0,
                                                     0, 0, {0, 0, 0}, 44};
};

// "Highpass Filter Input Channel %02d - Intermediate": the primary's filter set, and the user's settings it
// designs the filter sets from (the slope: 0 12 dB/octave, 1 18 dB/octave, 2 24 dB/octave, 3 18 dB/octave
// Bessel).
struct sHighPassFilterIntermediateParameters : sParameterTerms
{
    static constexpr UWORD M_BYPASS = PARAMETER_BASE + 1;
    static constexpr UWORD M_FREQUENCY = PARAMETER_BASE + 2;
    static constexpr UWORD M_SLOPE = PARAMETER_BASE + 3;
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kBypass{"Bypass", M_BYPASS, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kFrequency{"Frequency", M_FREQUENCY, 1, kWord, kFrequencyCode};
    static constexpr sParameterDescriptor kSlope{"Slope", M_SLOPE, 1, kByte, kChoice, 0, 0, 3};
};

// "Gate, Input Channel %02d": kept in battery-backed memory; the status (version 1) holds threshold, gain, then
// hold, release and attack (each code with the value the gate derives from it), then In.
struct sGateParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_THRESHOLD = PARAMETER_BASE + 0,
        P_ATTACK = PARAMETER_BASE + 1,
        P_HOLD = PARAMETER_BASE + 2,
        P_GAIN = PARAMETER_BASE + 3,
        P_RELEASE = PARAMETER_BASE + 4,
        P_IN = PARAMETER_BASE + 5,
    };
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kThreshold{"Threshold", P_THRESHOLD, 1, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kAttack{"Attack", P_ATTACK, 1, kWord, kTimeCode, kStored};
    static constexpr sParameterDescriptor kHold{"Hold", P_HOLD, 1, kWord, kTimeCode, kStored};
    static constexpr sParameterDescriptor kGain{"Depth", P_GAIN, 1, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kRelease{"Release", P_RELEASE, 1, kWord, kTimeCode, kStored};
    static constexpr sParameterDescriptor kIn{"In", P_IN, 1, kFlag, kOnOff, kStored};
};

// "Compressor, ...": kept in battery-backed memory; the status (version 3) holds In, the parallel wet and dry
// gains and switch, threshold, attack (with its coefficient), ratio, make-up gain, soft knee, release (with its
// coefficient and a held word) and type. The ratio's high byte is its index (0 to 40); the type is one of six
// detectors (0 manual peak, 1 manual RMS, 2 auto slow opto, 3 auto punch, 4 16T, 5 16 VU), which gives the
// make-up gain's range.
struct sCompressorParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_THRESHOLD = PARAMETER_BASE + 0,
        P_SOFT_KNEE = PARAMETER_BASE + 1,
        P_RATIO = PARAMETER_BASE + 2,
        P_ATTACK = PARAMETER_BASE + 3,
        P_RELEASE = PARAMETER_BASE + 4,
        P_GAIN_RANGE = PARAMETER_BASE + 5,
        P_GAIN = PARAMETER_BASE + 6,
        P_IN = PARAMETER_BASE + 7,
        P_TYPE = PARAMETER_BASE + 8,
        P_WET = PARAMETER_BASE + 9,
        P_DRY = PARAMETER_BASE + 10,
        P_PARALLEL = PARAMETER_BASE + 11,
    };
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter
    static constexpr sParameterDescriptor kThreshold{"Threshold", P_THRESHOLD, 1, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kSoftKnee{"Soft Knee", P_SOFT_KNEE, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kRatio{"Ratio", P_RATIO, 1, kWord, kChoice, kStored, 0, 40 << 8};
    static constexpr sParameterDescriptor kAttack{"Attack", P_ATTACK, 1, kWord, kTimeCode, kStored};
    static constexpr sParameterDescriptor kRelease{"Release", P_RELEASE, 1, kWord, kTimeCode, kStored};
    static constexpr sParameterDescriptor kGainRange{"Gain Range", P_GAIN_RANGE, 1, kRangeReply, kDecibels,
                                                     kToldOnly};
    static constexpr sParameterDescriptor kGain{"Gain", P_GAIN, 1, kGainWord, kDecibels, kStored, 0, 0, P_GAIN_RANGE};
    static constexpr sParameterDescriptor kIn{"In", P_IN, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kType{"Type", P_TYPE, 1, kByte, kChoice, kStored, 0, 5};
    static constexpr sParameterDescriptor kWet{"Wet", P_WET, 1, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kDry{"Dry", P_DRY, 1, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kParallel{"Parallel", P_PARALLEL, 1, kFlag, kOnOff, kStored};
};

// "Parametric EQ, ...", "SCF Gate, ..." and "SCF Comp, ...": the band message (band, five coefficient words,
// gain, frequency, width, type, bell form and a spare byte: 30 bytes; never told), all bands (the 28-byte band
// records then the bypass) and the bypass, kept in battery-backed memory and in the status.
struct sParametricEQParameters : sParameterTerms
{
    static constexpr UWORD M_EQ_BAND_SET = PARAMETER_BASE + 0;
    static constexpr UWORD M_EQ_ALL_BANDS = PARAMETER_BASE + 1;
    static constexpr UWORD M_EQ_BYPASS = PARAMETER_BASE + 2;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kBandSet{"Band", M_EQ_BAND_SET, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                   {0, 0, 0}, 30};
    static constexpr sParameterDescriptor kAllBands{"All Bands", M_EQ_ALL_BANDS, 1, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kBypass{"Bypass", M_EQ_BYPASS, 1, kByte, kOnOff, kStored};
};

// "Input Type PEQ Attributes", "Mix Type PEQ Attributes": kept in battery-backed memory and in the status
// (version 1).
struct sPEQAttributesParameters : sParameterTerms
{
    static constexpr UWORD P_ALLOW_FULL_RANGE = PARAMETER_BASE + 0;
    static constexpr sParameterDescriptor kAllowFullRange{"Allow Full Range", P_ALLOW_FULL_RANGE, 1, kNonZero, kOnOff,
                                                          kStored};
};

// The per-band parameters of the parametric EQ intermediates, in groups of one method a band: group g, band b
// of N is kFirstBandMethod + gN + b.
struct sParametricEqBandGroups
{
    static constexpr UWORD kFirstBandMethod = PARAMETER_BASE + 6;
    enum eBandGroup
    {
        GROUP_GAIN = 0,
        GROUP_FREQUENCY = 1,
        GROUP_WIDTH = 2,
        GROUP_TYPE = 3,
        GROUP_BELL_FORM = 4,
        GROUP_FREQUENCY_RANGE = 5,
        GROUP_WIDTH_RANGE = 6,
    };
    static constexpr UWORD MethodOf(eBandGroup group, UWORD bands, UWORD band)
    {
        return static_cast<UWORD>(kFirstBandMethod + group * bands + band);
    }
};

// The groups of an intermediate of tBands bands: the gain (+-15 dB), the frequency code (in its band's range),
// the width, the band type (0 bell, 1 low shelf, 2 high shelf, 3 low pass, 4 high pass, 5 notch) and the bell's
// form, and the frequency and width ranges the intermediate tells.
template <UWORD tBands>
struct sParametricEqBandParameters : sParametricEqBandGroups, sParameterTerms
{
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format
    static constexpr sParameterDescriptor kGain{"Gain", MethodOf(GROUP_GAIN, tBands, 0), tBands, kGainWord,
                                                kDecibels, 0, -3840, 3840, 0, {4, 1, 0}};
    static constexpr sParameterDescriptor kFrequency{"Frequency", MethodOf(GROUP_FREQUENCY, tBands, 0), tBands, kWord,
                                                     kFrequencyCode, 0, 10699, 56622,
                                                     MethodOf(GROUP_FREQUENCY_RANGE, tBands, 0), {7, 0, 0}};
    static constexpr sParameterDescriptor kWidth{"Width", MethodOf(GROUP_WIDTH, tBands, 0), tBands, kWord, kNoUnit, 0,
                                                 0, 0, MethodOf(GROUP_WIDTH_RANGE, tBands, 0)};
    static constexpr sParameterDescriptor kType{"Type", MethodOf(GROUP_TYPE, tBands, 0), tBands, kByte, kChoice, 0, 0,
                                                5};
    static constexpr sParameterDescriptor kBellForm{"Bell Form", MethodOf(GROUP_BELL_FORM, tBands, 0), tBands, kByte,
                                                    kChoice};
    static constexpr sParameterDescriptor kFrequencyRange{"Frequency Range", MethodOf(GROUP_FREQUENCY_RANGE, tBands, 0),
                                                          tBands, kRangeReply, kFrequencyCode, kToldOnly};
    static constexpr sParameterDescriptor kWidthRange{"Width Range", MethodOf(GROUP_WIDTH_RANGE, tBands, 0), tBands,
                                                      kRangeReply, kNoUnit, kToldOnly};
};

// The parametric EQ intermediates: the primary's band message, all bands and bypass, the user's bypass, the
// attributes' full range, then the per-band groups.
struct sParametricEqIntermediateParameters : sParametricEqBandGroups, sParameterTerms
{
    static constexpr UWORD M_BYPASS_USER = PARAMETER_BASE + 3;
    static constexpr UWORD M_ALLOW_FULL_RANGE = PARAMETER_BASE + 5;

    // The user side of a channel's four-band EQ (LF, LM, HM, HF; the side-chain filters and the talkback
    // filter have fewer bands, at MethodOf their count).
    static constexpr UWORD kChannelBands = 4;
    using tChannelBands = sParametricEqBandParameters<kChannelBands>;
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kUserBypass{"In", M_BYPASS_USER, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kAllowFullRange{"Allow Full Range", M_ALLOW_FULL_RANGE, 1, kNonZero,
                                                          kOnOff};
    static constexpr UWORD kFirstGain = kFirstBandMethod + GROUP_GAIN * kChannelBands;
    static constexpr UWORD kFirstFrequency = kFirstBandMethod + GROUP_FREQUENCY * kChannelBands;
    static constexpr UWORD kFirstWidth = kFirstBandMethod + GROUP_WIDTH * kChannelBands;
    static constexpr UWORD kFirstType = kFirstBandMethod + GROUP_TYPE * kChannelBands;
    static constexpr UWORD kFirstFrequencyRange = kFirstBandMethod + GROUP_FREQUENCY_RANGE * kChannelBands;
    static constexpr const sParameterDescriptor& kBandGain = tChannelBands::kGain;
    static constexpr const sParameterDescriptor& kBandFrequency = tChannelBands::kFrequency;
    static constexpr const sParameterDescriptor& kBandWidth = tChannelBands::kWidth;
    static constexpr const sParameterDescriptor& kBandType = tChannelBands::kType;
    static constexpr const sParameterDescriptor& kBandFrequencyRange = tChannelBands::kFrequencyRange;
};

// "Graphic EQ, ...": In, all bands (In, type, then the band records), type (0 to 3), then band b at
// M_FIRST_BAND + b (the user gain in wire form and the five coefficient words: 22 bytes), kept in
// battery-backed memory and in the status.
struct sGraphicEqParameters : sParameterTerms
{
    static constexpr UWORD M_IN = PARAMETER_BASE + 0;
    static constexpr UWORD M_ALL_BANDS = PARAMETER_BASE + 2;
    static constexpr UWORD M_TYPE = PARAMETER_BASE + 3;
    static constexpr UWORD M_FIRST_BAND = PARAMETER_BASE + 7;
    // name, method, methods (0: one a band), form, unit, keeping, minimum, maximum, range parameter, format, bytes
    static constexpr sParameterDescriptor kIn{"In", M_IN, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kAllBands{"All Bands", M_ALL_BANDS, 1, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kType{"Type", M_TYPE, 1, kByte, kChoice, kStored, 0, 3};
    static constexpr sParameterDescriptor kBand{"Band", M_FIRST_BAND, 0, kDataBytes, kNoUnit, kStored, 0, 0, 0,
                                                {0, 0, 0}, 22};
};

// "Graphic EQ, Mix Channel %02d - Intermediate": then per band b of N: M_FIRST_USER_GAIN + b user gain,
// + N + b band message, + 2N + b corrected gain, + 3N + b frequency code. Its descriptors are those of the 28
// bands of the mix channels.
struct sGraphicEqIntermediateParameters : sParameterTerms
{
    static constexpr UWORD M_IN = PARAMETER_BASE + 0;
    static constexpr UWORD M_FLATTEN = PARAMETER_BASE + 1;
    static constexpr UWORD M_ALL_BANDS = PARAMETER_BASE + 2;
    static constexpr UWORD M_TYPE = PARAMETER_BASE + 3;
    static constexpr UWORD M_NARROW_CUT = PARAMETER_BASE + 4;
    static constexpr UWORD M_BAND_COEFFICIENTS = PARAMETER_BASE + 5;
    static constexpr UWORD M_CHANGE_NOTICE = PARAMETER_BASE + 6;
    static constexpr UWORD M_FIRST_USER_GAIN = PARAMETER_BASE + 7;
    static constexpr UWORD kBands = 28;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kIn{"In", M_IN, 1, kFlag, kOnOff};
    // Any byte but 0 flattens every band.
    static constexpr sParameterDescriptor kFlatten{"Flatten", M_FLATTEN, 1, kByte, kOnOff};
    static constexpr sParameterDescriptor kType{"Type", M_TYPE, 1, kByte, kChoice, 0, 0, 3};
    static constexpr sParameterDescriptor kNarrowCut{"Narrow Cut", M_NARROW_CUT, 1, kFlag, kOnOff};
    // Band, then c0 to c4 of its bell as designed: one message a band (21 bytes).
    static constexpr sParameterDescriptor kBandCoefficients{"Band Coefficients", M_BAND_COEFFICIENTS, 1, kDataBytes,
                                                            kNoUnit, kToldOnly, 0, 0, 0, {0, 0, 0}, 21};
    static constexpr sParameterDescriptor kChangeNotice{"Change Notice", M_CHANGE_NOTICE, 1, kByte, kNoUnit,
                                                        kToldOnly};
    static constexpr sParameterDescriptor kUserGain{"Gain", M_FIRST_USER_GAIN, kBands, kGainWord, kDecibels};
    // The graphic EQ's band message, to and from the parameter objects; never told.
    static constexpr sParameterDescriptor kBandMessage{"Band", M_FIRST_USER_GAIN + kBands, kBands, kDataBytes,
                                                       kNoUnit, 0, 0, 0, 0, {0, 0, 0}, 22};
    static constexpr sParameterDescriptor kCorrectedGain{"Corrected Gain", M_FIRST_USER_GAIN + 2 * kBands, kBands,
                                                         kGainWord, kDecibels, kToldOnly};
    static constexpr sParameterDescriptor kFrequency{"Frequency", M_FIRST_USER_GAIN + 3 * kBands, kBands, kWord,
                                                     kFrequencyCode, kToldOnly};
};

// "Insert, ...".
struct sInsertParameters : sParameterTerms
{
    static constexpr UWORD P_ASSIGNED = PARAMETER_BASE + 0;
    static constexpr UWORD P_BYPASS = PARAMETER_BASE + 1;
    static constexpr UWORD P_LEVEL = PARAMETER_BASE + 2;
    // Whether the channel mapper patched it (told only); bypass and the operating level (1 "+4 dBU", 0 "-10
    // dBV") kept in battery-backed memory and in the status (version 1).
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kAssigned{"Assigned", P_ASSIGNED, 1, kFlag, kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kBypass{"Bypass", P_BYPASS, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kLevel{"Operating Level", P_LEVEL, 1, kNonZero, kChoice, kStored, 0, 1};
};

// "Delay, Input Channel %02d", "Mix Delay, ...", "PFL %02d Delay".
struct sDelayParameters : sParameterTerms
{
    static constexpr UWORD P_DELAY = PARAMETER_BASE + 0;
    static constexpr UWORD P_BYPASS = PARAMETER_BASE + 1;
    static constexpr UWORD P_MUTE_WHILE_CHANGING = PARAMETER_BASE + 2;
    static constexpr UWORD P_RECALLED_DELAY = PARAMETER_BASE + 3;
    static constexpr UWORD P_RECALLED_BYPASS = PARAMETER_BASE + 4;
    // The delay and bypass kept in battery-backed memory and in the status (version 3); the recalled ones are
    // a scene's, taken unless the delay is scene-safe or recall-filtered.
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kDelay{"Delay", P_DELAY, 1, kWord, kSamples, kStored};
    static constexpr sParameterDescriptor kBypass{"Bypass", P_BYPASS, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kMuteWhileChanging{"Mute While Changing", P_MUTE_WHILE_CHANGING, 1, kFlag,
                                                             kOnOff};
    static constexpr sParameterDescriptor kRecalledDelay{"Recalled Delay", P_RECALLED_DELAY, 1, kWord, kSamples};
    static constexpr sParameterDescriptor kRecalledBypass{"Recalled Bypass", P_RECALLED_BYPASS, 1, kFlag, kOnOff};
};

// "Delay Settings": units and mute-while-changing of the input, mix and PAFL delays, and the temperature.
struct sDelaySettingsParameters : sParameterTerms
{
    static constexpr UWORD P_INPUT_UNITS = PARAMETER_BASE + 0;
    static constexpr UWORD P_INPUT_MUTE_WHILE_CHANGING = PARAMETER_BASE + 1;
    static constexpr UWORD P_MIX_UNITS = PARAMETER_BASE + 2;
    static constexpr UWORD P_MIX_MUTE_WHILE_CHANGING = PARAMETER_BASE + 3;
    static constexpr UWORD P_PAFL_UNITS = PARAMETER_BASE + 4;
    static constexpr UWORD P_PAFL_MUTE_WHILE_CHANGING = PARAMETER_BASE + 5;
    static constexpr UWORD P_TEMPERATURE = PARAMETER_BASE + 6;
    // name, method, methods, form, unit, keeping
    // Kept in battery-backed memory; the status (version 1) holds them in method order.
    static constexpr sParameterDescriptor kInputUnits{"Input Units", P_INPUT_UNITS, 1, kByte, kChoice, kStored};
    static constexpr sParameterDescriptor kInputMuteWhileChanging{"Input Mute While Changing",
                                                                  P_INPUT_MUTE_WHILE_CHANGING, 1, kFlag, kOnOff,
                                                                  kStored};
    static constexpr sParameterDescriptor kMixUnits{"Mix Units", P_MIX_UNITS, 1, kByte, kChoice, kStored};
    static constexpr sParameterDescriptor kMixMuteWhileChanging{"Mix Mute While Changing", P_MIX_MUTE_WHILE_CHANGING,
                                                                1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kPAFLUnits{"PAFL Units", P_PAFL_UNITS, 1, kByte, kChoice, kStored};
    static constexpr sParameterDescriptor kPAFLMuteWhileChanging{"PAFL Mute While Changing",
                                                                 P_PAFL_MUTE_WHILE_CHANGING, 1, kFlag, kOnOff,
                                                                 kStored};
    static constexpr sParameterDescriptor kTemperature{"Temperature", P_TEMPERATURE, 1, kWord, kCelsius, kStored};
};

// "Input Delay", "Mix Delay", "PFL Delay" (the legacy delays): what a legacy status record brings, told to
// "Delay Settings" and to each channel's delay (its recalled values); then the delay of channel j at
// L_FIRST_DELAY + j. A message to them changes nothing.
struct sLegacyDelayParameters : sParameterTerms
{
    static constexpr UWORD L_UNITS = PARAMETER_BASE + 0;
    static constexpr UWORD L_TEMPERATURE = PARAMETER_BASE + 1;
    static constexpr UWORD L_MUTE_WHILE_CHANGING = PARAMETER_BASE + 2;
    static constexpr UWORD L_BYPASS_ALL = PARAMETER_BASE + 3;
    static constexpr UWORD L_FIRST_DELAY = PARAMETER_BASE + 4;
    // name, method, methods (0: one a channel), form, unit, keeping
    static constexpr sParameterDescriptor kUnits{"Units", L_UNITS, 1, kByte, kChoice, kToldOnly};
    static constexpr sParameterDescriptor kTemperature{"Temperature", L_TEMPERATURE, 1, kWord, kCelsius, kToldOnly};
    static constexpr sParameterDescriptor kMuteWhileChanging{"Mute While Changing", L_MUTE_WHILE_CHANGING, 1, kFlag,
                                                             kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kBypassAll{"Bypass All", L_BYPASS_ALL, 1, kFlag, kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kDelay{"Delay", L_FIRST_DELAY, 0, kWord, kSamples, kToldOnly};
};

// "Direct Output, Input Channel %02d": parameters, and the methods its links to the input mixer feed.
struct sDirectOutputParameters : sParameterTerms
{
    static constexpr UWORD P_TAP_POINT = PARAMETER_BASE + 0;
    static constexpr UWORD P_LEVEL = PARAMETER_BASE + 1;
    static constexpr UWORD P_FOLLOW_FADER = PARAMETER_BASE + 2;
    static constexpr UWORD P_FOLLOW_MUTE = PARAMETER_BASE + 3;
    static constexpr UWORD P_PREAMP_COMPENSATION = PARAMETER_BASE + 4;
    static constexpr UWORD M_CHANNEL_FADER = NON_PARAMETER_BASE + 0;
    static constexpr UWORD M_CHANNEL_MUTE = NON_PARAMETER_BASE + 1;
    static constexpr UWORD M_PREAMP_GAIN = NON_PARAMETER_BASE + 2;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format
    static constexpr sParameterDescriptor kTapPoint{"Tap Point", P_TAP_POINT, 1, kByte, kChoice};
    static constexpr sParameterDescriptor kLevel{"Level", P_LEVEL, 1, kGainWord, kDecibels, kStored, -25600, 2560, 0,
                                                 {1, 1, 0}};
    static constexpr sParameterDescriptor kFollowFader{"Follow Fader", P_FOLLOW_FADER, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kFollowMute{"Follow Mute", P_FOLLOW_MUTE, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kPreampCompensation{"Preamp Compensation", P_PREAMP_COMPENSATION, 1, kFlag,
                                                              kOnOff};
};

// "Global Direct Outputs": the settings every direct output follows (kept in battery-backed memory; the status,
// version 3, holds them in method order).
struct sDirectOutputGlobalParameters : sParameterTerms
{
    static constexpr UWORD P_TAP_POINT = PARAMETER_BASE + 0;
    static constexpr UWORD P_FOLLOW_FADER = PARAMETER_BASE + 1;
    static constexpr UWORD P_FOLLOW_MUTE = PARAMETER_BASE + 2;
    static constexpr UWORD P_PREAMP_COMPENSATION = PARAMETER_BASE + 3;
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kTapPoint{"Tap Point", P_TAP_POINT, 1, kByte, kChoice, kStored};
    static constexpr sParameterDescriptor kFollowFader{"Follow Fader", P_FOLLOW_FADER, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kFollowMute{"Follow Mute", P_FOLLOW_MUTE, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kPreampCompensation{"Preamp Compensation", P_PREAMP_COMPENSATION, 1, kFlag,
                                                              kOnOff, kStored};
};

// "Output Socket Polarity": one invert flag per output, local outputs, then Rivlo, then I/O port outputs.
struct sOutputPolarityParameters : sParameterTerms
{
    static constexpr UBYTE kLocalOutputs = 24;
    static constexpr UBYTE kRivloOutputs = 64;
    static constexpr UBYTE kIOPortOutputs = 64;
    static constexpr UWORD M_FIRST_LOCAL = PARAMETER_BASE;
    static constexpr UWORD M_FIRST_RIVLO = M_FIRST_LOCAL + kLocalOutputs;
    static constexpr UWORD M_FIRST_IO_PORT = M_FIRST_RIVLO + kRivloOutputs;
    // Kept in battery-backed memory; the status (version 1) holds them all in method order.
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kLocalInvert{"Local Output Polarity", M_FIRST_LOCAL, kLocalOutputs, kFlag,
                                                       kOnOff, kStored};
    static constexpr sParameterDescriptor kRivloInvert{"Rivlo Output Polarity", M_FIRST_RIVLO, kRivloOutputs, kFlag,
                                                       kOnOff, kStored};
    static constexpr sParameterDescriptor kIOPortInvert{"I/O Port Output Polarity", M_FIRST_IO_PORT, kIOPortOutputs,
                                                        kFlag, kOnOff, kStored};
};

// ---- Routing ----

// "Channel Mapper": parameter numbers (method PARAMETER_BASE + number).
struct sChannelMapperParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_SELECTED_BLOCK = 0,
        P_SOURCE_BLOCK = 1,
        P_SOURCE_CHANNEL = 17,
        P_INPUT_SOURCES = 33,
        P_LOCAL_OUTPUTS = 34,
        P_INPUT_INSERT_RETURNS = 35,
        P_RIVLO_OUTPUTS = 36,
        P_IO_PORT_OUTPUTS = 37,
        P_MIX_EXTERNAL_INPUTS = 38,
        P_MIX_INSERT_RETURNS = 45,
        P_FX_INPUTS = 52,
        P_TALKBACK_INPUT = 53,
        P_TALKBACK_ASSIGN = 54,
        P_CLEAR_TALKBACK = 74,
        P_TALKBACK_SURFACE = 75,
        P_TALKBACK_EDITOR = 76,
        P_TALKBACK_ROUTED = 77,
        P_UNASSIGN_TALKBACK = 78,
        P_SIGNAL_GENERATOR_ASSIGN = 79,
        P_IEM_TO_HEADPHONES = 99,
        P_EXTERNAL_PAFL_INPUT = 100,
    };
    static constexpr UWORD Method(UWORD parameter) { return static_cast<UWORD>(PARAMETER_BASE + parameter); }
    // The talkback's and the signal generator's assignment to each of the 20 mix channels.
    static constexpr UWORD kMixChannels = 20;

    // name, method, methods, form, unit, keeping, minimum, maximum
    // The router block (0-31) whose sixteen outputs the source block and channel parameters address; the block
    // is a source block 0-36 and the channel 0-15, as the DSP board reads them.
    static constexpr sParameterDescriptor kSelectedBlock{
        "Selected Router Block", PARAMETER_BASE + P_SELECTED_BLOCK, 1, kByte, kNoUnit, 0, 0, 31};
    static constexpr sParameterDescriptor kSourceBlock{
        "Router Source Block", PARAMETER_BASE + P_SOURCE_BLOCK, 16, kByte, kNoUnit, 0, 0, 36};
    static constexpr sParameterDescriptor kSourceChannel{
        "Router Source Channel", PARAMETER_BASE + P_SOURCE_CHANNEL, 16, kByte, kNoUnit, 0, 0, 15};
    // The source tables, two bytes an entry (type, number): kept in battery-backed memory and in the status
    // record, which the channel mapper lays out itself. A table's length is its entries' (the mix tables': 20
    // of a mono kind, 10 of a stereo one, 3 mains), which the channel mapper checks.
    static constexpr sParameterDescriptor kInputSources{
        "Input Channel Sources", PARAMETER_BASE + P_INPUT_SOURCES, 1, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kLocalOutputs{
        "Local Outputs", PARAMETER_BASE + P_LOCAL_OUTPUTS, 1, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kInputInsertReturns{
        "Input Insert Returns", PARAMETER_BASE + P_INPUT_INSERT_RETURNS, 1, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kRivloOutputs{
        "Rivlo Outputs", PARAMETER_BASE + P_RIVLO_OUTPUTS, 1, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kIOPortOutputs{
        "I/O Port Outputs", PARAMETER_BASE + P_IO_PORT_OUTPUTS, 1, kDataBytes, kNoUnit, kStored};
    // Mono groups, stereo groups, mono auxes, stereo auxes, mains, mono matrices, stereo matrices.
    static constexpr sParameterDescriptor kMixExternalInputs{
        "Mix External Inputs", PARAMETER_BASE + P_MIX_EXTERNAL_INPUTS, 7, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kMixInsertReturns{
        "Mix Insert Returns", PARAMETER_BASE + P_MIX_INSERT_RETURNS, 7, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kFXInputs{
        "Effect Inputs", PARAMETER_BASE + P_FX_INPUTS, 1, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kTalkbackInput{
        "Talkback Input", PARAMETER_BASE + P_TALKBACK_INPUT, 1, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kExternalPAFLInput{
        "External PAFL Input", PARAMETER_BASE + P_EXTERNAL_PAFL_INPUT, 1, kDataBytes, kNoUnit, kStored};
    // Kept in battery-backed memory, not in the status record.
    static constexpr sParameterDescriptor kTalkbackAssign{
        "Talkback Assign", PARAMETER_BASE + P_TALKBACK_ASSIGN, kMixChannels, kFlag, kOnOff, kBattery};
    static constexpr sParameterDescriptor kSignalGeneratorAssign{
        "Signal Generator Assign", PARAMETER_BASE + P_SIGNAL_GENERATOR_ASSIGN, kMixChannels, kFlag, kOnOff, kBattery};
    // Commands: a message of any length (its data unread) clears every talkback assignment, or unassigns them
    // one by one, telling each.
    static constexpr sParameterDescriptor kClearTalkback{
        "Clear Talkback", PARAMETER_BASE + P_CLEAR_TALKBACK, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kUnassignTalkback{
        "Unassign Talkback", PARAMETER_BASE + P_UNASSIGN_TALKBACK, 1, kDataBytes, kNoUnit};
    // The talkback switches of the surface and of the editor; talkback is routed while either is on and a mix
    // channel has it assigned.
    static constexpr sParameterDescriptor kTalkbackSurface{
        "Talkback From Surface", PARAMETER_BASE + P_TALKBACK_SURFACE, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kTalkbackEditor{
        "Talkback From Editor", PARAMETER_BASE + P_TALKBACK_EDITOR, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kTalkbackRouted{
        "Talkback Routed", PARAMETER_BASE + P_TALKBACK_ROUTED, 1, kFlag, kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kIEMToHeadphones{
        "IEM To Headphones", PARAMETER_BASE + P_IEM_TO_HEADPHONES, 1, kFlag, kOnOff, kStored};
};

// A mirror's descriptor of a parameter that another object describes (a table it keeps a copy of): the same name,
// run, form, unit, range and bytes at a method of the mirror's own, kept in no status record and no battery-backed
// memory.
constexpr sParameterDescriptor MirroredParameter(const sParameterDescriptor& parameter, UWORD method)
{
    return {parameter.mName, method, parameter.mCount, parameter.mForm, parameter.mUnit, 0, parameter.mMinimum,
            parameter.mMaximum, 0, parameter.mFormat, parameter.mBytes};
}

// "Channel Mapper Discovery" (a unit's patch-bay mirror, with the unit path of a discovery object in front): each
// parameter a whole source table of the unit's channel mapper, two bytes an entry (type, number), linked both ways
// to the mapper's same table. A table always travels at full size (the input sources and input insert returns 48
// entries, the local outputs 24, the Rivlo and I/O port outputs 64, the mix tables 20 of a mono kind, 10 of a stereo
// one, 3 mains), which the mirror checks.
struct sChannelMapperDiscoveryParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_INPUT_SOURCES = PARAMETER_BASE + 0x00,
        P_LOCAL_OUTPUTS = PARAMETER_BASE + 0x01,
        P_INPUT_INSERT_RETURNS = PARAMETER_BASE + 0x02,
        P_MIX_INSERT_RETURNS = PARAMETER_BASE + 0x03,
        P_MIX_EXTERNAL_INPUTS = PARAMETER_BASE + 0x0A,
        P_RIVLO_OUTPUTS = PARAMETER_BASE + 0x11,
        P_IO_PORT_OUTPUTS = PARAMETER_BASE + 0x12,
    };
    using sMapper = sChannelMapperParameters;
    static constexpr sParameterDescriptor kInputSources = MirroredParameter(sMapper::kInputSources, P_INPUT_SOURCES);
    static constexpr sParameterDescriptor kLocalOutputs = MirroredParameter(sMapper::kLocalOutputs, P_LOCAL_OUTPUTS);
    static constexpr sParameterDescriptor kInputInsertReturns =
        MirroredParameter(sMapper::kInputInsertReturns, P_INPUT_INSERT_RETURNS);
    // Mono groups, stereo groups, mono auxes, stereo auxes, mains, mono matrices, stereo matrices.
    static constexpr sParameterDescriptor kMixInsertReturns =
        MirroredParameter(sMapper::kMixInsertReturns, P_MIX_INSERT_RETURNS);
    static constexpr sParameterDescriptor kMixExternalInputs =
        MirroredParameter(sMapper::kMixExternalInputs, P_MIX_EXTERNAL_INPUTS);
    static constexpr sParameterDescriptor kRivloOutputs = MirroredParameter(sMapper::kRivloOutputs, P_RIVLO_OUTPUTS);
    static constexpr sParameterDescriptor kIOPortOutputs =
        MirroredParameter(sMapper::kIOPortOutputs, P_IO_PORT_OUTPUTS);
};

// The pre-amplifier of a socket ("Surface Analogue Input, Number %02d", "Remote Rivlo Analogue Input, Number
// %02d"): its three settings start at the second parameter; "Zero dB Mic-Pre" holds the same three from the
// first.
struct sPreAmpParameters : sParameterTerms
{
    static constexpr UWORD P_FIRST_SETTING = PARAMETER_BASE + 1;
    static constexpr UWORD P_ZERO_DB_FIRST_SETTING = PARAMETER_BASE + 0;
    static constexpr int kSettings = 3;
    // The settings in their order: gain, +48V phantom power, pad.
    static constexpr UWORD P_GAIN = P_FIRST_SETTING + 0;
    static constexpr UWORD P_PHANTOM_POWER = P_FIRST_SETTING + 1;
    static constexpr UWORD P_PAD = P_FIRST_SETTING + 2;
    // Kept in battery-backed memory; the status (version 1) holds gain, pad, phantom power in that order.
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format
    static constexpr sParameterDescriptor kGain{"Gain", P_GAIN, 1, kGainWord, kDecibels, kStored, 1280, 15360, 0,
                                                {2, 0, 0}};
    static constexpr sParameterDescriptor kPhantomPower{"+48V", P_PHANTOM_POWER, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kPad{"Pad", P_PAD, 1, kFlag, kOnOff, kStored};
};

// "Zero dB Mic-Pre": a pre-amp held at fixed settings, linked to a chosen pre-amp's gain, phantom power and pad,
// and a word nothing is linked to. A message changes none of them.
struct sZerodBInputParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kGain{"Gain", sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + 0, 1, kWord,
                                                kDecibels, kToldOnly};
    static constexpr sParameterDescriptor kPhantomPower{"+48V", sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + 1, 1,
                                                        kByte, kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kPad{"Pad", sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + 2, 1, kByte,
                                               kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kUnlinked{"Unlinked", sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + 3, 1,
                                                    kWord, kNoUnit, kToldOnly};
};

// "Send Source Select, ..." (the tap point) and "... side chain source, ..." (the source and the
// alternate-tap flag): one parameter.
struct sSourceSelectParameters : sParameterTerms
{
    static constexpr UWORD P_SOURCE = PARAMETER_BASE + 0;
    // Both kept in battery-backed memory and in the status (version 1), after the version byte.
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kSource{"Source", P_SOURCE, 1, kByte, kChoice, kStored};
    static constexpr sParameterDescriptor kSideChainSource{
        "Side Chain Source", P_SOURCE, 1, kDataBytes, kChoice, kStored, 0, 0, 0, {0, 0, 0}, 2};
};

// "Global Metering Sources": the metering points of the input and of the mix channels.
struct sMeteringSourcesGlobalParameters : sParameterTerms
{
    static constexpr UWORD P_INPUT_POINT = PARAMETER_BASE + 0;
    static constexpr UWORD P_MIX_POINT = PARAMETER_BASE + 1;
    // Meter point numbers, kept in battery-backed memory and in the status (version 1), in this order.
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kInputPoint{"Input Meter Point", P_INPUT_POINT, 1, kByte, kChoice, kStored};
    static constexpr sParameterDescriptor kMixPoint{"Mix Meter Point", P_MIX_POINT, 1, kByte, kChoice, kStored};
};

// "Channel Ganging": gang g at P_FIRST_GANG + g.
struct sChannelGangingParameters : sParameterTerms
{
    static constexpr UWORD P_FIRST_GANG = PARAMETER_BASE + 0;
    // Each of the eight gangs a 22-byte record: the strip type, eight members and thirteen attribute flags; kept in
    // battery-backed memory and in the status record, which the ganging lays out itself (the version, then the
    // eight records).
    static constexpr sParameterDescriptor kGang{
        "Gang", P_FIRST_GANG, 8, kDataBytes, kNoUnit, kStored, 0, 0, 0, {0, 0, 0}, 22};
};

// ---- Mixers ----

// The parameters of a channel mixer (the input mixer, an FX return mixer), over the first method of each of its
// runs (tBases) and its channels: runs of one method per channel (c), per channel and bus (32c + b for the matrix,
// 30c + b otherwise) or per channel and DCA (16c + d); the all-channel commands one per bus. The mixer reads each
// value from the bytes as they came (a flag other than 0 or 1 taken as on, the wedge and IEM flags and the FX
// returns' mute quietly, the others logged) and passes the message on as it came. The status record lays the
// channels out by the mixer configuration; the channel records are battery-backed.
template <class tBases, UWORD tChannels>
struct sChannelMixerParameters : tBases, sParameterTerms
{
    static constexpr UWORD kMatrixBuses = 32;
    static constexpr UWORD kRoutedBuses = 30;
    static constexpr UWORD kMixerDCAs = 16;
    // name, first method, methods, form, unit, keeping, minimum, maximum, range parameter, display format
    static constexpr sParameterDescriptor kSendGain{"Send Gain", PARAMETER_BASE, tChannels * kMatrixBuses, kGainWord,
                                                    kDecibels};
    static constexpr sParameterDescriptor kFader{"Fader", tBases::FADER_BASE, tChannels, kGainWord, kDecibels, kStored,
                                                 GAIN_OFF, 2560, 0, {1, 1, 0}};
    static constexpr sParameterDescriptor kMainAssign{"Main Assign", tBases::MAIN_ASSIGN_BASE, tChannels, kFlag,
                                                      kOnOff, kStored};
    static constexpr sParameterDescriptor kMonoAssign{"Mono Assign", tBases::MONO_ASSIGN_BASE, tChannels, kFlag,
                                                      kOnOff, kStored};
    static constexpr sParameterDescriptor kMute{"Mute", tBases::MUTE_BASE, tChannels, tBases::kMuteForm, kOnOff,
                                                kStored};
    // A pan position, 37 the centre.
    static constexpr sParameterDescriptor kMainPan{"Main Pan", tBases::MAIN_PAN_BASE, tChannels, kWord, kNoUnit,
                                                   kStored};
    static constexpr sParameterDescriptor kPAFL{"PAFL", tBases::PAFL_BASE, tChannels, kFlag, kOnOff, kBattery};
    static constexpr sParameterDescriptor kBussAssign{"Buss Assign", tBases::BUSS_ASSIGN_BASE,
                                                      tChannels * kRoutedBuses, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kSendOn{"Send On", tBases::SEND_ON_BASE, tChannels * kRoutedBuses, kFlag,
                                                  kOnOff, kStored};
    static constexpr sParameterDescriptor kSendPre{"Send Pre", tBases::SEND_PRE_BASE, tChannels * kRoutedBuses,
                                                   kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kSendLevel{"Send Level", tBases::SEND_LEVEL_BASE, tChannels * kRoutedBuses,
                                                     kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kSendPan{"Send Pan", tBases::SEND_PAN_BASE, tChannels * kRoutedBuses,
                                                   kWord, kNoUnit, kStored};
    static constexpr sParameterDescriptor kDCAAssign{"DCA Assign", tBases::DCA_ASSIGN_BASE, tChannels * kMixerDCAs,
                                                     kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kDCAMuted{"DCA Muted", tBases::DCA_MUTED_BASE, tChannels, kFlag, kOnOff,
                                                    kToldOnly};
    static constexpr sParameterDescriptor kWedgeFlag{"Wedge Flag", tBases::WEDGE_FLAG_BASE, tChannels, kNonZero,
                                                     kOnOff, kStored};
    static constexpr sParameterDescriptor kIEMFlag{"IEM Flag", tBases::IEM_FLAG_BASE, tChannels, kNonZero, kOnOff,
                                                   kStored};
    // Commands to every channel, with no value of their own.
    static constexpr sParameterDescriptor kAllBussAssign{"All Buss Assign", tBases::ALL_BUSS_ASSIGN_BASE,
                                                         kRoutedBuses, kFlag, kOnOff};
    static constexpr sParameterDescriptor kAllSendOn{"All Send On", tBases::ALL_SEND_ON_BASE, kRoutedBuses, kFlag,
                                                     kOnOff};
    static constexpr sParameterDescriptor kAllSendPre{"All Send Pre", tBases::ALL_SEND_PRE_BASE, kRoutedBuses, kFlag,
                                                      kOnOff};
};

// "Input Mixer": bases; c channel 0-47, b bus, d DCA. The send-gain matrix is 0x1000 + 32c + b.
struct sInputMixerBases
{
    enum eBase : UWORD
    {
        FADER_BASE = 0x1600,
        MAIN_ASSIGN_BASE = 0x1630,
        MONO_ASSIGN_BASE = 0x1660,
        MUTE_BASE = 0x1690,
        MAIN_PAN_BASE = 0x16C0,
        PAFL_BASE = 0x16F0,
        BUSS_ASSIGN_BASE = 0x1720,
        SEND_ON_BASE = 0x1CC0,
        SEND_PRE_BASE = 0x2260,
        SEND_LEVEL_BASE = 0x2800,
        SEND_PAN_BASE = 0x2DA0,
        DCA_ASSIGN_BASE = 0x3340,
        DCA_MUTED_BASE = 0x3640,
        WEDGE_FLAG_BASE = 0x3670,
        IEM_FLAG_BASE = 0x36A0,
        ALL_BUSS_ASSIGN_BASE = 0x36D0,
        ALL_SEND_ON_BASE = 0x36EE,
        ALL_SEND_PRE_BASE = 0x370C,
        LEVEL_OFFSET_BASE = 0x372A,
    };
    static constexpr eParameterForm kMuteForm = eParameterForm::FLAG;
};

struct sInputMixerParameters : sChannelMixerParameters<sInputMixerBases, 48>
{
    static constexpr UWORD kInputChannels = 48;
    // Taken, never told.
    static constexpr sParameterDescriptor kLevelOffset{"Level Offset", LEVEL_OFFSET_BASE, kInputChannels, kGainWord,
                                                       kDecibels, kBattery};
};

// "FX Return Mixer %02d": bases; c channel 0-3, the return's four channels (two sides of two returns). The
// send-gain matrix is 0x1000 + 32c + b.
struct sFXMixerBases
{
    enum eBase : UWORD
    {
        FADER_BASE = 0x1080,
        MAIN_ASSIGN_BASE = 0x1084,
        MONO_ASSIGN_BASE = 0x1088,
        MUTE_BASE = 0x108C,
        MAIN_PAN_BASE = 0x1090,
        PAFL_BASE = 0x1094,
        BUSS_ASSIGN_BASE = 0x1098,
        SEND_ON_BASE = 0x1110,
        SEND_PRE_BASE = 0x1188,
        SEND_LEVEL_BASE = 0x1200,
        SEND_PAN_BASE = 0x1278,
        DCA_ASSIGN_BASE = 0x12F0,
        DCA_MUTED_BASE = 0x1330,
        WEDGE_FLAG_BASE = 0x1334,
        IEM_FLAG_BASE = 0x1338,
        ALL_BUSS_ASSIGN_BASE = 0x133C,
        ALL_SEND_ON_BASE = 0x135A,
        ALL_SEND_PRE_BASE = 0x1378,
    };
    // The mute is on when its byte is not 0; a change of it is told to every listener rather than passed on.
    static constexpr eParameterForm kMuteForm = eParameterForm::NONZERO;
};

struct sFXMixerParameters : sChannelMixerParameters<sFXMixerBases, 4>
{
    static constexpr UWORD kChannels = 4;
};

// "FX Send Mixer %02d": bases; j send 0-1, DCA membership at DCA_ASSIGN_BASE + 2d + j.
struct sFXSendMixerParameters : sParameterTerms
{
    static constexpr UBYTE kSends = 2;
    static constexpr int kDCAs = 16;
    enum eParameter : UWORD
    {
        FADER_BASE = 0x1000,
        MUTE_BASE = 0x1002,
        PAFL_BASE = 0x1004,
        DCA_ASSIGN_BASE = 0x1006,
        DCA_MUTED_BASE = 0x1026,
        WEDGE_FLAG_BASE = 0x1028,
        IEM_FLAG_BASE = 0x102A,
    };
    // name, first method, methods, form, unit, keeping, minimum, maximum, range parameter, display format
    static constexpr sParameterDescriptor kFader{"Fader", FADER_BASE, kSends, kGainWord, kDecibels, kStored, GAIN_OFF,
                                                 2560, 0, {1, 1, 0}};
    static constexpr sParameterDescriptor kMute{"Mute", MUTE_BASE, kSends, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kPAFL{"PAFL", PAFL_BASE, kSends, kFlag, kOnOff, kBattery};
    static constexpr sParameterDescriptor kDCAAssign{"DCA Assign", DCA_ASSIGN_BASE, kSends * kDCAs, kFlag, kOnOff,
                                                     kStored};
    static constexpr sParameterDescriptor kDCAMuted{"DCA Muted", DCA_MUTED_BASE, kSends, kFlag, kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kWedgeFlag{"Wedge Flag", WEDGE_FLAG_BASE, kSends, kNonZero, kOnOff,
                                                     kStored};
    static constexpr sParameterDescriptor kIEMFlag{"IEM Flag", IEM_FLAG_BASE, kSends, kNonZero, kOnOff, kStored};
};

// "Mix Mixer": parameter numbers (method Method(number)); m mix channel, s source, d destination, k DCA or
// main index. The runs are one parameter a mix channel (m), a source and destination (20s + d), a DCA and mix
// channel (20k + m) or a main (k); the matrix gains 32m + b. The mixer reads each value from the bytes as they came
// and passes the message on as it came; the status record lays the mix channels out by the mixer configuration,
// the mix-channel records are battery-backed.
struct sMixMixerParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        PARAM_MATRIX_GAIN = 0,
        PARAM_FADER = 640,
        PARAM_PHASE = 660,
        PARAM_MUTE = 680,
        PARAM_MAIN_ASSIGN = 700,
        PARAM_MONO_ASSIGN = 720,
        PARAM_MAIN_PAN = 740,
        PARAM_AUX_SEND_ON = 760,
        PARAM_AUX_SEND_PRE = 1160,
        PARAM_AUX_SEND_LEVEL = 1560,
        PARAM_AUX_SEND_PAN = 1960,
        PARAM_MATRIX_SEND_ON = 2360,
        PARAM_MATRIX_SEND_PRE = 2760,
        PARAM_MATRIX_SEND_LEVEL = 3160,
        PARAM_MATRIX_SEND_PAN = 3560,
        PARAM_PAFL = 3960,
        PARAM_DCA_ASSIGN = 3980,
        PARAM_MAINS_TO_PAFL_LEFT = 4300,
        PARAM_MAINS_TO_PAFL_RIGHT = 4303,
        PARAM_DCA_MUTED = 4306,
        PARAM_WEDGE_FLAG = 4326,
        PARAM_IEM_FLAG = 4346,
        PARAM_ALL_AUX_SEND_ON = 4366,
        PARAM_ALL_MATRIX_SEND_ON = 4386,
        PARAM_ALL_AUX_SEND_PRE = 4406,
        PARAM_ALL_MATRIX_SEND_PRE = 4426,
        PARAM_BALANCE = 4446,
    };

    // The method of a parameter number.
    static constexpr UWORD Method(UWORD parameter) { return static_cast<UWORD>(PARAMETER_BASE + parameter); }

    static constexpr UWORD kMixSlots = 20;
    static constexpr UWORD kSendRun = kMixSlots * kMixSlots;
    // name, first method, methods, form, unit, keeping, minimum, maximum, range parameter, display format
    static constexpr sParameterDescriptor kMatrixGain{"Matrix Gain", PARAMETER_BASE + PARAM_MATRIX_GAIN, 32 * kMixSlots,
                                                      kGainWord, kDecibels};
    static constexpr sParameterDescriptor kFader{"Fader", PARAMETER_BASE + PARAM_FADER, kMixSlots, kGainWord, kDecibels,
                                                 kStored, GAIN_OFF, 2560, 0, {1, 1, 0}};
    // Taken but not applied.
    static constexpr sParameterDescriptor kPhase{"Phase", PARAMETER_BASE + PARAM_PHASE, kMixSlots, kByte, kOnOff,
                                                 kBattery};
    static constexpr sParameterDescriptor kMute{"Mute", PARAMETER_BASE + PARAM_MUTE, kMixSlots, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kMainAssign{"Main Assign", PARAMETER_BASE + PARAM_MAIN_ASSIGN, kMixSlots,
                                                      kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kMonoAssign{"Mono Assign", PARAMETER_BASE + PARAM_MONO_ASSIGN, kMixSlots,
                                                      kFlag, kOnOff, kStored};
    // A pan position, 37 the centre.
    static constexpr sParameterDescriptor kMainPan{"Main Pan", PARAMETER_BASE + PARAM_MAIN_PAN, kMixSlots, kWord,
                                                   kNoUnit, kStored};
    static constexpr sParameterDescriptor kAuxSendOn{"Aux Send On", PARAMETER_BASE + PARAM_AUX_SEND_ON, kSendRun, kFlag,
                                                     kOnOff, kStored};
    static constexpr sParameterDescriptor kAuxSendPre{"Aux Send Pre", PARAMETER_BASE + PARAM_AUX_SEND_PRE, kSendRun,
                                                      kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kAuxSendLevel{"Aux Send Level", PARAMETER_BASE + PARAM_AUX_SEND_LEVEL,
                                                        kSendRun, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kAuxSendPan{"Aux Send Pan", PARAMETER_BASE + PARAM_AUX_SEND_PAN, kSendRun,
                                                      kWord, kNoUnit, kStored};
    static constexpr sParameterDescriptor kMatrixSendOn{"Matrix Send On", PARAMETER_BASE + PARAM_MATRIX_SEND_ON,
                                                        kSendRun, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kMatrixSendPre{"Matrix Send Pre", PARAMETER_BASE + PARAM_MATRIX_SEND_PRE,
                                                         kSendRun, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kMatrixSendLevel{"Matrix Send Level",
                                                           PARAMETER_BASE + PARAM_MATRIX_SEND_LEVEL, kSendRun,
                                                           kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kMatrixSendPan{"Matrix Send Pan", PARAMETER_BASE + PARAM_MATRIX_SEND_PAN,
                                                         kSendRun, kWord, kNoUnit, kStored};
    static constexpr sParameterDescriptor kPAFL{"PAFL", PARAMETER_BASE + PARAM_PAFL, kMixSlots, kFlag, kOnOff,
                                                kBattery};
    static constexpr sParameterDescriptor kDCAAssign{"DCA Assign", PARAMETER_BASE + PARAM_DCA_ASSIGN, 16 * kMixSlots,
                                                     kFlag, kOnOff, kStored};
    // Taken, never told.
    static constexpr sParameterDescriptor kMainsToPAFLLeft{"Mains To PAFL Left",
                                                           PARAMETER_BASE + PARAM_MAINS_TO_PAFL_LEFT, 3, kGainWord,
                                                           kDecibels};
    static constexpr sParameterDescriptor kMainsToPAFLRight{"Mains To PAFL Right",
                                                            PARAMETER_BASE + PARAM_MAINS_TO_PAFL_RIGHT, 3, kGainWord,
                                                            kDecibels};
    static constexpr sParameterDescriptor kDCAMuted{"DCA Muted", PARAMETER_BASE + PARAM_DCA_MUTED, kMixSlots, kFlag,
                                                    kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kWedgeFlag{"Wedge Flag", PARAMETER_BASE + PARAM_WEDGE_FLAG, kMixSlots,
                                                     kNonZero, kOnOff, kStored};
    static constexpr sParameterDescriptor kIEMFlag{"IEM Flag", PARAMETER_BASE + PARAM_IEM_FLAG, kMixSlots, kNonZero,
                                                   kOnOff, kStored};
    // Commands to every source, one a destination, with no value of their own.
    static constexpr sParameterDescriptor kAllAuxSendOn{"All Aux Send On", PARAMETER_BASE + PARAM_ALL_AUX_SEND_ON,
                                                        kMixSlots, kFlag, kOnOff};
    static constexpr sParameterDescriptor kAllMatrixSendOn{"All Matrix Send On",
                                                           PARAMETER_BASE + PARAM_ALL_MATRIX_SEND_ON, kMixSlots, kFlag,
                                                           kOnOff};
    static constexpr sParameterDescriptor kAllAuxSendPre{"All Aux Send Pre", PARAMETER_BASE + PARAM_ALL_AUX_SEND_PRE,
                                                         kMixSlots, kFlag, kOnOff};
    static constexpr sParameterDescriptor kAllMatrixSendPre{"All Matrix Send Pre",
                                                            PARAMETER_BASE + PARAM_ALL_MATRIX_SEND_PRE, kMixSlots,
                                                            kFlag, kOnOff};
    // A balance position of a pair, 37 the centre.
    static constexpr sParameterDescriptor kBalance{"Balance", PARAMETER_BASE + PARAM_BALANCE, kMixSlots, kWord, kNoUnit,
                                                   kStored};
};

// "AutoMicMixer": the automatic mixer of the 48 inputs (runs of 48: input n at the run's method + n). Its status
// record (no version byte; 357 bytes, an earlier layout the first 211) holds the settings in the order of the
// automixer's status rows, each as its message carries it, with the solo input as a word in place of the solo
// flags and a second copy of the chair duck as a signed word.
struct sAutoMicMixerParameters : sParameterTerms
{
    static constexpr UWORD kAutoMixerInputs = 48;
    static constexpr UWORD P_LEVELS = 0x1000;
    static constexpr UWORD P_GAIN_BASE = 0x1001;
    static constexpr UWORD P_ON_BASE = 0x1031;
    static constexpr UWORD P_OFF_ATTENUATION = 0x1061;
    static constexpr UWORD P_HOLD = 0x1062;
    static constexpr UWORD P_NOM_ATTENUATION = 0x1063;
    static constexpr UWORD P_PRIORITY_BASE = 0x1064;
    static constexpr UWORD P_MODE = 0x1094;
    static constexpr UWORD P_HPF = 0x1095;
    static constexpr UWORD P_LPF = 0x1096;
    static constexpr UWORD P_SOLO_BASE = 0x1097;
    static constexpr UWORD P_CHAIR_BASE = 0x10C7;
    static constexpr UWORD P_CHAIR_DUCK = 0x10F7;
    static constexpr UWORD P_ON_COUNT = 0x10F8;
    static constexpr UWORD P_BEST_MIC = 0x10F9;
    static constexpr UWORD P_FADER_RESET_BASE = 0x10FA;
    static constexpr UWORD P_CHAIR_SENSITIVITY = 0x112A;
    static constexpr UWORD P_BYPASS = 0x112B;
    static constexpr UWORD P_FOLLOW_FADER = 0x112C;
    static constexpr UWORD P_MUTE_BASE = 0x112D;
    static constexpr UWORD P_FADER_BASE = 0x115D;

    // name, method, methods, form, unit, keeping
    // The settings kept in battery-backed memory and in the status record, in the status record's order.
    static constexpr sParameterDescriptor kOn{"On", P_ON_BASE, kAutoMixerInputs, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kSolo{"Solo", P_SOLO_BASE, kAutoMixerInputs, kFlag, kOnOff, kBattery};
    static constexpr sParameterDescriptor kMode{"Mode", P_MODE, 1, kFlag, kChoice, kStored};
    static constexpr sParameterDescriptor kHPF{"High-Pass Frequency", P_HPF, 1, kWord, kFrequencyCode, kStored};
    static constexpr sParameterDescriptor kLPF{"Low-Pass Frequency", P_LPF, 1, kWord, kFrequencyCode, kStored};
    static constexpr sParameterDescriptor kOffAttenuation{"Off Attenuation", P_OFF_ATTENUATION, 1, kGainWord,
                                                          kDecibels, kStored};
    // Four times the hold in ticks of 40 ms.
    static constexpr sParameterDescriptor kHold{"Hold", P_HOLD, 1, kWord, kNoUnit, kStored};
    static constexpr sParameterDescriptor kNOMAttenuation{"NOM Attenuation", P_NOM_ATTENUATION, 1, kByte, kChoice,
                                                          kStored};
    static constexpr sParameterDescriptor kPriority{"Priority", P_PRIORITY_BASE, kAutoMixerInputs, kGainWord,
                                                    kDecibels, kStored};
    static constexpr sParameterDescriptor kChair{"Chair", P_CHAIR_BASE, kAutoMixerInputs, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kChairDuck{"Chair Duck", P_CHAIR_DUCK, 1, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kBestMic{"Best Mic", P_BEST_MIC, 1, kFlag, kOnOff, kStored};
    // The sensitivity index i as the word (i + 2048) x 16.
    static constexpr sParameterDescriptor kChairSensitivity{"Chair Sensitivity", P_CHAIR_SENSITIVITY, 1, kWord,
                                                            kNoUnit, kStored};
    // The full layout only.
    static constexpr sParameterDescriptor kBypass{"Bypass", P_BYPASS, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kFollowFader{"Follow Fader", P_FOLLOW_FADER, 1, kFlag, kOnOff, kStored};
    // The copies of the input channels' mutes and faders.
    static constexpr sParameterDescriptor kMute{"Mute", P_MUTE_BASE, kAutoMixerInputs, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kFader{"Fader", P_FADER_BASE, kAutoMixerInputs, kGainWord, kDecibels,
                                                 kStored};
    // Not kept: the activity and side-chain levels of every input from "Metering Sources" (the automixer checks
    // their length), the automix gains it tells the Input Mixer's level offsets (the Input Mixer's own value
    // makes a gain go out again), the number of inputs switched in, and the 0 dB an input's fader is set to
    // when it is switched in.
    static constexpr sParameterDescriptor kLevels{"Levels", P_LEVELS, 1, kDataBytes, kDecibels};
    static constexpr sParameterDescriptor kGain{"Gain", P_GAIN_BASE, kAutoMixerInputs, kGainWord, kDecibels};
    static constexpr sParameterDescriptor kOnCount{"On Count", P_ON_COUNT, 1, kByte, kNoUnit};
    static constexpr sParameterDescriptor kFaderReset{"Fader Reset", P_FADER_RESET_BASE, kAutoMixerInputs, kGainWord,
                                                      kDecibels};
};

// "Monitor Mixer".
struct sMonitorMixerParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        PARAM_WEDGE_LEVEL = 0x1000,
        PARAM_WEDGE_MUTE = 0x1001,
        PARAM_IEM_LEVEL = 0x1002,
        PARAM_IEM_MUTE = 0x1003,
        PARAM_PFL_TRIM = 0x1004,
        PARAM_TALKBACK_DIM = 0x1005,
        PARAM_TALKBACK_ROUTED = 0x1006,
    };
    // Kept in battery-backed memory (no status); whether the talkback is routed comes from the channel mapper
    // and is not kept.
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kWedgeLevel{"Wedge Level", PARAM_WEDGE_LEVEL, 1, kGainWord, kDecibels,
                                                      kBattery};
    static constexpr sParameterDescriptor kWedgeMute{"Wedge Mute", PARAM_WEDGE_MUTE, 1, kNonZero, kOnOff, kBattery};
    static constexpr sParameterDescriptor kIEMLevel{"IEM Level", PARAM_IEM_LEVEL, 1, kGainWord, kDecibels, kBattery};
    static constexpr sParameterDescriptor kIEMMute{"IEM Mute", PARAM_IEM_MUTE, 1, kNonZero, kOnOff, kBattery};
    static constexpr sParameterDescriptor kPFLTrim{"PFL Trim", PARAM_PFL_TRIM, 1, kGainWord, kDecibels, kBattery};
    static constexpr sParameterDescriptor kTalkbackDim{"Talkback Dim", PARAM_TALKBACK_DIM, 1, kNonZero, kOnOff,
                                                       kBattery};
    static constexpr sParameterDescriptor kTalkbackRouted{"Talkback Routed", PARAM_TALKBACK_ROUTED, 1, kNonZero,
                                                          kOnOff};
};

// "Monitor Manager": the monitor source selection.
struct sMonitorManagerParameters : sParameterTerms
{
    static constexpr UWORD P_SOURCE = PARAMETER_BASE + 0;
    // The tap point, then for a channel's point its type, the channel and the right-hand channel, for an effect
    // unit's point the unit: its bytes' meaning follows the first. Taken only, not kept.
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kSource{"Monitor Source", P_SOURCE, 1, kDataBytes, kChoice};
};

// "DCA Levels and Mutes": d DCA 0-15.
struct sDCALevelsAndMutesParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        PARAM_LEVEL = 0x1000,
        PARAM_MUTE = 0x1010,
        PARAM_PAFL = 0x1020,
        PARAM_PAFL_ADDITIVE = 0x1030,
        PARAM_PAFL_STATE = 0x1031,
        PARAM_MIX_SIDE_PAFL = 0x1032,
        PARAM_ANY_PAFL = 0x1033,
        PARAM_CLEAR_ALL_PAFL = 0x1034,
        PARAM_INPUT_AFL = 0x1035,
        PARAM_OUTPUT_AFL = 0x1036,
        PARAM_LEVEL_LOCK = 0x1037,
    };
    // The fader-to-zero lock of each DCA.
    static constexpr sParameterDescriptor kLevelLock{"Level Lock", PARAM_LEVEL_LOCK, 16, sParameterTerms::kNonZero,
                                                     sParameterTerms::kOnOff, sParameterTerms::kStored};
    // Kept in battery-backed memory; the status (version 2) holds per DCA its mute, level lock and level.
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kLevel{"Level", PARAM_LEVEL, 16, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kMute{"Mute", PARAM_MUTE, 16, kNonZero, kOnOff, kStored};
    static constexpr sParameterDescriptor kPAFL{"PAFL", PARAM_PAFL, 16, kNonZero, kOnOff, kBattery};
    static constexpr sParameterDescriptor kPAFLAdditive{"PAFL Additive", PARAM_PAFL_ADDITIVE, 1, kNonZero, kOnOff,
                                                        kBattery};
    // Whether an input-side PAFL is active, then three zero bytes.
    static constexpr sParameterDescriptor kPAFLState{
        "PAFL State", PARAM_PAFL_STATE, 1, kDataBytes, kOnOff, kToldOnly, 0, 0, 0, {0, 0, 0}, 4};
    static constexpr sParameterDescriptor kMixSidePAFL{"Mix Side PAFL", PARAM_MIX_SIDE_PAFL, 1, kFlag, kOnOff,
                                                       kToldOnly};
    static constexpr sParameterDescriptor kAnyPAFL{"Any PAFL", PARAM_ANY_PAFL, 1, kFlag, kOnOff, kToldOnly};
    // A command: not 0 clears every PAFL; it has no value of its own.
    static constexpr sParameterDescriptor kClearAllPAFL{"Clear All PAFL", PARAM_CLEAR_ALL_PAFL, 1, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kInputAFL{"Input AFL", PARAM_INPUT_AFL, 1, kNonZero, kOnOff, kBattery};
    static constexpr sParameterDescriptor kOutputAFL{"Output AFL", PARAM_OUTPUT_AFL, 1, kNonZero, kOnOff, kBattery};
};

// "Main PAFL Gains": the gain of main i (0-2) into the PAFL buses, left and right side.
struct sMainPAFLGainsParameters : sParameterTerms
{
    static constexpr UWORD P_FIRST_LEFT_GAIN = PARAMETER_BASE + 0;
    static constexpr UWORD P_FIRST_RIGHT_GAIN = PARAMETER_BASE + 3;
    // The wire gains kept as they came, in battery-backed memory and in the status (version 1: left and right
    // gain of each main in turn).
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kLeftGain{"Left Gain", P_FIRST_LEFT_GAIN, 3, kWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kRightGain{"Right Gain", P_FIRST_RIGHT_GAIN, 3, kWord, kDecibels, kStored};
};

// ---- Effects ----

// "FX Manager %02d": the program type (published only), the name, the raw value of slot i at P_FIRST_VALUE + i
// and its range at P_FIRST_RANGE + i (published only), wet/dry, the listen request (published only), the
// whole status.
struct sFXManagerParameters : sParameterTerms
{
    static constexpr UWORD kSlots = 48;
    static constexpr UWORD P_PROGRAM_TYPE = PARAMETER_BASE + 0;
    static constexpr UWORD P_NAME = PARAMETER_BASE + 1;
    static constexpr UWORD P_FIRST_VALUE = PARAMETER_BASE + 2;
    static constexpr UWORD P_FIRST_RANGE = P_FIRST_VALUE + kSlots;
    static constexpr UWORD P_WET_DRY = P_FIRST_RANGE + kSlots;
    static constexpr UWORD P_LISTEN = P_WET_DRY + 1;
    static constexpr UWORD P_STATUS = P_LISTEN + 1;
    static constexpr UWORD kNameBytes = 19;
    // The program type, a value's range and a listen request are only told (a message to them is logged and
    // passed on); the status, at P_STATUS, is the unit's whole status message.
    // name, method, methods, form, unit, keeping, minimum, maximum, range, format, bytes
    static constexpr sParameterDescriptor kProgramType{"Program Type", P_PROGRAM_TYPE, 1, kWord, kChoice,
                                                       kStored | kToldOnly};
    static constexpr sParameterDescriptor kName{"Name", P_NAME, 1, kDataBytes, kNoUnit, kStored, 0, 0, 0, {0, 0, 0},
                                                kNameBytes};
    static constexpr sParameterDescriptor kValue{"Value", P_FIRST_VALUE, kSlots, kWord, kNoUnit, kStored};
    static constexpr sParameterDescriptor kRange{"Range", P_FIRST_RANGE, kSlots, kRangeReply, kNoUnit, kToldOnly};
    static constexpr sParameterDescriptor kWetDry{"Wet Dry", P_WET_DRY, 1, kWord, kNoUnit, 0, 0, 44};
    static constexpr sParameterDescriptor kListen{"Listen", P_LISTEN, 1, kDataBytes, kNoUnit, kToldOnly};
    static constexpr sParameterDescriptor kStatusMessage{"Status", P_STATUS, 1, kDataBytes, kNoUnit};
};

// "FX Global Tap Tempo": the tempo in milliseconds and a flag.
struct sFXGlobalTapTempoParameters : sParameterTerms
{
    static constexpr UWORD P_TEMPO = PARAMETER_BASE + 0;
    static constexpr UWORD P_FLAG = PARAMETER_BASE + 1;
    // Both kept in battery-backed memory and in the status (no version): the tempo in milliseconds, held
    // within the delays the effects take, then the flag.
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kTempo{"Tempo", P_TEMPO, 1, kWord, kNoUnit, kStored, 5, 2700};
    static constexpr sParameterDescriptor kTempoFlag{"Tempo Flag", P_FLAG, 1, kFlag, kOnOff, kStored};
};

// "FX Channels Types Name": one flag per FX unit n in each group: return, send, unit.
struct sFXChannelsTypesParameters : sParameterTerms
{
    static constexpr UWORD P_FIRST_RETURN = PARAMETER_BASE + 0;
    static constexpr UWORD P_FIRST_SEND = PARAMETER_BASE + 8;
    static constexpr UWORD P_FIRST_UNIT = PARAMETER_BASE + 16;
    // Not kept.
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kReturnInUse{"Return In Use", P_FIRST_RETURN, 8, kFlag, kOnOff};
    static constexpr sParameterDescriptor kSendInUse{"Send In Use", P_FIRST_SEND, 8, kFlag, kOnOff};
    static constexpr sParameterDescriptor kUnitEnabled{"Unit Enabled", P_FIRST_UNIT, 8, kFlag, kOnOff};
};

// ---- Engine ----

// The channel name and colour managers: with n channels, the name of channel i at P_FIRST_NAME + i, its
// colour at P_FIRST_NAME + n + i. A name is bytes of its own (at least one; at most 8 characters kept, with a
// NUL), a colour a number; both are kept in battery-backed memory and in the status record, which the manager
// lays out itself. Each run is one per channel; the colours' stands after the n names (Colours(n)).
struct sNameColourParameters : sParameterTerms
{
    static constexpr UWORD P_FIRST_NAME = PARAMETER_BASE + 0;
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kName{"Name", P_FIRST_NAME, 0, kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kColour{"Colour", P_FIRST_NAME, 0, kByte, kNoUnit, kStored};

    // The colours of a manager of the given channels, placed after its names.
    static constexpr sParameterDescriptor Colours(UWORD channels)
    {
        sParameterDescriptor colours = kColour;
        colours.mMethod = static_cast<UWORD>(P_FIRST_NAME + channels);
        return colours;
    }
};

// A unit's identification object ("Mardo Box Identification", "Oru Surface Identification"), which the other units'
// discovery objects ask for its box type and status (requests of their own, below the parameters): a byte peers
// may set (stored and passed on as it came), the number of open connections to other units (told only) and the
// unit name (16 bytes, NUL-padded as it is told; a name the name character set refuses is not taken, an accepted
// one is passed on as it came). The name is kept in its file; nothing is in a status record.
struct sUnitIdentificationParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_PARAMETER_ZERO = PARAMETER_BASE + 0,
        P_CONNECTIONS = PARAMETER_BASE + 1,
        P_UNIT_NAME = PARAMETER_BASE + 2,
    };
    static constexpr UWORD kUnitNameBytes = 16;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kParameterZero{"Parameter Zero", P_PARAMETER_ZERO, 1, kByte, kNoUnit};
    static constexpr sParameterDescriptor kConnections{"Connections", P_CONNECTIONS, 1, kByte, kNoUnit, kToldOnly};
    static constexpr sParameterDescriptor kUnitName{"Unit Name", P_UNIT_NAME, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                    {0, 0, 0}, kUnitNameBytes};
};

// "Mardo Box Identification", after the parameters of every identification object: the engine's mixer
// configuration (its nine bytes in message form and a flag byte: the flag of the request that changed it, 0 to a
// new listener), its input configuration (a byte per pair of inputs, not 0 = stereo-linked), both kept in
// battery-backed memory and changed only by requests of their own, and whether the engine core exists. All three
// are told only; parameters 6 and 7 are unused.
struct sMardoIdentificationParameters : sParameterTerms
{
    enum eEngineParameter : UWORD
    {
        P_MIXER_CONFIGURATION = PARAMETER_BASE + 3,
        P_INPUT_CONFIGURATION = PARAMETER_BASE + 4,
        P_ENGINE_READY = PARAMETER_BASE + 5,
    };
    static constexpr UWORD kNumberOfParameters = 8;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kMixerConfiguration{"Mixer Configuration", P_MIXER_CONFIGURATION, 1,
                                                              kDataBytes, kNoUnit, kBattery | kToldOnly, 0, 0, 0,
                                                              {0, 0, 0}, 10};
    static constexpr sParameterDescriptor kInputConfiguration{"Input Configuration", P_INPUT_CONFIGURATION, 1,
                                                              kDataBytes, kNoUnit, kBattery | kToldOnly, 0, 0, 0,
                                                              {0, 0, 0}, 24};
    static constexpr sParameterDescriptor kEngineReady{"Engine Ready", P_ENGINE_READY, 1, kFlag, kOnOff, kToldOnly};
};

// "Editor Connection Manager", the first object a PC editor talks to: its commands (an editor's registration with
// its name, answered with method 2 unless registrations are held back; the declaration of the sender's connection
// as an editor's) and its two parameters. Neither is kept.
struct sEditorConnectionManagerParameters : sParameterTerms
{
    enum : UWORD
    {
        M_REGISTER_EDITOR = 256,
        M_DECLARE_EDITOR_CONNECTION = 257,
        P_HOLD_REGISTRATIONS = PARAMETER_BASE + 0,
        P_EDITOR_TALKBACK = PARAMETER_BASE + 1,
    };
    // name, method, methods, form, unit, keeping
    // Registrations are held back while it is not 0 (the show manager's recall state); passed on as it came.
    static constexpr sParameterDescriptor kHoldRegistrations{"Hold Registrations", P_HOLD_REGISTRATIONS, 1, kNonZero,
                                                             kOnOff};
    // Linked both ways to the channel mapper's editor talkback, which it switches off when an editor's connection
    // is lost; a message to it is taken and ignored.
    static constexpr sParameterDescriptor kEditorTalkback{"Editor Talkback", P_EDITOR_TALKBACK, 1, kFlag, kOnOff,
                                                          kToldOnly};
};

// "User Profile Manager", the engine side's keeper of the user profiles: profile id at P_FIRST_PROFILE + id, bytes
// of its own (the name, NUL, the password check value, the active flag, the comment, NUL, the user scene and one
// byte per permission), taken only from an object linked to that profile and passed on as it came. Kept in the
// profile's file, not in a status record.
struct sUserProfileManagerParameters : sParameterTerms
{
    static constexpr UWORD kProfiles = 10;
    static constexpr UWORD P_FIRST_PROFILE = PARAMETER_BASE + 0;
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kProfile{"User Profile", P_FIRST_PROFILE, kProfiles, kDataBytes, kNoUnit};
};

// ---- Scenes ----

// "Patch Manager", the console's scenes (1 to 500; scene 0 keeps the settings while the mixer configuration
// changes): its commands, one-off requests each answered to the asker (methods 256 to 279), and its parameters.
struct sPatchManagerParameters : sParameterTerms
{
    enum eMethod : UWORD
    {
        M_REQUEST_LIST = 256,
        M_REMOVAL_LIST = 257,
        M_DELETE_SCENE = 258,
        M_SCENE_NAME = 259,
        M_DOWNLOAD = 260,
        M_UPLOAD_TARGET = 261,
        M_UPLOAD = 262,
        M_FREE_ENTRIES = 263,
        M_DELETE_ALL = 264,
        M_STORE = 265,
        M_DESCRIPTION = 268,
        M_CROSSFADE = 269,
        M_COPY = 270,
        M_PASTE = 271,
        M_FILTER_PAGE = 272,
        M_PRE_SHOW_RECALL = 273,
        M_POST_SHOW_RECALL = 274,
        M_REMOVE_EMBEDDED_RECALL = 275,
        M_REFRESH = 276,
        M_SEND_FILTER_FILE = 277,
        M_RECEIVE_FILTER_FILE = 278,
        M_IGNORE_CONNECTION = 279,
    };
    enum eParameter : UWORD
    {
        P_CURRENT_SCENE = PARAMETER_BASE + 0,
        P_HAS_DATA = PARAMETER_BASE + 2,
        P_ALL_DELETED = PARAMETER_BASE + 3,
        P_NAME = PARAMETER_BASE + 4,
        P_DESCRIPTION = PARAMETER_BASE + 5,
        P_CROSSFADE = PARAMETER_BASE + 6,
        P_RECALL_COMPLETE = PARAMETER_BASE + 7,
        P_RECALL_LOCAL = PARAMETER_BASE + 8,
        P_RECALL_REMOTE = PARAMETER_BASE + 9,
        P_CONTENTS_CHANGED = PARAMETER_BASE + 10,
        P_FILTER_CHANGED = PARAMETER_BASE + 11,
    };
    // The scenes, the bytes of a name and of a description, and the has-data flags with their refresh byte.
    static constexpr UWORD kLastScene = 500;
    static constexpr UWORD kNameBytes = 14;
    static constexpr UWORD kDescriptionBytes = 300;
    static constexpr UWORD kHasDataBytes = kLastScene + 1;

    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    // The scene recalled (0 to 500): a new listener hears the current scene (0xFFFF none). A recall of another
    // unit's embedded recall (of this console: 8; of another console: 9) is one like it.
    static constexpr sParameterDescriptor kCurrentScene{"Current Scene", P_CURRENT_SCENE, 1, kWord, kNoUnit, 0, 0,
                                                        kLastScene};
    static constexpr sParameterDescriptor kRecallLocal{"Embedded Recall", P_RECALL_LOCAL, 1, kWord, kNoUnit, 0, 0,
                                                       kLastScene};
    static constexpr sParameterDescriptor kRecallRemote{"Remote Embedded Recall", P_RECALL_REMOTE, 1, kWord, kNoUnit,
                                                        0, 0, kLastScene};
    // A flag of each scene 1 to 500 (it holds data) and a refresh byte (1: a list to read again); a new listener
    // hears them with the refresh byte set.
    static constexpr sParameterDescriptor kHasData{"Scenes Holding Data", P_HAS_DATA, 1, kDataBytes, kNoUnit,
                                                   kToldOnly, 0, 0, 0, {0, 0, 0}, kHasDataBytes};
    // A scene's name, description (both padded with zero bytes) and crossfade (in 1/256 s) after its number;
    // each makes the scene current and stores it.
    static constexpr sParameterDescriptor kName{"Scene Name", P_NAME, 1, kDataBytes, kNoUnit, 0, 0, 0, 0, {0, 0, 0},
                                                2 + kNameBytes};
    static constexpr sParameterDescriptor kDescription{"Scene Description", P_DESCRIPTION, 1, kDataBytes, kNoUnit, 0,
                                                       0, 0, 0, {0, 0, 0}, 2 + kDescriptionBytes};
    static constexpr sParameterDescriptor kCrossfade{"Scene Crossfade", P_CROSSFADE, 1, kDataBytes, kNoUnit, 0, 0, 0,
                                                     0, {0, 0, 0}, 4};
    // What the manager tells as it happens, and a new listener does not hear: every scene deleted and a recall
    // ended (no data), the scene whose contents or whose recall filter changed.
    static constexpr sParameterDescriptor kAllDeleted{"All Scenes Deleted", P_ALL_DELETED, 1, kDataBytes, kNoUnit,
                                                      kToldOnly};
    static constexpr sParameterDescriptor kRecallComplete{"Recall Complete", P_RECALL_COMPLETE, 1, kDataBytes,
                                                          kNoUnit, kToldOnly};
    static constexpr sParameterDescriptor kContentsChanged{"Scene Contents Changed", P_CONTENTS_CHANGED, 1, kWord,
                                                           kNoUnit, kToldOnly, 0, kLastScene};
    static constexpr sParameterDescriptor kFilterChanged{"Scene Recall Filter Changed", P_FILTER_CHANGED, 1, kWord,
                                                         kNoUnit, kToldOnly, 1, kLastScene};
};

// A run of scene-safe flags placed right after the run before it (see sSceneSafeParameters).
constexpr sParameterDescriptor SceneSafeRunAfter(const sParameterDescriptor& before, const char* name, UWORD count,
                                                 UBYTE keeping = PARAMETER_IN_STATUS | PARAMETER_BATTERY_BACKED)
{
    return {name, before.Method(before.mCount), count, eParameterForm::FLAG, eParameterUnit::SWITCH, keeping};
}

// "Scene safe manager", "Recall Filter manager" and the scenes page's filters: one flag per part of each channel
// or global object (1: the part keeps its settings on a recall), kept in battery-backed memory and in the status
// record. Each kind's runs follow the kind before it, every run right after the one before: first the kind's
// "all" parameters when it has them (one per record: 1 when every flag of the record is; a message sets or
// clears every flag of the record), then one run per flag, index r of a run the flag of record r (input channel,
// FX unit, ...). The soft keys are one run over the keys; clear-all, the last parameter, clears every flag and
// carries no value.
struct sSceneSafeParameters : sParameterTerms
{
    static constexpr UWORD kInputs = 48;
    static constexpr UWORD kFXUnits = 8;
    static constexpr UWORD kFXReturns = 16;
    static constexpr UWORD kFXSends = 8;
    static constexpr UWORD kMixes = 20;
    static constexpr UWORD kDCAs = 16;
    static constexpr UWORD kSoftKeys = 14;
    static constexpr UWORD kMIDIStrips = 32;
    static constexpr UWORD kPreamps = 52;

    // name, method, methods, form, unit, keeping
    // Input channels 1 to 48.
    static constexpr sParameterDescriptor kInputAll{"Input All Safes", PARAMETER_BASE + 0, kInputs, kFlag, kOnOff};
    static constexpr sParameterDescriptor kInputTrim = SceneSafeRunAfter(kInputAll, "Input Trim Safe", kInputs);
    static constexpr sParameterDescriptor kInputHPF = SceneSafeRunAfter(kInputTrim, "Input HPF Safe", kInputs);
    static constexpr sParameterDescriptor kInputInsAttr =
        SceneSafeRunAfter(kInputHPF, "Input Ins Attr Safe", kInputs);
    static constexpr sParameterDescriptor kInputPEQ = SceneSafeRunAfter(kInputInsAttr, "Input PEQ Safe", kInputs);
    static constexpr sParameterDescriptor kInputDynamics =
        SceneSafeRunAfter(kInputPEQ, "Input Dynamics Safe", kInputs);
    static constexpr sParameterDescriptor kInputLevel =
        SceneSafeRunAfter(kInputDynamics, "Input Level Safe", kInputs);
    static constexpr sParameterDescriptor kInputMute = SceneSafeRunAfter(kInputLevel, "Input Mute Safe", kInputs);
    static constexpr sParameterDescriptor kInputPan = SceneSafeRunAfter(kInputMute, "Input Pan Safe", kInputs);
    static constexpr sParameterDescriptor kInputRouting =
        SceneSafeRunAfter(kInputPan, "Input Routing Safe", kInputs);
    static constexpr sParameterDescriptor kInputDelay =
        SceneSafeRunAfter(kInputRouting, "Input Delay Safe", kInputs);
    static constexpr sParameterDescriptor kInputDirectOut =
        SceneSafeRunAfter(kInputDelay, "Input Direct Out Safe", kInputs);
    static constexpr sParameterDescriptor kInputDCA = SceneSafeRunAfter(kInputDirectOut, "Input DCA Safe", kInputs);
    static constexpr sParameterDescriptor kInputNameColour =
        SceneSafeRunAfter(kInputDCA, "Input Name & Colour Safe", kInputs);
    // FX units 1 to 8: one flag each.
    static constexpr sParameterDescriptor kFXUnit = SceneSafeRunAfter(kInputNameColour, "FX Unit Safe", kFXUnits);
    // FX return channels 1 to 16.
    static constexpr sParameterDescriptor kFXReturnAll =
        SceneSafeRunAfter(kFXUnit, "FX Return All Safes", kFXReturns, 0);
    static constexpr sParameterDescriptor kFXReturnPEQ =
        SceneSafeRunAfter(kFXReturnAll, "FX Return PEQ Safe", kFXReturns);
    static constexpr sParameterDescriptor kFXReturnLevel =
        SceneSafeRunAfter(kFXReturnPEQ, "FX Return Level Safe", kFXReturns);
    static constexpr sParameterDescriptor kFXReturnMute =
        SceneSafeRunAfter(kFXReturnLevel, "FX Return Mute Safe", kFXReturns);
    static constexpr sParameterDescriptor kFXReturnPan =
        SceneSafeRunAfter(kFXReturnMute, "FX Return Pan Safe", kFXReturns);
    static constexpr sParameterDescriptor kFXReturnRouting =
        SceneSafeRunAfter(kFXReturnPan, "FX Return Routing Safe", kFXReturns);
    static constexpr sParameterDescriptor kFXReturnDCA =
        SceneSafeRunAfter(kFXReturnRouting, "FX Return DCA Safe", kFXReturns);
    static constexpr sParameterDescriptor kFXReturnNameColour =
        SceneSafeRunAfter(kFXReturnDCA, "FX Return Name & Colour Safe", kFXReturns);
    // FX sends 1 to 8, the mono sends first.
    static constexpr sParameterDescriptor kFXSendAll =
        SceneSafeRunAfter(kFXReturnNameColour, "FX Send All Safes", kFXSends, 0);
    static constexpr sParameterDescriptor kFXSendLevel =
        SceneSafeRunAfter(kFXSendAll, "FX Send Level Safe", kFXSends);
    static constexpr sParameterDescriptor kFXSendMute =
        SceneSafeRunAfter(kFXSendLevel, "FX Send Mute Safe", kFXSends);
    static constexpr sParameterDescriptor kFXSendRouting =
        SceneSafeRunAfter(kFXSendMute, "FX Send Routing Safe", kFXSends);
    static constexpr sParameterDescriptor kFXSendDCA =
        SceneSafeRunAfter(kFXSendRouting, "FX Send DCA Safe", kFXSends);
    static constexpr sParameterDescriptor kFXSendNameColour =
        SceneSafeRunAfter(kFXSendDCA, "FX Send Name & Colour Safe", kFXSends);
    // Mix channels 1 to 20, in the order of the mix-channel numbers.
    static constexpr sParameterDescriptor kMixAll =
        SceneSafeRunAfter(kFXSendNameColour, "Mix All Safes", kMixes, 0);
    static constexpr sParameterDescriptor kMixTrim = SceneSafeRunAfter(kMixAll, "Mix Trim Safe", kMixes);
    static constexpr sParameterDescriptor kMixInsAttr = SceneSafeRunAfter(kMixTrim, "Mix Ins Attr Safe", kMixes);
    static constexpr sParameterDescriptor kMixPEQ = SceneSafeRunAfter(kMixInsAttr, "Mix PEQ Safe", kMixes);
    static constexpr sParameterDescriptor kMixDynamics = SceneSafeRunAfter(kMixPEQ, "Mix Dynamics Safe", kMixes);
    static constexpr sParameterDescriptor kMixGEQ = SceneSafeRunAfter(kMixDynamics, "Mix GEQ Safe", kMixes);
    static constexpr sParameterDescriptor kMixLevel = SceneSafeRunAfter(kMixGEQ, "Mix Level Safe", kMixes);
    static constexpr sParameterDescriptor kMixMute = SceneSafeRunAfter(kMixLevel, "Mix Mute Safe", kMixes);
    static constexpr sParameterDescriptor kMixPan = SceneSafeRunAfter(kMixMute, "Mix Pan Safe", kMixes);
    static constexpr sParameterDescriptor kMixRouting = SceneSafeRunAfter(kMixPan, "Mix Routing Safe", kMixes);
    static constexpr sParameterDescriptor kMixDCA = SceneSafeRunAfter(kMixRouting, "Mix DCA Safe", kMixes);
    static constexpr sParameterDescriptor kMixDelay = SceneSafeRunAfter(kMixDCA, "Mix Delay Safe", kMixes);
    static constexpr sParameterDescriptor kMixNameColour =
        SceneSafeRunAfter(kMixDelay, "Mix Name & Colour Safe", kMixes);
    // DCAs 1 to 16.
    static constexpr sParameterDescriptor kDCAAll = SceneSafeRunAfter(kMixNameColour, "DCA All Safes", kDCAs, 0);
    static constexpr sParameterDescriptor kDCAAssigns = SceneSafeRunAfter(kDCAAll, "DCA Assigns Safe", kDCAs);
    static constexpr sParameterDescriptor kDCALevel = SceneSafeRunAfter(kDCAAssigns, "DCA Level Safe", kDCAs);
    static constexpr sParameterDescriptor kDCAMute = SceneSafeRunAfter(kDCALevel, "DCA Mute Safe", kDCAs);
    static constexpr sParameterDescriptor kDCANameColour =
        SceneSafeRunAfter(kDCAMute, "DCA Name & Colour Safe", kDCAs);
    // The console's global objects, one flag each; the strip assigns are the surface's three bank switchers.
    static constexpr sParameterDescriptor kPatchbay = SceneSafeRunAfter(kDCANameColour, "Patchbay Safe", 1);
    static constexpr sParameterDescriptor kIOPort = SceneSafeRunAfter(kPatchbay, "I/O Port Safe", 1);
    static constexpr sParameterDescriptor kOutputPolarity =
        SceneSafeRunAfter(kIOPort, "Output Polarity Safe", 1);
    static constexpr sParameterDescriptor kTalkbackHPF =
        SceneSafeRunAfter(kOutputPolarity, "Talkback HPF Safe", 1);
    static constexpr sParameterDescriptor kStripAssignsBank1 =
        SceneSafeRunAfter(kTalkbackHPF, "Strip Assigns Bank 1 Safe", 1);
    static constexpr sParameterDescriptor kStripAssignsBank2 =
        SceneSafeRunAfter(kStripAssignsBank1, "Strip Assigns Bank 2 Safe", 1);
    static constexpr sParameterDescriptor kStripAssignsBank3 =
        SceneSafeRunAfter(kStripAssignsBank2, "Strip Assigns Bank 3 Safe", 1);
    static constexpr sParameterDescriptor kChannelGanging =
        SceneSafeRunAfter(kStripAssignsBank3, "Channel Ganging Safe", 1);
    static constexpr sParameterDescriptor kRivloMonitorMode =
        SceneSafeRunAfter(kChannelGanging, "Rivlo Monitor Mode Safe", 1);
    static constexpr sParameterDescriptor kGlobalDirectOutputSource =
        SceneSafeRunAfter(kRivloMonitorMode, "Global Direct Output Source Safe", 1);
    static constexpr sParameterDescriptor kAMM = SceneSafeRunAfter(kGlobalDirectOutputSource, "AMM Safe", 1);
    static constexpr sParameterDescriptor kFXGlobalTap = SceneSafeRunAfter(kAMM, "FX Global Tap Safe", 1);
    // The surface's user soft keys 1 to 14: one run over the keys.
    static constexpr sParameterDescriptor kSoftKey = SceneSafeRunAfter(kFXGlobalTap, "Soft Key Safe", kSoftKeys);
    // MIDI strips 1 to 32.
    static constexpr sParameterDescriptor kMIDIStripAll =
        SceneSafeRunAfter(kSoftKey, "MIDI Strip All Safes", kMIDIStrips, 0);
    static constexpr sParameterDescriptor kMIDIStripMIDI =
        SceneSafeRunAfter(kMIDIStripAll, "MIDI Strip MIDI Safe", kMIDIStrips);
    static constexpr sParameterDescriptor kMIDIStripNameColour =
        SceneSafeRunAfter(kMIDIStripMIDI, "MIDI Strip Name & Colour Safe", kMIDIStrips);
    // Pre-amps 1 to 52: the stage box's 48 inputs, then the console's four local inputs.
    static constexpr sParameterDescriptor kPreamp =
        SceneSafeRunAfter(kMIDIStripNameColour, "Preamp Safe", kPreamps);
    static constexpr sParameterDescriptor kClearAll{"Clear All Safes", kPreamp.Method(kPreamps), 1, kDataBytes,
                                                    kNoUnit};
};

// ---- I/O ----

// "Metering Sources": levels in slices, P_FIRST_LEVELS + 0 to + 10, then blocks 3 and 7 of the 48-entry blocks;
// the publishing switch.
struct sMeteringSourcesParameters : sParameterTerms
{
    static constexpr UWORD P_FIRST_LEVELS = PARAMETER_BASE + 0;
    static constexpr UWORD P_BLOCKS_3_AND_7 = PARAMETER_BASE + 11;
    static constexpr UWORD P_ENABLE = PARAMETER_BASE + 12;
    static constexpr int kLevelParameters = 12;
    // The levels, each a signed big-endian word in 1/256 dB, told on every action tick while publishing is on: the
    // slices of 96, 96, 96, 96, 96, 88, 80, 80, 56, 80 and 127 levels, then blocks 3 and 7 (48 levels each). A
    // message to them is unknown and a new listener hears nothing.
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kLevelSlices{"Level Slices", P_FIRST_LEVELS, 11, kDataBytes, kDecibels,
                                                       kToldOnly};
    static constexpr sParameterDescriptor kBlocks3And7{"Levels of Blocks 3 and 7", P_BLOCKS_3_AND_7, 1, kDataBytes,
                                                       kDecibels, kToldOnly, 0, 0, 0, {0, 0, 0}, 192};
    // Publishing on (not 0) or off; neither answered nor passed on.
    static constexpr sParameterDescriptor kEnable{"Enable", P_ENABLE, 1, kNonZero, kOnOff};
};

// "PreAmp Option Manager": the flag of input channel n at P_FIRST_CHANNEL + n; two methods set or clear them all.
struct sPreAmpOptionParameters : sParameterTerms
{
    static constexpr UWORD P_FIRST_CHANNEL = PARAMETER_BASE + 0;
    static constexpr UWORD M_ALL_TRIM_ON_SURFACE = 256;
    static constexpr UWORD M_ALL_PREAMP_ON_SURFACE = 257;
    // Whether the surface's gain control works the digital trim (1) or the pre-amp (0), one per input channel;
    // kept in battery-backed memory, in no status.
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kTrimOnSurface{"Trim on Surface", P_FIRST_CHANNEL, 48, kFlag, kOnOff,
                                                         kBattery};
};

// "Audio Clock Source": the source (0 internal, 1 option card).
struct sClockSourceParameters : sParameterTerms
{
    static constexpr UWORD P_SOURCE = PARAMETER_BASE + 0;
    // Kept in battery-backed memory and in the status (version 1), after the version byte.
    static constexpr sParameterDescriptor kSource{"Source", P_SOURCE, 1, kByte, kChoice, kStored, 0, 1};
};

// "PLL Locked Source": whether the clock is locked to its source (told only).
struct sPLLLockedSourceParameters : sParameterTerms
{
    static constexpr UWORD P_LOCKED = PARAMETER_BASE + 0;
    static constexpr sParameterDescriptor kLocked{"Locked", P_LOCKED, 1, kFlag, kOnOff, kToldOnly};
};

// "MADI Set-up Option Card": the card's status (told once a second), its mode A, the redundant link, the
// auxiliary BNC socket's mode, its flag B and the input routing of the eight groups of eight inputs (bit i set:
// inputs 8i + 1 to 8i + 8 from link 2).
struct sMADIOptionCardParameters : sParameterTerms
{
    static constexpr UWORD P_CARD_STATUS = PARAMETER_BASE + 0;
    static constexpr UWORD P_MODE_A = PARAMETER_BASE + 1;
    static constexpr UWORD P_REDUNDANT_LINK = PARAMETER_BASE + 2;
    static constexpr UWORD P_AUX_BNC_MODE = PARAMETER_BASE + 3;
    static constexpr UWORD P_FLAG_B = PARAMETER_BASE + 4;
    static constexpr UWORD P_INPUT_ROUTING = PARAMETER_BASE + 5;
    // The card status: 1, then the card's three status bytes.
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kCardStatus{
        "Card Status", P_CARD_STATUS, 1, kDataBytes, kNoUnit, kToldOnly, 0, 0, 0, {0, 0, 0}, 4};
    // The settings, each a byte kept as it came (an aux BNC mode of 2 as 3), in battery-backed memory and in the
    // status (version 1) in this order, after the version byte.
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kModeA{"Mode A", P_MODE_A, 1, kByte, kChoice, kStored};
    static constexpr sParameterDescriptor kRedundantLink{"Redundant Link", P_REDUNDANT_LINK, 1, kByte, kOnOff,
                                                         kStored};
    static constexpr sParameterDescriptor kAuxBNCMode{"Aux BNC Mode", P_AUX_BNC_MODE, 1, kByte, kChoice, kStored};
    static constexpr sParameterDescriptor kFlagB{"Flag B", P_FLAG_B, 1, kByte, kOnOff, kStored};
    static constexpr sParameterDescriptor kInputRouting{"Input Routing", P_INPUT_ROUTING, 1, kByte, kNoUnit,
                                                        kStored};
};

// "Pallo Option Card Status. Option Card": a configuration flag, the card's status (told once a second), its MAC
// address (written to the card's serial memory), the redundancy switch and the input routing mode (0 inputs
// 1-64 from link 1, 1 split over the two links).
struct sPalloOptionCardParameters : sParameterTerms
{
    static constexpr UWORD P_CONFIG_FLAG = PARAMETER_BASE + 0;
    static constexpr UWORD P_CARD_STATUS = PARAMETER_BASE + 1;
    static constexpr UWORD P_MAC_ADDRESS = PARAMETER_BASE + 2;
    static constexpr UWORD P_REDUNDANCY = PARAMETER_BASE + 3;
    static constexpr UWORD P_INPUT_ROUTING_MODE = PARAMETER_BASE + 4;
    // The flag, the redundancy and the mode are kept in battery-backed memory and in the status (version 3) in
    // this order, after the version byte; the status holds the mode as on (1) or off (0).
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kConfigFlag{"Config Flag", P_CONFIG_FLAG, 1, kNonZero, kOnOff, kStored};
    static constexpr sParameterDescriptor kCardStatus{
        "Card Status", P_CARD_STATUS, 1, kDataBytes, kNoUnit, kToldOnly, 0, 0, 0, {0, 0, 0}, 15};
    static constexpr sParameterDescriptor kMACAddress{
        "MAC Address", P_MAC_ADDRESS, 1, kDataBytes, kNoUnit, 0, 0, 0, 0, {0, 0, 0}, 6};
    static constexpr sParameterDescriptor kRedundancy{"Redundancy", P_REDUNDANCY, 1, kNonZero, kOnOff, kStored};
    static constexpr sParameterDescriptor kInputRoutingMode{
        "Input Routing Mode", P_INPUT_ROUTING_MODE, 1, kByte, kChoice, kStored, 0, 1};
};

// "Mini Multi-Out Set-up Option Card": the stereo-link flags of the card's 16 outputs (bit k for the pair 2k,
// 2k + 1) and a second setting the object only keeps and reports.
struct sMiniMultiOutParameters : sParameterTerms
{
    static constexpr UWORD P_STEREO_LINKS = PARAMETER_BASE + 0;
    static constexpr UWORD P_SECOND_SETTING = PARAMETER_BASE + 1;
    // Both kept in battery-backed memory and in the status (version 1), in this order, after the version byte.
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kStereoLinks{"Stereo Links", P_STEREO_LINKS, 1, kByte, kNoUnit, kStored};
    static constexpr sParameterDescriptor kSecondSetting{"Second Setting", P_SECOND_SETTING, 1, kByte, kNoUnit,
                                                         kStored};
};

// "Rivlo Master Node": the stage-box link's settings (the monitor mode of the remote link's outputs
// among them) and what the master node tells of its ports and devices.
struct sRivloMasterNodeParameters : sParameterTerms
{
    static constexpr UWORD P_STEREO_LINKS = PARAMETER_BASE + 0; // 0x1000-0x1002
    static constexpr UWORD P_MONITOR_MODE = PARAMETER_BASE + 3;
    static constexpr UWORD P_MONITORS_PORT_MODE = P_MONITOR_MODE;
    static constexpr UWORD P_PORT1_MAC = PARAMETER_BASE + 4;
    static constexpr UWORD P_PORT2_MAC = PARAMETER_BASE + 5;
    static constexpr UWORD P_LINK_FLAGS = PARAMETER_BASE + 7;
    static constexpr UWORD P_DEVICE_RECORDS = PARAMETER_BASE + 8; // 0x1008-0x100B
    static constexpr UWORD kDeviceRecordBytes = 20;
    // The personal-monitor stereo-link bytes (bit n of byte b: channels 16b + 2n and 16b + 2n + 1 linked) and the
    // monitors port's mode: kept in battery-backed memory and in the status (version 2), in this order.
    static constexpr sParameterDescriptor kStereoLinks{"Stereo Links", P_STEREO_LINKS, 3, kByte, kNoUnit, kStored};
    static constexpr sParameterDescriptor kMonitorMode{"Monitor Mode", P_MONITOR_MODE, 1, kByte, kChoice, kStored};
    // A link port's MAC in display order; a set message carries it last byte first, and its length the object
    // checks after the sender.
    static constexpr sParameterDescriptor kPort1MAC{"Port 1 MAC", P_PORT1_MAC, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kPort2MAC{"Port 2 MAC", P_PORT2_MAC, 1, kDataBytes, kNoUnit};
    // The four link flags, one byte each, and each device slot's record (told only).
    static constexpr sParameterDescriptor kLinkFlags{"Link Flags", P_LINK_FLAGS, 1, kDataBytes, kNoUnit, kToldOnly,
                                                     0, 0, 0, {0, 0, 0}, 4};
    static constexpr sParameterDescriptor kDeviceRecords{"Device Records", P_DEVICE_RECORDS, 4, kDataBytes, kNoUnit,
                                                         kToldOnly, 0, 0, 0, {0, 0, 0}, kDeviceRecordBytes};
};

// "Rivlo MAC Address": the factory setup page's side of the master node's port MACs (each linked both ways to
// the node's, six bytes in the order they came) and of its monitors-port mode (any byte but 0 is on).
struct sRivloMACAddressParameters : sParameterTerms
{
    static constexpr UWORD P_LINK1_MAC = PARAMETER_BASE + 0;
    static constexpr UWORD P_LINK2_MAC = PARAMETER_BASE + 1;
    static constexpr UWORD P_MONITORS_PORT_MODE = PARAMETER_BASE + 2;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kLink1MAC{"Link 1 MAC", P_LINK1_MAC, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                    {0, 0, 0}, 6};
    static constexpr sParameterDescriptor kLink2MAC{"Link 2 MAC", P_LINK2_MAC, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                    {0, 0, 0}, 6};
    static constexpr sParameterDescriptor kMonitorsPortMode{"Monitors Port Mode", P_MONITORS_PORT_MODE, 1, kNonZero,
                                                            kOnOff};
};

// "Signal Generator Manager": signal type, frequency code, level (wire form), mute.
struct sSignalGeneratorParameters : sParameterTerms
{
    static constexpr UWORD P_TYPE = PARAMETER_BASE + 0;
    static constexpr UWORD P_FREQUENCY = PARAMETER_BASE + 1;
    static constexpr UWORD P_LEVEL = PARAMETER_BASE + 2;
    static constexpr UWORD P_MUTE = PARAMETER_BASE + 3;
    // All kept in battery-backed memory and in the status (version 1) in this order; the status holds the level
    // as the generator stores it, 30.04 dB below the gain its messages carry.
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kType{"Signal Type", P_TYPE, 1, kByte, kChoice, kStored, 0, 3};
    static constexpr sParameterDescriptor kFrequency{"Frequency", P_FREQUENCY, 1, kWord, kFrequencyCode, kStored};
    static constexpr sParameterDescriptor kLevel{"Level", P_LEVEL, 1, kGainWord, kDecibels, kStored};
    static constexpr sParameterDescriptor kMute{"Mute", P_MUTE, 1, kFlag, kOnOff, kStored};
};

// "DSP Diagnostic Manager": the read and write requests and their answers.
struct sDspDiagnosticParameters
{
    static constexpr UWORD M_READ = PARAMETER_BASE + 0;
    static constexpr UWORD M_READ_ANSWER = PARAMETER_BASE + 1;
    static constexpr UWORD M_WRITE = PARAMETER_BASE + 2;
    static constexpr UWORD M_WRITE_ACKNOWLEDGE = PARAMETER_BASE + 3;
};

// "Option Card Net Object": the identity of the card in the slot (0: none), fixed when the object is made.
struct sOptionCardParameters : sParameterTerms
{
    static constexpr UWORD P_IDENTITY = PARAMETER_BASE + 0;
    static constexpr sParameterDescriptor kIdentity{"Option Card Identity", P_IDENTITY, 1, kByte, kNoUnit,
                                                    kToldOnly};
};

// "MIDI MMC Mediator": the six transport keys (the screens' MIDI page drives them), the machine control message
// it sends and the device identifier it addresses.
struct sMIDIMMCMediatorParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_PLAY = PARAMETER_BASE + 0,
        P_PAUSE = PARAMETER_BASE + 1,
        P_STOP = PARAMETER_BASE + 2,
        P_FAST_FORWARD = PARAMETER_BASE + 3,
        P_REWIND = PARAMETER_BASE + 4,
        P_RECORD = PARAMETER_BASE + 5,
        P_MMC_MESSAGE = PARAMETER_BASE + 6,
        P_DEVICE_ID = PARAMETER_BASE + 7,
    };
    // A key's byte (pressed when not 0) in the order above; the machine control message's bytes (F0 7F id 06
    // command F7), which the mediator only sends; the device identifier (0 to 15). A new listener of any of
    // them hears a message without data.
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kTransportKeys{"Transport Keys", P_PLAY, 6, kByte, kOnOff};
    static constexpr sParameterDescriptor kMMCMessage{"MMC Message", P_MMC_MESSAGE, 1, kDataBytes, kNoUnit,
                                                      kToldOnly};
    static constexpr sParameterDescriptor kDeviceID{"Device ID", P_DEVICE_ID, 1, kByte, kNoUnit, 0, 0, 15};
};

// Every MIDI manager ("MIDI Manager" on the unit's USB MIDI port, "TCP MIDI Manager %02d" for each TCP client): the
// scene it sends as bank select and program change and tells when it receives them, its MIDI channel, raw MIDI to
// and from other objects, and the raw MIDI of the surface's MIDI strips.
struct sMIDIManagerParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_SCENE = PARAMETER_BASE + 0,
        P_CHANNEL = PARAMETER_BASE + 1,
        P_RAW_MIDI = PARAMETER_BASE + 2,
        P_RAW_MIDI_FROM_STRIPS = PARAMETER_BASE + 3,
    };
    // The scene number, 1 to 500 (another is not sent); the channel (0 to 15), which a manager of a TCP client only
    // tells; the bytes of raw MIDI, as many as a message holds. A new listener of the scene or of raw MIDI hears
    // nothing.
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kScene{"Scene", P_SCENE, 1, kWord, kNoUnit, 0, 1, 500};
    static constexpr sParameterDescriptor kChannel{"MIDI Channel", P_CHANNEL, 1, kByte, kNoUnit, kToldOnly, 0, 15};
    static constexpr sParameterDescriptor kRawMIDI{"Raw MIDI", P_RAW_MIDI, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kRawMIDIFromStrips{"Raw MIDI From Strips", P_RAW_MIDI_FROM_STRIPS, 1,
                                                             kDataBytes, kNoUnit};
};

// "MIDI Manager", beside the parameters of every MIDI manager: its MIDI channel, set by the screens and kept in
// battery-backed memory; the selected strip (received: type and number; told: type, number and the strip's
// index); the tempo of MIDI clock from other objects in beats per minute, only told.
struct sStageBoxMIDIManagerParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_SELECTED_STRIP = PARAMETER_BASE + 4,
        P_TEMPO = PARAMETER_BASE + 5,
    };
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kStoredChannel{
        "MIDI Channel", sMIDIManagerParameters::P_CHANNEL, 1, kByte, kNoUnit, kBattery, 0, 15};
    static constexpr sParameterDescriptor kSelectedStrip{"Selected Strip", P_SELECTED_STRIP, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kTempo{"Tempo", P_TEMPO, 1, kWord, kNoUnit, kToldOnly};
};

// "MIDI Strip Matcher", owned by the unit's MIDI manager: the MIDI message each identifier n (0 to 255, one per
// control of a MIDI strip) is configured with, and the value it received.
struct sMIDIStripMatcherParameters : sParameterTerms
{
    static constexpr UWORD kIdentifiers = 256;
    static constexpr UWORD P_PATTERN = PARAMETER_BASE;
    static constexpr UWORD P_VALUE = PARAMETER_BASE + kIdentifiers;
    // name, method, methods, form, unit, keeping
    // A count byte, then that many MIDI bytes (0xFF the free byte whose value is reported); one whose count byte
    // promises more bytes than it holds is refused whole. Passed on as it came; the unit's matcher answers a new
    // listener with the count byte and the bytes it keeps.
    static constexpr sParameterDescriptor kPattern{"Pattern", P_PATTERN, kIdentifiers, kDataBytes, kNoUnit};
    // The free byte of a received message that matched (0 for a message without one); a message to it goes on as
    // it came, and a new listener hears nothing.
    static constexpr sParameterDescriptor kValue{"Matched Value", P_VALUE, kIdentifiers, kByte, kNoUnit, kToldOnly};
};

// ---- Status objects the screens follow ----

// "Rivlo Device Status Repeater": one parameter per field of a remote device's record and per slot a (0-3), at the
// field's first method + a: the record, present, link port, position, board id, status flag 6, the update status
// (4 bytes to a new listener), the quality-of-service event (no data), the description (at most 20 characters,
// NUL-terminated, 21 bytes).
struct sRivloDeviceStatusParameters : sParameterTerms
{
    static constexpr int kSlots = 4;
    enum : UWORD
    {
        P_RECORD = 0x1000,
        P_PRESENT = 0x1004,
        P_LINK_PORT = 0x1008,
        P_POSITION = 0x100C,
        P_BOARD_ID = 0x1010,
        P_STATUS_FLAG_6 = 0x1014,
        P_UPDATE_STATUS = 0x1018,
        P_QOS_ERROR = 0x101C,
        P_DESCRIPTION = 0x1020,
    };
    // The master node's record of each slot, taken and passed on; the fields split from it are only told.
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kRecord{"Device Record", P_RECORD, kSlots, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                  {0, 0, 0}, 20};
    static constexpr sParameterDescriptor kPresent{"Present", P_PRESENT, kSlots, kFlag, kOnOff, kToldOnly};
    static constexpr sParameterDescriptor kLinkPort{"Link Port", P_LINK_PORT, kSlots, kByte, kChoice, kToldOnly};
    static constexpr sParameterDescriptor kPosition{"Position", P_POSITION, kSlots, kByte, kNoUnit, kToldOnly};
    static constexpr sParameterDescriptor kBoardId{"Board Id", P_BOARD_ID, kSlots, kByte, kNoUnit, kToldOnly};
    static constexpr sParameterDescriptor kStatusFlag6{"Status Flag 6", P_STATUS_FLAG_6, kSlots, kFlag, kOnOff,
                                                       kToldOnly};
    // A change is told as its one byte; a new listener hears it followed by three zero bytes.
    static constexpr sParameterDescriptor kUpdateStatus{"Update Status", P_UPDATE_STATUS, kSlots, kDataBytes, kNoUnit,
                                                        kToldOnly, 0, 0, 0, {0, 0, 0}, 4};
    // An event without data: it has no value a new listener could hear.
    static constexpr sParameterDescriptor kQOSError{"QOS Error", P_QOS_ERROR, kSlots, kDataBytes, kNoUnit, kToldOnly};
    static constexpr sParameterDescriptor kDescription{"Description", P_DESCRIPTION, kSlots, kDataBytes, kNoUnit,
                                                       kToldOnly, 0, 0, 0, {0, 0, 0}, 21};
};

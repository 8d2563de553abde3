/*
 * Holds the fixed ranges, value formats and display names of the effect parameters and answers
 * lookups into them. Both tables are indexed directly, so a row's position is its key; a
 * compile-time check proves this for the parameter types, while the sub-type names depend on their
 * written order alone. The two table lookups test the index first, and for one out of range they
 * log an error and return a fallback instead of reading past the end. Whether a type is a delta
 * type comes from a separate list, not from the tables, and a program's slot is first resolved to
 * its type and then put to that same list. The tables are constant, so no call order is needed.
 */
#include "Common/Audio/Effects/FXProgramDefine.h"

#include "KivNet/Core/LogRoutines.h"

namespace
{
// The parameter types: name (trailing blanks belong to it), minimum and maximum raw value, value format.
constexpr sIFXDSPParameterType kParameterTypes[IFX_PARAM_COUNT] = {
    {IFX_PARAM_NULL, "Null", 0x0000, 0x0000, 0},
    {IFX_PARAM_REVERB_PREDELAY, "Predelay", 0x8000, 0x8AA0, 6},
    {IFX_PARAM_REVERB_DECAY_TIME, "Decay Time", 0x745E, 0xA2E9, 10},
    {IFX_PARAM_REVERB_HF_DECAY, "HF Decay", 0xA162, 0xDD2E, 13},
    {IFX_PARAM_REVERB_HF_CUT, "HF Cut", 0xA162, 0xDD2E, 13},
    {IFX_PARAM_REVERB_LF_CUT, "LF Cut", 0x29AA, 0x7797, 15},
    {IFX_PARAM_REVERB_DIFFUSION, "Diffusion", 0x8000, 0x8140, 4},
    {IFX_PARAM_REVERB_SIZE, "Size", 0x8010, 0x80A0, 4},
    {IFX_PARAM_REVERB_SHAPE, "Shape", 0x8010, 0x8140, 4},
    {IFX_PARAM_REVERB_REF_DETAIL, "Ref Detail", 0x8000, 0x8140, 4},
    {IFX_PARAM_REVERB_SECTION_DIFFUSION, "Diffusion", 0x8000, 0x8140, 4},
    {IFX_PARAM_REVERB_LEVEL, "Level", 0x5800, 0x8000, 19},
    {IFX_PARAM_REVERB_ECHO_TIME, "Echo Time", 0x8140, 0x8AA0, 6},
    {IFX_PARAM_REVERB_LF_DECAY, "LF Decay", 0x7F60, 0x8050, 5},
    {IFX_PARAM_REVERB_COLOUR, "Colour", 0x7F60, 0x8050, 5},
    {IFX_PARAM_REVERB_LF_XOVER, "LF XOver", 0x29CB, 0x8F63, 13},
    {IFX_PARAM_REVERB_HF_SLOPE, "HF Slope", 0x8010, 0x80A0, 5},
    {IFX_PARAM_REVERB_COLOUR_FREQ, "Colour Freq", 0x7D62, 0xD5B5, 13},
    {IFX_PARAM_REVERB_MOD_DEPTH, "Mod Depth", 0x8010, 0x8140, 4},
    {IFX_PARAM_REVERB_MOD_SPEED, "Mod Speed", 0x8010, 0x8140, 4},
    {IFX_PARAM_REVERB_DECAY_DELAY, "Decay Delay", 0x8000, 0x8280, 4},
    {IFX_PARAM_REVERB_EMT_DECAY_TIME, "Decay Time", 0x8260, 0x9AD6, 10},
    {IFX_PARAM_DELAY_INPUT_ALIAS, "InputAlias", 0x8F63, 0xDFA7, 13},
    {IFX_PARAM_DELAY_LEFT, "Delay Left", 0x8050, 0xAA80, 6},
    {IFX_PARAM_DELAY_RIGHT, "Delay Right", 0x8050, 0xAA80, 6},
    {IFX_PARAM_DELAY_MODE, "Delay Mode", 0x8000, 0x8010, 4},
    {IFX_PARAM_DELAY_REGEN, "Delay Regen", 0x8010, 0x8140, 4},
    {IFX_PARAM_DELAY_WIDTH, "Delay Width", 0x8010, 0x8140, 4},
    {IFX_PARAM_DELAY_IN_HPF, "DelayInHPF", 0x29CB, 0xC562, 13},
    {IFX_PARAM_DELAY_IN_LPF, "DelayInLPF", 0x7797, 0xDD2E, 13},
    {IFX_PARAM_DELAY_DAMP_FREQ, "DlyDampFreq", 0x8F63, 0xDD2E, 13},
    {IFX_PARAM_DELAY_DAMP_SLOPE, "DlyDampSlpe", 0x8010, 0x80A0, 4},
    {IFX_PARAM_DELAY_LINK, "DlyLink", 0x8000, 0x8010, 4},
    {IFX_PARAM_MOD_LFO_SPEED, "ModLFOSpeed", 0x8010, 0x8140, 4},
    {IFX_PARAM_MOD_LFO_SELECT, "ModLFOSelct", 0x8000, 0x8040, 4},
    {IFX_PARAM_MOD_LFO_PHASE, "ModLFOPhase", 0x8000, 0x8010, 4},
    {IFX_PARAM_MOD_PAN_SPEED, "ModPanSpeed", 0x8010, 0x8140, 4},
    {IFX_PARAM_MOD_PAN_DEPTH, "ModPanDepth", 0x8000, 0x9400, 20},
    {IFX_PARAM_MOD_MULTI_VOICE, "ModMltVoice", 0x8000, 0x8010, 4},
    {IFX_PARAM_MOD_DEPTH, "Mod Depth", 0x8010, 0x8140, 4},
    {IFX_PARAM_MOD_PREDELAY, "ModPredelay", 0x8010, 0x8140, 4},
    {IFX_PARAM_MOD_WIDTH, "Mod Width", 0x8000, 0x8140, 4},
    {IFX_PARAM_MOD_REGEN, "Mod Regen", 0x8010, 0x8140, 4},
    {IFX_PARAM_MOD_MODE, "Mod Mode", 0x8000, 0x8030, 4},
    {IFX_PARAM_MOD_TYPE, "Mod Type", 0x8000, 0x8010, 4},
    {IFX_PARAM_SUB_TEMPO_DELAY_LEFT, "Delay Left", 0x5616, 0x8EBF, 11},
    {IFX_PARAM_SUB_TEMPO_DELAY_RIGHT, "Delay Right", 0x5616, 0x8EBF, 11},
    {IFX_PARAM_MOD_MANUAL_LFO, "Manual LFO", 0x0000, 0x0100, 22},
    {IFX_PARAM_SUB_HARMONIC_INPUT_BELL_GAIN, "IP Bell  G", 0x7FA0, 0x80C0, 4},
    {IFX_PARAM_SUB_HARMONIC_FREQUENCY, "Harmonic F", 0x4797, 0x61DB, 13},
    {IFX_PARAM_SUB_HARMONIC_LEVEL, "SubHarmLev", 0x8010, 0x8140, 4},
    {IFX_PARAM_SUB_HARMONIC_PHASE, "SubHarmPh", 0x8000, 0x8010, 4},
    {IFX_PARAM_GATED_PREDELAY, "GVPredelay", 0x8000, 0x8AA0, 6},
    {IFX_PARAM_GATED_REFLECTION_PATTERN, "GV Ref Patt", 0x8000, 0x8020, 4},
    {IFX_PARAM_GATED_ATTACK, "GV Attack", 0x8000, 0x9F40, 6},
    {IFX_PARAM_GATED_HOLD, "GV Hold", 0x8000, 0x9F40, 6},
    {IFX_PARAM_GATED_RELEASE, "GV Release", 0x8000, 0x9F40, 6},
    {IFX_PARAM_GATED_WIDTH, "GV Width", 0x8000, 0x8020, 4},
    {IFX_PARAM_GATED_DIFFUSION, "GV Diffn", 0x8000, 0x80A0, 4},
    {IFX_PARAM_GATED_HF_CUT, "GV HF Cut", 0x7797, 0xDD2E, 13},
    {IFX_PARAM_GATED_LF_CUT, "GV LF Cut", 0x29AA, 0xBDE9, 13},
    {IFX_PARAM_GATED_RESONATOR_FREQ, "GR Freq", 0x8000, 0x8640, 4},
    {IFX_PARAM_PHASER_FILTERS, "PhaserFltrs", 0x8010, 0x8060, 4},
    {IFX_PARAM_PHASER_DEPTH, "PhaserDepth", 0x8000, 0xA000, 4},
    {IFX_PARAM_PHASER_OFFSET, "PhasrOffSet", 0x8030, 0x9680, 4},
    {IFX_PARAM_PHASER_HPF_FREQ, "HPF Freq", 0x29CB, 0xC1EB, 13},
    {IFX_PARAM_PHASER_LPF_FREQ, "LPF Freq", 0x7797, 0xD3EB, 13},
    {IFX_PARAM_PHASER_DISTORT_GAIN, "DistortGain", 0x7100, 0x8000, 18},
    {IFX_PARAM_PHASER_LFO_SELECT, "PhasrLFOSel", 0x8000, 0x8030, 4},
    {IFX_PARAM_SPEAKER_MATRIX_INPUT, "SpkMatInput", 0x8000, 0x8020, 4},
    {IFX_PARAM_SPEAKER_MATRIX_COEFFICIENTS, "SpkrMatCoef", 0x8000, 0x8020, 4},
    {IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_LR, "HPFFreqLR", 0x2253, 0xDD2E, 14},
    {IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_SUB, "HPFFreqSub", 0x2253, 0xDD2E, 14},
    {IFX_PARAM_SPEAKER_MATRIX_LPF_FREQ, "LPF Freq", 0x2253, 0xDD2E, 16},
    {IFX_PARAM_SPEAKER_MATRIX_DELAY, "SpkMatDly", 0x0000, 0x0FFF, 23},
    {IFX_PARAM_SPEAKER_MATRIX_MUTES, "SpkMatMutes", 0x8000, 0x8010, 4},
    {IFX_PARAM_SPEAKER_MATRIX_XOVER, "SpkMatXover", 0x8000, 0x8010, 4},
    {IFX_PARAM_SPEAKER_MATRIX_XOVER_LR_HIGH, "SpkMXoLRHig", 0x8000, 0x8050, 4},
    {IFX_PARAM_SPEAKER_MATRIX_XOVER_SUB_HIGH, "SpkMXoSuHig", 0x8000, 0x8050, 4},
    {IFX_PARAM_SPEAKER_MATRIX_XOVER_SUB_LOW, "SpkMXoSuLow", 0x8000, 0x8050, 4},
    {IFX_PARAM_PITCH_CENTS, "Cents", 0x7F9C, 0x8064, 8},
    {IFX_PARAM_PITCH_SEMITONES, "Semitones", 0x7F40, 0x80C0, 7},
    {IFX_PARAM_PITCH_OCTAVE, "Octave", 0x7FF0, 0x8010, 4},
    {IFX_PARAM_PITCH_DELAY, "Delay", 0x0000, 0x04B0, 23},
    {IFX_PARAM_PITCH_LEVEL, "Level", 0x0000, 0x8000, 21},
    {IFX_PARAM_PITCH_WIDTH, "Width", 0x8010, 0x8140, 4},
    {IFX_PARAM_PITCH_LFO_SPEED, "LFO Speed", 0x8010, 0x8140, 4},
    {IFX_PARAM_PITCH_LFO_DEPTH, "LFO Depth", 0x8000, 0x8640, 4},
    {IFX_PARAM_PITCH_LINK, "Link", 0x8000, 0x8010, 4},
    {IFX_PARAM_PITCH_MOD_ON, "Mod On", 0x8000, 0x8010, 4},
    {IFX_PARAM_TEST_PARAM_LG, "TestParamLG", 0x0000, 0xFDE8, 1},
    {IFX_PARAM_STEREO_DELAY_LEFT, "Delay Left ", 0x5616, 0x95AD, 11},
    {IFX_PARAM_STEREO_DELAY_RIGHT, "Delay Right", 0x5616, 0x95AD, 11},
    {IFX_PARAM_DE_ESSER_REDUCTION, "Reduction ", 0x8000, 0x8280, 4},
    {IFX_PARAM_DE_ESSER_LPF_FREQ, "LPF Freq", 0xABE9, 0xC562, 17},
    {IFX_PARAM_DE_ESSER_RESPONSE, "Response", 0x8010, 0x8140, 4},
    {IFX_PARAM_DE_ESSER_LINK, "Link", 0x8000, 0x8010, 4},
    {IFX_PARAM_DE_ESSER_LISTEN, "Listen", 0x8000, 0x8010, 4},
    {IFX_PARAM_ROTARY_SPEED, "Speed", 0x8010, 0x8140, 4},
    {IFX_PARAM_ROTARY_MAINS_FREQ, "Mains Freq", 0x8000, 0x8010, 4},
    {IFX_PARAM_ROTARY_MAINS_DEPTH, "Mains Depth", 0x8010, 0x8140, 4},
    {IFX_PARAM_ROTARY_BALANCE, "Balance", 0x8000, 0x8280, 4},
    {IFX_PARAM_ROTARY_BACK_PANEL, "Back Panel", 0x8000, 0x8010, 4},
    {IFX_PARAM_ROTARY_WIDTH, "Width", 0x8010, 0x8140, 4},
    {IFX_PARAM_ROTARY_DEFLECTORS, "Deflectors", 0x8000, 0x8010, 4},
    {IFX_PARAM_ROTARY_MICROPHONES, "Microphones", 0x8010, 0x8030, 4},
    {IFX_PARAM_ROTARY_MIC_SEPARATION, "Mic. Sep", 0x8010, 0xFFF0, 4},
    {IFX_PARAM_ROTARY_MOTOR_STOP, "Motor STOP", 0x8000, 0x8010, 4},
    {IFX_PARAM_ROTARY_DRIVE, "Drive", 0xB520, 0xBE80, 4},
    {IFX_PARAM_ROTARY_DRIVE_BYPASS, "Drive By", 0x8000, 0x8010, 4},
    {IFX_PARAM_DYNAMIC_EQ_WIDTH, "Width", 0x8000, 0x8200, 4},
    {IFX_PARAM_DYNAMIC_EQ_FREQUENCY, "Frequency", 0x3BCB, 0xDA71, 13},
    {IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, "Cut/Boost", 0x8000, 0x8300, 4},
    {IFX_PARAM_DYNAMIC_EQ_THRESHOLD, "Threshold", 0x7CE0, 0x8120, 4},
    {IFX_PARAM_DYNAMIC_EQ_ABOVE_BELOW, "Above/Below", 0x8000, 0x8010, 4},
    {IFX_PARAM_DYNAMIC_EQ_RELEASE, "Release", 0x8000, 0x8010, 4},
    {IFX_PARAM_DYNAMIC_EQ_BAND_IN, "Band In", 0x8000, 0x8010, 4},
    {IFX_PARAM_DYNAMIC_EQ_BYPASS, "Bypass", 0x8000, 0x8010, 4},
    {IFX_PARAM_DYNAMIC_EQ_LISTEN, "Listen", 0x8000, 0x8010, 4},
    {IFX_PARAM_DYNAMIC_EQ_TRIM, "Dyn EQ Trim", 0x7E80, 0x8180, 9},
    {IFX_PARAM_DYNAMIC_EQ_SIDE_CHAIN, "SideChain", 0x8000, 0x8010, 4},
    {IFX_PARAM_MULTIBAND_THRESHOLD, "Threshold", 0x7D20, 0x8120, 4},
    {IFX_PARAM_MULTIBAND_ATTACK, "Attack", 0x39A7, 0x7F79, 12},
    {IFX_PARAM_MULTIBAND_RELEASE, "Release", 0x6D5C, 0x92A5, 12},
    {IFX_PARAM_MULTIBAND_GAIN, "Gain", 0x7F40, 0x8240, 9},
    {IFX_PARAM_MULTIBAND_RATIO, "Ratio", 0x8000, 0x8340, 4},
    {IFX_PARAM_MULTIBAND_FREQ_0, "Freq 0", 0x29CB, 0xDA71, 13},
    {IFX_PARAM_MULTIBAND_FREQ_1, "Freq 1", 0x29CB, 0xDA71, 13},
    {IFX_PARAM_MULTIBAND_FREQ_2, "Freq 2", 0x29CB, 0xDA71, 13},
    {IFX_PARAM_MULTIBAND_SLOPE, "Slope", 0x8000, 0x8020, 4},
    {IFX_PARAM_MULTIBAND_LISTEN, "Listen", 0x8000, 0x8010, 4},
    {IFX_PARAM_MULTIBAND_TYPE, "Type", 0x8000, 0x8050, 4},
    {IFX_PARAM_MULTIBAND_SOFT_KNEE, "Soft Knee", 0x8000, 0x8010, 4},
    {IFX_PARAM_MULTIBAND_BYPASS, "Bypass", 0x8000, 0x8010, 4},
    {IFX_PARAM_MULTIBAND_BAND_IN, "Band In", 0x8000, 0x8010, 4},
    {IFX_PARAM_MULTIBAND_TRIM, "Trim", 0x7E80, 0x8180, 9},
    {IFX_PARAM_TRANSIENT_PRE_GAIN, "Pre Gain", 0x7F10, 0x80F0, 4},
    {IFX_PARAM_TRANSIENT_ATTACK, "Attack", 0x7F10, 0x80F0, 4},
    {IFX_PARAM_TRANSIENT_SUSTAIN, "Sustain", 0x7E80, 0x8180, 4},
    {IFX_PARAM_TRANSIENT_OUTPUT_GAIN, "Output Gain", 0x7F10, 0x80F0, 4},
    {IFX_PARAM_TRANSIENT_IN, "In", 0x8000, 0x8010, 4},
    {IFX_PARAM_TRANSIENT_TRANSIENT_CONTROL, "Tran/Cont", 0x8000, 0x8010, 4},
    {IFX_PARAM_TRANSIENT_STEREO_LINK, "Stereo Link", 0x8000, 0x8010, 4},
    {IFX_PARAM_DISTORTION_LPF_FREQ, "LPF Freq", 0x7D62, 0xDD2E, 13},
    {IFX_PARAM_DISTORTION_THRESHOLD, "Threshold", 0x5000, 0x8000, 21},
    {IFX_PARAM_DISTORTION_MODE, "Mode", 0x0000, 0x0003, 1},
    {IFX_PARAM_DISTORTION_ASYMMETRY, "Asym", 0x0000, 0x0064, 1},
    {IFX_PARAM_DISTORTION_EMPHASIS_FREQ, "Em.Freq", 0x4DCB, 0xC562, 13},
    {IFX_PARAM_DISTORTION_EMPHASIS_GAIN, "Em.Gain", 0x7100, 0x8F00, 21},
    {IFX_PARAM_DISTORTION_MAKEUP, "Makeup", 0x8000, 0xB000, 21},
    {IFX_PARAM_DISTORTION_DISTORT, "Distort", 0x0000, 0x0001, 1},
    {IFX_PARAM_DISTORTION_SHELF_FREQ, "Shelf Freq", 0x8F63, 0xDD2E, 13},
    {IFX_PARAM_DISTORTION_SHELF_ATTENUATION, "Shelf Att.", 0x7400, 0x8000, 21},
    {IFX_PARAM_OVERDRIVE_DRIVE, "Drive", 0x6200, 0x8000, 21},
    {IFX_PARAM_OVERDRIVE_BIAS, "Bias", 0x4A00, 0x7400, 21},
    {IFX_PARAM_OVERDRIVE_ASYMMETRY, "Asym", 0x0000, 0x0001, 1},
    {IFX_PARAM_OVERDRIVE_BYPASS, "Bypass", 0x0000, 0x0001, 1},
    {IFX_PARAM_OVERDRIVE_FREQ, "Freq", 0x4DCB, 0xC562, 13},
    {IFX_PARAM_OVERDRIVE_GAIN, "Gain", 0x7100, 0x8F00, 21},
    {IFX_PARAM_OVERDRIVE_EMPHASIS_FREQ, "Freq", 0x4DCB, 0xC562, 13},
    {IFX_PARAM_OVERDRIVE_EMPHASIS_GAIN, "Gain", 0x7100, 0x8F00, 21},
    {IFX_PARAM_AMP_HF_THRESHOLD, "HF Thresh", 0x5C00, 0x7700, 21},
    {IFX_PARAM_AMP_HF_FREQ, "HF Freq", 0x8F63, 0xCFEA, 13},
    {IFX_PARAM_AMP_EXCITE_DRIVE, "Excite D", 0x0000, 0x000A, 1},
    {IFX_PARAM_AMP_EXCITE_FREQ, "Excite F", 0x8997, 0xBDE9, 13},
    {IFX_PARAM_AMP_QUANTISE, "Quant", 0x0000, 0x0017, 1},
    {IFX_PARAM_AMP_SAG, "Sag", 0x0000, 0x8000, 21},
    {IFX_PARAM_AMP_ANGEL_FREQ, "Angel Freq", 0x5396, 0xD5B5, 13},
    {IFX_PARAM_AMP_STAGE1_DRIVE, "Stage1 Driv", 0x0000, 0x000A, 1},
    {IFX_PARAM_AMP_STAGE1_FREQ, "Stage1 Freq", 0x5396, 0xD5B5, 13},
    {IFX_PARAM_AMP_STAGE2_DRIVE, "Stage2 Driv", 0x0000, 0x000A, 1},
    {IFX_PARAM_AMP_STAGE2_FREQ, "Stage2 Freq", 0x5396, 0xD5B5, 13},
    {IFX_PARAM_AMP_STAGE3_DRIVE, "Stage3 Driv", 0x0000, 0x000A, 1},
    {IFX_PARAM_AMP_STAGE3_FREQ, "Stage3 Freq", 0x5396, 0xD5B5, 13},
    {IFX_PARAM_AMP_S1_BOOST, "S1 Boost", 0x7400, 0x8000, 21},
    {IFX_PARAM_AMP_S1_RECOVER, "S1 Recover", 0x6800, 0x8000, 21},
    {IFX_PARAM_AMP_S2_BOOST, "S2 Boost", 0x7400, 0x8000, 21},
    {IFX_PARAM_AMP_S2_RECOVER, "S2 Recover", 0x6800, 0x8000, 21},
    {IFX_PARAM_AMP_S3_BOOST, "S3 Boost", 0x7400, 0x8000, 21},
    {IFX_PARAM_AMP_S3_RECOVER, "S3 Recover", 0x0000, 0x8000, 21},
    {IFX_PARAM_LOCK_GLOBAL, "LockGlobal", 0x8000, 0x8010, 4},
    {IFX_PARAM_BB_DELAY, "Delay V1", 0x0005, 0x0A8C, 3},
    {IFX_PARAM_BB_DELAY_REGEN, "Delay Regen", 0x8010, 0x81B0, 4},
    {IFX_PARAM_BB_DELAY_WIDTH, "Delay Width", 0x8010, 0x8140, 4},
    {IFX_PARAM_BB_DELAY_LINK, "DlyLink", 0x8000, 0x8010, 4},
    {IFX_PARAM_BB_DELAY_IN_HPF, "DelayInHPF", 0x29CB, 0xC562, 13},
    {IFX_PARAM_BB_DELAY_IN_LPF, "DelayInLPF", 0x7797, 0xDD2E, 13},
    {IFX_PARAM_BB_HF_DAMP_FREQ, "HF DampFreq", 0x8F63, 0xDD2E, 13},
    {IFX_PARAM_BB_LF_DAMP_FREQ, "LF DampFreq", 0x29CB, 0xC562, 13},
    {IFX_PARAM_BB_NOTE, "Note V1", 0x8000, 0x80E0, 4},
    {IFX_PARAM_BB_BPM_MS_MODE, "BPM/MS MODE", 0x8000, 0x8010, 4},
    {IFX_PARAM_BB_DIST_MODE, "DistMode", 0x8000, 0x8010, 4},
    {IFX_PARAM_BB_EQ_MODE, "EQ Mode", 0x8000, 0x8020, 4},
    {IFX_PARAM_BB_NOTE_MODE, "NoteMode", 0x8000, 0x8010, 4},
    {IFX_PARAM_TAP_DELAY, "Delay", 0x0005, 0x0A8C, 2},
    {IFX_PARAM_TAP_DELAY_MODE, "Delay Mode", 0x8000, 0x8010, 4},
    {IFX_PARAM_TAP_DELAY_REGEN, "Delay Regen", 0x8010, 0x8140, 4},
    {IFX_PARAM_TAP_DELAY_WIDTH, "Delay Width", 0x8010, 0x8140, 4},
    {IFX_PARAM_TAP_DELAY_IN_HPF, "DelayInHPF", 0x29CB, 0xC562, 13},
    {IFX_PARAM_TAP_DELAY_IN_LPF, "DelayInLPF", 0x7797, 0xDD2E, 13},
    {IFX_PARAM_TAP_DELAY_DAMP_FREQ, "DlyDampFreq", 0x8F63, 0xDD2E, 13},
    {IFX_PARAM_TAP_DELAY_DAMP_SLOPE, "DlyDampSlpe", 0x8010, 0x80A0, 4},
    {IFX_PARAM_TAP_DELAY_LINK, "DlyLink", 0x8000, 0x8010, 4},
    {IFX_PARAM_TAP_DELAY_NOTE, "Note", 0x8000, 0x80E0, 4},
    {IFX_PARAM_TAP_DELAY_BPM_MS_MODE, "BPM/MS MODE", 0x8000, 0x8010, 4},
    {IFX_PARAM_TAP_DELAY_NOTE_MODE, "NoteMode", 0x8000, 0x8010, 4},
    {IFX_PARAM_ECHO_INPUT_GAIN, "Input Gain", 0x7F10, 0x80F0, 4},
    {IFX_PARAM_ECHO_REPEAT_RATE, "Repeat Rate", 0x8000, 0x8640, 4},
    {IFX_PARAM_ECHO_MODE_SELECT, "Mode Select", 0x8010, 0x8070, 4},
    {IFX_PARAM_ECHO_INTENSITY, "Intensity", 0x8010, 0x8200, 4},
    {IFX_PARAM_ECHO_BASS, "Bass", 0x8000, 0x80A0, 4},
    {IFX_PARAM_ECHO_TREBLE, "Treble", 0x8000, 0x80A0, 4},
    {IFX_PARAM_ECHO_VOLUME, "Echo Volume", 0x7F10, 0x80F0, 4},
    {IFX_PARAM_ECHO_NOISE, "Noise", 0x8000, 0x8010, 4},
    {IFX_PARAM_DIMENSION_MODE, "Mode", 0x8000, 0x8080, 4},
    {IFX_PARAM_DIMENSION_INSERT_SEND_RETURN, "Ins/SdRtn", 0x8000, 0x8010, 4},
};

// The names the user interface shows for the sub-types.
constexpr const char* kSubTypeNames[IFX_SUB_COUNT] = {
    "Null SubParam", // 0
    "Ref Level", // 1
    "Echo 1 Level", // 2
    "Echo 2 Level", // 3
    "Decay Level", // 4
    "Echo 1", // 5
    "Echo 2", // 6
    "Body Diffusion", // 7
    "Tail Diffusion", // 8
    "Predelay", // 9
    "Size", // 10
    "Predelay", // 11
    "Size", // 12
    "Predelay", // 13
    "Predelay", // 14
    "Size", // 15
    "Flanger Depth", // 16
    "Chorus Depth", // 17
    "Doubler Depth", // 18
    "Flanger Speed", // 19
    "Chorus Speed", // 20
    "Doubler Speed", // 21
    "Flanger Predelay", // 22
    "Chorus Predelay", // 23
    "Doubler Predelay", // 24
    "Flanger Width", // 25
    "Chorus Width", // 26
    "Doubler Width", // 27
    "Symphonic Predly", // 28
    "Symphonic Speed", // 29
    "Symphonic Depth", // 30
    "SubHarm InfraLev", // 31
    "SubHarm SubLev", // 32
    "Phaser Regen", // 33
    "Phaser Filters A", // 34
    "Phaser Filters B", // 35
    "Positive", // 36
    "Negative", // 37
    "Phaser Speed", // 38
    "SpkrMtrx Ch1 Dly", // 39
    "SpkrMtrx Ch2 Dly", // 40
    "SpkrMtrx Ch3 Dly", // 41
    "SpkrMtrx Ch4 Dly", // 42
    "SpkrMtrx Ch5 Dly", // 43
    "SpkrMtrx Ch6 Dly", // 44
    "SpkrMtrx Ch7 Dly", // 45
    "SpkrMtrx Ch8 Dly", // 46
    "SpkrMtrx Ch1 Mut", // 47
    "SpkrMtrx Ch2 Mut", // 48
    "SpkrMtrx Ch3 Mut", // 49
    "SpkrMtrx Ch4 Mut", // 50
    "SpkrMtrx Ch5 Mut", // 51
    "SpkrMtrx Ch6 Mut", // 52
    "SpkrMtrx Ch7 Mut", // 53
    "SpkrMtrx Ch8 Mut", // 54
    "PitchShiftLeft", // 55
    "PitchShifRight", // 56
    "Deesser Ch1", // 57
    "Deesser Ch2", // 58
    "DynEQ4 Band 0", // 59
    "DynEQ4 Band 1", // 60
    "DynEQ4 Band 2", // 61
    "DynEQ4 Band 3", // 62
    "MultiBC Band 0", // 63
    "MultiBC Band 1", // 64
    "MultiBC Band 2", // 65
    "MultiBC Band 3", // 66
    "Chan 1", // 67
    "Chan 2", // 68
    "Unhandled SubParam", // 69
    "Unhandled SubParam", // 70
    "Unhandled SubParam", // 71
    "Unhandled SubParam", // 72
    "Unhandled SubParam", // 73
    "Unhandled SubParam", // 74
    "Unhandled SubParam", // 75
    "Unhandled SubParam", // 76
    "Unhandled SubParam", // 77
    "Unhandled SubParam", // 78
    "Unhandled SubParam", // 79
    "Unhandled SubParam", // 80
    "Unhandled SubParam", // 81
    "Unhandled SubParam", // 82
    "Unhandled SubParam", // 83
    "Unhandled SubParam", // 84
    "Left", // 85
    "Right", // 86
    "Left", // 87
    "Right", // 88
    "Unhandled SubParam", // 89
    "Invalid SubParam", // 90
};

// Walks the table once and stops at the first row that is out of place. Because the array has a
// fixed size of IFX_PARAM_COUNT, a forgotten row does not shorten it: the rows after the gap move
// up by one and no longer match their index, and the unfilled last element is zeroed, so its type
// reads as 0 and fails too. One row too many is already refused by the compiler.
constexpr bool TypesInOrder()
{
    for (ULONG i = 0; i < IFX_PARAM_COUNT; ++i)
    {
        // The first test ties position to type: row 1 must carry IFX_PARAM_REVERB_PREDELAY because
        // that constant is 1. The second keeps the value format within 0 to 23, where 23 is the
        // highest in use (the speaker matrix and pitch delays), so adding a format 24 means
        // raising this limit as well. Names and the minimum and maximum are not compared, so their
        // correctness rests on whoever edits the row.
        if (kParameterTypes[i].mType != i || kParameterTypes[i].mFormat > 23)
        {
            return false;
        }
    }
    // Reached only when every row has passed both tests.
    return true;
}
// Evaluated while compiling, so it costs nothing at run time and a misplaced row stops the build.
// It has to stand after the table and the function, since both must be defined before they can be
// used in a constant expression. A new parameter type therefore needs its row at the position of
// its enum value, not simply at the end. The sub-type names have no such check: leaving one out in
// the middle would move every later name to the wrong sub-type and leave a null pointer in the
// last element.
static_assert(TypesInOrder(), "one parameter-type row per type, in type order");
} // namespace

// Returns a copy of the row, so a caller may change its result without touching the table. For
// IFX_PARAM_OVERDRIVE_EMPHASIS_GAIN the copy holds 0x7100 to 0x8F00 with format 21; with 0x8000 as
// 0 dB and 256 steps per dB, as the overdrive conversions read it, that is -15 to +15 dB.
sIFXDSPParameterType cFXProgramDefine::GetParameterTypeDefinition(ULONG parameterType)
{
    // The count itself is one past the last row, hence the >=. The index is unsigned, so a
    // negative number converted by a caller arrives as a very large one and is caught by this
    // single test.
    if (parameterType >= IFX_PARAM_COUNT)
    {
        // The cast makes the argument match %u whatever the width of ULONG; the range test above
        // has already used the full value.
        LOG_ERROR("GetParameterTypeDefinition: parameter type %u out of range", static_cast<unsigned>(parameterType));
        // The Null row has type 0, the range 0 to 0 and format 0. A caller can recognise the
        // failure by comparing the returned type with the one it asked for; asking for
        // IFX_PARAM_NULL itself gives the same row, but without a log entry.
        return kParameterTypes[IFX_PARAM_NULL];
    }
    // No search is needed, because the compile-time check guarantees that the row at this index
    // describes this type.
    return kParameterTypes[parameterType];
}

// The result points to a string literal, which lives as long as the program, so the caller can
// keep it and must not free it. Names are for display and cannot serve as keys, as several repeat:
// 9, 11, 13 and 14 are all "Predelay", and both 85 and 87 are "Left".
const char* cFXProgramDefine::GetParameterSubTypeName(ULONG subType)
{
    if (subType >= IFX_SUB_COUNT)
    {
        LOG_ERROR("GetParameterSubTypeName: sub-type %u out of range", static_cast<unsigned>(subType));
        // A literal here rather than a null pointer, so a caller that prints or compares the
        // result needs no separate test on this path.
        return "";
    }
    // Sub-types 69 to 84 and 89 are in range and so return "Unhandled SubParam" without an error
    // being logged. The overdrive channels and bands, 69 to 76, are among them, although their
    // conversions do handle them.
    return kSubTypeNames[subType];
}

// The list is written out because nothing in a type's row marks it as a delta type. The value
// format will not do: IFX_PARAM_SPEAKER_MATRIX_DELAY and IFX_PARAM_PITCH_DELAY both have format
// 23, yet only the first is listed, and format 1 belongs to IFX_PARAM_TEST_PARAM_LG as well as to
// IFX_PARAM_DISTORTION_MODE, which is not.
bool cFXProgramDefine::IsDeltaParameterType(ULONG parameterType)
{
    switch (parameterType)
    {
    // The three speaker matrix filter frequencies share one raw range, 0x2253 to 0xDD2E. Other
    // speaker matrix types, such as the mutes and crossover choices, are left to the default.
    case IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_LR:
    case IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_SUB:
    case IFX_PARAM_SPEAKER_MATRIX_LPF_FREQ:
    case IFX_PARAM_SPEAKER_MATRIX_DELAY:
    case IFX_PARAM_TEST_PARAM_LG:
    // Of the many delay times, only these two and the speaker matrix delay count as delta types;
    // the left and right times of the other delay effects return false. Both have the raw range
    // 0x0005 to 0x0A8C, that is 5 to 2700.
    case IFX_PARAM_BB_DELAY:
    case IFX_PARAM_TAP_DELAY:
        return true;
    // Takes in numbers at or above IFX_PARAM_COUNT too: they give false with no log entry, unlike
    // in the table lookups. A newly added type also lands here until it is given a case label
    // above, and the compiler will not point that out.
    default:
        return false;
    }
}

// The number of arguments alone picks this overload. Its two arguments have the same type, so
// swapping program type and slot still compiles and asks about a different parameter.
bool cFXProgramDefine::IsDeltaParameterType(ULONG programType, ULONG slot)
{
    // Neither argument is checked here; whatever definition the lookup returns supplies the type.
    // Passing it on to the one-argument overload keeps a single list of delta types, so both ways
    // of asking agree.
    return IsDeltaParameterType(GetProgramParameterDefinition(programType, slot).mParameterType);
}

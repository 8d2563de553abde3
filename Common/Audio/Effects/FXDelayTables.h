#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The stereo width and regeneration rows the delay programs share (and the pitch shifter and the rotary speaker
// for their width), GAIN in 1/256 dB by step 1-20.
namespace FXDelayTables
{
constexpr int kRows = 20;
// Width pairs: step 1 is -6 dB on both sides (mono), step 20 0 dB and off (full width).
constexpr GAIN kWidth[kRows][2] = {{-1536, -1536}, {-1459, -1638}, {-1356, -1740}, {-1280, -1843}, {-1203, -1920},
                                   {-1100, -2048}, {-1024, -2304}, {-947, -2560},  {-844, -2816},  {-768, -3072},
                                   {-691, -3584},  {-588, -4096},  {-512, -4608},  {-435, -5120},  {-332, -6400},
                                   {-256, -7680},  {-179, -8960},  {-76, -10240},  {-25, -12800},  {0, -32767}};
// Regeneration: off, then -30 dB up to -1 dB.
constexpr GAIN kRegeneration[kRows] = {-32767, -7680, -6400, -5120, -3840, -3072, -2560, -2048, -1792, -1536,
                                       -1280,  -1152, -1024, -896,  -768,  -640,  -512,  -448,  -384,  -256};
} // namespace FXDelayTables

class cFXManagerDriver;
class cFXManagerNetObject;
class cFXValues;

// The writes the delay programs share.
namespace FXDelayTables
{
// The width pair of a "Delay Width" step to Y:Q+first and Y:Q+first+1.
void WriteWidth(cFXManagerDriver& driver, ULONG firstWord, int step);
// The regeneration word of a "Delay Regen" step to Y:Q+word.
void WriteRegeneration(cFXManagerDriver& driver, ULONG word, int step);
// The feedback-tap choice: both words 0, then 0x7FFFFF into the first when the mode is on and left < right, or
// the mode is off and right < left; else into the second.
void WriteFeedbackTap(cFXManagerDriver& driver, ULONG firstWord, bool mode, ULONG left, ULONG right);

// The conversions of a width or regeneration parameter of a type (its step 1-20, checked): read, consume, write.
void ConvertWidth(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG type, ULONG firstWord);
void ConvertRegeneration(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG type, ULONG word);

// The times of a delay with log-coded left and right times, "Delay Mode" and "DlyLink", in samples
// (trunc(48000 x seconds)); the right is the left when linked. False, with everything read consumed, when a
// value is not valid.
struct sDelayTimes
{
    ULONG mLeft = 0;
    ULONG mRight = 0;
    bool mMode = false;
};
bool ReadLogCodedTimes(cFXValues& values, ULONG leftType, ULONG rightType, sDelayTimes& times);
} // namespace FXDelayTables

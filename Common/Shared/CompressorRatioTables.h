#pragma once

// The compressor ratio tables: 41 entries each, indexed by the high byte of a compressor's ratio parameter.
// Each entry is the label the screens show and the ratio the processing uses ("Infinity" is 60).
struct sCompressorRatio
{
    const char* mLabel;
    double mRatio;
};

constexpr int kNumberOfCompressorRatios = 41;

// For compressor types 0 to 3.
extern const sCompressorRatio kCompressorRatios[kNumberOfCompressorRatios];
// For compressor type 4 (with expansion ratios at the top).
extern const sCompressorRatio kCompressorRatiosType4[kNumberOfCompressorRatios];
// For compressor type 5.
extern const sCompressorRatio kCompressorRatiosType5[kNumberOfCompressorRatios];

// The table of a compressor type; null (and a log line) for a type above 5.
const sCompressorRatio* CompressorRatioTable(int compressorType);

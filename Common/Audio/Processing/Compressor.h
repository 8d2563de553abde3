#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/MirrorIntermediate.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

class cCompressorDriver;

// The detector type of a compressor.
enum eCompressType : ULONG
{
    COMPRESS_MANUAL_PEAK = 0,
    COMPRESS_MANUAL_RMS = 1,
    COMPRESS_AUTO_SLOW_OPTO = 2,
    COMPRESS_AUTO_PUNCH = 3,
    COMPRESS_16T = 4,
    COMPRESS_16_VU = 5,
};

// The channel dynamics compressor of input and mix channels: threshold, ratio, soft knee, attack, release,
// make-up gain, six detector types and a parallel (dry/wet) path.
//
// Parameters (method 0x1000 + n): 0 threshold, 1 soft knee, 2 ratio (high byte: index 0 to 40), 3 attack,
// 4 release, 5 gain range (read only), 6 make-up gain, 7 In, 8 type, 9 parallel wet gain, 10 parallel dry
// gain, 11 parallel. Status message: version 3, 31 bytes (versions 2 and 3 are read).
class cCompressor : public cProcessingBlock, public sCompressorParameters
{
public:
    static constexpr UWORD kNumberOfParameters = 12;
    static constexpr UWORD kFirstValidityWord = 12638;
    static constexpr UWORD kSecondValidityWord = 17506;
    static constexpr UBYTE kStatusVersion = 3;
    static constexpr UWORD kStatusLength = 31;
    static constexpr GAIN kMaximumGain = 4608;         // +18 dB
    static constexpr GAIN kMinimumGain16Types = -4608; // -18 dB in types 4 and 5

    cCompressor(const char* name, cCompressorDriver* driver, cBatteryBackedSRAMManager* sram);
    ~cCompressor() override;

    void LoadDefaults() override;
    // The compressor keeps its recall-block flags when its driver loads the defaults.
    void DriverLoadDefaults() override { LoadDefaults(); }

    // The lower end of the make-up gain for a type: -18 dB in types 4 and 5, else 0 dB.
    static GAIN MinimumGain(ULONG type);
    // The time coefficients (t the time of a code): one-pole 1 - exp(-(1/24000)/t), slope
    // ((ln 10)/16/48000)/t; both written as 0x7FFFFF at 1.0 or more.
    static SLONG OnePoleCoefficient(UWORD timeCode);
    static SLONG SlopeCoefficient(UWORD timeCode);

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;
    void UnknownParameterRequest(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

private:
    using tRow = sParameterRow<cCompressor>;
    static const tRow kParameterRows[];
    static const cParameterTable<cCompressor> kParameters;

    // A type message: the one-byte form comes from a screen and is followed up; the two-byte form (type, 1)
    // comes from a status set, which passes its own values on. False (logged) for an unknown type.
    bool TakeType(const cKivNetMessage& message);
    void SetRelease();
    void SetAutoAttackReleaseHoldAndDelay(bool recompute);
    void WriteThreshold();
    void WriteDryWet();
    void WriteRatio();
    // The release word a type uses (A+16 one-pole, A+17 slope) and its coefficient for a code.
    static bool UsesOnePoleRelease(ULONG type) { return type == 1 || type == 2; }
    static SLONG ReleaseCoefficient(ULONG type, UWORD timeCode);
    void WriteReleaseWord(SLONG coefficient);
    bool IsKnownType(ULONG type) const;
    void Restore();

    cCompressorDriver* mDriver;
    tStored<UBYTE> mIn;
    tStored<SWORD> mThreshold;
    tStored<UWORD> mReleaseCode;
    tStored<SLONG> mReleaseCoefficient;
    tStored<ULONG> mHeldWord;
    tStored<UWORD> mAttackCode;
    tStored<SLONG> mAttackCoefficient;
    tStored<UWORD> mRatio;
    tStored<SWORD> mGain;
    tStored<UBYTE> mSoftKnee;
    tStored<ULONG> mType;
    tStored<SWORD> mWetGain;
    tStored<SWORD> mDryGain;
    tStored<UBYTE> mParallel;
};

// The compressor's intermediate: mirrors the primary compressor and passes every change on to the secondary
// one; the gain range is answered from the type it last saw.
class cCompressorIntermediate : public cMirrorIntermediate
{
public:
    cCompressorIntermediate(const char* name, const char* primaryName, const char* secondaryName);
    ~cCompressorIntermediate() override;

private:
    static const tRow kParameterRows[];
    static const cParameterTable<cMirrorIntermediate> kParameters;
};

// The compressor's driver: owns the parameter object and writes its words: a block of 25 Y-memory words at A
// and the dry/wet pair at B.
class cCompressorDriver : public cProcessingDriver
{
public:
    cCompressorDriver(const char* name, cDSPM5637x* dsp, ULONG addressA, ULONG addressB,
                      cBatteryBackedSRAMManager* sram);

    cCompressor* GetCompressor() const { return mCompressor; }

    // Words relative to A.
    enum eWord : ULONG
    {
        W_CONSTANT_0 = 0,
        W_CONSTANT_3 = 3,
        W_TYPE_4 = 4,
        W_TYPE_5 = 5,
        W_THRESHOLD = 7,
        W_KNEE_8 = 8,
        W_KNEE_9 = 9,
        W_KNEE_10 = 10,
        W_RATIO = 11,
        W_TYPE_12 = 12,
        W_ATTACK = 15,
        W_ONE_POLE_RELEASE = 16,
        W_SLOPE_RELEASE = 17,
        W_TYPE_18 = 18,
        W_TYPE_19 = 19,
        W_MAKE_UP = 22,
        W_TYPE_23 = 23,
    };

    void WriteThreshold(GAIN threshold) const;
    void WriteSoftKnee(bool on) const;
    // False (nothing written) when the ratio index or the type has no table entry.
    bool WriteRatio(UWORD ratio, ULONG type) const;
    void WriteMakeUpGain(GAIN gain) const;
    void WriteDryWet(GAIN dry, GAIN wet) const;
    void WriteWord(eWord word, SLONG value) const;

private:
    ULONG mAddressA;
    ULONG mAddressB;
    cCompressor* mCompressor;
};

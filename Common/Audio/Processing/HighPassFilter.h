#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

class cHighPassFilterDriver;

// The whole high-pass filter as it travels (method 0x1000, 44 bytes): the ten coefficient words, stage 1
// then stage 2, each stage c4, c3, c2, c1, c0 (each the real coefficient x 2^23), then the frequency code,
// the slope type and the bypass flag.
struct sHighPassFilterSet
{
    static constexpr UWORD kLength = 44;
    static constexpr int kWords = 10;

    SLONG mWords[kWords] = {};
    UWORD mFrequency = 0;
    UBYTE mSlope = 0;
    UBYTE mBypass = 0;

    void Write(cKivNetMessage* message) const;
    void Read(const cKivNetMessage* message);
};

// The input-channel high-pass filter: two biquad stages giving four slopes (0: 12 dB/octave Butterworth,
// 1: 18 dB/octave Butterworth, 2: 24 dB/octave Butterworth, 3: 18 dB/octave Bessel). The parameter object
// stores the coefficients its intermediate designed and loads both stages through the coefficient mailbox.
// Status: version 2 (35 bytes); version 1 (the single-stage form) is read too.
class cHighPassFilter : public cProcessingBlock, public sHighPassFilterParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 45745;
    static constexpr UWORD kSecondValidityWord = 56506;
    static constexpr UWORD kDefaultFrequency = 21398; // 100 Hz
    // One flat stage (c4 to c0 of a gain-0 bell at 100 Hz, scale 2).
    static const SLONG kFlatStage[5];

    cHighPassFilter(const char* name, cHighPassFilterDriver* driver, cBatteryBackedSRAMManager* sram);
    ~cHighPassFilter() override;

    void LoadDefaults() override;
    sHighPassFilterSet GetFilterSet() const;

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cHighPassFilter>;
    static const tRow kParameterRows[];
    static const cParameterTable<cHighPassFilter> kParameters;

    void Store(const sHighPassFilterSet& filter);
    void LoadFilter() const;

    cHighPassFilterDriver* mDriver;
    tStoredArray<SLONG> mWords;
    tStored<UWORD> mFrequency;
    tStored<UBYTE> mSlope;
    tStored<UBYTE> mBypass;
};

// The high-pass filter's intermediate: turns user changes (bypass, frequency, slope) into a filter set for
// the parameter objects, and passes the primary's filter set on to the screens and the secondary.
class cHighPassFilterIntermediate : public cProcessingNetObject, public sHighPassFilterIntermediateParameters
{
public:
    cHighPassFilterIntermediate(const char* name, const char* primaryName, const char* secondaryName);
    ~cHighPassFilterIntermediate() override;

    // Designs both stages for the settings (flat bells with bypass set); false (logged) for a slope type above
    // 3 or a frequency the designers cannot take.
    static bool CalculateCoeffs(UWORD frequency, UBYTE slope, bool bypass, SLONG words[10]);

private:
    using tRow = sParameterRow<cHighPassFilterIntermediate>;
    static const tRow kParameterRows[];
    static const cParameterTable<cHighPassFilterIntermediate> kParameters;

    // The primary's filter set: its settings are told where they changed.
    bool FilterSetFromPrimary(const cKivNetMessage& message);
    // A user setting changed: the filter set designed from the settings goes to the parameter objects.
    void SendFilterSet();

    UWORD mFrequency = 0;
    UBYTE mSlope = 0;
    bool mBypass = true;
};

// The high-pass filter's driver: the coefficient mailbox M (X memory) and the channel's block base C.
class cHighPassFilterDriver : public cProcessingDriver
{
public:
    cHighPassFilterDriver(const char* name, cDSPM5637x* dsp, ULONG mailbox, ULONG blockBase,
                          cBatteryBackedSRAMManager* sram);

    cHighPassFilter* GetHighPassFilter() const { return mFilter; }

    // Loads both stages: for stage s, M+1 .. M+5 the stage's words (c4 first), then M+0 = C + 5s.
    void LoadFilter(const SLONG words[10]) const;

private:
    ULONG mMailbox;
    ULONG mBlockBase;
    cHighPassFilter* mFilter;
};

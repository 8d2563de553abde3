#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

class cDigitalAttenuatorDriver;

// The digital trim of input and mix channels and of the talkback paths: a gain, a polarity invert and a
// mute, written as one signed DSP gain word. It has no intermediate.
//
// Parameters (sDigitalAttenuatorParameters): 0x1000 gain, 0x1001 polarity invert (any non-zero byte is 1),
// 0x1002 mute. Status: version 2, 5 bytes (version 1 has no mute byte), taken whole.
class cDigitalAttenuator : public cProcessingBlock, public sDigitalAttenuatorParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 21554;
    static constexpr UWORD kSecondValidityWord = 4386;

    cDigitalAttenuator(const char* name, cDigitalAttenuatorDriver* driver, cBatteryBackedSRAMManager* sram);
    ~cDigitalAttenuator() override;

    void LoadDefaults() override;

    GAIN GetGain() const { return mGain; }
    bool IsInverted() const { return mPolarity != 0; }
    bool IsMuted() const { return mMute != 0; }
    // Writes the word for the stored settings: off when muted, else the gain with its polarity.
    void WriteStoredWord() const;

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cDigitalAttenuator>;
    static const tRow kParameterRows[];
    static const cParameterTable<cDigitalAttenuator> kParameters;

    // A gain or polarity change reaches the DSP only while not muted.
    void WriteUnlessMuted() const;

    cDigitalAttenuatorDriver* mDriver;
    tStored<SWORD> mGain;
    tStored<UBYTE> mPolarity;
    tStored<UBYTE> mMute;
};

// The attenuator's driver: one Y-memory gain word W and the channel's offset O (3082 for input channels and
// the talkback paths, 6164 for mix channels). The DSP receives the gain lowered by O + 3082.
class cDigitalAttenuatorDriver : public cProcessingDriver
{
public:
    static constexpr GAIN kInputOffset = 3082;
    static constexpr GAIN kMixOffset = 6164;

    cDigitalAttenuatorDriver(const char* name, cDSPM5637x* dsp, ULONG gainWord, cBatteryBackedSRAMManager* sram,
                             GAIN offset);

    cDigitalAttenuator* GetAttenuator() const { return mAttenuator; }

    // The word for a gain and polarity: 0 below O - 29685 (off included), else the coefficient of
    // g - O - 3082, negated for an inverted polarity.
    void WriteWord(GAIN gain, bool invert) const;
    // For mix channels, leaving the stored settings alone: a given gain without polarity, 0 dB without
    // polarity, and the stored settings again.
    void WriteGain(GAIN gain) const { WriteWord(gain, false); }
    void WriteUnity() const { WriteWord(0, false); }
    void WriteStored() const { mAttenuator->WriteStoredWord(); }

private:
    ULONG mGainWord;
    GAIN mOffset;
    cDigitalAttenuator* mAttenuator;
};

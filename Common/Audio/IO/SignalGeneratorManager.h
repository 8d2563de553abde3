#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"
#include "KivNet/Core/ValueConversions.h"

class cBatteryBackedSRAMManager;
class cSignalGeneratorDriver;

// "Signal Generator Manager": the settings of the test-signal generator, kept in battery-backed memory,
// and the DSP words computed from them. Nothing is periodic: DSP 11 is written when a setting changes.
//
// Parameters: 0x1000 signal type (one byte: 0 "Sine", 1 "White Noise", 2 "Pink Noise", 3 "Band Pass
// Noise"); 0x1001 frequency code (16 bits, f = 4 Hz x 2^(code / 4608)); 0x1002 level as a wire gain, whose
// value is the stored DSP level plus 7690 (30.04 dB), off sent as off; 0x1003 mute (one byte).
// Status (10, 11, 14), version 1, 7 bytes: version, type, frequency code, stored level (signed), mute.
class cSignalGeneratorManager : public cNetObject, public sSignalGeneratorParameters
{
public:
    enum eSignalType
    {
        SIGNAL_SINE = 0,
        SIGNAL_WHITE_NOISE = 1,
        SIGNAL_PINK_NOISE = 2,
        SIGNAL_BAND_PASS_NOISE = 3,
    };

    static constexpr UWORD kFirstValidityWord = 0xEFEF;
    static constexpr UWORD kSecondValidityWord = 0xAAAA;
    static constexpr ULONG kDefaultType = SIGNAL_SINE;
    static constexpr UWORD kDefaultFrequency = 31249; // 440 Hz
    static constexpr GAIN kDefaultLevel = -7680;     // -30 dB
    static constexpr SLONG kLevelOffset = 7690;      // stored level to reported gain
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStatusLength = 7;

    // Reads the region (defaults when either validity word is wrong) and writes the whole state.
    cSignalGeneratorManager(cBatteryBackedSRAMManager* sram, cSignalGeneratorDriver* driver);
    ~cSignalGeneratorManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // The level, then the words of the type: the oscillator (sine), a fixed filter (white and pink noise)
    // or the band-pass filter at the frequency; an unknown type logs "Unknown SignalType = %d".
    void OnSignalTypeChange();
    // The oscillator (sine) or the band-pass filter (band-pass noise) at the frequency.
    void OnFrequencyChange();
    // The level coefficient on the type's level word, the other level 0; nothing while muted.
    void UpdateLevel();
    // Both levels 0 while muted; otherwise the level update.
    void UpdateMute();

    ULONG GetSignalType() const { return mType.Get(); }
    UWORD GetFrequencyCode() const { return mFrequency.Get(); }
    GAIN GetStoredLevel() const { return mLevel.Get(); }
    bool IsMuted() const { return mMute.Get() != 0; }

    // The level parameter's wire value of a stored level (off stays off), and back.
    static UWORD ReportedLevel(GAIN stored) { return SWORDToUWORD(ReportedGain(stored)); }
    static GAIN ReportedGain(GAIN stored);
    static GAIN StoredLevel(UWORD wire);
    // The 10 band-pass filter words for a frequency in Hz (48 kHz, 1/Q = 0.22936).
    static void BandPassFilter(double hertz, SLONG words[10]);

private:
    // The settings: their messages, the answer to a new listener and the status fields walk this table (the
    // level's field is the stored level, the level's messages the gain reported).
    using tRow = sParameterRow<cSignalGeneratorManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cSignalGeneratorManager> kParameters;

    void SetTypeMessage(SLONG type);
    void SetFrequencyMessage(SLONG code);
    void SetLevelMessage(SLONG gain);
    void SetMuteMessage(SLONG mute);
    SLONG TypeValue() const { return static_cast<SLONG>(GetSignalType()); }
    SLONG LevelValue() const { return ReportedGain(GetStoredLevel()); }
    // A status record's settings, stored: they are applied and told once all are in.
    void RecallType(SLONG type) { mType = static_cast<ULONG>(type); }
    void RecallFrequency(SLONG code) { mFrequency = static_cast<UWORD>(code); }
    void RecallMute(SLONG mute) { mMute = static_cast<UBYTE>(mute); }
    void SetStatus(const cKivNetMessage* message);
    void WriteStatus();

    cSignalGeneratorDriver* mDriver;
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStored<ULONG> mType;
    tStored<UWORD> mFrequency;
    tStored<GAIN> mLevel;
    tStored<UBYTE> mMute;
};

#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"
#include "KivNet/Core/StatusMethods.h"

class cBatteryBackedSRAMManager;

// "AutoMicMixer": the automatic microphone mixer of the 48 input channels. For every input switched into it,
// it computes an automix gain from the activity and side-chain levels that the "Metering Sources" object sends
// once per action tick, and hands each changed gain to the "Input Mixer" as that channel's level offset.
//
// NOM mode: an input opens while it speaks (and for the hold time after), the open inputs share an attenuation
// of 3, 4.5 or 6 dB per doubling of their number, closed inputs sit at the off attenuation; chair inputs duck
// the others, one input may be solo, and with best mic only the loudest non-chair input can open. Gain sharing:
// each input's gain is its own side level (raised by its priority) minus the power sum of all of them.
//
// It also drives the side-chain block on DSPs 0-5 (input n on DSP n / 8, slot n mod 8): a side-chain gain per
// input, a shared high-pass / low-pass filter pair and the detector constants. The settings live in the audio
// core's battery-backed memory (20 regions in a fixed order) and travel in scenes as the status, which has no
// version byte: its length (211 or 357 bytes) tells the two layouts apart.
//
// Everything runs on the dispatch thread under the registry lock; the constructor runs while the engine is built.
class cAutoMicMixer : public cNetObject, public sAutoMicMixerParameters
{
public:
    static constexpr int kInputs = 48;
    static constexpr int kSideChainDSPs = 6;
    static constexpr int kSlotsPerDSP = 8;
    static constexpr UWORD kNumberOfParameters = 397;

    // Parameters: sAutoMicMixerParameters (P_ON_BASE, ...).

    // The Input Mixer's parameters it links to.
    static constexpr UWORD kInputMixerFader = 0x1600;
    static constexpr UWORD kInputMixerMute = 0x1690;
    static constexpr UWORD kInputMixerLevelOffset = 0x372A;
    // The level parameter of "Metering Sources": activity levels of inputs 1-48, then their side-chain levels.
    static constexpr UWORD kMeteringLevels = sMeteringSourcesParameters::kBlocks3And7;
    static constexpr UWORD kLevelsLength = 2 * 2 * kInputs;

    static constexpr UWORD kFirstValidityValue = 0x1731;
    static constexpr UWORD kSecondValidityValue = 0x156F;

    // Status layouts: the earlier one ends after the chair sensitivity, the full one adds bypass, follow fader,
    // mutes and fader levels.
    static constexpr UWORD kEarlierStatusLength = 211;
    static constexpr UWORD kStatusLength = 357;

    // Modes (the stored mode byte).
    static constexpr UBYTE kModePelmic = 0;
    static constexpr UBYTE kModeNOM = 1;

    static constexpr GAIN kLevelFloor = -24576; // -96 dB
    static constexpr UBYTE kChairHold = 25;
    static constexpr int kChairThresholds = 11;

    // Defaults of the battery-backed settings.
    static constexpr UWORD kDefaultHPF = 10699;       // 20 Hz
    static constexpr UWORD kDefaultLPF = 56622;       // 20 kHz
    static constexpr GAIN kDefaultOffAttenuation = -10240; // -40 dB
    static constexpr UWORD kDefaultHold = 75;         // 3 s of 40 ms ticks
    static constexpr GAIN kDefaultChairDuck = -2560;  // -10 dB
    static constexpr SWORD kDefaultChairSensitivity = 5;

    // The DSP program's symbols: the X-memory filter load block (given at construction), the filter slot
    // numbers, the detector blocks (seven Y words per slot) and the side-chain gains (one Y word per slot).
    static constexpr UWORD kEquateFilterSlots = 180;
    static constexpr UWORD kEquateFilterBlock = 206;
    static constexpr UWORD kEquateDetectors = 251;
    static constexpr UWORD kEquateSideChainGains = 252;

    // inputConfiguration (may be null: no stereo pairs) is the engine's own copy, read whenever an input is
    // switched on or a status is applied.
    cAutoMicMixer(ULONG filterBlockAddress, cBatteryBackedSRAMManager* sram,
                  const sInputConfigurationSettings* inputConfiguration = nullptr);
    ~cAutoMicMixer() override;

    cAutoMicMixer(const cAutoMicMixer&) = delete;
    cAutoMicMixer& operator=(const cAutoMicMixer&) = delete;

    // The status methods; every parameter message goes to the parameter table, which answers new listeners too
    // (but those of the fader copies, which are not answered).
    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // The stereo pairing of the inputs changed: inputs that became part of a pair leave the automixer, and
    // every gain is sent afresh.
    void UpdateForInputConfiguration();

    // Byte 10 of the engine's scene-safe and recall-filter records: a recall from a scene leaves the status.
    void SetSceneSafe(bool safe) { mRecallBlock.SetSceneSafe(safe); }
    void SetRecallFilter(bool filtered) { mRecallBlock.SetRecallFilter(filtered); }

    // Read access for the pages and the tests.
    bool IsInputOn(int n) const { return mOn.Get(n) != 0; }
    bool IsOpen(int n) const { return mInput[n].mOpen; }
    GAIN GetGain(int n) const { return mInput[n].mGain; }
    GAIN GetSentGain(int n) const { return mInput[n].mSent; }
    int GetSolo() const { return mSolo.Get(); }
    bool IsChair(int n) const { return mChair.Get(n) != 0; }
    UBYTE GetMode() const { return mMode.Get(); }
    bool IsBypassed() const { return mBypass.Get() != 0; }
    int GetOnCount() const { return mOnCount; }
    int GetLastInput() const { return mLastInput; }
    int GetLoudestInput() const { return mLoudest; }
    GAIN GetChairThreshold() const { return mChairThreshold; }
    UWORD GetHold() const { return mHold.Get(); }
    UBYTE GetNOMAttenuation() const { return mNOMAttenuation.Get(); }
    GAIN GetPriority(int n) const { return mPriority.Get(n); }
    UWORD GetHPF() const { return mHPF.Get(); }
    UWORD GetLPF() const { return mLPF.Get(); }
    // The ten side-chain filter words: high-pass a2, a1, b2, b1, b0, then low-pass the same.
    const SLONG* GetFilterWords() const { return mFilterWords; }

    // Chair thresholds by sensitivity index, in 1/256 dB.
    static GAIN ChairThreshold(int index);

private:
    struct sInput
    {
        UBYTE mHold = 0;
        bool mOpen = false;
        GAIN mActivity = 0;
        GAIN mSide = 0;
        GAIN mGain = 0;
        GAIN mSent = 0;
        // The Input Mixer told of its own value: the gain goes out again on the next pass.
        bool mUnsent = false;
    };

    // Construction and settings (AutoMicMixer.cpp).
    void TakeRegions();
    void LoadDefaults();
    void ResetRuntimeState();
    void LinkParameters();
    void SetChairSensitivity(int index);
    bool IsStereo(int n) const;
    void RemoveStereoInputs(bool flags[kInputs]) const;

    // Switching and flags (AutoMicMixerInputs.cpp). A solo or chair of an input outside the automixer is
    // refused (its row tells every listener the flag it keeps, off).
    void SetInputOn(bool on, int n);
    void SetSolo(bool solo, int n);
    void SetChair(bool chair, int n);
    void ApplyBypass();
    void ApplyOnFlags(const bool flags[kInputs]);

    // The parameter table (AutoMicMixerParameters.cpp): the status record's rows first, in the record's order,
    // then the parameters outside it.
    using tRow = sParameterRow<cAutoMicMixer>;
    static const tRow kParameterRows[];
    static const cParameterTable<cAutoMicMixer> kParameters;
    // A stored setting, or a run of them, as its message carries it: a received value is kept (then the hooks
    // run, or the run's setter takes it) and passed on; a status record's value is only kept.
    template <auto tValue, auto... tHooks>
    static constexpr tRow StoredValue(const sParameterDescriptor& parameter);
    template <auto tRun>
    static SLONG RunItem(const cAutoMicMixer& mixer, UWORD n);
    template <auto tRun>
    static void SetRunItem(cAutoMicMixer& mixer, UWORD n, SLONG value);
    template <auto tRun>
    static constexpr tRow StoredRun(const sParameterDescriptor& run, tRow::tSet set = &SetRunItem<tRun>,
                                    UBYTE flags = PARAMETER_PASSED_ON);
    // The messages' setters and the values told that the object does not keep as they stand.
    void OnMessage(UWORD n, SLONG on);
    void SoloMessage(UWORD n, SLONG solo);
    void ChairMessage(UWORD n, SLONG chair);
    void MuteMessage(UWORD n, SLONG mute);
    void FaderMessage(UWORD n, SLONG fader);
    void GainMessage(UWORD n, SLONG gain);
    SLONG SoloValue(UWORD n) const;
    SLONG GainValue(UWORD n) const;
    void UpdateSideChainGains();

    // Status (AutoMicMixerStatus.cpp).
    void SetStatus(const cKivNetMessage* message);
    void ReplyStatus(const cKivNetMessage* message);
    void InformAll();

    // The gains (AutoMicMixerGains.cpp).
    void ProcessLevels(const cKivNetMessage* message);
    void ChooseLoudest();
    void GainSharingCalc();
    void UpdateOpenMics(int& open, int& openChairs);
    void NOMCalc();
    void SendChangedGains();
    // One message of the object's own to every listener of the parameter.
    void SendGain(int n, GAIN gain);

    // The side-chain block on the DSPs (AutoMicMixerDSP.cpp).
    void UpdateSideChainGain(int n);
    void CalculateSideChainFilters();
    void WriteSideChainFilters();
    void WriteDetectorConstants();

    ULONG mFilterBlockAddress;
    const sInputConfigurationSettings* mInputConfiguration;
    cRecallBlock mRecallBlock;

    cRegionSource mRegions;
    cValidityWords mValidity;
    tStoredArray<UBYTE> mOn;
    tStored<SWORD> mSolo;
    tStored<UBYTE> mMode;
    tStored<UWORD> mHPF;
    tStored<UWORD> mLPF;
    tStored<GAIN> mOffAttenuation;
    tStored<UWORD> mHold;
    tStored<UBYTE> mNOMAttenuation;
    tStoredArray<GAIN> mPriority;
    tStoredArray<UBYTE> mChair;
    tStored<GAIN> mChairDuck;
    tStored<UWORD> mReserved;
    tStored<UBYTE> mBestMic;
    tStored<SWORD> mChairSensitivity;
    tStored<UBYTE> mBypass;
    tStored<UBYTE> mFollowFader;
    tStoredArray<UBYTE> mMute;
    tStoredArray<GAIN> mFader;

    SLONG mFilterWords[10] = {};
    sInput mInput[kInputs];
    int mOnCount = 0;
    int mOpenChairs = 0;
    int mLastInput = -1;
    int mLoudest = 0;
    bool mAlternate = false;
    GAIN mChairThreshold = 0;
};

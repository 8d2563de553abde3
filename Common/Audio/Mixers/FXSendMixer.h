#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Engine/BatteryBackedRecords.h"
#include "Common/Audio/Mixers/DCAMember.h"
#include "Common/Audio/Mixers/DCAState.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"
#include "KivNet/Core/ValueConversions.h"

class cBatteryBackedSRAMManager;
class cDCALevelsAndMutes;
class cDSPM5637x;
class cFXSendMixerDriver;
class cMixerMIDIListener;

// "FX Send Mixer %02d": the master section of two FX send buses (fader, mute, PAFL, DCA membership, wedge and
// IEM flags), turned into a send gain and a PAFL gain on the effects DSP 12 + u. Send j of mixer u is FX send
// 2u + j of the console, the number the MIDI manager and the scene-safe tables use.
//
// Parameters (j send 0-1, d DCA): 0x1000 + j fader; 0x1002 + j mute; 0x1004 + j PAFL; 0x1006 + 2d + j DCA
// membership; 0x1026 + j muted by a DCA (sent only); 0x1028 + j wedge flag; 0x102A + j IEM flag.
class cFXSendMixer : public cNetObject, public sFXSendMixerParameters, public cDCAMember
{
public:
    static constexpr UWORD kNumberOfParameters = 44;
    static constexpr UWORD kFirstValidityWord = 26404;
    static constexpr UWORD kSecondValidityWord = 29747;
    static constexpr UBYTE kStatusVersion = 2;
    static constexpr UWORD kStatusLength = 43;

    cFXSendMixer(const char* name, cFXSendMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                 cDCALevelsAndMutes* dcaLevelsAndMutes, UBYTE mixerIndex);
    ~cFXSendMixer() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    void SetMIDIManager(cMixerMIDIListener* manager) { mMIDIManager = manager; }
    UBYTE GetMixerIndex() const { return mMixerIndex; }

    // For incoming MIDI: as the parameter, then the parameter is informed; no MIDI notification. Numbers
    // out of range are logged and ignored.
    void SetFaderLevelAndInform(UBYTE send, UWORD wireGain);
    void SetMuteAndInform(UBYTE send, bool mute);
    void SetDCAAssignAndInform(UBYTE dca, UBYTE send, bool member);

    // For the DCA levels and mutes object and the monitor manager. The sends are on the mix side: they take the
    // output AFL option and put their PAFLs aside while an input-side PAFL is held.
    void SetDCALevel(UBYTE dca, GAIN level) override;
    void SetDCAMute(UBYTE dca, bool mute) override;
    void SetDCAPAFL(UBYTE dca, bool on) override;
    void SetPAFLDisabled(bool disabled);
    void SetAFL(bool afl);
    void ClearAllPAFL() override;
    void SuspendPAFL();
    void ResumePAFL();
    bool IsAnyPAFLActive() const;
    bool IsAnyChannelInDCA(UBYTE dca) const override;
    bool IsAnyInputSidePAFLActive() const override { return false; }
    bool IsAnyMixSidePAFLActive() const override { return IsAnyPAFLActive(); }
    void SetOutputAFL(bool afl) override { SetAFL(afl); }
    void InputPAFLHoldBegan() override { SuspendPAFL(); }
    void InputPAFLHoldEnded() override { ResumePAFL(); }

    // The gains handed to the driver for both words of a send.
    GAIN GetEffectiveLevel(UBYTE send) const;
    GAIN CalculateSendGain(UBYTE send) const;
    GAIN CalculatePAFLGain(UBYTE send) const;
    void RecalculateSendGain(UBYTE send);
    void RecalculatePAFLGain(UBYTE send);

    GAIN GetFader(UBYTE send) const { return mFaders[send].mCurrent; }
    bool GetMute(UBYTE send) const { return mMutes[send] != 0; }
    bool GetPAFL(UBYTE send) const { return mPAFLs[send] != 0; }
    bool IsDCAMember(UBYTE send, UBYTE dca) const { return mDCAMembers[send][dca] != 0; }
    bool IsDCAMuted(UBYTE send) const;

private:
    // The parameters: message decoding, the answer to a new listener and the status record (per send: fader,
    // mute, wedge flag, IEM flag, the 16 DCA memberships) all walk this table. An index is that of the method
    // in its run: send j of a per-send run, or 2d + j for DCA d.
    using tRow = sParameterRow<cFXSendMixer>;
    static const tRow kParameterRows[];
    static const cParameterTable<cFXSendMixer> kParameters;

    void SetFaderMessage(UWORD index, SLONG gain);
    void SetMuteMessage(UWORD index, SLONG value);
    void SetPAFLMessage(UWORD index, SLONG value);
    void SetDCAAssignMessage(UWORD index, SLONG value);
    void SetWedgeFlagMessage(UWORD index, SLONG value);
    void SetIEMFlagMessage(UWORD index, SLONG value);
    SLONG FaderValue(UWORD index) const { return mFaders[index].mCurrent; }
    SLONG MuteValue(UWORD index) const { return mMutes[index]; }
    SLONG PAFLValue(UWORD index) const { return mPAFLs[index]; }
    SLONG DCAAssignValue(UWORD index) const { return mDCAMembers[index % kSends][index / kSends]; }
    SLONG DCAMutedValue(UWORD index) const { return IsDCAMuted(static_cast<UBYTE>(index)) ? 1 : 0; }
    SLONG WedgeFlagValue(UWORD index) const { return mWedgeFlags[index]; }
    SLONG IEMFlagValue(UWORD index) const { return mIEMFlags[index]; }
    void RecallFader(UWORD index, SLONG gain);
    void RecallMute(UWORD index, SLONG value);
    void RecallWedgeFlag(UWORD index, SLONG value);
    void RecallIEMFlag(UWORD index, SLONG value);
    void RecallDCAAssign(UWORD index, SLONG value);
    // A flag of a recalled status: stored and told when it changed.
    void RecallFlag(cBatteryBackedRecords<UBYTE>& flags, UWORD base, UBYTE send, SLONG value);

    bool IsPAFLed(UBYTE send) const;
    void RecalculateBoth(UBYTE send);
    void SetPAFL(UBYTE send, bool on);
    void InformDCAMuted(UBYTE send);
    void GetStatus(const cKivNetMessage* request);
    void SetStatus(const cKivNetMessage* message, bool setStatus);
    void Commit();

    // The safes of the send whose status is being applied, and whether its fader moves in a ramp.
    struct sRecall
    {
        sFXSendSafeRecord mSafes;
        bool mDCASafes[kDCAs] = {};
        bool mRamp = false;
    };
    sRecall mRecall;

    cParameterMessages mParameters;
    cMixerMIDIListener* mMIDIManager = nullptr;
    UBYTE mMixerIndex;
    cFXSendMixerDriver* mDriver;
    cDCALevelsAndMutes* mDCALevelsAndMutes;
    cRegionSource mRegions;
    cValidityWords mValidity;
    cBatteryBackedRecords<sGainRamp> mFaders;
    cBatteryBackedRecords<UBYTE> mMutes;
    cBatteryBackedRecords<UBYTE> mPAFLs;
    cBatteryBackedRecords<UBYTE> mDCAMembers[kSends];
    cBatteryBackedRecords<UBYTE> mWedgeFlags;
    cBatteryBackedRecords<UBYTE> mIEMFlags;
    sDCAState mDCAState;
    bool mAFL = true;
    bool mSavedPAFLs[kSends] = {};
    bool mPAFLDisabled = false;
    cRampPace mRamps;
};

// The DSP side of FX send mixer u on DSP 12 + u: send j feeds the Y-memory words 2j and 2j + 1 of the send
// block (equate 155) and of the PAFL block (equate 158). A disabled send's words carry a fixed -36.1 dB.
// Only words that change are written.
class cFXSendMixerDriver : public cAudioDriver
{
public:
    static constexpr GAIN kDisabledGain = -9246;

    cFXSendMixerDriver(const char* name, cBatteryBackedSRAMManager* sram, cDCALevelsAndMutes* dcaLevelsAndMutes,
                       cDSPM5637x* dsp, UBYTE mixerIndex);
    ~cFXSendMixerDriver() override;

    // Unchanged: nothing. On: the send gain is worked out again; off: both send words take the fixed gain.
    // Then the PAFL gain is worked out again.
    void SetSendEnabled(UBYTE send, bool enabled);
    bool IsSendEnabled(UBYTE send) const { return send < cFXSendMixer::kSends && mEnabled[send]; }

    void WriteSendGain(UBYTE send, GAIN gain);
    void WritePAFLGain(UBYTE send, GAIN gain);

    cFXSendMixer* GetFXSendMixer() const;

private:
    void WriteWord(ULONG base, UBYTE word, ULONG value, ULONG* written, bool* known);

    cDSPM5637x* mDSP;
    ULONG mSendGainAddress;
    ULONG mPAFLGainAddress;
    bool mEnabled[cFXSendMixer::kSends] = {true, true};
    ULONG mSendWords[2 * cFXSendMixer::kSends] = {};
    bool mSendWordsKnown[2 * cFXSendMixer::kSends] = {};
    ULONG mPAFLWords[2 * cFXSendMixer::kSends] = {};
    bool mPAFLWordsKnown[2 * cFXSendMixer::kSends] = {};
};

#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/BatteryBackedRecords.h"
#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Mixers/DCAMember.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cBatteryBackedSRAMManager;
class cMixerMIDIListener;

// "DCA Levels and Mutes": the 16 DCAs (level, mute, PAFL, level lock), the console-wide PAFL options and the
// arbiter of the PAFL state. It holds no audio: every change is pushed into the mixers that have DCA members
// (the input mixer, four FX return mixers, four FX send mixers and the mix mixer), which register here as
// they are built and are called in that order; the input-PAFL hold goes to the mix mixer first, then the FX
// send mixers. It knows them, and the monitor mixer, only through the interfaces of DCAMember.h. It also
// serves the mixers the scene-safe and recall-filter views.
//
// Parameters (0x1000 + n): 0x1000 + d level (offset-binary), 0x1010 + d mute, 0x1020 + d PAFL, 0x1030 PAFL
// additive, 0x1031 PAFL state (input side active and three zero bytes, sent only), 0x1032 mix-side PAFL
// active (sent only), 0x1033 any PAFL active (sent only), 0x1034 clear all PAFLs, 0x1035 input AFL, 0x1036
// output AFL, 0x1037 + d level lock.
class cDCALevelsAndMutes : public cNetObject, public sDCALevelsAndMutesParameters
{
public:
    static constexpr int kDCAs = 16;
    static constexpr int kFXMixers = 4;
    static constexpr UWORD kFirstValidityWord = 6500;
    static constexpr UWORD kSecondValidityWord = 25616;
    static constexpr UBYTE kStatusVersion = 2;
    static constexpr UWORD kStatusLength = 65;
    // Version 1 has no level locks: three bytes a DCA.
    static constexpr UWORD kVersion1StatusLength = 49;

    explicit cDCALevelsAndMutes(cBatteryBackedSRAMManager* sram);
    ~cDCALevelsAndMutes() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // The mixers register as they are built and leave when they go; a missing one is skipped. An index out
    // of range is ignored.
    void RegisterInputMixer(cDCAMember* mixer) { mMembers[kInputSlot] = mixer; }
    void RegisterFXReturnMixer(UBYTE index, cDCAMember* mixer);
    void RegisterFXSendMixer(UBYTE index, cDCAMember* mixer);
    void RegisterMixMixer(cDCAMember* mixer) { mMembers[kMixSlot] = mixer; }
    void RegisterMonitorMixer(cPAFLMonitor* mixer) { mMonitorMixer = mixer; }
    void UnregisterMixer(const cDCAMember* mixer);
    void UnregisterMixer(const cPAFLMonitor* mixer);
    void SetMIDIManager(cMixerMIDIListener* manager) { mMIDIManager = manager; }
    // The scene-safe manager's flags and the recall-filter manager's flags (either may be null: no flag set).
    void SetSafeTables(const cMixerSafeTable* sceneSafes, const cMixerSafeTable* recallFilters);

    // Every DCA's level, mute and PAFL and the AFL options go to every registered mixer; then the PAFL state
    // is evaluated.
    void PushStateToMixers();
    // Works out which side has a PAFL, tells the listeners, the mix mixer (mains to PAFL) and the monitor.
    void EvaluatePAFLState();
    // A PAFL is about to be switched on: begins the input-PAFL hold for an input-side one and, outside
    // additive mode, clears every other PAFL first.
    void PAFLSelected(bool inputSide);
    void ClearAllPAFL();
    void EndInputPAFLHold() { mInputPAFLHeld = false; }
    // Whether the PAFL being heard is taken before the fader.
    bool IsPFLActive() const;
    // Passes the wedge and IEM flags of the channel being PAFLed to the monitor mixer.
    void SetMonitorFlags(bool wedge, bool iem);
    // For incoming MIDI; a DCA number above 15 is logged and ignored. Every listener hears the change.
    void SetLevelFromMIDI(UBYTE dca, UWORD wireGain);
    void SetMuteFromMIDI(UBYTE dca, bool mute);

    // The safe views: the scene safes alone, or (recall) the scene safes or the recall filter.
    sInputSafeRecord GetInputSafes(UBYTE channel, bool recall) const;
    sFXReturnSafeRecord GetFXReturnSafes(UBYTE returnChannel, bool recall) const;
    sFXSendSafeRecord GetFXSendSafes(UBYTE fxSend, bool recall) const;
    sMixSafeRecord GetMixSafes(UBYTE mixChannel, bool recall) const;
    sDCASafeRecord GetDCASafes(UBYTE dca, bool recall) const;
    // The assigns flag of every DCA in the same view.
    void GetDCAAssignSafes(bool recall, bool (&safes)[kDCAs]) const;

    GAIN GetLevel(UBYTE dca) const { return mLevels[dca].mCurrent; }
    bool GetMute(UBYTE dca) const { return mMutes[dca] != 0; }
    bool GetPAFL(UBYTE dca) const { return mPAFLs[dca] != 0; }
    bool IsLevelLocked(UBYTE dca) const { return mLevelLocks[dca] != 0; }
    bool IsPAFLAdditive() const { return mOptions[OPTION_PAFL_ADDITIVE] != 0; }
    bool IsInputAFL() const { return mOptions[OPTION_INPUT_AFL] != 0; }
    bool IsOutputAFL() const { return mOptions[OPTION_OUTPUT_AFL] != 0; }
    bool IsInputSidePAFLActive() const { return mInputSidePAFLActive; }
    bool IsMixSidePAFLActive() const { return mMixSidePAFLActive; }
    bool IsInputPAFLHeld() const { return mInputPAFLHeld; }

private:
    enum eOption
    {
        OPTION_PAFL_ADDITIVE = 0,
        OPTION_INPUT_AFL = 1,
        OPTION_OUTPUT_AFL = 2,
    };
    // The members by role, in the order they are called.
    static constexpr int kInputSlot = 0;
    static constexpr int kFirstFXReturnSlot = 1;
    static constexpr int kFirstFXSendSlot = kFirstFXReturnSlot + kFXMixers;
    static constexpr int kMixSlot = kFirstFXSendSlot + kFXMixers;
    static constexpr int kSlots = kMixSlot + 1;

    // call(member) for every registered member, in slot order.
    template <typename tCall>
    void ForEachMember(tCall call) const
    {
        for (cDCAMember* member : mMembers)
        {
            if (member)
            {
                call(*member);
            }
        }
    }
    // The members that take part in the input-PAFL hold, in its order: the mix mixer, then the FX send mixers.
    template <typename tCall>
    void ForEachHoldMember(tCall call) const
    {
        if (mMembers[kMixSlot])
        {
            call(*mMembers[kMixSlot]);
        }
        for (int slot = kFirstFXSendSlot; slot < kMixSlot; ++slot)
        {
            if (mMembers[slot])
            {
                call(*mMembers[slot]);
            }
        }
    }

    // The parameters: message decoding, the answer to a new listener and the status written (per DCA: mute,
    // level lock, level) walk this table; a received value is passed on. An index is the DCA's.
    using tRow = sParameterRow<cDCALevelsAndMutes>;
    static const tRow kParameterRows[];
    static const cParameterTable<cDCALevelsAndMutes> kParameters;

    // A received level; a locked DCA stays at 0 dB and everybody, the sender included, is shown 0 dB again.
    static bool TakeLevel(cDCALevelsAndMutes& dcas, UWORD dca, const cKivNetMessage& message);
    void MuteMessage(UWORD dca, SLONG mute);
    void PAFLMessage(UWORD dca, SLONG on);
    void LevelLockMessage(UWORD dca, SLONG locked);
    void ClearAllPAFLMessage(SLONG clear);
    void PAFLAdditiveMessage(SLONG on) { SetOption(OPTION_PAFL_ADDITIVE, on != 0); }
    void InputAFLMessage(SLONG on) { SetOption(OPTION_INPUT_AFL, on != 0); }
    void OutputAFLMessage(SLONG on) { SetOption(OPTION_OUTPUT_AFL, on != 0); }
    SLONG LevelValue(UWORD dca) const { return mLevels[dca].mCurrent; }
    SLONG MuteValue(UWORD dca) const { return mMutes[dca]; }
    SLONG PAFLValue(UWORD dca) const { return mPAFLs[dca]; }
    SLONG LevelLockValue(UWORD dca) const { return mLevelLocks[dca]; }
    SLONG AnyPAFLValue() const { return mInputSidePAFLActive || mMixSidePAFLActive; }
    static void WritePAFLState(const cDCALevelsAndMutes& dcas, UWORD index, cKivNetMessage& message);
    void SetOption(eOption option, bool value);
    void ApplyLevel(UBYTE dca, GAIN level);
    void ApplyMute(UBYTE dca, bool mute);
    void PropagateLevel(UBYTE dca);
    void PropagateMute(UBYTE dca);
    void PropagatePAFL(UBYTE dca);
    void UpdateMonitor();
    bool IsAnyInputSideMember(UBYTE dca) const;
    void GetStatus(const cKivNetMessage* request);
    void SetStatus(const cKivNetMessage* message, bool setStatus);
    void Commit();

    cParameterMessages mParameters;
    cRegionSource mRegions;
    cValidityWords mValidity;
    cBatteryBackedRecords<sGainRamp> mLevels;
    cBatteryBackedRecords<UBYTE> mMutes;
    cBatteryBackedRecords<UBYTE> mPAFLs;
    cBatteryBackedRecords<UBYTE> mLevelLocks;
    cBatteryBackedRecords<UBYTE> mOptions;

    cDCAMember* mMembers[kSlots] = {};
    cPAFLMonitor* mMonitorMixer = nullptr;
    const cMixerSafeTable* mSceneSafes = nullptr;
    const cMixerSafeTable* mRecallFilters = nullptr;
    cMixerMIDIListener* mMIDIManager = nullptr;
    bool mInputPAFLHeld = false;
    bool mInputSidePAFLActive = false;
    bool mMixSidePAFLActive = false;
    cRampPace mRamps;
};

#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Mixers/GangMixerCopies.h"
#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Mixers/DCAMember.h"
#include "Common/Audio/Mixers/MixerCore.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <cstddef>

class cBatteryBackedSRAMManager;
class cDCALevelsAndMutes;
class cMixMixerDriver;
class cMixerGangs;
class cMixerMIDIListener;
struct sChannelStatusTail;
struct sSendStatus;

// "Mix Mixer": the mixing after the buses, for the up to 20 mix channels of the mixer configuration (groups,
// auxes, mains, matrices by mix-channel number). For every mix channel it works out the output level
// (fader, DCAs, mute, balance), the group routing into the auxes and mains by main mix mode, the sends of
// groups, auxes and mains into the matrices, and the feed of the PAFL buses. From these come a 32 x 20
// matrix of gains (input b is the signal of the mix channel whose bus number is b), an output gain and two
// PAFL gains per mix channel, which its driver writes. Only changed matrix and PAFL gains are written.
//
// The records live in battery-backed memory; the matrix, the PAFL gains, the DCA state and the AFL options
// are rebuilt at every start. A stereo mix channel is two records, the first flagged left; a setting
// addressed to the left record applies to both.
//
// Parameters n (method 0x1000 + n; m mix channel, s source, d destination, k DCA or main index): 32m + b matrix
// gain; 640 + m fader; 660 + m phase (not applied); 680 + m mute; 700 + m main assign; 720 + m mono assign;
// 740 + m main pan; 760 / 1160 / 1560 / 1960 + 20s + d aux send on / pre / level / pan; 2360 / 2760 / 3160 /
// 3560 + 20s + d matrix send on / pre / level / pan; 3960 + m PAFL; 3980 + 20k + m DCA membership; 4300 + k and
// 4303 + k mains-to-PAFL gain left and right; 4306 + m muted by a DCA (sent only); 4326 + m wedge flag;
// 4346 + m IEM flag; 4366 / 4386 / 4406 / 4426 + d aux send on, matrix send on, aux send pre and matrix send
// pre of every source; 4446 + m balance. Its parameters are described in the address book and walked in one
// table: a message is applied, then passed on as it came; a new listener is told the value now.
class cMixMixer : public cNetObject, public cMixMixerGangCopies, public sMixMixerParameters, public cDCAMember
{
public:
    static constexpr UBYTE kMixChannels = 20;
    // The per-send parameter blocks hold one parameter for each source and destination: 20s + d.
    static constexpr UBYTE kPerSource = kMixChannels;
    static constexpr int kInputs = 32;
    static constexpr int kDCAs = 16;
    static constexpr int kMainsToPAFL = 3;
    static constexpr UWORD kFirstValidityWord = 32751;
    static constexpr UWORD kSecondValidityWord = 49086;
    static constexpr UBYTE kStatusVersion = 4;
    static constexpr UWORD kCentrePan = 37 * 256;
    static constexpr UBYTE kCentreBalance = 37;

    enum eMixChannelType : ULONG
    {
        MIX_MONO_GROUP = 0,
        MIX_STEREO_GROUP_LEFT = 1,
        MIX_STEREO_GROUP_RIGHT = 2,
        MIX_MONO_AUX = 3,
        MIX_STEREO_AUX_LEFT = 4,
        MIX_STEREO_AUX_RIGHT = 5,
        MIX_MONO_MATRIX = 9,
        MIX_STEREO_MATRIX_LEFT = 10,
        MIX_STEREO_MATRIX_RIGHT = 11,
        MIX_MAIN_LEFT = 12,
        MIX_MAIN_RIGHT = 13,
        MIX_MAIN_CENTRE = 14,
        MIX_MONO_MAIN = 15,
        MIX_MONO_SUM_MAIN = 16,
        MIX_UNUSED = 19,
    };

    // One mix channel as it is kept in battery-backed memory (780 bytes, native byte order). d is a
    // destination mix channel.
    struct sMixChannelAttributes
    {
        ULONG mType;
        UBYTE mIndex;
        UBYTE mLinked;
        UBYTE mLeft;
        UBYTE mAuxSendOn[kMixChannels];
        UBYTE mAuxSendPre[kMixChannels];
        UBYTE mPadding1;
        sGainRamp mAuxSendLevel[kMixChannels];
        // Left gain of the send to the stereo aux whose left record is d; right gain of the one whose right
        // record is d.
        GAIN mAuxSendPanGainLeft[kMixChannels];
        GAIN mAuxSendPanGainRight[kMixChannels];
        sGainRamp mAuxSendPan[kMixChannels];
        UBYTE mMatrixSendOn[kMixChannels];
        UBYTE mMatrixSendPre[kMixChannels];
        sGainRamp mMatrixSendLevel[kMixChannels];
        GAIN mMatrixSendPanGainLeft[kMixChannels];
        GAIN mMatrixSendPanGainRight[kMixChannels];
        sGainRamp mMatrixSendPan[kMixChannels];
        UBYTE mMainAssign;
        UBYTE mMonoAssign;
        UBYTE mMute;
        UBYTE mPhase;
        sGainRamp mFader;
        GAIN mMainGainLeft;
        GAIN mMainGainRight;
        GAIN mMainGainCentre;
        sGainRamp mMainPan;
        UBYTE mPAFL;
        UBYTE mWedgeFlag;
        UBYTE mIEMFlag;
        UBYTE mPadding2;
        GAIN mPAFLGainLeft;
        GAIN mPAFLGainRight;
        UBYTE mDCAMember[kDCAs];
        GAIN mBalanceGainLeft;
        GAIN mBalanceGainRight;
        UBYTE mBalance;
        UBYTE mPadding3;

        // The defaults; in L C R the main pan feeds the centre alone. Type, index and links are set up by the
        // mixer from the configuration; ramp steps are left as they are.
        void ResetForMainMixMode(UBYTE mode);
    };

    cMixMixer(cBatteryBackedSRAMManager* sram, cMixMixerDriver* driver,
              const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes,
              cMixerGangs* gangs);
    ~cMixMixer() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    void SetMIDIManager(cMixerMIDIListener* manager) { mMIDIManager = manager; }

    // For incoming MIDI: applied as the parameter would be (without gangs and without a MIDI notification)
    // and the parameter informed. Numbers out of range are logged and ignored.
    void SetMixFaderLevelAndInform(UBYTE mixChannel, UWORD wireGain);
    void SetMixMuteAndInform(UBYTE mixChannel, bool mute);
    void SetMixMainAssignAndInform(UBYTE mixChannel, bool assigned);
    void SetMixDCAAssignAndInform(UBYTE dca, UBYTE mixChannel, bool member);
    void SetAuxSendLevelAndInform(UBYTE source, UBYTE destination, UWORD wireGain);

    // For the DCA levels and mutes object.
    void SetDCALevel(UBYTE dca, GAIN level) override;
    void SetDCAMute(UBYTE dca, bool mute) override;
    void SetDCAPAFL(UBYTE dca, bool on) override;
    bool IsAnyMixChannelInDCA(UBYTE dca) const;
    bool IsAnyChannelInDCA(UBYTE dca) const override { return IsAnyMixChannelInDCA(dca); }
    // Groups (the input side) and auxes, mains and matrices (the mix side) with a PAFL of their own or of a DCA.
    bool IsAnyInputSidePAFLActive() const override;
    bool IsAnyMixSidePAFLActive() const override;
    // True while no PAFL is active anywhere: the mains feed the PAFL buses.
    void SetMainsToPAFL(bool on) override;
    // Input AFL for the groups, mix (output) AFL for the auxes, mains and matrices.
    void SetInputAFL(bool afl) override;
    void SetMixAFL(bool afl);
    void SetOutputAFL(bool afl) override { SetMixAFL(afl); }
    // While a group PAFL is held, the PAFLs of the auxes, mains and matrices are put aside.
    void InputPAFLHoldBegan() override;
    void InputPAFLHoldEnded() override;
    void ClearAllPAFL() override;

    // For the monitor manager.
    void SetPAFLDisabled(bool disabled);
    void SetMonitorTapGains(UBYTE mixChannel, GAIN left, GAIN right);

    // For the channel ganging when a gang is formed: one part of mix channel a's settings (of faders, levels
    // and pans the current values) set on mix channel b, b's parameters informed.
    void CopyFaderLevel(UBYTE from, UBYTE to) override;
    void CopyMute(UBYTE from, UBYTE to) override;
    void CopyMainPan(UBYTE from, UBYTE to) override;
    void CopyRouting(UBYTE from, UBYTE to) override;
    void CopyMainAssign(UBYTE from, UBYTE to);
    void CopyMonoAssign(UBYTE from, UBYTE to);
    void CopyAuxSendsOn(UBYTE from, UBYTE to);
    void CopyAuxSendsPre(UBYTE from, UBYTE to);
    void CopyAuxSendLevels(UBYTE from, UBYTE to);
    void CopyDCAAssigns(UBYTE from, UBYTE to);
    void CopyAuxSendPans(UBYTE from, UBYTE to) override;
    void CopyMatrixSends(UBYTE from, UBYTE to) override;
    void CopyMatrixSendPans(UBYTE from, UBYTE to) override;

    // Every record back to its defaults for the new configuration (the driver's slots set up again).
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration);

    // Setters of a mix channel (on the left record of a pair also the right one).
    void SetMixFaderLevel(UBYTE mixChannel, GAIN level);
    void SetMixMute(UBYTE mixChannel, bool mute);
    void SetMixDCAAssign(UBYTE dca, UBYTE mixChannel, bool member);
    void SetMixMainPan(UBYTE mixChannel, UWORD pan, bool immediate);
    void SetMixBalance(UBYTE mixChannel, UBYTE position);
    void SetMixPAFL(UBYTE mixChannel, bool on);
    // A group's sends to the auxes and any mix channel's sends to the matrices.
    void SetAuxSendOn(UBYTE source, UBYTE destination, bool on);
    void SetAuxSendPre(UBYTE source, UBYTE destination, bool pre);
    void SetAuxSendLevel(UBYTE source, UBYTE destination, GAIN level);
    void SetAuxSendPan(UBYTE source, UBYTE destination, UWORD pan, bool immediate);
    void SetMatrixSendOn(UBYTE source, UBYTE destination, bool on);
    void SetMatrixSendPre(UBYTE source, UBYTE destination, bool pre);
    void SetMatrixSendLevel(UBYTE source, UBYTE destination, GAIN level);
    void SetMatrixSendPan(UBYTE source, UBYTE destination, UWORD pan, bool immediate);

    void RecalculateMixChannel(UBYTE mixChannel);
    void UpdateOutputGain(UBYTE mixChannel);

    // The bus on which a mix channel's signal enters the matrix, and whether it is the left of a stereo pair;
    // false (logged) for a matrix or a record that feeds no matrix.
    bool GetMixBussNumberFromMixOutputNumberAndStereo(UBYTE mixChannel, UBYTE& bus, bool& stereo) const;

    GAIN GetEffectiveLevel(UBYTE mixChannel) const;
    const sMixChannelAttributes& GetMixChannel(UBYTE mixChannel) const { return mCore[mixChannel]; }
    GAIN GetMatrixGain(UBYTE input, UBYTE mixChannel) const { return mMatrix[input][mixChannel]; }
    GAIN GetPAFLGain(UBYTE mixChannel, UBYTE side) const { return mPAFLGains[mixChannel][side]; }
    bool IsMixChannelDCAMuted(UBYTE mixChannel) const;
    bool IsMixChannelPAFLed(UBYTE mixChannel) const;
    UBYTE GetFirstAuxRecord() const { return mFirstAuxRecord; }
    UBYTE GetFirstMainRecord() const { return mFirstMainRecord; }
    UBYTE GetFirstMatrixRecord() const { return mFirstMatrixRecord; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mConfiguration; }

private:
    enum eSide : UBYTE
    {
        SIDE_LEFT = 0,
        SIDE_RIGHT = 1,
    };
    struct sStatusSafes;
    struct sStatusRecord;
    // The fields and parameters of one kind of send, to the auxes or to the matrices.
    struct sSendFields
    {
        UBYTE (sMixChannelAttributes::*mOn)[kMixChannels];
        UBYTE (sMixChannelAttributes::*mPre)[kMixChannels];
        sGainRamp (sMixChannelAttributes::*mLevel)[kMixChannels];
        sGainRamp (sMixChannelAttributes::*mPan)[kMixChannels];
        UWORD mOnParameter;
        UWORD mPreParameter;
        UWORD mLevelParameter;
        UWORD mPanParameter;
        // The type of the left record of a stereo destination.
        ULONG mStereoDestination;
        bool mAux;
    };
    static const sSendFields kAuxSends;
    static const sSendFields kMatrixSends;

    // Records and pairs.
    bool IsMixChannel(UBYTE mixChannel) const;
    bool IsLinkedLeft(UBYTE mixChannel) const { return mCore.IsLinkedLeft(mixChannel); }
    bool IsLinkedRight(UBYTE mixChannel) const { return mCore.IsLinkedRight(mixChannel); }
    bool IsGroup(UBYTE mixChannel) const;
    bool IsMainRecord(UBYTE mixChannel) const;
    sMixChannelAttributes& Edit(UBYTE mixChannel) { return mCore.Edit(mixChannel); }
    template <typename tChange>
    void ForPair(UBYTE mixChannel, tChange change)
    {
        mCore.ForPair(mixChannel, change);
    }
    ULONG TypeOf(UBYTE mixChannel) const { return mCore[mixChannel].mType; }

    // Configuration.
    void SetupMixChannelTypes();
    UBYTE SetupMainsAttribs(UBYTE firstMainRecord);

    // Gains.
    GAIN CalculateMixGain(UBYTE source, UBYTE destination, GAIN level) const;
    void SetMatrixGain(UBYTE input, UBYTE mixChannel, GAIN gain);
    void WriteMatrixGain(UBYTE input, UBYTE mixChannel, GAIN gain);
    void FeedGroupDestinations(UBYTE source, GAIN level);
    void RecalculateGroupSendPair(UBYTE source, UBYTE destination, bool linked, bool stereoDestination);
    void RecalculateMatrixSendPair(UBYTE source, UBYTE bus, UBYTE destination, bool stereoSource,
                                   bool stereoDestination);
    void RecalculateMatrixSends(UBYTE source, UBYTE destination);
    // Changes a send at the destination (and its right record for a stereo destination) on the source and,
    // for a stereo source, its right record; then works out the entries it touches.
    template <typename tChange>
    void ChangeAuxSend(UBYTE source, UBYTE destination, tChange change);
    template <typename tChange>
    void ChangeMatrixSend(UBYTE source, UBYTE destination, tChange change);
    // Copies one kind of aux send flag of every destination from one mix channel to another and informs it.
    void CopyAuxSendFlags(UBYTE from, UBYTE to, UBYTE (sMixChannelAttributes::*flags)[kMixChannels],
                          UWORD firstParameter, void (cMixMixer::*set)(UBYTE, UBYTE, bool));
    void UpdateAuxSendPanGains(UBYTE source, UBYTE destination, bool linked);
    void ComputeAuxSendPanGains(UBYTE source, UBYTE destination, bool linked);
    void UpdateMatrixSendPanGains(UBYTE source, UBYTE destination);
    void ComputeMatrixSendPanGains(UBYTE source, UBYTE destination, bool stereoSource);
    void SetImageControlGains(UBYTE mixChannel, bool linked);
    GAIN CalculatePAFLGain(UBYTE mixChannel, eSide side) const;
    void SetPAFLGain(UBYTE mixChannel, eSide side, GAIN gain);
    void RecalculatePAFLGains(UBYTE mixChannel);
    void RecalculateAllPAFLGains();
    bool IsStereoSource(UBYTE mixChannel) const;
    // A stereo source whose right record is in range: its matrix sends go out from both records.
    bool IsStereoSourcePair(UBYTE mixChannel) const
    {
        return IsStereoSource(mixChannel) && mixChannel + 1 < kMixChannels;
    }
    // The left record of a stereo pair of that left type, its right record in range.
    bool IsStereoLeftOf(UBYTE mixChannel, ULONG leftType) const
    {
        return TypeOf(mixChannel) == leftType && mixChannel + 1 < kMixChannels;
    }
    // Applies a change to the source and, for a stereo source pair, to its right record.
    template <typename tChange>
    void ForStereoSource(UBYTE source, tChange change)
    {
        change(Edit(source));
        if (IsStereoSourcePair(source))
        {
            change(Edit(static_cast<UBYTE>(source + 1)));
        }
    }
    bool StepRamps(UBYTE mixChannel);

    // Messages. Index i of a row's run is parameter first + i; a message's byte or word is taken as it came and
    // the value now told in the row's form (a gain as the GAIN).
    using tRow = sParameterRow<cMixMixer>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMixMixer> kParameters;
    // The descriptor of the run a parameter number falls in; null past the last.
    static const sParameterDescriptor* Block(UWORD parameter);
    template <UWORD tFirst>
    static bool TakeMessage(cMixMixer& mixer, UWORD index, const cKivNetMessage& message);
    template <UWORD tFirst>
    static SLONG ValueOf(const cMixMixer& mixer, UWORD index);
    template <UWORD tFirst>
    static SLONG GainOf(const cMixMixer& mixer, UWORD index);
    template <UWORD tFirst>
    static bool TakeForEverySource(cMixMixer& mixer, UWORD destination, const cKivNetMessage& message);
    static bool TakePhase(cMixMixer& mixer, UWORD index, const cKivNetMessage& message);
    // The row of a run: a received message applied, then passed on as it came; a new listener told the value now.
    template <UWORD tFirst>
    static constexpr tRow Row(const sParameterDescriptor& parameter)
    {
        return tRow::Of(parameter, PARAMETER_PASSED_ON, nullptr,
                        parameter.mForm == eParameterForm::GAIN ? &GainOf<tFirst> : &ValueOf<tFirst>)
            .Taking(&TakeMessage<tFirst>);
    }
    // A value taken and passed on, never told.
    template <UWORD tFirst>
    static constexpr tRow TakenRow(const sParameterDescriptor& parameter)
    {
        return tRow::Of(parameter, PARAMETER_PASSED_ON, nullptr).Taking(&TakeMessage<tFirst>);
    }
    // Applies a parameter with its gang and MIDI notification; false when it was refused.
    bool TakeParameter(UWORD parameter, UWORD value);
    bool ApplyParameter(UWORD parameter, UBYTE target, UWORD value);
    void PropagateToGang(UWORD parameter, UBYTE mixChannel, UWORD value);
    void NotifyMIDI(UWORD parameter, UWORD value);
    void ApplyAllSources(UWORD parameter, UBYTE received);
    // The value a new listener of a parameter is told: the block's first parameter, the offset in the block and
    // whether the block runs over source and destination.
    UWORD ParameterValue(UWORD first, UWORD offset, bool send) const;
    void InformAll();
    void InformMixDCAMuted(UBYTE mixChannel);
    void InformParameter(UWORD parameter, UBYTE value) { mParameters.InformUBYTE(Method(parameter), value); }
    void InformParameterWord(UWORD parameter, UWORD value) { mParameters.InformUWORD(Method(parameter), value); }
    void Commit() { mCore.Commit(); }

    // Status. Which entries the record holds, in what order and with which send blocks follows the mixer
    // configuration's counts of groups, auxes, matrices and mains: its layout (sStatusRecord, MixMixerStatus.cpp)
    // says where the bytes are, the hooks apply an entry's values through the two below, which the safes filter.
    void GetStatus(const cKivNetMessage* request);
    void SetStatus(const cKivNetMessage* message, bool setStatus);
    void ApplySendStatus(UBYTE source, UBYTE destination, const sSendFields& fields, const sSendStatus& send,
                         const sStatusSafes& safes);
    void ApplyMixStatusTail(UBYTE mixChannel, const sChannelStatusTail& tail, const sStatusSafes& safes);

    cParameterMessages mParameters;
    cMixMixerDriver* mDriver;
    sMixerConfigurationSettings mConfiguration;
    GAIN mMatrix[kInputs][kMixChannels];
    cMixerCore<sMixChannelAttributes> mCore;
    UBYTE mFirstAuxRecord = 0;
    UBYTE mFirstMatrixRecord = 0;
    GAIN mPAFLGains[kMixChannels][2];
    bool mMixAFL = true;
    bool mInputAFL = true;
    UBYTE mFirstMainRecord = 0;
    cDCALevelsAndMutes* mDCALevelsAndMutes;
    bool mMainsToPAFL = false;
    GAIN mMainsToPAFLGains[kMainsToPAFL][2];
    bool mSavedOutputPAFLs[kMixChannels] = {};
    // The counts of the last status applied: MG, SG, MA, SA, MM, SM and the main entries.
    UBYTE mStatusCounts[7] = {};
    cMixerMIDIListener* mMIDIManager = nullptr;
    cMixerGangs* mGangs;
};

static_assert(sizeof(cMixMixer::sMixChannelAttributes) == 780, "the mix-channel record is part of the memory image");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mAuxSendLevel) == 48, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mAuxSendPan) == 248, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mMatrixSendOn) == 368, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mMatrixSendPan) == 608, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mMainAssign) == 728, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mFader) == 732, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mMainPan) == 744, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mPAFLGainLeft) == 754, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mDCAMember) == 758, "mix-channel record layout");
static_assert(offsetof(cMixMixer::sMixChannelAttributes, mBalance) == 778, "mix-channel record layout");

#pragma once

#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Mixers/DCAMember.h"
#include "Common/Audio/Mixers/MixerCore.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <cstddef>
#include <vector>

class cBatteryBackedSRAMManager;
class cDCALevelsAndMutes;
class cMixerDriver;
class cMixerMIDIListener;
struct sChannelStatusTail;
struct sSendStatus;

// Base of the channel mixers (the input mixer and the FX return mixers). For each of its channels it holds
// everything that decides how the channel reaches the 32 buses of the engine (buses 0-29 the mix buses of
// the mixer configuration in bus order, 30 and 31 the PAFL buses): assignments, sends with level, pre/post
// and pan, fader, mute, main pan, PAFL, DCA membership and stereo linking. From these it computes one gain
// per channel and bus, the send-gain matrix, and hands every changed gain to its driver. The matrix takes
// the channel before its fader, so the fader, the DCA levels and the mutes are folded into the gains.
//
// The channel records live in battery-backed memory; the matrix, the DCA state and the bus codes are
// rebuilt at every start. Stereo pairs are two consecutive channels, the first flagged left; a setting
// addressed to the left channel applies to both. Everything runs on the dispatch thread.
class cMixer : public cNetObject, public cDCAMember
{
public:
    static constexpr int kBuses = 32;
    static constexpr int kSendBuses = 30;
    static constexpr UBYTE kPAFLLeftBus = 30;
    static constexpr UBYTE kPAFLRightBus = 31;
    static constexpr int kDCAs = 16;
    static constexpr UWORD kFirstValidityWord = 49084;
    static constexpr UWORD kSecondValidityWord = 49328;
    static constexpr UBYTE kStatusVersion = 2;
    // Pans are held as position x 256; the centre, position 37.
    static constexpr UWORD kCentrePan = 37 * 256;

    // What a bus is.
    enum eBusAttribute : ULONG
    {
        BUS_MONO_GROUP = 0,
        BUS_STEREO_GROUP_LEFT = 1,
        BUS_STEREO_GROUP_RIGHT = 2,
        BUS_MONO_SEND = 3,
        BUS_STEREO_SEND_LEFT = 4,
        BUS_STEREO_SEND_RIGHT = 5,
        BUS_MAIN_LEFT = 9,
        BUS_MAIN_RIGHT = 10,
        BUS_MAIN_CENTRE = 11,
        BUS_MONO_MAIN = 12,
        BUS_MONO_SUM_MAIN = 13,
        BUS_PAFL_LEFT = 14,
        BUS_PAFL_RIGHT = 15,
        BUS_UNUSED = 16,
    };

    // One channel as it is kept in battery-backed memory (624 bytes, native byte order). Flags are bytes.
    struct sInputAttributes
    {
        UBYTE mLinked;
        UBYTE mLeft;
        UBYTE mBussAssign[kSendBuses];
        UBYTE mSendOn[kSendBuses];
        UBYTE mSendPre[kSendBuses];
        sGainRamp mSendLevel[kSendBuses];
        // Left gain of the stereo send whose left bus is b; right gain of the one whose right bus is b.
        GAIN mSendPanGainLeft[kSendBuses];
        GAIN mSendPanGainRight[kSendBuses];
        // Pan of the stereo send whose left bus is b.
        sGainRamp mSendPan[kSendBuses];
        UBYTE mMainAssign;
        UBYTE mMonoAssign;
        UBYTE mMute;
        UBYTE mPadding1;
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
        GAIN mStereoGroupGainLeft;
        GAIN mStereoGroupGainRight;
        UBYTE mDCAMember[kDCAs];
        GAIN mLevelOffset;

        void Reset();
        // Reset, then: L C R feeds the centre alone; None leaves the mains unassigned.
        void ResetForMainMixMode(UBYTE mode);
        // The settings a linked pair starts from: main, stereo group and send pan gains at 0 dB, no centre.
        void SetLinkedGains();
    };

    // The first method of each block of parameters; a block that a mixer lacks is 0. Per-bus blocks hold 30
    // parameters a channel (base + 30 x channel + bus), the DCA block 16 (base + 16 x channel + DCA), the
    // all-channel commands one a bus, the others one a channel.
    struct sParameterBases
    {
        UWORD mFader;
        UWORD mMainAssign;
        UWORD mMonoAssign;
        UWORD mMute;
        UWORD mMainPan;
        UWORD mPAFL;
        UWORD mBussAssign;
        UWORD mSendOn;
        UWORD mSendPre;
        UWORD mSendLevel;
        UWORD mSendPan;
        UWORD mDCAAssign;
        UWORD mDCAMuted;
        UWORD mWedgeFlag;
        UWORD mIEMFlag;
        UWORD mAllBussAssign;
        UWORD mAllSendOn;
        UWORD mAllSendPre;
        UWORD mLevelOffset;
    };

    cMixer(const char* name, UWORD numberOfParameters, const sParameterBases& bases, cBatteryBackedSRAMManager* sram,
           UBYTE numberOfChannels, cMixerDriver* driver, const sMixerConfigurationSettings& configuration,
           cDCALevelsAndMutes* dcaLevelsAndMutes);
    ~cMixer() override;

    // Methods 10, 11 and 14; the parameters are taken, passed on and answered by the subclass's table.
    void EntrypointMessage(cKivNetMessage* message) override;
    // The ramps of a status set or recall, advanced on every fourth tick.
    void ActionTick() override;

    void SetMIDIManager(cMixerMIDIListener* manager) { mMIDIManager = manager; }

    // For incoming MIDI: a channel of a linked pair is replaced by its left channel (not for DCA membership);
    // the setting is applied and its parameter informed, without gangs and without a MIDI notification.
    // Numbers out of range are logged and ignored.
    void SetFaderLevelAndInform(UBYTE channel, UWORD wireGain);
    void SetMuteAndInform(UBYTE channel, bool mute);
    void SetMainAssignAndInform(UBYTE channel, bool assigned);
    void SetSendLevelAndInform(UBYTE channel, UBYTE bus, UWORD wireGain);
    void SetDCAAssignAndInform(UBYTE dca, UBYTE channel, bool member);

    // Setters. A setting addressed to the left channel of a linked pair applies to the right one too.
    // A channel, bus or DCA out of range is logged and ignored.
    void SetFaderLevel(UBYTE channel, GAIN level);
    void SetMute(UBYTE channel, bool mute);
    void SetMainAssign(UBYTE channel, bool assigned);
    void SetMonoAssign(UBYTE channel, bool assigned);
    void SetLevelOffset(UBYTE channel, GAIN offset);
    void SetWedgeFlag(UBYTE channel, bool flag);
    void SetIEMFlag(UBYTE channel, bool flag);
    // Pan as position x 256; without immediate the pan ramps and the caller sets the ramp going.
    void SetMainPan(UBYTE channel, UWORD pan, bool immediate);
    void SetBussAssign(UBYTE channel, UBYTE bus, bool assigned);
    void SetSendOn(UBYTE channel, UBYTE bus, bool on);
    void SetSendPreFader(UBYTE channel, UBYTE bus, bool pre);
    void SetSendLevel(UBYTE channel, UBYTE bus, GAIN level);
    void SetSendPan(UBYTE channel, UBYTE bus, UWORD pan, bool immediate);
    void SetPAFL(UBYTE channel, bool on);
    void SetPAFLDisabled(bool disabled);
    void SetDCAAssign(UBYTE dca, UBYTE channel, bool member);
    void SetMonitorTapGains(UBYTE channel, GAIN left, GAIN right);
    // Every channel back to its defaults for the new configuration; all gains written and informed as off.
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration);
    // Every gain computed again and written where it is not off.
    void RecalculateAllSendGains();

    bool GetMute(UBYTE channel) const;
    GAIN GetEffectiveLevel(UBYTE channel) const;
    bool IsChannelMuted(UBYTE channel) const;
    bool IsChannelDCAMuted(UBYTE channel) const;
    bool IsChannelPAFLed(UBYTE channel) const;
    bool IsAnyPAFLActive() const;

    // For the DCA levels and mutes object: the DCAs, the input AFL option and the PAFLs of the channels, which
    // are all on the input side.
    void SetDCALevel(UBYTE dca, GAIN level) override;
    void SetDCAMute(UBYTE dca, bool mute) override;
    void SetDCAPAFL(UBYTE dca, bool on) override;
    void ClearAllPAFL() override;
    bool IsAnyChannelInDCA(UBYTE dca) const override;
    bool IsAnyInputSidePAFLActive() const override { return IsAnyPAFLActive(); }
    bool IsAnyMixSidePAFLActive() const override { return false; }
    void SetInputAFL(bool afl) override;

    UBYTE GetNumberOfChannels() const { return mNumberOfChannels; }
    const sInputAttributes& GetChannel(UBYTE channel) const { return mCore[channel]; }
    // The last gain handed to the driver.
    GAIN GetSendGain(UBYTE channel, UBYTE bus) const { return mSendGains[bus][channel]; }
    ULONG GetBusAttribute(UBYTE bus) const { return mBusAttributes[bus]; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mConfiguration; }
    bool IsPAFLDisabled() const { return mCore.IsPAFLDisabled(); }

protected:
    // The kinds of parameter a channel mixer has.
    enum eParameterKind
    {
        PARAM_NONE,
        PARAM_SEND_GAIN,
        PARAM_FADER,
        PARAM_MAIN_ASSIGN,
        PARAM_MONO_ASSIGN,
        PARAM_MUTE,
        PARAM_MAIN_PAN,
        PARAM_PAFL,
        PARAM_BUSS_ASSIGN,
        PARAM_SEND_ON,
        PARAM_SEND_PRE,
        PARAM_SEND_LEVEL,
        PARAM_SEND_PAN,
        PARAM_DCA_ASSIGN,
        PARAM_DCA_MUTED,
        PARAM_WEDGE_FLAG,
        PARAM_IEM_FLAG,
        PARAM_ALL_BUSS_ASSIGN,
        PARAM_ALL_SEND_ON,
        PARAM_ALL_SEND_PRE,
        PARAM_LEVEL_OFFSET,
    };
    // A parameter method taken apart: its kind, its channel and its bus or DCA.
    struct sParameterAddress
    {
        eParameterKind mKind = PARAM_NONE;
        UBYTE mChannel = 0;
        UBYTE mIndex = 0;
    };

    virtual void ApplyStereoLinks() = 0;
    virtual void InformAll() = 0;
    // Fader, mute, pan, routing and DCA-assignment flags of a channel: the scene safes for a status set, the
    // scene safes or the recall filter for a recall.
    virtual sChannelSafes GetChannelSafes(UBYTE channel) const = 0;
    virtual sChannelSafes GetChannelRecallSafes(UBYTE channel) const = 0;
    // Runs after a parameter message was applied, before it is passed on (gangs, MIDI notifications); the value
    // is the message's byte or word as it came.
    virtual void ParameterApplied(const sParameterAddress& address, UWORD value);

    // Informs the listeners of one parameter with its current value (the fader and the send levels: the value
    // now, not their targets), or with the value given.
    void Inform(eParameterKind kind, UBYTE channel, UBYTE index = 0);
    void Inform(eParameterKind kind, UBYTE channel, UBYTE index, UWORD value);
    void InformDCAMuted(UBYTE channel, bool muted) { Inform(PARAM_DCA_MUTED, channel, 0, muted ? 1 : 0); }
    // Parameter 0x1000 + 32 x channel + bus, the gain in wire form. Every gain a fader move changes is told
    // here, so it is written out rather than looked up.
    void InformSendGain(UBYTE channel, UBYTE bus);
    // The targets of the fader and of a send level.
    void InformFaderLevel(UBYTE channel);
    void InformSendLevel(UBYTE channel, UBYTE bus);

    // The rows of a subclass's table (tMixer its class). Index i of a run of tWidth methods a channel is channel
    // i / tWidth, bus or DCA i % tWidth; a message's byte or word is taken as it came (ReceiveValue) and, by
    // default, passed on as it came; a new listener is told the value now in the row's form (a gain as the GAIN).
    template <class tMixer, eParameterKind tKind, UWORD tWidth>
    static constexpr sParameterRow<tMixer> Row(const sParameterDescriptor& parameter,
                                               UBYTE flags = PARAMETER_PASSED_ON)
    {
        return sParameterRow<tMixer>::Of(parameter, flags, nullptr, GetterOf<tMixer, tKind, tWidth>(parameter))
            .Taking(&TakeMessage<tMixer, tKind, tWidth>);
    }
    // A value the mixer only tells.
    template <class tMixer, eParameterKind tKind, UWORD tWidth>
    static constexpr sParameterRow<tMixer> ToldRow(const sParameterDescriptor& parameter)
    {
        return sParameterRow<tMixer>::Of(parameter, 0, nullptr, GetterOf<tMixer, tKind, tWidth>(parameter));
    }
    // An all-channel command of bus i, the byte as it came, passed on; a value taken and never told.
    template <class tMixer, eParameterKind tKind>
    static constexpr sParameterRow<tMixer> CommandRow(const sParameterDescriptor& parameter)
    {
        return sParameterRow<tMixer>::Bytes(parameter, PARAMETER_PASSED_ON, &TakeForEveryChannel<tMixer, tKind>);
    }
    template <class tMixer, eParameterKind tKind>
    static constexpr sParameterRow<tMixer> TakenRow(const sParameterDescriptor& parameter)
    {
        return sParameterRow<tMixer>::Bytes(parameter, PARAMETER_PASSED_ON, &TakeMessage<tMixer, tKind, 1>);
    }

    UWORD EncodeParameter(const sParameterAddress& address) const;
    // Bytes of the value a parameter kind carries.
    static UWORD ValueSize(eParameterKind kind);
    // The value of a parameter as a new listener is told it.
    UWORD ParameterValue(const sParameterAddress& address) const;
    // Runs the setter of one parameter for the address's channel with a message's byte or word as it came.
    void ApplyParameterValue(const sParameterAddress& address, UWORD value);
    // The setter, then what runs after it (ParameterApplied).
    void ReceiveValue(const sParameterAddress& address, UWORD value);
    // An all-channel command: every channel whose value for the bus differs takes the received value and
    // its own parameter is informed with the received byte.
    void ApplyAllChannelCommand(const sParameterAddress& address, UBYTE received);
    void GetStatus(const cKivNetMessage* request);
    // Applies a status message; returns the offset after the data read, 0 when it was refused.
    UWORD SetStatus(const cKivNetMessage* message, bool setStatus);

    // The takers and getters of the rows.
    template <class tMixer, eParameterKind tKind, UWORD tWidth>
    static constexpr typename sParameterRow<tMixer>::tGet GetterOf(const sParameterDescriptor& parameter)
    {
        return parameter.mForm == eParameterForm::GAIN ? &GainOf<tMixer, tKind, tWidth>
                                                       : &ValueOf<tMixer, tKind, tWidth>;
    }
    template <class tMixer, eParameterKind tKind, UWORD tWidth>
    static bool TakeMessage(tMixer& mixer, UWORD index, const cKivNetMessage& message)
    {
        const UWORD value = ValueSize(tKind) == 2 ? message.GetUWORD(0) : message.GetUBYTE(0);
        mixer.ReceiveValue(Address<tKind, tWidth>(index), value);
        return true;
    }
    template <class tMixer, eParameterKind tKind, UWORD tWidth>
    static SLONG ValueOf(const tMixer& mixer, UWORD index)
    {
        return mixer.ParameterValue(Address<tKind, tWidth>(index));
    }
    template <class tMixer, eParameterKind tKind, UWORD tWidth>
    static SLONG GainOf(const tMixer& mixer, UWORD index)
    {
        return UWORDToSWORD(mixer.ParameterValue(Address<tKind, tWidth>(index)));
    }
    template <class tMixer, eParameterKind tKind>
    static bool TakeForEveryChannel(tMixer& mixer, UWORD bus, const cKivNetMessage& message)
    {
        mixer.ApplyAllChannelCommand({tKind, 0, static_cast<UBYTE>(bus)}, message.GetUBYTE(0));
        return true;
    }
    template <eParameterKind tKind, UWORD tWidth>
    static sParameterAddress Address(UWORD index)
    {
        return {tKind, static_cast<UBYTE>(index / tWidth), static_cast<UBYTE>(index % tWidth)};
    }

    // Every parameter of every channel, in the order the channel mixers share.
    void InformChannelParameters(bool dcaMutedMeansDCAOnly);

    bool IsChannel(UBYTE channel) const;
    // The left channel of a linked pair stands for both.
    UBYTE PairLeft(UBYTE channel) const;
    bool IsLinkedLeft(UBYTE channel) const { return mCore.IsLinkedLeft(channel); }
    bool IsLinkedRight(UBYTE channel) const { return mCore.IsLinkedRight(channel); }
    sInputAttributes& EditChannel(UBYTE channel) { return mCore.Edit(channel); }
    void CommitChannels() { mCore.Commit(); }
    // Applies a change to the channel and, on the left of a linked pair, to its right channel.
    template <typename tChange>
    void ForPair(UBYTE channel, tChange change)
    {
        mCore.ForPair(channel, change);
    }

    void RecalculateChannel(UBYTE channel);
    // Every channel's 32 gains with its own effective level (only changed gains are written).
    void RecalculateEveryChannel();
    void RecalculateSendGainPair(UBYTE channel, UBYTE bus, bool linked, bool stereoBus);
    void UpdateSendPanGains(UBYTE channel, UBYTE bus, bool linked);
    // The pan gains of a stereo send from its current pan, without recomputing the gains.
    void ComputeSendPanGains(UBYTE channel, UBYTE bus, bool linked);
    void SetImageControlGains(UBYTE channel, bool linked);
    GAIN CalculateSendGain(UBYTE channel, UBYTE bus, GAIN level) const;
    // Stores, writes and informs a gain that differs from the matrix entry.
    void SetSendGain(UBYTE channel, UBYTE bus, GAIN gain);
    // The same without informing.
    void WriteSendGain(UBYTE channel, UBYTE bus, GAIN gain);

    cParameterMessages mParameters;
    cMixerMIDIListener* mMIDIManager = nullptr;
    cDCALevelsAndMutes* mDCALevelsAndMutes;
    cMixerDriver* mDriver;
    sMixerConfigurationSettings mConfiguration;

private:
    // Changes one bus of a channel (and the bus after it when the bus is the left of a pair of the code), on
    // both channels of a linked pair, then works out the gains it touches.
    template <typename tChange>
    void ChangeBusSetting(UBYTE channel, UBYTE bus, ULONG pairCode, tChange change);
    // A flag of the channel (and its partner), then the channel's gains.
    void SetChannelFlag(UBYTE channel, UBYTE sInputAttributes::*field, bool on);
    void SetupBussAttribs();
    UBYTE SetupMainsAttribs(UBYTE firstBus);
    // Buses 30 and 31 of a channel.
    void RecalculatePAFLBuses(UBYTE channel);
    void RecalculateChannelAlone(UBYTE channel, GAIN level);
    bool StepChannelRamps(UBYTE channel);
    UBYTE FirstMonoSendBus() const;
    UBYTE FirstStereoSendBus() const;
    // Status: the record's layout and its hooks, and what the hooks apply.
    struct sStatusSafes;
    struct sStatusRecord;
    void ApplyBussAssignStatus(UBYTE channel, int bus, bool stereo, bool assigned);
    void ApplySendStatus(UBYTE channel, int bus, bool stereo, bool panAllowed, const sSendStatus& send);
    void ApplyChannelStatusTail(UBYTE channel, const sChannelStatusTail& tail, const sChannelSafes& own,
                                const sStatusSafes& safes);

    sParameterBases mBases;
    ULONG mBusAttributes[kBuses] = {};
    UBYTE mNumberOfChannels;
    cMixerCore<sInputAttributes> mCore;
    // One row per bus, one gain per channel: the last gain written to the driver.
    std::vector<GAIN> mSendGains[kBuses];
    bool mInputAFL = false;
};

static_assert(sizeof(cMixer::sInputAttributes) == 624, "the channel record is part of the memory image");
static_assert(offsetof(cMixer::sInputAttributes, mSendLevel) == 92, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mSendPanGainLeft) == 272, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mSendPan) == 392, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mMainAssign) == 572, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mFader) == 576, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mMainPan) == 588, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mPAFL) == 594, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mPAFLGainLeft) == 598, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mDCAMember) == 606, "channel record layout");
static_assert(offsetof(cMixer::sInputAttributes, mLevelOffset) == 622, "channel record layout");

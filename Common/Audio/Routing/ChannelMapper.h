#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/OutputPolarity.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/Routing/AudioSourceTable.h"
#include "Common/Audio/Routing/ChannelMapperBase.h"
#include "Common/Audio/Routing/ChannelMapperInterfaces.h"
#include "Common/Audio/Routing/RouterImage.h"
#include "KivNet/Core/ParameterTable.h"

#include <memory>
#include <vector>

class cBatteryBackedSRAMManager;
class cChannelMapperUSBDriver;

// The console's patch bay, "Channel Mapper": which source feeds every destination of the engine (input
// channels and their insert returns, the mix channels' external inputs and insert returns, the output
// sockets, the effect inputs, talkback, the external PAFL input and the headphones). It keeps the tables
// in battery-backed memory, turns every entry into a router output of the DSP board, routes talkback and
// the signal generator onto mix channels behind a short mute, sets a socket's pre-amplifier to unity while
// it serves as an insert return, and tells the channels whether their insert return is patched.
//
// Parameters (0x1000 + n): 0 the selected router block; 1-16 the source block and 17-32 the source
// channel of that block's outputs; 33 input channel sources; 34 local outputs; 35 input insert returns;
// 36 Rivlo outputs; 37 I/O port outputs; 38-44 mix external inputs and 45-51 mix insert returns (mono
// groups, stereo groups, mono auxes, stereo auxes, mains, mono matrices, stereo matrices); 52 effect
// inputs; 53 talkback input; 54-73 talkback assigned to mix channel n - 54; 74 clear every talkback
// assignment; 75 talkback from the surface; 76 talkback from the editor; 77 talkback is routed (sent
// only); 78 unassign talkback one by one; 79-98 signal generator assigned to mix channel n - 79; 99 IEM to
// headphones; 100 external PAFL input. Tables travel as two bytes per entry (type, number). The parameters
// are walked in one table: a table, an assignment, a talkback switch and the headphones flag go on to the other
// listeners as they came, the router bytes and the commands do not, and a new listener hears the current value.
// The status record is the version, then the headphones flag and the tables as their messages carry them, in
// the order of the table's rows.
//
// The patch bay owns "Output Socket Polarity", the invert flag of every output socket, and applies a socket
// again whenever its flag changes. Created by its USB driver, which sends the router image to the board.
class cChannelMapper : public cChannelMapperBase, public cOutputPolarityTarget, public sChannelMapperParameters
{
public:
    static constexpr UBYTE kStatusVersion = 2;
    static constexpr UWORD kStatusLength = 940;
    static constexpr UBYTE kMixChannels = 20;
    static constexpr UBYTE kLocalOutputs = 24;
    static constexpr UBYTE kRivloOutputs = 64;
    static constexpr UBYTE kIOPortOutputs = 64;
    static constexpr UBYTE kFXInputs = 32;
    static constexpr UWORD kFirstValidityValue = 31078;
    static constexpr UWORD kSecondValidityValue = 5541;
    static constexpr GAIN kTalkbackMuteGain = static_cast<GAIN>(0xC000); // -64 dB

    // Starts from the engine's mixer configuration and its input configuration (cInputConfigurationSource).
    cChannelMapper(cChannelMapperUSBDriver* driver, cChannelMapperDevices* deviceManager,
                   cBatteryBackedSRAMManager* sram, const sMixerConfigurationSettings& mixerConfiguration);
    ~cChannelMapper() override;

    // A parameter goes to the table, and the router image follows; the status methods are taken here.
    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    // The engine took a new mixer configuration, or new input stereo links (read from
    // cInputConfigurationSource).
    void MixerConfigurationChanged(const sMixerConfigurationSettings& configuration);
    void InputConfigurationChanged();

    // An output's polarity flag changed: applies that output again.
    void ApplyLocalOutput(UBYTE output) override;
    void ApplyRivloOutput(UBYTE output) override;
    void ApplyIOPortOutput(UBYTE output) override;

    // The channel selector attaches itself once it is built (null detaches it).
    void AttachChannelSelector(cChannelSelectorAssignments* selector) { mChannelSelector = selector; }
    cOutputPolarity* GetOutputPolarity() const { return mOutputPolarity.get(); }

    // Set by the device manager from the patch-bay byte of the scene-safe and recall-filter records; while
    // either is set a scene recall leaves the patch bay alone.
    void SetSceneSafe(bool safe) { mSceneSafe = safe; }
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }

    cRouterImage& GetRouterImage() { return mRouterImage; }
    UBYTE GetSelectedBlock() const { return mSelectedBlock; }

    // Read access for the owner and tests.
    const cAudioSourceTable& GetInputSources() const { return mInputSources; }
    const cAudioSourceTable& GetInputInsertReturns() const { return mInputInsertReturns; }
    const cAudioSourceTable& GetMixExternalInputs(eMixTable table) const { return mMixExternalInputs[table]; }
    const cAudioSourceTable& GetMixInsertReturns(eMixTable table) const { return mMixInsertReturns[table]; }
    const cAudioSourceTable& GetLocalOutputs() const { return mLocalOutputs; }
    const cAudioSourceTable& GetRivloOutputs() const { return mRivloOutputs; }
    const cAudioSourceTable& GetIOPortOutputs() const { return mIOPortOutputs; }
    const cAudioSourceTable& GetFXInputs() const { return mFXInputs; }
    bool IsTalkbackAssigned(UBYTE mixChannel) const;
    bool IsSignalGeneratorAssigned(UBYTE mixChannel) const;
    bool IsTalkbackActive() const { return mTalkbackActive; }

    // Applies one entry: feeds router output (entry d + side of the destination) from the source's code
    // for that side. True when the router image changed; the selected block's parameters 1-32 are told.
    bool ConfigurePatchBay(eRouterDestination destination, UBYTE index, const sAudioSource& source, UBYTE side,
                           bool inverted);

private:
    // How an output-like table (stored whole, applied whole) reaches the router.
    enum ePolarityKind : UBYTE
    {
        POLARITY_NONE,
        POLARITY_LOCAL,
        POLARITY_RIVLO,
        POLARITY_IO_PORT,
    };
    struct sOutputTable
    {
        UWORD mParameter;
        cAudioSourceTable* mTable;
        eRouterDestination mDestination;
        ePolarityKind mPolarity;
    };
    // Where a mix channel's entry lies in the mix tables.
    struct sMixEntry
    {
        eMixTable mTable;
        UBYTE mEntry;
        UBYTE mSide;
    };
    enum eMuteState : UBYTE
    {
        MUTE_IDLE = 0,
        MUTE_MUTING = 1,
        MUTE_WAITING = 2,
    };

    // Set-up (ChannelMapper.cpp).
    void TakeRegions();
    void LoadDefaults();
    void ApplyEverything();

    // Messages and status (ChannelMapper.cpp).
    using tRow = sParameterRow<cChannelMapper>;
    static const tRow kParameterRows[];
    static const cParameterTable<cChannelMapper> kParameters;
    // The rows of an output's source block (or channel) in the selected block: written into the router image,
    // not passed on.
    template <bool tIsBlock>
    static constexpr tRow RouterByteRow(const sParameterDescriptor& parameter);
    // A table's rows: a received table goes on as it came (one too short is logged and dropped), a new listener
    // hears it.
    template <UWORD tFirst>
    static bool TakeTable(cChannelMapper& mapper, UWORD index, const cKivNetMessage& message);
    template <UWORD tFirst>
    static void WriteTable(const cChannelMapper& mapper, UWORD index, cKivNetMessage& message);
    // A table in the status record: its message's bytes, applied and told when it changed.
    template <UWORD tFirst>
    static constexpr tRow TableRow(const sParameterDescriptor& parameter);
    template <UWORD tFirst>
    static UWORD TableWidth(const cChannelMapper& mapper, UWORD index);
    template <UWORD tFirst>
    static void RecallTable(cChannelMapper& mapper, UWORD index, const cKivNetMessage& record);
    // Applies a whole table (its length checked by the row).
    bool HandleTableParameter(const cKivNetMessage* message, UWORD parameter);
    // A block in range is kept, passed on as it came and its outputs told; false when refused.
    bool SelectBlock(const cKivNetMessage& message);
    // The source block (or channel) of an output of the selected block; a value the board cannot read is
    // logged and refused.
    bool IsRouterByteInRange(bool isBlock, UBYTE value) const;
    void WriteRouterByte(bool isBlock, UBYTE output, UBYTE value);
    UBYTE ReadRouterByte(bool isBlock, UBYTE output) const;
    void SetIEMToHeadphones(bool on);
    void WriteStatus(cKivNetMessage* message) const;
    void SetStatus(const cKivNetMessage* message);
    void InformParameter(UWORD parameter);
    void InformSelectedBlock();
    const sOutputTable* FindOutputTable(UWORD parameter) const;
    cAudioSourceTable* TableOfParameter(UWORD parameter);
    const cAudioSourceTable* TableOfParameter(UWORD parameter) const;
    static std::vector<sAudioSource> ReadEntries(const cKivNetMessage* message, SLONG offset, UBYTE count);

    // Table changes (ChannelMapperPatching.cpp). Each returns whether the stored table changed.
    bool SetInputSources(const std::vector<sAudioSource>& entries);
    bool SetInputInsertReturns(const std::vector<sAudioSource>& entries);
    bool SetMixExternalInputs(eMixTable table, const std::vector<sAudioSource>& entries);
    bool SetMixInsertReturns(eMixTable table, const std::vector<sAudioSource>& entries);
    bool SetOutputTable(const sOutputTable& table, const std::vector<sAudioSource>& entries);
    void ReleaseFromOtherUses(const sAudioSource& source);
    void ClearInputSource(UBYTE channel);
    void ClearMixExternalInput(eMixTable table, UBYTE entry);
    void SetPreAmpToUnity(const sAudioSource& source);
    void ReleasePreAmp(const sAudioSource& source);
    void ReleaseInsertReturnsFromOtherUses();
    void ReleaseMixInsertReturnsFromOtherUses();
    void ClearInsertSendsOfPair(UBYTE pair);

    // Applying entries to the router (ChannelMapperPatching.cpp).
    void ApplyInputSource(UBYTE channel);
    void ApplyInputInsertReturn(UBYTE channel);
    void ApplyMixExternalEntry(eMixTable table, UBYTE entry, bool honourTalkback);
    void ApplyMixInsertEntry(eMixTable table, UBYTE entry);
    // Every configured entry, with the insert-return flag of each mix channel whose return is set.
    void ApplyConfiguredMixInsertReturns();
    void ApplyConfiguredMixExternalInputs();
    void ApplyOutputTable(const sOutputTable& table);
    void ApplyOutputEntry(const sOutputTable& table, UBYTE entry);
    void ApplyHeadphones();
    void ApplyMixChannelInput(UBYTE mixChannel);
    void SelectorCall(eMardoChannelType kind, UBYTE channel, UBYTE release);
    void SendRequestIfChanged();

    // Mix-channel numbering under the current configuration.
    UBYTE ConfiguredEntries(eMixTable table) const;
    UBYTE MixChannelOfEntry(eMixTable table, UBYTE entry) const;
    bool LocateMixChannel(UBYTE mixChannel, sMixEntry& entry) const;
    bool IsLeftOfStereoMix(UBYTE mixChannel) const;
    // 1 for the right side of a stereo mix, 0 otherwise.
    UBYTE SideOfMixChannel(UBYTE mixChannel) const;
    bool IsHeldByUtility(UBYTE mixChannel) const;
    bool IsInputPairLinked(UBYTE channel) const;
    bool IsInverted(ePolarityKind kind, UBYTE output) const;

    // Talkback and the signal generator (ChannelMapperTalkback.cpp).
    // Stores an assignment (and that of the right side of a stereo mix, sending its parameter); true for a
    // stereo pair.
    bool StoreAssignment(UBYTE* assignments, UWORD firstParameter, UBYTE mixChannel, bool assigned);
    void SetTalkbackAssigned(UBYTE mixChannel, bool assigned);
    void SetSignalGeneratorAssigned(UBYTE mixChannel, bool assigned);
    void SetTalkbackSwitch(bool surface, bool on);
    void ClearTalkbackAssignments();
    void UnassignTalkback();
    void ScheduleMixChannel(UBYTE mixChannel);
    bool IsTalkbackRouted() const;

    cChannelMapperUSBDriver* mDriver;
    cChannelMapperDevices* mDeviceManager;
    cChannelSelectorAssignments* mChannelSelector = nullptr;
    bool mSceneSafe = false;
    bool mRecallFilter = false;
    UBYTE mSelectedBlock = 0;
    sInputConfigurationSettings mInputConfiguration;
    bool mTalkbackFromSurface = false;
    bool mTalkbackFromEditor = false;
    bool mTalkbackActive = false;
    bool mTickWork = false;
    UBYTE mMuteState[kMixChannels] = {};
    UBYTE mMuteCounter[kMixChannels] = {};
    bool mRouterChanged = false;
    cRouterImage mRouterImage;
    std::unique_ptr<cOutputPolarity> mOutputPolarity;

    // Battery-backed memory, in allocation order.
    cRegionSource mRegions;
    cValidityWords mValidity;
    cAudioSourceTable mInputSources;
    cAudioSourceTable mInputInsertReturns;
    cAudioSourceTable mMixExternalInputs[MIX_TABLE_COUNT];
    cAudioSourceTable mMixInsertReturns[MIX_TABLE_COUNT];
    cAudioSourceTable mLocalOutputs;
    cAudioSourceTable mTalkbackInput;
    cAudioSourceTable mFXInputs;
    cAudioSourceTable mExternalPAFLInput;
    cAudioSourceTable mRivloOutputs;
    cAudioSourceTable mIOPortOutputs;
    UBYTE* mTalkbackAssigned = nullptr;
    UBYTE* mSignalGeneratorAssigned = nullptr;
    UBYTE* mIEMToHeadphones = nullptr;

    sOutputTable mOutputTables[6];
};

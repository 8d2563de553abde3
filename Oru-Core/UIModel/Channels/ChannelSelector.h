#pragma once

#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/IO/PreAmpOptionManager.h"
#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Audio/Routing/ChannelMapperInterfaces.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"

#include <string>
#include <vector>

class cStatusReader;

class cBatteryBackedSRAMManager;
class cChannelMapper;
class cKivNetMessage;

// "Channel Selector": which channel is selected for processing, and the selected channel's processing values
// as one fixed set of selected-channel parameters (4084 to 4188) for the surface's processing section, the
// light channel selector and the processing pages. A write to a selected-channel parameter goes to the
// selected channel's own processing object; the object's changes come back.
//
// To do that it mirrors the processing values of the 48 inputs, 8 FX returns and 20 mix channels in
// per-channel parameters (0 to 4083 and 4189 to 4348, ChannelSelectorBlocks.h), linked both ways, with
// inform-now, to the processing intermediates, and to the pre-amp and digital attenuator behind each channel.
// The pre-amp links follow the patch (not the stage boxes found): the channel mapper and the pre-amp option manager call the assignment
// hooks around every change, the device manager the configuration hooks. While a processing select switch is
// held it tells the monitor manager which block of the selected channel to monitor (parameter 4187), unless
// PFL on select is disabled (parameter 4186, kept in battery-backed memory).
//
// Every operation runs on the dispatch thread (messages, new listeners and the hooks, which other engine objects
// call from their own handlers); the selector takes no lock of its own.
class cChannelSelector : public cNetObject,
                         public cChannelSelectorAssignments,
                         public cPreAmpAssignmentTarget,
                         public cChannelSelectorConfigurationHooks
{
public:
    static constexpr UWORD kFirstValidityWord = 17218;
    static constexpr UWORD kSecondValidityWord = 17221;
    static constexpr int kPrefixSize = 128;

    // Registers, keeps copies of the configurations, attaches itself to the mapper and the option manager
    // (either may be null), takes its battery-backed regions and queues every link.
    cChannelSelector(const char* name, const char* unitPrefix, const sMixerConfigurationSettings& mixerConfiguration,
                     const sInputConfigurationSettings& inputConfiguration, cChannelMapper* channelMapper,
                     cPreAmpOptionManager* preAmpOptions, cBatteryBackedSRAMManager* sram);
    ~cChannelSelector() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Pre-amp and attenuator assignments; unlink 0 links, any other value unlinks.
    void CreateStageBoxPreAmpAssignments(eMardoChannelType category, UBYTE channel, bool stereo, bool right,
                                         UBYTE unlink) override;
    void CreateStageBoxDAttenAssignments(UBYTE channel, eMardoChannelType category, UBYTE unlink);
    void CreateInputStageBoxPreAmpAssignments(UBYTE input, bool remove) override;
    void CreateMixStageBoxPreAmpAssignments(UBYTE mix, UBYTE unlink);
    void CreateAllMixPreAmpAssignments(UBYTE unlink);

    // The engine's reconfigurations.
    void MixerConfigurationChanged(const sMixerConfigurationSettings& next) override;
    void MixerConfigurationApplied() override;
    void InputConfigurationChanged(const sInputConfigurationSettings& next) override;

    // Processing links.
    void CreateAllAssignments();
    void CreateInputAssignments(UBYTE unlink);
    void CreateFXReturnAssignments();
    void CreateAllMixAssignments();
    void CreateMixAssignments(UBYTE mix);

    // Read access (the owner, tests, benchmarks).
    eMardoChannelType GetSelectedCategory() const { return mCategory; }
    UBYTE GetSelectedIndex() const { return mIndex; }
    bool IsSelectedStereo() const { return mStereo; }
    bool IsPFLOnSelectDisabled() const { return mDisablePFL.Get() != 0; }
    // The mirrored value of a per-channel parameter (the first of a pair); 0 for any other.
    UWORD GetValue(UWORD parameter) const;
    // One of the five values of a GEQ band record of a mix; 0 out of range.
    SLONG GetGEQRecordValue(UBYTE mix, UBYTE band, UBYTE value) const;
    // How many per-channel messages have arrived from the linked objects.
    ULONG GetReportsReceived() const { return mReportsReceived; }
    // How many link commands were queued, and how many of them the system builder dropped because an end
    // did not exist (pre-amp links among them are not logged). The stage-box pre-amps are the engine's own
    // objects from its start, whether a box is connected or not, so a box plugged in later needs no new links.
    ULONG GetLinksQueued() const { return mLinksQueued; }
    static ULONG GetLinksDropped();

private:
    struct sSlot
    {
        UWORD mValue = 0;
        UWORD mSecond = 0; // the second value of a pair
    };

    // Selection and selected-channel writes (ChannelSelector.cpp).
    // A new selection, heard by every other listener of it, and the PFL switch's disabling.
    void SelectionMessage(const cKivNetMessage* message);
    void DisablePFLMessage(const cKivNetMessage* message);
    void ChannelSelectPressed(const cKivNetMessage* message);
    void InformSelectedChannel(eMardoChannelType category);
    void InformPreAmpControls();
    void InformPEQ();
    void InformCompressor();
    void InformGEQ();
    // The selected channel's value of a block (false for a block without one), or a GEQ band record of the
    // selected mix, written into the outgoing message.
    bool FillSelectedValue(const sSelectorBlock* block);
    void FillGEQRecord(UBYTE band);
    void InformSelectedValue(UWORD selected);
    void InformGEQRecord(UBYTE band);
    void WriteSelectedValue(UWORD selected, const cKivNetMessage* message);
    void ShareSelectedPreAmpValue(UWORD selected, UWORD value);
    void SelectSwitch(UWORD selected, const cKivNetMessage* message);
    void GainSwitch(const cKivNetMessage* message, UBYTE value);
    void SendSelectSwitchToMonitor(UBYTE value, UBYTE kind);
    void PerChannelMessage(UWORD parameter, cKivNetMessage* message);
    // A GEQ band record of a mix channel, read on from its band byte.
    void GEQRecordArrived(cStatusReader& reader, UBYTE channel, bool selected);
    void AnswerNewListener(UWORD connectionId, UWORD handle, UWORD method, UWORD selected);

    // Channel questions.
    sAudioSource GetChannelSource(eMardoChannelType category, UBYTE channel) const;
    sAudioSource GetSelectedChannelSource() const;
    static bool IsPreAmpSource(const sAudioSource& source);
    bool SelectedChannelUsesPreAmp() const;
    UWORD SelectedParameter(const sSelectorBlock* block) const;

    // Links (ChannelSelectorLinks.cpp).
    void LinkProcessing(eMardoChannelType category, UBYTE channel);
    std::string ObjectNameFor(eSelectorObject object, eMardoChannelType category, UBYTE channel) const;
    void LinkPreAmp(const std::string& preAmp, UWORD gain, UWORD phantom, UWORD pad, bool right, UBYTE unlink);
    // Queues one link of a parameter of this selector with a parameter of another object.
    void Link(const std::string& object, UWORD objectParameter, UWORD parameter, bool fromObject, bool bothWays,
              bool informNow, UBYTE unlink);

    std::string mPrefix;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    cChannelMapper* mChannelMapper;
    cPreAmpOptionManager* mPreAmpOptions;

    UBYTE mLastSelection[3] = {};
    UBYTE mIndex = 0;
    eMardoChannelType mCategory = MARDO_NO_CHANNEL;
    bool mStereo = false;
    bool mMonitorFeedBlocked = false;
    bool mSwitchHeld = false;
    UBYTE mLastSwitchKind = 0;
    bool mPreAmpRefresh = false;
    ULONG mReportsReceived = 0;
    ULONG mLinksQueued = 0;

    std::vector<sSlot> mSlots;
    std::vector<SLONG> mGEQRecords; // mix x band x value

    cRegionSource mRegions;
    cValidityWords mValidity;
    tStored<UBYTE> mDisablePFL;
    cParameterMessages mMessages;
};

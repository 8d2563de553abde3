#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Mixers/MixerGangs.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cBatteryBackedSRAMManager;
class cInputMixerGangCopies;
class cMixMixerGangCopies;

// The aspects a gang's members share, by attribute index.
enum eGangAttribute : UBYTE
{
    GANG_TRIM = 0,
    GANG_ATTENUATOR_POLARITY = 1,
    GANG_HPF = 2,
    GANG_GATE = 3,
    GANG_PEQ = 4,
    GANG_COMP = 5,
    GANG_GEQ = 6,
    GANG_UNUSED = 7,
    GANG_DELAY = 8,
    GANG_FADER = 9,
    GANG_MUTE = 10,
    GANG_PAN = 11,
    GANG_ROUTING = 12,
    GANG_ATTRIBUTE_COUNT = 13,
};

// One gang as battery-backed memory keeps it (28 bytes): the channel-strip type (32-bit, host order), eight
// members (channel numbers, 255 for an empty place; input channel 0-47, or the number within a mix type),
// thirteen attribute flags and three bytes of padding.
struct sChannelGang
{
    static constexpr int kMembers = 8;
    static constexpr UBYTE kEmpty = 255;
    static constexpr UWORD kWireSize = sChannelGangingParameters::kGang.mBytes;

    ULONG mStripType = STRIP_NONE;
    UBYTE mMembers[kMembers] = {};
    UBYTE mAttributes[GANG_ATTRIBUTE_COUNT] = {};
    UBYTE mPadding[3] = {};

    bool SameAs(const sChannelGang& other) const;
    bool HasMember(UBYTE member) const;
    bool IsSet(eGangAttribute attribute) const { return mAttributes[attribute] != 0; }
};
static_assert(sizeof(sChannelGang) == 28, "a gang takes 28 bytes of battery-backed memory");

// The eight gangs of the console, "Channel Ganging": a gang ties up to eight channels of one kind so that
// the chosen aspects of their processing and mixing follow one another. Processing aspects become both-way
// parameter links between the members' processing objects (made by the system builder); mixing aspects
// (fader, mute, pan, routing) are copied from the first member by the input mixer or the mix mixer, which
// in turn ask the ganging which gang a channel is in.
//
// Parameters 0x1000 + g: gang g as a 22-byte record (strip type, 8 members, 13 attributes), walked in a table: a
// record received replaces the gang and goes on as it came, a new listener hears the gang. Status, version 1, 177
// bytes: the version, then the eight records as the table's row writes them.
class cChannelGangingBase : public cNetObject, public cMixerGangs, public sChannelGangingParameters
{
public:
    static constexpr int kGangs = kGang.mCount;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStatusLength = 1 + kGangs * sChannelGang::kWireSize;

    ~cChannelGangingBase() override;

    // The status methods; a gang's record goes to the table.
    void EntrypointMessage(cKivNetMessage* message) override;

    // Gang 0-7; a larger number logs and gives null.
    const sChannelGang* GetGang(UBYTE gang) const;
    bool IsInInputGang(UBYTE channel) const override;
    UBYTE GetInputGangNumber(UBYTE channel) const override;
    bool IsInMixGang(UBYTE mixChannel) const override;
    UBYTE GetMixGangNumber(UBYTE mixChannel) const override;
    // The gang as the mixers read it; false for a gang number above 7.
    bool GetGangView(UBYTE gang, sMixerGangView& view) const override;

    // Once every channel exists.
    void LinkAllGangs();
    void UnlinkAllGangs();
    // After the engine took a new mixer configuration (the mix channels were built again).
    void MixerConfigurationChanged(const sMixerConfigurationSettings& configuration);
    // After the engine's input stereo links (cInputConfigurationSource) changed: input gangs lose the
    // second channels of linked pairs.
    void InputConfigurationChanged();

    // The mixers register themselves when they are built.
    void SetInputMixer(cInputMixerGangCopies* mixer) override { mInputMixer = mixer; }
    void SetMixMixer(cMixMixerGangCopies* mixer) override { mMixMixer = mixer; }

    // Set by the device manager from the ganging byte of the scene-safe and recall-filter records.
    void SetSceneSafe(bool safe) { mSceneSafe = safe; }
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }

protected:
    explicit cChannelGangingBase(const sMixerConfigurationSettings& mixerConfiguration);

    sChannelGang ReadGang(int gang) const;
    // Stores a gang, in the kept storage too.
    void WriteGang(int gang, const sChannelGang& value);
    // Reads the eight gangs from the kept storage.
    void LoadStoredGangs();
    static sChannelGang DefaultGang();

    // The subclass points this at the kept storage of the eight gangs (not aligned: copied in and out).
    UBYTE* mStorage = nullptr;

private:
    using tRow = sParameterRow<cChannelGangingBase>;
    static const tRow kParameterRows[];
    static const cParameterTable<cChannelGangingBase> kParameters;

    // The first gang of that strip type with that member, or -1.
    int FindGang(ULONG stripType, UBYTE member) const;
    static sChannelGang ParseRecord(const cKivNetMessage* message, SLONG offset);
    static void WriteRecord(cKivNetMessage* message, SLONG offset, const sChannelGang& gang);
    // Takes the second channels of stereo-linked input pairs out of an input gang; true when any went.
    bool RemoveLinkedSeconds(sChannelGang& gang, bool onlyInputChannels) const;
    void ReplaceGang(int gang, const cKivNetMessage* message);
    void SetStatus(const cKivNetMessage* message);
    void InformGang(int gang);

    void LinkGang(int gang, bool unlink);
    void LinkProcessing(bool unlink, const sChannelGang& gang, UBYTE master, UBYTE member);
    void CopyMixing(const sChannelGang& gang, UBYTE master, UBYTE member);

    sChannelGang mGangs[kGangs];
    sMixerConfigurationSettings mMixerConfiguration;
    cInputMixerGangCopies* mInputMixer = nullptr;
    cMixMixerGangCopies* mMixMixer = nullptr;
    bool mSceneSafe = false;
    bool mRecallFilter = false;
    cKivNetMessage mNotifyMessage;
};

// The ganging as the device manager builds it: the gangs in battery-backed memory between two validity
// words, reset to eight empty gangs (fader and mute shared) when the words are wrong.
class cChannelGangingMaster : public cChannelGangingBase
{
public:
    static constexpr UWORD kFirstValidityValue = 43818;
    static constexpr UWORD kSecondValidityValue = 12750;

    cChannelGangingMaster(const sMixerConfigurationSettings& mixerConfiguration, cBatteryBackedSRAMManager* sram);
    ~cChannelGangingMaster() override;

private:
    cRegionSource mRegions;
    cValidityWords mValidity;
};

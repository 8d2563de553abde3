#pragma once

#include "Common/Audio/Routing/ChannelMapperInterfaces.h"
#include "Common/Audio/Routing/SourceSelectObject.h"
#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/ParameterTable.h"

class cDSPM5637x;
class cSideChainSelectDriver;
struct sMixerConfigurationSettings;

// Which channel keys a dynamics processor: a channel of the same DSP block (by its position in the block,
// 255 for the owning channel itself) and whether the key is taken from the alternate tap point. A stereo
// channel always keys from its pair's left side.
//
// Parameter 0x1000: two bytes, the source and the alternate-tap flag. Status, version 1: the version, the
// source, the flag.
class cSideChainSelect : public cSourceSelectObject
{
public:
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UBYTE kOwnChannel = 255;

    // Whether a key is stereo comes from the engine's input configuration (cInputConfigurationSource) for
    // input channels and from the mixer configuration, the engine's own, for mix channels (null: no mix
    // channel is stereo). Both are read whenever the key is worked out.
    cSideChainSelect(const char* name, cSideChainSelectDriver* driver, UBYTE ownIndex, UBYTE blockBase,
                     eMardoChannelType kind, cBatteryBackedSRAMManager* sram,
                     const sMixerConfigurationSettings* mixerConfiguration);
    ~cSideChainSelect() override;

    // Works out the key and writes it.
    void RefreshSource();
    // A mix channel's reset of its processing: both flags cleared, then the defaults.
    void Reset();

    UBYTE GetSource() const { return *mSource; }
    bool IsAlternateTap() const { return *mAlternateTap != 0; }

protected:
    void LoadDefaults() override;
    UWORD WriteStatus(cKivNetMessage* message) const override;
    void SetStatus(const cKivNetMessage* message) override;

private:
    // The key (source and alternate-tap flag, two bytes): its messages and the answer to a new listener walk
    // this table.
    using tRow = sParameterRow<cSideChainSelect>;
    static const tRow kParameterRows[];
    static const cParameterTable<cSideChainSelect> kParameters;

    static bool TakeKey(cSideChainSelect& select, UWORD index, const cKivNetMessage& message);
    static void WriteKey(const cSideChainSelect& select, UWORD index, cKivNetMessage& message);

    cSideChainSelectDriver* mDriver;
    UBYTE mOwnIndex;
    UBYTE mBlockBase;
    eMardoChannelType mKind;
    const sMixerConfigurationSettings* mMixerConfiguration;
    UBYTE* mSource = nullptr;
    UBYTE* mAlternateTap = nullptr;
};

// Owns a side-chain select and writes its key words in X memory: word A + 2 x own index takes the tap
// value (T, or T' for the alternate tap) plus the key's index, the next word the same or, for a stereo key,
// one more.
class cSideChainSelectDriver : public cAudioDriver
{
public:
    // A, T and T' are DSP program symbols, looked up once here.
    cSideChainSelectDriver(const char* name, cDSPM5637x* dsp, UBYTE ownIndex, UBYTE blockBase, eMardoChannelType kind,
                           UWORD addressSymbol, UWORD tapSymbol, UWORD alternateTapSymbol,
                           cBatteryBackedSRAMManager* sram, const sMixerConfigurationSettings* mixerConfiguration);
    ~cSideChainSelectDriver() override;

    void WriteKey(UBYTE ownIndex, UBYTE keyIndex, bool stereo, bool alternate);
    cSideChainSelect* GetSelect() const { return static_cast<cSideChainSelect*>(mNetObject); }

private:
    cDSPM5637x* mDSP;
    ULONG mAddressBase;
    ULONG mTap;
    ULONG mAlternateTap;
};

#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <memory>

class cBatteryBackedSRAMManager;
class cCompressorDriver;
class cDSPM5637x;
class cDigitalAttenuatorDriver;
class cGraphicEqDriver;
class cInsertDriver;
class cMixDelayDriver;
class cNameColourManager;
class cParametricEQDriver;
class cSideChainSelectDriver;
struct sMixerConfigurationSettings;

// The DSP-side strip of mix channel m (0-19): creates, names and owns the drivers of its eight processing
// blocks on DSP 6 + m / 4 at slot t = m mod 4, and hands on the device manager's requests that concern the
// whole channel. Not a network object.
//
// Blocks, in creation order (also the order of their battery-backed regions), named from the type word T,
// the number b + 1 within the type and the side word S ("Left", "Right" or empty, which leaves the name
// ending in a blank): "Digital Attenuator, T Channel bb S", "Parametric EQ, ...", "Graphic EQ, ...",
// "SCF Comp, ...", "Compressor, ...", "Compressor side chain source, Mix Channel %02d" (with m + 1),
// "Insert, ...", "Mix Delay, ...".
class cMixChannel
{
public:
    static constexpr UBYTE kMixChannels = 20;
    static constexpr UBYTE kSafeRecordSize = 12;

    // The name manager (may be null, as for an "Unused" channel) holds the channel's name safe flag; the
    // mixer configuration is the engine's own, read when the compressor's key is worked out.
    cMixChannel(UBYTE mixChannel, cNameColourManager* names, cBatteryBackedSRAMManager* sram, UBYTE number,
                const char* typeWord, const char* sideWord, const sMixerConfigurationSettings* mixerConfiguration);
    virtual ~cMixChannel();

    cMixChannel(const cMixChannel&) = delete;
    cMixChannel& operator=(const cMixChannel&) = delete;

    // Every block loads its defaults; the side-chain source select also clears its flags.
    void ResetToDefaults();
    // From the channel's 12-byte safe record: byte 0 the attenuator, 1 the insert, 2 the parametric EQ,
    // 3 the compressor with its side-chain filter and source select, 4 the graphic EQ, 10 the delay, 11 the
    // name manager's flag for this channel's number (when there is a manager).
    void SetSceneSafes(const UBYTE* record);
    void SetRecallFilters(const UBYTE* record);
    void SetInsertReturn(bool patched);
    // Writes the attenuator's word for a gain, leaving its settings alone; then its own value again.
    void OverrideAttenuator(GAIN gain);
    void RestoreAttenuator();

    UBYTE GetMixChannelNumber() const { return mMixChannel; }
    UBYTE GetNumber() const { return mNumber; }
    UBYTE GetSlot() const { return mSlot; }
    cDSPM5637x* GetDSP() const { return mDSP; }

    cDigitalAttenuatorDriver* GetDigitalAttenuator() const { return mDigitalAttenuator.get(); }
    cParametricEQDriver* GetParametricEQ() const { return mParametricEQ.get(); }
    cGraphicEqDriver* GetGraphicEQ() const { return mGraphicEQ.get(); }
    cParametricEQDriver* GetCompressorSideChainFilter() const { return mCompressorSideChainFilter.get(); }
    cCompressorDriver* GetCompressor() const { return mCompressor.get(); }
    cSideChainSelectDriver* GetCompressorSideChainSource() const { return mCompressorSideChainSource.get(); }
    cInsertDriver* GetInsert() const { return mInsert.get(); }
    cMixDelayDriver* GetDelay() const { return mDelay.get(); }

private:
    void SetFlags(const UBYTE* record, bool sceneSafe);

    std::unique_ptr<cDigitalAttenuatorDriver> mDigitalAttenuator;
    std::unique_ptr<cParametricEQDriver> mParametricEQ;
    std::unique_ptr<cGraphicEqDriver> mGraphicEQ;
    std::unique_ptr<cParametricEQDriver> mCompressorSideChainFilter;
    std::unique_ptr<cCompressorDriver> mCompressor;
    std::unique_ptr<cSideChainSelectDriver> mCompressorSideChainSource;
    std::unique_ptr<cInsertDriver> mInsert;
    std::unique_ptr<cMixDelayDriver> mDelay;
    cDSPM5637x* mDSP;
    UBYTE mMixChannel;
    UBYTE mNumber;
    UBYTE mSlot;
    cNameColourManager* mNames;
};

#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <memory>

class cBatteryBackedSRAMManager;
class cCompressorDriver;
class cDSPM5637x;
class cDigitalAttenuatorDriver;
class cDirectOutputDriver;
class cGateDriver;
class cHighPassFilterDriver;
class cInputDelayDriver;
class cInsertDriver;
class cParametricEQDriver;
class cSideChainSelectDriver;

// The DSP-side strip of input channel n (0-47): creates, names and owns the drivers of its twelve
// processing blocks (each driver owning its parameter object) on DSP n / 8 at slot s = n mod 8, and hands
// on the device manager's requests that concern the whole channel. Not a network object.
//
// Blocks, in creation order (which is also the order of their battery-backed regions), named with n + 1:
// "Digital Attenuator Input Channel %02d", "Highpass Filter Input Channel %02d", "SCF Gate, Input Channel
// %02d", "Gate, Input Channel %02d", "Parametric EQ, Input Channel %02d", "SCF Comp, Input Channel %02d",
// "Compressor, Input Channel %02d", "Direct Output, Input Channel %02d", "Insert, Input Channel %02d",
// "Gate side chain source, Input Channel %02d", "Compressor side chain source, Input Channel %02d",
// "Delay, Input Channel %02d".
class cInputChannel
{
public:
    static constexpr UBYTE kInputChannels = 48;
    static constexpr UBYTE kSafeRecordSize = 13;

    cInputChannel(UBYTE channel, cBatteryBackedSRAMManager* sram);
    virtual ~cInputChannel();

    cInputChannel(const cInputChannel&) = delete;
    cInputChannel& operator=(const cInputChannel&) = delete;

    // Every block but the two side-chain source selects loads its defaults.
    void ResetToDefaults();
    // From the channel's 13-byte safe record: byte 6 the attenuator, 7 the high-pass filter, 8 the insert,
    // 9 the parametric EQ, 10 the gate and compressor with their side-chain filters and source selects,
    // 11 the delay, 12 the direct output.
    void SetSceneSafes(const UBYTE* record);
    void SetRecallFilters(const UBYTE* record);
    // Whether the channel's insert return is patched.
    void SetInsertReturn(bool patched);
    // The direct output looks at the channel's stereo link again.
    void UpdateDirectOutput();

    UBYTE GetChannelNumber() const { return mChannel; }
    UBYTE GetSlot() const { return mSlot; }
    cDSPM5637x* GetDSP() const { return mDSP; }

    cDigitalAttenuatorDriver* GetDigitalAttenuator() const { return mDigitalAttenuator.get(); }
    cHighPassFilterDriver* GetHighPassFilter() const { return mHighPassFilter.get(); }
    cParametricEQDriver* GetGateSideChainFilter() const { return mGateSideChainFilter.get(); }
    cGateDriver* GetGate() const { return mGate.get(); }
    cParametricEQDriver* GetParametricEQ() const { return mParametricEQ.get(); }
    cParametricEQDriver* GetCompressorSideChainFilter() const { return mCompressorSideChainFilter.get(); }
    cCompressorDriver* GetCompressor() const { return mCompressor.get(); }
    cDirectOutputDriver* GetDirectOutput() const { return mDirectOutput.get(); }
    cInsertDriver* GetInsert() const { return mInsert.get(); }
    cSideChainSelectDriver* GetGateSideChainSource() const { return mGateSideChainSource.get(); }
    cSideChainSelectDriver* GetCompressorSideChainSource() const { return mCompressorSideChainSource.get(); }
    cInputDelayDriver* GetDelay() const { return mDelay.get(); }

private:
    void SetFlags(const UBYTE* record, bool sceneSafe);

    std::unique_ptr<cDigitalAttenuatorDriver> mDigitalAttenuator;
    std::unique_ptr<cHighPassFilterDriver> mHighPassFilter;
    std::unique_ptr<cParametricEQDriver> mGateSideChainFilter;
    std::unique_ptr<cGateDriver> mGate;
    std::unique_ptr<cParametricEQDriver> mParametricEQ;
    std::unique_ptr<cParametricEQDriver> mCompressorSideChainFilter;
    std::unique_ptr<cCompressorDriver> mCompressor;
    std::unique_ptr<cDirectOutputDriver> mDirectOutput;
    std::unique_ptr<cInsertDriver> mInsert;
    std::unique_ptr<cSideChainSelectDriver> mGateSideChainSource;
    std::unique_ptr<cSideChainSelectDriver> mCompressorSideChainSource;
    std::unique_ptr<cInputDelayDriver> mDelay;
    cDSPM5637x* mDSP;
    UBYTE mChannel;
    UBYTE mSlot;
};

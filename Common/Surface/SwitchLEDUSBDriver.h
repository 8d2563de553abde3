#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Common/Surface/SwitchLEDBoard.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class cOruSurfaceHardwareDiscoveryBase;
class cRadioSwitchManager;
class cSurfaceLEDDriver;
class cSurfaceMeterDisplayDriverBase;
class cSwitchDriver;

// The switches and LEDs of the surface processing board: a 104-byte LED image written to the board and a
// 33-byte switch map read back on every action tick. It creates the network objects of every key, LED and LED
// meter of the board (per strip: select, PAFL, mute and mix keys and the DCA mute LED; the meters; the fixed
// keys and LEDs; the user keys; the layer and encoder-function radio groups), draws the LED rings of the
// processing encoders, the strip meters, peak and colour LEDs, and switches the controls of a processing
// section off while the selected channel lacks it.
//
// In the switch map a clear bit is a pressed key; in the LED image a clear bit lights its LED, except in the
// strip-meter nibbles. The poll cycle runs on the action-tick thread; the keys are read and the LEDs written
// from the dispatch thread. The two images are byte-wise atomic: a frame may carry a pattern that is being
// changed, which the next frame corrects.
class cSwitchLEDUSBDriver : public cUSBDriverBase, public IcSwitchLEDBoard
{
public:
    static constexpr int kLEDImageSize = 104;
    static constexpr int kSwitchMapSize = 33;
    static constexpr int kFrameSize = 114;
    static constexpr int kStripRows = 28;
    static constexpr UBYTE kPriority = 32;
    static constexpr UBYTE kPeriod = 1;

    // The places of one strip on the board (the pair's switch and LED bytes, the meter, peak, DCA mute and
    // colour LEDs).
    struct sChannelData
    {
        UBYTE mSwitchByte;
        UBYTE mSwitchLEDByte;
        UBYTE mMeterByte;
        UBYTE mMeterHalf;
        UBYTE mPeakByte;
        UBYTE mPeakMask;
        UBYTE mDCAMuteByte;
        UBYTE mDCAMuteMask;
        UBYTE mColourByte;
        UBYTE mColourHalf;
    };
    static const sChannelData kChannelData[kStripRows];

    cSwitchLEDUSBDriver(const cOruSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager);
    ~cSwitchLEDUSBDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    bool ReadSwitch(UBYTE byte, UBYTE mask) const override;
    void WriteLED(UBYTE byte, UBYTE mask, bool on) override;
    const sChannelData& GetChannelData(UBYTE strip) const;
    void SetStripPeakLED(UBYTE strip, bool on);
    void SetStripColour(UBYTE strip, UBYTE colour);
    void SetProcessingRotaryLEDs(UBYTE rotaryId, UBYTE position, UBYTE mode);
    void SetMeterLEDs(UBYTE meterId, UBYTE level) override;
    void SetLocked(bool locked) { mLocked.store(locked); }
    cSwitchDriver* GetTalkSwitch() const { return mTalkSwitch; }

    void SetGainControlsEnabled(bool enabled);
    void SetPadControlsEnabled(bool enabled);
    void SetHPFControlsEnabled(bool enabled);
    void SetGateControlsEnabled(bool enabled);
    void SetPEQControlsEnabled(bool enabled);
    void SetCompressorControlsEnabled(bool enabled);

    // A copy of the images (for tests and the benchmark).
    std::array<UBYTE, kLEDImageSize> GetLEDImage() const;
    std::array<UBYTE, kSwitchMapSize> GetSwitchMap() const;
    UBYTE GetStripCount() const { return mStripCount; }

    // The sections whose controls are switched together.
    enum class eSection : UBYTE
    {
        NONE,
        GAIN,
        PAD,
        HPF,
        GATE,
        PEQ,
        COMPRESSOR,
    };

private:
    void CreateStripObjects();
    void CreateMeters();
    void CreateSingles();
    void CreateUserKeys();
    void SetSectionEnabled(eSection section, bool enabled);
    // Replaces the bits of one image byte that the mask selects.
    void PutBits(UBYTE byte, UBYTE mask, UBYTE bits);

    const cOruSurfaceHardwareDiscoveryBase* mDiscovery;
    ULONG mConsoleId;
    std::array<std::atomic<UBYTE>, kLEDImageSize> mLEDImage;
    std::array<std::atomic<UBYTE>, kSwitchMapSize> mSwitchMap;
    // Serialises the read-modify-write of LED image bytes; the tick thread reads without it.
    std::mutex mImageMutex;
    UBYTE mStripCount;
    std::atomic<bool> mLocked{false};

    struct sSectionSwitch
    {
        std::unique_ptr<cSwitchDriver> mDriver;
        eSection mSection;
    };
    struct sSectionLED
    {
        std::unique_ptr<cSurfaceLEDDriver> mDriver;
        eSection mSection;
    };
    std::vector<sSectionSwitch> mSwitches;
    std::vector<sSectionLED> mLEDs;
    std::vector<std::unique_ptr<cSurfaceMeterDisplayDriverBase>> mMeters;
    std::vector<std::unique_ptr<cRadioSwitchManager>> mRadioGroups;
    cSwitchDriver* mTalkSwitch = nullptr;
    cSurfaceMeterDisplayDriverBase* mGateMeters[2] = {nullptr, nullptr};
    cSurfaceMeterDisplayDriverBase* mCompressorMeters[2] = {nullptr, nullptr};
};

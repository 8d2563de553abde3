#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <array>
#include <cstddef>

// The chain of devices on one serial link of the mini multi-out card: up to five personal-monitor devices,
// in chain order, with their last status bytes. Builds the request the card shifts through the chain and
// follows the chain from the card's replies: a device that stops answering shortens the chain at once, and
// at most one new device joins per reply.
class cMardoLink
{
public:
    static constexpr int kMaximumDevices = 5;
    static constexpr int kStatusBytes = 3;
    static constexpr int kChannels = 8;
    static constexpr UBYTE kUnusedType = 0xFF;
    // Room for the longest request: five of the longest devices, plus the two leading bytes.
    static constexpr int kLongestRequest = kMaximumDevices * 12 + 2;

    struct sDevice
    {
        UBYTE mType = kUnusedType;
        std::array<UBYTE, kStatusBytes> mStatus{};
        UBYTE mCodeA = 0; // level codes of channels 0-3
        UBYTE mCodeB = 0; // level codes of channels 4-7
    };

    cMardoLink(UBYTE linkIndex, UBYTE secondValue);
    virtual ~cMardoLink() = default;

    // Writes the request into the buffer (at least kLongestRequest bytes) and returns its length.
    UBYTE BuildRequest(UBYTE* buffer) const;
    // Follows the chain from the card's reply (the chain's answer starts at byte 2).
    void ParseReply(const UBYTE* reply, ULONG length);
    // Stores a channel's level code (gain in 1/256 dB) and recomputes the current device's code byte.
    void SetChannelLevel(int channel, SLONG gain);

    // The level code of a gain in 1/256 dB: 1 from -3 dB up, 3 from -15 dB, 2 from -48 dB, 0 below.
    static UBYTE LevelCode(SLONG gain);

    UBYTE GetDeviceCount() const { return mDeviceCount; }
    const sDevice& GetDevice(int index) const { return mDevices[static_cast<size_t>(index)]; }
    UBYTE GetCurrentDevice() const { return mCurrentDevice; }
    UBYTE GetLinkIndex() const { return mLinkIndex; }

private:
    UBYTE mDeviceCount = 0;
    std::array<sDevice, kMaximumDevices> mDevices{};
    UBYTE mLinkIndex;
    UBYTE mSecondValue;
    UBYTE mCurrentDevice = 0;
    std::array<UBYTE, kChannels> mLevelCodes{};
};

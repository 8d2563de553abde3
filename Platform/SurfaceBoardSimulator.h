#pragma once

#include "Platform/BoardDevice.h"
#include "Platform/SimulatedCharacterDisplay.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

// Stands in for the surface processing board behind "/dev/kiv_usb_proc". It answers:
// - the version request (command 1) with its version text;
// - the hardware-id request (a bus transfer to device 0x0A, operation 0x10) with the letter of the board's
//   model, settable, 'U' unless told otherwise;
// - the LED frame (a bus transfer of 104 bytes to device 1, operation 0x10): keeps the LED image and answers
//   with the 33-byte switch map (a clear bit is a pressed switch);
// - the rotary request (command 5) with the 48 detent counts turned since the last request, then clears them;
// - bus transfers with operation 0xDD to the character displays (devices 3 to 7, 11 and 12), kept per display
//   (cSimulatedCharacterDisplay); no answer;
// - the brightness frame (command 0x0D: group, value), kept per group; no answer.
// Frames whose length word or transfer length does not match the frame are counted as unhandled and not
// answered. In the board-sim program it sits behind the firmware loader's simulator.
//
// Every call is safe from any thread.
class cSurfaceBoardSimulator : public cBoardEndpoint
{
public:
    static constexpr std::uint8_t kCommandVersion = 0x01;
    static constexpr std::uint8_t kCommandDeviceTransfer = 0x02;
    static constexpr std::uint8_t kCommandRotaries = 0x05;
    static constexpr std::uint8_t kCommandBrightness = 0x0D;
    static constexpr std::uint8_t kDeviceSwitchesAndLEDs = 0x01;
    static constexpr std::uint8_t kDeviceIdentification = 0x0A;
    static constexpr std::uint8_t kOperationHardwareId = 0x10;
    static constexpr std::uint8_t kOperationLEDs = 0x10;
    static constexpr std::uint8_t kOperationDisplay = 0xDD;
    static constexpr int kLEDImageSize = 104;
    static constexpr int kSwitchMapSize = 33;
    static constexpr int kRotarySlots = 48;
    static constexpr int kBrightnessGroups = 4;

    cSurfaceBoardSimulator();

    sBoardAnswer HandleFrame(const QByteArray& frame) override;

    // Scripting.
    void SetHardwareId(std::uint8_t letter);
    void SetVersionText(const QByteArray& text);
    // No answer at all, to any frame.
    void SetSilent(bool silent);
    // Holds or lets go the switch at that switch-map byte and mask. A press is kept until the console has read the
    // switch map once: a release that comes before that read takes effect after it, as a real key's press lasts
    // longer than the board's reading cycle.
    void PressSwitch(int byte, std::uint8_t mask);
    void ReleaseSwitch(int byte, std::uint8_t mask);
    // Turns an encoder slot by that many detents (negative: anticlockwise) before the next request.
    void TurnRotary(int slot, int detents);

    // Inspection.
    std::vector<QByteArray> Frames() const;
    int HardwareIdRequests() const;
    int UnhandledFrames() const;
    int LEDFrames() const;
    int RotaryRequests() const;
    QByteArray LEDImage() const;
    // Whether the LED at that byte and mask of the image is lit (its bit clear).
    bool IsLEDLit(int byte, std::uint8_t mask) const;
    QByteArray SwitchMap() const;
    // The display at a device address as it would show now; a display never written to is blank.
    cSimulatedCharacterDisplay Display(std::uint8_t device) const;
    std::vector<std::uint8_t> DisplayDevices() const;
    // The last brightness received for a group, -1 before any.
    int Brightness(int group) const;
    int BrightnessFrames() const;

private:
    sBoardAnswer HandleTransfer(const QByteArray& frame);

    mutable std::mutex mMutex;
    QByteArray mVersionText;
    std::uint8_t mHardwareId = 'U';
    bool mSilent = false;
    std::vector<QByteArray> mFrames;
    int mHardwareIdRequests = 0;
    int mUnhandled = 0;
    int mLEDFrames = 0;
    int mRotaryRequests = 0;
    QByteArray mLEDImage;
    QByteArray mSwitchMap;
    // Per switch-map byte: the presses not yet read, and the releases waiting for that read.
    std::array<std::uint8_t, kSwitchMapSize> mUnreadPresses{};
    std::array<std::uint8_t, kSwitchMapSize> mWaitingReleases{};
    std::array<int, kRotarySlots> mDetents{};
    std::map<std::uint8_t, cSimulatedCharacterDisplay> mDisplays;
    std::array<int, kBrightnessGroups> mBrightness{{-1, -1, -1, -1}};
    int mBrightnessFrames = 0;
};

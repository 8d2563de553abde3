#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "KivNet/Core/ContinuousController.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class cBatteryBackedSRAMManager;
class cMotorFaderUSBDriver;
class cOruSurfaceHardwareDiscoveryBase;

// One motor fader as a continuous control: its network object "Control Surface Motor Fader %02d" reports the
// fader's position (0 to 255, minimum is off) and moves the fader to a position it receives.
class cMotorFaderDriver : public cContinuousControllerDriver
{
public:
    cMotorFaderDriver(const char* name, UBYTE fader, cMotorFaderUSBDriver* owner);
    ~cMotorFaderDriver() override;

    UBYTE IsTouched() override;
    UWORD GetValue() override;
    void SetValue(UWORD value) override;

private:
    UBYTE mFader;
    cMotorFaderUSBDriver* mOwner;
};

// The driver of the motor-fader board: keeps a target position per fader and exchanges all positions with
// the board on every action tick (a move is re-sent until the board's answer acknowledges it; while no move
// is pending a fader's position follows the hardware), writes each fader's calibration record (kept in the
// surface's battery-backed memory) and the board's PID settings, and runs the five-point calibration.
//
// The poll cycle runs on the action-tick thread under the USB manager's mutex; positions are set and read
// from the dispatch thread; calibration and PID come from the user-interface thread. The driver's mutex
// guards the positions, the masks and the calibrating flag and is never held across device access.
class cMotorFaderUSBDriver : public cUSBDriverBase
{
public:
    static constexpr int kMaximumFaders = 32;
    static constexpr int kFrameSize = 39;
    static constexpr int kRecordSize = 8;
    static constexpr UBYTE kPriority = 32;
    static constexpr UBYTE kPeriod = 1;
    static constexpr UWORD kFirstValidityWord = 0x1669;  // a memory mark, not a method
    static constexpr UWORD kSecondValidityWord = 0x1426; // a memory mark, not a method
    static const UBYTE kDefaultRecord[kRecordSize];

    cMotorFaderUSBDriver(const cOruSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager,
                         cBatteryBackedSRAMManager* sram);
    ~cMotorFaderUSBDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    void SetFaderPosition(UBYTE fader, UBYTE position);
    UBYTE GetFaderPosition(UBYTE fader);
    void SetLocked(bool locked);

    void SetD128Numerator(std::int32_t value);
    void SetKp(std::int32_t value);
    void SetKi(std::int32_t value);
    void SetKd(std::int32_t value);
    void WriteFaderCalibration(UBYTE fader);
    void WritePIDSettings();

    void StartFaderCalibration();
    void StoreFaderCalibrationPoint(UBYTE step);
    void RestoreFaderCalibration();
    void StopFaderCalibration();
    void SetFaderCalibrationPoint(UBYTE step, UBYTE fader, UBYTE reading);
    void SetCalibrationTarget(UBYTE fader, UBYTE position);

    UBYTE GetFaderCount() const { return mFaderCount; }
    bool IsCalibrating();
    // The fader's calibration record in battery-backed memory (null for a bad index).
    const UBYTE* GetCalibrationRecord(UBYTE fader) const;
    cMotorFaderDriver* GetFaderDriver(UBYTE fader) const;

private:
    static void PutMask(UBYTE* bytes, std::uint32_t mask);
    static std::uint32_t GetMask(const UBYTE* bytes);
    void WriteDirect(const UBYTE* frame, ULONG length);

    std::mutex mMutex;
    UBYTE mFaderCount;
    std::vector<std::unique_ptr<cMotorFaderDriver>> mFaders;
    std::array<UBYTE, kMaximumFaders> mPositions{};
    std::array<UBYTE, kMaximumFaders> mCalibrationPositions{};
    std::uint32_t mMoveRequests = 0;
    std::uint32_t mCalibrationMoveRequests = 0;
    std::uint32_t mSentMask = 0;
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mRecords = nullptr;
    UBYTE* mSecondValidity = nullptr;
    // Stands in for battery-backed memory when the driver is made without it.
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
    std::array<std::array<UBYTE, kRecordSize>, kMaximumFaders> mSavedCalibration{};
    bool mCalibrating = false;
    std::atomic<std::int32_t> mD128Numerator{220};
    std::atomic<std::int32_t> mKp{4};
    std::atomic<std::int32_t> mKi{30};
    std::atomic<std::int32_t> mKd{2};
    std::atomic<bool> mLocked{false};
};

#pragma once

#include "Platform/BoardDevice.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

// Stands in for the motor-fader board behind "/dev/kiv_usb_motor": 32 motor faders with a position each.
// It answers:
// - the version request (command 1) with its version text;
// - the position request (command 4, 39 bytes: 32 target positions and a 32-bit move mask, fader n at bit
//   n mod 8 of byte n div 8): every fader whose move bit is set and that nobody holds goes to its target and
//   has its bit set in the answer's mask; the answer (39 bytes) carries the 32 positions and that mask;
// - the calibration frame (command 9: fader, 8-byte record) and the PID frame (command 0x0E: four 32-bit
//   big-endian numbers), kept; no answer.
// Frames whose length word does not match are counted as unhandled and not answered.
//
// Every call is safe from any thread.
class cMotorBoardSimulator : public cBoardEndpoint
{
public:
    static constexpr std::uint8_t kCommandVersion = 0x01;
    static constexpr std::uint8_t kCommandPositions = 0x04;
    static constexpr std::uint8_t kCommandCalibration = 0x09;
    static constexpr std::uint8_t kCommandPID = 0x0E;
    static constexpr int kFaders = 32;
    static constexpr int kPositionFrameSize = 39;
    static constexpr int kCalibrationRecordSize = 8;

    cMotorBoardSimulator();

    sBoardAnswer HandleFrame(const QByteArray& frame) override;

    // Scripting. A hand moves a fader (out of range indices are ignored).
    void MoveFader(int fader, std::uint8_t position);
    // A held fader does not follow moves (they are still acknowledged: the board took them).
    void SetTouched(int fader, bool touched);
    // While off, no move is acknowledged (the faders still go to their targets).
    void SetAcknowledging(bool acknowledging);

    // Inspection.
    std::uint8_t Position(int fader) const;
    QByteArray CalibrationRecord(int fader) const;
    // The fader numbers of the calibration frames, in arrival order.
    std::vector<int> CalibrationFrames() const;
    // D128Numerator, Kp, Ki, Kd of the last PID frame; all -1 before any.
    std::array<std::int32_t, 4> PID() const;
    int PIDFrames() const;
    int PositionRequests() const;
    QByteArray LastPositionRequest() const;
    int UnhandledFrames() const;
    // Every frame in arrival order (the first 4096).
    std::vector<QByteArray> Frames() const;

private:
    sBoardAnswer HandlePositions(const QByteArray& frame);

    mutable std::mutex mMutex;
    QByteArray mVersionText;
    std::array<std::uint8_t, kFaders> mPositions{};
    std::array<bool, kFaders> mTouched{};
    bool mAcknowledging = true;
    std::array<QByteArray, kFaders> mCalibration;
    std::vector<int> mCalibrationFrames;
    std::array<std::int32_t, 4> mPID{{-1, -1, -1, -1}};
    int mPIDFrames = 0;
    int mPositionRequests = 0;
    QByteArray mLastPositionRequest;
    int mUnhandled = 0;
    std::vector<QByteArray> mFrames;
};

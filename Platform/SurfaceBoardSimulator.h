#pragma once

#include "Platform/BoardDevice.h"

#include <QByteArray>

#include <cstdint>
#include <mutex>
#include <vector>

// Stands in for the surface processing board behind "/dev/kiv_usb_proc": it answers the version request
// (command 1) with its version text and the hardware-id request (a device transfer to device 0x0A with
// operation 0x10, answered with one byte: the letter of the board's model, settable, 'U' unless told
// otherwise). Other frames stay unanswered and are counted. In the board-sim program it sits behind the
// firmware loader's simulator.
//
// Every call is safe from any thread.
class cSurfaceBoardSimulator : public cBoardEndpoint
{
public:
    static constexpr std::uint8_t kCommandVersion = 0x01;
    static constexpr std::uint8_t kCommandDeviceTransfer = 0x02;
    static constexpr std::uint8_t kDeviceIdentification = 0x0A;
    static constexpr std::uint8_t kOperationHardwareId = 0x10;

    cSurfaceBoardSimulator();

    sBoardAnswer HandleFrame(const QByteArray& frame) override;

    // Scripting.
    void SetHardwareId(std::uint8_t letter);
    void SetVersionText(const QByteArray& text);
    // No answer at all, to any frame.
    void SetSilent(bool silent);

    // Inspection.
    std::vector<QByteArray> Frames() const;
    int HardwareIdRequests() const;
    int UnhandledFrames() const;

private:
    mutable std::mutex mMutex;
    QByteArray mVersionText;
    std::uint8_t mHardwareId = 'U';
    bool mSilent = false;
    std::vector<QByteArray> mFrames;
    int mHardwareIdRequests = 0;
    int mUnhandled = 0;
};

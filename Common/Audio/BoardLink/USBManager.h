#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Platform/InheritingMutex.h"

#include <atomic>
#include <memory>
#include <mutex>

class cBoardDevice;
class cUSBDriverBase;

// One hardware board behind its device node ("/dev/kiv_usb_dsp", "/dev/kiv_usb_proc", "/dev/kiv_usb_motor").
// Opens the node, checks the board's version answer (asking again when it stays silent, up to three times), and
// runs a table of up to 64 drivers ordered by
// priority, one exchange (request frame, then its reply) at a time under one recursive mutex, which passes the
// priority of the action tick's thread on to a thread of lower priority holding it (cInheritingRecursiveMutex).
// Its owner tests IsFailed() before creating drivers on it. The manager does not own its drivers.
class cUSBManager
{
public:
    static constexpr int kMaximumDrivers = 64;
    static constexpr int kVersionLength = 11;
    // Version requests a board that stays silent is asked before it counts as failed.
    static constexpr int kVersionAttempts = 3;
    static constexpr int kMaximumPathLength = 255;

    explicit cUSBManager(const char* devicePath);
    ~cUSBManager();

    cUSBManager(const cUSBManager&) = delete;
    cUSBManager& operator=(const cUSBManager&) = delete;

    bool IsFailed() const { return mFailed; }
    const char* GetDevicePath() const { return mDevicePath; }
    // The 11 bytes of the board's version reply, or "USB Failed".
    const char* GetVersion() const { return mVersion; }
    // The open device; null when the node could not be opened.
    cBoardDevice* GetDevice() const { return mDevice.get(); }

    // Enters a driver in priority order (lower values first; equal priorities in arrival order). A poll
    // period of 0 never makes the driver pending.
    void AddDriver(cUSBDriverBase* driver, UBYTE priority, UBYTE period);
    void RemoveDriver(cUSBDriverBase* driver);
    bool HasDriver(const cUSBDriverBase* driver);
    int GetDriverCount();

    // Runs the table until no driver has anything to send.
    void USBStart();

    // Once per action tick: counts down the poll periods, makes the due drivers pending and runs the table
    // when any became due.
    void ServicePeriodicDrivers();

    bool USBGetPortPin(UBYTE pin);
    void USBSetPortPin(UBYTE pin, bool level);
    void USBSetOutputEnable(bool enable);

    // The mutex held for every exchange with the device; a driver that talks to the device outside the
    // table run holds it for its whole exchange.
    cInheritingRecursiveMutex& GetMutex() { return mMutex; }

    // Reads a reply of `length` bytes within the reply time-out. Bytes that did not come read as zero, and
    // a short reply is logged ("%s - Short reply, %u of %u bytes"). Returns the number of bytes that came.
    ULONG ReadReply(UBYTE* buffer, ULONG length);

    // How long a reply may take before the exchange gives up (the board never answering must not hang
    // the program). Process-wide; tests shorten it.
    static int GetReplyTimeoutMs() { return sReplyTimeoutMs.load(); }
    static void SetReplyTimeoutMs(int milliseconds) { sReplyTimeoutMs.store(milliseconds); }

private:
    struct sDriverEntry
    {
        cUSBDriverBase* mDriver;
        UBYTE mPriority;
        UBYTE mPeriod;
        UBYTE mCountdown;
    };

    void CheckVersion();
    static sDriverEntry EmptyEntry() { return {nullptr, 255, 0, 0}; }

    char mDevicePath[kMaximumPathLength + 1];
    std::unique_ptr<cBoardDevice> mDevice;
    bool mFailed = false;
    sDriverEntry mDrivers[kMaximumDrivers];
    int mDriverCount = 0;
    cInheritingRecursiveMutex mMutex;
    char mVersion[kVersionLength + 1];

    static std::atomic<int> sReplyTimeoutMs;
};

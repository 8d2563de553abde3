#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <atomic>

class cBoardDevice;
class cUSBManager;

// The base of every hardware driver on a board. The manager's table run asks the driver to write at most
// one request frame (USBSetup, true when one was written) and then to read that request's reply
// (USBReturn). Each driver registers itself in its constructor (AddDriver) and removes itself in its
// destructor (RemoveDriver).
class cUSBDriverBase
{
public:
    explicit cUSBDriverBase(cUSBManager* manager);
    virtual ~cUSBDriverBase();

    cUSBDriverBase(const cUSBDriverBase&) = delete;
    cUSBDriverBase& operator=(const cUSBDriverBase&) = delete;

    virtual bool USBSetup() = 0;
    virtual void USBReturn();

    // Forwarded to the manager; nothing happens without one.
    void AddDriver(UBYTE priority, UBYTE period);
    void RemoveDriver();
    void USBStart();

    // Set by the manager on the action-tick thread when the poll period expires; the driver clears it
    // when it acts on it.
    void SetPending(bool pending) { mPending.store(pending); }
    bool IsPending() const { return mPending.load(); }

    cUSBManager* GetUSBManager() const { return mUSBManager; }

protected:
    // Writes one frame; a short write logs "Error Tx File - %s" with the system's error text, or "Error Tx
    // File" alone for the drivers that log it so. True when the whole frame went out.
    bool WriteFrame(const UBYTE* frame, ULONG length, bool withErrorText = true);
    // Reads a reply of `length` bytes within the manager's reply time-out. Bytes that did not come are
    // zero, and a short reply is logged. Returns the number of bytes that came.
    ULONG ReadReply(UBYTE* buffer, ULONG length);

    cBoardDevice* mDevice;
    cUSBManager* mUSBManager;
    std::atomic<bool> mPending{false};
};

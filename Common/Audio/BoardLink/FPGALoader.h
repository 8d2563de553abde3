#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

#include <atomic>
#include <chrono>

// Configures an FPGA on a board, before its constructor returns; the caller reads GetResult() and then
// destroys the loader, which leaves the manager's table.
//
// Port-pin mode (mode false): pulse the board's PROG pin, wait for the INIT pin, send the image, read the
// DONE pin. Device mode (mode true): the same steps through a control register of a device on the board's
// bus, written and read back with n-byte transfers. The image goes out as one device transfer to the data
// device (mode 0x25) carrying the first 512 bytes and the whole length, then continuation frames of 512.
// The wait for INIT is bounded (SetInitWaitLimitMs); a board that never raises it fails the configuration.
class cFPGALoader : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 16;
    static constexpr ULONG kFrameData = 512;

    cFPGALoader(cUSBManager* manager, UBYTE dataDevice, const UBYTE* image, ULONG imageLength, bool mode,
                UBYTE controlDevice, UBYTE controlLength, UBYTE prog, UBYTE init, UBYTE done,
                UBYTE controlRegister);
    ~cFPGALoader() override;

    bool USBSetup() override;
    void USBReturn() override;

    bool GetResult() const { return mResult; }

    // The longest wait for INIT, process-wide; tests shorten it.
    static int GetInitWaitLimitMs() { return sInitWaitLimitMs.load(); }
    static void SetInitWaitLimitMs(int milliseconds) { sInitWaitLimitMs.store(milliseconds); }

private:
    enum eState
    {
        STATE_PROG = 0,
        STATE_WAIT_INIT = 1,
        STATE_DATA = 2,
        STATE_WAIT_DONE = 3,
        STATE_FINISHED = 4
    };

    void ConfigureByPortPins();
    bool WaitForInitPin();
    bool SendDataFrame();
    bool SendControlFrame(UBYTE mode, UBYTE lastByte);
    UBYTE ReadControlReply();
    bool InitWaitExpired() const;

    UBYTE mDataDevice;
    const UBYTE* mImage;
    ULONG mBytesLeft;
    bool mMode;
    UBYTE mControlDevice;
    UBYTE mControlLength;
    UBYTE mProg;
    UBYTE mInit;
    UBYTE mDone;
    UBYTE mControlRegister;
    std::atomic<int> mState{STATE_PROG}; // read by whichever thread runs the table
    bool mFirstFrame = true;
    ULONG mOffset = 0;
    bool mResult = false;
    std::chrono::steady_clock::time_point mInitWaitStart;

    static std::atomic<int> sInitWaitLimitMs;
};

// Identifies the DSP board's variant and configures its FPGA with the variant's image (port-pin mode:
// data device 0x12, PROG pin 5, INIT pin 1, DONE pin 3). A board of another variant needs no image and
// counts as configured. It does not enter the manager's table.
class cDSPBoardVkFPGALoader : public cUSBDriverBase
{
public:
    static constexpr UBYTE kIdentificationDevice = 0x0A;
    static constexpr UBYTE kConfigurationDevice = 0x12;
    static constexpr UBYTE kPinProg = 5;
    static constexpr UBYTE kPinInit = 1;
    static constexpr UBYTE kPinDone = 3;

    explicit cDSPBoardVkFPGALoader(cUSBManager* manager);

    bool USBSetup() override { return false; }

    UBYTE GetBoardVariant() const { return mBoardVariant; }
    bool GetResult() const { return mResult; }

private:
    UBYTE mBoardVariant = 0;
    bool mResult = false;
};

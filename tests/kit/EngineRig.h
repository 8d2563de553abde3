#pragma once

// The ground a small engine stands on, without a test framework: a fresh engine context, installed while the
// rig lives; a temporary system root; the simulated DSP board with its USB manager, DSP command driver and the
// 16 DSP objects in the context's DSP table; and the "Audio Core SRAM" image. The engine fixture of the tests and
// the fuzz targets build their engines on it. Header only: whoever includes it links CommonAudioEngine (or a
// library above it) and the test kit.

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "kit/SimulatedBoard.h"
#include "kit/TempSystemRoot.h"

#include <memory>
#include <vector>

class cEngineRig
{
public:
    static constexpr unsigned long kAudioCoreSRAMSize = 0x80000;

    cEngineRig() = default;
    ~cEngineRig() { CloseBoardLink(); }

    cEngineRig(const cEngineRig&) = delete;
    cEngineRig& operator=(const cEngineRig&) = delete;

    // Opens the USB manager on the simulated board, creates the DSP objects and maps the battery-backed
    // image. False when the USB manager failed to open.
    bool OpenBoardLink()
    {
        mManager = std::make_unique<cUSBManager>("/dev/kiv_usb_dsp");
        if (mManager->IsFailed())
        {
            return false;
        }
        mDriver = std::make_unique<cUSBDriverDSP>(mManager.get());
        for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
        {
            mDSPs.push_back(std::make_unique<cDSPM5637x>(static_cast<UBYTE>(d), mDriver.get()));
            mContext.GetDSPTable().Set(static_cast<UBYTE>(d), mDSPs.back().get());
        }
        OpenSRAM();
        return true;
    }

    // Undoes OpenBoardLink (nothing happens when it is closed already).
    void CloseBoardLink()
    {
        mSRAM.reset();
        for (int d = 0; d < static_cast<int>(mDSPs.size()); ++d)
        {
            mContext.GetDSPTable().Set(static_cast<UBYTE>(d), nullptr);
        }
        mDSPs.clear();
        mDriver.reset();
        mManager.reset();
    }

    // (Re)opens the battery-backed image, as a restart of the program would; with clear, as a new board's
    // blank memory.
    void OpenSRAM(bool clear = false)
    {
        mSRAM.reset();
        mSRAM = std::make_unique<cBatteryBackedSRAMManager>(mRoot.Path("/home/ubuntu/Data/SRAM/Audio Core SRAM"),
                                                            kAudioCoreSRAMSize, clear);
    }

    cDSPM5637x* DSP(int dsp) { return mDSPs[static_cast<size_t>(dsp)].get(); }

    // Sends every queued DSP command to the simulated board.
    void FlushDSP() { mManager->USBStart(); }

    // A word of a DSP's memory as the board holds it (after FlushDSP).
    ULONG DSPY(int dsp, ULONG address) const
    {
        return mBoard.DSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_Y, static_cast<std::uint16_t>(address));
    }
    ULONG DSPX(int dsp, ULONG address) const
    {
        return mBoard.DSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(address));
    }
    ULONG DSPP(int dsp, ULONG address) const
    {
        return mBoard.DSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_P, static_cast<std::uint16_t>(address));
    }

    cEngineContext mContext;
    cInstalledEngineContext mInstalledContext{mContext};
    cTempSystemRoot mRoot;
    cSimulatedBoard mBoard;
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cUSBDriverDSP> mDriver;
    std::vector<std::unique_ptr<cDSPM5637x>> mDSPs;
    std::unique_ptr<cBatteryBackedSRAMManager> mSRAM;
};

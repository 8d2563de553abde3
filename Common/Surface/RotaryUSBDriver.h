#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Common/Surface/RotaryRings.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class cMultiContinuousControllerDriver;
class cOruSurfaceHardwareDiscoveryBase;
class cRotaryDriver;
class cRotaryWithDeltaAndInformWatchDriver;
class cSwitchLEDUSBDriver;

// The endless encoders of the surface processing board: on every action tick it asks the board for the
// detents turned on each of the 48 encoder slots and adds them up per slot until an encoder object takes
// them. It creates the encoder objects: a four-function encoder per strip, the processing encoders (single
// and multi-function, with their LED rings drawn by the switch and LED driver) and the touch-and-turn
// encoder.
//
// The counts are added on the action-tick thread and taken on the dispatch thread, each slot with one atomic
// operation, so no detent is lost or counted twice.
class cRotaryUSBDriver : public cUSBDriverBase, public IcRotaryRings
{
public:
    static constexpr int kSlots = 48;
    static constexpr UBYTE kPriority = 32;
    static constexpr UBYTE kPeriod = 1;
    static const UBYTE kStripSlots[28];

    cRotaryUSBDriver(const cOruSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager,
                     cSwitchLEDUSBDriver* leds);
    ~cRotaryUSBDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    SBYTE TakeDelta(UBYTE slot) override;
    void ClearDelta(UBYTE slot) override;
    void DrawRing(UBYTE slot, UBYTE position, UBYTE mode) override;
    void ClearRing(UBYTE slot, UBYTE mode) override;
    void SetLocked(bool locked) { mLocked.store(locked); }

    void SetPreampRotaryEnabled(bool enabled);
    void SetHPFRotaryEnabled(bool enabled);
    void SetGateRotaryEnabled(bool enabled);
    void SetPEQRotariesEnabled(bool enabled);
    void SetPEQLFGainEnabled(bool enabled);
    void SetPEQHFGainEnabled(bool enabled);
    void SetPEQLFWidthEnabled(bool enabled);
    void SetPEQHFWidthEnabled(bool enabled);
    void SetCompressorRotariesEnabled(bool enabled);

    cMultiContinuousControllerDriver* GetChannelRotary(UBYTE strip) const;

private:
    enum eSingle
    {
        PREAMP,
        HPF,
        GATE,
        PEQ_LF_GAIN,
        PEQ_LM_GAIN,
        PEQ_HM_GAIN,
        PEQ_HF_GAIN,
        COMP_THRESHOLD,
        SINGLE_COUNT,
    };
    enum eMulti
    {
        PEQ_LF_FREQ_WIDTH,
        PEQ_LM_FREQ_WIDTH,
        PEQ_HM_FREQ_WIDTH,
        PEQ_HF_FREQ_WIDTH,
        COMP_RATIO_GAIN,
        MULTI_COUNT,
    };

    std::unique_ptr<cMultiContinuousControllerDriver> MakeMulti(const char* name, UBYTE children,
                                                                const char* selector, UBYTE slot);

    cSwitchLEDUSBDriver* mLEDs;
    UBYTE mStripCount;
    std::vector<std::unique_ptr<cMultiContinuousControllerDriver>> mChannelRotaries;
    std::array<std::unique_ptr<cRotaryDriver>, SINGLE_COUNT> mSingles;
    std::array<std::unique_ptr<cMultiContinuousControllerDriver>, MULTI_COUNT> mMultis;
    std::unique_ptr<cRotaryWithDeltaAndInformWatchDriver> mTouchAndTurn;
    std::array<std::atomic<UBYTE>, kSlots> mDeltas;
    std::atomic<bool> mLocked{false};
};

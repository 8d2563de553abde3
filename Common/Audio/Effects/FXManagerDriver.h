#pragma once

#include "Common/Audio/Effects/FXEffectConversions.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "KivNet/Core/AudioDriver.h"

#include <cstdint>

class cBatteryBackedSRAMManager;
class cDSPM5637x;
class cFXGlobalTapTempo;
class cFXManagerNetObject;

// The DSP side of one FX unit: knows on which effect DSP and in which program slot the unit runs (units 2k and
// 2k + 1 on engine DSP 12 + k, the even unit in slot A, the odd one in slot B), holds that slot's addresses
// (cFXSlotAddresses) and performs the unit's fixed DSP operations: writing a code image, stopping and starting
// the slot's program, clearing its memory, muting its output, writing the wet/dry gains, enabling and disabling
// the unit, and stepping the offset ramp of the delay conversions. It owns the unit object "FX Manager %02d"
// and holds the conversions of each effect family (cFXEffectConversions), which write through it by area letter.
//
// Every write goes to the unit's DSP object in the order made, so the DSP command ring keeps it. The driver
// starts disabled (wet off, dry at unity) until "FX Channels Types Name" enables its unit. Dispatch thread only.
class cFXManagerDriver : public cAudioDriver
{
public:
    // The answers of the offset ramp (NewOffsetRampState).
    enum eRampState : UBYTE
    {
        RAMP_NONE = 0,
        RAMP_FIRST_STEP = 1,
        RAMP_SECOND_STEP = 2,
        RAMP_LAST_STEP = 3,
        RAMP_WRITE_AT_ONCE = 4,
    };

    static constexpr ULONG kUnityWord = 0x7FFFFF;

    // The device manager's construction of unit `unit` (0-7): its DSP (engine DSP 12 + unit / 2), the global
    // tap tempo and the engine's battery-backed memory. Looks up the slot's addresses, disables the unit, then
    // creates the unit object.
    cFXManagerDriver(cDSPM5637x* dsp, UBYTE unit, cFXGlobalTapTempo* tapTempo, cBatteryBackedSRAMManager* sram);
    ~cFXManagerDriver() override;

    cFXManagerNetObject* GetUnit() const { return mUnit; }
    cDSPM5637x* GetDSP() const { return mDSP; }
    UBYTE GetUnitNumber() const { return mUnitNumber; }
    UBYTE GetSlotParity() const { return mAddresses.GetSlotParity(); }
    ULONG Address(eFXArea area) const { return mAddresses[area]; }

    // The unit's scene-safe and recall-filter flags, from the engine's safe tables: either keeps a scene recall
    // away from the unit.
    void SetSceneSafe(UBYTE flag);
    void SetRecallFilter(UBYTE flag);

    // Disabled: wet off and dry at unity, whatever the unit's wet/dry; enabled again: the unit writes its stored
    // wet/dry. Both write at once, even when the flag does not change.
    void SetDisabled(bool disabled);
    bool IsDisabled() const { return mDisabled; }

    // The fixed operations.
    // The 1024 words of a code image into the slot's program memory (an image above 30 writes image 0).
    void WriteCodeImage(ULONG image);
    // The sub-tempo delay's two cached bytes back to 0xFF and 0 (before its code image is written).
    void ResetSubTempoState();
    UBYTE GetSubTempoState(int index) const { return mSubTempoState[index & 1]; }
    void SetSubTempoState(int index, UBYTE value) { mSubTempoState[index & 1] = value; }
    void MuteOutput();
    void UnmuteOutput();
    // Clears the slot's run bit (read, change, write; the read waits for the DSP), then X:S = E1.
    void StopSlot();
    // Sets the slot's run bit.
    void StartSlot();
    // Clears the slot's run bit only (the conversions that rebuild a delay network stop the program so).
    void StopProgram();
    ULONG ReadRunFlags();
    void WriteRunFlags(ULONG flags);
    // For each of the first CLEAR_LENGTH words: Y:Q+i, X:Q+i, Y:T+i, X:T+i = 0.
    void ClearSlotMemory();
    // Unless disabled: Y:WET = G(first), Y:DRY = G(second).
    void WriteWetDry(GAIN first, GAIN second);

    // One step of the offset ramp of a delay conversion: 1 and the unit changing when it was idle, then 2, then
    // 3 (the conversion ends the change); 4 (write at once) while a program loads and on an error.
    UBYTE NewOffsetRampState();

    // The reverbs' network change: idle, it marks the unit changing, notes the time and mutes, and answers
    // waiting; changing, it waits until 160 ms have passed; loading, it never waits. ...WaitOrStop also stops the
    // program (its run bit) once it need not wait, except during a load.
    bool ParameterStateMachineIsWaiting();
    bool ParameterStateMachineWaitOrStop();

    // The conversions' writes: a word at an area letter's address plus an offset.
    void WriteX(eFXArea area, ULONG offset, SLONG value);
    void WriteY(eFXArea area, ULONG offset, SLONG value);
    void WriteP(eFXArea area, ULONG offset, SLONG value);
    // A load of the unit's coefficient mailbox: the five words to mailbox + 1 .. + 5, then the target block to
    // the mailbox (cDSPM5637x::LoadXMemMailbox).
    void LoadMailbox(const SLONG words[5], ULONG target);
    // The standard pointer table: X:Z = 0, X:PT+0 = slot parity, X:PT+1 = T, X:PT+2..8 = M1..M7,
    // X:PT+9..12 = 0.
    void WriteStandardPointerTable();

    // Each effect family's conversions; the defaults until replaced (tests hand in their own).
    const cFXEffectConversions& GetConversions(eFXConversionFamily family) const;
    void SetConversions(eFXConversionFamily family, const cFXEffectConversions* conversions);

private:
    cDSPM5637x* mDSP;
    UBYTE mUnitNumber;
    cFXSlotAddresses mAddresses;
    cFXManagerNetObject* mUnit = nullptr;
    bool mDisabled = true;
    UBYTE mRampState = RAMP_NONE;
    UBYTE mSubTempoState[2] = {0xFF, 0};
    std::int64_t mNetworkChangeMs = 0;
    const cFXEffectConversions* mConversions[FX_CONVERSIONS_COUNT];
};

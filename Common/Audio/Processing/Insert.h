#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/MirrorIntermediate.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "KivNet/Core/ParameterTable.h"

class cInsertDriver;

// The insert point of input and mix channels. While an insert is assigned (patched by the channel mapper)
// and not bypassed, the channel continues from the insert return, with level compensation for the "+4 dBU"
// and "-10 dBV" operating levels. Switching is click-free: on the next tick the through gain drops to
// -64 dB, and the new routing is written on the fourth tick after the change.
//
// Parameters (sInsertParameters, one byte each): 0x1000 assigned (set only through the driver), 0x1001 bypass,
// 0x1002 operating level (1 "+4 dBU", 0 "-10 dBV"). Status: version 1, 3 bytes, taken whole.
class cInsertNetObject : public cProcessingBlock, public sInsertParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 13345;
    static constexpr UWORD kSecondValidityWord = 37781;
    static constexpr UBYTE kPlus4dBU = 1;
    static constexpr UBYTE kMinus10dBV = 0;

    enum eSwitchState
    {
        SWITCH_IDLE,
        SWITCH_WAITING,
        SWITCH_APPLY,
    };

    cInsertNetObject(const char* name, cInsertDriver* driver, cBatteryBackedSRAMManager* sram);
    ~cInsertNetObject() override;

    void ActionTick() override;
    // The driver's load defaults: bypass off, "+4 dBU", both flags clear; nothing written or passed on.
    void DriverLoadDefaults() override;

    // Called through the driver when the channel mapper patches or unpatches the insert.
    void SetAssigned(bool assigned);

    bool IsAssigned() const { return mAssigned; }
    bool IsBypassed() const { return mBypass != 0; }
    UBYTE GetOperatingLevel() const { return mLevel; }
    eSwitchState GetSwitchState() const { return mState; }

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;
    bool AnswersLoadDefaults() const override { return false; }

private:
    using tRow = sParameterRow<cInsertNetObject>;
    static const tRow kParameterRows[];
    static const cParameterTable<cInsertNetObject> kParameters;

    void StartSwitch();

    cInsertDriver* mDriver;
    tStored<UBYTE> mBypass;
    tStored<UBYTE> mLevel;
    bool mAssigned = false;
    eSwitchState mState = SWITCH_IDLE;
    UBYTE mCount = 0;
};

// The insert's intermediate: mirrors the primary's three bytes; bypass and level also drive the secondary
// (each half is assigned by itself).
class cInsertIntermediate : public cMirrorIntermediate
{
public:
    cInsertIntermediate(const char* name, const char* primaryName, const char* secondaryName);
    ~cInsertIntermediate() override;

private:
    static const tRow kParameterRows[];
    static const cParameterTable<cMirrorIntermediate> kParameters;
};

// The insert's driver: S the source-select word (X memory), R the insert return and P the signal before the
// insert (the two values S takes), and the send-level and through-gain words (Y memory).
class cInsertDriver : public cProcessingDriver
{
public:
    cInsertDriver(const char* name, cDSPM5637x* dsp, ULONG sourceSelect, ULONG insertReturn, ULONG beforeInsert,
                  ULONG sendGain, ULONG throughGain, cBatteryBackedSRAMManager* sram);

    cInsertNetObject* GetInsert() const { return mInsert; }

    void Assign() { mInsert->SetAssigned(true); }
    void Unassign() { mInsert->SetAssigned(false); }

    // The through gain pulled down to -64 dB while a switch waits.
    void MuteThrough() const;
    // The routing for the state: S, then the through gain, then the send level.
    void WriteRouting(bool active, UBYTE operatingLevel) const;

private:
    ULONG mSourceSelect;
    ULONG mInsertReturn;
    ULONG mBeforeInsert;
    ULONG mSendGain;
    ULONG mThroughGain;
    cInsertNetObject* mInsert;
};

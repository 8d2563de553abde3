#pragma once

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "Common/Audio/Effects/FXUnitPEQ.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <cstdint>

class cBatteryBackedSRAMManager;
class cFXGlobalTapTempo;
class cFXManagerDriver;
class cStatusWriter;

// "FX Manager %02d" (unit number + 1): one of the console's eight effect-rack units. It keeps the unit's effect
// program, its name, the 48 raw parameter values and the wet/dry setting in battery-backed memory, takes them
// from the user interface, scenes and libraries, and drives the unit's DSP side through its driver: it loads the
// program's code on a timed sequence, hands every changed parameter to the conversions of the active effect
// family, keeps related parameters consistent (gated-verb times, multiband crossovers, tap-delay note values,
// the global tap tempo) and publishes listen requests to "Monitor Manager".
//
// Parameters (101): 0x1000 program type (published only), 0x1001 name (19 bytes), 0x1002 + i value of slot i,
// 0x1032 + i range of slot i (published only: minimum, maximum, a byte 0), 0x1062 wet/dry 0-44, 0x1063 listen
// request (published only), 0x1064 the whole status. Status, versions 1 to 3, big-endian: version, program type,
// name (19 bytes), slots 0-23, wet/dry (versions 2 and 3), slots 24-47 (version 3). A unit answers with version
// 3 when the last status loaded had 48 slots, else with version 2.
//
// Loading: a program change (from a status) mutes the unit on the next idle tick; at least 120 ms later, once
// no unit of the partner DSP pair is loading (units 0-1 and 2-3 exclude each other, as do 4-5 and 6-7), the slot
// is stopped and cleared; at least 80 ms after that the code image is written, the program initialised, every
// pending parameter converted, and the unit unmuted and started. Times come from cFXClock; nothing waits.
//
// Every handler checks the length of a message and the program, slot and band numbers against the tables before
// it reads them; anything out of range is logged and left alone. Dispatch thread only.
class cFXManagerNetObject : public cNetObject, public sFXManagerParameters
{
public:
    enum eUnitState : UBYTE
    {
        UNIT_IDLE = 0,
        UNIT_LOADING = 1,
        UNIT_CHANGING = 2, // a conversion in progress over several ticks (the offset ramp)
    };
    enum eCodeLoadState : UBYTE
    {
        CODE_LOAD_NONE = 0,
        CODE_LOAD_BEFORE = 1, // muted, waiting before the slot is stopped and cleared
        CODE_LOAD_AFTER = 2,  // cleared, waiting before the code is written
    };

    static constexpr UWORD kNumberOfParameters = 101;
    static constexpr UWORD kFirstValidityValue = 13842;
    static constexpr UWORD kSecondValidityValue = 17699;
    static constexpr UBYTE kUnits = 8;
    static constexpr int kNameLength = 19;
    static constexpr UWORD kDefaultWetDry = 22;
    static constexpr UWORD kMaximumWetDry = 44;
    static constexpr std::int64_t kMuteBeforeLoadMs = 120;
    static constexpr std::int64_t kWaitAfterLoadMs = 80;
    static constexpr UWORD kStatusLengthVersion1 = 70;
    static constexpr UWORD kStatusLengthVersion2 = 72;
    static constexpr UWORD kStatusLengthVersion3 = 120;
    // The listen codes sent with the unit number; any other code turns listening off.
    static constexpr UBYTE kFirstListenCode = 10;
    static constexpr UBYTE kLastListenCode = 13;

    // Made by the unit's driver (which the device manager creates).
    cFXManagerNetObject(cFXManagerDriver* driver, cFXGlobalTapTempo* tapTempo, UBYTE unit,
                        cBatteryBackedSRAMManager* sram);
    ~cFXManagerNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Either flag keeps a scene recall (method 14) away.
    void SetSceneSafe(UBYTE flag) { mSceneSafe = flag != 0; }
    void SetRecallFilter(UBYTE flag) { mRecallFilter = flag != 0; }

    // What is stored.
    UBYTE GetUnitNumber() const { return mUnitNumber; }
    ULONG GetProgramType() const { return mProgramType.Get(); }
    // The name as stored (19 bytes, not always terminated within them).
    const char* GetUnitName() const { return mName; }
    UWORD GetValue(UBYTE slot) const { return slot < kSlots ? mValues.Get(slot) : 0; }
    UWORD GetWetDry() const { return mWetDry.Get(); }
    UBYTE GetStatusVersion() const { return mStatusVersion.Get(); }

    // The loading and conversion state.
    eUnitState GetUnitState() const { return mUnitState; }
    eCodeLoadState GetCodeLoadState() const { return mCodeLoadState; }
    eIFXDSPProgType GetActiveProgramType() const { return mActiveProgram; }
    bool IsProgramChangePending() const { return mProgramChanged; }
    bool IsPending(UBYTE slot) const { return slot < kSlots && mPending[slot]; }
    // Whether the unit holds one of the eight loading flags its partner DSP pair waits for.
    static bool IsLoadingFlagSet(UBYTE unit) { return unit < kUnits && sLoadingFlags[unit]; }

    // The operations of the effect conversions.
    // Passes a slot of the active program to its conversion (or to its PEQ band).
    void ProcessFXParameter(UBYTE slot);
    // The value of the active program's slot of a type and sub-type: its fixed value in mode 1, else the value
    // last handed over.
    UWORD GetCurrentValue(ULONG parameterType, ULONG subType) const;
    // Clears the pending flag of that slot.
    void ConsumeParameter(ULONG parameterType, ULONG subType);
    // The sub-type of the first slot of a type in the active program; none logs "SubType not found" and answers
    // 90.
    ULONG GetParameterSubType(ULONG parameterType) const;
    // A change over several ticks: idle to changing, changing back to idle (then unmuted).
    void BeginChange();
    void EndChange();
    void EndChangeAndUnmute();
    // Publishes a listen request on 0x1063: codes 10-13 as (code, unit number), any other as one byte 0.
    void PublishListen(UBYTE code);

    // The unit's PEQ bands.
    void SetPEQType(UBYTE band, ULONG type) { mPEQ.SetType(band, type); }
    void SetPEQQ(UBYTE band, UWORD q) { mPEQ.SetQ(band, q); }
    void SetPEQFreq(UBYTE band, UWORD frequency) { mPEQ.SetFrequency(band, frequency); }
    void SetPEQGain(UBYTE band, UWORD gain) { mPEQ.SetGain(band, gain); }
    const cFXUnitPEQ& GetPEQ() const { return mPEQ; }

    // Writes a whole status in its record layout: version 3 with all 48 slots when full, else version 2 with
    // slots 0-23 (the name is 19 bytes, the values are the 48 slots). What a unit answers to get status, and so
    // what libraries and shows keep of it and hand back with set status.
    static UWORD StatusLength(bool full) { return full ? kStatusLengthVersion3 : kStatusLengthVersion2; }
    static void WriteStatus(cStatusWriter& writer, bool full, UWORD programType, const char* name,
                            const UWORD* values, UWORD wetDry);

    // The wet/dry law: the first (wet) and second (dry) gain of a value 0-44; a value above 44 logs
    // "Value Out of Range = %d" and answers false.
    static bool GetWetDryGains(UWORD value, GAIN& first, GAIN& second);
    // Writes the gains of the stored wet/dry (unless the driver is disabled).
    void ApplyWetDry();

private:
    // Construction.
    void TakeRegions();
    void LoadDefaults();

    // The parameters' rows: the name taken whole and passed on as it came; a value held within its range, the
    // correction told to every listener, the sender too, else passed on as it came; the wet/dry refused above 44
    // ("Value Out of Range = %d"), else applied and passed on; the status taken whole, the sender left out. The
    // program type, the ranges, the values and the status answer a new listener.
    using tRow = sParameterRow<cFXManagerNetObject>;
    static const tRow kParameterRows[];
    static const cParameterTable<cFXManagerNetObject> kParameters;
    static bool TakeName(cFXManagerNetObject& unit, UWORD, const cKivNetMessage& message);
    static void WriteName(const cFXManagerNetObject& unit, UWORD, cKivNetMessage& message);
    static bool TakeValue(cFXManagerNetObject& unit, UWORD slot, const cKivNetMessage& message);
    static void WriteRange(const cFXManagerNetObject& unit, UWORD slot, cKivNetMessage& message);
    static bool AcceptWetDry(const cFXManagerNetObject&, UWORD, SLONG value);
    static bool TakeStatus(cFXManagerNetObject& unit, UWORD, const cKivNetMessage& message);
    // The status record (FXManagerStatus.cpp): read whole by its layout, then applied; written in the version the
    // unit answers with, to a status request and to a new listener of the status.
    void SetStatus(const cKivNetMessage* message, bool excludeSender);
    bool WriteOwnStatus(cKivNetMessage& message) const;
    static void WriteStatusRecord(const cFXManagerNetObject& unit, UWORD, cKivNetMessage& message);
    void SendStatus(UWORD connectionId, UWORD handle, UWORD method);
    void PublishAll(const cKivNetMessage* statusMessage, bool excludeSender);
    void PublishProgramType();
    void PublishName();
    void PublishValue(UBYTE slot);
    void PublishRange(UBYTE slot);
    void PublishWetDry();
    // The data of a parameter into the message of mPublish, for a publication or a new listener.
    bool WriteParameter(UWORD method);

    // Ticks and loading.
    void HandOverChanges();
    void ProcessPendingSlots();
    void LoadFXDSPProgram();
    void CompleteLoadFXDSPProgram();
    void RunInitialisation(ULONG routine);
    bool PartnerPairLoading() const;
    // Sets or clears this unit's loading flag (a unit number beyond the eight has none).
    void SetLoadingFlag(bool set)
    {
        if (mUnitNumber < kUnits)
        {
            sLoadingFlags[mUnitNumber] = set;
        }
    }

    // Ranges.
    UWORD ClampToType(UBYTE slot, UWORD value) const;
    bool ClampAll();
    bool ForceParameterIntoRange(UBYTE slot);
    void LimitGatedVerbTimes(UBYTE slot);
    void KeepCrossoverRatios(UBYTE slot);
    void LimitNoteValues(UBYTE slot);
    void FollowGlobalTempo();
    // Stores a value, marks the slot changed and publishes its range and value.
    void StoreAndPublish(UBYTE slot, UWORD value);
    void StoreChanged(UBYTE slot, UWORD value);

    cFXManagerDriver* mDriver;
    cFXGlobalTapTempo* mTapTempo;
    UBYTE mUnitNumber;
    bool mSceneSafe = false;
    bool mRecallFilter = false;

    // Battery-backed.
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStored<ULONG> mProgramType;
    tStoredArray<UWORD> mValues;
    char* mName = nullptr;
    tStored<UWORD> mWetDry;
    tStored<UBYTE> mStatusVersion;

    // Working state.
    eIFXDSPProgType mRequestedProgram = IFX_PROG_EMPTY_RACK;
    eIFXDSPProgType mActiveProgram = IFX_PROG_COUNT;
    bool mProgramChanged = true;
    eUnitState mUnitState = UNIT_IDLE;
    eCodeLoadState mCodeLoadState = CODE_LOAD_NONE;
    std::int64_t mLoadStartMs = 0;
    UBYTE mRememberedSlot = 0;
    bool mChanged[kSlots] = {};
    bool mPending[kSlots] = {};
    UWORD mWorking[kSlots] = {};
    UWORD mLastSeenTempo = 0;
    cFXUnitPEQ mPEQ;
    cParameterMessages mPublish;

    // One loading flag per unit, shared by all units (dispatch thread only).
    static bool sLoadingFlags[kUnits];
};

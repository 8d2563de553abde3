#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cBatteryBackedSRAMManager;
class cDSPM5637x;

// "FX Global Tap Tempo": the console-wide tapped tempo as a delay in milliseconds, kept in battery-backed memory
// and written to the DSP as samples (both words of the tap-tempo symbols on DSP 11). FX units whose program is
// "Bucket Brigade" or "Delay" with "LockGlobal" on copy it into their delay times; the touch screen's FX pages
// and the tap-tempo soft key change it through parameter 0x1000.
//
// Parameters: 0x1000 the tempo (2 bytes; held within 5-2700 ms, the held value told to every listener), 0x1001 a
// flag (1 byte, kept and passed on; the effects engine does not read it). Status (3 bytes, no version): tempo
// (big-endian), flag; taken as it is. Not on the tick lists. Dispatch thread only.
class cFXGlobalTapTempo : public cNetObject, public sFXGlobalTapTempoParameters
{
public:
    static constexpr UWORD kFirstValidityValue = 16993;
    static constexpr UWORD kSecondValidityValue = 25897;
    static constexpr UWORD kDefaultTempoMs = 500;
    static constexpr UWORD kStatusLength = 3;

    // The device manager's construction, with engine DSP 11.
    cFXGlobalTapTempo(cDSPM5637x* dsp, cBatteryBackedSRAMManager* sram);
    ~cFXGlobalTapTempo() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // The tempo in milliseconds, as the FX units read it on every idle tick.
    UWORD GetTempo() const { return mTempo.Get(); }
    bool GetFlag() const { return mFlag.Get() != 0; }

    // The engine's "other" scene-safe and recall-filter flags: either keeps a scene recall away.
    void SetSceneSafe(bool flag) { mSceneSafe = flag; }
    void SetRecallFilter(bool flag) { mRecallFilter = flag; }

    // A tempo measured from incoming MIDI clock: not followed.
    void SetTempoFromMIDIClock(UWORD tempoMs);

private:
    // The tempo and the flag: their messages, the answer to a new listener and the status fields walk this
    // table.
    using tRow = sParameterRow<cFXGlobalTapTempo>;
    static const tRow kParameterRows[];
    static const cParameterTable<cFXGlobalTapTempo> kParameters;

    // A received tempo, held within the descriptor's range: one equal to the current tempo changes nothing, one
    // kept as it came is passed on, a held one told to every listener.
    static bool TakeTempo(cFXGlobalTapTempo& tapTempo, UWORD index, const cKivNetMessage& message);
    SLONG TempoValue() const { return GetTempo(); }
    // A status record's values, stored: both are told once the record is in.
    void RecallTempo(SLONG tempo) { mTempo = static_cast<UWORD>(tempo); }
    void RecallFlag(SLONG flag) { mFlag = static_cast<UBYTE>(flag); }
    void GetStatus(const cKivNetMessage* request);
    void SetStatus(const cKivNetMessage* message);
    void WriteDSP();

    cDSPM5637x* mDSP;
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStored<UWORD> mTempo;
    tStored<UBYTE> mFlag;
    bool mSceneSafe = false;
    bool mRecallFilter = false;
};

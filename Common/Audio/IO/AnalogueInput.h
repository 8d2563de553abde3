#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cAnalogueInputDriverBase;
class cBatteryBackedSRAMManager;

// One microphone pre-amplifier: gain, pad and +48V phantom power, kept in battery-backed memory and driven
// through its driver by input number. The local inputs are "Surface Analogue Input, Number %02d".
//
// Parameters (sPreAmpParameters): 0x1001 gain, 0x1002 phantom power, 0x1003 pad, taken, told and kept in the
// status (version 1, 5 bytes: version, gain, pad, phantom power) through the table kParameters. A recall
// from a scene (14) is ignored while the scene-safe or the recall-filter flag is set; both flags live in
// ordinary memory and are set again by the engine after every start.
class cAnalogueInput : public cNetObject, public sPreAmpParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 4900;
    static constexpr UWORD kSecondValidityWord = 10280;
    static constexpr GAIN kDefaultGain = 6912; // 27 dB
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStatusLength = 5;
    // 0x1000 and 0x1004 carry nothing, but are the object's too.
    static constexpr UWORD kNumberOfParameters = 5;

    // Reads the region (defaults when either validity word is wrong) and drives the pre-amp with it.
    cAnalogueInput(cBatteryBackedSRAMManager* sram, cAnalogueInputDriverBase* driver, UBYTE inputNumber,
                   const char* name);
    ~cAnalogueInput() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // Store, drive the pre-amp and tell every listener.
    void SetGain(GAIN gain);
    void SetPad(bool pad);
    void SetPhantomPower(bool phantomPower);

    GAIN GetGain() const { return mGain.Get(); }
    bool GetPad() const { return mPad.Get() != 0; }
    bool GetPhantomPower() const { return mPhantomPower.Get() != 0; }
    UBYTE GetInputNumber() const { return mInputNumber; }

    void SetSceneSafe(bool safe) { mSceneSafe = safe; }
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }

private:
    using tRow = sParameterRow<cAnalogueInput>;
    static const tRow kParameterRows[];
    static const cParameterTable<cAnalogueInput> kParameters;

    void StoreGain(GAIN gain);
    void StorePad(bool pad);
    void StorePhantomPower(bool phantomPower);
    void SetStatus(const cKivNetMessage* message);
    void LoadDefaults();

    cAnalogueInputDriverBase* mDriver;
    UBYTE mInputNumber;
    bool mSceneSafe = false;
    bool mRecallFilter = false;
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStored<GAIN> mGain;
    tStored<UBYTE> mPad;
    tStored<UBYTE> mPhantomPower;
    cParameterMessages mMessages;
};

#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "Common/Surface/SoftControl.h"
#include "KivNet/Core/ParameterTable.h"

#include <memory>
#include <vector>

class cBatteryBackedSRAMManager;

// Owns the settings of a set of soft keys, one per switch and one per LED, keeps them in battery-backed
// memory, makes a soft control for each, routes switch presses to them and their LED requests to the LEDs,
// publishes each setting in a parameter, and stores and restores all of them as one status message.
//
// Parameters (sSoftControlManagerParameters, the runs of the model's keys): 0x1000 show restore starting;
// 0x1001 + i switch i's state; then the LED outputs, the switch settings and the LED settings, walked in one
// table. Settings and status change only from a linked partner of the setting parameter (settings) or from this
// unit (status, restore); every read is bounded by the message, and a status or setting that ends early is
// refused whole. The status (version 2) is the version, the switch and LED counts (words), then the settings of
// the two setting runs as their messages carry them, walked by the table; version 1 holds ten of each, no counts.
//
// A show restore makes every control unused; the status that follows (held until the mixer configuration
// has changed, when it will) is applied, and then every key it did not replace, safe and filtered keys
// among them, gets its kept setting's control back. A restore that sees no status ends after a time-out in
// the same way.
class cSoftControlManager : public cNetObject, public cSoftLEDCallback, public sSoftControlManagerParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0x130B;  // a memory mark, not a method
    static constexpr UWORD kSecondValidityWord = 0x122F; // a memory mark, not a method
    static constexpr UBYTE kStatusVersion = 2;
    // Ticks (40 ms) a restore waits for its status.
    static constexpr int kRestoreTimeoutTicks = 1500;

    cSoftControlManager(const char* name, UWORD switches, UWORD leds, cBatteryBackedSRAMManager* sram);
    ~cSoftControlManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    // A switch's state is its control's press, which no one can be told afterwards: a new listener of it hears
    // nothing. Every other parameter is answered by the table.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;
    void ActionTick() override;
    void SetLEDState(UWORD led, bool on) override;

    void LinkSwitch(const char* switchName, UWORD number);
    void LinkLED(const char* ledName, UWORD number);

    UWORD GetNumberOfSwitches() const { return mSwitches; }
    UWORD GetNumberOfLEDs() const { return mLEDs; }
    UWORD GetKeyNumber(UWORD index) const { return IsLEDIndex(index) ? index - mSwitches : index; }
    bool IsLEDIndex(UWORD index) const { return index >= mSwitches; }

    void MixerConfigurationChanged(const sMixerConfigurationSettings& mixer);
    void InputConfigurationChanged(const sInputConfigurationSettings& inputs);

    void SetSceneSafe(UWORD key, bool safe);
    void SetRecallFilter(UWORD key, bool filtered);

    // Index 0 to S - 1 a switch, S + i LED i.
    const cSoftSetting* GetSetting(UWORD index) const;
    cSoftControl* GetControl(UWORD index) const;
    bool IsRestoreUnderWay() const { return mRestoreUnderWay; }

private:
    using tRow = sParameterRow<cSoftControlManager>;
    // The model's runs of at most kMaximumKeys switches and LEDs.
    static sKeyRuns RunsOf(UWORD switches, UWORD leds);
    // The rows: the restore taken from this unit; a switch's state to its control; an LED's state its control's,
    // a message to it dropped; a key's setting taken from a partner and passed on, told as it is kept.
    static bool TakeRestore(cSoftControlManager& manager, UWORD, const cKivNetMessage& message);
    static void PressKey(cSoftControlManager& manager, UWORD key, SLONG pressed);
    static SLONG LEDState(const cSoftControlManager& manager, UWORD led);
    static bool DropLEDState(cSoftControlManager&, UWORD, const cKivNetMessage&) { return false; }
    template <bool tLED>
    static bool TakeSetting(cSoftControlManager& manager, UWORD key, const cKivNetMessage& message);
    template <bool tLED>
    static void WriteSetting(const cSoftControlManager& manager, UWORD key, cKivNetMessage& message);
    // A run of settings, in the status record each setting as its message carries it (of its kind's length).
    template <bool tLED>
    static tRow SettingRow(const sParameterDescriptor& run);
    template <bool tLED>
    static UWORD SettingWidth(const cSoftControlManager& manager, UWORD key);
    static UWORD MeasureSetting(const cKivNetMessage& ahead);
    // The index of a run's key: a switch's, or S + j for LED j.
    template <bool tLED>
    UWORD IndexOf(UWORD key) const
    {
        return static_cast<UWORD>(tLED ? mSwitches + key : key);
    }

    UWORD KeyCount() const { return static_cast<UWORD>(mSwitches + mLEDs); }
    UBYTE* Record(UWORD index) const { return mRecords + index * cSoftSetting::kRecordSize; }
    void RebuildControl(UWORD index, bool unused = false);
    void ReplaceSetting(const cSoftSetting& setting, UWORD index);
    void InformSettingChanged(UWORD index);
    void SetStatus(const cKivNetMessage* message, bool applyToAll);
    void SendStatus(const cKivNetMessage* request);
    void StartRestore(bool configurationChanges);
    bool SettingReceived(UWORD index, const cKivNetMessage& message);
    void EndRestore();
    bool FromThisUnit(const cKivNetMessage* message) const { return message->mConnectionId == 0; }

    UWORD mSwitches;
    UWORD mLEDs;
    // The runs, the rows that name them and the table of the rows.
    const sKeyRuns mRuns;
    const tRow mRows[5];
    const cParameterTable<cSoftControlManager> mParameters;
    std::vector<std::unique_ptr<cSoftSetting>> mSettings;
    std::vector<std::unique_ptr<cSoftControl>> mControls;
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mRecords = nullptr;
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
    bool mRestoreUnderWay = false;
    bool mMayApply = false;
    bool mStatusHeld = false;
    cKivNetMessage mHeldStatus;
    int mRestoreTicks = 0;
    std::vector<bool> mReplacedInRestore;
    bool mSceneSafe[kMaximumKeys] = {};
    bool mRecallFilter[kMaximumKeys] = {};
};

// "Surface Soft Controls": the user keys of the control surface, linked to the switch and LED objects
// "Control Surface User %02d Switch" and "Control Surface User %02d LED".
class cSurfaceSoftControlManager : public cSoftControlManager
{
public:
    cSurfaceSoftControlManager(UBYTE switches, UBYTE leds, cBatteryBackedSRAMManager* sram);
};

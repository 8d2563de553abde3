/*
 * Runs a set of soft keys, each with a setting, a stored record of it and a control built from it.
 * Switches and LEDs share one index, switches first, so LED i sits at mSwitches + i. Presses go
 * from the switch's parameter to its control, and LED states come back through SetLEDState. New
 * settings arrive singly or in a whole status, and both ways end in ReplaceSetting. A show restore
 * parks the keys on unused controls until a status or the timeout ends it through EndRestore.
 */
#include "Common/Surface/SoftControlManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftControlFactory.h"
#include "Common/Surface/SoftSettingFactory.h"
#include "Common/Surface/SurfaceMemory.h"
#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <cstdio>
#include "KivNet/Core/StatusMethods.h"

namespace
{
constexpr UWORD kVersionOneKeys = 10;
} // namespace

// Clamps the counts just as the constructor does, because the base class needs the number of
// parameters before mSwitches and mLEDs are set.
cSoftControlManager::sKeyRuns cSoftControlManager::RunsOf(UWORD switches, UWORD leds)
{
    return KeyRuns(std::min(switches, kMaximumKeys), std::min(leds, kMaximumKeys));
}

// mRows is built from mRuns, and mParameters from mRows. Members are initialised in the order the
// class declares them, so that order must stay mRuns, mRows, mParameters.
cSoftControlManager::cSoftControlManager(const char* name, UWORD switches, UWORD leds, cBatteryBackedSRAMManager* sram)
    : cNetObject(name, RunsOf(switches, leds).NumberOfParameters(), true)
    , mSwitches(std::min(switches, kMaximumKeys))
    , mLEDs(std::min(leds, kMaximumKeys))
    , mRuns(RunsOf(switches, leds))
    , mRows{tRow::Of(kRestoreStarting, 0, nullptr).Taking(&TakeRestore),
            tRow::Of(mRuns.mSwitchState, 0, &PressKey),
            tRow::Of(mRuns.mLEDState, 0, nullptr, &LEDState).Taking(&DropLEDState),
            SettingRow<false>(mRuns.mSwitchSetting), SettingRow<true>(mRuns.mLEDSetting)}
    , mParameters(mRows)
{
    UseParameterTable(mParameters);
    if (switches > kMaximumKeys || leds > kMaximumKeys)
    {
        LOG_ERROR("At most %d switches and %d LEDs", kMaximumKeys, kMaximumKeys);
    }
    mSettings.resize(KeyCount());
    mControls.resize(KeyCount());
    mReplacedInRestore.assign(KeyCount(), false);
    // Gives the keys an unused setting and control first, so no index is empty whatever the stored
    // memory turns out to hold.
    for (UWORD index = 0; index < KeyCount(); ++index)
    {
        mSettings[index] = std::make_unique<cUnusedSoftSetting>();
        RebuildControl(index);
    }
    // Asks for three regions: a validity word of 2 bytes, one record of fixed size for each key,
    // and a second validity word of 2 bytes.
    const sSurfaceMemoryRegions regions(sram, "cSoftControlManager", &mUnkeptMemory,
                                        {2, static_cast<size_t>(KeyCount()) * cSoftSetting::kRecordSize, 2});
    mFirstValidity = regions.Region(0);
    mRecords = regions.Region(1);
    mSecondValidity = regions.Region(2);
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        PutValidityWord(mFirstValidity, kFirstValidityWord);
        PutValidityWord(mSecondValidity, kSecondValidityWord);
        // Without both validity words the records are not read. They are overwritten with the
        // unused settings made above, whose controls already stand.
        for (UWORD index = 0; index < KeyCount(); ++index)
        {
            UWORD position = 0;
            mSettings[index]->WriteToBBSRAM(Record(index), &position, cSoftSetting::kRecordSize);
        }
        return;
    }
    for (UWORD index = 0; index < KeyCount(); ++index)
    {
        mControls[index].reset();
        // A record that yields no setting leaves its key unused; the record itself is not
        // rewritten here.
        const std::unique_ptr<cSoftSetting> stored = cSoftSettingFactory::CreateSoftSettingFromBBSRAM(Record(index));
        mSettings[index] = stored ? stored->Clone() : std::make_unique<cUnusedSoftSetting>();
        RebuildControl(index);
    }
}

cSoftControlManager::~cSoftControlManager()
{
    // The controls go first, while the manager is still registered: a control with a lit LED calls
    // SetLEDState from its destructor. Left to the members' own destruction, that call would come
    // after Unregister.
    for (auto& control : mControls)
    {
        control.reset();
    }
    mSettings.clear();
    cSoftControlAssignmentHelpers::Delete();
    Unregister();
}

// The index counts switches and then LEDs; beyond both the result is null. The pointer lasts until
// the key's setting is replaced.
const cSoftSetting* cSoftControlManager::GetSetting(UWORD index) const
{
    return index < KeyCount() ? mSettings[index].get() : nullptr;
}

cSoftControl* cSoftControlManager::GetControl(UWORD index) const
{
    return index < KeyCount() ? mControls[index].get() : nullptr;
}

void cSoftControlManager::LinkSwitch(const char* switchName, UWORD number)
{
    if (number >= mSwitches)
    {
        LOG_ERROR("Switch %d out of range. Switch Count %d", number, mSwitches);
        return;
    }
    char name[kNameSize];
    std::snprintf(name, sizeof(name), "%s", switchName);
    // The flags are both ways, no unlink and inform now, so the switch's present state is asked
    // for as soon as the link is made.
    AddParameterLink(name, M_SWITCH_STATE, GetName(), mRuns.mSwitchState.Method(number), true, false, true);
}

void cSoftControlManager::LinkLED(const char* ledName, UWORD number)
{
    if (number >= mLEDs)
    {
        LOG_ERROR("LED %d out of range. Number of soft LEDs %d", number, mLEDs);
        return;
    }
    // Here the manager is the source and the LED object the target, the reverse of LinkSwitch.
    AddParameterLink(GetName(), mRuns.mLEDState.Method(number), ledName, M_LED_STATE, true, false, true);
}

// Reached from SetLED and from the destructor of a control. LEDState would not do as the source of
// the value: SetLED has not yet stored the new state, and while RebuildControl resets a control
// its slot in mControls is already null.
void cSoftControlManager::SetLEDState(UWORD led, bool on)
{
    if (led >= mLEDs)
    {
        LOG_ERROR("LED %d out of range. Number of soft LEDs %d", led, mLEDs);
        return;
    }
    // The state asked for: the control may be on its way out.
    InformOwnUBYTE(mRuns.mLEDState.Method(led), BoolToUBYTE(on));
}

// The flag belongs to the key number, so SetStatus applies it to the switch and to the LED of that
// number alike.
void cSoftControlManager::SetSceneSafe(UWORD key, bool safe)
{
    if (key < kMaximumKeys)
    {
        mSceneSafe[key] = safe;
    }
}

void cSoftControlManager::SetRecallFilter(UWORD key, bool filtered)
{
    if (key < kMaximumKeys)
    {
        mRecallFilter[key] = filtered;
    }
}

void cSoftControlManager::RebuildControl(UWORD index, bool unused)
{
    // The old control must be gone before the new one is made. With the same function both have
    // the same name, and the old destructor forgets links by name and puts out the LED, which
    // would undo what the new control had just set up.
    mControls[index].reset();
    mControls[index] = CreateSoftControl(unused ? nullptr : mSettings[index].get(), GetKeyNumber(index),
                                         IsLEDIndex(index) ? this : nullptr);
}

// Stores the setting and its record, then rebuilds the control, even during a restore. The mark
// tells EndRestore that this key is already up to date.
void cSoftControlManager::ReplaceSetting(const cSoftSetting& setting, UWORD index)
{
    mSettings[index] = setting.Clone();
    UWORD position = 0;
    mSettings[index]->WriteToBBSRAM(Record(index), &position, cSoftSetting::kRecordSize);
    RebuildControl(index);
    mReplacedInRestore[index] = true;
}

// Needed for settings applied from a status. One that came in on its own parameter is passed on
// when SettingReceived returns true.
void cSoftControlManager::InformSettingChanged(UWORD index)
{
    mParameters.Inform(*this, mRuns.Setting(index));
}

bool cSoftControlManager::TakeRestore(cSoftControlManager& manager, UWORD, const cKivNetMessage& message)
{
    if (!manager.FromThisUnit(&message))
    {
        LOG_ERROR("Show restore from connection 0x%X ignored", message.mConnectionId);
        return false;
    }
    // Byte 0 tells whether the restore also changes the mixer configuration, in which case the
    // status has to wait for it.
    manager.StartRestore(UBYTEToBool(message.GetUBYTE(0)));
    return false;
}

void cSoftControlManager::PressKey(cSoftControlManager& manager, UWORD key, SLONG pressed)
{
    // Switches come first in the shared index, so the switch number is used directly.
    manager.mControls[key]->KeyChanged(pressed != 0);
}

SLONG cSoftControlManager::LEDState(const cSoftControlManager& manager, UWORD led)
{
    return BoolToUBYTE(manager.mControls[manager.IndexOf<true>(led)]->IsLEDOn());
}

template <bool tLED>
bool cSoftControlManager::TakeSetting(cSoftControlManager& manager, UWORD key, const cKivNetMessage& message)
{
    return manager.SettingReceived(manager.IndexOf<tLED>(key), message);
}

template <bool tLED>
cSoftControlManager::tRow cSoftControlManager::SettingRow(const sParameterDescriptor& run)
{
    return tRow::Bytes(run, PARAMETER_PASSED_ON, &TakeSetting<tLED>, &WriteSetting<tLED>)
        .InRecord(nullptr, &SettingWidth<tLED>)
        .Measured(&MeasureSetting);
}

template <bool tLED>
UWORD cSoftControlManager::SettingWidth(const cSoftControlManager& manager, UWORD key)
{
    return manager.mSettings[manager.IndexOf<tLED>(key)]->GetPackedSize();
}

UWORD cSoftControlManager::MeasureSetting(const cKivNetMessage& ahead)
{
    // A setting's length shows only by parsing it, so one is made and thrown away, and the
    // position reached is the length. 0 means that it could not be read.
    UWORD position = 0;
    return cSoftSettingFactory::CreateSoftSettingFromMessage(&ahead, &position) ? position : 0;
}

template <bool tLED>
void cSoftControlManager::WriteSetting(const cSoftControlManager& manager, UWORD key, cKivNetMessage& message)
{
    manager.mSettings[manager.IndexOf<tLED>(key)]->PackMessage(&message);
}

void cSoftControlManager::EntrypointMessage(cKivNetMessage* message)
{
    // Status messages are taken here before the base class sees them. The direct flag becomes
    // applyToAll in SetStatus, which overrides the safe and filter flags.
    if (HandleStatusMethods(
            message,
            [this, message](bool direct) {
                if (!FromThisUnit(message))
                {
                    LOG_ERROR("Soft key status from connection 0x%X ignored", message->mConnectionId);
                    return;
                }
                SetStatus(message, direct);
            },
            [this, message] { SendStatus(message); }))
    {
        return;
    }
    cNetObject::EntrypointMessage(message);
}

// A key's setting changes only at the word of a partner linked to its parameter; a kept one goes on as it came.
bool cSoftControlManager::SettingReceived(UWORD index, const cKivNetMessage& message)
{
    if (!IsFromInformListMember(&message))
    {
        LOG_ERROR("Soft key setting from an unlinked sender 0x%X on connection 0x%X ignored", message.mSource,
                  message.mConnectionId);
        return false;
    }
    // Read in full before anything is replaced, so a truncated message leaves the key as it was.
    const std::unique_ptr<cSoftSetting> setting = cSoftSettingFactory::CreateSoftSettingFromMessage(&message);
    if (!setting)
    {
        LOG_ERROR("Soft key setting of %d bytes is truncated", message.GetLength());
        return false;
    }
    ReplaceSetting(*setting, index);
    return true;
}

void cSoftControlManager::StartRestore(bool configurationChanges)
{
    mRestoreUnderWay = true;
    // With a configuration change to come, a status is held until MixerConfigurationChanged, so
    // that controls are built against the new configuration.
    mMayApply = !configurationChanges;
    mStatusHeld = false;
    mRestoreTicks = 0;
    std::fill(mReplacedInRestore.begin(), mReplacedInRestore.end(), false);
    for (UWORD index = 0; index < KeyCount(); ++index)
    {
        // Just the controls become unused; mSettings and the stored records stay, so EndRestore
        // can bring the keys back.
        RebuildControl(index, true);
    }
}

// Every key the restore did not give a new setting (safe, filtered or left out) gets its kept one back.
void cSoftControlManager::EndRestore()
{
    mRestoreUnderWay = false;
    mStatusHeld = false;
    for (UWORD index = 0; index < KeyCount(); ++index)
    {
        // A key with the mark was rebuilt by ReplaceSetting, and doing it again would needlessly
        // drop its links and LED.
        if (!mReplacedInRestore[index])
        {
            RebuildControl(index);
        }
    }
}

void cSoftControlManager::ActionTick()
{
    // Ticks count just during a restore. The timeout also covers a held status whose configuration
    // never arrives: EndRestore drops it and the kept settings return.
    if (mRestoreUnderWay && ++mRestoreTicks >= kRestoreTimeoutTicks)
    {
        LOG_ERROR("Show restore ended without a soft key status");
        EndRestore();
    }
}

void cSoftControlManager::SetStatus(const cKivNetMessage* message, bool applyToAll)
{
    const bool restoring = mRestoreUnderWay;
    if (restoring)
    {
        if (!mMayApply)
        {
            // The message is copied because it is used after this call has returned. A second
            // status before the configuration takes the place of the first.
            mHeldStatus = *message;
            mStatusHeld = true;
            return;
        }
        // Marks from single settings taken since StartRestore are cleared, so that they now show
        // which keys this status sets.
        std::fill(mReplacedInRestore.begin(), mReplacedInRestore.end(), false);
    }
    // The keys the status holds: version 1 ten of each, version 2 those of its header.
    UWORD messageSwitches = kVersionOneKeys;
    UWORD messageLEDs = kVersionOneKeys;
    cStatusReader reader(*message);
    // An empty message gives version 0, which the next test refuses, so no byte is read that is
    // not there.
    const UBYTE version = message->HasBytes(1) ? reader.Byte() : 0;
    // Everything is read before anything is applied: a status that ends early changes nothing.
    std::vector<std::unique_ptr<cSoftSetting>> settings[2];
    bool whole = true;
    if (version != 1 && version != kStatusVersion)
    {
        LOG_ERROR("Version number mismatch, Version  = %d", version);
        whole = false;
    }
    else if (version == kStatusVersion && !message->HasBytes(5))
    {
        LOG_ERROR("Soft key status of %d bytes is truncated", message->GetLength());
        whole = false;
    }
    else if (version == kStatusVersion)
    {
        messageSwitches = reader.Word();
        messageLEDs = reader.Word();
    }
    if (whole &&
        !mParameters.ReadRecords(
            *this, reader,
            [&](const tRow& row, UWORD, const cKivNetMessage& record) {
                // The row's address tells the two runs apart: list 0 collects the switch settings
                // and list 1 the LED settings, in key order.
                settings[row.mParameter == &mRuns.mLEDSetting ? 1 : 0].push_back(
                    cSoftSettingFactory::CreateSoftSettingFromMessage(&record));
            },
            {messageSwitches, messageLEDs}))
    {
        LOG_ERROR("Soft key status of %d bytes is truncated", message->GetLength());
        whole = false;
    }
    if (whole)
    {
        const cUnusedSoftSetting blank;
        // A safe or filtered key keeps its setting unless the status applies to all.
        const auto applies = [&](UWORD key) { return applyToAll || (!mSceneSafe[key] && !mRecallFilter[key]); };
        for (UWORD i = 0; i < mSwitches; ++i)
        {
            if (applies(i))
            {
                // Keys beyond those in the status become unused: with 10 switches in the status
                // and 15 here, switches 10 to 14 get the blank setting. Surplus ones in the status
                // are read but not applied.
                ReplaceSetting(i < messageSwitches ? *settings[0][i] : static_cast<const cSoftSetting&>(blank), i);
                InformSettingChanged(i);
            }
        }
        for (UWORD i = 0; i < mLEDs; ++i)
        {
            if (applies(i))
            {
                ReplaceSetting(i < messageLEDs ? *settings[1][i] : static_cast<const cSoftSetting&>(blank),
                               static_cast<UWORD>(mSwitches + i));
                InformSettingChanged(static_cast<UWORD>(mSwitches + i));
            }
        }
    }
    // Runs for a refused status too, so a broken one still ends the restore and gives the keys
    // their kept settings back.
    if (restoring)
    {
        EndRestore();
    }
}

void cSoftControlManager::SendStatus(const cKivNetMessage* request)
{
    // The 5 bytes are the header that SetStatus reads back: one for the version and two for each
    // count. The length must match what WriteRecords puts out.
    const UWORD length = static_cast<UWORD>(5 + mParameters.RecordBytes(*this));
    cStatusWriter writer(mControlMessage, length);
    writer.Byte(kStatusVersion);
    writer.Word(mSwitches);
    writer.Word(mLEDs);
    mParameters.WriteRecords(*this, writer);
    writer.Complete(GetName());
    SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, length);
}

void cSoftControlManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // The manager has no switch state to offer: the row of mSwitchState takes presses but has no
    // function to read a value, since the state belongs to the switch.
    if (mRuns.mSwitchState.Holds(parameter))
    {
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
}

void cSoftControlManager::MixerConfigurationChanged(const sMixerConfigurationSettings& mixer)
{
    // Refreshed before any control is rebuilt or told, because the controls look up their names
    // and parameters there.
    cSoftControlAssignmentHelpers::Instance()->RefreshMixerConfiguration(mixer);
    if (mRestoreUnderWay)
    {
        // Set before the held status is applied, or SetStatus would hold it again.
        mMayApply = true;
        if (mStatusHeld)
        {
            mStatusHeld = false;
            const cKivNetMessage held = mHeldStatus;
            SetStatus(&held, false);
        }
        // With no status held, the restore goes on until one comes or the timeout strikes. The
        // controls need no call here, as the end of the restore builds them from the new
        // configuration.
        return;
    }
    for (UWORD index = 0; index < KeyCount(); ++index)
    {
        if (mControls[index]->RebuildOnMixerConfigurationChange())
        {
            RebuildControl(index);
        }
        else
        {
            mControls[index]->MixerConfigurationChanged();
        }
    }
}

void cSoftControlManager::InputConfigurationChanged(const sInputConfigurationSettings& inputs)
{
    cSoftControlAssignmentHelpers::Instance()->RefreshInputConfiguration(inputs);
    for (UWORD index = 0; index < KeyCount(); ++index)
    {
        // There is no test for a restore: an unused control answers false and ignores the call
        // below, so parked keys stay parked.
        if (mControls[index]->RebuildOnInputConfigurationChange())
        {
            RebuildControl(index);
        }
        else
        {
            mControls[index]->InputConfigurationChanged();
        }
    }
}

cSurfaceSoftControlManager::cSurfaceSoftControlManager(UBYTE switches, UBYTE leds, cBatteryBackedSRAMManager* sram)
    : cSoftControlManager(ObjectName(OBJECT_SURFACE_SOFT_CONTROLS), switches, leds, sram)
{
    char name[kNameSize];
    // Uses the clamped count and not the argument, so LinkSwitch is never given a number out of
    // range.
    for (UWORD i = 0; i < GetNumberOfSwitches(); ++i)
    {
        // The names count from 01 and the keys from 0, so key 0 is linked to "Control Surface User
        // 01 Switch".
        std::snprintf(name, sizeof(name), "Control Surface User %02d Switch", i + 1);
        LinkSwitch(name, i);
    }
    for (UWORD i = 0; i < GetNumberOfLEDs(); ++i)
    {
        std::snprintf(name, sizeof(name), "Control Surface User %02d LED", i + 1);
        LinkLED(name, i);
    }
}

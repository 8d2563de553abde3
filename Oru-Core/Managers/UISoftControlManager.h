#pragma once

#include "Common/Surface/SoftSetting.h"
#include "KivNet/Core/NetObject.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The screens' copy of the surface's soft-key settings, "UI Surface Soft Control Manager", kept in step with
// "Surface Soft Controls" through one both-ways link per key: switch i on our 0x1000 + i with the surface's setting
// of switch i, LED j on our 0x1000 + N + j with its setting of LED j (N switches, M LEDs; the address book's runs
// of the model, sSoftControlManagerParameters::KeyRuns, put them at 0x1001 + N + M + i and 0x1001 + 2N + M + j).
//
// A setting is one of the surface's soft-key settings (cSoftSetting), kept in the current form: a setting
// given in an older form is stored as its current-form copy, so an older form that means the same as the
// stored setting is no change (the settings' own equality decides). Keys start unassigned. The getters hand
// out copies, so a screen's setting stays valid across later changes.
//
// Changes from the screens go out on the next tick (the send mutex by try-lock only; a key changed twice
// before the tick goes once, with its latest setting); incoming settings are passed on but never echoed.
// Lock order: data mutex, then send mutex; signals are emitted with no mutex held.
class cUISoftControlManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "UI Surface Soft Control Manager";
    static constexpr UWORD kFirstParameter = 0x1000;

    cUISoftControlManager(const char* name, const char* surfaceObjectName, UWORD switches, UWORD leds);
    ~cUISoftControlManager() override;

    // A copy of a key's setting; an index out of range is logged and gives null.
    std::unique_ptr<cSoftSetting> GetSoftSwitchSetting(UWORD index) const;
    std::unique_ptr<cSoftSetting> GetSoftLEDSetting(UWORD index) const;
    // Stores a copy unless it equals the stored setting; the caller keeps its own. Null is logged and refused.
    void SetSoftSwitchSetting(UWORD index, const cSoftSetting* setting);
    void SetSoftLEDSetting(UWORD index, const cSoftSetting* setting);

    UWORD GetNumberOfSwitches() const { return mSwitches; }
    UWORD GetNumberOfLEDs() const { return mLEDs; }

    void ActionTick() override;
    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void SwitchSettingChanged(UWORD SwitchIndex);
    void LEDSettingChanged(UWORD SwitchIndex);

private:
    // Keys are numbered switches first, then LEDs, as the parameters are.
    std::unique_ptr<cSoftSetting> CopyOf(UWORD key) const;
    bool StoreSetting(UWORD key, const cSoftSetting* setting);
    // Keeps the setting's current-form copy unless it equals the stored setting, and with send queues the key
    // for the next tick; true when it was kept.
    bool Replace(UWORD key, const cSoftSetting& setting, bool send);
    void QueueForSending(std::vector<UWORD>& queue, UWORD index);
    void EmitChanged(UWORD key);
    void SendSetting(UWORD key);

    const UWORD mSwitches;
    const UWORD mLEDs;
    std::string mSurfaceObjectName;

    mutable std::mutex mDataMutex;
    std::vector<std::unique_ptr<cSoftSetting>> mSettings;

    std::mutex mSendMutex;
    std::vector<UWORD> mSwitchQueue;
    std::vector<UWORD> mLEDQueue;
    std::atomic<bool> mPending{false};
};

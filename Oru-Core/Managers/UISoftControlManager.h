#pragma once

#include "KivNet/Core/NetObject.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// The screens' copy of the surface's soft-key settings, "UI Surface Soft Control Manager", kept in step with
// "Surface Soft Controls" through one both-ways link per key: switch i on our 0x1000 + i with the surface's
// 0x1001 + N + M + i, LED j on our 0x1000 + N + j with the surface's 0x1001 + 2N + M + j (N switches, M LEDs).
//
// A setting is held in the packed form it travels in: the soft-key function byte first, then that function's
// data, as the surface's soft-key setting classes write and read it. An unassigned key is the single byte 0.
// Two settings are equal when their packed forms are. The getters hand out copies, so a screen's setting stays
// valid across later changes.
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

    // The packed setting of a key; an index out of range is logged and gives the empty array.
    QByteArray GetSoftSwitchSetting(UWORD index) const;
    QByteArray GetSoftLEDSetting(UWORD index) const;
    // Stores a copy; an empty setting (no function byte) is refused.
    void SetSoftSwitchSetting(UWORD index, const QByteArray& setting);
    void SetSoftLEDSetting(UWORD index, const QByteArray& setting);

    UWORD GetNumberOfSwitches() const { return mSwitches; }
    UWORD GetNumberOfLEDs() const { return mLEDs; }

    void ActionTick() override;
    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void SwitchSettingChanged(UWORD SwitchIndex);
    void LEDSettingChanged(UWORD SwitchIndex);

private:
    // Keys are numbered switches first, then LEDs, as the parameters are.
    bool StoreSetting(UWORD key, const QByteArray& setting);
    void QueueForSending(std::vector<UWORD>& queue, UWORD index);
    void EmitChanged(UWORD key);
    void SendSetting(UWORD key);

    const UWORD mSwitches;
    const UWORD mLEDs;
    std::string mSurfaceObjectName;

    mutable std::mutex mDataMutex;
    std::vector<QByteArray> mSettings;

    std::mutex mSendMutex;
    std::vector<UWORD> mSwitchQueue;
    std::vector<UWORD> mLEDQueue;
    std::atomic<bool> mPending{false};
};

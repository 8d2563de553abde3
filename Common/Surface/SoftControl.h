#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Surface/SoftSetting.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <memory>
#include <string>
#include <vector>

// Who lights the LEDs of soft keys: the soft control manager.
class cSoftLEDCallback
{
public:
    virtual ~cSoftLEDCallback() = default;
    virtual void SetLEDState(UWORD led, bool on) = 0;
};

// The small network object that carries out one soft key's setting, switch or LED: it links itself to the
// parameter its function acts on, turns presses into parameter messages and lights its LED (through the
// callback; a switch control has none) from the values that come back. An LED lit when the control goes is
// turned off.
class cSoftControl : public cNetObject
{
public:
    cSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led, UWORD parameters = 0,
                 bool tick = false);
    ~cSoftControl() override;

    // "Soft Switch Control 3 : Function ID 2".
    static std::string MakeName(const cSoftSetting& setting, UWORD key, bool led);

    virtual bool RebuildOnMixerConfigurationChange() const { return false; }
    virtual bool RebuildOnInputConfigurationChange() const { return false; }
    virtual void MixerConfigurationChanged() {}
    virtual void InputConfigurationChanged() {}

    // The key's switch changed: stores the state, then runs the press or release.
    void KeyChanged(bool pressed);
    bool IsLEDOn() const { return mLEDOn; }
    bool IsPressed() const { return mPressed; }
    const cSoftSetting& GetSetting() const { return *mSetting; }
    UWORD GetKeyNumber() const { return mKey; }

protected:
    virtual void SwitchChanged(bool /*pressed*/) {}
    void SetLED(bool on);
    bool IsLEDControl() const { return mLED != nullptr; }
    // A link from a target parameter to one of this control's, so its changes arrive here; with both ways,
    // what this control sends reaches the target.
    void LinkFrom(const std::string& target, UWORD targetParameter, UWORD own, bool bothWays, bool informNow,
                  bool unlink = false);
    // A link from one of this control's parameters to a target parameter, one way.
    void LinkTo(UWORD own, const std::string& target, UWORD targetParameter, bool informNow);
    // Sends bytes on one of this control's parameters to all its listeners.
    void SendOwn(UWORD method, const std::vector<UBYTE>& bytes);
    static std::vector<UBYTE> Word(UWORD value) { return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)}; }

    UWORD mKey;
    cSoftLEDCallback* mLED;
    bool mPressed = false;
    bool mLEDOn = false;
    std::unique_ptr<cSoftSetting> mSetting;
};

// The take of a parameter row for a value a control only sends: what comes back on it is dropped.
template <class tControl>
bool DropReceived(tControl& /*control*/, UWORD /*index*/, const cKivNetMessage& /*message*/)
{
    return false;
}

class cUnusedSoftControl : public cSoftControl
{
public:
    cUnusedSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
        : cSoftControl(setting, key, led)
    {
    }
};

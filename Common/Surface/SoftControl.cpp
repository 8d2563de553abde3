/*
 * Links a soft key's own network parameters to target parameters and turns key changes into calls
 * of SwitchChanged. Derived controls send through SendOwn and light the key through SetLED, which
 * reports to the callback just when the state changes. The destructor puts out a lit LED and drops
 * the links.
 */
#include "Common/Surface/SoftControl.h"

#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

cSoftControl::cSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led, UWORD parameters, bool tick)
    : cNetObject(MakeName(setting, key, led != nullptr).c_str(), parameters, tick)
    , mKey(key)
    , mLED(led)
    , mSetting(setting.Clone())
{
}

cSoftControl::~cSoftControl()
{
    if (mLED && mLEDOn)
    {
        mLED->SetLEDState(mKey, false);
    }
    Unregister();
    // A control replaced before its links were made would hold the system builder for good.
    ForgetParameterLinksOf(GetName());
}

std::string cSoftControl::MakeName(const cSoftSetting& setting, UWORD key, bool led)
{
    char name[kNameSize];
    std::snprintf(name, sizeof(name), "Soft %s Control %d : Function ID %d", led ? "LED" : "Switch", key,
                  setting.GetFunction());
    return name;
}

void cSoftControl::KeyChanged(bool pressed)
{
    // Stored first, so that an override of SwitchChanged already finds the new state in IsPressed.
    mPressed = pressed;
    SwitchChanged(pressed);
}

void cSoftControl::SetLED(bool on)
{
    if (mLED && on != mLEDOn)
    {
        // The callback runs before mLEDOn changes, so IsLEDOn still gives the old state during the
        // call; the callback must use the value passed.
        mLED->SetLEDState(mKey, on);
        mLEDOn = on;
    }
}

void cSoftControl::LinkFrom(const std::string& target, UWORD targetParameter, UWORD own, bool bothWays,
                            bool informNow, bool unlink)
{
    AddParameterLink(target.c_str(), targetParameter, GetName(), own, bothWays, unlink, informNow);
}

void cSoftControl::LinkTo(UWORD own, const std::string& target, UWORD targetParameter, bool informNow)
{
    AddParameterLink(GetName(), own, target.c_str(), targetParameter, false, false, informNow);
}

void cSoftControl::SendOwn(UWORD method, const std::vector<UBYTE>& bytes)
{
    cKivNetMessage& message = StartOwnChange(method, static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        message.SetUBYTE(bytes[i], static_cast<SLONG>(i));
    }
    InformListeners(&message);
}

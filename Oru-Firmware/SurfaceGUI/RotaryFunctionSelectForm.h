#pragma once

#include <QWidget>

class cSwitchControlDriverWrapper;

// The four keys that choose what the channel rotaries do ("Gain", "Pan", "Custom 1", "Custom 2"): touch-on-only
// switches whose drivers ("Control Surface Sim Encoder ... Switch") are linked both ways to the surface's left
// encoder-function switches, taking their states when linked; the surface decides which one is on. Built while
// the registry lock is held; it links itself.
class cRotaryFunctionSelectForm : public QWidget
{
public:
    static constexpr int kKeys = 4;

    explicit cRotaryFunctionSelectForm(QWidget* parent);
    ~cRotaryFunctionSelectForm() override;

private:
    cSwitchControlDriverWrapper* mWrappers[kKeys] = {};
};

// The Safes, Freeze (in layers) and GEQ fader flip keys, linked both ways from the simulated keys to the
// surface's switches, which take the simulated keys' states when linked. Built while the registry lock is held;
// it links itself.
class cSafesFreezeGEQFlipForm : public QWidget
{
public:
    explicit cSafesFreezeGEQFlipForm(QWidget* parent);
    ~cSafesFreezeGEQFlipForm() override;

    void LinkToSurface();
};

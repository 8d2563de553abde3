#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Managers/ScreenStates.h"

#include <QObject>

#include <atomic>
#include <mutex>
#include <vector>

class cFormWindow;
class cOruUIManagerHolder;

// "TFT Switch Rotary Manager Name": the seven screen switches beside the touch screen and their LEDs. It learns
// the presses of the surface's switch objects (methods 0x1001 to 0x1007) and the touch screen's choices (the
// holder's TFTSwitchChanged), keeps exactly one LED lit (its parameters 0x1008 to 0x100E, linked to the surface's
// LEDs), tells the dialog which screen to show, turns a Setup switch held for 50 ticks (2 s) into the brightness
// page, and asks the bank switcher (0x100F) to select no channel when the lit Processing switch is pressed again.
//
// Surface presses and the tick run on the dispatch thread under the registry lock; the touch screen's choices on
// the GUI thread, which takes the lock itself. The dialog hears of a new screen only through the queued
// TFTSwitchStateChanged, and of the long press through the queued SetupTimerOnEventThread, in that order.
class cTFTSwitchRotaryManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "TFT Switch Rotary Manager Name";
    static constexpr UWORD kStateParameter = PARAMETER_BASE + 0;
    static constexpr UWORD kFirstSwitchMethod = PARAMETER_BASE + 1;
    static constexpr UWORD kFirstLEDMethod = PARAMETER_BASE + 8;
    static constexpr UWORD kSelectChannelParameter = PARAMETER_BASE + 15;
    static constexpr UWORD kSetupHoldTicks = 50;

    // owner: the dialog whose slot TFTSwitchStateChanged(eTFTSwitchStates) shows the screens and whose
    // SetScreenState opens the brightness page; holder: whose TFTSwitchChanged the touch screen's own switches come
    // through (none without one).
    cTFTSwitchRotaryManager(cFormWindow* owner, cOruUIManagerHolder* holder);
    ~cTFTSwitchRotaryManager() override;

    // The touch screen presses and releases a screen switch.
    void PressTFTSwitch(eTFTSwitchStates state);
    // 0x1008 + state; another value is logged and taken as Processing's.
    UWORD GetLEDMethod(eTFTSwitchStates state) const;
    void SendCurrentLED(bool on);

    eTFTSwitchStates GetCurrentState() const { return mCurrentState; }
    bool IsSetupHeld() const { return mSetupHeld; }
    UWORD GetHoldCounter() const { return mHoldCounter; }

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // The surface names of the seven switches and LEDs, by state.
    static const char* SwitchName(int state);
    static const char* LEDName(int state);

signals:
    void TFTSwitchStateChanged(eTFTSwitchStates State);
    void SetupTimerOnEventThread();

private slots:
    void TFTSwitchChangedFromUI(eTFTSwitchStates State, bool Pressed);
    void SetupTimer();
    // Emits TFTSwitchStateChanged for every posted state, in order (the object's thread).
    void DeliverPostedStates();

private:
    void SurfaceSwitchChanged(eTFTSwitchStates state, bool pressed);
    // Hands a new state to the dialog on the object's thread, whichever thread posts it: the states wait under a
    // mutex and a queued call without arguments delivers them.
    void PostState(eTFTSwitchStates state);

    // Written under the registry lock by both threads; read without it by the screens (GetCurrentState).
    std::atomic<eTFTSwitchStates> mCurrentState{TFT_SWITCH_PROCESSING};
    cFormWindow* mOwner;
    UWORD mHoldCounter = 0;
    bool mSetupHeld = false;
    std::mutex mPostedMutex;
    std::vector<eTFTSwitchStates> mPostedStates;
};

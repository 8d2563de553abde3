/*
 * Keeps the current screen in step between the surface's switches, their LEDs and the touch
 * screen. Surface presses enter through EntrypointMessage and touch choices through
 * TFTSwitchChangedFromUI; both change mCurrentState, move the lit LED and post the new state.
 * Posted states wait in a list until DeliverPostedStates emits them on the object's own thread,
 * where the dialog's slot runs directly. ActionTick measures how long Setup is held and, at the
 * limit, requests the brightness page by a queued signal. SendCurrentLED works on whatever
 * mCurrentState holds, so a change has to switch off, assign, then switch on.
 */
#include "Oru-Core/TouchScreen/Shell/TFTSwitchRotaryManager.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SwitchObject.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"

namespace
{
// Offsets 0 to 15 from PARAMETER_BASE: the state, seven switches, seven LEDs and the channel
// selection, 1 + 7 + 7 + 1 = 16.
constexpr UWORD kNumberOfParameters = 16;
constexpr const char* kBankSwitcherName = sConsoleObjectNames::kBankSwitcherManager;
constexpr UWORD kBankSwitcherSelectMethod = sBankSwitcherManagerParameters::kSelectedStrip;

// By state: the surface's switch and LED.
static_assert(sConsoleObjectNames::kScreenKeys == NUMBER_OF_TFT_SWITCH_STATES, "a screen key a state");
const char* const* const kSwitchNames = sConsoleObjectNames::kScreenKeySwitches;
const char* const* const kLEDNames = sConsoleObjectNames::kScreenKeyLEDs;

// By state: the surface's switch drives the manager, which is not asked for a state; the manager drives the LED,
// which learns its state the moment its link is made. The manager selects the channel through the bank switcher.
constexpr const char* kManager = cTFTSwitchRotaryManager::kObjectName;
// The number added to each first method must equal the state, because EntrypointMessage and
// UpdateNewObject recover the state by subtraction. Scenes is state 4, so its switch arrives as
// 0x1005 and its LED is 0x100C.
const sFormRow kLinkRows[] = {
    LinkRow("mProcessingSwitchLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstSwitchMethod + 0,
            kSwitchNames[0], M_SWITCH_STATE, FORM_LINK_FROM_TARGET_NO_VALUE),
    LinkRow("mProcessingLEDLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstLEDMethod + 0,
            kLEDNames[0], M_LED_STATE, FORM_LINK_ONE_WAY),
    LinkRow("mMetersSwitchLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstSwitchMethod + 1,
            kSwitchNames[1], M_SWITCH_STATE, FORM_LINK_FROM_TARGET_NO_VALUE),
    LinkRow("mMetersLEDLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstLEDMethod + 1,
            kLEDNames[1], M_LED_STATE, FORM_LINK_ONE_WAY),
    LinkRow("mFXSwitchLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstSwitchMethod + 2,
            kSwitchNames[2], M_SWITCH_STATE, FORM_LINK_FROM_TARGET_NO_VALUE),
    LinkRow("mFXLEDLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstLEDMethod + 2,
            kLEDNames[2], M_LED_STATE, FORM_LINK_ONE_WAY),
    LinkRow("mIOSwitchLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstSwitchMethod + 3,
            kSwitchNames[3], M_SWITCH_STATE, FORM_LINK_FROM_TARGET_NO_VALUE),
    LinkRow("mIOLEDLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstLEDMethod + 3,
            kLEDNames[3], M_LED_STATE, FORM_LINK_ONE_WAY),
    LinkRow("mScenesSwitchLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstSwitchMethod + 4,
            kSwitchNames[4], M_SWITCH_STATE, FORM_LINK_FROM_TARGET_NO_VALUE),
    LinkRow("mScenesLEDLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstLEDMethod + 4,
            kLEDNames[4], M_LED_STATE, FORM_LINK_ONE_WAY),
    LinkRow("mGangingSwitchLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstSwitchMethod + 5,
            kSwitchNames[5], M_SWITCH_STATE, FORM_LINK_FROM_TARGET_NO_VALUE),
    LinkRow("mGangingLEDLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstLEDMethod + 5,
            kLEDNames[5], M_LED_STATE, FORM_LINK_ONE_WAY),
    LinkRow("mSetupSwitchLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstSwitchMethod + 6,
            kSwitchNames[6], M_SWITCH_STATE, FORM_LINK_FROM_TARGET_NO_VALUE),
    LinkRow("mSetupLEDLink", nullptr, kManager, cTFTSwitchRotaryManager::kFirstLEDMethod + 6,
            kLEDNames[6], M_LED_STATE, FORM_LINK_ONE_WAY),
    LinkRow("mSelectChannelLink", nullptr, kManager, cTFTSwitchRotaryManager::kSelectChannelParameter,
            kBankSwitcherName, kBankSwitcherSelectMethod, FORM_LINK_ONE_WAY_NO_VALUE),
};
const sFormRowTable kLinkTable = {"TFT Switch Links", "cTFTSwitchRotaryManager", kLinkRows,
                                  sizeof kLinkRows / sizeof kLinkRows[0]};
// Catches a state added without its pair of rows: 2 * 7 + 1 = 15.
static_assert(sizeof kLinkRows / sizeof kLinkRows[0] == 2 * NUMBER_OF_TFT_SWITCH_STATES + 1,
              "a switch and an LED a state, and the bank switcher");

bool IsState(int state)
{
    return state >= 0 && state < NUMBER_OF_TFT_SWITCH_STATES;
}
} // namespace

cTFTSwitchRotaryManager::cTFTSwitchRotaryManager(cFormWindow* owner, cOruUIManagerHolder* holder)
    : QObject(nullptr)
    , cNetObject(kObjectName, kNumberOfParameters, true, false)
    , mOwner(owner)
{
    // Qt must know the type by name to copy it into a queued call. The holder's connection below
    // has the default type, which queues when the signal is emitted on another thread.
    qRegisterMetaType<eTFTSwitchStates>("eTFTSwitchStates");
    if (owner)
    {
        // Direct: the states reach it through DeliverPostedStates, queued, on this object's thread.
        connect(this, SIGNAL(TFTSwitchStateChanged(eTFTSwitchStates)), owner,
                SLOT(TFTSwitchStateChanged(eTFTSwitchStates)), Qt::DirectConnection);
    }
    // ActionTick emits this on the dispatch thread; the queued connection moves the call to this
    // object's thread, where the dialog may be used.
    connect(this, &cTFTSwitchRotaryManager::SetupTimerOnEventThread, this, &cTFTSwitchRotaryManager::SetupTimer,
            Qt::QueuedConnection);
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::TFTSwitchChanged, this, &cTFTSwitchRotaryManager::TFTSwitchChangedFromUI);
    }
    if (owner)
    {
        // The links are rows on the window that owns the manager.
        new cFormRows(kLinkTable, owner, sFormRowContext());
    }
    else
    {
        LOG_ERROR("%s without a window: its switches and LEDs stay unlinked", kObjectName);
    }
}

cTFTSwitchRotaryManager::~cTFTSwitchRotaryManager()
{
    // Called in the body, while the posted list and its mutex still exist; members are destroyed
    // only after it.
    Unregister();
}

const char* cTFTSwitchRotaryManager::SwitchName(int state)
{
    return IsState(state) ? kSwitchNames[state] : "";
}

const char* cTFTSwitchRotaryManager::LEDName(int state)
{
    return IsState(state) ? kLEDNames[state] : "";
}

void cTFTSwitchRotaryManager::PressTFTSwitch(eTFTSwitchStates state)
{
    // The press does all the work, as TFTSwitchChangedFromUI ignores releases.
    TFTSwitchChangedFromUI(state, true);
    TFTSwitchChangedFromUI(state, false);
}

UWORD cTFTSwitchRotaryManager::GetLEDMethod(eTFTSwitchStates state) const
{
    if (!IsState(state))
    {
        LOG_ERROR("Unhandled eTFTSwitchState %d", static_cast<int>(state));
        return kFirstLEDMethod;
    }
    return static_cast<UWORD>(kFirstLEDMethod + state);
}

void cTFTSwitchRotaryManager::SendCurrentLED(bool on)
{
    // Addresses the LED of mCurrentState at the moment of the call. Assigning the new state before
    // the off message would leave the old LED lit.
    cKivNetMessage& message = StartOwnChange(GetLEDMethod(mCurrentState), 1);
    message.SetUBYTE(on ? 1 : 0, 0);
    InformListeners(&message);
}

void cTFTSwitchRotaryManager::EntrypointMessage(cKivNetMessage* message)
{
    // Methods below the switch range give a negative number and those above it give 7 or more, so
    // both go to the base class. For example, 0x1003 gives 2, the FX switch.
    const int state = message->mMethod - kFirstSwitchMethod;
    if (!IsState(state))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    // Any non-zero byte counts as a press.
    SurfaceSwitchChanged(static_cast<eTFTSwitchStates>(state), message->GetUBYTE(0) != 0);
}

void cTFTSwitchRotaryManager::SurfaceSwitchChanged(eTFTSwitchStates state, bool pressed)
{
    if (!pressed)
    {
        // Only the release of Setup matters, since it ends a hold before the limit; other releases
        // change nothing.
        if (state == TFT_SWITCH_SETUP && mSetupHeld)
        {
            mSetupHeld = false;
            mHoldCounter = 0;
        }
        return;
    }
    // Sent before the state can change, so it reaches the LED that is lit now.
    SendCurrentLED(false);
    // Set from the switch pressed, before state may be replaced by Processing below. A hold that
    // starts on the lit Setup switch is therefore still timed.
    mSetupHeld = state == TFT_SWITCH_SETUP;
    if (state == mCurrentState)
    {
        if (state != TFT_SWITCH_PROCESSING)
        {
            // Pressing the lit switch returns to Processing.
            state = TFT_SWITCH_PROCESSING;
        }
        else
        {
            // The lit Processing switch again: the bank switcher selects strip type 0, number 0, no channel.
            cKivNetMessage& select = StartOwnChange(kSelectChannelParameter, 3);
            select.SetUBYTE(0, 0);
            select.SetUBYTE(0, 1);
            select.SetUBYTE(0, 2);
            InformListeners(&select);
        }
    }
    mCurrentState = state;
    // Posted even when Processing was already current, so the dialog is told again; a touch choice
    // of the current screen posts nothing.
    PostState(state);
    SendCurrentLED(true);
}

void cTFTSwitchRotaryManager::ActionTick()
{
    if (!mSetupHeld)
    {
        return;
    }
    // The first 49 ticks return here and the 50th goes on.
    if (++mHoldCounter < kSetupHoldTicks)
    {
        return;
    }
    // Ends the hold, so the brightness page is requested once per press however long the switch
    // stays down.
    mSetupHeld = false;
    mHoldCounter = 0;
    // True when the press itself moved away from Setup: with Setup lit, the press selects
    // Processing, and holding on brings Setup back here.
    if (mCurrentState != TFT_SWITCH_SETUP)
    {
        SendCurrentLED(false);
        mCurrentState = TFT_SWITCH_SETUP;
        PostState(TFT_SWITCH_SETUP);
        SendCurrentLED(true);
    }
    // Emitted after PostState: both calls are queued to this object and run in posting order, so
    // the dialog has switched to Setup before it is asked for the brightness page.
    emit SetupTimerOnEventThread();
}

void cTFTSwitchRotaryManager::SetupTimer()
{
    if (mOwner)
    {
        mOwner->SetScreenState(SCREEN_STATE_BRIGHTNESS);
    }
}

void cTFTSwitchRotaryManager::TFTSwitchChangedFromUI(eTFTSwitchStates state, bool pressed)
{
    if (!pressed || !IsState(state))
    {
        return;
    }
    {
        // The surface's switches change the state on the dispatch thread under the same lock: the comparison and
        // the change are one step.
        cRegistryLocker lock;
        // Unlike a press of the lit surface switch, choosing the current screen again does not
        // return to Processing.
        if (state == mCurrentState)
        {
            return;
        }
        SendCurrentLED(false);
        mCurrentState = state;
        SendCurrentLED(true);
    }
    PostState(state);
}

void cTFTSwitchRotaryManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter == kStateParameter)
    {
        mControlMessage.SetLength(1);
        mControlMessage.SetUBYTE(static_cast<UBYTE>(mCurrentState), 0);
        SendControlMessage(connectionId, handle, method, 1);
        return;
    }
    // Gives the state whose LED is asked about: 0x100A gives 2, answered with 1 only while FX is
    // current. Lower parameters go negative and fall through to the base class.
    const int led = parameter - kFirstLEDMethod;
    if (IsState(led))
    {
        mControlMessage.SetLength(1);
        mControlMessage.SetUBYTE(led == mCurrentState ? 1 : 0, 0);
        SendControlMessage(connectionId, handle, method, 1);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
}

void cTFTSwitchRotaryManager::PostState(eTFTSwitchStates state)
{
    {
        std::lock_guard<std::mutex> lock(mPostedMutex);
        mPostedStates.push_back(state);
    }
    // Queues one call per posted state, without arguments, because the state itself travels in the
    // list.
    QMetaObject::invokeMethod(this, "DeliverPostedStates", Qt::QueuedConnection);
}

void cTFTSwitchRotaryManager::DeliverPostedStates()
{
    std::vector<eTFTSwitchStates> states;
    {
        std::lock_guard<std::mutex> lock(mPostedMutex);
        // Takes the whole list at once. If two states were posted before the event loop ran, the
        // first call emits both in order and the second finds nothing.
        states.swap(mPostedStates);
    }
    for (eTFTSwitchStates state : states)
    {
        // Emitted with the mutex released: the dialog's slot runs inside this call, and a screen
        // change made there would lock the same non-recursive mutex in PostState.
        emit TFTSwitchStateChanged(state);
    }
}

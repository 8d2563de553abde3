#include "Oru-Core/TouchScreen/Shell/TFTSwitchRotaryManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"

namespace
{
constexpr UWORD kNumberOfParameters = 16;
constexpr const char* kBankSwitcherName = "Bank Switcher Manager";
constexpr UWORD kBankSwitcherSelectMethod = 0x1005;

// By state: the surface's switch and LED.
const char* const kSwitchNames[NUMBER_OF_TFT_SWITCH_STATES] = {
    "Control Surface Processing Switch", "Control Surface Meters Switch", "Control Surface FX Switch",
    "Control Surface IO Switch",         "Control Surface Scenes Switch", "Control Surface Ganging Switch",
    "Control Surface Setup Switch",
};
const char* const kLEDNames[NUMBER_OF_TFT_SWITCH_STATES] = {
    "Control Surface Processing LED", "Control Surface Meters LED", "Control Surface FX LED",
    "Control Surface IO LED",         "Control Surface Scenes LED", "Control Surface Ganging LED",
    "Control Surface Setup LED",
};

bool IsState(int state)
{
    return state >= 0 && state < NUMBER_OF_TFT_SWITCH_STATES;
}
} // namespace

cTFTSwitchRotaryManager::cTFTSwitchRotaryManager(cFormWindow* owner)
    : QObject(nullptr)
    , cNetObject(kObjectName, kNumberOfParameters, true, false)
    , mOwner(owner)
{
    qRegisterMetaType<eTFTSwitchStates>("eTFTSwitchStates");
    if (owner)
    {
        // Direct: the states reach it through DeliverPostedStates, queued, on this object's thread.
        connect(this, SIGNAL(TFTSwitchStateChanged(eTFTSwitchStates)), owner,
                SLOT(TFTSwitchStateChanged(eTFTSwitchStates)), Qt::DirectConnection);
    }
    connect(this, &cTFTSwitchRotaryManager::SetupTimerOnEventThread, this, &cTFTSwitchRotaryManager::SetupTimer,
            Qt::QueuedConnection);
    if (cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance())
    {
        connect(holder, &cOruUIManagerHolder::TFTSwitchChanged, this, &cTFTSwitchRotaryManager::TFTSwitchChangedFromUI);
    }
    for (int state = 0; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
    {
        // The switches do not ask for their state; the LEDs learn theirs the moment their link is made.
        AddParameterLink(kSwitchNames[state], 0x1000, kObjectName, static_cast<UWORD>(kFirstSwitchMethod + state),
                         false, false, false);
        AddParameterLink(kObjectName, static_cast<UWORD>(kFirstLEDMethod + state), kLEDNames[state], 0x1000, false,
                         false, true);
    }
    AddParameterLink(kObjectName, kSelectChannelParameter, kBankSwitcherName, kBankSwitcherSelectMethod, false, false,
                     false);
}

cTFTSwitchRotaryManager::~cTFTSwitchRotaryManager()
{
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
    cKivNetMessage& message = StartOwnChange(GetLEDMethod(mCurrentState), 1);
    message.SetUBYTE(on ? 1 : 0, 0);
    InformListeners(&message);
}

void cTFTSwitchRotaryManager::EntrypointMessage(cKivNetMessage* message)
{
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
    SurfaceSwitchChanged(static_cast<eTFTSwitchStates>(state), message->GetUBYTE(0) != 0);
}

void cTFTSwitchRotaryManager::SurfaceSwitchChanged(eTFTSwitchStates state, bool pressed)
{
    if (!pressed)
    {
        if (state == TFT_SWITCH_SETUP && mSetupHeld)
        {
            mSetupHeld = false;
            mHoldCounter = 0;
        }
        return;
    }
    SendCurrentLED(false);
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
    PostState(state);
    SendCurrentLED(true);
}

void cTFTSwitchRotaryManager::ActionTick()
{
    if (!mSetupHeld)
    {
        return;
    }
    if (++mHoldCounter < kSetupHoldTicks)
    {
        return;
    }
    mSetupHeld = false;
    mHoldCounter = 0;
    if (mCurrentState != TFT_SWITCH_SETUP)
    {
        SendCurrentLED(false);
        mCurrentState = TFT_SWITCH_SETUP;
        PostState(TFT_SWITCH_SETUP);
        SendCurrentLED(true);
    }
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
    QMetaObject::invokeMethod(this, "DeliverPostedStates", Qt::QueuedConnection);
}

void cTFTSwitchRotaryManager::DeliverPostedStates()
{
    std::vector<eTFTSwitchStates> states;
    {
        std::lock_guard<std::mutex> lock(mPostedMutex);
        states.swap(mPostedStates);
    }
    for (eTFTSwitchStates state : states)
    {
        emit TFTSwitchStateChanged(state);
    }
}

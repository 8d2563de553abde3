#include "Common/Surface/SoftSceneControls.h"

#include "Common/Surface/SoftControlAssignmentHelpers.h"

namespace
{
constexpr UWORD kFirst = 0x1000;
constexpr UWORD kSecond = 0x1001;
const char* const kSceneSelect = "Surface Scene Select";
constexpr UWORD kSceneGo = 0x1000;
constexpr UWORD kSceneNext = 0x1001;
constexpr UWORD kScenePrevious = 0x1002;
constexpr UWORD kSceneStep = 0x1003;
} // namespace

cSceneRecallSoftControl::cSceneRecallSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, 1)
{
    if (const auto* recall = dynamic_cast<const cSceneRecallSoftSetting*>(&setting))
    {
        mScene = recall->GetScene();
    }
    LinkFrom(cSoftControlAssignmentHelpers::Instance()->GetUnitPrefix() + "Patch Manager", 0x1000, kFirst, true,
             true);
}

void cSceneRecallSoftControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kFirst)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (RequireLength(message, 2))
    {
        mCurrentScene = message->GetUWORD(0);
        SetLED(mCurrentScene == mScene);
    }
}

void cSceneRecallSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed)
    {
        return;
    }
    InformOwnUWORD(kFirst, mScene);
    mCurrentScene = mScene;
    SetLED(true);
}

cSceneSelectSoftControl::cSceneSelectSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, 2)
{
    if (led)
    {
        return;
    }
    if (const auto* go = dynamic_cast<const cSceneGoSoftSetting*>(&setting))
    {
        mGo = true;
        mMode = go->GetMode();
        LinkFrom(kSceneSelect, kSceneStep, kFirst, true, false);
        LinkFrom(kSceneSelect, kSceneGo, kSecond, true, false);
    }
    else if (const auto* select = dynamic_cast<const cSceneSelectSoftSetting*>(&setting))
    {
        LinkFrom(kSceneSelect, select->GetDirection() == 0 ? kSceneNext : kScenePrevious, kFirst, true, false);
    }
}

void cSceneSelectSoftControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == kFirst || message->mMethod == kSecond)
    {
        return;
    }
    cSoftControl::EntrypointMessage(message);
}

void cSceneSelectSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed || IsLEDControl())
    {
        return;
    }
    if (!mGo)
    {
        SendOwn(kFirst, {});
        return;
    }
    switch (mMode)
    {
    case 0:
        SendOwn(kSecond, {});
        break;
    case 1:
        SendOwn(kFirst, {});
        SendOwn(kSecond, {});
        break;
    case 2:
        SendOwn(kSecond, {});
        SendOwn(kFirst, {});
        break;
    default:
        break;
    }
}

cCustomMIDISoftControl::cCustomMIDISoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, 1)
{
    if (const auto* midi = dynamic_cast<const cCustomMIDISoftSetting*>(&setting))
    {
        mPress = midi->GetPressBytes();
        mRelease = midi->GetReleaseBytes();
    }
    LinkTo(kFirst, cSoftControlAssignmentHelpers::Instance()->GetUnitPrefix() + "MIDI Manager", 0x1002, false);
}

void cCustomMIDISoftControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == kFirst)
    {
        return;
    }
    cSoftControl::EntrypointMessage(message);
}

void cCustomMIDISoftControl::SwitchChanged(bool pressed)
{
    const std::vector<UBYTE>& bytes = pressed ? mPress : mRelease;
    if (!bytes.empty())
    {
        SendOwn(kFirst, bytes);
    }
}

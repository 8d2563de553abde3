/*
 * Sends scene recalls, scene select and go commands, and MIDI bytes when a soft key is used. The
 * constructors copy what a press needs from the setting and link the control's own parameters to
 * the target object; SwitchChanged then sends on those parameters. The recall control also
 * listens: SceneReceived keeps the current scene and drives the LED, while the other two drop what
 * arrives.
 */
#include "Common/Surface/SoftSceneControls.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"

namespace
{
const char* const kSceneSelect = "Surface Scene Select";
using tSceneSelect = sSceneSelectParameters;
} // namespace

const cSceneRecallSoftControl::tRow cSceneRecallSoftControl::kParameterRows[] = {
    tRow::Calls<&cSceneRecallSoftControl::SceneReceived, nullptr>(kCurrentScene),
};
// The table is built from the rows, so it is defined after them: objects in one source file that
// need run-time initialisation get it in order of definition.
const cParameterTable<cSceneRecallSoftControl>
    cSceneRecallSoftControl::kParameters(cSceneRecallSoftControl::kParameterRows);

cSceneRecallSoftControl::cSceneRecallSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters())
{
    UseParameterTable(kParameters);
    if (const auto* recall = dynamic_cast<const cSceneRecallSoftSetting*>(&setting))
    {
        mScene = recall->GetScene();
    }
    LinkFrom(cSoftControlAssignmentHelpers::Instance()->GetUnitPrefix() + ObjectName(OBJECT_PATCH_MANAGER),
             sPatchManagerParameters::kCurrentScene, kCurrentScene, true, true);
}

void cSceneRecallSoftControl::SceneReceived(SLONG scene)
{
    mCurrentScene = static_cast<UWORD>(scene);
    SetLED(mCurrentScene == mScene);
}

void cSceneRecallSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed)
    {
        return;
    }
    InformOwnUWORD(kCurrentScene, mScene);
    mCurrentScene = mScene;
    // The LED is lit at once, without waiting for an answer. If a different scene number is
    // received later, SceneReceived turns it off.
    SetLED(true);
}

const cSceneSelectSoftControl::tRow cSceneSelectSoftControl::kParameterRows[] = {
    tRow::Bytes(kSelectOrStep, 0, &DropReceived<cSceneSelectSoftControl>),
    tRow::Bytes(kGo, 0, &DropReceived<cSceneSelectSoftControl>),
};
const cParameterTable<cSceneSelectSoftControl>
    cSceneSelectSoftControl::kParameters(cSceneSelectSoftControl::kParameterRows);

cSceneSelectSoftControl::cSceneSelectSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters())
{
    UseParameterTable(kParameters);
    if (led)
    {
        return;
    }
    // kSelectOrStep has two uses: for a go key it is linked to the step, for a select key to next
    // or previous. Direction 0 gives next and any other value previous.
    if (const auto* go = dynamic_cast<const cSceneGoSoftSetting*>(&setting))
    {
        mGo = true;
        mMode = go->GetMode();
        LinkFrom(kSceneSelect, tSceneSelect::kStep, kSelectOrStep, true, false);
        LinkFrom(kSceneSelect, tSceneSelect::kGo, kGo, true, false);
    }
    else if (const auto* select = dynamic_cast<const cSceneSelectSoftSetting*>(&setting))
    {
        LinkFrom(kSceneSelect, select->GetDirection() == 0 ? tSceneSelect::kNext : tSceneSelect::kPrevious,
                 kSelectOrStep, true, false);
    }
}

void cSceneSelectSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed || IsLEDControl())
    {
        return;
    }
    if (!mGo)
    {
        SendOwn(kSelectOrStep, {});
        return;
    }
    // The order of the sends is the whole difference between modes 1 and 2: mode 1 sends the step
    // and then go, mode 2 go and then the step. A mode above 2 sends nothing.
    switch (mMode)
    {
    case 0:
        SendOwn(kGo, {});
        break;
    case 1:
        SendOwn(kSelectOrStep, {});
        SendOwn(kGo, {});
        break;
    case 2:
        SendOwn(kGo, {});
        SendOwn(kSelectOrStep, {});
        break;
    default:
        break;
    }
}

const cCustomMIDISoftControl::tRow cCustomMIDISoftControl::kParameterRows[] = {
    tRow::Bytes(kMIDIMessage, 0, &DropReceived<cCustomMIDISoftControl>),
};
const cParameterTable<cCustomMIDISoftControl>
    cCustomMIDISoftControl::kParameters(cCustomMIDISoftControl::kParameterRows);

cCustomMIDISoftControl::cCustomMIDISoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters())
{
    UseParameterTable(kParameters);
    if (const auto* midi = dynamic_cast<const cCustomMIDISoftSetting*>(&setting))
    {
        mPress = midi->GetPressBytes();
        mRelease = midi->GetReleaseBytes();
    }
    LinkTo(kMIDIMessage, cSoftControlAssignmentHelpers::Instance()->GetUnitPrefix() + ObjectName(OBJECT_MIDI_MANAGER),
           sMIDIManagerParameters::kRawMIDI, false);
}

// Both edges count here, while the controls above return on release. An empty list sends no
// message, so a key with press bytes and no release bytes is silent when let go.
void cCustomMIDISoftControl::SwitchChanged(bool pressed)
{
    const std::vector<UBYTE>& bytes = pressed ? mPress : mRelease;
    if (!bytes.empty())
    {
        SendOwn(kMIDIMessage, bytes);
    }
}

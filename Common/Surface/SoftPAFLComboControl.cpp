/*
 * Follows a strip's PAFL, the selected strip, the current mix and the current scene, and joins
 * them into one on or off state for a key and its LED. Values arrive through the parameter table,
 * are kept in members and lead to Recompute. A press goes the other way: SwitchChanged flips the
 * state, updates the same members and sends the parts that the mode and scene bring in.
 */
#include "Common/Surface/SoftPAFLComboControl.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/SoftChannelControls.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
using tManager = sBankSwitcherManagerParameters;

cSoftControlAssignmentHelpers* Helpers()
{
    return cSoftControlAssignmentHelpers::Instance();
}
} // namespace

const cPAFLComboSoftControl::tRow cPAFLComboSoftControl::kParameterRows[] = {
    tRow::Calls<&cPAFLComboSoftControl::PAFLReceived, nullptr>(kPAFL),
    tRow::Bytes(kSelectedStrip, 0, &cPAFLComboSoftControl::TakeSelectedStrip),
    tRow::Bytes(kCurrentMix, 0, &cPAFLComboSoftControl::TakeCurrentMix),
    tRow::Calls<&cPAFLComboSoftControl::SceneReceived, nullptr>(kCurrentScene),
};
const cParameterTable<cPAFLComboSoftControl> cPAFLComboSoftControl::kParameters(cPAFLComboSoftControl::kParameterRows);

cPAFLComboSoftControl::cPAFLComboSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters())
    , mStrip(Helpers()->NormaliseKey(SoftSettingStrip(setting)))
{
    UseParameterTable(kParameters);
    if (const auto* combo = dynamic_cast<const cPAFLComboSoftSetting*>(&setting))
    {
        mMode = combo->GetMode();
        mScene = combo->GetScene();
    }
    const std::string object = Helpers()->GetNetObjectName(mStrip);
    const UWORD pafl = Helpers()->GetPAFLParameter(mStrip);
    if (pafl != 0 && !object.empty())
    {
        LinkFrom(object, pafl, kPAFL, true, true);
    }
    // mMode and mScene must be set before this point, since the tests here read them: mode 0 links
    // both selection and mix, mode 1 the mix, mode 2 the selection.
    if (UsesSelect())
    {
        LinkFrom(sConsoleObjectNames::kBankSwitcherManager, tManager::kSelectedStrip, kSelectedStrip, true, true);
    }
    if (UsesMix())
    {
        LinkFrom(sConsoleObjectNames::kBankSwitcherManager, tManager::kMixSelection, kCurrentMix, true, true);
    }
    if (UsesScene())
    {
        LinkFrom(Helpers()->GetUnitPrefix() + ObjectName(OBJECT_PATCH_MANAGER), sPatchManagerParameters::kCurrentScene,
                 kCurrentScene, true, true);
    }
}

void cPAFLComboSoftControl::PAFLReceived(SLONG pafl)
{
    mPAFL = pafl != 0;
    Recompute();
}

void cPAFLComboSoftControl::SceneReceived(SLONG scene)
{
    mCurrentScene = static_cast<UWORD>(scene);
    Recompute();
}

bool cPAFLComboSoftControl::TakeSelectedStrip(cPAFLComboSoftControl& control, UWORD /*index*/,
                                              const cKivNetMessage& message)
{
    control.mSelected = ReadStripKey(&message);
    control.Recompute();
    return true;
}

bool cPAFLComboSoftControl::TakeCurrentMix(cPAFLComboSoftControl& control, UWORD /*index*/,
                                           const cKivNetMessage& message)
{
    control.mCurrentMix = ReadStripKey(&message);
    control.Recompute();
    return true;
}

// A part that the mode or scene leaves out counts as holding. In mode 2 with mScene 0, PAFL on and
// mStrip selected give on, whatever the mix.
void cPAFLComboSoftControl::Recompute()
{
    mOn = mPAFL && (!UsesSelect() || mSelected == mStrip) && (!UsesMix() || Helpers()->SameMix(mStrip, mCurrentMix)) &&
          (!UsesScene() || mCurrentScene == mScene);
    SetLED(mOn);
}

void cPAFLComboSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed)
    {
        return;
    }
    // The press inverts the combination, not PAFL. In mode 2 with PAFL on but another strip
    // selected, mOn goes from false to true, PAFL already matches, and the selection is sent.
    mOn = !mOn;
    // Turning off clears the selection with a default key and makes the main strip the current
    // mix.
    const sChannelStripKey select = mOn ? mStrip : sChannelStripKey();
    const sChannelStripKey mix = mOn ? mStrip : Helpers()->GetMainStrip();
    if (mOn != mPAFL)
    {
        mPAFL = mOn;
        InformOwnUBYTE(kPAFL, BoolToUBYTE(mPAFL));
    }
    if (UsesSelect() && select != mSelected)
    {
        // The kept copy changes along with the send, so a Recompute set off by another incoming
        // value compares with the new selection and does not turn the LED back.
        mSelected = select;
        SendOwn(kSelectedStrip, {select.mType, select.mNumber, Helpers()->GetSelectIndex(select)});
    }
    if (UsesMix() && mix != mCurrentMix)
    {
        mCurrentMix = mix;
        SendOwn(kCurrentMix, {mix.mType, mix.mNumber, Helpers()->GetMixBusIndex(mix)});
    }
    // The scene is sent on the way to on, even if it is already current; turning off recalls
    // nothing.
    if (UsesScene() && mOn)
    {
        InformOwnUWORD(kCurrentScene, mScene);
        mCurrentScene = mScene;
    }
    SetLED(mOn);
}

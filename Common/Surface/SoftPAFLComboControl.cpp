#include "Common/Surface/SoftPAFLComboControl.h"

#include "Common/Surface/SoftChannelControls.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UWORD kPAFL = 0x1000;
constexpr UWORD kSelect = 0x1001;
constexpr UWORD kMix = 0x1002;
constexpr UWORD kScene = 0x1003;

cSoftControlAssignmentHelpers* Helpers()
{
    return cSoftControlAssignmentHelpers::Instance();
}
} // namespace

cPAFLComboSoftControl::cPAFLComboSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, 4)
    , mStrip(Helpers()->NormaliseKey(SoftSettingStrip(setting)))
{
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
    if (UsesSelect())
    {
        LinkFrom("Bank Switcher Manager", 0x1005, kSelect, true, true);
    }
    if (UsesMix())
    {
        LinkFrom("Bank Switcher Manager", 0x1006, kMix, true, true);
    }
    if (UsesScene())
    {
        LinkFrom(Helpers()->GetUnitPrefix() + "Patch Manager", 0x1000, kScene, true, true);
    }
}

void cPAFLComboSoftControl::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kPAFL:
        if (RequireLength(message, 1))
        {
            mPAFL = UBYTEToBool(message->GetUBYTE(0));
            Recompute();
        }
        return;
    case kSelect:
    case kMix:
        if (RequireLength(message, 2))
        {
            (message->mMethod == kSelect ? mSelected : mCurrentMix) = ReadStripKey(message);
            Recompute();
        }
        return;
    case kScene:
        if (RequireLength(message, 2))
        {
            mCurrentScene = message->GetUWORD(0);
            Recompute();
        }
        return;
    default:
        cSoftControl::EntrypointMessage(message);
        return;
    }
}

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
    mOn = !mOn;
    const sChannelStripKey select = mOn ? mStrip : sChannelStripKey();
    const sChannelStripKey mix = mOn ? mStrip : Helpers()->GetMainStrip();
    if (mOn != mPAFL)
    {
        mPAFL = mOn;
        InformOwnUBYTE(kPAFL, BoolToUBYTE(mPAFL));
    }
    if (UsesSelect() && select != mSelected)
    {
        mSelected = select;
        SendOwn(kSelect, {select.mType, select.mNumber, Helpers()->GetSelectIndex(select)});
    }
    if (UsesMix() && mix != mCurrentMix)
    {
        mCurrentMix = mix;
        SendOwn(kMix, {mix.mType, mix.mNumber, Helpers()->GetMixBusIndex(mix)});
    }
    if (UsesScene() && mOn)
    {
        InformOwnUWORD(kScene, mScene);
        mCurrentScene = mScene;
    }
    SetLED(mOn);
}

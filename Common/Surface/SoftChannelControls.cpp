#include "Common/Surface/SoftChannelControls.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UWORD kValue = 0x1000;
constexpr UWORD kPAFLActive = 0x1001;
const char* const kBankSwitcherManager = sConsoleObjectNames::kBankSwitcherManager;
constexpr UWORD kSelectedStrip = 0x1005;
constexpr UWORD kCurrentMix = 0x1006;

cSoftControlAssignmentHelpers* Helpers()
{
    return cSoftControlAssignmentHelpers::Instance();
}

void ExpectFunction(const cSoftSetting& setting, std::initializer_list<eSoftFunction> functions)
{
    for (const eSoftFunction function : functions)
    {
        if (setting.GetFunction() == function)
        {
            return;
        }
    }
    LOG_ERROR("mFunction = %d", setting.GetFunction());
}
} // namespace

sChannelStripKey SoftSettingStrip(const cSoftSetting& setting)
{
    const auto* channel = dynamic_cast<const cChannelBasedSoftSetting*>(&setting);
    return channel ? channel->GetStrip() : sChannelStripKey();
}

sChannelStripKey ReadStripKey(const cKivNetMessage* message)
{
    return {static_cast<eChannelStripType>(message->GetUBYTE(0)), message->GetUBYTE(1)};
}

cStripFlagSoftControl::cStripFlagSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led,
                                             bool lightWhenClear)
    : cSoftControl(setting, key, led, 1)
    , mStrip(Helpers()->NormaliseKey(SoftSettingStrip(setting)))
    , mLightWhenClear(lightWhenClear)
{
    ShowFlag();
}

void cStripFlagSoftControl::LinkFlag(const std::string& object, UWORD parameter)
{
    if (parameter != 0 && !object.empty())
    {
        LinkFrom(object, parameter, kValue, true, true);
    }
}

void cStripFlagSoftControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kValue)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (RequireLength(message, 1))
    {
        mFlag = UBYTEToBool(message->GetUBYTE(0));
        ShowFlag();
    }
}

void cStripFlagSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed)
    {
        return;
    }
    mFlag = !mFlag;
    InformOwnUBYTE(kValue, BoolToUBYTE(mFlag));
    ShowFlag();
}

cMuteSoftControl::cMuteSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cStripFlagSoftControl(setting, key, led, setting.GetFunction() == SOFT_FUNCTION_ON)
{
    ExpectFunction(setting, {SOFT_FUNCTION_ON, SOFT_FUNCTION_MUTE});
    LinkFlag(Helpers()->GetNetObjectName(mStrip), Helpers()->GetMuteParameter(mStrip));
}

cPAFLSoftControl::cPAFLSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cStripFlagSoftControl(setting, key, led, false)
{
    ExpectFunction(setting, {SOFT_FUNCTION_PAFL});
    LinkFlag(Helpers()->GetNetObjectName(mStrip), Helpers()->GetPAFLParameter(mStrip));
}

cTalkbackAssignSoftControl::cTalkbackAssignSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cStripFlagSoftControl(setting, key, led, false)
{
    ExpectFunction(setting, {SOFT_FUNCTION_TALKBACK_ASSIGN});
    LinkFlag(Helpers()->GetTalkbackObjectName(mStrip), Helpers()->GetTalkbackAssignParameter(mStrip));
}

cStripChoiceSoftControl::cStripChoiceSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led,
                                                 UWORD managerParameter)
    : cSoftControl(setting, key, led, 1)
    , mStrip(Helpers()->NormaliseKey(SoftSettingStrip(setting)))
{
    LinkFrom(kBankSwitcherManager, managerParameter, kValue, true, true);
}

void cStripChoiceSoftControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kValue)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (RequireLength(message, 2))
    {
        mChosen = ReadStripKey(message);
        ShowChoice();
    }
}

void cStripChoiceSoftControl::InputConfigurationChanged()
{
    mStrip = Helpers()->NormaliseKey(SoftSettingStrip(*mSetting));
    ShowChoice();
}

bool cStripChoiceSoftControl::Choose(const sChannelStripKey& target, UBYTE index)
{
    if (target.mType != STRIP_NONE && !Helpers()->ChannelExists(target))
    {
        return false;
    }
    SendOwn(kValue, {target.mType, target.mNumber, index});
    return true;
}

cSelSoftControl::cSelSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cStripChoiceSoftControl(setting, key, led, kSelectedStrip)
{
    ExpectFunction(setting, {SOFT_FUNCTION_SEL});
}

void cSelSoftControl::SwitchChanged(bool pressed)
{
    if (pressed)
    {
        const sChannelStripKey target = IsChosen() ? sChannelStripKey() : mStrip;
        Choose(target, Helpers()->GetSelectIndex(target));
    }
}

cMixSoftControl::cMixSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cStripChoiceSoftControl(setting, key, led, kCurrentMix)
{
    ExpectFunction(setting, {SOFT_FUNCTION_MIX});
}

bool cMixSoftControl::IsChosen() const
{
    return Helpers()->SameMix(mStrip, mChosen);
}

// The mix the key makes current is taken as current at once.
void cMixSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed)
    {
        return;
    }
    const sChannelStripKey target = IsChosen() ? Helpers()->GetMainStrip() : mStrip;
    if (Choose(target, Helpers()->GetMixBusIndex(target)))
    {
        mChosen = target;
        ShowChoice();
    }
}

cPAFLClearSoftControl::cPAFLClearSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, 2)
{
    const std::string dcas = Helpers()->GetUnitPrefix() + "DCA Levels and Mutes";
    LinkFrom(dcas, 0x1033, kPAFLActive, false, true);
    LinkTo(kValue, dcas, 0x1034, false);
}

void cPAFLClearSoftControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == kPAFLActive)
    {
        if (RequireLength(message, 1))
        {
            SetLED(UBYTEToBool(message->GetUBYTE(0)));
        }
        return;
    }
    if (message->mMethod == kValue)
    {
        return;
    }
    cSoftControl::EntrypointMessage(message);
}

void cPAFLClearSoftControl::SwitchChanged(bool pressed)
{
    if (pressed)
    {
        InformOwnUBYTE(kValue, 1);
    }
}

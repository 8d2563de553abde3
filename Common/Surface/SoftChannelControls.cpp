#include "Common/Surface/SoftChannelControls.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
const char* const kBankSwitcherManager = sConsoleObjectNames::kBankSwitcherManager;
using tManager = sBankSwitcherManagerParameters;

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

const cStripFlagSoftControl::tRow cStripFlagSoftControl::kParameterRows[] = {
    tRow::Calls<&cStripFlagSoftControl::FlagReceived, nullptr>(kStripFlag),
};
const cParameterTable<cStripFlagSoftControl> cStripFlagSoftControl::kParameters(cStripFlagSoftControl::kParameterRows);

cStripFlagSoftControl::cStripFlagSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led,
                                             bool lightWhenClear)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters())
    , mStrip(Helpers()->NormaliseKey(SoftSettingStrip(setting)))
    , mLightWhenClear(lightWhenClear)
{
    UseParameterTable(kParameters);
    ShowFlag();
}

void cStripFlagSoftControl::LinkFlag(const std::string& object, UWORD parameter)
{
    if (parameter != 0 && !object.empty())
    {
        LinkFrom(object, parameter, kStripFlag, true, true);
    }
}

void cStripFlagSoftControl::FlagReceived(SLONG flag)
{
    mFlag = flag != 0;
    ShowFlag();
}

void cStripFlagSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed)
    {
        return;
    }
    mFlag = !mFlag;
    InformOwnUBYTE(kStripFlag, BoolToUBYTE(mFlag));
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

const cStripChoiceSoftControl::tRow cStripChoiceSoftControl::kParameterRows[] = {
    tRow::Bytes(kChosenStrip, 0, &cStripChoiceSoftControl::TakeChosenStrip),
};
const cParameterTable<cStripChoiceSoftControl>
    cStripChoiceSoftControl::kParameters(cStripChoiceSoftControl::kParameterRows);

cStripChoiceSoftControl::cStripChoiceSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led,
                                                 UWORD managerParameter)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters())
    , mStrip(Helpers()->NormaliseKey(SoftSettingStrip(setting)))
{
    UseParameterTable(kParameters);
    LinkFrom(kBankSwitcherManager, managerParameter, kChosenStrip, true, true);
}

bool cStripChoiceSoftControl::TakeChosenStrip(cStripChoiceSoftControl& control, UWORD /*index*/,
                                              const cKivNetMessage& message)
{
    control.mChosen = ReadStripKey(&message);
    control.ShowChoice();
    return true;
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
    SendOwn(kChosenStrip, {target.mType, target.mNumber, index});
    return true;
}

cSelSoftControl::cSelSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cStripChoiceSoftControl(setting, key, led, tManager::kSelectedStrip)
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
    : cStripChoiceSoftControl(setting, key, led, tManager::kMixSelection)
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

const cPAFLClearSoftControl::tRow cPAFLClearSoftControl::kParameterRows[] = {
    tRow::Bytes(kClear, 0, &DropReceived<cPAFLClearSoftControl>),
    tRow::Calls<&cPAFLClearSoftControl::PAFLActiveReceived, nullptr>(kPAFLActive),
};
const cParameterTable<cPAFLClearSoftControl> cPAFLClearSoftControl::kParameters(cPAFLClearSoftControl::kParameterRows);

cPAFLClearSoftControl::cPAFLClearSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters())
{
    UseParameterTable(kParameters);
    const std::string dcas = Helpers()->GetUnitPrefix() + ObjectName(OBJECT_DCA_LEVELS_AND_MUTES);
    LinkFrom(dcas, sDCALevelsAndMutesParameters::kAnyPAFL, kPAFLActive, false, true);
    LinkTo(kClear, dcas, sDCALevelsAndMutesParameters::kClearAllPAFL, false);
}

void cPAFLClearSoftControl::SwitchChanged(bool pressed)
{
    if (pressed)
    {
        InformOwnUBYTE(kClear, 1);
    }
}

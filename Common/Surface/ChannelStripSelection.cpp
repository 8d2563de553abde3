// What the strip types with parameters of their own share: their construction, the indications of the
// selected mix they pass to the positions, and their links to the engine.
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

cChannelStripControl::cChannelStripControl(const char* name, UWORD parameters, eChannelStripType type, UBYTE number,
                                           cBankSwitcherManager* manager)
    : cNetObject(name, parameters < kNumberOfParameters ? kNumberOfParameters : parameters)
    , mManager(manager)
    , mType(type)
    , mNumber(number)
{
    std::snprintf(mNumberText, sizeof mNumberText, "%d", number + 1);
}

void cChannelStripControl::InformPreState(UBYTE on)
{
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetPreIndicator(on != 0); });
}

void cChannelStripControl::InformMixSwitchMode(UBYTE mode)
{
    ForEachPosition(nullptr, [mode](cChannelListener* listener) { listener->SetFirstMixSwitchMode(mode); });
}

void cChannelStripControl::InformPreSwitchMode(UBYTE mode)
{
    ForEachPosition(nullptr, [mode](cChannelListener* listener) { listener->SetSecondMixSwitchMode(mode); });
}

void cChannelStripControl::InformSelectedMixType(eChannelStripType type)
{
    ForEachPosition(nullptr, [type](cChannelListener* listener) { listener->SetMixTypeText(type); });
}

void cChannelStripControl::ShowOwnLevelOnly(cChannelListener* listener, UBYTE modes)
{
    mFaderShowsOwnLevel = true;
    const UWORD level = mLevel;
    const auto show = [level, modes](cChannelListener* position) {
        position->SetMixTypeText(STRIP_NONE);
        position->SetAssignIndicator(false);
        position->SetFirstMixSwitchMode(modes);
        position->SetFaderLevel(level);
        position->SetPreIndicator(false);
        position->SetSecondMixSwitchMode(modes);
    };
    if (listener)
    {
        show(listener);
    }
    else
    {
        ForEachPosition(nullptr, show);
    }
}

void cChannelStripControl::LinkNameAndColour(const std::string& manager, UWORD nameParameter, UWORD colourParameter)
{
    LinkOneWay(manager, nameParameter, kName, true);
    LinkOneWay(manager, colourParameter, kColour, true);
}

void cChannelStripControl::LinkBothWays(const std::string& object, UWORD parameter, UWORD method, bool informNow)
{
    AddParameterLink(object.c_str(), parameter, GetName(), method, true, false, informNow);
}

void cChannelStripControl::LinkOneWay(const std::string& object, UWORD parameter, UWORD method, bool informNow)
{
    AddParameterLink(object.c_str(), parameter, GetName(), method, false, false, informNow);
}

bool cChannelStripControl::Permitted(int permission)
{
    return SurfaceUserHasPermission(permission);
}

UBYTE cChannelStripControl::EncoderFunction() const
{
    return mManager ? mManager->GetEncoderFunction() : 0;
}

bool cChannelStripControl::IsSendOnRotaries(eChannelStripType type, UBYTE index) const
{
    const cSendOnRotariesManager* sends = mManager ? mManager->GetSendOnRotariesManager() : nullptr;
    return sends && sends->IsSendOnRotaries(type, index);
}

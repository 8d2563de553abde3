// What the strip types with parameters of their own share: their construction, the indications of the
// selected mix they pass to the positions, and their links to the engine.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

// Builds the common part of a strip, works out what the positions show for the selected mix, and
// requests the links that bring engine parameters to the strip. The indications travel in one
// sMixIndications, which SendingStripIndications or ShowOwnLevelOnly fills and ShowMixIndications
// sends out. The constructor raises the parameter count to at least kNumberOfParameters, so that
// the base parameters fit whatever a type asks for. Strip numbers count from 0 while the text
// counts from 1, so number 0 is shown as "1".
cChannelStripControl::cChannelStripControl(const char* name, UWORD parameters, eChannelStripType type, UBYTE number,
                                           cStripHost* manager)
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

// Sends the complete set each time, so nothing of the previously selected mix stays behind at a
// position. The listener chooses between one position and every position, as ForOneOrEveryPosition
// decides.
void cChannelStripControl::ShowMixIndications(cChannelListener* listener, const sMixIndications& shown)
{
    ForOneOrEveryPosition(listener, [&shown](cChannelListener* position) {
        position->SetMixTypeText(shown.mText);
        position->SetAssignIndicator(shown.mAssign);
        position->SetFirstMixSwitchMode(shown.mFirstMode);
        position->SetFaderLevel(shown.mFader);
        position->SetPreIndicator(shown.mPre);
        position->SetSecondMixSwitchMode(shown.mSecondMode);
    });
}

// Returns the fader to the strip's own level and gives both mix switches the same mode. What is
// not set here keeps the defaults of sMixIndications.
void cChannelStripControl::ShowOwnLevelOnly(cChannelListener* listener, UBYTE modes)
{
    // From here on the level row of the parameter table moves the fader again. Without this the
    // fader would be set once and then miss later changes of the level.
    mFaderShowsOwnLevel = true;
    sMixIndications shown;
    shown.mFirstMode = modes;
    shown.mFader = mLevel;
    shown.mSecondMode = modes;
    ShowMixIndications(listener, shown);
}

void cChannelStripControl::LinkNameAndColour(const std::string& manager, UWORD nameParameter, UWORD colourParameter)
{
    LinkOneWay(manager, nameParameter, kName, true);
    LinkOneWay(manager, colourParameter, kColour, true);
}

// Differs from LinkOneWay only in the first of the three flags, which makes the link work in both
// directions.
void cChannelStripControl::LinkBothWays(const std::string& object, UWORD parameter, UWORD method, bool informNow)
{
    AddParameterLink(object.c_str(), parameter, GetName(), method, true, false, informNow);
}

void cChannelStripControl::LinkOneWay(const std::string& object, UWORD parameter, UWORD method, bool informNow)
{
    AddParameterLink(object.c_str(), parameter, GetName(), method, false, false, informNow);
}

// For links whose other end may not exist: a dropped link is logged with both paths through the
// callback. The same call makes or removes the link, depending on unlink.
void cChannelStripControl::LinkBothWaysUnlessMissing(const std::string& object, UWORD parameter, UWORD method,
                                                     bool unlink)
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (!builder)
    {
        LOG_ERROR("No system builder for link \"%s\" -> \"%s\"", object.c_str(), GetName());
        return;
    }
    sParameterLinkingCommand command =
        MakeParameterLinkingCommand(object.c_str(), parameter, GetName(), method, true, unlink, true);
    // The callback captures nothing and takes the paths from the command it is given, so it does
    // not depend on this strip when it is called.
    command.mNotFoundCallback = [](sParameterLinkingCommand* dropped) {
        LOG_ERROR("Link dropped, \"%s\" or \"%s\" not found", dropped->mSourcePath, dropped->mDestinationPath);
    };
    builder->AddLinkCommandToList(command, true);
}

// Holds pan at high and scales it to the bar. Dividing by high + 1 keeps the result from 0 to 14:
// with a high of 75, a pan of 37 gives 7 and one of 75 gives 1125 / 76 = 14.
UBYTE cChannelStripControl::PanBar(UWORD pan, UWORD high)
{
    return static_cast<UBYTE>((pan > high ? high : pan) * 15 / (high + 1));
}

bool cChannelStripControl::Permitted(int permission)
{
    return SurfaceUserHasPermission(permission);
}

// The result tells whether the selected mix is a DCA, wedge or IEM, not whether anything was
// toggled. It is true even when the permission is missing, so a caller must not take true as a
// sign of a changed assign.
bool cChannelStripControl::ToggleDCAOrMonitorAssign()
{
    switch (mSelectedMixType)
    {
    case STRIP_DCA:
        if (Permitted(PERMISSION_ASSIGNMENTS))
        {
            ToggleDCAAssign();
        }
        return true;
    case STRIP_MONO_WEDGE:
        if (Permitted(PERMISSION_CHANNEL_ROUTING))
        {
            ToggleWedgeAssign();
        }
        return true;
    case STRIP_STEREO_IEM:
        if (Permitted(PERMISSION_CHANNEL_ROUTING))
        {
            ToggleIEMAssign();
        }
        return true;
    default:
        return false;
    }
}

UBYTE cChannelStripControl::EncoderFunction() const
{
    return mManager ? mManager->GetEncoderFunction() : 0;
}

// Without a manager, or with one that has no send on rotaries manager, the answer is false.
bool cChannelStripControl::IsSendOnRotaries(eChannelStripType type, UBYTE index) const
{
    const cSendOnRotariesManager* sends = mManager ? mManager->GetSendOnRotariesManager() : nullptr;
    return sends && sends->IsSendOnRotaries(type, index);
}

// Fills in the indications for the selected mix from the strip's assigns and the given bus flags.
// It leaves mFader alone, so the caller has to supply the level; sendSelected must not be null and
// becomes true only for auxes and FX sends, which tells the caller that a send is selected.
cChannelStripControl::sMixIndications cChannelStripControl::SendingStripIndications(const sBusFlags& bus,
                                                                                   UBYTE dcaAssign,
                                                                                   bool* sendSelected) const
{
    const eChannelStripType t = mSelectedMixType;
    sMixIndications shown;
    shown.mFirstMode = 0;
    *sendSelected = false;
    switch (t)
    {
    case STRIP_NONE:
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        // With no mix or a matrix selected there is no assign to show, so only the first switch's
        // mode changes and the text stays at its default.
        shown.mFirstMode = 2;
        break;
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        shown.mText = t;
        shown.mAssign = bus.mGroupAssign != 0;
        break;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        shown.mText = t;
        shown.mAssign = bus.mSendOn != 0;
        shown.mPre = bus.mSendPre != 0;
        shown.mSecondMode = 0;
        *sendSelected = true;
        break;
    case STRIP_MONO_MAIN:
        // The mono main has an assign of its own only in the LR plus M mode; in other modes the
        // main assign stands for it.
        shown.mAssign = (MainMode() == MAIN_MIX_LR_M ? mMonoMainAssign : mMainAssign) != 0;
        break;
    case STRIP_DCA:
        shown.mText = t;
        shown.mAssign = dcaAssign != 0;
        break;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        shown.mText = t;
        shown.mAssign = (t == STRIP_MONO_WEDGE ? mWedgeAssign : mIEMAssign) != 0;
        break;
    default:
        shown.mAssign = mMainAssign != 0;
        break;
    }
    return shown;
}

// Tells whether the pan stays with the main pan for the selected type. Only mono groups depend on
// the caller, through monoGroups; types not listed, such as auxes, matrices and DCAs, give false,
// and so would a newly added type until it is listed here.
bool cChannelStripControl::PanFollowsMainWith(eChannelStripType selected, bool monoGroups)
{
    switch (selected)
    {
    case STRIP_NONE:
    case STRIP_INPUT:
    case STRIP_STEREO_GROUP:
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
    case STRIP_FX_RETURN:
        return true;
    case STRIP_MONO_GROUP:
        return monoGroups;
    default:
        return false;
    }
}

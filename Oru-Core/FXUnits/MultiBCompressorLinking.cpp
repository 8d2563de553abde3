// The linked and relative editing of the multiband compressor panels: the Link and Relative buttons choose the
// mode; a touch on a band's control chooses the group (attack, release, threshold, gain or ratio) and hands a
// hidden control on the touch-and-turn encoder the range and value of that band's control. The hidden control's
// changes are copied to the group's controls of every band: its value (linked) or its change (relative).

#include "Common/Audio/Effects/FXParameterTypes.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/MultiBCompressorControlUnitBase.h"

#include <algorithm>

namespace
{
// A builder that stays busy (an object that never answers) holds the group's edit back for at most a second.
constexpr int kLongestLinkWaitMs = 1000;

UWORD ValueOf(const cUserControlDriverWrapper* wrapper)
{
    auto* value = wrapper ? qobject_cast<cKivCCValueInterpreterQObject*>(wrapper->GetDriverQObject()) : nullptr;
    return value ? value->GetValue() : UWORD{0};
}

void DisconnectIfCurrent(cExternalControllerManagerBase* manager, QWidget* widget)
{
    if (manager && widget)
    {
        manager->DisconnectWidgetIfCurrent(widget);
    }
}
} // namespace

bool cMultiBCompressorControlUnitBase::GroupParameter(eMBCompLinkGroup group, UWORD& first)
{
    switch (group)
    {
    case MBCOMP_GROUP_ATTACK:
        first = kAttack;
        return true;
    case MBCOMP_GROUP_RELEASE:
        first = kRelease;
        return true;
    case MBCOMP_GROUP_THRESHOLD:
        first = kThreshold;
        return true;
    case MBCOMP_GROUP_GAIN:
        first = kGain;
        return true;
    case MBCOMP_GROUP_RATIO:
        first = kRatio;
        return true;
    case MBCOMP_GROUP_NONE:
        break;
    }
    return false;
}

void cMultiBCompressorControlUnitBase::GroupRange(eMBCompLinkGroup group, UWORD& minimum, UWORD& maximum) const
{
    ULONG type = 0;
    switch (group)
    {
    case MBCOMP_GROUP_ATTACK:
        type = IFX_PARAM_MULTIBAND_ATTACK;
        break;
    case MBCOMP_GROUP_RELEASE:
        type = IFX_PARAM_MULTIBAND_RELEASE;
        break;
    case MBCOMP_GROUP_THRESHOLD:
        type = IFX_PARAM_MULTIBAND_THRESHOLD;
        break;
    case MBCOMP_GROUP_GAIN:
        type = IFX_PARAM_MULTIBAND_GAIN;
        break;
    case MBCOMP_GROUP_RATIO:
        type = IFX_PARAM_MULTIBAND_RATIO;
        break;
    case MBCOMP_GROUP_NONE:
        minimum = 0;
        maximum = 0;
        return;
    }
    const sIFXDSPParameterType definition = cFXProgramDefine::GetParameterTypeDefinition(type);
    minimum = definition.mMinimum;
    maximum = definition.mMaximum;
}

QList<cUserControl*> cMultiBCompressorControlUnitBase::GroupControls(UWORD first) const
{
    QList<cUserControl*> controls;
    for (int band = 0; band < GetBandCount(); ++band)
    {
        if (cUserControl* control = BandControl<cUserControl>(first, band))
        {
            controls.append(control);
        }
    }
    return controls;
}

void cMultiBCompressorControlUnitBase::LinkPressed()
{
    SetLinkMode(mLinkMode == MBCOMP_LINK_LINKED ? MBCOMP_LINK_OFF : MBCOMP_LINK_LINKED);
}

void cMultiBCompressorControlUnitBase::RelativePressed()
{
    SetLinkMode(mLinkMode == MBCOMP_LINK_RELATIVE ? MBCOMP_LINK_OFF : MBCOMP_LINK_RELATIVE);
}

void cMultiBCompressorControlUnitBase::SetLinkMode(eMBCompLinkMode mode)
{
    if (mode == mLinkMode)
    {
        return;
    }
    // Detaching is immediate: the hidden control reports the loss before the mode changes.
    DisconnectIfCurrent(GetPanelContext().mEncoder, mLinkedControl);
    DisconnectIfCurrent(GetPanelContext().mEncoder, mRelativeControl);
    mLinkMode = mode;
    mLinkGroup = MBCOMP_GROUP_NONE;

    // Linked, no band control takes the encoder itself; relative covers neither attack nor release, which keep
    // their own encoder behaviour.
    for (UWORD first : {kAttack, kRelease})
    {
        for (cUserControl* control : GroupControls(first))
        {
            control->SetExternalControlBlocked(mode == MBCOMP_LINK_LINKED);
            if (mode == MBCOMP_LINK_RELATIVE)
            {
                DisconnectIfCurrent(GetPanelContext().mEncoder, control);
            }
        }
    }
    for (UWORD first : {kGain, kThreshold, kRatio})
    {
        for (cUserControl* control : GroupControls(first))
        {
            control->SetExternalControlBlocked(mode != MBCOMP_LINK_OFF);
        }
    }
    if (mode != MBCOMP_LINK_OFF)
    {
        for (int crossover = 0; crossover < GetBandCount() - 1; ++crossover)
        {
            DisconnectIfCurrent(GetPanelContext().mEncoder, GetControl(static_cast<UWORD>(kFrequency + crossover)));
        }
        DisconnectIfCurrent(GetPanelContext().mEncoder, GetControl(kTrim));
    }
    mLinkButton->SetState(mode == MBCOMP_LINK_LINKED ? 1 : 0);
    mRelativeButton->SetState(mode == MBCOMP_LINK_RELATIVE ? 1 : 0);
    for (int band = 0; band < GetBandCount(); ++band)
    {
        mLinkLabels[band]->setVisible(mode == MBCOMP_LINK_LINKED);
    }
}

void cMultiBCompressorControlUnitBase::StartGroupEdit(eMBCompLinkGroup group, int band)
{
    cFXMouseRedirectingValueWidget* active = nullptr;
    cUserControlDriverWrapper* wrapper = nullptr;
    if (mLinkMode == MBCOMP_LINK_LINKED)
    {
        active = mLinkedControl;
        wrapper = mLinkedDriver;
    }
    else if (mLinkMode == MBCOMP_LINK_RELATIVE)
    {
        active = mRelativeControl;
        wrapper = mRelativeDriver;
    }
    eMBCompLinkGroup effective = group;
    if (mLinkMode == MBCOMP_LINK_OFF ||
        (mLinkMode == MBCOMP_LINK_RELATIVE && (group == MBCOMP_GROUP_ATTACK || group == MBCOMP_GROUP_RELEASE)))
    {
        effective = MBCOMP_GROUP_NONE;
    }

    cExternalControllerManagerBase* manager = GetPanelContext().mEncoder;
    if (active && manager && manager->GetConnectedWidget() == active)
    {
        // The loss is reported at once (every band control shown off the encoder, the group none); the encoder's
        // old links must be gone before the new range and value go out.
        manager->DisconnectWidgetIfCurrent(active);
        if (effective != MBCOMP_GROUP_NONE)
        {
            WhenSystemBuilderIdle(
                this, [this, effective, band, active, wrapper] { ConnectGroupEdit(effective, band, active, wrapper); },
                kLongestLinkWaitMs);
            return;
        }
    }
    ConnectGroupEdit(effective, band, active, wrapper);
}

void cMultiBCompressorControlUnitBase::ConnectGroupEdit(eMBCompLinkGroup effective, int band,
                                                        cFXMouseRedirectingValueWidget* active,
                                                        cUserControlDriverWrapper* wrapper)
{
    UWORD first = 0;
    if (effective != MBCOMP_GROUP_NONE && GroupParameter(effective, first) && wrapper)
    {
        UWORD minimum = 0;
        UWORD maximum = 0;
        GroupRange(effective, minimum, maximum);
        const UWORD value = DriverValue(static_cast<UWORD>(first + band));
        if (mLinkMode == MBCOMP_LINK_LINKED)
        {
            mLinkedEchoPending = true;
            mLinkedValue = value;
        }
        else
        {
            mRelativeValue = value;
        }
        wrapper->PostContinuousControllerRangeAndValue(minimum, maximum, value);
        active->PublicRequestConnection();
        for (cUserControl* control : GroupControls(first))
        {
            control->DisplayAsConnectedToExternalControl();
        }
    }
    mLinkGroup = effective;
}

void cMultiBCompressorControlUnitBase::LinkedControlChange()
{
    if (mLinkMode != MBCOMP_LINK_LINKED)
    {
        return;
    }
    UWORD value = ValueOf(mLinkedDriver);
    if (mLinkedEchoPending && value == mLinkedValue)
    {
        // The value the panel itself posted: the bands keep theirs until the encoder turns.
        return;
    }
    mLinkedEchoPending = false;
    UWORD minimum = 0;
    UWORD maximum = 0;
    GroupRange(mLinkGroup, minimum, maximum);
    value = cFXProgramDefine::ForceIntoRange(value, minimum, maximum);
    UWORD first = 0;
    if (!GroupParameter(mLinkGroup, first))
    {
        return;
    }
    for (int band = 0; band < GetBandCount(); ++band)
    {
        if (cUserControlDriverWrapper* driver = GetDriver(static_cast<UWORD>(first + band)))
        {
            driver->PostContinuousControllerValue(value);
        }
    }
}

void cMultiBCompressorControlUnitBase::RelativeControlChange()
{
    if (mLinkMode != MBCOMP_LINK_RELATIVE)
    {
        return;
    }
    const UWORD value = ValueOf(mRelativeDriver);
    if (value == mRelativeValue)
    {
        return;
    }
    const int delta = static_cast<int>(value) - static_cast<int>(mRelativeValue);
    mRelativeValue = value;
    if (mLinkGroup != MBCOMP_GROUP_THRESHOLD && mLinkGroup != MBCOMP_GROUP_GAIN && mLinkGroup != MBCOMP_GROUP_RATIO)
    {
        return;
    }
    UWORD first = 0;
    GroupParameter(mLinkGroup, first);
    UWORD minimum = 0;
    UWORD maximum = 0;
    GroupRange(mLinkGroup, minimum, maximum);
    for (int band = 0; band < GetBandCount(); ++band)
    {
        ApplyRelativeChange(GetDriver(static_cast<UWORD>(first + band)), delta, minimum, maximum);
    }
}

void cMultiBCompressorControlUnitBase::ApplyRelativeChange(cUserControlDriverWrapper* wrapper, int delta,
                                                           UWORD minimum, UWORD maximum)
{
    if (!wrapper)
    {
        return;
    }
    // The sum is taken in full before it is held to the range, so a band near a limit stops there instead of
    // wrapping round the 16-bit value.
    const int moved = std::clamp(static_cast<int>(ValueOf(wrapper)) + delta, 0, 0xFFFF);
    wrapper->PostContinuousControllerValue(
        cFXProgramDefine::ForceIntoRange(static_cast<UWORD>(moved), minimum, maximum));
}

void cMultiBCompressorControlUnitBase::LinkRelConectionChanged(bool connected)
{
    if (connected)
    {
        return;
    }
    mLinkGroup = MBCOMP_GROUP_NONE;
    for (UWORD first : {kAttack, kRelease, kGain, kThreshold, kRatio})
    {
        for (cUserControl* control : GroupControls(first))
        {
            control->DisplayAsDisconnectedFromExternalControl();
        }
    }
}

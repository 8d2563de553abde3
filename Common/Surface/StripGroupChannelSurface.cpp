// The group strip at its positions: what it shows for the selected mix, and the controls moved there.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripGroupChannel.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

// Decides from the selected mix what the group's fader, mix switch, pre/post and pan rotary show
// and change. ShowForSelectedMix draws the state and also sets mFaderShowsOwnLevel, which
// FaderMoved later reads to route the gain, so a new selection must be drawn before the fader is
// used. The control handlers let a selected matrix take the action first where it applies, then
// update the group's own assigns and aux sends, and finally show the result at the positions.
bool cStripGroupChannel::PanRotaryControlsMainPan() const
{
    return PanFollowsMainWith(mSelectedMixType, true);
}

bool cStripGroupChannel::GetSendPan(UWORD* pan) const
{
    if (SelectedMatrixSendPan(pan))
    {
        return true;
    }
    if (PanRotaryControlsMainPan())
    {
        *pan = mPan;
        return true;
    }
    UBYTE m = 0;
    // A selected mono aux has no send pan and falls through to false.
    if (mSelectedMixType == STRIP_STEREO_AUX && SelectedAux(&m))
    {
        *pan = mAuxSends[m].mPan;
        return true;
    }
    return false;
}

UBYTE cStripGroupChannel::MainAssignShown() const
{
    // The mono main has its own assign only in the LR+M main mode; in the others the mono main
    // selection shows the main assign.
    if (mSelectedMixType == STRIP_MONO_MAIN && MainMode() == MAIN_MIX_LR_M)
    {
        return mMonoMainAssign;
    }
    return mMainAssign;
}

void cStripGroupChannel::ShowPre(bool on)
{
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetPreIndicator(on); });
}

void cStripGroupChannel::ShowForSelectedMix(cChannelListener* only)
{
    const eChannelStripType t = mSelectedMixType;
    // Relies on the order of the type enumeration: the MIDI strip type and those after it are
    // logged and nothing is redrawn.
    if (t >= STRIP_MIDI_STRIP)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
        return;
    }
    if (ShowMixStripSelection(only))
    {
        return;
    }
    // Type text, assign indicator, fader and pre indicator; the fader shows the own level unless an aux is
    // selected whose sends are not on the rotaries.
    eChannelStripType text = STRIP_NONE;
    bool assign = false;
    bool pre = false;
    // The mix switch (first mode) and pre/post (second mode): 0 acts on the selected mix, 1 on every source
    // while the own group is selected, 2 is idle.
    UBYTE first = 0;
    UBYTE second = 2;
    // Set together with the fader value chosen below; if the two disagreed, a fader move would
    // write to a different level from the one shown.
    mFaderShowsOwnLevel = true;
    UWORD fader = mLevel;
    UBYTE m = 0;
    switch (t)
    {
    case STRIP_INPUT:
        text = t;
        assign = mSelectedBusIndex < kInputs && mInputAssign[mSelectedBusIndex] != 0;
        break;
    case STRIP_FX_RETURN:
        text = t;
        assign = mSelectedBusIndex < kFXReturnChannels && mFXReturnAssign[mSelectedBusIndex] != 0;
        break;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
        text = t;
        second = 0;
        // If the selected bus index gives no aux, the assign and pre indicators stay off and the
        // fader keeps the group's own level.
        if (SelectedAux(&m))
        {
            assign = mAuxSends[m].mOn != 0;
            pre = mAuxSends[m].mPre != 0;
            if (!SendsOnRotariesForSelectedMix())
            {
                mFaderShowsOwnLevel = false;
                fader = mAuxSends[m].mLevel;
            }
        }
        break;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        assign = MainAssignShown() != 0;
        break;
    case STRIP_NONE:
        first = 2;
        break;
    default:
        // Groups and FX sends.
        first = t == mType && mSelectedMixNumber == mNumber ? 1 : 2;
        break;
    }
    ShowSelection(only, text, assign, fader, pre, first, second);
}

void cStripGroupChannel::Connect(cChannelListener* listener)
{
    cMixStrip::Connect(listener);
    ConnectOwnMixRotaries(listener);
    ShowForSelectedMix(listener);
    ShowSendPanAndName(listener);
}

void cStripGroupChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    // The base call comes first because both calls after it draw from the selected mix.
    cMixStrip::SelectMixChannel(type, number, busIndex);
    ShowSendPanOfSelection();
    ShowForSelectedMix(nullptr);
}

void cStripGroupChannel::RefreshLowerDisplay()
{
    // The first that answers true owns the display: the pan bar, then a rotary in mode 2, then
    // whatever the mix strip shows.
    if (!RefreshPanLowerDisplay() && !ShowOwnMixRotaryBar(nullptr))
    {
        cMixStrip::RefreshLowerDisplay();
    }
}

void cStripGroupChannel::MainAssignChanged()
{
    const eChannelStripType t = mSelectedMixType;
    // With any other mix selected the mix switch shows a different assign, which the main assign
    // must not overwrite.
    if (t == STRIP_NONE || t == STRIP_MONO_MAIN || t == STRIP_STEREO_MAIN)
    {
        InformMixAssign(MainAssignShown());
    }
}

void cStripGroupChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    UBYTE m = 0;
    if (mFaderShowsOwnLevel)
    {
        SetFaderLevel(gain);
    }
    else if (SelectedAux(&m))
    {
        SetAuxSendLevel(m, gain);
        // The 2 skips neither rotary, as the move came from the fader and both may have to follow.
        ShowAuxSendOnCustomRotaries(m, gain, 2);
    }
    else
    {
        // Neither the own level nor an aux send is on the fader, so the gain goes to the send to
        // the selected matrix.
        SetSelectedMatrixSendFromFader(gain);
    }
    InformFaderLevel(listener, gain);
    ShowLevelText(listener, gain);
}

void cStripGroupChannel::PanRotaryMoved(UWORD value, cChannelListener* listener)
{
    // Sent before the target is known, so the rotary's value is passed on even when the selected
    // mix has no pan to change; the pan display at the end is reached only after a change of main
    // pan or aux send pan.
    InformPanRotaryValue(listener, value);
    UBYTE m = 0;
    if (SetSelectedMatrixSendPan(value, listener))
    {
        return;
    }
    if (PanRotaryControlsMainPan())
    {
        SetMainPan(value);
    }
    else if (mSelectedMixType == STRIP_STEREO_AUX && SelectedAux(&m))
    {
        mAuxSends[m].mPan = value;
        InformOwnUWORD(static_cast<UWORD>(kAuxSendPan + m), value);
    }
    else
    {
        return;
    }
    ShowPanMoved(listener, value);
}

void cStripGroupChannel::ToggleMixAssign(cChannelListener* listener)
{
    (void)listener;
    // The order matters: once AssignPressHandled takes the press, the matrix send is not toggled.
    if (AssignPressHandled() || ToggleSelectedMatrixSend(false))
    {
        return;
    }
    const eChannelStripType t = mSelectedMixType;
    const UBYTE i = mSelectedBusIndex;
    UBYTE m = 0;
    switch (t)
    {
    case STRIP_INPUT:
        if (i < kInputs)
        {
            SetInputAssign(BoolToUBYTE(mInputAssign[i] == 0), i);
            // Reads the flag back after the setter, so the indicator shows what is stored.
            InformMixAssign(mInputAssign[i]);
        }
        break;
    case STRIP_FX_RETURN:
        if (i < kFXReturnChannels)
        {
            SetFXReturnAssign(BoolToUBYTE(mFXReturnAssign[i] == 0), i);
            InformMixAssign(mFXReturnAssign[i]);
        }
        break;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
        if (SelectedAux(&m))
        {
            PublishFlag(mAuxSends[m].mOn, static_cast<UWORD>(kAuxSendOn + m), BoolToUBYTE(mAuxSends[m].mOn == 0));
            InformMixAssign(mAuxSends[m].mOn);
        }
        break;
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        if (t == mType && mSelectedMixNumber == mNumber)
        {
            // The first press assigns every input and FX return, the next unassigns them.
            SetAllSourcesAssigned(mAllAssignValue);
            // The value flips with each press and does not look at the assigns. If an input is
            // unassigned singly after the first press, the second press still unassigns
            // everything.
            mAllAssignValue = BoolToUBYTE(mAllAssignValue == 0);
        }
        break;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        ToggleMainAssign();
        break;
    case STRIP_MONO_WEDGE:
        ToggleWedgeAssign();
        break;
    case STRIP_STEREO_IEM:
        ToggleIEMAssign();
        break;
    default:
        break;
    }
}

void cStripGroupChannel::TogglePre()
{
    UBYTE m = 0;
    // Evaluated left to right: a matrix send that takes the press ends it before the permission
    // check here, and m is filled only when the last test is reached.
    if (ToggleSelectedMatrixSend(true) || !SurfaceUserHasPermission(PERMISSION_CHANNEL_ROUTING) || !SelectedAux(&m))
    {
        return;
    }
    PublishFlag(mAuxSends[m].mPre, static_cast<UWORD>(kAuxSendPre + m), BoolToUBYTE(mAuxSends[m].mPre == 0));
    ShowPre(mAuxSends[m].mPre != 0);
}

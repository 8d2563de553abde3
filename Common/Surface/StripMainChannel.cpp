/*
 * Makes the pan rotary, fader and buttons of a main follow the selected mix, on top of what
 * cMixStrip does. Pan is looked for in the same order when read and when turned: first the send to
 * the selected matrix, then the stereo main's own balance. Connect and SelectMixChannel let the
 * base act first and then show the own level where the selection calls for it. FaderMoved goes by
 * mFaderShowsOwnLevel to decide whether a gain sets that level or is left to the base.
 */
#include "Common/Surface/StripMainChannel.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// The mains are numbered after all groups and auxes, with two channels for each stereo mix. With 4
// mono and 2 stereo groups, 6 mono auxes and 1 stereo aux the stereo main gets 4 + 4 + 6 + 2 = 16
// and the mono main 18.
UBYTE MixChannelOf(eChannelStripType type, const sMixerConfigurationSettings& mixer)
{
    return static_cast<UBYTE>(mixer.mMonoGroups + 2 * mixer.mStereoGroups + mixer.mMonoAuxes +
                              2 * mixer.mStereoAuxes + (type == STRIP_STEREO_MAIN ? 0 : 2));
}

// Selected mixes for which a main shows only its own level.
bool ShowsOwnLevelFor(eChannelStripType type)
{
    // Depends on the order of eChannelStripType: a new type placed before STRIP_STEREO_MAIN would
    // count as one of these.
    return type <= STRIP_STEREO_MAIN || type == STRIP_FX_RETURN;
}
} // namespace

cStripMainChannel::cStripMainChannel(eChannelStripType type, cStripHost* manager,
                                     const std::string& unitPrefix, const sMixerConfigurationSettings& mixer)
    : cMixStrip(SurfaceStripName("Mix Channel Main", type == STRIP_STEREO_MAIN ? 1 : 2).c_str(), type,
                type == STRIP_STEREO_MAIN ? 0 : 2, manager, unitPrefix, MixChannelOf(type, mixer))
{
    mStereo = type == STRIP_STEREO_MAIN;
    mBusIndex = mixer.GetBusNumberForMix(type, mNumber);
    UpdateNumberText();
    LinkWholeMix();
    LinkMatrixSends(mixer);
    const std::string names = unitPrefix + ObjectName(OBJECT_MAIN_NAME_COLOURS);
    LinkNameAndColour(names, sNameColourParameters::kName.Method(mNumber),
                      sNameColourParameters::Colours(3).Method(mNumber));
    // The balance is linked for the stereo main alone; GetSendPan and PanRotaryMoved likewise use
    // the own pan just for that type.
    if (mStereo)
    {
        LinkBothWays(unitPrefix + ObjectName(OBJECT_MIX_MIXER), static_cast<UWORD>(kMixerBalance + mMixNumber),
                     kOwnPan);
    }
}

// Leaving the registry makes the engine forget the links.
cStripMainChannel::~cStripMainChannel() = default;

bool cStripMainChannel::GetSendPan(UWORD* pan) const
{
    if (SelectedMatrixSendPan(pan))
    {
        return true;
    }
    if (mType == STRIP_STEREO_MAIN && mSelectedMixType != STRIP_MONO_MATRIX)
    {
        *pan = mOwnPan;
        return true;
    }
    return false;
}

void cStripMainChannel::Connect(cChannelListener* listener)
{
    cMixStrip::Connect(listener);
    if (ShowsOwnLevelFor(mSelectedMixType))
    {
        ShowOwnLevelOnly(listener);
    }
    else if (mSelectedMixType > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
    }
    listener->SetName(GetDisplayName());
}

void cStripMainChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    // The base must take the new selection first, because GetSendPan below goes by
    // mSelectedMixType.
    cMixStrip::SelectMixChannel(type, number, busIndex);
    UWORD pan = 0;
    const bool hasPan = GetSendPan(&pan);
    // Without a pan nothing is told, so the 0 set above is not shown as if it were a position.
    if (hasPan)
    {
        InformPanRotaryValue(nullptr, pan);
    }
    RefreshLowerDisplay();
    if (ShowsOwnLevelFor(type))
    {
        ShowOwnLevelOnly(nullptr);
    }
    else if (type > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
    }
}

void cStripMainChannel::RefreshLowerDisplay()
{
    if (EncoderFunction() != 1)
    {
        cMixStrip::RefreshLowerDisplay();
        return;
    }
    UWORD pan = 0;
    if (GetSendPan(&pan))
    {
        ShowLowerDisplay(cChannelListener::LOWER_PAN, PanBar(pan, kPanBarHigh));
    }
    else
    {
        ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    }
}

void cStripMainChannel::PanRotaryMoved(UWORD value, cChannelListener* listener)
{
    InformPanRotaryValue(listener, value);
    // For a mono matrix the first test ends the matter, and no send pan is set. Otherwise a pan
    // taken by a selected matrix's send must not also change the balance.
    if (mSelectedMixType == STRIP_MONO_MATRIX || SetSelectedMatrixSendPan(value, listener))
    {
        return;
    }
    if (mType == STRIP_STEREO_MAIN)
    {
        SetOwnPan(value);
    }
    else
    {
        // A mono main has no balance, so neither the display nor the text is changed.
        return;
    }
    ShowLowerDisplay(cChannelListener::LOWER_PAN, PanBar(value, kPanHigh));
    ShowPanText(listener, value);
}

void cStripMainChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    if (mFaderShowsOwnLevel)
    {
        SetFaderLevel(gain);
    }
    else
    {
        cMixStrip::FaderMoved(gain, listener);
    }
    ShowLevelText(listener, gain);
    InformFaderLevel(listener, gain);
}

void cStripMainChannel::ToggleMixAssign(cChannelListener* listener)
{
    (void)listener;
    // False toggles the send's on flag, true in TogglePre its pre flag. DCA and monitor assignment
    // get their turn only if no matrix send took the press.
    if (!ToggleSelectedMatrixSend(false))
    {
        ToggleDCAOrMonitorAssign();
    }
}

void cStripMainChannel::TogglePre()
{
    const eChannelStripType t = mSelectedMixType;
    if (ToggleSelectedMatrixSend(true))
    {
        return;
    }
    if (t == STRIP_NONE || t > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Invalid Current Mix Type");
    }
}

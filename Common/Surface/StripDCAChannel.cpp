/*
 * Shows and sets the level of one DCA group, whichever mix is selected. The constructor links the
 * strip's values to the engine by its number. After that Connect fills one new position and
 * SelectMixChannel refreshes them all, both through ShowOwnLevel. A fader move sets the level
 * first and then passes it on to the positions.
 */
#include "Common/Surface/StripDCAChannel.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/ChannelListener.h"
#include "KivNet/Core/LogRoutines.h"

// The number counts from 0 and picks the engine's methods as it stands; the strip name alone adds
// 1, so number 0 is named as group 1.
cStripDCAChannel::cStripDCAChannel(UBYTE number, cStripHost* manager, const std::string& unitPrefix)
    : cChannelStripControl(SurfaceStripName("DCA Group", number + 1).c_str(), STRIP_DCA, number, manager)
{
    mUnitPrefix = unitPrefix;
    mStereo = false;
    mBusIndex = number;
    mMixNumber = number;
    UpdateNumberText();
    using sDCAs = sDCALevelsAndMutesParameters;
    using sNames = sNameColourParameters;
    mMixerLinks.mMixer = unitPrefix + ObjectName(OBJECT_DCA_LEVELS_AND_MUTES);
    mMixerLinks.mLevel = sDCAs::kLevel.Method(number);
    mMixerLinks.mMute = sDCAs::kMute.Method(number);
    mMixerLinks.mPAFL = sDCAs::kPAFL.Method(number);
    LinkBothWays(mMixerLinks.mMixer, mMixerLinks.mLevel, kLevel);
    LinkBothWays(mMixerLinks.mMixer, mMixerLinks.mMute, kMute);
    LinkBothWays(mMixerLinks.mMixer, mMixerLinks.mPAFL, kPAFL);
    LinkBothWays(unitPrefix + ObjectName(OBJECT_SCENE_SAFE_MANAGER), sSceneSafeParameters::kDCAAll.Method(number),
                 kChannelSafe);
    LinkNameAndColour(unitPrefix + ObjectName(OBJECT_DCA_NAME_COLOURS), sNames::kName.Method(number),
                      sNames::Colours(kNameColours).Method(number));
}

// Leaving the registry makes the engine forget the links.
cStripDCAChannel::~cStripDCAChannel() = default;

void cStripDCAChannel::ShowOwnLevel(cChannelListener* listener)
{
    ShowOwnLevelOnly(listener);
    ForOneOrEveryPosition(listener, [](cChannelListener* position) {
        position->SetLowerDisplay(cChannelListener::LOWER_BLANK, 0);
        position->SetGainRotaryValue(0);
        position->SetPanRotaryValue(0);
        position->SetCustomRotaryValue(0, 0);
        position->SetCustomRotaryValue(1, 0);
    });
}

void cStripDCAChannel::Connect(cChannelListener* listener)
{
    cChannelStripControl::Connect(listener);
    // A type past STRIP_STEREO_IEM is logged and no level is shown, but the position still gets
    // its name below.
    if (mSelectedMixType > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
    }
    else
    {
        ShowOwnLevel(listener);
    }
    listener->SetName(GetDisplayName());
}

void cStripDCAChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    cChannelStripControl::SelectMixChannel(type, number, busIndex);
    // The base has already received the selection at this point; an unknown type just leaves the
    // positions showing what they did.
    if (type > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
        return;
    }
    ShowOwnLevel(nullptr);
}

void cStripDCAChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    // While the flag is false a move is dropped whole: no level is set and no position is
    // informed.
    if (!mFaderShowsOwnLevel)
    {
        return;
    }
    SetFaderLevel(gain);
    ShowLevelText(listener, gain);
    InformFaderLevel(listener, gain);
}

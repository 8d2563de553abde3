// The links every mix strip shares with the engine beside its level, mute and PAFL, and what its positions
// show while a DCA, the wedge, the IEM or a matrix is the selected mix.
#include "Common/Surface/MixStrip.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripValueTexts.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
// The mixer keeps one block of mix channels per DCA, 20 parameters apart: mix channel 3 on DCA 2
// is kMixerDCA + 3 + 40.
constexpr UWORD kMixDCAStride = 20;
const char* const kRepeater = sConsoleObjectNames::kMeteringRepeater;
// The encoder function that shows the pan.
constexpr UBYTE kEncoderPan = 1;
} // namespace

// Only works out the addresses and links nothing. Each parameter is the base of its run plus the
// mix channel m, the same sums as in the whole-mix constructor.
cChannelStripControl::sMixerLinks cMixStrip::MixChannelLinks(const std::string& unitPrefix, UBYTE m)
{
    sMixerLinks links;
    links.mMixer = unitPrefix + ObjectName(OBJECT_MIX_MIXER);
    links.mLevel = static_cast<UWORD>(kMixerLevel + m);
    links.mMute = static_cast<UWORD>(kMixerMute + m);
    links.mPAFL = static_cast<UWORD>(kMixerPAFL + m);
    return links;
}

// Looked up afresh on each call, so the answer follows the registry; without a router the repeater
// counts as absent.
bool cMixStrip::HasMeteringRepeater()
{
    return GetRegistryRouter() && GetRegistryRouter()->FindObject(kRepeater) != nullptr;
}

// Makes the links, or with unlink takes the same ones away, so an unlink needs the m, unit prefix
// and mStereo that the link was made with. The flag before unlink is true where LinkWholeMix uses
// LinkBothWays for the same parameter and false where it uses LinkOneWay.
void cMixStrip::LinkMixChannelMaster(UBYTE m, bool unlink)
{
    const std::string mixer = mUnitPrefix + ObjectName(OBJECT_MIX_MIXER);
    const char* self = GetName();
    AddParameterLink(mixer.c_str(), static_cast<UWORD>(kMixerDCAMute + m), self, kDCAMute, false, unlink, true);
    for (UWORD d = 0; d < kDCAs; ++d)
    {
        AddParameterLink(mixer.c_str(), static_cast<UWORD>(kMixerDCA + m + kMixDCAStride * d), self,
                         static_cast<UWORD>(kDCAAssign + d), true, unlink, true);
    }
    AddParameterLink(mixer.c_str(), static_cast<UWORD>(kMixerWedge + m), self, kWedgeAssign, true, unlink, true);
    AddParameterLink(mixer.c_str(), static_cast<UWORD>(kMixerIEM + m), self, kIEMAssign, true, unlink, true);
    // Without the repeater the strip simply gets no meter or peak links; the mixer and scene safe
    // links don't depend on it.
    if (HasMeteringRepeater())
    {
        AddParameterLink(kRepeater, static_cast<UWORD>(kRepeaterMixMeter + m), self, kMeterLeft, false,
                         unlink, false);
        AddParameterLink(kRepeater, static_cast<UWORD>(kRepeaterMixPeak + m), self, kPeakLeft, false,
                         unlink, true);
        // The right side of a stereo mix is the next mix channel: with m at 6, the left meter
        // reads channel 6 and the right one channel 7.
        if (mStereo)
        {
            AddParameterLink(kRepeater, static_cast<UWORD>(kRepeaterMixMeter + m + 1), self, kMeterRight,
                             false, unlink, false);
            AddParameterLink(kRepeater, static_cast<UWORD>(kRepeaterMixPeak + m + 1), self, kPeakRight,
                             false, unlink, true);
        }
    }
    const std::string safes = mUnitPrefix + ObjectName(OBJECT_SCENE_SAFE_MANAGER);
    AddParameterLink(safes.c_str(), static_cast<UWORD>(kSceneSafeMix + m), self, kChannelSafe, true, unlink, true);
}

// The name's parameter depends on n alone, but the colour's also on channels, so channels has to
// fit the manager passed in or the colour link goes to another parameter.
void cMixStrip::LinkNameColour(const char* manager, UBYTE channels, UBYTE n, bool unlink)
{
    const std::string names = mUnitPrefix + manager;
    AddParameterLink(names.c_str(), sNameColourParameters::kName.Method(n), GetName(), kName, false, unlink, true);
    AddParameterLink(names.c_str(), sNameColourParameters::Colours(channels).Method(n), GetName(), kColour, false,
                     unlink, true);
}

// Returns true when the selected mix type was dealt with here, and false to leave the display to
// the caller. A null listener is passed on as it is, which ShowSelectedMix takes as all positions.
bool cMixStrip::ShowMixStripSelection(cChannelListener* only)
{
    const eChannelStripType t = mSelectedMixType;
    switch (t)
    {
    case STRIP_DCA:
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        ShowSelectedMix(only);
        return true;
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        if (KeepsMatrixSends())
        {
            // The send to the matrix on the fader and the indicators, as the whole mix shows it.
            ShowSelectedMix(only);
            return true;
        }
        // Without matrix sends of its own the strip keeps its own level on the fader. The flag
        // records this, as it does in ShowSelectedMix, so that later send levels are kept off the
        // fader.
        mFaderShowsOwnLevel = true;
        ShowSelection(only, t, false, mLevel, false, 2, 2);
        return true;
    default:
        return false;
    }
}

void cMixStrip::ShowSelection(cChannelListener* only, eChannelStripType text, bool assign, UWORD fader, bool pre,
                              UBYTE firstMode, UBYTE secondMode)
{
    sMixIndications shown;
    shown.mText = text;
    shown.mAssign = assign;
    shown.mFirstMode = firstMode;
    shown.mFader = fader;
    shown.mPre = pre;
    shown.mSecondMode = secondMode;
    ShowMixIndications(only, shown);
}

// When the selection has no pan, the rotary keeps its last value and only the lower display goes
// blank, and that only while the encoder function is pan.
void cMixStrip::ShowSendPanOfSelection()
{
    UWORD pan = 0;
    const bool hasPan = GetSendPan(&pan);
    if (hasPan)
    {
        InformPanRotaryValue(nullptr, pan);
    }
    if (mManager && mManager->GetEncoderFunction() == kEncoderPan)
    {
        ShowLowerDisplay(hasPan ? cChannelListener::LOWER_PAN : cChannelListener::LOWER_BLANK,
                         hasPan ? StripValueTexts::BarValue(pan, 0, kPanBarHigh, false) : 0);
    }
}

// The name is set even when there is no pan to show; the rotary is then left untouched.
void cMixStrip::ShowSendPanAndName(cChannelListener* listener)
{
    UWORD pan = 0;
    if (GetSendPan(&pan))
    {
        listener->SetPanRotaryValue(pan);
    }
    listener->SetName(GetDisplayName());
}

// The result says whether the lower display belongs to the pan, not whether there is a pan: with
// the pan function on and no pan, the display is blanked and the result is still true. The rotary
// isn't touched here.
bool cMixStrip::RefreshPanLowerDisplay()
{
    if (!mManager || mManager->GetEncoderFunction() != kEncoderPan)
    {
        return false;
    }
    UWORD pan = 0;
    const bool hasPan = GetSendPan(&pan);
    ShowLowerDisplay(hasPan ? cChannelListener::LOWER_PAN : cChannelListener::LOWER_BLANK,
                     hasPan ? StripValueTexts::BarValue(pan, 0, kPanBarHigh, false) : 0);
    return true;
}

// The lower display follows only while the encoder shows the pan, so a bar of another function
// isn't overwritten.
void cMixStrip::ShowPanValue(cChannelListener* except, UWORD pan)
{
    InformPanRotaryValue(except, pan);
    if (mManager && mManager->GetEncoderFunction() == kEncoderPan)
    {
        ShowLowerDisplay(cChannelListener::LOWER_PAN, StripValueTexts::BarValue(pan, 0, kPanHigh, false));
    }
}

// Unlike ShowPanValue this doesn't look at the encoder function: a pan that is being moved takes
// over the lower display whatever it showed.
void cMixStrip::ShowPanMoved(cChannelListener* listener, UWORD pan)
{
    ShowLowerDisplay(cChannelListener::LOWER_PAN, StripValueTexts::BarValue(pan, 0, kPanHigh, false));
    ShowPanText(listener, pan);
}

// True means the press is used up and the caller has nothing left to toggle. With a DCA selected
// that holds even when the user lacks the permission, so the press can't fall through to another
// assignment. For other mixes it is true only when channel routing is not permitted.
bool cMixStrip::AssignPressHandled()
{
    if (mSelectedMixType == STRIP_DCA)
    {
        if (SurfaceUserHasPermission(PERMISSION_ASSIGNMENTS))
        {
            ToggleDCAAssign();
        }
        return true;
    }
    return !SurfaceUserHasPermission(PERMISSION_CHANNEL_ROUTING);
}

/*
 * Keeps one mixer channel's state and passes changes between the engine and the strip positions
 * that show the channel. Connect puts a position on the list and sends it the state; from then on
 * the Inform functions reach it until Disconnect or the destructor lets it go. A control moved at
 * a position is stored, published under the strip's own parameter and shown at the other
 * positions, with the originator left out. The plain setters publish but, apart from the DCA one,
 * do not tell the positions, so their callers do that. The manager may be null, which reads as no
 * safes mode, no main mix and no alternative view.
 */
#include "Common/Surface/ChannelStripControl.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripValueTexts.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::string cChannelStripControl::SurfaceStripName(const char* kind, int number)
{
    char name[64];
    // The number is used as given, so callers pass it counted from 1: "Input Channel" and 5 give
    // "Surface Strip, Input Channel 05". The name is the strip's network address in links, so its
    // format must match wherever it is looked up.
    std::snprintf(name, sizeof name, "Surface Strip, %s %02d", kind, number);
    return name;
}

cChannelStripControl::cChannelStripControl(const char* name, eChannelStripType type, UBYTE number,
                                           cStripHost* manager)
    : cNetObject(name, kNumberOfParameters)
    , mManager(manager)
    , mType(type)
    , mNumber(number)
{
    // Numbers are kept from 0 and shown from 1: strip 0 reads "1".
    std::snprintf(mNumberText, sizeof mNumberText, "%d", number + 1);
}

cChannelStripControl::cChannelStripControl(const char* name, eChannelStripType type, UBYTE number,
                                           cStripHost* manager, UWORD numberOfParameters, bool tick)
    : cNetObject(name, numberOfParameters, tick)
    , mManager(manager)
    , mType(type)
    , mNumber(number)
{
    std::snprintf(mNumberText, sizeof mNumberText, "%d", number + 1);
}

cChannelStripControl::~cChannelStripControl()
{
    // Every position forgets this strip.
    for (cChannelListener* listener : mListeners)
    {
        // The loop walks mListeners itself, so StripGone must not call back into Disconnect, which
        // erases from that list.
        listener->StripGone(this);
    }
    mListeners.clear();
    Unregister();
    // Links this strip asked for and the builder has not made yet would wait for it for good.
    ForgetParameterLinksOf(GetName());
}

void cChannelStripControl::Attach(cChannelListener* listener)
{
    // The old strip lets go first. Its Disconnect clears the position's strip, so doing this after
    // SetStrip below would run against the new owner.
    if (cChannelStripControl* old = listener->GetStrip())
    {
        if (old != this)
        {
            old->Disconnect(listener);
        }
    }
    // A position is listed once however often it is attached; a duplicate would get each change
    // twice.
    if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
    {
        mListeners.push_back(listener);
    }
    listener->SetStrip(this, this);
}

void cChannelStripControl::Connect(cChannelListener* listener)
{
    // Must come first, so that the position belongs to this strip before any state reaches it.
    Attach(listener);
    listener->SetColour(mColour);
    listener->SetMuteLED(mMute);
    listener->SetPAFLLED(mPAFL);
    listener->SetStereoIndicator(mStereo);
    listener->SetStripType(mType);
    listener->SetAnyDCAIndicator(mAnyDCA != 0);
    listener->SetDCAMuteLED(mDCAMute != 0);
    listener->SetSafeIndicator(ShownSafe() != 0);
    // The mix LED has two meanings: the shown safe in safes mode, otherwise whether this strip is
    // the selected mix.
    listener->SetMixLED(SafesMode() ? ShownSafe() : mIsSelectedMix);
    listener->SetMeter(mMeter, true);
    listener->SetPeak(mPeakShown != 0);
    listener->SetGainRotaryRange(mHasPreamp ? kPreampGainLow : kTrimLow, mHasPreamp ? kPreampGainHigh : kTrimHigh);
    listener->SetGainRotaryValue(mGainValue);
    listener->SetPanRotaryRange(0, kPanHigh);
    listener->SetName(GetDisplayName());
    // When the fader shows something else, such as a send level, setting it is left to the strip
    // type.
    if (mFaderShowsOwnLevel)
    {
        listener->SetFaderLevel(mLevel);
    }
}

void cChannelStripControl::Disconnect(cChannelListener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
    // Cleared only if the position still shows this strip; one that has already moved on keeps its
    // new strip. A position not on the list is harmless here, as the erase then removes nothing.
    if (listener->GetStrip() == this)
    {
        listener->SetStrip(nullptr, nullptr);
    }
}

void cChannelStripControl::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    mSelectedMixType = type;
    mSelectedMixNumber = number;
    mSelectedBusIndex = busIndex;
    const bool isMain = mType == STRIP_MONO_MAIN || mType == STRIP_STEREO_MAIN;
    bool selected = false;
    if (type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN)
    {
        // With main mode L R + M the stereo and mono mains are separate mixes and the type must
        // match; in other modes selecting either main lights both. For a stereo main strip with
        // the mono main selected, that gives 0 in L R + M and 1 otherwise.
        selected = MainMode() == MAIN_MIX_LR_M ? mType == type : isMain;
    }
    else
    {
        selected = type == mType && number == mNumber;
    }
    mIsSelectedMix = BoolToUBYTE(selected);
    InformMixSwitchLED(nullptr, mIsSelectedMix);
}

void cChannelStripControl::FaderMoved(UWORD gain, cChannelListener* listener)
{
    // A strip whose level lives in the mixer model takes the fader's gain as its level.
    if (!mMixerLinks.mMixer.empty())
    {
        SetFaderLevel(gain);
        InformFaderLevel(listener, gain);
    }
}

void cChannelStripControl::SetMixerLinks(const sMixerLinks& links)
{
    // LinkToMixer works from the stored names, so existing links must be taken away with
    // LinkToMixer(true) before new ones are set here.
    mMixerLinks = links;
    LinkToMixer(false);
}

void cChannelStripControl::LinkToMixer(bool unlink)
{
    if (mMixerLinks.mMixer.empty())
    {
        return;
    }
    const char* mixer = mMixerLinks.mMixer.c_str();
    AddParameterLink(mixer, mMixerLinks.mLevel, GetName(), kLevel, true, unlink, true);
    AddParameterLink(mixer, mMixerLinks.mMute, GetName(), kMute, true, unlink, true);
    AddParameterLink(mixer, mMixerLinks.mPAFL, GetName(), kPAFL, true, unlink, true);
}

void cChannelStripControl::GainRotaryMoved(UWORD value, cChannelListener* listener)
{
    (void)value;
    (void)listener;
}

void cChannelStripControl::PanRotaryMoved(UWORD value, cChannelListener* listener)
{
    (void)value;
    (void)listener;
}

void cChannelStripControl::FaderPositionMoved(UWORD position, cChannelListener* listener)
{
    (void)position;
    (void)listener;
}

void cChannelStripControl::MuteSwitchChanged(UBYTE value, cChannelListener* listener)
{
    // Any non-zero byte becomes 1, so the engine and the other positions get 0 or 1.
    mMute = BoolToUBYTE(UBYTEToBool(value));
    InformOwnUBYTE(kMute, mMute);
    InformMute(listener, mMute);
}

void cChannelStripControl::PAFLSwitchChanged(UBYTE value, cChannelListener* listener)
{
    mPAFL = BoolToUBYTE(UBYTEToBool(value));
    InformOwnUBYTE(kPAFL, mPAFL);
    InformPAFL(listener, mPAFL);
}

void cChannelStripControl::MixSwitchChanged(UBYTE value, cChannelListener* listener)
{
    // The base only passes the LED state on to the other positions; nothing is stored or
    // published.
    InformMixSwitchLED(listener, BoolToUBYTE(UBYTEToBool(value)));
}

void cChannelStripControl::ToggleMixAssign(cChannelListener* listener)
{
    (void)listener;
}

void cChannelStripControl::SafeSwitchChanged(UBYTE value, cChannelListener* listener)
{
    mChannelSafe = BoolToUBYTE(UBYTEToBool(value));
    InformOwnUBYTE(kChannelSafe, mChannelSafe);
    // With a pre-amp both safes are set together, because the shown safe needs both: channel safe
    // 1 with pre-amp safe 0 shows 0. Without one, mPreampSafe keeps its value, which starts at 1
    // so that the channel safe alone decides.
    if (mHasPreamp)
    {
        mPreampSafe = mChannelSafe;
        InformOwnUBYTE(kPreampSafe, mPreampSafe);
    }
    InformSafe(mChannelSafe);
    InformMixSwitchLED(listener, mChannelSafe);
}

void cChannelStripControl::RefreshSafeIndicator()
{
    const UBYTE shown = ShownSafe();
    InformSafe(shown);
    InformMixSwitchLED(nullptr, SafesMode() ? shown : mIsSelectedMix);
}

// The returned pointer refers to the strip's own buffers, so it is valid only while the strip
// lives, and the level text is overwritten by the next call in that mode.
const char* cChannelStripControl::GetDisplayName() const
{
    if (!mManager || !mManager->IsAlternativeViewOn())
    {
        return mName;
    }
    switch (mManager->GetAlternativeViewMode())
    {
    case 0:
        return mNumberText;
    case 1:
        // The level text is taken from the first position's fader; with no position there is no
        // fader to read, so the name is used.
        if (mListeners.empty())
        {
            return mName;
        }
        StripValueTexts::LevelText(mListeners.front()->GetFaderGain(), mLevelText, sizeof mLevelText);
        return mLevelText;
    case 2:
        return mPatchLabel;
    default:
        return mName;
    }
}

bool cChannelStripControl::SafesMode() const
{
    return mManager && mManager->IsSafesMode();
}

UBYTE cChannelStripControl::MainMode() const
{
    return mManager ? mManager->GetMixerConfiguration().mMainMixMode : static_cast<UBYTE>(MAIN_MIX_NONE);
}

void cChannelStripControl::SetFaderLevel(UWORD level)
{
    PublishWord(mLevel, kLevel, level);
}

void cChannelStripControl::SetMainAssign(UBYTE value)
{
    PublishFlag(mMainAssign, kMainAssign, value);
}

void cChannelStripControl::SetMonoMainAssign(UBYTE value)
{
    PublishFlag(mMonoMainAssign, kMonoMainAssign, value);
}

void cChannelStripControl::PublishFlag(UBYTE& flag, UWORD method, UBYTE value)
{
    // Made 0 or 1 before the comparison, so a 5 arriving on a flag that is already 1 counts as no
    // change and sends nothing.
    value = BoolToUBYTE(value != 0);
    if (value != flag)
    {
        flag = value;
        InformOwnUBYTE(method, flag);
    }
}

void cChannelStripControl::PublishWord(UWORD& word, UWORD method, UWORD value)
{
    // Unlike a flag, a word is published even when it is unchanged.
    word = value;
    InformOwnUWORD(method, word);
}

void cChannelStripControl::SetMainPan(UWORD pan)
{
    StoreMainPan(pan);
}

void cChannelStripControl::StoreMainPan(UWORD pan)
{
    PublishWord(mPan, kPan, pan);
}

void cChannelStripControl::SetGainValue(UWORD value)
{
    PublishWord(mGainValue, kGainValue, value);
}

void cChannelStripControl::SetDCAAssign(UBYTE value, UBYTE n)
{
    if (n >= kDCAs)
    {
        LOG_ERROR("DCA %d out of range", n);
        return;
    }
    value = BoolToUBYTE(value != 0);
    if (value != mDCAAssigns[n])
    {
        mDCAAssigns[n] = value;
        // Each DCA has its own method, counted up from kDCAAssign (0x100C): n = 3 is published as
        // 0x100F.
        InformOwnUBYTE(static_cast<UWORD>(kDCAAssign + n), value);
    }
    // Worked out over the whole array, since clearing one DCA must leave the indicator on while
    // another is still assigned.
    InformAnyDCA(BoolToUBYTE(std::any_of(mDCAAssigns, mDCAAssigns + kDCAs, [](UBYTE a) { return a != 0; })));
}

void cChannelStripControl::SetWedgeAssign(UBYTE value)
{
    PublishFlag(mWedgeAssign, kWedgeAssign, value);
}

void cChannelStripControl::SetIEMAssign(UBYTE value)
{
    PublishFlag(mIEMAssign, kIEMAssign, value);
}

void cChannelStripControl::ToggleMainAssign()
{
    // Mono main has its own assign flag only in L R + M. In every other case the main assign is
    // toggled, whatever mix is selected, so callers check the selection first.
    if (MainMode() == MAIN_MIX_LR_M && mSelectedMixType == STRIP_MONO_MAIN)
    {
        SetMonoMainAssign(BoolToUBYTE(mMonoMainAssign == 0));
        InformMixAssign(mMonoMainAssign);
        return;
    }
    SetMainAssign(BoolToUBYTE(mMainAssign == 0));
    InformMixAssign(mMainAssign);
}

void cChannelStripControl::ToggleWedgeAssign()
{
    SetWedgeAssign(BoolToUBYTE(mWedgeAssign == 0));
    InformMixAssign(mWedgeAssign);
}

void cChannelStripControl::ToggleIEMAssign()
{
    SetIEMAssign(BoolToUBYTE(mIEMAssign == 0));
    InformMixAssign(mIEMAssign);
}

void cChannelStripControl::ToggleDCAAssign()
{
    // The selected number is used as an array index below, so it is checked here as well as in
    // SetDCAAssign.
    if (mSelectedMixType != STRIP_DCA || mSelectedMixNumber >= kDCAs)
    {
        return;
    }
    SetDCAAssign(BoolToUBYTE(mDCAAssigns[mSelectedMixNumber] == 0), mSelectedMixNumber);
    InformMixAssign(mDCAAssigns[mSelectedMixNumber]);
}

eChannelStripType cChannelStripControl::GetMixTypeForMixNumber(UBYTE bus) const
{
    if (!mManager)
    {
        return STRIP_NONE;
    }
    const sMixerConfigurationSettings& mixer = mManager->GetMixerConfiguration();
    // Buses are counted in the order groups, mono FX sends, mono auxes, stereo FX sends, stereo
    // auxes, with two buses to each stereo one. With 4 mono and 2 stereo groups, 2 mono FX sends
    // and 4 mono auxes, bus 11 leaves 3, then 1 after the FX sends, which is a mono aux. The bus
    // must lie past the groups: a lower one leaves a negative rest and matches the first test.
    int rest = bus - (mixer.mMonoGroups + 2 * mixer.mStereoGroups);
    if (rest < mixer.mMonoFXSends)
    {
        return STRIP_MONO_FX_SEND;
    }
    rest -= mixer.mMonoFXSends;
    if (rest < mixer.mMonoAuxes)
    {
        return STRIP_MONO_AUX;
    }
    rest -= mixer.mMonoAuxes;
    if (rest < 2 * mixer.mStereoFXSends)
    {
        return STRIP_STEREO_FX_SEND;
    }
    return STRIP_STEREO_AUX;
}

eChannelStripType cChannelStripControl::GetMixTypeOfMixChannel(UBYTE mixChannel) const
{
    return mManager ? mManager->GetMixerConfiguration().GetChannelStripTypeOfMixChannel(mixChannel) : STRIP_NONE;
}

void cChannelStripControl::UpdateNumberText()
{
    if (mType == STRIP_INPUT && mStereo)
    {
        // A stereo input shows both halves by bus index: mBusIndex 4 gives "5/6". The longest
        // text, "256/257", just fills the 8-byte buffer with its terminating zero.
        std::snprintf(mNumberText, sizeof mNumberText, "%d/%d", mBusIndex + 1, mBusIndex + 2);
    }
    else
    {
        std::snprintf(mNumberText, sizeof mNumberText, "%d", mNumber + 1);
    }
    // The number may be the text on display (alternative view mode 0), so the positions are
    // refreshed too.
    RefreshDisplayName();
}

void cChannelStripControl::LinkPreampSafe(UBYTE socket, bool unlink)
{
    // Set to 1 until the linked safe reports its value, so that meanwhile the shown safe follows
    // the channel safe alone.
    mPreampSafe = 1;
    RefreshSafeIndicator();
    // The stage-box pre-amps' safes live on the engine's manager, the surface's local ones on this unit's.
    const std::string safes = (socket < 48 ? mUnitPrefix : std::string()) + ObjectName(OBJECT_SCENE_SAFE_MANAGER);
    AddParameterLink(safes.c_str(), static_cast<UWORD>(kSceneSafePreamp + socket), GetName(), kPreampSafe, true, unlink,
                     true);
    // A stereo strip also passes its pre-amp safe one way to the right half. mStereo must be the
    // same when unlinking as when linking, or this second link is left behind.
    if (mStereo)
    {
        AddParameterLink(GetName(), kPreampSafe, safes.c_str(), static_cast<UWORD>(kSceneSafePreampRight + socket),
                         false, unlink, false);
    }
}

void cChannelStripControl::FXReturnMixerName(UBYTE n, char* output, size_t size)
{
    // Four FX returns share a mixer: n = 5 gives mixer index 1. Longer names are cut to the
    // caller's buffer size.
    std::snprintf(output, size, "%s", ObjectName(OBJECT_FX_RETURN_MIXER, n / 4).c_str());
}

void cChannelStripControl::FXSendMixerName(UBYTE n, char* output, size_t size)
{
    // Two FX sends share a mixer, so the same n = 5 gives index 2 here.
    std::snprintf(output, size, "%s", ObjectName(OBJECT_FX_SEND_MIXER, n / 2).c_str());
}

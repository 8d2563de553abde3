/*
 * Runs the strip of a stereo FX return, whose fader, assign switch, pre switch and pan rotary
 * change their target with the selected mix. The constructor links the strip's values to the
 * engine, numbering the buses from the mixer configuration. Values arriving as messages are stored
 * in arrays by bus and shown if that bus is the selected one. Surface moves go the other way: they
 * are stored, published and passed on to the positions. ShowSelectedMix and SendOnRotariesChanged
 * decide whether the fader stands for the own level or a send, and FaderMoved relies on that flag.
 */
#include "Common/Surface/StripFXReturnChannel.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/ConsoleParameters.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

cStripFXReturnChannel::cStripFXReturnChannel(UBYTE number, cStripHost* manager,
                                             const std::string& unitPrefix, const sMixerConfigurationSettings& mixer)
    : cChannelStripControl(SurfaceStripName("FX Return Channel", number + 1).c_str(), kParameters, STRIP_FX_RETURN,
                           number, manager)
{
    // The prefix has to be set before LinkToEngine, which builds the engine's object names from
    // it. A stereo return takes two channels, so number 3 gets bus index and mix number 6.
    mUnitPrefix = unitPrefix;
    mStereo = true;
    mBusIndex = static_cast<UBYTE>(2 * number);
    mMixNumber = static_cast<UBYTE>(2 * number);
    UpdateNumberText();
    LinkToEngine(mixer);
}

// Leaving the registry makes the engine forget the links.
cStripFXReturnChannel::~cStripFXReturnChannel() = default;

void cStripFXReturnChannel::LinkToEngine(const sMixerConfigurationSettings& mixer)
{
    // Two stereo returns to an "FX Return Mixer", this one on its channel c.
    const std::string x = mUnitPrefix + ObjectName(OBJECT_FX_RETURN_MIXER, mNumber / 2);
    // The first of this return's two channels on its mixer. Number 5 uses mixer index 5 / 2 = 2
    // and c = 2 * 1 = 2; an even number gets c = 0.
    const int c = 2 * (mNumber % 2);
    using sFX = sFXMixerParameters;
    // The engine keeps a run of 30 methods per channel, one for each bus. With c = 2, bus 4 is at
    // base + 60 + 4 = base + 64.
    const auto at = [c](UWORD base, int b = 0) { return static_cast<UWORD>(base + 30 * c + b); };
    mMixerLinks.mMixer = x;
    mMixerLinks.mLevel = sFX::kFader.Method(c);
    mMixerLinks.mMute = sFX::kMute.Method(c);
    mMixerLinks.mPAFL = sFX::kPAFL.Method(c);
    LinkBothWays(x, mMixerLinks.mLevel, kLevel);
    LinkBothWays(x, sFX::kMainAssign.Method(c), kMainAssign);
    LinkBothWays(x, sFX::kMonoAssign.Method(c), kMonoMainAssign);
    LinkBothWays(x, mMixerLinks.mMute, kMute);
    LinkOneWay(x, sFX::kDCAMuted.Method(c), kDCAMute, true);
    LinkBothWays(x, sFX::kMainPan.Method(c), kPan);
    LinkBothWays(x, mMixerLinks.mPAFL, kPAFL);
    // Buses: mono groups, stereo groups, mono FX sends, mono auxes, stereo FX sends, stereo auxes; a stereo
    // mix is linked by its first bus.
    int b = 0;
    // Here b advances even for a group that is not linked, because the sends are numbered on from
    // it. With 4 mono and 2 stereo groups the links go to buses 0 to 3, 4 and 6, and the sends
    // begin at 8.
    for (int n = 0; n < mixer.mMonoGroups + mixer.mStereoGroups; ++n)
    {
        // The strip's own runs lie end to end: group assign 30 would be P_GROUP_ASSIGN + 0x1E,
        // which is P_SEND_ON. Without the limit a large configuration would link a group to the
        // wrong value.
        if (b < kBuses)
        {
            LinkBothWays(x, at(sFX::kBussAssign, b), static_cast<UWORD>(kGroupAssign + b));
        }
        b += n < mixer.mMonoGroups ? 1 : 2;
    }
    // Captures b by reference, so each call carries on where the last one stopped.
    const auto sends = [&](int count, bool stereo) {
        for (int n = 0; n < count; ++n, b += stereo ? 2 : 1)
        {
            if (b >= kBuses)
            {
                // As b stays at 30 or more, the calls for the remaining kinds of mix link nothing
                // either.
                return;
            }
            LinkBothWays(x, at(sFX::kSendLevel, b), static_cast<UWORD>(kSendLevel + b));
            LinkBothWays(x, at(sFX::kSendOn, b), static_cast<UWORD>(kSendOn + b));
            LinkBothWays(x, at(sFX::kSendPre, b), static_cast<UWORD>(kSendPre + b));
            if (stereo)
            {
                LinkBothWays(x, at(sFX::kSendPan, b), static_cast<UWORD>(kSendPan + b));
            }
        }
    };
    // The order of these four calls fixes the bus numbers; swapping two of them would link sends
    // to other mixes' buses. If the groups end at 8, two mono FX sends take 8 and 9 and the mono
    // auxes start at 10.
    sends(mixer.mMonoFXSends, false);
    sends(mixer.mMonoAuxes, false);
    sends(mixer.mStereoFXSends, true);
    sends(mixer.mStereoAuxes, true);
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        // The DCA methods have a stride of 16 per channel: with c = 2, DCA 3 is method 35.
        LinkBothWays(x, sFX::kDCAAssign.Method(static_cast<UWORD>(16 * c + d)), static_cast<UWORD>(kDCAAssign + d));
    }
    LinkBothWays(x, sFX::kWedgeFlag.Method(c), kWedgeAssign);
    LinkBothWays(x, sFX::kIEMFlag.Method(c), kIEMAssign);
    // Scene safe is indexed by channel, hence twice the number, while the name and colour below
    // are indexed by return.
    LinkBothWays(mUnitPrefix + ObjectName(OBJECT_SCENE_SAFE_MANAGER),
                 sSceneSafeParameters::kFXReturnAll.Method(static_cast<UWORD>(2 * mNumber)), kChannelSafe);
    LinkNameAndColour(mUnitPrefix + ObjectName(OBJECT_FX_RETURN_NAME_COLOURS),
                      sNameColourParameters::kName.Method(mNumber), sNameColourParameters::Colours(8).Method(mNumber));
    // Each mixer's meters take 20 places. Number 5 has c = 2 and gets 2 + 20 * 2 = 42, so its
    // meters are at 42 and 43; its one peak is at 5, by return number.
    const int meters = c + 20 * (mNumber / 2);
    using sMeters = sMeteringRepeaterParameters;
    const char* repeater = sConsoleObjectNames::kMeteringRepeater;
    LinkOneWay(repeater, static_cast<UWORD>(sMeters::P_FX_RETURN_METERS + meters), kMeterLeft, false);
    LinkOneWay(repeater, static_cast<UWORD>(sMeters::P_FX_RETURN_METERS + meters + 1), kMeterRight, false);
    LinkOneWay(repeater, static_cast<UWORD>(sMeters::P_FX_RETURN_PEAKS + mNumber), kPeakLeft, true);
}

bool cStripFXReturnChannel::PanRotaryControlsMainPan() const
{
    return PanFollowsMainWith(mSelectedMixType, false);
}

// The main pan takes precedence over a send pan, the same order as in PanRotaryMoved; the two must
// agree or the rotary would show one pan and set another. On false *pan is left as it was, so
// callers preset it to 0.
bool cStripFXReturnChannel::GetPanValue(UWORD* pan) const
{
    if (PanRotaryControlsMainPan())
    {
        *pan = mPan;
        return true;
    }
    if ((mSelectedMixType == STRIP_STEREO_AUX || mSelectedMixType == STRIP_STEREO_FX_SEND) &&
        mSelectedBusIndex < kBuses)
    {
        *pan = mSendPans[mSelectedBusIndex];
        return true;
    }
    return false;
}

// The index alone is not enough, since other kinds of strip use the same numbers: DCA 3 has bus
// index 3 too. The type that belongs to bus b must match as well.
bool cStripFXReturnChannel::IsSelectedGroup(UBYTE b) const
{
    return b == mSelectedBusIndex && mSelectedMixType == GetMixTypeOfMixChannel(b);
}

bool cStripFXReturnChannel::IsSelectedSend(UBYTE b) const
{
    return b == mSelectedBusIndex && IsSendSelected() && mSelectedMixType == GetMixTypeForMixNumber(b);
}

// The mono main has an assign of its own in LR+M mode; in other modes selecting it shows the main
// assign.
UBYTE cStripFXReturnChannel::MainAssignShown() const
{
    if (mSelectedMixType == STRIP_MONO_MAIN && MainMode() == MAIN_MIX_LR_M)
    {
        return mMonoMainAssign;
    }
    return mMainAssign;
}

void cStripFXReturnChannel::ShowSelectedMix(cChannelListener* listener)
{
    // An index past the last bus reads bus 0 instead, which keeps the array reads in range.
    // GetDCAAssign gets the index unchanged.
    const UBYTE i = mSelectedBusIndex < kBuses ? mSelectedBusIndex : 0;
    sBusFlags bus;
    bus.mGroupAssign = mGroupAssigns[i];
    bus.mSendOn = mSendsOn[i];
    bus.mSendPre = mSendsPre[i];
    bool sendSelected = false;
    sMixIndications shown = SendingStripIndications(bus, GetDCAAssign(mSelectedBusIndex), &sendSelected);
    // The fader stands for a send only if one is selected and its mix is not on the rotaries. The
    // flag is set before the level is picked, so that the level shown and the target of the next
    // move match.
    mFaderShowsOwnLevel = !sendSelected || IsSendOnRotaries(mSelectedMixType, mSelectedMixNumber);
    shown.mFader = mFaderShowsOwnLevel ? mLevel : mSendLevels[i];
    ShowMixIndications(listener, shown);
}

void cStripFXReturnChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    cChannelStripControl::SelectMixChannel(type, number, busIndex);
    UWORD pan = 0;
    const bool hasPan = GetPanValue(&pan);
    if (hasPan)
    {
        InformPanRotaryValue(nullptr, pan);
    }
    if (EncoderFunction() == 1)
    {
        if (hasPan)
        {
            ShowLowerDisplay(cChannelListener::LOWER_PAN, PanBar(pan, kPanBarHigh));
        }
        else
        {
            // Blanks the line so that the pan bar of the previous selection does not stay when the
            // new one has no pan.
            ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
        }
    }
    // Custom rotaries in mode 5 follow the selected send; their bar shows it, or goes off without one.
    if (IsSendSelected() && mSelectedBusIndex < kBuses)
    {
        for (UBYTE id = 0; id < 2; ++id)
        {
            if (CustomRotaryMode(id) == kCustomModeSelectedMixSend)
            {
                InformCustomRotaryValue(id, nullptr, mSendLevels[mSelectedBusIndex]);
            }
        }
    }
    if (CustomRotaryModeOnDisplay(kCustomModeSelectedMixSend))
    {
        UBYTE type = cChannelListener::LOWER_BLANK;
        UBYTE bar = 0;
        // The result can be ignored because type and bar are preset to a blank line, which is what
        // a missing send should show here. RefreshLowerDisplay keeps the line in that case.
        CustomRotaryBar(&type, &bar);
        ShowLowerDisplay(type, bar);
    }
    ShowSelectedMix(nullptr);
}

void cStripFXReturnChannel::Connect(cChannelListener* listener)
{
    cChannelStripControl::Connect(listener);
    // With an unknown type the position gets its name and nothing more from here.
    if (mSelectedMixType > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
        listener->SetName(GetDisplayName());
        return;
    }
    UWORD pan = 0;
    const bool hasPan = GetPanValue(&pan);
    UBYTE type = cChannelListener::LOWER_BLANK;
    UBYTE bar = 0;
    // The pan comes first if the encoder is on function 1, then the bar of a custom rotary;
    // failing both, the line is blanked, as a new position has nothing worth keeping.
    if (EncoderFunction() == 1 && hasPan)
    {
        listener->SetLowerDisplay(cChannelListener::LOWER_PAN, PanBar(pan, kPanBarHigh));
    }
    else if (CustomRotaryBar(&type, &bar))
    {
        listener->SetLowerDisplay(type, bar);
    }
    else
    {
        listener->SetLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    }
    listener->SetGainRotaryValue(0);
    listener->SetPanRotaryValue(hasPan ? pan : 0);
    ConnectCustomRotaries(listener);
    ShowSelectedMix(listener);
    listener->SetName(GetDisplayName());
}

void cStripFXReturnChannel::RefreshLowerDisplay()
{
    UWORD pan = 0;
    if (EncoderFunction() == 1 && GetPanValue(&pan))
    {
        ShowLowerDisplay(cChannelListener::LOWER_PAN, PanBar(pan, kPanBarHigh));
        return;
    }
    UBYTE type = cChannelListener::LOWER_BLANK;
    UBYTE bar = 0;
    const UBYTE function = EncoderFunction();
    // On functions 2 and 3 a false result leaves the line untouched. Any other function, including
    // 1 without a pan, skips the call and blanks the line through the presets.
    if ((function == 2 || function == 3) && !CustomRotaryBar(&type, &bar))
    {
        return;
    }
    ShowLowerDisplay(type, bar);
}

void cStripFXReturnChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    if (mFaderShowsOwnLevel)
    {
        SetFaderLevel(gain);
    }
    else
    {
        SetMixSendLevel(gain, mSelectedBusIndex);
        // The index is tested here because ShowSendOnCustomRotaries takes a bus, and a selected
        // mix may have an index beyond the sends.
        if (mSelectedBusIndex < kBuses)
        {
            ShowSendOnCustomRotaries(mSelectedBusIndex, gain);
        }
    }
    InformFaderLevel(listener, gain);
    ShowLevelText(listener, gain);
}

void cStripFXReturnChannel::PanRotaryMoved(UWORD value, cChannelListener* listener)
{
    // The rotary value is passed on first, even if no pan applies; in that case the lower line and
    // the text stay as they are.
    InformPanRotaryValue(listener, value);
    if (PanRotaryControlsMainPan())
    {
        SetMainPan(value);
    }
    else if (mSelectedMixType == STRIP_STEREO_AUX || mSelectedMixType == STRIP_STEREO_FX_SEND)
    {
        SetMixSendPan(value, mSelectedBusIndex);
    }
    else
    {
        return;
    }
    ShowLowerDisplay(cChannelListener::LOWER_PAN, PanBar(value, kPanHigh));
    ShowPanText(listener, value);
}

void cStripFXReturnChannel::ToggleMixAssign(cChannelListener* listener)
{
    (void)listener;
    const eChannelStripType t = mSelectedMixType;
    const UBYTE i = mSelectedBusIndex;
    switch (t)
    {
    // An input or FX return as the selected mix has no bus for this strip to be assigned to, so
    // the switch acts on the main assign, as it does for the mains.
    case STRIP_INPUT:
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
    case STRIP_FX_RETURN:
        if (Permitted(PERMISSION_CHANNEL_ROUTING))
        {
            ToggleMainAssign();
        }
        return;
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        if (i < kBuses && Permitted(PERMISSION_CHANNEL_ROUTING))
        {
            // Any value other than 0 counts as on and becomes 0. The indicator then takes the
            // stored flag, so it follows what SetMixAssign kept.
            SetMixAssign(BoolToUBYTE(mGroupAssigns[i] == 0), i);
            InformMixAssign(mGroupAssigns[i]);
        }
        return;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        if (i < kBuses && Permitted(PERMISSION_CHANNEL_ROUTING))
        {
            SetMixSendOn(BoolToUBYTE(mSendsOn[i] == 0), i);
            InformMixAssign(mSendsOn[i]);
        }
        return;
    default:
        ToggleDCAOrMonitorAssign();
        return;
    }
}

void cStripFXReturnChannel::TogglePre()
{
    const UBYTE i = mSelectedBusIndex;
    // The range test guards the array access below, and permission is asked for last, when there
    // is a send to change.
    if (!IsSendSelected() || i >= kBuses || !Permitted(PERMISSION_CHANNEL_ROUTING))
    {
        return;
    }
    // There is no setter for pre, unlike the assign and on flags, so the flag is stored here and
    // then published by hand.
    mSendsPre[i] = BoolToUBYTE(mSendsPre[i] == 0);
    InformOwnUBYTE(static_cast<UWORD>(kSendPre + i), mSendsPre[i]);
    InformPreState(mSendsPre[i]);
}

void cStripFXReturnChannel::MainAssignChanged()
{
    const eChannelStripType t = mSelectedMixType;
    // These are the same types for which ToggleMixAssign acts on the main assign; for other mixes
    // the indicator shows something else and must not be overwritten.
    if (t == STRIP_INPUT || t == STRIP_STEREO_MAIN || t == STRIP_FX_RETURN || t == STRIP_MONO_MAIN)
    {
        InformMixAssign(MainAssignShown());
    }
}

void cStripFXReturnChannel::SendOnRotariesChanged(eChannelStripType type, UBYTE number)
{
    // Changes to a mix that is not selected are ignored, since the fader does not show it;
    // ShowSelectedMix asks for the state again when it is selected.
    if (type != mSelectedMixType || number != mSelectedMixNumber || !IsSendSelected() ||
        mSelectedBusIndex >= kBuses)
    {
        return;
    }
    mFaderShowsOwnLevel = IsSendOnRotaries(type, number);
    InformFaderLevel(nullptr, mFaderShowsOwnLevel ? mLevel : mSendLevels[mSelectedBusIndex]);
}

UWORD cStripFXReturnChannel::GetSendAssignment(eMixAssignmentValue value, UBYTE index) const
{
    return GetBusSendAssignment(*this, value, index);
}

void cStripFXReturnChannel::SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting)
{
    SetBusSendAssignment(*this, value, index, setting);
}

// The table is built once, on the first call, and shared by the strips of this class. That is why
// the handlers receive the strip as an argument and capture nothing. Each also receives b, the bus
// within the run.
const cParameterTable<cStripFXReturnChannel>& cStripFXReturnChannel::Parameters()
{
    using tRow = sParameterRow<cStripFXReturnChannel>;
    using cSelf = cStripFXReturnChannel;
    // One run per bus each: the group assigns, the sends on and pre, their levels and pans.
    static const tRow kRows[] = {
        tRow::Of(kGroupAssign, 0, &KeepAndInformShown<cSelf, &cSelf::mGroupAssigns, &cSelf::IsSelectedGroup,
                                                 &cSelf::InformMixAssign>),
        tRow::Of(kSendOn, 0, &KeepAndInformShown<cSelf, &cSelf::mSendsOn, &cSelf::IsSelectedSend, &cSelf::InformMixAssign>),
        tRow::Of(kSendPre, 0, &KeepAndInformShown<cSelf, &cSelf::mSendsPre, &cSelf::IsSelectedSend, &cSelf::InformPreState>),
        tRow::Of(kSendLevel, 0, [](cSelf& strip, UWORD b, SLONG value) {
                           // The stored element is used from here on, because the SLONG has been
                           // narrowed to UWORD by the assignment.
                           strip.mSendLevels[b] = value;
                           if (strip.IsSelectedSend(b) && !strip.mFaderShowsOwnLevel)
                           {
                               strip.InformFaderLevel(nullptr, strip.mSendLevels[b]);
                           }
                           // Called for any bus, selected or not, since a rotary in mode 2 can
                           // follow a mix of its own.
                           strip.ShowSendOnCustomRotaries(b, strip.mSendLevels[b]);
                       }),
        tRow::Of(kSendPan, 0, [](cSelf& strip, UWORD b, SLONG value) {
                           strip.mSendPans[b] = value;
                           if (strip.IsSelectedSend(b))
                           {
                               strip.InformPanRotaryValue(nullptr, strip.mSendPans[b]);
                               if (strip.EncoderFunction() == 1)
                               {
                                   strip.ShowLowerDisplay(cChannelListener::LOWER_PAN,
                                                          PanBar(strip.mSendPans[b], kPanHigh));
                               }
                           }
                       }),
    };
    static const cParameterTable<cStripFXReturnChannel> kTable(kRows);
    return kTable;
}

void cStripFXReturnChannel::EntrypointMessage(cKivNetMessage* message)
{
    // The strip's own table is tried first; what it does not accept goes on to the base class,
    // which would otherwise never see its messages.
    if (!Parameters().Receive(*this, message))
    {
        cChannelStripControl::EntrypointMessage(message);
    }
}

// The input strip's controls: what the positions' fader, rotaries and switches do, what the mixer model's
// messages change, and how the strip follows the selected mix.
#include "Common/Surface/StripInputChannel.h"

#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/StripValueTexts.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// Permissions the input strip asks for beside the pre-amp's.
constexpr int kPermissionChannelRouting = 27;
constexpr int kPermissionAssignments = 28;

// Relies on the order of eChannelStripType: mono and stereo aux and mono and stereo FX send must
// stay within this range, and a type placed between them would be taken for a send.
bool IsSendType(eChannelStripType type)
{
    return type >= STRIP_MONO_AUX && type <= STRIP_STEREO_FX_SEND;
}
} // namespace

// Gives the index into the per-bus arrays such as mSendOn and mSendLevel, or -1 when the selection
// is no send or group, names a mix the mixer lacks, or has a bus number of kBuses or more. Callers
// must rule out -1 before they index or cast to UBYTE, where it would become 255.
int cStripInputChannel::SelectedBus() const
{
    const eChannelStripType t = mSelectedMixType;
    if (!(IsSendType(t) || t == STRIP_MONO_GROUP || t == STRIP_STEREO_GROUP) ||
        !mLinkedMixer.DoesMixChannelExist(t, mSelectedMixNumber))
    {
        return -1;
    }
    const UBYTE bus = mLinkedMixer.GetBusNumberForMix(t, mSelectedMixNumber);
    return bus < kBuses ? bus : -1;
}

// True only with a valid bus, so code behind this test can use SelectedBus() as an index without
// testing it again.
bool cStripInputChannel::SelectedIsSend() const
{
    return IsSendType(mSelectedMixType) && SelectedBus() >= 0;
}

bool cStripInputChannel::SelectedIsGroup() const
{
    return (mSelectedMixType == STRIP_MONO_GROUP || mSelectedMixType == STRIP_STEREO_GROUP) && SelectedBus() >= 0;
}

bool cStripInputChannel::SendsOnRotariesForSelected() const
{
    const cSendOnRotariesManager* sends = mManager ? mManager->GetSendOnRotariesManager() : nullptr;
    return sends && sends->IsSendOnRotaries(mSelectedMixType, mSelectedMixNumber);
}

bool cStripInputChannel::PanRotaryControlsMainPan() const
{
    return PanFollowsMainWith(mSelectedMixType, false);
}

// Main pan wins over a send's pan, the same order as in PanRotaryMoved, so the value shown is the
// one a turn changes. On false, pan is left untouched and the caller needs its own fallback.
bool cStripInputChannel::GetPanValue(UWORD& pan) const
{
    if (PanRotaryControlsMainPan())
    {
        pan = mPan;
        return true;
    }
    if ((mSelectedMixType == STRIP_STEREO_AUX || mSelectedMixType == STRIP_STEREO_FX_SEND) && SelectedBus() >= 0)
    {
        pan = mSendPan[SelectedBus()];
        return true;
    }
    return false;
}

// Depends on mFaderShowsOwnLevel, which ApplySelectedMix sets through SetFaderSource. The
// condition also falls back to the own level when no valid send is selected, which keeps -1 away
// from mSendLevel.
UWORD cStripInputChannel::FaderValue() const
{
    return mFaderShowsOwnLevel || !SelectedIsSend() ? mLevel : mSendLevel[SelectedBus()];
}

void cStripInputChannel::SetFaderSource(bool own)
{
    mFaderShowsOwnLevel = own;
}

// A strip with a pre-amp draws gain over the pre-amp range, but a user without the permission gets
// a blank line; a strip without one draws trim over its own range, unless mNoGainControl blanks
// it.
void cStripInputChannel::ShowGainLowerDisplay()
{
    if (mHasPreamp)
    {
        if (SurfaceUserHasPermission(PERMISSION_PREAMP))
        {
            ShowLowerDisplay(cChannelListener::LOWER_PREAMP_GAIN,
                             StripValueTexts::BarValue(mGainValue, kPreampGainLow, kPreampGainHigh, false));
        }
        else
        {
            ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
        }
    }
    else if (mNoGainControl)
    {
        ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    }
    else
    {
        ShowLowerDisplay(cChannelListener::LOWER_TRIM, StripValueTexts::BarValue(mGainValue, kTrimLow, kTrimHigh, false));
    }
}

void cStripInputChannel::ShowFunctionLowerDisplay()
{
    const UBYTE function = mManager ? mManager->GetEncoderFunction() : 0;
    if (function == 0)
    {
        ShowGainLowerDisplay();
        return;
    }
    if (function == 1)
    {
        UWORD pan = 0;
        if (GetPanValue(pan))
        {
            ShowLowerDisplay(cChannelListener::LOWER_PAN, StripValueTexts::BarValue(pan, 0, kPanBarHigh, false));
        }
        else
        {
            ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
        }
        return;
    }
    // Custom rotaries count from 0, so function 2 draws rotary 0 and function 3 rotary 1.
    ShowCustomLowerDisplay(static_cast<UBYTE>(function - 2));
}

void cStripInputChannel::RefreshLowerDisplay()
{
    ShowFunctionLowerDisplay();
}

void cStripInputChannel::ApplySelectedMix(cChannelListener* only)
{
    const int bus = SelectedBus();
    sBusFlags flags;
    if (bus >= 0)
    {
        flags.mGroupAssign = mGroupAssign[bus];
        flags.mSendOn = mSendOn[bus];
        flags.mSendPre = mSendPre[bus];
    }
    bool sendSelected = false;
    sMixIndications shown = SendingStripIndications(flags, GetDCAAssign(mSelectedMixNumber), &sendSelected);
    // Must come after SendingStripIndications, which fills sendSelected, and before FaderValue,
    // which reads the source set here. With an aux on bus 3 selected, the fader takes
    // mSendLevel[3]; once that aux goes to the rotaries, it takes mLevel.
    SetFaderSource(!sendSelected || bus < 0 || SendsOnRotariesForSelected());
    shown.mFader = FaderValue();
    ShowMixIndications(only, shown);
}

void cStripInputChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    cChannelStripControl::SelectMixChannel(type, number, busIndex);
    UWORD pan = 0;
    if (GetPanValue(pan))
    {
        InformPanRotaryValue(nullptr, pan);
    }
    // Of the two fixed rotaries only pan depends on the selection, so the lower line is redrawn
    // here just for function 1; ShowSelectedSendOnCustomRotaries sees to the custom ones.
    if (mManager && mManager->GetEncoderFunction() == 1)
    {
        ShowFunctionLowerDisplay();
    }
    ShowSelectedSendOnCustomRotaries();
    ApplySelectedMix(nullptr);
}

void cStripInputChannel::SendOnRotariesChanged(eChannelStripType type, UBYTE number)
{
    if (type == mSelectedMixType && number == mSelectedMixNumber)
    {
        ApplySelectedMix(nullptr);
    }
}

void cStripInputChannel::Connect(cChannelListener* listener)
{
    cChannelStripControl::Connect(listener);
    listener->SetGainRotaryValue(mGainValue);
    UWORD pan = 0;
    listener->SetPanRotaryValue(GetPanValue(pan) ? pan : 0);
    ConnectCustomRotaries(listener);
    // Types beyond STRIP_STEREO_IEM are logged and their indications skipped, but the position
    // still gets its lower line and name.
    if (mSelectedMixType > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
    }
    else
    {
        ApplySelectedMix(listener);
    }
    // The lower line of every position follows the strip's state; the new one gets it too.
    ShowFunctionLowerDisplay();
    listener->SetName(GetDisplayName());
}

// In MAIN_MIX_LR_M the mono main has its own flag, mMonoMainAssign; in other modes it shares
// mMainAssign with the input, stereo main and FX return selections. With another type selected the
// mix indication stands for something else and isn't touched.
void cStripInputChannel::MainAssignChanged()
{
    const eChannelStripType t = mSelectedMixType;
    if (t == STRIP_MONO_MAIN && MainMode() == MAIN_MIX_LR_M)
    {
        InformMixAssign(mMonoMainAssign);
    }
    else if (t == STRIP_INPUT || t == STRIP_MONO_MAIN || t == STRIP_STEREO_MAIN || t == STRIP_FX_RETURN)
    {
        InformMixAssign(mMainAssign);
    }
}

// Uses the same test as FaderValue, so a move writes the level the fader is showing: the strip's
// own, or the send to the selected bus.
void cStripInputChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    if (mFaderShowsOwnLevel || !SelectedIsSend())
    {
        SetFaderLevel(gain);
    }
    else
    {
        SetMixSendLevel(gain, static_cast<UBYTE>(SelectedBus()));
    }
    InformFaderLevel(listener, gain);
    ShowLevelText(listener, gain);
}

void cStripInputChannel::GainRotaryMoved(UWORD value, cChannelListener* listener)
{
    // Checked before anything else, so a refused turn changes neither the value nor the other
    // positions.
    if (!SurfaceUserHasPermission(PERMISSION_PREAMP))
    {
        return;
    }
    InformGainRotaryValue(listener, value);
    SetGainValue(value);
    // Follows SetGainValue because it draws from mGainValue. A turn shows the gain under any
    // encoder function, while a value from the model does so only under function 0.
    ShowGainLowerDisplay();
}

void cStripInputChannel::PanRotaryMoved(UWORD value, cChannelListener* listener)
{
    InformPanRotaryValue(listener, value);
    if (PanRotaryControlsMainPan())
    {
        StoreMainPan(value);
    }
    else if ((mSelectedMixType == STRIP_STEREO_AUX || mSelectedMixType == STRIP_STEREO_FX_SEND) && SelectedBus() >= 0)
    {
        SetMixSendPan(value, static_cast<UBYTE>(SelectedBus()));
    }
    ShowLowerDisplay(cChannelListener::LOWER_PAN, StripValueTexts::BarValue(value, 0, kPanHigh, false));
    ShowPanText(listener, value);
}

void cStripInputChannel::ToggleMixAssign(cChannelListener* listener)
{
    (void)listener;
    const eChannelStripType t = mSelectedMixType;
    const int bus = SelectedBus();
    switch (t)
    {
    case STRIP_INPUT:
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
    case STRIP_FX_RETURN:
        if (SurfaceUserHasPermission(kPermissionChannelRouting))
        {
            ToggleMainAssign();
        }
        return;
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        if (bus >= 0 && SurfaceUserHasPermission(kPermissionChannelRouting))
        {
            // A zero flag becomes 1 and any other value 0. The indication is then sent from the
            // array rather than from the requested value, so it shows what is stored.
            SetMixAssign(BoolToUBYTE(mGroupAssign[bus] == 0), static_cast<UBYTE>(bus));
            InformMixAssign(mGroupAssign[bus]);
        }
        return;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        if (bus >= 0 && SurfaceUserHasPermission(kPermissionChannelRouting))
        {
            SetMixSendOn(BoolToUBYTE(mSendOn[bus] == 0), static_cast<UBYTE>(bus));
            InformMixAssign(mSendOn[bus]);
        }
        return;
    case STRIP_DCA:
        if (SurfaceUserHasPermission(kPermissionAssignments))
        {
            ToggleDCAAssign();
        }
        return;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        if (SurfaceUserHasPermission(kPermissionChannelRouting))
        {
            (t == STRIP_MONO_WEDGE) ? ToggleWedgeAssign() : ToggleIEMAssign();
        }
        return;
    default:
        return;
    }
}

void cStripInputChannel::TogglePre()
{
    const int bus = SelectedBus();
    // bus may be -1 up to here; SelectedIsSend turns that case away before mSendPre is indexed.
    if (!SelectedIsSend() || !SurfaceUserHasPermission(kPermissionChannelRouting))
    {
        return;
    }
    mSendPre[bus] = BoolToUBYTE(mSendPre[bus] == 0);
    InformOwnUBYTE(static_cast<UWORD>(kSendPre + bus), mSendPre[bus]);
    const bool on = mSendPre[bus] != 0;
    ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetPreIndicator(on); });
}

// flags is both the array to write and, by its address, the mark of which kind came in, so callers
// must pass the member array itself and not a copy.
void cStripInputChannel::StoreBusFlag(UBYTE* flags, UBYTE bus, UWORD value)
{
    flags[bus] = static_cast<UBYTE>(value);
    if (bus != SelectedBus())
    {
        return;
    }
    const bool on = flags[bus] != 0;
    if (flags == mSendPre)
    {
        ForEachPosition(nullptr, [on](cChannelListener* listener) { listener->SetPreIndicator(on); });
    }
    else if ((flags == mGroupAssign) == SelectedIsGroup())
    {
        // Reached when the kind of flag fits the selection: a group assign with a group selected,
        // or a send-on with a send. Otherwise a send-on for bus 2 would light the switch of a
        // selected group on bus 2.
        InformMixAssign(flags[bus]);
    }
}

const cParameterTable<cStripInputChannel>& cStripInputChannel::Parameters()
{
    using tRow = sParameterRow<cStripInputChannel>;
    using cSelf = cStripInputChannel;
    // Built on the first call and shared by all strips, so the handlers keep no state and work on
    // the strip passed in. The second argument is the place within a run, the bus for the per-bus
    // rows.
    static const tRow kRows[] = {
        tRow::Of(kGainValue, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mGainValue = value;
                           strip.InformGainRotaryValue(nullptr, strip.mGainValue);
                           if (strip.mManager && strip.mManager->GetEncoderFunction() == 0)
                           {
                               strip.ShowGainLowerDisplay();
                           }
                       }),
        // One run per bus each: the group assigns, the sends on and pre, their levels and pans.
        tRow::Of(kGroupAssign, 0, [](cSelf& strip, UWORD bus, SLONG value) {
                           strip.StoreBusFlag(strip.mGroupAssign, bus, value);
                       }),
        tRow::Of(kSendOn, 0, [](cSelf& strip, UWORD bus, SLONG value) { strip.StoreBusFlag(strip.mSendOn, bus, value); }),
        tRow::Of(kSendPre, 0, [](cSelf& strip, UWORD bus, SLONG value) { strip.StoreBusFlag(strip.mSendPre, bus, value); }),
        tRow::Of(kSendLevel, 0, [](cSelf& strip, UWORD bus, SLONG value) {
                           strip.mSendLevel[bus] = value;
                           // The rotaries are 0 and 1, so 2 excludes neither: both follow a level
                           // that comes from the model.
                           strip.FollowSendLevel(bus, value, 2);
                       }),
        tRow::Of(kSendPan, 0, [](cSelf& strip, UWORD bus, SLONG value) {
                           strip.mSendPan[bus] = value;
                           // Stored for each bus, but shown only for the selected stereo send, as
                           // a mono one has no pan to show.
                           if (bus == strip.SelectedBus() && (strip.mSelectedMixType == STRIP_STEREO_AUX ||
                                                              strip.mSelectedMixType == STRIP_STEREO_FX_SEND))
                           {
                               strip.InformPanRotaryValue(nullptr, value);
                               if (strip.mManager && strip.mManager->GetEncoderFunction() == 1)
                               {
                                   strip.ShowLowerDisplay(cChannelListener::LOWER_PAN,
                                                          StripValueTexts::BarValue(value, 0, kPanHigh, false));
                               }
                           }
                       }),
        tRow::Of(kDirectOutputLevel, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mDirectOutputLevel = value;
                           strip.FollowCustomParameter(kCustomModeDirectOutput, value);
                       }),
        tRow::Of(kTrimOnSurface, 0, [](cSelf& strip, UWORD, SLONG value) {
                           // Called with true while mTrimOnSurface still holds the old value and
                           // with false once it holds the new one; the store must stay between the
                           // two calls.
                           strip.CreatePreAmpAssignments(true);
                           strip.mTrimOnSurface = static_cast<UBYTE>(value);
                           strip.CreatePreAmpAssignments(false);
                           strip.RefreshDisplayName();
                       }),
        tRow::Of(kCompressorThreshold, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mCompressorThreshold = value;
                           strip.FollowCustomParameter(kCustomModeCompressor, value);
                       }),
        tRow::Of(kHighPassFrequency, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mHighPassFrequency = value;
                           strip.FollowCustomParameter(kCustomModeHighPass, value);
                       }),
    };
    static const cParameterTable<cStripInputChannel> kTable(kRows);
    return kTable;
}

void cStripInputChannel::EntrypointMessage(cKivNetMessage* message)
{
    if (!Parameters().Receive(*this, message))
    {
        cChannelStripControl::EntrypointMessage(message);
    }
}

// The group strip: its numbers, its links to the engine, the values that arrive from it and its accessors.
#include "Common/Surface/StripGroupChannel.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/StripValueTexts.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
// "Mix Mixer": the main assign, mono main assign and main pan of a bus.
constexpr UWORD kMixMainAssign = sMixMixerParameters::kMainAssign;
constexpr UWORD kMixMonoMainAssign = sMixMixerParameters::kMonoAssign;
constexpr UWORD kMixMainPan = sMixMixerParameters::kMainPan;
// "Mix Mixer": mix channel b's send to the aux of mix number m at base + 20 b + m.
constexpr UWORD kMixAuxSendOn = sMixMixerParameters::kAuxSendOn;
constexpr UWORD kMixAuxSendPre = sMixMixerParameters::kAuxSendPre;
constexpr UWORD kMixAuxSendLevel = sMixMixerParameters::kAuxSendLevel;
constexpr UWORD kMixAuxSendPan = sMixMixerParameters::kAuxSendPan;
// Group bus 3 and aux mix number 10 give row 20 * 3 + 10 = 70 past each base.
constexpr UWORD kMixStride = 20;
// "Input Mixer" and "FX Return Mixer %02d": channel ch (c) assigned to bus b at base + 30 ch + b.
constexpr UWORD kInputBusAssign = sInputMixerParameters::kBussAssign;
constexpr UWORD kFXReturnBusAssign = sFXMixerParameters::kBussAssign;
constexpr UWORD kBusStride = 30;
} // namespace

cStripGroupChannel::cStripGroupChannel(const char* name, eChannelStripType type, UBYTE number,
                                       cStripHost* manager, const sMixerConfigurationSettings& mixer,
                                       const std::string& unitPrefix)
    : cMixStrip(name, kNumberOfParameters, type, number, manager,
                MixChannelLinks(unitPrefix, mixer.GetNumberOfMixChannel(type, number)))
    , mMixer(mixer)
{
    mUnitPrefix = unitPrefix;
    // For groups the bus number and the mix-channel number are the same.
    mBusIndex = mixer.GetNumberOfMixChannel(type, number);
    mMixNumber = mBusIndex;
    mStereo = type == STRIP_STEREO_GROUP;
    UpdateNumberText();
    // Needs the unit prefix, bus index, mix number and stereo flag set above, since the object
    // names and parameter numbers are built from them.
    LinkToMixer();
    // The custom rotaries turn the group's compressor and its send to the selected matrix; the gain rotary its
    // source.
    LinkMixRotaries(mixer);
}

// Leaving the registry makes the engine's objects forget the links.
cStripGroupChannel::~cStripGroupChannel() = default;

template <typename tFunction>
void cStripGroupChannel::ForEachAux(tFunction function) const
{
    // Mix numbers run mono groups, stereo groups, mono auxes, stereo auxes, and a stereo one takes
    // two. With 4 mono groups, 2 stereo groups and 3 mono auxes, the mono auxes are 8 to 10 and
    // the stereo auxes start at 11, 13 and so on.
    const int first = mMixer.mMonoGroups + 2 * mMixer.mStereoGroups;
    for (int a = 0; a < mMixer.mMonoAuxes; ++a)
    {
        // Auxes past the end of the send table are skipped, so function can index mAuxSends
        // without a check of its own.
        if (first + a < kAuxEntries)
        {
            function(static_cast<UBYTE>(first + a), false);
        }
    }
    for (int s = 0; s < mMixer.mStereoAuxes; ++s)
    {
        const int m = first + mMixer.mMonoAuxes + 2 * s;
        if (m < kAuxEntries)
        {
            function(static_cast<UBYTE>(m), true);
        }
    }
}

void cStripGroupChannel::LinkToMixer()
{
    const char* self = GetName();
    const UBYTE b = mBusIndex;
    LinkMixChannelMaster(mMixNumber, false);
    const std::string mixMixer = mUnitPrefix + ObjectName(OBJECT_MIX_MIXER);
    AddParameterLink(mixMixer.c_str(), static_cast<UWORD>(kMixMainAssign + b), self, kMainAssign, true, false, true);
    AddParameterLink(mixMixer.c_str(), static_cast<UWORD>(kMixMonoMainAssign + b), self, kMonoMainAssign, true, false,
                     true);
    AddParameterLink(mixMixer.c_str(), static_cast<UWORD>(kMixMainPan + b), self, kPan, true, false, true);
    const std::string inputMixer = mUnitPrefix + ObjectName(OBJECT_INPUT_MIXER);
    for (UBYTE ch = 0; ch < kInputs; ++ch)
    {
        // Input 2 on group bus 5 links engine parameter kInputBusAssign + 65 to this strip's
        // kInputAssign + 2.
        AddParameterLink(inputMixer.c_str(), static_cast<UWORD>(kInputBusAssign + kBusStride * ch + b), self,
                         static_cast<UWORD>(kInputAssign + ch), true, false, true);
    }
    // Only the first channel of each stereo FX return is linked.
    for (UBYTE r = 0; r < kFXReturnChannels; r = static_cast<UBYTE>(r + 2))
    {
        char mixer[32];
        FXReturnMixerName(r, mixer, sizeof mixer);
        const std::string fxMixer = mUnitPrefix + mixer;
        // The engine's row repeats every four channels while the strip's parameter counts straight
        // through: channel 6 uses row 6 % 4 = 2, offset 60 + b, but lands in kFXReturnAssign + 6.
        AddParameterLink(fxMixer.c_str(), static_cast<UWORD>(kFXReturnBusAssign + kBusStride * (r % 4) + b), self,
                         static_cast<UWORD>(kFXReturnAssign + r), true, false, true);
    }
    ForEachAux([&](UBYTE m, bool stereoAux) {
        const UWORD row = static_cast<UWORD>(kMixStride * b + m);
        AddParameterLink(mixMixer.c_str(), static_cast<UWORD>(kMixAuxSendLevel + row), self,
                         static_cast<UWORD>(kAuxSendLevel + m), true, false, true);
        AddParameterLink(mixMixer.c_str(), static_cast<UWORD>(kMixAuxSendOn + row), self,
                         static_cast<UWORD>(kAuxSendOn + m), true, false, true);
        AddParameterLink(mixMixer.c_str(), static_cast<UWORD>(kMixAuxSendPre + row), self,
                         static_cast<UWORD>(kAuxSendPre + m), true, false, true);
        // Only a send to a stereo aux gets a pan link; GetSendPan and PanRotaryMoved likewise use
        // the send pan for stereo auxes alone.
        if (stereoAux)
        {
            AddParameterLink(mixMixer.c_str(), static_cast<UWORD>(kMixAuxSendPan + row), self,
                             static_cast<UWORD>(kAuxSendPan + m), true, false, true);
        }
    });
    if (mStereo)
    {
        LinkNameColour(ObjectName(OBJECT_STEREO_GROUP_NAME_COLOURS), 15, mNumber, false);
    }
    else
    {
        LinkNameColour(ObjectName(OBJECT_MONO_GROUP_NAME_COLOURS), 30, mNumber, false);
    }
}

UBYTE cStripGroupChannel::BusIndexOfAux(UBYTE m) const
{
    // Bus indices put the mono FX sends ahead of the mono auxes, and the stereo FX sends, two
    // buses each, ahead of the stereo auxes. With 2 mono and 1 stereo FX send, mono aux 8 is bus
    // 10 and stereo aux 12 is bus 12 + 2 + 2 = 16.
    const int bus = m + mMixer.mMonoFXSends + (mMixer.IsStereoMixChannel(m) ? 2 * mMixer.mStereoFXSends : 0);
    return static_cast<UBYTE>(bus);
}

// The reverse of BusIndexOfAux, with the selected type deciding which FX sends to subtract: stereo
// bus 16 becomes mix 12 in the example there. On false *m is left untouched.
bool cStripGroupChannel::SelectedAux(UBYTE* m) const
{
    int mix = 0;
    if (mSelectedMixType == STRIP_MONO_AUX)
    {
        mix = mSelectedBusIndex - mMixer.mMonoFXSends;
    }
    else if (mSelectedMixType == STRIP_STEREO_AUX)
    {
        mix = mSelectedBusIndex - mMixer.mMonoFXSends - 2 * mMixer.mStereoFXSends;
    }
    else
    {
        return false;
    }
    // The sum is kept in an int so that a bus index below the FX sends shows as negative here
    // instead of wrapping to a large mix number.
    if (mix < 0 || mix >= kAuxEntries)
    {
        return false;
    }
    *m = static_cast<UBYTE>(mix);
    return true;
}

bool cStripGroupChannel::SendsOnRotariesForSelectedMix() const
{
    const cSendOnRotariesManager* sends = mManager ? mManager->GetSendOnRotariesManager() : nullptr;
    // Without a manager or a sends manager the answer is false, so the fader takes over the send
    // to a selected aux.
    return sends && sends->IsSendOnRotaries(mSelectedMixType, mSelectedMixNumber);
}

UWORD cStripGroupChannel::GetSendAssignment(eMixAssignmentValue value, UBYTE index) const
{
    switch (value)
    {
    case MIX_VALUE_INPUT_ASSIGN:
        return GetInputAssign(index);
    case MIX_VALUE_FX_RETURN_ASSIGN:
        return GetFXReturnAssign(index);
    default:
        return cMixStrip::GetSendAssignment(value, index);
    }
}

void cStripGroupChannel::SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting)
{
    // Reduced to 0 or 1 before narrowing: a setting of 0x0100 cast straight to a byte would become
    // 0 and read as unassigned.
    const UBYTE flag = setting != 0 ? 1 : 0;
    if (value == MIX_VALUE_INPUT_ASSIGN)
    {
        SetInputAssign(flag, index);
    }
    else if (value == MIX_VALUE_FX_RETURN_ASSIGN)
    {
        SetFXReturnAssign(flag, index);
    }
    else
    {
        // The mix strip gets the full setting, not the flag, as its values need not be switches.
        cMixStrip::SetSendAssignment(value, index, setting);
    }
}

void cStripGroupChannel::SetAllSourcesAssigned(UBYTE value)
{
    for (UBYTE ch = 0; ch < kInputs; ++ch)
    {
        SetInputAssign(value, ch);
    }
    // Runs over both channels of each stereo return, although LinkToMixer links only the even ones
    // to the engine.
    for (UBYTE r = 0; r < kFXReturnChannels; ++r)
    {
        SetFXReturnAssign(value, r);
    }
}

// The table is built on the first call and shared by every group strip, which is why the handlers
// capture nothing and get the strip as an argument. Each handler receives the index counted from
// its row's first parameter, so kAuxSendLevel + 4 arrives as m = 4 and goes on as offset 2 *
// kAuxEntries + 4.
const cParameterTable<cStripGroupChannel>& cStripGroupChannel::Parameters()
{
    using tRow = sParameterRow<cStripGroupChannel>;
    using cSelf = cStripGroupChannel;
    // A send's field f of aux m is offset f * kAuxEntries + m of the sends.
    static const tRow kRows[] = {
        tRow::Of(kInputAssign, 0,
                 [](cSelf& strip, UWORD ch, SLONG value) {
                     strip.InputAssignReceived(static_cast<UBYTE>(ch), static_cast<UBYTE>(value));
                 }),
        tRow::Of(kFXReturnAssign, 0,
                 [](cSelf& strip, UWORD r, SLONG value) {
                     strip.FXReturnAssignReceived(static_cast<UBYTE>(r), static_cast<UBYTE>(value));
                 }),
        tRow::Of(kAuxSendOn, 0,
                 [](cSelf& strip, UWORD m, SLONG value) { strip.AuxSendReceived(m, static_cast<UWORD>(value)); }),
        tRow::Of(kAuxSendPre, 0,
                 [](cSelf& strip, UWORD m, SLONG value) {
                     strip.AuxSendReceived(static_cast<UWORD>(kAuxEntries + m), static_cast<UWORD>(value));
                 }),
        tRow::Of(kAuxSendLevel, 0,
                 [](cSelf& strip, UWORD m, SLONG value) {
                     strip.AuxSendReceived(static_cast<UWORD>(2 * kAuxEntries + m), static_cast<UWORD>(value));
                 }),
        tRow::Of(kAuxSendPan, 0,
                 [](cSelf& strip, UWORD m, SLONG value) {
                     strip.AuxSendReceived(static_cast<UWORD>(3 * kAuxEntries + m), static_cast<UWORD>(value));
                 }),
    };
    static const cParameterTable<cStripGroupChannel> kTable(kRows);
    return kTable;
}

void cStripGroupChannel::EntrypointMessage(cKivNetMessage* message)
{
    // A message taken by the strip's own table must not reach the mix strip as well.
    if (Parameters().Receive(*this, message))
    {
        return;
    }
    cMixStrip::EntrypointMessage(message);
}

void cStripGroupChannel::InputAssignReceived(UBYTE ch, UBYTE flag)
{
    mInputAssign[ch] = flag;
    // While an input is the selected mix, the selected bus index holds the input's channel index,
    // so it compares directly with ch. FX returns work the same way.
    if (mSelectedMixType == STRIP_INPUT && mSelectedBusIndex == ch)
    {
        InformMixAssign(flag);
    }
}

void cStripGroupChannel::FXReturnAssignReceived(UBYTE r, UBYTE flag)
{
    mFXReturnAssign[r] = flag;
    if (mSelectedMixType == STRIP_FX_RETURN && mSelectedBusIndex == r)
    {
        InformMixAssign(flag);
    }
}

// One field of the group's send to an aux (on, pre, level, pan; each a run of the aux entries), shown when the
// aux is the selected mix.
void cStripGroupChannel::AuxSendReceived(UWORD offset, UWORD value)
{
    const auto flag = static_cast<UBYTE>(value);
    const eChannelStripType t = mSelectedMixType;
    // Undoes the offset built in Parameters: 2 * kAuxEntries + 4 gives field 2, the level, of aux
    // 4.
    const UBYTE field = static_cast<UBYTE>(offset / kAuxEntries);
    const UBYTE m = static_cast<UBYTE>(offset % kAuxEntries);
    sAuxSend& send = mAuxSends[m];
    UBYTE selected = 0;
    // SelectedAux trusts the selected type, so the result is converted back and compared. With 2
    // mono and 1 stereo FX send, a stereo selection on bus 12 yields mix 8; if mix 8 is mono, its
    // bus is 10 and nothing is shown. The type check covers configurations where both conversions
    // give the same bus.
    const bool shown = SelectedAux(&selected) && selected == m && BusIndexOfAux(m) == mSelectedBusIndex &&
                       GetMixTypeForMixNumber(mSelectedBusIndex) == t;
    switch (field)
    {
    case 0:
        send.mOn = flag;
        if (shown)
        {
            InformMixAssign(flag);
        }
        return;
    case 1:
        send.mPre = flag;
        if (shown)
        {
            ShowPre(flag != 0);
        }
        return;
    case 2:
        send.mLevel = value;
        // While the sends are on the rotaries the fader stays on the group's own level, so an
        // arriving send level must not move it.
        if (shown && !SendsOnRotariesForSelectedMix())
        {
            InformFaderLevel(nullptr, value);
        }
        // Called whether or not the aux is selected, because a rotary in mode 2 can turn the send
        // to an unselected aux.
        ShowAuxSendOnCustomRotaries(m, value, 2);
        return;
    // Field 3, the pan, is the only one left, since the table passes on four runs.
    default:
        send.mPan = value;
        if (shown)
        {
            ShowPanValue(nullptr, value);
        }
        return;
    }
}

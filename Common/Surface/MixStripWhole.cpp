// The mix-strip base of the strip types that link a whole mix: the mix's links, its sends to the matrices,
// and what its positions show while a matrix, a DCA, the wedge or the IEM is the selected mix.
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/MixStrip.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
const char* const kRepeater = sConsoleObjectNames::kMeteringRepeater;
} // namespace

// Only prepares the strip: it stores the mix channel and the addresses of level, mute and PAFL. No
// link exists until LinkWholeMix runs. The mix channel also serves as the bus index.
cMixStrip::cMixStrip(const char* name, eChannelStripType type, UBYTE number, cStripHost* manager,
                     const std::string& unitPrefix, UBYTE mixChannel)
    : cChannelStripControl(name, kWholeMixParameters, type, number, manager)
    , mWholeMix(true)
{
    mUnitPrefix = unitPrefix;
    mMixNumber = mixChannel;
    mBusIndex = mixChannel;
    // Where the level, mute and PAFL live; LinkWholeMix links them with the rest.
    mMixerLinks.mMixer = unitPrefix + ObjectName(OBJECT_MIX_MIXER);
    mMixerLinks.mLevel = static_cast<UWORD>(kMixerLevel + mixChannel);
    mMixerLinks.mMute = static_cast<UWORD>(kMixerMute + mixChannel);
    mMixerLinks.mPAFL = static_cast<UWORD>(kMixerPAFL + mixChannel);
}

// Relies on the addresses, unit prefix and mix channel set by the constructor. It has no unlink;
// of these links only the gain's are taken down and remade later, through SourceChanging.
void cMixStrip::LinkWholeMix()
{
    const std::string& mixer = mMixerLinks.mMixer;
    const UBYTE m = mMixNumber;
    LinkBothWays(mixer, mMixerLinks.mLevel, kLevel);
    LinkBothWays(mixer, mMixerLinks.mMute, kMute);
    LinkOneWay(mixer, static_cast<UWORD>(kMixerDCAMute + m), kDCAMute, true);
    LinkBothWays(mixer, mMixerLinks.mPAFL, kPAFL);
    // The DCA blocks are 20 apart: mix channel 5 on DCA 2 is kMixerDCA + 5 + 40, and it arrives at
    // kDCAAssign + 2.
    for (UBYTE i = 0; i < kDCAs; ++i)
    {
        LinkBothWays(mixer, static_cast<UWORD>(kMixerDCA + m + 20 * i), static_cast<UWORD>(kDCAAssign + i));
    }
    LinkBothWays(mixer, static_cast<UWORD>(kMixerWedge + m), kWedgeAssign);
    LinkBothWays(mixer, static_cast<UWORD>(kMixerIEM + m), kIEMAssign);
    // Meters come only as they change; peaks with their present state.
    LinkOneWay(kRepeater, static_cast<UWORD>(kRepeaterMixMeter + m), kMeterLeft, false);
    LinkOneWay(kRepeater, static_cast<UWORD>(kRepeaterMixPeak + m), kPeakLeft, true);
    // The right meter and peak come from the mix channel after the left one.
    if (mStereo)
    {
        LinkOneWay(kRepeater, static_cast<UWORD>(kRepeaterMixMeter + m + 1), kMeterRight, false);
        LinkOneWay(kRepeater, static_cast<UWORD>(kRepeaterMixPeak + m + 1), kPeakRight, true);
    }
    LinkBothWays(mUnitPrefix + ObjectName(OBJECT_SCENE_SAFE_MANAGER), static_cast<UWORD>(kSceneSafeMix + m),
                 kChannelSafe);
    // FX sends get no compressor link, which agrees with the compressor row in Parameters(), where
    // an FX send strip never passes the value on to its rotaries.
    if (mType != STRIP_MONO_FX_SEND && mType != STRIP_STEREO_FX_SEND)
    {
        LinkCompressor();
    }
    CreatePreAmpAssignments(false);
}

// A whole mix links its compressor outright; a strip that only has the mix's rotaries must put up
// with a compressor that isn't there.
void cMixStrip::LinkCompressor()
{
    const std::string compressor = mUnitPrefix + ObjectName(OBJECT_MIX_COMPRESSOR_INTERMEDIATE, mMixNumber);
    if (mWholeMix)
    {
        LinkBothWays(compressor, sCompressorParameters::kThreshold, kCompressorValue);
    }
    else
    {
        // The engine may not have made the compressor of a mix its configuration does not hold yet.
        LinkBothWaysUnlessMissing(compressor, sCompressorParameters::kThreshold, kCompressorValue, false);
    }
}

// Gives a strip that isn't a whole mix the gain, compressor and matrix send links. The flag goes
// first because EntrypointMessage accepts those values on such a strip only while it is set, and
// because the methods behind the rotaries ask HasMixRotaries() before they do anything.
void cMixStrip::LinkMixRotaries(const sMixerConfigurationSettings& mixer)
{
    mMixRotaries = true;
    LinkCompressor();
    LinkMatrixSends(mixer);
    CreatePreAmpAssignments(false);
}

void cMixStrip::LinkMatrixSends(const sMixerConfigurationSettings& mixer)
{
    const std::string mixMixer = mUnitPrefix + ObjectName(OBJECT_MIX_MIXER);
    const int m = mMixNumber;
    // Matrices follow groups, auxes and mains in the mix channels, and a stereo mix takes two.
    // With 4 mono groups, 4 mono auxes, 2 main channels, 2 stereo groups and 1 stereo aux, the
    // first matrix is at 4 + 4 + 2 + 4 + 2 = 16.
    int k = mixer.mMonoGroups + mixer.mMonoAuxes + mixer.GetNumberOfMainMixChannels() + 2 * mixer.mStereoGroups +
            2 * mixer.mStereoAuxes;
    const auto link = [&](int matrix, bool pan) {
        // Keeps to the limit that the setters check, so a configuration with too many mixes can't
        // link a send the strip has no place for.
        if (matrix >= kMatrixChannels)
        {
            return;
        }
        // Here the matrix moves by 1 and the sending mix by 20, the other way round from the DCA
        // blocks: mix channel 3 to matrix channel 16 is offset 16 + 60 = 76.
        LinkBothWays(mixMixer, static_cast<UWORD>(kMixerMatrixLevel + matrix + 20 * m),
                     static_cast<UWORD>(kMatrixSendLevel + matrix));
        LinkBothWays(mixMixer, static_cast<UWORD>(kMixerMatrixOn + matrix + 20 * m),
                     static_cast<UWORD>(kMatrixSendOn + matrix));
        LinkBothWays(mixMixer, static_cast<UWORD>(kMixerMatrixPre + matrix + 20 * m),
                     static_cast<UWORD>(kMatrixSendPre + matrix));
        // Only a send to a stereo matrix has a pan to link.
        if (pan)
        {
            LinkBothWays(mixMixer, static_cast<UWORD>(kMixerMatrixPan + matrix + 20 * m),
                         static_cast<UWORD>(kMatrixSendPan + matrix));
        }
    };
    for (int n = 0; n < mixer.mMonoMatrices; ++n, ++k)
    {
        link(k, false);
    }
    // A stereo matrix takes two mix channels, but its send is linked and kept under the first:
    // from k at 16, two stereo matrices use 16 and 18.
    for (int n = 0; n < mixer.mStereoMatrices; ++n, k += 2)
    {
        link(k, true);
    }
}

// The rows and the table are built on the first call and shared by the strips of this class, so a
// handler must work on the strip it is given and hold no state of its own.
const cParameterTable<cMixStrip>& cMixStrip::Parameters()
{
    using tRow = sParameterRow<cMixStrip>;
    using cSelf = cMixStrip;
    static const tRow kRows[] = {
        tRow::Of(kGainValue, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mGainValue = value;
                           strip.InformGainRotaryValue(nullptr, value);
                           if (strip.EncoderFunction() == 0)
                           {
                               strip.ShowGainBar(nullptr);
                           }
                       }),
        // One run per matrix each: the sends on and pre, their levels and pans.
        tRow::Of(kMatrixSendOn, 0, &KeepAndInformShown<cSelf, &cSelf::mMatrixSendsOn, &cSelf::MatrixSendShown,
                                                 &cSelf::InformMixAssign>),
        tRow::Of(kMatrixSendPre, 0, &KeepAndInformShown<cSelf, &cSelf::mMatrixSendsPre, &cSelf::MatrixSendShown,
                                                 &cSelf::InformPreState>),
        tRow::Of(kMatrixSendLevel, 0, [](cSelf& strip, UWORD k, SLONG value) {
                           // The level is kept for each matrix, shown or not, so that selecting
                           // another matrix can show its level at once. The fader follows only if
                           // the matrix is the one shown and the fader isn't on the strip's own
                           // level; the custom rotaries follow only when they carry the sends.
                           strip.mMatrixSendLevels[k] = value;
                           const bool shown = strip.MatrixSendShown(k);
                           if (shown && !strip.mFaderShowsOwnLevel)
                           {
                               strip.InformFaderLevel(nullptr, value);
                           }
                           if (shown && strip.SendsToMatrixOnRotary())
                           {
                               strip.InformCustomRotariesInMode(kCustomModeSelectedMixSend, value, true);
                           }
                       }),
        tRow::Of(kMatrixSendPan, 0, [](cSelf& strip, UWORD k, SLONG value) {
                           strip.mMatrixSendPans[k] = value;
                           // The pan of a matrix that isn't shown is only stored; ShowSelectedMix
                           // and the pan methods read the stored values later.
                           if (strip.MatrixSendShown(k))
                           {
                               strip.ShowSendPan();
                           }
                       }),
        tRow::Of(kOwnPan, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mOwnPan = value;
                           // While a stereo matrix is selected the pan rotary stands for the
                           // send's pan, so a change of the strip's own pan is stored without
                           // touching it.
                           if (!strip.IsStereoMatrixSelected())
                           {
                               strip.ShowSendPan();
                           }
                       }),
        tRow::Of(kCompressorValue, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mCompressorValue = value;
                           // The value is kept for an FX send strip too; only the display is
                           // skipped.
                           if (!strip.IsFXSendStrip())
                           {
                               strip.InformCustomRotariesInMode(kCustomModeCompressor, value, false);
                           }
                       }),
    };
    static const cParameterTable<cMixStrip> kTable(kRows);
    return kTable;
}

// Offers a message to this class's own table first and hands the rest to the base class. Which
// messages count as its own depends on how the strip was set up: a whole mix, the mix's rotaries
// only, or neither.
void cMixStrip::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    // The strips with the mix's rotaries only take its gain, matrix sends and compressor value here.
    const bool rotariesOnly = !mWholeMix && mMixRotaries &&
                              (method == kGainValue || (method >= kMatrixSendOn && method <= kCompressorValue));
    // Name, colour and pre-amp safe are taken out because the base class handles them although the
    // range check alone could claim them.
    const bool own = (mWholeMix || rotariesOnly) && method >= kGainValue && method <= kCompressorValue &&
                     method != kName && method != kColour && method != kPreampSafe;
    // A message the table takes ends here. If the table doesn't take it, it still has to pass the
    // length check below before the base class sees it.
    if (own && Parameters().Receive(*this, message))
    {
        return;
    }
    // The unused parameters between the own pan and the compressor value are refused when short, as a word.
    if (own && !RequireLength(message, 2))
    {
        return;
    }
    cChannelStripControl::EntrypointMessage(message);
}

// Does nothing when there is no pan, so the rotary and the display keep what they had. The bar is
// drawn only while the encoder function is pan.
void cMixStrip::ShowSendPan()
{
    UWORD pan = 0;
    if (!GetSendPan(&pan))
    {
        return;
    }
    InformPanRotaryValue(nullptr, pan);
    if (EncoderFunction() == 1)
    {
        ShowLowerDisplay(cChannelListener::LOWER_PAN, PanBar(pan, kPanHigh));
    }
}

// Brings one newly connected position up to date from the stored values, after the base class has
// connected it. A whole mix shows everything; a strip with only the mix's rotaries adds just gain
// and custom rotaries to what the base class shows.
void cMixStrip::Connect(cChannelListener* listener)
{
    cChannelStripControl::Connect(listener);
    if (!mWholeMix)
    {
        if (mMixRotaries)
        {
            listener->SetGainRotaryValue(mGainValue);
            ConnectCustomRotaries(listener);
            const UBYTE function = EncoderFunction();
            // Encoder function 1, the pan, is left out: the lower display then isn't a gain or
            // custom rotary bar.
            if (function == 0 || function == 2 || function == 3)
            {
                ShowGainOrCustomBar(listener);
            }
        }
        return;
    }
    UWORD pan = 0;
    const bool hasPan = GetSendPan(&pan);
    if (!ShowGainOrCustomBar(listener))
    {
        listener->SetLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    }
    listener->SetGainRotaryValue(mGainValue);
    // A strip without a pan sends 0 here, so a newly connected position doesn't keep a value from
    // the strip it showed before.
    listener->SetPanRotaryValue(hasPan ? pan : 0);
    ConnectCustomRotaries(listener);
    ShowSelectedMix(listener);
}

// The base class takes the new selection first, since all that follows reads it.
void cMixStrip::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    cChannelStripControl::SelectMixChannel(type, number, busIndex);
    if (!HasMixRotaries())
    {
        return;
    }
    // Custom rotaries in mode 5 show the send to the matrix now selected, with its bar when on display.
    if (SendsToMatrixOnRotary())
    {
        // The level is used only when send is true. Without a send the rotary values stay as they
        // are and just the lower display is blanked.
        UWORD level = 0;
        const bool send = RotarySendLevel(&level);
        for (UBYTE id = 0; id < 2; ++id)
        {
            if (CustomRotaryMode(id) != kCustomModeSelectedMixSend)
            {
                continue;
            }
            if (send)
            {
                InformCustomRotaryValue(id, nullptr, level);
            }
            if (CustomRotaryOnDisplay(id))
            {
                ShowLowerDisplay(send ? cChannelListener::LOWER_SEND_LEVEL : cChannelListener::LOWER_BLANK,
                                 send ? SendLevelBar(level) : 0);
            }
        }
    }
    if (mWholeMix)
    {
        ShowSelectedMix(nullptr);
    }
}

// A null listener means all positions. With a matrix selected the positions show the send to it,
// and with a DCA, the wedge or the IEM the strip's own level and its assignment. Other types
// change nothing.
void cMixStrip::ShowSelectedMix(cChannelListener* listener)
{
    const eChannelStripType type = mSelectedMixType;
    const UBYTE k = mSelectedBusIndex;
    sMixIndications shown;
    shown.mText = type;
    if (type == STRIP_MONO_MATRIX || type == STRIP_STEREO_MATRIX)
    {
        // The index is used on the send arrays below, so one out of range leaves the display and
        // the fader flag as they were.
        if (k >= kMatrixChannels)
        {
            return;
        }
        // When the sends are on the rotaries, the fader stays on the strip's own level. The flag
        // is kept because the send level row in Parameters() asks it before moving the fader.
        mFaderShowsOwnLevel = IsSendOnRotaries(type, mSelectedMixNumber);
        shown.mAssign = mMatrixSendsOn[k] != 0;
        shown.mFirstMode = shown.mSecondMode = BoolToUBYTE(mIsSelectedMix != 0);
        shown.mFader = mFaderShowsOwnLevel ? mLevel : mMatrixSendLevels[k];
        shown.mPre = mMatrixSendsPre[k] != 0;
        ShowMixIndications(listener, shown);
        return;
    }
    if (type == STRIP_DCA || type == STRIP_MONO_WEDGE || type == STRIP_STEREO_IEM)
    {
        mFaderShowsOwnLevel = true;
        shown.mAssign = type == STRIP_DCA ? GetDCAAssign(mSelectedMixNumber) != 0
                                          : (type == STRIP_MONO_WEDGE ? mWedgeAssign : mIEMAssign) != 0;
        shown.mFirstMode = 0;
        shown.mFader = mLevel;
        ShowMixIndications(listener, shown);
    }
}

// On a whole mix a fader move through this method only sets the send to the selected matrix. With
// no matrix selected it has no effect, as the result is dropped.
void cMixStrip::FaderMoved(UWORD gain, cChannelListener* listener)
{
    if (!mWholeMix)
    {
        cChannelStripControl::FaderMoved(gain, listener);
        return;
    }
    SetSelectedMatrixSendFromFader(gain);
}

// False means the move wasn't taken, because the strip has no mix rotaries or no matrix is
// selected, and the caller may use it otherwise. When taken, the custom rotaries are told too,
// since they show the same send.
bool cMixStrip::SetSelectedMatrixSendFromFader(UWORD gain)
{
    if (!HasMixRotaries() || !IsMatrixSelected())
    {
        return false;
    }
    SetMatrixSendLevel(gain, mSelectedBusIndex);
    if (SendsToMatrixOnRotary())
    {
        InformCustomRotariesInMode(kCustomModeSelectedMixSend, gain, true);
    }
    return true;
}

// A selected matrix goes before the selected source. SetRotarySendLevel chooses in the same order,
// so the rotary writes the send it shows; the two must be changed together.
bool cMixStrip::RotarySendLevel(UWORD* level) const
{
    if (IsMatrixSelected())
    {
        *level = SelectedMatrixSendLevel();
        return true;
    }
    return SelectedSourceSendLevel(level);
}

void cMixStrip::SetRotarySendLevel(UWORD level)
{
    if (IsMatrixSelected())
    {
        SetMatrixSendLevel(level, mSelectedBusIndex);
    }
    else
    {
        SetSelectedSourceSendLevel(level);
    }
}

// Only a stereo matrix has a send pan, so a mono one gives false and leaves *pan unwritten.
bool cMixStrip::SelectedMatrixSendPan(UWORD* pan) const
{
    if (!KeepsMatrixSends() || mSelectedMixType != STRIP_STEREO_MATRIX)
    {
        return false;
    }
    *pan = GetMatrixSendPan(mSelectedBusIndex);
    return true;
}

// False leaves the move to the caller. Otherwise the pan is published first, then shown on the
// lower display and as text.
bool cMixStrip::SetSelectedMatrixSendPan(UWORD pan, cChannelListener* listener)
{
    if (!KeepsMatrixSends() || mSelectedMixType != STRIP_STEREO_MATRIX)
    {
        return false;
    }
    SetMatrixSendPan(pan, mSelectedBusIndex);
    ShowPanMoved(listener, pan);
    return true;
}

// True means the press belonged to a matrix send, even if the missing permission kept it from
// changing anything; the caller then must not act on it as well.
bool cMixStrip::ToggleSelectedMatrixSend(bool pre)
{
    if (!KeepsMatrixSends() || !IsMatrixSelected())
    {
        return false;
    }
    if (Permitted(PERMISSION_CHANNEL_ROUTING))
    {
        if (pre)
        {
            ToggleMatrixSendPre();
        }
        else
        {
            ToggleMatrixSendOn();
        }
    }
    return true;
}

// The check comes before the array access: k must be below kMatrixChannels, and the value
// kMatrixChannels itself, which MatrixMixChannelOf returns for no matrix, is refused. The level
// and pan setters keep the same rule.
void cMixStrip::SetMatrixSendOn(UBYTE value, UBYTE k)
{
    if (k >= kMatrixChannels)
    {
        LOG_ERROR("Matrix %d out of range", k);
        return;
    }
    PublishFlag(mMatrixSendsOn[k], static_cast<UWORD>(kMatrixSendOn + k), value);
}

void cMixStrip::SetMatrixSendLevel(UWORD value, UBYTE k)
{
    if (k >= kMatrixChannels)
    {
        LOG_ERROR("Matrix %d out of range", k);
        return;
    }
    PublishWord(mMatrixSendLevels[k], static_cast<UWORD>(kMatrixSendLevel + k), value);
}

void cMixStrip::SetMatrixSendPan(UWORD value, UBYTE k)
{
    if (k >= kMatrixChannels)
    {
        LOG_ERROR("Matrix %d out of range", k);
        return;
    }
    PublishWord(mMatrixSendPans[k], static_cast<UWORD>(kMatrixSendPan + k), value);
}

// Works on the selected matrix. An index out of range is dropped here without the error that
// SetMatrixSendOn would log.
void cMixStrip::ToggleMatrixSendOn()
{
    const UBYTE k = mSelectedBusIndex;
    if (k >= kMatrixChannels)
    {
        return;
    }
    SetMatrixSendOn(BoolToUBYTE(mMatrixSendsOn[k] == 0), k);
    // Reads the stored value after the setter has run, so the positions show what the strip now
    // holds.
    InformMixAssign(mMatrixSendsOn[k]);
}

void cMixStrip::ToggleMatrixSendPre()
{
    const UBYTE k = mSelectedBusIndex;
    if (k >= kMatrixChannels)
    {
        return;
    }
    // There is no setter for pre, so this stores the flag, informs the parameter's links and
    // updates the positions itself, in that order.
    mMatrixSendsPre[k] = BoolToUBYTE(mMatrixSendsPre[k] == 0);
    InformOwnUBYTE(static_cast<UWORD>(kMatrixSendPre + k), mMatrixSendsPre[k]);
    InformPreState(mMatrixSendsPre[k]);
}

void cMixStrip::SetCompressorValue(UWORD value)
{
    PublishWord(mCompressorValue, kCompressorValue, value);
}

// Turns an index counted from the first matrix channel into a mix channel, using the same sum as
// LinkMatrixSends. If the other mixes take 16 channels, index 1 gives 17. A strip that isn't a
// whole mix, a missing manager or a sum past the end gives kMatrixChannels, which stands for none.
UBYTE cMixStrip::MatrixMixChannelOf(UBYTE index) const
{
    if (!mWholeMix || !mManager)
    {
        return kMatrixChannels;
    }
    const sMixerConfigurationSettings& mixer = mManager->GetMixerConfiguration();
    // Added up as int, so a large configuration can't wrap round in a UBYTE and come out as a
    // valid channel.
    const int k = mixer.mMonoGroups + 2 * mixer.mStereoGroups + mixer.mMonoAuxes + 2 * mixer.mStereoAuxes +
                  mixer.GetNumberOfMainMixChannels() + index;
    return k < kMatrixChannels ? static_cast<UBYTE>(k) : kMatrixChannels;
}

// The index counts from the first matrix, not from the first mix channel. Values that aren't
// matrix sends read as 0.
UWORD cMixStrip::GetSendAssignment(eMixAssignmentValue value, UBYTE index) const
{
    const UBYTE k = MatrixMixChannelOf(index);
    switch (value)
    {
    case MIX_VALUE_MATRIX_SEND_ON:
        return GetMatrixSendOn(k);
    case MIX_VALUE_MATRIX_SEND_LEVEL:
        return GetMatrixSendLevel(k);
    case MIX_VALUE_MATRIX_SEND_PAN:
        return GetMatrixSendPan(k);
    default:
        return 0;
    }
}

void cMixStrip::SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting)
{
    const UBYTE k = MatrixMixChannelOf(index);
    // An index with no matrix behind it is ignored here, before the setters can log it as an
    // error.
    if (k >= kMatrixChannels)
    {
        return;
    }
    switch (value)
    {
    case MIX_VALUE_MATRIX_SEND_ON:
        // Any setting other than 0 switches the send on; it is reduced to 0 or 1 before the cast,
        // so 256 doesn't turn into 0.
        SetMatrixSendOn(static_cast<UBYTE>(setting != 0), k);
        return;
    case MIX_VALUE_MATRIX_SEND_LEVEL:
        SetMatrixSendLevel(setting, k);
        return;
    case MIX_VALUE_MATRIX_SEND_PAN:
        SetMatrixSendPan(setting, k);
        return;
    default:
        return;
    }
}

void cMixStrip::SetOwnPan(UWORD value)
{
    PublishWord(mOwnPan, kOwnPan, value);
}

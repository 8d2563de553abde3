/*
 * Runs the strip of a matrix, which receives from the other mixes and sends to none. The
 * constructor links an on and a pre flag per source both ways with the mix mixer, and the
 * parameter table keeps them in two arrays. ToggleMixAssign and TogglePre switch all of these
 * flags together through SetAllSources, but just while this very matrix is selected. The fader
 * works only while it shows the strip's own level, which ShowOwnLevel arranges on connecting and
 * on a change of selection.
 */
#include "Common/Surface/StripMatrixChannel.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

// The flags lie over the mix strip's sends on and pre to matrices, the dropped run over its levels and pans.
static_assert(cStripMatrixChannel::kSourceOn.mMethod == cMixStrip::P_MATRIX_SEND_ON, "the sources on");
static_assert(cStripMatrixChannel::kSourcePre.mMethod == cMixStrip::P_MATRIX_SEND_PRE, "the sources pre");
// The dropped run has to end right before the own pan. If it were longer, the table would swallow
// messages for the own pan before the mix strip saw them.
static_assert(cStripMatrixChannel::kUnusedSends.mMethod == cMixStrip::P_MATRIX_SEND_LEVEL &&
                  cStripMatrixChannel::kUnusedSends.mMethod + cStripMatrixChannel::kUnusedSends.mCount ==
                      cMixStrip::P_OWN_PAN,
              "the sends up to the own pan");

// Stereo groups and auxes count as two sources each: 3 main channels, 4 mono groups, 6 mono auxes,
// 2 stereo groups and 1 stereo aux make 13 + 6 = 19.
UBYTE cStripMatrixChannel::SourceCount(const sMixerConfigurationSettings& mixer)
{
    return static_cast<UBYTE>(mixer.GetNumberOfMainMixChannels() + mixer.mMonoGroups + mixer.mMonoAuxes +
                              2 * (mixer.mStereoGroups + mixer.mStereoAuxes));
}

// Mono matrices follow the sources and stereo ones follow the mono, two channels each. With 19
// sources and 4 mono matrices, mono matrix 1 is channel 20 and stereo matrix 1 is 19 + 4 + 2 = 25.
UBYTE cStripMatrixChannel::MatrixMixChannel(const sMixerConfigurationSettings& mixer, eChannelStripType type,
                                            UBYTE number)
{
    if (type == STRIP_STEREO_MATRIX)
    {
        return static_cast<UBYTE>(mixer.mMonoGroups + mixer.mMonoAuxes + mixer.GetNumberOfMainMixChannels() +
                                  mixer.mMonoMatrices + 2 * (mixer.mStereoAuxes + mixer.mStereoGroups + number));
    }
    return static_cast<UBYTE>(SourceCount(mixer) + number);
}

cStripMatrixChannel::cStripMatrixChannel(eChannelStripType type, UBYTE number, cStripHost* manager,
                                         const std::string& unitPrefix, const sMixerConfigurationSettings& mixer)
    : cMixStrip(SurfaceStripName(type == STRIP_STEREO_MATRIX ? "Mix Channel Stereo Matrix" : "Mix Channel Mono Matrix",
                                 number + 1)
                    .c_str(),
                type, number, manager, unitPrefix, MatrixMixChannel(mixer, type, number))
{
    mStereo = type == STRIP_STEREO_MATRIX;
    // Must be set before the loop below, which links that many sources.
    mSourceCount = SourceCount(mixer);
    UpdateNumberText();
    LinkWholeMix();
    const std::string mixMixer = unitPrefix + ObjectName(OBJECT_MIX_MIXER);
    for (UBYTE i = 0; i < mSourceCount && i < kSources; ++i)
    {
        // The mixer's parameters go up by 20 from one source to the next, with the mix number
        // inside each step: source 3 into mix 5 is at kMixerMatrixOn + 65. On the strip the flags
        // lie side by side, here at kMatrixSendOn + 3.
        LinkBothWays(mixMixer, static_cast<UWORD>(kMixerMatrixOn + 20 * i + mMixNumber),
                     static_cast<UWORD>(kMatrixSendOn + i));
        LinkBothWays(mixMixer, static_cast<UWORD>(kMixerMatrixPre + 20 * i + mMixNumber),
                     static_cast<UWORD>(kMatrixSendPre + i));
    }
    const std::string names = unitPrefix + ObjectName(mStereo ? OBJECT_STEREO_MATRIX_NAME_COLOURS
                                                              : OBJECT_MONO_MATRIX_NAME_COLOURS);
    using sNames = sNameColourParameters;
    LinkNameAndColour(names, sNames::kName.Method(number), sNames::Colours(mStereo ? 10 : 20).Method(number));
}

// Leaving the registry makes the engine forget the links.
cStripMatrixChannel::~cStripMatrixChannel() = default;

const cParameterTable<cStripMatrixChannel>& cStripMatrixChannel::Parameters()
{
    using tRow = sParameterRow<cStripMatrixChannel>;
    static const tRow kRows[] = {
        tRow::Kept<&cStripMatrixChannel::mSourcesOn>(kSourceOn),
        tRow::Kept<&cStripMatrixChannel::mSourcesPre>(kSourcePre),
        // A matrix sends nowhere: whatever comes is dropped, however long.
        tRow::Bytes(kUnusedSends, 0, [](cStripMatrixChannel&, UWORD, const cKivNetMessage&) { return false; }),
    };
    static const cParameterTable<cStripMatrixChannel> kTable(kRows);
    return kTable;
}

void cStripMatrixChannel::EntrypointMessage(cKivNetMessage* message)
{
    // The table has to be asked before the mix strip, because its rows use the method numbers of
    // the mix strip's matrix sends. The other way round, a source flag would be taken for a send.
    if (Parameters().Receive(*this, message))
    {
        return;
    }
    cMixStrip::EntrypointMessage(message);
}

void cStripMatrixChannel::SetAllSources(bool* flags, UWORD method, bool value)
{
    for (UBYTE i = 0; i < mSourceCount && i < kSources; ++i)
    {
        // Only flags that change are told: setting on, off, on to on sends a single message, for
        // the second source.
        if (flags[i] != value)
        {
            flags[i] = value;
            InformOwnUBYTE(static_cast<UWORD>(method + i), BoolToUBYTE(value));
        }
    }
}

void cStripMatrixChannel::SetAllSourcesOn(bool value)
{
    SetAllSources(mSourcesOn, kMatrixSendOn, value);
}

void cStripMatrixChannel::SetAllSourcesPre(bool value)
{
    SetAllSources(mSourcesPre, kMatrixSendPre, value);
}

void cStripMatrixChannel::RefreshDisplay()
{
    RefreshDisplayName();
    ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
}

void cStripMatrixChannel::ShowOwnLevel(cChannelListener* listener)
{
    ShowOwnLevelOnly(listener, IsThisMatrixSelected() ? 1 : 2);
}

void cStripMatrixChannel::Connect(cChannelListener* listener)
{
    cMixStrip::Connect(listener);
    // Goes by the order of the enum, as does SelectMixChannel: types up to STRIP_FX_RETURN show
    // the own level, later ones up to STRIP_STEREO_IEM keep what the base showed.
    if (mSelectedMixType <= STRIP_FX_RETURN)
    {
        ShowOwnLevel(listener);
    }
    else if (mSelectedMixType > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
    }
    listener->SetName(GetDisplayName());
}

void cStripMatrixChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    cMixStrip::SelectMixChannel(type, number, busIndex);
    if (type <= STRIP_FX_RETURN)
    {
        ShowOwnLevel(nullptr);
    }
    else if (type > STRIP_STEREO_IEM)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
    }
}

// The turn is passed on to the listeners, but no pan is stored or set.
void cStripMatrixChannel::PanRotaryMoved(UWORD value, cChannelListener* listener)
{
    InformPanRotaryValue(listener, value);
}

void cStripMatrixChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    // While the fader shows something else, a move is dropped whole: no level, text or position
    // follows.
    if (!mFaderShowsOwnLevel)
    {
        return;
    }
    SetFaderLevel(gain);
    ShowLevelText(listener, gain);
    InformFaderLevel(listener, gain);
}

void cStripMatrixChannel::ToggleMixAssign(cChannelListener* listener)
{
    (void)listener;
    switch (mSelectedMixType)
    {
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        // When another matrix is selected the press does nothing; it does not fall through to the
        // DCA and monitor assignment.
        if (IsThisMatrixSelected() && Permitted(PERMISSION_CHANNEL_ROUTING))
        {
            // mAllOnToggle holds the value the next press will set, whatever the single sources
            // are at. It flips only after a permitted press, so a refused one does not upset the
            // alternation.
            SetAllSourcesOn(mAllOnToggle);
            mAllOnToggle = !mAllOnToggle;
        }
        return;
    default:
        ToggleDCAOrMonitorAssign();
        return;
    }
}

void cStripMatrixChannel::TogglePre()
{
    // Works as ToggleMixAssign does, with a toggle of its own, so on and pre alternate separately.
    // With any other selection nothing happens.
    if ((mSelectedMixType == STRIP_MONO_MATRIX || mSelectedMixType == STRIP_STEREO_MATRIX) &&
        IsThisMatrixSelected() && Permitted(PERMISSION_CHANNEL_ROUTING))
    {
        SetAllSourcesPre(mAllPreToggle);
        mAllPreToggle = !mAllPreToggle;
    }
}

// The aux and FX-send strip at its positions: what it shows for the selected mix, and the controls moved there.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/StripAuxChannel.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

// Maps the selected mix to the kind of source whose entry holds its send to this mix. Mono and
// stereo groups share SOURCE_GROUP, so a caller that must tell them apart also has to look at the
// mix type, as SourceValueArrived does. A true result means that Entry(*kind, mSelectedBusIndex)
// is not null, and ShowForSelectedMix dereferences it on that promise. On false *kind may already
// have been overwritten.
bool cStripAuxChannel::SelectedSource(eSourceKind* kind) const
{
    const UBYTE i = mSelectedBusIndex;
    switch (mSelectedMixType)
    {
    case STRIP_INPUT:
        *kind = SOURCE_INPUT;
        break;
    case STRIP_FX_RETURN:
        *kind = SOURCE_FX_RETURN;
        break;
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        *kind = SOURCE_GROUP;
        break;
    default:
        return false;
    }
    return Entry(*kind, i) != nullptr;
}

bool cStripAuxChannel::SendsOnRotariesForOwnMix() const
{
    const cSendOnRotariesManager* sends = mManager ? mManager->GetSendOnRotariesManager() : nullptr;
    return sends && sends->IsSendOnRotaries(mType, mNumber);
}

// A selected matrix is asked first, ahead of the mStereo test, which therefore does not apply to
// it. For a selected source there is a pan only when this mix is stereo.
bool cStripAuxChannel::GetSendPan(UWORD* pan) const
{
    eSourceKind kind = SOURCE_INPUT;
    if (SelectedMatrixSendPan(pan))
    {
        return true;
    }
    if (!mStereo || !SelectedSource(&kind))
    {
        return false;
    }
    *pan = Get(kind, SEND_PAN, mSelectedBusIndex);
    return true;
}

// An FX send answers false even with a source selected. Its fader still reaches that send level,
// because FaderMoved calls Set directly.
bool cStripAuxChannel::SelectedSourceSendLevel(UWORD* level) const
{
    eSourceKind kind = SOURCE_INPUT;
    if (mFXSend || !SelectedSource(&kind))
    {
        return false;
    }
    *level = Get(kind, SEND_LEVEL, mSelectedBusIndex);
    return true;
}

void cStripAuxChannel::SetSelectedSourceSendLevel(UWORD level)
{
    eSourceKind kind = SOURCE_INPUT;
    if (!mFXSend && SelectedSource(&kind))
    {
        Set(kind, SEND_LEVEL, mSelectedBusIndex, level, false);
    }
}

// Tries three cases in order: a selected source, a selection that ShowMixStripSelection handles,
// and the own level as the fallback. FaderMoved later reads mFaderShowsOwnLevel to decide what a
// move sets, so the flag and the level shown have to change together. A type from STRIP_MIDI_STRIP
// up returns before the flag or the display is touched.
void cStripAuxChannel::ShowForSelectedMix(cChannelListener* only, bool ownLevelWithSendsOnRotaries)
{
    const eChannelStripType t = mSelectedMixType;
    if (t >= STRIP_MIDI_STRIP)
    {
        LOG_ERROR("Unknown mCurrentMixChannelType");
        return;
    }
    eSourceKind kind = SOURCE_INPUT;
    if (SelectedSource(&kind))
    {
        const sSend& send = *Entry(kind, mSelectedBusIndex);
        // Connect passes true and SelectMixChannel false: with sends on rotaries for this mix,
        // connecting shows the own level, while selecting a source shows its send level. The flag
        // belongs to the strip, not to one position, even when a single listener is being filled.
        mFaderShowsOwnLevel = ownLevelWithSendsOnRotaries && SendsOnRotariesForOwnMix();
        ShowSelection(only, t, send.mValue[SEND_ON] != 0, mFaderShowsOwnLevel ? mLevel : send.mValue[SEND_LEVEL],
                      send.mValue[SEND_PRE] != 0, 0, 0);
        return;
    }
    const bool matrix = t == STRIP_MONO_MATRIX || t == STRIP_STEREO_MATRIX;
    // The matrix test comes first so that ShowMixStripSelection is not even called for a matrix on
    // an FX send; that case goes on to the own level.
    if (!(matrix && mFXSend) && ShowMixStripSelection(only))
    {
        return;
    }
    // No source of this mix selected (its own mix, another mix, a main, nothing; a matrix on an FX send): the
    // fader shows the own level and the indicators are off; the mix switch and pre/post act on every source
    // while the own mix is selected.
    mFaderShowsOwnLevel = true;
    const UBYTE modes = OwnMixSelected() ? 1 : 2;
    ShowSelection(only, STRIP_NONE, false, mLevel, false, modes, modes);
}

void cStripAuxChannel::Connect(cChannelListener* listener)
{
    cMixStrip::Connect(listener);
    ShowForSelectedMix(listener, true);
    ShowSendPanAndName(listener);
}

void cStripAuxChannel::SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    // The base gets the new selection first, since the two calls below work from the selected type
    // and bus index.
    cMixStrip::SelectMixChannel(type, number, busIndex);
    ShowSendPanOfSelection();
    ShowForSelectedMix(nullptr, false);
}

void cStripAuxChannel::RefreshLowerDisplay()
{
    if (!RefreshPanLowerDisplay())
    {
        cMixStrip::RefreshLowerDisplay();
    }
}

void cStripAuxChannel::SourceValueArrived(eSourceKind kind, eSendField field, UBYTE index, UWORD value)
{
    // The value is kept even when it is not shown, so that a later selection finds it in the
    // entry. Entry is dereferenced without a test: kind and index must name an existing source.
    Entry(kind, index)->mValue[field] = value;
    eSourceKind selected = SOURCE_INPUT;
    if (!SelectedSource(&selected) || selected != kind || index != mSelectedBusIndex)
    {
        return;
    }
    // A group entry is shown while the group of that mix channel is the selected mix.
    if (kind == SOURCE_GROUP && GetMixTypeOfMixChannel(index) != mSelectedMixType)
    {
        return;
    }
    switch (field)
    {
    case SEND_ON:
        InformMixAssign(static_cast<UBYTE>(value));
        break;
    case SEND_PRE:
        ForEachPosition(nullptr, [value](cChannelListener* listener) { listener->SetPreIndicator(value != 0); });
        break;
    case SEND_LEVEL:
        // With sends on rotaries for this mix the fader keeps what it shows. Otherwise an arriving
        // level turns the fader over to the send, and the next FaderMoved sets that send instead
        // of the own level.
        if (!SendsOnRotariesForOwnMix())
        {
            mFaderShowsOwnLevel = false;
            InformFaderLevel(nullptr, value);
        }
        if (!mFXSend)
        {
            InformCustomRotariesInMode(kCustomModeSelectedMixSend, value, true);
        }
        break;
    case SEND_PAN:
        if (mStereo)
        {
            ShowPanValue(nullptr, value);
        }
        break;
    }
}

void cStripAuxChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    eSourceKind kind = SOURCE_INPUT;
    if (mFaderShowsOwnLevel)
    {
        SetFaderLevel(gain);
    }
    else if (SelectedSource(&kind))
    {
        Set(kind, SEND_LEVEL, mSelectedBusIndex, gain, false);
        if (!mFXSend)
        {
            InformCustomRotariesInMode(kCustomModeSelectedMixSend, gain, true);
        }
    }
    else
    {
        SetSelectedMatrixSendFromFader(gain);
    }
    InformFaderLevel(listener, gain);
    ShowLevelText(listener, gain);
}

void cStripAuxChannel::PanRotaryMoved(UWORD value, cChannelListener* listener)
{
    // Runs before it is known whether a pan applies, so the value is passed on even when the move
    // sets nothing, as for a source on a mono mix.
    InformPanRotaryValue(listener, value);
    eSourceKind kind = SOURCE_INPUT;
    if (SetSelectedMatrixSendPan(value, listener) || !mStereo || !SelectedSource(&kind))
    {
        return;
    }
    Set(kind, SEND_PAN, mSelectedBusIndex, value, false);
    ShowPanMoved(listener, value);
}

void cStripAuxChannel::ToggleMixAssign(cChannelListener* listener)
{
    (void)listener;
    // The order decides who gets the press: AssignPressHandled, then a selected matrix, then a
    // source, the own mix, and last a wedge or IEM.
    if (AssignPressHandled() || ToggleSelectedMatrixSend(false))
    {
        return;
    }
    const eChannelStripType t = mSelectedMixType;
    eSourceKind kind = SOURCE_INPUT;
    if (SelectedSource(&kind))
    {
        Set(kind, SEND_ON, mSelectedBusIndex, BoolToUBYTE(Get(kind, SEND_ON, mSelectedBusIndex) == 0), true);
        // Reads the entry back after Set, so the indicator shows what is stored rather than what
        // was asked for.
        InformMixAssign(static_cast<UBYTE>(Get(kind, SEND_ON, mSelectedBusIndex)));
    }
    else if (OwnMixSelected())
    {
        // The first press turns every send off, the next every send on.
        SetAllSourcesOn(mAllOnValue);
        // The value alternates with the presses and does not look at the sends: switching single
        // sends in between does not change what the next press does.
        mAllOnValue = BoolToUBYTE(mAllOnValue == 0);
    }
    else if (t == STRIP_MONO_WEDGE)
    {
        ToggleWedgeAssign();
    }
    else if (t == STRIP_STEREO_IEM)
    {
        ToggleIEMAssign();
    }
}

void cStripAuxChannel::TogglePre()
{
    // Permission is tested first, so without it ToggleSelectedMatrixSend is not called either.
    if (!SurfaceUserHasPermission(PERMISSION_CHANNEL_ROUTING) || ToggleSelectedMatrixSend(true))
    {
        return;
    }
    eSourceKind kind = SOURCE_INPUT;
    if (SelectedSource(&kind))
    {
        Set(kind, SEND_PRE, mSelectedBusIndex, BoolToUBYTE(Get(kind, SEND_PRE, mSelectedBusIndex) == 0), true);
        const bool pre = Get(kind, SEND_PRE, mSelectedBusIndex) != 0;
        ForEachPosition(nullptr, [pre](cChannelListener* listener) { listener->SetPreIndicator(pre); });
    }
    else if (OwnMixSelected())
    {
        // The first press makes every send pre-fader, the next post-fader.
        SetAllSourcesPre(mAllPreValue);
        mAllPreValue = BoolToUBYTE(mAllPreValue == 0);
    }
}

// The whole mix's custom rotaries (mode 4 the compressor value, mode 5 the send to the selected matrix), the
// lower line by encoder function, and the faders' choice when the sends to a matrix go onto the rotaries.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/MixStrip.h"
#include "Common/Surface/StripValueTexts.h"
#include "Common/Surface/SurfacePermissions.h"

// Brings the positions in line with a rotary's new mode: the range goes out before the value, and
// the lower display is touched only if this rotary is the one on display.
void cMixStrip::CustomRotaryModeChanged(UBYTE id)
{
    if (!HasMixRotaries())
    {
        return;
    }
    const UBYTE mode = CustomRotaryMode(id);
    const bool shown = CustomRotaryOnDisplay(id);
    if (mode == kCustomModeCompressor && !IsFXSendStrip())
    {
        InformCustomRotaryRange(id, kCompressorValueLow, kCompressorValueHigh, false);
        InformCustomRotaryValue(id, nullptr, mCompressorValue);
        if (shown)
        {
            ShowLowerDisplay(cChannelListener::LOWER_CUSTOM_VALUE, CompressorBar(mCompressorValue));
        }
        return;
    }
    if (mode == kCustomModeSelectedMixSend && SendsToMatrixOnRotary())
    {
        InformCustomRotaryRange(id, kSendLevelLow, kSendLevelHigh, true);
        UWORD level = 0;
        // Without a send to turn, the positions get the range but no value, and the lower display
        // stays as it was.
        if (RotarySendLevel(&level))
        {
            InformCustomRotaryValue(id, nullptr, level);
            if (shown)
            {
                ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL, SendLevelBar(level));
            }
        }
        return;
    }
    // Reached by the modes not handled above, and also by modes 4 and 5 on strips that exclude
    // them, such as an FX send in mode 4.
    if (shown)
    {
        ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    }
}

void cMixStrip::CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener)
{
    if (!HasMixRotaries())
    {
        return;
    }
    // The moving position is passed along as the exception, since its rotary already stands at
    // this value.
    InformCustomRotaryValue(id, listener, value);
    CustomRotaryValueChanged(id, listener, value);
}

void cMixStrip::CustomRotaryValueChanged(UBYTE id, cChannelListener* listener, UWORD value)
{
    const UBYTE mode = CustomRotaryMode(id);
    if (mode == kCustomModeCompressor && !IsFXSendStrip())
    {
        SetCompressorValue(value);
        ShowLowerDisplay(cChannelListener::LOWER_CUSTOM_VALUE, CompressorBar(value));
        ShowLevelText(listener, value);
        InformOtherCustomRotary(id, mode, value);
        return;
    }
    UWORD current = 0;
    // RotarySendLevel serves here as a test that a send exists; the level it returns is not used.
    // Without a send the movement changes nothing.
    if (mode == kCustomModeSelectedMixSend && SendsToMatrixOnRotary() && RotarySendLevel(&current))
    {
        SetRotarySendLevel(value);
        ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL, SendLevelBar(value));
        ShowLevelText(listener, value);
        InformOtherCustomRotary(id, mode, value);
        // Faders that show the send follow the rotary; those that show the strip's own level must
        // stay put.
        if (!mFaderShowsOwnLevel)
        {
            InformFaderLevel(nullptr, value);
        }
    }
}

// Calls the listener directly, so it must not be null, unlike in the drawing methods below. It
// draws no bar; only ranges and values are set.
void cMixStrip::ConnectCustomRotaries(cChannelListener* listener)
{
    for (UBYTE id = 0; id < 2; ++id)
    {
        const UBYTE mode = CustomRotaryMode(id);
        if (mode == kCustomModeCompressor && !IsFXSendStrip())
        {
            listener->SetCustomRotaryRange(id, kCompressorValueLow, kCompressorValueHigh, false);
            listener->SetCustomRotaryValue(id, mCompressorValue);
        }
        else if (mode == kCustomModeSelectedMixSend && SendsToMatrixOnRotary())
        {
            listener->SetCustomRotaryRange(id, kSendLevelLow, kSendLevelHigh, true);
            UWORD level = 0;
            if (RotarySendLevel(&level))
            {
                listener->SetCustomRotaryValue(id, level);
            }
        }
    }
}

void cMixStrip::RefreshLowerDisplay()
{
    if (!mWholeMix)
    {
        // The strips with the mix's rotaries draw the gain bar and the custom rotaries' bars here.
        const UBYTE function = EncoderFunction();
        // Functions 2 and 3 stand for custom rotaries 0 and 1. Function 1, the pan, is left out,
        // so nothing is drawn for it here.
        if (mMixRotaries && (function == 0 || function == 2 || function == 3))
        {
            ShowGainOrCustomBar(nullptr);
        }
        return;
    }
    // On a whole-mix FX send only the gain function has a bar; any other function blanks the line.
    if (IsFXSendStrip() && EncoderFunction() != 0)
    {
        ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
        return;
    }
    ShowGainOrCustomBar(nullptr);
}

bool cMixStrip::ShowGainOrCustomBar(cChannelListener* listener)
{
    // Draws on the given position, or on every position when the listener is null.
    const auto show = [this, listener](UBYTE type, UBYTE bar) {
        ForOneOrEveryPosition(listener, [type, bar](cChannelListener* position) {
            position->SetLowerDisplay(type, bar);
        });
    };
    const UBYTE function = EncoderFunction();
    if (function == 0)
    {
        ShowGainBar(listener);
        return true;
    }
    if (function == 1)
    {
        UWORD pan = 0;
        if (GetSendPan(&pan))
        {
            show(cChannelListener::LOWER_PAN, PanBar(pan, kPanBarHigh));
        }
        else
        {
            show(cChannelListener::LOWER_BLANK, 0);
        }
        return true;
    }
    // Function 2 gives rotary 0 and function 3 gives rotary 1. From 4 upwards the mode is taken as
    // 0, which matches neither branch below and ends in a blank line.
    const UBYTE mode = function < 4 ? CustomRotaryMode(static_cast<UBYTE>(function - 2)) : 0;
    if (mode == kCustomModeCompressor && !IsFXSendStrip())
    {
        show(cChannelListener::LOWER_CUSTOM_VALUE, CompressorBar(mCompressorValue));
        return true;
    }
    if (mode == kCustomModeSelectedMixSend && SendsToMatrixOnRotary())
    {
        UWORD level = 0;
        if (!RotarySendLevel(&level))
        {
            // Leaves the line as it is, where the other cases without a bar blank it.
            return false;
        }
        show(cChannelListener::LOWER_SEND_LEVEL, SendLevelBar(level));
        return true;
    }
    show(cChannelListener::LOWER_BLANK, 0);
    return true;
}

void cMixStrip::ShowGainBar(cChannelListener* listener)
{
    // Starts from the attenuator's bar; the branches below replace it when there is a pre-amp or
    // nothing to turn.
    UBYTE type = cChannelListener::LOWER_TRIM;
    UBYTE bar = StripValueTexts::BarValue(mGainValue, kTrimLow, kTrimHigh, false);
    if (!mHasPreamp && mNoGainControl)
    {
        // No source: nothing to turn.
        type = cChannelListener::LOWER_BLANK;
        bar = 0;
    }
    else if (mHasPreamp)
    {
        // Group strips need a different permission from the other mixes. It is asked for at each
        // drawing, so a changed permission shows the next time the bar is drawn.
        const bool group = mType == STRIP_MONO_GROUP || mType == STRIP_STEREO_GROUP;
        if (Permitted(group ? PERMISSION_PREAMP : PERMISSION_EXTERNAL_INPUT))
        {
            type = cChannelListener::LOWER_PREAMP_GAIN;
            bar = StripValueTexts::BarValue(mGainValue, kPreampGainLow, kPreampGainHigh, false);
        }
        else
        {
            type = cChannelListener::LOWER_BLANK;
            bar = 0;
        }
    }
    ForOneOrEveryPosition(listener, [type, bar](cChannelListener* position) { position->SetLowerDisplay(type, bar); });
}

void cMixStrip::SendOnRotariesChanged(eChannelStripType type, UBYTE number)
{
    if (type == STRIP_MONO_MATRIX || type == STRIP_STEREO_MATRIX)
    {
        SendOnRotariesMatrixChanged(type, number);
    }
}

void cMixStrip::SendOnRotariesMatrixChanged(eChannelStripType type, UBYTE number)
{
    // Acts only if the strip keeps sends to the matrices or is a whole mix, and the matrix named
    // is the one selected. A change for another matrix leaves the faders alone.
    if ((!mWholeMix && !KeepsMatrixSends()) || type != mSelectedMixType || number != mSelectedMixNumber ||
        !IsMatrixSelected())
    {
        return;
    }
    // The flag is stored because CustomRotaryValueChanged reads it later to decide whether the
    // faders follow a turned send. With the sends on the rotaries the faders get mLevel, otherwise
    // the send level to the selected matrix.
    mFaderShowsOwnLevel = IsSendOnRotaries(type, number);
    InformFaderLevel(nullptr, mFaderShowsOwnLevel ? mLevel : SelectedMatrixSendLevel());
}

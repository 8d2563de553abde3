// A channel's meter taps, by strip type.
#include "Oru-Core/UIModel/Channels/Channel.h"

#include "KivNet/Core/LogRoutines.h"

// The common way out for a strip type without the asked meter: it logs the meter's name and
// returns a default point, so a getter has a result to return in every case.
sMeterPoint cChannel::NoMeter(const char* what) const
{
    LOG_ERROR("No %s Meter for ChannelStripType: %d", what, static_cast<int>(mStripType));
    return sMeterPoint();
}

// A meter of inputs (type for inputs, 0 when they have none) and of mixes (likewise).
sMeterPoint cChannel::InputOrMixMeter(const char* what, int inputType, int mixType) const
{
    // Zero stands for no meter, so a real type passed here must not be 0. For example
    // GetPostDelayMeterPoint passes 5 and 0: input index 7 gives type 5, number 7, while a mix
    // fails both tests and ends in NoMeter.
    if (inputType != 0 && mStripType == STRIP_INPUT)
    {
        return MakeMeterPoint(inputType, mIndex);
    }
    if (mixType != 0 && IsMixStrip(mStripType))
    {
        return MakeMeterPoint(mixType, mIndex);
    }
    return NoMeter(what);
}

sMeterPoint cChannel::GetPostDigitalAttenMeterPoint() const
{
    return InputOrMixMeter("PostDigitalAtten", 1, 12);
}

sMeterPoint cChannel::GetPostPEQMeterPoint() const
{
    // Handled before the helper, which knows only inputs and mixes and would log an FX return as
    // having no meter.
    if (mStripType == STRIP_FX_RETURN)
    {
        return GetFXReturnPreFadePostEQMeterPoint();
    }
    return InputOrMixMeter("PostPEQ", 2, 14);
}

sMeterPoint cChannel::GetPostCompMeterPoint() const
{
    return InputOrMixMeter("PostComp", 3, 16);
}

sMeterPoint cChannel::GetPostDelayMeterPoint() const
{
    return InputOrMixMeter("PostDelay", 5, 0);
}

sMeterPoint cChannel::GetPostGateSCMeterPoint() const
{
    return InputOrMixMeter("PostGateSC", 6, 0);
}

sMeterPoint cChannel::GetPostCompSCMeterPoint() const
{
    return InputOrMixMeter("PostCompSC", 7, 20);
}

sMeterPoint cChannel::GetGateGRMeterPoint() const
{
    return InputOrMixMeter("GateGR", 9, 0);
}

sMeterPoint cChannel::GetCompGRMeterPoint() const
{
    return InputOrMixMeter("CompGR", 10, 22);
}

sMeterPoint cChannel::GetPostMixMatrixMeterPoint() const
{
    // The 0 for inputs makes this a meter of mixes only; an input strip is logged.
    return InputOrMixMeter("PostMixMatrix", 0, 13);
}

sMeterPoint cChannel::GetPostGEQMeterPoint() const
{
    return InputOrMixMeter("PostGEQ", 0, 15);
}

sMeterPoint cChannel::GetMixPostFaderMuteMeterPoint() const
{
    return InputOrMixMeter("MixPostFaderMute", 0, 18);
}

sMeterPoint cChannel::GetMixPostInsertMeterPoint() const
{
    return InputOrMixMeter("MixPostInsert", 0, 19);
}

sMeterPoint cChannel::GetFXSendMeterPoint() const
{
    if (mStripType == STRIP_MONO_FX_SEND)
    {
        // Two neighbouring channels share one meter number: indexes 6 and 7 both give 3.
        return MakeMeterPoint(33, mIndex / 2);
    }
    if (mStripType == STRIP_STEREO_FX_SEND)
    {
        // The side selects the meter type and the halved index the number, so with index 7 as the
        // secondary side the point is type 32, number 3.
        return MakeMeterPoint(mPrimary ? 31 : 32, mIndex / 2);
    }
    return NoMeter("FXSend");
}

sMeterPoint cChannel::GetFXReturnPreFadePreEQMeterPoint() const
{
    if (mStripType == STRIP_FX_RETURN)
    {
        return MakeMeterPoint(mPrimary ? 34 : 35, mIndex / 2);
    }
    return NoMeter("FXReturnPreFadePreEQ");
}

sMeterPoint cChannel::GetFXReturnPreFadePostEQMeterPoint() const
{
    if (mStripType == STRIP_FX_RETURN)
    {
        // The same split into side and number as for the stereo FX send, with types 38 and 39.
        return MakeMeterPoint(mPrimary ? 38 : 39, mIndex / 2);
    }
    return NoMeter("FXReturnPreFadePostEQ");
}

sMeterPoint cChannel::GetPAFLMeterPoint() const
{
    if (mStripType == STRIP_MONO_WEDGE)
    {
        // The number is fixed at 0 for both monitor types; only the type tells mono, left and
        // right apart.
        return MakeMeterPoint(26, 0);
    }
    if (mStripType == STRIP_STEREO_IEM)
    {
        return MakeMeterPoint(mPrimary ? 24 : 25, 0);
    }
    return NoMeter("PAFL");
}

sMeterPoint cChannel::GetMainMeterPoint() const
{
    if (mStripType == STRIP_INPUT)
    {
        return GetPostDelayMeterPoint();
    }
    // Tested before the switch because one call covers all the mix types; a mix type reaching the
    // switch would fall to the default and be logged.
    if (IsMixStrip(mStripType))
    {
        return GetMixPostFaderMuteMeterPoint();
    }
    switch (mStripType)
    {
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        return GetFXSendMeterPoint();
    case STRIP_FX_RETURN:
        return GetFXReturnPreFadePostEQMeterPoint();
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return GetPAFLMeterPoint();
    // Strips such as DCAs and MIDI strips have no main meter and end here.
    default:
        return NoMeter("Main");
    }
}

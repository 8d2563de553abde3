// The whole mix's source as the surface's mirror of the patch bay sees it: the pre-amp or the digital
// attenuator that the gain rotary turns.
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/MixStrip.h"
#include "Common/Surface/PatchSourceMirror.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

namespace
{
// Source types of the patch bay, as far as the gain rotary cares.
constexpr UBYTE kLocalAnalogueInput = 0;
constexpr UBYTE kStageBoxInput = 1;
// Also the starting value in CreatePreAmpAssignments, so a strip without a mapper is treated like
// a mix with no source.
constexpr UBYTE kNoSource = 16;
constexpr UBYTE kLocalPreAmps = 4;
constexpr UBYTE kStageBoxPreAmps = 48;
// Sockets of the local inputs' pre-amp safes follow the stage box's.
constexpr UBYTE kLocalSocketBase = 48;

// These types go to the digital attenuator without an error. Types that no test recognises end up
// there too, but are logged first.
bool IsSourceWithoutPreamp(UBYTE type)
{
    return type == 2 || (type >= 8 && type <= 15) || type == 24;
}
} // namespace

// Links the gain to whatever source the mirror holds at the time of the call. To undo links, it
// must therefore run with unlink while the mirror still holds the old source.
void cMixStrip::CreatePreAmpAssignments(bool unlink)
{
    if (!HasMixRotaries() || !mManager)
    {
        return;
    }
    UBYTE type = kNoSource;
    UBYTE number = 0;
    if (const IcPatchSourceMirror* mapper = Mapper())
    {
        mapper->GetSource(2, mMixNumber, type, number);
    }
    // Cleared before the source is examined, so that nothing from the previous source survives the
    // early return below.
    mNoGainControl = false;
    mHasPreamp = false;
    std::string input;
    std::string rightInput;
    if (type == kLocalAnalogueInput && number < kLocalPreAmps)
    {
        input = ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, number);
        rightInput = ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, number + 1);
        mHasPreamp = true;
        // Local input 2 uses safe socket 50, after the stage box's 0 to 47.
        LinkPreampSafe(static_cast<UBYTE>(kLocalSocketBase + number), unlink);
    }
    else if (type == kStageBoxInput && number < kStageBoxPreAmps)
    {
        input = mUnitPrefix + ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, number);
        rightInput = mUnitPrefix + ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, number + 1);
        mHasPreamp = true;
        LinkPreampSafe(number, unlink);
    }
    else if (type == kNoSource)
    {
        // With no source there is nothing to link, so neither a gain link nor a rotary range is
        // set.
        mNoGainControl = true;
        return;
    }
    else if (type != kLocalAnalogueInput && type != kStageBoxInput && !IsSourceWithoutPreamp(type))
    {
        LOG_ERROR("Invalid source type AudioSource.mSourceType = %d", type);
    }
    // A local or stage box input beyond the pre-amp count, such as local input 4, has matched no
    // branch above and takes the attenuator path without a log entry.
    if (mHasPreamp)
    {
        AddParameterLink(input.c_str(), sPreAmpParameters::kGain, GetName(), kGainValue, true, unlink, true);
        if (mStereo)
        {
            // The strip's own gain value is the origin of this second link, so one turn of the
            // rotary sets the pre-amps of both sides.
            AddParameterLink(GetName(), kGainValue, rightInput.c_str(), sPreAmpParameters::kGain, true, unlink, false);
        }
    }
    else
    {
        const sMixerConfigurationSettings& mixer = mManager->GetMixerConfiguration();
        const std::string attenuator =
            MixObjectName(OBJECT_MIX_DIGITAL_ATTENUATOR, mixer.GetMixChannelTypeName(mMixNumber),
                          mixer.GetMixIndexOfMixChannel(mMixNumber), mStereo ? "Left" : "");
        if (mWholeMix)
        {
            AddParameterLink((mUnitPrefix + attenuator).c_str(), sDigitalAttenuatorParameters::kGain, GetName(),
                             kGainValue, true, unlink, true);
        }
        else
        {
            // The engine may not have made the attenuator of a mix its configuration does not hold yet.
            LinkBothWaysUnlessMissing(mUnitPrefix + attenuator, sDigitalAttenuatorParameters::kGain, kGainValue,
                                      unlink);
        }
    }
    // The range depends on the mHasPreamp just found. An unlink skips it, as the links that follow
    // set it for the new source.
    if (!unlink)
    {
        ForEachPosition(nullptr, [this](cChannelListener* listener) {
            listener->SetGainRotaryRange(mHasPreamp ? kPreampGainLow : kTrimLow,
                                         mHasPreamp ? kPreampGainHigh : kTrimHigh);
        });
    }
}

// Called twice around a patch change: with before true it unlinks by the old source, then with
// before false it links by the new one. Changes to other mix channels are ignored.
void cMixStrip::SourceChanging(UBYTE number, bool before)
{
    if (!HasMixRotaries() || number != mMixNumber)
    {
        return;
    }
    CreatePreAmpAssignments(before);
    // The gain bar is redrawn only once the new source is linked, and only while encoder function
    // 0 has it on display.
    if (!before && EncoderFunction() == 0)
    {
        ShowGainBar(nullptr);
    }
}

void cMixStrip::GainRotaryMoved(UWORD value, cChannelListener* listener)
{
    if (!HasMixRotaries())
    {
        return;
    }
    // The permission is needed only for a real pre-amp, and which one depends on whether the strip
    // is a group. A digital attenuator can be turned without either. A refused move returns before
    // anything is shown or set.
    const bool group = mType == STRIP_MONO_GROUP || mType == STRIP_STEREO_GROUP;
    if (mHasPreamp && !Permitted(group ? PERMISSION_PREAMP : PERMISSION_EXTERNAL_INPUT))
    {
        return;
    }
    InformGainRotaryValue(listener, value);
    SetGainValue(value);
    ShowGainBar(nullptr);
}

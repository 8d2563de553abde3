// The whole mix's source as the surface's mirror of the patch bay sees it: the pre-amp or the digital
// attenuator that the gain rotary turns, and the patch label of the output the mix feeds.
#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/MixStrip.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Source types of the patch bay, as far as the gain rotary cares.
constexpr UBYTE kLocalAnalogueInput = 0;
constexpr UBYTE kStageBoxInput = 1;
constexpr UBYTE kNoSource = 16;
constexpr UBYTE kLocalPreAmps = 4;
constexpr UBYTE kStageBoxPreAmps = 48;
// Sockets of the local inputs' pre-amp safes follow the stage box's.
constexpr UBYTE kLocalSocketBase = 48;

// The source types the output tables name a mix by (its number counts the channels of its type).
bool SourceTypeOfMix(eChannelStripType type, UBYTE& source)
{
    static constexpr UBYTE kMixSources[] = {8, 9, 10, 11, 0, 0, 12, 12, 13, 14};
    if (type < STRIP_MONO_GROUP || type > STRIP_STEREO_MATRIX || type == STRIP_MONO_FX_SEND ||
        type == STRIP_STEREO_FX_SEND)
    {
        return false;
    }
    source = kMixSources[type - STRIP_MONO_GROUP];
    return true;
}

bool IsSourceWithoutPreamp(UBYTE type)
{
    return type == 2 || (type >= 8 && type <= 15) || type == 24;
}
} // namespace

const cTR4400ChannelMapperDiscovery* cMixStrip::Mapper() const
{
    const cSurfaceChannels* factory = mManager ? mManager->GetStripFactory() : nullptr;
    return factory ? factory->GetChannelMapperDiscovery() : nullptr;
}

void cMixStrip::CreatePreAmpAssignments(bool unlink)
{
    if (!mWholeMix || !mManager)
    {
        return;
    }
    UBYTE type = kNoSource;
    UBYTE number = 0;
    if (const cTR4400ChannelMapperDiscovery* mapper = Mapper())
    {
        mapper->GetSource(2, mMixNumber, type, number);
    }
    mNoGainControl = false;
    mHasPreamp = false;
    std::string input;
    std::string rightInput;
    if (type == kLocalAnalogueInput && number < kLocalPreAmps)
    {
        input = ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, number);
        rightInput = ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, number + 1);
        mHasPreamp = true;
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
        mNoGainControl = true;
        return;
    }
    else if (type != kLocalAnalogueInput && type != kStageBoxInput && !IsSourceWithoutPreamp(type))
    {
        LOG_ERROR("Invalid source type AudioSource.mSourceType = %d", type);
    }
    if (mHasPreamp)
    {
        AddParameterLink(input.c_str(), 0x1001, GetName(), kGainValue, true, unlink, true);
        if (mStereo)
        {
            AddParameterLink(GetName(), kGainValue, rightInput.c_str(), 0x1001, true, unlink, false);
        }
    }
    else
    {
        const sMixerConfigurationSettings& mixer = mManager->GetMixerConfiguration();
        const std::string attenuator =
            MixObjectName(OBJECT_MIX_DIGITAL_ATTENUATOR, mixer.GetMixChannelTypeName(mMixNumber),
                          mixer.GetMixIndexOfMixChannel(mMixNumber), mStereo ? "Left" : "");
        AddParameterLink((mUnitPrefix + attenuator).c_str(), 0x1000, GetName(), kGainValue, true, unlink, true);
    }
    if (!unlink)
    {
        ForEachPosition(nullptr, [this](cChannelListener* listener) {
            listener->SetGainRotaryRange(mHasPreamp ? kPreampGainLow : kTrimLow,
                                         mHasPreamp ? kPreampGainHigh : kTrimHigh);
        });
    }
}

void cMixStrip::UpdatePatchLabel()
{
    // A label such as "S-3": an output letter and its number.
    const auto SetLabel = [this](char letter, int number) {
        char text[16];
        std::snprintf(text, sizeof text, "%c-%d", letter, number);
        const size_t length = std::min(std::strlen(text), sizeof mPatchLabel - 1);
        std::memcpy(mPatchLabel, text, length);
        mPatchLabel[length] = 0;
    };
    std::snprintf(mPatchLabel, sizeof mPatchLabel, "NotAs");
    const cTR4400ChannelMapperDiscovery* mapper = Mapper();
    UBYTE own = 0;
    if (!mapper || !SourceTypeOfMix(mType, own))
    {
        return;
    }
    // The mix's own number among the mixes of its type (a stereo one counts two).
    const UBYTE mine = static_cast<UBYTE>(mStereo ? 2 * mNumber : mNumber);
    const int link = mapper->FindOutput(PATCH_EVENT_RIVLO_OUTPUTS, own, mine);
    if (link >= 0)
    {
        if (link < 12)
        {
            SetLabel('S', link + 1);
        }
        else if (link < 20)
        {
            SetLabel('E', link - 11);
        }
        else if (link < 60)
        {
            SetLabel('M', link - 19);
        }
        else
        {
            SetLabel('e', link - 59);
        }
    }
    else
    {
        // The first local output fed by the mix; outputs 11 to 22 carry no label.
        const int local = mapper->FindOutput(PATCH_EVENT_LOCAL_OUTPUTS, own, mine);
        if (local >= 22)
        {
            std::snprintf(mPatchLabel, sizeof mPatchLabel, "USB");
            return;
        }
        if (local < 0 || local >= 10)
        {
            return;
        }
        SetLabel('S', local + 21);
    }
    if (mStereo && std::strlen(mPatchLabel) + 1 < sizeof mPatchLabel)
    {
        std::strcat(mPatchLabel, "/");
    }
}

void cMixStrip::SourcesChanged()
{
    if (mWholeMix)
    {
        UpdatePatchLabel();
    }
}

void cMixStrip::SourceChanging(UBYTE number, bool before)
{
    if (!mWholeMix || number != mMixNumber)
    {
        return;
    }
    CreatePreAmpAssignments(before);
    if (!before && EncoderFunction() == 0)
    {
        ShowGainBar(nullptr);
    }
}

void cMixStrip::GainRotaryMoved(UWORD value, cChannelListener* listener)
{
    if (!mWholeMix)
    {
        return;
    }
    const bool group = mType == STRIP_MONO_GROUP || mType == STRIP_STEREO_GROUP;
    if (mHasPreamp && !Permitted(group ? PERMISSION_PREAMP : PERMISSION_EXTERNAL_INPUT))
    {
        return;
    }
    InformGainRotaryValue(listener, value);
    SetGainValue(value);
    ShowGainBar(nullptr);
}

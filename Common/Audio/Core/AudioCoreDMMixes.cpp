// The mix side of the device manager: the mix channels and the buses' send source selects laid out from the
// mixer configuration, their intermediates, and the rebuild when the configuration changes.

#include "Common/Audio/Channels/MixChannel.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/MonitorMixer.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Audio/Processing/DelaySettings.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Processing/GraphicEqIntermediate.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Processing/ParametricEqIntermediate.h"
#include "Common/Audio/Routing/ChannelGanging.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/SendSourceSelect.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
// The type word of the mix channels and buses the configuration leaves over.
const char kUnusedTypeWord[] = "Unused";
const char kNoSide[] = "";
// CreateMixIntermediates compares this text with the side name from the mixer configuration to
// find the first channel of a stereo mix, so the two spellings must agree.
const char kLeft[] = "Left";
const char kRight[] = "Right";
// Passed where a mix channel has no name set of its own: the right sides of stereo groups and
// stereo matrices, and the unused channels.
constexpr cAudioCoreDM::eNameColours kNoNames = cAudioCoreDM::NAMES_COUNT;
constexpr UBYTE kGraphicEQBands = 28;

const char* TypeWord(eChannelStripType type)
{
    return sMixerConfigurationSettings::GetChannelStripTypeName(type);
}

// Both the driver and its block must exist. The pointer is handed on without a copy, so it is good
// only as long as the block keeps its name.
const char* BlockName(const cProcessingDriver* driver)
{
    return driver->GetBlock()->GetName();
}
} // namespace

// Hands out two numberings side by side, m for mix channels and b for buses. FX sends take only
// buses and matrices only mix channels, so the two drift apart. With 2 mono groups, 1 stereo
// group, 1 mono FX send and 1 mono aux, the aux is mix channel 4 but bus 5. FirstChangedMixChannel
// repeats the order of the mix channels and has to be changed together with this method.
void cAudioCoreDM::CreateMixChannels()
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    UBYTE m = 0;
    UBYTE b = 0;
    for (UBYTE g = 0; g < c.mMonoGroups; ++g)
    {
        CreateMixChannel(m, NAMES_MONO_GROUP, TypeWord(STRIP_MONO_GROUP), g, kNoSide);
        CreateBus(b, TypeWord(STRIP_MONO_GROUP), g, kNoSide, false);
    }
    for (UBYTE g = 0; g < c.mStereoGroups; ++g)
    {
        CreateStereoMix(m, &b, STRIP_STEREO_GROUP, g, NAMES_STEREO_GROUP, kNoNames);
    }
    for (UBYTE f = 0; f < c.mMonoFXSends; ++f)
    {
        CreateBus(b, TypeWord(STRIP_MONO_FX_SEND), f, kNoSide, false);
    }
    for (UBYTE a = 0; a < c.mMonoAuxes; ++a)
    {
        CreateMixChannel(m, NAMES_MONO_AUX, TypeWord(STRIP_MONO_AUX), a, kNoSide);
        CreateBus(b, TypeWord(STRIP_MONO_AUX), a, kNoSide, false);
    }
    for (UBYTE f = 0; f < c.mStereoFXSends; ++f)
    {
        // Left and right take neighbouring buses, in the same order as in CreateStereoMix.
        CreateBus(b, TypeWord(STRIP_STEREO_FX_SEND), f, kLeft, false);
        CreateBus(b, TypeWord(STRIP_STEREO_FX_SEND), f, kRight, false);
    }
    for (UBYTE a = 0; a < c.mStereoAuxes; ++a)
    {
        CreateStereoMix(m, &b, STRIP_STEREO_AUX, a, NAMES_STEREO_AUX, NAMES_STEREO_AUX);
    }
    if (c.mMainMixMode != MAIN_MIX_NONE)
    {
        const char* main = TypeWord(STRIP_STEREO_MAIN);
        // The first two mains are the left and right of one stereo mix, both with number 0, which
        // is why the loop below starts at 2.
        CreateStereoMix(m, &b, STRIP_STEREO_MAIN, 0, NAMES_MAIN, NAMES_MAIN);
        // The modes with four main channels add mains 3 and 4.
        for (UBYTE n = 2; n < c.GetNumberOfMainMixChannels(); ++n)
        {
            CreateMixChannel(m, NAMES_MAIN, main, n, kNoSide);
            CreateBus(b, main, n, kNoSide, false);
        }
    }
    for (UBYTE x = 0; x < c.mMonoMatrices; ++x)
    {
        CreateMixChannel(m, NAMES_MONO_MATRIX, TypeWord(STRIP_MONO_MATRIX), x, kNoSide);
    }
    for (UBYTE x = 0; x < c.mStereoMatrices; ++x)
    {
        // The null bus pointer keeps the matrices out of the bus numbering.
        CreateStereoMix(m, nullptr, STRIP_STEREO_MATRIX, x, NAMES_STEREO_MATRIX, kNoNames);
    }
    // The slots left over are filled as well, so the same number of channels is built whatever the
    // configuration. The loop ends because CreateMixChannel advances m while there is room.
    while (m < kMixChannels)
    {
        CreateMixChannel(m, kNoNames, kUnusedTypeWord, m, kNoSide);
    }
    while (b < kBuses)
    {
        // Only these leftover buses are created with the unused flag set.
        CreateBus(b, kUnusedTypeWord, b, kNoSide, true);
    }
}

// Builds the channel in the next slot and advances the caller's counter. When the slots have run
// out it logs the mix and leaves the counter alone, so further calls end the same way instead of
// writing past the array.
void cAudioCoreDM::CreateMixChannel(UBYTE& mixChannel, eNameColours names, const char* typeWord, UBYTE number,
                                    const char* sideWord)
{
    if (mixChannel >= kMixChannels)
    {
        LOG_ERROR("No mix channel left for %s %d %s", typeWord, number + 1, sideWord);
        return;
    }
    // The channel is given the SRAM manager as it is built, so the order of these calls is part of
    // the memory layout.
    mMixChannels[mixChannel] = std::make_unique<cMixChannel>(mixChannel, GetNameColourManager(names), mSRAM, number,
                                                             typeWord, sideWord, &mMixerConfiguration);
    ++mixChannel;
}

// Puts left and right in neighbouring mix channels with the same number. CreateMixIntermediateSet
// relies on this when it takes mixChannel + 1 as the right side. A null bus means that the mix
// feeds no bus.
void cAudioCoreDM::CreateStereoMix(UBYTE& mixChannel, UBYTE* bus, eChannelStripType type, UBYTE number,
                                   eNameColours leftNames, eNameColours rightNames)
{
    CreateMixChannel(mixChannel, leftNames, TypeWord(type), number, kLeft);
    CreateMixChannel(mixChannel, rightNames, TypeWord(type), number, kRight);
    if (bus)
    {
        CreateBus(*bus, TypeWord(type), number, kLeft, false);
        CreateBus(*bus, TypeWord(type), number, kRight, false);
    }
}

// Works like CreateMixChannel for the send source selects: the counter moves on only when a select
// was built, and a full table is logged.
void cAudioCoreDM::CreateBus(UBYTE& bus, const char* typeWord, UBYTE number, const char* sideWord, bool unused)
{
    if (bus >= kBuses)
    {
        LOG_ERROR("No bus left for %s %d %s", typeWord, number + 1, sideWord);
        return;
    }
    // The object name is made from type, number and side and not from the bus index, so a bus of
    // the same mix keeps its name when the layout before it shifts.
    const std::string name = MixObjectName(OBJECT_SEND_SOURCE_SELECT, typeWord, number, sideWord);
    mSendSourceSelects[bus] = std::make_unique<cSendSourceSelectDriver>(name.c_str(), bus, mSRAM, unused);
    ++bus;
}

// Gives a mono mix its own set and a stereo mix one set, stored under its left channel. With 1
// mono group and 1 stereo group, channel 0 gets a mono set, channel 1 a stereo set, and channel 2,
// the right side, gets none and keeps empty slots.
void cAudioCoreDM::CreateMixIntermediates()
{
    const UWORD total = mMixerConfiguration.GetTotalNumberOfMixChannels();
    // The second limit keeps the index inside the slots when the configuration asks for more mix
    // channels than there are.
    for (UBYTE m = 0; m < total && m < kMixChannels; ++m)
    {
        if (!mMixerConfiguration.IsStereoMixChannel(m))
        {
            CreateMixIntermediateSet(m, false);
        }
        else if (m + 1 < kMixChannels && mMixerConfiguration.GetMixChannelSideName(m) == std::string(kLeft))
        {
            CreateMixIntermediateSet(m, true);
        }
    }
}

// The mix channels must already exist, since the object names are read from their blocks. For a
// stereo mix, mixChannel has to be the left side.
void cAudioCoreDM::CreateMixIntermediateSet(UBYTE mixChannel, bool stereo)
{
    const cMixChannel& left = *mMixChannels[mixChannel];
    const cMixChannel* right = stereo ? mMixChannels[mixChannel + 1].get() : nullptr;
    if (right)
    {
        // The attenuators are not driven by an intermediate, so a stereo mix links its two
        // directly.
        LinkAttenuators(BlockName(left.GetDigitalAttenuator()), BlockName(right->GetDigitalAttenuator()), false);
    }
    // The blocks each intermediate drives, in the intermediates' order: parametric EQ, side-chain filter,
    // graphic EQ, compressor, insert, delay.
    auto blocks = [](const cMixChannel* c) -> std::array<const char*, kMixIntermediates> {
        if (!c)
        {
            // The empty braces give an array of null pointers, so for a mono mix each intermediate
            // receives null as its second block.
            return {};
        }
        return {BlockName(c->GetParametricEQ()), BlockName(c->GetCompressorSideChainFilter()),
                BlockName(c->GetGraphicEQ()),    BlockName(c->GetCompressor()),
                BlockName(c->GetInsert()),       BlockName(c->GetDelay())};
    };
    const std::array<const char*, kMixIntermediates> first = blocks(&left);
    const std::array<const char*, kMixIntermediates> second = blocks(right);
    const std::string names[kMixIntermediates] = {
        ObjectName(OBJECT_MIX_PARAMETRIC_EQ_INTERMEDIATE, mixChannel),
        ObjectName(OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE, mixChannel),
        ObjectName(OBJECT_MIX_GRAPHIC_EQ_INTERMEDIATE, mixChannel),
        ObjectName(OBJECT_MIX_COMPRESSOR_INTERMEDIATE, mixChannel),
        ObjectName(OBJECT_MIX_INSERT_INTERMEDIATE, mixChannel),
        ObjectName(OBJECT_MIX_DELAY_INTERMEDIATE, mixChannel),
    };
    std::unique_ptr<cNetObject>* set[kMixIntermediates];
    for (int block = 0; block < kMixIntermediates; ++block)
    {
        set[block] = &mMixIntermediates[block][mixChannel];
    }
    // The indices 0 to 5 must agree across names, first, second and the slots, as nothing but the
    // position ties a block name to the class that drives it.
    set[0]->reset(new cParametricEqIntermediate(names[0].c_str(), kChannelEQBands, first[0], second[0],
                                                kChannelEQScale, false, true, ObjectName(OBJECT_MIX_PEQ_ATTRIBUTES)));
    set[1]->reset(new cParametricEqIntermediate(names[1].c_str(), kFilterBands, first[1], second[1], kFilterScale,
                                                false, true, nullptr));
    set[2]->reset(new cGraphicEqIntermediate(names[2].c_str(), kGraphicEQBands, first[2], second[2]));
    set[3]->reset(new cCompressorIntermediate(names[3].c_str(), first[3], second[3]));
    set[4]->reset(new cInsertIntermediate(names[4].c_str(), first[4], second[4]));
    set[5]->reset(new cDelayIntermediate(names[5].c_str(), first[5], second[5]));
}

// Has to run before DeleteMixChannels, so that no intermediate outlives the channels whose blocks
// it was made for. Empty slots, such as those of right sides, are harmless to reset.
void cAudioCoreDM::DeleteMixIntermediates()
{
    for (auto& block : mMixIntermediates)
    {
        for (std::unique_ptr<cNetObject>& intermediate : block)
        {
            intermediate.reset();
        }
    }
}

// Afterwards the slots are null until CreateMixChannels has run again.
void cAudioCoreDM::DeleteMixChannels()
{
    for (std::unique_ptr<cMixChannel>& channel : mMixChannels)
    {
        channel.reset();
    }
    for (std::unique_ptr<cSendSourceSelectDriver>& select : mSendSourceSelects)
    {
        select.reset();
    }
}

// Updates the mixers first, then rebuilds the mixes, then tells the parts that depend on the new
// layout. The argument must be a separate copy: if it referred to mMixerConfiguration, the
// assignment below would overwrite it and FirstChangedMixChannel would find no difference.
void cAudioCoreDM::MixerConfigurationChanged(const sMixerConfigurationSettings& previous)
{
    if (mIdentification)
    {
        mMixerConfiguration = mIdentification->GetMixerConfiguration();
    }
    // The selector is called twice: here, while the old mix channels still exist, and at the end,
    // when the new ones are in place.
    if (mChannelSelector)
    {
        mChannelSelector->MixerConfigurationChanged(mMixerConfiguration);
    }
    mInputMixerDriver->ApplyMixerConfiguration();
    mAutoMicMixer->UpdateForInputConfiguration();
    mMixMixerDriver->ApplyMixerConfiguration();
    for (std::unique_ptr<cFXMixerDriver>& driver : mFXReturnMixerDrivers)
    {
        driver->ApplyMixerConfiguration();
    }
    mMonitorMixerDriver->GetMonitorMixer()->ApplyMixerConfiguration(mMixerConfiguration);
    mDCALevelsAndMutes->EvaluatePAFLState();

    // The mixes are built again in the regions they had.
    DeleteMixIntermediates();
    DeleteMixChannels();
    // The allocation position is remembered, moved back to the start of the mixes' area for the
    // rebuild, and put back afterwards. Without the last step, a later allocation would start
    // right behind the mixes, in memory already given out.
    const size_t nextFree = mSRAM->GetNextFreePosition();
    mSRAM->SetNextFreePosition(mMixSRAMPosition);
    CreateMixChannels();
    // Mix channels below the first changed one are not reset.
    ResetMixChannelsFrom(FirstChangedMixChannel(previous));
    mSRAM->SetNextFreePosition(nextFree);
    // The intermediates read their block names from the new mix channels, so they come after
    // CreateMixChannels.
    CreateMixIntermediates();

    // The mix-channel and FX-send safes no longer fit the layout and are cleared; the input-channel and
    // FX-return safes are applied again.
    mSceneSafes->MixerConfigurationChanged();
    mChannelGanging->MixerConfigurationChanged(mMixerConfiguration);
    GetChannelMapper()->MixerConfigurationChanged(mMixerConfiguration);
    mMixLegacyDelay->SetMixerConfiguration(mMixerConfiguration);
    if (mChannelSelector)
    {
        mChannelSelector->MixerConfigurationApplied();
    }
}

// Finds the lowest mix channel whose meaning differs between the two configurations. With 4 mono
// groups in both and stereo groups going from 2 to 1, the mono groups add 4, the one stereo group
// in common adds 2, and the result is 6.
UBYTE cAudioCoreDM::FirstChangedMixChannel(const sMixerConfigurationSettings& previous) const
{
    const sMixerConfigurationSettings& now = mMixerConfiguration;
    // The kinds of mix channel in their numbering order: the count of each kind in the previous and the new
    // configuration, and the mix channels one of them takes.
    const struct
    {
        int mPrevious;
        int mNow;
        int mWidth;
    } kinds[] = {
        {previous.mMonoGroups, now.mMonoGroups, 1},
        {previous.mStereoGroups, now.mStereoGroups, 2},
        {previous.mMonoAuxes, now.mMonoAuxes, 1},
        {previous.mStereoAuxes, now.mStereoAuxes, 2},
        {previous.GetNumberOfMainMixChannels(), now.GetNumberOfMainMixChannels(), 1},
        {previous.mMonoMatrices, now.mMonoMatrices, 1},
        {previous.mStereoMatrices, now.mStereoMatrices, 2},
    };
    int first = 0;
    for (const auto& kind : kinds)
    {
        if (kind.mPrevious != kind.mNow)
        {
            // The smaller count is what both configurations share; those mixes keep their numbers.
            return static_cast<UBYTE>(first + kind.mWidth * std::min(kind.mPrevious, kind.mNow));
        }
        first += kind.mWidth * kind.mNow;
    }
    // No kind of mix channel changed in number, so the reset starts from the first channel. A
    // change in the FX sends alone ends up here as well, because they take no mix channel and are
    // not in the table.
    return 0;
}

// Resets the mix channels from first upwards, and the send source selects from the bus of that
// channel upwards.
void cAudioCoreDM::ResetMixChannelsFrom(UBYTE first)
{
    for (UBYTE m = first; m < kMixChannels; ++m)
    {
        if (mMixChannels[m])
        {
            mMixChannels[m]->ResetToDefaults();
        }
    }
    const int bus = BusOfMixChannel(first);
    // A matrix or unused channel has no bus. The start then becomes kBuses and no select is reset,
    // which fits the layout, where matrices come after the last mix with a bus.
    for (int b = bus < 0 ? kBuses : bus; b < kBuses; ++b)
    {
        if (mSendSourceSelects[b])
        {
            mSendSourceSelects[b]->GetSelect()->Reset();
        }
    }
}

// Translates by the current configuration, so that must be up to date before the call. With 4 mono
// groups, 1 stereo group and 2 mono FX sends, mix channel 6 is the first mono aux and lies on bus
// 8, because the FX sends take buses 6 and 7.
int cAudioCoreDM::BusOfMixChannel(UBYTE mixChannel) const
{
    const eChannelStripType type = mMixerConfiguration.GetChannelStripTypeOfMixChannel(mixChannel);
    if (!IsBusStripType(type))
    {
        // Matrices and unused channels feed no bus.
        return -1;
    }
    return mMixerConfiguration.GetBusNumberForMix(type, mMixerConfiguration.GetMixIndexOfMixChannel(mixChannel));
}

// A number for which GetMixChannel returns null is ignored without a message; the two attenuator
// methods below do the same.
void cAudioCoreDM::SetMixInsertReturn(UBYTE mixChannel, bool patched)
{
    if (cMixChannel* channel = GetMixChannel(mixChannel))
    {
        channel->SetInsertReturn(patched);
    }
}

void cAudioCoreDM::OverrideMixAttenuator(UBYTE mixChannel, GAIN gain)
{
    if (cMixChannel* channel = GetMixChannel(mixChannel))
    {
        channel->OverrideAttenuator(gain);
    }
}

// Counterpart of OverrideMixAttenuator. No gain is passed in or kept here, so the value to return
// to is the mix channel's own business.
void cAudioCoreDM::RestoreMixAttenuator(UBYTE mixChannel)
{
    if (cMixChannel* channel = GetMixChannel(mixChannel))
    {
        channel->RestoreAttenuator();
    }
}

#include "Common/Surface/SurfaceChannels.h"

#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/StripInputChannel.h"
#include "KivNet/Core/LogRoutines.h"

const UBYTE cSurfaceChannels::kSlots[17] = {1, 48, 30, 15, 30, 15, 8, 8, 1, 1, 20, 10, 8, 16, 1, 1, 32};

cSurfaceChannels::cSurfaceChannels(cBankSwitcherManager* manager, const std::string& unitPrefix)
    : mManager(manager)
    , mUnitPrefix(unitPrefix)
    , mUnused(std::make_unique<cStripUnusedChannel>(manager))
{
    for (int type = 0; type < 17; ++type)
    {
        mSlots[type].resize(kSlots[type]);
    }
}

cSurfaceChannels::~cSurfaceChannels()
{
    DeleteChannels();
    mUnused.reset();
}

void cSurfaceChannels::CreateInput(UBYTE number)
{
    mSlots[STRIP_INPUT][number] = std::make_unique<cStripInputChannel>(number, mManager, mUnitPrefix);
}

void cSurfaceChannels::CreateChannels(const sMixerConfigurationSettings& mixer,
                                      const sInputConfigurationSettings& inputs)
{
    (void)mixer;
    for (int input = 0; input < 48;)
    {
        CreateInput(static_cast<UBYTE>(input));
        input += inputs.mStereoLinked[input / 2] && input % 2 == 0 ? 2 : 1;
    }
    RebuildAllStrips();
}

void cSurfaceChannels::DeleteChannels()
{
    mAllStrips.clear();
    for (int type = 1; type < 17; ++type)
    {
        for (auto& slot : mSlots[type])
        {
            slot.reset();
        }
    }
}

void cSurfaceChannels::NewInputConfiguration(const sInputConfigurationSettings& previous,
                                             const sInputConfigurationSettings& now)
{
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfPairs; ++pair)
    {
        if (previous.mStereoLinked[pair] == now.mStereoLinked[pair])
        {
            continue;
        }
        auto& right = mSlots[STRIP_INPUT][static_cast<size_t>(2 * pair + 1)];
        if (now.mStereoLinked[pair])
        {
            right.reset();
        }
        else if (right)
        {
            LOG_ERROR("Error Input Channel should be NULL");
        }
        else
        {
            CreateInput(static_cast<UBYTE>(2 * pair + 1));
        }
    }
    RebuildAllStrips();
}

cChannelStripControl* cSurfaceChannels::GetChannel(eChannelStripType type, UBYTE number) const
{
    if (type > STRIP_MIDI_STRIP)
    {
        LOG_ERROR("Unknown eChannelStripType 0x%X", static_cast<unsigned>(type));
        return nullptr;
    }
    if (type == STRIP_NONE)
    {
        return mUnused.get();
    }
    if (type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN || type == STRIP_MONO_WEDGE || type == STRIP_STEREO_IEM)
    {
        number = 0;
    }
    if (number >= kSlots[type])
    {
        return nullptr;
    }
    return mSlots[type][number].get();
}

cChannelStripControl* cSurfaceChannels::GetUnusedChannel() const
{
    return mUnused.get();
}

void cSurfaceChannels::RebuildAllStrips()
{
    mAllStrips.clear();
    for (int type = 1; type < 16; ++type)
    {
        for (const auto& slot : mSlots[type])
        {
            if (slot)
            {
                mAllStrips.push_back(slot.get());
            }
        }
    }
}

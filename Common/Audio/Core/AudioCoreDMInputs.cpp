// The input side of the device manager: the intermediates of the input channels, and the change of the input
// stereo links.

#include "Common/Audio/Channels/InputChannel.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/IO/PreAmpOptionManager.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Audio/Processing/DelaySettings.h"
#include "Common/Audio/Processing/Gate.h"
#include "Common/Audio/Processing/HighPassFilter.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Processing/ParametricEqIntermediate.h"
#include "Common/Audio/Routing/ChannelGanging.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"

#include <string>

namespace
{
// The intermediates of an input channel or linked pair, in creation order, each with the block it drives.
struct sInputIntermediate
{
    eEngineObject mIntermediate;
    eEngineObject mBlock;
};
// The position in this table is the index that CreateInputIntermediateSet uses to pick the class
// it builds, so entry 2 must stay the gate and entry 7 the delay. Moving a row without moving its
// constructor call would bind an intermediate to a block of another kind.
const sInputIntermediate kInputIntermediateNames[cAudioCoreDM::kInputIntermediates] = {
    {OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, OBJECT_INPUT_HIGH_PASS_FILTER},
    {OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER_INTERMEDIATE, OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER},
    {OBJECT_INPUT_GATE_INTERMEDIATE, OBJECT_INPUT_GATE},
    {OBJECT_INPUT_PARAMETRIC_EQ_INTERMEDIATE, OBJECT_INPUT_PARAMETRIC_EQ},
    {OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER_INTERMEDIATE, OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER},
    {OBJECT_INPUT_COMPRESSOR_INTERMEDIATE, OBJECT_INPUT_COMPRESSOR},
    {OBJECT_INPUT_INSERT_INTERMEDIATE, OBJECT_INPUT_INSERT},
    {OBJECT_INPUT_DELAY_INTERMEDIATE, OBJECT_INPUT_DELAY},
};
} // namespace

// Gives a linked pair one set that drives both channels, and an unlinked pair one set for each
// channel. It expects the slots to be empty: a new intermediate is constructed before reset()
// destroys the old one, so two objects would briefly share a name.
void cAudioCoreDM::CreateInputIntermediates()
{
    for (UBYTE pair = 0; pair < kInputPairs; ++pair)
    {
        // Pair 3, for example, covers channels 6 and 7.
        const UBYTE first = static_cast<UBYTE>(2 * pair);
        if (mInputConfiguration.mStereoLinked[pair])
        {
            // The digital attenuators have no entry in the intermediate table, so the two are
            // linked directly.
            LinkInputAttenuators(pair, false);
            // The set is stored under the first channel; the second channel's slots stay empty
            // while the pair is linked.
            CreateInputIntermediateSet(first, true);
        }
        else
        {
            CreateInputIntermediateSet(first, false);
            CreateInputIntermediateSet(static_cast<UBYTE>(first + 1), false);
        }
    }
}

// When linked is true, channel must be the first of its pair, because the second block of each
// intermediate is taken from channel + 1. The intermediates are named after the first channel
// alone.
void cAudioCoreDM::CreateInputIntermediateSet(UBYTE channel, bool linked)
{
    // These arrays own the text behind the c_str() pointers given to the constructors, so they
    // have to live until the last constructor has returned.
    std::string names[kInputIntermediates];
    std::string primaries[kInputIntermediates];
    std::string secondaries[kInputIntermediates];
    for (int block = 0; block < kInputIntermediates; ++block)
    {
        const sInputIntermediate& intermediate = kInputIntermediateNames[block];
        names[block] = ObjectName(intermediate.mIntermediate, channel);
        primaries[block] = ObjectName(intermediate.mBlock, channel);
        secondaries[block] = linked ? ObjectName(intermediate.mBlock, channel + 1) : std::string();
    }
    auto name = [&](int block) { return names[block].c_str(); };
    auto primary = [&](int block) { return primaries[block].c_str(); };
    // An unlinked channel hands over a null pointer as its second block.
    auto secondary = [&](int block) { return linked ? secondaries[block].c_str() : nullptr; };

    std::unique_ptr<cNetObject>* set[kInputIntermediates];
    for (int block = 0; block < kInputIntermediates; ++block)
    {
        // The slots are indexed by block first and channel second, so this gathers one channel's
        // slots into a row.
        set[block] = &mInputIntermediates[block][channel];
    }
    set[0]->reset(new cHighPassFilterIntermediate(name(0), primary(0), secondary(0)));
    set[1]->reset(new cParametricEqIntermediate(name(1), kFilterBands, primary(1), secondary(1), kFilterScale, false,
                                                true, nullptr));
    set[2]->reset(new cGateIntermediate(name(2), primary(2), secondary(2)));
    // The channel EQ has its own band count and scale and names an attributes object; the two
    // side-chain filters pass null in that place.
    set[3]->reset(new cParametricEqIntermediate(name(3), kChannelEQBands, primary(3), secondary(3), kChannelEQScale,
                                                false, true, ObjectName(OBJECT_INPUT_PEQ_ATTRIBUTES)));
    set[4]->reset(new cParametricEqIntermediate(name(4), kFilterBands, primary(4), secondary(4), kFilterScale, false,
                                                true, nullptr));
    set[5]->reset(new cCompressorIntermediate(name(5), primary(5), secondary(5)));
    set[6]->reset(new cInsertIntermediate(name(6), primary(6), secondary(6)));
    set[7]->reset(new cDelayIntermediate(name(7), primary(7), secondary(7)));
}

// With unlink false the pair's two attenuators are linked, with true the link is undone.
void cAudioCoreDM::LinkInputAttenuators(UBYTE pair, bool unlink)
{
    LinkAttenuators(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 2 * pair).c_str(),
                    ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 2 * pair + 1).c_str(), unlink);
}

void cAudioCoreDM::DeleteInputIntermediates()
{
    for (auto& block : mInputIntermediates)
    {
        for (std::unique_ptr<cNetObject>& intermediate : block)
        {
            intermediate.reset();
        }
    }
}

// Tears down by the previous links and builds up by the new ones. The previous state has to come
// in as an argument, since mInputConfiguration is overwritten before the old attenuator links are
// undone.
void cAudioCoreDM::InputConfigurationChanged(const UBYTE previousBytes[kInputConfigurationSize])
{
    sInputConfigurationSettings previous;
    for (int pair = 0; pair < kInputPairs; ++pair)
    {
        previous.mStereoLinked[pair] = previousBytes[pair] != 0;
    }
    if (mIdentification)
    {
        mInputConfiguration = mIdentification->GetInputConfiguration();
    }
    // The intermediates go first, because the new ones reuse the same object names.
    DeleteInputIntermediates();
    for (UBYTE pair = 0; pair < kInputPairs; ++pair)
    {
        if (previous.mStereoLinked[pair])
        {
            // A pair that stays linked is unlinked here too; CreateInputIntermediates links it
            // again.
            LinkInputAttenuators(pair, true);
        }
    }
    mChannelGanging->InputConfigurationChanged();
    CreateInputIntermediates();

    mInputMixerDriver->ApplyInputConfiguration();
    mAutoMicMixer->UpdateForInputConfiguration();
    if (mChannelSelector)
    {
        mChannelSelector->InputConfigurationChanged(mInputConfiguration);
    }
    GetChannelMapper()->InputConfigurationChanged();
    for (std::unique_ptr<cInputChannel>& channel : mInputChannels)
    {
        channel->UpdateDirectOutput();
    }

    // Only pairs whose link state flipped are treated. If pair 0 was linked and still is, and pair
    // 1 has just been linked, channels 0 and 1 are left alone and channels 2 and 3 are handled.
    for (UBYTE pair = 0; pair < kInputPairs; ++pair)
    {
        if (previous.mStereoLinked[pair] == mInputConfiguration.mStereoLinked[pair])
        {
            continue;
        }
        // The pair's safes no longer fit: both channels' safes are cleared and applied again.
        mSceneSafes->ClearInputChannel(static_cast<UBYTE>(2 * pair));
        mSceneSafes->ClearInputChannel(static_cast<UBYTE>(2 * pair + 1));
        if (mInputConfiguration.mStereoLinked[pair])
        {
            // Both channels of a newly linked pair go back to defaults, so neither side's old
            // settings carry over into the link. A pair that has just been unlinked is not reset
            // here.
            mInputChannels[2 * pair]->ResetToDefaults();
            mInputChannels[2 * pair + 1]->ResetToDefaults();
            mPreAmpOptionManager->ClearPair(static_cast<UBYTE>(2 * pair));
        }
    }
    mInputLegacyDelay->SetInputConfiguration(mInputConfiguration);
}

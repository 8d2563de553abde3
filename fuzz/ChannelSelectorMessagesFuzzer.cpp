// Fuzz target: messages of any method, length and content into the channel selector and the copy-paste-reset
// manager, the two readers of fixed layouts in the channel model: the selector's selections, selected-channel
// writes, select switches and per-channel reports (GEQ band records among them) and its answers to new
// listeners; the manager's copy, paste and reset requests and the status replies it stores and pastes back.
//
// The input: a flag byte (bit 0: inputs 1 and 2 are a linked pair; bit 1: the mixer configuration has a stereo
// group first and main mode 3; bit 2: the user lacks permission 12), then a list of steps. Each step is a tick or one message step in the layout of
// FuzzMessages.h. Targets: 0 the selector, 1 the manager, 2-5 stand-ins answering for the high-pass filter,
// gate, digital attenuator and parametric EQ of input 1 (the manager finds them by name and sends them its
// requests; their replies come from the input), 6 a screen. Kinds 1 and 2: kind 1 an even value a
// selected-channel parameter (4084 + value / 2 modulo 105), an odd value any parameter of the selector; kind 2
// one of the replies 2 and 3 and the manager's request methods 0x1000 to 0x1002.
//
// Every run builds both afresh on blank battery-backed memory (the selector's links to the engine's objects
// find nothing and are dropped) and takes them down again; besides the sanitizers, the run checks that the bus
// always drains and that the selector's selection stays within its channels.

#include "EngineFuzzRig.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Channels/ChannelSelector.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetManager.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;

class cSelectorRig : public cEngineFuzzRun
{
public:
    explicit cSelectorRig(UBYTE flags)
    {
        sMixerConfigurationSettings mixer;
        mixer.mMonoAuxes = 4;
        mixer.mMainMixMode = MAIN_MIX_LR;
        if (flags & 0x02)
        {
            mixer.mStereoGroups = 1;
            mixer.mMainMixMode = MAIN_MIX_LR_M;
        }
        sInputConfigurationSettings input;
        input.mStereoLinked[0] = (flags & 0x01) != 0;
        cCopyPasteResetHelpers::Instance()->SetConfigurationSource([mixer] { return mixer; },
                                                                   [input] { return input; });
        {
            cRegistryLocker lock;
            for (const char* name : {"Highpass Filter Input Channel 01", "Gate, Input Channel 01",
                                     "Digital Attenuator Input Channel 01", "Parametric EQ, Input Channel 01",
                                     "Fuzz Screen"})
            {
                mStandIns.push_back(std::make_unique<cRecordingListener>(name, 16));
            }
            mSelector = std::make_unique<cChannelSelector>("Channel Selector", "", mixer, input, nullptr, nullptr,
                                                           mRig.mSRAM.get());
            mManager = std::make_unique<cCopyPasteResetManager>(
                [flags](eUserPermissions permission) { return (flags & 0x04) == 0 || permission != 12; });
        }
        Settle();
        mTargets.Add(mSelector.get());
        mTargets.Add(mManager.get());
        for (const auto& standIn : mStandIns)
        {
            mTargets.Add(standIn.get());
        }
        SetScreen(mStandIns.back().get());
    }

    ~cSelectorRig() override
    {
        FuzzSupport::Drain();
        {
            cRegistryLocker lock;
            mManager.reset();
            mSelector.reset();
            mStandIns.clear();
        }
        cCopyPasteResetHelpers::Destroy();
    }

private:
    UWORD OwnMethod(UBYTE kind, UWORD value) const override
    {
        if (kind == 1)
        {
            return (value & 1) == 0
                       ? static_cast<UWORD>(PARAMETER_BASE + ChannelSelectorMap::SEL_FIRST + (value / 2) % 105)
                       : static_cast<UWORD>(PARAMETER_BASE + (value / 2) % ChannelSelectorMap::kParameters);
        }
        static const UWORD kMethods[] = {M_REPLY_OK, M_REPLY_FAIL, PARAMETER_BASE + 0, PARAMETER_BASE + 1,
                                         PARAMETER_BASE + 2};
        return kMethods[value % 5];
    }

    void AfterMessage() override
    {
        for (const auto& standIn : mStandIns)
        {
            standIn->Clear();
        }
    }

    static void Settle()
    {
        for (int i = 0; i < 50 && GetSystemBuilder()->IsLinking(); ++i)
        {
            PostActionTick();
            FuzzSupport::Drain();
        }
    }

    void Check() const override
    {
        const UBYTE channels = ChannelSelectorMap::ChannelsOfCategory(mSelector->GetSelectedCategory());
        if (mSelector->GetSelectedCategory() != MARDO_NO_CHANNEL && mSelector->GetSelectedIndex() >= channels)
        {
            FuzzSupport::Fail("the selection lies outside its channels");
        }
    }

    std::vector<std::unique_ptr<cRecordingListener>> mStandIns;
    std::unique_ptr<cChannelSelector> mSelector;
    std::unique_ptr<cCopyPasteResetManager> mManager;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &EngineFuzz::Start;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const UBYTE flags = input.Byte();
    cSelectorRig rig(flags);
    FuzzSupport::RunTicksAndMessages(input, rig, kMaximumSteps);
}

// Fuzz target: messages from anywhere to the surface's FX return, DCA, main and matrix strips: their parameters
// as the engine, a screen or another unit sends them (levels, flags, sends by bus, matrix sends and sources,
// pans, names, meters), mixed with the mix selections of the bank switcher manager and the right bank's fader,
// key and rotary messages that reach the strips shown on it.
//
// Input: a flag byte (bit 0: main mode L C R with a stereo matrix, else L R + M with two mono matrices; bit 1:
// the right bank on its third layer, where FX returns show), then steps in the EngineMessagesFuzzer's layout (a
// step whose first byte is 7 modulo 8 is an action tick). Own method kinds 1 and 2 are the status methods.
// Targets: "Bank Switcher Manager", "Channel Right Bank Switcher", FX returns 1 and 8, DCA 1, the mains, the
// first mono and the first stereo matrix.
//
// Besides the sanitizers, the run checks that every position of the right bank keeps its mix-switch modes within
// 0 to 2.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzRunEnd.h"
#include "FuzzTarget.h"

#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelListener.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/FixedSurfaceDiscovery.h"
#include "kit/MessagePump.h"
#include "kit/TestMixerConfiguration.h"

#include <memory>

namespace
{
constexpr int kMaximumSteps = 200;

sMixerConfigurationSettings Mixer(UBYTE flags)
{
    sMixerConfigurationSettings mixer = TestMixerConfiguration(2, 1, 2, 1, 2, 1, MAIN_MIX_NONE);
    if (flags & 0x01)
    {
        mixer.mMainMixMode = MAIN_MIX_LCR;
        mixer.mStereoMatrices = 1;
    }
    else
    {
        mixer.mMainMixMode = MAIN_MIX_LR_M;
        mixer.mMonoMatrices = 2;
    }
    return mixer;
}

class cMessagesRig : public cFuzzMessageRig
{
public:
    explicit cMessagesRig(UBYTE flags)
    {
        mManager = std::make_unique<cBankSwitcherManager>(&mModel, nullptr, std::vector<cOruDisplayADriver*>(), nullptr,
                                                          "", Mixer(flags), sInputConfigurationSettings());
        mManager->Start();
        if (flags & 0x02)
        {
            mManager->GetBankSwitcher(BANK_RIGHT)->SetLayer(2);
        }
        const char* names[] = {"Bank Switcher Manager",
                               "Channel Right Bank Switcher",
                               "Surface Strip, FX Return Channel 01",
                               "Surface Strip, FX Return Channel 08",
                               "Surface Strip, DCA Group 01",
                               "Surface Strip, Mix Channel Main 01",
                               "Surface Strip, Mix Channel Main 02",
                               "Surface Strip, Mix Channel Mono Matrix 01",
                               "Surface Strip, Mix Channel Stereo Matrix 01"};
        for (const char* name : names)
        {
            if (cNetObject* object = GetRegistryRouter()->FindObject(name))
            {
                mTargets.Add(object);
            }
        }
        FuzzSupport::Drain();
    }

    ~cMessagesRig() override { mManager.reset(); }

private:
    void Check() const override
    {
        const cBankSwitcher* right = mManager->GetBankSwitcher(BANK_RIGHT);
        for (UBYTE p = 0; p < right->GetPositions(); ++p)
        {
            const cChannelListener* position = right->GetListener(p);
            if (position->GetFirstMixSwitchMode() > 2 || position->GetSecondMixSwitchMode() > 2)
            {
                FuzzSupport::Fail("a position's mix-switch mode is past 2");
            }
        }
    }

    cFixedSurfaceDiscovery mModel{cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact};
    std::unique_ptr<cBankSwitcherManager> mManager;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE flags = input.Byte();
    auto rig = std::make_unique<cMessagesRig>(flags);
    FuzzSupport::RunTicksAndMessages(input, *rig, kMaximumSteps);
    FuzzSupport::EndRun([&rig] { rig.reset(); });
}

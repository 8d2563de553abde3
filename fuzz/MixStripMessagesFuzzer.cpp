// Fuzz target: messages from anywhere to the surface's aux, FX-send and group strips (their own send and
// assignment parameters and the strip base's), to the right bank whose positions show them (faders, pan
// rotaries, mix switches, assign and pre toggles) and to the bank switcher manager, with any mix selected.
//
// Input: a configuration byte (one of four mixer configurations, modulo 4; bit 2: the right bank shows its
// third layer, the FX sends, instead of its second), then steps in the
// EngineMessagesFuzzer's layout (a step whose first byte is 7 modulo 8 is an action tick), each message step
// preceded by a byte that, when it is 3 modulo 4, makes the step a mix selection instead: a type byte (modulo
// 20, so that unknown types come too), a number byte and a bus-index byte. Own method kinds 1 and 2 are a
// strip's own parameters (0x1087 onwards) and the strip base's (0x1000 onwards).
//
// Besides the sanitizers, the run checks that every flag a strip keeps (send on and pre, input and FX return
// assignments) reads 0 or 1.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzRunEnd.h"
#include "FuzzTarget.h"

#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/StripAuxChannel.h"
#include "Common/Surface/StripGroupChannel.h"
#include "Common/Surface/SurfaceChannels.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/FixedSurfaceDiscovery.h"
#include "kit/MessagePump.h"
#include "kit/TestMixerConfiguration.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 200;

sMixerConfigurationSettings Configuration(UBYTE choice)
{
    // Counts in field order: mono and stereo groups, mono and stereo FX sends, mono and stereo auxes, main
    // mode, stereo and mono matrices.
    static const UBYTE kConfigurations[4][9] = {
        {4, 2, 2, 1, 4, 1, MAIN_MIX_LR, 0, 0},
        {0, 3, 4, 2, 0, 5, MAIN_MIX_LR_M, 0, 0},
        {8, 0, 8, 0, 12, 0, MAIN_MIX_NONE, 0, 0},
        {0, 1, 8, 0, 6, 3, MAIN_MIX_LR, 1, 0},
    };
    const UBYTE* c = kConfigurations[choice % 4];
    return TestMixerConfiguration(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
}

UWORD StripMethod(UBYTE kind, UWORD value)
{
    return kind == 1 ? static_cast<UWORD>(0x1087 + value % (cStripAuxChannel::kNumberOfParameters - 0x87))
                     : static_cast<UWORD>(0x1000 + value % 0x87);
}

class cMessagesRig : public cFuzzMessageRig
{
public:
    explicit cMessagesRig(UBYTE choice)
    {
        mManager = std::make_unique<cBankSwitcherManager>(&mModel, nullptr, std::vector<cOruDisplayADriver*>(), nullptr,
                                                          "", Configuration(choice), sInputConfigurationSettings());
        mManager->Start();
        mTargets.Add(mManager.get());
        for (int bank = 0; bank < 3; ++bank)
        {
            mTargets.Add(mManager->GetBankSwitcher(bank));
        }
        for (cChannelStripControl* strip : mManager->GetStripFactory()->GetMixStrips())
        {
            if (auto* aux = dynamic_cast<cStripAuxChannel*>(strip))
            {
                mAuxes.push_back(aux);
                mTargets.Add(aux);
            }
            else if (auto* group = dynamic_cast<cStripGroupChannel*>(strip))
            {
                mGroups.push_back(group);
                mTargets.Add(group);
            }
        }
        // The right bank's second and third layers show auxes, a stereo group and the FX sends.
        mManager->GetBankSwitcher(BANK_RIGHT)->SetLayer(static_cast<UBYTE>(1 + choice / 4 % 2));
        FuzzSupport::Drain();
    }

    ~cMessagesRig() override { mManager.reset(); }

    // A step whose next byte is 3 modulo 4 selects a mix on the surface; any other, a message.
    void Deliver(cFuzzInput& input)
    {
        if (input.Byte() % 4 == 3)
        {
            const auto type = static_cast<eChannelStripType>(input.Byte() % 20);
            const UBYTE number = input.Byte();
            const UBYTE bus = input.Byte();
            mManager->SetMixSelection(type, number, bus);
            FuzzSupport::Drain();
            Check();
        }
        else
        {
            cFuzzMessageRig::Deliver(input);
        }
    }

private:
    UWORD OwnMethod(UBYTE kind, UWORD value) const override { return StripMethod(kind, value); }

    static void CheckFlag(UWORD value)
    {
        if (value > 1)
        {
            FuzzSupport::Fail("a strip keeps a flag other than 0 or 1");
        }
    }

    void Check() const override
    {
        for (const cStripAuxChannel* aux : mAuxes)
        {
            for (UBYTE i = 0; i < cStripAuxChannel::kInputs; ++i)
            {
                CheckFlag(aux->GetInputSendOn(i));
                CheckFlag(aux->GetInputSendPre(i));
            }
            for (UBYTE r = 0; r < cStripAuxChannel::kFXReturnChannels; ++r)
            {
                CheckFlag(aux->GetFXReturnSendOn(r));
                CheckFlag(aux->GetFXReturnSendPre(r));
            }
            for (UBYTE g = 0; g < cStripAuxChannel::kGroupEntries; ++g)
            {
                CheckFlag(aux->GetGroupSendOn(g));
                CheckFlag(aux->GetGroupSendPre(g));
            }
        }
        for (const cStripGroupChannel* group : mGroups)
        {
            for (UBYTE i = 0; i < cStripGroupChannel::kInputs; ++i)
            {
                CheckFlag(group->GetInputAssign(i));
            }
            for (UBYTE r = 0; r < cStripGroupChannel::kFXReturnChannels; ++r)
            {
                CheckFlag(group->GetFXReturnAssign(r));
            }
            for (UBYTE m = 0; m < cStripGroupChannel::kAuxEntries; ++m)
            {
                CheckFlag(group->GetAuxSendOn(m));
                CheckFlag(group->GetAuxSendPre(m));
            }
        }
    }

    cFixedSurfaceDiscovery mModel{cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact};
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::vector<const cStripAuxChannel*> mAuxes;
    std::vector<const cStripGroupChannel*> mGroups;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE choice = input.Byte();
    auto rig = std::make_unique<cMessagesRig>(choice);
    FuzzSupport::RunTicksAndMessages(input, *rig, kMaximumSteps);
    FuzzSupport::EndRun([&rig] { rig.reset(); });
}

// Fuzz target: messages from anywhere to the surface's strip model: the bank switcher manager and its three
// bank switchers (their parameters and status messages, as a show, a scene or another unit sends them), the
// strips, the sends on rotaries (flags and their counted status), the talkback settings and the user
// identification (logins and profiles).
//
// Input: a flag byte (bit 0: a stereo pair on inputs 1 and 2), then steps in the EngineMessagesFuzzer's layout
// (a step whose first byte is 7 modulo 8 is an action tick). Own method kinds 1 and 2 are the status methods.
// Targets: "Bank Switcher Manager", the left, middle and right bank switchers, input strips 1 and 2, the unused
// strip, "Talkback Settings", "Oru Surface User Identification", "Send-on-rotaries Manager", "PreAmp Option
// Discovery". The banks' messages include the graphic-EQ band gains and the analyser blocks of the fader flip.
//
// Besides the sanitizers, the run checks that every bank shows a layer of its four and keeps its records'
// strip types within the known types, and a fader-flip page of 0, 1 or 2.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruSurfaceUserIdentification.h"
#include "Common/Surface/PreAmpOptionDiscovery.h"
#include "Common/Surface/TalkbackSettings.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/FixedSurfaceDiscovery.h"
#include "kit/MessagePump.h"

#include <memory>

namespace
{
constexpr int kMaximumSteps = 200;

class cMessagesRig : public cFuzzMessageRig
{
public:
    explicit cMessagesRig(UBYTE flags)
    {
        sInputConfigurationSettings inputs;
        inputs.mStereoLinked[0] = (flags & 0x01) != 0;
        mManager = std::make_unique<cBankSwitcherManager>(&mModel, nullptr, std::vector<cOruDisplayADriver*>(), nullptr,
                                                          "", sMixerConfigurationSettings(), inputs);
        mManager->Start();
        mTalkback = std::make_unique<cTalkbackSettings>("Talkback Settings", nullptr, nullptr);
        mUsers = std::make_unique<cOruSurfaceUserIdentification>(nullptr, nullptr);
        mOptions = std::make_unique<cPreAmpOptionDiscovery>("", nullptr);
        const char* names[] = {"Bank Switcher Manager",           "Channel Left Bank Switcher",
                               "Channel Middle Bank Switcher",    "Channel Right Bank Switcher",
                               "Surface Strip, Input Channel 01", "Surface Strip, Input Channel 02",
                               "Surface Strip, Unused Channel",   "Talkback Settings",
                               "Oru Surface User Identification", "Send-on-rotaries Manager",
                               "PreAmp Option Discovery"};
        for (const char* name : names)
        {
            if (cNetObject* object = GetRegistryRouter()->FindObject(name))
            {
                mTargets.Add(object);
            }
        }
        FuzzSupport::Drain();
    }

    ~cMessagesRig() override
    {
        mOptions.reset();
        mUsers.reset();
        mTalkback.reset();
        mManager.reset();
    }

private:
    void Check() const override
    {
        for (int bank = 0; bank < 3; ++bank)
        {
            const cBankSwitcher* switcher = mManager->GetBankSwitcher(bank);
            if (switcher->GetLayer() >= cBankSwitcher::kLayers)
            {
                FuzzSupport::Fail("a bank shows a layer past its four");
            }
            if (switcher->GetFaderFlipPage() > 2)
            {
                FuzzSupport::Fail("a bank's fader flip is past its two pages");
            }
            for (UBYTE layer = 0; layer < cBankSwitcher::kLayers; ++layer)
            {
                for (UBYTE p = 0; p < switcher->GetPositions(); ++p)
                {
                    if (switcher->GetRecordType(layer, p) > STRIP_MIDI_STRIP)
                    {
                        FuzzSupport::Fail("a record holds an unknown strip type");
                    }
                }
            }
        }
    }

    cFixedSurfaceDiscovery mModel{cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact};
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cTalkbackSettings> mTalkback;
    std::unique_ptr<cOruSurfaceUserIdentification> mUsers;
    std::unique_ptr<cPreAmpOptionDiscovery> mOptions;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE flags = input.Byte();
    {
        cMessagesRig rig(flags);
        FuzzSupport::RunTicksAndMessages(input, rig, kMaximumSteps);
    }
    FuzzSupport::ForgetRun();
}

// Fuzz target: the user-interface channel model under messages from outside: the routing tables the patch bay's
// "Channel Mapper" sends to the point manager (parameters 0x1000-0x1015, any length and content, from the
// mapper or a stranger), the switch messages of the copy, paste and reset switch interpreter, and mixer and input
// configuration changes between them.
//
// The input is a list of steps: op 0 is a tick; op 1 a message to the point manager, op 2 one to the
// interpreter (each followed by the method word and the length-counted data); op 3 a configuration change
// (a byte choosing the mixer configuration, then three bytes of input stereo links). fuzz/make-seeds writes
// seeds in this layout.
//
// Every run builds the model afresh and takes it down again, with a registry that remembers nothing of the
// run before (see FuzzRunEnd.h). Besides the
// sanitizers, the run checks that the bus always drains and that every receive point keeps a send point.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzRunEnd.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kDrainLimit = 100000;
constexpr int kMaximumSteps = 48;

// Contrasting mixer configurations: mono and stereo groups, FX sends, auxes, main modes, matrices.
const sMixerConfigurationSettings kConfigurations[] = {
    TestMixerConfiguration(0, 0, 0, 0, 0, 0, 0),       TestMixerConfiguration(4, 0, 2, 2, 8, 0, 1),
    TestMixerConfiguration(0, 4, 0, 4, 0, 8, 2, 2, 2), TestMixerConfiguration(8, 2, 4, 0, 4, 4, 3, 0, 4),
};

class cFuzzConfiguration : public cChannelModelConfiguration
{
public:
    sMixerConfigurationSettings MixerConfiguration() const override { return mMixer; }
    sInputConfigurationSettings InputConfiguration() const override { return mInputs; }
    std::string UnitPathPrefix() const override { return ""; }

    void Choose(UBYTE mixer, const QByteArray& links)
    {
        mMixer = kConfigurations[mixer % (sizeof(kConfigurations) / sizeof(kConfigurations[0]))];
        for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfPairs; ++pair)
        {
            const int byte = pair / 8;
            mInputs.mStereoLinked[pair] = byte < links.size() && (links[byte] >> (pair % 8)) & 1;
        }
    }

private:
    sMixerConfigurationSettings mMixer = kConfigurations[0];
    sInputConfigurationSettings mInputs;
};

struct sRun
{
    cFuzzConfiguration mConfiguration;
    cRecordingListener mMapper{"Channel Mapper"};
    cRecordingListener mStranger{"Fuzz Stranger"};
    std::unique_ptr<cAudioSendRecievePointManager> mPoints;
    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cCopyPasteResetSwitchInterpreter> mInterpreter;

    explicit sRun(UBYTE mixer)
    {
        mConfiguration.Choose(mixer, QByteArray());
        cChannelModelConfiguration::Install(&mConfiguration);
        cRegistryLocker lock;
        mPoints = std::make_unique<cAudioSendRecievePointManager>(cAudioSendRecievePointManager::kObjectName);
        mChannels = std::make_unique<cChannelManager>(mPoints.get());
        mInterpreter = std::make_unique<cCopyPasteResetSwitchInterpreter>(
            std::vector<std::string>{"Fuzz Bank Switcher 0", "Fuzz Bank Switcher 1"});
    }
    ~sRun()
    {
        {
            cRegistryLocker lock;
            mInterpreter.reset();
            mChannels.reset();
            mPoints.reset();
        }
        cChannelModelConfiguration::Install(nullptr);
    }

    void Deliver(UBYTE op, UWORD method, const QByteArray& data)
    {
        // The high bit of the op chooses the stranger as the sender.
        cRecordingListener* sender = (op & 0x80) ? &mStranger : &mMapper;
        cNetObject* receiver = (op & 0x7F) == 1 ? static_cast<cNetObject*>(mPoints.get()) : mInterpreter.get();
        std::vector<UBYTE> bytes(data.begin(), data.end());
        cRegistryLocker lock;
        sender->Send(receiver->GetHandle(), method, bytes);
    }

    void Reconfigure(UBYTE mixer, const QByteArray& links)
    {
        mConfiguration.Choose(mixer, links);
        cRegistryLocker lock;
        mChannels->MixerConfigurationChanged();
        mChannels->InputConfigurationChanged();
    }

    void CheckPoints() const
    {
        for (int type = 0; type < AudioPoints::kTypes; ++type)
        {
            const auto targetType = static_cast<eAudioTargetType>(type);
            for (UBYTE n = 0; n < cAudioSendRecievePointManager::GetNumberOfRecievePoints(targetType); ++n)
            {
                if (mPoints->GetRecievePoint(targetType, n)->GetSendPoint() == nullptr)
                {
                    FuzzSupport::Fail("a receive point lost its send point");
                }
            }
        }
    }
};

// Ticks until the links are made or the queue stops moving: the model links to surface objects that do not
// exist here, and the first such link holds up the ones behind it for good, so ticking on changes nothing.
void Settle()
{
    constexpr int kStillTicks = 3;
    int still = 0;
    UWORD queued = GetSystemBuilder()->GetQueued();
    for (int i = 0; i < 200 && GetSystemBuilder()->IsLinking() && still < kStillTicks; ++i)
    {
        PostActionTick();
        if (!DrainMessages(kDrainLimit))
        {
            FuzzSupport::Fail("the bus did not drain while linking");
        }
        const UWORD now = GetSystemBuilder()->GetQueued();
        still = now == queued ? still + 1 : 0;
        queued = now;
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    auto owned = std::make_unique<sRun>(input.Byte());
    sRun& run = *owned;
    Settle();
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        const UBYTE op = input.Byte();
        switch (op & 0x7F)
        {
        case 0:
            PostActionTick();
            break;
        case 3: {
            const UBYTE mixer = input.Byte();
            run.Reconfigure(mixer, input.Bytes(3));
            break;
        }
        default: {
            const UWORD method = input.Word();
            run.Deliver(op, method, input.Counted());
            break;
        }
        }
        if (!DrainMessages(kDrainLimit))
        {
            FuzzSupport::Fail("the bus did not drain");
        }
    }
    run.CheckPoints();
    FuzzSupport::EndRun([&owned] { owned.reset(); });
}

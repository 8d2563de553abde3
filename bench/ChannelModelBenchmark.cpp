// Channel model figures, on the real patch bay ("Channel Mapper") with the board simulator behind it and the
// user-interface side's point manager and channel manager linked to it:
//
// 1. A full set of routing tables from the patch bay: all 22 tables arrive at the point manager as messages,
//    every entry changed, are applied, followed up and published, and the changed tables go back on the next
//    tick to the patch bay, which sends its router frames. Time from the first table to the last router frame,
//    and the peak number of queued messages.
// 2. A mixer-configuration change (four mono groups and two stereo groups, to none and four stereo groups,
//    and back): the channels re-keyed and their points re-claimed, the follow-up batches, publication, and the
//    next tick's tables delivered to the patch bay. Time and peak queue.
//
// Goal: each under 50 ms.

#include "BenchSupport.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/ChannelMapperUSBDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/EngineRig.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using BenchSupport::Clock;
using BenchSupport::Milliseconds;
constexpr int kRounds = 40;

class cQuietDevices : public cChannelMapperDevices
{
public:
    void SetInputInsertReturn(UBYTE, bool) override {}
    void SetMixInsertReturn(UBYTE, bool) override {}
    void OverrideMixAttenuator(UBYTE, GAIN) override {}
    void RestoreMixAttenuator(UBYTE) override {}
};

class cBenchConfiguration : public cChannelModelConfiguration
{
public:
    sMixerConfigurationSettings MixerConfiguration() const override { return mMixer; }
    sInputConfigurationSettings InputConfiguration() const override { return mInputs; }
    std::string UnitPathPrefix() const override { return ""; }

    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInputs;
};

using BenchSupport::DeliverAll;

ULONG TickAndDeliver()
{
    PostActionTick();
    return DeliverAll();
}

struct sFigures
{
    std::vector<double> mTimes;
    ULONG mPeak = 0;
    void Print(const char* what) const
    {
        std::vector<double> sorted = mTimes;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double t : sorted)
        {
            sum += t;
        }
        std::printf("%s: mean %.2f ms, median %.2f ms, max %.2f ms over %zu rounds; peak queued messages %lu\n", what,
                    sum / static_cast<double>(sorted.size()), sorted[sorted.size() / 2], sorted.back(), sorted.size(),
                    static_cast<unsigned long>(mPeak));
    }
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    CreateRegistry();
    sFigures tables;
    sFigures reclaim;
    {
        cEngineRig rig;
        if (!rig.OpenBoardLink())
        {
            std::printf("the simulated board did not open\n");
            return 1;
        }
        cBenchConfiguration configuration;
        configuration.mMixer.mMonoGroups = 4;
        configuration.mMixer.mStereoGroups = 2;
        configuration.mMixer.mMonoAuxes = 2;
        configuration.mMixer.mStereoAuxes = 2;
        configuration.mMixer.mMonoFXSends = 2;
        configuration.mMixer.mStereoFXSends = 1;
        configuration.mMixer.mMainMixMode = MAIN_MIX_LR;
        for (int p = 0; p < sInputConfigurationSettings::kNumberOfPairs; p += 2)
        {
            configuration.mInputs.mStereoLinked[p] = true;
        }
        cChannelModelConfiguration::Install(&configuration);
        cQuietDevices devices;
        auto patchBay = std::make_unique<cChannelMapperUSBDriver>(rig.mManager.get(), &devices, rig.mSRAM.get(),
                                                                  configuration.mMixer);
        for (int i = 0; i < 4; ++i)
        {
            TickAndDeliver();
        }
        auto points = std::make_unique<cAudioSendRecievePointManager>(cAudioSendRecievePointManager::kObjectName);
        for (int i = 0; i < 20 && GetSystemBuilder()->IsLinking(); ++i)
        {
            TickAndDeliver();
        }
        auto channels = std::make_unique<cChannelManager>(points.get());
        TickAndDeliver();
        cRecordingListener sender("Bench Table Sender", 32);

        for (int round = 0; round < kRounds; ++round)
        {
            const Clock::time_point start = Clock::now();
            for (UWORD k = 0; k < cAudioSendRecievePointManager::kNumberOfParameters; ++k)
            {
                const UWORD method = static_cast<UWORD>(PARAMETER_BASE + k);
                const eAudioTargetType type = cAudioSendRecievePointManager::GetTargetTypeOfParameter(method);
                std::vector<UBYTE> table;
                for (int n = 0; n < cAudioSendRecievePointManager::GetNumberOfRecievePoints(type); ++n)
                {
                    table.push_back(SOURCE_RIVLO_INPUT);
                    table.push_back(static_cast<UBYTE>((n + round) % 60));
                }
                sender.Send(points->GetHandle(), method, table);
            }
            ULONG peak = DeliverAll();
            peak = std::max(peak, TickAndDeliver());
            tables.mTimes.push_back(Milliseconds(Clock::now() - start));
            tables.mPeak = std::max(tables.mPeak, peak);
        }

        for (int round = 0; round < kRounds; ++round)
        {
            const bool stereo = round % 2 == 0;
            configuration.mMixer.mMonoGroups = stereo ? 0 : 4;
            configuration.mMixer.mStereoGroups = stereo ? 4 : 2;
            const Clock::time_point start = Clock::now();
            points->MixerConfigurationChanged();
            channels->MixerConfigurationChanged();
            ULONG peak = DeliverAll();
            peak = std::max(peak, TickAndDeliver());
            reclaim.mTimes.push_back(Milliseconds(Clock::now() - start));
            reclaim.mPeak = std::max(reclaim.mPeak, peak);
        }
        std::printf("router frames sent to the board: %llu\n",
                    static_cast<unsigned long long>(rig.mBoard.RouterFrameCount()));
        channels.reset();
        points.reset();
        patchBay.reset();
        DeliverAll();
        cChannelModelConfiguration::Install(nullptr);
    }
    DestroyRegistry();
    tables.Print("full table set from the patch bay, applied, published and sent back");
    reclaim.Print("mixer configuration re-claim with publication and tables out");
    return 0;
}

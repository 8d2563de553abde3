#pragma once

// The metering repeater against the whole engine: the engine root built on the simulated DSP board and started,
// the repeater linked to its "Metering Sources" as the application links it, and a recording listener for the
// repeater's parameters. A cycle is what the action tick does: the board's driver table runs (command 8 reads
// the meters), the sources convert and send their eleven blocks, the repeater republishes them.

#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include <memory>
#include <set>
#include <vector>

// The repeater with the input stereo links of the test instead of a discovery object's.
class cTestMeteringRepeater : public cMardoMeteringRepeater
{
public:
    std::set<int> mStereoPairs;

protected:
    bool IsInputPairStereoLinked(int pair) const override { return mStereoPairs.count(pair) != 0; }
};

class cMeteringRepeaterFixture : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), 0);
        mEngine->Start();
        mRepeater = std::make_unique<cTestMeteringRepeater>();
        cMardoMeteringRepeater::LinkToMeteringSources("", false);
        LinkAll(200);
        mMeters = std::make_unique<cRecordingListener>("Meter Screen");
    }
    void TearDown() override
    {
        mMeters.reset();
        {
            cRegistryLocker lock;
            mRepeater.reset();
        }
        cEngineRootFixture::TearDown();
    }

    void Listen(std::initializer_list<UWORD> methods)
    {
        for (UWORD method : methods)
        {
            mMeters->ListenTo(*mRepeater, method);
        }
        Drain();
        mMeters->Clear();
    }
    void ListenToEverything()
    {
        for (UWORD method = 0x1000; method <= 0x1459; ++method)
        {
            mMeters->ListenTo(*mRepeater, method);
        }
        Drain();
        mMeters->Clear();
    }

    // One metering cycle through the engine.
    void EngineCycle()
    {
        mEngine->ServiceUSB();
        Tick();
    }

    // A block as the sources send it, to the repeater.
    void SendBlock(UWORD method, const std::vector<GAIN>& values)
    {
        std::vector<UBYTE> bytes;
        for (GAIN value : values)
        {
            bytes.push_back(static_cast<UBYTE>(static_cast<UWORD>(value) >> 8));
            bytes.push_back(static_cast<UBYTE>(value));
        }
        mMeters->Send(mRepeater->GetHandle(), method, bytes);
        Drain();
    }
    // A block of its full count, every value off but the ones given (position, value).
    void SendBlockWith(UWORD method, std::initializer_list<std::pair<int, GAIN>> values)
    {
        static const int kCounts[] = {96, 96, 96, 96, 96, 88, 80, 80, 56, 80, 127};
        std::vector<GAIN> block(static_cast<size_t>(kCounts[method - 0x1000]), GAIN_OFF);
        for (const auto& value : values)
        {
            block[static_cast<size_t>(value.first)] = value.second;
        }
        SendBlock(method, block);
    }
    void EndCycle() { SendBlockWith(0x100A, {}); }

    // The levels and flags received on a method, in order.
    std::vector<GAIN> Levels(UWORD method) const
    {
        std::vector<GAIN> levels;
        for (const cKivNetMessage& message : mMeters->WithMethod(method))
        {
            levels.push_back(message.GetSWORD(0));
        }
        return levels;
    }
    std::vector<int> Bytes(UWORD method, int offset) const
    {
        std::vector<int> bytes;
        for (const cKivNetMessage& message : mMeters->WithMethod(method))
        {
            bytes.push_back(message.GetUBYTE(offset));
        }
        return bytes;
    }

    std::unique_ptr<cTestMeteringRepeater> mRepeater;
    std::unique_ptr<cRecordingListener> mMeters;
};

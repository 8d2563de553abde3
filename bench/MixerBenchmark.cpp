// Mixer figures, on the real objects with the board simulator behind the DSP rings:
//
// 1. One fader move on input channel 0, which feeds all 32 buses (groups, sends, mains and, with AFL, the
//    PAFL buses) and belongs to 8 DCAs: the messages and DSP words it produces, and the time from taking the
//    fader message off the bus to the last DSP word in the rings.
// 2. A mixer-configuration change applied to the input mixer, the four FX return mixers and the mix mixer
//    (then the PAFL state evaluated, as the device manager does): the time until every resulting message is
//    delivered and the last DSP word is in the rings, the time to send the rings to the board, and the peak
//    number of queued messages, once with the listeners a surface and one screen would have and once with a
//    listener on every parameter.

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MainPAFLGains.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Platform/BoardDevice.h"
#include "Platform/BoardSimulator.h"
#include "Platform/SystemRoot.h"
#include "tests/kit/ChannelMixers.h"
#include "tests/kit/TestMixerConfiguration.h"
#include "BenchSupport.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using BenchSupport::Clock;
using BenchSupport::Microseconds;

constexpr int kFaderMoves = 2000;

// A listener that only counts what it hears.
class cBenchListener : public cNetObject
{
public:
    explicit cBenchListener(const char* name)
        : cNetObject(name, 1, false, false)
    {
    }
    ~cBenchListener() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        ++mHeard;
    }
    // Puts this object on the inform list of one parameter of another (delivered with the next dispatch).
    void Listen(const cNetObject& object, UWORD parameter)
    {
        cKivNetMessage& message = mControlMessage;
        message.SetLength(10);
        message.SetUWORD(0, 0);
        message.SetUWORD(GetHandle(), 2);
        message.SetUWORD(parameter, 4);
        message.SetUWORD(parameter, 6);
        message.SetUBYTE(0, 8);
        message.SetUBYTE(0, 9);
        SendControlMessage(0, object.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
    }
    void Post(const cNetObject& object, UWORD method, UWORD value)
    {
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(value, 0);
        SendControlMessage(0, object.GetHandle(), method, 2);
    }
    long mHeard = 0;
};

class cMixerBench
{
public:
    cMixerBench()
        : mAttachment(QStringLiteral("/dev/kiv_usb_dsp"), &mSimulator)
    {
        cSystemRoot::SetRoot(mRoot.path());
        CreateRegistry();
        mManager = std::make_unique<cUSBManager>("/dev/kiv_usb_dsp");
        mDriver = std::make_unique<cUSBDriverDSP>(mManager.get());
        for (UBYTE d = 0; d < 16; ++d)
        {
            mDSPs.push_back(std::make_unique<cDSPM5637x>(d, mDriver.get()));
            mContext.GetDSPTable().Set(d, mDSPs.back().get());
        }
        mSRAM = std::make_unique<cBatteryBackedSRAMManager>(
            cSystemRoot::Path(QStringLiteral("/home/ubuntu/Data/SRAM/Audio Core SRAM")), 0x80000, true);
        // All 30 mix buses: 8 group buses, 12 FX send buses, 6 aux buses, 4 mains (the fourth never live).
        mConfiguration = TestMixerConfiguration(4, 2, 4, 4, 2, 2, MAIN_MIX_LR_M);
        mDCA = std::make_unique<cDCALevelsAndMutes>(mSRAM.get());
        mMixers.Build(mSRAM.get(), mDCA.get(), mConfiguration, mInputs);
        mDCA->PushStateToMixers();
        mSurface = std::make_unique<cBenchListener>("Bench Surface");
        mScreen = std::make_unique<cBenchListener>("Bench Screen");
        mEverything = std::make_unique<cBenchListener>("Bench Everything");
        Deliver();
        Flush();
    }

    ~cMixerBench()
    {
        mEverything.reset();
        mScreen.reset();
        mSurface.reset();
        mMixers.Reset();
        mDCA.reset();
        Deliver();
        mSRAM.reset();
        for (UBYTE d = 0; d < 16; ++d)
        {
            mContext.GetDSPTable().Set(d, nullptr);
        }
        mDSPs.clear();
        mDriver.reset();
        mManager.reset();
        DestroyRegistry();
    }

    // Delivers every queued message; returns the largest number that waited at once.
    static ULONG Deliver() { return BenchSupport::DeliverAll(); }
    int QueuedWords()
    {
        int words = 0;
        for (UBYTE d = 0; d < 16; ++d)
        {
            words += mDriver->GetQueuedCommands(d);
        }
        return words;
    }
    void Flush() { mManager->USBStart(); }

    void FaderMove()
    {
        cInputMixer& input = *mMixers.mInput->GetInputMixer();
        // Channel 0 feeds every bus: the groups, each send at 0 dB, the mains, and with AFL the PAFL buses.
        for (UWORD bus = 0; bus < 30; ++bus)
        {
            mSurface->Post(input, static_cast<UWORD>(cInputMixer::BUSS_ASSIGN_BASE + bus), 0x0100);
            mSurface->Post(input, static_cast<UWORD>(cInputMixer::SEND_LEVEL_BASE + bus), 0x8000);
        }
        for (UWORD d = 0; d < 8; ++d)
        {
            mSurface->Post(input, static_cast<UWORD>(cInputMixer::DCA_ASSIGN_BASE + d), 0x0100);
            mSurface->Post(*mDCA, static_cast<UWORD>(cDCALevelsAndMutes::PARAM_LEVEL + d),
                           static_cast<UWORD>(0x8000 - 64 * d));
        }
        mSurface->Post(*mDCA, cDCALevelsAndMutes::PARAM_INPUT_AFL, 0x0100);
        mSurface->Post(input, cInputMixer::PAFL_BASE, 0x0100);
        // The surface and a screen listen to the fader, a meter bridge to the 32 gains.
        mSurface->Listen(input, cInputMixer::FADER_BASE);
        mScreen->Listen(input, cInputMixer::FADER_BASE);
        for (UWORD bus = 0; bus < 32; ++bus)
        {
            mScreen->Listen(input, static_cast<UWORD>(PARAMETER_BASE + bus));
        }
        Deliver();
        Flush();

        cRegistryRouter* router = GetRegistryRouter();
        std::vector<double> times;
        long messages = 0;
        long words = 0;
        int changedGains = 0;
        for (int i = 0; i < kFaderMoves; ++i)
        {
            // Another listener moves the fader, so both listeners above hear it.
            mEverything->Post(input, cInputMixer::FADER_BASE, i % 2 == 0 ? 0x8000 : 0x7A00);
            const auto start = Clock::now();
            router->DispatchOneMessage();
            times.push_back(Microseconds(Clock::now() - start));
            messages += static_cast<long>(router->GetQueuedCount());
            words += QueuedWords();
            if (i == 0)
            {
                for (UBYTE bus = 0; bus < 32; ++bus)
                {
                    changedGains += input.GetSendGain(0, bus) != GAIN_OFF ? 1 : 0;
                }
            }
            Deliver();
            Flush();
        }
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times)
        {
            sum += t;
        }
        std::printf("Fader move on input 0 (%d of 32 gains live, 8 DCAs), %d moves:\n", changedGains, kFaderMoves);
        std::printf("  messages produced per move: %.1f (2 fader listeners, 32 gain listeners)\n",
                    static_cast<double>(messages) / kFaderMoves);
        std::printf("  DSP words per move:         %.1f\n", static_cast<double>(words) / kFaderMoves);
        std::printf("  message to DSP ring:        mean %.2f us, median %.2f us, p99 %.2f us\n",
                    sum / static_cast<double>(times.size()), times[times.size() / 2],
                    times[times.size() * 99 / 100]);
    }

    void ListenLikeASurfaceAndAScreen()
    {
        const cInputMixer& input = *mMixers.mInput->GetInputMixer();
        for (UWORD c = 0; c < 48; ++c)
        {
            for (UWORD base : {cInputMixer::FADER_BASE, cInputMixer::MUTE_BASE, cInputMixer::MAIN_PAN_BASE,
                               cInputMixer::MAIN_ASSIGN_BASE, cInputMixer::PAFL_BASE})
            {
                mSurface->Listen(input, static_cast<UWORD>(base + c));
            }
            for (UWORD bus = 0; bus < 30; ++bus)
            {
                mScreen->Listen(input, static_cast<UWORD>(cInputMixer::SEND_LEVEL_BASE + 30 * c + bus));
            }
        }
        const cMixMixer& mix = *mMixers.mMix->GetMixMixer();
        for (UWORD m = 0; m < 20; ++m)
        {
            for (UWORD base : {cMixMixer::PARAM_FADER, cMixMixer::PARAM_MUTE, cMixMixer::PARAM_MAIN_PAN,
                               cMixMixer::PARAM_PAFL})
            {
                mSurface->Listen(mix, cMixMixer::Method(static_cast<UWORD>(base + m)));
            }
        }
        Deliver();
    }

    void ListenToEverything()
    {
        std::vector<const cNetObject*> objects = {mMixers.mInput->GetInputMixer(), mMixers.mMix->GetMixMixer()};
        for (auto& driver : mMixers.mReturns)
        {
            objects.push_back(driver->GetFXMixer());
        }
        for (const cNetObject* object : objects)
        {
            for (UWORD p = 0; p < object->GetNumberOfParameters(); ++p)
            {
                mEverything->Listen(*object, static_cast<UWORD>(PARAMETER_BASE + p));
                if (p % 4000 == 3999)
                {
                    Deliver();
                }
            }
            Deliver();
        }
    }

    void ConfigurationChange(const char* label, const sMixerConfigurationSettings& next)
    {
        mConfiguration = next;
        const long heardBefore = mSurface->mHeard + mScreen->mHeard + mEverything->mHeard;
        const auto start = Clock::now();
        mMixers.mInput->ApplyMixerConfiguration();
        for (auto& driver : mMixers.mReturns)
        {
            driver->ApplyMixerConfiguration();
        }
        mMixers.mMix->ApplyMixerConfiguration();
        mDCA->EvaluatePAFLState();
        const ULONG queuedAfterApply = GetRegistryRouter()->GetQueuedCount();
        const int words = QueuedWords();
        const ULONG peak = std::max(queuedAfterApply, Deliver());
        const auto applied = Clock::now();
        Flush();
        const auto flushed = Clock::now();
        const long heard = mSurface->mHeard + mScreen->mHeard + mEverything->mHeard - heardBefore;
        std::printf("Mixer-configuration change, %s:\n", label);
        std::printf("  messages delivered to listeners: %ld, peak queued: %lu (tick back-pressure at 4999)\n", heard,
                    static_cast<unsigned long>(peak));
        std::printf("  DSP words: %d; to the last word in the rings: %.2f ms; rings to the board: %.2f ms\n", words,
                    BenchSupport::Milliseconds(applied - start), BenchSupport::Milliseconds(flushed - applied));
    }

private:
    cEngineContext mContext;
    cInstalledEngineContext mInstalledContext{mContext};
    QTemporaryDir mRoot;
    cBoardSimulator mSimulator;
    cBoardAttachment mAttachment;
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cUSBDriverDSP> mDriver;
    std::vector<std::unique_ptr<cDSPM5637x>> mDSPs;
    std::unique_ptr<cBatteryBackedSRAMManager> mSRAM;
    sMixerConfigurationSettings mConfiguration;
    sInputConfigurationSettings mInputs;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
    sChannelMixers mMixers;
    std::unique_ptr<cBenchListener> mSurface;
    std::unique_ptr<cBenchListener> mScreen;
    std::unique_ptr<cBenchListener> mEverything;
};
} // namespace

int main()
{
    cMixerBench bench;
    bench.FaderMove();
    bench.ListenLikeASurfaceAndAScreen();
    bench.ConfigurationChange("surface and screen listening",
                              TestMixerConfiguration(2, 2, 2, 2, 2, 2, MAIN_MIX_LR));
    bench.ListenToEverything();
    bench.ConfigurationChange("a listener on every mixer parameter",
                              TestMixerConfiguration(4, 2, 4, 2, 4, 2, MAIN_MIX_LCR));
    return 0;
}

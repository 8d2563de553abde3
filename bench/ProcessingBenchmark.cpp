// The channel processing blocks on the real message path, with the board simulator behind the DSP rings.
//
// ChannelStripChange: one change of every parameter of every processing block of one input channel (the
// screens' messages to the intermediates, the attenuator and the direct output), from posting the messages
// until the dispatch queue is empty, that is until every DSP word they cause waits in its DSP's ring
// (coefficient designs included). The insert and delay words follow on later ticks, as on the console.
//   - words/strip: DSP commands the strip queued;
//   - messages/strip: messages the screen posted.
// Tick: one action tick with all 70 delays, 68 inserts and 20 graphic-EQ intermediates on the tick list:
//   - busy:1 the first tick after every delay, insert and graphic EQ got a change (graphic-EQ correction and
//     five band designs each, inserts pulled down, delays moved on), messages it causes delivered;
//   - busy:0 a tick with nothing pending.

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Audio/Processing/DelaySettings.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Processing/DirectOutput.h"
#include "Common/Audio/Processing/Gate.h"
#include "Common/Audio/Processing/GraphicEqIntermediate.h"
#include "Common/Audio/Processing/HighPassFilter.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Processing/ParametricEqIntermediate.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "Platform/BoardDevice.h"
#include "Platform/BoardSimulator.h"
#include "Platform/SystemRoot.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A network object that posts the screens' messages and hears nothing back.
class cBenchScreen : public cNetObject
{
public:
    // The screen itself uses the default of one parameter; the strip passes 0x700 to have the same
    // class stand in for the Input Mixer.
    explicit cBenchScreen(const char* name, UWORD parameters = 1)
        : cNetObject(name, parameters)
    {
    }
    // Called here, Unregister still runs on an object with this class's overrides in place; once
    // the base destructor starts, those overrides no longer apply.
    ~cBenchScreen() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        // Methods below PARAMETER_BASE still reach the base class, except M_REPLY_OK. Replies and
        // everything from PARAMETER_BASE up end here, so answers to the screen cost a timed drain
        // little more than their dispatch.
        if (message->mMethod < PARAMETER_BASE && message->mMethod != M_REPLY_OK)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}

    void Send(const cNetObject& object, UWORD method, std::initializer_list<UBYTE> data)
    {
        // mControlMessage is reused for every send, so the length is set anew before the bytes go
        // in; payloads here are one or two bytes long.
        mControlMessage.SetLength(static_cast<UWORD>(data.size()));
        SLONG offset = 0;
        for (UBYTE byte : data)
        {
            mControlMessage.SetUBYTE(byte, offset++);
        }
        SendControlMessage(0, object.GetHandle(), method, static_cast<UWORD>(data.size()));
        // Counts one per call whichever wrapper was used, since SendGain goes through SendWord and
        // SendWord through here.
        ++mSent;
    }
    void SendWord(const cNetObject& object, UWORD method, UWORD value)
    {
        // High byte first: 960 is 0x03C0 and goes out as 0x03, 0xC0. The second cast drops the
        // high byte.
        Send(object, method, {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
    }
    // The gain becomes unsigned before SendWord shifts it, so a negative gain is split into bytes
    // without shifting a signed value.
    void SendGain(const cNetObject& object, UWORD method, GAIN gain) { SendWord(object, method, SWORDToUWORD(gain)); }

    // Runs on for the life of the screen and is never reset; a caller who wants the count of one
    // change takes a difference.
    long mSent = 0;
};

// The engine's surroundings: registry, board simulator, DSP objects and the battery-backed image.
class cBenchEngine
{
public:
    // The members with initialisers are ready before this body runs: the context is installed, the
    // temporary directory exists and the simulator is attached. The rest is built here in order of
    // dependence, from the registry through manager and driver to the DSPs.
    cBenchEngine()
    {
        // Points the system root at the temporary directory, where the SRAM image below is placed
        // too; QTemporaryDir removes the directory with its contents when the engine goes.
        cSystemRoot::SetRoot(mRoot.path());
        CreateRegistry();
        // The path must be the one given to mAttachment, which ties it to the simulator.
        mManager = std::make_unique<cUSBManager>("/dev/kiv_usb_dsp");
        mDriver = std::make_unique<cUSBDriverDSP>(mManager.get());
        for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
        {
            mDSPs.push_back(std::make_unique<cDSPM5637x>(static_cast<UBYTE>(d), mDriver.get()));
            // The table gets a bare pointer while mDSPs keeps ownership, which is why the
            // destructor has to clear the entries.
            mContext.GetDSPTable().Set(static_cast<UBYTE>(d), mDSPs.back().get());
        }
        mSRAM = std::make_unique<cBatteryBackedSRAMManager>(mRoot.path() + "/Audio Core SRAM", 0x80000, true);
    }
    ~cBenchEngine()
    {
        // Pending messages are delivered while the registry, the DSPs and the SRAM still exist.
        // The table entries are cleared last, because mDSPs is destroyed before mContext and would
        // otherwise leave it with dangling pointers.
        Drain();
        DestroyRegistry();
        for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
        {
            mContext.GetDSPTable().Set(static_cast<UBYTE>(d), nullptr);
        }
    }

    void Drain()
    {
        // Messages posted by the handlers are dispatched in the same loop, so on return the whole
        // chain of consequences has run, not just what was queued at the call.
        while (GetRegistryRouter()->DispatchOneMessage())
        {
        }
    }
    void Tick()
    {
        // The tick is a local object, and the queue is drained before it goes out of scope. Drain
        // delivers whatever was queued earlier along with the tick and the messages the tick
        // causes.
        cKivNetMessage tick;
        tick.mConnectionId = 0;
        tick.mDestination = 0;
        tick.mSource = 0xFFFF;
        tick.mMethod = M_REG_TICK;
        PostNetMessage(&tick);
        Drain();
    }
    void LinkAll()
    {
        // Delivers what the constructors of the network objects posted before asking whether
        // linking is still going on. Call this after all objects are built and before any change
        // is sent.
        Drain();
        // Linking advances with the ticks; the bound of 2000 ends the loop even if IsLinking stays
        // true.
        for (int i = 0; i < 2000 && GetSystemBuilder()->IsLinking(); ++i)
        {
            Tick();
        }
    }
    // Sends every queued DSP command to the board.
    void Flush() { mManager->USBStart(); }
    // Runs ticks, then sends what they queued to the board at once.
    void TicksThenFlush(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            Tick();
        }
        Flush();
    }
    // Runs ticks, sending what each queued to the board before the next.
    void TicksFlushingEach(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            Tick();
            Flush();
        }
    }
    long QueuedWords()
    {
        // Sums the commands still waiting in the rings of all DSPs. Read it before Flush, which
        // sends them away, and before further ticks, which may add their own.
        long words = 0;
        for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
        {
            words += mDriver->GetQueuedCommands(static_cast<UBYTE>(d));
        }
        return words;
    }

    // The index is not checked; callers here pass 0 to 10. The engine keeps ownership, so the
    // pointer is good only while the engine lives.
    cDSPM5637x* DSP(int dsp) { return mDSPs[static_cast<size_t>(dsp)].get(); }
    cBatteryBackedSRAMManager* SRAM() { return mSRAM.get(); }

private:
    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse: mInstalledContext refers to mContext, and mAttachment to mSimulator.
    cEngineContext mContext;
    cInstalledEngineContext mInstalledContext{mContext};
    QTemporaryDir mRoot;
    cBoardSimulator mSimulator;
    cBoardAttachment mAttachment{QStringLiteral("/dev/kiv_usb_dsp"), &mSimulator};
    // Manager, driver and DSPs each hold a bare pointer to the one before, so they must stay in
    // this order to be destroyed from the DSPs back to the manager.
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cUSBDriverDSP> mDriver;
    std::vector<std::unique_ptr<cDSPM5637x>> mDSPs;
    std::unique_ptr<cBatteryBackedSRAMManager> mSRAM;
};

ULONG Equate(UWORD index)
{
    // Looked up by index at each call; callers add the offset of the slot to the result where a
    // block has one per channel.
    return cMardoDSPs::GetEquateValue(index);
}

// Input channel 10 (n = 9: DSP 1, slot 1) with every processing block and its intermediates.
struct sInputStrip
{
    // Builds the drivers first and then the intermediates, which are tied to them by name: the
    // driver name passed to an intermediate must match the driver's own string exactly.
    explicit sInputStrip(cBenchEngine& engine)
    {
        cBatteryBackedSRAMManager* sram = engine.SRAM();
        cDSPM5637x* dsp = engine.DSP(1);
        // The slot on the DSP, 9 % 8 = 1, as the DSP is 9 / 8 = 1. The factors on s are the room
        // each channel takes in a block's table.
        const ULONG s = 1;
        // The intermediate of the four-band EQ names this object below; the two side-chain
        // intermediates pass nullptr instead.
        attributes = std::make_unique<cPEQAttributesNetObject>("Input Type PEQ Attributes", sram, false);
        settings = std::make_unique<cDelaySettings>(sram);
        // Takes the mixer's place under its name. Messages to its parameters are dropped in
        // EntrypointMessage, so the mixer's own work is not part of the measurement.
        inputMixer = std::make_unique<cBenchScreen>("Input Mixer", 0x700);
        attenuator = std::make_unique<cDigitalAttenuatorDriver>("Digital Attenuator Input Channel 10", dsp,
                                                                Equate(124) + s, sram, 3082);
        highPass = std::make_unique<cHighPassFilterDriver>("Highpass Filter Input Channel 10", dsp, Equate(206),
                                                           Equate(176) + 10 * s, sram);
        // The EQ strides come to five per band: 10 * s for two bands here, 20 * s for the
        // four-band EQ, and 140 * t for the 28 bands of the graphic EQs further down.
        gateSideChain = std::make_unique<cParametricEQDriver>("SCF Gate, Input Channel 10", 2, dsp, Equate(206),
                                                              Equate(177) + 10 * s, sram);
        gate = std::make_unique<cGateDriver>("Gate, Input Channel 10", dsp, Equate(248) + 10 * s, Equate(123) + 2 * s,
                                             sram);
        eq = std::make_unique<cParametricEQDriver>("Parametric EQ, Input Channel 10", 4, dsp, Equate(206),
                                                   Equate(179) + 20 * s, sram);
        compressorSideChain = std::make_unique<cParametricEQDriver>("SCF Comp, Input Channel 10", 2, dsp,
                                                                    Equate(206), Equate(178) + 10 * s, sram);
        compressor = std::make_unique<cCompressorDriver>("Compressor, Input Channel 10", dsp, Equate(250) + 25 * s,
                                                         Equate(121) + 2 * s, sram);
        directOutput = std::make_unique<cDirectOutputDriver>("Direct Output, Input Channel 10", dsp, 1, 9, sram);
        insert = std::make_unique<cInsertDriver>("Insert, Input Channel 10", dsp, Equate(237) + s, Equate(57) + s,
                                                 Equate(68) + s, Equate(126) + s, Equate(133) + s, sram);
        // The delay gets its DSP as the number 1, where the other drivers get the pointer.
        delay = std::make_unique<cInputDelayDriver>("Delay, Input Channel 10", Equate(127), 1, s, sram);

        highPassIntermediate = std::make_unique<cHighPassFilterIntermediate>(
            "Highpass Filter Input Channel 10 - Intermediate", "Highpass Filter Input Channel 10", nullptr);
        gateSideChainIntermediate = std::make_unique<cParametricEqIntermediate>(
            "SCF Gate, Input Channel 10 - Intermediate", 2, "SCF Gate, Input Channel 10", nullptr, 2.0, false, true,
            nullptr);
        gateIntermediate = std::make_unique<cGateIntermediate>("Gate, Input Channel 10 - Intermediate",
                                                               "Gate, Input Channel 10", nullptr);
        eqIntermediate = std::make_unique<cParametricEqIntermediate>(
            "Parametric EQ, Input Channel 10 - Intermediate", 4, "Parametric EQ, Input Channel 10", nullptr, 8.0,
            false, true, "Input Type PEQ Attributes");
        compressorSideChainIntermediate = std::make_unique<cParametricEqIntermediate>(
            "SCF Comp, Input Channel 10 - Intermediate", 2, "SCF Comp, Input Channel 10", nullptr, 2.0, false, true,
            nullptr);
        compressorIntermediate = std::make_unique<cCompressorIntermediate>(
            "Compressor, Input Channel 10 - Intermediate", "Compressor, Input Channel 10", nullptr);
        insertIntermediate = std::make_unique<cInsertIntermediate>("Insert, Input Channel 10 - Intermediate",
                                                                   "Insert, Input Channel 10", nullptr);
        delayIntermediate = std::make_unique<cDelayIntermediate>("Delay, Input Channel 10 - Intermediate",
                                                                 "Delay, Input Channel 10", nullptr);
    }

    // One change of every parameter; the two variants alternate, so every message changes something.
    void Change(cBenchScreen& screen, bool variant) const
    {
        // The two flags are always opposite, so each switch flips from one call to the next, but
        // not all in the same direction: with variant true, polarity gets 1 and mute gets 0.
        const UBYTE on = variant ? 1 : 0;
        const UBYTE off = variant ? 0 : 1;
        // Gains are written in steps of 256: -512 is -2 * 256, and 256 is one step up.
        screen.SendGain(*attenuator->GetAttenuator(), cDigitalAttenuator::P_GAIN, variant ? -512 : 256);
        screen.Send(*attenuator->GetAttenuator(), cDigitalAttenuator::P_POLARITY, {on});
        screen.Send(*attenuator->GetAttenuator(), cDigitalAttenuator::P_MUTE, {off});

        screen.Send(*highPassIntermediate, cHighPassFilterIntermediate::M_BYPASS, {off});
        screen.SendWord(*highPassIntermediate, cHighPassFilterIntermediate::M_FREQUENCY, variant ? 21398 : 25000);
        screen.Send(*highPassIntermediate, cHighPassFilterIntermediate::M_SLOPE, {static_cast<UBYTE>(variant ? 2 : 3)});

        // The band counts must equal those the intermediates were built with, since ChangeEQ
        // derives the band methods and frequency ranges from them.
        ChangeEQ(screen, *gateSideChainIntermediate, 2, variant);
        ChangeEQ(screen, *eqIntermediate, 4, variant);
        ChangeEQ(screen, *compressorSideChainIntermediate, 2, variant);

        screen.SendGain(*gateIntermediate, cGate::P_THRESHOLD, variant ? -40 * 256 : -30 * 256);
        screen.SendWord(*gateIntermediate, cGate::P_ATTACK, variant ? 12000 : 13000);
        screen.SendWord(*gateIntermediate, cGate::P_HOLD, variant ? 31000 : 32000);
        screen.SendGain(*gateIntermediate, cGate::P_GAIN, variant ? 20 * 256 : 30 * 256);
        screen.SendWord(*gateIntermediate, cGate::P_RELEASE, variant ? 28000 : 29000);
        screen.Send(*gateIntermediate, cGate::P_IN, {on});

        screen.Send(*compressorIntermediate, cCompressor::P_TYPE, {static_cast<UBYTE>(variant ? 0 : 1)});
        screen.SendGain(*compressorIntermediate, cCompressor::P_THRESHOLD, variant ? -20 * 256 : -10 * 256);
        screen.Send(*compressorIntermediate, cCompressor::P_SOFT_KNEE, {on});
        // The ratio has its whole part in the high byte: 17 << 8 is 4352 and goes out as the bytes
        // 17 and 0.
        screen.SendWord(*compressorIntermediate, cCompressor::P_RATIO, variant ? 17 << 8 : 20 << 8);
        screen.SendWord(*compressorIntermediate, cCompressor::P_ATTACK, variant ? 20000 : 22000);
        screen.SendWord(*compressorIntermediate, cCompressor::P_RELEASE, variant ? 33000 : 34000);
        screen.SendGain(*compressorIntermediate, cCompressor::P_GAIN, variant ? 3 * 256 : 6 * 256);
        screen.Send(*compressorIntermediate, cCompressor::P_IN, {on});
        screen.SendGain(*compressorIntermediate, cCompressor::P_WET, variant ? -3 * 256 : -6 * 256);
        screen.SendGain(*compressorIntermediate, cCompressor::P_DRY, variant ? -9 * 256 : -12 * 256);
        screen.Send(*compressorIntermediate, cCompressor::P_PARALLEL, {on});

        // Like the attenuator, the direct output is addressed itself, with no intermediate in
        // between.
        cDirectOutput& output = *directOutput->GetDirectOutput();
        screen.Send(output, cDirectOutput::P_TAP_POINT, {static_cast<UBYTE>(variant ? 2 : 5)});
        screen.SendGain(output, cDirectOutput::P_LEVEL, variant ? -6 * 256 : -3 * 256);
        screen.Send(output, cDirectOutput::P_FOLLOW_FADER, {on});
        screen.Send(output, cDirectOutput::P_FOLLOW_MUTE, {off});
        screen.Send(output, cDirectOutput::P_PREAMP_COMPENSATION, {on});

        screen.Send(*insertIntermediate, cInsertNetObject::P_BYPASS, {on});
        screen.Send(*insertIntermediate, cInsertNetObject::P_LEVEL, {off});
        screen.SendWord(*delayIntermediate, cDelay::P_DELAY, variant ? 480 : 960);
        screen.Send(*delayIntermediate, cDelay::P_BYPASS, {off});
    }

    static void ChangeEQ(cBenchScreen& screen, const cParametricEqIntermediate& intermediate, UBYTE bands,
                         bool variant)
    {
        // Goes out as 0 in both variants, so the user bypass stays off while the band values
        // alternate. With five messages per band this makes 11 messages for two bands and 21 for
        // four.
        screen.Send(intermediate, cParametricEqIntermediate::M_BYPASS_USER, {0});
        for (UBYTE band = 0; band < bands; ++band)
        {
            UWORD lower;
            UWORD upper;
            // Fills lower and upper, which are uninitialised until then. Moving the frequency
            // between the two ends gives the largest step the band allows.
            cParametricEqIntermediate::GetFrequencyRange(bands, band, lower, upper);
            screen.SendGain(intermediate, intermediate.BandMethod(cParametricEqIntermediate::GROUP_GAIN, band),
                            variant ? 3 * 256 : -4 * 256);
            screen.SendWord(intermediate, intermediate.BandMethod(cParametricEqIntermediate::GROUP_FREQUENCY, band),
                            variant ? lower : upper);
            screen.SendWord(intermediate, intermediate.BandMethod(cParametricEqIntermediate::GROUP_WIDTH, band),
                            variant ? 2688 : 1536);
            // With variant true every band gets type 0; otherwise the types alternate, 1, 2, 1, 2
            // for four bands, so three types take part in the designs.
            screen.Send(intermediate, intermediate.BandMethod(cParametricEqIntermediate::GROUP_TYPE, band),
                        {static_cast<UBYTE>(variant ? 0 : 1 + band % 2)});
            screen.Send(intermediate, intermediate.BandMethod(cParametricEqIntermediate::GROUP_BELL_FORM, band),
                        {static_cast<UBYTE>(variant ? 1 : 0)});
        }
    }

    // Destroyed from the bottom up: the intermediates go before the drivers they are linked to,
    // and the attributes and delay settings go last.
    std::unique_ptr<cPEQAttributesNetObject> attributes;
    std::unique_ptr<cDelaySettings> settings;
    std::unique_ptr<cBenchScreen> inputMixer;
    std::unique_ptr<cDigitalAttenuatorDriver> attenuator;
    std::unique_ptr<cHighPassFilterDriver> highPass;
    std::unique_ptr<cParametricEQDriver> gateSideChain;
    std::unique_ptr<cGateDriver> gate;
    std::unique_ptr<cParametricEQDriver> eq;
    std::unique_ptr<cParametricEQDriver> compressorSideChain;
    std::unique_ptr<cCompressorDriver> compressor;
    std::unique_ptr<cDirectOutputDriver> directOutput;
    std::unique_ptr<cInsertDriver> insert;
    std::unique_ptr<cInputDelayDriver> delay;
    std::unique_ptr<cHighPassFilterIntermediate> highPassIntermediate;
    std::unique_ptr<cParametricEqIntermediate> gateSideChainIntermediate;
    std::unique_ptr<cGateIntermediate> gateIntermediate;
    std::unique_ptr<cParametricEqIntermediate> eqIntermediate;
    std::unique_ptr<cParametricEqIntermediate> compressorSideChainIntermediate;
    std::unique_ptr<cCompressorIntermediate> compressorIntermediate;
    std::unique_ptr<cInsertIntermediate> insertIntermediate;
    std::unique_ptr<cDelayIntermediate> delayIntermediate;
};

void ChannelStripChange(benchmark::State& state)
{
    // Engine, strip and screen must be declared in this order: the network objects are then
    // destroyed, and unregistered, before the engine destroys the registry.
    cBenchEngine engine;
    sInputStrip strip(engine);
    cBenchScreen screen("Bench Screen");
    engine.LinkAll();
    // Lets the work left from start-up run out and empties the rings, so that the first iteration
    // counts only words of its own change.
    engine.TicksThenFlush(8);

    bool variant = false;
    long words = 0;
    long messages = 0;
    for (auto _ : state)
    {
        // Flipped before use, so the first change is made with variant true and each later one
        // differs from its predecessor.
        variant = !variant;
        const long sentBefore = screen.mSent;
        strip.Change(screen, variant);
        // Has to stay inside the timed part: Change only posts, and the handlers with their
        // coefficient designs run here.
        engine.Drain();

        state.PauseTiming();
        // Read before the ticks below, whose insert and delay words would otherwise be counted as
        // part of the change.
        words += engine.QueuedWords();
        messages += screen.mSent - sentBefore;
        // The switches of insert and delay run their course, and the rings go to the board.
        engine.TicksThenFlush(4);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["words/strip"] = static_cast<double>(words) / iterations;
    // Comes to 75 a change: attenuator 3, high-pass 3, the EQs 11 + 21 + 11, gate 6, compressor
    // 11, direct output 5, insert 2 and delay 2.
    state.counters["messages/strip"] = static_cast<double>(messages) / iterations;
}

// Every tick-list object of the engine's processing: 70 delays, 68 inserts and 20 graphic EQs.
struct sTickListObjects
{
    // The inputs give 48 delays and 48 inserts on DSPs 0 to 5, the mixes 20 of each and the
    // graphic EQs on DSPs 6 to 10, and the PFL outputs the last two delays on DSP 11.
    explicit sTickListObjects(cBenchEngine& engine)
    {
        cBatteryBackedSRAMManager* sram = engine.SRAM();
        settings = std::make_unique<cDelaySettings>(sram);
        std::string name;
        for (UBYTE n = 0; n < 48; ++n)
        {
            // Eight channels to a DSP: n = 47 gives DSP 5, slot 7.
            const UBYTE s = n % 8;
            name = ObjectName(OBJECT_INPUT_DELAY, n);
            delays.push_back(
                std::make_unique<cInputDelayDriver>(name.c_str(), Equate(127), static_cast<UBYTE>(n / 8), s, sram));
            name = ObjectName(OBJECT_INPUT_INSERT, n);
            inserts.push_back(std::make_unique<cInsertDriver>(name.c_str(), engine.DSP(n / 8), Equate(237) + s,
                                                              Equate(57) + s, Equate(68) + s, Equate(126) + s,
                                                              Equate(133) + s, sram));
        }
        for (UBYTE m = 0; m < 20; ++m)
        {
            // Four mixes to a DSP, starting at DSP 6: m = 5 gives DSP 7, slot 1, and m = 19 gives
            // DSP 10, slot 3.
            const UBYTE t = m % 4;
            const int dsp = 6 + m / 4;
            name = MixObjectName(OBJECT_MIX_DELAY, "Mono Aux", m, "");
            delays.push_back(
                std::make_unique<cMixDelayDriver>(name.c_str(), Equate(137), static_cast<UBYTE>(dsp), t, sram));
            name = MixObjectName(OBJECT_MIX_INSERT, "Mono Aux", m, "");
            // DSPs 7 and 9, that is mixes 4 to 7 and 12 to 15, take a different equate for the
            // insert return than DSPs 6, 8 and 10.
            const ULONG returnBase = Equate(dsp == 7 || dsp == 9 ? 76 : 75);
            inserts.push_back(std::make_unique<cInsertDriver>(name.c_str(), engine.DSP(dsp), Equate(237) + t,
                                                              returnBase + t, Equate(78) + t, Equate(144) + t,
                                                              Equate(143) + t, sram));
            name = MixObjectName(OBJECT_MIX_GRAPHIC_EQ, "Mono Aux", m, "");
            graphicEQs.push_back(std::make_unique<cGraphicEqDriver>(name.c_str(), 28, engine.DSP(dsp), Equate(206),
                                                                    Equate(184) + 140 * t, Equate(136) + 2 * t, sram));
            // Kept in a string of its own, because name must still hold the driver's name when the
            // intermediate is linked to it.
            const std::string intermediate = ObjectName(OBJECT_MIX_GRAPHIC_EQ_INTERMEDIATE, m);
            graphicEQIntermediates.push_back(
                std::make_unique<cGraphicEqIntermediate>(intermediate.c_str(), 28, name.c_str(), nullptr));
        }
        for (UBYTE i = 0; i < 2; ++i)
        {
            name = ObjectName(OBJECT_PFL_DELAY, i);
            delays.push_back(std::make_unique<cPFLDelayDriver>(name.c_str(), Equate(199), 11, i, sram));
        }
    }

    // A change for every object: a new delay, an insert bypass, one graphic-EQ fader.
    void Change(cBenchScreen& screen, bool variant) const
    {
        // Sends 70 + 68 + 20 = 158 messages. Delays and inserts are addressed directly, the
        // graphic EQs through their intermediates.
        for (const auto& delay : delays)
        {
            screen.SendWord(*delay->GetDelay(), cDelay::P_DELAY, variant ? 480 : 960);
        }
        for (const auto& insert : inserts)
        {
            screen.Send(*insert->GetInsert(), cInsertNetObject::P_BYPASS, {static_cast<UBYTE>(variant ? 1 : 0)});
        }
        for (const auto& graphicEQ : graphicEQIntermediates)
        {
            // Moves the fader at index 14 of 28, the fifteenth from the first; the others keep
            // their gain.
            screen.SendGain(*graphicEQ, graphicEQ->M_FIRST_USER_GAIN + 14, variant ? 9 * 256 : -6 * 256);
        }
    }

    // As in the strip, the settings outlive the drivers, and the intermediates are destroyed
    // before the graphic-EQ drivers.
    std::unique_ptr<cDelaySettings> settings;
    std::vector<std::unique_ptr<cDelayDriver>> delays;
    std::vector<std::unique_ptr<cInsertDriver>> inserts;
    std::vector<std::unique_ptr<cGraphicEqDriver>> graphicEQs;
    std::vector<std::unique_ptr<cGraphicEqIntermediate>> graphicEQIntermediates;
};

void Tick(benchmark::State& state)
{
    const bool busy = state.range(0) != 0;
    cBenchEngine engine;
    sTickListObjects objects(engine);
    cBenchScreen screen("Bench Screen");
    engine.LinkAll();
    // Sends after each tick, so the commands of eight ticks over all these objects do not pile up
    // in the rings.
    engine.TicksFlushingEach(8);

    bool variant = false;
    long words = 0;
    for (auto _ : state)
    {
        if (busy)
        {
            state.PauseTiming();
            variant = !variant;
            // The change is posted and delivered with the clock stopped, and the words it queues
            // at once are flushed, so the tick below is charged only with the work that was left
            // for it.
            objects.Change(screen, variant);
            engine.Drain();
            engine.Flush();
            state.ResumeTiming();
        }
        // The only timed call. It includes the drain, so messages caused by the tick are part of
        // the time.
        engine.Tick();

        state.PauseTiming();
        // Holds the words of this one tick, since the rings were flushed before it; the follow-up
        // ticks below must not run earlier.
        words += engine.QueuedWords();
        if (busy)
        {
            // The rest of the switches and designs, untimed.
            engine.TicksFlushingEach(6);
        }
        // Needed for the idle case, where the tick's own words are still queued; in the busy case
        // the loop above has already sent them.
        engine.Flush();
        state.ResumeTiming();
    }
    state.counters["words/tick"] = static_cast<double>(words) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(ChannelStripChange)->Unit(benchmark::kMicrosecond);
// Registers two runs, busy:0 and busy:1; the argument arrives in Tick as state.range(0).
BENCHMARK(Tick)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

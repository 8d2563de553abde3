// The engine root against the simulated DSP board: the start-up statuses with what exists after each, the
// USB audio link check, and what the application asks of the root afterwards.

#include "Common/Audio/BoardLink/DSPTable.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/UserProfileManager.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/MIDI/MIDIDriver.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Audio/IO/OptionCardNetObject.h"
#include "KivNet/QT/UnitFinder.h"
#include "kit/CommandResults.h"
#include "kit/EngineRootFixture.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/WaitUntil.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The golden list: every object of the engine in creation order, in the default configuration (one
// stereo group, eight mono FX sends, six mono auxes, three stereo auxes, mains L R, one stereo matrix;
// inputs 45 to 48 as two stereo pairs). One name a line, in double quotes.
std::vector<std::string> GoldenNames()
{
    std::vector<std::string> names;
    // ORU_ENGINE_GOLDEN_DIR is a string literal from the build, joined to the file name at compile
    // time, so the list is found whatever directory the test runs in as long as that path is
    // absolute.
    QFile file(QStringLiteral(ORU_ENGINE_GOLDEN_DIR "/EngineObjectNames.txt"));
    if (!file.open(QIODevice::ReadOnly))
    {
        // A missing file is recorded as a failure without ending the test, and the caller gets an
        // empty list. Code that takes names off the end must therefore check the size first.
        ADD_FAILURE() << "no golden list at " << file.fileName().toStdString();
        return names;
    }
    while (!file.atEnd())
    {
        const QByteArray line = file.readLine().trimmed();
        // The size check keeps a line holding a single quote from counting as both the opening and
        // the closing one. Lines without both quotes are skipped silently. For "Input Mixer" in
        // quotes the line has 13 characters and mid(1, 11) leaves the bare name.
        if (line.size() >= 2 && line.startsWith('"') && line.endsWith('"'))
        {
            names.push_back(line.mid(1, line.size() - 2).toStdString());
        }
    }
    return names;
}

// The recording runner, also keeping how long each command was allowed.
class cTimedRunner : public cSandboxCommandRunner
{
public:
    // Notes the limit first and leaves the recording and the scripted answer to the base class, so
    // mTimeouts holds one entry per call, in call order.
    sCommandResult Run(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        mTimeouts.push_back(timeoutMs);
        return cSandboxCommandRunner::Run(program, arguments, timeoutMs);
    }
    std::vector<int> mTimeouts;
};

// Adds one shared check to the fixture, for starts that end before the DSP loader is kept. The
// tests themselves set up the board, the USB device list or the command runner before they call
// BuildEngine, because the start-up under test runs inside that call.
class EngineRootTest : public cEngineRootFixture
{
protected:
    // Only what a failed start leaves: the memory, the board's manager and the identification object; no
    // loader, no audio core, no responder, no other engine object.
    void ExpectNothingBeyondTheBoardLink(const cMardoBox& engine)
    {
        EXPECT_NE(engine.GetUSBManager(), nullptr);
        EXPECT_NE(engine.GetSRAMManager(), nullptr);
        EXPECT_NE(engine.GetIdentification(), nullptr);
        EXPECT_EQ(engine.GetDSPLoader(), nullptr);
        EXPECT_EQ(engine.GetAudioCore(), nullptr);
        EXPECT_EQ(engine.GetSurfaceInputs(), nullptr);
        EXPECT_EQ(engine.GetFindMe(), nullptr);
        // The whole list is compared, so one additional registered object fails the check even if
        // the engine has no getter for it.
        EXPECT_EQ(EngineObjectNames(), std::vector<std::string>{"Mardo Box Identification"});
    }
};
} // namespace

TEST_F(EngineRootTest, StartsWithEveryObjectUnderItsNameInCreationOrder)
{
    // The capture has to exist before the engine is built, as the event looked for below is raised
    // during construction.
    cEventCapture events;
    cMardoBox& engine = BuildEngine();
    ASSERT_EQ(engine.GetStatus(), cMardoBox::STATUS_STARTED);
    // Comparing the vectors checks the order as well as the names: two objects created the other
    // way round fail here.
    EXPECT_EQ(EngineObjectNames(), GoldenNames());
    EXPECT_TRUE(events.Contains("Program DSPs"));
    EXPECT_NE(engine.GetDSPLoader(), nullptr);
    EXPECT_NE(engine.GetAudioCore(), nullptr);
    EXPECT_NE(engine.GetFindMe(), nullptr);
    EXPECT_TRUE(mBoard->OutputEnabled());
    // The engine's outputs are enabled last: pins 14 and 13, then 12, to 1.
    std::vector<cBoardSimulator::sPinChange> enables;
    for (const cBoardSimulator::sPinChange& change : mBoard->PinChanges())
    {
        // Other port pins change during start-up too; leaving them out lets the last three entries
        // be compared without regard to what happens around them.
        if (change.mPin >= 12 && change.mPin <= 14)
        {
            enables.push_back(change);
        }
    }
    // Stops the test if there are fewer than three changes, since end() - 3 would then point
    // before the beginning of the vector.
    ASSERT_GE(enables.size(), 3u);
    // Only the final three changes count. The same pins may have been switched earlier in the
    // start-up without failing the test.
    const std::vector<cBoardSimulator::sPinChange> last(enables.end() - 3, enables.end());
    EXPECT_EQ(last, (std::vector<cBoardSimulator::sPinChange>{{14, true}, {13, true}, {12, true}}));
    // Every link the engine asked for is made.
    LinkAll(200);
}

TEST_F(EngineRootTest, WithoutABoardOnlyTheMemoryTheManagerAndTheIdentificationExist)
{
    cLogCapture log;
    // The fixture has already made a board, so it is taken away before the engine looks for one.
    mBoard.reset();
    cMardoBox& engine = BuildEngine();
    EXPECT_EQ(engine.GetStatus(), cMardoBox::STATUS_NO_DSP_BOARD);
    EXPECT_TRUE(log.Contains("Unable to open /dev/kiv_usb_dsp"));
    ExpectNothingBeyondTheBoardLink(engine);
    // The identification object's regions are the only ones taken.
    const auto& map = engine.GetSRAMManager()->GetRegionMap();
    // Has to be an ASSERT: map[0] below is read only if there is exactly one run.
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].mOwner, "Mardo Box Identification");
    EXPECT_TRUE(mRunner.Commands().isEmpty()) << "no USB audio link check without a board";
}

TEST_F(EngineRootTest, ABoardThatDoesNotAnswerItsVersionCountsAsNoBoard)
{
    cLogCapture log;
    // The device opens here but gives an unusable version text. The status is the same as with no
    // device at all; only the logged message tells the two cases apart.
    mBoard->SetVersionText("Garbage!!!!");
    cMardoBox& engine = BuildEngine();
    EXPECT_EQ(engine.GetStatus(), cMardoBox::STATUS_NO_DSP_BOARD);
    EXPECT_TRUE(log.Contains("Failed to get Version = /dev/kiv_usb_dsp"));
    ExpectNothingBeyondTheBoardLink(engine);
}

TEST_F(EngineRootTest, TheLoadersFailuresBecomeTheStatusAndNothingFurtherIsBuilt)
{
    struct sCase
    {
        const char* mWhat;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each receives the fresh board of its own pass.
        void (*mScript)(cBoardSimulator&);
        SLONG mStatus;
        const char* mLogged;
    };
    const sCase cases[] = {
        {"FPGA INIT never rises", [](cBoardSimulator& b) { b.SetFPGAInitStuck(true); },
         cMardoBox::STATUS_MAIN_FPGA_FAILED, "Vk FPGA Programming failed"},
        {"FPGA configuration fails", [](cBoardSimulator& b) { b.SetFPGAConfigurationFails(true); },
         cMardoBox::STATUS_MAIN_FPGA_FAILED, "Vk FPGA Programming failed"},
        {"a DSP never boots", [](cBoardSimulator& b) { b.FailDSPBoots(9, 5); }, cMardoBox::STATUS_DSPS_FAILED,
         "DSP Programming failed"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The old board is destroyed before the new one is constructed. Assigning the new one
        // directly would have both alive for a moment, and the faults scripted in one pass must
        // not reach the next.
        mBoard.reset();
        mBoard = std::make_unique<cSimulatedBoard>();
        c.mScript(*mBoard);
        // A new capture for each pass: the first two cases log the same text, so a shared one
        // would let the second pass on the message of the first.
        cLogCapture log;
        cMardoBox& engine = BuildEngine();
        EXPECT_EQ(engine.GetStatus(), c.mStatus);
        EXPECT_TRUE(log.Contains(c.mLogged));
        EXPECT_EQ(engine.GetAudioCore(), nullptr);
        EXPECT_EQ(EngineObjectNames(), std::vector<std::string>{"Mardo Box Identification"});
        EXPECT_FALSE(mBoard->OutputEnabled());
        // The engine goes before the next pass replaces the board it was built on.
        DestroyEngine();
    }
}

TEST_F(EngineRootTest, TheUSBAudioLinkIsTheCodecInTheListOfUSBDevices)
{
    struct sCase
    {
        QByteArray mOutput;
        bool mPresent;
    };
    // The rows fix the matching rule: either the vendor text or the codec's name is enough, and
    // upper and lower case matter. The USB ID does not decide, as the second and fourth rows carry
    // the same one with opposite results.
    const sCase cases[] = {
        {CodecPresent(), true},
        {"Bus 002 Device 003: ID 08bb:2900 Texas Instruments Japan\n", true},
        {"Bus 002 Device 003: ID 08bb:29c0 PCM2900 codec\n", true},
        {"Bus 002 Device 003: ID 08bb:2900 texas instruments japan pcm2900\n", false},
        {QByteArray("Bus 001 Device 001: ID 1d6b:0002 Linux Foundation\n\0Texas Instruments Japan\n", 69), false},
        {"", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mOutput.toStdString());
        // Must come before BuildEngine, because the list is read while the engine is being built.
        SetUSBDevices(c.mOutput);
        cLogCapture log;
        cMardoBox& engine = BuildEngine();
        EXPECT_EQ(engine.USBAudioLinkActive(), c.mPresent);
        EXPECT_EQ(engine.GetStatus(),
                  c.mPresent ? cMardoBox::STATUS_STARTED : cMardoBox::STATUS_USB_AUDIO_LINK_FAILED);
        // Comparing the two booleans checks both directions: the message is logged when the link
        // is absent and is not logged when it is present.
        EXPECT_EQ(log.Contains("USB Audio Link failed"), !c.mPresent);
        DestroyEngine();
    }
}

TEST_F(EngineRootTest, WithoutTheUSBAudioLinkTheEngineIsBuiltButNoNetworkServiceRuns)
{
    SetUSBDevices("Bus 001 Device 001: ID 1d6b:0002 Linux Foundation 2.0 root hub\n");
    cMardoBox& engine = BuildEngine();
    EXPECT_EQ(engine.GetStatus(), cMardoBox::STATUS_USB_AUDIO_LINK_FAILED);
    EXPECT_NE(engine.GetAudioCore(), nullptr);
    // Every engine object but the network services: the editor connection manager and the user-profile
    // manager, last of the golden list.
    std::vector<std::string> engineOnly = GoldenNames();
    // Guards the two back() and pop_back() pairs below, which are undefined on an empty vector;
    // the list is empty when the golden file could not be opened.
    ASSERT_GE(engineOnly.size(), 2u);
    // Each name is checked before it is removed, so a service added at the end of the golden list
    // shows up here rather than as a puzzling difference in the comparison below.
    EXPECT_EQ(engineOnly.back(), "User Profile Manager");
    engineOnly.pop_back();
    EXPECT_EQ(engineOnly.back(), "Editor Connection Manager");
    engineOnly.pop_back();
    EXPECT_EQ(EngineObjectNames(), engineOnly);
    EXPECT_EQ(engine.GetFindMe(), nullptr);
    EXPECT_EQ(engine.GetUserProfileManager(), nullptr);
}

TEST_F(EngineRootTest, TheLinkCheckRunsLsusbAsAProgramBoundedBy30Seconds)
{
    cTimedRunner runner;
    runner.SetScriptedResult(QStringLiteral("lsusb"), FinishedCommand(0, CodecPresent()));
    // The link check reaches its runner through this process-wide instance, so the local runner
    // must be installed before the engine is built.
    cCommandRunner::SetInstance(&runner);
    BuildEngine();
    const QList<sRecordedCommand> commands = runner.Commands();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].mProgram, QStringLiteral("lsusb"));
    EXPECT_TRUE(commands[0].mArguments.isEmpty()) << "no shell and no command line";
    // The one-element vector checks two things at once: a single command was run, and its limit
    // was 30000 ms.
    EXPECT_EQ(runner.mTimeouts, std::vector<int>{30000});
    DestroyEngine();
    // Puts the fixture's runner back before the local one goes out of scope; otherwise the
    // instance would point to a destroyed object. The engine is destroyed first, while the runner
    // it was built with is still installed.
    cCommandRunner::SetInstance(&mRunner);
}

TEST_F(EngineRootTest, ModeOneAnswersNoSearch)
{
    cMardoBox& engine = BuildEngine(APPLICATION_MODE_WITHOUT_NETWORK_SERVICES);
    // Unlike a start without the USB audio link, this mode counts as a full start: the status is
    // STARTED although there is no search responder.
    EXPECT_EQ(engine.GetStatus(), cMardoBox::STATUS_STARTED);
    EXPECT_EQ(engine.GetFindMe(), nullptr);
}

TEST_F(EngineRootTest, ServesTheApplicationsRequests)
{
    cMardoBox& engine = BuildEngine();
    EXPECT_STREQ(engine.GetDSPBoardVersion(), engine.GetUSBManager()->GetVersion());
    // Compares just the seven letters of the word, leaving the rest of the board's text free to
    // change.
    EXPECT_EQ(std::string(engine.GetDSPBoardVersion()).substr(0, 7), "Version");
    EXPECT_EQ(engine.GetOptionCardManager(), nullptr) << "no card is fitted";

    // The metering driver enters the board's table, once, when the engine starts.
    cUSBManager* manager = engine.GetUSBManager();
    cMardoMeteringDriver* metering = engine.GetAudioCore()->GetMeteringDriver();
    // Construction alone does not enter the metering driver; this check is what ties its entry to
    // Start().
    EXPECT_FALSE(manager->HasDriver(metering));
    engine.Start();
    engine.Start();
    EXPECT_TRUE(manager->HasDriver(metering));
    // Taken after both starts, so the comparison below shows that running the table neither adds
    // nor removes a driver.
    const int drivers = manager->GetDriverCount();
    engine.ServiceUSB();
    EXPECT_EQ(manager->GetDriverCount(), drivers);

    engine.UpdateFindMeName("Stage Left");
    engine.InitialiseSafes();
    engine.StopTCPMidiServer();
    EXPECT_EQ(engine.GetTCPMidiServer(), nullptr);
    // The server is already gone at this point; a second stop must cope with that.
    engine.StopTCPMidiServer();
}

// The USB MIDI port is in the board's table from the construction on, polled every tick, and the TCP MIDI
// server listens (on an ephemeral loopback port in the tests) until it is stopped.
TEST_F(EngineRootTest, TheMIDIPortIsPolledOnEveryTickAndTheTCPMidiServerListens)
{
    cMardoBox& engine = BuildEngine();
    ASSERT_NE(engine.GetMIDIDriver(), nullptr);
    EXPECT_TRUE(engine.GetUSBManager()->HasDriver(engine.GetMIDIDriver()));
    // Frames may have been sent before this point, so the check below works on the difference: two
    // passes of the table must add exactly two frames.
    const std::uint64_t frames = mBoard->FrameCount(cMIDIDriver::kCommand);
    engine.ServiceUSB();
    engine.ServiceUSB();
    EXPECT_EQ(mBoard->FrameCount(cMIDIDriver::kCommand), frames + 2);
    ASSERT_NE(engine.GetTCPMidiServer(), nullptr);
    // The port number is not expected to be there at once, hence the wait of up to five seconds
    // for a value other than 0.
    EXPECT_TRUE(WaitUntil([&] { return engine.GetTCPMidiServer()->GetListeningPort() != 0; }, 5000));
    EXPECT_NE(engine.GetMMCMediator(), nullptr);
}

TEST_F(EngineRootTest, DestructionLeavesNothingBehind)
{
    // The engine is started first so that destruction also has to deal with a metering driver that
    // is in the board's table.
    BuildEngine().Start();
    ASSERT_NE(cEngineContext::Installed(), nullptr);
    DestroyEngine();
    EXPECT_EQ(cEngineContext::Installed(), nullptr);
    // These installed instances are process-wide. One left behind would still be found by the next
    // engine built in the same process.
    EXPECT_EQ(cDSPTable::Installed(), nullptr);
    EXPECT_EQ(cMardoDSPs::Instance(), nullptr);
    EXPECT_TRUE(EngineObjectNames().empty());
    // The board outlives the engine, so its pin can still be read. Pin 12 is the one raised last
    // at start-up.
    EXPECT_FALSE(mBoard->PortPin(12)) << "the DSP teardown switched the engine off";
}

TEST_F(EngineRootTest, TheIdentificationObjectKnowsTheEngineAndKeepsItsConfiguration)
{
    cMardoBox& engine = BuildEngine();
    cMardoIdentification& identification = *engine.GetIdentification();
    EXPECT_TRUE(identification.HasEngineCore());
    EXPECT_EQ(cInputConfigurationSource::Instance(), &identification);
    // This is a copy, so the change to mMonoGroups below has no effect on the engine until
    // SetMixerConfiguration is called.
    sMixerConfigurationSettings configuration = identification.GetMixerConfiguration();
    EXPECT_EQ(configuration.mStereoGroups, 1);
    EXPECT_EQ(configuration.mMonoFXSends, 8);
    configuration.mMonoGroups = 2;
    ASSERT_TRUE(identification.SetMixerConfiguration(configuration));
    DestroyEngine();
    // A second engine in the same test must come up with the changed configuration, and its audio
    // core must be using the same one as the identification object.
    cMardoBox& again = BuildEngine();
    EXPECT_EQ(again.GetIdentification()->GetMixerConfiguration(), configuration);
    EXPECT_EQ(again.GetAudioCore()->GetMixerConfiguration(), configuration);
}

TEST_F(EngineRootTest, TheEnginesIOStandsBesideTheAudioCore)
{
    // Recording has to be on before the engine is built, since the frames examined below are
    // written during construction.
    mBoard->SetRecordFrames(true);
    cMardoBox& engine = BuildEngine();
    EXPECT_NE(engine.GetSurfaceInputs(), nullptr);
    EXPECT_NE(engine.GetOptionCardObject(), nullptr);
    EXPECT_EQ(engine.GetOptionCardObject()->GetIdentity(), 0) << "no card is fitted";
    EXPECT_NE(engine.GetClockSelector(), nullptr);
    EXPECT_NE(engine.GetEthernetLink(), nullptr);
    EXPECT_NE(engine.GetDSPDiagnostics(), nullptr);
    EXPECT_EQ(engine.GetOptionCardManager(), nullptr);
    // The two digital outputs wrote their set-up while the engine was built.
    const std::vector<QByteArray> frames = mBoard->Frames();
    for (char device : {0x0C, 0x0D})
    {
        // Adding a char appends one raw byte, so the two frames differ only in their eighth byte.
        // For 0x0C the frame is 00 0C 02 00 00 00 02 0C 11 00 E0 8B.
        const QByteArray setUp = QByteArray::fromHex("000C0200000002") + device + QByteArray::fromHex("1100E08B");
        // Exactly one such frame is expected, so a set-up written twice fails as well. The cast
        // makes the message show a number instead of a control character.
        EXPECT_EQ(std::count(frames.begin(), frames.end(), setUp), 1) << static_cast<int>(device);
    }
}

TEST_F(EngineRootTest, PortPin21AtZeroBringsTheDefaultProfilesBack)
{
    // The first pass keeps pin 21 at one and expects the stored comment; the second sets it to
    // zero and expects an empty one.
    for (bool keep : {true, false})
    {
        {
            cMardoBox& engine = BuildEngine();
            ASSERT_NE(engine.GetUserProfileManager(), nullptr);
            // The profile is a copy: the new comment reaches the manager only through
            // SetUserProfile.
            cUserProfile profile = engine.GetUserProfileManager()->GetUserProfile(0);
            profile.SetComment("kept");
            engine.GetUserProfileManager()->SetUserProfile(profile, 0);
            // The file is written here explicitly, so that the engine built next has a changed
            // profile to find in both passes.
            ASSERT_TRUE(cUserProfileManager::WriteUserProfileFile(cUserProfileManager::ProfileFileName(0),
                                                                  engine.GetUserProfileManager()->GetUserProfile(0)));
            DestroyEngine();
        }
        // The pin is set between the two engines, because its level must be in place when the
        // second one starts.
        mBoard->SetPortPin(21, keep);
        cMardoBox& engine = BuildEngine();
        EXPECT_STREQ(engine.GetUserProfileManager()->GetUserProfile(0).GetComment(), keep ? "kept" : "") << keep;
        DestroyEngine();
        // Back to one, so that a following pass builds its first engine with the pin in its normal
        // state.
        mBoard->SetPortPin(21, true);
    }
}

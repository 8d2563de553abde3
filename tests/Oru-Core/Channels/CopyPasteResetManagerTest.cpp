// Copy, paste and reset against the whole engine on the simulated board: the manager finds the real processing
// objects by name, copies their status messages and pastes or resets them; and the names it finds them by.

#include "Oru-Core/UIModel/Channels/CopyPasteResetManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Channels/InputChannel.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Shared/Discovery/ChannelMapperDiscoveryHolder.h"
#include "Common/Shared/Discovery/IdentificationProtocol.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The manager reports on these two methods. A done report holds the operation, 1 for copy and 2
// for paste, and the target; a refusal holds one number that gives the reason.
constexpr UWORD kDone = PARAMETER_BASE + 3;
constexpr UWORD kRefused = PARAMETER_BASE + 4;

// Runs the manager against a started engine. Requests go as messages from the listener to the
// manager, and its reports come back over links to the same listener, so a test sees what a
// surface would see. Effects are read from the engine's own objects.
class CopyPasteResetManagerTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs and must cope with
        // members that were never made.
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        cCopyPasteResetHelpers* helpers = cCopyPasteResetHelpers::Instance();
        // The surface's mirror of the engine's patch, where the surface leaves it for the helpers.
        mMirror = std::make_unique<cChannelMapperDiscovery>("Channel Mapper Discovery", nullptr);
        cChannelMapperDiscoveryHolder::Instance()->Set(mMirror.get());
        // The helpers keep these functions and ask the engine through them when they need a
        // configuration. They must therefore be destroyed before the engine.
        helpers->SetConfigurationSource([this] { return Core().GetMixerConfiguration(); },
                                        [this] { return Core().GetInputConfiguration(); });
        // Looks at mLacking on every call, so a test can withdraw or return a permission between
        // two requests.
        mManager = std::make_unique<cCopyPasteResetManager>(
            [this](eUserPermissions permission) { return mLacking.count(permission) == 0; });
        mSwitches = std::make_unique<cRecordingListener>("Switches", 16);
        // The reports keep their method number on the way, so a test can pick them out by the same
        // constant that the manager uses.
        for (UWORD method : {kDone, kRefused})
        {
            AddParameterLink(mManager->GetName(), method, "Switches", method, false, false, false);
        }
        LinkAll(200);
        Drain();
    }
    void TearDown() override
    {
        // Takes things down against the order of SetUp, with the engine last, because the manager
        // and the helpers work on it.
        mManager.reset();
        mSwitches.reset();
        // The holder has a bare pointer to the mirror, so it goes first and never points at a
        // destroyed object.
        cChannelMapperDiscoveryHolder::Delete();
        mMirror.reset();
        cCopyPasteResetHelpers::Destroy();
        cEngineRootFixture::TearDown();
    }

    cAudioCoreDM& Core() { return *mEngine->GetAudioCore(); }

    // Sends the three bytes that name a channel and drains the queue, so the whole operation has
    // run when this returns and the caller can check its result at once.
    void Request(UWORD parameter, eCopyPasteResetTarget target, eChannelStripType type, UBYTE number)
    {
        mSwitches->Send(mManager->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + parameter), {target, type, number});
        Drain();
    }
    void Copy(eCopyPasteResetTarget target, eChannelStripType type, UBYTE number) { Request(0, target, type, number); }
    void Paste(eCopyPasteResetTarget target, eChannelStripType type, UBYTE number) { Request(1, target, type, number); }
    void Reset(eCopyPasteResetTarget target, eChannelStripType type, UBYTE number) { Request(2, target, type, number); }

    // Gives the reports in order of arrival, all of them since the listener was last cleared.
    // Status clears it, so reports have to be read before the next status is asked for.
    std::vector<std::vector<UBYTE>> Reports(UWORD method) const
    {
        std::vector<std::vector<UBYTE>> reports;
        for (const cKivNetMessage& message : mSwitches->WithMethod(method))
        {
            reports.push_back(MessageBytes(message));
        }
        return reports;
    }
    // An object's status message, as its get status answers it.
    std::vector<UBYTE> Status(const std::string& name)
    {
        // The expectation alone would not stop the function, so the null case returns an empty
        // status before the object is used.
        cNetObject* object = Router()->FindObject(name.c_str());
        EXPECT_NE(object, nullptr) << name;
        if (!object)
        {
            return {};
        }
        // Drops older replies, so that the last one below belongs to this request. The reports of
        // the manager collected so far go with them.
        mSwitches->Clear();
        mSwitches->Send(object->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
        Drain();
        const std::vector<cKivNetMessage> replies = mSwitches->WithMethod(M_REPLY_OK);
        return replies.empty() ? std::vector<UBYTE>() : MessageBytes(replies.back());
    }
    // Sends the value high byte first: 0x5000 goes out as 0x50, 0x00. The object must exist, since
    // its handle is used without a check.
    void SetParameter(const std::string& object, UWORD parameter, UWORD value)
    {
        mSwitches->Send(Router()->FindObject(object.c_str())->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + parameter),
                        {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
        Drain();
    }
    // The mapper takes the table as a whole, so the current sources are read first and just the
    // listed ones replaced. With 48 inputs of two bytes each the message has 96 bytes. If an input
    // is listed twice, the later entry counts.
    void PatchInputs(std::initializer_list<std::pair<int, sAudioSource>> entries)
    {
        cChannelMapper* mapper = Core().GetChannelMapper();
        std::vector<UBYTE> table;
        for (UBYTE c = 0; c < 48; ++c)
        {
            sAudioSource source = mapper->GetInputSources().Get(c);
            for (const auto& entry : entries)
            {
                source = entry.first == c ? entry.second : source;
            }
            table.push_back(source.mSourceType);
            table.push_back(source.mSourceNumber);
        }
        mSwitches->Send(mapper->GetHandle(), PARAMETER_BASE + sChannelMapperParameters::P_INPUT_SOURCES, table);
        Drain();
    }
    // Reads the gain straight from the engine, while SetTrim goes through a message, so the two
    // together also cover the way there.
    GAIN Trim(UBYTE input) { return Core().GetInputChannel(input)->GetDigitalAttenuator()->GetAttenuator()->GetGain(); }
    void SetTrim(UBYTE input, GAIN gain)
    {
        SetParameter(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, input), 0, SWORDToUWORD(gain));
    }

    // Numbers of the permissions the user does not have; empty means that everything is allowed.
    std::set<int> mLacking;
    std::unique_ptr<cChannelMapperDiscovery> mMirror;
    std::unique_ptr<cCopyPasteResetManager> mManager;
    std::unique_ptr<cRecordingListener> mSwitches;
};

// Counts from zero, as the object names' index does: Local(1) belongs to analogue input index 1.
sAudioSource Local(UBYTE number)
{
    sAudioSource source;
    source.mSourceType = SOURCE_LOCAL_INPUT;
    source.mSourceNumber = number;
    return source;
}
} // namespace

TEST_F(CopyPasteResetManagerTest, APasteWithoutTheEQPermissionLeavesOutTheHPFAndThePEQ)
{
    // Input 4 (index 3) gets its own HPF, gate, PEQ and compressor settings through its processing objects.
    SetParameter(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, 3), 2, 0x5000);
    SetParameter(ObjectName(OBJECT_INPUT_GATE_INTERMEDIATE, 3), 0, 0x7000);
    SetParameter(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ_INTERMEDIATE, 3), 10, 0x3000);
    SetParameter(ObjectName(OBJECT_INPUT_COMPRESSOR_INTERMEDIATE, 3), 0, 0x7400);
    // The state of input 8 before any paste, for the two objects that the missing permission must
    // leave alone.
    const std::vector<UBYTE> before[] = {Status(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, 8)),
                                         Status(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 8))};
    for (eEngineObject object : {OBJECT_INPUT_GATE, OBJECT_INPUT_COMPRESSOR, OBJECT_INPUT_HIGH_PASS_FILTER})
    {
        // Input 3 must differ from input 8 beforehand, or equal statuses after the paste would
        // prove nothing.
        ASSERT_NE(Status(ObjectName(object, 3)), Status(ObjectName(object, 8))) << ObjectName(object, 3);
    }

    Copy(CPR_TARGET_CHANNEL, STRIP_INPUT, 3);
    // Withdrawn after the copy, so the copy still takes the HPF and the PEQ and the paste is what
    // leaves them out.
    mLacking = {12};
    Paste(CPR_TARGET_CHANNEL, STRIP_INPUT, 8);
    // Has to come before the status checks below, which clear the listener. State 0 and an empty
    // queue show that both operations have ended.
    EXPECT_EQ(Reports(kDone), (std::vector<std::vector<UBYTE>>{{1, CPR_TARGET_CHANNEL}, {2, CPR_TARGET_CHANNEL}}));
    EXPECT_EQ(mManager->GetState(), 0);
    EXPECT_EQ(mManager->GetQueueLength(), 0u);

    for (eEngineObject object : {OBJECT_INPUT_GATE, OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, OBJECT_INPUT_COMPRESSOR,
                                 OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER, OBJECT_INPUT_DELAY,
                                 OBJECT_INPUT_DIGITAL_ATTENUATOR})
    {
        EXPECT_EQ(Status(ObjectName(object, 8)), Status(ObjectName(object, 3))) << ObjectName(object, 8);
    }
    EXPECT_EQ(Status(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, 8)), before[0]);
    EXPECT_EQ(Status(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 8)), before[1]);

    // With the permission the same paste takes the HPF and the PEQ too; a reset brings the HPF back.
    mLacking.clear();
    // Needs no second copy: the copied data outlives a paste and still holds the parts that were
    // left out before.
    Paste(CPR_TARGET_CHANNEL, STRIP_INPUT, 8);
    EXPECT_EQ(Status(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, 8)), Status(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, 3)));
    EXPECT_EQ(Status(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 8)), Status(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 3)));
    Reset(CPR_TARGET_HIGH_PASS_FILTER, STRIP_INPUT, 8);
    // Input 8 had not been changed before the first paste, so its early status is also what a
    // reset must give.
    EXPECT_EQ(Status(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, 8)), before[0]);
}

TEST_F(CopyPasteResetManagerTest, PreampAndTrimPastedAsAChannelGoPreAmpFirstThenTheAttenuator)
{
    // Gives both inputs a pre-amp of their own, so that the paste has to find the right one
    // through the patch: input 41 leads to local input 2.
    PatchInputs({{40, Local(1)}, {41, Local(2)}});
    SetParameter(ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 1), 1, SWORDToUWORD(0x0C00));
    SetTrim(40, -1024);
    Copy(CPR_TARGET_PREAMP_AND_TRIM, STRIP_INPUT, 40);
    // The target is wider than what was copied. The paste uses the copied parts, here the pre-amp
    // and the attenuator.
    Paste(CPR_TARGET_CHANNEL, STRIP_INPUT, 41);
    // The cast gives null both for a missing object and for one of another class, and the
    // assertion below stops in either case.
    auto* preAmp = dynamic_cast<cAnalogueInput*>(Router()->FindObject(ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 2).c_str()));
    ASSERT_NE(preAmp, nullptr);
    EXPECT_EQ(preAmp->GetGain(), 0x0C00);
    EXPECT_EQ(Trim(41), -1024);
    // The report names the target asked for in the paste, not the one used in the copy.
    EXPECT_EQ(Reports(kDone).back(), (std::vector<UBYTE>{2, CPR_TARGET_CHANNEL}));
}

TEST_F(CopyPasteResetManagerTest, RefusalsAndTheRightInputOfAPair)
{
    // A whole input onto a mono group, and a channel copy of an FX send, are refused.
    Copy(CPR_TARGET_CHANNEL, STRIP_INPUT, 0);
    Paste(CPR_TARGET_CHANNEL, STRIP_MONO_AUX, 0);
    Copy(CPR_TARGET_CHANNEL, STRIP_MONO_FX_SEND, 0);
    Reset(CPR_TARGET_CHANNEL, STRIP_DCA, 0);
    // The refusals come in the order of the requests: 3 for the paste, 1 for the copy and 5 for
    // the reset. The first copy is accepted and so does not appear.
    EXPECT_EQ(Reports(kRefused), (std::vector<std::vector<UBYTE>>{{3}, {1}, {5}}));

    // Inputs 45 and 46 (indexes 44, 45) are a linked pair by default: a trim pasted onto the right input goes to
    // the attenuators of both.
    SetTrim(10, -2048);
    Copy(CPR_TARGET_TRIM, STRIP_INPUT, 10);
    // Index 45 is the right side, so the paste also has to reach back to its left partner at 44.
    Paste(CPR_TARGET_TRIM, STRIP_INPUT, 45);
    EXPECT_EQ(Trim(44), -2048);
    EXPECT_EQ(Trim(45), -2048);

    // A request too short to name a channel, and one for a channel that does not exist, change nothing.
    cLogCapture log;
    // Sent by hand because Request always adds the number; this message stops after two of the
    // three bytes.
    mSwitches->Send(mManager->GetHandle(), PARAMETER_BASE + 1, {CPR_TARGET_TRIM, STRIP_INPUT});
    // Indexes run from 0 to 47, so 48 is the first one past the end.
    Paste(CPR_TARGET_TRIM, STRIP_INPUT, 48);
    Drain();
    EXPECT_EQ(log.Count("Message too short"), 1);
    EXPECT_EQ(log.Count("Requested channel does not exist. Type: 1 Number: 48"), 1);
    EXPECT_EQ(mManager->GetQueueLength(), 0u);
}

TEST_F(CopyPasteResetManagerTest, AnObjectThatCannotBeFoundIsSkippedAndTheCopyStillReports)
{
    // The surface's MIDI strips are not part of the engine: the copy logs the miss and still reports.
    cLogCapture log;
    Copy(CPR_TARGET_CHANNEL, STRIP_MIDI_STRIP, 0);
    EXPECT_EQ(log.Count("Failed to find object: Surface Strip, MIDI 01"), 1);
    // Nothing is kept for an object that was not found, so a later paste cannot take old or empty
    // data for a real copy.
    EXPECT_FALSE(mManager->HasCopied(CPR_DATA_MIDI_STRIP));
    EXPECT_EQ(Reports(kDone), (std::vector<std::vector<UBYTE>>{{1, CPR_TARGET_CHANNEL}}));

    // An input without a pre-amp copies its attenuator only; pasting the pre-amp then finds nothing to send.
    PatchInputs({{0, sAudioSource()}, {40, Local(1)}});
    // Input 0 has just lost its source, and without a source there is no pre-amp to name. The
    // attenuator belongs to the channel itself and is copied all the same.
    Copy(CPR_TARGET_PREAMP_AND_TRIM, STRIP_INPUT, 0);
    EXPECT_EQ(log.Count("Channel type 1 number 0 does not have a preamp"), 1);
    EXPECT_EQ(log.Count("Could not get object name for target"), 1);
    EXPECT_FALSE(mManager->HasCopied(CPR_DATA_PREAMP));
    EXPECT_TRUE(mManager->HasCopied(CPR_DATA_DIGITAL_ATTENUATOR));
    // Input 40 does have a pre-amp through local input 1, so what is missing here is the copied
    // data and not the destination.
    Paste(CPR_TARGET_PREAMP, STRIP_INPUT, 40);
    EXPECT_EQ(log.Count("Trying to set status with no data"), 1);
    EXPECT_EQ(Reports(kDone).back(), (std::vector<UBYTE>{2, CPR_TARGET_PREAMP}));
}

TEST(CopyPasteResetHelpersTest, NamesEachKindOfData)
{
    cCopyPasteResetHelpers* helpers = cCopyPasteResetHelpers::Instance();
    // Works without an engine: default settings are enough to work out names and to tell which
    // channels exist.
    helpers->SetConfigurationSource([] { return sMixerConfigurationSettings(); },
                                    [] { return sInputConfigurationSettings(); });
    // Numbers in names start at 1. For inputs the right side is the next input: index 4 with
    // mRight gives 4 + 1 + 1 = 06. Stereo strips keep their number and add the side, so index 1
    // gives \"02 Right\". Mono mix strips end in a blank, and the mix assignments name has no
    // channel in it.
    const struct
    {
        eCopyPasteResetDataType mDataType;
        sChannelStripKey mKey;
        bool mRight;
        const char* mName;
    } cases[] = {
        {CPR_DATA_PEQ, {STRIP_STEREO_GROUP, 1}, true, "Parametric EQ, Stereo Group Channel 02 Right"},
        {CPR_DATA_PEQ, {STRIP_MONO_AUX, 0}, false, "Parametric EQ, Mono Aux Channel 01 "},
        {CPR_DATA_PEQ, {STRIP_FX_RETURN, 2}, true, "Parametric EQ, FX Return 03 Right"},
        {CPR_DATA_DIGITAL_ATTENUATOR, {STRIP_INPUT, 4}, true, "Digital Attenuator Input Channel 06"},
        {CPR_DATA_DIGITAL_ATTENUATOR, {STRIP_STEREO_FX_SEND, 0}, false, "Digital Attenuator, Stereo FX Channel 01 Left"},
        {CPR_DATA_GEQ, {STRIP_MONO_MATRIX, 3}, false, "Graphic EQ, Mono Matrix Channel 04 "},
        {CPR_DATA_DELAY, {STRIP_STEREO_MAIN, 0}, true, "Mix Delay, Main Channel 01 Right"},
        {CPR_DATA_COMPRESSOR_SIDECHAIN_FILTER, {STRIP_INPUT, 0}, false, "SCF Comp, Input Channel 01"},
        {CPR_DATA_MIX_ASSIGNMENTS, {STRIP_DCA, 3}, false, "Mix Assignments Copy Paste Reset Manager"},
        {CPR_DATA_MIDI_STRIP, {STRIP_MIDI_STRIP, 31}, false, "Surface Strip, MIDI 32"},
    };
    for (const auto& c : cases)
    {
        // Starts with a text that is no valid name, so that a call which leaves the buffer
        // untouched is noticed.
        char name[cCopyPasteResetHelpers::kNameSize] = "x";
        EXPECT_TRUE(helpers->GetDataNetObjectName(c.mDataType, c.mKey, c.mRight, name)) << c.mName;
        EXPECT_STREQ(name, c.mName);
    }

    cLogCapture log;
    char name[cCopyPasteResetHelpers::kNameSize] = "x";
    // An aux has no HPF. The call must also empty the buffer, which still holds \"x\", so that a
    // caller who ignores the result does not look up an old name.
    EXPECT_FALSE(helpers->GetDataNetObjectName(CPR_DATA_HIGH_PASS_FILTER, {STRIP_MONO_AUX, 0}, false, name));
    EXPECT_STREQ(name, "");
    EXPECT_TRUE(log.Contains("No HPF for channel type 4"));
    EXPECT_FALSE(cCopyPasteResetHelpers::GetPreampNameForSource(SOURCE_LOCAL_INPUT, 4, name));
    // Local input 3 is the last with a pre-amp, as 4 is turned down above; the name counts from 1
    // and says 04.
    EXPECT_TRUE(cCopyPasteResetHelpers::GetPreampNameForSource(SOURCE_LOCAL_INPUT, 3, name));
    EXPECT_STREQ(name, "Surface Analogue Input, Number 04");
    EXPECT_TRUE(helpers->ChannelExists({STRIP_DCA, 15}));
    EXPECT_FALSE(helpers->ChannelExists({STRIP_MONO_WEDGE, 1}));
    // Mix assignments pass between mono and stereo groups, but not from a group to an aux.
    EXPECT_TRUE(cCopyPasteResetHelpers::AreMixAssignmentsCompatible(STRIP_MONO_GROUP, STRIP_STEREO_GROUP));
    EXPECT_FALSE(cCopyPasteResetHelpers::AreMixAssignmentsCompatible(STRIP_MONO_GROUP, STRIP_MONO_AUX));
    // The helpers are shared by the whole process, so they are removed here and the next test
    // starts without this configuration.
    cCopyPasteResetHelpers::Destroy();
}

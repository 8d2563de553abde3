// The scene manager in the whole engine against the simulated board: a store asks every scene object for its
// status, a recall sends them back, and the settings, the DSP words, the safes, the recall filters, the
// crossfade and the recall queue behave as the console's users rely on.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/MIDI/MIDIManager.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/EngineProbes.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include "../MIDI/MIDITestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kScene = 5;

class PatchManagerEngineTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mScreen = std::make_unique<cRecordingListener>("Screen", 16);
        Drain();
    }
    void TearDown() override
    {
        mScreen.reset();
        cEngineRootFixture::TearDown();
    }

    cOruPatchManager& Manager() const { return *mEngine->GetPatchManager(); }
    cAudioCoreDM& Core() const { return *mEngine->GetAudioCore(); }
    void Send(const cNetObject& object, UWORD method, const std::vector<UBYTE>& data)
    {
        mScreen->Send(object.GetHandle(), method, data);
        Drain();
    }
    void ToManager(UWORD method, const std::vector<UBYTE>& data) { Send(Manager(), method, data); }
    void Store(UWORD scene) { ToManager(cPatchManager::M_STORE, WordBytes(scene)); }
    void Recall(UWORD scene) { ToManager(cPatchManager::P_CURRENT_SCENE, WordBytes(scene)); }

    // Input 1's attenuator and its DSP word (slot 0 of DSP 0, Y memory at symbol 124): the coefficient of the
    // gain less the two offsets of 3082.
    cNetObject& Attenuator() const { return Object(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 0)); }
    void SetGain(GAIN gain) { Send(Attenuator(), sDigitalAttenuatorParameters::P_GAIN, WordBytes(SWORDToUWORD(gain))); }
    static ULONG ExpectedWord(GAIN gain) { return EngineProbes::ExpectedInputAttenuatorWord(gain); }
    ULONG BoardWord() { return EngineProbes::InputAttenuatorWord(*mEngine, *mBoard); }
    std::vector<UBYTE> Status(const cNetObject& object)
    {
        return EngineProbes::StatusOf(*mScreen, object, [this] { Drain(); });
    }
    // The safe flag of input 1's attenuator in one of the managers.
    void SetInputAttenuatorFlag(cSceneSafeManager& manager, bool value)
    {
        Send(manager, static_cast<UWORD>(PARAMETER_BASE + SceneSafeLayout::FlagParameter(SAFE_INPUT, 0, 6)),
             {static_cast<UBYTE>(value ? 1 : 0)});
    }
    void Listen(UWORD parameter)
    {
        AddParameterLink(ObjectName(OBJECT_PATCH_MANAGER), parameter, "Screen", parameter, false, false, false);
        LinkAll(200);
    }

    std::unique_ptr<cRecordingListener> mScreen;
};
} // namespace

TEST_F(PatchManagerEngineTest, ARecallRestoresTheStoredSettingsDownToTheDSPWords)
{
    cNameColourManager& names = *Core().GetNameColourManager(cAudioCoreDM::NAMES_INPUT);
    cNetObject& eq = Object(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 0));
    SetGain(-1280);
    Send(eq, sParametricEQParameters::M_EQ_BYPASS, {1});
    names.SetName(0, "Kick");
    const std::vector<UBYTE> attenuatorStored = Status(Attenuator());
    const std::vector<UBYTE> eqStored = Status(eq);
    ASSERT_EQ(BoardWord(), ExpectedWord(-1280));

    mScreen->Clear();
    Store(kScene);
    EXPECT_EQ(mScreen->Count(M_REPLY_OK), 1);
    EXPECT_EQ(mScreen->Count(M_REPLY_FAIL), 0);
    EXPECT_TRUE(Manager().HasData(kScene));
    EXPECT_TRUE(QFile::exists(cSceneFiles::SceneFilePath(kScene)));
    EXPECT_EQ(Manager().GetState(), cPatchManager::STATE_IDLE);

    SetGain(-2560);
    ASSERT_EQ(BoardWord(), ExpectedWord(-2560));
    Send(Attenuator(), sDigitalAttenuatorParameters::P_MUTE, {1});
    Send(eq, sParametricEQParameters::M_EQ_BYPASS, {0});
    names.SetName(0, "Snare");
    ASSERT_NE(Status(Attenuator()), attenuatorStored);
    ASSERT_NE(Status(eq), eqStored);
    ASSERT_EQ(BoardWord(), 0u) << "muted";

    Recall(kScene);
    EXPECT_EQ(Status(Attenuator()), attenuatorStored);
    EXPECT_EQ(Status(eq), eqStored);
    EXPECT_STREQ(names.GetName(0), "Kick");
    EXPECT_EQ(BoardWord(), ExpectedWord(-1280));
    EXPECT_EQ(Manager().GetState(), cPatchManager::STATE_IDLE);
}

TEST_F(PatchManagerEngineTest, ASafeChannelKeepsItsValuesAndAFilterIsInForceBeforeTheFirstRecallMessage)
{
    SetGain(-1280);
    Store(kScene);
    SetGain(-2560);

    // The scene safe holds the attenuator back.
    SetInputAttenuatorFlag(*Core().GetSceneSafeManager(), true);
    Recall(kScene);
    EXPECT_EQ(BoardWord(), ExpectedWord(-2560));
    SetInputAttenuatorFlag(*Core().GetSceneSafeManager(), false);

    // The scene's own recall filter, edited on the scenes page and written into its file, is loaded with the
    // scene: the recall message that reaches the attenuator finds it in force.
    ToManager(cPatchManager::M_FILTER_PAGE, WordBytes(kScene));
    SetInputAttenuatorFlag(*Core().GetFilterPageManager(), true);
    {
        cRegistryLocker lock;
        Core().GetFilterPageManager()->CommitChanges(true);
    }
    Drain();
    Recall(0); // another scene first, so the recall below reads the scene and its filter from the files
    Recall(kScene);
    EXPECT_EQ(BoardWord(), ExpectedWord(-2560));
    EXPECT_TRUE(Core().GetRecallFilterManager()->GetFlag(SAFE_INPUT, 0, 6));

    // Without the filter the same recall goes through.
    SetInputAttenuatorFlag(*Core().GetFilterPageManager(), false);
    {
        cRegistryLocker lock;
        Core().GetFilterPageManager()->CommitChanges(true);
    }
    Drain();
    Recall(0);
    Recall(kScene);
    EXPECT_EQ(BoardWord(), ExpectedWord(-1280));
}

TEST_F(PatchManagerEngineTest, TheCrossfadeIsHandedOnInActionTicks)
{
    Store(kScene);
    // ticks = (int)(crossfade / 256 x 25), at 25 ticks a second.
    for (UWORD crossfade : {UWORD{256}, UWORD{10}, UWORD{700}, UWORD{0xFFFF}})
    {
        std::vector<UBYTE> data = WordBytes(kScene);
        for (UBYTE b : WordBytes(crossfade))
        {
            data.push_back(b);
        }
        ToManager(cPatchManager::P_CROSSFADE, data);
        Recall(kScene);
        EXPECT_EQ(mEngine->GetEngineContext().GetRampLengthTicks(),
                  static_cast<UWORD>(static_cast<int>(crossfade / 256.0 * 25)))
            << crossfade;
    }
}

TEST_F(PatchManagerEngineTest, StoringIntoAFreeSceneCreatesItsFilesAndInformsInOrder)
{
    for (UWORD parameter : {cPatchManager::P_NAME, cPatchManager::P_HAS_DATA, cPatchManager::P_CONTENTS_CHANGED,
                            cPatchManager::P_RECALL_COMPLETE})
    {
        Listen(parameter);
    }
    mScreen->Clear();
    Store(kScene);
    std::vector<UWORD> order;
    for (const cKivNetMessage& message : mScreen->Messages())
    {
        order.push_back(message.mMethod);
    }
    EXPECT_EQ(order, (std::vector<UWORD>{cPatchManager::P_NAME, cPatchManager::P_HAS_DATA, M_REPLY_OK,
                                         cPatchManager::P_CONTENTS_CHANGED, cPatchManager::P_RECALL_COMPLETE}));
    const cKivNetMessage name = mScreen->WithMethod(cPatchManager::P_NAME).front();
    EXPECT_EQ(name.GetUWORD(0), kScene);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.GetDataPointer(2))), "Scene 5");
    const cKivNetMessage hasData = mScreen->WithMethod(cPatchManager::P_HAS_DATA).front();
    EXPECT_EQ(hasData.GetUBYTE(kScene - 1), 1);
    EXPECT_EQ(hasData.GetUBYTE(500), 0) << "refresh byte";
    QByteArray filter;
    QByteArray defaults;
    ASSERT_TRUE(cSceneFiles::ReadFile(cSceneFiles::FilterFilePath(kScene), 1 << 16, filter));
    ASSERT_TRUE(cSceneFiles::ReadFile(cSceneFiles::DefaultFilterFilePath(), 1 << 16, defaults));
    EXPECT_EQ(filter, defaults);
    EXPECT_EQ(cSceneFiles::Exists(cSceneFiles::SceneFilePath(kScene)), true);
}

TEST_F(PatchManagerEngineTest, ASilentObjectTimesOutAndTheRecallQueueHolds254)
{
    cLogCapture log;
    Store(kScene);
    // An object that never answers its status request holds the pass in its wait.
    cRecordingListener silent("Silent Object", 1);
    std::vector<UBYTE> list = WordBytes(7);
    for (char c : std::string("Silent Object"))
    {
        list.push_back(static_cast<UBYTE>(c));
    }
    list.insert(list.end(), {0, 0, 0});
    ToManager(cPatchManager::M_REQUEST_LIST, list);
    ASSERT_EQ(Manager().GetState(), cPatchManager::STATE_AWAITING_STATUS);
    EXPECT_EQ(silent.Count(M_ALL_GET_CURRENT_STORE), 1);

    // Stored and free scenes alternate: a free one ends at once and must not hold up the next.
    for (int i = 0; i < 255; ++i)
    {
        Recall(i % 2 ? kScene : UWORD{9});
    }
    EXPECT_EQ(Manager().GetQueuedRecalls(), 254u);
    EXPECT_EQ(log.Count("Patch Recall Q is full"), 1);

    for (UWORD tick = 0; tick < cPatchManager::kRequestTimeoutTicks; ++tick)
    {
        Tick();
        Drain();
    }
    EXPECT_EQ(log.Count("Scene object did not answer - Silent Object"), 1);
    EXPECT_EQ(Manager().GetQueuedRecalls(), 0u);
    EXPECT_EQ(Manager().GetState(), cPatchManager::STATE_IDLE);
    EXPECT_EQ(Manager().GetPendingRequests(), 0u);
}

TEST_F(PatchManagerEngineTest, AnEmbeddedRecallRecallsAnotherSceneOnThisConsoleAfterItsDelay)
{
    constexpr UWORD kTarget = 7;
    SetGain(-1280);
    Store(kTarget);
    SetGain(-2560);
    // The recall (scene 7, one second, this console) is stored in the embedded recall object and added to
    // scene 5 beside its settings, as the scene pages do it.
    cNetObject& embedded = Object(ObjectName(OBJECT_EMBEDDED_SCENE_RECALL));
    std::vector<UBYTE> recall = {0, kTarget, 0x01, 0x00};
    const std::string local = "Local Unit";
    recall.insert(recall.end(), local.begin(), local.end() + 1);
    Send(embedded, 256, recall);
    Store(kScene);
    std::vector<UBYTE> request = WordBytes(kScene);
    const std::string name = ObjectName(OBJECT_EMBEDDED_SCENE_RECALL);
    request.insert(request.end(), name.begin(), name.end() + 1);
    request.insert(request.end(), {0, 0});
    ToManager(cPatchManager::M_REQUEST_LIST, request);
    SetGain(-3840);

    Recall(kScene);
    EXPECT_EQ(BoardWord(), ExpectedWord(-2560));
    // One second is 25 ticks; the recall goes out on the tick after them.
    for (int tick = 0; tick < 25; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(BoardWord(), ExpectedWord(-2560));
    EXPECT_EQ(Manager().GetCurrentScene(), kScene);
    Tick();
    EXPECT_EQ(BoardWord(), ExpectedWord(-1280));
    EXPECT_EQ(Manager().GetCurrentScene(), kTarget);
}

TEST_F(PatchManagerEngineTest, ScenesAndMIDIProgramChangesFollowEachOtherThroughTheSceneParameter)
{
    // A MIDI manager linked to the scene manager's parameter 0 as the engine root links "MIDI Manager".
    cFakeMIDITransport transport;
    cMIDIManager midi("Scene MIDI Manager", &transport, 0);
    midi.LinkSceneParameter(ObjectName(OBJECT_PATCH_MANAGER));
    LinkAll(200);
    SetGain(-1280);
    Store(130);
    SetGain(-2560);
    Store(kScene);

    // A recall from the screen goes out as bank select and program change: scene 130 is bank 1, program 1.
    transport.mWritten.clear();
    Recall(130);
    EXPECT_EQ(transport.mWritten, (std::vector<UBYTE>{0xB0, 0x00, 0x01, 0xC0, 0x01}));
    EXPECT_EQ(BoardWord(), ExpectedWord(-1280));

    // A program change received (bank 0, program 4) recalls scene 5 and is not echoed back.
    transport.mWritten.clear();
    transport.mIncoming = {0xB0, 0x00, 0x00, 0xC0, kScene - 1};
    Tick();
    EXPECT_EQ(Manager().GetCurrentScene(), kScene);
    EXPECT_EQ(BoardWord(), ExpectedWord(-2560));
    EXPECT_TRUE(transport.mWritten.empty());
}

TEST_F(PatchManagerEngineTest, APastedSceneRecallsTheCopiedSettingsDownToTheDSPWords)
{
    constexpr UWORD kPasted = 9;
    SetGain(-1280);
    Store(kScene);
    SetGain(-2560);
    ToManager(cPatchManager::M_COPY, WordBytes(kScene));
    ToManager(cPatchManager::M_PASTE, WordBytes(kPasted));
    EXPECT_TRUE(Manager().HasData(kPasted));
    Recall(kPasted);
    EXPECT_EQ(BoardWord(), ExpectedWord(-1280));
    EXPECT_EQ(Manager().GetBuffer().GetName(), "Scene 9");
}

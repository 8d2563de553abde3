// The scene intermediate: against the whole engine's scene manager (refresh, store, recall by the surface's
// go key, show replacement), and on a bare registry for the playlists and the surface keys.

#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "kit/EngineRootFixture.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// What the intermediate emitted, in order, as short texts.
class cSignalLog
{
public:
    // The lambdas keep a pointer to this log and the connections last as long as the intermediate,
    // so nothing may be emitted once the log is gone.
    explicit cSignalLog(cPatchIntermediate& intermediate)
    {
        QObject::connect(&intermediate, &cPatchIntermediate::PatchRecalled,
                         [this](const QString& name, UWORD scene) { Add("recalled", scene, name); });
        QObject::connect(&intermediate, &cPatchIntermediate::PatchRecallComplete, [this] { Add("complete", 0); });
        QObject::connect(&intermediate, &cPatchIntermediate::PatchStored,
                         [this](UWORD scene) { Add("stored", scene); });
        // The success flag is logged as a number, giving "pre 1" or "pre 0".
        QObject::connect(&intermediate, &cPatchIntermediate::PreShowRecallComplete,
                         [this](bool success) { Add("pre", success); });
        QObject::connect(&intermediate, &cPatchIntermediate::PostShowRecallComplete,
                         [this](bool success) { Add("post", success); });
        QObject::connect(&intermediate, &cPatchIntermediate::NextPatchChanged,
                         [this](const QString& name, UWORD scene) { Add("next", scene, name); });
    }
    std::vector<std::string> mEntries;

    // The entries that begin with one of the words.
    std::vector<std::string> Only(std::initializer_list<const char*> words) const
    {
        std::vector<std::string> kept;
        for (const std::string& entry : mEntries)
        {
            for (const char* word : words)
            {
                // The added space makes the whole first word count, so "pre" would not match an
                // entry that starts with "previous". Searching backwards from position 0 tests
                // just the start of the entry.
                if (entry.rfind(std::string(word) + " ", 0) == 0)
                {
                    kept.push_back(entry);
                }
            }
        }
        return kept;
    }

private:
    // Builds "what value" and appends the text if there is one, as in "next 2 Scene 2". A signal
    // without a value passes 0, so "complete 0" says nothing about success or failure.
    void Add(const char* what, int value, const QString& text = QString())
    {
        std::string entry = std::string(what) + " " + std::to_string(value);
        if (!text.isEmpty())
        {
            entry += " " + text.toStdString();
        }
        mEntries.push_back(entry);
    }
};

// Runs the intermediate against a started engine. Each test creates the intermediate itself, so
// that it can first store scenes for the intermediate to find.
class PatchIntermediateEngineTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mKeys = std::make_unique<cRecordingListener>("Surface Scene Select", 4);
        mScreen = std::make_unique<cRecordingListener>("Screen", 1);
        Drain();
    }
    void TearDown() override
    {
        // Teardown runs against the order of creation: the log and the intermediate go first, then
        // the listeners, and the engine fixture last.
        mSignals.reset();
        {
            // The registry lock covers just the intermediate's destruction; the inner block
            // releases it before the listeners are destroyed.
            cRegistryLocker lock;
            mIntermediate.reset();
        }
        mScreen.reset();
        mKeys.reset();
        cEngineRootFixture::TearDown();
    }
    // Call this after preparing the scenes. The log is connected before the linking, so signals
    // from the first reading are recorded too, and a test that compares the whole log has to clear
    // it first.
    void MakeIntermediate()
    {
        mIntermediate =
            std::make_unique<cPatchIntermediate>(QByteArray(), nullptr, cPatchIntermediate::tCueListReader());
        mSignals = std::make_unique<cSignalLog>(*mIntermediate);
        LinkAll(200);
    }
    // Sends as the screen and drains, so the manager has handled the message when this returns.
    void ToManager(UWORD method, const std::vector<UBYTE>& data)
    {
        mScreen->Send(mEngine->GetPatchManager()->GetHandle(), method, data);
        Drain();
    }
    // Does not drain, so several key presses can be queued before any of them is handled. The test
    // has to drain afterwards.
    void Key(UWORD parameter) { mKeys->Send(mIntermediate->GetHandle(), parameter, {1}); }

    std::unique_ptr<cRecordingListener> mKeys;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cPatchIntermediate> mIntermediate;
    std::unique_ptr<cSignalLog> mSignals;
};
} // namespace

TEST_F(PatchIntermediateEngineTest, FindsTheSceneManagerAndReadsEveryScenesNameDescriptionAndCrossfade)
{
    // The scene is stored before the intermediate exists, so what it knows of scene 3 must come
    // from its own reading of the manager.
    ToManager(cPatchManager::M_STORE, WordBytes(3));
    // The data is two big-endian words, scene 3 and crossfade 0x0100.
    ToManager(cPatchManager::P_CROSSFADE, {0, 3, 0x01, 0x00});
    MakeIntermediate();
    EXPECT_EQ(mIntermediate->GetState(), cPatchIntermediate::STATE_IDLE);
    EXPECT_EQ(mIntermediate->GetPatchName(3), "Scene 3");
    EXPECT_EQ(mIntermediate->GetPatchCrossfade(3), 0x100);
    EXPECT_TRUE(mIntermediate->HasPatchData(3));
    EXPECT_FALSE(mIntermediate->HasPatchData(4));
    EXPECT_EQ(mIntermediate->GetPatchName(4), "");
    // Scene 501 is out of range and reads as an empty name, just like the unused scene 4.
    EXPECT_EQ(mIntermediate->GetPatchName(501), "");

    // A name and a description set here reach the scene's file and come back unchanged.
    mIntermediate->SetPatchName(3, QStringLiteral("Opening act, long name"));
    mIntermediate->SetPatchDescription(3, QStringLiteral("Band on stage"));
    Drain();
    // Names are cut to 14 characters, and "Opening act, l" is exactly that long.
    EXPECT_EQ(mIntermediate->GetPatchName(3), "Opening act, l");
    EXPECT_EQ(mEngine->GetPatchManager()->GetBuffer().GetName(), "Opening act, l");
    EXPECT_EQ(mEngine->GetPatchManager()->GetBuffer().GetDescription(), "Band on stage");

    // A store emits its completion; a store the manager refuses (scene 0) does too.
    mIntermediate->StorePatch(4);
    Drain();
    mIntermediate->StorePatch(0);
    Drain();
    EXPECT_EQ(mSignals->Only({"stored"}), (std::vector<std::string>{"stored 4", "stored 0"}));
    EXPECT_TRUE(mIntermediate->HasPatchData(4));
    // The new scene has its own default name, not the one just given to scene 3.
    EXPECT_EQ(mIntermediate->GetPatchName(4), "Scene 4");
}

TEST_F(PatchIntermediateEngineTest, AStoreDuringARefreshDoesNothingAndARefreshAskedMeanwhileFollowsOnTheNextTick)
{
    MakeIntermediate();
    // There is no drain after this, so the refresh is still reading names when the store below is
    // asked for.
    mIntermediate->RefreshAllPatches();
    EXPECT_EQ(mIntermediate->GetState(), cPatchIntermediate::STATE_READING_NAMES);
    mIntermediate->StorePatch(6);
    // The manager's has-data flags with the refresh byte arrive while the names are read.
    ToManager(cPatchManager::M_REFRESH, {});
    // ToManager has drained the queue, which lets the running refresh come to its end.
    EXPECT_EQ(mIntermediate->GetState(), cPatchIntermediate::STATE_IDLE);
    EXPECT_TRUE(mSignals->Only({"stored"}).empty());
    // The manager itself confirms that the store was dropped and not merely left without a signal.
    EXPECT_FALSE(mEngine->GetPatchManager()->IsUsed(6));
    // The refresh that was asked for during the first one runs with this tick and is finished
    // again by the check below.
    Tick();
    EXPECT_EQ(mIntermediate->GetState(), cPatchIntermediate::STATE_IDLE);
    // The same call now succeeds, so it was the refresh that blocked it before.
    mIntermediate->StorePatch(6);
    Drain();
    EXPECT_EQ(mSignals->Only({"stored"}), (std::vector<std::string>{"stored 6"}));
}

TEST_F(PatchIntermediateEngineTest, TheSurfacesGoKeyPressedTwiceRecallsOneAfterTheOtherCompletes)
{
    cEventCapture events;
    ToManager(cPatchManager::M_STORE, WordBytes(1));
    ToManager(cPatchManager::M_STORE, WordBytes(2));
    MakeIntermediate();
    // Drops the signals emitted while linking, as the whole log is compared below.
    mSignals->mEntries.clear();
    Key(cPatchIntermediate::P_SURFACE_NEXT);
    Key(cPatchIntermediate::P_SURFACE_GO);
    // Pressed before the first recall has completed. A recall does not move the next scene on, so
    // this one recalls scene 2 again.
    Key(cPatchIntermediate::P_SURFACE_GO);
    Key(cPatchIntermediate::P_SURFACE_PREVIOUS);
    Drain();
    // The second go waits for the first recall's completion and is served before its notice; the key after it
    // waits in turn for the second recall.
    EXPECT_EQ(mSignals->mEntries, (std::vector<std::string>{"next 2 Scene 2", "recalled 2 Scene 2",
                                                            "recalled 2 Scene 2", "complete 0", "next 1 Scene 1",
                                                            "complete 0"}));
    EXPECT_EQ(events.Count("Scene Recall: 2"), 2);
    // The last key moved the next scene back to 1, but the recalled scene remains 2.
    EXPECT_EQ(mIntermediate->GetRecalledPatch(), 2);
}

TEST_F(PatchIntermediateEngineTest, AShowReplacementCompletesOnlyAfterEverySceneIsReadAgain)
{
    ToManager(cPatchManager::M_STORE, WordBytes(2));
    MakeIntermediate();
    QString nameAtCompletion;
    // The name is read inside the signal, which shows that the scenes are already up to date when
    // the completion is announced.
    QObject::connect(mIntermediate.get(), &cPatchIntermediate::PostShowRecallComplete,
                     [&](bool) { nameAtCompletion = mIntermediate->GetPatchName(1); });
    mIntermediate->PreShowRecall();
    Drain();
    // The show brings an older numbering: scene 2 becomes scene 1.
    mIntermediate->PostShowRecall(2);
    // The scenes are still being read again at this point, so this request is refused and logs
    // "pre 0". The refusal arrives before "post 1" and does not stop the replacement from
    // completing.
    mIntermediate->PreShowRecall();
    Drain();
    EXPECT_EQ(mSignals->Only({"pre", "post"}), (std::vector<std::string>{"pre 1", "pre 0", "post 1"}));
    EXPECT_EQ(nameAtCompletion, "Scene 2");
    // Scene 2 has moved to number 1, so its old number must no longer be marked as having data.
    EXPECT_FALSE(mIntermediate->HasPatchData(2));
}

namespace
{
// Puts recording listeners in place of the scene manager and the surface, so a test can check the
// messages sent to the manager and feed the intermediate data of its own, even malformed data.
class PatchIntermediateTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mManager = std::make_unique<cRecordingListener>("Patch Manager", 12);
        mKeys = std::make_unique<cRecordingListener>("Surface Scene Select", 4);
        mListener = std::make_unique<cRecordingListener>("Crossfade Listener", 12);
        // The reader returns mCueList as it is at the time of the call, so a test can fill the
        // list later and announce it with PlaylistChanged.
        mIntermediate = std::make_unique<cPatchIntermediate>(QByteArray(), nullptr, [this] { return mCueList; });
        mSignals = std::make_unique<cSignalLog>(*mIntermediate);
        LinkAll();
        // Crossfade informs reach the listener through this link, which is added once the objects
        // are linked and needs another round of linking.
        AddParameterLink(cPatchIntermediate::kObjectName, cPatchIntermediate::P_NEXT_CROSSFADE, "Crossfade Listener",
                         cPatchIntermediate::P_NEXT_CROSSFADE, false, false, false);
        LinkAll();
    }
    void TearDown() override
    {
        mSignals.reset();
        mIntermediate.reset();
        mListener.reset();
        mKeys.reset();
        mManager.reset();
        cRouterFixture::TearDown();
    }
    // Sends the has-data flags as the manager would. Scene n uses byte n - 1, so scene 2 sets
    // flags[1], and the scenes given must lie between 1 and kScenes. The one extra byte at the end
    // is the refresh byte; it stays 0, so no refresh is requested.
    void HasData(std::initializer_list<UWORD> scenes)
    {
        std::vector<UBYTE> flags(cPatchIntermediate::kScenes + 1, 0);
        for (UWORD scene : scenes)
        {
            flags[scene - 1] = 1;
        }
        mManager->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_HAS_DATA, flags);
        Drain();
    }
    // The scenes the manager was asked to recall, in order. A recall arrives as PARAMETER_BASE
    // with the scene in its first word.
    std::vector<UWORD> Recalls() const
    {
        std::vector<UWORD> scenes;
        for (const cKivNetMessage& message : mManager->WithMethod(PARAMETER_BASE))
        {
            scenes.push_back(message.GetUWORD(0));
        }
        return scenes;
    }

    // Zero-based scene numbers by position, with -1 for an empty position.
    QVector<int> mCueList;
    std::unique_ptr<cRecordingListener> mManager;
    std::unique_ptr<cRecordingListener> mKeys;
    std::unique_ptr<cRecordingListener> mListener;
    std::unique_ptr<cPatchIntermediate> mIntermediate;
    std::unique_ptr<cSignalLog> mSignals;
};
} // namespace

TEST_F(PatchIntermediateTest, TheCueListsPositionsAreSteppedAndRecalled)
{
    // Positions 1, 3 and 4 hold scenes 5, 10 and 2; scene 2 alone has data.
    mCueList = QVector<int>{-1, 4, -1, 9, 1};
    // The list was filled after the intermediate was created, so it has to be told to read it.
    mIntermediate->PlaylistChanged();
    HasData({2});
    // The list holds 9 at position 3, and scenes count from one, so the answer is 10.
    EXPECT_EQ(mIntermediate->GetPlaylistSceneNumber(1, 3), 10);
    // 0xFFFF means that there is no scene at that position.
    EXPECT_EQ(mIntermediate->GetPlaylistSceneNumber(1, 500), 0xFFFF);
    // Playlist 0 is the plain scene order, where position 499 is scene 500.
    EXPECT_EQ(mIntermediate->GetPlaylistSceneNumber(0, 499), 500);
    mIntermediate->SelectPlaylist(1);
    // Position 0 is empty, so selecting the list goes to the first filled position.
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 1);
    mIntermediate->StepNextPatch();
    // The step passes over the empty position 2.
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 3);
    mIntermediate->StepNextStoredPatch();
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 4);
    mSignals->mEntries.clear();
    // At the end nothing moves and nothing is emitted.
    mIntermediate->StepNextPatch();
    mIntermediate->StepNextStoredPatch();
    EXPECT_TRUE(mSignals->mEntries.empty());
    mIntermediate->StepPreviousPatch();
    mIntermediate->StepPreviousPatch();
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 1);
    mIntermediate->StepPreviousPatch();
    // Position 0 is empty, so there is nothing earlier to go to and the index stays at 1.
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 1);
    // From beyond the list the previous step goes to its start.
    mIntermediate->SetNextPatchIndex(700);
    mIntermediate->StepPreviousPatch();
    // Here the index becomes 0 even though that position is empty, unlike a step from inside the
    // list.
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 0);
    mIntermediate->SetNextPatchIndex(3);
    mIntermediate->RecallNextPatch();
    Drain();
    // The manager receives the scene number 10, not the list position 3.
    EXPECT_EQ(Recalls(), std::vector<UWORD>{10});
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 3);
}

TEST_F(PatchIntermediateTest, AnEmptyCueListHasNoNextSceneAndTheKeysDoNothing)
{
    mIntermediate->SelectPlaylist(1);
    // mCueList was never filled, so no position can be the next one.
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 0xFFFF);
    mSignals->mEntries.clear();
    for (UWORD key : {cPatchIntermediate::P_SURFACE_GO, cPatchIntermediate::P_SURFACE_NEXT,
                      cPatchIntermediate::P_SURFACE_PREVIOUS, cPatchIntermediate::P_SURFACE_NEXT_STORED})
    {
        mKeys->Send(mIntermediate->GetHandle(), key, {1});
    }
    Drain();
    EXPECT_TRUE(Recalls().empty());
    EXPECT_TRUE(mSignals->mEntries.empty());
    EXPECT_EQ(mIntermediate->GetNextPatchIndex(), 0xFFFF);
}

TEST_F(PatchIntermediateTest, TheNextScenesCrossfadeIsInformedWhenChosenButNotWhenStepped)
{
    // Gives scene 4 the crossfade 0x0200, which the inform below has to carry.
    mManager->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_SCENE_CROSSFADE, {0, 4, 0x02, 0x00});
    Drain();
    // Drops earlier informs, so that the counts below start from zero.
    mListener->Clear();
    // Index 3 in the plain scene order is scene 4.
    mIntermediate->SetNextPatchIndex(3);
    Drain();
    std::vector<cKivNetMessage> informs = mListener->WithMethod(cPatchIntermediate::P_NEXT_CROSSFADE);
    ASSERT_EQ(informs.size(), 1u);
    EXPECT_EQ(informs[0].GetUWORD(0), 0x200);
    mIntermediate->StepNextPatch();
    mIntermediate->StepPreviousPatch();
    Drain();
    // The listener was not cleared in between, so this one is the inform from choosing the scene;
    // stepping away and back added none.
    EXPECT_EQ(mListener->Count(cPatchIntermediate::P_NEXT_CROSSFADE), 1);

    // A new crossfade for the next scene goes to the scene manager as scene and crossfade.
    mListener->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_NEXT_CROSSFADE, WordBytes(0x80));
    Drain();
    // The intermediate's own table has the new value without an answer from the manager.
    EXPECT_EQ(mIntermediate->GetPatchCrossfade(4), 0x80);
    informs = mManager->WithMethod(PARAMETER_BASE + 6);
    ASSERT_EQ(informs.size(), 1u);
    // The scene is in bytes 0 and 1 and the crossfade in bytes 2 and 3.
    EXPECT_EQ(informs[0].GetUWORD(0), 4);
    EXPECT_EQ(informs[0].GetUWORD(2), 0x80);
}

TEST_F(PatchIntermediateTest, SceneNumbersOutsideTheTablesAreRefused)
{
    cLogCapture log;
    mIntermediate->RecallPatch(501);
    // 0xFFFF also stands for "no scene", so a recall of it must not reach the manager either.
    mIntermediate->RecallPatch(0xFFFF);
    Drain();
    EXPECT_TRUE(Recalls().empty());
    EXPECT_EQ(log.Count("Patch 501 is not a valid patch number"), 1);
    std::vector<UBYTE> name = WordBytes(501);
    // The message has its full length, two bytes of scene and a whole name field, so the scene
    // number is the one thing wrong with it.
    name.resize(2 + cPatchIntermediate::kNameSize, 'x');
    // Scenes count from one, so 0 is just as invalid as 501.
    std::vector<UBYTE> description = WordBytes(0);
    description.resize(2 + cPatchIntermediate::kDescriptionSize, 'x');
    mManager->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_NAME, name);
    mManager->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_DESCRIPTION, description);
    mManager->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_SCENE_CROSSFADE, {0xFF, 0xFF, 0, 1});
    // Far shorter than the kScenes + 1 bytes of a complete message, so it is ignored as a whole:
    // scene 1 stays without data although its flag is set.
    mManager->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_HAS_DATA, {1, 1, 1});
    Drain();
    // The name sent for 501 must not end up in scene 500, the nearest valid one.
    EXPECT_EQ(mIntermediate->GetPatchName(500), "");
    EXPECT_FALSE(mIntermediate->HasPatchData(1));
    mIntermediate->SetPatchName(0, QStringLiteral("zero"));
    Drain();
    // Setting a name for scene 0 is stopped in the intermediate, and no name message goes out to
    // the manager.
    EXPECT_EQ(mManager->Count(PARAMETER_BASE + 4), 0);
}

TEST_F(PatchIntermediateTest, FieldsFilledToTheirEndKeepTheirLimits)
{
    // A name fills its 14 bytes; a description of 300 bytes without a terminator keeps 299 characters, as
    // the screens write it (found by the fuzz target).
    std::vector<UBYTE> name = WordBytes(3);
    // The text takes up the whole field, so no terminator marks its end and the reader must stop
    // at the field size.
    name.resize(2 + cPatchIntermediate::kNameSize, 'n');
    std::vector<UBYTE> description = WordBytes(3);
    description.resize(2 + cPatchIntermediate::kDescriptionSize, 'd');
    mManager->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_NAME, name);
    mManager->Send(mIntermediate->GetHandle(), cPatchIntermediate::P_DESCRIPTION, description);
    Drain();
    EXPECT_EQ(mIntermediate->GetPatchName(3), QString(cPatchIntermediate::kNameSize, QLatin1Char('n')));
    // Unlike the name, the description gives up its last byte, so one 'd' fewer than was sent
    // comes back.
    EXPECT_EQ(mIntermediate->GetPatchDescription(3),
              QString(cPatchIntermediate::kDescriptionSize - 1, QLatin1Char('d')));
}

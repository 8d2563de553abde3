/*
 * Runs the form's intermediates, which poll the form on ticks, fetch scenes or scene names and
 * post them back to it. The tests set the form's scene numbers, let some ticks pass and check what
 * was posted. Scenes come from files that the running engine reads, while a recording listener
 * sends the name lists of a mix rack stage box. Adding or deleting a recall is checked through the
 * scene that is fetched afterwards.
 */
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"
#include "Oru-Core/UIModel/Model/EmbeddedRecallIntermediates.h"
#include "kit/EmbeddedRecallScenes.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

// The embedded recall form's intermediates against this console's scene manager in the running engine, with
// a form that records what it is handed.
namespace
{
class cTestForm : public cEmbeddedRecallForm
{
public:
    // The name goes into a list that counts the fetches, while the patch itself is copied over the
    // previous one, so mLast shows only the newest fetch.
    void PostNewPatch(const cPatch& patch) override
    {
        mScenes.push_back(patch.GetName());
        *mLast = patch;
    }
    void PostAddPatchName(const QString& name) override { mNames.push_back(name); }
    UWORD GetSceneBeingEdited() const override { return mScene; }
    UWORD GetRemoteScene() const override { return mRemoteScene; }
    ULONG GetDelayTenths() const override { return 25; }
    QString GetChosenUnitName() const override { return QStringLiteral("My Tarvo"); }

    // With 0 in these two fields the tests expect nothing to be fetched or posted.
    UWORD mScene = 0;
    UWORD mRemoteScene = 0;
    std::vector<QByteArray> mScenes;
    std::vector<QString> mNames;
    std::unique_ptr<cPatch> mLast = std::make_unique<cPatch>();
};

class EmbeddedRecallIntermediatesTest : public cEngineRootFixture
{
protected:
    // A scene of that name with no embedded recall.
    static void WriteScene(UWORD scene, const char* name) { EmbeddedRecallScenes::WriteScene(scene, {}, name); }
    // Tests that need scene files write them before this call, so the engine comes up with them in
    // place.
    void Start()
    {
        BuildEngine();
        ASSERT_EQ(mEngine->GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            Tick();
        }
        Drain();
    }

    // Belongs to the fixture and so outlives the intermediates, which are locals of the test
    // bodies and are given its address.
    cTestForm mForm;
};
} // namespace

TEST_F(EmbeddedRecallIntermediatesTest, TheSceneBeingEditedIsFetchedOnceWhenItChanges)
{
    WriteScene(4, "Verse");
    WriteScene(7, "Chorus");
    Start();
    cEmbeddedPatchRecallInt intermediate(&mForm);
    Ticks(3);
    EXPECT_TRUE(mForm.mScenes.empty()) << "no scene edited yet";
    mForm.mScene = 4;
    Ticks(3);
    mForm.mScene = 7;
    Ticks(5);
    // Eight ticks with a scene set give just two posts, one for each change of the number.
    ASSERT_EQ(mForm.mScenes.size(), 2u);
    EXPECT_EQ(mForm.mScenes[0], "Verse");
    EXPECT_EQ(mForm.mScenes[1], "Chorus");
    // Deleting a recall fetches the scene again on the next tick.
    intermediate.DeleteRecallFromScene(0);
    Ticks(3);
    // The scene had no recall in row 0, yet the delete request still leads to one more fetch.
    EXPECT_EQ(mForm.mScenes.size(), 3u);
}

TEST_F(EmbeddedRecallIntermediatesTest, TheChosenScenesNameIsPostedForValidScenesOnly)
{
    WriteScene(12, "Encore");
    Start();
    cEmbeddedPatchRecallPatchNameInt names(&mForm, QStringLiteral("Local Unit"), EMBEDDED_BOX_THIS_CONSOLE);
    Ticks(2);
    // Neither the initial 0 nor 501 may lead to a name.
    mForm.mRemoteScene = 501;
    Ticks(3);
    EXPECT_TRUE(mForm.mNames.empty());
    mForm.mRemoteScene = 12;
    Ticks(3);
    ASSERT_EQ(mForm.mNames.size(), 1u);
    EXPECT_EQ(mForm.mNames[0], "Encore");
    Ticks(3);
    EXPECT_EQ(mForm.mNames.size(), 1u) << "the same scene is not fetched again";
}

TEST_F(EmbeddedRecallIntermediatesTest, AMixRackStageBoxsNamesCountOnlyOnceAllHaveArrived)
{
    Start();
    cEmbeddedPatchRecallPatchNameInt names(&mForm, QStringLiteral("Old Rack"), EMBEDDED_BOX_MIXRACK_STAGEBOX);
    cRecordingListener rack("Name Lists");
    // Builds one name list message: the count, the index of the first name, then two
    // zero-terminated texts for each entry, the name and "d". The count comes first in the data
    // although it is the second argument: sendNames(200, 50) starts with 50, 200 and "Scene 200".
    auto sendNames = [&](UBYTE first, UBYTE count) {
        std::vector<UBYTE> data = {count, first};
        for (int i = 0; i < count; ++i)
        {
            const QByteArray name = "Scene " + QByteArray::number(first + i);
            data.insert(data.end(), name.begin(), name.end());
            data.push_back(0);
            data.push_back('d');
            data.push_back(0);
        }
        rack.Send(names.GetHandle(), 0x1000, data);
        Drain();
    };
    // The order table: scene n shows name index 249 - (n - 1).
    std::vector<UBYTE> order(250);
    for (int i = 0; i < 250; ++i)
    {
        order[static_cast<size_t>(i)] = static_cast<UBYTE>(249 - i);
    }
    rack.Send(names.GetHandle(), 0x1001, order);
    // Scene 251 lies past the 250 entries of the order table, so it has no name index to look up.
    mForm.mRemoteScene = 251;
    Ticks(2);
    // Scene 2 is chosen before any name has arrived. After 200 of the 250 names nothing may be
    // posted; the last 50 complete the set, and the name then follows without a new choice of
    // scene.
    mForm.mRemoteScene = 2;
    sendNames(0, 100);
    sendNames(100, 100);
    Ticks(2);
    EXPECT_TRUE(mForm.mNames.empty());
    EXPECT_FALSE(names.AreNamesComplete());
    sendNames(200, 50);
    EXPECT_TRUE(names.AreNamesComplete());
    Ticks(2);
    ASSERT_EQ(mForm.mNames.size(), 1u);
    // Scene 2 stands at order[1], which holds 249 - 1 = 248.
    EXPECT_EQ(mForm.mNames[0], "Scene 248");
    // A list cut short inside a name is read up to the cut; nothing is read past the message.
    rack.Send(names.GetHandle(), 0x1000, {3, 0, 'A', 0, 'd', 0, 'B'});
    // The message announces three names but holds only "A" with its second text and a "B" without
    // its zero byte. No expectation follows: the test only has to get through the dispatch.
    Drain();
}

TEST_F(EmbeddedRecallIntermediatesTest, AnAddedRecallIsStoredIntoTheSceneAndFetchedAgain)
{
    WriteScene(4, "Verse");
    Start();
    cEmbeddedPatchRecallInt intermediate(&mForm);
    mForm.mScene = 4;
    mForm.mRemoteScene = 9;
    Ticks(3);
    ASSERT_EQ(mForm.mScenes.size(), 1u);
    sPatchEntry entry;
    EXPECT_FALSE(mForm.mLast->FindEntry("Embedded Scene Recall", entry));

    // The target scene, the delay and the unit name are taken from the form, so they must be set
    // before this call.
    intermediate.AddRecallToScene();
    Ticks(10);
    ASSERT_GE(mForm.mScenes.size(), 2u) << "fetched again after the store";
    ASSERT_TRUE(mForm.mLast->FindEntry("Embedded Scene Recall", entry));
    // Version 1: scene 9, delay 2.5 s in 256ths of a second (2.5 x 256), "Local Unit" for "My Tarvo".
    ASSERT_GE(entry.mStatusLength, 6u);
    EXPECT_EQ(entry.mStatus[0], 1);
    EXPECT_EQ((entry.mStatus[1] << 8) | entry.mStatus[2], 9);
    // Both numbers are stored high byte first: 640 is 0x0280, so the bytes are 2 and 128.
    EXPECT_EQ((entry.mStatus[3] << 8) | entry.mStatus[4], 640);
    EXPECT_STREQ(reinterpret_cast<const char*>(entry.mStatus + 5), "Local Unit");

    // Deleting it (row 0) leaves the scene without it.
    intermediate.DeleteRecallFromScene(0);
    Ticks(5);
    // mLast changes only when a scene is posted, so this also shows that the scene was fetched
    // again after the delete.
    EXPECT_FALSE(mForm.mLast->FindEntry("Embedded Scene Recall", entry));
}

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "KivNet/Core/SyscallThread.h"
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"
#include "kit/EmbeddedRecallScenes.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <vector>

// The loop search against this console's own scene manager in the running engine, with the messages
// dispatched on their own thread as in the program (the search waits on the caller's thread).
namespace
{
constexpr const char* kThisConsole = "Console A";

// Scene files with some other entry and the given embedded recalls (version 1 unless given).
using EmbeddedRecallScenes::WriteScene;

class EmbeddedPatchLoopSearcherTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        cEmbeddedPatchLoopSearcher::SetUnitDirectory([] { return QString::fromLatin1(kThisConsole); },
                                                     [](const QString& name) -> ULONG {
                                                         return name == QLatin1String("Far Console")
                                                                    ? EMBEDDED_BOX_CONSOLE
                                                                    : EMBEDDED_BOX_NOT_FOUND;
                                                     });
    }
    void TearDown() override
    {
        if (mDispatcher)
        {
            mDispatcher->Stop();
            mDispatcher.reset();
        }
        cEmbeddedPatchLoopSearcher::SetUnitDirectory(nullptr, nullptr);
        cEngineRootFixture::TearDown();
    }

    void Start()
    {
        BuildEngine();
        ASSERT_EQ(mEngine->GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mDispatcher = std::make_unique<cSyscallThread>();
        mDispatcher->Start();
    }

    // What the form does for one press of its add button: the root searcher, its wait, its scan.
    int Search(UWORD originScene, const char* unit, ULONG type, UWORD targetScene)
    {
        sEmbeddedLoopSearch search;
        cEmbeddedPatchLoopSearcher root(cEmbeddedPatchLoopSearcher::kRootName, QString::fromLatin1(kThisConsole),
                                        originScene, QString::fromLatin1(unit), type, targetScene, search);
        if (!root.IsComplete())
        {
            root.WaitForPatch();
        }
        if (!root.IsComplete())
        {
            return search.mResult == EMBEDDED_LOOP_NONE ? EMBEDDED_LOOP_UNIT_NOT_REACHED : search.mResult.load();
        }
        root.ProcessPatch();
        return search.mResult;
    }

    std::unique_ptr<cSyscallThread> mDispatcher;
};
} // namespace

TEST_F(EmbeddedPatchLoopSearcherTest, ChainsAreFollowedToTheirEndOrTheirLoop)
{
    WriteScene(5, {{"Local Unit", 300}});                    // back to the scene being edited
    WriteScene(6, {});                                       // no recall
    WriteScene(7, {{"Nowhere", 3}});                         // a unit not on the network
    WriteScene(8, {{kThisConsole, 9}});                      // 8 -> 9 -> 8, never through the origin
    WriteScene(9, {{"Local Unit", 8}});
    WriteScene(10, {{"Local Unit", 6, 0, 2}});               // a version the search does not know
    WriteScene(12, {{kThisConsole, 13}, {"Local Unit", 6}}); // 12 -> 13 -> 14, then 6: ends
    WriteScene(13, {{"My Tarvo", 14}});
    WriteScene(14, {});
    WriteScene(15, {{"Local Unit", 300, 0, 1, true}});        // as a console adds it: back to the scene edited
    Start();

    struct sCase
    {
        UWORD mTarget;
        int mResult;
    };
    const sCase cases[] = {
        {5, EMBEDDED_LOOP_DETECTED},  {6, EMBEDDED_LOOP_NONE},
        {7, EMBEDDED_LOOP_UNIT_NOT_REACHED}, {8, EMBEDDED_LOOP_DETECTED},
        {10, EMBEDDED_LOOP_UNKNOWN_TYPE_OR_VERSION}, {12, EMBEDDED_LOOP_NONE},
        {15, EMBEDDED_LOOP_DETECTED}, {20, EMBEDDED_LOOP_NONE}, // an empty scene slot: nothing recalled
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mTarget);
        cLogCapture log;
        // The form names this console by its own name ("My Tarvo" replaced).
        EXPECT_EQ(Search(300, kThisConsole, EMBEDDED_BOX_THIS_CONSOLE, c.mTarget), c.mResult);
        EXPECT_EQ(log.Contains("Unknown Embedded Patch Recall Get/Set Version 2"), c.mTarget == 10);
        EXPECT_EQ(cEmbeddedPatchLoopSearcher::LiveSearchers(), 0);
    }
}

TEST_F(EmbeddedPatchLoopSearcherTest, AnUnreachableUnitOrUnknownTypeEndsTheSearch)
{
    WriteScene(11, {{"Far Console", 1}});
    Start();
    // The other console cannot be reached: the seek fails and the search reports it.
    EXPECT_EQ(Search(300, kThisConsole, EMBEDDED_BOX_THIS_CONSOLE, 11), EMBEDDED_LOOP_UNIT_NOT_REACHED);
    cLogCapture log;
    EXPECT_EQ(Search(300, "Odd", 7, 1), EMBEDDED_LOOP_UNKNOWN_TYPE_OR_VERSION);
    EXPECT_TRUE(log.Contains("Unknown Box Type"));
}

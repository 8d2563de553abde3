// The embedded recall's loop search across units: a second unit ("Remote") searches the scenes of the running
// console program ("Tarvo") in its sandbox, over TCP on loopback.

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Platform/SystemRoot.h"
#include "kit/ConsoleSandbox.h"
#include "kit/TestUnitProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
struct sRecall
{
    const char* mUnit;
    UWORD mScene;
};

class EmbeddedRecallAcrossUnitsTest : public ::testing::Test
{
protected:
    // A scene file of the console with the given embedded recalls, written into its sandbox.
    void WriteConsoleScene(UWORD scene, const std::vector<sRecall>& recalls)
    {
        cPatch record;
        record.SetName(QByteArray("Scene ") + QByteArray::number(scene));
        for (const sRecall& recall : recalls)
        {
            std::vector<UBYTE> status(22, 0);
            status[0] = 1;
            status[1] = static_cast<UBYTE>(recall.mScene >> 8);
            status[2] = static_cast<UBYTE>(recall.mScene);
            std::strncpy(reinterpret_cast<char*>(status.data() + 5), recall.mUnit, 16);
            ASSERT_TRUE(record.AppendEntry("Embedded Scene Recall", nullptr, 0, status.data(), 22));
        }
        const QString path = InSandbox(cSceneFiles::SceneFilePath(scene));
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(cSceneFiles::WriteScene(path, record));
    }

    // A path the console names, inside the sandbox.
    QString InSandbox(const QString& consolePath) const
    {
        const QString saved = cSystemRoot::Root();
        cSystemRoot::SetRoot(QString());
        const QString relative = consolePath.mid(saved.size());
        cSystemRoot::SetRoot(saved);
        return mSandbox.Root() + relative;
    }

    cConsoleSandbox mSandbox{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
};
} // namespace

TEST_F(EmbeddedRecallAcrossUnitsTest, ChainsThroughAnotherConsoleEndInTheirLoopTheirEndOrTheirFailure)
{
    ASSERT_TRUE(mSandbox.StartBoards());
    // A first start clears the scenes of an earlier version; the scenes go in after it, with the allocation
    // table removed so that the next start enters them from the folder.
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    ASSERT_TRUE(mSandbox.StopConsole());
    WriteConsoleScene(5, {{"Remote", 300}});                   // back to the scene being edited on Remote
    WriteConsoleScene(6, {});                                  // nothing recalled
    WriteConsoleScene(7, {{"Nowhere", 1}});                    // a unit not on the network
    WriteConsoleScene(8, {{"Local Unit", 9}});                 // Tarvo 8 -> Tarvo 9 -> Tarvo 10: ends
    WriteConsoleScene(9, {{"Tarvo", 10}});
    WriteConsoleScene(10, {});
    QFile::remove(QFileInfo(InSandbox(cSceneFiles::SceneFilePath(5))).path() + QStringLiteral("/PatchMap.dat"));
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());

    cTestUnitProcess remote(QStringLiteral(SCENE_TEST_UNIT), QStringLiteral("Remote"), mSandbox);
    ASSERT_TRUE(remote.FindConsole());

    struct sCase
    {
        const char* mCommand;
        const char* mResult;
    };
    const sCase cases[] = {
        {"loop Remote|300|Tarvo|3|5", "2"},
        {"loop Remote|300|Tarvo|3|6", "0"},
        {"loop Remote|300|Tarvo|3|7", "1"},
        {"loop Remote|300|Tarvo|3|8", "0"},
        {"loop Remote|300|Ghost|3|1", "1"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mCommand);
        EXPECT_EQ(remote.Ask(QString::fromLatin1(c.mCommand), "loop (\\d)"), QString::fromLatin1(c.mResult));
    }
    // A unit that never answers the scene request (the console does not serve the earlier line's request):
    // not reached, after the wait of five seconds.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(remote.Ask(QStringLiteral("loop Remote|300|Tarvo|1|5"), "loop (\\d)"), QStringLiteral("1"));
    EXPECT_GE(timer.elapsed(), 4900);
    EXPECT_EQ(0, remote.Quit());
    ASSERT_TRUE(mSandbox.StopConsole());
}

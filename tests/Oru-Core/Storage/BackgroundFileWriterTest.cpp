// A file written on a thread of its own, the newest content winning.

#include "Oru-Core/UIModel/Storage/BackgroundFileWriter.h"
#include "kit/LogCapture.h"
#include "kit/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
class BackgroundFileWriterTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return mFolder.path() + QLatin1Char('/') + name; }

    QTemporaryDir mFolder;
};
} // namespace

// Content queued while a write runs replaces what waits: after the first write the newest content is written
// next, the ones in between never. Numbers count every content; Pending gives the newest until it is on the disk.
TEST_F(BackgroundFileWriterTest, TheNewestContentIsWrittenLastAndTheOnesBetweenAreSkipped)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool goOn = false;
    std::atomic<int> callbacks{0};
    cBackgroundFileWriter writer(Path("sub/view.dat"), [&] {
        // The first write's callback holds the writing thread until the test has queued the rest.
        if (callbacks.fetch_add(1) == 0)
        {
            std::unique_lock<std::mutex> lock(mutex);
            held = true;
            changed.notify_all();
            changed.wait(lock, [&goOn] { return goOn; });
        }
    });
    EXPECT_EQ(writer.Write("first\n"), 1u);
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&held] { return held; });
    }
    EXPECT_EQ(TestFiles::Read(Path("sub/view.dat")), "first\n");
    EXPECT_EQ(writer.Write("second\n"), 2u);
    EXPECT_EQ(writer.Write("third\n"), 3u);
    QByteArray pending;
    ASSERT_TRUE(writer.Pending(&pending));
    EXPECT_EQ(pending, "third\n");
    {
        std::lock_guard<std::mutex> lock(mutex);
        goOn = true;
    }
    changed.notify_all();
    writer.Finish();
    writer.HandOver().Acquire();
    EXPECT_EQ(writer.Written(), 3u);
    EXPECT_FALSE(writer.LastWriteFailed());
    EXPECT_FALSE(writer.Pending(&pending));
    EXPECT_EQ(TestFiles::Read(Path("sub/view.dat")), "third\n");
    EXPECT_EQ(callbacks.load(), 2) << "\"first\", then \"third\": never \"second\"";
    EXPECT_TRUE(QDir(Path("sub")).entryList(QDir::Files) == QStringList{"view.dat"}) << "no temporary file left";
}

// A write that fails is logged and told (LastWriteFailed), and counts as ended; the next one may succeed.
TEST_F(BackgroundFileWriterTest, AFailedWriteIsLoggedAndTold)
{
    // A plain file where the folder should be: neither the folder nor the file can be made.
    QFile blocker(Path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    cLogCapture log;
    cBackgroundFileWriter writer(Path("blocked/view.dat"), {});
    EXPECT_EQ(writer.Write("x\n"), 1u);
    writer.Finish();
    EXPECT_EQ(writer.Written(), 1u);
    EXPECT_TRUE(writer.LastWriteFailed());
    EXPECT_TRUE(log.Contains("Could not write")) << "the failure is logged";
    ASSERT_TRUE(QFile::remove(Path("blocked")));
    writer.Write("y\n");
    writer.Finish();
    EXPECT_FALSE(writer.LastWriteFailed());
    EXPECT_EQ(TestFiles::Read(Path("blocked/view.dat")), "y\n");
}

// A writer that goes while its content is still queued or being written writes it first; a writer left idle ends
// without writing anything.
TEST_F(BackgroundFileWriterTest, GoingAwayWaitsForTheQueuedContent)
{
    for (int round = 0; round < 20; ++round)
    {
        auto writer = std::make_unique<cBackgroundFileWriter>(Path("view.dat"), [] {});
        writer->Write("old " + QByteArray::number(round) + "\n");
        writer->Write("round " + QByteArray::number(round) + "\n");
        writer.reset();
        ASSERT_EQ(TestFiles::Read(Path("view.dat")), "round " + QByteArray::number(round) + "\n") << round;
    }
    {
        cBackgroundFileWriter idle(Path("never.dat"), {});
    }
    EXPECT_FALSE(QFile::exists(Path("never.dat")));
}

// Writes from several threads at once each end up counted, and the file holds one of them whole.
TEST_F(BackgroundFileWriterTest, WritesFromSeveralThreadsLeaveOneWholeContent)
{
    std::atomic<int> callbacks{0};
    cBackgroundFileWriter writer(Path("view.dat"), [&callbacks] { callbacks.fetch_add(1); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&writer, t] {
            for (int i = 0; i < 25; ++i)
            {
                writer.Write(QByteArray(100, static_cast<char>('a' + t)));
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    writer.Finish();
    EXPECT_EQ(writer.Written(), 100u);
    const QByteArray content = TestFiles::Read(Path("view.dat"));
    ASSERT_EQ(content.size(), 100);
    EXPECT_EQ(content.count(content.at(0)), 100);
    EXPECT_GE(callbacks.load(), 1);
}

// The caller's content shares its bytes with the writer; the caller may drop its copy at any time, here after the
// writer has written and let go of its own without anything else between the two threads.
TEST_F(BackgroundFileWriterTest, TheCallersContentCanBeDroppedAfterTheWriteWithoutWaiting)
{
    cBackgroundFileWriter writer(Path("view.dat"), {});
    auto content = std::make_unique<QByteArray>(4096, 'v');
    writer.Write(*content);
    // The file on the disk is watched through the file system only: no lock or atomic of the writer.
    for (int wait = 0; wait < 500 && QFileInfo(Path("view.dat")).size() != 4096; ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    content.reset();
    writer.Finish();
    EXPECT_EQ(TestFiles::Read(Path("view.dat")), QByteArray(4096, 'v'));
}

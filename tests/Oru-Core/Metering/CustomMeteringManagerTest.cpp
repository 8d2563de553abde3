#include "Common/Shared/FileLocations.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/StripKey.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const QByteArray kVersionLine = "{START_Kiv_VERSION}1{END_Kiv_VERSION}\n";

class CustomMeteringManagerTest : public cRouterFixture
{
protected:
    void TearDown() override
    {
        mScreen.reset();
        mManager.reset();
        cRouterFixture::TearDown();
    }
    QString OwnPath(int index) const { return GetMeteringViewsDirectory() + QStringLiteral("Custom%1.dat").arg(index + 1); }
    static void Write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // The file once the manager's writes have reached it.
    QByteArray Read(const QString& path) const
    {
        if (mManager)
        {
            mManager->FinishWriting();
        }
        return TestFiles::Read(path);
    }
    // The manager's reports come posted from its writing thread.
    bool RecalledTimes(int times) { return WaitUntil([this, times] { return mRecalled >= times; }, 5000); }
    void Make(int index)
    {
        mManager = std::make_unique<cCustomMeteringManager>(cCustomMeteringManager::NameOf(index).constData(),
                                                            static_cast<UBYTE>(index));
        QObject::connect(mManager.get(), &cCustomMeteringManager::SavedStateHasChanged,
                         [this](tMeteringViewRows rows) { mChanges.append(rows); });
        QObject::connect(mManager.get(), &cCustomMeteringManager::ShowRecalled, [this] { ++mRecalled; });
    }

    cTempSystemRoot mRoot;
    std::unique_ptr<cCustomMeteringManager> mManager;
    std::unique_ptr<cRecordingListener> mScreen;
    QList<tMeteringViewRows> mChanges;
    int mRecalled = 0;
};
} // namespace

// Without its file a view is one empty row, and the file is written with it: the version line and one empty line.
// That is a new console's first start, told in the event log and no error.
TEST_F(CustomMeteringManagerTest, AMissingFileGivesOneEmptyRow)
{
    cLogCapture log;
    cEventCapture events;
    Make(2);
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_TRUE(
        events.Contains("No CustomMetering file Custom3.dat: a first start, the view begins with one empty row"));
    EXPECT_EQ(mManager->GetRows(), tMeteringViewRows{QList<sChannelStripKey>()});
    EXPECT_EQ(Read(OwnPath(2)), kVersionLine + "\n");
    EXPECT_TRUE(OwnPath(2).endsWith("/home/ubuntu/Data/MeteringViews/Custom3.dat"));
}

// A view file: empty parts between semicolons are dropped, a part of three fields is logged and skipped, an
// empty line is an empty row. A file not read whole (such a part, a wrong version, its last line cut) is kept as
// it was beside it and named, and the own file is written again only when the view changes; a wrong version
// gives one empty row.
TEST_F(CustomMeteringManagerTest, ViewFilesAreReadRowByRow)
{
    const QByteArray file = kVersionLine + "1,0;1,1;3,0;\n\n2,5;;7,1,2;\n";
    Write(OwnPath(0), file);
    cLogCapture log;
    Make(0);
    const tMeteringViewRows expected = {{Key(1, 0), Key(1, 1), Key(3, 0)}, {}, {Key(2, 5)}};
    EXPECT_EQ(mManager->GetRows(), expected);
    EXPECT_EQ(log.Count("Invalid channel (7,1,2) from file"), 1);
    EXPECT_EQ(log.Count(("Metering view file " + OwnPath(0) + " not read whole (line 4 holds an entry that is no "
                         "channel): 3 rows read; a copy is kept as " + OwnPath(0) + ".unread")
                            .toStdString()),
              1);
    EXPECT_EQ(Read(OwnPath(0)), file);
    EXPECT_EQ(Read(OwnPath(0) + ".unread"), file);

    for (const QByteArray& bad : {QByteArray("{START_Kiv_VERSION}2{END_Kiv_VERSION}\n1,0;\n"),
                                  kVersionLine + "1,0;1,1;3,0;\n2,"})
    {
        SCOPED_TRACE(bad.toStdString());
        mManager.reset();
        QFile::remove(OwnPath(0) + ".unread");
        Write(OwnPath(0), bad);
        Make(0);
        mManager->FinishWriting();
        EXPECT_EQ(Read(OwnPath(0)), bad);
        EXPECT_EQ(Read(OwnPath(0) + ".unread"), bad);
    }
    EXPECT_EQ(mManager->GetRows(), (tMeteringViewRows{{Key(1, 0), Key(1, 1), Key(3, 0)}, {}}));
    const tMeteringViewRows saved = {{Key(9, 0)}};
    mManager->SaveState(saved);
    mManager->FinishWriting();
    EXPECT_EQ(Read(OwnPath(0)), kVersionLine + "9,0;\n");
    EXPECT_EQ(Read(OwnPath(0) + ".unread"), kVersionLine + "1,0;1,1;3,0;\n2,");
}

// A saved view goes to the file, the screens and, as one message, to the other units; its length is
// 2 + 2 x rows + 3 x strips.
TEST_F(CustomMeteringManagerTest, ASavedViewIsSharedAsOneMessage)
{
    Make(1);
    mScreen = std::make_unique<cRecordingListener>("Other Unit View");
    mScreen->ListenTo(*mManager, 0x1000);
    Drain();
    mScreen->Clear();
    mChanges.clear();

    const tMeteringViewRows rows = {{Key(1, 0), Key(12, 3)}, {}, {Key(9, 0)}};
    mManager->SaveState(rows);
    // Rereading the own file while the view may still be on its way there gives the saved view.
    mManager->MixerConfigurationChanged();
    EXPECT_EQ(mManager->GetRows(), rows);
    mChanges.clear();
    Drain();
    EXPECT_EQ(Read(OwnPath(1)), kVersionLine + "1,0;12,3;\n\n9,0;\n");
    const std::vector<cKivNetMessage> sent = mScreen->WithMethod(0x1000);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].GetLength(), 2 + 2 * 3 + 3 * 3);
    const UBYTE expected[] = {0, 3, 0, 2, 0, 1, 0, 0, 12, 3, 0, 0, 0, 1, 0, 9, 0};
    for (size_t i = 0; i < sizeof expected; ++i)
    {
        EXPECT_EQ(sent[0].GetUBYTE(static_cast<SLONG>(i)), expected[i]) << i;
    }

    // A newcomer asking for the value gets the same message.
    cRecordingListener newcomer("Newcomer View");
    newcomer.ListenTo(*mManager, 0x1000, true);
    Drain();
    ASSERT_EQ(newcomer.Count(0x1000), 1);
    EXPECT_EQ(newcomer.WithMethod(0x1000)[0].GetLength(), 17);
}

// A view from another unit replaces this one (file and screens) and goes on to the other listeners; a message
// shorter than its counts is refused whole; a view of no rows leaves none.
TEST_F(CustomMeteringManagerTest, AViewFromAnotherUnitIsTakenOver)
{
    Make(3);
    mScreen = std::make_unique<cRecordingListener>("Listening Unit");
    mScreen->ListenTo(*mManager, 0x1000);
    cRecordingListener sender("Sending Unit");
    sender.ListenTo(*mManager, 0x1000);
    Drain();
    mScreen->Clear();
    sender.Clear();

    sender.Send(mManager->GetHandle(), 0x1000, {0, 1, 0, 2, 0, 1, 4, 0, 14, 0});
    Drain();
    EXPECT_EQ(mManager->GetRows(), (tMeteringViewRows{{Key(1, 4), Key(14, 0)}}));
    EXPECT_EQ(Read(OwnPath(3)), kVersionLine + "1,4;14,0;\n");
    EXPECT_EQ(mScreen->Count(0x1000), 1);
    EXPECT_EQ(sender.Count(0x1000), 0);

    cLogCapture log;
    sender.Send(mManager->GetHandle(), 0x1000, {0, 2, 0, 1, 0, 1, 4, 0, 5, 0, 1});
    Drain();
    EXPECT_EQ(log.Count("Metering view message of 11 bytes is shorter than its counts"), 1);
    EXPECT_EQ(mManager->GetRows(), (tMeteringViewRows{{Key(1, 4), Key(14, 0)}}));

    sender.Send(mManager->GetHandle(), 0x1000, {0, 0});
    Drain();
    EXPECT_TRUE(mManager->GetRows().isEmpty());
}

// A recall whose mixer configuration differs restores the show's view once both the show folder and the
// configuration change have arrived, in either order, and says so once.
TEST_F(CustomMeteringManagerTest, AShowRecallWaitsForFolderAndConfiguration)
{
    Make(0);
    QTemporaryDir show;
    Write(show.path() + "/Custom1.dat", kVersionLine + "13,2;\n");
    cLogCapture log;
    mManager->RestoreFromShow();
    EXPECT_EQ(log.Count("RestoreFromShow called when no show recalling"), 1);

    mManager->ShowRecallStarting(true);
    mManager->RestoreFromShowFolder(QDir(show.path()));
    EXPECT_EQ(mRecalled, 0);
    mManager->MixerConfigurationChanged();
    EXPECT_EQ(mManager->GetRows(), (tMeteringViewRows{{Key(13, 2)}}));
    ASSERT_TRUE(RecalledTimes(1));
    EXPECT_EQ(TestFiles::Read(OwnPath(0)), kVersionLine + "13,2;\n") << "reported once the view is in the file";
    mManager->MixerConfigurationChanged(); // no recall now: rereads its own file
    QCoreApplication::processEvents();
    EXPECT_EQ(mRecalled, 1);

    // Same configuration: the folder alone completes it.
    Write(show.path() + "/Custom1.dat", kVersionLine + "1,1;\n");
    mManager->ShowRecallStarting(false);
    mManager->RestoreFromShowFolder(QDir(show.path()));
    EXPECT_EQ(mManager->GetRows(), (tMeteringViewRows{{Key(1, 1)}}));
    ASSERT_TRUE(RecalledTimes(2));
    EXPECT_EQ(mRecalled, 2);
}

// A manager that goes while its newest view is still on its way to the file writes it first.
TEST_F(CustomMeteringManagerTest, AManagerThatGoesWritesItsNewestViewFirst)
{
    for (int round = 0; round < 10; ++round)
    {
        Make(1);
        const UBYTE number = static_cast<UBYTE>(round);
        mManager->SaveState({{Key(1, 0)}});
        mManager->SaveState({{Key(2, number)}});
        mManager.reset();
        ASSERT_EQ(TestFiles::Read(OwnPath(1)), kVersionLine + "2," + QByteArray::number(round) + ";\n") << round;
    }
}

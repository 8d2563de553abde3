#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "TestObjects.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/WaitUntil.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <thread>
#include <vector>

namespace
{
class cRegistryRouterTest : public cRouterFixture
{
protected:
    // Asks the registry for a name on behalf of the listener and returns the reply.
    cKivNetMessage Find(cRecordingListener& asker, const char* name)
    {
        asker.Clear();
        std::vector<UBYTE> data(name, name + strlen(name) + 1);
        asker.Send(0, M_REG_FIND_OBJECT, data);
        Drain();
        EXPECT_EQ(asker.Messages().size(), 1u);
        return asker.Messages().empty() ? cKivNetMessage() : asker.Messages().back();
    }
};
} // namespace

TEST_F(cRegistryRouterTest, HandlesComeFromARingAndAreReusedLate)
{
    // The system builder, made with the registry, holds handle 1.
    EXPECT_EQ(Router()->GetObject(1), static_cast<cNetObject*>(GetSystemBuilder()));
    auto a = std::make_unique<cTestObject>("a");
    auto b = std::make_unique<cTestObject>("b");
    auto c = std::make_unique<cTestObject>("c");
    EXPECT_EQ(a->GetHandle(), 2);
    EXPECT_EQ(b->GetHandle(), 3);
    EXPECT_EQ(c->GetHandle(), 4);
    b.reset();

    std::vector<std::unique_ptr<cTestObject>> more;
    for (UWORD expected = 5; expected <= 7500; ++expected)
    {
        more.push_back(std::make_unique<cTestObject>("o" + std::to_string(expected)));
        ASSERT_EQ(more.back()->GetHandle(), expected);
    }
    // 7499 in use at most: handle 3 comes back only after 7500 has been given and one more is released.
    more.front().reset(); // frees handle 5
    auto reused = std::make_unique<cTestObject>("reused");
    EXPECT_EQ(reused->GetHandle(), 3);
}

TEST_F(cRegistryRouterTest, TheRegistryHoldsAtMost7499Objects)
{
    cLogCapture log;
    std::vector<std::unique_ptr<cTestObject>> objects;
    for (int i = 2; i <= 7499; ++i) // handle 1 is the system builder's
    {
        objects.push_back(std::make_unique<cTestObject>("o" + std::to_string(i)));
    }
    EXPECT_EQ(log.Size(), 0u);
    cTestObject last("last");
    EXPECT_EQ(last.GetHandle(), INVALID_HANDLE);
    ASSERT_EQ(log.Size(), 2u);
    EXPECT_EQ(log.Lines()[0].rfind("ERROR: Not enough handles available!\t(", 0), 0u);
    EXPECT_EQ(log.Lines()[1].rfind("ERROR: Registry is full\t(", 0), 0u);
}

TEST_F(cRegistryRouterTest, DuplicateNamesAreRefusedAndTheFirstStaysFindable)
{
    cRecordingListener asker("asker");
    cTestObject first("Compressor, Input Channel 01");
    cLogCapture log;
    {
        cTestObject second("Compressor, Input Channel 01");
        EXPECT_EQ(second.GetHandle(), INVALID_HANDLE);
        EXPECT_EQ(log.Count("ERROR! Net object name is not unique, Compressor, Input Channel 01"), 1);
        cKivNetMessage reply = Find(asker, "Compressor, Input Channel 01");
        EXPECT_EQ(reply.mMethod, M_REPLY_OK);
        EXPECT_EQ(reply.GetUWORD(0), first.GetHandle());
    }
    cKivNetMessage reply = Find(asker, "Compressor, Input Channel 01");
    EXPECT_EQ(reply.mMethod, M_REPLY_OK);
    EXPECT_EQ(reply.GetLength(), 2);
    EXPECT_EQ(reply.GetUWORD(0), first.GetHandle());
    EXPECT_EQ(reply.mSource, 0);
    EXPECT_EQ(Find(asker, "Nobody").mMethod, M_REPLY_FAIL);
}

TEST_F(cRegistryRouterTest, FindOfARemotePathWithoutAReachableUnitFails)
{
    cRecordingListener asker("asker");
    EXPECT_EQ(Find(asker, "Stagebox 1/Preamp 01").mMethod, M_REPLY_FAIL);

    // A name that is not terminated inside the message is refused, never read past.
    cLogCapture log;
    asker.Clear();
    asker.Send(0, M_REG_FIND_OBJECT, {'a', 'b'});
    Drain();
    ASSERT_EQ(asker.Messages().size(), 1u);
    EXPECT_EQ(asker.Messages()[0].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(log.Count("Find request without a terminated name"), 1);
}

TEST_F(cRegistryRouterTest, NameMapGrowsToTwiceItsBucketsPlusOne)
{
    const cNetObjectHashMap& map = Router()->NameMap();
    EXPECT_EQ(map.BucketCount(), 800u);
    std::vector<std::unique_ptr<cTestObject>> objects;
    std::vector<ULONG> sizes;
    // The system builder's name is the first entry.
    for (int i = 0; i < 2400; ++i)
    {
        objects.push_back(std::make_unique<cTestObject>("Object " + std::to_string(i)));
        if (sizes.empty() || sizes.back() != map.BucketCount())
        {
            sizes.push_back(map.BucketCount());
        }
        if (i == 598)
        {
            EXPECT_EQ(map.BucketCount(), 800u); // 600 entries: not above the threshold yet
        }
    }
    EXPECT_EQ(sizes, (std::vector<ULONG>{800, 1601, 3203}));
    EXPECT_EQ(map.Threshold(), 2402u);
    for (int i = 0; i < 2400; i += 97)
    {
        EXPECT_EQ(Router()->FindObject(("Object " + std::to_string(i)).c_str()), objects[i].get());
    }
    EXPECT_EQ(cNetObjectHashMap::Hash("ab"), 97u * 31u + 98u);
    EXPECT_EQ(cNetObjectHashMap::Hash("\xE9"), static_cast<ULONG>(-23)); // characters are signed bytes
}

TEST_F(cRegistryRouterTest, FullPoolsDropWithTheirCountLoggedThenRecover)
{
    cLogCapture log;
    cTestObject target("target");
    cKivNetMessage message;
    message.mConnectionId = 0;
    message.mDestination = target.GetHandle();
    message.mMethod = PARAMETER_BASE;
    message.SetLength(100);
    for (int i = 0; i < 50000; ++i)
    {
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&message));
    }
    EXPECT_FALSE(Router()->AddMessageToMessageBuffer(&message));
    EXPECT_FALSE(Router()->AddMessageToMessageBuffer(&message));
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Count("Message Pools Full, Message->GetLength() = 64"), 1);
    EXPECT_EQ(GetMessageBufferCount(), 50000);
    Drain();
    EXPECT_EQ(target.mReceived.size(), 50000u);
    // The later drop is not silent: once the queue has drained its count is told.
    EXPECT_EQ(log.Count("Message Pools Full: 1 messages of this unit refused"), 1);
    EXPECT_TRUE(Router()->AddMessageToMessageBuffer(&message));
    Drain();
    EXPECT_EQ(log.Size(), 2u);
}

TEST_F(cRegistryRouterTest, RouterMethodsAndDropsOfUnknownDestinations)
{
    cLogCapture log;
    cRecordingListener sender("sender");
    sender.Send(0, M_TEST_PRINT_REGISTRY, {});
    sender.Send(7000, PARAMETER_BASE, {1}); // nobody holds it: dropped silently
    sender.Send(9000, PARAMETER_BASE, {1}); // above the table: dropped silently
    Drain();
    EXPECT_EQ(log.Size(), 0u);
    sender.Send(0, M_REPLY_OK, {});
    Drain();
    char expected[160];
    snprintf(expected, sizeof expected,
             "Reg EntrypointMessage unknown method 0x2, Message->mSource = 0x%X, Message->mConnectionId = 0x0",
             sender.GetHandle());
    EXPECT_EQ(log.Count(expected), 1);
}

namespace
{
// The printout request of method 17 runs with the working folder set to an empty folder of its own, so a
// printout that lands in the working folder shows.
class cMesspoolsTest : public cRegistryRouterTest
{
protected:
    void SetUp() override
    {
        cRegistryRouterTest::SetUp();
        mPreviousFolder = QDir::currentPath();
        QDir::setCurrent(mWorkingFolder.path());
        Drain();
    }
    void TearDown() override
    {
        QDir::setCurrent(mPreviousFolder);
        cRegistryRouterTest::TearDown();
    }

    QString PrintoutFile() const
    {
        return mRoot.Path(QStringLiteral("/home/ubuntu/PersistentData/EventLogs/Messpools.txt"));
    }
    bool WorkingFolderIsEmpty() const
    {
        return QDir(mWorkingFolder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QStringList PrintoutLines() const
    {
        QFile file(PrintoutFile());
        if (!file.open(QIODevice::ReadOnly))
        {
            return {};
        }
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Queues the request as a connection delivers one from a peer (connection id above 0), or as this
    // unit posts it (0).
    void RequestPrintout(UWORD connectionId)
    {
        cKivNetMessage request;
        request.mConnectionId = connectionId;
        request.mDestination = 0;
        request.mSource = 0x0123;
        request.mMethod = M_TEST_PRINT_MESS_POOLS;
        request.SetLength(0);
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&request));
    }
    // Fills the printout file up to room bytes below the limit.
    void FillPrintoutFile(long room)
    {
        QDir().mkpath(QFileInfo(PrintoutFile()).absolutePath());
        QFile file(PrintoutFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray filler = QByteArray(cRegistryRouter::kMesspoolsFileLimit - room - 1, 'x') + '\n';
        ASSERT_EQ(file.write(filler), filler.size());
    }

    cTempSystemRoot mRoot;
    QTemporaryDir mWorkingFolder;
    QString mPreviousFolder;
};
} // namespace

// The request goes through the bus as the launcher posts it: the printout lists what is still queued behind it,
// in the event-log folder under the system root, and nothing lands in the working folder.
TEST_F(cMesspoolsTest, PrintoutFromThisUnitNamesTheQueuedMessagesInTheEventLogFolder)
{
    cLogCapture log;
    cTestObject target("Gate, Input Channel 03");
    cRecordingListener sender("sender");
    sender.Send(0, M_TEST_PRINT_MESS_POOLS, {});
    sender.Send(target.GetHandle(), PARAMETER_BASE + 2, {0, 1});
    sender.Send(0, M_REG_TICK, {});
    sender.Send(target.GetHandle(), 0x0105, {}, 2); // for another unit: not queued here
    ASSERT_TRUE(Router()->DispatchOneMessage());

    const QStringList lines = PrintoutLines();
    ASSERT_EQ(lines.size(), 4) << PrintoutFile().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("-------------------Messpools Printout: ")));
    EXPECT_EQ(lines[1], QStringLiteral("Message - Connection ID: 0   RawMethod: 4098  Adjusted: 2  PARAMETER_BASE "
                                       "method   Length: 2   Source: \"sender\"   Destination: \"Gate, Input Channel "
                                       "03\""));
    EXPECT_EQ(lines[2], QStringLiteral("Message - Connection ID: 0   RawMethod: 1  Adjusted: 1  Is: M_REG_TICK   "
                                       "Length: 0   Source: \"sender\"   Destination: \"Registry\""));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("----------------------------------End: ")));
    EXPECT_TRUE(WorkingFolderIsEmpty());
    EXPECT_EQ(log.Size(), 0u);

    // A path the program sets takes the place of the default.
    const QString chosen = mRoot.Path(QStringLiteral("/home/ubuntu/Data/Tmp/Printout.txt"));
    Router()->SetMesspoolsFile(chosen);
    EXPECT_EQ(Router()->MesspoolsFile(), chosen);
    Drain();
    RequestPrintout(0);
    Drain();
    QFile chosenFile(chosen);
    ASSERT_TRUE(chosenFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(chosenFile.readAll().count('\n'), 2); // nothing queued: the two framing lines
    EXPECT_EQ(PrintoutLines(), lines);
}

// A peer cannot make this unit write files: the request is refused with a line in the log, nothing is written.
TEST_F(cMesspoolsTest, RequestOverAConnectionIsRefusedAndWritesNothing)
{
    cLogCapture log;
    for (UWORD connection : {1, 2, 7})
    {
        RequestPrintout(connection);
    }
    Drain();
    EXPECT_FALSE(QFileInfo::exists(PrintoutFile()));
    EXPECT_TRUE(WorkingFolderIsEmpty());
    ASSERT_EQ(log.Size(), 3u);
    EXPECT_EQ(log.Count("Messpools printout requested over connection 7 refused: only this unit may ask for it"), 1);
}

// The file never passes its limit: a printout that does not fit is cut short and still closed by its end line,
// one that has no room at all is left out, and the limit is logged once.
TEST_F(cMesspoolsTest, PrintoutFileStopsGrowingAtItsLimit)
{
    cLogCapture log;
    cTestObject target("Gate, Input Channel 03");
    cRecordingListener sender("sender");
    const long room = 300; // the two framing lines and one message line, not two
    FillPrintoutFile(room);
    RequestPrintout(0);
    for (int i = 0; i < 10; ++i)
    {
        sender.Send(target.GetHandle(), PARAMETER_BASE + 2, {0, 1});
    }
    ASSERT_TRUE(Router()->DispatchOneMessage());
    EXPECT_LE(QFileInfo(PrintoutFile()).size(), cRegistryRouter::kMesspoolsFileLimit);
    QStringList lines = PrintoutLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("----------------------------------End: ")));
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("Message - ")));
    EXPECT_TRUE(lines[lines.size() - 3].startsWith(QStringLiteral("-------------------Messpools Printout: ")));
    const std::string limitLine = "Messpools.txt has reached its limit of 1048576 bytes: printouts are cut short";
    EXPECT_EQ(log.Count(limitLine), 1);

    Drain();
    for (int i = 0; i < 20; ++i)
    {
        RequestPrintout(0);
    }
    Drain();
    EXPECT_LE(QFileInfo(PrintoutFile()).size(), cRegistryRouter::kMesspoolsFileLimit);
    EXPECT_EQ(log.Size(), 1u);
}

namespace
{
// A parameter message of the given length from a connection (0: this unit) to an object.
cKivNetMessage MessageFrom(UWORD connectionId, UWORD destination, UWORD value, UWORD length = 2)
{
    cKivNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mMethod = PARAMETER_BASE;
    message.SetLength(length);
    message.SetUWORD(value, 0);
    return message;
}
} // namespace

// A connection that floods the buffer delays another connection's message and this unit's own by one turn
// at most, and each source's messages keep their order.
TEST_F(cRegistryRouterTest, QueuesAreServedInTurnSoAFloodDelaysOthersByOneTurnAtMost)
{
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    for (UWORD i = 0; i < 1500; ++i)
    {
        const cKivNetMessage flood = MessageFrom(1, handle, i);
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&flood));
    }
    const cKivNetMessage other = MessageFrom(2, handle, 7);
    const cKivNetMessage own = MessageFrom(0, handle, 8);
    ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&other));
    ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&own));
    EXPECT_EQ(Router()->GetQueuedCountOf(1), 1500u);
    EXPECT_EQ(Router()->GetLocalQueuedCount(), 1u);

    const auto positionOf = [&](UWORD connectionId) {
        for (size_t i = 0; i < target.mReceived.size(); ++i)
        {
            if (target.mReceived[i].mConnectionId == connectionId)
            {
                return i;
            }
        }
        return target.mReceived.size();
    };
    // One message at a time, as the slowest dispatch would go.
    while (positionOf(2) == target.mReceived.size() || positionOf(0) == target.mReceived.size())
    {
        ASSERT_TRUE(Router()->DispatchOneMessage());
    }
    EXPECT_LE(target.mReceived.size(), cRegistryRouter::kConnectionTurn + 2);
    Drain();
    ASSERT_EQ(target.mReceived.size(), 1502u);
    UWORD expected = 0;
    for (const cKivNetMessage& message : target.mReceived)
    {
        if (message.mConnectionId == 1)
        {
            EXPECT_EQ(message.GetUWORD(0), expected++);
        }
    }
}

namespace
{
// Counts the wake-ups the dispatch thread gives a stream.
class cCountingWaker : public cStreamWaker
{
public:
    void Wake() override { ++mWakes; }
    int mWakes = 0;
};
} // namespace

// A connection's stream is never refused for its share: at the share it is told to stop reading, a message
// offered anyway is handed back to be held, and it is woken once, when the dispatch has drained its queue to
// half the share. Nothing is lost and nothing is logged.
TEST_F(cRegistryRouterTest, AStreamAtItsSharePausesAndIsWokenOnceItsQueueHasDrainedToHalf)
{
    cLogCapture log;
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    auto waker = std::make_shared<cCountingWaker>();
    Router()->SetStreamWaker(3, waker);
    const cKivNetMessage small = MessageFrom(3, handle, 1);
    for (ULONG i = 1; i < cRegistryRouter::kConnectionShare; ++i)
    {
        ASSERT_EQ(Router()->OfferStreamMessage(&small), cRegistryRouter::STREAM_QUEUED) << i;
    }
    EXPECT_FALSE(Router()->IsStreamWaiting(3));
    EXPECT_EQ(Router()->OfferStreamMessage(&small), cRegistryRouter::STREAM_QUEUED_AND_FULL);
    EXPECT_TRUE(Router()->IsStreamWaiting(3));
    EXPECT_EQ(Router()->OfferStreamMessage(&small), cRegistryRouter::STREAM_HELD);
    EXPECT_EQ(Router()->GetRefusedCountOf(3), 0u);
    EXPECT_EQ(Router()->GetQueuedCountOf(3), cRegistryRouter::kConnectionShare);

    // Another connection and this unit are served meanwhile; the waiting stream is woken when its queue
    // is down to half its share, not before, and once.
    const cKivNetMessage other = MessageFrom(4, handle, 2);
    EXPECT_EQ(Router()->OfferStreamMessage(&other), cRegistryRouter::STREAM_QUEUED);
    while (Router()->GetQueuedCountOf(3) > cRegistryRouter::kConnectionShare / 2)
    {
        EXPECT_EQ(waker->mWakes, 0) << Router()->GetQueuedCountOf(3);
        ASSERT_NE(Router()->DispatchBatch(cRegistryRouter::kBatchSize), 0u);
    }
    EXPECT_EQ(waker->mWakes, 1);
    EXPECT_FALSE(Router()->IsStreamWaiting(3));
    // The connection offers its held message again and reads on.
    EXPECT_EQ(Router()->OfferStreamMessage(&small), cRegistryRouter::STREAM_QUEUED);
    Drain();
    EXPECT_EQ(waker->mWakes, 1);
    EXPECT_EQ(target.mReceived.size(), cRegistryRouter::kConnectionShare + 2);

    // Large messages: the stream waits at its large share too, and while the connections together hold
    // their limit of large ones.
    const cKivNetMessage large = MessageFrom(3, handle, 4, 1000);
    for (ULONG i = 1; i < cRegistryRouter::kConnectionLargeShare; ++i)
    {
        ASSERT_EQ(Router()->OfferStreamMessage(&large), cRegistryRouter::STREAM_QUEUED) << i;
    }
    EXPECT_EQ(Router()->OfferStreamMessage(&large), cRegistryRouter::STREAM_QUEUED_AND_FULL);
    EXPECT_EQ(Router()->OfferStreamMessage(&large), cRegistryRouter::STREAM_HELD);
    Drain();
    EXPECT_EQ(waker->mWakes, 2);
    const UWORD filling = cRegistryRouter::kRemoteLargeLimit / cRegistryRouter::kConnectionLargeShare;
    for (UWORD connection = 5; connection < 5 + filling; ++connection)
    {
        const cKivNetMessage more = MessageFrom(connection, handle, 5, 1000);
        for (ULONG i = 0; i < cRegistryRouter::kConnectionLargeShare; ++i)
        {
            ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&more));
        }
    }
    EXPECT_EQ(Router()->OfferStreamMessage(&large), cRegistryRouter::STREAM_HELD);
    Drain();
    EXPECT_EQ(waker->mWakes, 3);
    EXPECT_EQ(Router()->OfferStreamMessage(&large), cRegistryRouter::STREAM_QUEUED);
    Drain();
    EXPECT_EQ(log.Size(), 0u) << log.Lines().front();

    // A connection that goes takes only its own waker away: a later connection of the same id keeps its.
    auto later = std::make_shared<cCountingWaker>();
    Router()->SetStreamWaker(3, later);
    Router()->ClearStreamWaker(3, waker.get());
    for (ULONG i = 0; i < cRegistryRouter::kConnectionShare; ++i)
    {
        Router()->OfferStreamMessage(&small);
    }
    Drain();
    EXPECT_EQ(later->mWakes, 1);
    EXPECT_EQ(waker->mWakes, 3);
    Router()->ClearStreamWaker(3, later.get());
}

// Beyond its share a connection's messages that cannot wait (datagrams) are refused, the others' still
// queue, and the number refused is logged: once the queue has drained, not once per message.
TEST_F(cRegistryRouterTest, AConnectionBeyondItsShareIsRefusedAndTheCountLogged)
{
    cLogCapture log;
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    const cKivNetMessage flood = MessageFrom(3, handle, 1);
    for (ULONG i = 0; i < cRegistryRouter::kConnectionShare; ++i)
    {
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&flood));
    }
    for (int i = 0; i < 500; ++i)
    {
        EXPECT_FALSE(Router()->AddMessageToMessageBuffer(&flood));
    }
    const cKivNetMessage other = MessageFrom(4, handle, 2);
    const cKivNetMessage own = MessageFrom(0, handle, 3);
    EXPECT_TRUE(Router()->AddMessageToMessageBuffer(&other));
    EXPECT_TRUE(Router()->AddMessageToMessageBuffer(&own));
    EXPECT_EQ(Router()->GetRefusedCountOf(3), 500u);
    EXPECT_EQ(log.Size(), 0u) << "the count is told once, not per message";
    Drain();
    EXPECT_EQ(log.Count("Connection 3 sends more than this unit can take: 500 messages refused"), 1);
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_TRUE(Router()->AddMessageToMessageBuffer(&flood)) << "a drained connection is taken again";
    Drain();
    EXPECT_EQ(target.mReceived.size(), cRegistryRouter::kConnectionShare + 3);

    // Large messages: each connection holds a few, all connections together no more than leaves this unit
    // room in the large pool.
    const cKivNetMessage large = MessageFrom(5, handle, 4, 1000);
    for (ULONG i = 0; i < cRegistryRouter::kConnectionLargeShare; ++i)
    {
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&large));
    }
    EXPECT_FALSE(Router()->AddMessageToMessageBuffer(&large));
    ULONG remoteLarge = cRegistryRouter::kConnectionLargeShare;
    for (UWORD connection = 6; connection <= cRegistryRouter::kConnectionQueues; ++connection)
    {
        const cKivNetMessage more = MessageFrom(connection, handle, 5, 1000);
        for (ULONG i = 0; i < cRegistryRouter::kConnectionLargeShare; ++i)
        {
            remoteLarge += Router()->AddMessageToMessageBuffer(&more) ? 1 : 0;
        }
    }
    EXPECT_EQ(remoteLarge, cRegistryRouter::kRemoteLargeLimit);
    EXPECT_GE(Router()->LargePoolFree(), cKivNetMessagePool::kLargeCount - cRegistryRouter::kRemoteLargeLimit);
    const cKivNetMessage ownLarge = MessageFrom(0, handle, 6, 1000);
    EXPECT_TRUE(Router()->AddMessageToMessageBuffer(&ownLarge));
    Drain();
}

namespace
{
// Tells each message it gets on to this unit's listeners, as an engine object tells its listeners of a change: a
// copy of the whole message for each of them.
class cEchoingObject : public cNetObject
{
public:
    cEchoingObject(const char* name, UWORD sink, int listeners) : cNetObject(name, 1), mSink(sink), mListeners(listeners) {}
    ~cEchoingObject() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        cKivNetMessage echo = *message;
        echo.mConnectionId = 0;
        echo.mDestination = mSink;
        for (int i = 0; i < mListeners; ++i)
        {
            mRefused += GetRegistryRouter()->AddMessageToMessageBuffer(&echo) ? 0 : 1;
        }
    }

    int mRefused = 0;

private:
    UWORD mSink;
    int mListeners;
};
} // namespace

// Every connection holds its share of large messages, and each one its object is given is told on to many of this
// unit's listeners: a connection's large message waits while this unit's own are queued, so their echoes never pile
// up past the pool and not one of this unit's own messages is refused.
TEST_F(cRegistryRouterTest, APeersLargeMessagesNeverTakeThePoolFromThisUnitsOwn)
{
    cLogCapture log;
    cTestObject sink("sink");
    constexpr int kListeners = 20;
    cEchoingObject mixer("mixer", sink.GetHandle(), kListeners);
    ULONG queued = 0;
    for (UWORD connection = 1; connection <= cRegistryRouter::kConnectionQueues; ++connection)
    {
        const cKivNetMessage large = MessageFrom(connection, mixer.GetHandle(), connection, 15000);
        for (ULONG i = 0; i < cRegistryRouter::kConnectionLargeShare; ++i)
        {
            queued += Router()->AddMessageToMessageBuffer(&large) ? 1 : 0;
        }
    }
    EXPECT_EQ(queued, cRegistryRouter::kRemoteLargeLimit);
    Drain();
    EXPECT_EQ(mixer.mRefused, 0);
    EXPECT_EQ(sink.mReceived.size(), kListeners * cRegistryRouter::kRemoteLargeLimit);
    EXPECT_EQ(log.Size(), 0u) << log.Lines().front();
    EXPECT_EQ(Router()->LargePoolFree(), cKivNetMessagePool::kLargeCount);
}

// The connections' messages and this unit's own take their small messages from the one pool of 50000: what the
// connections hold at their shares is missing to this unit, never more; large messages keep their own pool.
TEST_F(cRegistryRouterTest, ConnectionsAndThisUnitShareTheSmallPool)
{
    cLogCapture log;
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    for (UWORD connection = 1; connection <= cRegistryRouter::kConnectionQueues; ++connection)
    {
        const cKivNetMessage message = MessageFrom(connection, handle, connection);
        for (ULONG i = 0; i < cRegistryRouter::kConnectionShare; ++i)
        {
            ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&message));
        }
    }
    const ULONG remote = cRegistryRouter::kConnectionQueues * cRegistryRouter::kConnectionShare;
    EXPECT_EQ(Router()->SmallPoolFree(), cKivNetMessagePool::kSmallCount - remote);
    const cKivNetMessage own = MessageFrom(0, handle, 0);
    for (ULONG i = 0; i < cKivNetMessagePool::kSmallCount - remote; ++i)
    {
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&own)) << i;
    }
    EXPECT_FALSE(Router()->AddMessageToMessageBuffer(&own));
    EXPECT_EQ(Router()->SmallPoolFree(), 0);
    const cKivNetMessage ownLarge = MessageFrom(0, handle, 1, 1000);
    EXPECT_TRUE(Router()->AddMessageToMessageBuffer(&ownLarge));
    EXPECT_EQ(Router()->GetQueuedCount(), cKivNetMessagePool::kSmallCount + 1);
    EXPECT_EQ(Router()->GetLocalQueuedCount(), cKivNetMessagePool::kSmallCount - remote + 1);
    Drain();
    EXPECT_EQ(target.mReceived.size(), cKivNetMessagePool::kSmallCount + 1);
    EXPECT_EQ(Router()->GetQueuedCount(), 0u);
    EXPECT_EQ(Router()->SmallPoolFree(), cKivNetMessagePool::kSmallCount);
    EXPECT_EQ(Router()->LargePoolFree(), cKivNetMessagePool::kLargeCount);
    EXPECT_EQ(log.Count("Message Pools Full, Message->GetLength() = 2"), 1);

    // Every delivered message is free again, the ones the dispatching kept back to give back together included:
    // this unit alone takes the whole pool once more.
    for (ULONG i = 0; i < cKivNetMessagePool::kSmallCount; ++i)
    {
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&own)) << i;
    }
    EXPECT_FALSE(Router()->AddMessageToMessageBuffer(&own));
    Drain();
    EXPECT_EQ(target.mReceived.size(), 2 * cKivNetMessagePool::kSmallCount + 1);
}

// Threads post this unit's messages, small and now and then large, while a connection's messages come in and the
// dispatch thread delivers: every message arrives once, each thread's in the order it posted them.
TEST_F(cRegistryRouterTest, PostersRacingTheDispatchThreadKeepEachPostersOrder)
{
    constexpr UWORD kPosters = 4;
    constexpr UWORD kEach = 3000;
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    {
        cSyscallThread dispatcher;
        dispatcher.Start();
        std::vector<std::thread> posters;
        for (UWORD p = 0; p <= kPosters; ++p)
        {
            posters.emplace_back([&, p] {
                // The last poster plays connection 1.
                const UWORD connection = p == kPosters ? 1 : 0;
                for (UWORD i = 0; i < kEach; ++i)
                {
                    cKivNetMessage message = MessageFrom(connection, handle, i, i % 500 == 7 ? 600 : 4);
                    message.SetUWORD(p, 2);
                    while (!Router()->AddMessageToMessageBuffer(&message))
                    {
                        std::this_thread::yield();
                    }
                    WakeDispatchThread();
                }
            });
        }
        for (std::thread& poster : posters)
        {
            poster.join();
        }
        ASSERT_TRUE(WaitUntil([&] { return Router()->GetQueuedCount() == 0; }, 10000));
        dispatcher.Stop();
    }
    ASSERT_EQ(target.mReceived.size(), static_cast<size_t>((kPosters + 1) * kEach));
    std::vector<UWORD> next(kPosters + 1, 0);
    for (const cKivNetMessage& message : target.mReceived)
    {
        const UWORD poster = message.GetUWORD(2);
        ASSERT_LE(poster, kPosters);
        ASSERT_EQ(message.GetUWORD(0), next[poster]) << poster;
        ++next[poster];
    }
    EXPECT_EQ(Router()->SmallPoolFree(), cKivNetMessagePool::kSmallCount);
    EXPECT_EQ(Router()->LargePoolFree(), cKivNetMessagePool::kLargeCount);
}

// A connection's stream hands over a batch at a time: the router takes what fits its share, in order, tells the
// stream to wait and leaves the rest to it; a message too long for the pools is refused with a log line and
// the messages after it are still taken. Offered again once the queue has drained, the rest follows in order.
TEST_F(cRegistryRouterTest, AStreamsBatchIsTakenUpToItsShareAndTheRestWaits)
{
    cLogCapture log;
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    constexpr ULONG kTotal = cRegistryRouter::kConnectionShare + 300;
    std::vector<cKivNetMessage> messages;
    for (ULONG i = 0; i < kTotal; ++i)
    {
        messages.push_back(MessageFrom(2, handle, static_cast<UWORD>(i)));
    }
    const cKivNetMessage tooLong = MessageFrom(2, handle, 0, cKivNetMessagePool::kLargeCapacity + 1);
    std::vector<const cKivNetMessage*> stream;
    for (ULONG i = 0; i < kTotal; ++i)
    {
        stream.push_back(&messages[i]);
        if (i == 10)
        {
            stream.push_back(&tooLong);
        }
    }
    ULONG offered = 0;
    bool mustWait = false;
    while (!mustWait)
    {
        const ULONG batch = std::min<ULONG>(cRegistryRouter::kStreamBatch, static_cast<ULONG>(stream.size()) - offered);
        const ULONG dealt = Router()->OfferStreamMessages(stream.data() + offered, batch, mustWait);
        ASSERT_TRUE(mustWait || dealt == batch);
        offered += dealt;
    }
    // Everything up to the share (and the refused one) was dealt with; the rest waits with the stream.
    EXPECT_EQ(offered, cRegistryRouter::kConnectionShare + 1);
    EXPECT_EQ(Router()->GetQueuedCountOf(2), cRegistryRouter::kConnectionShare);
    EXPECT_TRUE(Router()->IsStreamWaiting(2));
    EXPECT_EQ(log.Count("Message too big for pools"), 1);
    Drain();
    while (offered < stream.size())
    {
        const ULONG batch = std::min<ULONG>(cRegistryRouter::kStreamBatch, static_cast<ULONG>(stream.size()) - offered);
        offered += Router()->OfferStreamMessages(stream.data() + offered, batch, mustWait);
        ASSERT_FALSE(mustWait);
    }
    Drain();
    ASSERT_EQ(target.mReceived.size(), static_cast<size_t>(kTotal));
    for (ULONG i = 0; i < kTotal; ++i)
    {
        ASSERT_EQ(target.mReceived[i].GetUWORD(0), static_cast<UWORD>(i)) << i;
    }
    EXPECT_EQ(Router()->SmallPoolFree(), cKivNetMessagePool::kSmallCount);
}

// Messages per second between two units over loopback TCP (one direction, 8-byte data), printed beside
// the local dispatch rate of the same message on one unit. The program is the receiving unit; it starts
// itself a second time as the sending unit. The bus has no flow control of its own and drops what does
// not fit in the receiving unit's message buffer, so the sender keeps at most a window of messages
// unanswered: the receiving object answers every so many messages with the count it has.
//
//   KivNetLinkBenchmark [messages]        (default 2000000)

#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "KivNet/QT/NetworkConnection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <unistd.h>

namespace
{
typedef std::chrono::steady_clock tClock;

// The receiving unit takes at most its share of messages queued from one connection (more are refused), so
// the sender keeps fewer than that unanswered.
constexpr unsigned long kAnswerEvery = 500;
constexpr unsigned long kWindow = 1500;
static_assert(kWindow < cRegistryRouter::kConnectionShare, "the sender's window fits the receiver's share");

// Connection events are not wanted in the figures.
class cQuietEventLogger : public cEventLogger
{
public:
    void LogEvent(const char*) override {}
    void LogEventAlias(const char*) override {}
    void LogErrorEvent(const char*) override {}
    bool HasErrorEvent() override { return false; }
    void PermanentlyRemoveAllLogs() override {}
};

// Counts the parameter messages it receives and notes when the first and the last came.
class cBenchSink : public cNetObject
{
public:
    cBenchSink()
        : cNetObject("Bench Sink", 1)
    {
    }
    ~cBenchSink() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const tClock::time_point now = tClock::now();
        if (mCount.load(std::memory_order_relaxed) == 0)
        {
            mFirst = now;
        }
        mLast = now;
        const unsigned long count = mCount.fetch_add(1, std::memory_order_release) + 1;
        if (message->mConnectionId != 0 && count % kAnswerEvery == 0)
        {
            // Tell the sender how far it got.
            mControlMessage.SetLength(4);
            mControlMessage.SetULONG(static_cast<ULONG>(count), 0);
            SendControlMessage(message->mConnectionId, message->mSource, PARAMETER_BASE, 4);
        }
    }

    void Reset() { mCount.store(0); }
    unsigned long Count() const { return mCount.load(std::memory_order_acquire); }
    // Seconds from the first message to the last (read once the count has stopped moving).
    double Span() const { return std::chrono::duration<double>(mLast - mFirst).count(); }

private:
    std::atomic<unsigned long> mCount{0};
    tClock::time_point mFirst;
    tClock::time_point mLast;
};

// The sending end: learns how many messages the receiving unit has taken.
class cBenchSource : public cNetObject
{
public:
    cBenchSource()
        : cNetObject("Bench Source", 1)
    {
    }
    ~cBenchSource() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod == PARAMETER_BASE && RequireLength(message, 4))
        {
            mTaken.store(message->GetULONG(0), std::memory_order_release);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }

    unsigned long Taken() const { return mTaken.load(std::memory_order_acquire); }

private:
    std::atomic<unsigned long> mTaken{0};
};

cKivNetMessage BenchMessage(UWORD connectionId, UWORD destination, UWORD source)
{
    cKivNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = PARAMETER_BASE;
    message.SetLength(8);
    message.SetULONG(0x01234567, 0);
    message.SetULONG(0x89ABCDEF, 4);
    return message;
}

// Waits until the count stops changing for a while or reaches the target.
unsigned long WaitForCount(const cBenchSink& sink, unsigned long target)
{
    unsigned long previous = 0;
    tClock::time_point lastChange = tClock::now();
    for (;;)
    {
        const unsigned long count = sink.Count();
        if (count >= target)
        {
            return count;
        }
        if (count != previous)
        {
            previous = count;
            lastChange = tClock::now();
        }
        else if (tClock::now() - lastChange > std::chrono::seconds(3))
        {
            return count;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

// Posts and delivers on the calling thread, in batches that fit the message buffer.
double QueueAndDeliverRate(cBenchSink& sink, unsigned long messages)
{
    sink.Reset();
    const cKivNetMessage message = BenchMessage(0, sink.GetHandle(), 0);
    const tClock::time_point start = tClock::now();
    for (unsigned long posted = 0; posted < messages;)
    {
        for (unsigned long i = 0; i < 40000 && posted < messages; ++i, ++posted)
        {
            PostNetMessage(&message);
        }
        GetRegistryRouter()->DispatchMessages();
    }
    const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
    return sink.Count() / seconds;
}

// Posts from this thread; the dispatch thread delivers.
double LocalDispatchRate(cBenchSink& sink, unsigned long messages)
{
    sink.Reset();
    const cKivNetMessage message = BenchMessage(0, sink.GetHandle(), 0);
    const tClock::time_point start = tClock::now();
    for (unsigned long i = 0; i < messages; ++i)
    {
        // Stay well inside the message buffer.
        while (GetMessageBufferCount() > 40000)
        {
            std::this_thread::yield();
        }
        PostNetMessage(&message);
    }
    const unsigned long received = WaitForCount(sink, messages);
    const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
    return received / seconds;
}

int RunSender(const QStringList& arguments)
{
    const quint16 port = static_cast<quint16>(arguments.value(2).toUInt());
    const UWORD sink = static_cast<UWORD>(arguments.value(3).toUInt());
    const unsigned long messages = arguments.value(4).toULong();

    sKivNetSettings settings;
    settings.mTCPConnectPort = port;
    SetKivNetSettings(settings);
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    auto* source = new cBenchSource;
    cSyscallThread dispatch;
    dispatch.Start();

    const UWORD connectionId = cNetworkConnection::Instance()->FindOrOpenConnection("127.0.0.1");
    if (connectionId == INVALID_CONNECTION)
    {
        fprintf(stderr, "sender: no connection to port %d\n", port);
        return 1;
    }
    const cKivNetMessage message = BenchMessage(connectionId, sink, source->GetHandle());
    for (unsigned long i = 0; i < messages; ++i)
    {
        while (i >= source->Taken() + kWindow)
        {
            std::this_thread::yield();
        }
        PostNetMessage(&message);
    }

    // Stay until the receiving unit closes our input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
        {
            QCoreApplication::quit();
        }
    });
    QCoreApplication::exec();
    dispatch.Stop();
    {
        cRegistryLocker lock;
        delete source;
    }
    DestroyRegistry();
    return 0;
}

int RunReceiver(unsigned long messages)
{
    sKivNetSettings settings;
    settings.mTCPServerPort = 0;
    SetKivNetSettings(settings);
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    auto* sink = new cBenchSink;
    const double oneThread = QueueAndDeliverRate(*sink, messages);
    cSyscallThread dispatch;
    dispatch.Start();
    const double local = LocalDispatchRate(*sink, messages);

    cKivNetTCPServer server(nullptr);
    sink->Reset();
    QProcess sender;
    sender.setProcessChannelMode(QProcess::ForwardedChannels);
    sender.start(QCoreApplication::applicationFilePath(),
                 {"--sender", QString::number(server.serverPort()), QString::number(sink->GetHandle()),
                  QString::number(messages)});
    const unsigned long received = WaitForCount(*sink, messages);
    const double span = sink->Span();
    sender.closeWriteChannel();
    sender.waitForFinished(10000);

    printf("KivNet messages with 8 bytes of data, %lu sent\n", messages);
    printf("  one unit, queued and delivered on one thread:     %12.0f messages/s\n", oneThread);
    printf("  one unit, posted to the dispatch thread:          %12.0f messages/s\n", local);
    printf("  two units over loopback TCP, one direction:       %12.0f messages/s (%lu received)\n",
           span > 0 ? (received - 1) / span : 0.0, received);

    dispatch.Stop();
    {
        cRegistryLocker lock;
        delete sink;
    }
    DestroyRegistry();
    return received == messages ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    cQuietEventLogger logger;
    cEventLogger::Publish(&logger, nullptr);
    const QStringList arguments = application.arguments();
    if (arguments.value(1) == QLatin1String("--sender"))
    {
        return RunSender(arguments);
    }
    const unsigned long messages = arguments.size() > 1 ? arguments[1].toULong() : 2000000;
    return RunReceiver(messages);
}

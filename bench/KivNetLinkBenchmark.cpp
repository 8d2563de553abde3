// Messages per second between two units over loopback TCP (one direction, 8-byte data), printed beside the
// local dispatch rate of the same message on one unit and beside a general OSC library (liblo) passing the same
// small messages over TCP on loopback, in interleaved rounds (the medians count). The program is the receiving
// unit; it starts itself a second time as the sending unit in every round. The receiving unit's connection stops
// reading while its queue holds its share, so the sending unit's bytes wait in the sockets; the sender keeps at
// most a window of messages unanswered (the receiving object answers every so many messages with the count it
// has), so that what waits on the sending side stays far below the limit at which a connection that does not
// read is closed. Each round runs the link twice: with a wide window (what the link carries) and with a narrow
// one, where the sender keeps waiting for answers, so that any delay of a small message on either side shows.
//
// Then peers that misbehave: one floods the unit while another's finds must still be answered within 100 ms, and
// one asks without reading the answers while the unit must grow by less than 10 MB (its connection is closed).
// Then units that come and go: a new connection every 200 ms for a while (hello, a find, then a close, an abort
// or a close after a hello with a UDP port), each of which must get its hello answered.
//
//   KivNetLinkBenchmark [messages] [--rounds N] [--churn-seconds S]   (defaults 2000000, 5, 30)

#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "KivNet/QT/NetworkConnection.h"

#include "ConnectionChurn.h"
#include "LinkFlood.h"
#ifdef ORU_BENCH_LIBLO
#include "LibloTcpPeer.h"
#endif

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
typedef std::chrono::steady_clock tClock;

// The windows' frames (19 bytes each) stay far below the 4 MB a connection may have waiting to be written; the
// narrow window fits the receiving unit's share.
constexpr unsigned long kAnswerEvery = 500;
constexpr unsigned long kWideWindow = 20000;
constexpr unsigned long kNarrowWindow = 1500;
static_assert(kNarrowWindow < cRegistryRouter::kConnectionShare, "the narrow window fits the receiver's share");
// The yardstick's message count and the goal against it.
constexpr unsigned long kLibloMessages = 500000;
constexpr double kGoalTimesLiblo = 10.0;
constexpr int kChurnIntervalMs = 200;
constexpr int kFloodSeconds = 3;
constexpr double kGoalSlowestFindMs = 100.0;
constexpr double kGoalGrowthMB = 10.0;

const char* Verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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
        const unsigned long count = mCount.fetch_add(1, std::memory_order_release) + 1;
        // The clock is read at the first message, at every so many and at the last one awaited, not at each:
        // a read per message would cost the receiving side a good part of what it measures.
        if (count == 1)
        {
            mFirst = mLast = tClock::now();
        }
        else if (count % kStampEvery == 0 || count == mAwaited)
        {
            mLast = tClock::now();
        }
        if (message->mConnectionId != 0 && count % kAnswerEvery == 0)
        {
            // Tell the sender how far it got.
            mControlMessage.SetLength(4);
            mControlMessage.SetULONG(static_cast<ULONG>(count), 0);
            SendControlMessage(message->mConnectionId, message->mSource, PARAMETER_BASE, 4);
        }
    }

    // Counts afresh; awaited: the count whose arrival ends the span (0: none).
    void Reset(unsigned long awaited = 0)
    {
        mAwaited = awaited;
        mCount.store(0);
    }
    unsigned long Count() const { return mCount.load(std::memory_order_acquire); }
    // Seconds from the first message to the last (read once the count has stopped moving).
    double Span() const { return std::chrono::duration<double>(mLast - mFirst).count(); }

private:
    static constexpr unsigned long kStampEvery = 256;
    std::atomic<unsigned long> mCount{0};
    unsigned long mAwaited = 0;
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
    const unsigned long window = arguments.value(5).toULong();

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
        while (i >= source->Taken() + window)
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

// One round of the link: a sending unit in a process of its own connects and sends; messages per second over
// the span the receiving object saw them in.
double LinkRate(cBenchSink& sink, quint16 port, unsigned long messages, unsigned long window, unsigned long& received)
{
    sink.Reset(messages);
    QProcess sender;
    sender.setProcessChannelMode(QProcess::ForwardedChannels);
    sender.start(QCoreApplication::applicationFilePath(),
                 {"--sender", QString::number(port), QString::number(sink.GetHandle()), QString::number(messages),
                  QString::number(window)});
    received = WaitForCount(sink, messages);
    const double span = sink.Span();
    sender.closeWriteChannel();
    sender.waitForFinished(10000);
    // The sending unit's goodbye ends the connection here before the next round.
    for (int i = 0; i < 200 && GetNumberOfConnections() != 0; ++i)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return span > 0 && received > 1 ? (received - 1) / span : 0.0;
}

int RunReceiver(unsigned long messages, int rounds, int churnSeconds)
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
    std::vector<double> wideRates;
    std::vector<double> narrowRates;
    std::vector<double> libloRates;
    std::vector<double> wideRatios;
    std::vector<double> narrowRatios;
    bool allDelivered = true;
    printf("KivNet messages with 8 bytes of data, %lu sent per run, %d interleaved rounds\n", messages, rounds);
    for (int round = 1; round <= rounds; ++round)
    {
        unsigned long wideReceived = 0;
        unsigned long narrowReceived = 0;
        const double wide = LinkRate(*sink, server.serverPort(), messages, kWideWindow, wideReceived);
        const double narrow = LinkRate(*sink, server.serverPort(), messages, kNarrowWindow, narrowReceived);
        allDelivered = allDelivered && wideReceived == messages && narrowReceived == messages;
        wideRates.push_back(wide);
        narrowRates.push_back(narrow);
        printf("  round %d: two units, window %lu: %9.0f/s (%lu received), window %lu: %9.0f/s (%lu received)", round,
               kWideWindow, wide, wideReceived, kNarrowWindow, narrow, narrowReceived);
#ifdef ORU_BENCH_LIBLO
        const sLibloTcpResult liblo = LibloTcpRate(kLibloMessages);
        allDelivered = allDelivered && liblo.mReceived == kLibloMessages;
        libloRates.push_back(liblo.mRate);
        wideRatios.push_back(liblo.mRate > 0 ? wide / liblo.mRate : 0.0);
        narrowRatios.push_back(liblo.mRate > 0 ? narrow / liblo.mRate : 0.0);
        printf(", liblo: %8.0f/s (%lu received)", liblo.mRate, liblo.mReceived);
#endif
        printf("\n");
        fflush(stdout);
    }
    printf("Medians:\n");
    printf("  one unit, queued and delivered on one thread:     %12.0f messages/s\n", oneThread);
    printf("  one unit, posted to the dispatch thread:          %12.0f messages/s\n", local);
    printf("  two units over loopback TCP, window %5lu:        %12.0f messages/s\n", kWideWindow, Median(wideRates));
    printf("  two units over loopback TCP, window %5lu:        %12.0f messages/s\n", kNarrowWindow,
           Median(narrowRates));
#ifdef ORU_BENCH_LIBLO
    printf("  liblo OSC over TCP on loopback, %lu messages: %12.0f messages/s\n", kLibloMessages, Median(libloRates));
    printf("  two units against liblo, window %5lu:            %12.2f times   (goal: at least %.0f, %s)\n",
           kWideWindow, Median(wideRatios), kGoalTimesLiblo, Verdict(Median(wideRatios) >= kGoalTimesLiblo));
    printf("  two units against liblo, window %5lu:            %12.2f times\n", kNarrowWindow, Median(narrowRatios));
#else
    printf("  liblo OSC over TCP: not measured (built without liblo)\n");
#endif
    printf("  every message delivered:                          %12s         (goal: yes, %s)\n",
           allDelivered ? "yes" : "no", Verdict(allDelivered));

    // A flooding peer and one that does not read, while another unit works.
    const sFloodResult flood = RunLinkFlood(server.serverPort(), "Bench Sink", kFloodSeconds);
    printf("Misbehaving peers: one floods for %d s (%lu messages written) while another finds every 10 ms\n",
           kFloodSeconds, flood.mFloodMessages);
    printf("  slowest answer to the other unit:                 %8.1f ms   "
           "(goal: under %.0f ms, %s; %d of %d answered)\n",
           flood.mSlowestFindMs, kGoalSlowestFindMs,
           Verdict(flood.mSlowestFindMs < kGoalSlowestFindMs && flood.mFindsAnswered == flood.mFinds),
           flood.mFindsAnswered, flood.mFinds);
    printf("  a peer that never reads: unit grew by             %8.1f MB   (goal: under %.0f MB, %s; %s)\n",
           flood.mNonReaderGrowthMB, kGoalGrowthMB, Verdict(flood.mNonReaderGrowthMB < kGoalGrowthMB),
           flood.mNonReaderClosed ? "its connection closed" : "not closed");
    fflush(stdout);

    sChurnResult churn;
    if (churnSeconds > 0)
    {
        cNetworkConnection::Instance()->CreateLostCommsControllers();
        churn = RunConnectionChurn(server.serverPort(), "Bench Sink", churnSeconds, kChurnIntervalMs);
        printf("Units that come and go: a connection every %d ms for %d s (close, abort, close after a UDP port)\n",
               kChurnIntervalMs, churnSeconds);
        printf("  hellos answered:                                  %5d of %-5d (goal: every one, %s)\n",
               churn.mHellosAnswered, churn.mConnections, Verdict(churn.mHellosAnswered == churn.mConnections));
        printf("  finds answered:                                   %5d of %-5d (goal: every one, %s)\n",
               churn.mFindsAnswered, churn.mConnections, Verdict(churn.mFindsAnswered == churn.mConnections));
        cNetworkConnection::Instance()->DeleteLostCommsControllers();
    }

    dispatch.Stop();
    {
        cRegistryLocker lock;
        delete sink;
    }
    DestroyRegistry();
    const bool churnHeld = churn.mHellosAnswered == churn.mConnections && churn.mFindsAnswered == churn.mConnections;
    const bool floodHeld = flood.mFindsAnswered == flood.mFinds && flood.mSlowestFindMs < kGoalSlowestFindMs &&
                           flood.mNonReaderGrowthMB < kGoalGrowthMB && flood.mNonReaderClosed;
    return allDelivered && churnHeld && floodHeld ? 0 : 1;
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
    unsigned long messages = 2000000;
    int rounds = 5;
    int churnSeconds = 30;
    for (int i = 1; i < arguments.size(); ++i)
    {
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size())
        {
            rounds = std::max(1, arguments[++i].toInt());
        }
        else if (arguments[i] == QLatin1String("--churn-seconds") && i + 1 < arguments.size())
        {
            churnSeconds = std::max(0, arguments[++i].toInt());
        }
        else if (arguments[i].toULong() > 0)
        {
            messages = arguments[i].toULong();
        }
    }
    return RunReceiver(messages, rounds, churnSeconds);
}

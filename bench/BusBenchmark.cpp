// Message-bus figures: local messages per second from post to delivery (one and four producer threads),
// the same traffic through a Qt queued signal between threads, and the time of one action tick with 2000
// objects on the tick list.

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(cKivNetMessage)

namespace
{
using Clock = std::chrono::steady_clock;

constexpr long kMessagesPerRun = 2000000;

class cSink : public cNetObject
{
public:
    cSink()
        : cNetObject("Benchmark Sink", 1, false, false)
    {
    }
    ~cSink() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        mSum += message->GetUBYTE(0);
        mCount.fetch_add(1, std::memory_order_release);
    }
    std::atomic<long> mCount{0};
    long mSum = 0;
};

class cTicker : public cNetObject
{
public:
    explicit cTicker(int n)
        : cNetObject(("Ticker " + std::to_string(n)).c_str(), 1, true, false)
    {
    }
    ~cTicker() override { Unregister(); }
    void ActionTick() override
    {
        // A typical tick: compare a value with the last one sent.
        const UWORD value = static_cast<UWORD>(mTicks++ & 0xFF);
        if (value != mLast && value == 0)
        {
            mLast = value;
        }
    }
    long mTicks = 0;
    UWORD mLast = 0xFFFF;
};

class cQtReceiver : public QObject
{
    Q_OBJECT
public slots:
    void Receive(const cKivNetMessage& message)
    {
        mSum += message.GetUBYTE(0);
        mCount.fetch_add(1, std::memory_order_release);
    }

public:
    std::atomic<long> mCount{0};
    long mSum = 0;
};

class cQtSender : public QObject
{
    Q_OBJECT
signals:
    void Send(const cKivNetMessage& message);
};

double BusRate(int producers)
{
    CreateRegistry();
    double rate = 0;
    {
        cSink sink;
        cSyscallThread dispatcher;
        dispatcher.Start();
        const long perProducer = kMessagesPerRun / producers;
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p)
        {
            threads.emplace_back([&] {
                cKivNetMessage message;
                message.mConnectionId = 0;
                message.mDestination = sink.GetHandle();
                message.mMethod = PARAMETER_BASE;
                message.SetLength(8);
                for (long i = 0; i < perProducer; ++i)
                {
                    while (GetMessageBufferCount() > 40000)
                    {
                        std::this_thread::yield();
                    }
                    message.SetUBYTE(static_cast<UBYTE>(i), 0);
                    PostNetMessage(&message);
                }
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        while (sink.mCount.load(std::memory_order_acquire) < perProducer * producers)
        {
            std::this_thread::yield();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        rate = static_cast<double>(perProducer * producers) / seconds;
        dispatcher.Stop();
    }
    DestroyRegistry();
    return rate;
}

double QtRate(int producers)
{
    QThread receiverThread;
    cQtReceiver receiver;
    receiver.moveToThread(&receiverThread);
    receiverThread.start();
    const long perProducer = kMessagesPerRun / producers;
    std::vector<std::unique_ptr<cQtSender>> senders;
    for (int p = 0; p < producers; ++p)
    {
        senders.push_back(std::make_unique<cQtSender>());
        QObject::connect(senders.back().get(), &cQtSender::Send, &receiver, &cQtReceiver::Receive,
                         Qt::QueuedConnection);
    }
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
    {
        cQtSender* sender = senders[static_cast<size_t>(p)].get();
        threads.emplace_back([&, sender] {
            cKivNetMessage message;
            message.mConnectionId = 0;
            message.mDestination = 1;
            message.mMethod = PARAMETER_BASE;
            message.SetLength(8);
            for (long i = 0; i < perProducer; ++i)
            {
                message.SetUBYTE(static_cast<UBYTE>(i), 0);
                emit sender->Send(message);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    while (receiver.mCount.load(std::memory_order_acquire) < perProducer * producers)
    {
        std::this_thread::yield();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    receiverThread.quit();
    receiverThread.wait();
    return static_cast<double>(perProducer * producers) / seconds;
}

double TickMicroseconds(int objects, int ticks)
{
    CreateRegistry();
    double micros = 0;
    {
        std::vector<std::unique_ptr<cTicker>> tickers;
        for (int i = 0; i < objects; ++i)
        {
            tickers.push_back(std::make_unique<cTicker>(i));
        }
        cKivNetMessage tick;
        tick.mConnectionId = 0;
        tick.mDestination = 0;
        tick.mMethod = M_REG_TICK;
        const auto start = Clock::now();
        for (int i = 0; i < ticks; ++i)
        {
            PostNetMessage(&tick);
            GetRegistryRouter()->DispatchMessages(); // the tick and its tock
        }
        micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / ticks;
    }
    DestroyRegistry();
    return micros;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    qRegisterMetaType<cKivNetMessage>("cKivNetMessage");

    const double bus1 = BusRate(1);
    const double bus4 = BusRate(4);
    const double qt1 = QtRate(1);
    const double qt4 = QtRate(4);
    const double tick = TickMicroseconds(2000, 2000);

    printf("Local messages per second, post to EntrypointMessage (8-byte data, %ld messages):\n", kMessagesPerRun);
    printf("  router, 1 producer:        %12.0f\n", bus1);
    printf("  router, 4 producers:       %12.0f\n", bus4);
    printf("  Qt queued signal, 1:       %12.0f\n", qt1);
    printf("  Qt queued signal, 4:       %12.0f\n", qt4);
    printf("  ratio router / Qt, 1:      %12.2f  (target at least 3)\n", bus1 / qt1);
    printf("  ratio router / Qt, 4:      %12.2f  (target at least 3)\n", bus4 / qt4);
    printf("One action tick with 2000 objects on the tick list: %.1f us (target under 1000 us)\n", tick);
    return 0;
}

#include "BusBenchmark.moc"

/*
 * Measures how fast liblo carries small messages over loopback TCP. A liblo server thread counts
 * and timestamps arrivals through a callback while a second thread sends; the calling thread joins
 * the sender, then polls the count until it is complete or stalls. The server thread is stopped
 * before the timestamps are read, since only the counter is atomic.
 */
#include "LibloTcpPeer.h"

#include <lo/lo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
typedef std::chrono::steady_clock tClock;

struct sReceiver
{
    std::atomic<unsigned long> mCount{0};
    tClock::time_point mFirst;
    tClock::time_point mLast;
};

int Count(const char*, const char*, lo_arg**, int, lo_message, void* data)
{
    sReceiver* receiver = static_cast<sReceiver*>(data);
    const tClock::time_point now = tClock::now();
    // Only the receiving thread changes the count, so a relaxed load is enough to recognise the
    // first message.
    if (receiver->mCount.load(std::memory_order_relaxed) == 0)
    {
        receiver->mFirst = now;
    }
    receiver->mLast = now;
    receiver->mCount.fetch_add(1, std::memory_order_release);
    // Zero tells liblo that the message is handled and needs no further handler.
    return 0;
}

void ReportError(int number, const char* message, const char* where)
{
    fprintf(stderr, "liblo error %d: %s (%s)\n", number, message ? message : "", where ? where : "");
}
} // namespace

sLibloTcpResult LibloTcpRate(unsigned long messages)
{
    sLibloTcpResult result;
    // The library's own receiving thread, as an ordinary program of it has.
    lo_server_thread server = lo_server_thread_new_with_proto(nullptr, LO_TCP, ReportError);
    if (!server)
    {
        return result;
    }
    sReceiver receiver;
    lo_server_thread_add_method(server, "/bench", "ii", Count, &receiver);
    lo_server_thread_start(server);

    char port[16];
    snprintf(port, sizeof port, "%d", lo_server_thread_get_port(server));
    lo_address target = lo_address_new_with_proto(LO_TCP, "127.0.0.1", port);
    std::thread sending([&] {
        for (unsigned long i = 0; i < messages; ++i)
        {
            // The variadic arguments must match "ii"; the second constant does not fit a signed
            // 32-bit integer, hence the cast.
            if (lo_send(target, "/bench", "ii", 0x01234567, static_cast<int32_t>(0x89ABCDEF)) < 0)
            {
                fprintf(stderr, "liblo send failed: %s\n", lo_address_errstr(target));
                break;
            }
        }
    });
    sending.join();

    // Everything sent: wait until it has all arrived, or until nothing more arrives.
    unsigned long previous = receiver.mCount.load();
    tClock::time_point lastChange = tClock::now();
    // Each change of the count restarts the three seconds, so a slow but steady receiver is not
    // cut off.
    while (receiver.mCount.load() < messages && tClock::now() - lastChange < std::chrono::seconds(3))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const unsigned long count = receiver.mCount.load();
        if (count != previous)
        {
            previous = count;
            lastChange = tClock::now();
        }
    }
    lo_server_thread_stop(server);

    result.mReceived = receiver.mCount.load();
    const double span = std::chrono::duration<double>(receiver.mLast - receiver.mFirst).count();
    // n messages span n - 1 intervals: 1001 messages over 0.5 s give 2000 per second. A single
    // message, or a zero span, gives 0.
    result.mRate = span > 0 && result.mReceived > 1 ? (result.mReceived - 1) / span : 0.0;
    lo_address_free(target);
    lo_server_thread_free(server);
    return result;
}

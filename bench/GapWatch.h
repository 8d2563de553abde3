#pragma once

// Watches one thread of this process while its heartbeat is overdue: every half millisecond of a gap it reads the
// thread's state, the system call it is in (with its first argument: for a futex, the address of the lock) and the
// kernel function it waits in (the first frames of its kernel stack where this process may read them, its wait
// channel otherwise); the first time in a gap that it is seen ready to run, also what else of the machine is running
// or ready on the processor it is queued on (threads of this process, its children, other programs, with their nice
// values). The watcher is a thread of this process at the ordinary priority: on a loaded machine it may itself be
// kept from a processor through much of a gap. A gap that ends over the goal is told with what was seen most often
// in it, so that a gap says whether the thread waited for a lock (and which), for the disk or for a processor.

#include "ProcStat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

class cGapWatch
{
public:
    // Watches the calling thread; samples once its heartbeat is more than afterMs overdue.
    explicit cGapWatch(double afterMs)
        : mThread(static_cast<long>(::syscall(SYS_gettid)))
        , mAfterNs(static_cast<long long>(afterMs * 1e6))
        , mLastBeat(Now())
        , mWatcher([this] { Watch(); })
    {
    }
    ~cGapWatch()
    {
        mStop = true;
        mWatcher.join();
    }
    cGapWatch(const cGapWatch&) = delete;
    cGapWatch& operator=(const cGapWatch&) = delete;

    // The watched thread's heartbeat; what was seen in the gap it ends, most often first (empty when nothing).
    std::string Beat()
    {
        mLastBeat = Now();
        std::map<std::string, int> seen;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            seen.swap(mSeen);
        }
        std::vector<std::pair<int, std::string>> sorted;
        for (const auto& entry : seen)
        {
            sorted.emplace_back(entry.second, entry.first);
        }
        std::sort(sorted.rbegin(), sorted.rend());
        std::string told;
        for (std::size_t i = 0; i < sorted.size() && i < 8; ++i)
        {
            told += "      " + std::to_string(sorted[i].first) + " x " + sorted[i].second + "\n";
        }
        return told;
    }

private:
    static long long Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    QByteArray ReadTask(const char* what) const
    {
        QFile file(QStringLiteral("/proc/self/task/%1/%2").arg(mThread).arg(QLatin1String(what)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static const char* SyscallName(int number)
    {
        switch (number)
        {
        case SYS_futex: return "futex";
        case SYS_poll: return "poll";
        case SYS_ppoll: return "ppoll";
        case SYS_read: return "read";
        case SYS_write: return "write";
        case SYS_openat: return "openat";
        case SYS_close: return "close";
        case SYS_unlink: return "unlink";
        case SYS_unlinkat: return "unlinkat";
        case SYS_rename: return "rename";
        case SYS_renameat2: return "renameat2";
        case SYS_fsync: return "fsync";
        case SYS_fdatasync: return "fdatasync";
        case SYS_mkdir: return "mkdir";
        case SYS_link: return "link";
        case SYS_clock_nanosleep: return "clock_nanosleep";
        case SYS_recvmsg: return "recvmsg";
        case SYS_sendmsg: return "sendmsg";
        case SYS_writev: return "writev";
        default: return nullptr;
        }
    }

    std::string Sample() const
    {
        // The state is the field after the name in parentheses.
        const QByteArray stat = ReadTask("stat");
        const int close = stat.lastIndexOf(')');
        std::string sample = close > 0 && close + 2 < stat.size() ? std::string(1, stat[close + 2]) : "?";
        const QList<QByteArray> call = ReadTask("syscall").trimmed().split(' ');
        bool isNumber = false;
        const int number = call.value(0).toInt(&isNumber);
        if (!isNumber)
        {
            sample += " running";
        }
        else
        {
            const char* name = SyscallName(number);
            sample += " " + (name ? std::string(name) : "syscall " + std::to_string(number));
            if (number == SYS_futex)
            {
                sample += " " + call.value(1).toStdString() + WhereTheLockLies(call.value(1));
            }
        }
        QList<QByteArray> frames = ReadTask("stack").split('\n');
        std::string where;
        for (const QByteArray& frame : frames)
        {
            const int space = frame.indexOf(' ');
            const QByteArray function = frame.mid(space + 1).split('+').value(0);
            if (function.isEmpty() || function.startsWith("__schedule") || function == "schedule")
            {
                continue;
            }
            where += (where.empty() ? "" : " < ") + function.toStdString();
            if (where.size() > 60)
            {
                break;
            }
        }
        if (where.empty())
        {
            where = ReadTask("wchan").toStdString();
        }
        return sample + (where.empty() ? "" : " in " + where);
    }

    // Where a lock's address lies: on the stack of a thread of this process (a lock or condition that thread made on
    // its stack, or its own end that a join waits for), told with that thread's name and what it is doing; empty
    // for any other memory. A thread's stack is the mapping that holds its stack pointer, which the task's syscall
    // file gives while it waits in a call.
    std::string WhereTheLockLies(const QByteArray& hexAddress) const
    {
        bool ok = false;
        const qulonglong address = hexAddress.mid(2).toULongLong(&ok, 16);
        if (!ok)
        {
            return std::string();
        }
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
        {
            return std::string();
        }
        qulonglong from = 0;
        qulonglong to = 0;
        QByteArray what;
        for (const QByteArray& line : maps.readAll().split('\n'))
        {
            const QList<QByteArray> range = line.split(' ').value(0).split('-');
            const qulonglong start = range.value(0).toULongLong(nullptr, 16);
            const qulonglong end = range.value(1).toULongLong(nullptr, 16);
            if (address >= start && address < end)
            {
                from = start;
                to = end;
                what = line.simplified().split(' ').value(5);
                break;
            }
        }
        if (to == 0)
        {
            return std::string();
        }
        for (const QString& tid :
             QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        {
            QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(tid));
            if (!call.open(QIODevice::ReadOnly))
            {
                continue;
            }
            const QList<QByteArray> fields = call.readAll().trimmed().split(' ');
            const qulonglong stackPointer = fields.size() >= 3 ? fields[fields.size() - 2].mid(2).toULongLong(nullptr, 16) : 0;
            if (stackPointer >= from && stackPointer < to)
            {
                QByteArray name;
                const QList<QByteArray> stat = ProcStatFields(QStringLiteral("/proc/self/task/%1/stat").arg(tid), &name);
                const bool own = tid.toLong() == mThread;
                return " (on the stack of " + std::string(own ? "the watched thread " : "thread ") +
                       name.toStdString() + ", " + stat.value(0).toStdString() + " " +
                       (fields.value(0) == "running" ? std::string("running")
                                                     : std::string(SyscallName(fields.value(0).toInt())
                                                                       ? SyscallName(fields.value(0).toInt())
                                                                       : "syscall " + fields.value(0).toStdString())) +
                       ")";
            }
        }
        return what.isEmpty() ? std::string(" (anonymous memory)") : " (in " + what.toStdString() + ")";
    }

    // The fields of a task's stat after the name in parentheses (the state first), or none.
    // Every task of the machine running or ready on the processor the watched thread is queued on, besides it:
    // "this process" (by thread name and nice value), its children (the load processes, the X server), or another
    // program.
    std::string OnItsProcessor() const
    {
        // After the state: ppid 1, ..., nice 16, ..., processor 36 (stat fields 4, 19 and 39).
        const QList<QByteArray> own = ProcStatFields(QStringLiteral("/proc/self/task/%1/stat").arg(mThread));
        if (own.size() < 37 || own[0] != "R")
        {
            return std::string();
        }
        const QByteArray processor = own[36];
        const QString self = QString::number(::getpid());
        QByteArray program;
        ProcStatFields(QStringLiteral("/proc/self/stat"), &program);
        std::map<std::string, int> found;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        {
            if (!pid[0].isDigit())
            {
                continue;
            }
            for (const QString& tid :
                 QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            {
                if (pid == self && tid.toLong() == mThread)
                {
                    continue;
                }
                QByteArray name;
                const QList<QByteArray> fields =
                    ProcStatFields(QStringLiteral("/proc/%1/task/%2/stat").arg(pid, tid), &name);
                if (fields.size() < 37 || fields[0] != "R" || fields[36] != processor)
                {
                    continue;
                }
                std::string who;
                if (pid == self)
                {
                    who = "this process: " + name.toStdString();
                }
                else if (fields[1] == self.toLatin1())
                {
                    // The load processes are forks of this program; the X server is a child too.
                    who = name == program ? std::string("load process") : "child: " + name.toStdString();
                }
                else
                {
                    who = "other: " + name.toStdString();
                }
                ++found[who + " (nice " + fields[16].toStdString() + ")"];
            }
        }
        std::string told = "on processor " + processor.toStdString() + ":";
        for (const auto& entry : found)
        {
            told += " " + entry.first + (entry.second > 1 ? " x " + std::to_string(entry.second) : "");
        }
        return found.empty() ? told + " nothing else" : told;
    }

    void Watch()
    {
        long long lookedInGapOf = -1;
        while (!mStop)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            const long long beat = mLastBeat.load();
            if (Now() - beat > mAfterNs)
            {
                const std::string sample = Sample();
                // What else wanted the processor, looked at once a gap (the look reads every task of the machine).
                std::string processor;
                if (lookedInGapOf != beat)
                {
                    processor = OnItsProcessor();
                    lookedInGapOf = processor.empty() ? lookedInGapOf : beat;
                }
                std::lock_guard<std::mutex> lock(mMutex);
                ++mSeen[sample];
                if (!processor.empty())
                {
                    ++mSeen["  " + processor];
                }
            }
        }
    }

    const long mThread;
    const long long mAfterNs;
    std::atomic<long long> mLastBeat;
    std::atomic<bool> mStop{false};
    std::mutex mMutex;
    std::map<std::string, int> mSeen;
    std::thread mWatcher;
};

#pragma once

// While armed, looks every half millisecond at the state of every thread of this process (/proc/self/task/*/stat)
// and counts those running or ready to run ("R"), by name, besides one watched thread (the GUI thread) and itself:
// how many of the process's own threads wanted a processor at once while the watched one did its work. Threads
// without a name of their own carry the program's; they are counted under "unnamed". Reading every thread's stat
// every half millisecond costs a processor a little, so a benchmark arms it on request only.

#include "ProcStat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

class cRunnableWatch
{
public:
    struct sFigures
    {
        int mSamples = 0;
        // The most threads (besides the watched one) running or ready at once, and their mean over the samples.
        int mMostAtOnce = 0;
        double mMean = 0.0;
        // Samples in which a thread of that name was running or ready (one sample counts each such thread).
        std::map<std::string, int> mByName;
        // At the sample with the most: how many of each name.
        std::map<std::string, int> mAtMost;
    };

    // Watches from the calling thread (it is left out of the counts).
    cRunnableWatch()
        : mWatched(static_cast<long>(::syscall(SYS_gettid)))
        , mProgram(Name(QString::number(mWatched)))
        , mWatcher([this] { Watch(); })
    {
    }
    ~cRunnableWatch()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        mWatcher.join();
    }
    cRunnableWatch(const cRunnableWatch&) = delete;
    cRunnableWatch& operator=(const cRunnableWatch&) = delete;

    void Arm()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mFigures = sFigures();
            mTotal = 0;
            mRecent.clear();
            mArmed = true;
        }
        mWake.notify_all();
    }
    // What was running or ready at once between two steady-clock times of the armed span (the recent samples only):
    // the most, the mean, and the names at the most.
    std::string Between(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        int samples = 0;
        int total = 0;
        const sSample* most = nullptr;
        for (const sSample& sample : mRecent)
        {
            if (sample.mAt < from || sample.mAt > to)
            {
                continue;
            }
            ++samples;
            total += sample.mCount;
            if (!most || sample.mCount > most->mCount)
            {
                most = &sample;
            }
        }
        if (!most)
        {
            return "no samples";
        }
        std::string told = "at most " + std::to_string(most->mCount) + ", mean " +
                           std::to_string(static_cast<double>(total) / samples).substr(0, 4) + " in " +
                           std::to_string(samples) + " samples (at the most:";
        for (const auto& entry : most->mNames)
        {
            told += " " + entry.first + " x " + std::to_string(entry.second);
        }
        return told + ")";
    }
    // The figures since Arm().
    sFigures Disarm()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mArmed = false;
        sFigures figures = mFigures;
        figures.mMean = figures.mSamples > 0 ? static_cast<double>(mTotal) / figures.mSamples : 0.0;
        return figures;
    }

private:
    static std::string Name(const QString& tid)
    {
        QFile file(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toStdString() : std::string();
    }
    // The state letter after the name in parentheses, and the name.
    static char State(const QString& tid, std::string& name)
    {
        QByteArray named;
        const QList<QByteArray> fields = ProcStatFields(QStringLiteral("/proc/self/task/%1/stat").arg(tid), &named);
        if (fields.isEmpty() || fields[0].isEmpty())
        {
            return '?';
        }
        name = named.toStdString();
        return fields[0][0];
    }

    void Sample()
    {
        const QString self = QString::number(static_cast<long>(::syscall(SYS_gettid)));
        const QString watched = QString::number(mWatched);
        std::map<std::string, int> now;
        int count = 0;
        for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        {
            if (tid == self || tid == watched)
            {
                continue;
            }
            std::string name;
            if (State(tid, name) == 'R')
            {
                ++now[name == mProgram ? std::string("unnamed") : name];
                ++count;
            }
        }
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mArmed)
        {
            return;
        }
        ++mFigures.mSamples;
        mTotal += count;
        for (const auto& entry : now)
        {
            mFigures.mByName[entry.first] += entry.second;
        }
        if (count > mFigures.mMostAtOnce)
        {
            mFigures.mMostAtOnce = count;
            mFigures.mAtMost = now;
        }
        mRecent.push_back(sSample{std::chrono::steady_clock::now(), count, std::move(now)});
        if (mRecent.size() > kRecent)
        {
            mRecent.pop_front();
        }
    }

    void Watch()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        while (!mStop)
        {
            if (!mArmed)
            {
                mWake.wait(lock);
                continue;
            }
            lock.unlock();
            Sample();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            lock.lock();
        }
    }

    struct sSample
    {
        std::chrono::steady_clock::time_point mAt;
        int mCount = 0;
        std::map<std::string, int> mNames;
    };
    // About a quarter of a second of samples.
    static constexpr std::size_t kRecent = 500;

    const long mWatched;
    const std::string mProgram;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
    bool mArmed = false;
    long long mTotal = 0;
    sFigures mFigures;
    std::deque<sSample> mRecent;
    std::thread mWatcher;
};

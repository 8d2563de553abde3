#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

// A duration in milliseconds as readable text: "1weeks 1days 1hours 1min 1sec 1ms", each part only
// when the value reaches its unit, the milliseconds always.
QString FormatDuration(SLONG milliseconds);

// A small profiling aid: entries measure how long a stretch of code takes each time any thread runs it.
class cHeavyProfile
{
public:
    // Measures one stretch of code: minimum, maximum and total duration, and how often threads overlap in it.
    class cHeavyProfileEntry
    {
    public:
        cHeavyProfileEntry();
        ~cHeavyProfileEntry();

        cHeavyProfileEntry(const cHeavyProfileEntry&) = delete;
        cHeavyProfileEntry& operator=(const cHeavyProfileEntry&) = delete;

        // The calling thread enters the stretch. True when no other thread was inside.
        bool Start();

        // The calling thread leaves the stretch at endTime (milliseconds since the epoch, low 32 bits).
        void End(long int endTime);

        // The name of the thread the entry reports on (none is kept).
        QString ThreadName() const;

        ULONG Overlaps() const;
        ULONG Starts() const;
        SLONG Minimum() const;
        SLONG Maximum() const;
        qint64 Total() const;

    private:
        ULONG mOverlaps = 0;
        ULONG mStarts = 0;
        QHash<Qt::HANDLE, ULONG> mNesting;
        QHash<Qt::HANDLE, qint64> mStartTimes;
        QList<Qt::HANDLE> mThreadsInside;
        SLONG mMinimum;
        SLONG mMaximum = 0;
        qint64 mTotal = 0;
        mutable QMutex mMutex;
    };
};

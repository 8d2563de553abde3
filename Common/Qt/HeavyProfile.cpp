#include "Common/Qt/HeavyProfile.h"

#include "KivNet/Core/LogRoutines.h"

#include <QDateTime>
#include <QMutexLocker>

#include <limits>

namespace
{
struct sDurationUnit
{
    SLONG mMilliseconds;
    const char* mFormat;
};

constexpr sDurationUnit kDurationUnits[] = {
    {604800000, "%1weeks "},
    {86400000, "%1days "},
    {3600000, "%1hours "},
    {60000, "%1min "},
    {1000, "%1sec "},
};
} // namespace

QString FormatDuration(SLONG milliseconds)
{
    QString text;
    SLONG rest = milliseconds;
    for (const sDurationUnit& unit : kDurationUnits)
    {
        if (rest >= unit.mMilliseconds)
        {
            text += QString::fromLatin1(unit.mFormat).arg(rest / unit.mMilliseconds);
            rest %= unit.mMilliseconds;
        }
    }
    text += QStringLiteral("%1ms").arg(rest);
    return text;
}

cHeavyProfile::cHeavyProfileEntry::cHeavyProfileEntry()
    : mMinimum(std::numeric_limits<SLONG>::max())
{
}

cHeavyProfile::cHeavyProfileEntry::~cHeavyProfileEntry() = default;

bool cHeavyProfile::cHeavyProfileEntry::Start()
{
    const Qt::HANDLE thread = QThread::currentThreadId();
    QMutexLocker lock(&mMutex);
    ++mNesting[thread];
    ++mStarts;
    bool alone = true;
    for (Qt::HANDLE inside : mThreadsInside)
    {
        if (inside != thread)
        {
            alone = false;
        }
    }
    if (!mThreadsInside.isEmpty())
    {
        ++mOverlaps;
    }
    mThreadsInside.append(thread);
    mStartTimes.insert(thread, QDateTime::currentMSecsSinceEpoch());
    return alone;
}

void cHeavyProfile::cHeavyProfileEntry::End(long int endTime)
{
    const Qt::HANDLE thread = QThread::currentThreadId();
    QMutexLocker lock(&mMutex);
    auto start = mStartTimes.find(thread);
    if (start == mStartTimes.end())
    {
        LOG_ERROR("End called before start");
        return;
    }
    // Both times are taken in their low 32 bits, so a duration survives the wrap of the 32-bit clock.
    const SLONG duration = static_cast<SLONG>(static_cast<ULONG>(endTime) - static_cast<ULONG>(start.value()));
    mMinimum = qMin(mMinimum, duration);
    mMaximum = qMax(mMaximum, duration);
    mTotal += duration;
    mThreadsInside.removeOne(thread);
    mStartTimes.erase(start);
}

QString cHeavyProfile::cHeavyProfileEntry::ThreadName() const
{
    return QString();
}

ULONG cHeavyProfile::cHeavyProfileEntry::Overlaps() const
{
    QMutexLocker lock(&mMutex);
    return mOverlaps;
}

ULONG cHeavyProfile::cHeavyProfileEntry::Starts() const
{
    QMutexLocker lock(&mMutex);
    return mStarts;
}

SLONG cHeavyProfile::cHeavyProfileEntry::Minimum() const
{
    QMutexLocker lock(&mMutex);
    return mMinimum;
}

SLONG cHeavyProfile::cHeavyProfileEntry::Maximum() const
{
    QMutexLocker lock(&mMutex);
    return mMaximum;
}

qint64 cHeavyProfile::cHeavyProfileEntry::Total() const
{
    QMutexLocker lock(&mMutex);
    return mTotal;
}

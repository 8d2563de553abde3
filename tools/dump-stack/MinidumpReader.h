#pragma once

#include "Oru-Core/CrashDump/MinidumpFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// One loaded file of the crashed process.
struct sDumpModule
{
    uint64_t mBase = 0;
    uint64_t mSize = 0;
    QString mPath;

    bool Contains(uint64_t address) const { return address >= mBase && address - mBase < mSize; }
};

struct sDumpThread
{
    uint32_t mId = 0;
    uint64_t mStackStart = 0;
    QByteArray mStack;         // empty when the dump has no stack bytes of the thread
    bool mHasContext = false;  // the registers below are the thread's (x86-64 dumps only)
    Minidump::sContextAMD64 mContext = {};
};

struct sDumpException
{
    uint32_t mThreadId = 0;
    uint32_t mSignal = 0;
    uint32_t mCode = 0;     // si_code
    uint64_t mAddress = 0;  // the faulting address
};

// An executable range of the crashed process's memory map.
struct sDumpCodeRange
{
    uint64_t mStart = 0;
    uint64_t mEnd = 0;
};

// Reads a crash dump of the console program (the layout of MinidumpFormat.h). Every position and size in the
// file is checked against the file before it is used; a dump that breaks the layout is refused as a whole.
// The host is taken to be little-endian, as the writer is.
class cMinidumpReader
{
public:
    // False, with the reason, when the bytes are not a dump of that layout.
    bool Read(const QByteArray& bytes, QString* error = nullptr);

    uint16_t Architecture() const { return mArchitecture; }
    const QString& Comment() const { return mComment; }
    const QByteArray& MapsText() const { return mMapsText; }
    const QList<sDumpThread>& Threads() const { return mThreads; }
    const QList<sDumpModule>& Modules() const { return mModules; }
    bool HasException() const { return mHasException; }
    const sDumpException& Exception() const { return mException; }

    // The thread the exception names; null when there is none.
    const sDumpThread* CrashingThread() const;
    // The module an address lies in; null when none.
    const sDumpModule* ModuleOf(uint64_t address) const;
    // Whether an address lies in executable memory: an executable mapping of the memory map, or a module when
    // the dump has no map.
    bool IsCode(uint64_t address) const;

private:
    bool Fail(QString* error, const QString& reason);
    bool ReadThreads(const Minidump::sLocation& where, QString* error);
    bool ReadModules(const Minidump::sLocation& where, QString* error);
    bool ReadString(uint32_t rva, QString& text) const;
    // True when the range lies inside the file.
    bool Inside(uint64_t rva, uint64_t size) const;
    template <typename T>
    bool ReadAt(uint64_t rva, T& value) const;
    // A list stream: a 32-bit count, then the entries, each handed to the handler. False when the entries do not
    // fit the stream or the handler refuses one.
    template <typename T, typename Handler>
    bool ReadList(const Minidump::sLocation& where, Handler handle);

    QByteArray mBytes;
    uint16_t mArchitecture = Minidump::kArchitectureUnknown;
    QString mComment;
    QByteArray mMapsText;
    QList<sDumpThread> mThreads;
    QList<sDumpModule> mModules;
    QList<sDumpCodeRange> mCode;
    bool mHasException = false;
    sDumpException mException;
};

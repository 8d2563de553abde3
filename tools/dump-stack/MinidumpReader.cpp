/*
 * Turns the bytes of a crash dump into lists of threads, modules and executable ranges, with the
 * exception and the texts beside them. Read goes through the stream directory twice: the first
 * pass checks each stream's range and takes the architecture, comment, memory map and exception,
 * the second takes the thread and module lists. The map text is split into code ranges last. The
 * lookups at the end search what Read filled, so pointers they return are good only until the next
 * Read.
 */
#include "tools/dump-stack/MinidumpReader.h"

#include "Oru-Core/CrashDump/MapsLine.h"

#include <QVector>

#include <cstring>

using namespace Minidump;

namespace
{
// A string may not claim more than this (module paths and system texts are far shorter).
constexpr uint32_t kMaxStringBytes = 64 * 1024;
} // namespace

template <typename T>
bool cMinidumpReader::ReadAt(uint64_t rva, T& value) const
{
    // The copy below is unchecked, so this test has to come first. On failure the value is left
    // untouched.
    if (!Inside(rva, sizeof(T)))
    {
        return false;
    }
    // Copied rather than cast, since a position in the file need not be aligned for T; T must be a
    // plain, trivially copyable layout.
    memcpy(&value, mBytes.constData() + rva, sizeof(T));
    return true;
}

bool cMinidumpReader::Inside(uint64_t rva, uint64_t size) const
{
    const uint64_t length = static_cast<uint64_t>(mBytes.size());
    // Written with a subtraction because rva + size could wrap around. With 100 bytes, rva 96 and
    // size 8, 8 <= 4 fails; the first test keeps the subtraction from going below zero.
    return rva <= length && size <= length - rva;
}

bool cMinidumpReader::Fail(QString* error, const QString& reason)
{
    if (error)
    {
        *error = reason;
    }
    // The constant false lets callers report and return in one expression.
    return false;
}

bool cMinidumpReader::ReadString(uint32_t rva, QString& text) const
{
    uint32_t bytes = 0;
    // A string is a 32-bit byte count followed by UTF-16 units, hence the refusal of odd counts. A
    // count of 10 at position 100 gives five units starting at 104; a count of 0 gives an empty
    // text.
    if (!ReadAt(rva, bytes) || bytes % 2 != 0 || bytes > kMaxStringBytes || !Inside(uint64_t(rva) + 4, bytes))
    {
        return false;
    }
    QVector<ushort> units(static_cast<int>(bytes / 2));
    memcpy(units.data(), mBytes.constData() + rva + 4, bytes);
    text = QString::fromUtf16(units.constData(), units.size());
    return true;
}

bool cMinidumpReader::Read(const QByteArray& bytes, QString* error)
{
    *this = cMinidumpReader();
    // Kept for the whole reading, as the helpers read from this member. When Read returns false,
    // what was gathered up to then stays in the members, so use them only after true.
    mBytes = bytes;
    sHeader header;
    if (!ReadAt(0, header) || header.mSignature != kSignature)
    {
        return Fail(error, QStringLiteral("not a crash dump"));
    }
    // Only the low 16 bits carry the version compared here; the upper half may hold anything.
    if ((header.mVersion & 0xffff) != kVersion)
    {
        return Fail(error, QStringLiteral("unknown dump version"));
    }
    // Multiplied in 64 bits so that a huge stream count cannot wrap to a small size. Once this
    // holds, reading a directory entry cannot fail, which is why both loops drop ReadAt's result.
    if (!Inside(header.mStreamDirectoryRva, uint64_t(header.mNumberOfStreams) * sizeof(sDirectoryEntry)))
    {
        return Fail(error, QStringLiteral("stream directory outside the file"));
    }
    for (uint32_t i = 0; i < header.mNumberOfStreams; ++i)
    {
        sDirectoryEntry entry;
        ReadAt(uint64_t(header.mStreamDirectoryRva) + uint64_t(i) * sizeof(sDirectoryEntry), entry);
        const sLocation& where = entry.mLocation;
        // Applies to streams of unknown type too. The cases below and the list readers of the
        // second pass rely on it.
        if (!Inside(where.mRva, where.mDataSize))
        {
            return Fail(error, QStringLiteral("stream %1 outside the file").arg(entry.mStreamType));
        }
        switch (entry.mStreamType)
        {
        case STREAM_SYSTEM_INFO:
        {
            sSystemInfo system;
            // ReadAt checks only against the end of the file, so the stream's own size is compared
            // separately.
            if (where.mDataSize < sizeof system || !ReadAt(where.mRva, system))
            {
                return Fail(error, QStringLiteral("short system information"));
            }
            mArchitecture = system.mProcessorArchitecture;
            break;
        }
        case STREAM_COMMENT:
        {
            const QByteArray text = mBytes.mid(static_cast<int>(where.mRva), static_cast<int>(where.mDataSize));
            // The text ends at its first zero byte, or fills the stream when there is none.
            const int end = text.indexOf('\0');
            mComment = QString::fromLatin1(end >= 0 ? text.left(end) : text);
            break;
        }
        case STREAM_LINUX_MAPS:
            mMapsText = mBytes.mid(static_cast<int>(where.mRva), static_cast<int>(where.mDataSize));
            break;
        case STREAM_EXCEPTION:
        {
            sExceptionStream exception;
            if (where.mDataSize < sizeof exception || !ReadAt(where.mRva, exception))
            {
                return Fail(error, QStringLiteral("short exception"));
            }
            // The record's code field holds the signal number and its flags field the si_code.
            mHasException = true;
            mException.mThreadId = exception.mThreadId;
            mException.mSignal = exception.mExceptionRecord.mExceptionCode;
            mException.mCode = exception.mExceptionRecord.mExceptionFlags;
            mException.mAddress = exception.mExceptionRecord.mExceptionAddress;
            break;
        }
        default:
            break;
        }
    }
    // Threads and modules after the rest: a thread's registers are read only from a dump of x86-64.
    for (uint32_t i = 0; i < header.mNumberOfStreams; ++i)
    {
        sDirectoryEntry entry;
        ReadAt(uint64_t(header.mStreamDirectoryRva) + uint64_t(i) * sizeof(sDirectoryEntry), entry);
        if (entry.mStreamType == STREAM_THREAD_LIST && !ReadThreads(entry.mLocation, error))
        {
            return false;
        }
        if (entry.mStreamType == STREAM_MODULE_LIST && !ReadModules(entry.mLocation, error))
        {
            return false;
        }
    }
    MapsText::cLineCursor cursor(mMapsText.constData(), static_cast<size_t>(mMapsText.size()));
    sMapsLine line;
    while (cursor.Next(line))
    {
        if (line.mExecutable)
        {
            mCode.append({line.mStart, line.mEnd});
        }
    }
    return true;
}

template <typename T, typename Handler>
bool cMinidumpReader::ReadList(const sLocation& where, Handler handle)
{
    uint32_t count = 0;
    // The size test comes first because mDataSize - 4u would wrap for a shorter stream. A 64-byte
    // stream leaves 60 bytes: three 20-byte entries fit, four do not. Bytes left over after the
    // last entry are ignored.
    if (where.mDataSize < 4 || !ReadAt(where.mRva, count) || uint64_t(count) * sizeof(T) > where.mDataSize - 4u)
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        T entry;
        ReadAt(uint64_t(where.mRva) + 4 + uint64_t(i) * sizeof(T), entry);
        if (!handle(entry))
        {
            return false;
        }
    }
    return true;
}

bool cMinidumpReader::ReadThreads(const sLocation& where, QString* error)
{
    const bool read = ReadList<sThread>(where, [this](const sThread& raw) {
        const sLocation& stack = raw.mStack.mMemory;
        const sLocation& context = raw.mThreadContext;
        // Stack and registers lie elsewhere in the file, outside the list stream, so their ranges
        // need a check of their own.
        if (!Inside(stack.mRva, stack.mDataSize) || !Inside(context.mRva, context.mDataSize))
        {
            return false;
        }
        sDumpThread thread;
        thread.mId = raw.mThreadId;
        thread.mStackStart = raw.mStack.mStartOfMemoryRange;
        thread.mStack = mBytes.mid(static_cast<int>(stack.mRva), static_cast<int>(stack.mDataSize));
        if (mArchitecture == kArchitectureAMD64 && context.mDataSize >= sizeof(sContextAMD64))
        {
            ReadAt(context.mRva, thread.mContext);
            // All control bits must be set, otherwise the instruction, stack and frame pointers
            // are not vouched for. The thread is still listed, but WalkStack gives no frames for
            // it.
            thread.mHasContext = (thread.mContext.mContextFlags & kContextAMD64Control) == kContextAMD64Control;
        }
        mThreads.append(thread);
        return true;
    });
    return read || Fail(error, QStringLiteral("thread list outside the file"));
}

bool cMinidumpReader::ReadModules(const sLocation& where, QString* error)
{
    const bool read = ReadList<sModule>(where, [this](const sModule& raw) {
        sDumpModule module;
        module.mBase = raw.mBaseOfImage;
        module.mSize = raw.mSizeOfImage;
        // One unreadable name refuses the whole dump, not just this module.
        if (!ReadString(raw.mModuleNameRva, module.mPath))
        {
            return false;
        }
        mModules.append(module);
        return true;
    });
    return read || Fail(error, QStringLiteral("module list outside the file"));
}

const sDumpThread* cMinidumpReader::CrashingThread() const
{
    if (!mHasException)
    {
        return nullptr;
    }
    // The named thread may be absent from the list; the result is then null although there is an
    // exception.
    for (const sDumpThread& thread : mThreads)
    {
        if (thread.mId == mException.mThreadId)
        {
            return &thread;
        }
    }
    return nullptr;
}

const sDumpModule* cMinidumpReader::ModuleOf(uint64_t address) const
{
    // Should modules overlap, the first in dump order wins.
    for (const sDumpModule& module : mModules)
    {
        if (module.Contains(address))
        {
            return &module;
        }
    }
    return nullptr;
}

bool cMinidumpReader::IsCode(uint64_t address) const
{
    // Also the case when the map has no executable line.
    if (mCode.isEmpty())
    {
        return ModuleOf(address) != nullptr;
    }
    for (const sDumpCodeRange& range : mCode)
    {
        // The end is exclusive: 0x1000 to 0x2000 holds 0x1fff but not 0x2000.
        if (address >= range.mStart && address < range.mEnd)
        {
            return true;
        }
    }
    return false;
}

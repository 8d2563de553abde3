/*
 * Writes a crash dump in two phases that share one sMinidumpPreparation. PrepareMinidump runs
 * ahead of time: it composes the texts and maps one scratch block. WriteMinidump runs in the
 * crashing thread and works inside that block: SurveyProcess collects the maps, modules, threads,
 * registers and stack span, PlanLayout turns their sizes into file offsets, and the Write
 * functions then emit the parts front to back. The directory is written before the data it points
 * to, so each size in PlanLayout must match what its writer emits, and the order of the writers
 * must match the plan.
 */
#include "Oru-Core/CrashDump/MinidumpWriter.h"

#include "Oru-Core/CrashDump/MapsLine.h"
#include "Oru-Core/CrashDump/MinidumpFormat.h"
#include "Oru-Core/CrashDump/SignalSafeFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace Minidump;

namespace
{
// Also the offset of the module table, so it has to stay a multiple of 8 for the 64-bit fields of
// sModuleSpan.
constexpr size_t kMapsCapacity = 1024 * 1024;
constexpr size_t kMaxModules = 4096;
constexpr size_t kMaxThreads = 4096;
constexpr size_t kDirectoryBufferSize = 8192;
constexpr size_t kFileBufferSize = 8192;
// Bytes below the stack pointer that a function may use without moving it (the x86-64 red zone).
constexpr uint64_t kRedZone = 128;
constexpr uint64_t kMaxStackBytes = 512 * 1024;
// Must equal the number of WriteLocation calls in WriteHeaderAndDirectory. It sizes the directory:
// 7 entries of 12 bytes after the 32-byte header put the system information at offset 116.
constexpr uint32_t kStreamCount = 7;
constexpr int kDumpFileMode = 0644;

// A loaded file: the span of its mappings and its path in the map text.
struct sModuleSpan
{
    // Start of the file's first mapping; mEnd grows as CollectModules merges further mappings into
    // the span.
    uint64_t mBase;
    uint64_t mEnd;
    // Counted from the start of the map text. The path has no end mark there, so it is usable only
    // together with mPathLength.
    uint32_t mPathOffset;
    uint32_t mPathLength;
};

// The parts lie back to back: maps at 0, modules at 1048576, threads at 1146880 (4096 spans of 24
// bytes later), directory buffer at 1163264, file buffer at 1171456, 1179648 bytes in all. The
// wider-aligned parts come before the byte buffers, so no padding is needed.
constexpr size_t kModulesOffset = kMapsCapacity;
constexpr size_t kThreadsOffset = kModulesOffset + kMaxModules * sizeof(sModuleSpan);
constexpr size_t kDirectoryOffset = kThreadsOffset + kMaxThreads * sizeof(uint32_t);
constexpr size_t kFileBufferOffset = kDirectoryOffset + kDirectoryBufferSize;
constexpr size_t kScratchSize = kFileBufferOffset + kFileBufferSize;

// The scratch memory, carved into its parts.
struct sScratch
{
    // Takes no ownership. The base must point to at least kScratchSize bytes and be aligned for
    // 64-bit values, which the page-aligned block from mmap is.
    explicit sScratch(char* base)
        : mMaps(base)
        , mModules(reinterpret_cast<sModuleSpan*>(base + kModulesOffset))
        , mThreads(reinterpret_cast<uint32_t*>(base + kThreadsOffset))
        , mDirectory(base + kDirectoryOffset)
        , mFileBuffer(base + kFileBufferOffset)
    {
    }

    char* mMaps;
    sModuleSpan* mModules;
    uint32_t* mThreads;
    // Receives raw directory records while ReadThreadIds runs; it has nothing to do with the
    // stream directory of the dump.
    char* mDirectory;
    char* mFileBuffer;
};

#if defined(__x86_64__)
constexpr uint16_t kArchitecture = kArchitectureAMD64;

// The registers of the interrupted code, and its stack pointer.
bool TakeContext(const void* userContext, sContextAMD64& context, uint64_t& stackPointer)
{
    const ucontext_t* uc = static_cast<const ucontext_t*>(userContext);
    const greg_t* r = uc->uc_mcontext.gregs;
    // Fields that are not assigned below, such as the debug and vector registers, go into the file
    // as zeros.
    memset(&context, 0, sizeof context);
    context.mContextFlags =
        kContextAMD64Control | kContextAMD64Integer | kContextAMD64Segments | kContextAMD64FloatingPoint;
    context.mRax = static_cast<uint64_t>(r[REG_RAX]);
    context.mRbx = static_cast<uint64_t>(r[REG_RBX]);
    context.mRcx = static_cast<uint64_t>(r[REG_RCX]);
    context.mRdx = static_cast<uint64_t>(r[REG_RDX]);
    context.mRsi = static_cast<uint64_t>(r[REG_RSI]);
    context.mRdi = static_cast<uint64_t>(r[REG_RDI]);
    context.mRbp = static_cast<uint64_t>(r[REG_RBP]);
    context.mRsp = static_cast<uint64_t>(r[REG_RSP]);
    context.mR8 = static_cast<uint64_t>(r[REG_R8]);
    context.mR9 = static_cast<uint64_t>(r[REG_R9]);
    context.mR10 = static_cast<uint64_t>(r[REG_R10]);
    context.mR11 = static_cast<uint64_t>(r[REG_R11]);
    context.mR12 = static_cast<uint64_t>(r[REG_R12]);
    context.mR13 = static_cast<uint64_t>(r[REG_R13]);
    context.mR14 = static_cast<uint64_t>(r[REG_R14]);
    context.mR15 = static_cast<uint64_t>(r[REG_R15]);
    context.mRip = static_cast<uint64_t>(r[REG_RIP]);
    context.mEFlags = static_cast<uint32_t>(r[REG_EFL]);
    // cs, gs and fs share one word, 16 bits each from the bottom.
    const uint64_t segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    context.mCs = static_cast<uint16_t>(segments & 0xffff);
    context.mGs = static_cast<uint16_t>((segments >> 16) & 0xffff);
    context.mFs = static_cast<uint16_t>((segments >> 32) & 0xffff);
    // The kernel's pointer to the floating-point state may be null; the FXSAVE image and mMxCsr
    // then stay zero.
    if (uc->uc_mcontext.fpregs)
    {
        // The copy takes its length from the destination, so a state structure of another size has
        // to stop the build.
        static_assert(sizeof(*uc->uc_mcontext.fpregs) == sizeof(context.mFloatSave), "FXSAVE image");
        memcpy(context.mFloatSave, uc->uc_mcontext.fpregs, sizeof(context.mFloatSave));
        context.mMxCsr = uc->uc_mcontext.fpregs->mxcsr;
    }
    stackPointer = context.mRsp;
    return true;
}
#else
// On other processors the dump carries no registers and no stack; signal, threads and modules are still there.
#if defined(__aarch64__)
constexpr uint16_t kArchitecture = kArchitectureARM64;
#else
constexpr uint16_t kArchitecture = kArchitectureUnknown;
#endif

// With false the outputs stay untouched; SurveyProcess then looks for no stack, and PlanLayout
// gives registers and stack a size of zero.
bool TakeContext(const void*, sContextAMD64&, uint64_t&)
{
    return false;
}
#endif

// "<prefix>-<pid>.dmp" into the preparation's path.
bool ComposePath(sMinidumpPreparation& preparation, uint32_t pid)
{
    // A 32-bit number has at most ten decimal digits.
    char digits[12];
    size_t count = 0;
    // The digits come out lowest first, so 417 is stored as 7, 1, 4 and copied out backwards
    // below. The test stands at the end so that 0 still gives one digit.
    do
    {
        digits[count++] = static_cast<char>('0' + pid % 10);
        pid /= 10;
    } while (pid != 0);
    const size_t prefix = strlen(preparation.mPathPrefix);
    // One byte for the dash, the digits, and five for ".dmp" with its zero byte.
    if (prefix + 1 + count + 5 > sizeof(preparation.mPath))
    {
        return false;
    }
    char* out = preparation.mPath;
    memcpy(out, preparation.mPathPrefix, prefix);
    out += prefix;
    *out++ = '-';
    while (count > 0)
    {
        *out++ = digits[--count];
    }
    // The fifth byte is the end mark; the copies before it bring none.
    memcpy(out, ".dmp", 5);
    return true;
}

// The ids of the process's threads, from /proc/self/task.
size_t ReadThreadIds(char* buffer, size_t bufferSize, uint32_t* ids, size_t maximum)
{
    const int fd = SignalSafe::Open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        // Not fatal for the dump: the thread list then holds the crashing thread alone.
        return 0;
    }
    size_t count = 0;
    for (;;)
    {
        // The raw system call fills the caller's buffer, whereas opendir would allocate, which a
        // signal handler must not do. Zero means the end and a negative value an error; both keep
        // the ids gathered so far.
        const long got = syscall(SYS_getdents64, fd, buffer, bufferSize);
        if (got <= 0)
        {
            break;
        }
        // Each entry: inode (8 bytes), offset (8), record length (2), type (1), the name ending with a zero.
        for (long pos = 0; pos + 19 < got;)
        {
            uint16_t recordLength = 0;
            // Copied bytewise, so the record needs no particular alignment in the char buffer.
            memcpy(&recordLength, buffer + pos + 16, sizeof recordLength);
            // A length of zero would leave pos where it is and loop forever.
            if (recordLength == 0)
            {
                break;
            }
            uint64_t id = 0;
            bool digits = false;
            // The name starts at byte 19 (8 + 8 + 2 + 1). The entries "." and ".." yield no digit
            // and are dropped by the check below.
            for (const char* c = buffer + pos + 19; c < buffer + pos + recordLength && *c >= '0' && *c <= '9'; ++c)
            {
                id = id * 10 + static_cast<uint64_t>(*c - '0');
                digits = true;
            }
            // Ids beyond the maximum are dropped, while the directory is still read to its end.
            if (digits && id <= 0xffffffffu && count < maximum)
            {
                ids[count++] = static_cast<uint32_t>(id);
            }
            pos += recordLength;
        }
    }
    SignalSafe::Close(fd);
    return count;
}

// The loaded files of the memory map: consecutive mappings of one path make one module.
size_t CollectModules(const char* maps, size_t length, sModuleSpan* modules, size_t maximum)
{
    MapsText::cLineCursor cursor(maps, length);
    sMapsLine line;
    size_t count = 0;
    while (cursor.Next(line))
    {
        // Skips anonymous mappings and bracketed names such as "[stack]". A skipped line does not
        // end the current module: a file mapped at 0x1000-0x2000 and 0x3000-0x4000 with an
        // anonymous mapping between them becomes one span 0x1000-0x4000.
        if (line.mPathLength == 0 || line.mPath[0] != '/')
        {
            continue;
        }
        if (count > 0)
        {
            sModuleSpan& last = modules[count - 1];
            // The lengths are compared first, because the paths are not terminated and memcmp
            // needs a common length.
            if (last.mPathLength == line.mPathLength && memcmp(maps + last.mPathOffset, line.mPath, line.mPathLength) == 0)
            {
                last.mEnd = std::max(last.mEnd, line.mEnd);
                continue;
            }
        }
        // Tested after the merge, so a full table can still extend its last module; the first new
        // file beyond it ends the walk.
        if (count == maximum)
        {
            break;
        }
        // The offset fits 32 bits because the map text is at most kMapsCapacity bytes.
        modules[count++] = {line.mStart, line.mEnd, static_cast<uint32_t>(line.mPath - maps),
                            static_cast<uint32_t>(line.mPathLength)};
    }
    return count;
}

// The bytes of the stack to keep: from just below the stack pointer to the end of its mapping, at most 512 KiB.
bool FindStack(const char* maps, size_t length, uint64_t stackPointer, uint64_t& start, uint64_t& size)
{
    MapsText::cLineCursor cursor(maps, length);
    sMapsLine line;
    while (cursor.Next(line))
    {
        // The end address is exclusive. After a stack overflow the pointer may lie outside every
        // readable mapping; the function then returns false and the dump carries no stack.
        if (stackPointer < line.mStart || stackPointer >= line.mEnd || !line.mReadable)
        {
            continue;
        }
        // A pointer of 0x7ffd1238 less 0x80 is 0x7ffd11b8, rounded down to 16 bytes 0x7ffd11b0.
        // The conditional keeps a tiny pointer from wrapping round.
        start = (stackPointer >= kRedZone ? stackPointer - kRedZone : 0) & ~uint64_t(15);
        // Near the bottom of the mapping the red zone and the rounding may reach below it, where
        // memory need not be readable.
        start = std::max(start, line.mStart);
        // Never zero, since the start is at or below a pointer that is below mEnd. The cap cuts
        // the high addresses, so the innermost frames are the ones kept.
        size = std::min(line.mEnd - start, kMaxStackBytes);
        return true;
    }
    return false;
}

// Decodes the next character of UTF-8 text; a malformed byte gives U+FFFD on its own.
uint32_t NextCodePoint(const char* text, size_t length, size_t& pos)
{
    // Needs pos < length. At least this one byte is consumed on every path, which is what ends the
    // callers' loops.
    const uint8_t first = static_cast<uint8_t>(text[pos++]);
    if (first < 0x80)
    {
        return first;
    }
    size_t extra = 0;
    uint32_t value = 0;
    // The lead byte gives the number of continuation bytes and the top bits of the value.
    if ((first & 0xe0) == 0xc0)
    {
        extra = 1;
        value = first & 0x1f;
    }
    else if ((first & 0xf0) == 0xe0)
    {
        extra = 2;
        value = first & 0x0f;
    }
    else if ((first & 0xf8) == 0xf0)
    {
        extra = 3;
        value = first & 0x07;
    }
    else
    {
        // A continuation byte without a lead, or a byte from 0xf8 up.
        return 0xfffd;
    }
    // The sequence is cut off by the end of the text. Only its lead byte has been consumed; the
    // bytes after it are decoded on their own by later calls.
    if (pos + extra > length)
    {
        return 0xfffd;
    }
    for (size_t i = 0; i < extra; ++i)
    {
        const uint8_t next = static_cast<uint8_t>(text[pos + i]);
        if ((next & 0xc0) != 0x80)
        {
            return 0xfffd;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20ac, the euro
        // sign.
        value = (value << 6) | (next & 0x3f);
    }
    pos += extra;
    // The whole sequence has been consumed here, so F4 90 80 80 (0x110000) gives a single U+FFFD.
    return value > 0x10ffff ? 0xfffd : value;
}

// Counts with the same decoder that WriteString uses, so the planned and the written length agree
// for malformed text too.
uint32_t Utf16Length(const char* text, size_t length)
{
    uint32_t units = 0;
    for (size_t pos = 0; pos < length;)
    {
        units += NextCodePoint(text, length, pos) >= 0x10000 ? 2 : 1;
    }
    return units;
}

// A dump string: its size in bytes, the UTF-16 characters, a zero character and the padding.
void WriteString(SignalSafe::cFile& file, const char* text, size_t length)
{
    const uint32_t units = Utf16Length(text, length);
    // The stored length leaves out both the zero character and the padding.
    const uint32_t bytes = 2 * units;
    file.Write(&bytes, sizeof bytes);
    for (size_t pos = 0; pos < length;)
    {
        const uint32_t c = NextCodePoint(text, length, pos);
        if (c >= 0x10000)
        {
            // Characters above U+FFFF take a surrogate pair: U+1F600 less 0x10000 is 0xf600, whose
            // upper part 0x3d gives 0xd83d and whose low ten bits 0x200 give 0xde00.
            const uint16_t pair[2] = {static_cast<uint16_t>(0xd800 + ((c - 0x10000) >> 10)),
                                      static_cast<uint16_t>(0xdc00 + ((c - 0x10000) & 0x3ff))};
            file.Write(pair, sizeof pair);
        }
        else
        {
            const uint16_t unit = static_cast<uint16_t>(c);
            file.Write(&unit, sizeof unit);
        }
    }
    file.Zeros(2);
    file.Pad();
}

// The space WriteString takes up, padding included: "/lib" needs 4 + 8 + 2 = 14 bytes, so 16. A
// change to one of the two functions needs the same change in the other.
uint32_t StringSpace(const char* text, size_t length)
{
    return AlignedSize(StringSize(Utf16Length(text, length)));
}

// Where each part of the dump goes; worked out before anything is written.
struct sLayout
{
    // Fields without "Size" in their name are offsets from the start of the file; the sizes are
    // byte counts without the padding that follows a part.
    uint32_t mDirectory = 0;
    uint32_t mSystemInfo = 0;
    uint32_t mSystemDescription = 0;
    uint32_t mComment = 0;
    uint32_t mCommentSize = 0;
    uint32_t mException = 0;
    uint32_t mContext = 0;
    uint32_t mContextSize = 0;
    uint32_t mThreads = 0;
    uint32_t mThreadsSize = 0;
    uint32_t mModules = 0;
    uint32_t mModulesSize = 0;
    uint32_t mModuleNames = 0;
    uint32_t mMemory = 0;
    uint32_t mMemorySize = 0;
    uint32_t mStack = 0;
    uint32_t mStackSize = 0;
    uint32_t mMaps = 0;
    uint32_t mMapsSize = 0;
};

// Mind the parameter order: the size comes before the offset, as in sLocation.
void WriteLocation(SignalSafe::cFile& file, uint32_t type, uint32_t size, uint32_t rva)
{
    const sDirectoryEntry entry{type, {size, rva}};
    file.Write(&entry, sizeof entry);
}
// What the process looks like at the crash: its memory map, its loaded files, its other threads, the registers
// of the interrupted code and the span of its stack.
struct sProcessView
{
    // Has to be set before SurveyProcess runs, which uses it to take this thread out of the id
    // list.
    uint32_t mCrashingThread = 0;
    size_t mMapsLength = 0;
    size_t mModuleCount = 0;
    size_t mOtherThreads = 0;
    // Left uninitialised until TakeContext fills it; read it only when mHaveContext is true.
    sContextAMD64 mContext;
    bool mHaveContext = false;
    uint64_t mStackStart = 0;
    // Zero stands for no stack: the memory list is then empty and the thread's stack location is
    // zero.
    uint64_t mStackSize = 0;
    size_t mDescriptionLength = 0;
};

// Fills the view and the scratch tables. The map text has to be read first, because both the
// module list and the stack search work on it; it must then stay unchanged, since the module paths
// point into it until the dump is written.
void SurveyProcess(const sMinidumpPreparation& preparation, const sScratch& scratch, const void* userContext,
                   sProcessView& view)
{
    view.mMapsLength = SignalSafe::ReadWholeFile("/proc/self/maps", scratch.mMaps, kMapsCapacity);
    view.mModuleCount = CollectModules(scratch.mMaps, view.mMapsLength, scratch.mModules, kMaxModules);
    const size_t threads = ReadThreadIds(scratch.mDirectory, kDirectoryBufferSize, scratch.mThreads, kMaxThreads);
    // Moves the remaining ids together in place, without allocating: 40, 41, 42 with 41 crashing
    // leaves 40, 42 and a count of 2.
    view.mOtherThreads = static_cast<size_t>(
        std::remove(scratch.mThreads, scratch.mThreads + threads, view.mCrashingThread) - scratch.mThreads);
    uint64_t stackPointer = 0;
    // A null user context is allowed and gives a dump without registers or stack.
    view.mHaveContext = userContext && TakeContext(userContext, view.mContext, stackPointer);
    if (view.mHaveContext &&
        !FindStack(scratch.mMaps, view.mMapsLength, stackPointer, view.mStackStart, view.mStackSize))
    {
        view.mStackSize = 0;
    }
    view.mDescriptionLength = strlen(preparation.mSystemDescription);
}

// The place of every part of the dump, in file order.
sLayout PlanLayout(const sMinidumpPreparation& preparation, const sScratch& scratch, const sProcessView& view)
{
    // The limits on modules, threads, map text and stack keep every position far inside 32 bits.
    sLayout at;
    uint32_t pos = sizeof(sHeader);
    at.mDirectory = pos;
    pos += kStreamCount * sizeof(sDirectoryEntry);
    at.mSystemInfo = pos;
    pos += sizeof(sSystemInfo);
    at.mSystemDescription = pos;
    pos += StringSpace(preparation.mSystemDescription, view.mDescriptionLength);
    at.mComment = pos;
    // The zero byte belongs to the comment stream, so it is counted.
    at.mCommentSize = static_cast<uint32_t>(strlen(preparation.mComment) + 1);
    pos += AlignedSize(at.mCommentSize);
    at.mException = pos;
    pos += sizeof(sExceptionStream);
    at.mContext = pos;
    at.mContextSize = view.mHaveContext ? sizeof(sContextAMD64) : 0;
    // Without registers this adds nothing, and the thread list directly follows the exception.
    pos += at.mContextSize;
    at.mThreads = pos;
    // A 32-bit count, then one 48-byte record for each thread: three other threads give 4 + 4 * 48
    // = 196 bytes.
    at.mThreadsSize = static_cast<uint32_t>(4 + (1 + view.mOtherThreads) * sizeof(sThread));
    pos += at.mThreadsSize;
    at.mModules = pos;
    at.mModulesSize = static_cast<uint32_t>(4 + view.mModuleCount * sizeof(sModule));
    pos += at.mModulesSize;
    at.mModuleNames = pos;
    // The names follow the whole module table in the order of its records; WriteModules walks them
    // the same way.
    for (size_t i = 0; i < view.mModuleCount; ++i)
    {
        pos += StringSpace(scratch.mMaps + scratch.mModules[i].mPathOffset, scratch.mModules[i].mPathLength);
    }
    at.mMemory = pos;
    at.mMemorySize = 4 + (view.mStackSize > 0 ? sizeof(sMemoryDescriptor) : 0);
    pos += at.mMemorySize;
    at.mStack = pos;
    at.mStackSize = static_cast<uint32_t>(view.mStackSize);
    // The stack size need not be a multiple of 4 by itself, so the padding keeps the map text on a
    // 4-byte boundary.
    pos += AlignedSize(at.mStackSize);
    at.mMaps = pos;
    // The last part of the file, so nothing needs aligning after it.
    at.mMapsSize = static_cast<uint32_t>(view.mMapsLength);
    return at;
}

void WriteHeaderAndDirectory(SignalSafe::cFile& file, const sLayout& at)
{
    // If the clock cannot be read, the time stamp stays zero.
    struct timespec now = {};
    syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
    const sHeader header{kSignature, kVersion, kStreamCount, at.mDirectory, 0, static_cast<uint32_t>(now.tv_sec), 0};
    file.Write(&header, sizeof header);

    file.Expect(at.mDirectory);
    // The entries need not follow the file order, since each one carries its own offset.
    WriteLocation(file, STREAM_THREAD_LIST, at.mThreadsSize, at.mThreads);
    WriteLocation(file, STREAM_MODULE_LIST, at.mModulesSize, at.mModules);
    WriteLocation(file, STREAM_MEMORY_LIST, at.mMemorySize, at.mMemory);
    WriteLocation(file, STREAM_EXCEPTION, sizeof(sExceptionStream), at.mException);
    WriteLocation(file, STREAM_SYSTEM_INFO, sizeof(sSystemInfo), at.mSystemInfo);
    WriteLocation(file, STREAM_COMMENT, at.mCommentSize, at.mComment);
    WriteLocation(file, STREAM_LINUX_MAPS, at.mMapsSize, at.mMaps);
}

// The system information with its description, then the comment (the version text).
void WriteSystemAndComment(SignalSafe::cFile& file, const sMinidumpPreparation& preparation, const sLayout& at,
                           const sProcessView& view)
{
    file.Expect(at.mSystemInfo);
    sSystemInfo system;
    // Clears the fields that are not set below, so no leftover stack bytes reach the file.
    memset(&system, 0, sizeof system);
    system.mProcessorArchitecture = kArchitecture;
    // PrepareMinidump limits the count to 255, so the cast loses nothing.
    system.mNumberOfProcessors = static_cast<uint8_t>(preparation.mProcessorCount);
    system.mPlatformId = kPlatformLinux;
    system.mCSDVersionRva = at.mSystemDescription;
    file.Write(&system, sizeof system);
    // Has to come directly after the structure, where mCSDVersionRva points.
    WriteString(file, preparation.mSystemDescription, view.mDescriptionLength);

    file.Expect(at.mComment);
    file.Write(preparation.mComment, at.mCommentSize);
    file.Pad();
}

// The signal, its address and the crashed thread's registers; gives where the registers are.
sLocation WriteException(SignalSafe::cFile& file, const sLayout& at, const sProcessView& view, int signal,
                         const siginfo_t* info)
{
    file.Expect(at.mException);
    sExceptionStream exception;
    memset(&exception, 0, sizeof exception);
    exception.mThreadId = view.mCrashingThread;
    exception.mExceptionRecord.mExceptionCode = static_cast<uint32_t>(signal);
    // Without signal information the code and the address stay zero, and the signal number is
    // still recorded.
    if (info)
    {
        exception.mExceptionRecord.mExceptionFlags = static_cast<uint32_t>(info->si_code);
        exception.mExceptionRecord.mExceptionAddress = reinterpret_cast<uint64_t>(info->si_addr);
    }
    // When no registers were taken, size and offset are both zero, so a reader finds an empty
    // location.
    exception.mThreadContext = {at.mContextSize, at.mContextSize > 0 ? at.mContext : 0};
    file.Write(&exception, sizeof exception);
    if (view.mHaveContext)
    {
        file.Write(&view.mContext, sizeof view.mContext);
    }
    // WriteThreads puts the same location into the crashing thread's record, so the registers are
    // stored once and referenced twice.
    return exception.mThreadContext;
}

// The crashed thread with its stack and registers first, then the others by id alone.
void WriteThreads(SignalSafe::cFile& file, const sLayout& at, const sProcessView& view, const sScratch& scratch,
                  const sLocation& threadContext)
{
    file.Expect(at.mThreads);
    const uint32_t threadCount = static_cast<uint32_t>(1 + view.mOtherThreads);
    file.Write(&threadCount, sizeof threadCount);
    sThread thread;
    memset(&thread, 0, sizeof thread);
    thread.mThreadId = view.mCrashingThread;
    // Refers to the same file bytes as the memory list; WriteMemoryAndMaps writes them later.
    thread.mStack = {view.mStackStart, {at.mStackSize, at.mStackSize > 0 ? at.mStack : 0}};
    thread.mThreadContext = threadContext;
    file.Write(&thread, sizeof thread);
    for (size_t i = 0; i < view.mOtherThreads; ++i)
    {
        // The structure is reused, so without this the other threads would inherit the crashing
        // thread's stack and registers.
        memset(&thread, 0, sizeof thread);
        thread.mThreadId = scratch.mThreads[i];
        file.Write(&thread, sizeof thread);
    }
}

// The format wants the fixed-size records in one run, so the names go after the table and their
// offsets are worked out ahead by adding up StringSpace.
void WriteModules(SignalSafe::cFile& file, const sLayout& at, const sProcessView& view, const sScratch& scratch)
{
    file.Expect(at.mModules);
    const uint32_t moduleCount32 = static_cast<uint32_t>(view.mModuleCount);
    file.Write(&moduleCount32, sizeof moduleCount32);
    uint32_t nameAt = at.mModuleNames;
    for (size_t i = 0; i < view.mModuleCount; ++i)
    {
        const sModuleSpan& span = scratch.mModules[i];
        sModule module;
        memset(&module, 0, sizeof module);
        module.mBaseOfImage = span.mBase;
        // The field has 32 bits; a span of 4 GiB or more is recorded as 0xffffffff instead of
        // wrapping to a small size.
        module.mSizeOfImage = static_cast<uint32_t>(std::min<uint64_t>(span.mEnd - span.mBase, 0xffffffffu));
        module.mModuleNameRva = nameAt;
        file.Write(&module, sizeof module);
        // A path of six ASCII characters takes 4 + 12 + 2 = 18 bytes, padded to 20, so the next
        // name starts 20 bytes further on.
        nameAt += StringSpace(scratch.mMaps + span.mPathOffset, span.mPathLength);
    }
    file.Expect(at.mModuleNames);
    for (size_t i = 0; i < view.mModuleCount; ++i)
    {
        WriteString(file, scratch.mMaps + scratch.mModules[i].mPathOffset, scratch.mModules[i].mPathLength);
    }
}

// The memory list (the stack, when there is one), the stack bytes and the memory map text.
void WriteMemoryAndMaps(SignalSafe::cFile& file, const sLayout& at, const sProcessView& view, const sScratch& scratch)
{
    file.Expect(at.mMemory);
    // The count is written even when it is zero, which is why PlanLayout reserves 4 bytes without
    // a stack and 20 with one.
    const uint32_t rangeCount = view.mStackSize > 0 ? 1 : 0;
    file.Write(&rangeCount, sizeof rangeCount);
    if (view.mStackSize > 0)
    {
        const sMemoryDescriptor stack{view.mStackStart, {at.mStackSize, at.mStack}};
        file.Write(&stack, sizeof stack);
    }
    file.Expect(at.mStack);
    // Copies from the live process rather than from the scratch block; without a stack the size is
    // zero.
    file.CopyMemory(view.mStackStart, at.mStackSize);
    file.Pad();

    file.Expect(at.mMaps);
    // The text captured by SurveyProcess, the same one the module list was built from.
    file.Write(scratch.mMaps, at.mMapsSize);
}
} // namespace

bool PrepareMinidump(sMinidumpPreparation& preparation, const char* folder, const char* uniqueName,
                     const char* comment)
{
    // Signed copies of the sizes, because snprintf returns an int that may be negative.
    constexpr int kPathSize = static_cast<int>(sMinidumpPreparation::kPathSize);
    constexpr int kTextSize = static_cast<int>(sMinidumpPreparation::kTextSize);
    // Room for "-<pid>.dmp" is kept at the end of the name.
    const int prefix = snprintf(preparation.mPathPrefix, kPathSize, "%s/%s", folder, uniqueName);
    const int folderLength = snprintf(preparation.mFolder, kPathSize, "%s", folder);
    const int commentLength = snprintf(preparation.mComment, kTextSize, "%s", comment);
    // The longest ending is a dash, ten digits, ".dmp" and a zero byte, 16 bytes. A text that
    // would be cut short is refused here, so a path is never silently shortened.
    if (prefix < 0 || prefix >= kPathSize - 16 || folderLength < 0 || folderLength >= kPathSize || commentLength < 0 ||
        commentLength >= kTextSize)
    {
        return false;
    }
    struct utsname names;
    // Optional: a failure does not stop the preparation, and an overlong description is simply cut
    // off by snprintf.
    if (uname(&names) == 0)
    {
        snprintf(preparation.mSystemDescription, kTextSize, "%s %s %s %s", names.sysname, names.release,
                 names.version, names.machine);
    }
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // Zero stands for a count that could not be found out; the upper limit fits the one-byte field
    // in the dump.
    preparation.mProcessorCount = processors > 0 ? static_cast<uint32_t>(std::min(processors, 255L)) : 0;
    // Mapped now so that writing the dump needs no allocator, whose state or locks may be broken
    // by the crash.
    void* memory = mmap(nullptr, kScratchSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
    {
        return false;
    }
    preparation.mScratch = static_cast<char*>(memory);
    preparation.mScratchSize = kScratchSize;
    return true;
}

// Clearing the pointer makes a second call harmless and lets WriteMinidump refuse a released
// preparation.
void ReleaseMinidumpPreparation(sMinidumpPreparation& preparation)
{
    if (preparation.mScratch)
    {
        munmap(preparation.mScratch, preparation.mScratchSize);
        preparation.mScratch = nullptr;
        preparation.mScratchSize = 0;
    }
}

bool WriteMinidump(sMinidumpPreparation& preparation, int signal, const siginfo_t* info, const void* userContext)
{
    if (!preparation.mScratch || preparation.mScratchSize < kScratchSize)
    {
        return false;
    }
    const sScratch scratch(preparation.mScratch);
    sProcessView view;
    view.mCrashingThread = static_cast<uint32_t>(syscall(SYS_gettid));
    // The process id is taken at the time of the dump, so a forked child that inherited the
    // preparation writes under its own name.
    if (!ComposePath(preparation, static_cast<uint32_t>(syscall(SYS_getpid))))
    {
        return false;
    }
    // O_EXCL never overwrites: if the name already exists, opening fails and false is returned.
    // Opening before the survey avoids that work when there is no file to write to.
    const int fd = SignalSafe::Open(preparation.mPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kDumpFileMode);
    if (fd < 0)
    {
        return false;
    }
    SurveyProcess(preparation, scratch, userContext, view);
    const sLayout at = PlanLayout(preparation, scratch, view);

    // From here on the order of the calls is the order of the parts in the file.
    SignalSafe::cFile file(fd, scratch.mFileBuffer, kFileBufferSize);
    WriteHeaderAndDirectory(file, at);
    WriteSystemAndComment(file, preparation, at, view);
    const sLocation threadContext = WriteException(file, at, view, signal, info);
    WriteThreads(file, at, view, scratch, threadContext);
    WriteModules(file, at, view, scratch);
    WriteMemoryAndMaps(file, at, view, scratch);

    const bool written = file.Finish();
    // Closes in a statement of its own, so the descriptor is released even when writing failed;
    // success needs both results.
    const bool closed = SignalSafe::Close(fd);
    return written && closed;
}

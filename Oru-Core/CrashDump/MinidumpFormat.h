#pragma once

#include <cstddef>
#include <cstdint>

// The layout of a crash dump (".dmp"): the common minidump file format, little-endian, every position an offset
// from the start of the file. A header points to a directory of streams; this program writes the system
// information, a comment (the software's version text), the exception (signal and address), the thread list
// (the crashing thread with its registers and stack bytes, every other thread by id), the module list, a memory
// list with the crashing thread's stack and the process's memory map as text. The dump writer and the tools that
// read dumps share this file; it holds only the layout.
namespace Minidump
{
constexpr uint32_t kSignature = 0x504d444d; // "MDMP"
constexpr uint32_t kVersion = 0xa793;

enum eStreamType : uint32_t
{
    STREAM_THREAD_LIST = 3,
    STREAM_MODULE_LIST = 4,
    STREAM_MEMORY_LIST = 5,
    STREAM_EXCEPTION = 6,
    STREAM_SYSTEM_INFO = 7,
    STREAM_COMMENT = 10,              // a text ending with a zero byte
    STREAM_LINUX_MAPS = 0x47670009,   // the text of /proc/self/maps at the crash
};

constexpr uint16_t kArchitectureAMD64 = 9;
constexpr uint16_t kArchitectureARM64 = 12;
constexpr uint16_t kArchitectureUnknown = 0xffff;
constexpr uint32_t kPlatformLinux = 0x8201;

// Which parts of an x86-64 register set a context holds.
constexpr uint32_t kContextAMD64 = 0x00100000;
constexpr uint32_t kContextAMD64Control = kContextAMD64 | 0x1;
constexpr uint32_t kContextAMD64Integer = kContextAMD64 | 0x2;
constexpr uint32_t kContextAMD64Segments = kContextAMD64 | 0x4;
constexpr uint32_t kContextAMD64FloatingPoint = kContextAMD64 | 0x8;

// Where a block of bytes lies in the file.
struct sLocation
{
    uint32_t mDataSize;
    uint32_t mRva;
};
static_assert(sizeof(sLocation) == 8, "dump layout");

struct sHeader
{
    uint32_t mSignature;
    uint32_t mVersion;
    uint32_t mNumberOfStreams;
    uint32_t mStreamDirectoryRva;
    uint32_t mCheckSum;
    uint32_t mTimeDateStamp; // seconds since 1970
    uint64_t mFlags;
};
static_assert(sizeof(sHeader) == 32, "dump layout");

struct sDirectoryEntry
{
    uint32_t mStreamType;
    sLocation mLocation;
};
static_assert(sizeof(sDirectoryEntry) == 12, "dump layout");

// A range of the process's memory and where its bytes lie in the file.
struct sMemoryDescriptor
{
    uint64_t mStartOfMemoryRange;
    sLocation mMemory;
};
static_assert(sizeof(sMemoryDescriptor) == 16, "dump layout");

struct sThread
{
    uint32_t mThreadId;
    uint32_t mSuspendCount;
    uint32_t mPriorityClass;
    uint32_t mPriority;
    uint64_t mTeb;
    sMemoryDescriptor mStack;  // empty for a thread whose stack was not taken
    sLocation mThreadContext;  // empty for a thread whose registers were not taken
};
static_assert(sizeof(sThread) == 48, "dump layout");

// The registers of an x86-64 thread.
struct sContextAMD64
{
    uint64_t mHome[6];
    uint32_t mContextFlags;
    uint32_t mMxCsr;
    uint16_t mCs, mDs, mEs, mFs, mGs, mSs;
    uint32_t mEFlags;
    uint64_t mDr0, mDr1, mDr2, mDr3, mDr6, mDr7;
    uint64_t mRax, mRcx, mRdx, mRbx, mRsp, mRbp, mRsi, mRdi;
    uint64_t mR8, mR9, mR10, mR11, mR12, mR13, mR14, mR15;
    uint64_t mRip;
    uint8_t mFloatSave[512]; // the processor's FXSAVE image
    uint64_t mVectorRegisters[52];
    uint64_t mVectorControl;
    uint64_t mDebugControl;
    uint64_t mLastBranchToRip;
    uint64_t mLastBranchFromRip;
    uint64_t mLastExceptionToRip;
    uint64_t mLastExceptionFromRip;
};
static_assert(sizeof(sContextAMD64) == 1232, "dump layout");
static_assert(offsetof(sContextAMD64, mRsp) == 152 && offsetof(sContextAMD64, mRip) == 248, "dump layout");

#pragma pack(push, 4)
struct sModule
{
    uint64_t mBaseOfImage;
    uint32_t mSizeOfImage;
    uint32_t mCheckSum;
    uint32_t mTimeDateStamp;
    uint32_t mModuleNameRva; // a string (below)
    uint32_t mVersionInfo[13];
    sLocation mCvRecord;
    sLocation mMiscRecord;
    uint64_t mReserved0;
    uint64_t mReserved1;
};
#pragma pack(pop)
static_assert(sizeof(sModule) == 108, "dump layout");

struct sException
{
    uint32_t mExceptionCode;  // the signal
    uint32_t mExceptionFlags; // the signal's code (si_code)
    uint64_t mExceptionRecord;
    uint64_t mExceptionAddress; // the faulting address (si_addr)
    uint32_t mNumberParameters;
    uint32_t mUnusedAlignment;
    uint64_t mExceptionInformation[15];
};
static_assert(sizeof(sException) == 152, "dump layout");

struct sExceptionStream
{
    uint32_t mThreadId;
    uint32_t mAlignment;
    sException mExceptionRecord;
    sLocation mThreadContext;
};
static_assert(sizeof(sExceptionStream) == 168, "dump layout");

struct sSystemInfo
{
    uint16_t mProcessorArchitecture;
    uint16_t mProcessorLevel;
    uint16_t mProcessorRevision;
    uint8_t mNumberOfProcessors;
    uint8_t mProductType;
    uint32_t mMajorVersion;
    uint32_t mMinorVersion;
    uint32_t mBuildNumber;
    uint32_t mPlatformId;
    uint32_t mCSDVersionRva; // a string: the operating system's own description
    uint16_t mSuiteMask;
    uint16_t mReserved2;
    uint32_t mCpu[6];
};
static_assert(sizeof(sSystemInfo) == 56, "dump layout");

// A string is its length in bytes (32 bits, without the end mark), UTF-16 characters and a zero character.
constexpr uint32_t StringSize(uint32_t characters)
{
    return 4 + 2 * characters + 2;
}

// Positions in the file are kept on 4-byte boundaries.
constexpr uint32_t AlignedSize(uint32_t size)
{
    return (size + 3u) & ~3u;
}
} // namespace Minidump

#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

// Everything the dump writer needs at crash time, made ready while the program is healthy: the dump's name, the
// texts it carries and scratch memory. At crash time the writer only makes system calls (open, read, write,
// close, getdents64, clock_gettime, getpid, gettid), directly and not through the C library's wrappers, so it
// may run inside a signal handler whatever state the process is in, and tools that watch the library's calls
// (the sanitizers) do not judge the stack bytes it copies.
struct sMinidumpPreparation
{
    static constexpr size_t kPathSize = 4096;
    static constexpr size_t kTextSize = 512;

    char mFolder[kPathSize] = {};            // the folder the dumps go to
    char mPathPrefix[kPathSize] = {};        // "<folder>/<unique name>"; the writer adds "-<pid>.dmp"
    char mPath[kPathSize] = {};              // the name of the last dump, completed at crash time
    char mComment[kTextSize] = {};           // the software's version text
    char mSystemDescription[kTextSize] = {}; // the operating system's name, release, version and machine
    uint32_t mProcessorCount = 0;
    char* mScratch = nullptr; // memory map text, module table, thread ids and the file buffer
    size_t mScratchSize = 0;
};

// Fills the preparation: folder (without a trailing "/"), a name that no other run uses and the comment.
// False when a text does not fit or the scratch memory cannot be had.
bool PrepareMinidump(sMinidumpPreparation& preparation, const char* folder, const char* uniqueName,
                     const char* comment);
// Gives the scratch memory back.
void ReleaseMinidumpPreparation(sMinidumpPreparation& preparation);

// Writes the dump of a crash of the calling thread: the signal, its details and the thread's registers as the
// signal handler received them. True when the whole file was written. Safe in a signal handler.
bool WriteMinidump(sMinidumpPreparation& preparation, int signal, const siginfo_t* info, const void* userContext);

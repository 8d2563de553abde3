#pragma once

#include <cstddef>
#include <cstdint>

// File access for code that runs in a signal handler: raw system calls only (no C library wrapper, no
// allocation, no lock), each retried when a signal interrupts it.
namespace SignalSafe
{
// The descriptor, or -1.
int Open(const char* path, int flags, int mode = 0);
// True when the descriptor closed without an error.
bool Close(int fd);
// Reads the whole file (at most capacity bytes) into the buffer; the number of bytes read.
size_t ReadWholeFile(const char* path, char* buffer, size_t capacity);

// Writes a file front to back through a buffer the caller owns. A failed write is remembered: later writes do
// nothing and Finish reports the failure.
class cFile
{
public:
    cFile(int fd, char* buffer, size_t capacity);

    void Write(const void* data, size_t size);
    void Zeros(size_t size);
    // Zeros up to the next 4-byte boundary.
    void Pad();
    // Copies the process's own memory straight into the file. Memory that cannot be read becomes zeros, page by
    // page, instead of a fault: the kernel refuses to read it rather than the process.
    void CopyMemory(uint64_t address, size_t size);
    // Marks a failure when the file is not at that position: each part of a file goes where its layout said.
    void Expect(uint64_t position);

    uint64_t Position() const { return mPosition; }
    // Writes what is buffered; true when every write succeeded.
    bool Finish();

private:
    void Flush();
    bool WriteDirect(const void* data, size_t size);

    int mFd;
    char* mBuffer;
    size_t mCapacity;
    size_t mUsed = 0;
    uint64_t mPosition = 0;
    bool mFailed = false;
};
} // namespace SignalSafe

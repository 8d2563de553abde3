#pragma once

#include <QList>

#include <cstdint>

class cMinidumpReader;
struct sDumpThread;

// How a frame of a stack was found.
enum eFrameTrust
{
    FRAME_FROM_CONTEXT,       // the instruction pointer of the crashed thread
    FRAME_FROM_FRAME_POINTER, // the return address of a frame-pointer chain
    FRAME_FROM_SCAN,          // a stack word pointing into code: likely a return address, not certain
};

struct sStackFrame
{
    uint64_t mAddress = 0;
    eFrameTrust mTrust = FRAME_FROM_CONTEXT;
};

// Walks a thread's stack from its registers and stack bytes (x86-64): the instruction pointer first, then the
// chain of saved frame pointers as long as it stays in the stack and climbs, each link's return address
// pointing into code; where the chain ends, the stack is scanned upwards for words that point into code, and
// a saved frame pointer just below such a word takes the chain up again. At most maxFrames frames.
QList<sStackFrame> WalkStack(const cMinidumpReader& dump, const sDumpThread& thread, int maxFrames = 64);

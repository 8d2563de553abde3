#include "tools/dump-stack/StackWalker.h"

#include "tools/dump-stack/MinidumpReader.h"

#include <cstring>

namespace
{
// The stack bytes of a thread, read as 64-bit words by address.
class cStackView
{
public:
    explicit cStackView(const sDumpThread& thread)
        : mStart(thread.mStackStart)
        , mBytes(thread.mStack)
    {
    }

    uint64_t End() const { return mStart + static_cast<uint64_t>(mBytes.size()); }

    // True when a whole word at the address lies in the stack bytes.
    bool Holds(uint64_t address) const { return address >= mStart && address < End() && End() - address >= 8; }

    uint64_t Word(uint64_t address) const
    {
        uint64_t value = 0;
        memcpy(&value, mBytes.constData() + (address - mStart), sizeof value);
        return value;
    }

private:
    uint64_t mStart;
    const QByteArray& mBytes;
};
} // namespace

QList<sStackFrame> WalkStack(const cMinidumpReader& dump, const sDumpThread& thread, int maxFrames)
{
    QList<sStackFrame> frames;
    if (!thread.mHasContext || maxFrames <= 0)
    {
        return frames;
    }
    frames.append({thread.mContext.mRip, FRAME_FROM_CONTEXT});
    const cStackView stack(thread);
    uint64_t framePointer = thread.mContext.mRbp;
    // Everything below this address has been looked at.
    uint64_t scanFrom = thread.mContext.mRsp;
    while (frames.size() < maxFrames)
    {
        // A frame of the chain: the saved frame pointer at the frame pointer, the return address above it.
        if (framePointer % 8 == 0 && framePointer >= scanFrom && stack.Holds(framePointer) &&
            stack.Holds(framePointer + 8))
        {
            const uint64_t returnAddress = stack.Word(framePointer + 8);
            const uint64_t next = stack.Word(framePointer);
            if (dump.IsCode(returnAddress))
            {
                frames.append({returnAddress, FRAME_FROM_FRAME_POINTER});
                scanFrom = framePointer + 16;
                framePointer = next > framePointer ? next : 0;
                continue;
            }
        }
        framePointer = 0;
        bool found = false;
        for (uint64_t at = (scanFrom + 7) & ~uint64_t(7); stack.Holds(at); at += 8)
        {
            const uint64_t value = stack.Word(at);
            if (dump.IsCode(value))
            {
                frames.append({value, FRAME_FROM_SCAN});
                scanFrom = at + 8;
                // A function that keeps a frame pointer saved its caller's right below its return address.
                if (stack.Holds(at - 8) && stack.Word(at - 8) > at)
                {
                    framePointer = stack.Word(at - 8);
                }
                found = true;
                break;
            }
        }
        if (!found)
        {
            break;
        }
    }
    return frames;
}

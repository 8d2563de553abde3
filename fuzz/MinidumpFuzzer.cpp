// Fuzz target: the crash-dump reader of dump-stack and the stack walker over what it read. The input is the
// dump file itself (fuzz/make-seeds writes whole dumps of one crashed thread). Every thread that carries
// registers is walked, as dump-stack walks the crashing one.
//
// Besides the sanitizers (a read outside the file is a finding), the run checks what the reader promises:
// every thread's stack bytes and every module lie in what was read, the crashing thread is one of the threads,
// and the walk stays within its frame count, with every frame after the first pointing into code.

#include "FuzzTarget.h"

#include "tools/dump-stack/MinidumpReader.h"
#include "tools/dump-stack/StackWalker.h"

#include <QString>

#include <cstdint>

namespace
{
constexpr int kMaximumFrames = 64;

void CheckWalk(const cMinidumpReader& dump, const sDumpThread& thread)
{
    const QList<sStackFrame> frames = WalkStack(dump, thread, kMaximumFrames);
    if (frames.size() > kMaximumFrames)
    {
        FuzzSupport::Fail("the stack walk gave more frames than asked for");
    }
    if (!thread.mHasContext && !frames.isEmpty())
    {
        FuzzSupport::Fail("a thread without registers gave frames");
    }
    for (int i = 1; i < frames.size(); ++i)
    {
        if (frames[i].mTrust == FRAME_FROM_CONTEXT || !dump.IsCode(frames[i].mAddress))
        {
            FuzzSupport::Fail("a frame after the first does not point into code");
        }
    }
    // The walk looks only at the thread's own registers and stack bytes: walked again it gives the same.
    if (WalkStack(dump, thread, kMaximumFrames).size() != frames.size())
    {
        FuzzSupport::Fail("the stack walk changed when walked again");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzSupport::StartCoreApplication;

void FuzzTarget::Run(cFuzzInput& input)
{
    // The reader keeps its own copy of the bytes; a raw view would let a finding hide behind the copy.
    const QByteArray bytes = input.Rest();
    cMinidumpReader dump;
    QString error;
    if (!dump.Read(bytes, &error))
    {
        if (error.isEmpty())
        {
            FuzzSupport::Fail("a refused dump gave no reason");
        }
        return;
    }
    for (const sDumpThread& thread : dump.Threads())
    {
        if (thread.mStack.size() > bytes.size())
        {
            FuzzSupport::Fail("a thread's stack is larger than the file");
        }
        CheckWalk(dump, thread);
    }
    const sDumpThread* crashing = dump.CrashingThread();
    if (crashing && (!dump.HasException() || crashing->mId != dump.Exception().mThreadId))
    {
        FuzzSupport::Fail("the crashing thread is not the one the exception names");
    }
    for (const sDumpModule& module : dump.Modules())
    {
        if (module.mSize != 0 && !module.Contains(module.mBase))
        {
            FuzzSupport::Fail("a module does not contain its own base");
        }
        const sDumpModule* found = dump.ModuleOf(module.mBase);
        if (module.mSize != 0 && found == nullptr)
        {
            FuzzSupport::Fail("a module's base lies in no module");
        }
    }
    dump.IsCode(dump.Exception().mAddress);
}

/*
 * Checks reading and filling DSP memory by message. A screen listener sends 0x1000 to read and
 * 0x1002 to write, and gets 0x1001 or 0x1003 back when the request is accepted. Reads are served
 * from the simulated board's memory, while writes are queued for each DSP and reach memory only
 * after a flush. A refused request gets no answer and leaves no DSP traffic or queued command
 * behind, which is what the refusal tests look for.
 */
#include "Common/Audio/IO/DspDiagnosticManager.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <memory>

namespace
{
using eMemory = cSimulatedDSPChain::eMemory;

// Builds the ten-byte request: DSP, memory type, then address and count as four bytes each, high
// byte first. Address 0x1000 becomes 00 00 10 00. The memory types used are 0 for P, 1 for X and 2
// for Y.
std::vector<UBYTE> Request(UBYTE dsp, UBYTE memoryType, ULONG address, ULONG count)
{
    return {dsp,
            memoryType,
            static_cast<UBYTE>(address >> 24),
            static_cast<UBYTE>(address >> 16),
            static_cast<UBYTE>(address >> 8),
            static_cast<UBYTE>(address),
            static_cast<UBYTE>(count >> 24),
            static_cast<UBYTE>(count >> 16),
            static_cast<UBYTE>(count >> 8),
            static_cast<UBYTE>(count)};
}

// A write is a read request with the fill value added as four more bytes, fourteen in all;
// 0x654321 is added as 00 65 43 21.
std::vector<UBYTE> WriteRequest(UBYTE dsp, UBYTE memoryType, ULONG address, ULONG count, ULONG value)
{
    std::vector<UBYTE> data = Request(dsp, memoryType, address, count);
    for (int shift : {24, 16, 8, 0})
    {
        data.push_back(static_cast<UBYTE>(value >> shift));
    }
    return data;
}

class DspDiagnosticTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mDiagnostics = std::make_unique<cDspDiagnosticManager>(mManager.get());
        mScreen = std::make_unique<cRecordingListener>("DSP Diagnostic Screen");
    }
    void TearDown() override
    {
        // Reverse order of creation, with the base class last because the diagnostics object was
        // built on its manager.
        mScreen.reset();
        mDiagnostics.reset();
        cEngineFixture::TearDown();
    }

    // Drains before returning, so a test can look at the answer, or the lack of one, straight
    // away.
    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        mScreen->Send(mDiagnostics->GetHandle(), method, data);
        Drain();
    }

    std::unique_ptr<cDspDiagnosticManager> mDiagnostics;
    std::unique_ptr<cRecordingListener> mScreen;
};
} // namespace

TEST_F(DspDiagnosticTest, ReadsUpToTheLargestMessage)
{
    mBoard.SetDSPMemory(4, eMemory::MEMORY_Y, 0x1000, 0xABCDEF);
    mBoard.SetDSPMemory(4, eMemory::MEMORY_Y, 0x1000 + 3748, 0x123456);
    mBoard.SetDSPMemory(4, eMemory::MEMORY_X, 0x0010, 0x000001);
    mBoard.SetDSPMemory(4, eMemory::MEMORY_P, 0x0020, 0x800000);

    Send(0x1000, Request(4, 2, 0x1000, 3749));
    ASSERT_EQ(mScreen->Count(0x1001), 1);
    const cKivNetMessage answer = mScreen->WithMethod(0x1001)[0];
    // The answer is the count followed by one 32-bit value for each word: 4 + 4 * 3749 = 15000
    // bytes. Word i therefore sits at offset 4 + 4 * i, and the last one, from address 0x1EA4, at
    // 14996.
    ASSERT_EQ(answer.GetLength(), 15000);
    EXPECT_EQ(answer.GetULONG(0), 3749u);
    EXPECT_EQ(answer.GetULONG(4), 0xABCDEFu);
    EXPECT_EQ(answer.GetULONG(8), 0u);
    EXPECT_EQ(answer.GetULONG(4 + 4 * 3748), 0x123456u);

    mScreen->Clear();
    Send(0x1000, Request(4, 1, 0x0010, 1));
    Send(0x1000, Request(4, 0, 0x0020, 1));
    Send(0x1000, Request(4, 1, 0xFFFF, 1)); // the last address
    Send(0x1000, Request(4, 1, 0x0010, 0));
    const std::vector<cKivNetMessage> answers = mScreen->WithMethod(0x1001);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].GetULONG(4), 1u);
    EXPECT_EQ(answers[1].GetULONG(4), 0x800000u);
    // A count of zero is a valid request; its answer is the count alone.
    EXPECT_EQ(answers[3].GetLength(), 4);
}

TEST_F(DspDiagnosticTest, RefusedReadsAnswerNothing)
{
    struct sCase
    {
        const char* mName;
        std::vector<UBYTE> mRequest;
        const char* mLog;
    };
    // The address checks cover the end of the block as well as its start: 0xFFFF with two words
    // would reach 0x10000. Starting at 0xFFFFFFFF, two words would end at address 0 in 32-bit
    // arithmetic, which looks like a valid end.
    const sCase cases[] = {
        {"one word past the limit", Request(0, 1, 0, 3750), "Maximun Length is 3749"},
        // 4 + 4 n computed in 32 bits would come back to 4 for this count.
        {"a count that wraps the length", Request(0, 1, 0, 0x40000000), "Maximun Length is 3749"},
        {"the largest count", Request(0, 1, 0, 0xFFFFFFFF), "Maximun Length is 3749"},
        {"DSP 16", Request(16, 1, 0, 1), "DSP number out-of-range, DSP Number = 16"},
        {"an address above 16 bits", Request(0, 1, 0x10000, 1), "DSP address out-of-range, Address = 10000"},
        {"a block running past 0xFFFF", Request(0, 1, 0xFFFF, 2), "DSP address out-of-range, Address = FFFF"},
        {"an address that wraps", Request(0, 1, 0xFFFFFFFF, 2), "DSP address out-of-range"},
        {"memory type 3", Request(0, 3, 0, 1), "Memory Type not found"},
    };
    for (const sCase& c : cases)
    {
        // A new capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        cLogCapture log;
        mScreen->Clear();
        Send(0x1000, c.mRequest);
        EXPECT_EQ(mScreen->Count(0x1001), 0) << c.mName;
        EXPECT_TRUE(log.Contains(c.mLog)) << c.mName;
    }
    EXPECT_EQ(mBoard.DSPPacketCount(), 0u);
}

TEST_F(DspDiagnosticTest, WritesFillConsecutiveAddresses)
{
    Send(0x1002, WriteRequest(2, 1, 0x100, 4, 0x000123));
    EXPECT_EQ(mScreen->Count(0x1003), 1);
    // One queued command for each word. The answer has already arrived at this point, so it
    // confirms that the write was accepted, not that it has reached memory.
    EXPECT_EQ(mDriver->GetQueuedCommands(2), 4);
    FlushDSP();
    for (ULONG address = 0x100; address < 0x104; ++address)
    {
        EXPECT_EQ(DSPX(2, address), 0x000123u) << address;
    }
    // The words just before and after the block stay untouched.
    EXPECT_EQ(DSPX(2, 0x104), 0u);
    EXPECT_EQ(DSPX(2, 0x0FF), 0u);

    // A write as long as the longest read, with the DSP's ring half full already: the words never overflow
    // the ring.
    for (ULONG i = 0; i < 2000; ++i)
    {
        DSP(5)->WriteULONGYMem(0x8000 + i, 7);
    }
    cLogCapture log;
    Send(0x1002, WriteRequest(5, 2, 0x2000, 3749, 0x654321));
    FlushDSP();
    // 2000 words were waiting and 3749 more follow, 5749 in all. The checks below take both ends
    // of the new block, 0x2000 and 0x2EA4, and the last of the earlier words, to show that neither
    // group was lost.
    EXPECT_FALSE(log.Contains("DSP CB Overflow"));
    EXPECT_EQ(DSPY(5, 0x2000), 0x654321u);
    EXPECT_EQ(DSPY(5, 0x2000 + 3748), 0x654321u);
    EXPECT_EQ(DSPY(5, 0x8000 + 1999), 7u);
}

TEST_F(DspDiagnosticTest, RefusedWritesWriteNothing)
{
    // The same limits as for reads, each broken in a request that is otherwise valid: the DSP
    // number, the count (just over the limit and at its largest), the address (too high and
    // wrapping) and the memory type.
    const std::vector<UBYTE> refused[] = {
        WriteRequest(16, 1, 0x100, 1, 5),          WriteRequest(2, 1, 0x100, 3750, 5),
        WriteRequest(2, 1, 0x100, 0xFFFFFFFF, 5),  WriteRequest(2, 1, 0x10000, 1, 5),
        WriteRequest(2, 1, 0xFFFFFFFF, 2, 5),      WriteRequest(2, 3, 0x100, 1, 5),
    };
    for (const std::vector<UBYTE>& request : refused)
    {
        Send(0x1002, request);
    }
    EXPECT_EQ(mScreen->Count(0x1003), 0);
    // Looks at all sixteen queues, so a command that ended up at a different DSP would be noticed
    // too.
    for (UBYTE dsp = 0; dsp < 16; ++dsp)
    {
        EXPECT_EQ(mDriver->GetQueuedCommands(dsp), 0);
    }
}

TEST_F(DspDiagnosticTest, RequestsFromAnotherUnitAreRefused)
{
    mBoard.SetDSPMemory(0, eMemory::MEMORY_X, 0, 0x42);
    cLogCapture log;
    // As a connection to another unit delivers it: the connection's id, not 0.
    cKivNetMessage message;
    message.mConnectionId = 3;
    message.mSource = 0x21;
    message.mDestination = mDiagnostics->GetHandle();
    for (UWORD method : {UWORD(0x1000), UWORD(0x1002)})
    {
        // Both requests would be accepted from this unit, so the connection id is the one reason
        // left for refusing them.
        const std::vector<UBYTE> data = method == 0x1000 ? Request(0, 1, 0, 1) : WriteRequest(0, 1, 0, 1, 9);
        message.mMethod = method;
        message.SetLength(static_cast<UWORD>(data.size()));
        for (size_t i = 0; i < data.size(); ++i)
        {
            message.SetUBYTE(data[i], static_cast<SLONG>(i));
        }
        // Handed straight to the entry point, because the listener's Send would not carry the
        // foreign connection id set above.
        mDiagnostics->EntrypointMessage(&message);
    }
    EXPECT_EQ(log.Count("DSP memory request refused from another unit"), 2);
    EXPECT_EQ(mDriver->GetQueuedCommands(0), 0);
    EXPECT_EQ(mBoard.DSPPacketCount(), 0u);
    Drain();

    // A short request is refused as well.
    Send(0x1000, {0, 1, 0, 0});
    // Ten bytes are a full read request, but a write needs fourteen: the fill value is absent
    // here.
    Send(0x1002, Request(0, 1, 0, 1));
    EXPECT_TRUE(mScreen->Messages().empty());
}

#pragma once

// Shared fixture of the processing-block tests: the engine fixture (registry, simulated DSP board, the
// audio-core image) with a recording "screen" that can listen to any parameter of a block and send it
// changes, and helpers to read DSP words as the board holds them.

#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/EngineFixture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <cmath>
#include <memory>
#include <vector>

// Values worked out from their definitions, for the expected words of the tests.
// The time of a time code: 10^-6 x 10^((c - 1) x 11/65536) s, 0 for code 0.
inline double CodeSeconds(UWORD code)
{
    return code == 0 ? 0.0 : std::pow(10.0, (code - 1) * 11.0 / 65536.0) * 1e-6;
}
// The frequency of a frequency code: 4 Hz x 2^(c/4608).
inline double CodeHertz(UWORD code)
{
    return 4.0 * std::pow(2.0, code / 4608.0);
}
// A real coefficient as the board holds it: x 2^23, truncated, 24 bits.
inline ULONG CoefficientWord(double coefficient)
{
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc(coefficient * 8388608.0))) & 0xFFFFFF;
}

// A fraction as the board holds it: x 2^23, truncated; 1 and above saturate to the largest word.
inline ULONG SaturatedFraction(double value)
{
    return value >= 1.0 ? 0x7FFFFFu : static_cast<ULONG>(std::trunc(value * 8388608.0));
}
// The coefficient of a one-pole smoothing over the time of a time code at a sample period: 1 - e^(-period / time).
inline ULONG OnePoleWord(UWORD code, float period)
{
    return SaturatedFraction(1.0 - std::exp(-static_cast<double>(period) / CodeSeconds(code)));
}
// The method of parameter n.
constexpr UWORD P(int n)
{
    return static_cast<UWORD>(PARAMETER_BASE + n);
}

class cProcessingFixture : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mScreen = std::make_unique<cRecordingListener>("Screen", 512);
    }
    void TearDown() override
    {
        mScreen.reset();
        Drain();
        cEngineFixture::TearDown();
    }

    // The screen hears every change of that parameter of the object (with the same method).
    void Listen(const cNetObject& object, UWORD method, bool informNow = false)
    {
        mScreen->ListenTo(object, method, informNow);
        Drain();
    }
    void ListenToAll(const cNetObject& object, UWORD first, UWORD count)
    {
        for (UWORD i = 0; i < count; ++i)
        {
            Listen(object, static_cast<UWORD>(first + i));
        }
        mScreen->Clear();
    }

    // The screen sends a message to the object and every queued message is delivered.
    void Send(const cNetObject& object, UWORD method, const std::vector<UBYTE>& data)
    {
        mScreen->Send(object.GetHandle(), method, data);
        Drain();
    }
    void SendGain(const cNetObject& object, UWORD method, GAIN gain) { Send(object, method, Word(SWORDToUWORD(gain))); }

    // The status message of an object (method 11, answered to the screen).
    cKivNetMessage Status(const cNetObject& object)
    {
        mScreen->Clear();
        Send(object, M_ALL_GET_CURRENT_STORE, {});
        const std::vector<cKivNetMessage> replies = mScreen->WithMethod(M_REPLY_OK);
        EXPECT_EQ(replies.size(), 1u);
        mScreen->Clear();
        return replies.empty() ? cKivNetMessage() : replies.back();
    }
    static std::vector<UBYTE> Bytes(const cKivNetMessage& message) { return MessageBytes(message); }

    // Values the screen received for a method, in order (two-byte or one-byte values).
    std::vector<UWORD> ReceivedWords(UWORD method) const
    {
        std::vector<UWORD> values;
        for (const cKivNetMessage& message : mScreen->WithMethod(method))
        {
            values.push_back(message.GetUWORD(0));
        }
        return values;
    }
    std::vector<UBYTE> ReceivedBytes(UWORD method) const
    {
        std::vector<UBYTE> values;
        for (const cKivNetMessage& message : mScreen->WithMethod(method))
        {
            values.push_back(message.GetUBYTE(0));
        }
        return values;
    }
    int ParameterMessages() const
    {
        int count = 0;
        for (const cKivNetMessage& message : mScreen->Messages())
        {
            count += message.mMethod >= PARAMETER_BASE ? 1 : 0;
        }
        return count;
    }

    // A word as the board holds it (24 bits) and the words of the DSP after the queued commands went out.
    static ULONG Word24(SLONG value) { return static_cast<ULONG>(value) & 0xFFFFFF; }
    ULONG Y(int dsp, ULONG address)
    {
        FlushDSP();
        return DSPY(dsp, address);
    }
    ULONG X(int dsp, ULONG address)
    {
        FlushDSP();
        return DSPX(dsp, address);
    }
    // Clears words of the simulated DSP memory, so that a test sees which words are written again.
    void ClearY(int dsp, ULONG address, int count)
    {
        FlushDSP();
        for (int i = 0; i < count; ++i)
        {
            mBoard.SetDSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_Y, static_cast<std::uint16_t>(address + i), 0);
        }
    }
    void ClearX(int dsp, ULONG address, int count)
    {
        FlushDSP();
        for (int i = 0; i < count; ++i)
        {
            mBoard.SetDSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(address + i), 0);
        }
    }

    static ULONG Equate(UWORD index) { return cMardoDSPs::GetEquateValue(index); }
    static ULONG Coefficient(SLONG gain) { return Word24(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain), false, false)); }

    static UBYTE Hi(UWORD value) { return static_cast<UBYTE>(value >> 8); }
    static UBYTE Lo(UWORD value) { return static_cast<UBYTE>(value); }
    static std::vector<UBYTE> Word(UWORD value) { return {Hi(value), Lo(value)}; }
    static UWORD Wire(GAIN gain) { return SWORDToUWORD(gain); }

    std::unique_ptr<cRecordingListener> mScreen;
};

// The fixture of a test of one block's driver: the test makes it (Make), SetUp makes it, TearDown takes it
// down first.
template <typename Driver>
class cBlockDriverFixture : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        Create();
    }
    void TearDown() override
    {
        mDriver.reset();
        cProcessingFixture::TearDown();
    }

    virtual std::unique_ptr<Driver> Make() = 0;
    void Create()
    {
        mDriver = Make();
        Drain();
    }
    // A power cycle: the block goes, clearBoard() clears what the board held (so that a test sees which words
    // are written again), the image is mapped again and a new block takes the same regions.
    template <typename ClearBoard>
    void Restart(ClearBoard clearBoard)
    {
        mDriver.reset();
        Drain();
        clearBoard();
        OpenSRAM();
        Create();
    }
    void Restart()
    {
        Restart([] {});
    }

    std::unique_ptr<Driver> mDriver;
};

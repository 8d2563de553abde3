/*
 * Answers requests to read or write blocks of DSP memory. A request passes the sender and length
 * checks, is parsed into a record, and has its count, DSP number, address range and memory type
 * checked before any word is touched. A read gathers its words into one answer; a write puts the
 * same value at each address and sends an empty acknowledgement. A request that fails the record's
 * checks is logged and dropped without an answer.
 */
#include "Common/Audio/IO/DspDiagnosticManager.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstdint>

namespace
{
// DSP number 1, memory type 1, first address 4 and count 4 bytes.
constexpr UWORD kRequestLength = 10;
// The read's 10 bytes and a 4-byte value.
constexpr UWORD kWriteLength = 14;
constexpr UWORD kThisUnit = 0;
} // namespace

cDspDiagnosticManager::cDspDiagnosticManager(cUSBManager* manager)
    : cNetObject(ObjectName(OBJECT_DSP_DIAGNOSTIC_MANAGER), 0, false, false)
    , mUSBManager(manager)
{
}

cDspDiagnosticManager::~cDspDiagnosticManager()
{
    Unregister();
}

void cDspDiagnosticManager::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_READ:
        // The sender is checked first, so the length of another unit's request is not even looked
        // at.
        if (FromThisUnit(message) && RequireLength(message, kRequestLength))
        {
            Read(message);
        }
        break;
    case M_WRITE:
        if (FromThisUnit(message) && RequireLength(message, kWriteLength))
        {
            Write(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

bool cDspDiagnosticManager::FromThisUnit(const cKivNetMessage* message) const
{
    if (message->mConnectionId == kThisUnit)
    {
        return true;
    }
    LOG_ERROR("DSP memory request refused from another unit, Method: 0x%X ConnId: %X Source: %X", message->mMethod,
              message->mConnectionId, message->mSource);
    return false;
}

cDspDiagnosticManager::sRequest cDspDiagnosticManager::ParseRequest(const cKivNetMessage* message)
{
    sRequest request;
    request.mDSPNumber = message->GetUBYTE(0);
    request.mMemoryType = message->GetUBYTE(1);
    request.mFirstAddress = message->GetULONG(2);
    request.mCount = message->GetULONG(6);
    return request;
}

bool cDspDiagnosticManager::KnownMemoryType(UBYTE memoryType)
{
    if (memoryType == MEMORY_P || memoryType == MEMORY_X || memoryType == MEMORY_Y)
    {
        return true;
    }
    LOG_ERROR("Memory Type not found");
    return false;
}

cDSPM5637x* cDspDiagnosticManager::CheckRequest(const sRequest& request)
{
    // The count is compared as it came: 4 + 4 n would wrap for a count near 2^30.
    if (request.mCount > kMaximumWords)
    {
        LOG_ERROR("Maximun Length is %i", static_cast<int>(kMaximumWords));
        return nullptr;
    }
    if (request.mDSPNumber >= cDSPM5637x::kDSPCount)
    {
        LOG_ERROR("DSP number out-of-range, DSP Number = %d", request.mDSPNumber);
        return nullptr;
    }
    // One past the last address, summed in 64 bits so that a high address plus a count cannot
    // wrap. Address 0xFFFE with count 2 gives 0x10000 and passes, as the last word lies at 0xFFFF;
    // count 3 is refused.
    const std::uint64_t last = static_cast<std::uint64_t>(request.mFirstAddress) + request.mCount;
    // A count of 0 skips the second test, since 0 - 1 would wrap for address 0, but its address
    // must still be in range.
    if (request.mFirstAddress > kHighestAddress || (request.mCount > 0 && last - 1 > kHighestAddress))
    {
        LOG_ERROR("DSP address out-of-range, Address = %X, Count = %u", request.mFirstAddress,
                  static_cast<unsigned>(request.mCount));
        return nullptr;
    }
    mDSP = cDSPM5637x::GetDSP(request.mDSPNumber);
    if (!mDSP)
    {
        LOG_ERROR("DSP %d not loaded", request.mDSPNumber);
    }
    return mDSP;
}

void cDspDiagnosticManager::Read(const cKivNetMessage* message)
{
    const sRequest request = ParseRequest(message);
    cDSPM5637x* dsp = CheckRequest(request);
    // Only the three known types get past here, which lets the default case below stand for Y
    // memory.
    if (!dsp || !KnownMemoryType(request.mMemoryType))
    {
        return;
    }
    // The count is at most 3749, so the length is at most 4 + 4 * 3749 = 15000 and fits the word.
    const UWORD length = static_cast<UWORD>(4 + 4 * request.mCount);
    mControlMessage.SetLength(length);
    mControlMessage.SetULONG(request.mCount, 0);
    for (ULONG i = 0; i < request.mCount; ++i)
    {
        const ULONG address = request.mFirstAddress + i;
        ULONG word = 0;
        switch (request.mMemoryType)
        {
        case MEMORY_P:
            word = dsp->ReadULONGPMem(address);
            break;
        case MEMORY_X:
            word = dsp->ReadULONGXMem(address);
            break;
        default:
            word = dsp->ReadULONGYMem(address);
            break;
        }
        // The count fills the first four bytes, so word 0 goes to offset 4 and word 2 to offset
        // 12. A count of 0 answers with the count alone.
        mControlMessage.SetULONG(word, static_cast<SLONG>(4 + 4 * i));
    }
    SendControlMessage(message->mConnectionId, message->mSource, M_READ_ANSWER, length);
}

void cDspDiagnosticManager::Write(const cKivNetMessage* message)
{
    const sRequest request = ParseRequest(message);
    // The value follows the 10 bytes of request fields; the length check before the call makes
    // sure it is there.
    const ULONG value = message->GetULONG(10);
    cDSPM5637x* dsp = CheckRequest(request);
    if (!dsp)
    {
        return;
    }
    LOG_ERROR("DSP No %x MemType %x mDSP %x", request.mDSPNumber, request.mMemoryType,
              static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(dsp)));
    if (!KnownMemoryType(request.mMemoryType))
    {
        return;
    }
    for (ULONG i = 0; i < request.mCount; ++i)
    {
        const ULONG address = request.mFirstAddress + i;
        switch (request.mMemoryType)
        {
        case MEMORY_P:
            dsp->WriteULONGPMem(address, value);
            break;
        case MEMORY_X:
            dsp->WriteULONGXMem(address, value);
            break;
        default:
            dsp->WriteULONGYMem(address, value);
            break;
        }
        // Counts words already written, so the first run comes after word 1024. A write of 2500
        // words runs the table after 1024 and 2048; the last 452 wait for the board's next run.
        if (mUSBManager && (i + 1) % kWordsBetweenRuns == 0)
        {
            mUSBManager->USBStart();
        }
    }
    // Says that the words were handed to the DSP object; the last of them may still be waiting for
    // a run of the table.
    SendControlMessage(message->mConnectionId, message->mSource, M_WRITE_ACKNOWLEDGE, 0);
}

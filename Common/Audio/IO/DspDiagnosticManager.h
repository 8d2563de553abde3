#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"

class cDSPM5637x;
class cUSBManager;

// "DSP Diagnostic Manager": reads and writes blocks of DSP memory words on any of the 16 DSPs for the
// diagnostics screen. Memory types: 0 P, 1 X, 2 Y.
//
// Read (0x1000), big-endian: DSP number (byte), memory type (byte), first address (32 bits), word count n
// (32 bits). Answer 0x1001 to the asker: n (32 bits), then the n words (32 bits each). At most 3749 words,
// so that the answer fits the largest message (15000 bytes).
// Write (0x1002): the read's fields, then the value (32 bits), written to the n addresses from the first.
// Acknowledged with 0x1003 (no data) to the asker.
//
// Requests reach raw DSP memory, so only this unit may make them: a request that came over a connection
// from another unit is refused with a log line. Counts and addresses are checked before anything is read or
// written: every word must lie at or below address 0xFFFF, and a write is held to the read's word limit.
// Each word read runs the DSP board's table until the word is back; long writes run it every 1024 words so
// that the DSP's command ring never overflows.
class cDspDiagnosticManager : public cNetObject, public sDspDiagnosticParameters
{
public:
    enum eMemoryType
    {
        MEMORY_P = 0,
        MEMORY_X = 1,
        MEMORY_Y = 2,
    };

    static constexpr ULONG kLargestMessage = 15000;
    static constexpr ULONG kMaximumWords = (kLargestMessage - 4) / 4; // 3749
    static constexpr ULONG kHighestAddress = 0xFFFF;
    static constexpr ULONG kWordsBetweenRuns = 1024;

    // The manager runs the DSP board's table during long writes; without one the words wait for its next
    // run.
    explicit cDspDiagnosticManager(cUSBManager* manager);
    ~cDspDiagnosticManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    struct sRequest
    {
        UBYTE mDSPNumber;
        UBYTE mMemoryType;
        ULONG mFirstAddress;
        ULONG mCount;
    };

    bool FromThisUnit(const cKivNetMessage* message) const;
    // The DSP of the request when the count and addresses are acceptable; null (logged) otherwise.
    cDSPM5637x* CheckRequest(const sRequest& request);
    void Read(const cKivNetMessage* message);
    void Write(const cKivNetMessage* message);
    static sRequest ParseRequest(const cKivNetMessage* message);
    static bool KnownMemoryType(UBYTE memoryType);

    cUSBManager* mUSBManager;
    cDSPM5637x* mDSP = nullptr;
};

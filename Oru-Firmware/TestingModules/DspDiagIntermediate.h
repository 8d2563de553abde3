#pragma once

#include "KivNet/Core/SeekObject.h"

#include <QObject>
#include <QString>

#include <atomic>

// The DSP memory dialog's messenger to the engine's "DSP Diagnostic Manager": it finds the manager once, sends
// it read requests (0x1000) and write requests (0x1002), and turns each read reply (0x1001) into a dump of
// address, word and fractional value that RetrievedData carries to the dialog. The requests are sent from the
// GUI thread; the replies arrive on the dispatch thread, and the signal reaches the dialog queued.
class cDspDiagIntermediate : public QObject, public cSeekObject
{
    Q_OBJECT

public:
    static constexpr const char* kManagerName = "DSP Diagnostic Manager";
    static constexpr UWORD kReadRequest = 0x1000;
    static constexpr UWORD kReadReply = 0x1001;
    static constexpr UWORD kWriteRequest = 0x1002;
    static constexpr UWORD kWriteAcknowledge = 0x1003;

    // Registers under the name and starts the search for the unit prefix followed by the manager's name.
    cDspDiagIntermediate(const char* name, const char* unitPrefix);
    ~cDspDiagIntermediate() override;

    // Stores the request (its start address numbers the next dump) and sends it once the manager is found.
    void RequestRead(UBYTE dsp, UBYTE memory, ULONG startAddress, ULONG count);
    // Sends the write once the manager is found; the stored read request stays.
    void RequestWrite(UBYTE dsp, UBYTE memory, ULONG startAddress, ULONG count, ULONG value);

    void EntrypointMessage(cKivNetMessage* message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    bool IsManagerFound() const { return mFound.load(); }

    // The dump of a read reply: a header line, then one line per word the message holds (at most the count it
    // names), numbered from the start address.
    static QString FormatDump(const cKivNetMessage& reply, ULONG startAddress);

signals:
    void RetrievedData(QString Text);

private:
    // The request's first ten bytes, in the object's own message.
    void FillRequest(UWORD length, UBYTE dsp, UBYTE memory, ULONG startAddress, ULONG count);
    void Send(UWORD method, UWORD length);

    std::atomic<ULONG> mStartAddress{0};
    UBYTE mDSP = 0;
    UBYTE mMemory = 0;
    ULONG mCount = 0;
    UWORD mManagerConnection = 0xFFFF;
    UWORD mManagerHandle = 0xFFFF;
    std::atomic<bool> mFound{false};
};

/*
 * Carries requests out and replies back through one registered object. A request is packed into
 * the object's own message and sent to the connection and handle that the search delivered; before
 * that, nothing is sent. Replies come in through EntrypointMessage, where a read reply becomes
 * text and leaves as a signal.
 */
#include "Oru-Firmware/TestingModules/DspDiagIntermediate.h"

#include "KivNet/Core/RegistryRouter.h"

#include <string>

namespace
{
// Both requests share ten bytes: DSP at 0, memory space at 1, start address at 2 and count at 6. A
// write adds its value at 10, which makes 14.
constexpr UWORD kReadLength = 10;
constexpr UWORD kWriteLength = 14;
constexpr ULONG kSignBit = 0x800000;
constexpr ULONG kSignExtension = 0xFF000000;
constexpr double kFractionScale = 1.0 / 8388608.0; // 2^-23
} // namespace

cDspDiagIntermediate::cDspDiagIntermediate(const char* name, const char* unitPrefix)
    : QObject(nullptr)
    , cSeekObject(name, 0, false, 0)
{
    const std::string path = std::string(unitPrefix ? unitPrefix : "") + kManagerName;
    Seek(path.substr(0, kPathSize - 1).c_str());
}

cDspDiagIntermediate::~cDspDiagIntermediate()
{
    Unregister();
}

void cDspDiagIntermediate::RequestRead(UBYTE dsp, UBYTE memory, ULONG startAddress, ULONG count)
{
    cRegistryLocker lock;
    mDSP = dsp;
    mMemory = memory;
    // Stored before the send, because the dump takes only the count and the words from the reply
    // and needs this address to number them.
    mStartAddress.store(startAddress);
    mCount = count;
    if (mFound.load())
    {
        FillRequest(kReadLength, dsp, memory, startAddress, count);
        Send(kReadRequest, kReadLength);
    }
}

void cDspDiagIntermediate::RequestWrite(UBYTE dsp, UBYTE memory, ULONG startAddress, ULONG count, ULONG value)
{
    cRegistryLocker lock;
    if (mFound.load())
    {
        FillRequest(kWriteLength, dsp, memory, startAddress, count);
        mControlMessage.SetULONG(value, 10);
        Send(kWriteRequest, kWriteLength);
    }
}

void cDspDiagIntermediate::FillRequest(UWORD length, UBYTE dsp, UBYTE memory, ULONG startAddress, ULONG count)
{
    mControlMessage.SetLength(length);
    mControlMessage.SetUBYTE(dsp, 0);
    mControlMessage.SetUBYTE(memory, 1);
    mControlMessage.SetULONG(startAddress, 2);
    mControlMessage.SetULONG(count, 6);
}

void cDspDiagIntermediate::Send(UWORD method, UWORD length)
{
    SendControlMessage(mManagerConnection, mManagerHandle, method, length);
}

void cDspDiagIntermediate::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kReadReply:
        emit RetrievedData(FormatDump(*message, mStartAddress.load()));
        break;
    case kWriteAcknowledge:
        break;
    default:
        cSeekObject::EntrypointMessage(message);
        break;
    }
}

void cDspDiagIntermediate::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    if (handle == INVALID_HANDLE)
    {
        return;
    }
    mManagerConnection = connectionId;
    mManagerHandle = handle;
    // Set last, so that whoever sees it true also finds the connection and handle filled in.
    mFound.store(true);
}

QString cDspDiagIntermediate::FormatDump(const cKivNetMessage& reply, ULONG startAddress)
{
    QString text = QStringLiteral("Address\tData\tFloat Data\r\n");
    // The count in the reply is not relied on alone: a message of 12 bytes holds (12 - 4) / 4 = 2
    // words, so a count of 5 is cut to 2.
    const ULONG held = reply.GetLength() >= 4 ? static_cast<ULONG>(reply.GetLength() - 4) / 4 : 0;
    ULONG count = reply.GetULONG(0);
    if (count > held)
    {
        count = held;
    }
    for (ULONG i = 0; i < count; ++i)
    {
        ULONG word = reply.GetULONG(static_cast<SLONG>(4 + 4 * i));
        // Extends the 24-bit sign to 32 bits: 0x800000 becomes 0xFF800000, which scales to -1,
        // while 0x400000 stays positive and gives 0.5. The data column shows the extended word.
        if (word & kSignBit)
        {
            word |= kSignExtension;
        }
        const double fraction = static_cast<double>(static_cast<SLONG>(word)) * kFractionScale;
        text += QStringLiteral("0x") + QString::number(startAddress + i, 16).toUpper() + QStringLiteral("\t0x") +
                QString::number(word, 16).toUpper() + QLatin1Char('\t') + QString::number(fraction, 'g', 6) +
                QStringLiteral("\r\n");
    }
    return text;
}

/*
 * Reads and writes status records field by field, moving a position through a buffer that the
 * caller keeps alive. Every access goes through Claim, which checks the bounds and advances, so
 * the field methods only convert bytes. Failure is sticky in both classes: once a claim is
 * refused, Ok stays false.
 */
#include "Common/Audio/Engine/StatusRecord.h"

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstring>

// A message without data becomes an empty reader, whose first field read fails instead of using a
// null pointer.
cStatusReader::cStatusReader(const cKivNetMessage& message)
    : cStatusReader(message.GetDataPointer(0), message.GetDataPointer(0) ? message.GetLength() : 0)
{
}

cStatusReader::cStatusReader(const UBYTE* data, size_t length)
    : mData(data)
    , mLength(data ? length : 0)
{
}

const UBYTE* cStatusReader::Claim(size_t count)
{
    if (!Has(count))
    {
        // Moving to the end makes every later field fail too, so no field is read from a wrong
        // offset after a short one.
        mPosition = mLength;
        mOk = false;
        return nullptr;
    }
    const UBYTE* field = mData + mPosition;
    mPosition += count;
    return field;
}

UBYTE cStatusReader::Byte()
{
    const UBYTE* field = Claim(1);
    return field ? field[0] : 0;
}

UWORD cStatusReader::Word()
{
    const UBYTE* field = Claim(2);
    // The bytes 0x12 0x34 give 0x1234 on any machine.
    return field ? static_cast<UWORD>(field[0] << 8 | field[1]) : 0;
}

ULONG cStatusReader::Long()
{
    const UBYTE* field = Claim(4);
    if (!field)
    {
        return 0;
    }
    // Widened before shifting, as a byte of 0x80 or more moved up 24 bits would reach the sign of
    // an int.
    return static_cast<ULONG>(field[0]) << 24 | static_cast<ULONG>(field[1]) << 16 |
           static_cast<ULONG>(field[2]) << 8 | static_cast<ULONG>(field[3]);
}

void cStatusReader::Bytes(UBYTE* out, size_t count)
{
    // Nothing to copy (the destination of an empty field may be no buffer at all).
    if (count == 0)
    {
        return;
    }
    const UBYTE* field = Claim(count);
    if (field)
    {
        memcpy(out, field, count);
    }
    else
    {
        memset(out, 0, count);
    }
}

void cStatusReader::Skip(size_t count)
{
    Claim(count);
}

cStatusReader cStatusReader::Take(size_t count)
{
    // Measured before Claim moves the position. Asking for 10 bytes with 4 left gives a block of
    // 4.
    const size_t available = Has(count) ? count : Remaining();
    cStatusReader block(mData ? mData + mPosition : nullptr, available);
    Claim(count);
    return block;
}

cStatusWriter::cStatusWriter(cKivNetMessage& message, UWORD length)
    : mData(nullptr)
    , mLength(0)
{
    message.SetLength(length);
    mData = message.GetDataPointer(0);
    mLength = mData ? length : 0;
}

cStatusWriter::cStatusWriter(UBYTE* data, size_t length)
    : mData(data)
    , mLength(data ? length : 0)
{
}

UBYTE* cStatusWriter::Claim(size_t count)
{
    // The position never exceeds the length, so the subtraction cannot wrap, whereas adding a huge
    // count to the position could.
    if (count > mLength - mPosition)
    {
        // The position stays put, unlike in the reader, so a smaller field may still be written
        // afterwards; Complete reports the failure all the same.
        mOk = false;
        return nullptr;
    }
    UBYTE* field = mData + mPosition;
    mPosition += count;
    return field;
}

void cStatusWriter::Byte(UBYTE value)
{
    if (UBYTE* field = Claim(1))
    {
        field[0] = value;
    }
}

void cStatusWriter::Word(UWORD value)
{
    if (UBYTE* field = Claim(2))
    {
        field[0] = static_cast<UBYTE>(value >> 8);
        field[1] = static_cast<UBYTE>(value);
    }
}

void cStatusWriter::Long(ULONG value)
{
    if (UBYTE* field = Claim(4))
    {
        field[0] = static_cast<UBYTE>(value >> 24);
        field[1] = static_cast<UBYTE>(value >> 16);
        field[2] = static_cast<UBYTE>(value >> 8);
        field[3] = static_cast<UBYTE>(value);
    }
}

void cStatusWriter::Bytes(const UBYTE* data, size_t count)
{
    if (UBYTE* field = Claim(count))
    {
        if (count > 0)
        {
            memcpy(field, data, count);
        }
    }
}

bool cStatusWriter::Complete(const char* owner) const
{
    // Both tests are needed: 5 bytes written of 6 leave mOk true, yet the record is incomplete.
    if (mOk && mPosition == mLength)
    {
        return true;
    }
    LOG_ERROR("%s - Status record written wrong: %u of %u bytes%s", owner, static_cast<unsigned>(mPosition),
              static_cast<unsigned>(mLength), mOk ? "" : ", a field past the end refused");
    return false;
}

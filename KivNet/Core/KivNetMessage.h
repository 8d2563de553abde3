#pragma once

#include "KivNet/Core/KivNetTypes.h"

// Framework methods, understood by every network object or by the registry.
enum eKivNetFrameworkMethod : UWORD
{
    M_INVALID_MESSAGE = 0,
    M_REG_TICK = 1,
    M_REPLY_OK = 2,
    M_REPLY_FAIL = 3,
    M_REG_FIND_OBJECT = 4,
    M_TEST_PRINT_REGISTRY = 5,
    M_OBJECT_ADD_TO_INFORM_LIST = 6,
    M_OBJECT_REMOVE_FROM_INFORM_LIST = 7,
    M_OBJECT_ADD_TO_DELETE_LIST = 8,
    M_OBJECT_DELETED = 9,
    M_ALL_SET_CURRENT_STORE = 10,
    M_ALL_GET_CURRENT_STORE = 11,
    M_ALL_COPY_DEFAULT_TO_CURRENT_STORE = 12,
    M_OBJECT_REMOVE_FROM_DELETE_LIST = 13,
    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED = 14,
    M_ALL_UPDATE_CURRENT_STORE = 15,
    M_REG_TOCK = 16,
    M_TEST_PRINT_MESS_POOLS = 17,
};

constexpr UWORD NON_PARAMETER_BASE = 0x0100;
constexpr UWORD PARAMETER_BASE = 0x1000;

// The message record: a data buffer whose multi-byte values are big-endian, the connection it travels
// on, the destination and source handles and the method. The record owns its buffer; the buffer only
// grows. Reads outside the valid length give 0 and writes outside the buffer are refused, so a short
// or malformed message can never make a handler read or write past its bytes.
class cKivNetMessage
{
public:
    cKivNetMessage() = default;
    cKivNetMessage(const cKivNetMessage& other);
    cKivNetMessage& operator=(const cKivNetMessage& other);
    ~cKivNetMessage();

    // Sets the number of valid bytes; a length above the capacity replaces the buffer by one of
    // exactly that size (old bytes are not kept). Returns the new length.
    UWORD SetLength(UWORD length);
    UWORD GetLength() const { return mLength; }
    UWORD GetCapacity() const { return mCapacity; }

    // True when the data holds at least the given number of bytes.
    bool HasBytes(SLONG count) const { return count >= 0 && count <= mLength; }

    void SetUBYTE(UBYTE value, SLONG offset);
    void SetUWORD(UWORD value, SLONG offset);
    void SetSWORD(SWORD value, SLONG offset) { SetUWORD(static_cast<UWORD>(value), offset); }
    void SetULONG(ULONG value, SLONG offset);
    void SetSLONG(SLONG value, SLONG offset) { SetULONG(static_cast<ULONG>(value), offset); }
    // Copies the string with its NUL to the offset (cut to fit the buffer).
    void SetString(const char* text, SLONG offset);

    UBYTE GetUBYTE(SLONG offset) const;
    UWORD GetUWORD(SLONG offset) const;
    SWORD GetSWORD(SLONG offset) const { return static_cast<SWORD>(GetUWORD(offset)); }
    ULONG GetULONG(SLONG offset) const;
    SLONG GetSLONG(SLONG offset) const { return static_cast<SLONG>(GetULONG(offset)); }

    // Address of the data at the offset, or null when the offset lies outside the buffer.
    UBYTE* GetDataPointer(SLONG offset = 0);
    const UBYTE* GetDataPointer(SLONG offset = 0) const;

    // Copies header and data of another record into this one (the buffer grows when needed).
    void CopyFrom(const cKivNetMessage& other);
    // Takes a buffer that the record does not own (a pool's storage, next to the record) in place of its own;
    // the length becomes 0. A later length above that capacity gives the record a buffer of its own again.
    void UseBuffer(UBYTE* buffer, UWORD capacity);

    UWORD mConnectionId = 0xFFFF;
    UWORD mDestination = 0xFFFF;
    UWORD mSource = 0;
    UWORD mMethod = M_INVALID_MESSAGE;

private:
    bool Writable(SLONG offset, SLONG width) const;
    bool Readable(SLONG offset, SLONG width) const;

    UWORD mLength = 0;
    UWORD mCapacity = 0;
    bool mOwnsData = true;
    UBYTE* mData = nullptr;
};

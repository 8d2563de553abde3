#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <QByteArray>

#include <initializer_list>
#include <vector>

// A message's valid bytes as a vector, a message made of given bytes, and a byte array of given byte values: for
// golden data, hand-built messages and frames. Header only.
inline std::vector<UBYTE> MessageBytes(const cKivNetMessage& message)
{
    std::vector<UBYTE> bytes(message.GetLength());
    for (UWORD i = 0; i < message.GetLength(); ++i)
    {
        bytes[i] = message.GetUBYTE(i);
    }
    return bytes;
}

// A word as a message carries it, high byte first.
inline std::vector<UBYTE> WordBytes(UWORD value)
{
    return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)};
}

inline cKivNetMessage MessageOf(const std::vector<UBYTE>& bytes)
{
    cKivNetMessage message;
    message.SetLength(static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        message.SetUBYTE(bytes[i], static_cast<SLONG>(i));
    }
    return message;
}

inline QByteArray ByteArrayOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
    {
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

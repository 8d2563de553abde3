#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <vector>

// A message's valid bytes as a vector, and a message made of given bytes: for golden data and hand-built
// messages. Header only.
inline std::vector<UBYTE> MessageBytes(const cKivNetMessage& message)
{
    std::vector<UBYTE> bytes(message.GetLength());
    for (UWORD i = 0; i < message.GetLength(); ++i)
    {
        bytes[i] = message.GetUBYTE(i);
    }
    return bytes;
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

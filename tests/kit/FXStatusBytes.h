#pragma once

// The status of an "FX Manager %02d" as its owner and libraries keep it: version, program, name (19 bytes), the
// values the version carries (missing ones 0), wet/dry. Header only.

#include "KivNet/Core/KivNetTypes.h"

#include <string>
#include <vector>

namespace FXStatus
{
inline std::vector<UBYTE> Bytes(UBYTE version, UWORD program, const char* name, const std::vector<UWORD>& values,
                                UWORD wetDry = 22)
{
    std::vector<UBYTE> bytes{version, static_cast<UBYTE>(program >> 8), static_cast<UBYTE>(program)};
    const std::string text(name);
    for (size_t i = 0; i < 19; ++i)
    {
        bytes.push_back(static_cast<UBYTE>(i < text.size() ? text[i] : 0));
    }
    const auto word = [&bytes](UWORD value) {
        bytes.push_back(static_cast<UBYTE>(value >> 8));
        bytes.push_back(static_cast<UBYTE>(value));
    };
    for (size_t slot = 0; slot < 24; ++slot)
    {
        word(slot < values.size() ? values[slot] : 0);
    }
    if (version >= 2)
    {
        word(wetDry);
    }
    for (size_t slot = 24; version == 3 && slot < 48; ++slot)
    {
        word(slot < values.size() ? values[slot] : 0);
    }
    return bytes;
}
} // namespace FXStatus

/*
 * Turns the bytes of a message into pattern elements, for instance 0x90 0xFF into exact 9, exact 0
 * and two wildcards.
 */
#include "Common/MIDI/MIDIMatch/MIDIMatchTypes.h"

sMIDIMatchByteListIdentifier MIDIMatchPatternOf(SLONG identifier, const std::vector<UBYTE>& message)
{
    constexpr UBYTE kFreeByte = 0xFF;
    sMIDIMatchByteListIdentifier pattern;
    pattern.mIdentifier = identifier;
    pattern.mNibbles.reserve(message.size() * 2);
    for (const UBYTE byte : message)
    {
        const bool free = byte == kFreeByte;
        // A free byte stores 0 beside its flag, so its own nibbles stay out of the pattern.
        pattern.mNibbles.push_back({static_cast<UBYTE>(free ? 0 : byte >> 4), static_cast<UBYTE>(free ? 1 : 0)});
        pattern.mNibbles.push_back({static_cast<UBYTE>(free ? 0 : byte & 0x0F), static_cast<UBYTE>(free ? 1 : 0)});
    }
    return pattern;
}

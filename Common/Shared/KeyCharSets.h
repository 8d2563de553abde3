#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The six fixed character sets of the on-screen keyboards and of every place that accepts a typed name.
enum eCharSet : UBYTE
{
    CHAR_SET_ASCII = 0,                 // all printable ASCII in a US layout
    CHAR_SET_ALPHANUMERIC_BRACKETS = 1, // letters, digits, - _ = + [ { ] }
    CHAR_SET_ALPHANUMERIC = 2,          // letters and digits
    CHAR_SET_NAME = 3,                  // names: as the ASCII set without tilde, at sign and backslash
    CHAR_SET_DECIMAL = 4,               // digits
    CHAR_SET_HEX = 5,                   // hexadecimal digits
};

// One keyboard: its rows, the keys of each row, and for each key four character positions (8-bit codes,
// 0 for none): 0 the fallback (on a two-symbol key the symbol printed above), 1 normal, 2 with caps lock, 3 with
// shift.
struct sCharSet
{
    static constexpr UBYTE kNumberOfPositions = 4;

    eCharSet mCharSet;
    UBYTE mRows;
    const UBYTE* mKeysPerRow;

    // The character of a key in one position, 0 for none; out-of-range arguments are logged and give 0.
    UBYTE GetChar(UBYTE row, UBYTE keyInRow, UBYTE position) const;
};

// Hands out the constant character sets, built before main() and never changed.
class cKeyCharSets
{
public:
    // A number above 5 is logged and gives set 2.
    static const sCharSet* GetCharSet(eCharSet charSet);
    static UBYTE GetChar(eCharSet charSet, UBYTE row, UBYTE keyInRow, UBYTE position);
};

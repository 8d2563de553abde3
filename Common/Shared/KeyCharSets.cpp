/*
 * Keeps the characters of the on-screen keyboards in constant tables and looks them up by set,
 * row, key and position. A set's descriptor holds only its number and row lengths; the characters
 * lie in a separate keyboard table reached through that number. The enumeration, the descriptors
 * and the keyboard pointers must therefore keep the same order. A lookup first picks the
 * descriptor, then checks each index against it before reading. Bad indexes are logged and give 0,
 * while a bad set number falls back to letters and digits.
 */
#include "Common/Shared/KeyCharSets.h"

#include "KivNet/Core/LogRoutines.h"

namespace
{
// These two limits size every keyboard table, so a longer row or a fifth row needs them raised
// first.
constexpr UBYTE kMaximumRows = 4;
constexpr UBYTE kMaximumKeysPerRow = 13;

struct sKey
{
    UBYTE mChar[sCharSet::kNumberOfPositions];
};

// The cast is needed because braces refuse the narrowing from a char parameter to UBYTE.
constexpr UBYTE Code(char c)
{
    return static_cast<UBYTE>(c);
}
// An empty key.
constexpr sKey E = {{0, 0, 0, 0}};
// A key with one character whatever the state (printed alone, typed with or without caps lock).
constexpr sKey C(char normal)
{
    return {{0, Code(normal), Code(normal), 0}};
}
// A key with a character typed only in the normal state.
constexpr sKey N(char normal)
{
    return {{0, Code(normal), 0, 0}};
}
// A two-symbol key: the shifted symbol printed above (positions 0 and 3), the normal one below (1 and 2).
constexpr sKey S(char normal, char shifted)
{
    // S('1', '!') gives '!', '1', '1', '!', so caps lock leaves the key at its normal symbol.
    return {{Code(shifted), Code(normal), Code(normal), Code(shifted)}};
}
// A two-symbol key with only its upper symbol, typed in every state.
constexpr sKey T(char shifted)
{
    return {{Code(shifted), 0, 0, Code(shifted)}};
}
// A letter: upper case with caps lock and with shift.
constexpr sKey L(char letter)
{
    // Works only for 'a' to 'z'. L('q') gives 0, 'q', 'Q', 'Q'.
    const char upper = static_cast<char>(letter - 'a' + 'A');
    return {{0, Code(letter), Code(upper), Code(upper)}};
}
// An upper-case letter in every position (the hexadecimal keyboard).
constexpr sKey U(char letter)
{
    // The letter is stored as given, with no change of case, so the table has to pass it in upper
    // case.
    return {{0, Code(letter), Code(letter), Code(letter)}};
}

// Keys and rows that a table leaves out are filled with zeros and read as having no character.
typedef sKey tKeyboard[kMaximumRows][kMaximumKeysPerRow];

// One keyboard row per line; short rows end early.
// clang-format off
const tKeyboard kFullAsciiKeys = {
    {S('`', '~'), S('1', '!'), S('2', '@'), S('3', '#'), S('4', '$'), S('5', '%'), S('6', '^'), S('7', '&'), S('8', '*'), S('9', '('), S('0', ')'), S('-', '_'), S('=', '+')},
    {L('q'), L('w'), L('e'), L('r'), L('t'), L('y'), L('u'), L('i'), L('o'), L('p'), S('[', '{'), S(']', '}'), S('/', '?')},
    {L('a'), L('s'), L('d'), L('f'), L('g'), L('h'), L('j'), L('k'), L('l'), S(';', ':'), S('\'', '"')},
    {L('z'), L('x'), L('c'), L('v'), L('b'), L('n'), L('m'), S(',', '<'), S('.', '>'), S('\\', '|')},
};

// Used for CHAR_SET_ALPHANUMERIC_BRACKETS. The leading empty key keeps '1' at index 1, the same
// column as on the full keyboard.
const tKeyboard kNameKeys = {
    {E, C('1'), C('2'), C('3'), C('4'), C('5'), C('6'), C('7'), C('8'), C('9'), C('0'), S('-', '_'), S('=', '+')},
    {L('q'), L('w'), L('e'), L('r'), L('t'), L('y'), L('u'), L('i'), L('o'), L('p'), S('[', '{'), S(']', '}'), E},
    {L('a'), L('s'), L('d'), L('f'), L('g'), L('h'), L('j'), L('k'), L('l'), E, E},
    {L('z'), L('x'), L('c'), L('v'), L('b'), L('n'), L('m'), E, E, E},
};

const tKeyboard kLettersAndDigitsKeys = {
    {E, C('1'), C('2'), C('3'), C('4'), C('5'), C('6'), C('7'), C('8'), C('9'), C('0'), E, E},
    {L('q'), L('w'), L('e'), L('r'), L('t'), L('y'), L('u'), L('i'), L('o'), L('p'), E, E, E},
    {L('a'), L('s'), L('d'), L('f'), L('g'), L('h'), L('j'), L('k'), L('l'), E, E},
    {L('z'), L('x'), L('c'), L('v'), L('b'), L('n'), L('m'), E, E, E},
};

// Used for CHAR_SET_NAME. The last key of row 3 has only '|': positions 0 and 3 give it, positions
// 1 and 2 give 0.
const tKeyboard kRestrictedAsciiKeys = {
    {N('`'), S('1', '!'), C('2'), S('3', '#'), S('4', '$'), S('5', '%'), S('6', '^'), S('7', '&'), S('8', '*'), S('9', '('), S('0', ')'), S('-', '_'), S('=', '+')},
    {L('q'), L('w'), L('e'), L('r'), L('t'), L('y'), L('u'), L('i'), L('o'), L('p'), S('[', '{'), S(']', '}'), S('/', '?')},
    {L('a'), L('s'), L('d'), L('f'), L('g'), L('h'), L('j'), L('k'), L('l'), S(';', ':'), S('\'', '"')},
    {L('z'), L('x'), L('c'), L('v'), L('b'), L('n'), L('m'), S(',', '<'), S('.', '>'), T('|')},
};

const tKeyboard kDigitKeys = {
    {C('0'), C('1'), C('2'), C('3'), C('4')},
    {C('5'), C('6'), C('7'), C('8'), C('9')},
};

// Laid out by value, 4 * row + key: row 2, key 3 is 11, 'B'.
const tKeyboard kHexadecimalKeys = {
    {C('0'), C('1'), C('2'), C('3')},
    {C('4'), C('5'), C('6'), C('7')},
    {C('8'), C('9'), U('A'), U('B')},
    {U('C'), U('D'), U('E'), U('F')},
};

// clang-format on

const UBYTE kTypewriterRows[kMaximumRows] = {13, 13, 11, 10};
// Needs one entry for each of the set's mRows, because GetChar() reads the length of any row below
// that number.
const UBYTE kDigitRows[] = {5, 5};
const UBYTE kHexadecimalRows[] = {4, 4, 4, 4};

// Indexed by eCharSet.
const sCharSet kCharSets[] = {
    {CHAR_SET_ASCII, 4, kTypewriterRows},
    {CHAR_SET_ALPHANUMERIC_BRACKETS, 4, kTypewriterRows},
    {CHAR_SET_ALPHANUMERIC, 4, kTypewriterRows},
    {CHAR_SET_NAME, 4, kTypewriterRows},
    {CHAR_SET_DECIMAL, 2, kDigitRows},
    {CHAR_SET_HEX, 4, kHexadecimalRows},
};
// Indexed by the set number like the descriptors, so a new set needs an entry at the same place in
// both arrays.
const tKeyboard* const kKeyboards[] = {&kFullAsciiKeys,       &kNameKeys, &kLettersAndDigitsKeys,
                                       &kRestrictedAsciiKeys, &kDigitKeys, &kHexadecimalKeys};
constexpr UBYTE kNumberOfCharSets = sizeof kCharSets / sizeof kCharSets[0];
} // namespace

UBYTE sCharSet::GetChar(UBYTE row, UBYTE keyInRow, UBYTE position) const
{
    // The row is checked first because it indexes mKeysPerRow next. The fixed limits are tested as
    // well, since a descriptor filled in elsewhere could claim more rows or keys than the tables
    // have.
    if (row >= mRows || row >= kMaximumRows)
    {
        LOG_ERROR("GetChar Row out of range: %d", row);
        return 0;
    }
    if (keyInRow >= mKeysPerRow[row] || keyInRow >= kMaximumKeysPerRow)
    {
        LOG_ERROR("GetChar ButtonInRow out of range: %d", keyInRow);
        return 0;
    }
    if (position >= kNumberOfPositions)
    {
        LOG_ERROR("GetChar CharPosition out of range: %d", position);
        return 0;
    }
    if (mCharSet >= kNumberOfCharSets)
    {
        LOG_ERROR("GetChar meCharSet out of range: %d", static_cast<int>(mCharSet));
        return 0;
    }
    return (*kKeyboards[mCharSet])[row][keyInRow].mChar[position];
}

const sCharSet* cKeyCharSets::GetCharSet(eCharSet charSet)
{
    if (charSet >= kNumberOfCharSets)
    {
        LOG_ERROR("GetCharSet CharSet out of range: %d", static_cast<int>(charSet));
        // Gives a valid descriptor instead of null, so GetChar() below can use the result
        // unchecked. Set number 9 with row 1, key 0, position 1 is logged and gives 'q'.
        return &kCharSets[CHAR_SET_ALPHANUMERIC];
    }
    return &kCharSets[charSet];
}

UBYTE cKeyCharSets::GetChar(eCharSet charSet, UBYTE row, UBYTE keyInRow, UBYTE position)
{
    return GetCharSet(charSet)->GetChar(row, keyInRow, position);
}

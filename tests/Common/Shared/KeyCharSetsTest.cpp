/*
 * Checks the on-screen key tables and the validator that accepts text by the same character sets.
 * A lookup goes from set to row, key and position and gives a character, or 0 where the key has
 * none. The log is captured alongside, because 0 is also the answer to a bad argument and the
 * message is what tells the two apart. The validator tests then cover length, permitted characters
 * and the special state of empty text.
 */
#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/KeyCharSets.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(KeyCharSets, KeysCarryTheirCharactersInEachPosition)
{
    struct sCase
    {
        eCharSet mSet;
        UBYTE mRow;
        UBYTE mKey;
        UBYTE mPosition;
        // 0 means that the key exists but types nothing in this position.
        char mCharacter;
    };
    // In the full set, position 2 changes letters but not symbols, and position 3 changes both: q
    // gives Q in 2 and 3, while the apostrophe key keeps its apostrophe in 2 and gives the double
    // quote in 3.
    const sCase cases[] = {
        {CHAR_SET_DECIMAL, 1, 4, 1, '9'},
        {CHAR_SET_DECIMAL, 1, 4, 0, 0},
        {CHAR_SET_ASCII, 2, 10, 1, '\''},
        {CHAR_SET_ASCII, 2, 10, 3, '"'},
        {CHAR_SET_ASCII, 2, 10, 2, '\''},
        {CHAR_SET_ASCII, 2, 10, 0, '"'},
        {CHAR_SET_ASCII, 0, 0, 3, '~'},
        {CHAR_SET_ASCII, 3, 9, 1, '\\'},
        {CHAR_SET_ASCII, 3, 9, 3, '|'},
        {CHAR_SET_ASCII, 1, 0, 1, 'q'},
        {CHAR_SET_ASCII, 1, 0, 2, 'Q'},
        {CHAR_SET_ASCII, 1, 0, 3, 'Q'},
        {CHAR_SET_ALPHANUMERIC_BRACKETS, 0, 0, 1, 0},
        {CHAR_SET_ALPHANUMERIC_BRACKETS, 0, 1, 1, '1'},
        {CHAR_SET_ALPHANUMERIC_BRACKETS, 0, 1, 3, 0},
        {CHAR_SET_ALPHANUMERIC_BRACKETS, 0, 11, 3, '_'},
        {CHAR_SET_ALPHANUMERIC_BRACKETS, 1, 12, 1, 0},
        {CHAR_SET_ALPHANUMERIC, 0, 11, 1, 0},
        {CHAR_SET_ALPHANUMERIC, 3, 6, 2, 'M'},
        {CHAR_SET_NAME, 0, 0, 3, 0},
        {CHAR_SET_NAME, 0, 2, 3, 0},
        {CHAR_SET_NAME, 0, 0, 1, '`'},
        {CHAR_SET_NAME, 0, 0, 2, 0},
        {CHAR_SET_NAME, 3, 9, 1, 0},
        {CHAR_SET_NAME, 3, 9, 0, '|'},
        {CHAR_SET_NAME, 3, 9, 3, '|'},
        {CHAR_SET_ALPHANUMERIC_BRACKETS, 0, 1, 2, '1'},
        {CHAR_SET_HEX, 2, 2, 1, 'A'},
        {CHAR_SET_HEX, 3, 3, 3, 'F'},
    };
    cLogCapture log;
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cKeyCharSets::GetChar(c.mSet, c.mRow, c.mKey, c.mPosition), static_cast<UBYTE>(c.mCharacter))
            << int(c.mSet) << " " << int(c.mRow) << " " << int(c.mKey) << " " << int(c.mPosition);
    }
    // Keys without a character are ordinary results, so the rows expecting 0 must not log either.
    EXPECT_EQ(log.Size(), 0u);
}

TEST(KeyCharSets, ShapesOfTheKeyboards)
{
    const sCharSet* typewriter = cKeyCharSets::GetCharSet(CHAR_SET_ASCII);
    EXPECT_EQ(typewriter->mRows, 4);
    // The counts are copied out of the raw array to compare them by value. They add up to 47 keys,
    // which share 94 characters.
    EXPECT_EQ(std::vector<UBYTE>(typewriter->mKeysPerRow, typewriter->mKeysPerRow + 4),
              (std::vector<UBYTE>{13, 13, 11, 10}));
    EXPECT_EQ(cKeyCharSets::GetCharSet(CHAR_SET_DECIMAL)->mRows, 2);
    EXPECT_EQ(cKeyCharSets::GetCharSet(CHAR_SET_HEX)->mKeysPerRow[3], 4);

    // The full set types every printable ASCII character except the blank, each on exactly one key.
    std::multiset<UBYTE> typed;
    for (UBYTE row = 0; row < typewriter->mRows; ++row)
    {
        for (UBYTE key = 0; key < typewriter->mKeysPerRow[row]; ++key)
        {
            // A set per key removes repeats between positions, such as Q in both 2 and 3. The
            // multiset then counts a character twice only if two different keys type it.
            std::set<UBYTE> ofKey;
            for (UBYTE position = 0; position < sCharSet::kNumberOfPositions; ++position)
            {
                if (const UBYTE character = typewriter->GetChar(row, key, position))
                {
                    ofKey.insert(character);
                }
            }
            typed.insert(ofKey.begin(), ofKey.end());
        }
    }
    // 0x21 to 0x7E are 94 characters. The total below also rules out extra ones outside this
    // range.
    for (int character = 0x21; character < 0x7F; ++character)
    {
        EXPECT_EQ(typed.count(static_cast<UBYTE>(character)), 1u) << static_cast<char>(character);
    }
    EXPECT_EQ(typed.size(), 94u);
}

TEST(KeyCharSets, OutOfRangeArgumentsAreLoggedAndGiveNothing)
{
    cLogCapture log;
    // Each bad value is the first one past its range: the decimal set has rows 0 and 1, row 2 of
    // the full set has keys 0 to 10, and positions run from 0 to 3.
    EXPECT_EQ(cKeyCharSets::GetChar(CHAR_SET_DECIMAL, 2, 0, 1), 0);
    EXPECT_EQ(log.Count("GetChar Row out of range: 2"), 1);
    EXPECT_EQ(cKeyCharSets::GetChar(CHAR_SET_ASCII, 2, 11, 1), 0);
    EXPECT_EQ(log.Count("GetChar ButtonInRow out of range: 11"), 1);
    EXPECT_EQ(cKeyCharSets::GetChar(CHAR_SET_ASCII, 0, 0, 4), 0);
    EXPECT_EQ(log.Count("GetChar CharPosition out of range: 4"), 1);
    // Borrows valid key counts from the decimal set, so that row and key are in range and the set
    // number alone is refused.
    const sCharSet bad{static_cast<eCharSet>(6), 1, cKeyCharSets::GetCharSet(CHAR_SET_DECIMAL)->mKeysPerRow};
    EXPECT_EQ(bad.GetChar(0, 0, 1), 0);
    EXPECT_EQ(log.Count("GetChar meCharSet out of range: 6"), 1);

    // An unknown set falls back to the alphanumeric one, so the caller still gets a usable
    // pointer.
    EXPECT_EQ(cKeyCharSets::GetCharSet(static_cast<eCharSet>(9)),
              cKeyCharSets::GetCharSet(CHAR_SET_ALPHANUMERIC));
    EXPECT_EQ(log.Count("GetCharSet CharSet out of range: 9"), 1);
    EXPECT_EQ(log.Size(), 5u);
}

TEST(CharSetValidator, AcceptsOnlyTextsOfItsSetUpToTheMaximumLength)
{
    cCharSetValidator names(CHAR_SET_ALPHANUMERIC_BRACKETS, 16);
    int position = 3;
    // validate takes its text by non-const reference, so a named string is needed.
    QString empty;
    // Empty text is Intermediate, not Invalid, which lets an input field be cleared while typing.
    EXPECT_EQ(names.validate(empty, position), QValidator::Intermediate);
    EXPECT_EQ(position, 3);
    EXPECT_TRUE(names.IsAcceptable(QStringLiteral("Lead Vocal")));
    EXPECT_TRUE(names.IsAcceptable(QStringLiteral("Drum_Sub+2 [L]")));
    EXPECT_FALSE(names.IsAcceptable(QStringLiteral("Lead Vocal!")));
    EXPECT_FALSE(names.IsAcceptable(QStringLiteral("AAAAAAAAAAAAAAAAA"))); // 17 characters
    EXPECT_TRUE(names.IsAcceptable(QStringLiteral("AAAAAAAAAAAAAAAA")));
    EXPECT_FALSE(names.IsAcceptable(QString::fromLatin1("Caf\xe9")));
    // The new limit applies to the next check: Vocal has 5 characters and would have passed under
    // 16.
    names.SetMaxLength(4);
    EXPECT_FALSE(names.IsAcceptable(QStringLiteral("Vocal")));

    cCharSetValidator hexadecimal(CHAR_SET_HEX, 8);
    EXPECT_TRUE(hexadecimal.IsAcceptable(QStringLiteral("0A")));
    // The hexadecimal set holds capitals only, and lower case is refused, not converted.
    EXPECT_FALSE(hexadecimal.IsAcceptable(QStringLiteral("0a")));

    cCharSetValidator letters(CHAR_SET_ALPHANUMERIC, 32);
    EXPECT_TRUE(letters.IsAcceptable(QStringLiteral("Show 12")));
    EXPECT_FALSE(letters.IsAcceptable(QStringLiteral("Show-12")));

    cCharSetValidator restricted(CHAR_SET_NAME, 32);
    EXPECT_TRUE(restricted.IsAcceptable(QStringLiteral("a|b`c{d}")));
    // These three are refused here but accepted by the full set below.
    for (const char* refused : {"~", "@", "\\"})
    {
        EXPECT_FALSE(restricted.IsAcceptable(QString::fromLatin1(refused))) << refused;
    }
    cCharSetValidator full(CHAR_SET_ASCII, 32);
    // The blank is accepted although no key of the full set types it.
    EXPECT_TRUE(full.IsAcceptable(QStringLiteral("~@\\ |")));
}

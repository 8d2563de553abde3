#include "Oru-Core/Components/Pictures/FontManager.h"

#include <gtest/gtest.h>

namespace
{
// The rule written out per class of text: the cap-height space above x-height letters and the descender depth
// are both a third of the size in integer division.
int Third(int size)
{
    return size / 3;
}
} // namespace

TEST(FontManager, EstimatesHeightAndTopOffsetFromTheCharacterClasses)
{
    const struct
    {
        const char* mText;
        int mHeight;
        int mTopOffset;
    } rows[] = {
        {"ace", 8, 4}, {"abc", 12, 0}, {"gap", 12, 4}, {"jig", 16, 0}, {"A", 12, 0},
        {"1", 12, 0},  {" ", 12, 0},   {"y", 12, 4},   {"Ty", 12, 0},  {",", 12, 0},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(cFontManager::GetTextHeight(row.mText, 12), row.mHeight) << row.mText;
        EXPECT_EQ(cFontManager::GetTextTopOffset(row.mText, 12), row.mTopOffset) << row.mText;
    }
}

TEST(FontManager, FollowsTheRuleOverAllSizes)
{
    for (int size = 0; size <= 150; ++size)
    {
        const UBYTE s = static_cast<UBYTE>(size);
        SCOPED_TRACE(size);
        EXPECT_EQ(cFontManager::GetTextHeight("", s), 0);
        EXPECT_EQ(cFontManager::GetTextTopOffset("", s), size);
        EXPECT_EQ(cFontManager::GetTextHeight("mnou", s), size - Third(size));
        EXPECT_EQ(cFontManager::GetTextTopOffset("mnou", s), Third(size));
        EXPECT_EQ(cFontManager::GetTextHeight("qp", s), size - Third(size) + Third(size));
        EXPECT_EQ(cFontManager::GetTextTopOffset("qp", s), Third(size));
        EXPECT_EQ(cFontManager::GetTextHeight("jQ", s), size + Third(size));
        EXPECT_EQ(cFontManager::GetTextTopOffset("wX", s), 0);
    }
}

TEST(FontManager, UsesQtUpperCasingBeyondAscii)
{
    // An accented small letter is x-height; its capital is full height. A sharp s upper-cases to two letters,
    // so it is not its own upper case.
    EXPECT_EQ(cFontManager::GetTextHeight(QString::fromUtf8("\xC3\xA9"), 12), 8);
    EXPECT_EQ(cFontManager::GetTextHeight(QString::fromUtf8("\xC3\x89"), 12), 12);
    EXPECT_EQ(cFontManager::GetTextTopOffset(QString::fromUtf8("\xC3\x9F"), 12), 4);
}

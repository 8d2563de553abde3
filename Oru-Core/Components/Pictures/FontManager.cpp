/*
 * Text is judged one character at a time by two tests, full height and descending, from which both
 * estimates follow.
 */
#include "Oru-Core/Components/Pictures/FontManager.h"

#include <algorithm>

namespace
{
const QString kFullHeightLowerCase = QStringLiteral("bdfhijklt");
const QString kDescenders = QStringLiteral("gjpqy");

bool IsFullHeight(const QString& character)
{
    // Characters without case equal their own upper case, so digits and blanks pass the first
    // test.
    return character == character.toUpper() || kFullHeightLowerCase.contains(character);
}

bool Descends(const QString& character)
{
    return kDescenders.contains(character);
}
} // namespace

UBYTE cFontManager::GetTextHeight(const QString& text, UBYTE size)
{
    const int third = size / 3;
    int height = 0;
    for (int i = 0; i < text.size(); ++i)
    {
        const QString character(text.at(i));
        // At size 12 a third is 4: "a" gives 8, "g" 12 and "j", which passes both tests, 16.
        int characterHeight = IsFullHeight(character) ? size : size - third;
        if (Descends(character))
        {
            characterHeight += third;
        }
        height = std::max(height, characterHeight);
    }
    return static_cast<UBYTE>(height);
}

UBYTE cFontManager::GetTextTopOffset(const QString& text, UBYTE size)
{
    if (text.isEmpty())
    {
        return size;
    }
    for (int i = 0; i < text.size(); ++i)
    {
        // One full-height character settles the answer.
        if (IsFullHeight(QString(text.at(i))))
        {
            return 0;
        }
    }
    return static_cast<UBYTE>(size / 3);
}

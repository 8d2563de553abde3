#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QObject>
#include <QString>

// Estimates, without asking the font, how much of a line of the given point size a text covers: whether it
// reaches the cap height and whether it reaches below the baseline. Full-height characters are those equal to
// their own upper case (capitals, digits, punctuation, blanks) and b, d, f, h, i, j, k, l, t; g, j, p, q, y
// descend; every other character is x-height. A third of the size (integer division) is the space above the
// x-height and the depth of a descender. Class functions only; never instantiated.
class cFontManager : public QObject
{
    Q_OBJECT

public:
    cFontManager() = delete;

    // The largest character height of the text: the size, or the size less a third for x-height characters,
    // plus a third for descenders. 0 for an empty text.
    static UBYTE GetTextHeight(const QString& text, UBYTE size);
    // The empty space above the text up to the cap height: the size for an empty text, 0 when a full-height
    // character occurs, otherwise a third of the size.
    static UBYTE GetTextTopOffset(const QString& text, UBYTE size);
};

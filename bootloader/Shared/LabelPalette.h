#pragma once

#include <QColor>
#include <QPalette>

// The label colours of the two programs' forms: the window text and the text (text and button text) in the
// active and inactive groups, all three grey (106, 104, 100) when disabled.
class cLabelPalette
{
public:
    static QPalette Make(const QPalette& base, const QColor& windowText, const QColor& text);
};

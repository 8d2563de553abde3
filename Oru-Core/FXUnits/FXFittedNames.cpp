/*
 * Chooses how a name is drawn by measuring it against the display's inner width, first in the
 * regular face and then, elided if needed, in the narrow one.
 */
#include "Oru-Core/FXUnits/FXFittedNames.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QFontMetrics>

namespace FXFittedNames
{
void Show(cTextDisplay* display, const QString& name, const sTextStyle* regular, const sTextStyle* narrow)
{
    if (!display || !regular || !narrow)
    {
        return;
    }
    display->SetTextFlags(Qt::TextSingleLine);
    // With 100 pixels inside and a margin of 4, 92 remain.
    const int width = display->contentsRect().width() - 2 * display->GetMargin();
    if (QFontMetrics(*regular->mFontEntry->mFont).horizontalAdvance(name) <= width)
    {
        display->SetStyle(regular);
        display->SetText(name);
        return;
    }
    display->SetStyle(narrow);
    display->SetText(QFontMetrics(*narrow->mFontEntry->mFont).elidedText(name, Qt::ElideRight, width));
}
} // namespace FXFittedNames

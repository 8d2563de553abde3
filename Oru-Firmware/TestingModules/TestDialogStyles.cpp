/*
 * Picks the shared text styles and the window colours that give the test windows one look.
 */
#include "Oru-Firmware/TestingModules/TestDialogStyles.h"

#include <QPalette>
#include <QWidget>

namespace TestDialogStyles
{
const sTextStyle* Label()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
}

const sTextStyle* SmallLabel()
{
    return SharedTextStyle(TEXT_STYLE_ARIAL_8_DEMIBOLD_WHITE);
}

const sTextStyle* SwitchOff()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE);
}

// The same style as SwitchOff, so the lettering alone does not tell the two states apart.
const sTextStyle* SwitchOn()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE);
}

const sTextStyle* SwitchDisabled()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
}

void UseConsoleGround(QWidget* window)
{
    // Changes a copy of the window's palette, so the colour roles not set here stay as they were.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(38, 39, 43));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}
} // namespace TestDialogStyles

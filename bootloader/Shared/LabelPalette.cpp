/*
 * Overrides three text roles in each colour group of a copied palette and leaves every other role
 * as the base had it.
 */
#include "bootloader/Shared/LabelPalette.h"

QPalette cLabelPalette::Make(const QPalette& base, const QColor& windowText, const QColor& text)
{
    QPalette palette(base);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    {
        palette.setColor(group, QPalette::WindowText, windowText);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    // The caller's two colours stop short of this group, so disabled labels look alike on every
    // form.
    const QColor disabled(106, 104, 100);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return palette;
}

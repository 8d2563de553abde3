/*
 * Copies the widget's palette, replaces its window brush and sets the copy back.
 */
#include "Oru-Core/Components/WidgetUtility.h"

#include <QPalette>
#include <QWidget>

void cWidgetUtility::ApplyBackgroundPalette(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(0, 0, 0, 0)));
    widget->setPalette(palette);
}

#pragma once

#include <QImage>
#include <QString>

// Draws the picture of a drawn style (icons, toolbar buttons, backgrounds, logos) at its size; false when the style
// is not one of them.
bool DrawIconStyle(const QString& style, int width, int height, QImage* image);

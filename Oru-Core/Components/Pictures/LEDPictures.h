#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// A round glossy lamp of the console's look, for the picture sets of the multi-state and pulsing LEDs: a dark rim,
// the lamp's colour in a radial gradient (bright while lit, deep and dim while dark), and a soft white highlight
// at the upper left. Transparent outside the lamp. GUI thread.
QImage PaintGlossyLED(const QSize& size, const QColor& colour, bool lit);

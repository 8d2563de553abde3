#pragma once

#include <QString>
#include <QStringList>

// The gallery of the touch controls: a form of every control style (value widgets of each layout, padded, attached
// to the touch-and-turn control and disabled; pan widgets at the left, in the centre detent and at the right;
// rotaries painted plain, with value arcs and attached; a fader) bound to the whole engine on the simulated board,
// with values set on the engine objects, rendered at its real size into PNG files in the folder. Returns the paths
// written (empty on failure, logged).
QStringList RenderControlsGallery(const QString& folder);

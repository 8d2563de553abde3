#pragma once

// What the gallery programs share: the output folder, the dark form every family is shown on, captions, a finger's
// touch on a widget, and the saving of a rendered form as a PNG file (its path printed on the standard output).

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

class cTextDisplay;

namespace Gallery
{
// The folder given on the command line (the current folder without one).
QString OutputFolder();
void SetOutputFolder(const QString& folder);

// A form of the size: the console's dark ground with a soft vertical gradient and a title band.
QWidget* NewForm(const QString& title, const QSize& size);
// A caption of the shared 9-point white style (or the colour given), centred over the width at (x, y).
cTextDisplay* Caption(QWidget* parent, const QString& text, int x, int y, int width, const QColor& colour = Qt::white);

// A touch as the screen delivers it: the left button pressed and released at the point of the widget.
void Touch(QWidget* widget, const QPoint& at = QPoint(5, 5));

// Lays the form out, runs the posted events (deferred repaints, queued signals), renders it at its size and saves
// it as <folder>/<name>.png; the path, or an empty text when the file could not be written.
QString Save(QWidget& form, const QString& name);
} // namespace Gallery

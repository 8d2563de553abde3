#pragma once

#include <QString>

class QWidget;
class cTextDisplay;

// The words an area of a page shows while its state leaves it without controls ("Unassigned", "No preamp on this
// source"): one text centred in the area, below its title band when it has one, so that no area is a bare box.
// The text is a child of the area named kObjectName, made on first use. GUI thread.
namespace PanelStateWords
{
constexpr const char* kObjectName = "mStateWords";

// Shows the words in the area (empty words hide them) and returns the text display (null without an area).
cTextDisplay* Show(QWidget* area, const QString& words);
// The words the area shows now: empty when none are shown.
QString Shown(const QWidget* area);
} // namespace PanelStateWords

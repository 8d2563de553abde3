#pragma once

#include <QString>

class cTextDisplay;
struct sTextStyle;

// Names on the FX screen's narrow lines (a rack tile's program and source, a generic panel's parameter names):
// shown on one line in the regular face where they fit, else in the narrow face, ended with "..." where even that
// is too wide. GUI thread.
namespace FXFittedNames
{
void Show(cTextDisplay* display, const QString& name, const sTextStyle* regular, const sTextStyle* narrow);
} // namespace FXFittedNames

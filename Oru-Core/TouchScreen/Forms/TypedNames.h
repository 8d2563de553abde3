#pragma once

#include <QString>

// Whether a name typed on the letters-and-digits keyboard may be kept: empty (the caller decides about that) or
// made of the keyboard's characters and at most that long.
bool IsAcceptableTypedName(const QString& name, int maximumLength);

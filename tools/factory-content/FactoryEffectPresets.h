#pragma once

#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QList>

// The stand-in factory effect library: one "FX" preset per effect program a user would load (the maker's memory
// tests and test rack are left out), made from the program catalogue. Each preset is the status a unit answers
// with once it runs the program: the program's type, its name, every fixed slot at the program's fixed value,
// every adjustable slot at the middle of its type's raw range (on a whole step for the step-encoded types) or, for
// a parameter whose conversion defines fewer steps, at the middle of those, the band and crossover frequencies a
// panel draws side by side spread over their range, the switches that put a band or channel in on, unused slots
// 0, and the unit's default wet/dry. Programs with
// parameters beyond slot 23 give the 48-slot status, the others the 24-slot one. A preset is named after its
// program; where two programs share a name, the later one takes the name of its effect panel.
namespace FactoryEffectPresets
{
// The library type the effect pages list and recall.
constexpr const char* kLibraryType = "FX";

// The raw value an adjustable slot of that parameter type and sub-type starts at.
UWORD StartingValue(ULONG parameterType, ULONG subType);
// The presets, in program order, at the factory location.
QList<sLibrary> Build();
} // namespace FactoryEffectPresets

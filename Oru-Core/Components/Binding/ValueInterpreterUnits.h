#pragma once

#include "Oru-Core/Components/Binding/TranslationContexts.h"

#include <QString>

// The units and special value texts that the value interpreter shows, each translated in the context
// cValueInterpreterUnitsTr with its own comment ("dB" twice, under two comments), and the minutes unit that
// times in minutes and seconds use.
enum eValueUnit
{
    UNIT_DECIBELS = 0,
    UNIT_DECIBELS_LOWER_CASE,
    UNIT_MINUS_INFINITY,
    UNIT_OFF,
    UNIT_HERTZ,
    UNIT_KILOHERTZ,
    UNIT_KILO,
    UNIT_SECONDS,
    UNIT_MILLISECONDS,
    UNIT_MICROSECONDS,
    UNIT_SAMPLES,
    UNIT_FEET,
    UNIT_METRES,
    UNIT_DEGREES_CELSIUS,
    UNIT_DEGREES_FAHRENHEIT,
    UNIT_BEATS_PER_MINUTE,
    UNIT_MINUTES,
    NUMBER_OF_VALUE_UNITS
};

// The key of each unit, in the order of eValueUnit.
const sTranslationKey* GetValueUnitKeys();
// The translated unit; a unit outside the enumeration is logged and gives an empty text.
QString TranslateValueUnit(eValueUnit unit);

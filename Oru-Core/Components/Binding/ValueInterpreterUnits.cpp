/*
 * Keeps one source text and translator comment per unit in a table indexed by eValueUnit, and
 * translates an entry when it is asked for. The table holds untranslated texts, so it can be built
 * before any translator is installed. A new unit needs its row at the same position as its
 * enumerator.
 */
#include "Oru-Core/Components/Binding/ValueInterpreterUnits.h"

#include "KivNet/Core/LogRoutines.h"

namespace
{
// In the order of eValueUnit. The micro and degree signs are UTF-8 source texts.
const sTranslationKey kValueUnitKeys[NUMBER_OF_VALUE_UNITS] = {
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "dB", "Units: Decibels"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "dB", "Units: decibels"),
    {QT_TRANSLATE_NOOP("cValueInterpreterUnitsTr", "-Inf"), nullptr},
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "Off", "Button label"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "Hz", "Units: Hertz"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "kHz", "Units: kilohertz"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "k", "Units: kilo (Hertz)"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "s", "Units: seconds"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "ms", "Units: milliseconds"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "\xC2\xB5s", "Units: microseconds"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "S", "Units: samples"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "ft", "Units: feet"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "m", "Units: meters"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "\xC2\xB0" "C", "Units: degrees Celsius"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "\xC2\xB0" "F", "Units: degrees Fahrenheit"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "BPM", "Units: beats per minute"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "m", "Units: minutes"),
};
} // namespace

const sTranslationKey* GetValueUnitKeys()
{
    // Points to the first of NUMBER_OF_VALUE_UNITS entries in static storage; the caller must not
    // free it.
    return kValueUnitKeys;
}

QString TranslateValueUnit(eValueUnit unit)
{
    // NUMBER_OF_VALUE_UNITS itself, 17, is refused too, since the last row is 16.
    if (unit < 0 || unit >= NUMBER_OF_VALUE_UNITS)
    {
        LOG_ERROR("Unknown value unit %d", static_cast<int>(unit));
        return QString();
    }
    // The comment is part of the lookup: it tells the "m" of metres from the "m" of minutes.
    return cValueInterpreterUnitsTr::staticMetaObject.tr(kValueUnitKeys[unit].mSource, kValueUnitKeys[unit].mComment);
}

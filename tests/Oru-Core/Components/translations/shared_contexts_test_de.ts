<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>cValueInterpreterUnitsTr</name>
    <message>
        <source>Off</source>
        <comment>Button label</comment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>-Inf</source>
        <translation>-Unendlich</translation>
    </message>
    <message>
        <source>dB</source>
        <comment>Units: decibels</comment>
        <translation>Dezibel</translation>
    </message>
    <message>
        <source>s</source>
        <comment>Units: seconds</comment>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>m</source>
        <comment>Units: minutes</comment>
        <translation>Min.</translation>
    </message>
    <message>
        <source>°C</source>
        <comment>Units: degrees Celsius</comment>
        <translation>Grad C</translation>
    </message>
</context>
<context>
    <name>cUICommonTr</name>
    <message>
        <source>Cancel</source>
        <comment>Button label</comment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Channel name suffix</comment>
        <translation>Rechts</translation>
    </message>
</context>
<context>
    <name>cUIArgumentOrderTr</name>
    <message>
        <source>%1/%2</source>
        <comment>Stereo channel separator - %1:Left channel number, %2:Right channel number</comment>
        <translation>%1+%2</translation>
    </message>
</context>
<context>
    <name>cUIPunctuationOnlyTr</name>
    <message>
        <source>...</source>
        <comment>Text elide</comment>
        <translation>…</translation>
    </message>
</context>
</TS>

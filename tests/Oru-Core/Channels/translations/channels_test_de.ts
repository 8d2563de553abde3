<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>cAudioRecievePoint</name>
    <message>
        <source>FX Unit %1, Input %2</source>
        <translation>FX-Einheit %1, Eingang %2</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <comment>%1:Channel name, %2:Channel type</comment>
        <translation>%2 - %1</translation>
    </message>
</context>
<context>
    <name>cAudioSendPoint</name>
    <message>
        <source>Muted</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>;  </source>
        <comment>Separator for multiple send points</comment>
        <translation> | </translation>
    </message>
</context>
<context>
    <name>cUICommonTr</name>
    <message>
        <source>Unassigned</source>
        <comment>Audio source/destination</comment>
        <translation>Nicht zugewiesen</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>Channel name suffix</comment>
        <translation>Links</translation>
    </message>
</context>
<context>
    <name>Channel Types</name>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
</context>
</TS>

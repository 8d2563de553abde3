<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Button Labels</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>Button label</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Channel Types</name>
    <message>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DCA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wedge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IEM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mtx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FXRet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(M/C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(LR)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Custom Rotary Modes</name>
    <message>
        <source>Unused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HPF Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor Threshold</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Days</name>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
</context>
<context>
    <name>Delay Units</name>
    <message>
        <source>Milliseconds (ms)</source>
        <translation>Millisekunden (ms)</translation>
    </message>
    <message>
        <source>Metres (m)</source>
        <translation>Meter (m)</translation>
    </message>
    <message>
        <source>Feet (ft)</source>
        <translation>Fuß (ft)</translation>
    </message>
    <message>
        <source>Samples (S)</source>
        <translation>Samples (S)</translation>
    </message>
</context>
<context>
    <name>I/O Port Card Status</name>
    <message>
        <source>No I/O Port Card Fitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethersound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pallo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MADI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waves</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Tab</source>
        <comment>Keyboard</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backspace</source>
        <comment>Keyboard</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <comment>Keyboard</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift</source>
        <comment>Keyboard</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl</source>
        <comment>Keyboard</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt</source>
        <comment>Keyboard</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caps</source>
        <comment>Keyboard</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>User Permission Groups</name>
    <message>
        <source>Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input/Grp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DCA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI Strips</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cAudioRecievePoint</name>
    <message>
        <source>No SendPoint set for %1</source>
        <comment>%1:Audio receive point description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Channel Source, %2 %3</source>
        <comment>%1:Channel type, %2:Channel name, %3:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Insert Return, %2 %3</source>
        <comment>%1:Channel type, %2:Channel name, %3:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 %3 %4</source>
        <comment>%1:St %2:FX unit number, %3:Channel name, %4:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Insert Return, %3 %4</source>
        <comment>%1:St %2:Channel type, %3:Channel name, %4:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Insert Return, %2</source>
        <comment>%1:Channel type, %2:Channel name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Ext In, %3 %4</source>
        <comment>%1:St %2:Channel type, %3:Channel name, %4:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Ext In, %2</source>
        <comment>%1:Channel type, %2:Channel name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvo Surface Output, %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Rec, %1</source>
        <comment>%1:&apos;Left&apos;/&apos;Right&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Output, Number: %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rivlo Output, %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rivlo Expander Output, %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor Output, %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expander Output, %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote A Output, %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Port Output, %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Unit %1, Input %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Talkback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAFL, %1</source>
        <comment>%1:&apos;Left&apos;/&apos;Right&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3 %4</source>
        <comment>%1:St %2:Channel type, %3:Channel number, %4:L/R</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>%1:Channel type, %2:Channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Ins %2</source>
        <comment>%1:Channel type, %2:Channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2%3</source>
        <comment>%1:Channel type, %2:Channel number, %3:L/R</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Ins %3</source>
        <comment>%1:St %2:Channel type, %3:Channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>%1:St %2:Channel type, %3:Channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvo Out %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB %1</source>
        <comment>%1:&apos;L&apos;/&apos;R&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rivlo %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rv Exp %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon Out %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Exp %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Port %1</source>
        <comment>%1:Output number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX %1 Ip %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAFL %1</source>
        <comment>%1:&apos;L&apos;/&apos;R&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Ins %3%4</source>
        <comment>%1:St %2:Channel type, %3:Channel number, %4:L/R</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3%4</source>
        <comment>%1:St %2:Channel type, %3:Channel number, %4:L/R</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <comment>%1:Channel name, %2:Channel type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bus Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX - %1</source>
        <comment>%1:FX number</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cAudioSendPoint</name>
    <message>
        <source>No Receive points set for %1</source>
        <comment>%1:Send point description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>;  </source>
        <comment>Separator for multiple send points</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Input, %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Play, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rivlo Input, %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rivlo Exp Input, %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exp Input, %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor Input, %1/%2</source>
        <comment>%1:&apos;Left&apos;, %2:&apos;Mono&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor Input, %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote A Input, %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Port Input, %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Direct Output, %2 %3</source>
        <comment>%1:Channel type, %2:Channel name, %3:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Insert Send, %2 %3</source>
        <comment>%1:Channel type, %2:Channel name, %3:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bus Outs, %1</source>
        <comment>%1:Bus number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix Outs, %1</source>
        <comment>%1:Mix number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix Insert Send, %1</source>
        <comment>%1:Mix number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Out, %2</source>
        <comment>%1:Channel type, %2:Channel name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Out, %3 %4</source>
        <comment>%1:St %2:Channel type, %3:Channel name, %4:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Insert Send, %2</source>
        <comment>%1:Channel type, %2:Channel name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Insert Send, %3 %4</source>
        <comment>%1:St %2:Channel type, %3:Channel name, %4:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Unit %1, Output %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>%1:Channel type, %2:Channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>%1:Channel type, %2:Stereo</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>%1:Channel type, %2:Stereo, %3:Left/Right</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Play %1</source>
        <comment>%1:&apos;L&apos;/&apos;R&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rivlo %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rv Exp %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Exp %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Port %1</source>
        <comment>%1:Input number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dir Out %1</source>
        <comment>%1:Ip number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Ins %2</source>
        <comment>%1:Channel type, %2:Channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bus Outs %1</source>
        <comment>%1:Bus number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix Outs %1</source>
        <comment>%1:Mix number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix Ins %1</source>
        <comment>%1:Mix number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3 %4</source>
        <comment>%1:&apos;St&apos;, %2:Channel type, %3:Channel number, %4:&apos;L&apos;/&apos;R&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>%1:&apos;St&apos;, %2:Channel type, %3:Channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 Ins %3</source>
        <comment>%1:&apos;St&apos;, %2:Channel type, %3:Channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX %1 Out %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>%1:&apos;St&apos;, %2:Channel type, %3:&apos;L&apos;/&apos;R&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAFL - %1</source>
        <comment>%1:&apos;L&apos;/&apos;R&apos;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <comment>%1:Channel type, %2:Stereo suffix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Talkback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SigGen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct Out - %1</source>
        <comment>%1:Ip number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <comment>%1:Channel name, %2:Channel type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX - %1</source>
        <comment>%1:FX number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bus Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cBlockingWidget</name>
    <message>
        <source>User Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current user does not have permission to modify these settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cDelayUnitsForm</name>
    <message>
        <source>Input Delay Units</source>
        <translation>Eingangs-Verzögerung</translation>
    </message>
    <message>
        <source>Mix Delay Units</source>
        <translation>Mix-Verzögerung</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>PAFL Delay Units</source>
        <translation>PAFL-Verzögerung</translation>
    </message>
</context>
<context>
    <name>cDeviceAudioSyncLockNotificationWidget</name>
    <message>
        <source>Audio Sync Lock</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cDeviceFirmwareUpdatingNotificationWidget</name>
    <message>
        <source>Firmware update in progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cDeviceQOSNotificationWidget</name>
    <message>
        <source>Q.O.S.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cQuickNameWidget</name>
    <message>
        <source>Store</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>cSocket</name>
    <message>
        <source>Rivlo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rivlo Exp %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Exp %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Port %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rec</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cUIArgumentOrderTr</name>
    <message>
        <source>%1/%2</source>
        <comment>Stereo channel separator - %1:Left channel number, %2:Right channel number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>%1:Main, %2:Main mode suffix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>%1:Short stereo prefix, %2:Short channel type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>%1:Stereo prefix, %2:Channel type</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cUICommonTr</name>
    <message>
        <source>Right</source>
        <comment>Channel name suffix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <comment>Channel name suffix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <comment>Short channel name suffix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L</source>
        <comment>Short channel name suffix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unassigned</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable All</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable All</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Library</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power Down</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recall</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene Recall</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store New</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comp</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DCA</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext In</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Ret</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Send</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Unit</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GEQ</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inputs</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ip</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI Strip</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI Strips</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix/PAFL</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PEQ</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preamp</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Start</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routing</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTA</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Softkeys</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users</source>
        <comment>Tab label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V (Hold)</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attack</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypass</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypassed</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freq</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HPF</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAD</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PEQ</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pol -</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polarity</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safe</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEL</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slope</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Select</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wet</source>
        <comment>Processing control</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assigned</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct Output</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Port In</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Port Out</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IEM</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Direct Out</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Sockets</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix-&gt;Return</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor Out</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Sockets</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAFL</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rack FX</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SigGen</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Talkback</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Play</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wedge</source>
        <comment>Audio source/destination</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory Error</source>
        <comment>Library popups</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of library memory</source>
        <comment>Library popups</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite Library?</source>
        <comment>Library popups</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a library</source>
        <comment>Library popups</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite %1 Error</source>
        <comment>Library popups - %1:Library type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite %1 Library Error</source>
        <comment>Library popups - %1:Library type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recall %1 Error</source>
        <comment>Library popups - %1:Library type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 will lose old settings.
Continue?</source>
        <comment>Library popups - %1:Library name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <comment>Context menu label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SETUP</source>
        <comment>Context menu label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <comment>Channel name suffix</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank %1</source>
        <comment>%1:Bank number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Number</source>
        <translation>Kanalnummer</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor 16 VU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor 16T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor Auto Punch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor Auto Slow Opto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor Manual Peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor Manual RMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Meter Source Point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embedded Recall Loop Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Unit %1
IP %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Unit %1
OP %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX Unit %1
OP %2/%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GEQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HPF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono Sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Monos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power Down?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket Preamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cUICopyPasteResetManager</name>
    <message>
        <source>Copy</source>
        <comment>Copy/Paste/Reset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <comment>Copy/Paste/Reset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Copy/Paste/Reset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <comment>Copy/Paste/Reset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pasted</source>
        <comment>Copy/Paste/Reset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot paste here</source>
        <comment>Copy/Paste/Reset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot reset this</source>
        <comment>Copy/Paste/Reset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1...</source>
        <comment>%1: Task</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>%1: Task %2: Target</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cUIPunctuationOnlyTr</name>
    <message>
        <source>...</source>
        <comment>Text elide</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cValueInterpreterUnitsTr</name>
    <message>
        <source>dB</source>
        <comment>Units: Decibels</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dB</source>
        <comment>Units: decibels</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-Inf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Button label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <comment>Units: Hertz</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kHz</source>
        <comment>Units: kilohertz</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>k</source>
        <comment>Units: kilo (Hertz)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <comment>Units: seconds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <comment>Units: milliseconds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>µs</source>
        <comment>Units: microseconds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <comment>Units: samples</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ft</source>
        <comment>Units: feet</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <comment>Units: meters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°C</source>
        <comment>Units: degrees Celsius</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°F</source>
        <comment>Units: degrees Fahrenheit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BPM</source>
        <comment>Units: beats per minute</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <comment>Units: minutes</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>orvalen::TfrmAbout</name>
    <message>
        <source>О программе...</source>
        <translation>Über das Programm...</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>for information and updates visit</source>
        <translation>Informationen und Updates unter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>orvalen::WindowMenu</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>Ü&amp;ber das Programm...</translation>
    </message>
</context>
</TS>

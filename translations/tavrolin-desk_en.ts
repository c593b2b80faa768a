<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Desk::DeskDatabase</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create a folder beside %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot move the new database to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Desk::DeskWebcam</name>
    <message>
        <source>Patient photograph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient photograph: no camera found, choose a picture file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The photograph could not be encoded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a picture this desk can read (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no hospital number to keep the photograph under.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Desk::DeskWindow</name>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection lost: it is reopened at your next action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database server cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Link patient…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find a patient by name, or issue a new hospital number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who changed what in the patient&apos;s record, and the record as of a date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible &amp;duplicates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other records that may belong to the patient in the header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Patient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;ID card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Wristband</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Face sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link patient…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent admissions (type the beginning of a last name, then Enter):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the highlighted admission (Ctrl+O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open highlighted admission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no admission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>admission %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient %1, %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a patient first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clos&amp;e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hospital number %1 has no patient record yet. Create it and open it again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostgreSQL database %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embedded database in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, schema version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
